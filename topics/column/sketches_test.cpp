/*
 * Checks that the sketch functions, and the form redraws built on them, make exactly the drawing
 * calls expected. Each expected sequence is built independently on a second picture, want, by
 * repeating the geometry by hand in the Want helpers. ExpectSameCalls then compares both logs call
 * by call, counting only calls since the last Cls. Other cases check coordinates in picture units,
 * the millimetre texts, the piece-by-piece drawing driven by the form's entries, and save pictures
 * of the form.
 */
#include "topics/column/sketches.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

#include "topics/column/forms.h"
#include "topics/column/ljl_form.h"
#include "topics/column/test_support.h"
#include "topics/kit/draw_func.h"

namespace column {
namespace {

namespace df = kit::draw_func;
using platform::DrawCall;
using platform::DrawKind;
using platform::PictureBox;
using platform::RGB;

// The sketches as the drawing calls they must make, on a picture of the
// critical-force form's drawing area.
class SketchTest : public testing::FormTest {
 protected:
  void SetUp() override {
    testing::FormTest::SetUp();
    got_pic = std::make_unique<PictureBox>();
    // Gives the picture the size of the critical-force form's drawing area, so the fractions
    // produce the same numbers as on the form.
    got_pic->Move(0, 0, 10752, 9792);
    Fresh();
  }
  // A new reference picture, with the pen of a fresh one.
  void Fresh() {
    // Each reference picture is new, so its log and pen state match a freshly cleared form
    // picture.
    want = std::make_unique<PictureBox>();
    want->Move(0, 0, 10752, 9792);
  }
  std::vector<DrawCall> Want() const { return testing::SinceCls(want->draw_log); }

  // The supports of a type (A to D) as the sketch must draw them.
  void WantSupports(char type) {
    // Letter 'A' is drawn with a fixed base and nothing on top. 'B' gets a pin and two rollers,
    // 'C' a fixed base and two rollers, and 'D' a fixed base and a slide. These match support
    // types 0 to 3.
    const float W = static_cast<float>(want->Width()), H = static_cast<float>(want->Height());
    if (type == 'B')
      df::DrawPin(*want, W / 6, 3 * H / 4, 90, 400, 70, 22, 224);
    else
      df::DrawFixed(*want, W / 6, 3 * H / 4, 90, 400, 70, 22, 224);
    df::DrawLine(*want, W / 6, 3 * H / 4, W / 6, H / 4, 2, 244, 133, 17);
    if (type == 'B' || type == 'C') {
      df::DrawRoller(*want, W / 6, H / 4, 0, 400, 70, 22, 224);
      df::DrawRoller(*want, W / 6, H / 4, 180, 400, 70, 22, 224);
    }
    if (type == 'D') df::DrawSlide(*want, W / 6, H / 4, 270, 400, 70, 22, 224);
  }
  void WantLength(const char* text) {
    const float W = static_cast<float>(want->Width()), H = static_cast<float>(want->Height());
    df::DrawText(*want, 17 * W / 72, 15 * H / 32, text, 12, 255, 0, 0);
    df::DrawDimension(*want, 8 * W / 36, H / 4, 8 * W / 36, 3 * H / 4, 1, 255, 0, 0, 0, W / 17, 200);
  }
  // Shape and centre lines of a section code 1 to 4.
  void WantShape(int section) {
    const float W = static_cast<float>(want->Width()), H = static_cast<float>(want->Height());
    if (section == 1) df::DrawRect(*want, 7 * W / 16, H / 2, W / 8, H / 8, 2, 70, 22, 224);
    if (section == 2) df::DrawCircle(*want, 7 * W / 16, H / 2, W / 16, 2, 70, 22, 224);
    if (section == 3) df::DrawTube(*want, 7 * W / 16, H / 2, W / 16, W / 28, 2, 70, 22, 224);
    if (section == 4) df::DrawTriangle(*want, 7 * W / 16, 9 * H / 16, W / 8, 2, 70, 22, 224);
    df::DrawAxes(*want, 7 * W / 16, H / 2, 0, 0, 0, W / 6, H / 5);
  }
  void WantFirst(int section, const char* text) {
    const float W = static_cast<float>(want->Width()), H = static_cast<float>(want->Height());
    const float before = (section == 2 || section == 3) ? W / 8 : W / 16;
    df::DrawText(*want, 13 * W / 32, 19 * H / 32, text, 12, 255, 0, 0);
    df::DrawDimension(*want, W / 2, 10 * H / 16, 3 * W / 8, 10 * H / 16, 1, 255, 0, 0, 90, before, 200);
  }
  void WantSecond(int section, const char* text) {
    const float W = static_cast<float>(want->Width()), H = static_cast<float>(want->Height());
    df::DrawText(*want, 9 * W / 16, 62 * H / 128, text, 12, 255, 0, 0);
    if (section == 1)
      df::DrawDimension(*want, 9 * W / 16, 7 * H / 16, 9 * W / 16, 9 * H / 16, 1, 255, 0, 0, 0, W / 16, 200);
    else
      df::DrawDimension(*want, 9 * W / 16, H / 2 - H / 28, 9 * W / 16, H / 2 + H / 28, 1, 255, 0, 0, 0, W / 8, 200);
  }

