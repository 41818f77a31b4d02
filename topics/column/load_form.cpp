#include "topics/column/load_form.h"

#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "topics/column/mat_form.h"
#include "topics/column/module3.h"
#include "topics/column/sketches.h"
#include "topics/kit/draw_func.h"
#include "topics/kit/panels.h"

namespace column {

using platform::MsgBox;
using platform::Val;

namespace {

constexpr int kEsc = 27;
constexpr int kEnter = 13;
constexpr float kLoadR = 101, kLoadG = 16, kLoadB = 206;

}  // namespace

LoadWorkForm::LoadWorkForm() {
  load_com = new platform::CommandButton(this);
  load_com->SetFont({"宋体", 14.25, true});
  load_com->SetCaption("压杆载荷(+)");
  load_com->Move(0, 0, kMarginButtonWidth, kButtonHeight);

  Frame3 = new platform::Frame(this);
  Frame3->SetCaption(kLoadName);
  Frame3->SetFont({"宋体", 12, true});
  Frame3->Move(0, 0, kFrame3Width, kFrame3Height);
  Frame3->SetVisible(false);
  load_text = new platform::TextBox(Frame3);
  load_text->SetFont({"MS Sans Serif", 12});
  load_text->Move(120, 360, 972, 372);
  load_text->SetText("0");
  Label6 = new platform::Label(Frame3);
  Label6->SetFont({"Times New Roman", 12});
  Label6->SetCaption("kN");
  Label6->Move(1200, 360, 420, 372);

  List1->Click = [this] { List1_Click(); };
  List1->DblClick = [this] { List1_DblClick(); };
  l_text->KeyPress = [this](int& k) { l_text_KeyPress(k); };
  load_com->Click = [this] { load_com_Click(); };
  load_text->GotFocus = [this] { load_text_GotFocus(); };
  load_text->KeyPress = [this](int& k) { load_text_KeyPress(k); };
}

void LoadWorkForm::LoadFrameLoad() {
  Module3.LengthEntered = false;
  Module3.SectionEntered = false;
  Module3.MaterialEntered = false;
  Module3.LoadEntered = 0;
  FrameLoad();
  load_i = kit::kPanelClosed;
  load_com->Move((pic2->Left() - load_com->Width()) / 2, pic2->Top() + 3 * load_com->Height() + 300);
}

void LoadWorkForm::Ena_Fal() {
  WorkForm::Ena_Fal();
  load_com->SetEnabled(false);
}

void LoadWorkForm::Ena_Tru() {
  WorkForm::Ena_Tru();
  load_com->SetEnabled(true);
}

void LoadWorkForm::HidePanels() {
  Frame3->SetVisible(false);
  WorkForm::HidePanels();
}

void LoadWorkForm::PrepareMatForm(mat_form& dialog) { dialog.AllowableStressLines(); }

bool LoadWorkForm::RefuseIncomplete() {
  if (Module3.LengthEntered && Module3.SectionEntered && Module3.MaterialEntered && Module3.LoadEntered == -1)
    return false;
  MsgBox("请输入全部数据！", platform::vbCritical, "运行错误");
  return true;
}

void LoadWorkForm::List1_Click() {
  const int row = List1->ListIndex();
  if (row < 0 || row >= sketch::kSupportTypes) return;
  pic2->Cls();
  if (Module3.SectionEntered) SectionDraw();
  if (Module3.LoadEntered == -1) LoadDraw();
  Module3.LengthCoefficientKept = Module3.LengthCoefficient;
  l_text->SetText("0");
  Module3.LengthCoefficient = sketch::kLengthCoefficient[row];
  sketch::SupportElements(*pic2, row);
  Frame1->SetTop(List1->Top());
  ShowPanel(*Frame1, *l_text);
  Frame1->ZOrder(0);
}

void LoadWorkForm::List1_DblClick() {
  Frame1->SetVisible(true);
  l_text->SetFocus();
}

void LoadWorkForm::l_text_KeyPress(int& KeyAscii) {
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
    const float length = platform::CSng(v / 1000);
    Module3.LengthEntered = true;
    sketch::LengthText(*pic2, l_text->Text() + "mm");
    sketch::LengthDimension(*pic2);
    Frame1->SetVisible(false);
    List1->SetVisible(false);
    kit::SetToggle(*typ_com, typ_i, kit::kPanelClosed, kTypName);
    Module3.ColumnLength = length;
    Ena_Tru();
    back_lab->SetVisible(false);
  }
}

