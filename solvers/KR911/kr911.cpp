// KR911: fatigue check of a stepped round shaft under alternating torsion.
// Reads "^kr911t.dat", writes the report "kr911.DAT" and the results
// "kr911t.DAT" (maximum and minimum stress, Nt, required factor, and Nt to
// its last digit).

#include "factor_line.h"
#include "fatigue_tables.h"
#include "frame.h"
#include "textfile.h"
#include "torsion_fatigue.h"

namespace {

int input_unit, report_unit, results_unit;
float D, d, r, t_max, t_min, tau_r, sigma_s, sigma_b, n_required, nt;
int32_t torsion_class, surface_finish;

void kr911_main() {
  input_unit = 60;
  report_unit = 58;
  results_unit = 59;
  // A call that fails leaves no earlier results or report behind.
  solver::discard("kr911t.DAT");
  solver::discard("kr911.DAT");

  solver::open(input_unit, "^kr911t.dat", solver::Dir::Read);
  solver::read_values(input_unit, D, d, r, t_max, t_min, torsion_class, surface_finish, tau_r,
                      sigma_s, sigma_b, n_required);
  solver::open(report_unit, "kr911.DAT", solver::Dir::Write);
  solver::open(results_unit, "kr911t.DAT", solver::Dir::Write);

  fatigue::TORSION_FATIGUE(D, d, r, t_max, t_min, torsion_class, surface_finish, tau_r, sigma_s,
                           sigma_b, nt, {report_unit, results_unit});

  solver::write(results_unit, "(2X,F8.4,/,F8.4)", {nt, n_required});
  fatigue::write_factor_line(results_unit, nt);
  fatigue::write_final_verdict(report_unit, nt, n_required);

  solver::close(results_unit);
  solver::close(report_unit);
  solver::close(input_unit);
}

}  // namespace

SOLVER_EXPORT int KR911(void) { return solver::run_call([] { kr911_main(); }); }
