/*
 * Checks the three report painters against the drawing log of pic2 on a shown ljl_form. The
 * fixture loads Module3 with values whose expected texts are easy to write down, and Form clears
 * pic2 so the log holds only what the painter drew. ExpectItems compares text, colour, size and
 * place for each pair of Print calls, and ExpectSigmaPair checks label geometry and z-order.
 * Logged coordinates are in pic2's scale units, which the tests expect to be 500 wide.
 */
#include "topics/column/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt/color.h"
#include "topics/column/forms.h"
#include "topics/column/ljl_form.h"
#include "topics/column/test_support.h"

namespace column {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::RGB;

// A text item as the painters draw it: text, place as fractions of pic2's
// width and height, style.
struct Item {
  std::string text;
  double fx, fy;
  char style;  // h heading, r result, m material
};

class ReportTest : public testing::FormTest {
 protected:
  // Chosen so the scaled texts come out round, e.g. 2.1e8 gives E 210GPa, 1120 gives b 1.12MPa and
  // 12500000 gives 12.5MPa.
  void SetUp() override {
    FormTest::SetUp();
    Module3.CriticalForce = 1234.5f;
    Module3.Slenderness = 87.5f;
    Module3.ElasticModulus = 2.1e8;
    Module3.LineConstantA = 304000;
    Module3.LineConstantB = 1120;
    Module3.StressLimit = 160000;
    Module3.YieldStress = 235000;
    Module3.Nst = 3;
    Module3.WorkingStress = 12500000;
    Module3.CheckSlenderness = 120;
    Module3.NwCheck = 2.5f;
  }
  // Clearing both the picture and the log means earlier drawing cannot be miscounted as the
  // painter's calls.
  static ljl_form& Form() {
    ljl_form& f = Shown(forms::ljl_form);
    f.pic2->Cls();
    f.pic2->ClearDrawLog();
    return f;
  }
  // Only Print calls are kept; the separator's Line calls are checked separately.
  static std::vector<DrawCall> Prints(const ljl_form& f) {
    std::vector<DrawCall> prints;
    for (const DrawCall& c : f.pic2->draw_log)
      if (c.kind == DrawKind::Print) prints.push_back(c);
    return prints;
  }
  // The items every panel starts with: the heading, the two result lines,
  // then E, a and b; then the panel's own.
  static std::vector<Item> PanelItems(const std::string& heading, const std::string& result,
                                      const std::string& slenderness, const std::vector<Item>& rest) {
    // The expected texts show Str giving non-negative numbers a leading space, which is why a
    // space follows each colon.
    std::vector<Item> items = {{heading, 16.0 / 27, 1.0 / 8, 'h'},
                               {result, 13.0 / 27, 1.0 / 5, 'r'},
                               {slenderness, 13.0 / 27, 9.0 / 35, 'r'},
                               {"E： 210GPa", 70.0 / 109, 15.0 / 35, 'm'},
                               {"a： 304MPa", 70.0 / 109, 17.0 / 35, 'm'},
                               {"b： 1.12MPa", 70.0 / 109, 19.0 / 35, 'm'}};
    items.insert(items.end(), rest.begin(), rest.end());
    return items;
  }
  // Each item drawn twice, in its style's two colours, the second shifted.
  static void ExpectItems(const ljl_form& f, const std::vector<Item>& items) {
    const auto prints = Prints(f);
    ASSERT_EQ(prints.size(), 2 * items.size());
    const double W = f.pic2->Width(), H = f.pic2->Height();
    for (size_t i = 0; i < items.size(); ++i) {
      const Item& it = items[i];
      SCOPED_TRACE(it.text);
      // Defaults are the material style; heading and result override them. The two prints of an
      // item must be adjacent in the log, first colour first.
      int size = 12;
      platform::Color c1 = RGB(255, 255, 255), c2 = RGB(146, 11, 250);
      double d = 10;
      if (it.style == 'h') size = 16, c1 = RGB(10, 5, 189), c2 = RGB(200, 0, 100), d = -20;
      if (it.style == 'r') c1 = RGB(21, 153, 221), c2 = RGB(243, 245, 54);
      const DrawCall& a = prints[2 * i];
      const DrawCall& b = prints[2 * i + 1];
      EXPECT_EQ(a.text.toStdString(), it.text);
      EXPECT_EQ(b.text.toStdString(), it.text);
      EXPECT_EQ(a.color, c1);
      EXPECT_EQ(b.color, c2);
      EXPECT_EQ(a.font.size, size);
      EXPECT_TRUE(a.font.bold);
      // The painter places at fx times Width, but the log holds scale units, so the first print
      // lands at 500 times fx. The shadow's offset d is in Width units and is converted back
      // through W.
      EXPECT_NEAR(a.x1, 500 * it.fx, 1e-3);
      EXPECT_NEAR(a.y1, 500 * it.fy, 1e-3);
      EXPECT_NEAR(b.x1, 500 * (it.fx * W + d) / W, 1e-3);
      EXPECT_NEAR(b.y1, 500 * (it.fy * H + d) / H, 1e-3);
    }
  }
  static void ExpectSigmaPair(const ljl_form& f, const platform::Label& label, const platform::Label& twin,
                              double fx, double fy) {
    const double sw = f.pic2->ScaleWidth(), sh = f.pic2->ScaleHeight();
    // The place checks above and below depend on this 500-unit scale width.
    EXPECT_NEAR(sw, 500, 1e-9);
    EXPECT_TRUE(label.Visible());
    EXPECT_TRUE(twin.Visible());
    EXPECT_DOUBLE_EQ(label.Left(), sw * fx);
    EXPECT_DOUBLE_EQ(label.Top(), sh * fy);
    EXPECT_DOUBLE_EQ(twin.Left(), sw * fx + 1);
    EXPECT_DOUBLE_EQ(twin.Top(), sh * fy + 1);
    // 252 x 372 twips on the screen, whatever the scale.
    EXPECT_NEAR(label.Widget()->width(), 252 / 15.0, 1);
    EXPECT_NEAR(label.Widget()->height(), 372 / 15.0, 1);
    EXPECT_NEAR(twin.Widget()->width(), 252 / 15.0, 1);
    // The twin ends in front of its label.
    const auto& kids = f.pic2->children();
    // The order of pic2's children follows z-order: back_lab lies behind the label, and the label
    // behind its twin.
    EXPECT_LT(kids.indexOf(label.Widget()), kids.indexOf(twin.Widget()));
    EXPECT_LT(kids.indexOf(f.back_lab), kids.indexOf(label.Widget()));
  }
};

TEST_F(ReportTest, CriticalForcePanel) {
  ljl_form& f = Form();
  report::ShowCritical(f);
  ExpectItems(f, PanelItems("求 解 结 果", "压杆临界力为： 1234.5kN", "压杆柔度为： 87.5",
                            {{" p： 160MPa", 18.0 / 27, 21.0 / 35, 'm'}, {" s： 235MPa", 18.0 / 27, 23.0 / 35, 'm'}}));

  // The engraved separator: black, then white 20 twips lower right.
  std::vector<DrawCall> lines;
  for (const DrawCall& c : f.pic2->draw_log)
    if (c.kind == DrawKind::Line) lines.push_back(c);
  // Exactly one black and one white line, so a panel that draws the separator twice fails here.
  ASSERT_EQ(lines.size(), 2u);
  const double W = f.pic2->Width(), H = f.pic2->Height();
  EXPECT_EQ(lines[0].color, RGB(0, 0, 0));
  EXPECT_EQ(lines[1].color, RGB(255, 255, 255));
  EXPECT_EQ(lines[0].pen.draw_width, 2);
  EXPECT_NEAR(lines[0].x1, 500 * 4.0 / 9, 1e-3);
  EXPECT_NEAR(lines[0].y1, 500 * 12.0 / 35, 1e-3);
  EXPECT_NEAR(lines[0].x2, 500 * 24.0 / 25, 1e-3);
  EXPECT_NEAR(lines[1].x1, 500 * (4 * W / 9 + 20) / W, 1e-3);
  EXPECT_NEAR(lines[1].y1, 500 * (12 * H / 35 + 20) / H, 1e-3);
  EXPECT_NEAR(lines[1].y2, lines[1].y1, 1e-9);

  ExpectSigmaPair(f, *f.sig_lab1, *f.sig_lab2, 70.0 / 109, 97.0 / 140);
  ExpectSigmaPair(f, *f.sig_lab3, *f.sig_lab4, 70.0 / 109, 89.0 / 140);
  const auto& kids = f.pic2->children();
  EXPECT_LT(kids.indexOf(f.sig_lab2), kids.indexOf(f.sig_lab3)) << "the σp pair is placed last";
}

TEST_F(ReportTest, CheckPanelAndTheFormatOfNw) {
  struct Case {
    float nw;
    const char* text;
  };
  // The "#0.####" format rounds to four decimals, e.g. 12.34567 becomes 12.3457. It drops trailing
  // zeros but keeps the point on whole values, so 3 becomes "3." and 0 becomes "0.".
  const Case cases[] = {{2.5f, "Nw：2.5"}, {3.14159f, "Nw：3.1416"}, {0.5f, "Nw：0.5"}, {3, "Nw：3."},
                        {12.34567f, "Nw：12.3457"}, {0, "Nw：0."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Set before Form, so each case paints a freshly cleared picture with its own Nw.
    Module3.NwCheck = c.nw;
    ljl_form& f = Form();
    report::ShowCheck(f);
    ExpectItems(f, PanelItems("校 核 结 果", "压杆工作应力为： 12.5MPa", "压杆柔度为： 120",
                              {{"[    ]： 160MPa", 69.0 / 108, 21.0 / 35, 'm'},
                               {"Nst： 3", 69.0 / 108, 23.0 / 35, 'm'},
                               {c.text, 69.0 / 108, 25.0 / 35, 'm'}}));
    ExpectSigmaPair(f, *f.sig_lab3, *f.sig_lab4, 71.0 / 109, 89.0 / 140);
    // The check panel never touches sig_lab1, so it stays hidden.
    EXPECT_FALSE(f.sig_lab1->Visible());
  }
}

TEST_F(ReportTest, DesignPanelHasNeitherNstNorNw) {
  ljl_form& f = Form();
  report::ShowDesign(f);
  ExpectItems(f, PanelItems("设 计 结 果", "压杆工作应力为： 12.5MPa", "压杆柔度为： 120",
                            {{"[    ]： 160MPa", 68.0 / 108, 21.0 / 35, 'm'}}));
  ExpectSigmaPair(f, *f.sig_lab3, *f.sig_lab4, 70.0 / 109, 89.0 / 140);
  EXPECT_FALSE(f.sig_lab1->Visible());
}

// These expected texts show Str dropping the leading zero (.19) and giving no space before a minus
// sign (-1.5). They also show an empty StressLimit printing as 0.
TEST_F(ReportTest, NumberTextsAndRepeatedPainting) {
  // Values that are not whole, negative or tiny keep the plain number text.
  Module3.CriticalForce = 65.11302f;
  Module3.Slenderness = 113.8f;
  Module3.ElasticModulus = 7.5e6;
  Module3.LineConstantA = 28700;
  Module3.LineConstantB = 190;
  Module3.StressLimit = std::nullopt;  // empty counts as 0
  Module3.YieldStress = -1500;
  ljl_form& f = Form();
  report::ShowCritical(f);
  std::vector<std::string> texts;
  for (const DrawCall& c : Prints(f)) texts.push_back(c.text.toStdString());
  for (const char* want : {"压杆临界力为： 65.11302kN", "压杆柔度为： 113.8", "E： 7.5GPa", "a： 28.7MPa",
                           "b： .19MPa", " p： 0MPa", " s：-1.5MPa"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;

  // Painting again without clearing draws the same over itself (the pen the
  // separator leaves stays, so compare the second and third paintings).
  f.pic2->ClearDrawLog();
  // The first painting changes the pen state, so only the second and third paintings are compared.
  // Both must log the same calls and leave the labels where they were.
  report::ShowCritical(f);
  const std::vector<DrawCall> first = f.pic2->draw_log;
  const double left = f.sig_lab1->Left();
  f.pic2->ClearDrawLog();
  report::ShowCritical(f);
  testing::ExpectSameCalls(f.pic2->draw_log, first, "painted again");
  EXPECT_EQ(f.sig_lab1->Left(), left);
}

}  // namespace
}  // namespace column
