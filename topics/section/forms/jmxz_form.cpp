/*
 * Builds and drives the composite-section work form: the picture pic2 for the coordinate frame and
 * elements, a column of element buttons, a steel list, file buttons and a status line. A session
 * starts with the size dialog opened by lw_com_Click, whose success sets SizeEntered and, through
 * FrameDraw, the scales cha_width and cha_height that FigX and FigY use. Each element panel
 * refuses to open until SizeEntered is 1. A panel's OK hands its numbers to AddRect, AddSemi or
 * AddTri and draws the accepted element at once. Solving, opening and closing redraw everything
 * from ElementLists through AllDraw. While a panel, list or picker is up, the buttons are disabled
 * through Ena_Fal and re-enabled through Ena_Tru.
 */
#include "topics/section/forms/jmxz_form.h"

#include <cmath>

#include "platform/entry.h"
#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "platform/qt/units.h"
#include "topics/kit/panels.h"
#include "topics/kit/work_frame.h"
#include "topics/kit/sketch.h"
#include "topics/kit/status_line.h"
#include "topics/section/draw_func.h"
#include "topics/section/forms/forms.h"
#include "topics/section/forms/ini_form.h"
#include "topics/section/forms/kr312_form.h"
#include "topics/section/forms/pickers.h"
#include "topics/section/section_core.h"
#include "topics/section/single.h"

