#include "frame.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/shared_folder_testing.h"
#include "platform/size_limit_testing.h"
#include "platform/small_disk_testing.h"
#include "scratch.h"
#include "textfile.h"

namespace solver {
namespace {

using testing::ScratchDir;
using testing::slurp;

volatile float zero = 0.0f;
volatile float huge = 3e38f;
volatile float minus_one = -1.0f;

TEST(Frame, StatusOfEachWayOut) {
  struct Case {
    const char* what;
    std::function<void()> body;
    int status;
  };
  const Case cases[] = {
      {"done", [] {}, kDone},
      {"stop", [] { stop(); }, kStop},
      {"fatal", [] { fatal("test"); }, kInputError},
      {"no room on the disk", [] { write_fault("test", ENOSPC); }, kNoSpace},
      {"no room in the quota", [] { write_fault("test", EDQUOT); }, kNoSpace},
      {"a write fault of another kind", [] { write_fault("test", EACCES); }, kInputError},
      {"division by zero", [] { volatile float x = 1.0f / zero; (void)x; }, kFloatFault},
      {"zero by zero", [] { volatile float x = zero / zero; (void)x; }, kFloatFault},
      {"sqrt of negative", [] { volatile double x = std::sqrt(double(minus_one)); (void)x; }, kFloatFault},
      {"log of zero", [] { volatile double x = std::log(double(zero)); (void)x; }, kFloatFault},
      {"overflow", [] { volatile float x = huge * 10.0f; (void)x; }, kFloatFault},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_call(c.body), c.status) << c.what;
    std::string out = ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    if (c.status == kStop) {
      EXPECT_EQ(out, "Stop - Program terminated.\n");
    }
  }
}

TEST(Frame, CallerFloatingPointStateIsRestored) {
  feclearexcept(FE_ALL_EXCEPT);
  int before = fegetexcept();
  EXPECT_EQ(run_call([] { volatile float x = 1.0f / zero; (void)x; }), kFloatFault);
  EXPECT_EQ(fegetexcept(), before);
  // Outside a call a division by zero is no fault: it gives infinity.
  volatile float x = 1.0f / zero;
  EXPECT_TRUE(std::isinf(x));
  EXPECT_EQ(run_call([] {}), kDone);
}

TEST(Frame, FilesWrittenBeforeAStopOrFaultAreKept) {
  ScratchDir dir;
  EXPECT_EQ(run_call([] {
              open(66, "REPORT.RSL");
              write(66, "('LINE ONE')");
              ::testing::internal::CaptureStdout();
              stop();
            }),
            kStop);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(slurp("REPORT.RSL"), "LINE ONE\r\n");
  EXPECT_EQ(run_call([] {
              open(66, "REPORT.RSL");
              write(66, "('LINE TWO')");
              volatile float x = zero / zero;
              (void)x;
              write(66, "('NEVER')");
            }),
            kFloatFault);
  EXPECT_EQ(slurp("REPORT.RSL"), "LINE TWO\r\n");
}

// A full disk, a real one: a call whose file cannot be made, or written, or
// flushed when its unit is closed (by the body, or by the frame once the body
// is done) ends with kNoSpace; one that fits is done, its file whole. A write
// fault of another kind on that disk is still a fatal input error.
TEST(Frame, AFullDiskEndsTheCallWithNoSpace) {
  ScratchDir scratch;
  const std::string line = std::string(99, '7');
  const std::string line_format = "('" + line + "')";
  enum Disk { kRoomForThreePages, kNoRoom, kNoEntry };
  struct Case {
    const char* what;
    Disk disk;
    bool folder_stands;  // a folder under the file's name, made before the disk is filled
    std::function<void()> body;
    int status;
    int lines;  // of `line` the file holds when done
  };
  const auto write_lines = [&](int n) {
    return [&line_format, n] {
      open(1, "OUT.RSL");
      for (int i = 0; i < n; ++i) write(1, line_format);
    };
  };
  const Case cases[] = {
      {"room enough, the unit left open", kRoomForThreePages, false, write_lines(100), kDone, 100},
      {"room enough, the unit closed", kRoomForThreePages, false, [&] { write_lines(100)(), close(1); }, kDone, 100},
      {"no room: the writes fail", kNoRoom, false, write_lines(100), kNoSpace, 0},
      {"no room: the flush fails as the body closes the unit", kNoRoom, false, [&] { write_lines(1)(), close(1); },
       kNoSpace, 0},
      {"no room: the flush fails as the call ends", kNoRoom, false, write_lines(1), kNoSpace, 0},
      {"no entry left: the file cannot be made", kNoEntry, false, [] { open(1, "OUT.RSL"); }, kNoSpace, 0},
      {"no room, a folder under the name", kNoRoom, true, write_lines(1), kInputError, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::disk_testing::SmallDisk disk(scratch.path() / "disk", 8 * platform::disk_testing::kPage, 0, 0755, 16);
    if (!disk.mounted()) GTEST_SKIP() << "a disk of its own needs root";
    const platform::shared_testing::InFolder in(scratch.path() / "disk");
    if (c.folder_stands) {
      ASSERT_TRUE(std::filesystem::create_directory("OUT.RSL"));
    }
    ASSERT_TRUE(c.disk == kNoEntry ? disk.FillEntries()
                                   : disk.Fill(c.disk == kNoRoom ? 0 : 3 * platform::disk_testing::kPage));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_call(c.body), c.status);
    ::testing::internal::GetCapturedStderr();
    if (c.status == kDone) {
      std::string whole;
      for (int i = 0; i < c.lines; ++i) whole += line + "\r\n";
      EXPECT_EQ(slurp("OUT.RSL"), whole);
    }
  }
}

// A file that cannot be flushed when its unit is closed fails the call that
// did its work, also where the disk has room: here the file-size limit set
// for the user (ulimit -f) is used up, in a child process set up as the
// programs set up their own. The status says so, never a fault of the input;
// so does a write that passes the limit as it is written.
TEST(Frame, AFileThatCannotBeWrittenOutFailsTheCall) {
  ScratchDir scratch;
  const std::string line_format = "('" + std::string(99, '7') + "')";
  const struct {
    const char* what;
    rlim_t limit;
    std::function<void()> body;
  } cases[] = {
      {"the unit left open", 0, [] { open(1, "OUT.RSL"), write(1, "('SHORT')"); }},
      {"the unit closed by the body", 0, [] { open(1, "OUT.RSL"), write(1, "('SHORT')"), close(1); }},
      {"the limit passed as lines are written", 1024,
       [&] {
         open(1, "OUT.RSL");
         for (int i = 0; i < 100; ++i) write(1, line_format);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(platform::limit_testing::UnderFileSizeLimit(c.limit, [&] {
                ::testing::internal::CaptureStderr();
                const int status = run_call(c.body);
                ::testing::internal::GetCapturedStderr();
                return std::to_string(status);
              }),
              std::to_string(kFileTooLarge));
  }
}

}  // namespace
}  // namespace solver
