/*
 * Tests the title menu through its real window with simulated pointer moves and clicks. The tests
 * cover the layout on a 1024 x 768 screen in twips, the bullets drawn beside each caption, and the
 * hover lighting of the power glyph and of the captions, with the counters that allow one lighting
 * per visit. They also cover the state set at load, and the clicks that open a work form, return
 * from it or end the program. Each test works on the program's single global title form.
 */
#include "topics/column/kr40_form.h"

#include <gtest/gtest.h>

#include <QTest>

#include "platform/qt/services.h"
#include "platform/qt/units.h"
#include "topics/column/forms.h"
#include "topics/column/ljl_form.h"
#include "topics/column/test_support.h"

namespace column {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::RGB;
using Title = kit::TitleMenuForm;

class TitleFormTest : public testing::FormTest {
 protected:
  // Shows the global forms::kr40_form and returns it; the tests never build a form object of their
  // own.
  static kr40_form& Open() { return Shown(forms::kr40_form); }
  // Moves the pointer to a pixel of the form's window.
  static void MoveTo(kr40_form& f, QPoint p) { QTest::mouseMove(f.windowHandle(), p); }
  // The window point at the centre of a label's widget, used for both pointer moves and clicks.
  static QPoint Over(kr40_form& f, const platform::Label& lab) { return testing::CentreIn(f, *lab.Widget()); }
};

TEST_F(TitleFormTest, LayoutAt1024x768) {
  kr40_form& f = Open();
  // 15360 x 11520 twips is 1024 x 768 pixels at 15 twips per pixel.
  const double W = 15360, H = 11520;
  EXPECT_EQ(f.Left(), 0);
  EXPECT_EQ(f.Top(), 0);
  EXPECT_EQ(f.Width(), W);
  EXPECT_EQ(f.Height(), H);
  // The picture: four fifths of the screen, centred (sizes as the picture
  // reports them, whole pixels).
  EXPECT_EQ(f.Pic1->Left(), 1536);
  EXPECT_EQ(f.Pic1->Top(), 1152);
  // 12288 = 15360 × 4/5 and 9216 = 11520 × 4/5. A tolerance of 15 twips allows one pixel of
  // rounding. The left and top margins of 1536 and 1152, a tenth of each side, are exact.
  EXPECT_NEAR(f.Pic1->Width(), 12288, 15);
  EXPECT_NEAR(f.Pic1->Height(), 9216, 15);
  // Later positions are computed from the picture's reported size and top, so they stay exact even
  // after that size was rounded.
  const double PW = f.Pic1->Width(), PH = f.Pic1->Height(), PT = f.Pic1->Top();

  EXPECT_EQ(f.Label1->Caption(), "压杆稳定问题的计算机分析");
  EXPECT_EQ(f.label1_b->Caption(), f.Label1->Caption());
  // The title sits a sixth of the picture height down and is centred across the picture width. Its
  // red copy is offset 20 twips right and down from the yellow label.
  EXPECT_DOUBLE_EQ(f.Label1->Top(), PH / 6);
  EXPECT_DOUBLE_EQ(f.label1_b->Top(), PH / 6 + 20);
  EXPECT_DOUBLE_EQ(f.Label1->Left(), (PW - f.Label1->Width()) / 2);
  EXPECT_DOUBLE_EQ(f.label1_b->Left(), f.Label1->Left() + 20);
  EXPECT_EQ(f.Label1->ForeColor(), RGB(255, 255, 0));
  EXPECT_EQ(f.label1_b->ForeColor(), RGB(255, 0, 0));

  // The staircase: two caption heights apart, each a third of the first
  // caption's width further left, offset copies 20 right and down.
  const char* captions[] = {"临界力计算", "稳定校核", "截面设计"};
  platform::Label* base[] = {&f.Label2, &f.Label3, &f.Label4};
  platform::Label* copy[] = {&f.Label2_b, &f.label3_b, &f.label4_b};
  const double h = f.Label2.Height(), w = f.Label2.Width();
  EXPECT_GT(h, 0);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(captions[i]);
    EXPECT_EQ(base[i]->Caption(), captions[i]);
    EXPECT_EQ(copy[i]->Caption(), captions[i]);
    // Caption i sits at three times the picture top plus i caption-pairs of height: with PT 1152
    // the first caption is at 3456, and the next ones follow 2h apart.
    EXPECT_DOUBLE_EQ(base[i]->Top(), 3 * PT + i * 2 * h);
    // Each row moves a third of the first caption's width further left, which makes the staircase.
    EXPECT_DOUBLE_EQ(base[i]->Left(), PW / 2 - i * w / 3);
    EXPECT_DOUBLE_EQ(copy[i]->Left(), base[i]->Left() + 20);
    EXPECT_DOUBLE_EQ(copy[i]->Top(), base[i]->Top() + 20);
    EXPECT_EQ(base[i]->ForeColor(), RGB(0, 255, 0));
    EXPECT_EQ(copy[i]->ForeColor(), RGB(0, 0, 0));
  }

