// A folder or machine that refuses 求解: each refusal of the programs' table
// says why and what resolves it, paints no result, and once its cause is gone
// the calculation runs and the answer is painted; so do a file-size limit set
// for the user and a folder removed while the program runs, which 保存 then
// leaves for another folder. Run as root, the program acts as one user and
// another user puts the entries.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/loader.h"
#include "platform/shared_folder_testing.h"
#include "platform/size_limit_testing.h"
#include "topics/beam/beam_answer.h"
#include "topics/beam/beam_calc.h"
#include "topics/beam/test_support.h"
#include "topics/kit/calculation_refusal.h"
#include "topics/kit/refusal_cases_testing.h"

namespace beam {
namespace {

namespace fs = std::filesystem;
namespace shared = platform::shared_testing;
using Cause = platform::FolderRefusal::Cause;
using Remedy = platform::FolderRefusal::Remedy;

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

// A file-size limit set for the user (ulimit -f) too small for the
// calculation's files, met by the program's own input (a limit of no byte)
// or by the solver's files alone (KR261's status 5): 求解, in a process set
// up as the program sets up its own, says so and paints no result, the one
// shown before included; without the limit it answers in the same folder.
TEST_F(SharedFolderTest, AFileSizeLimitTooSmallForTheCalculationsFilesRefusesIt) {
  BeamWorkForm& f = WorkForm();
  shared::SetMode(dir_, 0777);
  const shared::ModeBack back(dir_);
  ASSERT_EQ(Solve(f), "");
  const auto input = fs::file_size(kBeamInput);
  ASSERT_LT(input, fs::file_size(kBeamReport));
  for (const rlim_t limit : {rlim_t{0}, static_cast<rlim_t>(input)}) {
    SCOPED_TRACE(limit);
    const auto solved = [&] {
      const std::string said = Solve(f);
      return !Answered(f) && Shows(*f.pic2, "已知条件：") ? said : said + " (painted)";
    };
    EXPECT_EQ(platform::limit_testing::UnderFileSizeLimit(limit, solved),
              kit::FolderRefusalText({Cause::kFileTooLarge, "", 0, Remedy::kRaiseSizeLimit}));
    EXPECT_EQ(Solve(f), "");
    ASSERT_TRUE(Answered(f));
    EXPECT_TRUE(ShowsAll(*f.pic2, AnswerLines(f.problem, *f.results)));
  }
}

// The folder the program works in removed while it runs: 求解 says so and
// what the user can do, and paints no result; 保存 into an existing folder
// keeps the problem, which opens there in a fresh form to the same problem
// and answers as before.
TEST_F(SharedFolderTest, AFolderRemovedWhileTheProgramRunsSaysSoAndTheProblemIsSavedElsewhere) {
  BeamWorkForm& f = WorkForm();
  shared::SetMode(dir_, 0777);
  const shared::ModeBack back(dir_);
  f.sig_com->Press();
  Type(f, *f.ten_text, "35");
  Type(f, *f.com_text, "90");
  const BeamProblem problem = f.problem;
  ASSERT_NE(problem, ExampleBeam());
  ASSERT_EQ(Solve(f), "");
  const std::vector<std::string> answer = AnswerLines(f.problem, *f.results);
  const std::string saved = (dir_ / "kept.sdb").string();
  {
    const shared::InRemovedFolder in(dir_);
    EXPECT_EQ(Solve(f), kit::FolderRefusalText({Cause::kFolderGone, "", 0, Remedy::kSaveAndStartElsewhere}));
    EXPECT_FALSE(Answered(f));
    EXPECT_TRUE(Shows(*f.pic2, "已知条件：")) << "no result painted";
    services.boxes.clear();
    services.dialog_paths.push_back(saved);
    shared::ActingAs user(shared::kUser);
    f.sav_com->Press();
  }
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  forms::work_form.Unload();
  BeamWorkForm& g = WorkForm();
  ASSERT_EQ(g.problem, ExampleBeam());
  services.dialog_paths.push_back(saved);
  g.open_com->Press();
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(g.problem, problem);
  EXPECT_EQ(Solve(g), "");
  ASSERT_TRUE(Answered(g));
  EXPECT_EQ(AnswerLines(g.problem, *g.results), answer);
  EXPECT_TRUE(ShowsAll(*g.pic2, answer));
}

}  // namespace
}  // namespace beam
