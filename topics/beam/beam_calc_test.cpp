// The table of beams (beam_table_testing.h) run through the real calculation
// (ST1.DAT, KR261, the results read back) and shown as the work form paints
// it, against the answer worked out from statics.
#include "topics/beam/beam_calc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/loader.h"
#include "platform/qt/solver_call.h"
#include "solvers/common/scratch.h"
#include "topics/beam/beam_answer.h"
#include "topics/beam/beam_rules.h"
#include "topics/beam/beam_table_testing.h"

namespace beam {
namespace {

using table_testing::BeamRow;

class BeamCalcTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::add_library_folder(SOLVER_DIR); }
  solver::testing::ScratchDir dir_;
};

TEST_F(BeamCalcTest, TableOfBeamsShowsTheAnswerOfExactStatics) {
  for (const BeamRow& row : table_testing::Table()) {
    SCOPED_TRACE(row.name);
    const BeamProblem p = table_testing::ProblemOf(row);
    ASSERT_EQ(SolveRefusal(p), std::nullopt);
    const Calculation c = Calculate(p);
    ASSERT_TRUE(c.done);
    EXPECT_FALSE(c.results.stations.under_read);
    const std::vector<std::string> shown = AnswerLines(p, c.results), expected = table_testing::ExpectedLines(row);
    for (size_t i = 0; i < std::max(shown.size(), expected.size()); ++i)
      EXPECT_EQ(i < shown.size() ? shown[i] : "", i < expected.size() ? expected[i] : "") << "line " << i + 1;
  }
}

// Two overhangs with a load of each kind, a T section checked; values typed
// in their own spellings.
BeamProblem TeeOnTwoOverhangs() {
  BeamProblem p;
  SetType(p, kBothOverhangs);
  SetKind(p, kTeeSection);
  p.segments[0].length = TypedOf("1.20");
  p.segments[1].length = TypedOf("4.4");
  p.segments[2].length = TypedOf("9.5E-1");
  p.segments[0].points = {{TypedOf("0.3"), TypedOf("+7")}};
  p.segments[1].distributed = {{TypedOf("1.15"), TypedOf("2.05"), TypedOf("14.50")}};
  p.segments[2].couples = {{TypedOf(".95"), TypedOf("-3.3")}};
  p.allowed_tension = TypedOf("40");
  p.allowed_compression = TypedOf("1.2e2");
  p.sizes = {TypedOf("150"), TypedOf("30"), TypedOf("30.0"), TypedOf("160")};
  p.ratios = {TypedOf("0.2"), TypedOf("1"), TypedOf("0.2")};
  return p;
}

TEST_F(BeamCalcTest, SolverInputInSolverUnitsFromTheTypedDecimals) {
  BeamProblem p = TeeOnTwoOverhangs();
  ASSERT_EQ(SolveRefusal(p), std::nullopt);
  WriteBeamInput(p, kBeamInput);
  // N, N/m, N·m, Pa and m exactly; the flange's outstanding parts b = B − a.
  EXPECT_EQ(solver::testing::slurp(kBeamInput),
            "1,7,40000000,120000000\r\n"
            "0.15,0.03,0.12,0.03,0.16\r\n"
            "6\r\n"
            "1.2,4.4,0.95\r\n"
            "1,0,0,0,1,0,0,0,1\r\n"
            "0.3,7000\r\n"
            "1.15,2.05,14500\r\n"
            "0.95,-3300\r\n");
  struct Case {
    int task, kind;
    const char* line2;  // "": none
  } cases[] = {
      {kDesign, kTeeSection, "0.2,1,0.8,0.2\r\n"},  // a/H, B/H, b/H = B/H − a/H, C/H
      {kDesign, kIBeam, ""},
      {kDesign, kSolidCircle, ""},
      {kAllowedLoad, kIBeam, "17\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    BeamProblem q = TeeOnTwoOverhangs();
    q.task = c.task;
    if (c.kind != kTeeSection) SetKind(q, c.kind);
    q.ibeam_row = 17;
    WriteBeamInput(q, kBeamInput);
    const std::string text = solver::testing::slurp(kBeamInput);
    const size_t line2 = text.find("\r\n") + 2;
    EXPECT_EQ(text.substr(line2, text.find("6\r\n", line2) - line2), c.line2);
  }
}

TEST_F(BeamCalcTest, ResultsThatDoNotReadBackWholeAreAFailureAndNothingIsApplied) {
  const BeamProblem p = TeeOnTwoOverhangs();
  const Calculation done = Calculate(p);
  ASSERT_TRUE(done.done);
  EXPECT_EQ(done.results.x.size(), size_t(done.results.stations.intervals + 1));
  EXPECT_NE(done.results.report.find("CHECK THE STRENGTH OF BEAM"), std::string::npos);
  const std::string results = solver::testing::slurp(kBeamResults);
  const std::string moments = solver::testing::slurp(kBeamMoments);
  struct Case {
    const char* name;
    const char* file;
    std::string text;
  } cases[] = {
      {"a results line short", kBeamResults, results.substr(0, results.rfind("\r\n", results.size() - 3) + 2)},
      {"a letter in the results", kBeamResults, "x" + results},
      {"a line more in the results", kBeamResults, results + " 1\r\n"},
      {"a moment short", kBeamMoments, moments.substr(0, moments.size() - 15)},
      {"no positions", kBeamPositions, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Calculate(p).done);
    solver::testing::spit(c.file, c.text);
    BeamResults r = done.results;
    const BeamResults before = r;
    EXPECT_THROW(ReadBeamResults(r), std::exception);
    EXPECT_EQ(r.moment, before.moment);
    EXPECT_EQ(r.report, before.report);
    // Through the whole calculation: the file spoiled after the solver
    // returned, before it is read. Not done, and not the folder's refusal.
    platform::SetSolverCallSeamForTesting([&c](bool returned) {
      if (returned) solver::testing::spit(c.file, c.text);
    });
    const Calculation failed = Calculate(p);
    platform::SetSolverCallSeamForTesting(nullptr);
    EXPECT_FALSE(failed.done);
    EXPECT_EQ(failed.refused, std::nullopt);
  }
}

}  // namespace
}  // namespace beam