namespace section {

using platform::CommandButton;
using platform::Frame;
using platform::Label;
using platform::PictureBox;
using platform::RGB;
using platform::TextBox;

namespace {

constexpr int kEsc = 27;
constexpr int kEnter = 13;

const platform::FontSpec kPanelFont{"楷体_GB2312", 12};
const platform::FontSpec kFieldFont{"楷体_GB2312", 10.5};
const platform::FontSpec kInnerFrameFont{"楷体_GB2312", 9.75};
const platform::FontSpec kInnerLabelFont{"楷体_GB2312", 9};

// Colours of the figure.
constexpr std::int16_t kFrameColour[] = {200, 100, 200};
constexpr std::int16_t kSolid[] = {100, 155, 100};
// Used only for rectangles whose sign is not 1; semicircles and triangles are drawn in kSolid
// whatever their sign.
constexpr std::int16_t kHollow[] = {200, 155, 200};
constexpr std::int16_t kSteel[] = {255, 0, 0};
constexpr std::int16_t kResult[] = {200, 50, 100};
// Text size of the frame's axis labels; kResultSize is used for the result lines.
constexpr std::int16_t kLabelSize = 12;
constexpr std::int16_t kResultSize = 11;

// Height is always kButtonHeight and the position is left to Form_Load; an empty tip sets no
// tooltip at all.
CommandButton* Button(QWidget* form, const char* caption, double width, double size, const char* tip = "") {
  auto* button = new CommandButton(form);
  button->SetFont({"宋体", size, true});
  button->SetCaption(caption);
  button->Move(0, 0, width, jmxz_form::kButtonHeight);
  if (*tip) button->SetToolTipText(tip);
  return button;
}

// Panels start hidden; OpenPanel places one beside its button and shows it.
Frame* Panel(QWidget* form, double width, double height) {
  auto* frame = new Frame(form);
  frame->SetCaption("图形参数");
  frame->SetFont(kPanelFont);
  frame->Move(0, 0, width, height);
  frame->SetVisible(false);
  return frame;
}

Frame* InnerFrame(QWidget* panel, const char* caption, double left, double top, double width, double height) {
  auto* frame = new Frame(panel);
  frame->SetCaption(caption);
  frame->SetFont(kInnerFrameFont);
  frame->Move(left, top, width, height);
  return frame;
}

// The label is moved 40 below the given top so its caption sits level with a box placed at that
// top.
Label* FieldLabel(QWidget* container, const char* caption, double left, double top, double width = 840) {
  auto* lab = new Label(container);
  lab->SetFont(kFieldFont);
  lab->SetForeColor(RGB(0, 0, 192));
  lab->SetCaption(caption);
  lab->Move(left, top + 40, width, 300);
  return lab;
}

TextBox* Box(QWidget* container, double left, double top, double width = 972, double height = 372) {
  auto* box = new TextBox(container);
  box->SetFont({"宋体", 10.5});
  box->Move(left, top, width, height);
  return box;
}

// The caption label is not kept; its parent container holds it.
void Unit(QWidget* container, double left, double top) {
  auto* lab = new Label(container);
  lab->SetFont({"Times New Roman", 10.5});
  lab->SetCaption("mm");
  lab->Move(left, top + 40, 420, 300);
}

// A coordinate pair in an inner frame: "横坐标：" and "纵坐标：" with their boxes.
void CoordinateBoxes(Frame* frame, TextBox*& x, TextBox*& y) {
  for (const auto& [caption, top] : {std::pair{"横坐标：", 360.0}, std::pair{"纵坐标：", 840.0}}) {
    auto* lab = new Label(frame);
    lab->SetFont(kInnerLabelFont);
    lab->SetCaption(caption);
    lab->Move(120, top + 20, 720, 285);
  }
  x = Box(frame, 840, 360, 1095, 285);
  y = Box(frame, 840, 840, 1095, 285);
  Unit(frame, 2000, 360);
  Unit(frame, 2000, 840);
}

platform::OptionButton* Option(QWidget* frame, const char* caption, double left, double top, bool on) {
  auto* opt = new platform::OptionButton(frame);
  opt->SetFont(kInnerLabelFont);
  opt->SetCaption(caption);
  opt->Move(left, top, 2200, 300);
  opt->SetValue(on);
  return opt;
}

CommandButton* OkButton(QWidget* panel, double top) {
  auto* button = new CommandButton(panel);
  button->SetFont(kPanelFont);
  button->SetCaption("确  定");
  button->Move(720, top, 1455, 375);
  return button;
}

// A caption-less opaque label serves as a coloured bar; PlaceLine later gives it its length and
// thickness.
Label* EtchLine(QWidget* form, platform::Color colour) {
  auto* line = new Label(form);
  line->SetBackStyle(platform::vbOpaque);
  line->SetBackColor(colour);
  line->SetCaption("");
  return line;
}

// A line 2 pixels wide from (x1, y1) to (x2, y2), upright or level.
void PlaceLine(Label& line, double x1, double y1, double x2, double y2) {
  // Two pixels in twips is the thickness; an upright line needs y2 >= y1 and a level one x2 >= x1,
  // since the difference becomes the size.
  const double t = 2 * platform::kTwipsPerPixel;
  if (x1 == x2)
    line.Move(x1, y1, t, y2 - y1);
  else
    line.Move(x1, y1, x2 - x1, t);
}

// 1 for the solid option, -1 otherwise; the rectangle drawing picks kSolid only when this sign is
// 1.
std::int16_t Sign(const platform::OptionButton& solid) { return solid.Value() ? 1 : -1; }

// Callers run RefuseTooLarge on the same boxes before reading them.
float Num(const TextBox& box) { return platform::CSng(platform::Val(box.Text())); }

}  // namespace

jmxz_form::jmxz_form() {
  SetBackColor(platform::Color{0x404040});
  SetAutoRedraw(true);

  pic2 = new PictureBox(this);
  pic2->SetAutoRedraw(true);
  pic2->SetBackColor(RGB(255, 255, 255));
  pic2->SetFont({"Times New Roman", 13.5});
  // back_lab is a child of pic2, so its coordinates are pic2's; this is why OpenPanel multiplies
  // by chaScal when placing it.
  back_lab = new Label(pic2);
  back_lab->SetBackColor(platform::Color{0x808080});
  back_lab->SetCaption(" ");
  back_lab->SetVisible(false);

  // Hidden store for the status text that msg_sta shows.
  sta_text = new platform::RichTextBox(this);
  sta_text->SetVisible(false);
  title_lab = new Label(this);
  title2_lab = new Label(this);
  // Same caption twice in two colours; Form_Load offsets title2_lab 10 across and 10 down for a
  // doubled title.
  for (Label* t : {title_lab, title2_lab}) {
    t->SetFont({"宋体", 9.75, true});
    t->SetBackStyle(platform::vbTransparent);
    t->SetAlignment(platform::vbCenter);
    t->SetAutoSize(true);
    t->SetCaption("组合元素");
  }
  title_lab->SetForeColor(platform::Color{0xC00000});
  title2_lab->SetForeColor(platform::Color{0xFFFF00});
  const platform::Color grey{0x808080}, light{0xFFFFC0};
  // Four line pairs frame the element column: each first line is drawn on the edge and its partner
  // 10 across and 10 down in the other colour.
  Line1 = EtchLine(this, grey);
  Line2 = EtchLine(this, light);
  Line3 = EtchLine(this, light);
  Line4 = EtchLine(this, light);
  Line1a = EtchLine(this, light);
  Line2a = EtchLine(this, grey);
  Line3a = EtchLine(this, grey);
  Line4a = EtchLine(this, grey);

  lw_com = Button(this, "尺寸条件", kButtonWidth, 10.5, "请输入组合图形的最大高度和宽度");
  rect_com = Button(this, "矩 形", kButtonWidth, 10.5, "组合图形中包含矩形");
  circ_com = Button(this, "半圆形", kButtonWidth, 10.5, "半圆形图形，分为上下半圆和左右半圆四种");
  tri_com = Button(this, "等腰三角形", kButtonWidth, 10.5, "等腰三角形截面");
  sty_com = Button(this, "型  钢", kButtonWidth, 10.5, "工字钢、槽钢和角钢截面");
  cal_com = Button(this, "求解", kButtonWidth, 15);
  open_com = Button(this, "打开(&O)", kRowButtonWidth, 14.25);
  sav_com = Button(this, "保存(&S)", kRowButtonWidth, 14.25);
  back_com = Button(this, "返回(&B)", kRowButtonWidth, 14.25);
  help_com = Button(this, "帮助(&H)", kRowButtonWidth, 14.25);

  steel_list = new platform::ListBox(this);
  steel_list->SetBackColor(platform::Color{0xC0FFC0});
  steel_list->SetForeColor(platform::Color{0x0000C0});
  steel_list->SetFont({"宋体", 9.75});
  // The item order is the index steel_list_Click maps to forms: 0 I-beam picker, 1 channel picker,
  // 2 angle picker.
  for (const char* item : {"工字钢", "槽钢", "等边角钢"}) steel_list->AddItem(item);
  steel_list->Move(0, 0, kButtonWidth, 780);
  steel_list->SetVisible(false);

  Frame2 = Panel(this, 2895, 4695);
  FieldLabel(Frame2, "宽度:", 120, 360);
  w_text = Box(Frame2, 960, 360);
  Unit(Frame2, 2040, 360);
  FieldLabel(Frame2, "高度:", 120, 840);
  h_text = Box(Frame2, 960, 840);
  Unit(Frame2, 2040, 840);
  Frame1 = InnerFrame(Frame2, "形心坐标", 120, 1440, 2655, 1335);
  CoordinateBoxes(Frame1, x_text, y_text);
  Frame5 = InnerFrame(Frame2, "图形类型", 120, 2880, 2655, 1215);
  typ_rect_opt1 = Option(Frame5, "    实心矩形", 360, 240, true);
  typ_rect_opt2 = Option(Frame5, "    空心矩形", 360, 600, false);
  acc_com = OkButton(Frame2, 4200);

  Frame3 = Panel(this, 2895, 5055);
  FieldLabel(Frame3, "直径:", 120, 360);
  d_text = Box(Frame3, 960, 360);
  Unit(Frame3, 2040, 360);
  FieldLabel(Frame3, "类型：", 120, 840);
  // Its list index 0 to 3 is the semicircle type passed to AddSemi and switched on in
  // acc2_com_Click.
  circ_typ_combo = new platform::ComboBox(Frame3, platform::vbComboDropdownList);
  circ_typ_combo->SetFont({"宋体", 10.5});
  for (const char* item : {"上半圆", "下半圆", "左半圆", "右半圆"}) circ_typ_combo->AddItem(item);
  circ_typ_combo->Move(960, 840, 1575, 315);
  Frame4 = InnerFrame(Frame3, "圆心坐标", 120, 1320, 2655, 1335);
  CoordinateBoxes(Frame4, x2_text, y2_text);
  Frame6 = InnerFrame(Frame3, "图形类型", 120, 2760, 2655, 1575);
  typ_circ_opt1 = Option(Frame6, "    实心半圆", 240, 360, true);
  typ_circ_opt2 = Option(Frame6, "    空心半圆", 240, 840, false);
  acc2_com = OkButton(Frame3, 4440);

  Frame_tri = Panel(this, 2895, 5535);
  FieldLabel(Frame_tri, "底边:", 120, 360);
  width_tri = Box(Frame_tri, 960, 360);
  Unit(Frame_tri, 2040, 360);
  FieldLabel(Frame_tri, "高：", 120, 840);
  height_tri = Box(Frame_tri, 960, 840, 975, 375);
  Unit(Frame_tri, 2040, 840);
  // 1320 - 40 because FieldLabel adds 40 to the top it is given.
  FieldLabel(Frame_tri, "底边与坐标横轴的夹角：", 120, 1320 - 40, 2700);
  alfa_tri = Box(Frame_tri, 960, 1560, 1095, 375);
  FieldLabel(Frame_tri, "o", 2100, 1500, 200);
  Frame9 = InnerFrame(Frame_tri, "底边中点坐标", 120, 2040, 2655, 1335);
  CoordinateBoxes(Frame9, x_tri, y_tri);
  Frame8 = InnerFrame(Frame_tri, "图形类型", 120, 3480, 2655, 1335);
  tri_opt1 = Option(Frame8, "    实心三角形", 240, 360, true);
  tri_opt2 = Option(Frame8, "    空心三角形", 240, 600, false);
  acc3_com = OkButton(Frame_tri, 5040);

  Load = [this] { Form_Load(); };
  // Moving over the form itself resets HintCount, so the next entry into a file button shows its
  // hint again.
  MouseMove = [this](int b, int s, double x, double y) { Form_MouseMove(b, s, x, y); };
  lw_com->Click = [this] { lw_com_Click(); };
  rect_com->Click = [this] { rect_com_Click(); };
  circ_com->Click = [this] { circ_com_Click(); };
  tri_com->Click = [this] { tri_com_Click(); };
  sty_com->Click = [this] { sty_com_Click(); };
  cal_com->Click = [this] { cal_com_Click(); };
  back_com->Click = [this] { back_com_Click(); };
  help_com->Click = [this] { help_com_Click(); };
  open_com->Click = [this] { open_com_Click(); };
  sav_com->Click = [this] { sav_com_Click(); };
  steel_list->Click = [this] { steel_list_Click(); };
  steel_list->KeyPress = [this](int& k) { steel_list_KeyPress(k); };
  const std::pair<CommandButton*, const char*> hints[] = {
      {back_com, kBackHint}, {help_com, kHelpHint}, {open_com, kOpenHint}, {sav_com, kSaveHint}};
  for (const auto& [button, hint] : hints)
    button->MouseMove = [this, button, hint](int, int, double x, double y) { Hint_MouseMove(*button, hint, x, y); };
  acc_com->Click = [this] { acc_com_Click(); };
  acc2_com->Click = [this] { acc2_com_Click(); };
  acc3_com->Click = [this] { acc3_com_Click(); };

  for (TextBox* box : {w_text, h_text, x_text, y_text, d_text, x2_text, y2_text, width_tri, height_tri, alfa_tri,
                       x_tri, y_tri})
    box->GotFocus = [box] { kit::SelectOnFocus(*box); };
  // Enter walks the rectangle panel from width to height to x to y to OK; Esc cancels through
  // CancelPanel(true).
  const std::pair<TextBox*, platform::ControlBase*> rect_order[] = {
      {w_text, h_text}, {h_text, x_text}, {x_text, y_text}, {y_text, acc_com}};
  for (const auto& [box, next] : rect_order) PanelKey(*box, *next, true);
  // The semicircle panel goes from diameter into the combo; the combo then hands Enter on to
  // x2_text through its own handler.
  const std::pair<TextBox*, platform::ControlBase*> other_order[] = {
      {d_text, circ_typ_combo}, {x2_text, y2_text},  {y2_text, acc2_com}, {width_tri, height_tri},
      {height_tri, alfa_tri},   {alfa_tri, x_tri},   {x_tri, y_tri},      {y_tri, acc3_com}};
  for (const auto& [box, next] : other_order) PanelKey(*box, *next, false);
  // Leaving the combo by a click or by losing focus sends focus to x2_text.
  circ_typ_combo->Click = [this] { x2_text->SetFocus(); };
  circ_typ_combo->LostFocus = [this] { x2_text->SetFocus(); };
  circ_typ_combo->KeyPress = [this](int& k) {
    if (k == kEsc) {
      k = 0;
      CancelPanel(false);
    } else if (k == kEnter) {
      k = 0;
      x2_text->SetFocus();
    }
  };
}

// next is captured by reference; both controls belong to the form and live as long as the box's
// handler.
void jmxz_form::PanelKey(TextBox& box, platform::ControlBase& next, bool rect_order) {
  box.KeyPress = [this, &next, rect_order](int& k) {
    if (k == kEsc) {
      k = 0;
      CancelPanel(rect_order);
    } else if (k == kEnter) {
      k = 0;
      next.SetFocus();
    }
  };
}

// Both branches hide every panel and re-enable the buttons; only the order of the two steps
// depends on the panel.
void jmxz_form::CancelPanel(bool rect_order) {
  if (rect_order) {
    Vis_Fal();
    Ena_Tru();
  } else {
    Ena_Tru();
    Vis_Fal();
  }
}

void jmxz_form::Form_Load() {
  // Until a size is drawn, panels refuse to open and saving is refused.
  SizeEntered = 0;
  FigureShown = false;
  ComDlg1.SetCancelError(true);
  const double W = platform::ScreenWidth(), H = platform::ScreenHeight();
  Move(0, 0, W, H);
  SetPicture(kit::WorkBackground(static_cast<int>(platform::TwipsToPixels(W)),
                                 static_cast<int>(platform::TwipsToPixels(H))));

  // pic2 takes 70% of the width and 85% of the height, centred horizontally; e.g. W 19200, H 14400
  // gives 13440 by 12240 at left 2880.
  const double pw = 7 * W / 10, ph = 17 * H / 20;
  pic2->Move((W - pw) / 2, (H - ph - open_com->Height()) / 3, pw, ph);
  pic2->SetPicture(kit::SketchPaper(static_cast<int>(platform::TwipsToPixels(pic2->Width())),
                                    static_cast<int>(platform::TwipsToPixels(pic2->Height()))));
  pic2->SetFontBold(true);
  // pic2 is given a user scale 500 wide with the height in proportion, so drawing on it does not
  // depend on its size in twips.
  pic2->Scale(0, 0, 500, 500 * pic2->Height() / pic2->Width());
  const double P = pic2->Top(), L = pic2->Left(), PH = pic2->Height();

  // Four file buttons with five equal gaps g; the row's top 2P+PH leaves as much space below pic2
  // as above it.
  const double w = open_com->Width();
  const double g = (W - 4 * w) / 5;
  const double row = 2 * P + PH;
  open_com->Move(g, row);
  sav_com->Move(2 * g + w, row);
  back_com->Move(3 * g + 2 * w, row);
  help_com->Move(4 * g + 3 * w, row);

  // Every column button has kButtonWidth, so centring lw_com by rect_com's width is the same as by
  // its own.
  lw_com->Move((L - rect_com->Width()) / 2, P);
  title_lab->Move(50, 3 * P);
  title2_lab->Move(60, 3 * P + 10);
  const double h = rect_com->Height();
  rect_com->Move((L - rect_com->Width()) / 2, 4 * P);
  circ_com->Move((L - circ_com->Width()) / 2, 4 * P + h + 100);
  tri_com->Move((L - tri_com->Width()) / 2, 4 * P + 2 * h + 200);
  sty_com->Move((L - sty_com->Width()) / 2, 4 * P + 3 * sty_com->Height() + 300);
  back_lab->SetVisible(false);

  const Label& t = *title2_lab;
  const CommandButton& s = *sty_com;
  // R and B lie 50 right of and below sty_com; M is title2_lab's mid-height. The lines run down
  // the left from under the title, along the bottom, up the right and across the top from the
  // title's right end.
  const double R = s.Left() + s.Width() + 50, B = s.Top() + s.Height() + 50, M = t.Top() + t.Height() / 2;
  const std::pair<Label*, Label*> lines[] = {{Line1, Line1a}, {Line2, Line2a}, {Line3, Line3a}, {Line4, Line4a}};
  const double ends[4][4] = {{t.Left(), t.Top() + t.Height() + 20, t.Left(), B},
                             {t.Left(), B, R, B},
                             {R, M, R, B},
                             {t.Left() + t.Width() + 50, M, R, M}};
  for (int i = 0; i < 4; ++i) {
    const double* e = ends[i];
    PlaceLine(*lines[i].first, e[0], e[1], e[2], e[3]);
    PlaceLine(*lines[i].second, e[0] + 10, e[1] + 10, e[2] + 10, e[3] + 10);
  }

  // A square solve button 0.9 of the left margin wide whose bottom is level with pic2's height.
  const double side = 0.9 * L;
  cal_com->Move((L - side) / 2, PH - side, side, side);

  // OpenState 1 makes the open button open a file and 2 makes it close one; the element counts are
  // zeroed so every load starts with no elements.
  OpenState = 1;
  ElementLists.RectCount = ElementLists.SemiUDCount = ElementLists.SemiLRCount = 0;
  ElementLists.TriCount = ElementLists.SteelCount = 0;
  // Ratio of pic2's 500-unit scale to its width, used by OpenPanel to turn form positions into
  // pic2 positions.
  chaScal = ToSingle(500 / pic2->Width());
  PictureSize = {ToSingle(pic2->Width()), ToSingle(pic2->Height())};

  for (TextBox* box : {h_text, w_text, x_text, y_text, d_text, x2_text, y2_text, width_tri, height_tri, x_tri, y_tri,
                       alfa_tri})
    box->SetText("0");
  circ_typ_combo->SetListIndex(0);

  sta_text->SetText(kFirstStatus);
  msg_sta();
}

// Status is shown at a place derived from the form's own size.
void jmxz_form::msg_sta() { kit::msg_sta(*this, sta_text->Text(), kit::FormStatusPlace(Width(), Height())); }

void jmxz_form::Form_MouseMove(int, int, double, double) { HintCount = 0; }

// HintCount counts moves since the pointer was last over the form; the hint is written only on the
// first move inside the button, not on every move, and the count stops at INT16_MAX.
void jmxz_form::Hint_MouseMove(CommandButton& button, const char* hint, double x, double y) {
  if (HintCount < INT16_MAX) ++HintCount;
  if (x > 0 && x < button.Width() && y > 0 && y < button.Height() && HintCount == 1) {
    sta_text->SetText(hint);
    msg_sta();
  }
}

// Hides every panel, the steel list and the backdrop; pickers are not touched here.
void jmxz_form::Vis_Fal() {
  back_lab->SetVisible(false);
  Frame_tri->SetVisible(false);
  Frame2->SetVisible(false);
  Frame3->SetVisible(false);
  steel_list->SetVisible(false);
}

// Only the six work buttons are switched; the four file buttons stay usable.
void jmxz_form::EnableButtons(bool enabled) {
  for (CommandButton* b : {lw_com, cal_com, rect_com, circ_com, sty_com, tri_com}) b->SetEnabled(enabled);
}

// The previous mark is saved so SizeCancelled can restore it on Esc, and the mark is 1 while the
// modal dialog runs, so a successful OK leaves it set.
void jmxz_form::lw_com_Click() {
  size_entered_before_ = SizeEntered;
  SizeEntered = 1;
  Ena_Fal();
  forms::ini_form.Show(platform::vbModal);
}

void jmxz_form::SizeCancelled() {
  SizeEntered = size_entered_before_;
  Ena_Tru();
}

// Refuses with a message until a size is entered; the panel opens 0.2 button widths right of its
// button, level with its top.
void jmxz_form::OpenPanel(CommandButton& button, Frame& panel, TextBox& first) {
  if (SizeEntered != 1) {
    platform::MsgBox(kSizeFirst, platform::vbOKOnly, kMessageTitle);
    return;
  }
  panel.Move(button.Left() + 1.2 * button.Width(), button.Top());
  const double L = pic2->Left(), P = pic2->Top();
  kit::draw_func::sketch::SetScale(*pic2);
  // The panel's form position, shifted by 0.92 of pic2's left and 0.7 of its top, is scaled by
  // chaScal into pic2 units for the backdrop.
  back_lab->Move((panel.Left() - 0.92 * L) * chaScal, (panel.Top() - 0.7 * P) * chaScal, panel.Width() * chaScal,
                 panel.Height() * chaScal);
  back_lab->SetBackColor(RGB(100, 100, 100));
  back_lab->SetVisible(true);
  Ena_Fal();
  // Vis_Fal also hides back_lab, which is why the backdrop is shown again once the panel is
  // raised.
  Vis_Fal();
  panel.SetVisible(true);
  panel.ZOrder(0);
  back_lab->SetVisible(true);
  first.SetFocus();
}

void jmxz_form::rect_com_Click() { OpenPanel(*rect_com, *Frame2, *w_text); }
void jmxz_form::circ_com_Click() { OpenPanel(*circ_com, *Frame3, *d_text); }
void jmxz_form::tri_com_Click() { OpenPanel(*tri_com, *Frame_tri, *width_tri); }

// The same size check as the panels; the list opens under the button and takes focus so Enter and
// Esc reach steel_list_KeyPress.
void jmxz_form::sty_com_Click() {
  if (SizeEntered != 1) {
    platform::MsgBox(kSizeFirst, platform::vbOKOnly, kMessageTitle);
    return;
  }
  Frame2->SetVisible(false);
  Frame3->SetVisible(false);
  Frame_tri->SetVisible(false);
  steel_list->Move(1.2 * sty_com->Left(), sty_com->Top() + sty_com->Height());
  Vis_Fal();
  Ena_Fal();
  steel_list->SetVisible(true);
  steel_list->ZOrder(0);
  steel_list->SetFocus();
}

// A picker beside the list over the shadow: I-beams and channels modally,
// angles modeless.
void jmxz_form::steel_list_Click() {
  const int index = steel_list->ListIndex();
  // No selection (-1) or any other index does nothing and leaves the list open.
  if (index < 0 || index > 2) return;
  Vis_Fal();
  Ena_Fal();
  // Get loads the chosen picker if it is not loaded; it is placed right of the list at the list's
  // top, with back_lab behind it.
  platform::Form& picker = index == 0   ? static_cast<platform::Form&>(forms::I_form.Get())
                           : index == 1 ? static_cast<platform::Form&>(forms::Cao_form.Get())
                                        : static_cast<platform::Form&>(forms::angle_steel.Get());
  picker.SetLeft(steel_list->Left() + 1.2 * steel_list->Width());
  picker.SetTop(steel_list->Top());
  kit::PanelBackdrop(*back_lab, picker.Left(), picker.Top(), picker.Width(), picker.Height(), *pic2);
  back_lab->SetVisible(true);
  // The modeless angle picker returns at once and stays open until CloseAnglePicker or
  // ProblemReplaced unloads it; the other two block until closed.
  if (index == 2)
    picker.Show(platform::vbModeless, *this);  // stays in front of the work form
  else
    picker.Show(platform::vbModal);
}

// Called when a file is opened or closed: the angle picker is unloaded, the buttons are enabled
// and every panel is hidden.
void jmxz_form::ProblemReplaced() {
  forms::angle_steel.Unload();
  Ena_Tru();
  Vis_Fal();
}

void jmxz_form::CloseAnglePicker() {
  // Only a loaded picker is closed, so back_com does not re-enable or hide anything otherwise.
  if (!forms::angle_steel.Loaded()) return;
  forms::angle_steel.Unload();
  Ena_Tru();
  Vis_Fal();
}

void jmxz_form::steel_list_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    Vis_Fal();
    Ena_Tru();
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    // Enter acts as a click on the current item.
    steel_list_Click();
  }
}

