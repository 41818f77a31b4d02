/*
 * Tests for the critical-force form, driven through its widgets and a recording services fake.
 * Each test opens the shared form with Open, works it with the fixture's Press, ClickRow, Enter,
 * Esc, Section and Support helpers, and then checks the shared Module3 problem, widget state, the
 * message boxes in services.boxes, and the picture's draw_log. Module3 lives outside the form, so
 * every looping case first resets it to a default ColumnProblem. Those cases also call UnloadAll
 * at the end, so the next case loads a new form against a clean problem. The tests cover layout,
 * panel toggling, length and size entries, Esc restoring earlier choices, refused calculation and
 * help.
 */
#include "topics/column/ljl_form.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QImage>
#include <QTest>

#include "platform/qt/services.h"
#include "topics/column/forms.h"
#include "topics/column/mat_form.h"
#include "topics/column/test_support.h"
#include "topics/kit/draw_func.h"

namespace column {
namespace {

// Forty-seven nines is far above the single-precision maximum of about 3.4e38, so a box should
// refuse it as too large, not as zero or negative.
const char* const kDigits47 = "99999999999999999999999999999999999999999999999";

namespace df = kit::draw_func;
using platform::DrawCall;
using platform::DrawKind;
using platform::PictureBox;
using platform::RGB;

// The fixture adds only a shortcut for opening the form and a way to type keys; every other helper
// comes from the FormTest base.
class CriticalForceFormTest : public testing::FormTest {
 protected:
  // Showing the form runs its Load handler, and LoadClearsTheEntryFlags shows that this clears the
  // entry flags.
  static ljl_form& Open() { return Shown(forms::ljl_form); }
  // Keys typed into whatever has the focus.
  static void Type(ljl_form& f, const char* keys) {
    // Keys go to the window, not to a chosen box, so they reach whichever widget has the focus.
    // This lets a test check that typing replaces text the form left selected.
    for (const char* k = keys; *k; ++k) QTest::keyClick(f.windowHandle(), *k);
  }
};

// --- the frame ---------------------------------------------------------------

TEST_F(CriticalForceFormTest, FrameLayoutAt1024x768) {
  ljl_form& f = Open();
  // 1024 x 768 pixels at 15 units per pixel: 1024 * 15 = 15360 and 768 * 15 = 11520.
  const double W = 15360, H = 11520;
  const double bw = f.open_com->Width(), bh = f.open_com->Height();
  EXPECT_EQ(f.Width(), W);
  EXPECT_EQ(f.Height(), H);

  // The drawing area: 7/10 by 17/20 of the screen (as the picture reports
  // its size, in whole pixels), centred across, a third of the free height
  // above it.
  EXPECT_NEAR(f.pic2->Width(), 7 * W / 10, 15);
  EXPECT_NEAR(f.pic2->Height(), 17 * H / 20, 15);
  EXPECT_DOUBLE_EQ(f.pic2->Left(), (W - 7 * W / 10) / 2);
  // With H = 11520, the picture takes 9792, which leaves 1728 minus the button height. A third of
  // that goes above the picture.
  EXPECT_DOUBLE_EQ(f.pic2->Top(), (H - 17 * H / 20 - bh) / 3);
  const double pw = f.pic2->Width(), ph = f.pic2->Height(), pl = f.pic2->Left(), pt = f.pic2->Top();
  (void)pw;

  // Bottom row: five equal gaps across the width, the row as far below the
  // picture as the picture is below the top.
  platform::CommandButton* row[] = {f.open_com, f.sav_com, f.back_com, f.help_com};
  // Four buttons make five equal gaps: two outer ones and three between.
  const double g = (W - 4 * bw) / 5;
  double edge = 0;
  for (auto* b : row) {
    EXPECT_DOUBLE_EQ(b->Left() - edge, g);
    EXPECT_DOUBLE_EQ(b->Width(), bw);
    // The row's top is 2 * pt + ph, so the gap below the picture equals the gap above it.
    EXPECT_DOUBLE_EQ(b->Top(), 2 * pt + ph);
    edge = b->Left() + bw;
  }
  EXPECT_DOUBLE_EQ(W - edge, g);
  // The space below the row is also pt, within a pixel, so the free height is split into three
  // equal parts.
  EXPECT_NEAR(H - (f.open_com->Top() + bh), pt, 15) << "the free height in three";

  // Left margin: centred panel buttons below each other, 100 apart.
  const double th = f.typ_com->Height();
  EXPECT_DOUBLE_EQ(f.typ_com->Left(), (pl - f.typ_com->Width()) / 2);
  EXPECT_DOUBLE_EQ(f.sep_com->Left(), (pl - f.sep_com->Width()) / 2);
  EXPECT_DOUBLE_EQ(f.mat_com->Left(), (pl - f.mat_com->Width()) / 2);
  EXPECT_DOUBLE_EQ(f.typ_com->Top(), pt);
  EXPECT_DOUBLE_EQ(f.sep_com->Top(), pt + th + 100);
  EXPECT_DOUBLE_EQ(f.mat_com->Top(), pt + 2 * th + 200);

  // The calculate square: 0.9 of the margin (0.15 W), centred in it.
  const double side = 0.9 * pl;
  // The picture's left edge is the margin, (W - 0.7 W) / 2 = 0.15 W = 2304, so the square's side
  // is 2073.6.
  EXPECT_DOUBLE_EQ(side, 0.9 * 0.15 * W);
  EXPECT_DOUBLE_EQ(f.cal_com->Width(), side);
  EXPECT_DOUBLE_EQ(f.cal_com->Height(), side);
  EXPECT_NEAR(f.cal_com->Left(), (pl - side) / 2, 1e-9);
  EXPECT_DOUBLE_EQ(f.cal_com->Top(), ph - side);
  EXPECT_EQ(f.cal_com->Caption(), "求解");

  // Lists under their buttons, panels beside the lists.
  EXPECT_DOUBLE_EQ(f.List1->Top(), f.typ_com->Top() + th);
  EXPECT_DOUBLE_EQ(f.List1->Left() + f.List1->Width(), f.typ_com->Left() + f.typ_com->Width());
  EXPECT_DOUBLE_EQ(f.Frame1->Left(), f.List1->Left() + f.List1->Width());
  EXPECT_DOUBLE_EQ(f.List2->Top(), f.sep_com->Top() + th);
  EXPECT_DOUBLE_EQ(f.List2->Left(), f.sep_com->Left() + f.sep_com->Width() - f.List1->Width());
  EXPECT_DOUBLE_EQ(f.Frame2->Left(), f.List2->Left() + f.List2->Width());
  // 1332 is the height of the two-box size panel. BackdropLiesTenUnitsRightOfAndBelowItsPanel
  // shows a one-box panel at 888, two thirds of it.
  EXPECT_EQ(f.frame2_h, 1332);
  EXPECT_EQ(f.Frame1->Width(), 1692);
  EXPECT_EQ(f.Frame1->Height(), 855);

  // State 1 is a closed panel with a "(+)" caption and state 2 an open one with "(-)", as the
  // panel tests check.
  EXPECT_EQ(f.typ_i, 1);
  EXPECT_EQ(f.sep_i, 1);
  EXPECT_EQ(f.mat_i, 1);
  EXPECT_EQ(f.open_i, 1);
  EXPECT_EQ(f.l_text->Text(), "0");
  EXPECT_TRUE(f.Comdlg1.CancelError());
  for (auto* s : {f.sig_lab1, f.sig_lab2, f.sig_lab3, f.sig_lab4}) EXPECT_FALSE(s->Visible());
  EXPECT_EQ(f.sig_lab2->ForeColor(), RGB(146, 11, 250));
  EXPECT_EQ(f.sig_lab4->ForeColor(), RGB(146, 11, 250));
  EXPECT_EQ(f.sig_lab3->ForeColor(), RGB(255, 255, 255));
  EXPECT_EQ(f.sig_lab1->ForeColor(), platform::vbHighlightText);
  EXPECT_FALSE(f.List1->Visible());
  EXPECT_FALSE(f.List2->Visible());
}

// The size panels' units are as legible as the length panel's: their ink
// (pixels unlike the label's own background) is as wide and as high.
TEST_F(CriticalForceFormTest, TheSizeUnitsAreAsLegibleAsTheLengthUnit) {
  // Measures a label's ink. The colour at pixel (0,0) is taken as the background, and any pixel
  // whose summed channel difference from it is above 96 grows the bounding box. The result is that
  // box's size.
  const auto ink = [](platform::Label& label) {
    const QImage image = label.grab().toImage();
    const QColor back = image.pixelColor(0, 0);
    QRect box;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) + std::abs(c.blue() - back.blue()) > 96)
          box |= QRect(x, y, 1, 1);
      }
    return box.size();
  };
  ljl_form& f = Open();
  f.typ_com->Press();
  // Row 1 opens the length panel so its unit label Label1 can be measured. Esc then closes it
  // before the rectangle's size panel opens, where both unit labels are visible.
  ClickRow(f, *f.List1, 1);
  const QSize length_unit = ink(*f.Label1);
  Esc(f, *f.l_text);
  Section(f, 0);
  platform::Label* units[] = {f.Label2, f.Label5};
  for (platform::Label* unit : units) {
    EXPECT_EQ(unit->Caption(), "mm");
    const QSize size = ink(*unit);
    EXPECT_GE(size.width(), length_unit.width()) << size.width() << " x " << size.height();
    EXPECT_GE(size.height(), length_unit.height()) << size.width() << " x " << size.height();
  }
  // The panel picture is saved to the picture folder so it can be inspected by eye. The test only
  // requires the save to succeed.
  const QString path = QString::fromStdString(platform::testing::PictureFolder()) + "/dvq11_size_panel.png";
  EXPECT_TRUE(platform::testing::SavePng(*f.Frame2, path));
}

