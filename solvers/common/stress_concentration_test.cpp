/*
 * Checks the fillet tables entry by entry against a published copy kept as text. It then pins the
 * lookup at its D/d row boundaries and around the r/d grid points, and checks the blend of two
 * strength sets for a class that falls between them. table_rows splits each reference into rows of
 * cells, and expect_table compares every float with strtof of its cell. lookup turns a 1-based set
 * number into that set's three rows.
 */
#include "stress_concentration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "fatigue_tables.h"
#include "fatigue_test_support.h"

namespace {

using fatigue::kFilletColumns;
using fatigue::testing::table_rows;

// The concentration tables as published, columns r/d = 0.02 .. 0.20.
const char kBendingReference[] = R"(
| row | σb (MPa) | D/d | 0.02 | 0.03 | 0.04 | 0.05 | 0.06 | 0.07 | 0.08 | 0.09 | 0.10 | 0.11 | 0.12 | 0.13 | 0.14 | 0.15 | 0.16 | 0.17 | 0.18 | 0.19 | 0.20 |
|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|
| 1 | 500 | D/d ≤ 1.1 | 1.84 | 1.72 | 1.64 | 1.56 | 1.5 | 1.45 | 1.4 | 1.38 | 1.34 | 1.31 | 1.3 | 1.28 | 1.26 | 1.24 | 1.23 | 1.22 | 1.2 | 1.195 | 1.19 |
| 2 | 500 | 1.1 < D/d ≤ 1.2 | 2.18 | 1.99 | 1.86 | 1.78 | 1.7 | 1.63 | 1.58 | 1.52 | 1.48 | 1.44 | 1.41 | 1.38 | 1.36 | 1.34 | 1.32 | 1.3 | 1.28 | 1.275 | 1.27 |
| 3 | 500 | 1.2 < D/d ≤ 2 | 2.4 | 2.16 | 2.01 | 1.9 | 1.81 | 1.74 | 1.68 | 1.62 | 1.57 | 1.52 | 1.49 | 1.46 | 1.43 | 1.41 | 1.39 | 1.37 | 1.36 | 1.34 | 1.32 |
| 4 | 600 | D/d ≤ 1.1 | 1.95 | 1.79 | 1.68 | 1.58 | 1.5 | 1.45 | 1.4 | 1.38 | 1.34 | 1.31 | 1.3 | 1.28 | 1.26 | 1.24 | 1.23 | 1.22 | 1.2 | 1.195 | 1.19 |
| 5 | 600 | 1.1 < D/d ≤ 1.2 | 2.35 | 2.1 | 1.92 | 1.8 | 1.7 | 1.63 | 1.58 | 1.52 | 1.48 | 1.44 | 1.41 | 1.38 | 1.36 | 1.34 | 1.32 | 1.3 | 1.28 | 1.275 | 1.27 |
| 6 | 600 | 1.2 < D/d ≤ 2 | 2.6 | 2.31 | 2.11 | 1.96 | 1.85 | 1.77 | 1.68 | 1.62 | 1.57 | 1.52 | 1.49 | 1.46 | 1.43 | 1.41 | 1.39 | 1.37 | 1.36 | 1.34 | 1.32 |
| 7 | 700 | D/d ≤ 1.1 | 2.07 | 1.86 | 1.7 | 1.6 | 1.54 | 1.48 | 1.43 | 1.4 | 1.38 | 1.34 | 1.32 | 1.3 | 1.29 | 1.28 | 1.27 | 1.25 | 1.23 | 1.22 | 1.21 |
| 8 | 700 | 1.1 < D/d ≤ 1.2 | 2.5 | 2.21 | 2 | 1.85 | 1.74 | 1.67 | 1.6 | 1.57 | 1.52 | 1.48 | 1.46 | 1.42 | 1.4 | 1.38 | 1.36 | 1.34 | 1.32 | 1.31 | 1.3 |
| 9 | 700 | 1.2 < D/d ≤ 2 | 2.8 | 2.42 | 2.18 | 2.01 | 1.9 | 1.82 | 1.75 | 1.68 | 1.62 | 1.58 | 1.53 | 1.51 | 1.48 | 1.45 | 1.42 | 1.4 | 1.38 | 1.37 | 1.36 |
| 10 | 800 | D/d ≤ 1.1 | 2.2 | 1.93 | 1.76 | 1.62 | 1.54 | 1.48 | 1.43 | 1.4 | 1.38 | 1.34 | 1.32 | 1.3 | 1.29 | 1.28 | 1.27 | 1.25 | 1.23 | 1.22 | 1.21 |
| 11 | 800 | 1.1 < D/d ≤ 1.2 | 2.69 | 2.31 | 2.05 | 1.87 | 1.74 | 1.67 | 1.6 | 1.57 | 1.52 | 1.48 | 1.46 | 1.42 | 1.4 | 1.38 | 1.36 | 1.34 | 1.32 | 1.31 | 1.3 |
| 12 | 800 | 1.2 < D/d ≤ 2 | 2.91 | 2.57 | 2.27 | 2.05 | 1.9 | 1.82 | 1.75 | 1.68 | 1.62 | 1.58 | 1.53 | 1.51 | 1.48 | 1.45 | 1.42 | 1.4 | 1.38 | 1.37 | 1.36 |
| 13 | 900 | D/d ≤ 1.1 | 2.35 | 2.03 | 1.83 | 1.69 | 1.6 | 1.52 | 1.48 | 1.43 | 1.4 | 1.37 | 1.35 | 1.32 | 1.3 | 1.29 | 1.28 | 1.27 | 1.26 | 1.25 | 1.24 |
| 14 | 900 | 1.1 < D/d ≤ 1.2 | 2.91 | 2.43 | 2.12 | 1.95 | 1.83 | 1.73 | 1.65 | 1.59 | 1.56 | 1.51 | 1.48 | 1.46 | 1.43 | 1.4 | 1.39 | 1.37 | 1.36 | 1.35 | 1.34 |
| 15 | 900 | 1.2 < D/d ≤ 2 | 3.25 | 2.7 | 2.36 | 2.14 | 2 | 1.87 | 1.78 | 1.71 | 1.66 | 1.61 | 1.57 | 1.53 | 1.51 | 1.49 | 1.47 | 1.45 | 1.43 | 1.41 | 1.4 |
| 16 | 1000 | D/d ≤ 1.1 | 2.5 | 2.12 | 1.88 | 1.7 | 1.6 | 1.52 | 1.48 | 1.43 | 1.4 | 1.37 | 1.35 | 1.32 | 1.3 | 1.29 | 1.28 | 1.27 | 1.26 | 1.25 | 1.24 |
| 17 | 1000 | 1.1 < D/d ≤ 1.2 | 3.1 | 2.59 | 2.22 | 1.99 | 1.83 | 1.73 | 1.65 | 1.59 | 1.56 | 1.51 | 1.48 | 1.46 | 1.43 | 1.4 | 1.39 | 1.37 | 1.36 | 1.35 | 1.34 |
| 18 | 1000 | 1.2 < D/d ≤ 2 | 3.5 | 2.88 | 2.46 | 2.19 | 2 | 1.87 | 1.78 | 1.71 | 1.66 | 1.61 | 1.57 | 1.53 | 1.51 | 1.49 | 1.47 | 1.45 | 1.43 | 1.41 | 1.4 |
)";