void jmxz_form::back_com_Click() {
  CloseAnglePicker();
  Function::ClearCounts();
  // The title form is shown before this form unloads itself.
  forms::kr312_form.Show();
  platform::Unload(*this);
}

void jmxz_form::help_com_Click() { kit::HelpKey(); }

// --- the figure ---------------------------------------------------------------

float jmxz_form::FigX(const PictureBox& target, float x) const {
  // The origin lies W/20 from the left and millimetres scale by cha_width; e.g. W 500, cha_width
  // 2.75, x 40 gives 25 + 110 = 135.
  return ToSingle(target.Width()) / 20 + x * cha_width;
}

float jmxz_form::FigY(const PictureBox& target, float y) const {
  // The origin lies 3H/5 down, and y grows upward, so it is subtracted.
  return 3 * ToSingle(target.Height()) / 5 - y * cha_height;
}

void jmxz_form::FrameDraw(PictureBox& target, const std::string& width_label, const std::string& height_label) {
  const float W = ToSingle(target.Width()), H = ToSingle(target.Height());
  const float maxW = FigureSize.maxW, maxH = FigureSize.maxH;
  // The larger size M gets 0.55 of the picture on its axis. For example, maxW 100 and maxH 50 give
  // an x axis of 0.55W and a y axis of 0.275H.
  const float M = maxW > maxH ? maxW : maxH;
  const auto& c = kFrameColour;
  const float x0 = W / 20, y0 = 3 * H / 5;
  const float xe = x0 + 0.55f * W * maxW / M, ye = y0 - 0.55f * H * maxH / M;
  draw_func::DrawLine(target, x0, y0, xe, y0, 2, c[0], c[1], c[2]);
  draw_func::DrawLine(target, x0, ye, x0, y0, 2, c[0], c[1], c[2]);
  draw_func::DrawArrowHead(target, x0, ye, 90, 200, c[0], c[1], c[2]);
  draw_func::DrawArrowHead(target, xe, y0, 180, 200, c[0], c[1], c[2]);
  draw_func::DrawText(target, W / 40, y0, "(0,0)", kLabelSize, 0, 0, 0);
  // The height label stands at 0.575, a little above the y axis's end at 0.55.
  draw_func::DrawText(target, W / 40, y0 - 0.575f * H * maxH / M, "(0," + height_label + ") mm", kLabelSize, 0, 0,
                      0);
  draw_func::DrawText(target, 0.55f * W * maxW / M, y0, "(0," + width_label + ") mm", kLabelSize, 0, 0, 0);
  // The scale as the size was tested with (the same arithmetic).
  FrameScale scale;
  // The scale is always taken from pic2's size, whatever target is being drawn.
  ScaleOf(FigureSize, {ToSingle(pic2->Width()), ToSingle(pic2->Height())}, scale);
  DrawRegion = scale.region;
  cha_width = scale.cha_width;
  cha_height = scale.cha_height;
  // Marks the figure as drawn, which sav_com_Click requires.
  FigureShown = true;
}

