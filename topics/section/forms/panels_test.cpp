// The element panels of the work form, driven by the keyboard, and the
// elements drawn at once.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/qt/services.h"
#include "topics/section/forms/jmxz_form.h"
#include "topics/section/forms/test_support.h"

namespace section {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::RGB;

class PanelTest : public testing::FormTest {
 protected:
  jmxz_form& Ready(const char* w = "100", const char* h = "100") {
    jmxz_form& f = Work();
    Size(f, w, h);
    f.pic2->ClearDrawLog();
    return f;
  }
  static bool Idle(const jmxz_form& f) {
    for (platform::CommandButton* b : {f.lw_com, f.cal_com, f.rect_com, f.circ_com, f.sty_com, f.tri_com})
      if (!b->Enabled()) return false;
    return !f.Frame2->Visible() && !f.Frame3->Visible() && !f.Frame_tri->Visible() && !f.back_lab->Visible();
  }
};

// Enter walks each panel's boxes in order and ends on its OK button.
TEST_F(PanelTest, EnterOrder) {
  jmxz_form& f = Ready();
  struct Case {
    platform::CommandButton* button;
    std::vector<platform::ControlBase*> order;
  };
  for (const Case& c :
       {Case{f.rect_com, {f.w_text, f.h_text, f.x_text, f.y_text, f.acc_com}},
        Case{f.circ_com, {f.d_text, f.circ_typ_combo, f.x2_text, f.y2_text, f.acc2_com}},
        Case{f.tri_com, {f.width_tri, f.height_tri, f.alfa_tri, f.x_tri, f.y_tri, f.acc3_com}}}) {
    c.button->Press();
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(c.order[i]->HasFocus());
      if (i + 1 < c.order.size()) Key(f, Qt::Key_Return);
    }
    f.Vis_Fal();
    f.Ena_Tru();
  }
  // A choice in the type list moves on to the centre's x.
  f.circ_com->Press();
  f.circ_typ_combo->SetFocus();
  f.circ_typ_combo->SetListIndex(2);
  EXPECT_TRUE(f.x2_text->HasFocus());
}

// Esc in any box closes the panel, stores nothing and leaves the form idle.
TEST_F(PanelTest, EscStoresNothing) {
  jmxz_form& f = Ready();
  struct Case {
    platform::CommandButton* button;
    platform::ControlBase* box;
  };
  for (const Case c : {Case{f.rect_com, f.y_text}, Case{f.circ_com, f.d_text}, Case{f.circ_com, f.circ_typ_combo},
                       Case{f.tri_com, f.alfa_tri}}) {
    c.button->Press();
    c.box->SetFocus();
    Type(f, "5");
    Key(f, Qt::Key_Escape);
    EXPECT_TRUE(Idle(f));
  }
  EXPECT_EQ(DataPresent, 0);
  EXPECT_EQ(ElementLists.RectCount + ElementLists.SemiUDCount + ElementLists.TriCount, 0);
  EXPECT_TRUE(f.pic2->draw_log.empty());
}

