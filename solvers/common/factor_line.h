// The last line of each fatigue library's results file.
#pragma once

#include "textfile.h"

namespace fatigue {

// The working safety factor once more, after the lines the results held
// before, in E16.9: nine significant digits read back as the very single
// computed, where the F field above keeps four decimals. The shaft fatigue
// program judges the shaft by this line.
inline void write_factor_line(int results_unit, float factor) {
  solver::write(results_unit, "(E16.9)", {solver::Double{factor}});
}

}  // namespace fatigue