TEST_F(CriticalForceFormTest, LoadClearsTheEntryFlags) {
  Module3.LengthEntered = Module3.SectionEntered = Module3.MaterialEntered = true;
  Module3.ColumnLength = 2;
  Open();
  EXPECT_FALSE(Module3.LengthEntered);
  EXPECT_FALSE(Module3.SectionEntered);
  EXPECT_FALSE(Module3.MaterialEntered);
  // The flags were set before Open, so a passing test shows loading clears only the flags and
  // leaves the stored problem alone.
  EXPECT_EQ(Module3.ColumnLength, 2) << "the other fields keep their values";
}

// Each panel button opens its panel and disables the other panel buttons and calculate. The file,
// back and help buttons stay enabled. A second press closes the panel and re-enables them all.
TEST_F(CriticalForceFormTest, AnOpenPanelDisablesTheOtherPanelButtonsAndCalculate) {
  ljl_form& f = Open();
  struct Case {
    const char* name;
    platform::CommandButton* button;
    std::int16_t* state;
    platform::ListBox* list;
  };
  const Case cases[] = {{"压杆类型", f.typ_com, &f.typ_i, f.List1},
                        {"截面类型", f.sep_com, &f.sep_i, f.List2},
                        {"材料参数", f.mat_com, &f.mat_i, nullptr}};
  platform::CommandButton* panel_buttons[] = {f.typ_com, f.sep_com, f.mat_com, f.cal_com};
  platform::CommandButton* always[] = {f.open_com, f.sav_com, f.back_com, f.help_com};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.button->Press();
    EXPECT_EQ(*c.state, 2);
    EXPECT_EQ(c.button->Caption(), std::string(c.name) + "(-)");
    if (c.list) {
      EXPECT_TRUE(c.list->Visible());
    }
    for (auto* b : panel_buttons) EXPECT_EQ(b->Enabled(), b == c.button) << b->Caption();
    for (auto* b : always) EXPECT_TRUE(b->Enabled()) << b->Caption();

    // The material dialog disables the whole form; its cancel closes it.
    if (c.button == f.mat_com) {
      EXPECT_FALSE(f.Enabled());
      forms::mat_form->cancel_com->Press();
      EXPECT_TRUE(f.Enabled());
    } else {
      c.button->Press();
    }
    EXPECT_EQ(*c.state, 1);
    EXPECT_EQ(c.button->Caption(), std::string(c.name) + "(+)");
    if (c.list) {
      EXPECT_FALSE(c.list->Visible());
    }
    for (auto* b : panel_buttons) EXPECT_TRUE(b->Enabled()) << b->Caption();
  }
}