  // The power glyph's hot spot is a 500-twip square whose corner is 750 twips in from the form's
  // bottom-right corner.
  EXPECT_EQ(f.Label5->Left(), W - 750);
  EXPECT_EQ(f.Label5->Top(), H - 750);
  EXPECT_EQ(f.Label5->Width(), 500);
  EXPECT_EQ(f.Label5->Height(), 500);
  // Both hover counters start at 0 after load; the tests below show they become 1 only after the
  // pointer crosses the background.
  EXPECT_EQ(f.glyph_n, 0);
  EXPECT_EQ(f.menu_n, 0);
}

TEST_F(TitleFormTest, EachCaptionHasABulletWithAShadow) {
  kr40_form& f = Open();
  const auto& log = f.Pic1->draw_log;
  // Two circles for each caption, shadow first, in caption order.
  ASSERT_EQ(log.size(), 6u);
  const platform::Label* base[] = {&f.Label2, &f.Label3, &f.Label4};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const double x = base[i]->Left(), y = base[i]->Top(), h = base[i]->Height();
    const DrawCall& shadow = log[2 * i];
    const DrawCall& disc = log[2 * i + 1];
    EXPECT_EQ(shadow.kind, DrawKind::Circle);
    // The disc is centred one caption height left of the caption at its vertical middle, with a
    // radius of a third of that height. The black shadow is the same circle moved 40 twips up and
    // left.
    EXPECT_DOUBLE_EQ(shadow.x1, x - h - 40);
    EXPECT_DOUBLE_EQ(shadow.y1, y + h / 2 - 40);
    EXPECT_DOUBLE_EQ(shadow.radius, h / 3);
    EXPECT_EQ(shadow.color, RGB(0, 0, 0));
    EXPECT_EQ(shadow.pen.fill_color, RGB(0, 0, 0));
    EXPECT_EQ(disc.kind, DrawKind::Circle);
    EXPECT_DOUBLE_EQ(disc.x1, x - h);
    EXPECT_DOUBLE_EQ(disc.y1, y + h / 2);
    EXPECT_DOUBLE_EQ(disc.radius, h / 3);
    EXPECT_EQ(disc.color, RGB(99, 243, 3));
    EXPECT_EQ(disc.pen.fill_color, RGB(99, 243, 253));
    for (const DrawCall* c : {&shadow, &disc}) {
      EXPECT_EQ(c->pen.fill_style, platform::vbFSSolid);
      EXPECT_EQ(c->pen.draw_width, 2);
    }
  }
}

// The glyph drawn on the form since the log was cleared: "" none, "rest", "lit".
std::string GlyphDrawn(kr40_form& f) {
  const auto& log = f.draw_log;
  if (log.empty()) return "";
  // A redraw is exactly five calls: clear, shadow circle, vertical line, symbol circle, bar. The
  // symbol's distance d from the right and bottom edges tells the state.
  const double W = f.Width(), H = f.Height();
  EXPECT_EQ(log.size(), 5u);
  // The EXPECT records the failure, and the early return keeps the indexing below from running
  // past a shorter log.
  if (log.size() != 5u) return "?";
  EXPECT_EQ(log[0].kind, DrawKind::Cls);
  const DrawCall& shadow = log[1];
  EXPECT_EQ(shadow.kind, DrawKind::Circle);
  EXPECT_EQ(shadow.x1, W - 450);
  EXPECT_EQ(shadow.y1, H - 450);
  EXPECT_EQ(shadow.color, RGB(80, 80, 80));
  EXPECT_EQ(log[2].kind, DrawKind::Line);
  EXPECT_EQ(log[2].x1, W - 450);
  EXPECT_EQ(log[2].y1, H - 600);
  EXPECT_EQ(log[2].y2, H - 300);
  const DrawCall& symbol = log[3];
  const DrawCall& bar = log[4];
  EXPECT_EQ(symbol.color, RGB(200, 0, 0));
  EXPECT_EQ(bar.color, RGB(200, 0, 0));
  EXPECT_EQ(symbol.radius, 200);
  EXPECT_EQ(symbol.pen.draw_width, 5);
  EXPECT_EQ(symbol.pen.fill_style, platform::vbFSTransparent);
  const double d = W - symbol.x1;
  EXPECT_EQ(H - symbol.y1, d);
  EXPECT_EQ(bar.x1, symbol.x1);
  EXPECT_EQ(bar.y1, symbol.y1 - 150);
  EXPECT_EQ(bar.y2, symbol.y1 + 150);
  // On a form 15360 wide, a symbol at x 14860 gives d = 500, which is "rest"; x 14810 would give
  // 550, which is "lit".
  if (d == 500) return "rest";
  if (d == 550) return "lit";
  return "?";
}

