// Calling a solver library's routine by the file name and entry name the
// programs declare ("KR40.DLL", "_KR40@46"). A library or routine that cannot
// be found raises RuntimeError 53 or 453 at the call. A routine that does not
// finish its work raises a RuntimeError in the caller, which its error trap
// handles: 5 for a stop, 62 for a fatal input error, 6 for a floating-point
// fault. The program never ends because of a solver.
#pragma once

#include <functional>
#include <string_view>

#include "platform/loader.h"

namespace platform {

// The routine's address; RuntimeError 53 / 453 when it cannot be bound.
void* BindSolverRoutine(std::string_view file_name, std::string_view routine);

// For tests: `seam` runs as a routine is bound, after a program wrote the
// routine's input and before the call (given false), and as its status is
// checked, after the routine wrote its results and before the program reads
// them (given true). An empty function removes it.
void SetSolverCallSeamForTesting(std::function<void(bool returned)> seam);

// Acts on the status a solver routine returned (0 done, 1 stop, 2 fatal input
// error, 3 floating-point fault, 4 no room on the disk: RuntimeError
// kDiskFull, 5 a file past the file-size limit: RuntimeError kFileTooLarge).
void CheckSolverStatus(int status, std::string_view file_name);

// Calls the routine with the given arguments (values and addresses as the
// routine takes them) and acts on its status.
template <class... Args>
void CallSolver(std::string_view file_name, std::string_view routine, Args... args) {
  using Fn = int(Args...);
  auto* fn = reinterpret_cast<Fn*>(BindSolverRoutine(file_name, routine));
  CheckSolverStatus(fn(args...), file_name);
}

}  // namespace platform
