// The test helper that finds captions a form shows only in part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/picture.h"
#include "platform/qt/testing.h"
#include "platform/qt/units.h"

namespace platform {
namespace {

// Each test gets a shown 9000 by 6000 form at the origin; TearDown unloads all that was loaded.
class CutCaptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application before any widget is made.
    testing::EnsureApp();
    form = new Form();
    form->Move(0, 0, 9000, 6000);
    Load(*form);
    form->Show();
  }
  void TearDown() override { testing::UnloadAll(); }

  // Every label gets the same font, so a test's sizes alone decide whether its text fits; it is
  // returned for alignment, style or visibility changes.
  Label* Caption(QWidget* on, const std::string& text, double left, double top, double width, double height) {
    auto* l = new Label(on);
    l->SetFont({"宋体", 9});
    l->Move(left, top, width, height);
    l->SetCaption(text);
    return l;
  }
  // Each reported line ends in "\n", so no findings give "" and one gives its line with a newline.
  std::string Found() {
    std::string all;
    for (const std::string& line : testing::CutCaptions(*form)) all += line + "\n";
    return all;
  }

  testing::Services services;
  Form* form = nullptr;
};

// Every control here fits its text; the helper is expected to report nothing.
TEST_F(CutCaptionsTest, WholeCaptionsPass) {
  Caption(form, "宽度W＝", 300, 300, 1200, 300);
  // 3000 wide holds this text on one line; at 1500 the later case expects it reported.
  Caption(form, "还没有输入杆件数据", 300, 900, 3000, 300)->SetAlignment(vbRightJustify);
  auto* box = new TextBox(form);
  // The box spans 1600 to 2500, between the caption ending at 1500 and "mm" starting at 2600.
  box->Move(1600, 300, 900, 300);
  Caption(form, "mm", 2600, 300, 400, 300);
  auto* b = new CommandButton(form);
  b->Move(300, 1500, 1500, 400);
  b->SetCaption("杆件信息一览");
  // A raised caption: a transparent copy a pixel off, in front.
  for (int off : {0, 15}) {
    auto* l = Caption(form, "组合元素", 3300 + off, 300 + off, 1200, 300);
    l->SetBackStyle(vbTransparent);
    l->SetFontBold(true);
    l->SetAutoSize(true);
  }
  auto* list = new ComboBox(form);
  list->SetFont({"宋体", 8.25});
  // 1500 wide holds the text that 1320 in the later case is expected not to.
  list->Move(300, 2000, 1500, 285);
  list->SetText("集中轴力载荷");
  // 300 by 200 is too small for its text, but a hidden label is expected not to be reported.
  auto* hidden = Caption(form, "隐藏的很长的标签文字", 300, 2500, 300, 200);
  hidden->SetVisible(false);
  EXPECT_EQ(Found(), "");
}

TEST_F(CutCaptionsTest, EachWayACaptionIsCutIsFound) {
  struct Case {
    const char* what;
    std::function<void(Form*)> make;
    const char* expected;
  } cases[] = {
      {"a wrapped second line below the label",
       [this](Form* f) { Caption(f, "还没有输入杆件数据", 300, 300, 1500, 300); },
       "label \"还没有输入杆件数据\": text larger than its control\n"},
      {"a label running past its container's right edge",
       [this](Form* f) {
         auto* pic = new PictureBox(f);
         pic->Move(300, 300, 1500, 1000);
         pic->show();
         // The label spans 900 to 2100, past the picture box's width of 1500.
         Caption(pic, "宽度W＝", 900, 100, 1200, 300);
       },
       "label \"宽度W＝\": text past its container's edge\n"},
      {"a label wholly below its form's bottom edge",
       [this](Form* f) { Caption(f, "弯矩图", 300, 6300, 1200, 300); },
       "label \"弯矩图\": text past its container's edge\n"},
      {"a box created later standing over the caption",
       [this](Form* f) {
         Caption(f, "宽度W＝", 300, 300, 1200, 300);
         auto* box = new TextBox(f);
         // The box spans 700 to 1600 over the label's 300 to 1500, and made later stands in front.
         box->Move(700, 300, 900, 300);
       },
       "label \"宽度W＝\": text under box \"\"\n"},
      {"an opaque label over the edge of a box behind it",
       [this](Form* f) {
         auto* box = new TextBox(f);
         box->Move(300, 300, 900, 300);
         // The label starts at 1170, 30 inside the box ending at 1200.
         Caption(f, "mm", 1170, 300, 400, 300)->SetAlignment(vbRightJustify);
       },
       "label \"mm\": covers box \"\"\n"},
      {"a caption wider than its button",
       [](Form* f) {
         auto* b = new CommandButton(f);
         b->Move(300, 300, 600, 250);
         b->SetCaption("杆件信息一览");
       },
       "button \"杆件信息一览\": text larger than its control\n"},
      {"a list box's text wider than its edit field",
       [](Form* f) {
         auto* list = new ComboBox(f);
         list->SetFont({"宋体", 8.25});
         list->Move(300, 300, 1320, 285);
         list->SetText("集中轴力载荷");
       },
       "list box \"集中轴力载荷\": text wider than its box\n"},
  };
  for (const Case& c : cases) {
    // Deleting the form's direct children takes their own children with them, so each case is
    // judged alone.
    for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;
    c.make(form);
    EXPECT_EQ(Found(), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace platform
