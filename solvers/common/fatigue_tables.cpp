/*
 * Holds the factor tables, the class rules that select from them, and two lookups on them.
 * size_factor picks a column of SizeFactorTable by diameter. class_concentration turns a ClassRule
 * into K by applying STRESS_CONCENTRATION to a three-row set of the caller's concentration table.
 * For a class between two sets, it interpolates the two results on sigma_b.
 */
#include "fatigue_tables.h"

#include "stress_concentration.h"

namespace fatigue {

const float SizeFactorBounds[kSizeColumns] = {0.03f, 0.04f, 0.05f, 0.06f, 0.07f,
                                              0.08f, 0.10f, 0.12f, 0.15f, 0.5f};

const float SizeFactorTable[3][kSizeColumns] = {
    {0.91f, 0.88f, 0.84f, 0.81f, 0.78f, 0.75f, 0.73f, 0.70f, 0.68f, 0.60f},  // bending, carbon steel
    {0.83f, 0.77f, 0.73f, 0.70f, 0.68f, 0.66f, 0.64f, 0.62f, 0.60f, 0.54f},  // bending, alloy steel
    {0.89f, 0.81f, 0.78f, 0.76f, 0.74f, 0.73f, 0.72f, 0.70f, 0.68f, 0.60f},  // torsion
};

const float SurfaceFactorTable[3][4] = {
    {1.0f, 0.95f, 0.85f, 0.75f},
    {1.0f, 0.9f, 0.8f, 0.65f},
    {1.0f, 0.8f, 0.65f, 0.45f},
};

const PsiFactorTable PsiFactor = {
    {0.0f, 0.05f, 0.05f, 0.1f, 0.1f, 0.2f, 0.05f, 0.05f, 0.1f, 0.1f, 0.1f},
    {0.0f, 0.05f, 0.05f, 0.1f, 0.05f, 0.05f, 0.05f},
};

const ClassRule BendingClassRules[kBendingClasses] = {
    {1, 0, 0, kBendingCarbon, 1}, {2, 0, 0, kBendingCarbon, 1}, {3, 0, 0, kBendingAlloy, 1},
    {4, 0, 0, kBendingAlloy, 2},  {5, 0, 0, kBendingAlloy, 2},  {6, 0, 0, kBendingAlloy, 3},
    {1, 2, 5, kBendingCarbon, 1}, {2, 3, 6, kBendingAlloy, 1},  {3, 4, 7, kBendingAlloy, 2},
    {4, 5, 8, kBendingAlloy, 2},  {5, 6, 9, kBendingAlloy, 3},
};

const ClassRule TorsionClassRules[kTorsionClasses] = {
    {1, 0, 0, kTorsionSize, 1}, {2, 0, 0, kTorsionSize, 2}, {3, 0, 0, kTorsionSize, 2},
    {4, 0, 0, kTorsionSize, 3}, {1, 2, 7, kTorsionSize, 1}, {2, 3, 8, kTorsionSize, 2},
    {3, 4, 9, kTorsionSize, 2},
};

// The first column whose bound is at least d wins, so d = 0.045 m takes the 0.05 column (carbon
// 0.84); d above 0.5 m falls through to the last column.
float size_factor(SizeRow row, float d) {
  for (int j = 0; j < kSizeColumns; ++j) {
    if (d <= SizeFactorBounds[j]) return SizeFactorTable[row][j];
  }
  return SizeFactorTable[row][kSizeColumns - 1];
}

void class_concentration(const float (*table)[19], const ClassRule& rule, const float& dd,
                         const float& rd, const float& sigma_b, float& k_low, float& k_high,
                         float& k) {
  auto lookup = [&](int set, float& out) {
    // Each strength set occupies three consecutive rows of the table, so set 2 starts at row 3.
    const int row = 3 * (set - 1);
    STRESS_CONCENTRATION(table[row], table[row + 1], table[row + 2], dd, rd, out);
  };
  // An own-set class writes only k; k_low and k_high keep whatever they held.
  if (rule.high_set == 0) {
    lookup(rule.low_set, k);
    return;
  }
  lookup(rule.low_set, k_low);
  lookup(rule.high_set, k_high);
  // sigma_b in Pa divided by 1e8 is in hundreds of MPa. So class 7 (c = 5) with sigma_b 5.5e8
  // gives k = k_low + 0.5*(k_high - k_low).
  k = static_cast<float>(k_low + (sigma_b / static_cast<double>(1.0E8f) - rule.c) *
                                     (static_cast<double>(k_high) - k_low));
}

}  // namespace fatigue
