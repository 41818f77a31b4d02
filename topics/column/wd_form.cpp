#include "topics/column/wd_form.h"

#include <optional>
#include <string>

#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "platform/records.h"
#include "platform/runtime_error.h"
#include "topics/column/forms.h"
#include "topics/column/i_form.h"
#include "topics/column/ibeam_table.h"
#include "topics/column/module3.h"
#include "topics/column/problem_file.h"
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

constexpr int kEsc = 27;
constexpr int kEnter = 13;
constexpr int kIBeam = 3;
constexpr int kVerdictTicks = 11;
constexpr float kCheckMode = 1;

const char* const kOpenFailed = "不能打开文件，确认路径及文件名是否正确!";
const char* const kSaveFailed = "不能生成 .DAT文件，确认磁盘是否写保护或磁盘满。";
const char* const kCalcFailed = "计算错误，确认数据是否正确。";

// A check problem as its file holds it.
struct CheckRecord {
  float calc_mode = 0;
  std::optional<double> section_type;
  float dim1 = 0, dim2 = 0;
  std::optional<double> stress_limit, length_coefficient;
  float column_length = 0, axial_load = 0;
  std::optional<double> a, b, e, sigma_s;
  float nst = 0;
  std::string beam_name;
};

// Reads the whole record; a file that is not one check problem raises
// RuntimeError before anything is used.
CheckRecord ReadCheckProblem(const std::string& path) {
  platform::RecordReader in(path);
  CheckRecord r;
  in.Input(r.calc_mode, r.section_type, r.dim1, r.dim2, r.stress_limit, r.length_coefficient, r.column_length,
           r.axial_load, r.a, r.b, r.e, r.sigma_s, r.nst, r.beam_name);
  if (!in.Eof() || r.calc_mode != kCheckMode) throw RuntimeError(13, "类型不匹配");
  in.Close();
  return r;
}

}  // namespace

wd_form::wd_form() {
  cal_com->SetCaption("校核");
  List2->Clear();
  for (const char* row : {"矩形", "圆形", "工字钢"}) List2->AddItem(row);
  List2->SetHeight(3 * kListHeight / 4);

  warn_lab = new platform::Label(pic2);
  warn_lab2 = new platform::Label(pic2);
  for (platform::Label* lab : {warn_lab, warn_lab2}) {
    lab->SetFont({"宋体", 15, true});
    lab->SetBackStyle(platform::vbTransparent);
    lab->SetAutoSize(true);
    lab->SetVisible(false);
  }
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
  Module3.SectionTypeKept = platform::CInt(Num(Module3.SectionType));
  b_text->SetText("0");
  w_text->SetText("0");
  HideSigma();
  pic2->Cls();
  if (Module3.LengthEntered) ColumnDraw();
  if (Module3.LoadEntered == -1) LoadDraw();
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
    rect_n = 0;
    Frame2->SetHeight(frame2_h);
    Label4->SetVisible(true);
    Label5->SetVisible(true);
    w_text->SetVisible(true);
    Label3->SetCaption("宽度:");
    Label4->SetCaption("高度:");
  } else {
    Module3.SectionType = sketch::kCircle;
    Label4->SetVisible(false);
    Label5->SetVisible(false);
    w_text->SetVisible(false);
    Frame2->SetHeight(2.0 * frame2_h / 3);
    Label3->SetCaption("直径:");
  }
  Frame2->SetTop(List2->Top() + row * List2->Height() / 4);
  sketch::SectionShape(*pic2, row + 1);
  ShowPanel(*Frame2, *b_text);
  Frame2->ZOrder(0);
}

