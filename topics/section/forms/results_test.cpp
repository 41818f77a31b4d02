// The figure redrawn from the model and the results painted under it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/qt/services.h"
#include "topics/section/forms/jmxz_form.h"
#include "topics/section/forms/test_support.h"

namespace section {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::RGB;
using testing::SinceCls;
using testing::Texts;

class ResultsTest : public testing::FormTest {
 protected:
  jmxz_form& Ready(const char* w = "100", const char* h = "100") {
    jmxz_form& f = Work();
    Size(f, w, h);
    return f;
  }
  static bool Same(const std::vector<DrawCall>& a, const std::vector<DrawCall>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].kind != b[i].kind || a[i].x1 != b[i].x1 || a[i].y1 != b[i].y1 || a[i].x2 != b[i].x2 ||
          a[i].y2 != b[i].y2 || a[i].text != b[i].text || a[i].color != b[i].color)
        return false;
    return true;
  }
};

// The frame's labels from the stored sizes; the scales from pic2.
TEST_F(ResultsTest, CoordDrawLabelsAndScales) {
  struct Case {
    float maxW, maxH;
    const char* top;
    const char* right;
    double x_axis, y_axis;
  };
  jmxz_form& f = Work();
  for (const Case c : {Case{100, 50, "(0, 50) mm", "(0, 100) mm", 0.55, 0.275},
                       Case{80, 80, "(0, 80) mm", "(0, 80) mm", 0.55, 0.55},
                       Case{12.5, 40, "(0, 40) mm", "(0, 12.5) mm", 0.171875, 0.55}}) {
    SCOPED_TRACE(c.top);
    FigureSize = {c.maxW, c.maxH};
    f.pic2->ClearDrawLog();
    f.CoordDraw(*f.pic2);
    const auto& log = f.pic2->draw_log;
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"(0,0)", c.top, c.right}));
    EXPECT_NEAR(log[0].x2 - log[0].x1, 500 * c.x_axis, 1e-3);
    EXPECT_NEAR(log[1].y2 - log[1].y1, 500 * c.y_axis, 1e-3);
    EXPECT_NEAR(DrawRegion.width, c.x_axis * f.pic2->Width(), 0.01);
    EXPECT_NEAR(f.cha_height, c.y_axis * f.pic2->Height() / c.maxH, 1e-3);
  }
}

TEST_F(ResultsTest, SolveBeforeAnyElement) {
  jmxz_form& f = Ready();
  f.pic2->ClearDrawLog();
  f.cal_com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "请输入截面数据！");
  EXPECT_EQ(services.boxes[0].title, "截面几何性质");
  EXPECT_TRUE(f.pic2->draw_log.empty()) << "the picture is not cleared";
  EXPECT_EQ(f.sta_text->Text(), "请检查求解结果!!");
}

// The L section: five texts with the engine's numbers, the two axes through
// the centroid; a second solve gives the same picture.
TEST_F(ResultsTest, LSectionTextsAndRepeatedSolve) {
  jmxz_form& f = Ready();
  ASSERT_EQ(AddRect(60, 10, 30, 5, 1), "");
  ASSERT_EQ(AddRect(10, 30, 5, 25, 1), "");
  f.cal_com->Press();
  EXPECT_TRUE(services.boxes.empty());
  const auto first = SinceCls(f.pic2->draw_log);
  const std::vector<std::string> texts = Texts(first);
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[3], "组合截面形心主轴的横坐标为：21.667 mm");
  EXPECT_EQ(texts[4], "组合截面形心主轴的纵坐标为：11.667 mm");
  EXPECT_EQ(texts[5], "组合截面形心主轴与初始坐标系纵轴的夹角为：-22.500 度");
  EXPECT_EQ(texts[6], "组合截面对组合图形形心主轴的最大惯性矩(Imax)为：3.4892E+5 mm**4");
  EXPECT_EQ(texts[7], "组合截面对组合图形形心主轴的最小惯性矩(Imin)为：6.6079E+4 mm**4");
  for (const DrawCall& c : first)
    if (c.kind == DrawKind::Print && c.text.startsWith(QString::fromUtf8("组合截面"))) {
      EXPECT_EQ(c.color, RGB(200, 50, 100));
      EXPECT_EQ(c.font.size, 11);
      // Every result text lies on the picture.
      const double bottom = c.y1 + f.pic2->TextHeight(c.text);
      EXPECT_LT(bottom, f.pic2->ScaleHeight());
      EXPECT_LT(c.x1 + f.pic2->TextWidth(c.text), 500);
    }
  f.cal_com->Press();
  EXPECT_TRUE(Same(first, SinceCls(f.pic2->draw_log)));
  EXPECT_TRUE(platform::testing::SavePng(*f.pic2, QString::fromStdString(platform::testing::PictureFolder() +
                                                                          "/dvq1_l_section_pic2.png")));
}

