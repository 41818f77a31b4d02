// An exclusive hold on the exchange files of the current folder. A calculation
// takes it before it writes a solver's input file and keeps it until it has
// read the results, so that two instances of a program in one folder never
// read each other's results. The hold is flock(2) on "exchange.lock", a
// regular file, made when missing. The name is opened without following a
// link and without blocking; a link, a FIFO, a directory, a file that cannot
// be opened, or a hold another process keeps past the wait give no hold, and
// the calculation is refused. A hold ends with its process, however it ends.
#pragma once

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace platform {

// The lock file's name.
inline constexpr const char* kLockName = "exchange.lock";

class ExchangeLock {
 public:
  static constexpr std::chrono::milliseconds kWait{5000};

  // Waits at most `wait` for other processes to let go of the folder's lock;
  // a wait of 0 tries once.
  explicit ExchangeLock(std::chrono::milliseconds wait = DefaultWait());
  ~ExchangeLock();
  ExchangeLock(const ExchangeLock&) = delete;
  ExchangeLock& operator=(const ExchangeLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Why no hold was had: another copy's hold past the wait, or what stands
  // under the lock's name (or why it cannot be made: a folder the user
  // cannot write or that is gone, a full disk); nothing when held, or when
  // the folder shows no cause (an error of the system, or entries that keep
  // coming and going under the name).
  const std::optional<FolderRefusal>& refusal() const { return refusal_; }

  // The wait of a lock made without one: kWait, unless a test set another.
  static std::chrono::milliseconds DefaultWait();
  static void SetDefaultWait(std::chrono::milliseconds wait);

 private:
  int fd_ = -1;
  std::optional<FolderRefusal> refusal_;
};

// Why the folder refused a calculation that did not go through under `lock`,
// failing with `fault`: the lock's refusal when it gave no hold; a full disk
// or quota, or a file past the file-size limit, when the fault says so
// (RuntimeError kDiskFull or kFileTooLarge, from a writer of the program's
// or a solver's status); else what FindFolderRefusal finds
// under the names of the calculation's files. Nothing when the cause lies
// elsewhere (the problem, the solver).
std::optional<FolderRefusal> CalculationRefusal(const ExchangeLock& lock, const std::vector<std::string>& names,
                                               const std::exception* fault = nullptr);

}  // namespace platform
