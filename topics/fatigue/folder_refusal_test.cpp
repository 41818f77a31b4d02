// Every way the folder or the machine refuses 求解, as the user meets it, on
// each of the three forms: the box says what stands in the way, that nothing
// was calculated and what the user can do about it; nothing is painted; once
// the cause is gone, 求解 paints the form's results in the same folder.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/loader.h"
#include "platform/shared_folder_testing.h"
#include "topics/fatigue/test_support.h"
#include "topics/kit/calculation_refusal.h"
#include "topics/kit/refusal_cases_testing.h"

namespace fatigue {
namespace {

namespace fs = std::filesystem;
namespace shared = platform::shared_testing;
using kit::refusal_testing::CaseFolder;
using kit::refusal_testing::RefusalCases;

class FolderRefusalTest : public testing::FatigueOutsideTest {
 protected:
  // The solvers are loaded first: the user may not read the build's folders.
  void SetUp() override {
    FatigueOutsideTest::SetUp();
    for (const auto& [library, routine] :
         {std::pair{"KR91.DLL", "_KR91@0"}, {"KR911.DLL", "_KR911@2"}, {"KR912.DLL", "_KR912@2"}})
      platform::bind_routine(library, routine);
  }
  // Solves the form's own problem as the user in `dir`: its message and
  // whether results were painted; the form is closed after.
  std::pair<std::string, bool> SolveIn(Task task, const fs::path& dir) {
    FatigueWorkForm& f = testing::ShownForm(task);
    testing::Enter(f, testing::Reversed(task));
    services.boxes.clear();
    f.pic2->ClearDrawLog();
    {
      const shared::InFolder in(dir);
      const shared::ActingAs user(shared::kUser);
      f.cal_com->Press();
    }
    const std::pair said{services.LastPrompt(), !ResultTexts(*f.pic2).empty()};
    f.back_com->Press();
    forms::kr40_form.Unload();
    return said;
  }
};

std::string Upper(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

TEST_F(FolderRefusalTest, EachRefusalSaysWhyAndWhatResolvesItAndTheCalculationRunsOnceItIsGone) {
  for (const Task task : {Task::Bending, Task::Torsion, Task::Both}) {
    const char* input = testing::ShownForm(task).settings->input_file;
    SCOPED_TRACE(input);
    for (const auto& c : RefusalCases(Upper(input))) {
      SCOPED_TRACE(c.what);
      if (c.root_only && !shared::Root()) continue;
      CaseFolder folder(fs::current_path() / "case");
      ASSERT_TRUE(folder.Do(c.make));
      EXPECT_EQ(SolveIn(task, folder.dir()), std::pair(kit::FolderRefusalText(c.refusal), false));
      if (c.input_written) {
        EXPECT_GT(fs::file_size(folder.dir() / input), 0u) << "the solver's own writes were refused";
      }
      ASSERT_TRUE(folder.Do(c.clear));
      EXPECT_EQ(SolveIn(task, folder.dir()), std::pair(std::string(), true));
    }
  }
}

}  // namespace
}  // namespace fatigue
