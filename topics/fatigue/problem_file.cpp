/*
 * Reads a saved problem into a copy seeded from `base`. It files each value as a file of this
 * program holds it, checks the class and surface codes, and derives the shown mm, MPa and kN·m
 * copies. It then runs the entry's rules. Any throw or refusal returns nothing, and `base` is
 * never touched.
 */
#include "topics/fatigue/problem_file.h"

#include <cmath>
#include <exception>

#include "platform/numtext.h"
#include "platform/records.h"

namespace fatigue {

namespace {

// A whole number from `low` to `high`, else nothing.
std::optional<std::int16_t> Code(double v, int low, int high) {
  // NaN fails the first test, so it is refused too. 2.5 fails it as a fraction, and 12 against a
  // high of 11 fails the range.
  if (v != std::floor(v) || v < low || v > high) return std::nullopt;
  return static_cast<std::int16_t>(v);
}

}  // namespace

std::optional<SavedProblem> ReadProblemFile(Task task, const std::string& path, const ShaftProblem& base) {
  SavedProblem s;
  s.problem = base;
  ShaftProblem& p = s.problem;
  // A class the task's file does not hold keeps 1, which passes its range check below.
  double bending_class = 1, torsion_class = 1, surface = 0;
  try {
    platform::RecordReader in(path);
    in.Input(p.bigrad1, p.smallrad1, p.circleradius1);
    switch (task) {
      case Task::Bending:
        in.Input(s.MMAX1, s.MMIN1, p.safenumb, p.longlim1, p.qufulim1, p.stresslim1, bending_class, surface);
        break;
      case Task::Torsion:
        in.Input(s.TMAX1, s.TMIN1, torsion_class, surface, p.longlim1, p.qufulim1, p.stresslim1, p.safenumb);
        break;
      case Task::Both:
        in.Input(s.MMAX1, s.MMIN1, s.TMAX1, s.TMIN1, bending_class, torsion_class, surface, p.longlim1, p.qufulim1,
                 p.stresslim1, p.Tlonglim1, p.safenumb);
        break;
    }
    in.Close();
    // The solver reads the N·m copies in single precision.
    for (const double nm : {s.MMAX1, s.MMIN1, s.TMAX1}) platform::CSng(nm);
    // Kept as a file of this program holds them, as the entry keeps them.
    for (float* si : {&p.bigrad1, &p.smallrad1, &p.circleradius1, &p.safenumb, &p.longlim1, &p.qufulim1,
                      &p.stresslim1})
      *si = FiledSingle(*si);
    // Only the both form reads Tlonglim1; the other tasks keep the value from `base`, unfiled.
    if (task == Task::Both) p.Tlonglim1 = FiledSingle(p.Tlonglim1);
    for (double* nm : {&s.MMAX1, &s.MMIN1, &s.TMAX1}) *nm = FiledLoad(*nm);
    // TMIN1 is a float, so it is filed as a single rather than through FiledLoad.
    s.TMIN1 = FiledSingle(s.TMIN1);
    const auto bc = Code(bending_class, 1, 11), tc = Code(torsion_class, 1, 7), sf = Code(surface, 1, 4);
    if (!bc || !tc || !sf) return std::nullopt;
    // Only the task's classes are set here; EntryWouldTake later requires them to equal the ones
    // derived from stresslim.
    if (task != Task::Torsion) p.stressnumb = *bc;
    if (task != Task::Bending) p.Tstressnumb = *tc;
    p.surfacenum = *sf;
    p.surface_name = SurfaceName(*sf);
    p.bigrad = Millimetres(p.bigrad1);
    p.smallrad = Millimetres(p.smallrad1);
    p.circleradius = Millimetres(p.circleradius1);
    p.longlim = Megapascals(p.longlim1);
    p.qufulim = Megapascals(p.qufulim1);
    p.stresslim = Megapascals(p.stresslim1);
    if (task == Task::Both) p.Tlonglim = Megapascals(p.Tlonglim1);
    if (task != Task::Torsion) {
      p.MMAX = KilonewtonMetres(s.MMAX1);
      p.MMIN = KilonewtonMetres(s.MMIN1);
    }
    if (task != Task::Bending) {
      p.TMAX = KilonewtonMetres(s.TMAX1);
      p.TMIN = KilonewtonMetres(s.TMIN1);
    }
  } catch (const std::exception&) {
    // A short or unreadable file, a value that is not a number, and a copy beyond single range all
    // end here.
    return std::nullopt;
  }
  if (!EntryWouldTake(task, s)) return std::nullopt;
  return s;
}

}  // namespace fatigue