void jmxz_form::CoordDraw(PictureBox& target) {
  // Redraws label the axes with the stored numbers, so typed text such as "100abc" becomes "100".
  FrameDraw(target, platform::Str(FigureSize.maxW), platform::Str(FigureSize.maxH));
}

void jmxz_form::RectListDraw(PictureBox& target) {
  // The element lists are 1-based: entries 1 to Count are drawn.
  for (int i = 1; i <= ElementLists.RectCount; ++i) {
    const RectElement& r = ElementLists.rect[i];
    const auto& c = r.ElementSign == 1 ? kSolid : kHollow;
    draw_func::DrawBox(target, FigX(target, r.xc), FigY(target, r.yc), r.w * cha_width, r.h * cha_height, 2, c[0],
                       c[1], c[2]);
  }
}

void jmxz_form::SemiUDListDraw(PictureBox& target) {
  for (int i = 1; i <= ElementLists.SemiUDCount; ++i) {
    const SemiElement& s = ElementLists.semi_ud[i];
    // The arc's centre is offset e from the stored (xc, yc): e below for an upper half, e above
    // for a lower one; e.g. d 30 gives e about 6.366.
    const float e = 2 * s.d / 9.4247778f;
    const bool upper = s.SemiOrientation == 0;
    const float cy = upper ? s.yc - e : s.yc + e;
    // Both radii use cha_width, so the arc keeps one radius in the width scale.
    draw_func::DrawArc(target, FigX(target, s.xc), FigY(target, cy), s.d / 2 * cha_width, upper ? 0 : 180,
                       upper ? 180 : 360, 2, kSolid[0], kSolid[1], kSolid[2]);
  }
}