  std::unique_ptr<PictureBox> got_pic;
  std::unique_ptr<PictureBox> want;
};

// Each coefficient must pick the support row whose coefficient equals it: 2, 1, 0.7, 0.5. A
// coefficient of 0.6 matches no row, so only the length is drawn.
TEST_F(SketchTest, ColumnDrawMatchesTheCoefficientThenWritesTheLength) {
  struct Case {
    double mu;
    char type;  // 0: none matches
  };
  const Case cases[] = {{2, 'A'}, {1, 'B'}, {0.7, 'C'}, {0.5, 'D'}, {0.6, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mu);
    // Resets the problem so that earlier cases leave no flags or values behind.
    Module3 = ColumnProblem{};
    ljl_form& f = forms::ljl_form.Get();
    Module3.LengthCoefficient = c.mu;
    Module3.ColumnLength = 3;
    // The Cls marks where SinceCls starts, so only ColumnDraw's calls are compared.
    f.pic2->Cls();
    f.ColumnDraw();
    Fresh();
    if (c.type) WantSupports(c.type);
    // A ColumnLength of 3 m passes through MillimetreText and comes out as " 3000mm".
    WantLength(" 3000mm");
    std::vector<DrawCall> drawn = testing::SinceCls(f.pic2->draw_log);
    testing::ExpectSameCalls(drawn, Want(), "ColumnDraw");
    // Unloads the forms so the next case starts from a newly created form.
    platform::testing::UnloadAll();
  }
}

TEST_F(SketchTest, ColumnLineAndLengthTextInSketchUnits) {
  PictureBox& got = *got_pic;
  // Type 1 draws a pin base, two rollers and the column line.
  sketch::SupportElements(got, 1);
  sketch::LengthText(got, "3000mm");
  // W/6 across and 3H/4 to H/4 down come out 83.33 and 375 to 125 units.
  auto it = std::find_if(got.draw_log.begin(), got.draw_log.end(),
                         [](const DrawCall& c) { return c.color == RGB(244, 133, 17); });
  ASSERT_NE(it, got.draw_log.end());
  EXPECT_EQ(it->kind, DrawKind::Line);
  // W/6 in a width of 500 units is about 83.333.
  EXPECT_NEAR(it->x1, 500.0 / 6, 1e-3);
  EXPECT_NEAR(it->y1, 375, 1e-3);
  EXPECT_NEAR(it->x2, 500.0 / 6, 1e-3);
  EXPECT_NEAR(it->y2, 125, 1e-3);
  EXPECT_EQ(it->pen.draw_width, 2);
  const DrawCall& text = got.draw_log.back();
  EXPECT_EQ(text.kind, DrawKind::Print);
  EXPECT_EQ(text.text, "3000mm");
  EXPECT_NEAR(text.x1, 500.0 * 17 / 72, 1e-3);
  EXPECT_NEAR(text.y1, 500.0 * 15 / 32, 1e-3);
  EXPECT_EQ(text.color, RGB(255, 0, 0));
  EXPECT_EQ(text.font.size, 12);
  // On a 10752 by 9792 picture the expected height is 500 × 9792 / 10752, about 455.36.
  EXPECT_NEAR(got.ScaleHeight(), 500.0 * got.Height() / got.Width(), 1e-3);
}

TEST_F(SketchTest, SectionDrawByType) {
  struct Case {
    int section;
    float dim1, dim2;
    const char* first;
    const char* second;  // nullptr: none
  };
  // The expected texts show which field each size is read from. Circle and triangle take their
  // single size from Dim2, while rectangle and tube take the first size from Dim1 and the second
  // from Dim2.
  const Case cases[] = {
      {1, 0.05f, 0.08f, " 50mm", " 80mm"},
      {2, 0, 0.04f, " 40mm", nullptr},
      {3, 0.05f, 0.03f, " 50mm", " 30mm"},
      {4, 0, 0.025f, " 25mm", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    Module3 = ColumnProblem{};
    ljl_form& f = forms::ljl_form.Get();
    Module3.SectionType = c.section;
    Module3.Dim1 = c.dim1;
    Module3.Dim2 = c.dim2;
    f.pic2->Cls();
    f.SectionDraw();
    Fresh();
    WantShape(c.section);
    WantFirst(c.section, c.first);
    if (c.second) WantSecond(c.section, c.second);
    testing::ExpectSameCalls(testing::SinceCls(f.pic2->draw_log), Want(), "SectionDraw");
    platform::testing::UnloadAll();
  }
  // Any other code draws nothing.
  ljl_form& f = forms::ljl_form.Get();
  // 1.5 is not a whole code, and 0 and 5 lie outside 1 to 4, so none of them may draw anything.
  for (double other : {0.0, 5.0, 1.5}) {
    Module3.SectionType = other;
    f.pic2->Cls();
    f.SectionDraw();
    EXPECT_TRUE(testing::SinceCls(f.pic2->draw_log).empty()) << other;
  }
}

// The bare shape is schematic: Dim1 of 2 m and Dim2 of 1 mm must give the same calls as the
// default problem.
TEST_F(SketchTest, TheRectangleIsDrawnTheSameWhateverItsSizes) {
  PictureBox& got = *got_pic;
  sketch::SectionShape(got, sketch::kRectangle);
  const auto small = got.draw_log;
  // Clears the log between the two drawings so that the second log can be compared on its own.
  got.ClearDrawLog();
  Module3.Dim1 = 2;
  Module3.Dim2 = 0.001f;
  sketch::SectionShape(got, sketch::kRectangle);
  testing::ExpectSameCalls(got.draw_log, small, "bare rectangle");
}

TEST_F(SketchTest, MillimetreTextIsThePlainNumberText) {
  EXPECT_EQ(sketch::MillimetreText(0.05f), " 50mm");
  EXPECT_EQ(sketch::MillimetreText(3.0f), " 3000mm");
  // 0.0995 m is 99.5 mm, printed with its fraction.
  EXPECT_EQ(sketch::MillimetreText(0.0995f), " 99.5mm");
  // 0.0005 m prints as " .5mm", with no zero before the point.
  EXPECT_EQ(sketch::MillimetreText(0.0005f), " .5mm");
  EXPECT_EQ(sketch::MillimetreText(0), " 0mm");
}

// The entry handlers draw the same elements piece by piece, with the texts
// as typed.
TEST_F(SketchTest, EntriesDrawPieceByPiece) {
  ljl_form& f = forms::ljl_form.Get();
  f.Show();
  f.typ_com->Press();
  f.List1->SetListIndex(1);  // type B
  // No Cls follows on the form's picture until the next list choice, so from here the expected
  // calls pile up in the same order as the form's.
  want->Cls();
  WantSupports('B');
  testing::ExpectSameCalls(testing::SinceCls(f.pic2->draw_log), Want(), "type B chosen");

  f.l_text->SetText("3000");
  QTest::keyClick(f.windowHandle(), Qt::Key_Return);
  // A length accepted from the box prints as typed, "3000mm", with no leading space. Redraws print
  // " 3000mm" from the stored value.
  WantLength("3000mm");
  testing::ExpectSameCalls(testing::SinceCls(f.pic2->draw_log), Want(), "length accepted");

  // Choosing the section clears and redraws the column from the problem.
  f.sep_com->Press();
  f.List2->SetListIndex(2);  // tube
  want->Cls();
  WantSupports('B');
  // The redraw writes the length from the problem, so this time the text has the leading space.
  WantLength(" 3000mm");
  WantShape(3);
  testing::ExpectSameCalls(testing::SinceCls(f.pic2->draw_log), Want(), "tube chosen");

  f.b_text->SetText("50");
  QTest::keyClick(f.windowHandle(), Qt::Key_Return);
  // The sizes typed as 50 and 30 mm also print as typed, without the leading space.
  WantFirst(3, "50mm");
  f.w_text->SetText("30");
  QTest::keyClick(f.windowHandle(), Qt::Key_Return);
  WantSecond(3, "30mm");
  testing::ExpectSameCalls(testing::SinceCls(f.pic2->draw_log), Want(), "tube sizes accepted");

  // A new support type clears and redraws the section with its stored sizes.
  f.typ_com->Press();
  f.List1->SetListIndex(3);  // type D
  want->Cls();
  // After a support change the section is drawn before the supports, which is the reverse of the
  // order used when a section is chosen.
  WantShape(3);
  WantFirst(3, " 50mm");
  WantSecond(3, " 30mm");
  WantSupports('D');
  testing::ExpectSameCalls(testing::SinceCls(f.pic2->draw_log), Want(), "type D over the entered tube");
}

// Builds a support of type B that is 3000 mm long and a rectangle 40 mm wide. It saves one picture
// with the height still missing, then a second after entering a height of 60.
TEST_F(SketchTest, PictureOfTheCriticalForceForm) {
  ljl_form& f = forms::ljl_form.Get();
  f.Show();
  f.typ_com->Press();
  f.List1->SetListIndex(1);
  f.l_text->SetText("3000");
  QTest::keyClick(f.windowHandle(), Qt::Key_Return);
  f.sep_com->Press();
  f.List2->SetListIndex(0);
  f.b_text->SetText("40");
  QTest::keyClick(f.windowHandle(), Qt::Key_Return);
  const QString dir = QString::fromStdString(platform::testing::PictureFolder());
  ASSERT_TRUE(platform::testing::SavePng(f, dir + "/dvq11_critical_force_panel.png"));
  f.w_text->SetText("60");
  QTest::keyClick(f.windowHandle(), Qt::Key_Return);
  // The second picture is saved only once the section counts as entered.
  ASSERT_TRUE(Module3.SectionEntered);
  ASSERT_TRUE(platform::testing::SavePng(f, dir + "/dvq11_critical_force.png"));
}

}  // namespace
}  // namespace column
