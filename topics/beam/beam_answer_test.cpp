// The answer's words: 4 significant digits at the boundaries of their form,
// and the lines of each task from results as the calculation gives them
// (the table of beams in beam_calc_test.cpp checks them against statics).
#include "topics/beam/beam_answer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace beam {
namespace {

TEST(BeamAnswer, FourSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},           {123.44, "123.4"},       {123.45, "123.5"},  {-5, "-5.000"},
      {0.012345, "0.01235"}, {0.001, "0.001000"},  {0.00099995, "0.001000"}, {0.00099994, "9.999E-04"},
      {9999.4, "9999"},   {9999.5, "1.000E+04"},   {1000, "1000"},     {123456, "1.235E+05"},
      {-0.5, "-0.5000"},  {2.5e-7, "2.500E-07"},
  };
  for (const Case& c : cases) EXPECT_EQ(FourDigits(c.value), c.text) << c.value;
  EXPECT_EQ(MomentText(-45130), "-45.13 kN·m");
  EXPECT_EQ(PositionText(1.37), "1.370 m");
}

BeamResults Results(int task, int kind) {
  BeamResults r;
  r.task = task;
  r.kind = kind;
  r.max_abs_moment = 25390;
  r.max_positive = 25390;
  r.x_positive = 1.37;
  return r;
}

TEST(BeamAnswer, LinesOfEachTask) {
  BeamProblem p = ExampleBeam();
  p.allowed_tension = TypedOf("100");
  p.allowed_compression = TypedOf("1.2e2");
  // Check: σ+ 3.1 % over [σ+] passes with its note; σ− under its own.
  BeamResults check = Results(kCheck, kRectangle);
  check.max_negative = -3000;
  check.x_negative = 4.1;
  check.stress_tension = check.stress_compression = 103.1e6;
  EXPECT_EQ(AnswerLines(p, check), (std::vector<std::string>{
                                       "最大弯矩 |M|max = 25.39 kN·m",
                                       "最大正弯矩 M = 25.39 kN·m，位于 x = 1.370 m",
                                       "最大负弯矩 M = -3.000 kN·m，位于 x = 4.100 m",
                                       "最大拉应力 σ+ = 103.1 MPa，许用拉应力 [σ+] = 100 MPa",
                                       "σ+ 超过 [σ+] 3.1%，在 5% 以内，仍可使用",
                                       "最大压应力 σ− = 103.1 MPa，许用压应力 [σ−] = 1.2e2 MPa",
                                       "结论：安全",
                                   }));
  check.flag = 1;
  check.stress_tension = 108e6;
  EXPECT_EQ(AnswerLines(p, check)[3], "最大拉应力 σ+ = 108.0 MPa，许用拉应力 [σ+] = 100 MPa");
  EXPECT_EQ(AnswerLines(p, check).back(), "结论：不安全");

  // Design: the sizes in the order they are entered; the I-beam by its name;
  // none that serves.
  BeamResults tee = Results(kDesign, kTeeSection);
  tee.designed = {{"H", 0.16}, {"B", 0.15}, {"a", 0.03}, {"b", 0.12}, {"C", 0.03}};
  EXPECT_EQ(AnswerLines(p, tee).back(),
            "设计尺寸：B = 150.0 mm，a = 30.00 mm，b = 120.0 mm，C = 30.00 mm，H = 160.0 mm");
  BeamResults hollow = Results(kDesign, kHollowCircle);
  hollow.designed = {{"Di", 0.0712345}, {"D0", 0.1017636}};
  EXPECT_EQ(AnswerLines(p, hollow).back(), "设计尺寸：D0 = 101.8 mm，Di = 71.23 mm");
  BeamResults ibeam = Results(kDesign, kIBeam);
  ibeam.ibeam = "12B";
  EXPECT_EQ(AnswerLines(p, ibeam).back(), "选用工字钢：12B（Wx = 77.529 cm³）");
  ibeam.no_ibeam = true;
  ibeam.ibeam.clear();
  EXPECT_EQ(AnswerLines(p, ibeam).back(), kNoIBeamServes);

  // Allowed load: the factor and each load it allows, by segment.
  BeamProblem two = TaskExample(kAllowedLoad);
  two.segments[1].couples = {{TypedOf("2"), TypedOf("-4")}};
  BeamResults allowed = Results(kAllowedLoad, kTeeSection);
  allowed.factor = 1.5;
  const std::vector<std::string> lines = AnswerLines(two, allowed);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{"许可载荷系数 = 1.500", "左外伸段 P1 = 12.00 kN", "跨段 P1 = 30.00 kN",
                                      "跨段 Me1 = -6.000 kN·m"}));

  // The warning of a maximum that may be under-read closes the answer.
  allowed.stations.under_read = true;
  EXPECT_EQ(AnswerLines(two, allowed).back(), kUnderRead);
}

}  // namespace
}  // namespace beam