TEST_F(CriticalForceFormTest, ClosingAListWithItsButtonHidesItsPanelAndBackdrop) {
  ljl_form& f = Open();
  f.typ_com->Press();
  ClickRow(f, *f.List1, 1);
  ASSERT_TRUE(f.Frame1->Visible());
  ASSERT_TRUE(f.back_lab->Visible());
  // Closing with the panel's own button must also hide the backdrop label behind the open panel,
  // not only the list.
  f.typ_com->Press();
  EXPECT_FALSE(f.Frame1->Visible());
  EXPECT_FALSE(f.back_lab->Visible());
  EXPECT_FALSE(f.List1->Visible());

  f.sep_com->Press();
  ClickRow(f, *f.List2, 0);
  ASSERT_TRUE(f.Frame2->Visible());
  f.sep_com->Press();
  EXPECT_FALSE(f.Frame2->Visible());
  EXPECT_FALSE(f.back_lab->Visible());
  EXPECT_EQ(f.sep_com->Caption(), "截面类型(+)");
}

TEST_F(CriticalForceFormTest, BackdropLiesTenUnitsRightOfAndBelowItsPanel) {
  ljl_form& f = Open();
  // The backdrop is placed in the picture's sketch scale, 500 across. The frame's offset from the
  // picture, in form units, is scaled by 500 / pw, then moved 10 to the right and down. For
  // example, the 1692-wide Frame1 over a picture about 10752 wide gives a backdrop about 78.7
  // wide.
  auto expect_behind = [&](const platform::Frame& frame) {
    const double pw = f.pic2->Width();
    EXPECT_NEAR(f.back_lab->Width(), frame.Width() / pw * 500, 1e-9);
    EXPECT_NEAR(f.back_lab->Height(), frame.Height() / pw * 500, 1e-9);
    EXPECT_NEAR(f.back_lab->Left(), (frame.Left() - f.pic2->Left()) / pw * 500 + 10, 1e-9);
    EXPECT_NEAR(f.back_lab->Top(), (frame.Top() - f.pic2->Top()) / pw * 500 + 10, 1e-9);
    EXPECT_TRUE(f.back_lab->Visible());
    EXPECT_TRUE(frame.Visible());
    EXPECT_DOUBLE_EQ(f.pic2->ScaleWidth(), 500) << "in the sketch scale";
  };
  f.typ_com->Press();
  ClickRow(f, *f.List1, 2);
  EXPECT_DOUBLE_EQ(f.Frame1->Left(), f.typ_com->Left() + 1.1 * f.typ_com->Width());
  EXPECT_DOUBLE_EQ(f.Frame1->Top(), f.List1->Top());
  expect_behind(*f.Frame1);
  Esc(f, *f.l_text);
  EXPECT_FALSE(f.back_lab->Visible());

  // The size panel stands beside its row; one box makes it two thirds high.
  struct Row {
    int row;
    double height;
    bool lower_box;
  };
  // Rectangle (row 0) and tube (row 2) have two size boxes, so the panel is 1332 high. Circle and
  // triangle have one box and an 888-high panel.
  for (const Row r : {Row{0, 1332, true}, Row{1, 888, false}, Row{2, 1332, true}, Row{3, 888, false}}) {
    SCOPED_TRACE(r.row);
    Section(f, r.row);
    // The panel stands beside its own row: each row is a quarter of the list's height.
    EXPECT_DOUBLE_EQ(f.Frame2->Top(), f.List2->Top() + r.row * f.List2->Height() / 4);
    EXPECT_DOUBLE_EQ(f.Frame2->Height(), r.height);
    EXPECT_EQ(f.w_text->Visible(), r.lower_box);
    EXPECT_EQ(f.Label4->Visible(), r.lower_box);
    EXPECT_EQ(f.Label5->Visible(), r.lower_box);
    expect_behind(*f.Frame2);
    EXPECT_TRUE(f.b_text->HasFocus());
    Esc(f, *f.b_text);
  }
}

