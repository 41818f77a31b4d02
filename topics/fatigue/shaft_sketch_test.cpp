#include "topics/fatigue/shaft_sketch.h"

#include <cmath>

#include <gtest/gtest.h>

#include "topics/fatigue/test_support.h"

namespace fatigue::shaft_sketch {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::RGB;
using testing::NewDrawingArea;

constexpr double kTol = 1e-3;

// The calls of one step.
std::vector<DrawCall> StepCalls(PictureBox& pic, int step) {
  pic.ClearDrawLog();
  Draw(pic, step, step);
  return pic.draw_log;
}

TEST(ShaftSketch, AxisAndHeadingLieOnTheWidthScale) {
  auto pic = NewDrawingArea(8400, 7650);
  // Step 20: the dash-dot centre line at y = H/5, 100 units down (a fifth of
  // the width), from W/20 to 9W/20.
  const std::vector<DrawCall> axis = StepCalls(*pic, 20);
  ASSERT_EQ(axis.size(), 2u);
  EXPECT_NEAR(axis[0].y1, 100, kTol);
  EXPECT_NEAR(axis[0].y2, 100, kTol);
  EXPECT_NEAR(axis[0].x1, 25, kTol);
  EXPECT_NEAR(axis[0].x2, 225, kTol);
  EXPECT_EQ(axis[0].pen.draw_style, platform::vbDashDot);
  EXPECT_EQ(axis[0].color, RGB(0, 0, 255));
  // Steps 31 and 32: the heading at y = H/12, 41.67 units down, yellow over
  // its black shadow 10 twips up and left.
  const std::vector<DrawCall> shadow = StepCalls(*pic, 31), heading = StepCalls(*pic, 32);
  ASSERT_EQ(heading.size(), 1u);
  EXPECT_EQ(heading[0].kind, DrawKind::Print);
  EXPECT_EQ(heading[0].text, QString::fromUtf8("已知条件:"));
  EXPECT_NEAR(heading[0].x1, 240, kTol);
  EXPECT_NEAR(heading[0].y1, 41.667, kTol);
  EXPECT_EQ(heading[0].color, RGB(253, 237, 0));
  EXPECT_EQ(heading[0].font.size, 15);
  ASSERT_EQ(shadow.size(), 1u);
  EXPECT_EQ(shadow[0].color, RGB(0, 0, 0));
  EXPECT_NEAR(heading[0].x1 - shadow[0].x1, 500.0 * 10 / 8400, kTol);
  EXPECT_NEAR(heading[0].y1 - shadow[0].y1, 500.0 * 10 / 7650, kTol);
}

// On a square picture the pieces meet exactly: fillets on the step face and
// the small part's edges, cross-sections as high as their parts, extension
// lines through the circles' sides.
TEST(ShaftSketch, PiecesMeetOnASquarePicture) {
  auto pic = NewDrawingArea(7650, 7650);
  auto point_at = [](const DrawCall& arc, double angle) {
    return std::pair{arc.x1 + arc.radius * std::cos(angle), arc.y1 - arc.radius * std::sin(angle)};
  };
  const DrawCall upper_fillet = StepCalls(*pic, 1).at(0), lower_fillet = StepCalls(*pic, 2).at(0);
  const DrawCall upper_edge = StepCalls(*pic, 3).at(0), lower_edge = StepCalls(*pic, 4).at(0);
  const std::vector<DrawCall> big_part = StepCalls(*pic, 10);
  ASSERT_EQ(big_part.size(), 3u);
  const DrawCall& step_face = big_part[2];

  auto expect_at = [](std::pair<double, double> p, double x, double y, const char* what) {
    EXPECT_NEAR(p.first, x, kTol) << what;
    EXPECT_NEAR(p.second, y, kTol) << what;
  };
  expect_at(point_at(upper_fillet, *upper_fillet.start), step_face.x1, step_face.y1, "upper fillet on the step");
  expect_at(point_at(upper_fillet, *upper_fillet.end), upper_edge.x1, upper_edge.y1, "upper fillet to the edge");
  expect_at(point_at(lower_fillet, *lower_fillet.start), lower_edge.x1, lower_edge.y1, "lower fillet from the edge");
  expect_at(point_at(lower_fillet, *lower_fillet.end), step_face.x2, step_face.y2, "lower fillet on the step");
  // The small part ends in the right break curve around 222W/560.
  EXPECT_NEAR(upper_edge.x2, 500.0 * 222 / 560, kTol);
  EXPECT_NEAR(lower_edge.x2, 500.0 * 222 / 560, kTol);
  // The big part is open on the left: no vertical edge at its left end.
  for (const DrawCall& c : big_part) EXPECT_FALSE(c.x1 == c.x2 && c.x1 < step_face.x1);

  const DrawCall big = StepCalls(*pic, 21).at(0), small = StepCalls(*pic, 22).at(0);
  EXPECT_NEAR(2 * big.radius, step_face.y2 - step_face.y1, kTol);
  EXPECT_NEAR(2 * small.radius, lower_edge.y1 - upper_edge.y1, kTol);
  struct Extension {
    int step;
    const DrawCall& circle;
    double side;
  };
  for (const Extension& e : {Extension{24, big, -1}, Extension{25, big, 1}, Extension{27, small, -1},
                             Extension{28, small, 1}}) {
    const DrawCall line = StepCalls(*pic, e.step).at(0);
    EXPECT_NEAR(line.x1, e.circle.x1 + e.side * e.circle.radius, kTol) << e.step;
    EXPECT_NEAR(line.x2, line.x1, kTol) << e.step;
    EXPECT_NEAR(line.y1, e.circle.y1, kTol) << e.step;
  }
  // The small section's dimension line spans the circle exactly.
  const std::vector<DrawCall> dim = StepCalls(*pic, 26);
  const DrawCall& dim_line = dim.at(dim.size() - 3);
  EXPECT_NEAR(dim_line.x1, small.x1 - small.radius, kTol);
  EXPECT_NEAR(dim_line.x2, small.x1 + small.radius, kTol);
}

TEST(ShaftSketch, StepsDrawWithTheirProcedurePenAndColour) {
  auto pic = NewDrawingArea();
  struct Row {
    int first, last;
    DrawKind kind;
    int pen;
    platform::Color color;
  };
  const Row rows[] = {
      {1, 2, DrawKind::Circle, 2, RGB(255, 0, 0)},     // fillets
      {3, 4, DrawKind::Line, 2, RGB(255, 0, 0)},       // small part's edges
      {5, 9, DrawKind::Circle, 1, RGB(255, 0, 0)},     // right break curve
      {10, 10, DrawKind::Line, 2, RGB(255, 12, 12)},   // big part
      {11, 14, DrawKind::Circle, 1, RGB(255, 0, 0)},   // left break curve
      {15, 19, DrawKind::Line, 1, RGB(0, 0, 255)},     // hatch strokes
      {21, 22, DrawKind::Circle, 2, RGB(255, 0, 0)},   // cross-sections
      {24, 25, DrawKind::Line, 1, RGB(0, 0, 255)},     // extension lines
      {27, 28, DrawKind::Line, 1, RGB(0, 0, 255)},
      {29, 30, DrawKind::Print, 1, RGB(209, 112, 45)},  // "D", "d"
      {33, 33, DrawKind::Line, 2, RGB(0, 0, 0)},       // underlines
      {34, 34, DrawKind::Line, 2, RGB(0, 0, 20)},
  };
  for (const Row& row : rows) {
    for (int step = row.first; step <= row.last; ++step) {
      SCOPED_TRACE(step);
      const std::vector<DrawCall> calls = StepCalls(*pic, step);
      ASSERT_FALSE(calls.empty());
      for (const DrawCall& c : calls) {
        EXPECT_EQ(c.kind, row.kind);
        EXPECT_EQ(c.color, row.color);
        if (row.kind != DrawKind::Print) {
          EXPECT_EQ(c.pen.draw_width, row.pen);
        }
      }
    }
  }
  // The cross-sections are hatched.
  EXPECT_EQ(StepCalls(*pic, 21).at(0).pen.fill_style, platform::vbDownwardDiagonal);
  // Hatch strokes run down and to the left.
  for (int step = 15; step <= 19; ++step) {
    const DrawCall c = StepCalls(*pic, step).at(0);
    EXPECT_LT(c.x2, c.x1) << step;
    EXPECT_GT(c.y2, c.y1) << step;
  }
  // The letters and their places above the dimension lines.
  EXPECT_EQ(StepCalls(*pic, 29).at(0).text, "D");
  EXPECT_EQ(StepCalls(*pic, 30).at(0).text, "d");
}

TEST(ShaftSketch, LastStepOnlyCallsTheSizesLine) {
  auto pic = NewDrawingArea();
  int calls = 0;
  Draw(*pic, 1, 34, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  const size_t drawn = pic->draw_log.size();
  Draw(*pic, 35, 35, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(pic->draw_log.size(), drawn);
}

TEST(ShaftSketch, FilletMarkPointsOntoTheUpperFillet) {
  auto pic = NewDrawingArea();
  pic->ClearDrawLog();
  DrawFilletMark(*pic);
  const std::vector<DrawCall>& log = pic->draw_log;
  ASSERT_GE(log.size(), 3u);
  // P = (H/72 + 18.5W/70, 27.5H/180); the head lies up and right of its tip.
  const double px = 500 * (7650.0 / 72 + 18.5 * 8400 / 70) / 8400, py = 500 * 27.5 / 180;
  EXPECT_NEAR(log[0].x1, px, kTol);
  EXPECT_NEAR(log[0].y1, py, kTol);
  for (size_t i = 0; i + 2 < log.size(); ++i) {
    EXPECT_EQ(log[i].color, RGB(0, 1, 255));
    EXPECT_GE(std::min(log[i].x1, log[i].x2), px - kTol);
    EXPECT_LE(std::max(log[i].y1, log[i].y2), py + kTol);
  }
  const DrawCall& leader = log[log.size() - 2];
  EXPECT_EQ(leader.color, RGB(0, 0, 255));
  EXPECT_NEAR(leader.x2 - leader.x1, 15, kTol);                       // 1.5W/50 across
  EXPECT_NEAR(leader.y1 - leader.y2, 500 * 1.5 * 8400 / 50 / 7650, kTol);  // 1.5W/50 up, mapped by H
  const DrawCall& r = log.back();
  EXPECT_EQ(r.text, "r");
  EXPECT_EQ(r.color, RGB(255, 0, 255));
  EXPECT_NEAR(r.x1, px, kTol);
  EXPECT_NEAR(r.y1, 500 * 20.0 / 180, kTol);
}

}  // namespace
}  // namespace fatigue::shaft_sketch
