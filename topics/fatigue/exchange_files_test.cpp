// What may stand under the name of a task's solver input (in either case of
// its letters) or under a save's temporary names: 求解 and 保存 go on, the
// input is made in the folder, and nothing outside it, nor the problem file a
// link leads to, is made or written. Where the input cannot be made, 求解 is
// refused before the solver runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/filecase.h"
#include "topics/fatigue/test_support.h"
#include "topics/kit/calculation_refusal.h"

namespace fatigue {
namespace {

namespace fs = std::filesystem;
using testing::Enter;
using testing::FatigueTest;
using testing::ShownForm;

class ExchangeFilesTest : public testing::FatigueOutsideTest {
 protected:
  // What 求解 painted; no box may be shown.
  std::vector<std::string> Solve(FatigueWorkForm& f) {
    services.boxes.clear();
    f.pic2->ClearDrawLog();
    f.cal_com->Press();
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    return Texts(*f.pic2);
  }
  void Save(FatigueWorkForm& f, const std::string& path) {
    services.dialog_paths.push_back(path);
    f.sav_com->Press();
  }
};

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

TEST_F(ExchangeFilesTest, TheSolverInputIsMadeInTheFolderWhateverStandsUnderItsName) {
  for (const Task task : {Task::Bending, Task::Torsion, Task::Both}) {
    FatigueWorkForm& f = ShownForm(task);
    Enter(f, testing::Reversed(task));
    const std::string input_name = f.settings->input_file;
    const std::vector<std::string> right = Solve(f);
    const std::string input = ReadFile(input_name);
    ASSERT_FALSE(input.empty());
    const std::string problem = std::string("course.") + f.settings->problem_ext;
    Save(f, problem);
    const std::string saved = ReadFile(problem);
    for (const std::string& name : {input_name, Upper(input_name)}) {
      for (const auto& planted : platform::testing::PlantedEntries(outside_, problem)) {
        SCOPED_TRACE(name + ": " + planted.what);
        fs::remove(input_name);
        planted.make(name);
        const std::string outside_before = platform::testing::FolderState(outside_);
        EXPECT_EQ(Solve(f), right);
        EXPECT_EQ(platform::testing::FolderState(outside_), outside_before);
        EXPECT_EQ(ReadFile(problem), saved);
        int inputs = 0;
        for (const auto& e : fs::directory_iterator(".")) {
          if (!platform::equal_nocase(e.path().filename().string(), input_name)) continue;
          ++inputs;
          EXPECT_TRUE(fs::is_regular_file(e.symlink_status()));
          EXPECT_EQ(ReadFile(e.path().string()), input);
        }
        EXPECT_EQ(inputs, 1);
        fs::remove(name);
      }
    }
    // An input that cannot be made: refused before the solver runs, with
    // the user's own folder in its place named, for the user to remove.
    fs::remove(input_name);
    fs::remove(f.settings->results_file);
    fs::create_directory(input_name);
    services.boxes.clear();
    f.cal_com->Press();
    EXPECT_EQ(services.LastPrompt(), kit::FolderRefusalText({platform::FolderRefusal::Cause::kNotAFile, input_name,
                                                              S_IFDIR, platform::FolderRefusal::Remedy::kRemove}));
    EXPECT_FALSE(fs::exists(f.settings->results_file)) << "the solver did not run";
    fs::remove(input_name);
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
}

// Links and FIFOs under the temporary names a save took from the process id:
// the save goes through, with no freeze, and writes nothing where they lead.
TEST_F(ExchangeFilesTest, ASaveGoesOnPastEntriesPlantedUnderTemporaryNames) {
  FatigueWorkForm& f = ShownForm(Task::Torsion);
  Enter(f, testing::kTorsionReversed);
  Save(f, "plain.sd2");
  platform::testing::WriteFile(outside_ / "victim", "victim\r\n");
  WriteFile("prob.sd2", "old\r\n");
  platform::testing::PlantUnderProcessIdNames(fs::current_path() / "prob.sd2", outside_ / "victim");
  Save(f, "prob.sd2");
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(ReadFile("prob.sd2"), ReadFile("plain.sd2"));
  EXPECT_FALSE(fs::is_symlink("prob.sd2"));
  EXPECT_EQ(platform::testing::ReadFile(outside_ / "victim"), "victim\r\n");
}

}  // namespace
}  // namespace fatigue
