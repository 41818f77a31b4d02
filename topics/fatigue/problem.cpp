#include "topics/fatigue/problem.h"

namespace fatigue {

namespace {

// A class per tabulated strength (at it exactly) and per open range between
// two neighbours; below the first and above the last the end classes.
struct ClassRow {
  float strength;
  std::int16_t at, below;  // class at the strength, class of the range below it
};

std::int16_t ClassOf(float sb, const ClassRow* rows, int n, std::int16_t above) {
  for (int i = 0; i < n; ++i) {
    if (sb < rows[i].strength) return rows[i].below;
    if (sb == rows[i].strength) return rows[i].at;
  }
  return above;
}

}  // namespace

const char* SurfaceName(int surfacenum) {
  static constexpr const char* names[4] = {"磨削加工", "精车", "粗车", "未加工表面"};
  return surfacenum >= 1 && surfacenum <= 4 ? names[surfacenum - 1] : "";
}

std::int16_t BendingClassOf(float sb) {
  static constexpr ClassRow rows[] = {{500, 1, 1}, {600, 2, 7}, {700, 3, 8}, {800, 4, 9}, {900, 5, 10}, {1000, 6, 11}};
  return ClassOf(sb, rows, 6, 6);
}

std::int16_t TorsionClassOf(float sb) {
  static constexpr ClassRow rows[] = {{700, 1, 1}, {800, 2, 5}, {900, 3, 6}, {1000, 4, 7}};
  return ClassOf(sb, rows, 4, 4);
}

bool EnteredFlags::AllFor(Task task) const {
  switch (task) {
    case Task::Bending:
      return SizeEntered && FilletEntered && MaterialEntered && SurfaceEntered && MomentEntered;
    case Task::Torsion:
      return SizeEntered && FilletEntered && MaterialEntered && SurfaceEntered && TorqueEntered;
    case Task::Both:
      return SizeEntered && SafetyEntered && MaterialEntered && SurfaceEntered && MomentEntered && TorqueEntered;
  }
  return false;
}

void EnteredFlags::SetAllFor(Task task, bool entered) {
  *this = EnteredFlags{};
  SizeEntered = MaterialEntered = SurfaceEntered = entered;
  FilletEntered = task != Task::Both && entered;
  SafetyEntered = task == Task::Both && entered;
  MomentEntered = task != Task::Torsion && entered;
  TorqueEntered = task != Task::Bending && entered;
}

}  // namespace fatigue
