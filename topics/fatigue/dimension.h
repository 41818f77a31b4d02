// The program-wide values of the shaft fatigue program: the loads as sent to
// the solvers (N·m), the program folder, and the bending stresses the
// bending-and-torsion calculation read back.
#pragma once

#include <string>

namespace fatigue {

struct Dimension {
  double MMAX1 = 0;
  double MMIN1 = 0;
  double TMAX1 = 0;
  float TMIN1 = 0;
  std::string ProgramDir;
  double wd_sigmamax = 0;
  double wd_sigmamin = 0;
};

extern Dimension dimension;

}  // namespace fatigue
