#include "topics/column/ljl_form.h"

#include <exception>

#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "platform/records.h"
#include "platform/runtime_error.h"
#include "topics/column/mat_form.h"
#include "topics/column/module3.h"
#include "topics/column/problem_file.h"
#include "topics/column/report.h"
#include "topics/column/sketches.h"
#include "topics/kit/panels.h"

namespace column {

using platform::MsgBox;
using platform::Val;

namespace {

constexpr int kEsc = 27;
constexpr int kEnter = 13;

// A size or length typed in mm, in m as the problem keeps it.
float Metres(double mm) { return platform::CSng(mm / 1000); }

}  // namespace

ljl_form::ljl_form() {
  cal_com->SetCaption("求解");
  Load = [this] { Form_Load(); };
  List1->Click = [this] { List1_Click(); };
  List1->KeyPress = [this](int& k) { List1_KeyPress(k); };
  l_text->KeyPress = [this](int& k) { l_text_KeyPress(k); };
  List2->Click = [this] { List2_Click(); };
  b_text->KeyPress = [this](int& k) { b_text_KeyPress(k); };
  w_text->KeyPress = [this](int& k) { w_text_KeyPress(k); };
  cal_com->Click = [this] { cal_com_Click(); };
  open_com->Click = [this] { open_com_Click(); };
  sav_com->Click = [this] { sav_com_Click(); };
}

void ljl_form::Form_Load() {
  Module3.LengthEntered = false;
  Module3.SectionEntered = false;
  Module3.MaterialEntered = false;
  Comdlg1.SetCancelError(true);
  FrameLoad();
}

void ljl_form::List1_Click() {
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

void ljl_form::l_text_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    pic2->Cls();
    Module3.LengthCoefficient = Module3.LengthCoefficientKept;
    AllDraw();
    HidePanels();
    kit::SetToggle(*typ_com, typ_i, kit::kPanelClosed, kTypName);
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    const double v = Val(l_text->Text());
    if (v <= 0) {
      MsgBox("梁长应大于零！", platform::vbInformation, "");
      return;
    }
    if (v < 100 && MsgBox("梁长可能太短，确认吗？", platform::vbQuestion + platform::vbYesNo, "") != platform::vbYes)
      return;
    const float length = Metres(v);
    Module3.LengthEntered = true;
    sketch::LengthText(*pic2, l_text->Text() + "mm");
    sketch::LengthDimension(*pic2);
    Frame1->SetVisible(false);
    List1->SetVisible(false);
    kit::SetToggle(*typ_com, typ_i, kit::kPanelClosed, kTypName);
    Module3.ColumnLength = length;
    HidePanels();
  }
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
  const int section = row + 1;
  Module3.SectionType = section;
  if (section == sketch::kRectangle) rect_n = 0;
  if (section == sketch::kTube) tube_n = 0;
  static const char* const kFirst[] = {"宽度:", "直径:", "外径:", "边长:"};
  Label3->SetCaption(kFirst[row]);
  const bool two = section == sketch::kRectangle || section == sketch::kTube;
  if (two) Label4->SetCaption(section == sketch::kRectangle ? "高度:" : "内径:");
  Label4->SetVisible(two);
  Label5->SetVisible(two);
  w_text->SetVisible(two);
  Frame2->SetHeight(two ? frame2_h : 2.0 * frame2_h / 3);
  Frame2->SetTop(List2->Top() + row * List2->Height() / 4);
  sketch::SectionShape(*pic2, section);
  Frame2->ZOrder(0);
  ShowPanel(*Frame2, *b_text);
}

void ljl_form::b_text_KeyPress(int& KeyAscii) {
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
    const float size = Metres(v);
    ++rect_n;
    Module3.Dim1 = size;
    sketch::FirstSize(*pic2, sketch::kRectangle, text);
    if (rect_n != 2)
      w_text->SetFocus();
    else
      CloseSizePanel();
  } else if (section == sketch::kCircle || section == sketch::kTriangle) {
    if (v <= 0) {
      MsgBox(section == sketch::kCircle ? "半径不能为零！" : "边长不能为零！", platform::vbCritical, "数据错误");
      return;
    }
    const float size = Metres(v);
    Module3.SectionEntered = true;
    Module3.Dim1 = 0;
    Module3.Dim2 = size;
    sketch::FirstSize(*pic2, static_cast<int>(section), text);
    CloseSizePanel();
  } else if (section == sketch::kTube) {
    if (v <= 0) {
      MsgBox("外径不能为零！", platform::vbCritical, "数据错误");
      return;
    }
    const float size = Metres(v);
    ++tube_n;
    Module3.Dim1 = size;
    sketch::FirstSize(*pic2, sketch::kTube, text);
    if (tube_n != 2)
      w_text->SetFocus();
    else
      CloseSizePanel();
  }
}

void ljl_form::w_text_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    CancelSizePanel();
    return;
  }
  if (KeyAscii != kEnter) return;
  KeyAscii = 0;
  const double v = Val(w_text->Text());
  const double section = Num(Module3.SectionType);
  std::int16_t* count = nullptr;
  if (section == sketch::kRectangle) {
    if (v <= 0) {
      MsgBox("高度应大于零！", platform::vbInformation, "");
      return;
    }
    count = &rect_n;
  } else if (section == sketch::kTube) {
    if (v <= 0) {
      MsgBox("内径应大于零！", platform::vbInformation, "");
      return;
    }
    const double outer = Val(b_text->Text());
    if (outer > 0 && outer <= v) {
      MsgBox("内径应小于外径", platform::vbInformation, "");
      return;
    }
    count = &tube_n;
  } else {
    return;
  }
  const float size = Metres(v);
  ++*count;
  Module3.SectionEntered = true;
  Module3.Dim2 = size;
  sketch::SecondSize(*pic2, static_cast<int>(section), w_text->Text() + "mm");
  if (*count != 2)
    b_text->SetFocus();
  else
    CloseSizePanel();
}

