// 求解 where the folder's exchange lock cannot be had: refused before an
// exchange file is written, with the message of what holds or stands under
// the lock's name and what the user can do about it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/exchange_lock_testing.h"
#include "topics/frame/frame_calc.h"
#include "topics/frame/test_support.h"
#include "topics/kit/calculation_refusal.h"

namespace frame {
namespace {

namespace fs = std::filesystem;
using Cause = platform::FolderRefusal::Cause;
using Remedy = platform::FolderRefusal::Remedy;

class ExchangeRefusal : public testing::FrameOutsideTest {
 protected:
  // Presses 求解 and expects the refusal, nothing written in the folder or
  // outside it.
  void ExpectRefused(Stiff_Frame& f, const std::string& what, const platform::FolderRefusal& why) {
    SCOPED_TRACE(what);
    services.boxes.clear();
    f.Cal_Com->Press();
    EXPECT_EQ(services.LastPrompt(), kit::FolderRefusalText(why));
    EXPECT_EQ(Model.ResultsReady, 0);
    EXPECT_FALSE(fs::exists(kFrameInput));
    EXPECT_FALSE(fs::exists(outside_ / "lock") && fs::file_size(outside_ / "lock") != 0);
    EXPECT_EQ(fs::exists(outside_ / "lock"), what == "a link to a file") << "made outside";
  }
};

TEST_F(ExchangeRefusal, NoLockFileUnderItsName) {
  Stiff_Frame& f = Editor();
  // The user's own entries in the user's own folder: never removed for the
  // lock, so removing them is the user's to do.
  for (const platform::lock_testing::Blocker& b : platform::lock_testing::Blockers()) {
    b.make(outside_);
    ExpectRefused(f, b.what, {Cause::kNotAFile, "exchange.lock", b.type, Remedy::kRemove});
    fs::remove_all("exchange.lock");
    fs::remove_all(outside_ / "lock");
  }
  services.boxes.clear();
  f.Cal_Com->Press();
  EXPECT_EQ(services.LastPrompt(), "计算完毕!");
}

// Refused once the lock's wait (shortened here) is over.
TEST_F(ExchangeRefusal, ALockAnotherProcessKeeps) {
  Stiff_Frame& f = Editor();
  {
    const platform::lock_testing::ScopedWait wait(std::chrono::milliseconds(200));
    platform::lock_testing::ForeignHold other;
    ASSERT_TRUE(other.holding());
    const auto start = std::chrono::steady_clock::now();
    ExpectRefused(f, "held by another process", {Cause::kLockHeld, "exchange.lock", S_IFREG, Remedy::kWait});
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200)) << "the hold awaited";
  }
  // Its holder killed, the lock is free at once: had at the first try.
  const platform::lock_testing::ScopedWait no_wait(std::chrono::milliseconds(0));
  services.boxes.clear();
  f.Cal_Com->Press();
  EXPECT_EQ(services.LastPrompt(), "计算完毕!");
}

}  // namespace
}  // namespace frame
