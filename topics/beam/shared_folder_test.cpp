// A folder or machine that refuses 求解: each refusal of the programs' table
// says why and what resolves it, paints no result, and once its cause is gone
// the calculation runs and the answer is painted. Run as root, the program
// acts as one user and another user puts the entries.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/loader.h"
#include "platform/shared_folder_testing.h"
#include "topics/beam/beam_answer.h"
#include "topics/beam/beam_calc.h"
#include "topics/beam/test_support.h"
#include "topics/kit/calculation_refusal.h"
#include "topics/kit/refusal_cases_testing.h"

namespace beam {
namespace {

namespace fs = std::filesystem;
namespace shared = platform::shared_testing;

class SharedFolderTest : public testing::BeamFormTest {
 protected:
  // The solver is loaded first: the user may not read the build's folders.
  void SetUp() override {
    BeamFormTest::SetUp();
    platform::bind_routine(kBeamLibrary, kBeamRoutine);
  }
  // Presses 求解 as the user; its message.
  std::string Solve(BeamWorkForm& f) {
    services.boxes.clear();
    shared::ActingAs user(shared::kUser);
    f.cal_com->Press();
    return services.LastPrompt();
  }
};

TEST_F(SharedFolderTest, EachRefusalSaysWhyAndWhatResolvesItAndTheCalculationRunsOnceItIsGone) {
  BeamWorkForm& f = WorkForm();
  for (const auto& c : kit::refusal_testing::RefusalCases(kBeamInput)) {
    SCOPED_TRACE(c.what);
    if (c.root_only && !shared::Root()) continue;
    kit::refusal_testing::CaseFolder folder(dir_ / "case");
    ASSERT_TRUE(folder.Do(c.make));
    {
      const shared::InFolder in(folder.dir());
      EXPECT_EQ(Solve(f), kit::FolderRefusalText(c.refusal));
    }
    EXPECT_FALSE(Answered(f));
    EXPECT_TRUE(Shows(*f.pic2, "已知条件：")) << "no result painted";
    if (c.input_written) {
      EXPECT_GT(fs::file_size(folder.dir() / kBeamInput), 0u) << "the solver's own writes were refused";
    }
    ASSERT_TRUE(folder.Do(c.clear));
    {
      const shared::InFolder in(folder.dir());
      EXPECT_EQ(Solve(f), "");
    }
    ASSERT_TRUE(Answered(f));
    EXPECT_TRUE(ShowsAll(*f.pic2, AnswerLines(f.problem, *f.results)));
  }
}

}  // namespace
}  // namespace beam
