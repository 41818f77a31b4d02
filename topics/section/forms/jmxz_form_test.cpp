/*
 * Tests of the work form, each driving it through the test harness: Work() supplies the loaded
 * form, buttons are pressed or hovered, keys go through Key(f, ...), and a figure size is typed
 * with Size(f, ...) wherever element buttons must open panels. Results are read from control
 * geometry, the form's state fields, the Print calls in draw_log and the message boxes and keys
 * recorded in services. The shared globals ElementLists and DataPresent are seeded before a load,
 * or checked after Back, to show what each step clears and what it leaves.
 */
#include "topics/section/forms/jmxz_form.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "platform/qt/units.h"
#include "topics/kit/status_line.h"
#include "topics/section/forms/kr312_form.h"
#include "topics/section/forms/test_support.h"

namespace section {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::RGB;
using testing::SinceCls;
using testing::Texts;

class WorkFormTest : public testing::FormTest {};

// The first screen's numbers at 12000 x 9000 twips, and the same formulas at
// 1024 x 768 pixels (pic2 reports its size in whole pixels).
TEST_F(WorkFormTest, LayoutAtBothScreens) {
  struct Case {
    int px, py;
  };
  // Each case unloads every form and fixes the screen size, so the layout is computed again at
  // that size; at 15 twips per pixel, 800 x 600 gives W = 12000 and H = 9000.
  for (const Case c : {Case{800, 600}, Case{1024, 768}}) {
    SCOPED_TRACE(c.px);
    platform::testing::UnloadAll();
    platform::SetFixedScreenSize(c.px, c.py);
    jmxz_form& f = Work();
    const double W = c.px * 15.0, H = c.py * 15.0;
    EXPECT_EQ(f.Width(), W);
    // P is the vertical gap: pic2 (17H/20 high) plus the bottom row (495 high) leave three equal
    // gaps. L is the margin on each side of pic2 (7W/10 wide). At 800 x 600: P = (9000 - 7650 -
    // 495) / 3 = 285 and L = (12000 - 8400) / 2 = 1800.
    const double P = (H - 17 * H / 20 - 495) / 3, L = (W - 7 * W / 10) / 2;
    EXPECT_NEAR(f.pic2->Width(), 7 * W / 10, 15);
    EXPECT_NEAR(f.pic2->Height(), 17 * H / 20, 15);
    EXPECT_DOUBLE_EQ(f.pic2->Left(), L);
    EXPECT_DOUBLE_EQ(f.pic2->Top(), P);
    // pic2 is 500 units wide, so its scale height follows its aspect ratio: 500 * 7650 / 8400 ≈
    // 455.36.
    EXPECT_NEAR(f.pic2->ScaleHeight(), 500 * f.pic2->Height() / f.pic2->Width(), 1e-6);
    const double PH = f.pic2->Height();
    // The four bottom-row buttons are 1575 wide with five equal gaps: g = (12000 - 6300) / 5 =
    // 1140, so help_com starts at 4 * 1140 + 3 * 1575 = 9285.
    const double g = (W - 4 * 1575) / 5;
    platform::CommandButton* row[] = {f.open_com, f.sav_com, f.back_com, f.help_com};
    for (int i = 0; i < 4; ++i) {
      EXPECT_DOUBLE_EQ(row[i]->Left(), (i + 1) * g + i * 1575);
      EXPECT_DOUBLE_EQ(row[i]->Top(), 2 * P + PH);
    }
    // The element column is centred in the left margin: (1800 - 1455) / 2 = 172.5.
    const double bl = (L - 1455) / 2;
    EXPECT_DOUBLE_EQ(f.lw_com->Left(), bl);
    EXPECT_DOUBLE_EQ(f.lw_com->Top(), P);
    platform::CommandButton* column[] = {f.rect_com, f.circ_com, f.tri_com, f.sty_com};
    for (int i = 0; i < 4; ++i) {
      EXPECT_DOUBLE_EQ(column[i]->Left(), bl);
      // The column starts at 4P and steps by the button height plus 100, so sty_com sits at 4 *
      // 285 + 3 * 595 = 2925.
      EXPECT_DOUBLE_EQ(column[i]->Top(), 4 * P + i * (495 + 100));
    }
    EXPECT_DOUBLE_EQ(f.title_lab->Top(), 3 * P);
    EXPECT_DOUBLE_EQ(f.title2_lab->Top(), 3 * P + 10);
    EXPECT_DOUBLE_EQ(f.cal_com->Width(), 0.9 * L);
    EXPECT_DOUBLE_EQ(f.cal_com->Height(), 0.9 * L);
    EXPECT_DOUBLE_EQ(f.cal_com->Left(), 0.05 * L);
    // cal_com is a square 0.9L wide whose bottom meets pic2's height: 7650 - 1620 = 6030.
    EXPECT_DOUBLE_EQ(f.cal_com->Top(), PH - 0.9 * L);
    EXPECT_FLOAT_EQ(f.chaScal, static_cast<float>(500 / f.pic2->Width()));
    // The etched frame closes round the column: bottom line under sty_com.
    EXPECT_DOUBLE_EQ(f.Line2->Top(), f.sty_com->Top() + 495 + 50);
    EXPECT_DOUBLE_EQ(f.Line2a->Top(), f.Line2->Top() + 10);
    EXPECT_DOUBLE_EQ(f.Line3->Left(), f.sty_com->Left() + 1455 + 50);
    if (c.px == 800) {
      EXPECT_DOUBLE_EQ(P, 285);
      EXPECT_DOUBLE_EQ(f.pic2->Width(), 8400);
      EXPECT_DOUBLE_EQ(f.pic2->Height(), 7650);
      EXPECT_DOUBLE_EQ(f.open_com->Top(), 8220);
      EXPECT_DOUBLE_EQ(f.help_com->Left(), 9285);
      EXPECT_DOUBLE_EQ(f.sty_com->Top(), 2925);
      EXPECT_DOUBLE_EQ(f.cal_com->Top(), 6030);
      EXPECT_NEAR(f.pic2->ScaleHeight(), 455.36, 0.01);
      // The status text starts at (10500, 1800) and wraps past 11400.
      const kit::StatusPlace s = kit::FormStatusPlace(f.Width(), f.Height());
      EXPECT_DOUBLE_EQ(s.wrap, 11400);
      const auto prints = SinceCls(f.draw_log);
      ASSERT_FALSE(prints.empty());
      EXPECT_DOUBLE_EQ(prints[0].x1, 10500);
      EXPECT_DOUBLE_EQ(prints[0].y1, 1800);
    }
  }
}

// The first status text loses only its last "!"; counts are cleared at load.
TEST_F(WorkFormTest, LoadState) {
  // The globals are seeded before the load, so the checks below can tell what Form_Load resets
  // (RectCount) from what it leaves (stored records and DataPresent).
  ElementLists.RectCount = 3;
  ElementLists.rect[1].w = 7;
  DataPresent = -1;
  jmxz_form& f = Work();
  QString typed;
  // The status is printed in pieces, so the pieces are joined before comparing. kFirstStatus ends
  // in an ASCII "!", and only that last character is missing from the result.
  for (const std::string& t : Texts(SinceCls(f.draw_log))) typed += QString::fromStdString(t);
  EXPECT_EQ(typed, QString::fromUtf8("请选择组合图形的组合元素！"));
  EXPECT_EQ(ElementLists.RectCount, 0);
  EXPECT_EQ(ElementLists.rect[1].w, 7) << "records stay";
  EXPECT_EQ(DataPresent, -1) << "the load leaves it";
  EXPECT_EQ(f.OpenState, 1);
  EXPECT_EQ(f.SizeEntered, 0);
  EXPECT_EQ(f.w_text->Text(), "0");
  EXPECT_EQ(f.circ_typ_combo->Text(), "上半圆");
  EXPECT_TRUE(f.ComDlg1.CancelError());
}

// A hint once per visit of the bare form, in a new colour each time; pic2
// does not reset the count.
TEST_F(WorkFormTest, HintsOncePerVisit) {
  jmxz_form& f = Work();
  const auto typed = [&] {
    QString s;
    for (const std::string& t : Texts(SinceCls(f.draw_log))) s += QString::fromStdString(t);
    return s;
  };
  // The log is cleared so that only this hint's prints are collected.
  f.ClearDrawLog();
  f.help_com->MouseMove(0, 0, 100, 100);
  EXPECT_EQ(typed(), QString::fromUtf8("帮助！"));
  // The first hint's colour is kept, to show later that a different colour is drawn.
  const platform::Color first = SinceCls(f.draw_log).back().pen.fore_color;
  f.ClearDrawLog();
  f.help_com->MouseMove(0, 0, 120, 100);
  f.sav_com->MouseMove(0, 0, 120, 100);
  EXPECT_TRUE(f.draw_log.empty()) << "moving on, or over pic2 onto another button";
  // A move over the bare form starts a new visit and sets HintCount back to 0.
  f.MouseMove(0, 0, 10, 10);
  EXPECT_EQ(f.HintCount, 0);
  // Outside the button's own area nothing is painted, but the count rises.
  f.back_com->MouseMove(0, 0, -5, 100);
  EXPECT_TRUE(f.draw_log.empty());
  f.MouseMove(0, 0, 10, 10);
  struct Case {
    platform::CommandButton* button;
    const char* shown;
  };
  for (const Case c : {Case{f.back_com, "返回组合截面问题分析的主界面！"}, Case{f.help_com, "帮助！"},
                       Case{f.open_com, "打开已有的求解题目文件，并初始化已知条件！"},
                       Case{f.sav_com, "保存求解的问题，将已知条件和结果以及图形分别保存！"}}) {
    // Each case first returns to the bare form, so that the button's hint shows again.
    f.MouseMove(0, 0, 10, 10);
    c.button->MouseMove(0, 0, 10, 10);
    EXPECT_EQ(typed(), QString::fromUtf8(c.shown));
  }
  EXPECT_NE(SinceCls(f.draw_log).back().pen.fore_color, first);
  // The count saturates.
  f.HintCount = 32767;
  f.help_com->MouseMove(0, 0, 10, 10);
  EXPECT_EQ(f.HintCount, 32767);
}

// The status painter on the work form: the first colour from the generator
// as a fresh run starts it; a hint longer than the margin breaks its lines at
// 0.95 W, each new line at 21W/24 and two text heights lower.
TEST_F(WorkFormTest, StatusColourAndLineBreaks) {
  // Three values are drawn to predict the colour of the first status paint. The generator is then
  // reset, so the form's load consumes the same sequence.
  platform::ResetRnd();
  const float r1 = platform::Rnd(), r2 = platform::Rnd(), r3 = platform::Rnd();
  platform::ResetRnd();
  jmxz_form& f = Work();
  const auto prints = [&] {
    std::vector<DrawCall> out;
    for (const DrawCall& c : SinceCls(f.draw_log))
      if (c.kind == DrawKind::Print) out.push_back(c);
    return out;
  };
  ASSERT_FALSE(prints().empty());
  EXPECT_EQ(prints().front().pen.fore_color,
            RGB(platform::CInt(255.0f * r1), platform::CInt(255.0f * r2), platform::CInt(255.0f * r3)));

  f.MouseMove(0, 0, 10, 10);
  f.sav_com->MouseMove(0, 0, 10, 10);
  const std::vector<DrawCall> p = prints();
  const kit::StatusPlace place = kit::FormStatusPlace(f.Width(), f.Height());
  // One Print per character of the hint, except its last "！". All characters are in the BMP, so
  // QString's size counts characters here.
  ASSERT_EQ(p.size(), static_cast<std::size_t>(QString::fromUtf8(jmxz_form::kSaveHint).size() - 1));
  int lines = 1;
  for (std::size_t i = 0; i < p.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(p[i].x1, place.x0);
    EXPECT_LE(p[i].x1, place.wrap);
    // A change in y marks a line break; the new line must restart at x0 and sit two text heights
    // below the previous one.
    if (i > 0 && p[i].y1 != p[i - 1].y1) {
      ++lines;
      EXPECT_DOUBLE_EQ(p[i].x1, place.x0);
      EXPECT_NEAR(p[i].y1 - p[i - 1].y1, 2 * f.TextHeight(p[i - 1].text), 1e-6);
    }
  }
  EXPECT_DOUBLE_EQ(p[0].y1, place.y0);
  // kSaveHint is long enough to need at least three lines at this width.
  EXPECT_GT(lines, 2);
}

TEST_F(WorkFormTest, ElementButtonsWaitForTheSize) {
  jmxz_form& f = Work();
  for (platform::CommandButton* b : {f.rect_com, f.circ_com, f.tri_com, f.sty_com}) {
    // The list is cleared so that each press's single box is checked on its own.
    services.boxes.clear();
    b->Press();
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, "请先输入尺寸条件!");
    EXPECT_EQ(services.boxes[0].title, "截面几何性质");
    EXPECT_EQ(services.boxes[0].buttons, platform::vbOKOnly);
    // Without a size no panel or list opens, and lw_com stays usable.
    EXPECT_FALSE(f.Frame2->Visible() || f.Frame3->Visible() || f.Frame_tri->Visible() || f.steel_list->Visible());
    EXPECT_TRUE(f.lw_com->Enabled());
  }
}

