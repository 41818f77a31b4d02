// A long session on one frame: the program's memory stays flat however many
// times the user calculates and shows the moment diagram.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>

#include "topics/frame/test_support.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count; g++ ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace frame {
namespace {

// Bytes the program holds on the heap.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 m = ::mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

class LongSession : public testing::FrameFormTest {
 protected:
  // The running program keeps no record of its drawing calls.
  void SetUp() override {
    FrameFormTest::SetUp();
    platform::DrawSurface::KeepDrawLog(false);
  }
  void TearDown() override {
    platform::DrawSurface::KeepDrawLog(true);
    FrameFormTest::TearDown();
  }
  // 求解, 弯矩图, 关闭.
  void Round(Stiff_Frame& f) {
    services.boxes.clear();
    f.Cal_Com->Press();
    ASSERT_EQ(services.LastPrompt(), "计算完毕!");
    f.Moment_Com->Press();
    ASSERT_EQ(f.Moment_Com->Caption(), "关闭");
    f.Moment_Com->Press();
    ASSERT_EQ(f.Moment_Com->Caption(), "弯矩图");
  }
};

TEST_F(LongSession, ManyCalculationsAndDiagramsKeepTheMemoryFlat) {
  Stiff_Frame& f = Editor();  // ExampleFrame
  for (int i = 0; i < 5; ++i) Round(f);  // caches filled
  const std::size_t before = HeapInUse();
  constexpr int kRounds = 50;
  for (int i = 0; i < kRounds && !HasFatalFailure(); ++i) Round(f);
  const std::size_t after = HeapInUse();
  const std::size_t growth = after > before ? after - before : 0;
  // At most 1 KB a round; a record of the drawing calls alone took 100 KB
  // here (4 MB on a frame of 20 members).
  EXPECT_LT(growth, std::size_t{kRounds} * 1024) << growth << " bytes over " << kRounds << " rounds";
}

}  // namespace
}  // namespace frame
