// A sample work form at 1024 x 768, saved as a PNG for people to look at:
// Chinese captions in their fonts, 3-D buttons, boxes, lists, a frame and a
// picture box with a drawing.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/picture.h"
#include "platform/qt/testing.h"
#include "platform/qt/units.h"

namespace platform {
namespace {

// Builds the controls in the constructor and lays them out in FormLoad. Labels made with pic2 as
// parent are placed in pic2's own 500-unit scale, and l_text and mm_lab in Frame1's coordinates,
// not the form's.
class SampleForm : public Form {
 public:
  // Sets only appearance here; positions need the screen size and pic2's scale, which FormLoad
  // works out.
  SampleForm() {
    pic2 = new PictureBox(this);
    pic2->SetBackColor(RGB(255, 255, 255));
    pic2->SetAutoRedraw(true);
    title = new Label(pic2);
    title->SetBackStyle(vbTransparent);
    title->SetAutoSize(true);
    title->SetFont({"宋体", 26.25});
    title->SetForeColor(RGB(255, 0, 0));
    // Same font as title but a different colour; FormLoad gives it title's caption at a small
    // offset, so the two captions read as one two-coloured title.
    title_b = new Label(pic2);
    title_b->SetBackStyle(vbTransparent);
    title_b->SetAutoSize(true);
    title_b->SetFont({"宋体", 26.25});
    title_b->SetForeColor(RGB(255, 255, 0));
    sig_lab = new Label(pic2);
    sig_lab->SetBackStyle(vbTransparent);
    sig_lab->SetAlignment(vbCenter);
    sig_lab->SetFont({"Symbol", 16.5});
    sig_lab->SetForeColor(RGB(146, 11, 250));
    typ_com = new CommandButton(this);
    typ_com->SetFont({"宋体", 12, true});
    typ_com->SetForeColor(RGB(0, 0, 192));
    cal_com = new CommandButton(this);
    cal_com->SetFont({"宋体", 15.75, true});
    cal_com->SetForeColor(RGB(255, 0, 0));
    open_com = new CommandButton(this);
    open_com->SetFont({"宋体", 12, true});
    help_com = new CommandButton(this);
    help_com->SetFont({"宋体", 12, true});
    List1 = new ListBox(this);
    List1->SetBackColor(RGB(128, 255, 255));
    List1->SetFont({"宋体", 10.5, true});
    Frame1 = new Frame(this);
    Frame1->SetFont({"宋体", 12, true});
    l_text = new TextBox(Frame1);
    l_text->SetFont({"MS Sans Serif", 12});
    mm_lab = new Label(Frame1);
    mm_lab->SetAutoSize(true);
    mm_lab->SetFont({"Times New Roman", 12});
    mat_combo = new ComboBox(this);
    mat_combo->SetBackColor(RGB(192, 192, 255));
    solid = new OptionButton(this);
    solid->SetFont({"楷体_GB2312", 10.5});
    hollow = new OptionButton(this);
    hollow->SetFont({"楷体_GB2312", 10.5});
    note = new Label(this);
    note->SetFont({"楷体_GB2312", 13.5, true});
    note->SetForeColor(RGB(255, 0, 255));
    note->SetBackColor(RGB(64, 64, 64));

    // Runs FormLoad when the form loads, so layout uses the screen size at that moment.
    Load = [this] { FormLoad(); };
  }