TEST_F(TitleFormTest, PowerGlyphLightsOnTheFirstMoveOverItOncePerVisit) {
  kr40_form& f = Open();
  // The load draws the resting glyph without clearing.
  ASSERT_EQ(f.draw_log.size(), 4u);
  EXPECT_EQ(f.draw_log[2].x1, f.Width() - 500);

  // hot2 is five pixels (75 twips) from the centre, still well inside the 500-twip square.
  const QPoint background(30, 30), hot = Over(f, *f.Label5), hot2 = hot + QPoint(5, 5);
  struct Step {
    const char* what;
    QPoint at;
    const char* drawn;
    int glyph_n;
  };
  // glyph_n is 1 once the glyph has been drawn at rest over the background and 0 once it is lit.
  // Each state draws only when it changes, so further moves in the same region draw nothing.
  const Step steps[] = {
      {"first move over the background", background, "rest", 1},
      {"again over the background", background + QPoint(3, 0), "", 1},
      {"onto the hot spot", hot, "lit", 0},
      {"inside the hot spot", hot2, "", 0},
      {"back onto the background", background, "rest", 1},
      {"onto the hot spot again", hot, "lit", 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Clearing the log before each move makes GlyphDrawn report only what that one move drew.
    f.ClearDrawLog();
    MoveTo(f, s.at);
    EXPECT_EQ(GlyphDrawn(f), s.drawn);
    EXPECT_EQ(f.glyph_n, s.glyph_n);
  }
}

TEST_F(TitleFormTest, HotSpotReachedStraightAfterLoadStaysUnlit) {
  kr40_form& f = Open();
  f.ClearDrawLog();
  // glyph_n is still 0 from the load, so the hot spot does not light: lighting needs a move over
  // the background first.
  MoveTo(f, Over(f, *f.Label5));
  EXPECT_EQ(GlyphDrawn(f), "");
  EXPECT_EQ(f.glyph_n, 0);
}

TEST_F(TitleFormTest, CaptionsLightOncePerVisitOfThePicture) {
  kr40_form& f = Open();
  const QPoint picture = testing::CentreIn(f, *f.Pic1) + QPoint(0, 250);  // below the captions
  platform::Label* base[] = {&f.Label2, &f.Label3, &f.Label4};
  platform::Label* copy[] = {&f.Label2_b, &f.label3_b, &f.label4_b};
  // "load", "rest" or "lit" for each caption.
  auto colours = [&] {
    std::string out;
    for (int i = 0; i < 3; ++i) {
      const auto b = base[i]->ForeColor(), c = copy[i]->ForeColor();
      // The two labels of a caption together tell the state apart, using the base form's colour
      // pairs for load, rest and lit.
      if (b == Title::kLoadBase && c == Title::kLoadOffset)
        out += "load ";
      else if (b == Title::kRestBase && c == Title::kRestOffset)
        out += "rest ";
      else if (b == Title::kLitBase && c == Title::kLitOffset)
        out += "lit ";
      else
        out += "? ";
    }
    return out;
  };
  struct Step {
    const char* what;
    QPoint at;
    const char* colours;
    int menu_n;
  };
  // A move over the picture sets menu_n to 1 and repaints all three captions at rest. Lighting a
  // caption sets menu_n to 0. A second caption reached without crossing the picture therefore
  // stays unlit, so one caption lights per visit.
  const Step steps[] = {
      {"caption before the picture was visited", Over(f, *copy[0]), "load load load ", 0},
      {"first move over the picture", picture, "rest rest rest ", 1},
      {"onto caption 1", Over(f, *copy[0]), "lit rest rest ", 0},
      {"straight on to caption 2", Over(f, *copy[1]), "lit rest rest ", 0},
      {"across the picture", picture, "rest rest rest ", 1},
      {"onto caption 2", Over(f, *copy[1]), "rest lit rest ", 0},
      {"across the picture to caption 3", picture, "rest rest rest ", 1},
      {"caption 3", Over(f, *copy[2]), "rest rest lit ", 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    MoveTo(f, s.at);
    EXPECT_EQ(colours(), s.colours);
    EXPECT_EQ(f.menu_n, s.menu_n);
  }
}

TEST_F(TitleFormTest, LoadSetsHelpFileAndProgramState) {
  // A non-blank name set beforehand shows that the load resets it.
  Module3.BeamName = "No.20a";
  kr40_form& f = Open();
  (void)f;
  EXPECT_EQ(Module3.BeamName, " ");
  EXPECT_EQ(Module3.AppDir, platform::AppPath());
  // The load points the help file at dvq.hlp in the folder above the application's own.
  EXPECT_EQ(platform::HelpFile(), platform::AppPath() + "\\..\\dvq.hlp");
}

TEST_F(TitleFormTest, CriticalForceCaptionOpensTheWorkFormAndBackReturns) {
  // All three entry flags are set beforehand, so the check below shows that opening the work form
  // clears them.
  Module3.LengthEntered = Module3.SectionEntered = Module3.MaterialEntered = true;
  kr40_form& f = Open();
  QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, Over(f, f.Label2_b));
  EXPECT_EQ(Module3.CalcMode, 0);
  // Once the work form shows, the title form is unloaded, not merely hidden.
  EXPECT_FALSE(forms::kr40_form.Loaded());
  ASSERT_TRUE(forms::ljl_form.Loaded());
  ljl_form& work = *forms::ljl_form.IfLoaded();
  EXPECT_TRUE(work.Visible());
  EXPECT_FALSE(Module3.LengthEntered || Module3.SectionEntered || Module3.MaterialEntered)
      << "the work form starts with an empty problem";

  work.back_com->Press();
  EXPECT_FALSE(forms::ljl_form.Loaded());
  ASSERT_TRUE(forms::kr40_form.Loaded());
  kr40_form& again = *forms::kr40_form.IfLoaded();
  EXPECT_TRUE(again.Visible());
  // Load colours and a glyph_n of 0 show that the title form is loaded afresh, not the old window
  // shown again.
  EXPECT_EQ(again.Label2.ForeColor(), Title::kLoadBase) << "a fresh load";
  EXPECT_EQ(again.glyph_n, 0);
}

TEST_F(TitleFormTest, OtherCaptionsSetTheirTask) {
  kr40_form& f = Open();
  // The handlers are called directly rather than clicked, and only the task each one records is
  // checked.
  f.label3_b_Click();
  EXPECT_EQ(Module3.CalcMode, 1);
  f.label4_b_Click();
  EXPECT_EQ(Module3.CalcMode, 2);
}

TEST_F(TitleFormTest, HotSpotClickEndsTheProgram) {
  kr40_form& f = Open();
  const QPoint hot = Over(f, *f.Label5);
  // EndCode runs the click and returns the code the program ended with, or nothing when it did not
  // end.
  const auto code = platform::testing::EndCode([&] { QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, hot); });
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
  EXPECT_FALSE(forms::kr40_form.Loaded());
}

TEST_F(TitleFormTest, PictureOfTheTitleForm) {
  kr40_form& f = Open();
  // The pointer crosses the picture first, so the caption lights for the saved image.
  MoveTo(f, testing::CentreIn(f, *f.Pic1) + QPoint(0, 250));
  MoveTo(f, Over(f, f.Label2_b));
  const QString path = QString::fromStdString(platform::testing::PictureFolder()) + "/dvq11_title.png";
  ASSERT_TRUE(platform::testing::SavePng(f, path));
}

}  // namespace
}  // namespace column
