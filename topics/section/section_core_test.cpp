/*
 * Checks the section engine, the element stores and the frame scale against hand-worked figures
 * and an independent polygon integration. Each case enters elements through the public stores
 * (AddRect, AddSemi, AddTri and the pickers), or writes records straight into ElementLists as a
 * problem file could hold them. It then calls Solve and reads SectionResults. Refusal cases first
 * fill the results with marker values and check that they survive, since a refused computation or
 * store leaves everything as it was. Table-driven tests call the fixture's SetUp before each case.
 */
#include "topics/section/section_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "topics/section/core_test_support.h"

namespace section {
namespace {

using EngineTest = SectionModelTest;

// Tolerance is relative plus a small absolute floor, so expected values of zero still pass.
// Example: want 26666.67 with rel 2e-6 allows 0.0533 + 0.001 ≈ 0.054.
void Near(float got, double want, double rel, const char* what) {
  EXPECT_NEAR(got, want, std::abs(want) * rel + 1e-3) << what;
}

// The section `enter` gives, solved: refused with `message`, the results of
// the last computation as they were.
void ExpectRefused(const char* name, const std::function<void()>& enter, const char* message) {
  // Aggregate order of Results is A, xc, yc, a0, a0_deg, SAyc, SAxc, Ix, Iy, Ixy, Imax, Imin. The
  // markers below are therefore A=1, xc=2, Ix=8 and Imin=12.
  SectionResults = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  enter();
  EXPECT_EQ(Solve(), message) << name;
  const Results& r = SectionResults;
  EXPECT_EQ(r.A, 1) << name;
  EXPECT_EQ(r.xc, 2) << name;
  EXPECT_EQ(r.Ix, 8) << name;
  EXPECT_EQ(r.Imin, 12) << name;
}

TEST_F(EngineTest, SectionsWorkedByHand) {
  struct Case {
    const char* name;
    std::function<void()> enter;
    // Worked example for two squares: each is 100 mm² and 5 mm from the centroid (10, 10). Ix =
    // 2·(10·10³/12 + 100·25) = 6666.67 and Ixy = 2·100·5·5 = 5000. Since Ix = Iy, the principal
    // moments are 6666.67 ± 5000.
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
    // ASSERT stops at the first refused case, because the comparisons after it would only read
    // stale results.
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

// The printed results where they are a small difference of large element
// values: thin turned triangles against b·h³/36, squares on a diagonal
// against their own moments (20 · 10⁴/12); and the sections worked by hand,
// printed as they always have been. Angle, centroid, Imax, Imin.
TEST_F(EngineTest, PrintedResults) {
  // Gives twenty 10 mm squares centred 20 mm apart on the line y = x inside a 400 mm figure. The
  // product of inertia is large and Imin is only the sum of their own moments, 20·10⁴/12.
  const auto diagonal = [] {
    for (int i = 0; i < 20; ++i) ASSERT_EQ(AddRect(10, 10, 10 + 20.0f * i, 10 + 20.0f * i, 1), "");
  };
  struct Case {
    const char* name;
    float size;
    std::function<void()> enter;
    std::vector<std::string> shown;
  } cases[] = {
      {"triangle 1000 x 1 at 30", 1200, [] { ASSERT_EQ(AddTri(1000, 1, 30, 600, 600, 1), ""); },
       {"30.000", "599.833", "600.289", "2.0833E+7", "2.7778E+1"}},
      {"triangle 1000 x 1 at 45", 1200, [] { ASSERT_EQ(AddTri(1000, 1, 45, 600, 600, 1), ""); },
       {"45.000", "599.764", "600.236", "2.0833E+7", "2.7778E+1"}},
      {"triangle 1000 x 0.1 at 30", 1200, [] { ASSERT_EQ(AddTri(1000, 0.1f, 30, 600, 600, 1), ""); },
       {"30.000", "599.983", "600.029", "2.0833E+6", "2.7778E-2"}},
      {"triangle 1000 x 0.01 at 45", 1200, [] { ASSERT_EQ(AddTri(1000, 0.01f, 45, 600, 600, 1), ""); },
       {"45.000", "599.998", "600.002", "2.0833E+5", "2.7778E-5"}},
      {"twenty squares on a diagonal", 400, diagonal, {"45.000", "200.000", "200.000", "5.3217E+7", "1.6667E+4"}},
      {"rectangle 40x20", 1000, [] { AddRect(40, 20, 30, 50, 1); },
       {"0.000", "30.000", "50.000", "1.0667E+5", "2.6667E+4"}},
      {"two squares on a diagonal", 1000, [] { AddRect(10, 10, 5, 5, 1), AddRect(10, 10, 15, 15, 1); },
       {"45.000", "10.000", "10.000", "1.1667E+4", "1.6667E+3"}},
      {"L of two rectangles", 1000, [] { AddRect(60, 10, 30, 5, 1), AddRect(10, 30, 5, 25, 1); },
       {"-22.500", "21.667", "11.667", "3.4892E+5", "6.6079E+4"}},
      {"square with a hollow square", 1000, [] { AddRect(40, 40, 20, 20, 1), AddRect(20, 20, 20, 20, -1); },
       {"45.000", "20.000", "20.000", "2.E+5", "2.E+5"}},
      {"circle of two half circles", 1000, [] { AddSemi(40, 0, 50, 50, 1), AddSemi(40, 1, 50, 50, 1); },
       {"0.000", "50.000", "50.000", "1.2568E+5", "1.2566E+5"}},
  };
  for (const auto& c : cases) {
    SetUp();
    // A square figure is set before entry, because the stores judge positions against FigureSize.
    FigureSize = {c.size, c.size};
    c.enter();
    EXPECT_EQ(Solve(), "") << c.name;
    EXPECT_EQ(Shown(), c.shown) << c.name;
  }
}

// Equal Ix and Iy make the denominator of −2Ixy/(Ix − Iy) zero. The expected a0 is then kPi/4 as a
// single: 3.1415926/4 = 0.78539815.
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
  // Sx is the integral of y (the first moment about the x axis), and Sy is the integral of x.
  double A = 0, Sx = 0, Sy = 0, Ixx = 0, Iyy = 0, Ixy = 0;
};

// Each edge adds its share through the cross product k. Example: the unit square
// (0,0),(1,0),(1,1),(0,1) gives k = 0, 1, 1, 0, so A = 1 and Sy = 2/6 + 1/6 = 0.5. A clockwise
// polygon gives negative sums, which matches a hollow element's sign of −1.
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
  // Reversing the corners turns counter-clockwise into clockwise, so a hole subtracts.
  if (sign < 0) std::reverse(p.begin(), p.end());
  return p;
}

// The base runs along (cos a, sin a), centred on (x, y). The apex lies h along the left normal
// (−sin a, cos a), which keeps the triangle counter-clockwise.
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

