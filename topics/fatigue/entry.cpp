// Entry of the problem: sizes, fillet radius or safety factor, material,
// surface and loads. Enter in a first box tests that box and moves on; the
// last box of a group tests the whole group as it will be stored and stores
// it at once; Esc and a refusal leave the stored problem as it was.
#include <string>

#include "platform/entry.h"
#include "platform/numtext.h"
#include "topics/fatigue/dimension.h"
#include "topics/fatigue/errcode.h"
#include "topics/fatigue/work_form.h"
#include "topics/kit/panels.h"

namespace fatigue {

using platform::TextBox;

namespace {

constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr double kMetres = 0.001;
constexpr double kNewtonMetres = 1000;
constexpr double kPascals = 1000000;

constexpr const char* kDiameter = "直径应大于零！";
constexpr const char* kBigger = "大径应大于小径！";
constexpr const char* kFillet = "圆角半径应为正数！";
constexpr const char* kSafety = "安全因数应为正数！";

// The metre copy the problem stores of a size in mm.
float Metres(float mm) { return static_cast<float>(mm / 1000.0); }

// Whether d < D holds for both copies as stored.
bool Smaller(float d, float D) { return d < D && Metres(d) < Metres(D); }

}  // namespace

void FatigueWorkForm::WireEntry() {
  auto on = [](TextBox* box, void (FatigueWorkForm::*handler)(int&), FatigueWorkForm* f) {
    if (box) box->KeyPress = [f, handler](int& k) { (f->*handler)(k); };
  };
  on(pl_text2, &FatigueWorkForm::pl_text2_KeyPress, this);
  on(pl_text1, &FatigueWorkForm::pl_text1_KeyPress, this);
  on(pl_text12, &FatigueWorkForm::pl_text12_KeyPress, this);
  on(pl_text3, &FatigueWorkForm::pl_text3_KeyPress, this);
  on(pl_text4, &FatigueWorkForm::pl_text4_KeyPress, this);
  on(pl_text5, &FatigueWorkForm::pl_text5_KeyPress, this);
  on(pl_text6, &FatigueWorkForm::pl_text6_KeyPress, this);
  on(pl_text7, &FatigueWorkForm::pl_text7_KeyPress, this);
  on(pl_text8, &FatigueWorkForm::pl_text8_KeyPress, this);
  on(pl_text9, &FatigueWorkForm::pl_text9_KeyPress, this);
  on(pl_Text10, &FatigueWorkForm::pl_Text10_KeyPress, this);
  on(pl_Text11, &FatigueWorkForm::pl_Text11_KeyPress, this);
  pl_List1->Click = [this] { pl_List1_Click(); };
  pl_List1->KeyPress = [this](int& k) { pl_list1_KeyPress(k); };
}

bool FatigueWorkForm::Refuse(const char* message, TextBox& keeper) {
  errcode::ShowInputError(message);
  kit::RefocusRefused(keeper);
  return false;
}

std::optional<float> FatigueWorkForm::Checked(TextBox& box, std::initializer_list<double> scales,
                                              const char* positive, TextBox& keeper) {
  const std::string text = box.Text();
  if (platform::TooLarge(text, scales)) {
    Refuse(platform::kTooLarge, keeper);
    return std::nullopt;
  }
  const float v = platform::CSng(platform::Val(text));
  if (positive && !(v > 0)) {
    Refuse(positive, keeper);
    return std::nullopt;
  }
  return v;
}

std::optional<float> FatigueWorkForm::CheckedSize(TextBox& box, const char* positive, TextBox& keeper) {
  const auto v = Checked(box, {kMetres}, positive, keeper);
  if (v && positive && !(Metres(*v) > 0)) {
    Refuse(positive, keeper);
    return std::nullopt;
  }
  return v;
}

void FatigueWorkForm::PassOn(TextBox& next) {
  next.SetSelLength(static_cast<int>(next.Text().size()));
  next.SetFocus();
  kit::SelectOnFocus(next);
}

void FatigueWorkForm::ClosePanel(platform::CommandButton& button, std::int16_t& state, const std::string& name) {
  HidePanels();
  kit::SetToggle(button, state, kit::kPanelClosed, name);
}

void FatigueWorkForm::RedrawEntered() {
  pic2->Cls();
  const Task t = task();
  if (entered.SizeEntered) roledraw();
  if (t != Task::Both && entered.FilletEntered) halfcircledraw();
  if (t == Task::Both && entered.SafetyEntered) ShowSafety();
  if (entered.MaterialEntered) ShowMaterial();
  if (entered.SurfaceEntered) ShowSurface();
  if (t != Task::Torsion && entered.MomentEntered) ShowMoment();
  if (t != Task::Bending && entered.TorqueEntered) ShowTorque();
}

bool FatigueWorkForm::HintWhenComplete() {
  if (!entered.AllFor(task())) return false;
  sta_text->SetText(kCheckData);
  msg_sta();
  return true;
}

// --- sizes -----------------------------------------------------------------

void FatigueWorkForm::pl_text2_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    ClosePanel(*typ_com, typ_i, "轴的尺寸");
    typ_com->SetFocus();
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    if (CheckedSize(*pl_text2, kDiameter, *pl_text2)) PassOn(*pl_text1);
  }
}