// --- entries -------------------------------------------------------------------

TEST_F(CriticalForceFormTest, LengthEntries) {
  struct Case {
    const char* typed;
    int answer;  // to the question, when asked
    const char* prompt;
    int buttons;
    bool accepted;
    float length;
    const char* drawn;
  };
  // A question box combines the question icon with Yes and No buttons. The queued answer decides
  // what the form does next.
  const int info = platform::vbInformation, ask = platform::vbQuestion + platform::vbYesNo;
  const Case cases[] = {
      {"3000", 0, "", 0, true, 3.0f, "3000mm"},
      {"50", platform::vbNo, "梁长可能太短，确认吗？", ask, false, 0, ""},
      {"50", platform::vbYes, "梁长可能太短，确认吗？", ask, true, 0.05f, "50mm"},
      {"99.5", platform::vbYes, "梁长可能太短，确认吗？", ask, true, 0.0995f, "99.5mm"},
      {"100", 0, "", 0, true, 0.1f, "100mm"},
      {"0", 0, "梁长应大于零！", info, false, 0, ""},
      {"-3", 0, "梁长应大于零！", info, false, 0, ""},
      {"abc", 0, "梁长应大于零！", info, false, 0, ""},
      {" 1200mm", 0, "", 0, true, 1.2f, " 1200mmmm"},
      {kDigits47, 0, "数值太大！", info, false, 0, ""},
      {"1e40", 0, "数值太大！", info, false, 0, ""},
      {"1e400", 0, "数值太大！", info, false, 0, ""},
      // Tested as stored: a length that vanishes in the single in m is 0.
      {"1e-50", 0, "梁长应大于零！", info, false, 0, ""},
      {"1e-43", 0, "梁长应大于零！", info, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Module3 = ColumnProblem{};
    ljl_form& f = Open();
    // Boxes shown while opening are dropped, so only the entry's own boxes are counted. A queued
    // answer is used by the confirmation question.
    services.boxes.clear();
    if (c.answer) services.answers.push_back(c.answer);
    f.typ_com->Press();
    ClickRow(f, *f.List1, 0);
    // The log is cleared after the panel opens, so the first call logged is the entered length
    // being printed.
    f.pic2->ClearDrawLog();
    Enter(f, *f.l_text, c.typed);
    if (*c.prompt) {
      ASSERT_EQ(services.boxes.size(), 1u);
      EXPECT_EQ(services.boxes[0].prompt, c.prompt);
      EXPECT_EQ(services.boxes[0].buttons, c.buttons);
      EXPECT_EQ(services.boxes[0].title, "");
    } else {
      EXPECT_TRUE(services.boxes.empty());
    }
    EXPECT_EQ(Module3.LengthEntered, c.accepted);
    EXPECT_EQ(Module3.ColumnLength, c.length);
    EXPECT_EQ(f.Frame1->Visible(), !c.accepted);
    EXPECT_EQ(f.List1->Visible(), !c.accepted);
    EXPECT_EQ(f.back_lab->Visible(), !c.accepted);
    EXPECT_EQ(f.typ_com->Caption(), c.accepted ? "压杆类型(+)" : "压杆类型(-)");
    EXPECT_EQ(f.typ_i, c.accepted ? 1 : 2);
    EXPECT_EQ(f.sep_com->Enabled(), c.accepted);
    if (c.accepted) {
      ASSERT_FALSE(f.pic2->draw_log.empty());
      EXPECT_EQ(f.pic2->draw_log[0].kind, DrawKind::Print);
      EXPECT_EQ(f.pic2->draw_log[0].text.toStdString(), c.drawn);
    } else {
      EXPECT_TRUE(f.pic2->draw_log.empty());
      // A refused entry keeps the box's text, keeps the focus and selects the whole text, so the
      // next keys overwrite it.
      EXPECT_EQ(f.l_text->Text(), c.typed) << "the box keeps its text";
      EXPECT_TRUE(f.l_text->HasFocus()) << "and the focus";
      EXPECT_EQ(f.l_text->SelStart(), 0) << "with the text selected, so typing replaces it";
      EXPECT_EQ(f.l_text->SelLength(), static_cast<int>(std::string(c.typed).size()));
    }
    platform::testing::UnloadAll();
  }
}

TEST_F(CriticalForceFormTest, SupportTypesSetTheirLengthCoefficient) {
  ljl_form& f = Open();
  // Rows 0 to 3 set a length coefficient of 2, 1, 0.7 and 0.5.
  const double mu[] = {2, 1, 0.7, 0.5};
  std::optional<double> before;
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    f.typ_com->Press();
    ClickRow(f, *f.List1, row);
    EXPECT_EQ(Module3.LengthCoefficient, mu[row]);
    // Each click keeps the coefficient it replaces. Before the first click there is none, so the
    // kept value is empty.
    EXPECT_EQ(Module3.LengthCoefficientKept, before);
    EXPECT_EQ(f.l_text->Text(), "0");
    EXPECT_TRUE(f.l_text->HasFocus());
    EXPECT_EQ(f.l_text->SelStart(), 0) << "the whole text is selected";
    EXPECT_EQ(f.l_text->SelLength(), 1);
    // Choosing a support type leaves LengthEntered as the previous Enter set it, so it is false
    // only for the first row.
    EXPECT_EQ(Module3.LengthEntered, row > 0) << "the choice leaves the length as it was";
    Enter(f, *f.l_text, "2000");
    before = Module3.LengthCoefficient;
  }
}

