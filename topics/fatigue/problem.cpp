#include "topics/fatigue/problem.h"

namespace fatigue {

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