// Twelve rows of four sets from 700 MPa, in the same column layout as the bending copy.
const char kTorsionReference[] = R"(
| row | σb (MPa) | D/d | 0.02 | 0.03 | 0.04 | 0.05 | 0.06 | 0.07 | 0.08 | 0.09 | 0.10 | 0.11 | 0.12 | 0.13 | 0.14 | 0.15 | 0.16 | 0.17 | 0.18 | 0.19 | 0.20 |
|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|
| 1 | 700 | D/d ≤ 1.1 | 1.35 | 1.28 | 1.24 | 1.21 | 1.18 | 1.16 | 1.14 | 1.125 | 1.115 | 1.1 | 1.09 | 1.08 | 1.075 | 1.07 | 1.06 | 1.055 | 1.053 | 1.05 | 1.045 |
| 2 | 700 | 1.1 < D/d ≤ 1.2 | 1.56 | 1.48 | 1.4 | 1.34 | 1.29 | 1.26 | 1.24 | 1.2 | 1.18 | 1.16 | 1.14 | 1.13 | 1.12 | 1.1 | 1.095 | 1.09 | 1.085 | 1.08 | 1.075 |
| 3 | 700 | 1.2 < D/d ≤ 2 | 1.79 | 1.64 | 1.54 | 1.45 | 1.4 | 1.35 | 1.31 | 1.27 | 1.24 | 1.22 | 1.195 | 1.185 | 1.16 | 1.14 | 1.13 | 1.12 | 1.11 | 1.1 | 1.095 |
| 4 | 800 | D/d ≤ 1.1 | 1.4 | 1.33 | 1.27 | 1.23 | 1.21 | 1.18 | 1.16 | 1.14 | 1.13 | 1.12 | 1.11 | 1.09 | 1.08 | 1.075 | 1.07 | 1.065 | 1.06 | 1.055 | 1.05 |
| 5 | 800 | 1.1 < D/d ≤ 1.2 | 1.68 | 1.55 | 1.45 | 1.38 | 1.34 | 1.3 | 1.26 | 1.23 | 1.21 | 1.18 | 1.17 | 1.16 | 1.14 | 1.13 | 1.12 | 1.11 | 1.105 | 1.1 | 1.095 |
| 6 | 800 | 1.2 < D/d ≤ 2 | 1.91 | 1.74 | 1.6 | 1.52 | 1.45 | 1.4 | 1.35 | 1.31 | 1.28 | 1.25 | 1.23 | 1.205 | 1.19 | 1.18 | 1.17 | 1.16 | 1.15 | 1.14 | 1.13 |
| 7 | 900 | D/d ≤ 1.1 | 1.44 | 1.36 | 1.3 | 1.26 | 1.23 | 1.2 | 1.18 | 1.16 | 1.15 | 1.14 | 1.12 | 1.11 | 1.1 | 1.095 | 1.09 | 1.085 | 1.07 | 1.065 | 1.06 |
| 8 | 900 | 1.1 < D/d ≤ 1.2 | 1.72 | 1.6 | 1.5 | 1.42 | 1.38 | 1.34 | 1.3 | 1.27 | 1.24 | 1.21 | 1.19 | 1.18 | 1.16 | 1.15 | 1.14 | 1.13 | 1.12 | 1.115 | 1.11 |
| 9 | 900 | 1.2 < D/d ≤ 2 | 2 | 1.81 | 1.68 | 1.58 | 1.5 | 1.44 | 1.4 | 1.37 | 1.32 | 1.29 | 1.27 | 1.24 | 1.22 | 1.2 | 1.19 | 1.18 | 1.17 | 1.165 | 1.16 |
| 10 | 1000 | D/d ≤ 1.1 | 1.48 | 1.39 | 1.33 | 1.275 | 1.24 | 1.22 | 1.19 | 1.175 | 1.16 | 1.15 | 1.13 | 1.125 | 1.12 | 1.11 | 1.105 | 1.1 | 1.095 | 1.09 | 1.085 |
| 11 | 1000 | 1.1 < D/d ≤ 1.2 | 1.82 | 1.65 | 1.54 | 1.45 | 1.4 | 1.36 | 1.32 | 1.28 | 1.26 | 1.24 | 1.22 | 1.2 | 1.18 | 1.17 | 1.175 | 1.17 | 1.16 | 1.15 | 1.14 |
| 12 | 1000 | 1.2 < D/d ≤ 2 | 2.12 | 1.9 | 1.73 | 1.62 | 1.54 | 1.48 | 1.42 | 1.38 | 1.35 | 1.32 | 1.29 | 1.28 | 1.26 | 1.24 | 1.23 | 1.22 | 1.21 | 1.2 | 1.195 |
)";

