// Rows of the table of beams typed into the work form through its panels,
// solved with 求解: the problem the form holds is the row's, and the answer
// painted is the one worked out from statics for the row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "topics/beam/beam_table_testing.h"
#include "topics/beam/test_support.h"

namespace beam {
namespace {

using AnswerTableTest = testing::BeamFormTest;

TEST_F(AnswerTableTest, RowsOfTheBeamTableTypedInAndSolvedPaintTheirAnswer) {
  // One of each task, the under-read and no-I-beam cases among them, every
  // beam type with several segments.
  const char* rows[] = {
      "simply supported, point and partial distributed load, rectangle checked",
      "left overhang, no I-beam of the table serves",
      "T section checked under moments of both signs",
      "two overhangs, couple on the span, B×H plus b×h designed",
      "rectangle's allowed load on a left overhang with a couple",
      "right overhang with a couple on it, hollow circle's allowed load",
  };
  for (const char* name : rows) {
    SCOPED_TRACE(name);
    const table_testing::BeamRow& row = table_testing::Row(name);
    BeamWorkForm& f = WorkForm();
    TypeIn(f, table_testing::ProblemOf(row));
    // The set of values the task does not use stays as the example had it.
    BeamProblem typed = table_testing::ProblemOf(row);
    if (row.task == kDesign)
      typed.sizes = f.problem.sizes;
    else
      typed.ratios = f.problem.ratios;
    EXPECT_EQ(f.problem, typed) << "typed as the row gives it";
    services.boxes.clear();
    f.cal_com->Press();
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    ASSERT_TRUE(Answered(f));
    EXPECT_TRUE(ShowsAll(*f.pic2, table_testing::ExpectedLines(row)));
    forms::work_form.Unload();
    services.boxes.clear();
  }
}

}  // namespace
}  // namespace beam
