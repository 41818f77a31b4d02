#include "platform/exchange_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/exchange_lock_testing.h"
#include "platform/runtime_error.h"
#include "platform/shared_folder_testing.h"
#include "platform/small_disk_testing.h"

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

  // A folder where the lock file cannot be made, since it was removed while
  // the process works in it: no hold, for that reason, not for a folder that
  // cannot be written.
  fs::create_directories(dir_ / "gone");
  fs::current_path(dir_ / "gone");
  fs::remove(dir_ / "gone");
  ExchangeLock none;
  EXPECT_FALSE(none.held());
  EXPECT_EQ(none.refusal(), (FolderRefusal{FolderRefusal::Cause::kFolderGone, "", 0,
                                           FolderRefusal::Remedy::kSaveAndStartElsewhere}));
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
        EXPECT_EQ(lock.refusal(), (FolderRefusal{FolderRefusal::Cause::kOtherUser, "exchange.lock", S_IFREG,
                                                 FolderRefusal::Remedy::kAskOwner}));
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

// Refused before the wait would end: the name is never polled. What stands
// is the user's own, which the user may remove.
TEST_F(ExchangeLockRefusalTest, NoHoldAtOnceWhereTheNameIsNoRegularFile) {
  for (const lock_testing::Blocker& b : lock_testing::Blockers()) {
    b.make(outside_);
    const std::string outside_before = Listing(outside_);
    const auto start = std::chrono::steady_clock::now();
    {
      const ExchangeLock lock;
      EXPECT_FALSE(lock.held()) << b.what;
      EXPECT_EQ(lock.refusal(), (FolderRefusal{FolderRefusal::Cause::kNotAFile, "exchange.lock", b.type,
                                               FolderRefusal::Remedy::kRemove}))
          << b.what;
    }
    EXPECT_LT(Since(start), 5) << b.what;
    EXPECT_EQ(Listing(outside_), outside_before) << b.what << ": nothing made or written outside";
    fs::remove_all("exchange.lock");
    for (const auto& e : fs::directory_iterator(outside_)) fs::remove_all(e.path());
  }
}