  // Parallel-axis shift of the origin sums to the centroid, the same quantities Solve reports.
  const double xc = want.Sy / want.A, yc = want.Sx / want.A;
  const double Ix = want.Ixx - want.A * yc * yc;
  const double Iy = want.Iyy - want.A * xc * xc;
  const double Ixy = want.Ixy - want.A * xc * yc;
  // Same angle rule the hand-worked cases follow. For the L section, Ixy = −100000 and Ix − Iy =
  // −200000, so atan(−1)/2 = −22.5°.
  const double a0 = 0.5 * std::atan(-2 * Ixy / (Ix - Iy));
  // Radius of Mohr's circle, so Imax and Imin are the mean of Ix and Iy plus or minus R.
  const double R = std::sqrt(Ixy * Ixy + (Iy - Ix) * (Iy - Ix) / 4);
  const Results& r = SectionResults;
  Near(r.A, want.A, 1e-6, "A");
  Near(r.xc, xc, 1e-5, "xc");
  Near(r.yc, yc, 1e-5, "yc");
  Near(r.Ix, Ix, 1e-5, "Ix");
  Near(r.Iy, Iy, 1e-5, "Iy");
  // Ixy is compared against R rather than against itself, because the product may be close to zero
  // while the moments are large.
  EXPECT_NEAR(r.Ixy, Ixy, 1e-5 * R) << "Ixy";
  EXPECT_NEAR(r.a0, a0, 1e-5) << "a0";
  Near(r.Imax, (Ix + Iy) / 2 + R, 1e-5, "Imax");
  Near(r.Imin, (Ix + Iy) / 2 - R, 1e-5, "Imin");
}

// Each case ends with a total area of zero or below. The cancelling pair gives 200 − 200, and the
// larger hole gives 100 − 400 = −300.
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
    ExpectRefused(c.name, c.enter, kAreaMessage);
  }
}

