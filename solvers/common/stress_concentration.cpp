/*
 * Holds the bending and torsion fillet tables and reads one K from them. STRESS_CONCENTRATION
 * picks one of a strength set's three rows by D/d and hands it to INTERPOLATE_FILLET together with
 * the file's working row and index. It then reads K back through that index. The grid, the working
 * row and the index are namespace-scope storage that every lookup overwrites.
 */
#include "stress_concentration.h"

namespace fatigue {

// Row 3(s−1)+m holds strength set s (500 MPa at s = 1, then 100 MPa more per set) for D/d class m
// of 0 to 2. Column j is r/d = 0.02 + 0.01j, so column 18 is r/d = 0.20.
const float BendingConcentrationTable[18][kFilletColumns] = {
    // 500 MPa
    {1.84f, 1.72f, 1.64f, 1.56f, 1.5f, 1.45f, 1.4f, 1.38f, 1.34f, 1.31f, 1.3f, 1.28f, 1.26f, 1.24f, 1.23f, 1.22f, 1.2f, 1.195f, 1.19f},
    {2.18f, 1.99f, 1.86f, 1.78f, 1.7f, 1.63f, 1.58f, 1.52f, 1.48f, 1.44f, 1.41f, 1.38f, 1.36f, 1.34f, 1.32f, 1.3f, 1.28f, 1.275f, 1.27f},
    {2.4f, 2.16f, 2.01f, 1.9f, 1.81f, 1.74f, 1.68f, 1.62f, 1.57f, 1.52f, 1.49f, 1.46f, 1.43f, 1.41f, 1.39f, 1.37f, 1.36f, 1.34f, 1.32f},
    // 600 MPa
    {1.95f, 1.79f, 1.68f, 1.58f, 1.5f, 1.45f, 1.4f, 1.38f, 1.34f, 1.31f, 1.3f, 1.28f, 1.26f, 1.24f, 1.23f, 1.22f, 1.2f, 1.195f, 1.19f},
    {2.35f, 2.1f, 1.92f, 1.8f, 1.7f, 1.63f, 1.58f, 1.52f, 1.48f, 1.44f, 1.41f, 1.38f, 1.36f, 1.34f, 1.32f, 1.3f, 1.28f, 1.275f, 1.27f},
    {2.6f, 2.31f, 2.11f, 1.96f, 1.85f, 1.77f, 1.68f, 1.62f, 1.57f, 1.52f, 1.49f, 1.46f, 1.43f, 1.41f, 1.39f, 1.37f, 1.36f, 1.34f, 1.32f},
    // 700 MPa
    {2.07f, 1.86f, 1.7f, 1.6f, 1.54f, 1.48f, 1.43f, 1.4f, 1.38f, 1.34f, 1.32f, 1.3f, 1.29f, 1.28f, 1.27f, 1.25f, 1.23f, 1.22f, 1.21f},
    {2.5f, 2.21f, 2.0f, 1.85f, 1.74f, 1.67f, 1.6f, 1.57f, 1.52f, 1.48f, 1.46f, 1.42f, 1.4f, 1.38f, 1.36f, 1.34f, 1.32f, 1.31f, 1.3f},
    {2.8f, 2.42f, 2.18f, 2.01f, 1.9f, 1.82f, 1.75f, 1.68f, 1.62f, 1.58f, 1.53f, 1.51f, 1.48f, 1.45f, 1.42f, 1.4f, 1.38f, 1.37f, 1.36f},
    // 800 MPa
    {2.2f, 1.93f, 1.76f, 1.62f, 1.54f, 1.48f, 1.43f, 1.4f, 1.38f, 1.34f, 1.32f, 1.3f, 1.29f, 1.28f, 1.27f, 1.25f, 1.23f, 1.22f, 1.21f},
    {2.69f, 2.31f, 2.05f, 1.87f, 1.74f, 1.67f, 1.6f, 1.57f, 1.52f, 1.48f, 1.46f, 1.42f, 1.4f, 1.38f, 1.36f, 1.34f, 1.32f, 1.31f, 1.3f},
    {2.91f, 2.57f, 2.27f, 2.05f, 1.9f, 1.82f, 1.75f, 1.68f, 1.62f, 1.58f, 1.53f, 1.51f, 1.48f, 1.45f, 1.42f, 1.4f, 1.38f, 1.37f, 1.36f},
    // 900 MPa
    {2.35f, 2.03f, 1.83f, 1.69f, 1.6f, 1.52f, 1.48f, 1.43f, 1.4f, 1.37f, 1.35f, 1.32f, 1.3f, 1.29f, 1.28f, 1.27f, 1.26f, 1.25f, 1.24f},
    {2.91f, 2.43f, 2.12f, 1.95f, 1.83f, 1.73f, 1.65f, 1.59f, 1.56f, 1.51f, 1.48f, 1.46f, 1.43f, 1.4f, 1.39f, 1.37f, 1.36f, 1.35f, 1.34f},
    {3.25f, 2.7f, 2.36f, 2.14f, 2.0f, 1.87f, 1.78f, 1.71f, 1.66f, 1.61f, 1.57f, 1.53f, 1.51f, 1.49f, 1.47f, 1.45f, 1.43f, 1.41f, 1.4f},
    // 1000 MPa
    {2.5f, 2.12f, 1.88f, 1.7f, 1.6f, 1.52f, 1.48f, 1.43f, 1.4f, 1.37f, 1.35f, 1.32f, 1.3f, 1.29f, 1.28f, 1.27f, 1.26f, 1.25f, 1.24f},
    {3.1f, 2.59f, 2.22f, 1.99f, 1.83f, 1.73f, 1.65f, 1.59f, 1.56f, 1.51f, 1.48f, 1.46f, 1.43f, 1.4f, 1.39f, 1.37f, 1.36f, 1.35f, 1.34f},
    {3.5f, 2.88f, 2.46f, 2.19f, 2.0f, 1.87f, 1.78f, 1.71f, 1.66f, 1.61f, 1.57f, 1.53f, 1.51f, 1.49f, 1.47f, 1.45f, 1.43f, 1.41f, 1.4f},
};

// Same layout over four sets starting at 700 MPa, so torsion set s is 600 + 100s MPa.
const float TorsionConcentrationTable[12][kFilletColumns] = {
    // 700 MPa
    {1.35f, 1.28f, 1.24f, 1.21f, 1.18f, 1.16f, 1.14f, 1.125f, 1.115f, 1.1f, 1.09f, 1.08f, 1.075f, 1.07f, 1.06f, 1.055f, 1.053f, 1.05f, 1.045f},
    {1.56f, 1.48f, 1.4f, 1.34f, 1.29f, 1.26f, 1.24f, 1.2f, 1.18f, 1.16f, 1.14f, 1.13f, 1.12f, 1.1f, 1.095f, 1.09f, 1.085f, 1.08f, 1.075f},
    {1.79f, 1.64f, 1.54f, 1.45f, 1.4f, 1.35f, 1.31f, 1.27f, 1.24f, 1.22f, 1.195f, 1.185f, 1.16f, 1.14f, 1.13f, 1.12f, 1.11f, 1.1f, 1.095f},
    // 800 MPa
    {1.4f, 1.33f, 1.27f, 1.23f, 1.21f, 1.18f, 1.16f, 1.14f, 1.13f, 1.12f, 1.11f, 1.09f, 1.08f, 1.075f, 1.07f, 1.065f, 1.06f, 1.055f, 1.05f},
    {1.68f, 1.55f, 1.45f, 1.38f, 1.34f, 1.3f, 1.26f, 1.23f, 1.21f, 1.18f, 1.17f, 1.16f, 1.14f, 1.13f, 1.12f, 1.11f, 1.105f, 1.1f, 1.095f},
    {1.91f, 1.74f, 1.6f, 1.52f, 1.45f, 1.4f, 1.35f, 1.31f, 1.28f, 1.25f, 1.23f, 1.205f, 1.19f, 1.18f, 1.17f, 1.16f, 1.15f, 1.14f, 1.13f},
    // 900 MPa
    {1.44f, 1.36f, 1.3f, 1.26f, 1.23f, 1.2f, 1.18f, 1.16f, 1.15f, 1.14f, 1.12f, 1.11f, 1.1f, 1.095f, 1.09f, 1.085f, 1.07f, 1.065f, 1.06f},
    {1.72f, 1.6f, 1.5f, 1.42f, 1.38f, 1.34f, 1.3f, 1.27f, 1.24f, 1.21f, 1.19f, 1.18f, 1.16f, 1.15f, 1.14f, 1.13f, 1.12f, 1.115f, 1.11f},
    {2.0f, 1.81f, 1.68f, 1.58f, 1.5f, 1.44f, 1.4f, 1.37f, 1.32f, 1.29f, 1.27f, 1.24f, 1.22f, 1.2f, 1.19f, 1.18f, 1.17f, 1.165f, 1.16f},
    // 1000 MPa
    {1.48f, 1.39f, 1.33f, 1.275f, 1.24f, 1.22f, 1.19f, 1.175f, 1.16f, 1.15f, 1.13f, 1.125f, 1.12f, 1.11f, 1.105f, 1.1f, 1.095f, 1.09f, 1.085f},
    {1.82f, 1.65f, 1.54f, 1.45f, 1.4f, 1.36f, 1.32f, 1.28f, 1.26f, 1.24f, 1.22f, 1.2f, 1.18f, 1.17f, 1.175f, 1.17f, 1.16f, 1.15f, 1.14f},
    {2.12f, 1.9f, 1.73f, 1.62f, 1.54f, 1.48f, 1.42f, 1.38f, 1.35f, 1.32f, 1.29f, 1.28f, 1.26f, 1.24f, 1.23f, 1.22f, 1.21f, 1.2f, 1.195f},
};

namespace {

// Working storage of the lookup, kept between calls.
float grid[kFilletPoints];
// A lookup writes only the element at its returned index; the others keep whatever earlier lookups
// left there.
float work_row[kFilletColumns];
// 1-based position in work_row of the element last written; 19 when r/d lay above the whole grid.
int32_t work_index;

}  // namespace

void INTERPOLATE_FILLET(const float* row, const float& rd, float* work, int32_t& index) {
  // The step and the origin are float constants widened to double, so the grid points carry float
  // rounding. The point for 0.05 comes out one float below 0.05f, and an r/d of exactly 0.05f is
  // then read from the 0.06 point.
  const double step = 0.01f;
  const double first = 0.02f;
  for (int i = 1; i <= kFilletPoints; ++i) {
    float& x = grid[i - 1];
    x = static_cast<float>((i - 1) * step + first);
    if (x >= rd) {
      // Since rd ≤ x, this is row[i−1] + (row[i−1] − row[i])·(x − rd)/step: the line of the
      // interval from x to x + 0.01, carried down to rd. For row 1 at rd = 0.025, x = 0.03 gives
      // 1.72 + 0.08·0.5 = 1.76. An rd below 0.02 extrapolates the same way from i = 1.
      work[i - 1] = static_cast<float>(row[i - 1] - (static_cast<double>(row[i - 1]) - row[i]) *
                                                        (static_cast<double>(rd) - x) / step);
      index = i;
      return;
    }
  }
  // Beyond the grid: the r/d = 0.20 column.
  work[kFilletColumns - 1] = row[kFilletColumns - 1];
  // Above the 0.19 point nothing is extrapolated: the 0.20 column is copied, and index 19 points
  // at it.
  index = kFilletColumns;
}

void STRESS_CONCENTRATION(const float* row1, const float* row2, const float* row3,
                          const float& dd, const float& rd, float& k) {
  // A D/d of exactly 1.1 takes the first row and exactly 1.2 the second. Anything above 1.2,
  // including values past 2, falls through to the third row.
  const float* row = row3;  // 1.2 < D/d, also above 2
  if (dd <= 1.1f) {
    row = row1;
  } else if (dd <= 1.2f) {
    row = row2;
  }
  // k is read through the returned index, which always names the element this call just wrote.
  INTERPOLATE_FILLET(row, rd, work_row, work_index);
  k = work_row[work_index - 1];
}

}  // namespace fatigue