void expect_table(const float (*table)[kFilletColumns], int rows, const char* reference) {
  const auto ref = table_rows(reference);
  // Stops at a row-count mismatch, so the loop never indexes past either the table or the parsed
  // rows.
  ASSERT_EQ(static_cast<int>(ref.size()), rows);
  for (int i = 0; i < rows; ++i) {
    ASSERT_EQ(ref[i].size(), 3u + kFilletColumns);
    // The first cell is the 1-based row number, which catches rows copied out of order.
    EXPECT_EQ(ref[i][0], std::to_string(i + 1));
    for (int j = 0; j < kFilletColumns; ++j) {
      EXPECT_EQ(table[i][j], std::strtof(ref[i][3 + j].c_str(), nullptr))
          << "row " << i + 1 << ", column " << j + 1;
    }
  }
}

TEST(StressConcentration, TablesHoldThePublishedValues) {
  expect_table(fatigue::BendingConcentrationTable, 18, kBendingReference);
  expect_table(fatigue::TorsionConcentrationTable, 12, kTorsionReference);
}

// Set s (1-based) covers rows 3(s−1) to 3(s−1)+2, so bending set 6 starts at row 15.
float lookup(const float (*table)[kFilletColumns], int set, float dd, float rd) {
  const int row = 3 * (set - 1);
  // −1 is no table value, so a lookup that left k unwritten would show.
  float k = -1;
  fatigue::STRESS_CONCENTRATION(table[row], table[row + 1], table[row + 2], dd, rd, k);
  return k;
}