// Moments about the centroid that are not above zero as stored: hollow parts
// beyond the solid ones, moments below single range, or a rolled shape's
// product larger than its moments (a record as a file may hold it). The last
// results stay.
TEST_F(EngineTest, SectionsWithoutPositiveMomentsAreRefused) {
  // The hollow case keeps a positive area of 1200 − 800 = 400. Its Ix is 60·20³/12 − 20·40³/12 =
  // 40000 − 106666.67, which is negative.
  struct Case {
    const char* name;
    std::function<void()> enter;
  } cases[] = {
      {"hollow beyond the solid", [] { AddRect(60, 20, 50, 50, 1), AddRect(20, 40, 50, 50, -1); }},
      {"moments below single range",
       [] {
         // A side of 5e-21 mm gives own moments near w⁴/12 ≈ 5e-83, below the single range, so
         // they are stored as zero.
         FigureSize = {1e-20f, 1e-20f};
         ASSERT_EQ(AddRect(5e-21f, 5e-21f, 5e-21f, 5e-21f, 1), "");
       }},
      {"product beyond the moments",
       [] {
         // Ixy of 2 against Ix = Iy = 1 gives R = 2 and Imin = 1 − 2 = −1.
         SteelElement& e = ElementLists.steel[1];
         e.A = 1;
         e.Ix = e.Iy = 1;
         e.Ixy = 2;
         ElementLists.SteelCount = 1;
         DataPresent = -1;
       }},
  };
  for (const auto& c : cases) {
    SetUp();
    ExpectRefused(c.name, c.enter, kInertiaMessage);
  }
}

// The sums are not cleared first, so the results grow by the rectangle's values. A = 100 + 800 and
// SAxc = 1 + 800·30 = 24001. With the centroid set to the rectangle's own, Ix gains only
// 40·20³/12, so 1000 + 26666.67.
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
  // Slot 2 still holds the earlier 10 mm square, and the next store overwrites slot 1, giving an
  // area of 60·10 = 600.
  EXPECT_EQ(ElementLists.rect[2].w, 10);  // the old record is still there
  AddRect(60, 10, 30, 5, 1);
  EXPECT_EQ(ElementLists.RectCount, 1);
  EXPECT_EQ(ElementLists.rect[1].w, 60);
  ASSERT_EQ(Solve(), "");
  EXPECT_EQ(SectionResults.A, 600);  // only the new rectangle counts
}

// Results the computation cannot hold as finite singles are refused, and
// the results of the last computation stay.
TEST_F(EngineTest, SumsAndResultsBeyondSingleRangeAreRefused) {
  struct Case {
    const char* name;
    std::function<void()> enter;
  } cases[] = {
      {"first moments",
       [] {
         // Each rectangle's A·xc alone fits in a single (1e18·2e20 and 1e18·3e20), but their sum
         // of 5e38 exceeds the single maximum of about 3.4e38.
         FigureSize = {1e21f, 1e21f};
         ASSERT_EQ(AddRect(1e9f, 1e9f, 2e20f, 2e20f, 1), "");
         ASSERT_EQ(AddRect(1e9f, 1e9f, 3e20f, 2e20f, 1), "");
       }},
      {"parallel axes",
       [] {
         // Centroid y is 3e10, so each square's parallel-axis term is 1e18·(2e10)² = 4e38, beyond
         // single range.
         FigureSize = {1e11f, 1e11f};
         ASSERT_EQ(AddRect(1e9f, 1e9f, 1e10f, 1e10f, 1), "");
         ASSERT_EQ(AddRect(1e9f, 1e9f, 1e10f, 5e10f, 1), "");
       }},
      // A record as a file may hold it: the centroid far beyond the picture,
      // the principal axes through it not drawable, every result finite.
      {"axes off any picture",
       [] {
         FigureSize = {100, 100};
         DrawRegion = {5913.6f, 5385.6f};
         RectElement& e = ElementLists.rect[1];
         // Brace order is w, h, xc, yc, A, Ix0, Iy0, Ayc, Axc, ElementSign: a unit square stored
         // at 1e36 mm.
         e = {1, 1, 1e36f, 1e36f, 1, 0.083333336f, 0.083333336f, 1e36f, 1e36f, 1};
         ElementLists.RectCount = 1;
         DataPresent = -1;
       }},
  };
  for (const auto& c : cases) {
    SetUp();
    c.enter();
    // Zeroed except A and Imax, so the checks below also catch a refusal that writes some results
    // before giving up.
    SectionResults = {};
    SectionResults.A = 123;
    SectionResults.Imax = 456;
    EXPECT_EQ(Solve(), "数值太大！") << c.name;
    EXPECT_EQ(SectionResults.A, 123) << c.name;
    EXPECT_EQ(SectionResults.Imax, 456) << c.name;
    EXPECT_EQ(SectionResults.xc, 0) << c.name;
    EXPECT_EQ(SectionResults.Ix, 0) << c.name;
  }
}

