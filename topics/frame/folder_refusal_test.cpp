// Every way the folder or the machine refuses 求解, as the user meets it: the
// box says what stands in the way, that nothing was calculated and what the
// user can do about it; no results are kept; once the cause is gone, 求解
// runs in the same folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/loader.h"
#include "platform/shared_folder_testing.h"
#include "topics/frame/frame_calc.h"
#include "topics/frame/test_support.h"
#include "topics/kit/calculation_refusal.h"
#include "topics/kit/refusal_cases_testing.h"

namespace frame {
namespace {

namespace fs = std::filesystem;
namespace shared = platform::shared_testing;
using kit::refusal_testing::CaseFolder;
using kit::refusal_testing::RefusalCases;

class FolderRefusalTest : public testing::FrameFormTest {
 protected:
  // The solver is loaded first: the user may not read the build's folders.
  void SetUp() override {
    FrameFormTest::SetUp();
    platform::bind_routine("Kr403.dll", "_Kr403@0");
  }
  // Presses 求解 as the user in `dir`; its message.
  std::string SolveIn(Stiff_Frame& f, const fs::path& dir) {
    services.boxes.clear();
    const shared::InFolder in(dir);
    const shared::ActingAs user(shared::kUser);
    f.Cal_Com->Press();
    return services.LastPrompt();
  }
};

TEST_F(FolderRefusalTest, EachRefusalSaysWhyAndWhatResolvesItAndTheCalculationRunsOnceItIsGone) {
  Stiff_Frame& f = Editor();
  for (const auto& c : RefusalCases("KR403.DAT")) {
    SCOPED_TRACE(c.what);
    if (c.root_only && !shared::Root()) continue;
    CaseFolder folder(dir_ / "case");
    ASSERT_TRUE(folder.Do(c.make));
    EXPECT_EQ(SolveIn(f, folder.dir()), kit::FolderRefusalText(c.refusal));
    EXPECT_EQ(Model.ResultsReady, 0);
    if (c.input_written) {
      EXPECT_GT(fs::file_size(folder.dir() / kFrameInput), 0u) << "the solver's own writes were refused";
    }
    ASSERT_TRUE(folder.Do(c.clear));
    EXPECT_EQ(SolveIn(f, folder.dir()), "计算完毕!");
    EXPECT_EQ(Model.ResultsReady, -1);
    EXPECT_NEAR(Model.members[1].M1, -4.69, 0.005);
  }
}

}  // namespace
}  // namespace frame
