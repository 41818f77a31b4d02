#include "platform/exchange_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/exchange_lock_testing.h"
#include "platform/shared_folder_testing.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class ExchangeLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("exchange_lock_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  fs::path home_, dir_;
};

// Writes its own id into the shared file and reads it back, 200 times; the
// number of times it had no hold or read another's. The other's hold is
// awaited long enough for a loaded machine.
int Exchanges(const std::string& id) {
  int foreign = 0;
  for (int i = 0; i < 200; ++i) {
    ExchangeLock lock(std::chrono::seconds(60));
    if (!lock.held()) ++foreign;
    std::ofstream("shared.dat", std::ios::trunc) << id << i;
    ::usleep(100);
    std::string back;
    std::ifstream("shared.dat") >> back;
    if (back != id + std::to_string(i)) ++foreign;
  }
  return foreign;
}

TEST_F(ExchangeLockTest, TwoProcessesNeverReadEachOthersFiles) {
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) _Exit(Exchanges(c ? "b" : "a") == 0 ? 0 : 1);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_TRUE(fs::exists(dir_ / "exchange.lock"));
}

TEST_F(ExchangeLockTest, HeldWhereTheFileCanBeMadeAndNotWhereItCannot) {
  {
    ExchangeLock lock;
    EXPECT_TRUE(lock.held());
    EXPECT_EQ(lock.refusal(), std::nullopt);
  }
  ExchangeLock again;
  EXPECT_TRUE(again.held());

  // A folder where the lock file cannot be made: no hold, for that reason.
  fs::create_directories(dir_ / "gone");
  fs::current_path(dir_ / "gone");
  fs::remove(dir_ / "gone");
  ExchangeLock none;
  EXPECT_FALSE(none.held());
  EXPECT_EQ(none.refusal(), (FolderRefusal{FolderRefusal::Cause::kReadOnly, "exchange.lock", 0}));
}

// Another user's lock file the user may not open, in a sticky folder: no
// hold, for that reason; one the user may read gives the hold.
TEST_F(ExchangeLockTest, AnotherUsersLockFileGivesAHoldWhenTheUserMayReadIt) {
  if (!shared_testing::Root()) GTEST_SKIP() << "acting as two users needs root";
  shared_testing::SetMode(dir_, 01777);
  for (const mode_t mode : {0600, 0644}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(shared_testing::InChildAs(shared_testing::kOther, [&] {
      const int fd = ::open("exchange.lock", O_WRONLY | O_CREAT | O_EXCL, mode);
      return fd >= 0 && ::close(fd) == 0;
    }));
    {
      shared_testing::ActingAs user(shared_testing::kUser);
      const ExchangeLock lock(std::chrono::milliseconds(0));
      EXPECT_EQ(lock.held(), mode == 0644);
      if (mode == 0600) {
        EXPECT_EQ(lock.refusal(), (FolderRefusal{FolderRefusal::Cause::kOtherUser, "exchange.lock", S_IFREG}));
      }
    }
    fs::remove("exchange.lock");
  }
  shared_testing::SetMode(dir_, 0755);
}

// Seconds since `start`.
double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The names and sizes of a folder's entries.
std::string Listing(const fs::path& dir) {
  std::string s;
  for (const auto& e : fs::directory_iterator(dir))
    s += e.path().filename().string() + ":" + std::to_string(e.is_regular_file() ? e.file_size() : 0) + " ";
  return s;
}

class ExchangeLockRefusalTest : public ExchangeLockTest {
 protected:
  void SetUp() override {
    ExchangeLockTest::SetUp();
    outside_ = dir_.string() + "_outside";
    fs::remove_all(outside_);
    fs::create_directories(outside_);
  }
  void TearDown() override {
    ExchangeLockTest::TearDown();
    fs::remove_all(outside_);
  }
  fs::path outside_;
};

// Refused before the wait would end: the name is never polled.
TEST_F(ExchangeLockRefusalTest, NoHoldAtOnceWhereTheNameIsNoRegularFile) {
  for (const lock_testing::Blocker& b : lock_testing::Blockers()) {
    b.make(outside_);
    const std::string outside_before = Listing(outside_);
    const auto start = std::chrono::steady_clock::now();
    {
      const ExchangeLock lock;
      EXPECT_FALSE(lock.held()) << b.what;
      EXPECT_EQ(lock.refusal(), (FolderRefusal{FolderRefusal::Cause::kNotAFile, "exchange.lock", b.type})) << b.what;
    }
    EXPECT_LT(Since(start), 5) << b.what;
    EXPECT_EQ(Listing(outside_), outside_before) << b.what << ": nothing made or written outside";
    fs::remove_all("exchange.lock");
    for (const auto& e : fs::directory_iterator(outside_)) fs::remove_all(e.path());
  }
}

// Another process keeps its hold: the wait ends after 5 s without one (the
// upper bound leaves room for a loaded machine). One that lets go within the
// wait gives the hold then, not at the wait's end.
TEST_F(ExchangeLockRefusalTest, AHoldKeptByAnotherProcessIsAwaitedFiveSecondsAtMost) {
  {
    lock_testing::ForeignHold other;
    ASSERT_TRUE(other.holding());
    const auto start = std::chrono::steady_clock::now();
    const ExchangeLock lock;
    const double waited = Since(start);
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.refusal(), (FolderRefusal{FolderRefusal::Cause::kLockHeld, "exchange.lock", S_IFREG}));
    EXPECT_GE(waited, 5);
    EXPECT_LT(waited, 5 + 30);
  }
  lock_testing::ForeignHold brief(1);
  ASSERT_TRUE(brief.holding());
  const auto start = std::chrono::steady_clock::now();
  const ExchangeLock lock(std::chrono::seconds(30));
  EXPECT_TRUE(lock.held());
  EXPECT_LT(Since(start), 30);
}

// Free once its holder is gone: had at the first try.
TEST_F(ExchangeLockRefusalTest, TheHoldOfAKilledProcessNeverBlocks) {
  lock_testing::ForeignHold other;
  ASSERT_TRUE(other.holding());
  EXPECT_FALSE(ExchangeLock(std::chrono::milliseconds(0)).held());
  other.Kill();
  EXPECT_TRUE(ExchangeLock(std::chrono::milliseconds(0)).held());
}

}  // namespace
}  // namespace platform