// The stores refuse an element any of whose stored values, or drawing values
// at the frame drawn last, would not be a finite single, and a rolled-shape
// row they cannot use; nothing is stored.
TEST_F(EngineTest, ElementsBeyondSingleRangeAreRefused) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const IBeamRow beam{100, 68, 4.5f, 3.3f, 6.5f, 14.345f, 245, 33};
  const ChannelRow channel{50, 37, 4.5f, 7, 7, 3.5f, 6.928f, 26, 8.3f, 1.35f};
  const AngleRow angle{50, 5, 5.5f, 4.803f, 11.21f, 4.64f, 17.79f, 1.42f};
  // Copies the row and changes one field through a pointer to member, so each case departs from a
  // usable row in a single value.
  const auto with = [](auto row, auto member, float v) {
    row.*member = v;
    return row;
  };
  struct Case {
    const char* name;
    std::function<std::string()> add;
    const char* message;
    bool scaled = false;  // a 100 × 100 frame drawn on the picture
  } cases[] = {
      {"rectangle 1e20 square at 1e21", [] { return AddRect(1e20f, 1e20f, 1e21f, 1e21f, 1); }, "数值太大！"},
      {"half circle moments", [] { return AddSemi(1e10f, 0, 1e30f, 1e30f, -1); }, "数值太大！"},
      {"triangle first moments", [] { return AddTri(1e10f, 1e10f, 0, 1e30f, 1e30f, 1); }, "数值太大！"},
      {"triangle turned by infinity", [=] { return AddTri(1, 1, inf, 10, 10, 1); }, "数值太大！"},
      {"triangle off the picture", [] { return AddTri(1, 1, 0, 1e38f, 10, 1); }, "数值太大！", true},
      {"rectangle drawn at 1e33 to the mm", [] { return AddRect(1, 1, 1e32f, 50, 1); }, "数值太大！"},
      {"I-beam moment", [&] { return AddIBeam(with(beam, &IBeamRow::Ix, 1e38f), 50, 50, 1, 1); }, "数值太大！"},
      {"channel anchor", [&] { return AddChannel(channel, 1e38f, 50, 0, 10, 10); }, "数值太大！"},
      {"angle centroid", [&] { return AddAngle(with(angle, &AngleRow::Z_dis, 3e38f), 50, 50, 0, 1, 1); },
       "数值太大！"},
      {"angle drawn at 1e38 twips", [&] { return AddAngle(with(angle, &AngleRow::Width, 1e37f), 50, 50, 0, 10, 10); },
       "数值太大！"},
      {"I-beam of area 0", [&] { return AddIBeam(with(beam, &IBeamRow::AREA_I, 0), 50, 50, 1, 1); },
       "没有可用的型钢数据！"},
      {"I-beam of infinite height", [&] { return AddIBeam(with(beam, &IBeamRow::Height, inf), 50, 50, 1, 1); },
       "没有可用的型钢数据！"},
      {"channel without a thickness", [&] { return AddChannel(with(channel, &ChannelRow::thick, nan), 5, 5, 0, 1, 1); },
       "没有可用的型钢数据！"},
      {"channel centroid behind the web",
       [&] { return AddChannel(with(channel, &ChannelRow::Dis_Z, -1), 5, 5, 0, 1, 1); }, "没有可用的型钢数据！"},
      {"angle of negative moment", [&] { return AddAngle(with(angle, &AngleRow::Ix0, -4.64f), 5, 5, 0, 1, 1); },
       "没有可用的型钢数据！"},
  };
  for (const auto& c : cases) {
    SetUp();
    FigureSize = c.scaled ? Figure{100, 100} : Figure{1e33f, 1e33f};
    // Frame scale is DrawRegion over FigureSize: 5913.6/1e33 by default, or 5913.6/100 for the
    // scaled cases.
    DrawRegion = {5913.6f, 5385.6f};  // 0.55 of the picture: 5.9e-30 twips per mm, or 59
    // Only case with its own frame: the figure is 1e32 mm and the region 5.9e37 twips, the case's
    // x is 1e32 mm, and its unit square has an area of 1.
    if (std::string(c.name) == "rectangle drawn at 1e33 to the mm") {
      FigureSize = {1e32f, 1e32f};
      DrawRegion = {5.9e37f, 5.4e37f};
    }
    EXPECT_EQ(c.add(), c.message) << c.name;
    const Lists& l = ElementLists;
    // A refusal raises no count, leaves DataPresent at 0 and writes nothing even into slot 1.
    EXPECT_EQ(l.RectCount + l.SemiUDCount + l.SemiLRCount + l.TriCount + l.SteelCount, 0) << c.name;
    EXPECT_EQ(DataPresent, 0) << c.name;
    EXPECT_EQ(l.rect[1].A, 0) << c.name;
    EXPECT_EQ(l.semi_lr[1].A, 0) << c.name;
    EXPECT_EQ(l.tri[1].A, 0) << c.name;
    EXPECT_EQ(l.steel[1].A, 0) << c.name;
  }
  // Radii of 0 are usable.
  SetUp();
  // Header rule for rolled shapes puts radii at zero or above, so a row with a radius of 0 is
  // stored.
  EXPECT_EQ(AddIBeam(with(beam, &IBeamRow::Radius1, 0), 50, 50, 1, 1), "");
  EXPECT_EQ(AddAngle(with(angle, &AngleRow::Radius, 0), 50, 50, 0, 1, 1), "");
}

