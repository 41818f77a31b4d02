// The problem a shaft fatigue work form holds: the shaft's sizes, the
// material's limits and classes, the surface and the loads as entered with
// their SI copies, the flags of the groups accepted, and what the solver
// answered. The loads' SI copies and the program folder are program-wide
// (dimension.h).
#pragma once

#include <cstdint>
#include <string>

#include "topics/fatigue/task.h"

namespace fatigue {

struct ShaftProblem {
  // ShaftGeometry: D, d, r in mm as entered, and in m.
  float bigrad = 0, smallrad = 0, circleradius = 0;
  float bigrad1 = 0, smallrad1 = 0, circleradius1 = 0;
  // The required safety factor n.
  float safenumb = 0;
  // SurfaceFinish: 1 to 4 and its short name.
  std::int16_t surfacenum = 0;
  std::string surface_name;
  // BendingClass 1 to 11; TorsionClass 1 to 7 (TTom of the torsion form).
  std::int16_t stressnumb = 0;
  std::int16_t Tstressnumb = 0;
  // CyclicLoad in kN·m as entered.
  float MMIN = 0, MMAX = 0, TMIN = 0, TMAX = 0;
  // MaterialLimits in MPa and in Pa: endurance limit (torsional in the
  // torsion form), torsional endurance limit (both form), ultimate and yield
  // strength.
  float longlim = 0, Tlonglim = 0, stresslim = 0, qufulim = 0;
  float longlim1 = 0, Tlonglim1 = 0, stresslim1 = 0, qufulim1 = 0;

  bool operator==(const ShaftProblem&) const = default;
};

// The short name of a surface code 1 to 4, as the known data print it.
const char* SurfaceName(int surfacenum);

// The strength classes from the ultimate strength σb in MPa, as stored.
std::int16_t BendingClassOf(float sigma_b);  // 1 to 11
std::int16_t TorsionClassOf(float sigma_b);  // 1 to 7

// EnteredFlags: one per data group.
struct EnteredFlags {
  bool SizeEntered = false;
  bool FilletEntered = false;
  bool SafetyEntered = false;
  bool MaterialEntered = false;
  bool SurfaceEntered = false;
  bool MomentEntered = false;
  bool TorqueEntered = false;

  bool operator==(const EnteredFlags&) const = default;

  // Whether every group the task needs is in.
  bool AllFor(Task task) const;
  void SetAllFor(Task task, bool entered);
};

// One value the solver answered: its number and, when its field was filled
// with asterisks, those asterisks (the number is then the least value the
// field cannot hold).
struct ResultValue {
  double value = 0;
  std::string asterisks;
};

// What the last calculation read back, in MPa and as factors.
struct ShaftResults {
  ResultValue sigmamax1, sigmamin1;  // bending (shear in the torsion form)
  ResultValue taomax, taomin;        // shear stresses of the both form
  ResultValue rsafenumb;             // the working factor as shown, with four decimals
  float working = 0;                 // the working factor the solver computed, judged against n
};

}  // namespace fatigue
