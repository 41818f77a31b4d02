/*
 * Implements the section design form. The constructor reshapes the inherited load-work form so
 * that its size panel asks only for a height/width ratio, adds a half-second timer and wires the
 * handlers. The section list and the ratio box write the section into Module3 and into the static
 * file_dim1/file_dim2. cal_com_Click copies those statics back into Module3 before RunKR81,
 * because a design overwrites Dim1 and Dim2. A successful design paints the report, snapshots the
 * designed section into `designed` and starts draw_time, whose ticks flash the sizes until
 * ResultsGone or the eleventh tick stops it. Problem files go through ReadProblem and SaveProblem
 * with mode 2 and the "sd3" extension.
 */
#include "topics/column/sj_form.h"

#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "platform/runtime_error.h"
#include "topics/column/entry_rules.h"
#include "topics/column/ibeam_table.h"
#include "topics/column/module3.h"
#include "topics/column/report.h"
#include "topics/column/sketches.h"
#include "topics/kit/draw_func.h"
#include "topics/kit/panels.h"

namespace column {

using platform::MsgBox;
using platform::RuntimeError;
using platform::Val;

namespace {

// Section code for a rolled I-beam in Module3.SectionType; the design tests read it back as 3,
// beside the circle's 2.
constexpr int kIBeam = 3;
// Mode passed to ReadProblem and SaveProblem; after an open, Module3.CalcMode holds 2.
constexpr float kDesignMode = 2;
// At the 500 ms interval set below, eleven ticks keep the sizes flashing for about 5.5 s.
constexpr int kRevealTicks = 11;

}  // namespace

std::optional<float> SJ_form::file_dim1;
float SJ_form::file_dim2 = 0;

SJ_form::SJ_form() {
  cal_com->SetCaption("设计");
  List2->Clear();
  for (const char* row : {"矩形", "圆形", "工字钢"}) List2->AddItem(row);
  List2->SetHeight(3 * kListHeight / 4);

  // The size panel asks for the height/width ratio only.
  Frame2->SetCaption("高度/宽度:");
  Frame2->SetWidth(kFrame2Width);
  Frame2->SetHeight(kFrame2Height);
  // Only w_text stays visible in Frame2, so the panel takes the ratio alone.
  for (platform::ControlBase* c : std::initializer_list<platform::ControlBase*>{b_text, Label2, Label3, Label4, Label5})
    c->SetVisible(false);
  w_text->Move(480, 360, 1212, 372);

  // Starts disabled; only a successful design enables it, and draw_time_Timer or ResultsGone
  // disables it again.
  draw_time = new platform::TimerControl(this);
  draw_time->SetInterval(500);
  draw_time->SetEnabled(false);

  Load = [this] { Form_Load(); };
  List2->Click = [this] { List2_Click(); };
  w_text->KeyPress = [this](int& k) { w_text_KeyPress(k); };
  cal_com->Click = [this] { cal_com_Click(); };
  draw_time->Timer = [this] { draw_time_Timer(); };
  open_com->Click = [this] { open_com_Click(); };
  sav_com->Click = [this] { sav_com_Click(); };
}

void SJ_form::Form_Load() {
  ComDlg3.SetCancelError(true);
  LoadFrameLoad();
  // Puts Frame3 right against load_com's right edge, level with its top.
  Frame3->Move(load_com->Left() + load_com->Width(), load_com->Top());
}

// The load panel opens where the load put it.
void SJ_form::PlaceLoadPanel() {}

void SJ_form::List2_Click() {
  const int row = List2->ListIndex();
  // ListIndex is below 0 when no row is selected; such a click changes nothing.
  if (row < 0 || row > 2) return;
  // Keeps the previous type, so that Esc in the ratio box can give it back; the design test
  // returns to an I-beam this way.
  Module3.SectionTypeKept = platform::CInt(Num(Module3.SectionType));
  // A rectangle is entered with its ratio; a circle and an I-beam at once.
  KeepSection();
  w_text->SetText("0");
  // Any earlier result is hidden and the sketch is rebuilt from the parts already entered; a
  // LoadEntered of -1 marks an entered load.
  HideSigma();
  pic2->Cls();
  if (Module3.LengthEntered) ColumnDraw();
  if (Module3.LoadEntered == -1) LoadDraw();
  // A rectangle is not yet an entered section; SectionEntered is set only when w_text_KeyPress
  // accepts a ratio.
  if (row == 0) {
    Module3.SectionType = sketch::kRectangle;
    Frame2->SetHeight(frame2_h);
    Frame2->SetTop(List2->Top());
    SectionDraw();
    Frame2->SetVisible(true);
    Frame2->ZOrder(0);
    w_text->SetFocus();
    return;
  }
  // A circle or I-beam needs no size entry, so it counts as entered at once; Dim1 and Dim2 are
  // left as they were.
  Module3.SectionEntered = true;
  Module3.SectionType = row == 1 ? sketch::kCircle : kIBeam;
  if (row == 2) Frame3->SetVisible(false);
  Frame2->SetVisible(false);
  SectionDraw();
  List2->SetVisible(false);
  kit::SetToggle(*sep_com, sep_i, kit::kPanelClosed, kSepName);
  Ena_Tru();
}

void SJ_form::w_text_KeyPress(int& KeyAscii) {
  if (!SizeKey(KeyAscii)) return;
  // An empty result means the entry was refused with a prompt; the section stays unentered. For
  // example, "1.5mm" is accepted as 1.5.
  const std::optional<float> ratio =
      TakeEntry(*w_text, Stored::AsTyped, "长高比应大于零！", platform::vbInformation, "");
  if (!ratio) return;
  Module3.SectionEntered = true;
  // The design reads the ratio from Dim2 with Dim1 at 0. The statics keep both values, because a
  // later design overwrites Module3.
  Module3.Dim1 = 0;
  Module3.Dim2 = *ratio;
  file_dim1 = Module3.Dim1;
  file_dim2 = Module3.Dim2;
  CloseSizePanel();
  HidePanels();
}

void SJ_form::SectionDraw() {
  const double s = Num(Module3.SectionType);
  if (s == sketch::kRectangle || s == sketch::kCircle)
    sketch::SectionShape(*pic2, static_cast<int>(s));
  else if (s == kIBeam)
    IBeamShape();
}

void SJ_form::cal_com_Click() {
  // An incomplete problem is refused with its own message before any result is dropped or anything
  // is drawn.
  if (RefuseIncomplete()) return;
  DropResults();
  try {
    pic2->Cls();
    AllDraw();
    ColumnProblem& p = Module3;
    const std::int16_t section = platform::CInt(Num(p.SectionType));
    // Error 5 takes the same catch path as a failing KR81 run, so the user sees one message either
    // way.
    if (!Computable(section)) throw RuntimeError(5, "无效的过程调用或参数");
    // The rectangle is designed from the ratio as entered, never from the
    // height an earlier design wrote back.
    if (section == sketch::kRectangle) {
      // Example: with ratio 2, a design leaves Dim1 0.047 and Dim2 0.094. The next design starts
      // again from Dim1 0 and Dim2 2.
      p.Dim1 = file_dim1.value_or(0);
      p.Dim2 = file_dim2;
    }
    RunKR81(section);
    report::ShowDesign(*this);
    ResultsPainted();
    // A snapshot, so later edits to Module3 cannot change the sizes the ticks write.
    designed = {Num(p.SectionType), p.Dim1, p.Dim2};
    // Resetting the count gives every design its own eleven ticks.
    draw_n = 0;
    draw_time->SetEnabled(true);
  } catch (const RuntimeError&) {
    // The sketch was redrawn bare: an earlier design's sizes no longer belong on it.
    DropResults();
    MsgBox(kCalcFailed, platform::vbCritical, "运行错误");
  }
}

bool SJ_form::SizesComputable(std::int16_t section) const {
  // A rectangle is computable only with a positive ratio; a circle or I-beam always is.
  if (section == sketch::kRectangle) return rules::Positive(file_dim2);
  return section == sketch::kCircle || section == kIBeam;
}

// The ratio box stores 0 and the ratio; before a ratio was accepted the
// sizes are nothing and 0, which a circle or I-beam keeps.
bool SJ_form::SectionAccepted(const ProblemRecord& r) const {
  // A rectangle record needs a dim1 of exactly 0 and a positive ratio. Other sections accept an
  // empty or zero dim1 and a dim2 of 0 or above 0, as in a circle saved before any ratio.
  if (*r.section_type == sketch::kRectangle) return r.dim1 && *r.dim1 == 0 && rules::Positive(r.dim2);
  return (!r.dim1 || *r.dim1 == 0) && (r.dim2 == 0 || rules::Positive(r.dim2));
}

// DesignReveal: one tick writes the sizes the design found, red on odd ticks
// and black on even ones, and the 11th tick ends the display.
void SJ_form::draw_time_Timer() {
  namespace df = kit::draw_func;
  ++draw_n;
  // Odd ticks give 255, even ticks 0: tick 1 is red, tick 2 black, and tick 11 is red again.
  draw_red = static_cast<std::int16_t>((draw_n % 2) * 255);
  const std::int16_t red = draw_red, green = 0, blue = 0;
  const float W = static_cast<float>(pic2->Width()), H = static_cast<float>(pic2->Height());
  // Metres to millimetres with one decimal, for example 0.047 → "47.0mm".
  const auto size_text = [](float metres) { return platform::Format(metres * 1000.0f, "###0.0") + "mm"; };
  if (designed.section == sketch::kRectangle) {
    draw_str = size_text(designed.dim1);
    df::DrawText(*pic2, 13 * W / 32, 19 * H / 32, draw_str, 12, red, green, blue);
    df::DrawDimension(*pic2, W / 2, 5 * H / 8, 3 * W / 8, 5 * H / 8, 1, red, green, blue, 90, W / 16, 200);
    draw_str = size_text(designed.dim2);
    df::DrawText(*pic2, 35 * W / 64, 31 * H / 64, draw_str, 12, red, green, blue);
    df::DrawDimension(*pic2, 35 * W / 64, 7 * H / 16, 35 * W / 64, 9 * H / 16, 1, red, green, blue, 0, W / 16, 200);
  } else if (designed.section == sketch::kCircle) {
    draw_str = size_text(designed.dim2);
    df::DrawText(*pic2, 13 * W / 32, 19 * H / 32, draw_str, 12, red, green, blue);
    df::DrawDimension(*pic2, W / 2, 5 * H / 8, 3 * W / 8, 5 * H / 8, 1, red, green, blue, 90, W / 8, 200);
  } else if (designed.section == kIBeam) {
    bool found = true;
    // For an I-beam, dim2 holds the table row. A dim2 of 0, or a row NameOf does not know (such as
    // 35), shows kNoBeam.
    if (designed.dim2 == 0) {
      draw_str = kNoBeam;
    } else {
      // A table that cannot be read writes nothing on this tick.
      try {
        const std::optional<std::string> name = ibeam::NameOf(designed.dim2);
        draw_str = name ? "No." + *name : kNoBeam;
      } catch (const RuntimeError&) {
        found = false;
      }
    }
    // On a failed table read, this tick draws nothing, yet it still counts towards the end.
    if (found) df::DrawText(*pic2, 13 * W / 32, 3 * H / 4, draw_str, 12, red, green, blue);
  }
  if (draw_n >= kRevealTicks) draw_time->SetEnabled(false);
}

void SJ_form::ResultsGone() {
  // With the timer stopped and the count cleared, no later tick can write old sizes on a new
  // sketch.
  draw_time->SetEnabled(false);
  draw_n = 0;
}

void SJ_form::open_com_Click() {
  // While a problem is open, the button closes it instead of opening another.
  if (open_i == kit::kPanelOpen) {
    DropResults();
    CloseOpenedProblem();
    return;
  }
  const std::optional<ProblemRecord> r = ReadProblem(ComDlg3, "sd3", kDesignMode, false);
  // An empty record means nothing was read, and the form and Module3 stay as they were.
  if (!r) return;
  TakeProblem(*r);
  file_dim1 = r->dim1;
  file_dim2 = r->dim2;
  // A circle file stores no dim1, so Dim1 becomes 0.
  Module3.Dim1 = file_dim1.value_or(0);
  Module3.Dim2 = file_dim2;
  DropResults();
  ShowOpenedProblem();
}

// Saves the ratio as entered, never the designed sizes that Module3 may hold.
void SJ_form::sav_com_Click() { SaveProblem(Current(file_dim1, file_dim2), ComDlg3, "sd3", kDesignMode, false); }

}  // namespace column
