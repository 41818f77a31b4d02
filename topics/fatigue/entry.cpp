// Entry of the problem: sizes, fillet radius or safety factor, material,
// surface and loads. Every typed value is kept as the problem file will hold
// it. Enter in a first box tests that box and moves on; the last box of a
// group tests the whole group by the rules opening applies too
// (problem_rules.h) and stores it at once; Esc and a refusal leave the stored
// problem as it was.
#include <string>

#include "platform/entry.h"
#include "platform/numtext.h"
#include "platform/runtime_error.h"
#include "topics/fatigue/dimension.h"
#include "topics/fatigue/errcode.h"
#include "topics/fatigue/work_form.h"
#include "topics/kit/panels.h"

namespace fatigue {

using platform::TextBox;

namespace {

// These are the key codes the handlers compare with KeyAscii. A handler sets KeyAscii to 0 only
// for Enter or Esc and leaves every other key as it was.
constexpr int kEnter = 13;
constexpr int kEsc = 27;
// These factors turn the units shown in the boxes (mm, kN·m, MPa) into the SI copies stored beside
// them. For example, a 50 mm diameter is kept as 0.05 m and a 750 MPa strength as 7.5e8 Pa.
constexpr double kMetres = 0.001;
constexpr double kNewtonMetres = 1000;
constexpr double kPascals = 1000000;

// The copies of a number typed, kept; RuntimeError 6 beyond single range.
template <class Keep>
auto KeptOrTooLarge(Keep keep) -> std::optional<decltype(keep())> {
  // Only platform::RuntimeError becomes an empty result. Any other exception still reaches the
  // caller.
  try {
    return keep();
  } catch (const platform::RuntimeError&) {
    return std::nullopt;
  }
}

}  // namespace

// Only boxes that exist on the current form get a handler, so a null box such as pl_text12,
// pl_Text10 or pl_Text11 is skipped. pl_List1 is wired without a check and must exist. Each lambda
// captures the form pointer, so the form must outlive its boxes' handlers.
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

// Shows the message, then puts the focus back in keeper. Keeper is not always the box that held
// the bad text, because a group's acceptance refocuses its last box. Returns false so callers can
// return it directly.
bool FatigueWorkForm::Refuse(const char* message, TextBox& keeper) {
  errcode::ShowInputError(message);
  kit::RefocusRefused(keeper);
  return false;
}

// The text is range-checked against every scale before it is read, so a value whose scaled copy
// would not fit is refused here. Otherwise Val reads the leading number ("12abc" gives 12, "abc"
// gives 0) and CSng narrows it to single. An empty scales list checks only the number as typed.
std::optional<float> FatigueWorkForm::Typed(TextBox& box, std::initializer_list<double> scales, TextBox& keeper) {
  const std::string text = box.Text();
  if (platform::TooLarge(text, scales)) {
    Refuse(platform::kTooLarge, keeper);
    return std::nullopt;
  }
  return platform::CSng(platform::Val(text));
}

// There are two refusal points, both refocusing keeper. The first is the range check in Typed. The
// second is keep, which builds the shown and SI copies and may throw when either leaves single
// range.
std::optional<Kept> FatigueWorkForm::TypedKept(TextBox& box, std::initializer_list<double> scales, Kept (*keep)(float),
                                                TextBox& keeper) {
  const auto typed = Typed(box, scales, keeper);
  if (!typed) return std::nullopt;
  const auto kept = KeptOrTooLarge([&] { return keep(*typed); });
  if (!kept) Refuse(platform::kTooLarge, keeper);
  return kept;
}

std::optional<Kept> FatigueWorkForm::TypedSize(TextBox& box, TextBox& keeper) {
  return TypedKept(box, {kMetres}, KeptSize, keeper);
}

std::optional<Kept> FatigueWorkForm::TypedStrength(TextBox& box, TextBox& keeper) {
  return TypedKept(box, {kPascals}, KeptStrength, keeper);
}

// A safety factor has no SI copy, so no scale is checked.
std::optional<Kept> FatigueWorkForm::TypedFactor(TextBox& box, TextBox& keeper) {
  return TypedKept(box, {}, KeptFactor, keeper);
}

// A null refusal means the value passes; any message is shown and refocuses keeper.
bool FatigueWorkForm::Passes(const char* refusal, TextBox& keeper) {
  if (refusal) Refuse(refusal, keeper);
  return !refusal;
}

// Selecting the whole text first means typing in the next box replaces its old value instead of
// adding to it.
void FatigueWorkForm::PassOn(TextBox& next) {
  next.SetSelLength(static_cast<int>(next.Text().size()));
  next.SetFocus();
  kit::SelectOnFocus(next);
}

// Puts the panel's toggle state and button caption back to closed under name; nothing is stored
// here.
void FatigueWorkForm::ClosePanel(platform::CommandButton& button, std::int16_t& state, const std::string& name) {
  HidePanels();
  kit::SetToggle(button, state, kit::kPanelClosed, name);
}

// Every entered group is redrawn after the clear, not only the newest one, so the picture does not
// depend on the order of entry. The task chooses what applies: the fillet on the single-load
// forms, the safety factor on the combined one, moments unless torsion-only, torques unless
// bending-only.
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

// Returns whether every group the task needs is in. AcceptLoads uses this to choose the next
// focus.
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
    // The small diameter's Enter only checks that d is positive and stores nothing; the group is
    // tested whole later.
    const auto d = TypedSize(*pl_text2, *pl_text2);
    if (d && Passes(DiameterRefusal(*d), *pl_text2)) PassOn(*pl_text1);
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
  // On forms without a fillet box, the big diameter is the group's last box and accepts it.
  if (task() != Task::Both) {
    AcceptSizes(*pl_text1);
    return;
  }
  // D > 0, then d < D with d as the small-diameter box holds it; d's own
  // positivity waits for the group's acceptance.
  const auto D = TypedSize(*pl_text1, *pl_text1);
  if (!D || !Passes(DiameterRefusal(*D), *pl_text1)) return;
  // d is reread rather than remembered, with the big diameter's box as keeper, so a refusal here
  // focuses D, not d.
  const auto d = TypedSize(*pl_text2, *pl_text1);
  if (d && Passes(BiggerRefusal(*d, *D), *pl_text1)) PassOn(*pl_text12);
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

// Every box is read again from its text, so a value changed without Enter is still caught. The
// candidate p is copied into problem only after SizesRefusal passes; any refusal leaves problem
// and SizeEntered unchanged.
void FatigueWorkForm::AcceptSizes(TextBox& keeper) {
  const auto d = TypedSize(*pl_text2, keeper);
  if (!d) return;
  const auto D = TypedSize(*pl_text1, keeper);
  if (!D) return;
  ShaftProblem p = problem;
  // Forms without a fillet box keep the stored fillet radius as it was.
  if (pl_text12) {
    const auto r = TypedSize(*pl_text12, keeper);
    if (!r) return;
    p.circleradius = r->shown;
    p.circleradius1 = r->si;
  }
  p.smallrad = d->shown;
  p.smallrad1 = d->si;
  p.bigrad = D->shown;
  p.bigrad1 = D->si;
  if (!Passes(SizesRefusal(task(), p), keeper)) return;
  problem = p;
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
  // On the combined form this box holds the safety factor, unscaled; elsewhere it holds the fillet
  // radius in mm with a metre copy. Either way the copy p is tested first and stored whole.
  ShaftProblem p = problem;
  if (task() == Task::Both) {
    const auto n = TypedFactor(*pl_text3, *pl_text3);
    if (!n) return;
    p.safenumb = n->shown;
    if (!Passes(SafetyRefusal(p), *pl_text3)) return;
    entered.SafetyEntered = true;
  } else {
    const auto r = TypedSize(*pl_text3, *pl_text3);
    if (!r) return;
    p.circleradius = r->shown;
    p.circleradius1 = r->si;
    if (!Passes(FilletRefusal(p), *pl_text3)) return;
    entered.FilletEntered = true;
  }
  problem = p;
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
    // The minimum's Enter only range-checks its text. AcceptLoads reads it again and stores it on
    // the maximum's Enter.
    if (Typed(*pl_text8, {kNewtonMetres}, *pl_text8)) PassOn(*pl_text9);
  }
}

