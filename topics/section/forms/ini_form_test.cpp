#include "topics/section/forms/ini_form.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/qt/services.h"
#include "topics/section/forms/test_support.h"

namespace section {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using testing::SinceCls;
using testing::Texts;

class SizeDialogTest : public testing::FormTest {
 protected:
  // The size button pressed and `in_dialog` run while the dialog is up; Esc
  // closes a dialog that is still open afterwards.
  void WithDialog(jmxz_form& f, const std::function<void(ini_form&)>& in_dialog) {
    services.on_modal = [&](platform::Form& dialog) {
      auto& d = dynamic_cast<ini_form&>(dialog);
      in_dialog(d);
      if (forms::ini_form.Loaded() && d.Visible()) {
        int esc = 27;
        d.width_text_KeyPress(esc);
      }
    };
    f.lw_com->Press();
    services.on_modal = nullptr;
  }
  // The sizes typed and OK pressed, to be refused: the dialog stays open
  // with the refused box focused, its whole text selected, and one message
  // box is shown, nothing drawn. The box's message, as asked.
  std::string Refused(jmxz_form& f, const char* width, const char* height, bool width_refused) {
    services.boxes.clear();
    f.pic2->ClearDrawLog();
    bool open_after = false;
    WithDialog(f, [&](ini_form& d) {
      d.width_text->SetText(width);
      d.height_text->SetText(height);
      d.ver_com->Press();
      open_after = forms::ini_form.Loaded() && d.Visible();
      platform::TextBox* refused = width_refused ? d.width_text : d.height_text;
      EXPECT_TRUE(refused->HasFocus());
      EXPECT_EQ(refused->SelStart(), 0);
      EXPECT_EQ(refused->SelLength(), static_cast<int>(QString::fromStdString(refused->Text()).size()));
    });
    EXPECT_TRUE(open_after);
    EXPECT_TRUE(f.pic2->draw_log.empty());
    EXPECT_EQ(services.boxes.size(), 1u);
    if (services.boxes.empty()) return "";
    EXPECT_EQ(services.boxes[0].title, "截面几何性质");
    EXPECT_EQ(services.boxes[0].buttons, platform::vbOKOnly);
    return services.boxes[0].prompt;
  }
};

// A valid OK: the frame for the larger size, the scales, the labels as typed,
// the six buttons enabled.
TEST_F(SizeDialogTest, ValidSizesDrawTheFrame) {
  struct Case {
    const char* width;
    const char* height;
    float maxW, maxH;
    double x_axis, y_axis;  // of W and H
    const char* w_label;
    const char* h_label;
  };
  for (const Case c : {Case{"100", "50", 100, 50, 0.55, 0.275, "(0,100) mm", "(0,50) mm"},
                       Case{"80", "80", 80, 80, 0.55, 0.55, "(0,80) mm", "(0,80) mm"},
                       Case{"100abc", "60", 100, 60, 0.55, 0.33, "(0,100abc) mm", "(0,60) mm"}}) {
    SCOPED_TRACE(c.width);
    jmxz_form& f = Work();
    f.pic2->ClearDrawLog();
    WithDialog(f, [&](ini_form& d) {
      EXPECT_EQ(d.width_text->Text(), "0");
      d.width_text->SetText(c.width);
      d.height_text->SetText(c.height);
      d.ver_com->Press();
    });
    EXPECT_FALSE(forms::ini_form.Loaded() && forms::ini_form->Visible());
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_EQ(FigureSize.maxW, c.maxW);
    EXPECT_EQ(FigureSize.maxH, c.maxH);
    const double W = f.pic2->Width(), H = f.pic2->Height();
    EXPECT_NEAR(DrawRegion.width, c.x_axis * W, 0.01);
    EXPECT_NEAR(DrawRegion.height, c.y_axis * H, 0.01);
    EXPECT_NEAR(f.cha_width, c.x_axis * W / c.maxW, 1e-3);
    EXPECT_NEAR(f.cha_height, c.y_axis * H / c.maxH, 1e-3);
    const auto log = SinceCls(f.pic2->draw_log);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(f.pic2->draw_log.front().kind, DrawKind::Cls);
    // The axes in pic2's units: x from (25, 300) along 0.55·500, y up by
    // 0.55·500·(maxH/M) units of the height-based mapping.
    const DrawCall& x = log[0];
    EXPECT_NEAR(x.x1, 25, 1e-3);
    EXPECT_NEAR(x.y1, 300, 1e-3);
    EXPECT_NEAR(x.x2 - x.x1, 500 * c.x_axis, 1e-3);
    EXPECT_EQ(x.color, platform::RGB(200, 100, 200));
    EXPECT_EQ(x.pen.draw_width, 2);
    const DrawCall& y = log[1];
    EXPECT_NEAR(y.y2 - y.y1, 500 * c.y_axis, 1e-3);
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"(0,0)", c.h_label, c.w_label}));
    for (platform::CommandButton* b : {f.lw_com, f.cal_com, f.rect_com, f.circ_com, f.sty_com, f.tri_com})
      EXPECT_TRUE(b->Enabled());
    EXPECT_EQ(f.SizeEntered, 1);
    platform::testing::UnloadAll();
  }
}