// Whose entry stands under the lock's name, or what keeps it from being
// made, and what the user can do: another user's entry of any kind in a
// sticky folder (the user may neither remove nor open it) is theirs to
// remove; in the user's own folder it is the user's to remove (or rename, a
// folder of theirs), as the user's own is, once the user's own folder is
// made writable where it is not; in a folder neither may change, a folder of
// one's own is the remedy. Nothing under the name is ever removed for the
// lock, so a folder made writable alone resolves nothing that stands.
TEST_F(ExchangeLockRefusalTest, TheRefusalSaysWhoseEntryKeepsTheLockAndWhatResolvesIt) {
  using shared_testing::kOther;
  using shared_testing::kUser;
  using Cause = FolderRefusal::Cause;
  using Remedy = FolderRefusal::Remedy;
  static constexpr const char* kLock = "exchange.lock";
  const auto nothing = [] { return true; };
  const auto folder = [] { return ::mkdir(kLock, 0755) == 0; };
  const auto fifo = [] { return ::mkfifo(kLock, 0666) == 0; };
  const auto link = [&] { return ::symlink((outside_ / "lock").c_str(), kLock) == 0; };
  const auto file = [](mode_t mode) {
    return [mode] {
      const int fd = ::open(kLock, O_WRONLY | O_CREAT | O_EXCL, mode);
      return fd >= 0 && ::close(fd) == 0 && ::chmod(kLock, mode) == 0;
    };
  };
  struct Row {
    const char* what;
    uid_t folder_owner;  // kUser: the user's own folder
    mode_t folder_mode;
    uid_t planter;  // who puts the entry under the name
    std::function<bool()> plant;
    FolderRefusal refusal;
  };
  const Row rows[] = {
      {"another user's folder, sticky folder", 0, 01777, kOther, folder,
       {Cause::kOtherUser, kLock, S_IFDIR, Remedy::kAskOwner}},
      {"another user's FIFO, sticky folder", 0, 01777, kOther, fifo,
       {Cause::kOtherUser, kLock, S_IFIFO, Remedy::kAskOwner}},
      {"another user's link, sticky folder", 0, 01777, kOther, link,
       {Cause::kOtherUser, kLock, S_IFLNK, Remedy::kAskOwner}},
      {"another user's file of mode 0600, sticky folder", 0, 01777, kOther, file(0600),
       {Cause::kOtherUser, kLock, S_IFREG, Remedy::kAskOwner}},
      {"another user's FIFO, the user's own folder", kUser, 0755, kOther, fifo,
       {Cause::kOtherUser, kLock, S_IFIFO, Remedy::kRemove}},
      {"another user's link, the user's own folder", kUser, 0755, kOther, link,
       {Cause::kOtherUser, kLock, S_IFLNK, Remedy::kRemove}},
      {"another user's file of mode 0600, the user's own folder", kUser, 0755, kOther, file(0600),
       {Cause::kOtherUser, kLock, S_IFREG, Remedy::kRemove}},
      {"another user's empty folder, the user's own folder", kUser, 0755, kOther, folder,
       {Cause::kOtherUser, kLock, S_IFDIR, Remedy::kRename}},
      {"another user's folder, the user's own sticky folder", kUser, 01777, kOther, folder,
       {Cause::kOtherUser, kLock, S_IFDIR, Remedy::kRename}},
      {"another user's file of mode 0600, the user's own folder made read-only", kUser, 0555, kOther, file(0600),
       {Cause::kOtherUser, kLock, S_IFREG, Remedy::kAllowWritingAndRemove}},
      {"another user's file of mode 0600, a folder of root's neither may write", 0, 0755, kOther, file(0600),
       {Cause::kOtherUser, kLock, S_IFREG, Remedy::kOwnFolder}},
      {"the user's own file of mode 000", kUser, 0755, kUser, file(0),
       {Cause::kReadOnly, kLock, S_IFREG, Remedy::kRemove}},
      {"the user's own FIFO", kUser, 0755, kUser, fifo, {Cause::kNotAFile, kLock, S_IFIFO, Remedy::kRemove}},
      {"the user's own folder", kUser, 0755, kUser, folder, {Cause::kNotAFile, kLock, S_IFDIR, Remedy::kRemove}},
      {"nothing, the user's own folder made read-only", kUser, 0555, kUser, nothing,
       {Cause::kReadOnly, kLock, 0, Remedy::kAllowWriting}},
      {"the user's own folder, in the user's own folder made read-only", kUser, 0555, kUser, folder,
       {Cause::kNotAFile, kLock, S_IFDIR, Remedy::kAllowWritingAndRemove}},
      {"the user's own file of mode 000, in the user's own folder made read-only", kUser, 0555, kUser, file(0),
       {Cause::kReadOnly, kLock, S_IFREG, Remedy::kAllowWritingAndRemove}},
  };
  const fs::path dir = dir_ / "folder";
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    if ((r.folder_owner != kUser || r.planter != kUser) && !shared_testing::Root()) continue;
    fs::create_directory(dir);
    if (shared_testing::Root()) {
      ASSERT_EQ(::chown(dir.c_str(), r.folder_owner, r.folder_owner), 0);
    }
    shared_testing::SetMode(dir, r.folder_mode | 0777);
    {
      const shared_testing::InFolder in(dir);
      ASSERT_TRUE(shared_testing::As(r.planter, r.plant));
      shared_testing::SetMode(dir, r.folder_mode);
      shared_testing::ActingAs user(kUser);
      const ExchangeLock lock(std::chrono::milliseconds(0));
      EXPECT_FALSE(lock.held());
      EXPECT_EQ(lock.refusal(), r.refusal);
    }
    shared_testing::SetMode(dir, 0755);
    fs::remove_all(dir);
  }
}

