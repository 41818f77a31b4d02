/*
 * Keeps typed values as a problem file holds them, converts SI copies to the shown mm, MPa and
 * kN·m, derives the strength classes from the ultimate strength and checks the entry's rules. Each
 * refusal function returns the message of the first rule broken, or nullptr. EntryWouldTake chains
 * them in the entry's order.
 */
#include "topics/fatigue/problem_rules.h"

#include "platform/numtext.h"
#include "platform/records.h"

namespace fatigue {

namespace {

// Shared by SafetyRefusal and by material row 0 outside the both form, where that row is the
// safety factor.
constexpr const char* kSafety = "安全因数应为正数！";

// Above 0 in both copies.
bool Positive(const Kept& v) { return v.shown > 0 && v.si > 0; }

}  // namespace

float FiledSingle(float v) { return platform::CSng(platform::ReadBack(v)); }

// Where singles lie further apart than seven digits, the single read back
// can have a text one off in its last digit from the first; read back once
// more, its text and value stay.
double FiledLoad(double nm) { return platform::ReadBack(platform::CSng(platform::ReadBack(platform::CSng(nm)))); }

// Scaled in double before rounding to single: 0.05 m gives 50 mm, and 2.7E+08 Pa gives 270 MPa.
float Millimetres(float metres) { return platform::CSng(metres * 1000.0); }
float Megapascals(float pascals) { return platform::CSng(pascals / 1e6); }
float KilonewtonMetres(double newton_metres) { return platform::CSng(newton_metres / 1000); }

// The shown copy comes from the filed metres, not from the typed value, so it matches what opening
// derives: 50 mm goes to 0.05 m, is filed, then back to 50.
Kept KeptSize(float mm) {
  const float m = FiledSingle(platform::CSng(mm / 1000.0));
  return {Millimetres(m), m};
}

Kept KeptStrength(float mpa) {
  const float pa = FiledSingle(platform::CSng(mpa * 1e6));
  return {Megapascals(pa), pa};
}

Kept KeptFactor(float n) {
  const float kept = FiledSingle(n);
  return {kept, kept};
}

// The minimum torque is held as a float, so `single` rounds the filed N·m once more before the
// kN·m copy is derived: 1500 N·m gives 1.5 kN·m.
KeptLoad KeptLoadOf(double nm, bool single) {
  double kept = FiledLoad(nm);
  if (single) kept = platform::CSng(kept);
  return {KilonewtonMetres(kept), kept};
}

void DeriveClasses(Task task, ShaftProblem& p) {
  if (task != Task::Torsion) p.stressnumb = BendingClassOf(p.stresslim);
  if (task != Task::Bending) p.Tstressnumb = TorsionClassOf(p.stresslim);
}

bool ClassesDerived(Task task, const ShaftProblem& p) {
  ShaftProblem derived = p;
  DeriveClasses(task, derived);
  return derived.stressnumb == p.stressnumb && derived.Tstressnumb == p.Tstressnumb;
}

const char* DiameterRefusal(const Kept& diameter) { return Positive(diameter) ? nullptr : "直径应大于零！"; }

const char* BiggerRefusal(const Kept& d, const Kept& D) {
  return d.shown < D.shown && d.si < D.si ? nullptr : "大径应大于小径！";
}

const char* FilletRefusal(const ShaftProblem& p) {
  return Positive({p.circleradius, p.circleradius1}) ? nullptr : "圆角半径应为正数！";
}

// The fillet is checked here only in the both form; EntryWouldTake checks it on its own for the
// other tasks.
const char* SizesRefusal(Task task, const ShaftProblem& p) {
  const Kept d{p.smallrad, p.smallrad1}, D{p.bigrad, p.bigrad1};
  if (const char* refusal = DiameterRefusal(d)) return refusal;
  if (const char* refusal = DiameterRefusal(D)) return refusal;
  if (task == Task::Both)
    if (const char* refusal = FilletRefusal(p)) return refusal;
  return BiggerRefusal(d, D);
}

const char* SafetyRefusal(const ShaftProblem& p) { return p.safenumb > 0 ? nullptr : kSafety; }

const char* MaterialRowRefusal(Task task, int row, const Kept& v) {
  static constexpr const char* kPositive[4][2] = {{kSafety, "扭转持久极限应为正数！"},
                                                  {"持久极限应为正数！", "弯曲持久极限应为正数！"},
                                                  {"强度极限应为正数！", "强度极限应为正数！"},
                                                  {"屈服强度应为正数！", "屈服强度应为正数！"}};
  // The column is 1 in the both form, where row 0 is the torsional endurance limit, and 0
  // otherwise, where row 0 is the safety factor.
  return Positive(v) ? nullptr : kPositive[row][task == Task::Both];
}

const char* MaterialRefusal(Task task, const ShaftProblem& p) {
  const bool wd = task == Task::Both;
  const Kept rows[4] = {wd ? Kept{p.Tlonglim, p.Tlonglim1} : Kept{p.safenumb, p.safenumb},
                        {p.longlim, p.longlim1},
                        {p.stresslim, p.stresslim1},
                        {p.qufulim, p.qufulim1}};
  for (int row = 0; row < 4; ++row)
    if (const char* refusal = MaterialRowRefusal(task, row, rows[row])) return refusal;
  struct Order {
    bool holds;
    const char* message;
    const char* message_both;
  };
  // These order checks compare only the shown MPa copies. The last one always holds outside the
  // both form, so its empty message is never returned.
  const Order orders[] = {
      {p.longlim < p.qufulim, "持久极限应小于屈服强度！", "弯曲持久极限应小于屈服强度！"},
      {p.longlim < p.stresslim, "持久极限应小于强度极限！", "弯曲持久极限应小于强度极限！"},
      {p.qufulim < p.stresslim, "屈服强度应小于强度极限！", "屈服强度应小于强度极限！"},
      {!wd || p.Tlonglim < p.qufulim, "", "扭转持久极限应小于屈服强度！"},
  };
  for (const Order& o : orders)
    if (!o.holds) return wd ? o.message_both : o.message;
  return nullptr;
}

const char* LoadsRefusal(Task task, bool torque, const SavedProblem& s) {
  const ShaftProblem& p = s.problem;
  // TMIN1 is already a float, while the other N·m copies are doubles cast to single. Two values
  // that round to the same single count as equal and are refused.
  const bool below = torque ? p.TMIN < p.TMAX && s.TMIN1 < static_cast<float>(s.TMAX1)
                            : p.MMIN < p.MMAX && static_cast<float>(s.MMIN1) < static_cast<float>(s.MMAX1);
  if (below) return nullptr;
  return !torque ? "大弯矩应大于小弯矩！" : task == Task::Both ? "大扭矩应大于小扭矩！！" : "大扭矩应大于小扭矩！";
}

bool EntryWouldTake(Task task, const SavedProblem& s) {
  const ShaftProblem& p = s.problem;
  // Each non-null message converts to true, and || stops at the first one. The safety factor is
  // checked alone only in the both form, since elsewhere MaterialRefusal checks it as row 0.
  const bool refused = SizesRefusal(task, p) || (task != Task::Both && FilletRefusal(p)) ||
                       (task == Task::Both && SafetyRefusal(p)) || MaterialRefusal(task, p) ||
                       (task != Task::Torsion && LoadsRefusal(task, false, s)) ||
                       (task != Task::Bending && LoadsRefusal(task, true, s));
  return !refused && ClassesDerived(task, p) && *SurfaceName(p.surfacenum) != '\0';
}

}  // namespace fatigue
