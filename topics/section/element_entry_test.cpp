/*
 * Drives AddRect, AddSemi and AddTri against a SectionModelTest model and checks both the text
 * each returns and what it leaves in ElementLists and DataPresent. An empty return means the
 * element was stored, and any other return is the refusal message. The table-driven tests call
 * SetUp() again before each row, so every row starts from an empty model. Records are read from
 * slot 1, since the lists are filled from index 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "topics/section/core_test_support.h"
#include "topics/section/section_core.h"

namespace section {
namespace {

using EntryTest = SectionModelTest;

enum Kind { kRect, kSemi, kTri };

// One table row, with v read by position for each kind. The semicircle's type is held as a float
// and cast to int when it is used.
struct Entry {
  Kind kind;
  float v[5];  // rectangle: w h x y; semicircle: d type x y; triangle: b h alpha x y
  const char* message;  // "" when stored
};

// The trailing "?" is reached only for a Kind outside the three enumerators, and it matches no
// expected message.
std::string Add(const Entry& e, std::int16_t sign = 1) {
  switch (e.kind) {
    case kRect: return AddRect(e.v[0], e.v[1], e.v[2], e.v[3], sign);
    case kSemi: return AddSemi(e.v[0], static_cast<int>(e.v[1]), e.v[2], e.v[3], sign);
    case kTri: return AddTri(e.v[0], e.v[1], e.v[2], e.v[3], e.v[4], sign);
  }
  return "?";
}

// Semicircles are counted over both the upper/lower list and the left/right list, because a row
// does not say which list its type lands in.
int Count(Kind k) {
  const Lists& l = ElementLists;
  switch (k) {
    case kRect: return l.RectCount;
    case kSemi: return l.SemiUDCount + l.SemiLRCount;
    case kTri: return l.TriCount;
  }
  return -1;
}

// Figure 100 x 100. Tests run in the panel's order: the first failing one speaks.
TEST_F(EntryTest, RefusalsAndAcceptancesInTheirOrder) {
  // Rectangle x and y are centres: {20,10,90,50} reaches x 90 + 20/2 = 100 and passes, while x 91
  // reaches 101 and is refused. Each semicircle refusal sits one past a radius of 20 from an edge;
  // an upper half at y 81 reaches 101.
  const Entry cases[] = {
      // Rectangle: sizes and coordinates above zero, then the right and top edges.
      {kRect, {20, 10, 90, 50}, ""},
      {kRect, {20, 10, 91, 50}, "矩形超出组合图形区域！"},
      {kRect, {20, 10, 50, 96}, "矩形超出组合图形区域！"},
      {kRect, {10, 20, 50, 90}, ""},
      {kRect, {20, 10, 5, 50}, ""},  // left edge is not tested
      {kRect, {0, 10, 50, 50}, "矩形的宽度应该大于零！"},
      {kRect, {-1, -1, -1, -1}, "矩形的宽度应该大于零！"},
      {kRect, {10, 0, 0, 0}, "矩形的高度应该大于零！"},
      {kRect, {10, 10, 0, 50}, "矩形的横坐标应该大于零！"},
      {kRect, {10, 10, 50, 0}, "矩形的纵坐标应该大于零！"},
      {kRect, {0, 0, 0, 0}, "矩形的宽度应该大于零！"},  // boxes holding no number
      {kRect, {300, 10, 50, -2}, "矩形的纵坐标应该大于零！"},
      // Semicircle: zero passes; bounds by type (0 upper, 1 lower, 2 left, 3 right).
      {kSemi, {40, 0, 50, 0}, ""},
      {kSemi, {40, 0, 50, 81}, "半圆形超出组合图形区域！"},
      {kSemi, {40, 0, 81, 50}, "半圆形超出组合图形区域！"},
      {kSemi, {40, 1, 50, 10}, "半圆形超出组合图形区域！"},
      {kSemi, {40, 1, 50, 20}, ""},
      {kSemi, {40, 1, 81, 50}, "半圆形超出组合图形区域！"},
      {kSemi, {40, 2, 10, 50}, "半圆形超出组合图形区域！"},
      {kSemi, {40, 2, 20, 50}, ""},
      {kSemi, {40, 2, 50, 81}, "半圆形超出组合图形区域！"},
      {kSemi, {40, 3, 10, 50}, ""},
      {kSemi, {40, 3, 81, 50}, "半圆形超出组合图形区域！"},
      {kSemi, {40, 3, 50, 81}, "半圆形超出组合图形区域！"},
      {kSemi, {0, 0, 0, 0}, ""},  // boxes holding no number
      {kSemi, {-1, 0, -1, -1}, "半圆形的直径应该大于零!"},
      {kSemi, {10, 0, -1, -1}, "半圆形的横坐标应该大于零！"},
      {kSemi, {10, 0, 30, -1}, "半圆形的纵坐标应该大于零！"},
      // Triangle: zero passes, no bounds, any angle.
      {kTri, {30, 30, 0, 0, 0}, ""},
      {kTri, {300, 300, 725, 500, 500}, ""},
      {kTri, {-1, -1, 0, -1, -1}, "三角形的底边长度应该大于零!"},
      {kTri, {1, -1, 0, -1, -1}, "三角形的底边上的高应该大于零！"},
      {kTri, {1, 1, 0, -1, -1}, "三角形底边中点的横坐标应该大于零！"},
      {kTri, {1, 1, 0, 1, -1}, "三角形底边中点的纵坐标应该大于零！"},
  };
  for (const auto& c : cases) {
    SetUp();
    FigureSize = {100, 100};
    const std::string got = Add(c);
    EXPECT_EQ(got, c.message) << c.kind << ": " << c.v[0] << ' ' << c.v[1] << ' ' << c.v[2] << ' ' << c.v[3];
    // A stored row leaves exactly one element of its kind and DataPresent at -1. A refused row
    // leaves none and DataPresent at 0.
    const bool stored = got.empty();
    EXPECT_EQ(Count(c.kind), stored ? 1 : 0);
    EXPECT_EQ(DataPresent, stored ? -1 : 0);
  }
}

TEST_F(EntryTest, RefusedElementChangesNothing) {
  FigureSize = {100, 100};
  ASSERT_EQ(AddRect(20, 10, 30, 30, 1), "");
  const RectElement kept = ElementLists.rect[1];
  // After this call, RectCount and DataPresent are expected to read zero while slot 1 keeps its
  // record. The refused adds, one of them with sign -1, must neither raise a count nor overwrite
  // that slot.
  Function::ClearCounts();
  EXPECT_NE(AddRect(20, 10, 99, 30, -1), "");
  EXPECT_NE(AddSemi(10, 1, 30, 1, 1), "");
  EXPECT_EQ(DataPresent, 0);
  EXPECT_EQ(ElementLists.RectCount, 0);
  EXPECT_EQ(ElementLists.SemiUDCount, 0);
  EXPECT_EQ(ElementLists.rect[1].w, kept.w);
  EXPECT_EQ(ElementLists.rect[1].ElementSign, 1);
}

// Sign -1 negates every derived value: A = -40·20, Ix0 = -40·20³/12, Iy0 = -20·40³/12, Ayc =
// -800·50 and Axc = -800·30.
TEST_F(EntryTest, RectangleRecord) {
  ASSERT_EQ(AddRect(40, 20, 30, 50, -1), "");
  const RectElement& e = ElementLists.rect[1];
  EXPECT_EQ(e.w, 40);
  EXPECT_EQ(e.h, 20);
  EXPECT_EQ(e.xc, 30);
  EXPECT_EQ(e.yc, 50);
  EXPECT_EQ(e.ElementSign, -1);
  EXPECT_EQ(e.A, -800);
  EXPECT_EQ(e.Ix0, -26666.666f);
  EXPECT_EQ(e.Iy0, -106666.664f);
  EXPECT_EQ(e.Ayc, -40000);
  EXPECT_EQ(e.Axc, -24000);
}

// x and y give the diameter's midpoint, and the centroid lies 2d/(3π) = 8.488 from it. So the
// upper half at y 0 gives yc 8.488, and the left half at x 30 gives xc 21.51. Types 0 and 1 go to
// semi_ud and types 2 and 3 to semi_lr.
TEST_F(EntryTest, HalfCircleRecords) {
  struct Case {
    int type;
    std::int16_t sign;
    float x, y;
    float xc, yc;
    std::int16_t orientation;
    bool up_down;
  } cases[] = {
      {0, 1, 50, 0, 50, 8.488264f, 0, true},
      {1, -1, 50, 30, 50, 21.511736f, 1, true},
      {2, 1, 30, 50, 21.511736f, 50, 0, false},
      {3, 1, 30, 50, 38.488264f, 50, 1, false},
  };
  for (const auto& c : cases) {
    SetUp();
    ASSERT_EQ(AddSemi(40, c.type, c.x, c.y, c.sign), "") << c.type;
    const SemiElement& e = c.up_down ? ElementLists.semi_ud[1] : ElementLists.semi_lr[1];
    EXPECT_EQ(ElementLists.SemiUDCount, c.up_down ? 1 : 0);
    EXPECT_EQ(ElementLists.SemiLRCount, c.up_down ? 0 : 1);
    EXPECT_EQ(e.d, 40);
    EXPECT_FLOAT_EQ(e.xc, c.xc) << c.type;
    EXPECT_FLOAT_EQ(e.yc, c.yc) << c.type;
    EXPECT_EQ(e.SemiOrientation, c.orientation);
    EXPECT_EQ(e.ElementSign, c.sign);
    EXPECT_NEAR(e.A, c.sign * 628.3185, 1e-3);
    // 0.1098·d⁴/16 across the diameter, π·d⁴/128 along the symmetry axis.
    const float across = c.sign * 17568.0f, along = c.sign * 62831.85f;
    EXPECT_FLOAT_EQ(e.Ix0, c.up_down ? across : along) << c.type;
    EXPECT_FLOAT_EQ(e.Iy0, c.up_down ? along : across) << c.type;
    EXPECT_FLOAT_EQ(e.Ayc, e.A * e.yc);
    EXPECT_FLOAT_EQ(e.Axc, e.A * e.xc);
  }
}

// The base midpoint is (50, 0), and the centroid lies h/3 = 10 from it along the turned height. At
// alpha 0, Ix0 = 30·30³/36 and Iy0 = 30·30³/48. At 45 degrees the two are averaged, with Ixy0 =
// -(22500 - 16875)/2.
TEST_F(EntryTest, TriangleRecords) {
  struct Case {
    float alpha;
    float xc, yc, Ix0, Iy0, Ixy0;
    float angle;
  } cases[] = {
      {0, 50, 10, 22500, 16875, 0, 0},
      {90, 40, 0, 16875, 22500, 0, 1.5707963f},  // apex to the left
      {45, 50 - 10 * 0.70710678f, 10 * 0.70710678f, 19687.5f, 19687.5f, -2812.5f, 0.78539815f},
  };
  for (const auto& c : cases) {
    SetUp();
    ASSERT_EQ(AddTri(30, 30, c.alpha, 50, 0, 1), "");
    const TriElement& e = ElementLists.tri[1];
    EXPECT_EQ(e.b, 30);
    EXPECT_EQ(e.h, 30);
    EXPECT_EQ(e.A, 450);
    EXPECT_FLOAT_EQ(e.angle, c.angle) << c.alpha;
    EXPECT_NEAR(e.xc, c.xc, 1e-4) << c.alpha;
    EXPECT_NEAR(e.yc, c.yc, 1e-4) << c.alpha;
    EXPECT_NEAR(e.Ix0, c.Ix0, 0.01) << c.alpha;
    EXPECT_NEAR(e.Iy0, c.Iy0, 0.01) << c.alpha;
    EXPECT_NEAR(e.Ixy0, c.Ixy0, 0.01) << c.alpha;
    EXPECT_FLOAT_EQ(e.Ayc, e.A * e.yc);
    EXPECT_FLOAT_EQ(e.Axc, e.A * e.xc);
  }
  SetUp();
  ASSERT_EQ(AddTri(30, 30, 0, 50, 0, -1), "");
  EXPECT_EQ(ElementLists.tri[1].A, -450);
  EXPECT_EQ(ElementLists.tri[1].Ix0, -22500);
}

// Types 0 and 1 alternate, so all twenty halves fill the upper/lower list. A bad field is still
// reported before the limit.
TEST_F(EntryTest, TwentyFirstElementOfAKindIsRefused) {
  for (int i = 0; i < kMaxElements; ++i) {
    ASSERT_EQ(AddRect(1, 1, 10, 10, 1), "");
    ASSERT_EQ(AddSemi(2, i % 2, 10, 10, 1), "");    // upper and lower
    ASSERT_EQ(AddTri(1, 1, 0, 10, 10, 1), "");
  }
  EXPECT_EQ(AddRect(1, 1, 10, 10, 1), kTooManyMessage);
  EXPECT_EQ(AddSemi(2, 1, 10, 10, 1), kTooManyMessage);
  EXPECT_EQ(AddTri(1, 1, 0, 10, 10, 1), kTooManyMessage);
  // The left/right list is a list of its own.
  EXPECT_EQ(AddSemi(2, 3, 10, 10, 1), "");
  EXPECT_EQ(ElementLists.RectCount, 20);
  EXPECT_EQ(ElementLists.SemiUDCount, 20);
  EXPECT_EQ(ElementLists.SemiLRCount, 1);
  EXPECT_EQ(ElementLists.TriCount, 20);
  // A bad field still speaks first.
  EXPECT_EQ(AddRect(0, 1, 10, 10, 1), "矩形的宽度应该大于零！");
}

}  // namespace
}  // namespace section
