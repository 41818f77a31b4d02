// Factor tables of the fatigue checks: size factor, surface factor, mean-stress
// factor, and what each bending and torsion strength class takes from them.
#pragma once

#include <cstdint>
#include <string_view>

namespace fatigue {

// Rows of SizeFactorTable.
enum SizeRow : int { kBendingCarbon = 0, kBendingAlloy = 1, kTorsionSize = 2 };

inline constexpr int kSizeColumns = 10;
// Upper bound of d (m) of each size column; a column holds above the bound
// of the one before it.
extern const float SizeFactorBounds[kSizeColumns];
extern const float SizeFactorTable[3][kSizeColumns];

// Rows 1..3 by strength class, columns by SurfaceFinish 1..4 (ground, finish
// turned, rough turned, unmachined).
extern const float SurfaceFactorTable[3][4];

// psi by strength class (index class - 1).
struct PsiFactorTable {
  float bending[11];
  float torsion[7];
};
extern const PsiFactorTable PsiFactor;

// What a strength class takes from the tables.
struct ClassRule {
  int low_set;      // strength set of K (1-based)
  int high_set;     // upper set for a class between two sets, 0 for a set's own class
  int c;            // low set's strength in hundreds of MPa (between sets only)
  SizeRow size_row;
  int surface_row;  // 1..3
};
inline constexpr int kBendingClasses = 11;
inline constexpr int kTorsionClasses = 7;
extern const ClassRule BendingClassRules[kBendingClasses];
extern const ClassRule TorsionClassRules[kTorsionClasses];

// epsilon of a size row at d; d above the last bound takes the last column.
float size_factor(SizeRow row, float d);

// K of a strength class: one lookup in the class's set, or for a class between
// two sets the two lookups k_low and k_high interpolated on sigma_b.
void class_concentration(const float (*table)[19], const ClassRule& rule, const float& dd,
                         const float& rd, const float& sigma_b, float& k_low, float& k_high,
                         float& k);

}  // namespace fatigue
