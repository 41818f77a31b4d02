#include "topics/fatigue/problem_file.h"

#include <cmath>
#include <exception>

#include "platform/numtext.h"
#include "platform/records.h"

namespace fatigue {

namespace {

// A whole number from `low` to `high`, else nothing.
std::optional<std::int16_t> Code(double v, int low, int high) {
  if (v != std::floor(v) || v < low || v > high) return std::nullopt;
  return static_cast<std::int16_t>(v);
}

}  // namespace

std::optional<SavedProblem> ReadProblemFile(Task task, const std::string& path, const ShaftProblem& base) {
  SavedProblem s;
  s.problem = base;
  ShaftProblem& p = s.problem;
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
    const auto bc = Code(bending_class, 1, 11), tc = Code(torsion_class, 1, 7), sf = Code(surface, 1, 4);
    if (!bc || !tc || !sf) return std::nullopt;
    if (task != Task::Torsion) p.stressnumb = *bc;
    if (task != Task::Bending) p.Tstressnumb = *tc;
    p.surfacenum = *sf;
    p.surface_name = SurfaceName(*sf);
    p.bigrad = platform::CSng(p.bigrad1 * 1000.0);
    p.smallrad = platform::CSng(p.smallrad1 * 1000.0);
    p.circleradius = platform::CSng(p.circleradius1 * 1000.0);
    p.longlim = platform::CSng(p.longlim1 / 1e6);
    p.qufulim = platform::CSng(p.qufulim1 / 1e6);
    p.stresslim = platform::CSng(p.stresslim1 / 1e6);
    if (task == Task::Both) p.Tlonglim = platform::CSng(p.Tlonglim1 / 1e6);
    if (task != Task::Torsion) {
      p.MMAX = platform::CSng(s.MMAX1 / 1000);
      p.MMIN = platform::CSng(s.MMIN1 / 1000);
    }
    if (task != Task::Bending) {
      p.TMAX = platform::CSng(s.TMAX1 / 1000);
      p.TMIN = platform::CSng(s.TMIN1 / 1000.0);
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!Sound(task, s)) return std::nullopt;
  return s;
}

bool Sound(Task task, const SavedProblem& s) {
  const ShaftProblem& p = s.problem;
  const bool sizes = p.smallrad > 0 && p.bigrad > 0 && p.circleradius > 0 && p.smallrad < p.bigrad &&
                     p.smallrad1 > 0 && p.circleradius1 > 0 && p.smallrad1 < p.bigrad1;
  const bool strengths = p.safenumb > 0 && p.longlim > 0 && p.longlim < p.qufulim && p.longlim < p.stresslim &&
                         p.qufulim < p.stresslim && (task != Task::Both || (p.Tlonglim > 0 && p.Tlonglim < p.qufulim));
  const bool moments = task == Task::Torsion || (s.MMIN1 < s.MMAX1 && p.MMIN < p.MMAX);
  const bool torques = task == Task::Bending || (s.TMIN1 < s.TMAX1 && p.TMIN < p.TMAX);
  return sizes && strengths && moments && torques;
}

}  // namespace fatigue