// After the size each element button opens its panel beside itself over the
// grey shadow (0.08 L right and 0.3 P down, in pic2's units), the six
// buttons disabled and the focus in the first box.
TEST_F(WorkFormTest, PanelsOpenBesideTheirButtons) {
  jmxz_form& f = Work();
  // Entering a 100 x 100 size lets the element buttons open their panels.
  Size(f, "100", "100");
  struct Case {
    platform::CommandButton* button;
    platform::Frame* panel;
    platform::TextBox* first;
  };
  for (const Case c : {Case{f.rect_com, f.Frame2, f.w_text}, Case{f.circ_com, f.Frame3, f.d_text},
                       Case{f.tri_com, f.Frame_tri, f.width_tri}}) {
    c.button->Press();
    EXPECT_TRUE(c.panel->Visible());
    EXPECT_DOUBLE_EQ(c.panel->Top(), c.button->Top());
    EXPECT_DOUBLE_EQ(c.panel->Left(), c.button->Left() + 1.2 * 1455);
    const double k = f.chaScal, L = f.pic2->Left(), P = f.pic2->Top();
    // back_lab lies inside pic2, so the panel's form position is taken relative to pic2 (L and P)
    // and shifted 0.08L right and 0.3P down, then scaled by chaScal. At 800 x 600 the rectangle
    // panel's left is 172.5 + 1746 = 1918.5, and (1918.5 - 1656) * 500 / 8400 ≈ 15.6 units.
    EXPECT_NEAR(f.back_lab->Left(), (c.panel->Left() - 0.92 * L) * k, 1e-3);
    EXPECT_NEAR(f.back_lab->Top(), (c.panel->Top() - 0.7 * P) * k, 1e-3);
    EXPECT_NEAR(f.back_lab->Width(), c.panel->Width() * k, 1e-3);
    EXPECT_EQ(f.back_lab->BackColor(), RGB(100, 100, 100));
    EXPECT_TRUE(f.back_lab->Visible());
    EXPECT_TRUE(c.first->HasFocus());
    // While a panel is open, all six buttons are disabled but the bottom row stays active.
    for (platform::CommandButton* b : {f.lw_com, f.cal_com, f.rect_com, f.circ_com, f.sty_com, f.tri_com})
      EXPECT_FALSE(b->Enabled());
    EXPECT_TRUE(f.open_com->Enabled() && f.back_com->Enabled());
    // Esc closes both the panel and its shadow and enables the buttons again.
    Key(f, Qt::Key_Escape);
    EXPECT_FALSE(c.panel->Visible());
    EXPECT_FALSE(f.back_lab->Visible());
    EXPECT_TRUE(f.rect_com->Enabled() && f.cal_com->Enabled());
  }
}

