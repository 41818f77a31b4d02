/*
 * Tests the printing of a work form's known data on a test drawing area, whose draw log records
 * each call. The tests check each line's text, its row and style, which lines each procedure
 * prints in each form, the order AllDraw prints in, and whether roledraw's sketch stays the same
 * for any sizes and form. A final test saves a picture of every form's known data.
 */
#include "topics/fatigue/known_data.h"

#include <map>

#include <gtest/gtest.h>

#include "topics/fatigue/shaft_sketch.h"
#include "topics/fatigue/test_support.h"

namespace fatigue::known_data {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::RGB;
using testing::NewDrawingArea;
using testing::PrintedTexts;

// Tolerance for positions read from the draw log, in the sketch scale's units.
constexpr double kTol = 1e-3;

// Values chosen so every line's numbers differ. MMIN is negative to show that the minus sign takes
// the place of the leading blank, circleradius has a decimal, and TMIN is zero.
ShaftProblem TestProblem() {
  ShaftProblem v;
  v.bigrad = 50;
  v.smallrad = 40;
  v.circleradius = 2.5f;
  v.safenumb = 2;
  v.longlim = 300;
  v.Tlonglim = 155;
  v.stresslim = 600;
  v.qufulim = 355;
  v.surface_name = "精车";
  v.MMIN = -1.5f;
  v.MMAX = 3;
  v.TMIN = 0;
  v.TMAX = 1.25f;
  return v;
}

TEST(KnownData, LineTexts) {
  struct Case {
    Task task;
    Line line;
    const char* text;
  };
  // Number text puts a blank before a non-negative number, so "D:" with 50 reads "D: 50", while
  // -1.5 follows its colon directly. A line's parts are joined with no separator, which is why
  // Material1 reads "n= 2持久极限". The bending and torsion forms share Material1's text; only the
  // both form labels its two endurance limits.
  const Case cases[] = {
      {Task::Bending, Line::Sizes, "D: 50 mm  d: 40 mm"},
      {Task::Both, Line::Sizes, "D: 50 mm  d: 40 mm"},
      {Task::Torsion, Line::Fillet, "过渡圆角半径： r= 2.5mm"},
      {Task::Both, Line::Safety, "安全因数： n= 2"},
      {Task::Bending, Line::Material1, "安全因数： n= 2持久极限: 300MPa"},
      {Task::Torsion, Line::Material1, "安全因数： n= 2持久极限: 300MPa"},
      {Task::Both, Line::Material1, "扭转持久: 155MPa弯曲持久: 300MPa"},
      {Task::Bending, Line::Material2, "强度极限: 600MPa屈服强度: 355MPa"},
      {Task::Bending, Line::Surface, "表面加工质量类型： 精车"},
      {Task::Bending, Line::Moment, "最小弯矩:-1.5kNm最大弯矩: 3kNm"},
      {Task::Torsion, Line::Torque, "最小扭矩: 0kNm最大扭矩: 1.25kNm"},
  };
  const ShaftProblem v = TestProblem();
  for (const Case& c : cases) {
    EXPECT_EQ(Text(c.task, c.line, v), c.text);
  }
  // Never-set values print as they stand; an empty surface leaves the label.
  const ShaftProblem empty;
  // A default problem holds zeros, and each prints as " 0".
  EXPECT_EQ(Text(Task::Bending, Line::Sizes, empty), "D: 0 mm  d: 0 mm");
  EXPECT_EQ(Text(Task::Bending, Line::Surface, empty), "表面加工质量类型： ");
  // At most 7 digits.
  ShaftProblem odd;
  odd.circleradius = 1.0f / 3;
  // One third prints without its leading zero and cut to seven digits.
  EXPECT_EQ(Text(Task::Bending, Line::Fillet, odd), "过渡圆角半径： r= .3333333mm");
}

// Each line at (2.3W/5, kH/6): 230 units across and k/6 of the width down,
// 12 pt in the picture's font, colour (200, 0, 200).
TEST(KnownData, LinesStandInTheirRows) {
  // Expected row k of each line per form, matching the row table in known_data.cpp. A line missing
  // from a form's map must print nothing.
  const std::map<Line, double> bending{{Line::Sizes, 1.0},     {Line::Fillet, 1.3},    {Line::Material1, 1.6},
                                       {Line::Material2, 1.9}, {Line::Surface, 2.2},   {Line::Moment, 2.5}};
  std::map<Line, double> torsion = bending;
  torsion.erase(Line::Moment);
  torsion[Line::Torque] = 2.5;
  const std::map<Line, double> both{{Line::Sizes, 1.0},     {Line::Fillet, 1.3},  {Line::Safety, 1.6},
                                    {Line::Material1, 1.9}, {Line::Material2, 2.2}, {Line::Surface, 2.5},
                                    {Line::Moment, 2.8},    {Line::Torque, 3.1}};
  const std::pair<Task, const std::map<Line, double>*> forms[] = {
      {Task::Bending, &bending}, {Task::Torsion, &torsion}, {Task::Both, &both}};
  const Line lines[] = {Line::Sizes,     Line::Fillet,  Line::Safety, Line::Material1,
                        Line::Material2, Line::Surface, Line::Moment, Line::Torque};
  // Coordinates in the log are in the sketch scale, 500 units across. So x = 2.3/5 × 500 = 230,
  // and for the Moment line of the both form, k = 2.8 gives y = 500 × 2.8 / 6 ≈ 233.33.
  auto pic = NewDrawingArea(8400, 7650);
  const ShaftProblem v = TestProblem();
  for (const auto& [task, rows] : forms) {
    for (Line line : lines) {
      // The trace reads as task × 10 + line; for example, 26 is the both form's Moment line.
      SCOPED_TRACE(static_cast<int>(task) * 10 + static_cast<int>(line));
      pic->ClearDrawLog();
      Print(*pic, task, line, v);
      const auto row = rows->find(line);
      if (row == rows->end()) {
        EXPECT_TRUE(pic->draw_log.empty());
        EXPECT_FALSE(Row(task, line).has_value());
        continue;
      }
      // Every test text fits on one line at size 12 in this picture, so Print makes a single call.
      ASSERT_EQ(pic->draw_log.size(), 1u);
      const DrawCall& c = pic->draw_log[0];
      EXPECT_EQ(c.kind, DrawKind::Print);
      EXPECT_EQ(c.text.toStdString(), Text(task, line, v));
      EXPECT_NEAR(c.x1, 230, kTol);
      EXPECT_NEAR(c.y1, 500 * row->second / 6, kTol);
      EXPECT_EQ(c.color, RGB(200, 0, 200));
      EXPECT_EQ(c.font.size, 12);
      EXPECT_EQ(c.font.name, "Times New Roman");
      EXPECT_TRUE(c.font.bold);
    }
  }
}

// What each printing procedure prints, per form.
TEST(KnownData, ProceduresPrintTheirLines) {
  using Show = void (*)(PictureBox&, Task, const ShaftProblem&);
  // Each case names a procedure and the texts it should print in the bending, torsion and both
  // forms. "r" is the fillet mark's own print.
  struct Case {
    const char* name;
    Show show;
    std::vector<std::string> bending, torsion, both;
  };
  const ShaftProblem v = TestProblem();
  const std::string sizes = "D: 50 mm  d: 40 mm", fillet = "过渡圆角半径： r= 2.5mm";
  const std::string m2 = "强度极限: 600MPa屈服强度: 355MPa";
  // In the both form the fillet mark and fillet line come with ShowSizes, so ShowFillet and
  // halfcircledraw print nothing there.
  const Case cases[] = {
      {"ShowSizes", ShowSizes, {sizes}, {sizes}, {"r", sizes, fillet}},
      {"ShowFillet", ShowFillet, {fillet}, {fillet}, {}},
      {"ShowSafety", ShowSafety, {}, {}, {"安全因数： n= 2"}},
      {"ShowMaterial",
       ShowMaterial,
       {"安全因数： n= 2持久极限: 300MPa", m2},
       {"安全因数： n= 2持久极限: 300MPa", m2},
       {"扭转持久: 155MPa弯曲持久: 300MPa", m2}},
      {"ShowSurface", ShowSurface, {"表面加工质量类型： 精车"}, {"表面加工质量类型： 精车"}, {"表面加工质量类型： 精车"}},
      {"ShowMoment", ShowMoment, {"最小弯矩:-1.5kNm最大弯矩: 3kNm"}, {}, {"最小弯矩:-1.5kNm最大弯矩: 3kNm"}},
      {"ShowTorque", ShowTorque, {}, {"最小扭矩: 0kNm最大扭矩: 1.25kNm"}, {"最小扭矩: 0kNm最大扭矩: 1.25kNm"}},
      {"halfcircledraw", halfcircledraw, {"r", fillet}, {"r", fillet}, {}},
  };
  // One picture serves every case; clearing its log before each call keeps the cases apart.
  auto pic = NewDrawingArea();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [task, want] : {std::pair{Task::Bending, &c.bending}, std::pair{Task::Torsion, &c.torsion},
                                     std::pair{Task::Both, &c.both}}) {
      pic->ClearDrawLog();
      c.show(*pic, task, v);
      EXPECT_EQ(PrintedTexts(pic->draw_log), *want) << static_cast<int>(task);
    }
  }
}

