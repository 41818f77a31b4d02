#include "topics/section/section_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "topics/section/core_test_support.h"

namespace section {
namespace {

using EngineTest = SectionModelTest;

void Near(float got, double want, double rel, const char* what) {
  EXPECT_NEAR(got, want, std::abs(want) * rel + 1e-3) << what;
}

TEST_F(EngineTest, SectionsWorkedByHand) {
  struct Case {
    const char* name;
    std::function<void()> enter;
    double A, xc, yc, Ix, Iy, Ixy, a0_deg, Imax, Imin;
  } cases[] = {
      {"rectangle 40x20", [] { AddRect(40, 20, 30, 50, 1); },
       800, 30, 50, 26666.67, 106666.67, 0, 0, 106666.67, 26666.67},
      {"two squares on a diagonal", [] { AddRect(10, 10, 5, 5, 1), AddRect(10, 10, 15, 15, 1); },
       200, 10, 10, 6666.67, 6666.67, 5000, 45, 11666.67, 1666.67},
      {"L of two rectangles", [] { AddRect(60, 10, 30, 5, 1), AddRect(10, 30, 5, 25, 1); },
       900, 21.6667, 11.6667, 107500, 307500, -100000, -22.5, 348921.3, 66078.6},
      {"square with a hollow square", [] { AddRect(40, 40, 20, 20, 1), AddRect(20, 20, 20, 20, -1); },
       1200, 20, 20, 200000, 200000, 0, 45, 200000, 200000},
      {"circle of two half circles", [] { AddSemi(40, 0, 50, 50, 1), AddSemi(40, 1, 50, 50, 1); },
       1256.637, 50, 50, 125677.5, 125663.7, 0, 0, 125677.5, 125663.7},
  };
  for (const auto& c : cases) {
    SetUp();
    c.enter();
    ASSERT_EQ(Solve(), "") << c.name;
    const Results& r = SectionResults;
    Near(r.A, c.A, 1e-6, c.name);
    Near(r.xc, c.xc, 1e-5, c.name);
    Near(r.yc, c.yc, 1e-5, c.name);
    Near(r.Ix, c.Ix, 2e-6, c.name);
    Near(r.Iy, c.Iy, 2e-6, c.name);
    Near(r.Ixy, c.Ixy, 2e-6, c.name);
    Near(r.a0_deg, c.a0_deg, 1e-6, c.name);
    Near(r.Imax, c.Imax, 2e-6, c.name);
    Near(r.Imin, c.Imin, 2e-6, c.name);
  }
}

TEST_F(EngineTest, EqualMomentsGiveFortyFiveDegreesWhateverTheProduct) {
  AddRect(10, 10, 5, 5, 1);
  AddRect(10, 10, 15, 15, 1);
  ASSERT_EQ(Solve(), "");
  EXPECT_EQ(SectionResults.Ix, SectionResults.Iy);
  EXPECT_EQ(SectionResults.a0, 0.78539815f);
  EXPECT_FLOAT_EQ(SectionResults.a0_deg, 45);
}

// The area, first moments and second moments of a polygon (counter-clockwise
// for a solid part, clockwise for a hole), about the origin, by Green's theorem.
struct Sums {
  double A = 0, Sx = 0, Sy = 0, Ixx = 0, Iyy = 0, Ixy = 0;
};

void AddPolygon(Sums& s, const std::vector<std::pair<double, double>>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    const auto [x0, y0] = p[i];
    const auto [x1, y1] = p[(i + 1) % p.size()];
    const double k = x0 * y1 - x1 * y0;
    s.A += k / 2;
    s.Sy += (x0 + x1) * k / 6;
    s.Sx += (y0 + y1) * k / 6;
    s.Ixx += (y0 * y0 + y0 * y1 + y1 * y1) * k / 12;
    s.Iyy += (x0 * x0 + x0 * x1 + x1 * x1) * k / 12;
    s.Ixy += (x0 * y1 + 2 * x0 * y0 + 2 * x1 * y1 + x1 * y0) * k / 24;
  }
}

std::vector<std::pair<double, double>> RectPolygon(double w, double h, double x, double y, int sign) {
  std::vector<std::pair<double, double>> p = {
      {x - w / 2, y - h / 2}, {x + w / 2, y - h / 2}, {x + w / 2, y + h / 2}, {x - w / 2, y + h / 2}};
  if (sign < 0) std::reverse(p.begin(), p.end());
  return p;
}

std::vector<std::pair<double, double>> TriPolygon(double b, double h, double deg, double x, double y, int sign) {
  const double a = deg * M_PI / 180;
  const double ux = std::cos(a), uy = std::sin(a);
  std::vector<std::pair<double, double>> p = {
      {x - b / 2 * ux, y - b / 2 * uy}, {x + b / 2 * ux, y + b / 2 * uy}, {x - h * uy, y + h * ux}};
  if (sign < 0) std::reverse(p.begin(), p.end());
  return p;
}

TEST_F(EngineTest, CompositeWithHolesAndTurnedTrianglesMatchesPolygonIntegration) {
  struct Rect {
    double w, h, x, y;
    int sign;
  } rects[] = {{80, 60, 50, 40, 1}, {20, 10, 40, 30, -1}, {30, 20, 120, 15, 1}, {10, 10, 120, 15, -1}};
  struct Tri {
    double b, h, deg, x, y;
    int sign;
  } tris[] = {{40, 30, 30, 60, 70, 1}, {10, 8, 30, 60, 72, -1}, {20, 25, 200, 30, 20, 1}, {16, 12, -60, 140, 60, 1}};
  Sums want;
  for (const auto& r : rects) {
    ASSERT_EQ(AddRect(r.w, r.h, r.x, r.y, r.sign), "");
    AddPolygon(want, RectPolygon(r.w, r.h, r.x, r.y, r.sign));
  }
  for (const auto& t : tris) {
    ASSERT_EQ(AddTri(t.b, t.h, t.deg, t.x, t.y, t.sign), "");
    AddPolygon(want, TriPolygon(t.b, t.h, t.deg, t.x, t.y, t.sign));
  }
  ASSERT_EQ(Solve(), "");

  const double xc = want.Sy / want.A, yc = want.Sx / want.A;
  const double Ix = want.Ixx - want.A * yc * yc;
  const double Iy = want.Iyy - want.A * xc * xc;
  const double Ixy = want.Ixy - want.A * xc * yc;
  const double a0 = 0.5 * std::atan(-2 * Ixy / (Ix - Iy));
  const double R = std::sqrt(Ixy * Ixy + (Iy - Ix) * (Iy - Ix) / 4);
  const Results& r = SectionResults;
  Near(r.A, want.A, 1e-6, "A");
  Near(r.xc, xc, 1e-5, "xc");
  Near(r.yc, yc, 1e-5, "yc");
  Near(r.Ix, Ix, 1e-5, "Ix");
  Near(r.Iy, Iy, 1e-5, "Iy");
  EXPECT_NEAR(r.Ixy, Ixy, 1e-5 * R) << "Ixy";
  EXPECT_NEAR(r.a0, a0, 1e-5) << "a0";
  Near(r.Imax, (Ix + Iy) / 2 + R, 1e-5, "Imax");
  Near(r.Imin, (Ix + Iy) / 2 - R, 1e-5, "Imin");
}

TEST_F(EngineTest, SectionsWithoutPositiveAreaAreRefused) {
  struct Case {
    const char* name;
    std::function<void()> enter;
  } cases[] = {
      {"no elements", [] {}},
      {"solid and hollow cancel", [] { AddRect(20, 10, 30, 30, 1), AddRect(20, 10, 30, 30, -1); }},
      {"only elements of size zero", [] { AddSemi(0, 0, 10, 10, 1), AddTri(0, 5, 0, 10, 10, 1); }},
      {"more hollow than solid", [] { AddRect(10, 10, 30, 30, 1), AddRect(20, 20, 30, 30, -1); }},
  };
  for (const auto& c : cases) {
    SetUp();
    SectionResults = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    c.enter();
    EXPECT_EQ(Solve(), kAreaMessage) << c.name;
    // The last results stay as they were.
    const Results& r = SectionResults;
    EXPECT_EQ(r.A, 1) << c.name;
    EXPECT_EQ(r.xc, 2) << c.name;
    EXPECT_EQ(r.Ix, 8) << c.name;
    EXPECT_EQ(r.Imin, 12) << c.name;
  }
}

TEST_F(EngineTest, SumsAddToWhatTheyHold) {
  AddRect(40, 20, 30, 50, 1);
  SectionResults.A = 100;
  SectionResults.SAxc = 1;
  Function::SumAreas();
  EXPECT_EQ(SectionResults.A, 900);
  EXPECT_EQ(SectionResults.SAxc, 24001);
  SectionResults.xc = 30;
  SectionResults.yc = 50;
  SectionResults.Ix = 1000;
  Function::SumInertia();
  EXPECT_FLOAT_EQ(SectionResults.Ix, 27666.67f);
}

TEST_F(EngineTest, ClearCountsEmptiesTheListsButKeepsTheRecords) {
  AddRect(40, 20, 30, 50, 1);
  AddRect(10, 10, 5, 5, 1);
  AddSemi(40, 0, 50, 50, 1);
  ASSERT_EQ(DataPresent, -1);
  Function::ClearCounts();
  EXPECT_EQ(DataPresent, 0);
  EXPECT_EQ(ElementLists.RectCount, 0);
  EXPECT_EQ(ElementLists.SemiUDCount, 0);
  EXPECT_EQ(ElementLists.rect[2].w, 10);  // the old record is still there
  AddRect(60, 10, 30, 5, 1);
  EXPECT_EQ(ElementLists.RectCount, 1);
  EXPECT_EQ(ElementLists.rect[1].w, 60);
  ASSERT_EQ(Solve(), "");
  EXPECT_EQ(SectionResults.A, 600);  // only the new rectangle counts
}

}  // namespace
}  // namespace section