void wd_form::b_text_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    CancelSizePanel();
    return;
  }
  if (KeyAscii != kEnter) return;
  KeyAscii = 0;
  const double v = Val(b_text->Text());
  const double section = Num(Module3.SectionType);
  const std::string text = b_text->Text() + "mm";
  if (section == sketch::kRectangle) {
    if (v <= 0) {
      MsgBox("宽度不能为零！", platform::vbCritical, "数据错误");
      return;
    }
    const float size = platform::CSng(v / 1000);
    ++rect_n;
    Module3.Dim1 = size;
    sketch::FirstSize(*pic2, sketch::kRectangle, text);
    if (rect_n == 2)
      CloseSizePanel();
    else
      w_text->SetFocus();
  } else if (section == sketch::kCircle) {
    if (v <= 0) {
      MsgBox("半径不能为零！", platform::vbCritical, "数据错误");
      return;
    }
    const float size = platform::CSng(v / 1000);
    Module3.SectionEntered = true;
    Module3.Dim1 = 0;
    Module3.Dim2 = size;
    sketch::FirstSize(*pic2, sketch::kCircle, text);
    CloseSizePanel();
  }
}

void wd_form::w_text_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    CancelSizePanel();
    return;
  }
  if (KeyAscii != kEnter) return;
  KeyAscii = 0;
  if (Num(Module3.SectionType) != sketch::kRectangle) return;
  const double v = Val(w_text->Text());
  if (v <= 0) {
    MsgBox("高度应大于零！", platform::vbInformation, "");
    return;
  }
  const float size = platform::CSng(v / 1000);
  ++rect_n;
  Module3.SectionEntered = true;
  Module3.Dim2 = size;
  sketch::SecondSize(*pic2, sketch::kRectangle, w_text->Text() + "mm");
  if (rect_n == 2) {
    CloseSizePanel();
    HidePanels();
  } else {
    b_text->SetFocus();
  }
}

void wd_form::CancelSizePanel() {
  pic2->Cls();
  Module3.SectionType = Module3.SectionTypeKept;
  AllDraw();
  kit::SetToggle(*sep_com, sep_i, kit::kPanelClosed, kSepName);
  Ena_Tru();
  HidePanels();
}

void wd_form::CloseSizePanel() {
  Frame2->SetVisible(false);
  List2->SetVisible(false);
  kit::SetToggle(*sep_com, sep_i, kit::kPanelClosed, kSepName);
  Ena_Tru();
  back_lab->SetVisible(false);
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
    sketch::FirstSize(*pic2, sketch::kCircle, sketch::MillimetreText(Module3.Dim2));
  } else if (s == kIBeam) {
    IBeamShape();
    kit::draw_func::DrawText(*pic2, 13 * W / 32, 4.5f * H / 7, "No." + Module3.BeamName, 12, 255, 0, 0);
  }
}

void wd_form::PlaceLoadPanel() {
  Frame3->SetLeft(load_com->Left() + 1.2 * load_com->Width());
  Frame3->SetTop(load_com->Top());
}

void wd_form::cal_com_Click() {
  if (RefuseIncomplete()) return;
  try {
    pic2->Cls();
    AllDraw();
    ColumnProblem& p = Module3;
    const std::int16_t mode = platform::CInt(p.CalcMode);
    const std::int16_t section = platform::CInt(Num(p.SectionType));
    // KR81 knows the sizes 1 to 34 only.
    if (section == kIBeam && !ibeam::ValidIndex(p.Dim2)) throw RuntimeError(5, "无效的工字钢型号");
    KR81(mode, section, &p.Dim1, &p.Dim2, platform::CSng(Num(p.StressLimit)),
         platform::CSng(Num(p.LengthCoefficient)), p.ColumnLength, p.AxialLoad, platform::CSng(Num(p.LineConstantA)),
         platform::CSng(Num(p.LineConstantB)), platform::CSng(Num(p.ElasticModulus)),
         platform::CSng(Num(p.YieldStressValue)), p.Nst, &p.WorkingStress, &p.CheckSlenderness, &p.NwCheck,
         &p.NwDesign);
    report::ShowCheck(*this);
    const char* verdict = p.NwCheck >= p.Nst ? kStable : kUnstable;
    warn_lab->SetCaption(verdict);
    warn_lab2->SetCaption(verdict);
    warn_lab->Move(pic2->ScaleWidth() / 3, 4 * pic2->ScaleHeight() / 5);
    warn_lab2->Move(warn_lab->Left() + 2, warn_lab->Top() + 2);
    warn_lab->SetVisible(true);
    warn_lab2->SetVisible(true);
    warn_lab2->ZOrder(0);
    warn_n = 0;
    warn_time->SetEnabled(true);
  } catch (const RuntimeError&) {
    MsgBox(kCalcFailed, platform::vbCritical, "运行错误");
  }
}