// Refused sizes change nothing: no clearing, no store, the dialog open; only
// the first failing box is reported.
TEST_F(SizeDialogTest, RefusedSizesChangeNothing) {
  struct Case {
    const char* width;
    const char* height;
    const char* message;
    bool width_refused;
  };
  jmxz_form& f = Work();
  FigureSize = {100, 100};
  for (const Case c : {Case{"0", "-5", "宽度应该大于零！,请重新输入", true},
                       Case{"abc", "10", "宽度应该大于零！,请重新输入", true},
                       Case{"10", "-5", "高度应该大于零！,请重新输入", false},
                       Case{"10", "", "高度应该大于零！,请重新输入", false}, Case{"1e39", "10", "数值太大！", true},
                       Case{"10", "1e400", "数值太大！", false},
                       Case{"1e-46", "10", "宽度应该大于零！,请重新输入", true},  // 0 as a single
                       Case{"10", "-1e-46", "高度应该大于零！,请重新输入", false}}) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(Refused(f, c.width, c.height, c.width_refused), c.message);
    EXPECT_EQ(FigureSize.maxW, 100);
    EXPECT_EQ(FigureSize.maxH, 100);
  }
}

// A size that would leave an element outside the figure, as its panel judges
// it, is refused with the panel's message and changes nothing; the width box
// keeps the focus when the width alone leaves one outside. A size that holds
// them all is taken.
TEST_F(SizeDialogTest, SizesLeavingAnElementOutsideChangeNothing) {
  struct Case {
    const char* width;
    const char* height;
    const char* message;
    bool width_refused;
  };
  jmxz_form& f = Work();
  Size(f, "100", "80");
  ASSERT_EQ(AddRect(40, 20, 30, 50, 1), "");   // up to x 50, y 60
  ASSERT_EQ(AddSemi(40, 0, 80, 0, -1), "");    // up to x 100
  ASSERT_EQ(AddTri(30, 30, 0, 150, 150, 1), "");  // no bounds
  f.pic2->ClearDrawLog();
  f.cal_com->Press();
  const QImage picture = f.pic2->Image().copy();
  for (const Case c : {Case{"45", "80", "矩形超出组合图形区域！", true},
                       Case{"100", "59.9", "矩形超出组合图形区域！", false},
                       Case{"99.9", "80", "半圆形超出组合图形区域！", true},
                       Case{"45", "59", "矩形超出组合图形区域！", true}}) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    EXPECT_EQ(Refused(f, c.width, c.height, c.width_refused), c.message);
    EXPECT_TRUE(f.pic2->Image() == picture);
    EXPECT_EQ(FigureSize.maxW, 100);
    EXPECT_EQ(FigureSize.maxH, 80);
  }
  services.boxes.clear();
  Size(f, "100", "60");
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(FigureSize.maxH, 60);
  EXPECT_EQ(ElementLists.RectCount + ElementLists.SemiUDCount + ElementLists.TriCount, 3);
}