void jmxz_form::SemiLRListDraw(PictureBox& target) {
  for (int i = 1; i <= ElementLists.SemiLRCount; ++i) {
    const SemiElement& s = ElementLists.semi_lr[i];
    const float e = 2 * s.d / 9.4247778f;
    const bool left = s.SemiOrientation == 0;
    // The left half (orientation 0) is centred at xc+e and drawn from 90 to 270; the right half at
    // xc-e is drawn as 270 to 360 plus 0 to 90, so no range crosses 360.
    const float x = FigX(target, left ? s.xc + e : s.xc - e), y = FigY(target, s.yc), r = s.d / 2 * cha_width;
    if (left) {
      draw_func::DrawArc(target, x, y, r, 90, 270, 2, kSolid[0], kSolid[1], kSolid[2]);
    } else {
      draw_func::DrawArc(target, x, y, r, 270, 360, 2, kSolid[0], kSolid[1], kSolid[2]);
      draw_func::DrawArc(target, x, y, r, 0, 90, 2, kSolid[0], kSolid[1], kSolid[2]);
    }
  }
}

void jmxz_form::TriListDraw(PictureBox& target) {
  for (int i = 1; i <= ElementLists.TriCount; ++i) {
    const TriElement& t = ElementLists.tri[i];
    const float a = t.angle;
    // The base midpoint lies h/3 from (xc, yc) along the angle in radians; at angle 0 it is h/3
    // below yc. The angle is passed on in degrees.
    const float bx = ToSingle(t.xc + t.h / 3 * std::sin(a));
    const float by = ToSingle(t.yc - t.h / 3 * std::cos(a));
    draw_func::DrawIsoTriangle(target, FigX(target, bx), FigY(target, by), t.b * cha_width, t.h * cha_height,
                               ToSingle(a * 180 / 3.1415926), 2, kSolid[0], kSolid[1], kSolid[2]);
  }
}