// AllDraw's order, read from the printed texts: "r" is the fillet mark,
// "D", "d" and the heading come from the sketch.
TEST(KnownData, AllDrawPrintsEveryGroupInTheFormsOrder) {
  const std::string sizes = "D: 50 mm  d: 40 mm", fillet = "过渡圆角半径： r= 2.5mm";
  const std::string material1 = "安全因数： n= 2持久极限: 300MPa", m2 = "强度极限: 600MPa屈服强度: 355MPa";
  const std::string surface = "表面加工质量类型： 精车", moment = "最小弯矩:-1.5kNm最大弯矩: 3kNm";
  const std::string torque = "最小扭矩: 0kNm最大扭矩: 1.25kNm";
  // The texts the sketch prints itself, between the groups printed before it and its sizes line.
  const std::vector<std::string> sketch = {"D", "d", "已知条件:", "已知条件:"};
  auto with_sketch = [&](std::vector<std::string> before, std::vector<std::string> after) {
    before.insert(before.end(), sketch.begin(), sketch.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
  };
  // Bending order: Moment, then the fillet mark with its line, Material's two lines, the sketch
  // with its sizes line, and Surface. In the both form the sketch group also brings the mark,
  // sizes and fillet.
  const std::pair<Task, std::vector<std::string>> cases[] = {
      {Task::Bending, with_sketch({moment, "r", fillet, material1, m2}, {sizes, surface})},
      {Task::Torsion, with_sketch({"r", fillet, material1, m2}, {sizes, surface, torque})},
      {Task::Both, with_sketch({moment, "安全因数： n= 2", "扭转持久: 155MPa弯曲持久: 300MPa", m2},
                                         {"r", sizes, fillet, surface, torque})},
  };
  auto pic = NewDrawingArea();
  for (const auto& [task, want] : cases) {
    SCOPED_TRACE(static_cast<int>(task));
    pic->ClearDrawLog();
    AllDraw(*pic, task, TestProblem());
    EXPECT_EQ(PrintedTexts(pic->draw_log), want);
  }
}

// roledraw: the same 34 sketch steps whatever the sizes and the form; only
// the sizes line (and in the bending-and-torsion form the fillet mark and
// line) differ.
TEST(KnownData, RoledrawSketchIsTheSameForEverySizeAndForm) {
  auto pic = NewDrawingArea(8400, 7650);
  // The settings a sketch leaves (the hatch) are those the next one starts from.
  shaft_sketch::Draw(*pic, 1, 34);
  pic->ClearDrawLog();
  shaft_sketch::Draw(*pic, 1, 34);
  const std::vector<DrawCall> sketch = pic->draw_log;
  pic->ClearDrawLog();
  shaft_sketch::DrawFilletMark(*pic);
  // In the both form, the part after the sketch holds the mark's other calls plus "r", sizes and
  // fillet, which is mark_calls + 3.
  const size_t mark_calls = pic->draw_log.size() - 1;  // without its "r"

  ShaftProblem a = TestProblem(), b = TestProblem();
  // Sizes far from those of a, to show the sketch does not depend on them.
  b.bigrad = 200;
  b.smallrad = 10;
  for (Task task : {Task::Bending, Task::Torsion, Task::Both}) {
    for (const ShaftProblem* v : {&a, &b}) {
      // The trace reads as task × 1000 + D; for example, 2200 is the both form with b.
      SCOPED_TRACE(static_cast<int>(task) * 1000 + v->bigrad);
      pic->ClearDrawLog();
      roledraw(*pic, task, *v);
      const std::vector<DrawCall>& log = pic->draw_log;
      // Guarantees log[i] exists for each reference call and that something follows the sketch.
      ASSERT_GT(log.size(), sketch.size());
      for (size_t i = 0; i < sketch.size(); ++i) {
        EXPECT_TRUE(testing::SameCall(log[i], sketch[i])) << "call " << i;
      }
      const std::vector<DrawCall> rest(log.begin() + static_cast<long>(sketch.size()), log.end());
      const std::string sizes = Text(task, Line::Sizes, *v);
      if (task == Task::Both) {
        EXPECT_EQ(rest.size(), mark_calls + 3);
        EXPECT_EQ(PrintedTexts(rest), (std::vector<std::string>{"r", sizes, Text(task, Line::Fillet, *v)}));
      } else {
        EXPECT_EQ(rest.size(), 1u);
        EXPECT_EQ(PrintedTexts(rest), std::vector<std::string>{sizes});
      }
    }
  }
  // The two problems' sizes lines differ, so the equal sketches above are not a coincidence of
  // equal input.
  EXPECT_NE(Text(Task::Bending, Line::Sizes, a), Text(Task::Bending, Line::Sizes, b));
}

// Only saves a picture of each form's full known data for viewing; nothing is asserted.
TEST(KnownData, PicturesOfEveryForm) {
  const std::pair<Task, const char*> forms[] = {{Task::Bending, "dvq12_known_data_bending.png"},
                                                {Task::Torsion, "dvq12_known_data_torsion.png"},
                                                {Task::Both, "dvq12_known_data_both.png"}};
  for (const auto& [task, name] : forms) {
    auto pic = NewDrawingArea(10752, 9792);  // pic2 on a 1024 x 768 screen
    // The background is set before drawing so it shows in the saved picture.
    pic->SetBackColor(RGB(192, 220, 192));
    AllDraw(*pic, task, TestProblem());
    testing::SavePicture(*pic, name);
  }
}

}  // namespace
}  // namespace fatigue::known_data