void FatigueWorkForm::pl_text1_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    ClosePanel(*typ_com, typ_i, "轴的尺寸");
    typ_com->SetFocus();
    return;
  }
  if (KeyAscii != kEnter) return;
  KeyAscii = 0;
  if (task() != Task::Both) {
    AcceptSizes(*pl_text1);
    return;
  }
  // D > 0, then d < D with d as the small-diameter box holds it; d's own
  // positivity waits for the group's acceptance.
  const auto D = CheckedSize(*pl_text1, kDiameter, *pl_text1);
  if (!D) return;
  const auto d = CheckedSize(*pl_text2, nullptr, *pl_text1);
  if (!d) return;
  if (!Smaller(*d, *D)) {
    Refuse(kBigger, *pl_text1);
    return;
  }
  PassOn(*pl_text12);
}

void FatigueWorkForm::pl_text12_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    ClosePanel(*typ_com, typ_i, "轴的尺寸");
    typ_com->SetFocus();
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    AcceptSizes(*pl_text12);
  }
}

void FatigueWorkForm::AcceptSizes(TextBox& keeper) {
  const auto d = CheckedSize(*pl_text2, kDiameter, keeper);
  if (!d) return;
  const auto D = CheckedSize(*pl_text1, kDiameter, keeper);
  if (!D) return;
  std::optional<float> r;
  if (pl_text12) {
    r = CheckedSize(*pl_text12, kFillet, keeper);
    if (!r) return;
  }
  if (!Smaller(*d, *D)) {
    Refuse(kBigger, keeper);
    return;
  }
  problem.smallrad = *d;
  problem.smallrad1 = Metres(*d);
  problem.bigrad = *D;
  problem.bigrad1 = Metres(*D);
  if (r) {
    problem.circleradius = *r;
    problem.circleradius1 = Metres(*r);
  }
  entered.SizeEntered = true;
  RedrawEntered();
  ClosePanel(*typ_com, typ_i, "轴的尺寸");
  ral_com->SetFocus();
}

// --- fillet radius, or the safety factor of wd_form ------------------------

void FatigueWorkForm::pl_text3_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    ClosePanel(*ral_com, ral_i, settings->ral_name);
    ral_com->SetFocus();
    return;
  }
  if (KeyAscii != kEnter) return;
  KeyAscii = 0;
  if (task() == Task::Both) {
    const auto n = Checked(*pl_text3, {}, kSafety, *pl_text3);
    if (!n) return;
    problem.safenumb = *n;
    entered.SafetyEntered = true;
  } else {
    const auto r = CheckedSize(*pl_text3, kFillet, *pl_text3);
    if (!r) return;
    problem.circleradius = *r;
    problem.circleradius1 = Metres(*r);
    entered.FilletEntered = true;
  }
  RedrawEntered();
  ClosePanel(*ral_com, ral_i, settings->ral_name);
  mat_com->SetFocus();
}

// --- loads -------------------------------------------------------------------

void FatigueWorkForm::pl_text8_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    ClosePanel(*ben_com, ben_i, settings->ben_name);
    ben_com->SetFocus();
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    if (Checked(*pl_text8, {kNewtonMetres}, nullptr, *pl_text8)) PassOn(*pl_text9);
  }
}

