// Single precision without surprises: every value the program derives in
// double and stores or draws with goes through here.
#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>

#include "platform/numtext.h"

namespace section {

using platform::FitsSingle;

// v rounded into a single; beyond single range it becomes an infinity of its
// sign (never an undefined conversion), NaN stays NaN.
inline float ToSingle(double v) {
  if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
  if (!FitsSingle(v)) return v > 0 ? std::numeric_limits<float>::infinity()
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
