#include "exchange_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "platform/runtime_error.h"

namespace platform {

namespace {

std::atomic<std::chrono::milliseconds::rep> default_wait{ExchangeLock::kWait.count()};

// The folder's lock file, opened for the hold; -1 where the name is anything
// but a regular file or cannot be opened, with `create_error` the errno of
// the attempt to make it. A file the user may only read still takes a hold.
int OpenLockFile(int& create_error) {
  const char* name = kLockName;
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(name, O_RDWR | O_CREAT | kFlags, 0666);
  create_error = fd < 0 ? errno : 0;
  if (fd < 0 && errno != ELOOP) fd = ::open(name, O_RDONLY | kFlags);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Why the lock file could not be opened for a hold. Nothing that stands
// under its name is ever removed for it: a hold is kept on the file. Nothing
// when the folder shows no cause: what stood there is gone since.
std::optional<FolderRefusal> LockFileRefusal(int create_error) {
  using Cause = FolderRefusal::Cause;
  struct stat st;
  if (::lstat(kLockName, &st) != 0) return NotMadeRefusal(kLockName, create_error);
  return EntryRefusal(S_ISREG(st.st_mode) ? Cause::kReadOnly : Cause::kNotAFile, kLockName, st, false);
}

// How often the lock file is tried, while what kept it from being opened is
// gone each time it is looked at.
constexpr int kOpenTries = 3;

}  // namespace

std::chrono::milliseconds ExchangeLock::DefaultWait() { return std::chrono::milliseconds(default_wait.load()); }

void ExchangeLock::SetDefaultWait(std::chrono::milliseconds wait) { default_wait.store(wait.count()); }

ExchangeLock::ExchangeLock(std::chrono::milliseconds wait) {
  int fd = -1;
  for (int tries = 0; fd < 0 && tries < kOpenTries; ++tries) {
    int create_error = 0;
    fd = OpenLockFile(create_error);
    if (fd < 0) refusal_ = LockFileRefusal(create_error);
    if (refusal_) return;
  }
  if (fd < 0) return;
  // Polled rather than blocked on, so that the wait has an end.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return;
    }
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  refusal_ = FolderRefusal{FolderRefusal::Cause::kLockHeld, kLockName, S_IFREG, FolderRefusal::Remedy::kWait};
  ::close(fd);
}

ExchangeLock::~ExchangeLock() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
}

std::optional<FolderRefusal> CalculationRefusal(const ExchangeLock& lock, const std::vector<std::string>& names,
                                               const std::exception* fault) {
  if (!lock.held()) return lock.refusal();
  const auto* error = dynamic_cast<const RuntimeError*>(fault);
  if (error && error->number() == kDiskFull) return NoSpaceRefusal();
  if (error && error->number() == kFileTooLarge) return FileTooLargeRefusal();
  return FindFolderRefusal(names);
}

}  // namespace platform
