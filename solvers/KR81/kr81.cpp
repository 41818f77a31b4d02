// Stability check of an axially loaded column, or the smallest section that
// reaches the required stability safety factor.
#include <cmath>
#include <cstdint>

#include "frame.h"
#include "ibeam_table.h"

namespace {

// Working values: static, kept between calls. λs is volatile so that it is
// worked out on every call, also where Euler's range leaves it unread: b = 0
// is a division by zero for every λ.
float A, I, radius, lambda_p, sigma_cr, ratio, trial_d;
volatile float lambda_s;
int trial_k;

float f(double v) { return static_cast<float>(v); }

constexpr double kPi = double(3.14159f);
constexpr double kPi2 = double(9.869589f);
constexpr double kTwoPi2 = double(19.739178f);
constexpr int kTrials = 10000;  // sizes tried up to 10 m in 1 mm steps

struct Problem {
  float l, mu, P, a, b, E, sigma_s;
};

// Critical stress for the slenderness, in N/m².
void critical_stress(const Problem& p, float lambda) {
  lambda_s = f((double(p.a) - p.sigma_s) / p.b);
  lambda_p = f(std::sqrt(kTwoPi2 * p.E / p.sigma_s));
  // The first range that holds applies: Euler's for every λ from λp on, also
  // where λs lies above λp.
  if (lambda >= lambda_p)
    sigma_cr = f(kPi2 * p.E / std::pow(double(lambda), 2.0));
  else if (lambda >= lambda_s)
    sigma_cr = f(p.a - double(p.b) * lambda);
  else
    sigma_cr = p.sigma_s;
  sigma_cr = f(double(sigma_cr) * 1000);
}

// One evaluation from the current radius and area: slenderness, working
// stress and working factor.
float evaluate(const Problem& p, float* working_stress, float* slenderness, float* nw) {
  float lambda = f(double(p.l) * p.mu / radius);
  *slenderness = lambda;
  *working_stress = f(double(p.P) / A);
  critical_stress(p, lambda);
  *nw = f(double(sigma_cr) / *working_stress);
  return *nw;
}

void ibeam(int k) {
  radius = f(double(kr81::kColumnIBeamTable[k - 1].i_min_cm) * double(0.01f));
  A = f(double(kr81::kColumnIBeamTable[k - 1].area_cm2) * double(0.0001f));
}

// The rectangle buckles about its weaker axis.
void rectangle(float b, float h) {
  float weak = h < b ? h : b;
  float strong = h < b ? b : h;
  I = f(std::pow(double(weak), 3.0) * strong / 12);
  A = f(double(h) * b);
  radius = f(std::sqrt(double(I) / A));
}

void check(int16_t section, float* dim1, float* dim2, const Problem& p, float* working_stress,
           float* slenderness, float* nw_check) {
  switch (section) {
    case 1:
      rectangle(*dim1, *dim2);
      break;
    case 2:
      A = f(double(*dim2) * *dim2 * kPi / 4);
      radius = f(double(*dim2) / 4);
      break;
    case 3: {
      int k = static_cast<int>(std::trunc(double(*dim2)));
      if (k < 1 || k > kr81::kIBeamRows) solver::stop();
      ibeam(k);
      break;
    }
    default:
      solver::stop();
  }
  evaluate(p, working_stress, slenderness, nw_check);
}

void design(int16_t section, float* dim1, float* dim2, const Problem& p, float nst, float* working_stress,
            float* slenderness, float* nw_design) {
  switch (section) {
    case 1:
      ratio = *dim2;
      *dim1 = 0;
      for (int n = 1; n <= kTrials; ++n) {
        *dim1 = f(double(*dim1) + double(0.001f));
        *dim2 = f(double(*dim1) * ratio);
        float weak = ratio < 1 ? *dim2 : *dim1;
        radius = f(weak / std::sqrt(12.0));
        A = f(double(*dim2) * *dim1);
        if (evaluate(p, working_stress, slenderness, nw_design) >= nst) return;
      }
      solver::stop();
    case 2:
      trial_d = 0;
      for (int n = 1; n <= kTrials; ++n) {
        trial_d = f(double(trial_d) + double(0.001f));
        A = f(double(trial_d) * trial_d * kPi / 4);
        *dim2 = trial_d;
        radius = f(double(trial_d) / 4);
        if (evaluate(p, working_stress, slenderness, nw_design) >= nst) return;
      }
      solver::stop();
    case 3:
      for (trial_k = 1; trial_k <= kr81::kIBeamRows; ++trial_k) {
        *dim2 = static_cast<float>(trial_k);
        ibeam(trial_k);
        if (evaluate(p, working_stress, slenderness, nw_design) >= nst) return;
      }
      *dim2 = 35;
      return;
    default:
      solver::stop();
  }
}

}  // namespace

SOLVER_EXPORT int KR81(int16_t mode, int16_t section, float* dim1, float* dim2, float allowable, float mu,
                       float l, float P, float a, float b, float E, float sigma_s, float nst,
                       float* working_stress, float* slenderness, float* nw_check, float* nw_design) {
  (void)allowable;
  const Problem p{l, mu, P, a, b, E, sigma_s};
  return solver::run_call([&] {
    if (mode == 2)
      design(section, dim1, dim2, p, nst, working_stress, slenderness, nw_design);
    else
      check(section, dim1, dim2, p, working_stress, slenderness, nw_check);
  });
}