void LoadWorkForm::load_com_Click() {
  if (load_i == kit::kPanelClosed) {
    load_i = kit::kPanelOpen;
    PlaceLoadPanel();
    kit::PanelBackdrop(*back_lab, *Frame3, *pic2);
    Frame3->SetVisible(true);
    Frame3->ZOrder(0);
    back_lab->SetVisible(true);
    load_text->SetText("0");
    load_com->SetCaption(kit::ToggleCaption(kLoadName, load_i));
    Ena_Fal();
    load_com->SetEnabled(true);
  } else {
    kit::SetToggle(*load_com, load_i, kit::kPanelClosed, kLoadName);
    Frame3->SetVisible(false);
    back_lab->SetVisible(false);
    Ena_Tru();
  }
}

void LoadWorkForm::load_text_GotFocus() {
  load_text->SetText("0");
  kit::SelectOnFocus(*load_text);
}

void LoadWorkForm::load_text_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    Ena_Tru();
    HidePanels();
    kit::SetToggle(*load_com, load_i, kit::kPanelClosed, kLoadName);
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    const double v = Val(load_text->Text());
    if (v <= 0) {
      MsgBox("载荷应大于零！", platform::vbInformation, "");
      load_text->SetFocus();
      load_text_GotFocus();
      return;
    }
    const float load = platform::CSng(v * 1000);
    pic2->Cls();
    if (Module3.SectionEntered) SectionDraw();
    if (Module3.LengthEntered) ColumnDraw();
    Module3.LoadEntered = -1;
    DrawLoad(load_text->Text() + " kN");
    Frame3->SetVisible(false);
    kit::SetToggle(*load_com, load_i, kit::kPanelClosed, kLoadName);
    Module3.AxialLoad = load;
    Ena_Tru();
    back_lab->SetVisible(false);
  }
}

void LoadWorkForm::AllDraw() {
  if (Module3.LengthEntered) ColumnDraw();
  if (Module3.SectionEntered) SectionDraw();
  if (Module3.LoadEntered == -1) LoadDraw();
}

void LoadWorkForm::ColumnDraw() {
  const double mu = Num(Module3.LengthCoefficient);
  for (int type = 0; type < sketch::kSupportTypes; ++type)
    if (mu == sketch::kLengthCoefficient[type]) sketch::SupportElements(*pic2, type);
  sketch::LengthText(*pic2, sketch::MillimetreText(Module3.ColumnLength));
  sketch::LengthDimension(*pic2);
}

void LoadWorkForm::IBeamShape() {
  namespace df = kit::draw_func;
  const float W = static_cast<float>(pic2->Width()), H = static_cast<float>(pic2->Height());
  df::DrawISection(*pic2, 7 * W / 16, H / 2, 1500, 1000, 90, 30, 80, 255, 0, 0);
  df::DrawAxes(*pic2, 7 * W / 16, H / 2, 0, 0, 0, W / 6, H / 4);
}

void LoadWorkForm::LoadDraw() { DrawLoad(platform::Str(Module3.AxialLoad / 1000.0f) + " kN"); }

void LoadWorkForm::DrawLoad(const std::string& label) {
  namespace df = kit::draw_func;
  const float W = static_cast<float>(pic2->Width()), H = static_cast<float>(pic2->Height());
  df::DrawText(*pic2, W / 6, H / 6, label, 12, 101, 16, 206);
  df::DrawArrowHead(*pic2, W / 6, H / 4, 270, 200, kLoadR, kLoadG, kLoadB);
  df::DrawLine(*pic2, W / 6, H / 4, W / 6, H / 6, 2, kLoadR, kLoadG, kLoadB);
}

}  // namespace column
