// Entry frame shared by every solver library: status codes, stop and fatal
// input errors, floating-point fault trapping for the length of one call.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

namespace solver {

enum Status : int {
  kDone = 0,          // the call did its work
  kStop = 1,          // the library met a case it does not handle ("stop")
  kInputError = 2,    // fatal input error: unreadable file, end of file, bad value
  kFloatFault = 3,    // invalid operation, division by zero or overflow
  kNoSpace = 4,       // a file could not be made or written: the disk, or the user's quota, is full
  kFileTooLarge = 5,  // a file could not be written: it passed the file-size limit set for the user
};

// Runs the body of one exported routine. Enables the traps for invalid
// operation, division by zero and overflow, turns a stop, a fatal input error,
// a full disk, a file past the size limit or a floating-point fault into its
// status, closes every open
// unit on every way out (a unit that cannot be written out fails a call that
// did its work) and restores the caller's floating-point environment and
// SIGFPE handler. The files of one call are made with one walk of their folder
// (platform::FolderNames). Never ends the process.
int run_call(void (*body)(void*), void* context);

template <class F>
int run_call(F&& body) {
  using Fn = std::remove_reference_t<F>;
  return run_call([](void* p) { (*static_cast<Fn*>(p))(); },
                  const_cast<void*>(static_cast<const void*>(&body)));
}

// Writes "Stop - Program terminated." to standard output and abandons the
// call with status kStop. Files written so far are kept.
[[noreturn]] void stop();

// Writes a one-line message to standard error and abandons the call with
// status kInputError.
[[noreturn]] void fatal(const std::string& what);

// A file that could not be made or written, failing with `error` (an errno):
// abandons the call with status kNoSpace where the disk or the quota is full,
// kFileTooLarge where the file passed the file-size limit (EFBIG, with
// SIGXFSZ ignored, as the programs ignore it), else as fatal does.
[[noreturn]] void write_fault(const std::string& what, int error);

}  // namespace solver

// Marks the one routine a solver library exports.
#define SOLVER_EXPORT extern "C" __attribute__((visibility("default")))