void FatigueWorkForm::pl_text9_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    ClosePanel(*ben_com, ben_i, settings->ben_name);
    ben_com->SetFocus();
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    // On a torsion-only form these same boxes carry the torque, so torque is true there.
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
    if (Typed(*pl_Text10, {kNewtonMetres}, *pl_Text10)) PassOn(*pl_Text11);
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

// Reads both boxes again and builds the candidate problem and N·m copies in s. It then runs
// LoadsRefusal and the chart check, and only after both pass writes problem, the shared dimension
// copies and the entered flag. Every refusal focuses max_box, even one caused by the minimum.
void FatigueWorkForm::AcceptLoads(bool torque, TextBox& min_box, TextBox& max_box) {
  // The N·m copies, from the numbers typed; the minimum torque's is a single.
  auto typed = [&](TextBox& box, bool single) -> std::optional<KeptLoad> {
    if (!Typed(box, {kNewtonMetres}, max_box)) return std::nullopt;
    const auto kept = KeptOrTooLarge([&] { return KeptLoadOf(platform::Val(box.Text()) * kNewtonMetres, single); });
    if (!kept) Refuse(platform::kTooLarge, max_box);
    return kept;
  };
  const auto low = typed(min_box, torque);
  if (!low) return;
  const auto high = typed(max_box, false);
  if (!high) return;
  // s starts from the stored problem and the current N·m copies of both groups, so LoadsRefusal
  // sees the whole candidate.
  SavedProblem s{problem, dimension.MMAX1, dimension.MMIN1, dimension.TMAX1, dimension.TMIN1};
  if (torque) {
    s.problem.TMIN = low->knm;
    s.problem.TMAX = high->knm;
    s.TMIN1 = static_cast<float>(low->nm);
    s.TMAX1 = high->nm;
  } else {
    s.problem.MMIN = low->knm;
    s.problem.MMAX = high->knm;
    s.MMIN1 = low->nm;
    s.MMAX1 = high->nm;
  }
  if (!Passes(LoadsRefusal(task(), torque, s), max_box)) return;
  // The stress chart divides one load by another: its points must stay
  // finite with the other group's loads, when those are in.
  const bool wd = task() == Task::Both;
  ShaftProblem loads = s.problem;
  // On the combined form, the other group's loads count as 0 for the chart check until that group
  // is entered, so its old values cannot affect this group's check.
  if (wd && !(torque ? entered.MomentEntered : entered.TorqueEntered))
    (torque ? loads.MMIN : loads.TMIN) = (torque ? loads.MMAX : loads.TMAX) = 0;
  // The picture's height is passed with the loads. A chart that cannot be drawn is refused with
  // the too-large message.
  if (!ChartDrawable(task(), loads, static_cast<float>(pic2->Height()))) {
    Refuse(platform::kTooLarge, max_box);
    return;
  }
  // The combined form enters torques on tu_com's panel. Every other case, including the
  // torsion-only form's torque, uses ben_com's panel.
  platform::CommandButton& button = wd && torque ? *tu_com : *ben_com;
  std::int16_t& state = wd && torque ? tu_i : ben_i;
  const std::string name = wd && torque ? "交变扭矩" : settings->ben_name;
  problem = s.problem;
  if (torque) {
    dimension.TMIN1 = s.TMIN1;
    dimension.TMAX1 = s.TMAX1;
    entered.TorqueEntered = true;
  } else {
    dimension.MMIN1 = s.MMIN1;
    dimension.MMAX1 = s.MMAX1;
    entered.MomentEntered = true;
  }
  RedrawEntered();
  // The hint is set before the panel closes, and its result chooses the focus below.
  const bool complete = HintWhenComplete();
  ClosePanel(button, state, name);
  // On the combined form, the moment leads to the torque button and the torque to the calculate
  // button, whatever else is in. Elsewhere the calculate button gets the focus only when every
  // group is in; otherwise the load's own button does.
  if (wd)
    (torque ? *cal_com : *tu_com).SetFocus();
  else
    (complete ? *cal_com : button).SetFocus();
}