// A disk with no entry left for the lock file: no hold, for want of room;
// the hold is had once an entry is freed.
TEST_F(ExchangeLockRefusalTest, NoHoldOnADiskWithNoEntryLeftUntilOneIsFreed) {
  using shared_testing::kUser;
  disk_testing::SmallDisk disk(dir_ / "disk", 4 * disk_testing::kPage, kUser, 0755, 8);
  if (!disk.mounted()) GTEST_SKIP() << "a disk of its own needs root";
  ASSERT_TRUE(disk.FillEntries());
  const shared_testing::InFolder in(dir_ / "disk");
  {
    shared_testing::ActingAs user(kUser);
    const ExchangeLock lock(std::chrono::milliseconds(0));
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.refusal(),
              (FolderRefusal{FolderRefusal::Cause::kNoSpace, "", 0, FolderRefusal::Remedy::kFreeSpace}));
  }
  EXPECT_FALSE(fs::exists("exchange.lock"));
  disk.Free();
  shared_testing::ActingAs user(kUser);
  const ExchangeLock lock(std::chrono::milliseconds(0));
  EXPECT_TRUE(lock.held());
  EXPECT_EQ(lock.refusal(), std::nullopt);
}

// A calculation that failed under the hold: a full disk when its fault says
// so (a writer of the program's, or a solver's status), whatever stands in
// the folder; for any other fault, what the folder shows, if anything.
TEST_F(ExchangeLockRefusalTest, ACalculationFailedForWantOfRoomIsRefusedSo) {
  using Cause = FolderRefusal::Cause;
  using Remedy = FolderRefusal::Remedy;
  fs::create_directory("kr403b.rsl");
  const RuntimeError full(kDiskFull, "磁盘已满: kr403.dat"), io(57, "设备 I/O 错误: kr403.dat");
  const RuntimeError overflow(6, "溢出");
  const std::runtime_error other("stop");
  const FolderRefusal no_space{Cause::kNoSpace, "", 0, Remedy::kFreeSpace};
  const FolderRefusal folder{Cause::kNotAFile, "kr403b.rsl", S_IFDIR, Remedy::kRemove};
  const std::vector<std::string> blocked = {"kr403.dat", "kr403b.rsl"}, clear = {"kr403.dat"};
  const struct {
    const char* what;
    const std::exception* fault;
    const std::vector<std::string>& names;
    std::optional<FolderRefusal> refusal;
  } rows[] = {
      {"a full disk, a folder under a name", &full, blocked, no_space},
      {"a full disk, nothing in the way", &full, clear, no_space},
      {"another write fault, a folder under a name", &io, blocked, folder},
      {"another write fault, nothing in the way", &io, clear, std::nullopt},
      {"a solver's fault", &overflow, blocked, folder},
      {"a fault of another kind", &other, blocked, folder},
      {"no fault told", nullptr, blocked, folder},
      {"no fault told, nothing in the way", nullptr, clear, std::nullopt},
  };
  {
    const ExchangeLock lock;
    ASSERT_TRUE(lock.held());
    for (const auto& r : rows) EXPECT_EQ(CalculationRefusal(lock, r.names, r.fault), r.refusal) << r.what;
  }
  // Without the hold there was no calculation: the lock's refusal it is.
  lock_testing::ForeignHold other_copy;
  ASSERT_TRUE(other_copy.holding());
  const ExchangeLock lock(std::chrono::milliseconds(0));
  EXPECT_EQ(CalculationRefusal(lock, blocked, &full),
            (FolderRefusal{Cause::kLockHeld, "exchange.lock", S_IFREG, Remedy::kWait}));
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
    EXPECT_EQ(lock.refusal(), (FolderRefusal{FolderRefusal::Cause::kLockHeld, "exchange.lock", S_IFREG,
                                             FolderRefusal::Remedy::kWait}));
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