// Each OK stores through the engine, draws the element at once in its colour
// and leaves the form idle; a refusal keeps the panel open as it was.
TEST_F(PanelTest, OkStoresAndDraws) {
  jmxz_form& f = Ready();
  const double sx = f.cha_width, sy = f.cha_height;
  const double W = f.pic2->Width(), H = f.pic2->Height();
  const auto ux = [&](double x) { return 500 * (W / 20 + x * sx) / W; };
  const auto uy = [&](double y) { return 500 * (3 * H / 5 - y * sy) / H; };

  // A hollow rectangle in RGB(200, 155, 200).
  f.rect_com->Press();
  f.w_text->SetText("20");
  f.h_text->SetText("10");
  f.x_text->SetText("50");
  f.y_text->SetText("40");
  f.typ_rect_opt2->SetValue(true);
  f.acc_com->Press();
  ASSERT_TRUE(services.boxes.empty());
  EXPECT_TRUE(Idle(f));
  EXPECT_EQ(ElementLists.RectCount, 1);
  EXPECT_EQ(ElementLists.rect[1].ElementSign, -1);
  EXPECT_EQ(DataPresent, -1);
  ASSERT_EQ(f.pic2->draw_log.size(), 1u);
  const DrawCall& box = f.pic2->draw_log[0];
  EXPECT_EQ(box.kind, DrawKind::Box);
  EXPECT_EQ(box.color, RGB(200, 155, 200));
  EXPECT_NEAR((box.x1 + box.x2) / 2, ux(50), 1e-3);
  EXPECT_NEAR((box.y1 + box.y2) / 2, uy(40), 1e-3);
  EXPECT_NEAR(box.x2 - box.x1, 500 * 20 * sx / W, 1e-3);

  // A hollow right half: two arcs in the solid colour about the centre.
  f.pic2->ClearDrawLog();
  f.circ_com->Press();
  f.d_text->SetText("40");
  f.circ_typ_combo->SetListIndex(3);
  f.x2_text->SetText("50");
  f.y2_text->SetText("50");
  f.typ_circ_opt2->SetValue(true);
  f.acc2_com->Press();
  EXPECT_TRUE(Idle(f));
  EXPECT_EQ(ElementLists.SemiLRCount, 1);
  EXPECT_EQ(ElementLists.semi_lr[1].SemiOrientation, 1);
  ASSERT_EQ(f.pic2->draw_log.size(), 2u);
  for (const DrawCall& arc : f.pic2->draw_log) {
    EXPECT_EQ(arc.kind, DrawKind::Circle);
    EXPECT_EQ(arc.color, RGB(100, 155, 100));
    EXPECT_NEAR(arc.x1, ux(50), 1e-3);
    EXPECT_NEAR(arc.radius, 500 * 20 * sx / W, 1e-3);
  }
  EXPECT_NEAR(*f.pic2->draw_log[0].start, 4.7123889, 1e-6);
  EXPECT_NEAR(*f.pic2->draw_log[1].end, 1.5707963, 1e-6);

  // A triangle at 90 degrees: apex left of its base midpoint.
  f.pic2->ClearDrawLog();
  f.tri_com->Press();
  f.width_tri->SetText("30");
  f.height_tri->SetText("30");
  f.alfa_tri->SetText("90");
  f.x_tri->SetText("50");
  f.y_tri->SetText("0");
  f.acc3_com->Press();
  EXPECT_TRUE(Idle(f));
  EXPECT_EQ(ElementLists.TriCount, 1);
  ASSERT_EQ(f.pic2->draw_log.size(), 3u);
  const DrawCall& side = f.pic2->draw_log[1];
  EXPECT_NEAR(side.x2, ux(50) - 500 * 30 * sy / H, 1e-3);
  EXPECT_NEAR(side.y2, uy(0), 1e-3);
  EXPECT_EQ(side.color, RGB(100, 155, 100));

  // A refusal: the message, the panel open with its boxes as typed.
  f.rect_com->Press();
  f.w_text->SetText("20");
  f.h_text->SetText("10");
  f.x_text->SetText("91");
  f.y_text->SetText("50");
  f.acc_com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "矩形超出组合图形区域！");
  EXPECT_EQ(services.boxes[0].title, "截面几何性质");
  EXPECT_TRUE(f.Frame2->Visible());
  EXPECT_EQ(f.x_text->Text(), "91");
  EXPECT_FALSE(f.cal_com->Enabled());
  EXPECT_EQ(ElementLists.RectCount, 1);
}