// --- surface -----------------------------------------------------------------

void FatigueWorkForm::pl_List1_Click() {
  // Only the first four rows are surfaces; any other index, such as -1 with nothing selected, is
  // ignored. surfacenum is 1-based, so row 2 is stored as 3.
  const int row = pl_List1->ListIndex();
  if (row < 0 || row > 3) return;
  problem.surfacenum = static_cast<std::int16_t>(row + 1);
  problem.surface_name = SurfaceName(row + 1);
  entered.SurfaceEntered = true;
  RedrawEntered();
  Ena_Tru();
  kit::SetToggle(*saf_com, saf_i, kit::kPanelClosed, "加工类型");
  pl_List1->SetVisible(false);
  // tu_com is made visible again only on forms that have it.
  if (tu_com) tu_com->SetVisible(true);
  // After a surface the focus goes to the moment's button.
  ben_com->SetFocus();
}

void FatigueWorkForm::pl_list1_KeyPress(int& KeyAscii) {
  // Only Esc is handled here; it closes the list without storing a surface.
  if (KeyAscii != kEsc) return;
  KeyAscii = 0;
  HidePanels();
  kit::SetToggle(*saf_com, saf_i, kit::kPanelClosed, "加工类型");
  if (tu_com) tu_com->SetVisible(true);
  saf_com->SetFocus();
}