TEST_F(WorkFormTest, SteelListEscAndEnter) {
  jmxz_form& f = Work();
  Size(f, "100", "100");
  f.sty_com->Press();
  EXPECT_TRUE(f.steel_list->Visible());
  // The list's left is 1.2 times the button's left, not an offset from it; unlike the panels, it
  // gets no grey shadow.
  EXPECT_DOUBLE_EQ(f.steel_list->Left(), 1.2 * f.sty_com->Left());
  EXPECT_DOUBLE_EQ(f.steel_list->Top(), f.sty_com->Top() + 495);
  EXPECT_FALSE(f.back_lab->Visible());
  EXPECT_FALSE(f.sty_com->Enabled());
  ASSERT_TRUE(f.steel_list->HasFocus());
  // Nothing is selected yet, so the Enter below must leave the list open.
  EXPECT_EQ(f.steel_list->ListIndex(), -1);
  Key(f, Qt::Key_Return);
  EXPECT_TRUE(f.steel_list->Visible()) << "Enter with nothing chosen does nothing";
  Key(f, Qt::Key_Escape);
  EXPECT_FALSE(f.steel_list->Visible());
  EXPECT_TRUE(f.sty_com->Enabled() && f.lw_com->Enabled());
}

// Back clears the counts and DataPresent and shows a fresh title form.
TEST_F(WorkFormTest, BackReturnsToTheTitleForm) {
  jmxz_form& f = Work();
  Size(f, "100", "100");
  // A rectangle is added so that Back has a nonzero count to clear.
  ASSERT_EQ(AddRect(10, 10, 20, 20, 1), "");
  f.back_com->Press();
  EXPECT_EQ(ElementLists.RectCount, 0);
  EXPECT_EQ(DataPresent, 0);
  EXPECT_TRUE(forms::kr312_form.Loaded());
  EXPECT_TRUE(forms::kr312_form->Visible());
  // Only unloaded forms are destroyed, so the work form's absence afterwards shows that Back
  // unloaded it.
  platform::DestroyUnloadedForms();
  EXPECT_FALSE(forms::jmxz_form.Loaded());
}

TEST_F(WorkFormTest, HelpSendsF1) {
  jmxz_form& f = Work();
  // Help works by sending F1 through the services, not by opening anything itself.
  f.help_com->Press();
  EXPECT_EQ(services.keys_sent, std::vector<std::string>{"{F1}"});
}

}  // namespace
}  // namespace section
