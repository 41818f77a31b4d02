#include "exchange_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

namespace platform {

namespace {

constexpr const char* kLockName = "exchange.lock";

std::atomic<std::chrono::milliseconds::rep> default_wait{ExchangeLock::kWait.count()};

// The folder's lock file, opened for the hold; -1 where the name is anything
// but a regular file or cannot be opened. A file the user may only read still
// takes a hold.
int OpenLockFile() {
  const char* name = kLockName;
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(name, O_RDWR | O_CREAT | kFlags, 0666);
  if (fd < 0 && errno != ELOOP) fd = ::open(name, O_RDONLY | kFlags);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Why the lock file could not be opened for a hold.
FolderRefusal LockFileRefusal() {
  using Cause = FolderRefusal::Cause;
  struct stat st;
  if (::lstat(kLockName, &st) != 0) return {Cause::kReadOnly, kLockName};
  const mode_t type = st.st_mode & S_IFMT;
  if (!S_ISREG(st.st_mode)) return {Cause::kNotAFile, kLockName, type};
  if (st.st_uid != ::geteuid()) return {Cause::kOtherUser, kLockName, type};
  return {Cause::kReadOnly, kLockName, type};
}

}  // namespace

std::chrono::milliseconds ExchangeLock::DefaultWait() { return std::chrono::milliseconds(default_wait.load()); }

void ExchangeLock::SetDefaultWait(std::chrono::milliseconds wait) { default_wait.store(wait.count()); }

ExchangeLock::ExchangeLock(std::chrono::milliseconds wait) {
  const int fd = OpenLockFile();
  if (fd < 0) {
    refusal_ = LockFileRefusal();
    return;
  }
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
  refusal_ = FolderRefusal{FolderRefusal::Cause::kLockHeld, kLockName, S_IFREG};
  ::close(fd);
}

ExchangeLock::~ExchangeLock() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
}

std::optional<FolderRefusal> CalculationRefusal(const ExchangeLock& lock, const std::vector<std::string>& names) {
  return lock.held() ? FindFolderRefusal(names) : lock.refusal();
}

}  // namespace platform
