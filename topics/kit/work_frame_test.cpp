/*
 * Checks WorkFrame against the platform's Qt test services. The layout test loads a frame subclass
 * whose Load handler runs the protected LayOutFrame on a 1024 x 768 screen. It then compares each
 * control's place within 15 twips for two sets of button sizes. The dialog test answers the open
 * and save dialogs from the services' queued paths, then checks that a cancel raises yet shows no
 * box while another failure shows one. Each test makes sure the application exists first and
 * unloads every form afterwards.
 */
#include "topics/kit/work_frame.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/qt/testing.h"
#include "platform/runtime_error.h"

namespace kit {
namespace {

// A work form with a margin column of `n` buttons of the given sizes.
class Frame : public WorkFrame {
 public:
  Frame(WorkFrameSizes sizes, int n) : WorkFrame(sizes, std::vector<std::string>(n, "数据(+)")) {
    // Positions exist only after platform::Load fires this handler.
    Load = [this] { LayOutFrame(); };
  }
  using WorkFrame::PlaceInColumn;
};

class WorkFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::EnsureApp(); }
  void TearDown() override { platform::testing::UnloadAll(); }
  platform::testing::Services services;
};

// The layout at 1024 x 768 (15360 x 11520 twips) for two programs' button sizes.
TEST_F(WorkFrameTest, LaysTheFrameOutFromTheScreenAndTheButtonSizes) {
  struct Case {
    WorkFrameSizes sizes;
    int n;
    double pic_top, row_top;
    double row_left[4];
    double column_left;
    double column_top[6];
  };
  // Worked for the first case: pic2 is 10752 x 9792 at left (15360 - 10752) / 2 = 2304. The 1728
  // twips left below it, less the 492 row height and split in thirds, put its top at 412 and the
  // row at 2 * 412 + 9792 = 10616. The column sits at (2304 - 1455) / 2 = 424.5 and steps 495 +
  // 100 = 595.
  const Case cases[] = {
      // shaft fatigue: buttons 1455 x 495, row 1572 x 492
      {{1455, 495, 1572, 492}, 6, 412, 10616, {1814.4, 5200.8, 8587.2, 11973.6}, 424.5,
       {412, 1007, 1602, 2197, 2792, 3387}},
      // column stability: buttons 1815 x 555, row 1455 x 555
      {{1815, 555, 1455, 555}, 3, 391, 10574, {1908, 5271, 8634, 11997}, 244.5, {391, 1046, 1701}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    auto* f = new Frame(c.sizes, c.n);
    platform::Load(*f);
    EXPECT_DOUBLE_EQ(f->Width(), 15360);
    EXPECT_NEAR(f->pic2->Left(), 2304, 15);
    EXPECT_NEAR(f->pic2->Top(), c.pic_top, 15);
    EXPECT_NEAR(f->pic2->Width(), 10752, 15);
    EXPECT_NEAR(f->pic2->Height(), 9792, 15);
    platform::CommandButton* row[] = {f->open_com, f->sav_com, f->back_com, f->help_com};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(row[i]->Left(), c.row_left[i], 15) << i;
      EXPECT_NEAR(row[i]->Top(), c.row_top, 15) << i;
    }
    for (int k = 0; k < c.n; ++k) {
      EXPECT_NEAR(f->margin_com[k]->Left(), c.column_left, 15) << k;
      EXPECT_NEAR(f->margin_com[k]->Top(), c.column_top[k], 15) << k;
    }
    // 0.9 of the 2304 margin, centred in it at (2304 - 2073.6) / 2 = 115.2.
    EXPECT_NEAR(f->cal_com->Width(), 2073.6, 15);
    EXPECT_NEAR(f->cal_com->Height(), 2073.6, 15);
    EXPECT_NEAR(f->cal_com->Left(), 115.2, 15);
    EXPECT_NEAR(f->cal_com->Top() + f->cal_com->Height(), f->pic2->Height(), 15);
    platform::Unload(*f);
  }
}

TEST_F(WorkFrameTest, DialogsStartInTheFolderAndOnlyAFailureShowsItsBox) {
  platform::CommonDialog dialog;
  dialog.SetCancelError(true);
  // Each dialog takes the next queued path; the third call finds none and counts as a cancel,
  // which raises because CancelError is on.
  services.dialog_paths = {std::string("/tmp/a.sd2"), std::string("/tmp/b.sd2")};
  EXPECT_EQ(WorkFrame::OpenDialog(dialog, "sd2", "/work/dir"), "/tmp/a.sd2");
  EXPECT_EQ(dialog.Filter(), "SourceDate (*.sd2)|*.sd2");
  EXPECT_EQ(dialog.DefaultExt(), "sd2");
  EXPECT_EQ(dialog.InitDir(), "/work/dir");
  EXPECT_EQ(dialog.Flags(), 0);
  EXPECT_EQ(WorkFrame::SaveDialog(dialog, "sd2", "/work/dir"), "/tmp/b.sd2");
  EXPECT_EQ(dialog.Filter(), "SourceData (*.sd2)|*.sd2");
  EXPECT_EQ(dialog.DefaultExt(), ".sd2");
  EXPECT_EQ(dialog.Flags(), platform::cdlOFNOverwritePrompt);
  try {
    WorkFrame::OpenDialog(dialog, "sd2", "/work/dir");
    ADD_FAILURE() << "a cancel raises";
  } catch (const std::exception& e) {
    WorkFrame::FileFailed(e, WorkFrame::kOpenFailed);
  }
  EXPECT_TRUE(services.boxes.empty()) << "a cancel says nothing";
  WorkFrame::FileFailed(std::runtime_error("disk full"), WorkFrame::kSaveFailed);
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, WorkFrame::kSaveFailed);
  EXPECT_EQ(services.boxes[0].title, "运行错误");
  EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
}

}  // namespace
}  // namespace kit