  void FormLoad() {
    const double W = ScreenWidth(), H = ScreenHeight();
    // Fills the screen; the test expects the form to come out at 1024 x 768.
    Move(0, 0, W, H);
    SetBackColor(RGB(64, 64, 64));
    // pic2 takes 70% of the width and 80% of the height, starting 15% in from the left, so each
    // side strip is 0.15 W wide.
    pic2->Move(W * 0.15, 300, W * 0.7, H * 0.8);
    pic2->SetFontName("Times New Roman");
    pic2->SetFontSize(12);
    pic2->SetFontBold(true);
    // Width becomes 500 units and height keeps the box's aspect, so circles stay round; with a 4:3
    // screen the height is 500 * 0.8H / 0.7W = 500 * 0.6 / 0.7, about 428.6 units, and every
    // drawing below (lowest at y = 360) fits.
    pic2->Scale(0, 0, 500, 500 * pic2->Height() / pic2->Width());
    pic2->SetDrawWidth(2);
    pic2->Line(40, 320, 460, 320, RGB(0, 0, 0));
    // Fill style and colour apply to the next filled shape, so the circle gets solid cyan and the
    // box below gets black diagonal hatching; swapping these steps changes which shape gets which
    // fill.
    pic2->SetFillStyle(vbFSSolid);
    pic2->SetFillColor(RGB(99, 243, 253));
    pic2->Circle(250, 220, 60, RGB(0, 0, 255));
    pic2->SetFillStyle(vbDownwardDiagonal);
    pic2->SetFillColor(RGB(0, 0, 0));
    pic2->Line(100, 320, 160, 360, RGB(0, 0, 0), Box::B);
    pic2->SetCurrentX(300);
    pic2->SetCurrentY(340);
    pic2->SetForeColor(RGB(200, 0, 200));
    pic2->Print("l = 1500mm  压杆长度");

    title->SetCaption("压杆稳定问题的计算机分析");
    // Relies on AutoSize having resized the label to its caption, so Width() is the text width and
    // the title centres in the 500-unit box.
    title->Move((500 - title->Width()) / 2, 40);
    title_b->SetCaption(title->Caption());
    title_b->Move(title->Left() + 1.3, title->Top() + 1.3);
    sig_lab->SetCaption("s");
    // Sits at 235..265 across and 260..290 down, within the circle's square of 190..310 by
    // 160..280.
    sig_lab->Move(235, 260, 30, 30);

    typ_com->SetCaption("压杆类型(+)");
    // Centres the 1455-wide button in the strip left of pic2 and aligns its top with pic2's top.
    typ_com->Move((pic2->Left() - 1455) / 2, pic2->Top(), 1455, 495);
    cal_com->SetCaption("求解");
    // A square of side 0.9 * left, centred in the left strip at x = 0.05 * left; its top is
    // Height() - side + 300, so its bottom lands at Height() + 300, pic2's bottom since pic2's top
    // is 300.
    cal_com->Move((pic2->Left() - 0.9 * pic2->Left()) / 2, pic2->Height() - 0.9 * pic2->Left() + 300,
                  0.9 * pic2->Left(), 0.9 * pic2->Left());
    // Divides the width into four bw-wide slots with five equal gaps; open goes in slot 1 and help
    // in slot 4 at 4g + 3bw. The row sits as far below pic2 as pic2's top is below the form.
    const double bw = 1215, g = (W - 4 * bw) / 5, top = 2 * pic2->Top() + pic2->Height();
    open_com->SetCaption("打开(&O)");
    open_com->Move(g, top, bw, 495);
    help_com->SetCaption("帮助(&H)");
    help_com->Move(4 * g + 3 * bw, top, bw, 495);
    help_com->SetEnabled(false);

    for (const char* row : {"类型A", "类型B", "类型C", "类型D"}) List1->AddItem(row);
    // Directly under typ_com (its height is 495) and just as wide.
    List1->Move(typ_com->Left(), typ_com->Top() + 495, 1455, 1200);
    // Zero-based, so the third entry is selected.
    List1->SetListIndex(2);
    Frame1->SetCaption("压杆长度");
    // Right of the list with a gap of 0.1 * 1455 between them.
    Frame1->Move(typ_com->Left() + 1.1 * 1455, List1->Top(), 1692, 855);
    l_text->Move(120, 360, 900, 375);
    l_text->SetText("1500");
    mm_lab->SetCaption("mm");
    mm_lab->Move(1100, 400);

    mat_combo->AddItem("Q235钢");
    mat_combo->AddItem("缺省");
    // Shows the first entry's text as the current value.
    mat_combo->SetText("Q235钢");
    // The right-hand column sits 2300 in from the right edge; the option buttons and note below
    // share its x.
    mat_combo->Move(W - 2300, 300, 2052, 405);
    solid->SetCaption("    实心矩形");
    solid->Move(W - 2300, 1000, 2000, 300);
    solid->SetValue(true);
    hollow->SetCaption("    空心矩形");
    hollow->Move(W - 2300, 1400, 2000, 300);
    note->SetCaption("材料的弹性模量－E： 210 GPa");
    note->Move(W - 2300, 2000, 2200, 900);
  }

  PictureBox* pic2;
  Label *title, *title_b, *sig_lab, *mm_lab, *note;
  CommandButton *typ_com, *cal_com, *open_com, *help_com;
  ListBox* List1;
  Frame* Frame1;
  TextBox* l_text;
  ComboBox* mat_combo;
  OptionButton *solid, *hollow;
};

TEST(SampleForm, RendersAtTheTestScreenSize) {
  testing::EnsureApp();
  testing::Services services;
  FormSlot<SampleForm> sample;
  sample.Show();
  // FormLoad sized the form to the test screen, so these checks confirm Show ran Load.
  ASSERT_EQ(sample->width(), 1024);
  ASSERT_EQ(sample->height(), 768);
  const auto path = std::filesystem::path(testing::PictureFolder()) / "sample_form.png";
  ASSERT_TRUE(sample->SaveFormPng(QString::fromStdString(path.string())));
  const QImage shot(QString::fromStdString(path.string()));
  ASSERT_EQ(shot.size(), QSize(1024, 768));
  // (5, 5) lies left of pic2 and above every control, so it shows the form's back colour.
  EXPECT_EQ(shot.pixelColor(5, 5), QColor(64, 64, 64));
  // The title's red strokes show inside the picture box.
  const QRect title = sample->title->Widget()->geometry().translated(sample->pic2->geometry().topLeft());
  int red = 0;
  // Counts exact red pixels; the yellow copy covers part of the strokes, so the threshold is kept
  // low.
  for (int x = title.left(); x < title.right(); ++x)
    for (int y = title.top(); y < title.bottom(); ++y) red += shot.pixelColor(x, y) == QColor(255, 0, 0);
  EXPECT_GT(red, 100);
  // Nothing recorded in services.boxes means loading and saving raised no message box.
  EXPECT_TRUE(services.boxes.empty());
  // Unloads the forms so later tests start with none loaded.
  testing::UnloadAll();
}

}  // namespace
}  // namespace platform
