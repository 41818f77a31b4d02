/*
 * The material dialog builds its controls once in the constructor and lays them out on each load
 * from the work form that LoadMatForm recorded. Choosing a listed name fills the five material
 * boxes from MaterialPresets. Confirming first checks every box against the range the solvers'
 * singles can hold, and checks Nst against its minimum when the Nst line is asked. It then reads
 * all six values, scales them to the stored units, writes them into Module3, returns to the owner
 * and tells it the material changed. Cancelling and Esc in a value box store nothing.
 * CriticalForceLines and AllowableStressLines choose which lines show and whether Nst is checked.
 */
#include "topics/column/mat_form.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWindow>

#include "platform/entry.h"
#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "topics/column/entry_rules.h"
#include "topics/column/forms.h"
#include "topics/column/module3.h"
#include "topics/column/work_form.h"
#include "topics/kit/panels.h"

namespace column {

using platform::Label;
using platform::RGB;

// 铬钼钢's a is 980.7 MPa: the 9807 of the handbook table it was copied from
// is ten times too large.
const MaterialPreset MaterialPresets[kMaterialPresetCount] = {
    {"Q235钢", 210, 304, 1.12, 160, 235},     {"优质碳素钢", 210, 461, 2.568, 160, 353},
    {"硅钢", 210, 578, 3.744, 315, 343},      {"铬钼钢", 210, 980.7, 5.296, 750, 785},
    {"铸铁", 80, 332.2, 1.454, 100, 100},     {"强铝", 72, 373, 2.15, 140, 150},
    {"松木", 7.5, 28.7, 0.19, 28, 42},        {"缺省", 0, 0, 0, 0, 0},
};

namespace {

// Key code compared with KeyAscii in val_text_KeyPress; only this key has an effect there.
constexpr int kEsc = 27;
// The size the constructor gives the form. Form_Load takes g from this height before it moves the
// form, so g is 4200 / 20 = 210 whatever size the dialog gets.
constexpr double kDesignWidth = 6000, kDesignHeight = 4200;

const platform::Color kMagenta = RGB(255, 0, 255);
const platform::FontSpec kFormFont{"宋体", 14.25, true};

// The work form whose pic2 and mat_com the next load of the dialog is laid
// out from.
QPointer<WorkForm>& LayoutSource() {
  // A function-local static, made on first use and shared by every call. Being a QPointer, it
  // reads null once the work form is destroyed, and Form_Load then keeps the present size and
  // place.
  static QPointer<WorkForm> source;
  return source;
}

// The label sizes itself to its caption, so Form_Load can measure widths only after setting the
// captions that the constructor leaves empty.
Label* TextLabel(QWidget* form, const char* caption, const platform::FontSpec& font, platform::Color color) {
  auto* lab = new Label(form);
  lab->SetFont(font);
  lab->SetForeColor(color);
  lab->SetBackStyle(platform::vbTransparent);
  lab->SetAutoSize(true);
  lab->SetCaption(caption);
  return lab;
}

// In the Symbol font the letter s draws as σ. Form_Load places it over the caption of sigma_p_lab
// or sigma_s_lab.
Label* SigmaLabel(QWidget* form) {
  auto* lab = new Label(form);
  lab->SetFont({"Symbol", 22.5});
  lab->SetForeColor(kMagenta);
  lab->SetAlignment(platform::vbCenter);
  lab->SetBackStyle(platform::vbTransparent);
  lab->SetCaption("s");
  lab->Move(0, 0, 375, 495);
  return lab;
}

// The dialog's background: a warm, softly lit plate.
QImage Background() {
  QImage image(800, 600, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient g(0, 0, 800, 600);
  g.setColorAt(0, QColor(250, 236, 205));
  g.setColorAt(0.55, QColor(236, 212, 170));
  g.setColorAt(1, QColor(214, 180, 132));
  p.fillRect(image.rect(), g);
  p.setPen(QPen(QColor(255, 255, 255, 70), 1));
  // Faint lines every 12 pixels from y = 6, which makes 50 lines, under a 3-pixel border.
  for (int y = 6; y < 600; y += 12) p.drawLine(0, y, 800, y);
  p.setPen(QPen(QColor(160, 90, 40), 3));
  p.drawRect(2, 2, 795, 595);
  return image;
}

}  // namespace

mat_form::mat_form() {
  SetBackColor(RGB(192, 64, 0));
  SetPicture(Background());
  SetFont(kFormFont);
  SetForeColor(RGB(0, 128, 0));
  SetAutoRedraw(true);
  Move(0, 0, kDesignWidth, kDesignHeight);

  // The blue shadow lies behind the red heading.
  Label5 = TextLabel(this, "", {"宋体", 17.25, true}, RGB(0, 0, 255));
  Label4 = TextLabel(this, "", {"宋体", 17.25, true}, RGB(255, 0, 0));

  mat_combo = new platform::ComboBox(this, platform::vbComboDropdown);
  mat_combo->SetFont(kFormFont);
  mat_combo->SetBackColor(RGB(192, 192, 255));
  mat_combo->SetForeColor(RGB(0, 0, 0));
  // Items are added in table order, so a list index is also a MaterialPresets index;
  // mat_combo_Click relies on this.
  for (const MaterialPreset& m : MaterialPresets) mat_combo->AddItem(m.name);
  mat_combo->Move(0, 0, 2052, 405);

  Label1 = TextLabel(this, "", kFormFont, kMagenta);
  Label2 = TextLabel(this, "", kFormFont, kMagenta);
  Label3 = TextLabel(this, "", kFormFont, kMagenta);
  sigma_p_lab = TextLabel(this, "材料的比例强度  p:", kFormFont, kMagenta);
  sigma_s_lab = TextLabel(this, "材料的屈服强度  s:", kFormFont, kMagenta);
  Safe_Lab = TextLabel(this, "许用稳定安全因数", kFormFont, kMagenta);
  Label8 = SigmaLabel(this);
  Label7 = SigmaLabel(this);

  const platform::FontSpec unit_font{"楷体_GB2312", 13.5, true};
  sym_lab1 = TextLabel(this, "GPa", unit_font, kMagenta);
  for (int i = 0; i < 4; ++i) sym_lab2.Add(i, TextLabel(this, "MPa", unit_font, kMagenta));

  // Boxes 0 to 5 hold E, a, b, σp, σs and Nst. Each lambda captures its index, so one handler
  // serves all six boxes.
  for (int i = 0; i < 6; ++i) {
    auto* box = new platform::TextBox(this);
    box->SetFont({"MS Sans Serif", 12});
    box->Move(0, 0, 1332, 372);
    box->SetText("0");
    val_text.Add(i, box);
    box->GotFocus = [this, i] { val_text_GotFocus(i); };
    box->KeyPress = [this, i](int& k) { val_text_KeyPress(i, k); };
  }

  cancel_com = new platform::CommandButton(this);
  cancel_com->SetFont({"宋体", 12, true});
  cancel_com->SetCaption("取消(&C)");
  verify_com = new platform::CommandButton(this);
  verify_com->SetFont({"宋体", 12, true});
  verify_com->SetCaption("确定(&O)");
  verify_com->SetDefault(true);

  Load = [this] { Form_Load(); };
  mat_combo->Click = [this] { mat_combo_Click(); };
  verify_com->Click = [this] { verify_com_Click(); };
  cancel_com->Click = [this] { cancel_com_Click(); };
}

void mat_form::Form_Load() {
  // Taken before the Move below, so the row offset stays at the design height's value (210) after
  // the dialog is resized.
  const double g = Height() / 20;
  if (WorkForm* source = LayoutSource()) {
    const auto& pic = *source->pic2;
    const auto& mat = *source->mat_com;
    // For example, a pic2 of 2800 × 2100 gives a dialog of 2200 × 1500, placed right of mat_com at
    // 1.1 times its top.
    Move(mat.Left() + mat.Width(), mat.Top() * 1.1, pic.Width() * 22 / 28, pic.Height() * 5 / 7);
  }
  const double W = Width(), H = Height();

  Label4->SetCaption("压杆材料：");
  Label5->SetCaption("压杆材料：");
  // The heading and the combo are centred as one block, leaving out the 100 gap between them. The
  // caption is set first so that Width() is the autosized one.
  Label4->SetLeft((W - Label4->Width() - mat_combo->Width()) / 2);
  Label4->SetTop(H / 30);
  Label5->Move(Label4->Left() + 20, Label4->Top() + 20);
  mat_combo->Move(Label4->Left() + Label4->Width() + 100, Label4->Top());
  // The last item is 缺省, the all-zero preset, whatever values the boxes hold.
  mat_combo->SetText(mat_combo->List(kMaterialPresetCount - 1));

  Label1->SetCaption("材料的弹性模量－E：");
  Label2->SetCaption("材料的性能常数－a:");
  Label3->SetCaption("材料的性能常数－b:");
  Label* rows[] = {Label1, Label2, Label3, sigma_p_lab, sigma_s_lab, Safe_Lab};
  for (Label* lab : rows) lab->SetLeft(300);
  Label7->SetLeft(sigma_s_lab->Width() * 15 / 17);
  Label8->SetLeft(sigma_p_lab->Width() * 15 / 17);
  // The rows are at (i+1)·H/9 + g. With H = 1500 and g = 210, row 0 is at about 376.7 and row 5 at
  // 1210, and the buttons sit at 7H/9 + g ≈ 1376.7.
  for (int i = 0; i < 6; ++i) rows[i]->SetTop((i + 1) * H / 9 + g);
  Label8->SetTop(sigma_p_lab->Top() - Label8->Height() / 2);
  Label7->SetTop(sigma_s_lab->Top() - Label7->Height() / 2);

  sym_lab1->Move(7 * W / 8, Label1->Top());
  Label* unit_rows[] = {Label2, Label3, sigma_p_lab, sigma_s_lab};
  for (int i = 0; i < 4; ++i) sym_lab2(i)->Move(7 * W / 8, unit_rows[i]->Top());

  const double bw = W / 6, bh = H / 12, bt = 7 * H / 9 + g;
  // Two buttons W/6 wide split the rest into three equal gaps. With W = 2200 each button is 366.67
  // wide and each gap 488.89, so cancel starts at 488.89 and 确定 at 1344.44.
  cancel_com->Move((W - 2 * bw) / 3, bt, bw, bh);
  verify_com->Move(2 * (W - 2 * bw) / 3 + bw, bt, bw, bh);

  // The width stays the constructor's 1332. The height matches a label row, and every box starts
  // 50 past the end of Label1's caption.
  const double box_width = val_text(0)->Width();
  const double box_height = Label1->Height();
  const double box_left = Label1->Left() + Label1->Width() + 50;
  for (int i = 0; i < 6; ++i) val_text(i)->Move(box_left, rows[i]->Top(), box_width, box_height);
}

void mat_form::mat_combo_Click() {
  const std::string text = mat_combo->Text();
  // Only an exact match with a list item applies a preset. A typed name that matches no item
  // leaves every box unchanged.
  for (int item = 0; item < mat_combo->ListCount(); ++item) {
    if (text != mat_combo->List(item)) continue;
    const MaterialPreset& m = MaterialPresets[item];
    const double values[] = {m.e, m.a, m.b, m.sigma_p, m.sigma_s};
    // The Nst box (5) is never touched by a preset.
    for (int i = 0; i < 5; ++i) val_text(i)->SetText(platform::Str(values[i]));
    return;
  }
}

void mat_form::val_text_GotFocus(int Index) { kit::SelectOnFocus(*val_text(Index)); }

void mat_form::val_text_KeyPress(int Index, int& KeyAscii) {
  (void)Index;
  // Any key other than Esc passes through unchanged. Setting KeyAscii to 0 swallows the Esc.
  if (KeyAscii != kEsc) return;
  KeyAscii = 0;
  // Unloading discards the typed values, so the next LoadMatForm builds and lays out a fresh
  // dialog. ReturnToOwner(false) enables the owner without showing it.
  platform::Unload(*this);
  ReturnToOwner(false);
}

void mat_form::verify_com_Click() {
  using platform::Val;
  // A value too large for the solvers (as stored, in kN/m²), or one other
  // than 0 that vanishes in the single they take, is refused, as is an Nst
  // below 1 as stored where the task uses it; the dialog stays open
  // with the box's text selected.
  const double scales[] = {1000000, 1000, 1000, 1000, 1000, 1};
  // E is entered in GPa and scaled by 10⁶; a, b, σp and σs are in MPa and scaled by 1000; Nst is
  // unscaled. For example, "210" in box 0 becomes 2.1e8. Only boxes 0 to 4 get the Storable test.
  for (int i = 0; i < 6; ++i) {
    const std::string text = val_text(i)->Text();
    bool refused = platform::TooLarge(text, {scales[i]});
    if (!refused) {
      const double stored = Val(text) * scales[i];
      refused = i < 5 && !rules::Storable(stored);
    }
    if (!refused) continue;
    platform::MsgBox(platform::kTooLarge, platform::vbInformation, "");
    kit::RefocusRefused(*val_text(i));
    return;
  }
  // Read as a single whether or not the Nst box is visible. It is stored in either case, but
  // compared with the minimum only when nst_asked_ is set.
  const float nst = platform::CSng(Val(val_text(5)->Text()));
  if (nst_asked_ && !rules::RequiredFactor(nst)) {
    platform::MsgBox(kNstBelowOne, platform::vbInformation, "");
    kit::RefocusRefused(*val_text(5));
    return;
  }
  // Everything is read before anything is stored, so that a value out of
  // range leaves the material as it was.
  const double e = Val(val_text(0)->Text()) * 1000000;
  const double a = Val(val_text(1)->Text()) * 1000;
  const double b = Val(val_text(2)->Text()) * 1000;
  // σs is rounded to a single first and its double copy is taken from that single, so both agree:
  // "235" gives 235000f and 235000.0.
  const float yield = platform::CSng(Val(val_text(4)->Text()) * 1000);
  const double limit = Val(val_text(3)->Text()) * 1000;
  Module3.ElasticModulus = e;
  Module3.LineConstantA = a;
  Module3.LineConstantB = b;
  Module3.YieldStress = yield;
  Module3.YieldStressValue = static_cast<double>(yield);
  Module3.StressLimit = limit;
  Module3.Nst = nst;
  Module3.MaterialEntered = true;
  // The owner is copied here so MaterialChanged can be called after ReturnToOwner and Hide. It is
  // called only if the owner is still loaded.
  WorkForm* form = owner_;
  ReturnToOwner(true);
  Hide();
  if (form && form->Loaded()) form->MaterialChanged();
}

// Module3 is left as it was. Because the dialog is hidden, not unloaded, the typed values are
// still there at the next opening.
void mat_form::cancel_com_Click() {
  ReturnToOwner(true);
  Hide();
}

void mat_form::CriticalForceLines() {
  // With this cleared, verify_com_Click skips the Nst minimum and ShowEnteredMaterial reads the
  // single YieldStress.
  nst_asked_ = false;
  Safe_Lab->SetVisible(false);
  val_text(5)->SetVisible(false);
}

void mat_form::AllowableStressLines() {
  nst_asked_ = true;
  // Only the caption changes. Label8 stays where Form_Load placed it, although the autosized
  // caption width changes.
  sigma_p_lab->SetCaption("材料许用应力 [  ]:");
  Safe_Lab->SetVisible(true);
  val_text(5)->SetVisible(true);
}

// σs as the task's solver takes it: the single the critical-force task
// stores (and reads from its files), the double value of the other two.
void mat_form::ShowEnteredMaterial() {
  const ColumnProblem& p = Module3;
  const double yield = nst_asked_ ? Num(p.YieldStressValue) : static_cast<double>(p.YieldStress);
  // These divisions undo the confirm scales: 2.1e8 / 10⁶ shows as 210. An empty value shows as 0.
  const double values[] = {Num(p.ElasticModulus) / 1000000, Num(p.LineConstantA) / 1000,
                           Num(p.LineConstantB) / 1000,     Num(p.StressLimit) / 1000,
                           yield / 1000};
  for (int i = 0; i < 5; ++i) val_text(i)->SetText(platform::Str(values[i]));
  val_text(5)->SetText(platform::Str(p.Nst));
  mat_combo->SetText(mat_combo->List(kMaterialPresetCount - 1));
}

// The dialog stays in front of the full-screen form that waits for it.
void mat_form::ShowFor(WorkForm& owner) {
  owner_ = &owner;
  // create() makes the native window, so windowHandle() exists before it is made transient for the
  // owner's window.
  create();
  if (windowHandle() && owner.windowHandle()) windowHandle()->setTransientParent(owner.windowHandle());
  Show();
}

void mat_form::ReturnToOwner(bool show) {
  WorkForm* form = owner_;
  // Nothing is done when there is no owner or the owner is no longer loaded.
  if (!form || !form->Loaded()) return;
  form->SetEnabled(true);
  if (show) form->Show();
  kit::SetToggle(*form->mat_com, form->mat_i, kit::kPanelClosed, WorkForm::kMatName);
  form->Ena_Tru();
}

void LoadMatForm(WorkForm& owner) {
  // Set before Load so that Form_Load, which Load runs, reads this form's pic2 and mat_com.
  LayoutSource() = &owner;
  forms::mat_form.Load();
}

}  // namespace column