// Every result text, the longest the engine gives included, lies on the
// picture on the smaller screens as on the larger ones.
TEST_F(ResultsTest, ResultTextsLieOnThePictureOnEveryScreen) {
  for (const auto& [px, py] : {std::pair{800, 600}, std::pair{1024, 768}, std::pair{1440, 1080}}) {
    SCOPED_TRACE(px);
    platform::testing::UnloadAll();
    platform::SetFixedScreenSize(px, py);
    ElementLists = Lists{};
    jmxz_form& f = Ready("1000", "1000");
    // The L section ten times larger: a negative angle, moments of E+9.
    ASSERT_EQ(AddRect(600, 100, 300, 50, 1), "");
    ASSERT_EQ(AddRect(100, 300, 50, 250, 1), "");
    f.cal_com->Press();
    ASSERT_TRUE(services.boxes.empty());
    int shown = 0;
    for (const DrawCall& c : SinceCls(f.pic2->draw_log)) {
      if (c.kind != DrawKind::Print || !c.text.startsWith(QString::fromUtf8("组合截面"))) continue;
      ++shown;
      EXPECT_GE(c.x1, 0);
      EXPECT_LT(c.y1 + f.pic2->TextHeight(c.text), f.pic2->ScaleHeight()) << c.text.toStdString();
      EXPECT_LT(c.x1 + f.pic2->TextWidth(c.text), 500) << c.text.toStdString();
    }
    EXPECT_EQ(shown, 5);
    if (px == 800) {
      EXPECT_TRUE(platform::testing::SavePng(f, QString::fromStdString(platform::testing::PictureFolder() +
                                                                        "/dvq1_results_800.png")));
    }
  }
}

// A square: 45 degrees, the axes at 45 and 135 degrees, both maxW/2 long.
TEST_F(ResultsTest, SquareAxesAt45) {
  jmxz_form& f = Ready("100", "50");
  ASSERT_EQ(AddRect(20, 20, 30, 20, 1), "");
  f.cal_com->Press();
  const auto log = SinceCls(f.pic2->draw_log);
  EXPECT_EQ(Texts(log)[5], "组合截面形心主轴与初始坐标系纵轴的夹角为：45.000 度");
  std::vector<DrawCall> axes;
  for (const DrawCall& c : log)
    if (c.kind == DrawKind::Line && c.color == RGB(200, 100, 200) && c.pen.draw_width == 2) axes.push_back(c);
  // Frame axes first, then the two principal axes.
  ASSERT_EQ(axes.size(), 4u);
  const double W = f.pic2->Width(), H = f.pic2->Height();
  for (int i : {2, 3}) {
    // Back into mm of the figure: x by the width scale, y by the height one.
    const double dx = (axes[i].x2 - axes[i].x1) * W / 500 / f.cha_width;
    const double dy = -(axes[i].y2 - axes[i].y1) * H / 500 / f.cha_height;
    EXPECT_NEAR(std::hypot(dx, dy), 50, 1e-3);
    const double deg = std::atan2(dy, dx) * 180 / 3.14159265358979;
    EXPECT_NEAR(deg, i == 2 ? 45 : 135, 1e-3);
  }
}