TEST_F(CriticalForceFormTest, TypingReplacesTheSelectedText) {
  ljl_form& f = Open();
  f.typ_com->Press();
  ClickRow(f, *f.List1, 3);
  // The row click leaves "0" selected in the length box, so typing "4500" replaces it and gives
  // 4.5 m.
  Type(f, "4500");
  QTest::keyClick(f.windowHandle(), Qt::Key_Return);
  EXPECT_EQ(Module3.ColumnLength, 4.5f);
  Section(f, 0);
  Type(f, "40");
  QTest::keyClick(f.windowHandle(), Qt::Key_Return);
  ASSERT_TRUE(f.w_text->HasFocus());
  // An accepted width moves the focus to the height box, whose "0" is selected whole.
  EXPECT_EQ(f.w_text->SelLength(), 1);
  Type(f, "60");
  QTest::keyClick(f.windowHandle(), Qt::Key_Return);
  EXPECT_EQ(Module3.Dim1, 0.04f);
  EXPECT_EQ(Module3.Dim2, 0.06f);
}

TEST_F(CriticalForceFormTest, SizeEntries) {
  struct Step {
    // The upper box is width, diameter, outer diameter or side; the lower box is height or inner
    // diameter.
    char box;  // 'b' upper, 'w' lower
    const char* typed;
    const char* prompt;  // "" when accepted
  };
  struct Case {
    const char* what;
    int row;
    std::vector<Step> steps;
    float dim1, dim2;
    bool entered;
    bool panel_open;
  };
  const Case cases[] = {
      {"rectangle width then height", 0, {{'b', "40", ""}, {'w', "60", ""}}, 0.04f, 0.06f, true, false},
      {"rectangle height then width", 0, {{'w', "60", ""}, {'b', "40", ""}}, 0.04f, 0.06f, true, false},
      {"rectangle width only", 0, {{'b', "40", ""}}, 0.04f, 0, false, true},
      {"rectangle width zero", 0, {{'b', "0", "宽度不能为零！"}}, 0, 0, false, true},
      {"rectangle height negative", 0, {{'b', "40", ""}, {'w', "-6", "高度应大于零！"}}, 0.04f, 0, false, true},
      {"circle", 1, {{'b', "30", ""}}, 0, 0.03f, true, false},
      {"circle zero", 1, {{'b', "0", "半径不能为零！"}}, 0, 0, false, true},
      {"tube", 2, {{'b', "50", ""}, {'w', "30", ""}}, 0.05f, 0.03f, true, false},
      {"tube inner above outer", 2, {{'b', "50", ""}, {'w', "60", "内径应小于外径"}}, 0.05f, 0, false, true},
      {"tube inner equal to outer", 2, {{'b', "50", ""}, {'w', "50", "内径应小于外径"}}, 0.05f, 0, false, true},
      {"tube inner first is not compared", 2, {{'w', "60", ""}}, 0, 0.06f, false, true},
      // An inner diameter taken first keeps the outer one above it.
      {"tube outer below an inner taken first", 2, {{'w', "60", ""}, {'b', "50", "内径应小于外径"}}, 0, 0.06f, false,
       true},
      {"tube outer equal to an inner taken first", 2, {{'w', "50", ""}, {'b', "50", "内径应小于外径"}}, 0, 0.05f,
       false, true},
      {"tube inner first, then the outer above it", 2, {{'w', "30", ""}, {'b', "50", ""}}, 0.05f, 0.03f, true, false},
      {"rectangle width twice is no height", 0, {{'b', "40", ""}, {'b', "50", ""}}, 0.05f, 0, false, false},
      {"rectangle height twice is no width", 0, {{'w', "60", ""}, {'w', "70", ""}}, 0, 0.07f, false, false},
      {"width too large", 0, {{'b', kDigits47, "数值太大！"}}, 0, 0, false, true},
      {"width beyond any number", 0, {{'b', "1e400", "数值太大！"}}, 0, 0, false, true},
      {"height too large", 0, {{'b', "40", ""}, {'w', "1e40", "数值太大！"}}, 0.04f, 0, false, true},
      {"diameter too large", 1, {{'b', "-1e400", "数值太大！"}}, 0, 0, false, true},
      {"tube inner too large", 2, {{'b', "50", ""}, {'w', "1e42", "数值太大！"}}, 0.05f, 0, false, true},
      {"tube outer too large, inner taken", 2, {{'b', "1e400", "数值太大！"}, {'w', "30", ""}}, 0, 0.03f, false, true},
      {"tube outer zero", 2, {{'b', "0", "外径不能为零！"}}, 0, 0, false, true},
      // Sizes are tested as stored, in single precision and m.
      {"width vanishing as stored", 0, {{'b', "1e-50", "宽度不能为零！"}}, 0, 0, false, true},
      {"height vanishing as stored", 0, {{'b', "40", ""}, {'w', "1e-44", "高度应大于零！"}}, 0.04f, 0, false, true},
      {"diameter vanishing as stored", 1, {{'b', "1e-50", "半径不能为零！"}}, 0, 0, false, true},
      {"side vanishing as stored", 3, {{'b', "1e-50", "边长不能为零！"}}, 0, 0, false, true},
      {"tube inner equal to outer as stored", 2, {{'b', "50.0000001", ""}, {'w', "50", "内径应小于外径"}}, 0.05f, 0,
       false, true},
      {"tube inner zero", 2, {{'b', "50", ""}, {'w', "0", "内径应大于零！"}}, 0.05f, 0, false, true},
      {"triangle", 3, {{'b', "20", ""}}, 0, 0.02f, true, false},
      {"triangle zero", 3, {{'b', "abc", "边长不能为零！"}}, 0, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Module3 = ColumnProblem{};
    ljl_form& f = Open();
    Section(f, c.row);
    // The section code is the row plus one: row 0 is 1, row 3 is 4.
    EXPECT_EQ(Module3.SectionType, c.row + 1);
    for (const Step& s : c.steps) {
      services.boxes.clear();
      platform::TextBox& box = s.box == 'b' ? *f.b_text : *f.w_text;
      Enter(f, box, s.typed);
      if (*s.prompt) {
        ASSERT_EQ(services.boxes.size(), 1u) << s.typed;
        EXPECT_EQ(services.boxes[0].prompt, s.prompt);
        const bool first_box = s.box == 'b';
        // The upper box's refusals are critical and titled "数据错误"; the lower box's are
        // informational with no title.
        EXPECT_EQ(services.boxes[0].buttons, first_box ? platform::vbCritical : platform::vbInformation);
        EXPECT_EQ(services.boxes[0].title, first_box ? "数据错误" : "");
        EXPECT_TRUE(box.HasFocus());
        EXPECT_EQ(box.Text(), s.typed);
        EXPECT_EQ(box.SelStart(), 0) << "the refused text is selected whole";
        EXPECT_EQ(box.SelLength(), static_cast<int>(std::string(s.typed).size()));
      } else {
        EXPECT_TRUE(services.boxes.empty()) << s.typed;
      }
    }
    EXPECT_EQ(Module3.Dim1, c.dim1);
    EXPECT_EQ(Module3.Dim2, c.dim2);
    EXPECT_EQ(Module3.SectionEntered, c.entered);
    EXPECT_EQ(f.Frame2->Visible(), c.panel_open);
    EXPECT_EQ(f.List2->Visible(), c.panel_open);
    EXPECT_EQ(f.back_lab->Visible(), c.panel_open);
    EXPECT_EQ(f.sep_i, c.panel_open ? 2 : 1);
    EXPECT_EQ(f.sep_com->Caption(), c.panel_open ? "截面类型(-)" : "截面类型(+)");
    EXPECT_EQ(f.typ_com->Enabled(), !c.panel_open);
    EXPECT_EQ(f.cal_com->Enabled(), !c.panel_open);
    platform::testing::UnloadAll();
  }
}

// The inner-diameter box compares with the outer diameter the upper box took
// in this panel, whatever that box shows now; before one is taken (a size
// left by another section is none) the inner one is taken first. A tube so
// entered is whole once its outer diameter is taken above it.
TEST_F(CriticalForceFormTest, TheInnerDiameterIsComparedWithTheOuterOneTaken) {
  struct Case {
    const char* what;
    // Each setup ends with the tube panel open, and some also leave text in the outer box that was
    // never entered.
    void (*before)(ljl_form& f);  // ends in the tube's panel
    const char* prompt;           // at 内径 40; "" when taken
  } cases[] = {
      {"outer 30 taken, its box then showing 50",
       [](ljl_form& f) {
         Section(f, 2);
         Enter(f, *f.b_text, "30");
         // The stored outer diameter is 0.03 although the box now shows 50, so an inner diameter
         // of 40 is refused.
         f.b_text->SetText("50");
       },
       "内径应小于外径"},
      {"outer 50 taken, its box then showing 30",
       [](ljl_form& f) {
         Section(f, 2);
         Enter(f, *f.b_text, "50");
         f.b_text->SetText("30");
       },
       ""},
      {"outer 30 typed but not taken",
       [](ljl_form& f) {
         Section(f, 2);
         f.b_text->SetText("30");
       },
       ""},
      {"after a rectangle 30 x 60",
       [](ljl_form& f) {
         Section(f, 0);
         Enter(f, *f.b_text, "30");
         Enter(f, *f.w_text, "60");
         // The rectangle's 0.03 stays in Dim1. Choosing the tube resets tube_n, so that value does
         // not count as an outer diameter taken, and the inner diameter is taken first.
         Section(f, 2);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Module3 = ColumnProblem{};
    ljl_form& f = Open();
    c.before(f);
    // The stored outer diameter is captured so a refusal can be shown to leave it unchanged.
    const float outer = Module3.Dim1;
    services.boxes.clear();
    Enter(f, *f.w_text, "40");
    if (*c.prompt) {
      ASSERT_EQ(services.boxes.size(), 1u);
      EXPECT_EQ(services.boxes[0].prompt, c.prompt);
      EXPECT_TRUE(f.w_text->HasFocus());
      EXPECT_EQ(Module3.Dim1, outer);
      EXPECT_EQ(Module3.Dim2, 0);
      EXPECT_FALSE(Module3.SectionEntered);
    } else {
      EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
      EXPECT_EQ(Module3.Dim2, 0.04f);
      // The panel is still open only when no outer diameter has been taken yet, so 50 completes
      // the tube above the inner 40.
      if (f.Frame2->Visible()) Enter(f, *f.b_text, "50");
      EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
      EXPECT_EQ(Module3.Dim1, 0.05f);
      EXPECT_EQ(Module3.Dim2, 0.04f);
      EXPECT_TRUE(Module3.SectionEntered);
      EXPECT_FALSE(f.Frame2->Visible());
    }
    platform::testing::UnloadAll();
  }
}

TEST_F(CriticalForceFormTest, AcceptedSizeMovesTheFocusToTheOtherBox) {
  ljl_form& f = Open();
  Section(f, 2);
  Enter(f, *f.b_text, "50");
  EXPECT_TRUE(f.w_text->HasFocus());
  // An inner 80 is above the outer 50, so it is refused and the focus stays in the inner box.
  Enter(f, *f.w_text, "80");  // refused: stays
  EXPECT_TRUE(f.w_text->HasFocus());
  f.w_text->SetFocus();
  Enter(f, *f.w_text, "30");
  EXPECT_FALSE(f.Frame2->Visible());
  // The outer and the inner diameter were both accepted, making two sizes.
  EXPECT_EQ(f.tube_n, 2);
  // Height first: the focus goes up to the width box.
  Section(f, 0);
  f.w_text->SetFocus();
  // A height taken first moves the focus up to the width box, and one size has been counted.
  Enter(f, *f.w_text, "60");
  EXPECT_TRUE(f.b_text->HasFocus());
  EXPECT_EQ(f.rect_n, 1);
}

TEST_F(CriticalForceFormTest, EscInTheLengthBoxRestoresThePreviousSupportTypesSketch) {
  ljl_form& f = Open();
  Support(f, 2, "3000");  // type C
  f.typ_com->Press();
  ClickRow(f, *f.List1, 0);  // type A
  EXPECT_EQ(Module3.LengthCoefficient, 2);
  Esc(f, *f.l_text);
  // Choosing type A kept 0.7, and Esc puts that kept value back as it was, not the 2 of the
  // choice.
  EXPECT_EQ(Module3.LengthCoefficient, 0.7) << "exactly the value it had";
  EXPECT_TRUE(Module3.LengthEntered);
  EXPECT_FALSE(f.Frame1->Visible());
  EXPECT_FALSE(f.List1->Visible());
  EXPECT_FALSE(f.back_lab->Visible());
  EXPECT_EQ(f.typ_i, 1);
  EXPECT_EQ(f.typ_com->Caption(), "压杆类型(+)");
  EXPECT_TRUE(f.sep_com->Enabled());

  // The redrawn sketch is ColumnDraw's: the type C column with its stored length.
  const auto after_esc = testing::SinceCls(f.pic2->draw_log);
  f.pic2->Cls();
  f.ColumnDraw();
  // After Esc the picture must show exactly the calls ColumnDraw makes for the stored problem,
  // counted from the last Cls.
  testing::ExpectSameCalls(after_esc, testing::SinceCls(f.pic2->draw_log), "Esc redraws the column");
  const auto& esc_part = after_esc;
  bool slide = false, rollers = false, text = false;
  for (const DrawCall& c : esc_part) {
    // Only the last printed text counts, and it must be the stored length with its leading space.
    if (c.kind == DrawKind::Print) text = c.text == " 3000mm";
    if (c.kind == DrawKind::Circle) rollers = true;
    if (c.kind == DrawKind::Box) slide = true;
  }
  EXPECT_TRUE(rollers) << "type C has rollers on top";
  EXPECT_FALSE(slide);
  EXPECT_TRUE(text);
}

TEST_F(CriticalForceFormTest, EscInTheListClosesIt) {
  ljl_form& f = Open();
  f.typ_com->Press();
  f.List1->SetFocus();
  // Esc in the list reaches List1_KeyPress, which hides the panels and sets the type button back
  // to closed.
  QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(f.List1->Visible());
  EXPECT_EQ(f.typ_i, 1);
  EXPECT_EQ(f.typ_com->Caption(), "压杆类型(+)");
  EXPECT_TRUE(f.sep_com->Enabled());
}

TEST_F(CriticalForceFormTest, EscInASizeBoxRestoresTheSectionAsItWas) {
  ljl_form& f = Open();
  Section(f, 1);
  Enter(f, *f.b_text, "30");  // circle, entered
  Section(f, 0);
  // Choosing the rectangle kept the circle's code, 2, as the section to restore.
  EXPECT_EQ(Module3.SectionTypeKept, 2);
  Enter(f, *f.b_text, "40");  // a width, then cancel
  Esc(f, *f.w_text);
  EXPECT_EQ(Module3.SectionType, 2);
  // Esc brings back the section code and the circle's diameter in Dim2, and the rectangle's width
  // does not survive. The section stays entered.
  EXPECT_EQ(Module3.Dim1, 0) << "the width accepted meanwhile goes with its rectangle";
  EXPECT_EQ(Module3.Dim2, 0.03f);
  EXPECT_TRUE(Module3.SectionEntered);
  EXPECT_FALSE(f.Frame2->Visible());
  EXPECT_EQ(f.sep_com->Caption(), "截面类型(+)");
  // Redrawn as the circle it was.
  const auto after = testing::SinceCls(f.pic2->draw_log);
  bool circle = false, text = false;
  for (const DrawCall& c : after) {
    if (c.kind == DrawKind::Circle) circle = true;
    // The circle's 0.03 m is printed as " 30mm", and no rectangle box may appear.
    if (c.kind == DrawKind::Print) text = c.text == " 30mm";
    EXPECT_NE(c.kind, DrawKind::Box) << "no rectangle";
  }
  EXPECT_TRUE(circle);
  EXPECT_TRUE(text);

  // Esc right after the first section choice restores no section at all.
  platform::testing::UnloadAll();
  Module3 = ColumnProblem{};
  ljl_form& g = Open();
  Section(g, 3);
  Esc(g, *g.b_text);
  // On a fresh problem the kept section is 0, so Esc after the first choice leaves no section and
  // nothing is drawn after the clear.
  EXPECT_EQ(Module3.SectionType, 0);
  EXPECT_TRUE(testing::SinceCls(g.pic2->draw_log).empty());
}

TEST_F(CriticalForceFormTest, CalculateRefusesUntilEverythingIsEntered) {
  ljl_form& f = Open();
  Support(f, 1, "3000");
  Section(f, 1);
  // The support and the circle are entered but the material never is, so calculation has to
  // refuse.
  Enter(f, *f.b_text, "40");
  services.boxes.clear();
  f.pic2->ClearDrawLog();
  f.cal_com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "请输入全部数据！");
  EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
  EXPECT_EQ(services.boxes[0].title, "运行错误");
  // The refusal happens before the picture is cleared or redrawn, so the log stays empty.
  EXPECT_TRUE(f.pic2->draw_log.empty());
}

TEST_F(CriticalForceFormTest, HelpSendsF1) {
  // The help path holds a Windows-style "\..\" step. The test expects it resolved against the
  // folder before it, so "dvq11" drops out of the path that is shown.
  platform::SetHelpFile("/nowhere/dvq11\\..\\dvq.hlp");
  ljl_form& f = Open();
  f.help_com->Press();
  // Help works by sending the F1 key, and exactly one help file is opened.
  EXPECT_EQ(services.keys_sent, std::vector<std::string>{"{F1}"});
  ASSERT_EQ(services.help_shown.size(), 1u);
  EXPECT_EQ(services.help_shown[0], "/nowhere/dvq.hlp");
}

}  // namespace
}  // namespace column
