#include "topics/column/module3.h"

#include "platform/qt/solver_call.h"
#include "platform/runtime_error.h"

namespace column {

ColumnProblem Module3;

namespace {

// A critical force or stress not above 0 is no result: the call fails as on
// a fault in the solver.
void RequireAboveZero(double critical) {
  if (!(critical > 0)) throw platform::RuntimeError(5, "无效的过程调用或参数 (临界值不大于零)");
}

constexpr std::int16_t kDesignMode = 2;

}  // namespace

void KR40(float mu, float length, float e, float a, float b, float sigma_p, float sigma_s, std::int16_t section,
          float dim1, float dim2, float* critical_force, float* slenderness) {
  platform::CallSolver("KR40.DLL", "_KR40@46", mu, length, e, a, b, sigma_p, sigma_s, section, dim1, dim2,
                       critical_force, slenderness);
  RequireAboveZero(*critical_force);
}

void KR81(std::int16_t mode, std::int16_t section, float* dim1, float* dim2, float allowable, float mu,
          float length, float load, float a, float b, float e, float sigma_s, float nst, float* working_stress,
          float* slenderness, float* nw_check, float* nw_design) {
  platform::CallSolver("KR81.DLL", "_KR81@44", mode, section, dim1, dim2, allowable, mu, length, load, a, b, e,
                       sigma_s, nst, working_stress, slenderness, nw_check, nw_design);
  // A check's critical stress is Nw times the working stress; a design's
  // trial with one not above 0 already fails the factor, and the search
  // goes on.
  if (mode != kDesignMode) RequireAboveZero(double(*nw_check) * *working_stress);
}

}  // namespace column
