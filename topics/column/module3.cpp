#include "topics/column/module3.h"

#include "platform/qt/solver_call.h"

namespace column {

ColumnProblem Module3;

void KR40(float mu, float length, float e, float a, float b, float sigma_p, float sigma_s, std::int16_t section,
          float dim1, float dim2, float* critical_force, float* slenderness) {
  platform::CallSolver("KR40.DLL", "_KR40@46", mu, length, e, a, b, sigma_p, sigma_s, section, dim1, dim2,
                       critical_force, slenderness);
}

void KR81(std::int16_t mode, std::int16_t section, float* dim1, float* dim2, float allowable, float mu,
          float length, float load, float a, float b, float e, float sigma_s, float nst, float* working_stress,
          float* slenderness, float* nw_check, float* nw_design) {
  platform::CallSolver("KR81.DLL", "_KR81@44", mode, section, dim1, dim2, allowable, mu, length, load, a, b, e,
                       sigma_s, nst, working_stress, slenderness, nw_check, nw_design);
}

}  // namespace column