TEST(StressConcentration, LookupEdgeCases) {
  const float x4 = std::nextafter(0.05f, 0.0f);  // the computed grid point 0.05
  struct Case {
    const char* what;
    bool torsion;
    int set;
    float dd, rd, k;
  };
  // 0.0201 lies just above 0.02, so it is read from the 0.03 point and its interval: 1.72 +
  // 0.08·0.99 = 1.7992. 0.01 extrapolates from 0.02 to 1.84 + 0.12 = 1.96. 0.09 and 0.10 fall
  // above their computed points and are read from the next ones: 1.34 + 0.03 = 1.37 and 1.31 +
  // 0.01 = 1.32. The torsion case at 0.16 reads 1.175 as listed, between 1.17 on both sides.
  const Case cases[] = {
      {"D/d = 1.1 first row", false, 1, 1.1f, 0.02f, 1.84f},
      {"D/d below 1 first row", false, 1, 0.9f, 0.02f, 1.84f},
      {"D/d = 1.2 second row", false, 1, 1.2f, 0.02f, 2.18f},
      {"D/d just above 1.1 second row", false, 1, std::nextafter(1.1f, 2.0f), 0.02f, 2.18f},
      {"D/d = 2 third row", false, 1, 2.0f, 0.02f, 2.4f},
      {"D/d above 2 third row", false, 1, 3.0f, 0.02f, 2.4f},
      {"grid point 0.02", false, 1, 1.0f, 0.02f, 1.84f},
      {"0.025 from the interval above", false, 1, 1.0f, 0.025f, 1.76f},
      {"0.0201 from the interval above", false, 1, 1.0f, 0.0201f, 1.7992f},
      {"0.01 below the grid", false, 1, 1.0f, 0.01f, 1.96f},
      {"0.19 last grid point", false, 1, 1.0f, 0.19f, 1.195f},
      {"computed point 0.05", false, 1, 1.0f, x4, 1.56f},
      {"0.05 lies above the computed point", false, 1, 1.0f, 0.05f, 1.55f},
      {"0.09 lies above the computed point", false, 1, 1.0f, 0.09f, 1.37f},
      {"0.10 lies above the computed point", false, 1, 1.0f, 0.10f, 1.32f},
      {"0.06 on its grid point", false, 1, 1.0f, 0.06f, 1.5f},
      {"above 0.19 the 0.20 column", false, 1, 1.0f, 0.195f, 1.19f},
      {"far above 0.19 the 0.20 column", false, 1, 1.0f, 0.5f, 1.19f},
      {"last set, third row", false, 6, 1.5f, 0.02f, 3.5f},
      {"torsion row 11 unsmoothed", true, 4, 1.15f, 0.16f, 1.175f},
      {"torsion above 0.19", true, 4, 2.5f, 0.3f, 1.195f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The set counts within the chosen table, so torsion set 4 is 1000 MPa while bending set 4 is
    // 800 MPa.
    const auto* table = c.torsion ? fatigue::TorsionConcentrationTable : fatigue::BendingConcentrationTable;
    // 2e-6 is about seventeen float steps for values between 1 and 2, which leaves room for the
    // rounding of the interpolation arithmetic.
    EXPECT_NEAR(lookup(table, c.set, c.dd, c.rd), c.k, 2e-6);
  }
}

// Between two strength sets both lookups use the same row position and K is
// interpolated on sigma_b in hundreds of MPa.
TEST(StressConcentration, ClassesBetweenSetsInterpolateOnStrength) {
  struct Case {
    bool torsion;
    int cls;
    float sigma_b, dd, k_low, k_high, k;
  };
  // Each expected k is k_low + f·(k_high − k_low), with f the fraction of the way between the two
  // sets' strengths. Class 8 at 625 MPa and D/d 1.15 pairs 2.35 (600 MPa, second row) with 2.5
  // (700 MPa), giving 2.35 + 0.25·0.15 = 2.3875. Torsion class 7 at 920 MPa gives 2.0 + 0.2·0.12 =
  // 2.024.
  const Case cases[] = {
      {false, 7, 5.5e8f, 1.0f, 1.84f, 1.95f, 1.895f},   // halfway
      {false, 8, 6.25e8f, 1.15f, 2.35f, 2.5f, 2.3875f},  // a quarter
      {false, 11, 9.9e8f, 2.0f, 3.25f, 3.5f, 3.475f},    // nine tenths
      {true, 5, 7.5e8f, 1.0f, 1.35f, 1.4f, 1.375f},
      {true, 7, 9.2e8f, 1.5f, 2.0f, 2.12f, 2.024f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    // Class numbers are 1-based indices into the rule arrays, and each rule array is paired with
    // its own table.
    const auto& rule = c.torsion ? fatigue::TorsionClassRules[c.cls - 1] : fatigue::BendingClassRules[c.cls - 1];
    const auto* table = c.torsion ? fatigue::TorsionConcentrationTable : fatigue::BendingConcentrationTable;
    float k_low = 0, k_high = 0, k = 0;
    // r/d is held at 0.02, where the computed grid point equals rd, so each low and high value is
    // a table entry read without interpolation and can be checked with EXPECT_EQ.
    const float rd = 0.02f;
    fatigue::class_concentration(table, rule, c.dd, rd, c.sigma_b, k_low, k_high, k);
    EXPECT_EQ(k_low, c.k_low);
    EXPECT_EQ(k_high, c.k_high);
    EXPECT_NEAR(k, c.k, 2e-6);
  }
}

}  // namespace