// A section whose area or whose moments are not above zero: redrawn, then
// the message, no axes and no texts, the last results kept.
TEST_F(ResultsTest, SectionsRefusedAfterTheRedrawPaintNoResult) {
  struct Rect {
    float w, h, x, y;
    std::int16_t sign;
  };
  struct Case {
    const char* size;
    std::vector<Rect> rects;
    const char* message;
  } cases[] = {
      {"100", {{20, 20, 30, 30, 1}, {20, 20, 30, 30, -1}}, "组合截面的面积应该大于零！"},
      // Imin -6.6667E+4: the hollow part reaches beyond the solid one.
      {"100", {{60, 20, 50, 50, 1}, {20, 40, 50, 50, -1}}, "组合截面的惯性矩应该大于零！"},
      // Moments of 5.2E-83: 0 as singles.
      {"1e-20", {{5e-21f, 5e-21f, 5e-21f, 5e-21f, 1}}, "组合截面的惯性矩应该大于零！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    platform::testing::UnloadAll();
    ElementLists = Lists{};
    services.boxes.clear();
    jmxz_form& f = Ready(c.size, c.size);
    for (const Rect& r : c.rects) ASSERT_EQ(AddRect(r.w, r.h, r.x, r.y, r.sign), "");
    SectionResults.Imin = 12;
    f.ClearDrawLog();
    f.cal_com->Press();
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, c.message);
    EXPECT_EQ(services.boxes[0].title, "截面几何性质");
    const auto log = SinceCls(f.pic2->draw_log);
    EXPECT_EQ(Texts(log).size(), 3u) << "the frame's labels only";
    int boxes = 0;
    for (const DrawCall& call : log) boxes += call.kind == DrawKind::Box;
    EXPECT_EQ(boxes, static_cast<int>(c.rects.size()));
    EXPECT_FALSE(Texts(SinceCls(f.draw_log)).empty()) << "the status text is painted";
    EXPECT_EQ(SectionResults.Imin, 12);
  }
}

// The redraw visits every list: semicircles about their full circle's centre,
// triangles from their base midpoint.
TEST_F(ResultsTest, AllDrawFromTheModel) {
  jmxz_form& f = Ready();
  ASSERT_EQ(AddSemi(40, 0, 50, 20, -1), "");
  ASSERT_EQ(AddSemi(40, 3, 30, 50, 1), "");
  ASSERT_EQ(AddTri(30, 30, 90, 50, 0, 1), "");
  f.pic2->ClearDrawLog();
  f.AllDraw(*f.pic2);
  std::vector<DrawCall> arcs, lines;
  for (const DrawCall& c : f.pic2->draw_log) {
    if (c.kind == DrawKind::Circle) arcs.push_back(c);
    if (c.kind == DrawKind::Line && c.color == RGB(100, 155, 100)) lines.push_back(c);
  }
  ASSERT_EQ(arcs.size(), 3u);
  const double W = f.pic2->Width(), H = f.pic2->Height();
  const auto ux = [&](double x) { return 500 * (W / 20 + x * f.cha_width) / W; };
  const auto uy = [&](double y) { return 500 * (3 * H / 5 - y * f.cha_height) / H; };
  EXPECT_NEAR(arcs[0].x1, ux(50), 1e-3);
  EXPECT_NEAR(arcs[0].y1, uy(20), 1e-2);
  EXPECT_EQ(arcs[0].color, RGB(100, 155, 100)) << "hollow in the solid colour";
  EXPECT_NEAR(arcs[1].x1, ux(30), 1e-2);
  EXPECT_NEAR(arcs[2].y1, uy(50), 1e-3);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NEAR(lines[0].x1, ux(50), 1e-2);
  EXPECT_NEAR(lines[0].y1, uy(-15), 1e-2) << "base from (50, -15) for alpha 90";
}

}  // namespace
}  // namespace section
