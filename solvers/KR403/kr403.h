// KR403's routine, for the exported entry and for tests in the same process.
#pragma once

namespace kr403 {

// One call: reads KR403.DAT, writes the report KR403A.RSL and the results
// KR403B.RSL; the status of solver::run_call.
int solve_files();

// The band columns in use (the half-bandwidth with the diagonal) of the last
// call that got past the member ends.
int band_columns();

}  // namespace kr403
