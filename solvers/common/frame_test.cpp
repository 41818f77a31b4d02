#include "frame.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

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

}  // namespace
}  // namespace solver