void ljl_form::CancelSizePanel() {
  pic2->Cls();
  Module3.SectionType = Module3.SectionTypeKept;
  AllDraw();
  HidePanels();
  kit::SetToggle(*sep_com, sep_i, kit::kPanelClosed, kSepName);
}

void ljl_form::CloseSizePanel() {
  Frame2->SetVisible(false);
  List2->SetVisible(false);
  kit::SetToggle(*sep_com, sep_i, kit::kPanelClosed, kSepName);
  back_lab->SetVisible(false);
  Ena_Tru();
}

// A failed calculation (KR40 missing, a value out of range, a problem KR40
// cannot compute) leaves the sketch without a result.
void ljl_form::cal_com_Click() {
  if (!(Module3.MaterialEntered && Module3.SectionEntered && Module3.LengthEntered)) {
    MsgBox("请输入全部数据！", platform::vbCritical, "运行错误");
    return;
  }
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
  } catch (const std::exception&) {
    HideSigma();
    MsgBox("计算错误，确认数据是否正确。", platform::vbCritical, "运行错误");
  }
}

bool ljl_form::Computable() {
  const ColumnProblem& p = Module3;
  if (!(Num(p.LengthCoefficient) > 0 && p.ColumnLength > 0)) return false;
  const double section = Num(p.SectionType);
  if (section == sketch::kRectangle || section == sketch::kTube) {
    if (!(p.Dim1 > 0 && p.Dim2 > 0)) return false;
    return section == sketch::kRectangle || p.Dim2 < p.Dim1;
  }
  if (section == sketch::kCircle || section == sketch::kTriangle) return p.Dim2 > 0;
  return false;
}

void ljl_form::open_com_Click() {
  if (open_i == kit::kPanelOpen) {
    Module3.LengthEntered = false;
    Module3.SectionEntered = false;
    Module3.MaterialEntered = false;
    pic2->Cls();
    HideSigma();
    open_com->SetCaption("打开(&O)");
    open_i = kit::kPanelClosed;
    return;
  }
  try {
    Comdlg1.SetDefaultExt("sd1");
    Comdlg1.SetFilter("SourceDate (*.sd1)|*.sd1");
    Comdlg1.SetInitDir(Module3.AppDir);
    Comdlg1.ShowOpen();
    const std::string previous = Module3.LastOpenPath;
    Module3.LastOpenPath = Comdlg1.FileName();
    try {
      OpenData();
    } catch (...) {
      Module3.LastOpenPath = previous;
      throw;
    }
    Module3.LengthEntered = true;
    Module3.SectionEntered = true;
    Module3.MaterialEntered = true;
    pic2->Cls();
    HideSigma();
    ColumnDraw();
    SectionDraw();
    open_com->SetCaption("关闭(&C)");
    open_i = kit::kPanelOpen;
  } catch (const platform::RuntimeError& e) {
    if (e.number() == platform::cdlCancel) return;
    MsgBox("不能打开文件，确认路径及文件名是否正确!", platform::vbCritical, "运行错误");
  } catch (const std::exception&) {
    MsgBox("不能打开文件，确认路径及文件名是否正确!", platform::vbCritical, "运行错误");
  }
}

void ljl_form::sav_com_Click() {
  try {
    Comdlg1.SetFlags(platform::cdlOFNOverwritePrompt);
    Comdlg1.SetDefaultExt(".sd1");
    Comdlg1.SetFilter("SourceData (*.sd1)|*.sd1");
    Comdlg1.SetInitDir(Module3.AppDir);
    Comdlg1.ShowSave();
    Module3.LastSavePath = Comdlg1.FileName();
    SaveData();
  } catch (const platform::RuntimeError& e) {
    if (e.number() == platform::cdlCancel) return;
    MsgBox("不能生成 .DAT文件，确认磁盘是否写保护或磁盘满。", platform::vbCritical, "运行错误");
  } catch (const std::exception&) {
    MsgBox("不能生成 .DAT文件，确认磁盘是否写保护或磁盘满。", platform::vbCritical, "运行错误");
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
// only when all twelve values were there and nothing else follows them (a
// check or design problem has more fields).
void ljl_form::OpenData() {
  platform::RecordReader in(Module3.LastOpenPath);
  ColumnProblem p = Module3;
  in.Input(p.LengthCoefficient);
  in.Input(p.ColumnLength);
  in.Input(p.ElasticModulus, p.LineConstantA, p.LineConstantB, p.StressLimit);
  in.Input(p.YieldStress);
  p.SectionType = in.InputOptional();
  if (p.SectionType) p.SectionType = platform::CInt(*p.SectionType);
  in.Input(p.Dim1, p.Dim2, p.CriticalForce, p.Slenderness);
  if (!in.Eof()) throw platform::RuntimeError(13, "类型不匹配");
  in.Close();
  Module3 = p;
}

void ljl_form::PrepareMatForm(mat_form& dialog) { dialog.CriticalForceLines(); }

void ljl_form::AllDraw() {
  if (Module3.LengthEntered) ColumnDraw();
  if (Module3.SectionEntered) SectionDraw();
}

void ljl_form::ColumnDraw() {
  const double mu = Num(Module3.LengthCoefficient);
  for (int type = 0; type < sketch::kSupportTypes; ++type)
    if (mu == sketch::kLengthCoefficient[type]) sketch::SupportElements(*pic2, type);
  sketch::LengthText(*pic2, sketch::MillimetreText(Module3.ColumnLength));
  sketch::LengthDimension(*pic2);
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