void jmxz_form::SteelListDraw(PictureBox& target) {
  for (int i = 1; i <= ElementLists.SteelCount; ++i) SteelDraw(target, ElementLists.steel[i]);
}

void jmxz_form::SteelDraw(PictureBox& target, const SteelElement& s) {
  const float W = ToSingle(target.Width()), H = ToSingle(target.Height());
  // Anchors are added to the origin with no cha_width or cha_height, so they are already in
  // picture units.
  const float x = W / 20 + s.anchor_x, y = 3 * H / 5 - s.anchor_y;
  const float deg = ToSingle(s.angle * 180 / 3.1415926);
  const auto& c = kSteel;
  switch (s.kind) {
    case kIBeam:
      // I-sections are drawn without a rotation angle.
      draw_func::DrawISection(target, x, y, s.height, s.width, s.web_thickness, s.radius1, s.radius2, c[0], c[1],
                              c[2]);
      break;
    case kChannel:
      draw_func::DrawChannel(target, x, y, s.height, s.width, s.web_thickness, s.flange_thickness, s.radius, deg,
                             c[0], c[1], c[2]);
      break;
    case kAngle:
      draw_func::DrawAngleSection(target, x, y, s.second_leg, s.width, s.web_thickness, s.radius, deg, c[0], c[1],
                                  c[2]);
      break;
    // Any other kind draws nothing.
    default:
      break;
  }
}

