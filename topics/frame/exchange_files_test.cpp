// What may stand under the name of the solver input 求解 writes (in either
// case of its letters) or under a save's temporary names: the calculation and
// the save go on, the input is made in the folder, and nothing outside it, nor
// the problem file a link leads to, is made or written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/filecase.h"
#include "topics/frame/frame_calc.h"
#include "topics/frame/test_support.h"
#include "topics/kit/calculation_refusal.h"

namespace frame {
namespace {

namespace fs = std::filesystem;
using Cause = platform::FolderRefusal::Cause;
using Remedy = platform::FolderRefusal::Remedy;

class ExchangeFilesTest : public testing::FrameOutsideTest {
 protected:
  // Each member's end forces after 求解, which must report success.
  std::vector<double> Solve(Stiff_Frame& f) {
    services.boxes.clear();
    f.Cal_Com->Press();
    EXPECT_EQ(services.LastPrompt(), "计算完毕!");
    std::vector<double> forces;
    for (int i = 1; i <= Model.MemberCount; ++i) {
      const FrameMember& p = Model.members[i];
      forces.insert(forces.end(), {p.N1, p.V1, p.M1, p.N2, p.V2, p.M2});
    }
    return forces;
  }
};

TEST_F(ExchangeFilesTest, TheSolverInputIsMadeInTheFolderWhateverStandsUnderItsName) {
  Stiff_Frame& f = Editor();
  const std::vector<double> right = Solve(f);
  ASSERT_FALSE(right.empty());
  const std::string input = platform::testing::ReadFile(kFrameInput);
  platform::testing::WriteFile("course.sd3", testing::kExampleFile);
  for (const char* name : {"kr403.dat", "KR403.DAT"}) {
    for (const auto& planted : platform::testing::PlantedEntries(outside_, dir_ / "course.sd3")) {
      SCOPED_TRACE(std::string(name) + ": " + planted.what);
      fs::remove(kFrameInput);
      planted.make(name);
      const std::string outside_before = platform::testing::FolderState(outside_);
      EXPECT_EQ(Solve(f), right);
      EXPECT_EQ(platform::testing::FolderState(outside_), outside_before);
      EXPECT_EQ(platform::testing::ReadFile("course.sd3"), testing::kExampleFile);
      int inputs = 0;
      for (const auto& e : fs::directory_iterator(dir_)) {
        if (!platform::equal_nocase(e.path().filename().string(), kFrameInput)) continue;
        ++inputs;
        EXPECT_TRUE(fs::is_regular_file(e.symlink_status()));
        EXPECT_EQ(platform::testing::ReadFile(e.path()), input);
      }
      EXPECT_EQ(inputs, 1);
      fs::remove(name);
    }
  }
}

// A folder of the user's under a name of the calculation's files, in any
// spelling: the file cannot be made, and the calculation is refused with the
// folder named and its removal asked, before the solver runs when it stands
// under the input's name. Once it is gone the calculation runs.
TEST_F(ExchangeFilesTest, AnInputThatCannotBeMadeRefusesTheCalculation) {
  Stiff_Frame& f = Editor();
  const struct {
    const char* folder;
    bool solver_runs;
  } rows[] = {{kFrameInput, false}, {"KR403.DAT", false}, {"kr403a.rsl", true}, {kFrameResults, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.folder);
    fs::remove("KR403A.RSL");
    fs::create_directory(r.folder);
    services.boxes.clear();
    f.Cal_Com->Press();
    EXPECT_EQ(services.LastPrompt(), kit::FolderRefusalText({Cause::kNotAFile, r.folder, S_IFDIR, Remedy::kRemove}));
    EXPECT_EQ(Model.ResultsReady, 0);
    if (!r.solver_runs) {
      EXPECT_FALSE(fs::exists(platform::resolve_nocase(".", "KR403A.RSL"))) << "the solver ran";
    }
    fs::remove(r.folder);
    services.boxes.clear();
    f.Cal_Com->Press();
    EXPECT_EQ(services.LastPrompt(), "计算完毕!");
  }
}

// Links and FIFOs under the temporary names a save took from the process id:
// the save goes through, with no freeze, and writes nothing where they lead.
TEST_F(ExchangeFilesTest, ASaveGoesOnPastEntriesPlantedUnderTemporaryNames) {
  Stiff_Frame& f = Editor();
  platform::testing::WriteFile(outside_ / "victim", "victim\r\n");
  platform::testing::WriteFile(dir_ / "prob.sd3", "old\r\n");
  platform::testing::PlantUnderProcessIdNames(dir_ / "prob.sd3", outside_ / "victim");
  services.dialog_paths.push_back((dir_ / "prob.sd3").string());
  f.sav_com->Press();
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(platform::testing::ReadFile(dir_ / "prob.sd3"), testing::kExampleFile);
  EXPECT_FALSE(fs::is_symlink(dir_ / "prob.sd3"));
  EXPECT_EQ(platform::testing::ReadFile(outside_ / "victim"), "victim\r\n");
}

}  // namespace
}  // namespace frame