// A refused box gets the focus back with its text selected: a number too
// large for its field before anything else, then the engine's refusals.
TEST_F(PanelTest, RefusedBoxesAreRefocused) {
  jmxz_form& f = Ready();
  struct Case {
    platform::CommandButton* button;
    std::vector<std::pair<platform::TextBox*, const char*>> typed;
    const char* message;
    platform::TextBox* refocused;
  };
  const std::vector<Case> cases = {
      {f.rect_com, {{f.w_text, "20"}, {f.h_text, "1e39"}, {f.x_text, "1e400"}, {f.y_text, "5"}}, "数值太大！", f.h_text},
      {f.rect_com, {{f.w_text, "20"}, {f.h_text, "10"}, {f.x_text, "91"}, {f.y_text, "50"}}, "矩形超出组合图形区域！",
       f.x_text},
      {f.rect_com, {{f.w_text, "20"}, {f.h_text, "10"}, {f.x_text, "50"}, {f.y_text, "abc"}},
       "矩形的纵坐标应该大于零！", f.y_text},
      {f.circ_com, {{f.d_text, "40"}, {f.x2_text, "10"}, {f.y2_text, "1e40"}}, "数值太大！", f.y2_text},
      {f.circ_com, {{f.d_text, "-1"}, {f.x2_text, "10"}, {f.y2_text, "10"}}, "半圆形的直径应该大于零!", f.d_text},
      {f.tri_com, {{f.width_tri, "30"}, {f.height_tri, "-3"}, {f.alfa_tri, "0"}, {f.x_tri, "5"}, {f.y_tri, "5"}},
       "三角形的底边上的高应该大于零！", f.height_tri},
      {f.tri_com, {{f.width_tri, "30"}, {f.height_tri, "3"}, {f.alfa_tri, "0"}, {f.x_tri, "5"}, {f.y_tri, "-5"}},
       "三角形底边中点的纵坐标应该大于零！", f.y_tri},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    services.boxes.clear();
    c.button->Press();
    for (const auto& [box, text] : c.typed) box->SetText(text);
    c.typed.back().first->SetFocus();
    QTest::keyClick(f.windowHandle(), Qt::Key_Return);  // to the OK button
    QTest::keyClick(f.windowHandle(), Qt::Key_Return);  // pressed
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, c.message);
    EXPECT_EQ(services.boxes[0].title, "截面几何性质");
    EXPECT_TRUE(c.refocused->HasFocus());
    EXPECT_EQ(c.refocused->SelStart(), 0);
    EXPECT_EQ(c.refocused->SelLength(), static_cast<int>(QString::fromStdString(c.refocused->Text()).size()));
    f.Vis_Fal();
    f.Ena_Tru();
  }
  EXPECT_EQ(DataPresent, 0);
}

// A box holding no number reads as 0: the rectangle refuses it, the
// semicircle and the triangle take it.
TEST_F(PanelTest, BoxesWithoutANumber) {
  jmxz_form& f = Ready();
  f.rect_com->Press();
  for (platform::TextBox* b : {f.w_text, f.h_text, f.x_text, f.y_text}) b->SetText("mm");
  f.acc_com->Press();
  EXPECT_EQ(services.LastPrompt(), "矩形的宽度应该大于零！");
  EXPECT_EQ(ElementLists.RectCount, 0);
  f.Vis_Fal();
  f.Ena_Tru();
  services.boxes.clear();
  f.circ_com->Press();
  for (platform::TextBox* b : {f.d_text, f.x2_text, f.y2_text}) b->SetText("");
  f.acc2_com->Press();
  f.tri_com->Press();
  for (platform::TextBox* b : {f.width_tri, f.height_tri, f.alfa_tri, f.x_tri, f.y_tri}) b->SetText("abc");
  f.acc3_com->Press();
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(ElementLists.SemiUDCount, 1);
  EXPECT_EQ(ElementLists.TriCount, 1);
  EXPECT_TRUE(Idle(f));
  // Nothing but zero-size elements: the solve refuses the area.
  f.cal_com->Press();
  EXPECT_EQ(services.LastPrompt(), "组合截面的面积应该大于零！");
}

// The 21st rectangle is refused and the panel stays open.
TEST_F(PanelTest, TwentyFirstElement) {
  jmxz_form& f = Ready();
  for (int i = 0; i < 20; ++i) ASSERT_EQ(AddRect(2, 2, 10, 10, 1), "");
  f.rect_com->Press();
  f.w_text->SetText("2");
  f.h_text->SetText("2");
  f.x_text->SetText("10");
  f.y_text->SetText("10");
  f.acc_com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "同一种组合元素最多只能输入20个！");
  EXPECT_TRUE(f.Frame2->Visible());
  EXPECT_EQ(ElementLists.RectCount, 20);
  EXPECT_TRUE(f.pic2->draw_log.empty());
}

// The L section typed in the real form, solved, and kept as a picture.
TEST_F(PanelTest, LSectionByKeyboard) {
  jmxz_form& f = Ready();
  for (const auto& [w, h, x, y] : {std::array<const char*, 4>{"60", "10", "30", "5"},
                                   std::array<const char*, 4>{"10", "30", "5", "25"}}) {
    f.rect_com->Press();
    ASSERT_TRUE(f.w_text->HasFocus());
    for (const char* v : {w, h, x, y}) EnterText(f, v);
    ASSERT_TRUE(f.acc_com->HasFocus());
    Key(f, Qt::Key_Return);
    EXPECT_TRUE(Idle(f));
  }
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(ElementLists.RectCount, 2);
  f.cal_com->Press();
  const auto texts = testing::Texts(testing::SinceCls(f.pic2->draw_log));
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_NE(texts[5].find("-22.500 度"), std::string::npos);
  EXPECT_TRUE(platform::testing::SavePng(f, QString::fromStdString(platform::testing::PictureFolder() +
                                                                    "/dvq1_l_section.png")));
}