void jmxz_form::AllDraw(PictureBox& target) {
  // The frame is drawn first because FrameDraw resets cha_width and cha_height, which the list
  // drawings then use.
  CoordDraw(target);
  RectListDraw(target);
  SemiUDListDraw(target);
  SemiLRListDraw(target);
  TriListDraw(target);
  SteelListDraw(target);
}

void jmxz_form::ResultsOut(PictureBox& target) {
  axes_out(target);
  Jingju_out(target);
  GXju_out(target);
}

void jmxz_form::axes_out(PictureBox& target) {
  const Results& r = SectionResults;
  const double a = r.a0;
  const float L = FigureSize.maxW / 4;
  // Each arm is maxW/4 long on each side of the centroid, and the second line swaps sin and cos to
  // stand perpendicular; at a0 0 and L 25 they span xc-25 to xc+25 and yc-25 to yc+25.
  const float c = ToSingle(L * std::cos(a)), s = ToSingle(L * std::sin(a));
  const auto& k = kFrameColour;
  draw_func::DrawLine(target, FigX(target, r.xc - c), FigY(target, r.yc - s), FigX(target, r.xc + c),
                      FigY(target, r.yc + s), 2, k[0], k[1], k[2]);
  draw_func::DrawLine(target, FigX(target, r.xc + s), FigY(target, r.yc - c), FigX(target, r.xc - s),
                      FigY(target, r.yc + c), 2, k[0], k[1], k[2]);
}

void jmxz_form::Jingju_out(PictureBox& target) {
  const float W = ToSingle(target.Width()), H = ToSingle(target.Height());
  // A white rule at 39H/60 with a grey copy 20 below and to the right separates the figure from
  // the result lines.
  draw_func::DrawLine(target, W / 20, 39 * H / 60, 19 * W / 20, 39 * H / 60, 2, 255, 255, 255);
  draw_func::DrawLine(target, W / 20 + 20, 39 * H / 60 + 20, 19 * W / 20 + 20, 39 * H / 60 + 20, 2, 100, 100, 100);
  const auto& c = kResult;
  draw_func::DrawText(target, W / 12, 7 * H / 10,
                      "组合截面形心主轴的横坐标为：" + platform::Format(SectionResults.xc, "0.000") + " mm",
                      kResultSize, c[0], c[1], c[2]);
  draw_func::DrawText(target, W / 12, 22 * H / 30,
                      "组合截面形心主轴的纵坐标为：" + platform::Format(SectionResults.yc, "0.000") + " mm",
                      kResultSize, c[0], c[1], c[2]);
}

void jmxz_form::GXju_out(PictureBox& target) {
  const float W = ToSingle(target.Width()), H = ToSingle(target.Height());
  const auto& c = kResult;
  const Results& r = SectionResults;
  draw_func::DrawText(target, W / 12, 20 * H / 30,
                      "组合截面形心主轴与初始坐标系纵轴的夹角为：" + platform::Format(r.a0_deg, "0.000") + " 度",
                      kResultSize, c[0], c[1], c[2]);
  draw_func::DrawText(target, W / 12, 25 * H / 30,
                      "组合截面对组合图形形心主轴的最大惯性矩(Imax)为：" + platform::Format(r.Imax, "0.####E+##") +
                          " mm**4",
                      kResultSize, c[0], c[1], c[2]);
  draw_func::DrawText(target, W / 12, 26 * H / 30,
                      "组合截面对组合图形形心主轴的最小惯性矩(Imin)为：" + platform::Format(r.Imin, "0.####E+##") +
                          " mm**4",
                      kResultSize, c[0], c[1], c[2]);
}

void jmxz_form::cal_com_Click() {
  sta_text->SetText(kSolveStatus);
  // With no data only the message appears and the picture stays untouched.
  if (DataPresent == 0) {
    platform::MsgBox(kNoDataMessage, platform::vbOKOnly, kMessageTitle);
    return;
  }
  // The figure is redrawn before Solve, so a refused solve still leaves the current figure;
  // results are drawn only when Solve returns an empty string.
  pic2->Cls();
  AllDraw(*pic2);
  msg_sta();
  const std::string refused = Solve();
  if (!refused.empty()) {
    platform::MsgBox(refused, platform::vbOKOnly, kMessageTitle);
    return;
  }
  ResultsOut(*pic2);
}

// --- problem files ------------------------------------------------------------

void jmxz_form::open_com_Click() {
  if (OpenState == 1) {
    std::string path;
    try {
      ComDlg1.SetFlags(0);
      // A failure from the dialog is reported through FileFailed and changes nothing.
      path = kit::WorkFrame::OpenDialog(ComDlg1, "sdt", AppDir);
    } catch (const std::exception& e) {
      kit::WorkFrame::FileFailed(e, kOpenMessage);
      return;
    }
    // A refused file leaves OpenState, the caption and the picture as they were.
    const std::string refused = OpenProblem(path);
    if (!refused.empty()) {
      platform::MsgBox(refused, platform::vbCritical, "运行错误");
      return;
    }
    ProblemReplaced();
    pic2->Cls();
    AllDraw(*pic2);
    open_com->SetCaption("关闭(&C)");
    OpenState = 2;
  } else {
    // Closing keeps FigureSize, so the frame is redrawn without elements and the button goes back
    // to opening.
    ProblemReplaced();
    pic2->Cls();
    CoordDraw(*pic2);
    Function::ClearCounts();
    open_com->SetCaption("打开(&O)");
    OpenState = 1;
  }
}