// --- material ------------------------------------------------------------------

void FatigueWorkForm::pl_text4_KeyPress(int& KeyAscii) {
  const bool wd = task() == Task::Both;
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    ClosePanel(*mat_com, mat_i, "材料参数");
    mat_com->SetFocus();
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    // On the combined form the first box holds a strength in MPa; elsewhere it holds the safety
    // factor. Row index 0, 1 or 2 tells MaterialRowRefusal which value it checks. The fourth box
    // is checked only as part of the group.
    const auto v = wd ? TypedStrength(*pl_text4, *pl_text4) : TypedFactor(*pl_text4, *pl_text4);
    if (v && Passes(MaterialRowRefusal(task(), 0, *v), *pl_text4)) PassOn(*pl_text5);
  }
}

void FatigueWorkForm::pl_text5_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    ClosePanel(*mat_com, mat_i, "材料参数");
    mat_com->SetFocus();
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    const auto v = TypedStrength(*pl_text5, *pl_text5);
    if (v && Passes(MaterialRowRefusal(task(), 1, *v), *pl_text5)) PassOn(*pl_text6);
  }
}

void FatigueWorkForm::pl_text6_KeyPress(int& KeyAscii) {
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    ClosePanel(*mat_com, mat_i, "材料参数");
    mat_com->SetFocus();
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    const auto v = TypedStrength(*pl_text6, *pl_text6);
    if (v && Passes(MaterialRowRefusal(task(), 2, *v), *pl_text6)) PassOn(*pl_text7);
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
  // All four boxes are reread with pl_text7 as keeper, so a refusal from any of them focuses the
  // last box.
  const auto first = wd ? TypedStrength(*pl_text4, *pl_text7) : TypedFactor(*pl_text4, *pl_text7);
  if (!first) return;
  std::optional<Kept> v[3];
  TextBox* boxes[3] = {pl_text5, pl_text6, pl_text7};
  for (int i = 0; i < 3; ++i) {
    v[i] = TypedStrength(*boxes[i], *pl_text7);
    if (!v[i]) return;
  }
  ShaftProblem p = problem;
  if (wd) {
    p.Tlonglim = first->shown;
    p.Tlonglim1 = first->si;
  } else {
    p.safenumb = first->shown;
  }
  // The boxes after the first fill longlim, stresslim and qufulim in order. The tests type
  // endurance limit, ultimate strength and yield strength into them.
  p.longlim = v[0]->shown;
  p.longlim1 = v[0]->si;
  p.stresslim = v[1]->shown;
  p.stresslim1 = v[1]->si;
  p.qufulim = v[2]->shown;
  p.qufulim1 = v[2]->si;
  // The strength classes are derived from the kept ultimate strength before the group check and
  // are stored with it. So 500.00003 MPa, kept as 500, gets the class of 500.
  DeriveClasses(task(), p);
  if (!Passes(MaterialRefusal(task(), p), *pl_text7)) return;
  problem = p;
  entered.MaterialEntered = true;
  RedrawEntered();
  ClosePanel(*mat_com, mat_i, "材料参数");
  saf_com->SetFocus();
}

}  // namespace fatigue
