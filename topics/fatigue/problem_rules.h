// The rules of a shaft problem's values, one place for the entry boxes and
// for opening a problem file: how a typed value is kept (as the problem file
// will hold it), the copies opening derives from a file's SI values, the
// strength classes, and what each data group refuses.
#pragma once

#include "topics/fatigue/problem.h"
#include "topics/fatigue/task.h"

namespace fatigue {

// A problem as a file holds it: the form's values with the N·m copies of its
// loads (program-wide while a form holds them, dimension.h).
struct SavedProblem {
  ShaftProblem problem;
  double MMAX1 = 0, MMIN1 = 0, TMAX1 = 0;
  float TMIN1 = 0;
};

// A value as the problem file holds it: the number its text reads back.
// The file holds seven significant digits, so 0.10000001 is held as 0.1. The
// N·m copies of the loads are written as the singles the solver reads and
// read back as doubles.
float FiledSingle(float v);
double FiledLoad(double nm);

// The copies shown (mm, MPa, kN·m), derived from the SI values a file holds.
// RuntimeError 6 when the copy is beyond single range.
float Millimetres(float metres);
float Megapascals(float pascals);
float KilonewtonMetres(double newton_metres);

// A value as typed, kept as the problem file will hold it: its SI copy filed,
// the copy shown derived from that as opening derives it; so the checks, the
// calculation, the known data and a reopened file see the same numbers:
// 100.00001 mm is kept as 100 mm. RuntimeError 6 when a copy is beyond single
// range.
struct Kept {
  float shown;  // mm, MPa; the factor itself
  float si;     // m, Pa; the factor itself
};
Kept KeptSize(float mm);
Kept KeptStrength(float mpa);
Kept KeptFactor(float n);
// A load from its N·m copy as typed (the number typed times 1000): the N·m
// copy filed (a single for the minimum torque, `single`) and the kN·m
// derived from it.
struct KeptLoad {
  float knm;
  double nm;
};
KeptLoad KeptLoadOf(double nm, bool single);

// The strength classes the entry derives from the ultimate strength
// (stresslim, MPa): set for the task, or whether the problem holds them.
void DeriveClasses(Task task, ShaftProblem& p);
bool ClassesDerived(Task task, const ShaftProblem& p);

// The entry's rules: the message of the first one the values break, in the
// entry's order, or nullptr. Sizes count in both copies (mm and m).
// A diameter above 0; d below D.
const char* DiameterRefusal(const Kept& diameter);
const char* BiggerRefusal(const Kept& d, const Kept& D);
// r above 0.
const char* FilletRefusal(const ShaftProblem& p);
// d and D above 0, in the both form r above 0 too, d below D.
const char* SizesRefusal(Task task, const ShaftProblem& p);
// n above 0 (both form).
const char* SafetyRefusal(const ShaftProblem& p);
// One material row (0 to 3: the factor or the torsional endurance limit,
// endurance, ultimate, yield strength) above 0.
const char* MaterialRowRefusal(Task task, int row, const Kept& v);
// Every row above 0, then endurance < yield, endurance < ultimate,
// yield < ultimate and in the both form the torsional endurance < yield.
const char* MaterialRefusal(Task task, const ShaftProblem& p);
// The minimum moment (torque) below the maximum in kN·m and in the N·m
// singles the solver reads.
const char* LoadsRefusal(Task task, bool torque, const SavedProblem& s);

// Every rule above for the task's groups, the classes derived from σb and a
// surface code of the list (1 to 4): whether a problem opened is one the
// entry could have taken.
bool EntryWouldTake(Task task, const SavedProblem& s);

}  // namespace fatigue
