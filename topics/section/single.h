// Single precision without surprises: every value the program derives in
// double and stores or draws with goes through here.
#pragma once

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace section {

// Whether v, stored into a single, is a finite number.
inline bool FitsSingle(double v) { return std::isfinite(v) && std::fabs(v) <= FLT_MAX; }

// v rounded into a single; beyond single range it becomes an infinity of its
// sign (never an undefined conversion), NaN stays NaN.
inline float ToSingle(double v) {
  if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(v) > FLT_MAX) return v > 0 ? std::numeric_limits<float>::infinity()
                                           : -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

inline bool AllFinite(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// A picture coordinate or length in twips that the drawing primitives can
// take: the 500-unit sketch mapping (500·v, then divided by the picture's
// size) still a finite single.
inline bool FitsPicture(float twips) { return std::isfinite(twips) && std::isfinite(500.0f * twips); }

}  // namespace section