void FatigueWorkForm::pl_text9_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    ClosePanel(*ben_com, ben_i, settings->ben_name);
    ben_com->SetFocus();
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    AcceptLoads(task() == Task::Torsion, *pl_text8, *pl_text9);
  }
}

void FatigueWorkForm::pl_Text10_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    ClosePanel(*tu_com, tu_i, "交变扭矩");
    tu_com->SetFocus();
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    if (Checked(*pl_Text10, {kNewtonMetres}, nullptr, *pl_Text10)) PassOn(*pl_Text11);
  }
}

void FatigueWorkForm::pl_Text11_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    ClosePanel(*tu_com, tu_i, "交变扭矩");
    tu_com->SetFocus();
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    AcceptLoads(true, *pl_Text10, *pl_Text11);
  }
}

void FatigueWorkForm::AcceptLoads(bool torque, TextBox& min_box, TextBox& max_box) {
  // Every N·m copy goes to the solver, which reads it in single precision.
  const auto low = Checked(min_box, {kNewtonMetres}, nullptr, max_box);
  if (!low) return;
  const auto high = Checked(max_box, {kNewtonMetres}, nullptr, max_box);
  if (!high) return;
  const bool wd = task() == Task::Both;
  if (!(*low < *high)) {
    Refuse(!torque ? "大弯矩应大于小弯矩！" : wd ? "大扭矩应大于小扭矩！！" : "大扭矩应大于小扭矩！", max_box);
    return;
  }
  // The stress chart divides one load by another: its points must stay
  // finite with the other group's loads, when those are in.
  ShaftProblem loads = problem;
  (torque ? loads.TMIN : loads.MMIN) = *low;
  (torque ? loads.TMAX : loads.MMAX) = *high;
  if (wd && !(torque ? entered.MomentEntered : entered.TorqueEntered))
    (torque ? loads.MMIN : loads.TMIN) = (torque ? loads.MMAX : loads.TMAX) = 0;
  if (!ChartDrawable(task(), loads, static_cast<float>(pic2->Height()))) {
    Refuse(platform::kTooLarge, max_box);
    return;
  }
  const double low_nm = platform::Val(min_box.Text()) * kNewtonMetres;
  const double high_nm = platform::Val(max_box.Text()) * kNewtonMetres;
  platform::CommandButton& button = wd && torque ? *tu_com : *ben_com;
  std::int16_t& state = wd && torque ? tu_i : ben_i;
  const std::string name = wd && torque ? "交变扭矩" : settings->ben_name;
  if (torque) {
    problem.TMIN = *low;
    problem.TMAX = *high;
    dimension.TMIN1 = static_cast<float>(low_nm);
    dimension.TMAX1 = high_nm;
    entered.TorqueEntered = true;
  } else {
    problem.MMIN = *low;
    problem.MMAX = *high;
    dimension.MMIN1 = low_nm;
    dimension.MMAX1 = high_nm;
    entered.MomentEntered = true;
  }
  RedrawEntered();
  const bool complete = HintWhenComplete();
  ClosePanel(button, state, name);
  if (wd)
    (torque ? *cal_com : *tu_com).SetFocus();
  else
    (complete ? *cal_com : button).SetFocus();
}

// --- surface -----------------------------------------------------------------

void FatigueWorkForm::pl_List1_Click() {
  const int row = pl_List1->ListIndex();
  if (row < 0 || row > 3) return;
  problem.surfacenum = static_cast<std::int16_t>(row + 1);
  problem.surface_name = SurfaceName(row + 1);
  entered.SurfaceEntered = true;
  RedrawEntered();
  Ena_Tru();
  kit::SetToggle(*saf_com, saf_i, kit::kPanelClosed, "加工类型");
  pl_List1->SetVisible(false);
  if (tu_com) tu_com->SetVisible(true);
  ben_com->SetFocus();
}

void FatigueWorkForm::pl_list1_KeyPress(int& KeyAscii) {
  if (KeyAscii != kEsc) return;
  KeyAscii = 0;
  HidePanels();
  kit::SetToggle(*saf_com, saf_i, kit::kPanelClosed, "加工类型");
  if (tu_com) tu_com->SetVisible(true);
  saf_com->SetFocus();
}

