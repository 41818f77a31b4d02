// Test helpers of the exchange lock: what may stand under "exchange.lock" in
// place of a lock file, another process that keeps the hold, a wait of the
// test's own for locks made without one, and a refusal as a failed test
// shows it.
#pragma once

#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "platform/exchange_lock.h"

namespace platform {

// A refusal by the names of its cause, type and remedy.
inline void PrintTo(const FolderRefusal& r, std::ostream* os) {
  static const char* const kCauses[] = {"kOtherUser",  "kNotAFile",   "kSecondName", "kOtherSpelling",
                                        "kReadOnly",   "kUnlistable", "kNoSpace",    "kLockHeld",
                                        "kFileTooLarge", "kFolderGone"};
  static const char* const kRemedies[] = {"kRemove",         "kAskOwner",  "kAllowWriting",
                                          "kAllowWritingAndRemove", "kAllowListing", "kOwnFolder",
                                          "kFreeSpace",      "kWait",      "kRename",
                                          "kAllowWritingAndRename", "kRaiseSizeLimit", "kSaveAndStartElsewhere"};
  const char* type = r.type == 0          ? "0"
                     : r.type == S_IFREG  ? "S_IFREG"
                     : r.type == S_IFDIR  ? "S_IFDIR"
                     : r.type == S_IFLNK  ? "S_IFLNK"
                     : r.type == S_IFIFO  ? "S_IFIFO"
                     : r.type == S_IFSOCK ? "S_IFSOCK"
                                          : "another type";
  *os << "{" << kCauses[static_cast<int>(r.cause)] << ", \"" << r.entry << "\", " << type << ", "
      << kRemedies[static_cast<int>(r.remedy)] << "}";
}

}  // namespace platform

namespace platform::lock_testing {

// One entry under the lock's name that gives no hold, made in the current
// folder; a link points into `outside`.
struct Blocker {
  const char* what;
  std::function<void(const std::filesystem::path& outside)> make;
  mode_t type;  // of the entry made
};

inline std::vector<Blocker> Blockers() {
  namespace fs = std::filesystem;
  return {
      {"a dangling link", [](const fs::path& outside) { fs::create_symlink(outside / "lock", "exchange.lock"); },
       S_IFLNK},
      {"a link to a file",
       [](const fs::path& outside) {
         const int fd = ::open((outside / "lock").c_str(), O_WRONLY | O_CREAT, 0666);
         ::close(fd);
         fs::create_symlink(outside / "lock", "exchange.lock");
       },
       S_IFLNK},
      {"a FIFO the user may read, not write", [](const fs::path&) { ::mkfifo("exchange.lock", 0444); }, S_IFIFO},
      {"a directory", [](const fs::path&) { fs::create_directory("exchange.lock"); }, S_IFDIR},
  };
}

// Another process that holds the current folder's lock from its start until
// it is killed, with this object or its parent at the latest; given
// `seconds`, it lets go after them.
class ForeignHold {
 public:
  explicit ForeignHold(unsigned seconds = 0) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) _exit(1);
      const int fd = ::open("exchange.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0) _exit(1);
      (void)!::write(ready[1], "", 1);
      while (seconds == 0) ::pause();
      ::sleep(seconds);
      _exit(0);
    }
    ::close(ready[1]);
    char c;
    holding_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
  }
  ~ForeignHold() { Kill(); }
  ForeignHold(const ForeignHold&) = delete;
  ForeignHold& operator=(const ForeignHold&) = delete;

  bool holding() const { return holding_; }
  // Kills the holder as a crash would, and reaps it.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool holding_ = false;
};

// Locks made without a wait wait `wait` while this object lives.
class ScopedWait {
 public:
  explicit ScopedWait(std::chrono::milliseconds wait) : before_(ExchangeLock::DefaultWait()) {
    ExchangeLock::SetDefaultWait(wait);
  }
  ~ScopedWait() { ExchangeLock::SetDefaultWait(before_); }
  ScopedWait(const ScopedWait&) = delete;
  ScopedWait& operator=(const ScopedWait&) = delete;

 private:
  std::chrono::milliseconds before_;
};

}  // namespace platform::lock_testing
