#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "frame.h"
#include "ibeam_table.h"
#include "scratch.h"

namespace {

using Kr81 = int(int16_t, int16_t, float*, float*, float, float, float, float, float, float, float, float, float,
                 float*, float*, float*, float*);

Kr81* kr81() { return solver::testing::solver_routine<Kr81>("KR81.DLL", "_KR81@44"); }

// Q235 in kN/m²: λp ≈ 132.8, λs ≈ 61.6.
constexpr float E = 2.1e8f, a = 3.04e5f, b = 1.12e3f, ss = 2.35e5f;
const double pi = double(3.14159f), pi2 = double(9.869589f);

struct Out {
  float sigma = -1, lambda = -1, nw_check = -1, nw_design = -1;
};

int call(int16_t mode, int16_t section, float& d1, float& d2, float mu, float l, float P, float nst, Out& o,
         float a_ = a, float b_ = b, float E_ = E, float ss_ = ss) {
  return kr81()(mode, section, &d1, &d2, 1.7e5f, mu, l, P, a_, b_, E_, ss_, nst, &o.sigma, &o.lambda,
                &o.nw_check, &o.nw_design);
}

double sigma_cr(double lambda) {  // kN/m² → N/m², Q235
  double ls = (a - double(ss)) / b, lp = std::sqrt(2 * pi2 * E / ss);
  double s = lambda >= lp ? pi2 * E / (lambda * lambda) : lambda >= ls ? a - b * lambda : double(ss);
  return s * 1000;
}

TEST(KR81, LimitSlendernessOfQ235) {
  // λp ≈ 132.8 and λs ≈ 61.6: a circle of 40 mm (i = 10 mm) checked on either
  // side of each limit takes Euler, the straight line or the yield stress.
  EXPECT_NEAR(std::sqrt(2 * pi2 * E / ss), 132.8, 0.05);
  EXPECT_NEAR((a - double(ss)) / b, 61.6, 0.05);
  struct Case {
    float l;
    double lambda, sigma_cr;  // kN/m²
  };
  const Case cases[] = {
      {1.33f, 133, pi2 * E / (133.0 * 133.0)},
      {1.32f, 132, a - b * 132.0},
      {0.62f, 62, a - b * 62.0},
      {0.61f, 61, double(ss)},
  };
  const double area = pi * 0.04 * 0.04 / 4;
  for (const auto& c : cases) {
    float d1 = 0, d2 = 0.04f;
    Out o;
    ASSERT_EQ(call(1, 2, d1, d2, 1, c.l, 1e5f, 3, o), 0) << c.l;
    EXPECT_NEAR(o.lambda, c.lambda, 1e-4) << c.l;
    EXPECT_NEAR(o.nw_check, c.sigma_cr * 1000 / (1e5 / area), 1e-4) << c.l;
  }
}

TEST(KR81, CheckMode) {
  struct Case {
    const char* what;
    int16_t mode, section;
    float d1, d2, mu, l;
    double lambda, area;
  };
  const double i_rect = 0.02 / std::sqrt(12.0);
  const Case cases[] = {
      {"rectangle, mode 1", 1, 1, 0.02f, 0.04f, 1, 1, 1 / i_rect, 0.0008},
      {"rectangle swapped: still the weaker axis", 1, 1, 0.04f, 0.02f, 1, 1, 1 / i_rect, 0.0008},
      {"circle, mode 0", 0, 2, 0, 0.05f, 2, 1.5f, 3 * 4 / 0.05, pi * 0.05 * 0.05 / 4},
      {"circle, mode 3", 3, 2, 0, 0.05f, 0.5f, 1.5f, 0.75 * 4 / 0.05, pi * 0.05 * 0.05 / 4},
      {"I-beam 5.9 uses row 5", 1, 3, 0, 5.9f, 1, 2, 2 / 0.02, 30.6e-4},
      {"I-beam 34", 1, 3, 0, 34, 1, 3, 3 / 0.03268, 180.1e-4},
  };
  for (const auto& c : cases) {
    float d1 = c.d1, d2 = c.d2;
    Out o;
    const float P = 1e5f;
    ASSERT_EQ(call(c.mode, c.section, d1, d2, c.mu, c.l, P, 3, o), 0) << c.what;
    EXPECT_NEAR(o.lambda, c.lambda, c.lambda * 3e-6) << c.what;
    EXPECT_NEAR(o.sigma, P / c.area, P / c.area * 3e-6) << c.what;
    EXPECT_NEAR(o.nw_check, sigma_cr(c.lambda) / (P / c.area), 1e-4) << c.what;
    EXPECT_EQ(o.nw_design, -1) << c.what;  // never written in check mode
    EXPECT_EQ(d1, c.d1) << c.what;
    EXPECT_EQ(d2, c.d2) << c.what;
  }
}

// Materials in kN/m²: λp = √(2π²E/σs), λs = (a − σs)/b.
struct Material {
  float a, b, E, ss;
};
constexpr Material kQ235{a, b, E, ss};                   // λs 61.6 < λp 132.8
constexpr Material kCastIron{3.322e5f, 1454, 8e7f, 1e5f};  // λp 125.7 < λs 159.7
constexpr Material kAluminium{3.73e5f, 2150, 7.2e7f, 1.5e5f};  // λp 97.3 < λs 103.7
// 铬钼钢 as a handbook gives it, a 9807 MPa: λp 72.7 < λs 1703.5.
constexpr Material kChromeMolybdenum{9.807e6f, 5296, E, 7.85e5f};

TEST(KR81, TheFirstRangeThatHoldsGivesTheCriticalStress) {
  // Euler's from λp on, the straight line from λs up to λp, σs below both,
  // also where λs lies above λp.
  enum Range { kEuler, kLine, kYield };
  struct Case {
    const char* what;
    Material m;
    int16_t section;
    float d1, d2, l, P;
    double lambda;
    Range range;
    double nw;  // the working factor where it is known in advance, else 0
  };
  const Case cases[] = {
      {"cast iron, λ 100", kCastIron, 2, 0, 0.04f, 1, 5e4f, 100, kYield, 0},
      {"cast iron, λ 140", kCastIron, 2, 0, 0.04f, 1.4f, 5e4f, 140, kEuler, 1.012},
      {"cast iron, λ 159", kCastIron, 2, 0, 0.04f, 1.59f, 5e4f, 159, kEuler, 0},
      {"cast iron, λ 160", kCastIron, 2, 0, 0.04f, 1.6f, 5e4f, 160, kEuler, 0.7752},
      {"aluminium, 40 x 40, λ 100", kAluminium, 1, 0.04f, 0.04f, 1.155f, 3e4f, 1.155 / (0.04 / std::sqrt(12.0)),
       kEuler, 3.788},
      {"aluminium, λ 90", kAluminium, 2, 0, 0.04f, 0.9f, 5e4f, 90, kYield, 0},
      {"Q235, λ 140", kQ235, 2, 0, 0.04f, 1.4f, 5e4f, 140, kEuler, 0},
      {"Q235, λ 100", kQ235, 2, 0, 0.04f, 1, 5e4f, 100, kLine, 0},
      {"Q235, λ 50", kQ235, 2, 0, 0.04f, 0.5f, 5e4f, 50, kYield, 0},
      {"chrome-molybdenum, λ 100", kChromeMolybdenum, 2, 0, 0.04f, 1, 1e5f, 100, kEuler, 0},
      {"chrome-molybdenum, λ 70", kChromeMolybdenum, 2, 0, 0.04f, 0.7f, 1e5f, 70, kYield, 0},
  };
  for (const auto& c : cases) {
    float d1 = c.d1, d2 = c.d2;
    Out o;
    ASSERT_EQ(call(1, c.section, d1, d2, 1, c.l, c.P, 2, o, c.m.a, c.m.b, c.m.E, c.m.ss), 0) << c.what;
    EXPECT_NEAR(o.lambda, c.lambda, 1e-4) << c.what;
    const double lambda = o.lambda;
    const double sigma_cr = c.range == kEuler  ? pi2 * c.m.E / (lambda * lambda)
                            : c.range == kLine ? c.m.a - double(c.m.b) * lambda
                                               : double(c.m.ss);
    EXPECT_NEAR(o.nw_check, sigma_cr * 1000 / o.sigma, 1e-5) << c.what;
    if (c.nw != 0) {
      EXPECT_NEAR(o.nw_check, c.nw, 5e-4) << c.what;
    }
  }
}

TEST(KR81, CastIronCircleDesignTakesEulerAboveLambdaP) {
  // 2 m, 50 kN, Nst 3: 62 mm gives Nw 2.86 and 63 mm 3.05, both by Euler.
  float d1 = 0, d2 = 0;
  Out o;
  const Material m = kCastIron;
  ASSERT_EQ(call(2, 2, d1, d2, 1, 2, 5e4f, 3, o, m.a, m.b, m.E, m.ss), 0);
  EXPECT_NEAR(d2 * 1000, 63, 1e-3);
  EXPECT_NEAR(o.lambda, 2 * 4 / 0.063, 1e-3);
  EXPECT_NEAR(o.nw_design, 3.053, 1e-3);
}

TEST(KR81, IBeamDesign) {
  auto nw_of = [](int k, float l, float P) {
    double lambda = l / (kr81::kColumnIBeamTable[k - 1].i_min_cm * 0.01);
    return sigma_cr(lambda) / (P / (kr81::kColumnIBeamTable[k - 1].area_cm2 * 1e-4));
  };
  // First size to reach Nst, found by the same rule as the library.
  const float l = 2, P = 4e5f, nst = 2;
  int first = 0;
  for (int k = 1; k <= 34 && !first; ++k)
    if (nw_of(k, l, P) >= nst) first = k;
  ASSERT_GT(first, 1);
  float d1 = 7, d2 = 0;
  Out o;
  ASSERT_EQ(call(2, 3, d1, d2, 1, l, P, nst, o), 0);
  EXPECT_EQ(d2, first);
  EXPECT_EQ(d1, 7);
  EXPECT_NEAR(o.nw_design, nw_of(first, l, P), 1e-3);
  EXPECT_EQ(o.nw_check, -1);  // never written in design mode

  ASSERT_EQ(call(2, 3, d1, d2, 1, l, 1000, nst, o), 0);  // size 1 already enough
  EXPECT_EQ(d2, 1);

  ASSERT_EQ(call(2, 3, d1, d2, 1, l, 1e8f, nst, o), 0);  // none is enough
  EXPECT_EQ(d2, 35);
  EXPECT_NEAR(o.nw_design, nw_of(34, l, 1e8f), 1e-6);
  EXPECT_NEAR(o.sigma, 1e8 / 180.1e-4, 1e4);
}

TEST(KR81, RectangleAndCircleDesign) {
  // Ratio 2: whole millimetres, h = 2b, first width whose Nw reaches Nst.
  float d1 = 5, d2 = 2;
  Out o;
  ASSERT_EQ(call(2, 1, d1, d2, 1, 1, 1e5f, 3, o), 0);
  double mm = d1 * 1000;
  EXPECT_NEAR(mm, std::round(mm), 1e-3);
  EXPECT_NEAR(d2, 2 * d1, 1e-6);
  EXPECT_GE(o.nw_design, 3);
  auto nw_rect = [](double w) { return sigma_cr(1 / (w / std::sqrt(12.0))) / (1e5 / (2 * w * w)); };
  EXPECT_LT(nw_rect(d1 - 0.001), 3);

  // Ratio below 1: the height is the weaker size.
  d1 = 0, d2 = 0.5f;
  ASSERT_EQ(call(2, 1, d1, d2, 1, 1, 1e5f, 3, o), 0);
  EXPECT_NEAR(o.lambda, 1 / (d2 / std::sqrt(12.0)), 1e-3);

  // Nst below the first trial's Nw: 1 mm.
  d1 = 0, d2 = 1;
  ASSERT_EQ(call(2, 1, d1, d2, 1, 0.001f, 1, 0.001f, o), 0);
  EXPECT_EQ(d1, 0.001f);

  // Circle: diameter in whole millimetres, Dim1 untouched.
  d1 = 9, d2 = 0;
  ASSERT_EQ(call(2, 2, d1, d2, 1, 1, 1e5f, 3, o), 0);
  EXPECT_EQ(d1, 9);
  EXPECT_NEAR(d2 * 1000, std::round(d2 * 1000), 1e-3);
  EXPECT_NEAR(o.lambda, 4 / d2, 1e-3);
  EXPECT_GE(o.nw_design, 3);
}

TEST(KR81, StatusesOfUnhandledCases) {
  ::testing::internal::CaptureStdout();
  // No size up to 10 m reaches Nst: stop, with the last trial's values.
  float d1 = 0, d2 = 1;
  Out o;
  EXPECT_EQ(call(2, 1, d1, d2, 1, 1, 1e5f, 1e30f, o), solver::kStop);
  EXPECT_NEAR(d1, 10, 0.01);
  d1 = 0, d2 = 0;
  EXPECT_EQ(call(2, 2, d1, d2, 1, 1, -1e5f, 3, o), solver::kStop);  // negative load
  EXPECT_NEAR(d2, 10, 0.01);

  // I-beam index outside the table, unknown section: slots untouched.
  for (float index : {0.0f, 0.5f, 35.0f, -3.0f}) {
    Out untouched;
    d1 = 1, d2 = index;
    EXPECT_EQ(call(1, 3, d1, d2, 1, 1, 1e5f, 3, untouched), solver::kStop) << index;
    EXPECT_EQ(untouched.lambda, -1);
    EXPECT_EQ(untouched.sigma, -1);
  }
  for (int16_t mode : {1, 2}) {
    Out untouched;
    d1 = 0.02f, d2 = 0.04f;
    EXPECT_NE(call(mode, 4, d1, d2, 1, 1, 1e5f, 3, untouched), 0);
    EXPECT_EQ(d1, 0.02f);
    EXPECT_EQ(d2, 0.04f);
    EXPECT_EQ(untouched.lambda, -1);
    EXPECT_EQ(untouched.nw_check, -1);
    EXPECT_EQ(untouched.nw_design, -1);
  }
  ::testing::internal::GetCapturedStdout();

  // Floating-point faults: b = 0, σs = 0, P = 0, zero size in check mode.
  d1 = 0.02f, d2 = 0.04f;
  EXPECT_EQ(call(1, 1, d1, d2, 1, 1, 1e5f, 3, o, a, 0), solver::kFloatFault);
  EXPECT_EQ(call(1, 1, d1, d2, 1, 1, 1e5f, 3, o, a, b, E, 0), solver::kFloatFault);
  EXPECT_EQ(call(1, 1, d1, d2, 1, 1, 0, 3, o), solver::kFloatFault);
  d1 = 0;
  EXPECT_EQ(call(1, 1, d1, d2, 1, 1, 1e5f, 3, o), solver::kFloatFault);
}

}  // namespace
