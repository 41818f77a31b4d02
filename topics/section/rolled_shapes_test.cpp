#include <gtest/gtest.h>

#include <cmath>

#include "topics/section/core_test_support.h"
#include "topics/section/section_core.h"

namespace section {
namespace {

using RolledTest = SectionModelTest;

// Rows of the tables: I-beam 20a, channel 10, angle 50x5.
const IBeamRow kBeam20a{200, 100, 7, 4.5f, 9, 35.578f, 2370, 158};
const ChannelRow kChannel10{100, 48, 5.3f, 8.5f, 8.5f, 4.2f, 12.748f, 198, 25.6f, 1.52f};
const AngleRow kAngle50x5{50, 5, 5.5f, 4.803f, 11.21f, 4.64f, 17.79f, 1.42f};

// Picture twips per mm across and up.
constexpr float kCw = 30, kCh = 25;

TEST_F(RolledTest, IBeamRecord) {
  ASSERT_EQ(AddIBeam(kBeam20a, 40, 60, kCw, kCh), "");
  EXPECT_EQ(ElementLists.SteelCount, 1);
  EXPECT_EQ(DataPresent, -1);
  const SteelElement& e = ElementLists.steel[1];
  EXPECT_EQ(e.kind, kIBeam);
  EXPECT_EQ(e.xc, 40);
  EXPECT_EQ(e.yc, 60);
  EXPECT_EQ(e.angle, 0);
  EXPECT_FLOAT_EQ(e.A, 3557.8f);
  EXPECT_EQ(e.Ix, 23700000);
  EXPECT_EQ(e.Iy, 1580000);
  EXPECT_EQ(e.Ixy, 0);
  EXPECT_FLOAT_EQ(e.Ayc, e.A * 60);
  EXPECT_FLOAT_EQ(e.Axc, e.A * 40);
  // Drawing sizes: heights by the vertical scale, the rest by the horizontal.
  EXPECT_EQ(e.height, 200 * kCh);
  EXPECT_EQ(e.width, 100 * kCw);
  EXPECT_EQ(e.web_thickness, 7 * kCw);
  EXPECT_EQ(e.radius1, 4.5f * kCw);
  EXPECT_EQ(e.radius2, 9 * kCw);
  EXPECT_EQ(e.anchor_x, 40 * kCw);
  EXPECT_EQ(e.anchor_y, 60 * kCh);
}

TEST_F(RolledTest, ChannelTurnedByItsOpening) {
  const double Ix = 1980000, Iy = 256000, e = 15.2;
  struct Case {
    float alpha;
    double xc, yc, Ixp, Iyp, Ixy;
  } cases[] = {
      {0, 40 + e, 60, Ix, Iy, 0},
      {30, 40 + e * std::cos(kPi / 6), 60 + e * 0.5, 0.75 * Ix + 0.25 * Iy, 0.25 * Ix + 0.75 * Iy,
       (Iy - Ix) / 2 * std::sin(kPi / 3)},
      {90, 40, 60 + e, Iy, Ix, 0},
      {180, 40 - e, 60, Ix, Iy, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    ASSERT_EQ(AddChannel(kChannel10, 40, 60, c.alpha, kCw, kCh), "");
    const SteelElement& s = ElementLists.steel[1];
    EXPECT_EQ(s.kind, kChannel);
    EXPECT_FLOAT_EQ(s.angle, static_cast<float>(c.alpha * kPi / 180));
    EXPECT_FLOAT_EQ(s.A, 1274.8f);
    EXPECT_NEAR(s.xc, c.xc, 1e-4) << c.alpha;
    EXPECT_NEAR(s.yc, c.yc, 1e-4) << c.alpha;
    EXPECT_NEAR(s.Ix, c.Ixp, 1) << c.alpha;
    EXPECT_NEAR(s.Iy, c.Iyp, 1) << c.alpha;
    EXPECT_NEAR(s.Ixy, c.Ixy, 1) << c.alpha;
    EXPECT_FLOAT_EQ(s.Ayc, s.A * s.yc);
    EXPECT_FLOAT_EQ(s.Axc, s.A * s.xc);
  }
  // At 30° with Ix > Iy the product is negative.
  SetUp();
  AddChannel(kChannel10, 0, 0, 30, kCw, kCh);
  EXPECT_LT(ElementLists.steel[1].Ixy, 0);
}

TEST_F(RolledTest, ChannelDrawingSizes) {
  ASSERT_EQ(AddChannel(kChannel10, 10, 20, 30, kCw, kCh), "");
  const SteelElement& e = ElementLists.steel[1];
  EXPECT_EQ(e.height, 100 * kCh);
  EXPECT_EQ(e.width, 48 * kCw);
  EXPECT_EQ(e.web_thickness, 5.3f * kCw);
  EXPECT_EQ(e.flange_thickness, 8.5f * kCh);
  EXPECT_EQ(e.radius, 8.5f * kCw);
  EXPECT_EQ(e.radius1, 4.2f * kCw);
  EXPECT_EQ(e.anchor_x, 10 * kCw);
  EXPECT_EQ(e.anchor_y, 20 * kCh);
}

TEST_F(RolledTest, EqualAngleTurnedBySymmetryAxis) {
  const double I = 112100, P = (46400 - 177900) / 2.0, z = 14.2;
  struct Case {
    float alpha;
    double angle, xc, yc, Ixp, Iyp, Ixy;
  } cases[] = {
      // Legs along +x and +y from the apex.
      {45, 0, 40 + z, 60 + z, I, I, P},
      // Centroid straight above the apex; the principal moments.
      {90, kPi / 4, 40, 60 + z * std::sqrt(2.0), I + P, I - P, 0},
      {225, kPi, 40 - z, 60 - z, I, I, P},
  };
  for (const auto& c : cases) {
    SetUp();
    ASSERT_EQ(AddAngle(kAngle50x5, 40, 60, c.alpha, kCw, kCh), "");
    const SteelElement& s = ElementLists.steel[1];
    EXPECT_EQ(s.kind, kAngle);
    EXPECT_FLOAT_EQ(s.angle, static_cast<float>(c.angle)) << c.alpha;
    EXPECT_FLOAT_EQ(s.A, 480.3f);
    EXPECT_NEAR(s.xc, c.xc, 1e-4) << c.alpha;
    EXPECT_NEAR(s.yc, c.yc, 1e-4) << c.alpha;
    EXPECT_NEAR(s.Ix, c.Ixp, 0.1) << c.alpha;
    EXPECT_NEAR(s.Iy, c.Iyp, 0.1) << c.alpha;
    EXPECT_NEAR(s.Ixy, c.Ixy, 0.1) << c.alpha;
  }
  // A table row with Ix the mean of the principal moments gives them at 90°.
  SetUp();
  AngleRow mean = kAngle50x5;
  mean.Ix = (mean.Ix0 + mean.Iy0) / 2;
  AddAngle(mean, 0, 0, 90, kCw, kCh);
  EXPECT_NEAR(ElementLists.steel[1].Ix, 46400, 0.1);
  EXPECT_NEAR(ElementLists.steel[1].Iy, 177900, 0.1);
}

TEST_F(RolledTest, AngleDrawingSizes) {
  ASSERT_EQ(AddAngle(kAngle50x5, 10, 20, 45, kCw, kCh), "");
  const SteelElement& e = ElementLists.steel[1];
  EXPECT_EQ(e.width, 50 * kCw);
  EXPECT_EQ(e.second_leg, 50 * kCh);
  EXPECT_EQ(e.web_thickness, 5 * kCw);
  EXPECT_EQ(e.radius, 5.5f * kCw);
}

// A row whose shape no file may hold (an own moment not above zero, or a
// product of inertia beyond what the moments allow) is refused as no usable
// data, and nothing is stored.
TEST_F(RolledTest, ShapesAFileCannotHoldAreNotStored) {
  AngleRow thin = kAngle50x5;
  thin.Ix = 1;  // far below (Ix0 + Iy0)/2
  struct Case {
    float alpha;
    const char* what;
  } cases[] = {{45, "Ixy² above Ix·Iy"}, {90, "Ix not above zero"}, {0, "Iy not above zero"}};
  for (const auto& c : cases) {
    SetUp();
    EXPECT_EQ(AddAngle(thin, 40, 60, c.alpha, kCw, kCh), kNoShapeMessage) << c.what;
    EXPECT_EQ(ElementLists.SteelCount, 0);
    EXPECT_EQ(DataPresent, 0);
  }
  // The same row's neighbour with a sound Ix is stored.
  EXPECT_EQ(AddAngle(kAngle50x5, 40, 60, 90, kCw, kCh), "");
}

TEST_F(RolledTest, IBeamInASlotOfATurnedShapeIsUpright) {
  AddChannel(kChannel10, 0, 0, 30, kCw, kCh);
  Function::ClearCounts();
  ASSERT_EQ(AddIBeam(kBeam20a, 10, 10, kCw, kCh), "");
  EXPECT_EQ(ElementLists.steel[1].kind, kIBeam);
  EXPECT_EQ(ElementLists.steel[1].angle, 0);
  EXPECT_EQ(ElementLists.steel[1].Ixy, 0);
}

TEST_F(RolledTest, TwentyFirstShapeIsRefused) {
  for (int i = 0; i < kMaxElements; ++i) {
    const std::string got = i % 3 == 0   ? AddIBeam(kBeam20a, 50, 50, kCw, kCh)
                            : i % 3 == 1 ? AddChannel(kChannel10, 50, 50, 0, kCw, kCh)
                                         : AddAngle(kAngle50x5, 50, 50, 45, kCw, kCh);
    ASSERT_EQ(got, "");
  }
  const SteelElement last = ElementLists.steel[20];
  EXPECT_EQ(AddIBeam(kBeam20a, 1, 1, kCw, kCh), kTooManyMessage);
  EXPECT_EQ(AddChannel(kChannel10, 1, 1, 0, kCw, kCh), kTooManyMessage);
  EXPECT_EQ(AddAngle(kAngle50x5, 1, 1, 0, kCw, kCh), kTooManyMessage);
  EXPECT_EQ(ElementLists.SteelCount, 20);
  EXPECT_EQ(ElementLists.steel[20].xc, last.xc);
}

// Rolled shapes take part in a solve: one upright I-beam alone.
TEST_F(RolledTest, SolveTakesTheShapesMoments) {
  AddIBeam(kBeam20a, 40, 60, kCw, kCh);
  ASSERT_EQ(Solve(), "");
  EXPECT_FLOAT_EQ(SectionResults.xc, 40);
  EXPECT_FLOAT_EQ(SectionResults.yc, 60);
  EXPECT_EQ(SectionResults.Ix, 23700000);
  EXPECT_EQ(SectionResults.Imax, 23700000);
  EXPECT_EQ(SectionResults.Imin, 1580000);
}

}  // namespace
}  // namespace section
