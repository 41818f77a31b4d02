/*
 * Checks the factor tables and class rules against reference tables kept in the test as text, and
 * checks which column size_factor chooses at and just above each bound. table_rows turns each
 * reference into rows of trimmed cells: the first cell is the row label, and the rest are compared
 * with the arrays. Floats are compared exactly, since strtof of a decimal cell gives the same
 * float as the matching literal.
 */
#include "fatigue_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>

#include "fatigue_test_support.h"

namespace {

using fatigue::testing::table_rows;

// The factor tables as published.
const char kSizeReference[] = R"(
| d ≤ (m) | 0.03 | 0.04 | 0.05 | 0.06 | 0.07 | 0.08 | 0.10 | 0.12 | 0.15 | 0.5 |
|---|---|---|---|---|---|---|---|---|---|---|
| bending, carbon steel | 0.91 | 0.88 | 0.84 | 0.81 | 0.78 | 0.75 | 0.73 | 0.70 | 0.68 | 0.60 |
| bending, alloy steel | 0.83 | 0.77 | 0.73 | 0.70 | 0.68 | 0.66 | 0.64 | 0.62 | 0.60 | 0.54 |
| torsion | 0.89 | 0.81 | 0.78 | 0.76 | 0.74 | 0.73 | 0.72 | 0.70 | 0.68 | 0.60 |
)";

const char kSurfaceReference[] = R"(
| row | finish 1 | finish 2 | finish 3 | finish 4 |
|---|---|---|---|---|
| 1 | 1.0 | 0.95 | 0.85 | 0.75 |
| 2 | 1.0 | 0.9 | 0.8 | 0.65 |
| 3 | 1.0 | 0.8 | 0.65 | 0.45 |
)";

const char kBendingClassReference[] = R"(
| BendingClass | K from | size row | surface row | ψ |
|---|---|---|---|---|
| 1 | set 1 | carbon steel | 1 | 0 |
| 2 | set 2 | carbon steel | 1 | 0.05 |
| 3 | set 3 | alloy steel | 1 | 0.05 |
| 4 | set 4 | alloy steel | 2 | 0.1 |
| 5 | set 5 | alloy steel | 2 | 0.1 |
| 6 | set 6 | alloy steel | 3 | 0.2 |
| 7 | sets 1 and 2, c = 5 | carbon steel | 1 | 0.05 |
| 8 | sets 2 and 3, c = 6 | alloy steel | 1 | 0.05 |
| 9 | sets 3 and 4, c = 7 | alloy steel | 2 | 0.1 |
| 10 | sets 4 and 5, c = 8 | alloy steel | 2 | 0.1 |
| 11 | sets 5 and 6, c = 9 | alloy steel | 3 | 0.1 |
)";

const char kTorsionClassReference[] = R"(
| TorsionClass | K from | surface row | ψ |
|---|---|---|---|
| 1 | set 1 | 1 | 0 |
| 2 | set 2 | 2 | 0.05 |
| 3 | set 3 | 2 | 0.05 |
| 4 | set 4 | 3 | 0.1 |
| 5 | sets 1 and 2, c = 7 | 1 | 0.05 |
| 6 | sets 2 and 3, c = 8 | 2 | 0.05 |
| 7 | sets 3 and 4, c = 9 | 2 | 0.05 |
)";

// strtof without an end pointer: a cell that is not a number reads as 0.
float number(const std::string& cell) { return std::strtof(cell.c_str(), nullptr); }

TEST(FatigueTables, SizeAndSurfaceFactorsHoldThePublishedValues) {
  // The bounds sit in the size reference's header, which table_rows drops. A dummy header and
  // separator put in front make that header the first body row: a label cell plus ten bounds, 11
  // cells.
  auto header = table_rows(std::string("|x|\n|-|\n") + kSizeReference);  // bounds row as a body row
  ASSERT_EQ(header[0].size(), 11u);
  for (int j = 0; j < fatigue::kSizeColumns; ++j) {
    EXPECT_EQ(fatigue::SizeFactorBounds[j], number(header[0][j + 1])) << "bound " << j + 1;
  }
  const auto size = table_rows(kSizeReference);
  ASSERT_EQ(size.size(), 3u);
  // Reference rows are listed in this SizeRow order.
  const fatigue::SizeRow rows[] = {fatigue::kBendingCarbon, fatigue::kBendingAlloy, fatigue::kTorsionSize};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < fatigue::kSizeColumns; ++j) {
      EXPECT_EQ(fatigue::SizeFactorTable[rows[i]][j], number(size[i][j + 1])) << size[i][0] << ", column " << j + 1;
    }
  }
  const auto surface = table_rows(kSurfaceReference);
  ASSERT_EQ(surface.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(fatigue::SurfaceFactorTable[i][j], number(surface[i][j + 1])) << "row " << i + 1 << ", finish " << j + 1;
    }
  }
}

