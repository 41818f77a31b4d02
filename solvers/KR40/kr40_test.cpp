#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "frame.h"
#include "scratch.h"

namespace {

using Kr40 = int(float, float, float, float, float, float, float, int16_t, float, float, float*, float*);

Kr40* kr40() { return solver::testing::solver_routine<Kr40>("KR40.DLL", "_KR40@46"); }

// Q235 in kN/m²: E 210 GPa, a 304 MPa, b 1.12 MPa, σp 200 MPa, σs 235 MPa.
constexpr float E = 2.1e8f, a = 3.04e5f, b = 1.12e3f, sp = 2.0e5f, ss = 2.35e5f;
const double pi = double(3.14159f), pi2 = double(9.869589f);

TEST(KR40, ThreeRangesOfTheCriticalForce) {
  struct Case {
    const char* what;
    float mu, l;
    int16_t section;
    float d1, d2;
    double lambda, pcr;
  };
  // Circle d = 40 mm: i = 10 mm, A = π·0.04²/4, I = π·0.04⁴/64; λp = 101.8, λs = 61.6.
  const double Ac = pi * 0.04 * 0.04 / 4, Ic = pi * std::pow(0.04, 4) / 64;
  const double Ir = 0.04 * std::pow(0.02, 3) / 12, Ar = 0.02 * 0.04;
  const Case cases[] = {
      {"euler circle", 1, 2, 2, 0, 0.04f, 200, pi2 * E * Ic / 4},
      {"straight line circle", 0.7f, 1.2f, 2, 0, 0.04f, 84, (a - b * 84.0) * Ac},
      {"yield circle", 0.5f, 1, 2, 0, 0.04f, 50, ss * Ac},
      {"rectangle takes the smaller moment", 1, 1, 1, 0.02f, 0.04f, 1 / std::sqrt(Ir / Ar), pi2 * E * Ir},
      {"rectangle sizes swapped", 1, 1, 1, 0.04f, 0.02f, 1 / std::sqrt(Ir / Ar), pi2 * E * Ir},
      {"tube", 2, 3, 3, 0.05f, 0.04f, 6 / std::sqrt((std::pow(0.05, 2) + std::pow(0.04, 2)) / 16),
       pi2 * E * pi * (std::pow(0.05, 4) - std::pow(0.04, 4)) / 64 / 36},
      {"triangle", 1, 2, 4, 0, 0.03f, 2 / std::sqrt(0.03 * 0.03 / 24),
       pi2 * E * std::sqrt(3.0) * std::pow(0.03, 4) / 96 / 4},
      {"circle ignores the first size", 1, 2, 2, 99, 0.04f, 200, pi2 * E * Ic / 4},
  };
  for (const auto& c : cases) {
    float pcr = -1, lambda = -1;
    ASSERT_EQ(kr40()(c.mu, c.l, E, a, b, sp, ss, c.section, c.d1, c.d2, &pcr, &lambda), 0) << c.what;
    EXPECT_NEAR(lambda, c.lambda, c.lambda * 2e-6) << c.what;
    EXPECT_NEAR(pcr, c.pcr, c.pcr * 2e-6) << c.what;
  }
}

TEST(KR40, RangeLimits) {
  // σp equal to the π² constant and E = 10000 make λp exactly 100; a circle of
  // d = 0.0625 and l = 1.5625 makes λ exactly 100: Euler applies.
  const float pi2f = 9.869589f;
  const float d = 0.0625f;
  const double A = pi * d * d / 4, I = pi * std::pow(double(d), 4) / 64;
  float pcr = 0, lambda = 0;
  ASSERT_EQ(kr40()(1, 1.5625f, 10000, 300, 2, pi2f, 250, 2, 0, d, &pcr, &lambda), 0);
  EXPECT_EQ(lambda, 100);
  EXPECT_NEAR(pcr, pi2 * 10000 * I / (1.5625 * 1.5625), 1e-9);
  EXPECT_GT(std::fabs(pcr - (300 - 2 * 100.0) * A), 1e-6);  // not the straight line

  // λs = (304000 − 235000)/1000 = 69 exactly, λ = 4·1.078125/0.0625 = 69:
  // the straight line, whose value there equals σs·A.
  ASSERT_EQ(kr40()(1, 1.078125f, E, a, 1000, sp, ss, 2, 0, d, &pcr, &lambda), 0);
  EXPECT_EQ(lambda, 69);
  EXPECT_NEAR(pcr, ss * A, ss * A * 1e-6);

  // λp for E 210 GPa and σp 160 MPa.
  // λ = 113.6 lies on the straight line, λ = 114 is Euler.
  EXPECT_NEAR(std::sqrt(pi2 * 1312.5), 113.8, 0.05);
  ASSERT_EQ(kr40()(1, 1.136f, 2.1e8f, a, b, 1.6e5f, ss, 2, 0, 0.04f, &pcr, &lambda), 0);
  EXPECT_NEAR(pcr, (a - b * 113.6) * pi * 0.04 * 0.04 / 4, 1e-3);
  ASSERT_EQ(kr40()(1, 1.14f, 2.1e8f, a, b, 1.6e5f, ss, 2, 0, 0.04f, &pcr, &lambda), 0);
  EXPECT_NEAR(pcr, pi2 * 2.1e8 * pi * std::pow(0.04, 4) / 64 / (1.14 * 1.14), 1e-3);
}

TEST(KR40, ChromeMolybdenumSteelHasNoStraightLine) {
  // a = 9807 MPa, b = 5.296 MPa, σp 750, σs 785 MPa: λs ≈ 1703.5 > λp ≈ 52.6; below λp the yield value.
  float pcr = 0, lambda = 0;
  ASSERT_EQ(kr40()(1, 0.4f, 2.1e8f, 9.807e6f, 5.296e3f, 7.5e5f, 7.85e5f, 2, 0, 0.04f, &pcr, &lambda), 0);
  EXPECT_NEAR(lambda, 40, 1e-4);
  EXPECT_NEAR(pcr, 7.85e5 * pi * 0.04 * 0.04 / 4, 1e-2);
}

TEST(KR40, FaultsAndUnknownSectionsReturnAStatus) {
  float pcr = 123, lambda = 456;
  ::testing::internal::CaptureStdout();
  EXPECT_NE(kr40()(1, 1, E, a, b, sp, ss, 0, 0.02f, 0.04f, &pcr, &lambda), 0);
  EXPECT_NE(kr40()(1, 1, E, a, b, sp, ss, 5, 0.02f, 0.04f, &pcr, &lambda), 0);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(pcr, 123);
  EXPECT_EQ(lambda, 456);

  EXPECT_EQ(kr40()(1, 1, E, a, 0, sp, ss, 2, 0, 0.04f, &pcr, &lambda), solver::kFloatFault);  // b = 0
  EXPECT_EQ(kr40()(1, 1, 0, 0, 0, 0, 0, 2, 0, 0.04f, &pcr, &lambda), solver::kFloatFault);   // all-zero material
  EXPECT_EQ(kr40()(1, 1, E, a, b, sp, ss, 3, 0.04f, 0.04f, &pcr, &lambda), solver::kFloatFault);  // D = d
  EXPECT_EQ(kr40()(1, 1, E, a, b, sp, ss, 2, 0, 0, &pcr, &lambda), solver::kFloatFault);  // zero size
  // The process goes on and the next good call works.
  ASSERT_EQ(kr40()(0.5f, 1, E, a, b, sp, ss, 2, 0, 0.04f, &pcr, &lambda), 0);
  EXPECT_NEAR(lambda, 50, 1e-4);
}

}  // namespace