void wd_form::warn_time_Timer() {
  ++warn_n;
  warn_lab2->SetForeColor(warn_n % 2 == 0 ? RGB(0, 255, 255) : RGB(255, 0, 0));
  if (warn_n >= kVerdictTicks) warn_time->SetEnabled(false);
}

void wd_form::StopVerdict() {
  warn_time->SetEnabled(false);
  warn_lab->SetVisible(false);
  warn_lab2->SetVisible(false);
  warn_n = 0;
}

void wd_form::open_com_Click() {
  if (open_i == 2) {
    forms::I_form.Unload();
    Module3.LengthEntered = false;
    Module3.SectionEntered = false;
    Module3.MaterialEntered = false;
    Module3.LoadEntered = 0;
    StopVerdict();
    pic2->Cls();
    HideSigma();
    open_com->SetCaption("打开(&O)");
    open_i = 1;
    return;
  }
  CheckRecord r;
  std::string path;
  try {
    ComDlg2.SetDefaultExt("sd2");
    ComDlg2.SetFilter("SourceDate (*.sd2)|*.sd2");
    ComDlg2.SetInitDir(Module3.AppDir);
    ComDlg2.ShowOpen();
    path = ComDlg2.FileName();
    r = ReadCheckProblem(path);
  } catch (const RuntimeError& e) {
    if (e.number() != platform::cdlCancel) MsgBox(kOpenFailed, platform::vbCritical, "运行错误");
    return;
  }
  // The opened problem replaces whatever the picker was choosing for.
  forms::I_form.Unload();
  ColumnProblem& p = Module3;
  p.LastOpenPath = path;
  p.CalcMode = r.calc_mode;
  p.SectionType = r.section_type;
  p.Dim1 = r.dim1;
  p.Dim2 = r.dim2;
  p.StressLimit = r.stress_limit;
  p.LengthCoefficient = r.length_coefficient;
  p.ColumnLength = r.column_length;
  p.AxialLoad = r.axial_load;
  p.LineConstantA = r.a;
  p.LineConstantB = r.b;
  p.ElasticModulus = r.e;
  p.YieldStressValue = r.sigma_s;
  p.Nst = r.nst;
  p.BeamName = r.beam_name;
  p.LengthEntered = true;
  p.SectionEntered = true;
  p.MaterialEntered = true;
  p.LoadEntered = -1;
  StopVerdict();
  pic2->Cls();
  HideSigma();
  ColumnDraw();
  SectionDraw();
  LoadDraw();
  open_com->SetCaption("关闭(&C)");
  open_i = 2;
}

void wd_form::sav_com_Click() {
  try {
    ComDlg2.SetFlags(platform::cdlOFNOverwritePrompt);
    ComDlg2.SetDefaultExt(".sd2");
    ComDlg2.SetFilter("SourceData (*.sd2)|*.sd2");
    ComDlg2.SetInitDir(Module3.AppDir);
    ComDlg2.ShowSave();
    const ColumnProblem& p = Module3;
    Module3.LastSavePath = ComDlg2.FileName();
    using problem_file::Number;
    problem_file::WriteLine(p.LastSavePath,
                            {Number(p.CalcMode), Number(p.SectionType), Number(p.Dim1), Number(p.Dim2),
                             Number(p.StressLimit), Number(p.LengthCoefficient), Number(p.ColumnLength),
                             Number(p.AxialLoad), Number(p.LineConstantA), Number(p.LineConstantB),
                             Number(p.ElasticModulus), Number(p.YieldStressValue), Number(p.Nst),
                             "\"" + p.BeamName + "\""});
  } catch (const RuntimeError& e) {
    if (e.number() != platform::cdlCancel) MsgBox(kSaveFailed, platform::vbCritical, "运行错误");
  }
}

// The picker belongs to this form and closes with it.
void wd_form::back_com_Click() {
  forms::I_form.Unload();
  WorkForm::back_com_Click();
}

}  // namespace column