// --- material ------------------------------------------------------------------

namespace {

struct MaterialRow {
  const char* positive;        // the refusal of a value not above 0
  const char* positive_both;   // the same in wd_form
};
constexpr MaterialRow kMaterialRows[4] = {{"安全因数应为正数！", "扭转持久极限应为正数！"},
                                          {"持久极限应为正数！", "弯曲持久极限应为正数！"},
                                          {"强度极限应为正数！", "强度极限应为正数！"},
                                          {"屈服强度应为正数！", "屈服强度应为正数！"}};

}  // namespace

void FatigueWorkForm::pl_text4_KeyPress(int& KeyAscii) {
  const bool wd = task() == Task::Both;
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    ClosePanel(*mat_com, mat_i, "材料参数");
    mat_com->SetFocus();
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    const std::initializer_list<double> pa{kPascals};
    if (Checked(*pl_text4, wd ? pa : std::initializer_list<double>{},
                wd ? kMaterialRows[0].positive_both : kMaterialRows[0].positive, *pl_text4))
      PassOn(*pl_text5);
  }
}

void FatigueWorkForm::pl_text5_KeyPress(int& KeyAscii) {
  const bool wd = task() == Task::Both;
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    ClosePanel(*mat_com, mat_i, "材料参数");
    mat_com->SetFocus();
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    if (Checked(*pl_text5, {kPascals}, wd ? kMaterialRows[1].positive_both : kMaterialRows[1].positive, *pl_text5))
      PassOn(*pl_text6);
  }
}

void FatigueWorkForm::pl_text6_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    ClosePanel(*mat_com, mat_i, "材料参数");
    mat_com->SetFocus();
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    if (Checked(*pl_text6, {kPascals}, kMaterialRows[2].positive, *pl_text6)) PassOn(*pl_text7);
  }
}

void FatigueWorkForm::pl_text7_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    ClosePanel(*mat_com, mat_i, "材料参数");
    mat_com->SetFocus();
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    AcceptMaterial();
  }
}

void FatigueWorkForm::AcceptMaterial() {
  const bool wd = task() == Task::Both;
  TextBox* boxes[4] = {pl_text4, pl_text5, pl_text6, pl_text7};
  float v[4];
  for (int i = 0; i < 4; ++i) {
    const bool pa = i > 0 || wd;
    const auto value = Checked(*boxes[i], pa ? std::initializer_list<double>{kPascals} : std::initializer_list<double>{},
                               wd ? kMaterialRows[i].positive_both : kMaterialRows[i].positive, *pl_text7);
    if (!value) return;
    v[i] = *value;
  }
  const float endurance = v[1], ultimate = v[2], yield = v[3];
  struct Check {
    bool ok;
    const char* message;
    const char* message_both;
  };
  const Check checks[] = {
      {endurance < yield, "持久极限应小于屈服强度！", "弯曲持久极限应小于屈服强度！"},
      {endurance < ultimate, "持久极限应小于强度极限！", "弯曲持久极限应小于强度极限！"},
      {yield < ultimate, "屈服强度应小于强度极限！", "屈服强度应小于强度极限！"},
      {!wd || v[0] < yield, "", "扭转持久极限应小于屈服强度！"},
  };
  for (const Check& c : checks) {
    if (!c.ok) {
      Refuse(wd ? c.message_both : c.message, *pl_text7);
      return;
    }
  }
  auto pascals = [](float mpa) { return static_cast<float>(mpa * 1e6); };
  if (wd) {
    problem.Tlonglim = v[0];
    problem.Tlonglim1 = pascals(v[0]);
  } else {
    problem.safenumb = v[0];
  }
  problem.longlim = endurance;
  problem.longlim1 = pascals(endurance);
  problem.stresslim = ultimate;
  problem.stresslim1 = pascals(ultimate);
  problem.qufulim = yield;
  problem.qufulim1 = pascals(yield);
  if (task() != Task::Torsion) problem.stressnumb = BendingClassOf(ultimate);
  if (task() != Task::Bending) problem.Tstressnumb = TorsionClassOf(ultimate);
  entered.MaterialEntered = true;
  RedrawEntered();
  ClosePanel(*mat_com, mat_i, "材料参数");
  saf_com->SetFocus();
}

}  // namespace fatigue
