// Critical force and slenderness of a straight column under axial compression.
#include <cmath>
#include <cstdint>

#include "frame.h"

namespace {

// Working values: static, set before use on every call.
float I, A, radius, lambda_p, lambda_s, I1, I2;

float f(double v) { return static_cast<float>(v); }

constexpr double kPi = double(3.14159f);
constexpr double kPi2 = double(9.869589f);

void critical_force(float mu, float l, float E, float a, float b, float sigma_p, float sigma_s,
                    int16_t section, float dim1, float dim2, float* pcr, float* slenderness) {
  switch (section) {
    case 1:  // rectangle b = dim1, h = dim2: the smaller moment
      I1 = f(dim1 * std::pow(double(dim2), 3.0) / 12);
      I2 = f(dim2 * std::pow(double(dim1), 3.0) / 12);
      I = I2 > I1 ? I1 : I2;
      A = f(double(dim1) * dim2);
      radius = f(std::sqrt(double(I) / A));
      break;
    case 2:  // solid circle d = dim2
      I = f(kPi * std::pow(double(dim2), 4.0) / 64);
      A = f(kPi * std::pow(double(dim2), 2.0) / 4);
      radius = f(double(dim2) / 4);
      break;
    case 3:  // tube D = dim1, d = dim2
      I = f(kPi * (std::pow(double(dim1), 4.0) - std::pow(double(dim2), 4.0)) / 64);
      A = f(kPi * (std::pow(double(dim1), 2.0) - std::pow(double(dim2), 2.0)) / 4);
      radius = f(std::sqrt(double(I) / A));
      break;
    case 4:  // equilateral triangle, side dim2
      I = f(std::sqrt(3.0) * std::pow(double(dim2), 4.0) / 96);
      A = f(std::sqrt(3.0) * std::pow(double(dim2), 2.0) / 4);
      radius = f(std::sqrt(double(I) / A));
      break;
    default:
      solver::stop();  // unknown section: the caller's slots stay as they were
  }
  float lambda = f(double(l) * mu / radius);
  *slenderness = lambda;
  lambda_p = f(std::sqrt(kPi2 * E / sigma_p));
  lambda_s = f((double(a) - sigma_s) / b);
  if (lambda >= lambda_p)
    *pcr = f(kPi2 * E * I / std::pow(double(l) * mu, 2.0));
  else if (lambda >= lambda_s)
    *pcr = f((a - double(b) * lambda) * A);
  else
    *pcr = f(double(sigma_s) * A);
}

}  // namespace

SOLVER_EXPORT int KR40(float mu, float l, float E, float a, float b, float sigma_p, float sigma_s,
                       int16_t section, float dim1, float dim2, float* pcr, float* slenderness) {
  return solver::run_call(
      [&] { critical_force(mu, l, E, a, b, sigma_p, sigma_s, section, dim1, dim2, pcr, slenderness); });
}
