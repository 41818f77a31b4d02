// Effective stress-concentration factor of the fillet at the shoulder of a
// stepped round shaft, read from constant tables by D/d, r/d and the
// material's strength set.
#pragma once

#include <cstdint>

namespace fatigue {

// K at r/d = 0.02, 0.03, ..., 0.20.
inline constexpr int kFilletColumns = 19;
// Grid points the interpolation runs over (0.02 .. 0.19).
inline constexpr int kFilletPoints = 18;

// Strength sets of three rows each (D/d <= 1.1, <= 1.2, <= 2):
// bending for sigma_b = 500, 600, ..., 1000 MPa; torsion for 700 .. 1000 MPa.
extern const float BendingConcentrationTable[18][kFilletColumns];
extern const float TorsionConcentrationTable[12][kFilletColumns];

// K of one strength set (its three rows) at D/d and r/d. D/d above 2 reads the
// third row.
void STRESS_CONCENTRATION(const float* row1, const float* row2, const float* row3,
                          const float& dd, const float& rd, float& k);

// Reads `row` at r/d on the line through the first grid point at or above r/d
// with the slope of the interval above it; writes that element of `work` and
// its index (1-based). Above the last grid point the r/d = 0.20 value is
// taken (index 19).
void INTERPOLATE_FILLET(const float* row, const float& rd, float* work, int32_t& index);

}  // namespace fatigue
