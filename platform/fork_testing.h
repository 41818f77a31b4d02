// Test helper: a fork for a child that runs more of this process's code, taken
// once the process runs on one thread, so that no lock another thread held at
// the fork stays taken for good in the child.
#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <thread>

#ifdef QT_CORE_LIB
#include <QThreadPool>
#endif

namespace platform::fork_testing {

// The threads of this process.
inline long ThreadCount() {
  std::error_code ec;
  const std::filesystem::directory_iterator tasks("/proc/self/task", ec);
  return ec ? 1 : static_cast<long>(std::distance(tasks, std::filesystem::directory_iterator()));
}

// fork(), once Qt's pool has ended its threads (on which Qt fills a large
// picture) and they have left: the pool's wait returns before a thread has
// quite gone. A thread that stays past the bound is forked with.
inline pid_t ForkAlone() {
#ifdef QT_CORE_LIB
  QThreadPool::globalInstance()->waitForDone();
#endif
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (ThreadCount() > 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return ::fork();
}

}  // namespace platform::fork_testing
