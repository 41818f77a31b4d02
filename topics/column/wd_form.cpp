/*
 * Runs the stability check form, built on LoadWorkForm. The section list offers rectangle, circle
 * and I-beam, stored as codes 1, 2 and 3. Rectangle and circle sizes come from the size boxes; an
 * I-beam comes from the I_form picker, which is shown for row 2 and unloaded on any other choice,
 * on back and on problem replacement. The check redraws everything, runs KR81 in check mode and
 * shows the result panel. A stable or unstable verdict goes on two overlaid labels, and the front
 * one is flashed by a timer. Problems are read and saved as .sd2 files.
 */
#include "topics/column/wd_form.h"

#include <optional>

#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "platform/runtime_error.h"
#include "topics/column/entry_rules.h"
#include "topics/column/forms.h"
#include "topics/column/i_form.h"
#include "topics/column/ibeam_table.h"
#include "topics/column/module3.h"
#include "topics/column/report.h"
#include "topics/column/sketches.h"
#include "topics/kit/draw_func.h"
#include "topics/kit/panels.h"

namespace column {

using platform::MsgBox;
using platform::RGB;
using platform::RuntimeError;
using platform::Val;

namespace {

// On this form code 3 means I-beam, while the sketch functions use 3 for the tube. SectionDraw
// therefore handles it itself and never passes it to them.
constexpr int kIBeam = 3;
// An odd count, so the flash ends on red, the same colour it starts with.
constexpr int kVerdictTicks = 11;
// Passed to ReadProblem and SaveProblem as the file's mode.
constexpr float kCheckMode = 1;

}  // namespace

wd_form::wd_form() {
  cal_com->SetCaption("校核");
  List2->Clear();
  for (const char* row : {"矩形", "圆形", "工字钢"}) List2->AddItem(row);
  // The list has three rows, so it is made three quarters of the standard list height.
  List2->SetHeight(3 * kListHeight / 4);

  warn_lab = new platform::Label(pic2);
  warn_lab2 = new platform::Label(pic2);
  for (platform::Label* lab : {warn_lab, warn_lab2}) {
    lab->SetFont({"宋体", 15, true});
    lab->SetBackStyle(platform::vbTransparent);
    lab->SetAutoSize(true);
    lab->SetVisible(false);
  }
  // Only the front copy is red. The back label keeps its colour for the whole flash.
  warn_lab2->SetForeColor(RGB(255, 0, 0));
  warn_time = new platform::TimerControl(this);
  warn_time->SetInterval(500);
  warn_time->SetEnabled(false);

  Load = [this] { Form_Load(); };
  List2->Click = [this] { List2_Click(); };
  b_text->KeyPress = [this](int& k) { b_text_KeyPress(k); };
  w_text->KeyPress = [this](int& k) { w_text_KeyPress(k); };
  cal_com->Click = [this] { cal_com_Click(); };
  warn_time->Timer = [this] { warn_time_Timer(); };
  open_com->Click = [this] { open_com_Click(); };
  sav_com->Click = [this] { sav_com_Click(); };
  back_com->Click = [this] { back_com_Click(); };
}

void wd_form::Form_Load() {
  ComDlg2.SetCancelError(true);
  LoadFrameLoad();
}

void wd_form::List2_Click() {
  const int row = List2->ListIndex();
  if (row < 0 || row > 2) return;
  // Saves the code in force before the choice, so that Esc in a size box can bring the earlier
  // section back.
  Module3.SectionTypeKept = platform::CInt(Num(Module3.SectionType));
  // An I-beam is entered when the picker stores a row.
  KeepSection();
  // Both boxes start at "0" for the new section.
  b_text->SetText("0");
  w_text->SetText("0");
  HideSigma();
  pic2->Cls();
  // Cls wipes the whole picture, so the column and the load are redrawn when they have already
  // been entered.
  if (Module3.LengthEntered) ColumnDraw();
  if (Module3.LoadEntered == -1) LoadDraw();
  // An I-beam does not yet count as entered here; only the picker's confirmation enters it.
  if (row == 2) {
    Module3.SectionType = kIBeam;
    forms::I_form.Show();
    forms::I_form->ZOrder(0);
    Frame3->SetVisible(false);
    // The size panel of an earlier choice has nothing to take for an I-beam.
    Frame2->SetVisible(false);
    back_lab->SetVisible(false);
    IBeamShape();
    Ena_Tru();
    return;
  }
  // The picker takes an I-beam only: a rectangle or circle closes it.
  forms::I_form.Unload();
  if (row == 0) {
    Module3.SectionType = sketch::kRectangle;
    // Restarts the count of accepted rectangle sizes, which is kept in rect_n.
    rect_n = 0;
    ShowSizePanel(row, "宽度:", "高度:");
  } else {
    Module3.SectionType = sketch::kCircle;
    // A nullptr second caption leaves the circle with one size box.
    ShowSizePanel(row, "直径:", nullptr);
  }
}

void wd_form::b_text_KeyPress(int& KeyAscii) {
  if (!SizeKey(KeyAscii)) return;
  // An I-beam gets its size from the picker, so the size boxes handle only rectangle and circle.
  const double section = Num(Module3.SectionType);
  if (section == sketch::kRectangle)
    FirstOfTwo(sketch::kRectangle, "宽度不能为零！", rect_n);
  else if (section == sketch::kCircle)
    OnlySize(sketch::kCircle, "半径不能为零！");
}

void wd_form::w_text_KeyPress(int& KeyAscii) {
  if (!SizeKey(KeyAscii)) return;
  if (Num(Module3.SectionType) != sketch::kRectangle) return;
  // Accepting the second rectangle size completes the section and closes its panels.
  if (SecondOfTwo(sketch::kRectangle, "高度应大于零！", rect_n)) HidePanels();
}

void wd_form::SectionDraw() {
  const double s = Num(Module3.SectionType);
  const float W = static_cast<float>(pic2->Width()), H = static_cast<float>(pic2->Height());
  if (s == sketch::kRectangle) {
    sketch::SectionShape(*pic2, sketch::kRectangle);
    sketch::FirstSize(*pic2, sketch::kRectangle, sketch::MillimetreText(Module3.Dim1));
    sketch::SecondSize(*pic2, sketch::kRectangle, sketch::MillimetreText(Module3.Dim2));
  } else if (s == sketch::kCircle) {
    sketch::SectionShape(*pic2, sketch::kCircle);
    // A circle keeps its diameter in Dim2, with Dim1 at 0, so the first size is read from Dim2.
    sketch::FirstSize(*pic2, sketch::kCircle, sketch::MillimetreText(Module3.Dim2));
  } else if (s == kIBeam) {
    IBeamShape();
    // The I-beam gets no size dimension, only the table name printed after "No.", such as
    // "No.63A".
    kit::draw_func::DrawText(*pic2, 13 * W / 32, 4.5f * H / 7, "No." + Module3.BeamName, 12, 255, 0, 0);
  }
}

void wd_form::PlaceLoadPanel() {
  // Places the load panel 1.2 button widths to the right of the button's left edge; for a width of
  // 1000 that is left + 1200.
  Frame3->SetLeft(load_com->Left() + 1.2 * load_com->Width());
  Frame3->SetTop(load_com->Top());
}

void wd_form::cal_com_Click() {
  if (RefuseIncomplete()) return;
  // A failed check leaves no verdict of an earlier one.
  DropResults();
  try {
    pic2->Cls();
    AllDraw();
    const ColumnProblem& p = Module3;
    const std::int16_t section = platform::CInt(Num(p.SectionType));
    // Throwing here sends a section that KR81 cannot take, such as an I-beam index of 35, into the
    // same catch as a failed computation.
    if (!Computable(section)) throw RuntimeError(5, "无效的过程调用或参数");
    RunKR81(section);
    report::ShowCheck(*this);
    ResultsPainted();
    // Equality counts as stable: Nw equal to Nst gives the stable text.
    const char* verdict = p.NwCheck >= p.Nst ? kStable : kUnstable;
    warn_lab->SetCaption(verdict);
    warn_lab2->SetCaption(verdict);
    warn_lab->Move(pic2->ScaleWidth() / 3, 4 * pic2->ScaleHeight() / 5);
    // The front copy sits two units right and two units down from the back label and is raised
    // above it.
    warn_lab2->Move(warn_lab->Left() + 2, warn_lab->Top() + 2);
    warn_lab->SetVisible(true);
    warn_lab2->SetVisible(true);
    warn_lab2->ZOrder(0);
    // Restarting the count means a second check always flashes the full eleven ticks.
    warn_n = 0;
    warn_time->SetEnabled(true);
  } catch (const RuntimeError&) {
    DropResults();
    MsgBox(kCalcFailed, platform::vbCritical, "运行错误");
  }
}

bool wd_form::SizesComputable(std::int16_t section) const {
  const ColumnProblem& p = Module3;
  if (section == sketch::kRectangle) return rules::Positive(p.Dim1) && rules::Positive(p.Dim2);
  if (section == sketch::kCircle) return rules::Positive(p.Dim2);
  // KR81 knows the sizes 1 to 34 only.
  return section == kIBeam && ibeam::ValidIndex(p.Dim2);
}

// A check file's sizes are those the size boxes or the picker store.
bool wd_form::SectionAccepted(const ProblemRecord& r) const {
  if (!r.dim1) return false;
  // An I-beam record must carry a Dim1 of exactly 0 and a size that rules::IBeam accepts.
  if (*r.section_type == kIBeam) return *r.dim1 == 0 && rules::IBeam(r.dim2, r.beam_name);
  return rules::Sizes(static_cast<int>(*r.section_type), *r.dim1, r.dim2);
}

void wd_form::warn_time_Timer() {
  ++warn_n;
  // Even ticks show cyan and odd ticks red. The eleventh tick is odd, so the flash stops on red.
  warn_lab2->SetForeColor(warn_n % 2 == 0 ? RGB(0, 255, 255) : RGB(255, 0, 0));
  if (warn_n >= kVerdictTicks) warn_time->SetEnabled(false);
}

void wd_form::ResultsGone() {
  warn_time->SetEnabled(false);
  warn_lab->SetVisible(false);
  warn_lab2->SetVisible(false);
  warn_n = 0;
}

void wd_form::ProblemReplaced() {
  forms::I_form.Unload();
  LoadWorkForm::ProblemReplaced();
}

void wd_form::open_com_Click() {
  // While a problem is open, the button closes it instead of opening another.
  if (open_i == kit::kPanelOpen) {
    DropResults();
    CloseOpenedProblem();
    return;
  }
  const std::optional<ProblemRecord> r = ReadProblem(ComDlg2, "sd2", kCheckMode, true);
  // A cancelled or refused file changes nothing.
  if (!r) return;
  TakeProblem(*r);
  // The sizes and the beam name are copied after TakeProblem. A missing Dim1 becomes 0.
  Module3.Dim1 = r->dim1.value_or(0);
  Module3.Dim2 = r->dim2;
  Module3.BeamName = r->beam_name;
  DropResults();
  ShowOpenedProblem();
}

void wd_form::sav_com_Click() { SaveProblem(Current(Module3.Dim1, Module3.Dim2), ComDlg2, "sd2", kCheckMode, true); }

// The picker belongs to this form and closes with it.
void wd_form::back_com_Click() {
  forms::I_form.Unload();
  WorkForm::back_com_Click();
}

}  // namespace column
