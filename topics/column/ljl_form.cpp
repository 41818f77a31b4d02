#include "topics/column/ljl_form.h"

#include <exception>

#include "platform/entry.h"
#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "platform/records.h"
#include "platform/runtime_error.h"
#include "topics/column/entry_rules.h"
#include "topics/column/module3.h"
#include "topics/column/problem_file.h"
#include "topics/column/report.h"
#include "topics/column/sketches.h"
#include "topics/kit/panels.h"

namespace column {

using platform::MsgBox;
using platform::Val;

ljl_form::ljl_form() {
  cal_com->SetCaption("求解");
  Load = [this] { Form_Load(); };
  List1->Click = [this] { List1_Click(); };
  List1->KeyPress = [this](int& k) { List1_KeyPress(k); };
  List2->Click = [this] { List2_Click(); };
  b_text->KeyPress = [this](int& k) { b_text_KeyPress(k); };
  w_text->KeyPress = [this](int& k) { w_text_KeyPress(k); };
  cal_com->Click = [this] { cal_com_Click(); };
  open_com->Click = [this] { open_com_Click(); };
  sav_com->Click = [this] { sav_com_Click(); };
}

void ljl_form::Form_Load() {
  Comdlg1.SetCancelError(true);
  FrameLoad();
}

void ljl_form::List1_Click() {
  DropResults();
  Module3.LengthCoefficientKept = Module3.LengthCoefficient;
  l_text->SetText("0");
  pic2->Cls();
  if (Module3.SectionEntered) SectionDraw();
  const int row = List1->ListIndex();
  if (row >= 0 && row < sketch::kSupportTypes) {
    Module3.LengthCoefficient = sketch::kLengthCoefficient[row];
    sketch::SupportElements(*pic2, row);
  }
  Frame1->Move(typ_com->Left() + 1.1 * typ_com->Width(), List1->Top());
  Frame1->ZOrder(0);
  ShowPanel(*Frame1, *l_text);
}

void ljl_form::List1_KeyPress(int& KeyAscii) {
  if (KeyAscii != kEsc) return;
  HidePanels();
  kit::SetToggle(*typ_com, typ_i, kit::kPanelClosed, kTypName);
}

void ljl_form::List2_Click() {
  Module3.SectionTypeKept = platform::CInt(Num(Module3.SectionType));
  b_text->SetText("0");
  w_text->SetText("0");
  HideSigma();
  pic2->Cls();
  if (Module3.LengthEntered) ColumnDraw();
  const int row = List2->ListIndex();
  if (row < 0 || row > 3) return;
  KeepSection();
  const int section = row + 1;
  Module3.SectionType = section;
  if (section == sketch::kRectangle) rect_n = 0;
  if (section == sketch::kTube) tube_n = 0;
  static const char* const kFirst[] = {"宽度:", "直径:", "外径:", "边长:"};
  const bool two = section == sketch::kRectangle || section == sketch::kTube;
  ShowSizePanel(row, kFirst[row], two ? (section == sketch::kRectangle ? "高度:" : "内径:") : nullptr);
}

void ljl_form::b_text_KeyPress(int& KeyAscii) {
  if (!SizeKey(KeyAscii)) return;
  const double section = Num(Module3.SectionType);
  if (section == sketch::kRectangle)
    FirstOfTwo(sketch::kRectangle, "宽度不能为零！", rect_n);
  else if (section == sketch::kCircle)
    OnlySize(sketch::kCircle, "半径不能为零！");
  else if (section == sketch::kTriangle)
    OnlySize(sketch::kTriangle, "边长不能为零！");
  else if (section == sketch::kTube && !OuterRefused())
    FirstOfTwo(sketch::kTube, "外径不能为零！", tube_n);
}

// An inner diameter taken first: the outer one must stay above it, so that
// the tube entered is one the problem file takes. An outer diameter not
// above zero is left to FirstOfTwo.
bool ljl_form::OuterRefused() {
  if (!SecondSizeTaken() || platform::TooLarge(b_text->Text(), {0.001})) return false;
  const float outer = platform::CSng(Val(b_text->Text()) / 1000);
  if (!(outer > 0) || rules::InnerBelowOuter(outer, Module3.Dim2)) return false;
  MsgBox("内径应小于外径", platform::vbCritical, "数据错误");
  kit::RefocusRefused(*b_text);
  return true;
}

void ljl_form::w_text_KeyPress(int& KeyAscii) {
  if (!SizeKey(KeyAscii)) return;
  const double section = Num(Module3.SectionType);
  if (section == sketch::kRectangle) {
    SecondOfTwo(sketch::kRectangle, "高度应大于零！", rect_n);
  } else if (section == sketch::kTube) {
    // The inner diameter stays below the outer one taken in this panel, as
    // stored, whatever the outer box now shows; before one is taken it is
    // taken first. One that is not positive never reaches a positive outer
    // one, and one too large is refused as such: SecondOfTwo refuses both.
    const std::string inner_text = w_text->Text();
    if (FirstSizeTaken() && !platform::TooLarge(inner_text, {0.001}) &&
        !rules::InnerBelowOuter(Module3.Dim1, platform::CSng(Val(inner_text) / 1000))) {
      MsgBox("内径应小于外径", platform::vbInformation, "");
      kit::RefocusRefused(*w_text);
      return;
    }
    SecondOfTwo(sketch::kTube, "内径应大于零！", tube_n);
  }
}

// A failed calculation (KR40 missing, a value out of range, a problem KR40
// cannot compute) leaves the sketch without a result.
void ljl_form::cal_com_Click() {
  if (RefuseUnentered()) return;
  try {
    pic2->Cls();
    AllDraw();
    if (!Computable()) throw platform::RuntimeError(5, "无效的过程调用或参数");
    float critical_force = Module3.CriticalForce;
    float slenderness = Module3.Slenderness;
    KR40(platform::CSng(Num(Module3.LengthCoefficient)), Module3.ColumnLength,
         platform::CSng(Num(Module3.ElasticModulus)), platform::CSng(Num(Module3.LineConstantA)),
         platform::CSng(Num(Module3.LineConstantB)), platform::CSng(Num(Module3.StressLimit)), Module3.YieldStress,
         platform::CInt(Num(Module3.SectionType)), Module3.Dim1, Module3.Dim2, &critical_force, &slenderness);
    Module3.CriticalForce = critical_force;
    Module3.Slenderness = slenderness;
    report::ShowCritical(*this);
    ResultsPainted();
  } catch (const std::exception&) {
    DropResults();
    MsgBox(kCalcFailed, platform::vbCritical, "运行错误");
  }
}

void ljl_form::ResultsGone() {
  Module3.CriticalForce = 0;
  Module3.Slenderness = 0;
}

bool ljl_form::Computable() {
  const ColumnProblem& p = Module3;
  if (!(Num(p.LengthCoefficient) > 0 && rules::Positive(p.ColumnLength))) return false;
  const double section = Num(p.SectionType);
  if (section == sketch::kRectangle || section == sketch::kTube) {
    if (!(rules::Positive(p.Dim1) && rules::Positive(p.Dim2))) return false;
    return section == sketch::kRectangle || rules::InnerBelowOuter(p.Dim1, p.Dim2);
  }
  if (section == sketch::kCircle || section == sketch::kTriangle) return rules::Positive(p.Dim2);
  return false;
}

bool ljl_form::Accepted(const ColumnProblem& p) {
  if (!p.LengthCoefficient || !rules::SupportCoefficient(*p.LengthCoefficient) ||
      !rules::Positive(p.ColumnLength))
    return false;
  for (const std::optional<double>& v : {p.ElasticModulus, p.LineConstantA, p.LineConstantB, p.StressLimit})
    if (!v || !rules::Storable(*v)) return false;
  if (!rules::Storable(p.YieldStress)) return false;
  return p.SectionType && rules::SectionCode(*p.SectionType, kSections) &&
         rules::Sizes(static_cast<int>(*p.SectionType), p.Dim1, p.Dim2);
}

void ljl_form::open_com_Click() {
  if (open_i == kit::kPanelOpen) {
    CloseOpenedProblem();
    return;
  }
  try {
    const std::string path = OpenDialog(Comdlg1, "sd1");
    const std::string previous = Module3.LastOpenPath;
    Module3.LastOpenPath = path;
    try {
      OpenData();
    } catch (...) {
      Module3.LastOpenPath = previous;
      throw;
    }
    ShowOpenedProblem();
  } catch (const std::exception& e) {
    FileFailed(e, kOpenFailed);
  }
}

// Only a problem the calculation takes as entered, and that opens again, is
// saved: any other is refused before the dialog.
void ljl_form::sav_com_Click() {
  if (RefuseUnentered(Accepted(Module3))) return;
  try {
    Module3.LastSavePath = SaveDialog(Comdlg1, "sd1");
    SaveData();
  } catch (const std::exception& e) {
    FileFailed(e, kSaveFailed);
  }
}

// CriticalForceProblem: μ, l, E, a, b, σp, σs, section, Dim1, Dim2, Pcr, λ.
void ljl_form::SaveData() {
  namespace pf = problem_file;
  const ColumnProblem& p = Module3;
  std::optional<double> section;
  if (p.SectionType) section = platform::CInt(*p.SectionType);
  pf::WriteLine(p.LastSavePath,
                {pf::Number(p.LengthCoefficient), pf::Number(p.ColumnLength), pf::Number(p.ElasticModulus),
                 pf::Number(p.LineConstantA), pf::Number(p.LineConstantB), pf::Number(p.StressLimit),
                 pf::Number(p.YieldStress), pf::Number(section), pf::Number(p.Dim1), pf::Number(p.Dim2),
                 pf::Number(p.CriticalForce), pf::Number(p.Slenderness)});
}

// The whole file is read into a copy, which replaces the problem's fields
// only when all twelve values were there, each within single range, nothing
// else follows them (a check or design problem has more fields) and the
// entries would have taken every value.
void ljl_form::OpenData() {
  namespace pf = problem_file;
  platform::RecordReader in(Module3.LastOpenPath);
  ColumnProblem p = Module3;
  p.LengthCoefficient = pf::Optional(in);
  p.ColumnLength = pf::Length(pf::Single(in));
  p.ElasticModulus = pf::Optional(in);
  p.LineConstantA = pf::Optional(in);
  p.LineConstantB = pf::Optional(in);
  p.StressLimit = pf::Optional(in);
  p.YieldStress = pf::Single(in);
  p.SectionType = pf::Optional(in);
  p.Dim1 = pf::Length(pf::Single(in));
  p.Dim2 = pf::Length(pf::Single(in));
  p.CriticalForce = pf::Single(in);
  p.Slenderness = pf::Single(in);
  if (!in.Eof() || !Accepted(p)) throw platform::RuntimeError(13, "类型不匹配");
  in.Close();
  Module3 = p;
}

void ljl_form::SectionDraw() {
  const double s = Num(Module3.SectionType);
  int section = 0;
  for (int code = sketch::kRectangle; code <= sketch::kTriangle; ++code)
    if (s == code) section = code;
  if (section == 0) return;
  const bool first_is_dim1 = section == sketch::kRectangle || section == sketch::kTube;
  sketch::SectionShape(*pic2, section);
  sketch::FirstSize(*pic2, section, sketch::MillimetreText(first_is_dim1 ? Module3.Dim1 : Module3.Dim2));
  sketch::SecondSize(*pic2, section, sketch::MillimetreText(Module3.Dim2));
}

}  // namespace column
