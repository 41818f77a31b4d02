/*
 * Builds the shared fatigue work form for the bending, torsion and combined tasks. The task's
 * settings table supplies the solver files, captions, symbol captions and flags. The constructor
 * hands the margin captions to kit::WorkFrame, takes its margin buttons by index, creates the
 * result symbols in pic2 and the hidden input panels, then wires the handlers. Form_Load runs
 * later on the Load hook: it resets the entered flags and toggle states, lays out the frame, and
 * parks every panel at one spot in pic2. HidePanels and EnableDataButtons put the margin column
 * back in use after a panel closes.
 */
#include "topics/fatigue/work_form.h"

#include "platform/qt/services.h"
#include "topics/fatigue/dimension.h"
#include "topics/fatigue/forms.h"
#include "topics/fatigue/kr40_form.h"
#include "topics/kit/panels.h"
#include "topics/kit/work_frame.h"

namespace fatigue {

using platform::Color;
using platform::FontSpec;
using platform::Label;
using platform::RGB;
using platform::TextBox;

// Fields follow FormSettings order: four results items per group, problem extension sd1, the 求解
// tooltip on and the chart pausing after each point.
const FormSettings kBendingSettings{
    Task::Bending, "KR91.DLL", "_KR91@0", "^kr91t.dat", "kr91t.dat", {"kr91.DAT", "kr91t.DAT"}, 4, "sd1",
    "圆角半径", "大。小端直径间加工圆角", "安全因数及各种极限值", "轴的表面加工方法",
    "交变弯矩", "施加于圆轴上的弯矩值", true, {"s", "s", "s", "s"}, true};
// Torsion takes five results items per group, gives 求解 no tooltip and does not pause the chart.
const FormSettings kTorsionSettings{
    Task::Torsion, "KR911.DLL", "_KR911@2", "^kr911t.dat", "kr911t.dat", {"kr911.DAT", "kr911t.DAT"}, 5, "sd2",
    "圆角半径", "大。小端直径间加工圆角", "安全因数及各种极限值", "圆轴的表面加工方法",
    "交变扭矩", "施加于圆轴上的扭矩值", false, {"t", "t", "t", "s"}, false};
// Here ral_name is the safety-factor caption, so pl_Frame1 holds a factor rather than a radius;
// results come in groups of seven.
const FormSettings kBothSettings{
    Task::Both, "kr912.dll", "_KR912@2", "^kr912t.dat", "kr912t.dat", {"kr912.DAT", "kr912t.DAT"}, 7, "sd3",
    "安全因数", "保证安全的系数", "各种极限值", "圆轴的表面加工方法",
    "交变弯矩", "施加于圆轴上的弯矩值", true, {"t", "s", "s", "t"}, true};

namespace {

// Passed to kit::WorkFrame as its data-area and row sizes, in the same units that Move takes.
constexpr double kDataWidth = 1455, kDataHeight = 495;
constexpr double kRowWidth = 1572, kRowHeight = 492;
const FontSpec kPanelHeading{"宋体", 14.25, true};
const FontSpec kBoxFont{"MS Sans Serif", 12};

// The caption order fixes the margin_com indices the constructor reads: typ, ral, mat, saf, ben,
// then tu only for Task::Both.
std::vector<std::string> MarginCaptions(const FormSettings& s) {
  std::vector<std::string> captions = {"轴的尺寸(+)", kit::ToggleCaption(s.ral_name, kit::kPanelClosed),
                                       "材料参数(+)", "加工类型(+)",
                                       kit::ToggleCaption(s.ben_name, kit::kPanelClosed)};
  if (s.task == Task::Both) captions.push_back("交变扭矩(+)");
  return captions;
}

// Every label made here has a transparent background; text is black and left-aligned unless the
// caller asks otherwise.
Label* Text(QWidget* in, const std::string& caption, const FontSpec& font, double left, double top, double width,
            double height, Color colour = RGB(0, 0, 0), bool centred = false) {
  auto* lab = new Label(in);
  lab->SetFont(font);
  lab->SetForeColor(colour);
  lab->SetBackStyle(platform::vbTransparent);
  if (centred) lab->SetAlignment(platform::vbCenter);
  lab->SetCaption(caption);
  lab->Move(left, top, width, height);
  return lab;
}

TextBox* Box(QWidget* in, double left, double top, double width, double height) {
  auto* box = new TextBox(in);
  box->SetFont(kBoxFont);
  box->Move(left, top, width, height);
  return box;
}

// Panels start hidden at the origin; Form_Load moves them into place.
platform::Frame* PanelFrame(QWidget* form, const std::string& caption, const FontSpec& font, double width,
                            double height) {
  auto* frame = new platform::Frame(form);
  frame->SetCaption(caption);
  frame->SetFont(font);
  frame->Move(0, 0, width, height);
  frame->SetVisible(false);
  return frame;
}

// The backdrop is sized in fifteenths of the box, truncated: 1935 by 1335 gives a 129 by 89 sketch
// paper.
platform::PictureBox* PanelPicture(QWidget* form, double width, double height) {
  auto* pic = new platform::PictureBox(form);
  pic->Move(0, 0, width, height);
  pic->SetPicture(kit::SketchPaper(static_cast<int>(width / 15), static_cast<int>(height / 15)));
  pic->SetVisible(false);
  return pic;
}

// In the Symbol font the captions "s" and "t" show as σ and τ; each label sizes itself to its text
// and stays hidden until results show it.
Label* Symbol(QWidget* pic, const char* caption, double size, Color colour) {
  auto* lab = new Label(pic);
  lab->SetFont({"Symbol", size});
  lab->SetCaption(caption);
  lab->SetForeColor(colour);
  lab->SetBackStyle(platform::vbTransparent);
  lab->SetAutoSize(true);
  lab->SetVisible(false);
  return lab;
}

}  // namespace

// settings keeps the address of s, so s must outlive the form; the three tables above are
// namespace-scope constants.
FatigueWorkForm::FatigueWorkForm(const FormSettings& s)
    : kit::WorkFrame({kDataWidth, kDataHeight, kRowWidth, kRowHeight}, MarginCaptions(s)), settings(&s) {
  typ_com = margin_com[0];
  ral_com = margin_com[1];
  mat_com = margin_com[2];
  saf_com = margin_com[3];
  ben_com = margin_com[4];
  // For other tasks tu_com stays nullptr, and later code tests it to tell the combined form apart.
  if (s.task == Task::Both) tu_com = margin_com[5];
  for (platform::CommandButton* b : margin_com) b->SetFont({"宋体", 10.5, true});
  typ_com->SetToolTipText("圆轴的大端。小端直径");
  ral_com->SetToolTipText(s.ral_tip);
  mat_com->SetToolTipText(s.mat_tip);
  saf_com->SetToolTipText(s.saf_tip);
  ben_com->SetToolTipText(s.ben_tip);
  if (tu_com) tu_com->SetToolTipText("施加于圆轴上的扭矩值");
  cal_com->SetCaption("求解");
  if (s.cal_tip) cal_com->SetToolTipText("运算并画出示意图");
  pic2->SetFont({"Times New Roman", 14.25});

  const bool wd = s.task == Task::Both;
  const Color v = platform::vbHighlightText;
  // The combined form always gets eight fixed symbols; the other forms get four, captioned from
  // sig_caption.
  if (wd) {
    sig_lab = {Symbol(pic2, "t", 16.5, RGB(64, 64, 64)), Symbol(pic2, "s", 17.25, 0),
               Symbol(pic2, "s", 16.5, v),               Symbol(pic2, "t", 16.5, RGB(64, 64, 64)),
               Symbol(pic2, "s", 15.75, 0),              Symbol(pic2, "t", 15.75, 0),
               Symbol(pic2, "t", 15.75, 0),              Symbol(pic2, "s", 15.75, 0)};
  } else {
    sig_lab = {Symbol(pic2, s.sig_caption[0], 16.5, v), Symbol(pic2, s.sig_caption[1], 17.25, 0),
               Symbol(pic2, s.sig_caption[2], 16.5, RGB(0, 64, 0)), Symbol(pic2, s.sig_caption[3], 16.5, v)};
  }

  // The panels must exist before WireEntry and WireDataButtons attach handlers to their boxes and
  // buttons.
  BuildPanels();

  WireEntry();
  // Cancelling ComDlg1 then counts as an error.
  ComDlg1.SetCancelError(true);
  // Deferred to load, because Form_Load places panels by pic2's size after LayOutFrame.
  Load = [this] { Form_Load(); };
  back_com->Click = [this] { back_com_Click(); };
  help_com->Click = [this] { help_com_Click(); };
  cal_com->Click = [this] { cal_com_Click(); };
  open_com->Click = [this] { open_com_Click(); };
  sav_com->Click = [this] { sav_com_Click(); };
  WireDataButtons();
}

void FatigueWorkForm::BuildPanels() {
  const bool wd = task() == Task::Both;
  // Torsion uses 10.5-point units; the other tasks use 12.
  const FontSpec unit{"Times New Roman", task() == Task::Torsion ? 10.5 : 12};
  // The bending form's larger unit starts clear of the box before it.
  const double unit_left = wd ? 1800 : task() == Task::Bending ? 1455 : 1440;

  // Sizes (and in wd_form the fillet radius).
  pl_pic1 = wd ? PanelPicture(this, 2415, 1695) : PanelPicture(this, 1935, 1335);
  pl_lab1 = Text(pl_pic1, "阶梯轴直径", kPanelHeading, wd ? 360 : 240, 120, 1575, 375, RGB(128, 64, 0));
  const FontSpec name{"宋体", 9};  // the labels' default font
  // The name labels are centred only in the wider combined layout.
  pl_lab3 = Text(pl_pic1, "小径", name, 120, 600, wd ? 615 : 375, 255, RGB(0, 0, 0), wd);
  pl_text2 = Box(pl_pic1, wd ? 840 : 600, wd ? 570 : 600, 855, 285);
  pl_lab4 = Text(pl_pic1, "mm", unit, unit_left, 600, 375, 255, RGB(0, 0, 0), true);
  pl_lab2 = Text(pl_pic1, "大径", name, 120, 960, wd ? 615 : 375, 255, RGB(0, 64, 64), wd);
  pl_text1 = Box(pl_pic1, wd ? 840 : 600, wd ? 930 : 960, 855, 285);
  pl_lab5 = Text(pl_pic1, "mm", unit, unit_left, 960, 375, 255, RGB(0, 0, 0), true);
  // In the combined form pl_Frame1 holds the safety factor, so the fillet radius moves into the
  // size panel as a third row.
  if (wd) {
    pl_Label23 = Text(pl_pic1, "圆角半径", name, 120, 1320, 735, 255);
    pl_text12 = Box(pl_pic1, 840, 1290, 855, 285);
    pl_Label24 = Text(pl_pic1, "mm", unit, 1800, 1320, 375, 255, RGB(0, 0, 0), true);
  }

  // Fillet radius (safety factor in wd_form).
  pl_Frame1 = PanelFrame(this, settings->ral_name, {"宋体", 12, true}, 1692, 975);
  pl_text3 = Box(pl_Frame1, 120, 360, 972, 372);
  // A factor has no unit, so the combined form gets no mm label here.
  if (!wd) pl_Lab6 = Text(pl_Frame1, "mm", {"Times New Roman", 12}, 1200, 360, 372, 372);

  // Material.
  pl_pic2 = wd ? PanelPicture(this, 2895, 2055) : PanelPicture(this, 2655, 2055);
  pl_lab7 = Text(pl_pic2, "材料参数", kPanelHeading, 240, 120, 2055, 375, RGB(128, 64, 0), true);
  const char* rows[4] = {wd ? "扭转持久极限" : "安全因数", wd ? "弯曲持久极限" : "持久极限", "强度极限", "屈服强度"};
  // Pointers to the members let the loop fill pl_text4 to pl_text7 in row order.
  TextBox** boxes[4] = {&pl_text4, &pl_text5, &pl_text6, &pl_text7};
  const double row_top[4] = {480, 840, 1200, 1560};
  for (int i = 0; i < 4; ++i) {
    material_lab[i] =
        Text(pl_pic2, rows[i], {"宋体", 12, true}, 0, row_top[i], wd ? 1575 : 1215, 255, RGB(192, 64, 0), true);
    *boxes[i] = Box(pl_pic2, wd ? 1560 : 1320, row_top[i], 615, 285);
    // The safety-factor row is unitless: outside the combined form, material_unit[0] is nullptr.
    const bool has_unit = i > 0 || wd;
    // Only the second row's unit sits lower (885 rather than 840), and the units are centred only
    // from that row on.
    material_unit[i] = has_unit ? Text(pl_pic2, "MPa", {"Times New Roman", 9}, wd ? 2280 : 2040,
                                       i == 1 ? 885 : row_top[i], wd ? 375 : 495, 255, RGB(0, 0, 0), i > 0)
                                : nullptr;
  }

  // Moments (torques in tu_form).
  pl_Frame2 = PanelFrame(this, settings->ben_name, {"宋体", task() == Task::Bending ? 14.25 : 12, true}, 2775, 1332);
  const FontSpec small{"宋体", 10.5, true};
  pl_lab15 = Text(pl_Frame2, "最小值:", small, 120, 360, 855, 255, RGB(0, 0, 192));
  pl_lab16 = Text(pl_Frame2, "最大值:", small, 120, 840, 855, 255, RGB(0, 0, 192));
  pl_text8 = Box(pl_Frame2, 960, 360, 972, 372);
  pl_text9 = Box(pl_Frame2, 960, 840, 972, 372);
  pl_lab17 = Text(pl_Frame2, "kNm", {"Times New Roman", 12}, 2040, 360, wd ? 615 : 735, 375);
  pl_lab18 = Text(pl_Frame2, "kNm", {"Times New Roman", 12}, 2040, 840, task() == Task::Torsion ? 855 : 735, 255);

  // pl_Frame3 exists only when tu_com does, so code reading either checks for nullptr.
  if (wd) {
    pl_Frame3 = PanelFrame(this, "交变扭矩", {"楷体_GB2312", 14.25, true}, 2535, 1332);
    pl_Lab19 = Text(pl_Frame3, "最小值", small, 120, 480, 735, 255, RGB(0, 0, 192), true);
    pl_Lab20 = Text(pl_Frame3, "最大值", small, 120, 960, 735, 255, RGB(0, 0, 192), true);
    pl_Text10 = Box(pl_Frame3, 960, 360, 855, 375);
    pl_Text11 = Box(pl_Frame3, 960, 840, 855, 375);
    pl_Lab21 = Text(pl_Frame3, "kNm", {"Times New Roman", 12}, 1800, 480, 735, 255, RGB(0, 0, 0), true);
    pl_Lab22 = Text(pl_Frame3, "kNm", {"Times New Roman", 12}, 1920, 960, 735, 255);
  }

  // The surface-finish list is created hidden; Form_Load moves it to ben_com's corner.
  pl_List1 = new platform::ListBox(this);
  pl_List1->SetFont({"宋体", 14.25, true});
  pl_List1->SetBackColor(RGB(0, 255, 255));
  pl_List1->SetForeColor(RGB(255, 0, 0));
  for (const char* item : {" 磨削加工", "精      车", "粗      车", "未加工表面"}) pl_List1->AddItem(item);
  pl_List1->Move(0, 0, 1695, 1485);
  pl_List1->SetVisible(false);

  // sta_text is never shown; msg_sta paints its text on the form.
  sta_text = new TextBox(this);
  sta_text->Move(360, 5040, 855, 375);
  sta_text->SetVisible(false);
}

void FatigueWorkForm::Form_Load() {
  // Each load starts with no data group marked as entered.
  entered = EnteredFlags{};
  if (task() == Task::Bending) dimension.ProgramDir = platform::AppPath();
  LayOutFrame();
  pic2->SetFontBold(true);

  // For example, a pic2 that is 6000 wide and 4000 high puts every panel's corner at left 1500,
  // top 2800.
  const double top = pic2->Height() * 7 / 10, left = pic2->Width() / 4;
  for (QWidget* panel : std::initializer_list<QWidget*>{pl_pic1, pl_Frame1, pl_pic2, pl_Frame2, pl_Frame3}) {
    // pl_Frame3 is nullptr outside the combined form; dynamic_cast then yields nullptr, and both
    // branches skip it.
    if (auto* pic = dynamic_cast<platform::PictureBox*>(panel)) {
      pic->SetLeft(left);
      pic->SetTop(top);
    } else if (auto* frame = dynamic_cast<platform::Frame*>(panel)) {
      frame->Move(left, top);
    }
  }
  // All toggles start closed, matching the "(+)" captions from MarginCaptions.
  open_i = typ_i = saf_i = mat_i = ral_i = ben_i = tu_i = kit::kPanelClosed;

  const Color dark_red = RGB(32, 0, 0), dark_grey = RGB(32, 32, 32);
  if (task() == Task::Both) {
    sig_lab[1]->SetForeColor(dark_red);
    sig_lab[3]->SetForeColor(dark_grey);
    sig_lab[2]->SetForeColor(dark_red);
    sig_lab[0]->SetForeColor(dark_grey);
    for (int i = 4; i < 8; ++i) sig_lab[i]->SetForeColor(dark_red);
  } else {
    // sig_lab[3] keeps the highlight colour it was given at construction.
    for (int i : {1, 0, 2}) sig_lab[i]->SetForeColor(dark_red);
  }
  pl_List1->Move(ben_com->Left(), ben_com->Top());
}

void FatigueWorkForm::HideSigma() {
  for (Label* lab : sig_lab) lab->SetVisible(false);
}

void FatigueWorkForm::HidePanels() {
  pl_Frame1->SetVisible(false);
  pl_Frame2->SetVisible(false);
  // pl_Frame3 exists only in the combined form.
  if (pl_Frame3) pl_Frame3->SetVisible(false);
  pl_List1->SetVisible(false);
  pl_pic1->SetVisible(false);
  pl_pic2->SetVisible(false);
  // Every hide ends with the margin data buttons enabled again.
  Ena_Tru();
}

void FatigueWorkForm::EnableDataButtons(bool enabled) {
  // tu_com is disabled first and enabled last; in forms without it, only the five shared buttons
  // change.
  if (tu_com && !enabled) tu_com->SetEnabled(false);
  for (platform::CommandButton* b : {typ_com, saf_com, mat_com, ben_com, ral_com}) b->SetEnabled(enabled);
  if (tu_com && enabled) tu_com->SetEnabled(true);
}

void FatigueWorkForm::back_com_Click() {
  // kr40_form is shown before this form unloads, so one of the two forms is always on screen.
  forms::kr40_form.Show();
  platform::Unload(*this);
}

void FatigueWorkForm::help_com_Click() { kit::HelpKey(); }

}  // namespace fatigue
