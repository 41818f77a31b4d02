// The data buttons of the work forms: each opens its input panel, a second
// click closes it again. Every one but the size button first needs the shaft
// sizes; the size button draws the sketch, without the sizes line, over
// whatever pic2 shows. A problem replaced (ProblemReplaced) closes them all.
#include <string>
#include <vector>

#include <QApplication>

#include "topics/fatigue/errcode.h"
#include "topics/fatigue/shaft_sketch.h"
#include "topics/fatigue/work_form.h"
#include "topics/kit/panels.h"

namespace fatigue {

namespace {

constexpr const char* kSizesFirst = "请先输入轴的尺寸";

// What one data button works on.
struct DataPanel {
  platform::CommandButton* button;
  std::int16_t* state;
  std::string name;                       // the caption before "(+)" / "(-)"
  QWidget* panel;
  std::vector<platform::TextBox*> boxes;  // set to "0" in this order
  platform::TextBox* focus;               // selected and focused; none for the list
  bool guarded;                           // refused until the sizes are in
};

DataPanel PanelOf(FatigueWorkForm& f, const platform::CommandButton* button) {
  if (button == f.typ_com) {
    std::vector<platform::TextBox*> boxes{f.pl_text2, f.pl_text1};
    if (f.pl_text12) boxes.insert(boxes.begin(), f.pl_text12);
    return {f.typ_com, &f.typ_i, "轴的尺寸", f.pl_pic1, boxes, f.pl_text2, false};
  }
  if (button == f.ral_com)
    return {f.ral_com, &f.ral_i, f.settings->ral_name, f.pl_Frame1, {f.pl_text3}, f.pl_text3, true};
  if (button == f.mat_com)
    return {f.mat_com,  &f.mat_i, "材料参数", f.pl_pic2, {f.pl_text4, f.pl_text7, f.pl_text5, f.pl_text6},
            f.pl_text4, true};
  if (button == f.ben_com)
    return {f.ben_com, &f.ben_i, f.settings->ben_name, f.pl_Frame2, {f.pl_text8, f.pl_text9}, f.pl_text8, true};
  if (button == f.tu_com && f.tu_com)
    return {f.tu_com, &f.tu_i, "交变扭矩", f.pl_Frame3, {f.pl_Text10, f.pl_Text11}, f.pl_Text10, true};
  return {f.saf_com, &f.saf_i, "加工类型", f.pl_List1, {}, nullptr, true};
}

}  // namespace

void FatigueWorkForm::WireDataButtons() {
  typ_com->Click = [this] { typ_com_Click(); };
  ral_com->Click = [this] { ral_com_Click(); };
  mat_com->Click = [this] { mat_com_Click(); };
  saf_com->Click = [this] { saf_com_Click(); };
  ben_com->Click = [this] { ben_com_Click(); };
  if (tu_com) tu_com->Click = [this] { tu_com_Click(); };
}

void FatigueWorkForm::typ_com_Click() { ToggleDataPanel(typ_com); }
void FatigueWorkForm::ral_com_Click() { ToggleDataPanel(ral_com); }
void FatigueWorkForm::mat_com_Click() { ToggleDataPanel(mat_com); }
void FatigueWorkForm::saf_com_Click() { ToggleDataPanel(saf_com); }
void FatigueWorkForm::ben_com_Click() { ToggleDataPanel(ben_com); }
void FatigueWorkForm::tu_com_Click() {
  if (tu_com) ToggleDataPanel(tu_com);
}

void FatigueWorkForm::ProblemReplaced() {
  // The button of a panel that holds the focus gets it, as Esc gives it; the
  // focus is looked for before the panels hide, which moves it on.
  platform::CommandButton* focus = nullptr;
  for (platform::CommandButton* button : {typ_com, ral_com, mat_com, saf_com, ben_com, tu_com}) {
    if (!button) continue;
    const DataPanel p = PanelOf(*this, button);
    if (p.panel->isVisible() && p.panel->isAncestorOf(QApplication::focusWidget())) focus = p.button;
    kit::SetToggle(*p.button, *p.state, kit::kPanelClosed, p.name);
  }
  HidePanels();
  if (tu_com) tu_com->SetVisible(true);
  if (focus) focus->SetFocus();
}

void FatigueWorkForm::ToggleDataPanel(platform::CommandButton* button) {
  const DataPanel p = PanelOf(*this, button);
  if (p.guarded && !entered.SizeEntered) {
    errcode::ShowOperateError(kSizesFirst);
    return;
  }
  // The surface list covers the torque button of wd_form while it is open.
  const bool list_over_tu = p.button == saf_com && tu_com;
  if (*p.state == kit::kPanelClosed) {
    kit::SetToggle(*p.button, *p.state, kit::kPanelOpen, p.name);
    p.panel->setVisible(true);
    Ena_Fal();
    p.button->SetEnabled(true);
    if (p.button == typ_com) shaft_sketch::Draw(*pic2, 1, shaft_sketch::kSteps - 1);
    for (platform::TextBox* box : p.boxes) box->SetText("0");
    if (p.focus) {
      kit::SelectOnFocus(*p.focus);
      p.focus->SetFocus();
    }
    if (list_over_tu) tu_com->SetVisible(false);
  } else {
    kit::SetToggle(*p.button, *p.state, kit::kPanelClosed, p.name);
    p.panel->setVisible(false);
    Ena_Tru();
    if (list_over_tu) tu_com->SetVisible(true);
  }
}

}  // namespace fatigue