// The frame a figure size gives: refused, width first, when a drawing value
// or a scale would overflow or vanish in single precision.
TEST_F(EngineTest, FrameScaleOfExtremeSizes) {
  const Region picture{10752, 9792};
  struct Case {
    Figure size;
    FrameFault fault;
  } cases[] = {
      {{100, 50}, FrameFault::kNone},        {{1e-40f, 1e-40f}, FrameFault::kWidth},
      {{1e38f, 1e38f}, FrameFault::kWidth},  {{100, 1e38f}, FrameFault::kHeight},
      {{100, 1e-40f}, FrameFault::kNone},    {{3e34f, 1e-40f}, FrameFault::kHeight},
      {{1e33f, 1e33f}, FrameFault::kNone},   {{0, 100}, FrameFault::kWidth},
      {{100, -1}, FrameFault::kHeight},
  };
  for (const Case& c : cases) {
    FrameScale s;
    EXPECT_EQ(ScaleOf(c.size, picture, s), c.fault) << c.size.maxW << " x " << c.size.maxH;
  }
  FrameScale s;
  ASSERT_EQ(ScaleOf({100, 50}, picture, s), FrameFault::kNone);
  // Frame region is 0.55 of the picture: 0.55·10752 = 5913.6 twips across. Up, the scale is
  // 0.55·9792/100 = 53.856 twips per mm.
  EXPECT_FLOAT_EQ(s.region.width, 0.55f * 10752);
  EXPECT_FLOAT_EQ(s.cha_height, 0.55f * 9792 / 100);
}

}  // namespace
}  // namespace section
