// The one run-time error of the programs: a number and a text. A handler that
// traps errors catches it; one that escapes an event handler is shown in a
// "运行错误" box and the program goes on.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The number of the error a write raises when the disk, or the user's quota
// on it, is full.
inline constexpr int kDiskFull = 61;

// The number of the error a write raises when it passes the file-size limit
// set for the user (ulimit -f).
inline constexpr int kFileTooLarge = 60;

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, const std::string& text) : std::runtime_error(text), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

}  // namespace platform
