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

std::atomic<std::chrono::milliseconds::rep> default_wait{ExchangeLock::kWait.count()};

// The folder's lock file, opened for the hold; -1 where the name is anything
// but a regular file or cannot be opened. A file the user may only read still
// takes a hold.
int OpenLockFile() {
  const char* name = "exchange.lock";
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

}  // namespace

std::chrono::milliseconds ExchangeLock::DefaultWait() { return std::chrono::milliseconds(default_wait.load()); }

void ExchangeLock::SetDefaultWait(std::chrono::milliseconds wait) { default_wait.store(wait.count()); }

ExchangeLock::ExchangeLock(std::chrono::milliseconds wait) {
  const int fd = OpenLockFile();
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
  ::close(fd);
}

ExchangeLock::~ExchangeLock() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
}

}  // namespace platform
