// The one routine the library exports.
#include "frame.h"
#include "kr403.h"

SOLVER_EXPORT int Kr403(void) { return kr403::solve_files(); }
