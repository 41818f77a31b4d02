/*
 * Implements the call frame. stop, fatal and write_fault abandon a call by throwing private signal
 * types, and run_call maps each one to a Status. An enabled floating-point trap raises SIGFPE,
 * whose handler jumps back to run_call's sigsetjmp point, giving kFloatFault. run_call saves and
 * restores the caller's floating-point environment, SIGFPE handler and outer jump point, so calls
 * can nest.
 */
#include "frame.h"

#include <csetjmp>
#include <csignal>
#include <cfenv>
#include <cstdio>
#include <exception>

#include "platform/file_io.h"
#include "textfile.h"

namespace solver {
namespace {

struct StopSignal {};
struct InputErrorSignal {};
// A limit of the machine that a write met: the call's status.
struct LimitSignal {
  Status status;
};

sigjmp_buf* g_fault_jump = nullptr;

extern "C" void on_float_fault(int) {
  // With no run_call active, the fault gets the default action by re-raising it.
  if (g_fault_jump) siglongjmp(*g_fault_jump, 1);
  std::signal(SIGFPE, SIG_DFL);
  std::raise(SIGFPE);
}

// Inexact and underflow stay untrapped.
constexpr int kTraps = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

}  // namespace

void stop() {
  std::fputs("Stop - Program terminated.\n", stdout);
  std::fflush(stdout);
  throw StopSignal{};
}

void fatal(const std::string& what) {
  std::fprintf(stderr, "fatal input error: %s\n", what.c_str());
  std::fflush(stderr);
  throw InputErrorSignal{};
}

void write_fault(const std::string& what, int error) {
  const bool no_space = platform::NoSpace(error);
  // fatal throws, so the lines below run only for a full disk or a size limit.
  if (!no_space && !platform::PastSizeLimit(error)) fatal(what);
  std::fprintf(stderr, "%s: %s\n", no_space ? "no space" : "file too large", what.c_str());
  std::fflush(stderr);
  throw LimitSignal{no_space ? kNoSpace : kFileTooLarge};
}

int run_call(void (*body)(void*), void* context) {
  fenv_t caller_env;
  fegetenv(&caller_env);
  struct sigaction handler {}, caller_handler {};
  handler.sa_handler = on_float_fault;
  sigemptyset(&handler.sa_mask);
  sigaction(SIGFPE, &handler, &caller_handler);

  // Made before the jump point: a fault leaves it whole.
  platform::FolderNames names;
  sigjmp_buf jump;
  sigjmp_buf* outer_jump = g_fault_jump;
  g_fault_jump = &jump;
  // volatile, so its value is defined after a return through siglongjmp.
  volatile int status = kDone;

  // A nonzero mask argument restores the signal mask on the jump, so SIGFPE, blocked while the
  // handler runs, is unblocked again.
  if (sigsetjmp(jump, 1) == 0) {
    feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(kTraps);
    try {
      body(context);
      // Closing inside the try lets a unit that cannot be written out turn a completed call into
      // the status its throw carries.
      close_all();
    } catch (const StopSignal&) {
      status = kStop;
    } catch (const InputErrorSignal&) {
      status = kInputError;
    } catch (const LimitSignal& limit) {
      status = limit.status;
    } catch (const std::exception& e) {
      fedisableexcept(FE_ALL_EXCEPT);
      std::fprintf(stderr, "solver error: %s\n", e.what());
      status = kStop;
    }
  } else {
    status = kFloatFault;
  }

  fedisableexcept(FE_ALL_EXCEPT);
  // What a failed call left open; its faults are no longer reported.
  try {
    // This second close covers units a throw or jump left open; its errors are swallowed so the
    // status already set stands.
    close_all();
  } catch (...) {
  }
  g_fault_jump = outer_jump;
  sigaction(SIGFPE, &caller_handler, nullptr);
  fesetenv(&caller_env);
  return status;
}

}  // namespace solver