// "set 3" or "sets 1 and 2, c = 5" against a class rule.
void expect_sets(const std::string& cell, const fatigue::ClassRule& rule) {
  std::smatch m;
  // A single set means an own-set class, so high_set must be 0 and c is not checked.
  if (std::regex_match(cell, m, std::regex(R"(set (\d+))"))) {
    EXPECT_EQ(rule.low_set, std::stoi(m[1]));
    EXPECT_EQ(rule.high_set, 0);
  } else {
    // Any other text must match the two-set form, or the test fails and returns here.
    ASSERT_TRUE(std::regex_match(cell, m, std::regex(R"(sets (\d+) and (\d+), c = (\d+))"))) << cell;
    EXPECT_EQ(rule.low_set, std::stoi(m[1]));
    EXPECT_EQ(rule.high_set, std::stoi(m[2]));
    EXPECT_EQ(rule.c, std::stoi(m[3]));
  }
}

TEST(FatigueTables, StrengthClassesTakeThePublishedSetsRowsAndPsi) {
  const auto bending = table_rows(kBendingClassReference);
  ASSERT_EQ(bending.size(), static_cast<size_t>(fatigue::kBendingClasses));
  for (int k = 0; k < fatigue::kBendingClasses; ++k) {
    SCOPED_TRACE("bending class " + bending[k][0]);
    const auto& rule = fatigue::BendingClassRules[k];
    expect_sets(bending[k][1], rule);
    // The bending reference names only two steels; any label other than carbon steel expects the
    // alloy row.
    EXPECT_EQ(rule.size_row, bending[k][2] == "carbon steel" ? fatigue::kBendingCarbon : fatigue::kBendingAlloy);
    EXPECT_EQ(rule.surface_row, std::stoi(bending[k][3]));
    EXPECT_EQ(fatigue::PsiFactor.bending[k], number(bending[k][4]));
  }
  const auto torsion = table_rows(kTorsionClassReference);
  ASSERT_EQ(torsion.size(), static_cast<size_t>(fatigue::kTorsionClasses));
  for (int k = 0; k < fatigue::kTorsionClasses; ++k) {
    SCOPED_TRACE("torsion class " + torsion[k][0]);
    const auto& rule = fatigue::TorsionClassRules[k];
    expect_sets(torsion[k][1], rule);
    // Every torsion class uses the torsion size row; the torsion reference has no size column.
    EXPECT_EQ(rule.size_row, fatigue::kTorsionSize);
    EXPECT_EQ(rule.surface_row, std::stoi(torsion[k][2]));
    EXPECT_EQ(fatigue::PsiFactor.torsion[k], number(torsion[k][3]));
  }
}

// Each column holds up to and including its bound; above 0.5 m the last one.
TEST(FatigueTables, SizeFactorColumnsByDiameter) {
  for (int j = 0; j < fatigue::kSizeColumns; ++j) {
    const float bound = fatigue::SizeFactorBounds[j];
    SCOPED_TRACE(bound);
    EXPECT_EQ(fatigue::size_factor(fatigue::kTorsionSize, bound), fatigue::SizeFactorTable[2][j]);
    const int above = j + 1 < fatigue::kSizeColumns ? j + 1 : j;
    // nextafter toward 1.0 gives the smallest float above the bound.
    EXPECT_EQ(fatigue::size_factor(fatigue::kBendingAlloy, std::nextafter(bound, 1.0f)),
              fatigue::SizeFactorTable[1][above]);
  }
  // 0.0301 just passes the first bound, so the carbon row's second column, 0.88, applies; 0.01 and
  // 2.0 check both ends of the range.
  EXPECT_EQ(fatigue::size_factor(fatigue::kBendingCarbon, 0.0301f), 0.88f);
  EXPECT_EQ(fatigue::size_factor(fatigue::kBendingCarbon, 0.01f), 0.91f);
  EXPECT_EQ(fatigue::size_factor(fatigue::kBendingCarbon, 2.0f), 0.60f);
}

}  // namespace
