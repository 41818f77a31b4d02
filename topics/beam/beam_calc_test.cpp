// The table of beams (beam_table_testing.h) run through the real calculation
// (ST1.DAT, KR261, the results read back) and shown as the work form paints
// it, against the answer worked out from statics.
#include "topics/beam/beam_calc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/loader.h"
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

}  // namespace
}  // namespace beam
