// The load cycle a fatigue check analyses.
#pragma once

namespace fatigue {

// A cycle whose mean is below zero is analysed at the opposite fibre of the
// round shaft, which sees the mirrored cycle (-min, -max) with a tensile
// mean. Negating as 0 - x keeps a zero end +0, so (0, -1000) becomes exactly
// (1000, 0).
inline void opposite_fibre_if_compressive(float& max, float& min) {
  if (static_cast<double>(max) + min >= 0.0) return;
  const float mirrored_max = 0.0f - min;
  min = 0.0f - max;
  max = mirrored_max;
}

}  // namespace fatigue