// Values typed into the panels whose stored or drawn single-precision
// values overflow (or, typed too small, vanish to 0) are refused: the
// message, the panel open, nothing stored or drawn.
TEST_F(PanelTest, ValuesBeyondSingleRangeAreRefused) {
  struct Case {
    const char* figure;
    platform::CommandButton* jmxz_form::*button;
    std::vector<std::pair<platform::TextBox* jmxz_form::*, const char*>> typed;
    const char* message;
  };
  using F = jmxz_form;
  const std::vector<Case> cases = {
      {"1e33", &F::rect_com, {{&F::w_text, "1e20"}, {&F::h_text, "1e20"}, {&F::x_text, "1e21"}, {&F::y_text, "1e21"}},
       "数值太大！"},
      {"1e33", &F::rect_com, {{&F::w_text, "1e-50"}, {&F::h_text, "10"}, {&F::x_text, "5e32"}, {&F::y_text, "5e32"}},
       "矩形的宽度应该大于零！"},
      {"1e33", &F::circ_com, {{&F::d_text, "1e10"}, {&F::x2_text, "1e30"}, {&F::y2_text, "1e30"}}, "数值太大！"},
      {"1e33", &F::tri_com,
       {{&F::width_tri, "1e20"}, {&F::height_tri, "1e20"}, {&F::alfa_tri, "0"}, {&F::x_tri, "1e21"},
        {&F::y_tri, "1e21"}},
       "数值太大！"},
      {"1e33", &F::tri_com,
       {{&F::width_tri, "1"}, {&F::height_tri, "1e-46"}, {&F::alfa_tri, "0"}, {&F::x_tri, "1"}, {&F::y_tri, "1"}},
       ""},  // a height that vanishes: stored as 0, which the triangle takes
      {"100", &F::tri_com,
       {{&F::width_tri, "1"}, {&F::height_tri, "1"}, {&F::alfa_tri, "0"}, {&F::x_tri, "1e38"}, {&F::y_tri, "10"}},
       "数值太大！"},
      {"100", &F::tri_com,
       {{&F::width_tri, "1"}, {&F::height_tri, "1"}, {&F::alfa_tri, "0"}, {&F::x_tri, "10"}, {&F::y_tri, "1e37"}},
       "数值太大！"},
      {"100", &F::circ_com, {{&F::d_text, "1"}, {&F::x2_text, "1e37"}, {&F::y2_text, "10"}}, "半圆形超出组合图形区域！"},
  };
  jmxz_form& f = Work();
  std::string figure;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.figure) + " " + c.typed[0].second + " " + c.typed.back().second);
    if (figure != c.figure) {
      figure = c.figure;
      Size(f, figure, figure);
    }
    f.pic2->ClearDrawLog();
    services.boxes.clear();
    (f.*c.button)->Press();
    for (const auto& [box, text] : c.typed) (f.*box)->SetText(text);
    (f.*c.typed.back().first)->SetFocus();
    QTest::keyClick(f.windowHandle(), Qt::Key_Return);  // to the OK button
    QTest::keyClick(f.windowHandle(), Qt::Key_Return);  // pressed
    const Lists& l = ElementLists;
    if (!*c.message) {
      EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
      EXPECT_EQ(l.TriCount, 1);
      EXPECT_EQ(l.tri[1].h, 0);
      EXPECT_TRUE(Idle(f));
      Function::ClearCounts();
      continue;
    }
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, c.message);
    EXPECT_EQ(services.boxes[0].title, "截面几何性质");
    EXPECT_EQ(l.RectCount + l.SemiUDCount + l.SemiLRCount + l.TriCount, 0);
    EXPECT_EQ(DataPresent, 0);
    EXPECT_TRUE(f.pic2->draw_log.empty());
    EXPECT_FALSE(Idle(f)) << "the panel stays open";
    platform::TextBox* first = f.*c.typed[0].first;
    if (std::string(c.message) == "数值太大！") {
      EXPECT_TRUE(first->HasFocus());
      EXPECT_EQ(first->SelLength(), static_cast<int>(first->Text().size()));
    }
    f.Vis_Fal();
    f.Ena_Tru();
  }
}

}  // namespace
}  // namespace section