// Esc goes back to the work form as it was: buttons enabled, the size mark
// as before, the picture untouched, no title form.
TEST_F(SizeDialogTest, EscReturnsToTheWorkFormAsItWas) {
  jmxz_form& f = Work();
  for (const std::int16_t before : {0, 1}) {
    SCOPED_TRACE(before);
    f.SizeEntered = before;
    f.pic2->ClearDrawLog();
    WithDialog(f, [&](ini_form& d) {
      EXPECT_FALSE(f.rect_com->Enabled());
      d.height_text->SetText("77");
    });
    EXPECT_EQ(f.SizeEntered, before);
    EXPECT_TRUE(f.rect_com->Enabled() && f.lw_com->Enabled() && f.cal_com->Enabled());
    EXPECT_TRUE(f.pic2->draw_log.empty());
    EXPECT_EQ(FigureSize.maxH, 0);
    EXPECT_FALSE(forms::kr312_form.Loaded());
    EXPECT_TRUE(f.Visible());
  }
}

TEST_F(SizeDialogTest, EnterMovesOnAndLayout) {
  jmxz_form& f = Work();
  WithDialog(f, [&](ini_form& d) {
    const double Sw = platform::ScreenWidth(), Sh = platform::ScreenHeight();
    EXPECT_DOUBLE_EQ(d.Width(), Sw / 2);
    EXPECT_DOUBLE_EQ(d.Top(), (Sh - Sh / 3) * 2 / 5);
    EXPECT_DOUBLE_EQ(d.ini_lab2->Left() - d.ini_lab1->Left(), 20);
    EXPECT_DOUBLE_EQ(d.Label2->Top(), d.Label1->Top() + 2 * d.Label1->Height());
    d.width_text->SetFocus();
    int enter = 13;
    d.width_text_KeyPress(enter);
    EXPECT_TRUE(d.height_text->HasFocus());
    enter = 13;
    d.height_text_KeyPress(enter);
    EXPECT_TRUE(d.ver_com->HasFocus());
  });
}

// Sizes whose drawing scale overflows or vanishes in single precision, and a
// size at which the elements kept could not be drawn, are refused as too
// large before anything is cleared or stored: after Esc the picture, the
// sizes, the scales and the buttons are as they were.
TEST_F(SizeDialogTest, SizesBeyondTheDrawingScaleChangeNothing) {
  struct Case {
    const char* width;
    const char* height;
    bool width_refused;
  };
  jmxz_form& f = Work();
  Size(f, "100", "80");
  ASSERT_EQ(AddRect(40, 20, 30, 50, 1), "");
  f.cal_com->Press();
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
  const QImage picture = f.pic2->Image().copy();
  const Region region = DrawRegion;
  const float cw = f.cha_width, ch = f.cha_height;
  for (const Case c : {Case{"1e-40", "1e-40", true}, Case{"1e38", "1e38", true}, Case{"100", "1e38", false},
                       Case{"3e34", "1e-40", false}, Case{"1e-33", "1e-33", true}}) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    EXPECT_EQ(Refused(f, c.width, c.height, c.width_refused), "数值太大！");
    EXPECT_TRUE(f.pic2->Image() == picture);
    EXPECT_EQ(FigureSize.maxW, 100);
    EXPECT_EQ(FigureSize.maxH, 80);
    EXPECT_EQ(DrawRegion.width, region.width);
    EXPECT_EQ(DrawRegion.height, region.height);
    EXPECT_EQ(f.cha_width, cw);
    EXPECT_EQ(f.cha_height, ch);
    EXPECT_EQ(f.SizeEntered, 1);
    for (platform::CommandButton* b : {f.lw_com, f.cal_com, f.rect_com, f.circ_com, f.sty_com, f.tri_com})
      EXPECT_TRUE(b->Enabled());
    // Solving afterwards works as before.
    services.boxes.clear();
    f.cal_com->Press();
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  }
  // Without elements to keep, 1e-33 is a size like any other.
  Function::ClearCounts();
  services.boxes.clear();
  WithDialog(f, [&](ini_form& d) {
    d.width_text->SetText("1e-33");
    d.height_text->SetText("1e-33");
    d.ver_com->Press();
  });
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(FigureSize.maxW, 1e-33f);
}

}  // namespace
}  // namespace section
