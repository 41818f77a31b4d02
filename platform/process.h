// What every program of the suite sets up for its process before anything
// else runs: a limit of the machine makes a call fail and say so, never ends
// the program.
#pragma once

namespace platform {

// Ignores SIGXFSZ, so that a write past the file-size limit set for the user
// (ulimit -f) fails with EFBIG, and the writer says so, where the signal's
// default action would end the process at once. RunProgram calls it first;
// a test that runs a program's code in a child process calls it too.
void SetUpProcess();

}  // namespace platform