// A problem is saved only with the figure size pic2 shows: a size kept from
// an earlier work form is not this one's, and without a size no file could
// open it.
void jmxz_form::sav_com_Click() {
  if (!FigureShown) {
    platform::MsgBox(kNoDataMessage, platform::vbOKOnly, kMessageTitle);
    return;
  }
  std::string path;
  try {
    path = kit::WorkFrame::SaveDialog(ComDlg1, "sdt", AppDir);
  } catch (const std::exception& e) {
    kit::WorkFrame::FileFailed(e, kSaveMessage);
    return;
  }
  const std::string refused = SaveProblem(path);
  // Save failures are reported as critical; nothing else changes either way.
  if (!refused.empty()) platform::MsgBox(refused, platform::vbCritical, "运行错误");
}

// --- the element panels ---------------------------------------------------------

bool jmxz_form::RefuseTooLarge(std::initializer_list<TextBox*> boxes) {
  // The first over-large box in the given order is reported and focused; true tells the caller to
  // stop.
  for (TextBox* box : boxes) {
    if (platform::TooLarge(box->Text())) {
      platform::MsgBox(platform::kTooLarge, platform::vbOKOnly, kMessageTitle);
      kit::RefocusRefused(*box);
      return true;
    }
  }
  return false;
}

void jmxz_form::Refuse(const std::string& message, std::initializer_list<std::pair<const char*, TextBox*>> keys,
                       TextBox& first) {
  platform::MsgBox(message, platform::vbOKOnly, kMessageTitle);
  // The first key, in list order, found in the message picks the box to refocus. For example, a
  // rectangle's out-of-figure message holds only 超出 and so goes to x_text; with no key found the
  // first box is focused.
  for (const auto& [key, box] : keys) {
    if (message.find(key) != std::string::npos) {
      kit::RefocusRefused(*box);
      return;
    }
  }
  kit::RefocusRefused(first);
}

void jmxz_form::acc_com_Click() {
  if (RefuseTooLarge({w_text, h_text, x_text, y_text})) return;
  const float w = Num(*w_text), h = Num(*h_text), x = Num(*x_text), y = Num(*y_text);
  const std::int16_t s = Sign(*typ_rect_opt1);
  // On success AddRect has stored the element; only this rectangle is drawn, on top of the
  // existing picture.
  const std::string refused = AddRect(w, h, x, y, s);
  if (!refused.empty()) {
    Refuse(refused, {{"宽度", w_text}, {"高度", h_text}, {"横坐标", x_text}, {"纵坐标", y_text}, {"超出", x_text}},
           *w_text);
    return;
  }
  Frame2->SetVisible(false);
  back_lab->SetVisible(false);
  const auto& c = s == 1 ? kSolid : kHollow;
  draw_func::DrawBox(*pic2, FigX(*pic2, x), FigY(*pic2, y), w * cha_width, h * cha_height, 2, c[0], c[1], c[2]);
  Vis_Fal();
  Ena_Tru();
}

void jmxz_form::acc2_com_Click() {
  if (RefuseTooLarge({d_text, x2_text, y2_text})) return;
  const float d = Num(*d_text), x = Num(*x2_text), y = Num(*y2_text);
  // 0 draws 0 to 180, 1 draws 180 to 360, 2 draws 90 to 270, and any other index draws the right
  // half as two arcs.
  const int type = circ_typ_combo->ListIndex();
  const std::string refused = AddSemi(d, type, x, y, Sign(*typ_circ_opt1));
  if (!refused.empty()) {
    Refuse(refused, {{"直径", d_text}, {"横坐标", x2_text}, {"纵坐标", y2_text}, {"超出", x2_text}}, *d_text);
    return;
  }
  const float X = FigX(*pic2, x), Y = FigY(*pic2, y), r = d / 2 * cha_width;
  const auto& c = kSolid;
  switch (type) {
    case 0:
      draw_func::DrawArc(*pic2, X, Y, r, 0, 180, 2, c[0], c[1], c[2]);
      break;
    case 1:
      draw_func::DrawArc(*pic2, X, Y, r, 180, 360, 2, c[0], c[1], c[2]);
      break;
    case 2:
      draw_func::DrawArc(*pic2, X, Y, r, 90, 270, 2, c[0], c[1], c[2]);
      break;
    default:
      draw_func::DrawArc(*pic2, X, Y, r, 270, 360, 2, c[0], c[1], c[2]);
      draw_func::DrawArc(*pic2, X, Y, r, 0, 90, 2, c[0], c[1], c[2]);
      break;
  }
  Vis_Fal();
  Ena_Tru();
}

void jmxz_form::acc3_com_Click() {
  if (RefuseTooLarge({width_tri, height_tri, alfa_tri, x_tri, y_tri})) return;
  const float b = Num(*width_tri), h = Num(*height_tri), alpha = Num(*alfa_tri), x = Num(*x_tri), y = Num(*y_tri);
  const std::string refused = AddTri(b, h, alpha, x, y, Sign(*tri_opt1));
  if (!refused.empty()) {
    // No out-of-figure key is listed here, so such a message falls back to width_tri.
    Refuse(refused, {{"底边长度", width_tri}, {"高", height_tri}, {"横坐标", x_tri}, {"纵坐标", y_tri}}, *width_tri);
    return;
  }
  const auto& c = kSolid;
  // The triangle is drawn at the typed base midpoint with the typed angle, which is in degrees.
  draw_func::DrawIsoTriangle(*pic2, FigX(*pic2, x), FigY(*pic2, y), b * cha_width, h * cha_height, alpha, 2, c[0],
                             c[1], c[2]);
  Frame_tri->SetVisible(false);
  back_lab->SetVisible(false);
  Vis_Fal();
  Ena_Tru();
}

}  // namespace section
