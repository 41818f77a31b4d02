// KR91: fatigue check of a stepped round shaft under alternating bending.
// Reads "^kr91t.dat", writes the report "kr91.DAT" and the results
// "kr91t.DAT" (maximum and minimum stress, working safety factor, and that
// factor to its last digit).

#include "bending_fatigue.h"
#include "factor_line.h"
#include "fatigue_tables.h"
#include "frame.h"
#include "textfile.h"

namespace {

int input_unit, report_unit, results_unit;
fatigue::BendingCase b;
float n_required;

void kr91_main() {
  input_unit = 52;
  report_unit = 50;
  results_unit = 51;
  // A call that fails leaves no earlier results or report behind.
  solver::discard("kr91t.DAT");
  solver::discard("kr91.DAT");

  solver::open(input_unit, "^kr91t.dat", solver::Dir::Read);
  solver::read_values(input_unit, b.D, b.d, b.r, b.m_max, b.m_min, n_required, b.sigma_r,
                      b.sigma_s, b.sigma_b);
  solver::read_values(input_unit, b.bending_class, b.surface_finish);
  solver::open(report_unit, "kr91.DAT");
  solver::open(results_unit, "kr91t.DAT");

  fatigue::bending_stresses(b);
  fatigue::write_bending_class(report_unit, b);
  fatigue::bending_safety(b);

  fatigue::write_bending_data(report_unit, b);
  fatigue::write_bending_factors(report_unit, b);
  if (b.R <= 0.0f) {
    solver::write(report_unit,
                  "(5X,'REQUIRED SAFE FACTOR OF FATIGUE =',F6.3,/,/,5X,'WORK SAFE FACTOR OF FATIGUE     =',F6.3,/,/)",
                  {n_required, b.nw});
  } else {
    solver::write(report_unit,
                  "(5X,'FACTOR OF PUSI1                  =',F6.3,/,/,5X,'WORK SAFE FACTOR OF FATIGUE(1)   =',F6.3,/,/,5X,'WORK SAFE FACTOR OF FATIGUE(2)   =',F6.3,/,/,5X,'WORK SAFE FACTOR OF STATIC LOAD  =',F6.3,/,/,5X,'REQUIRED SAFE FACTOR OF FATIGUE N=',F6.3,/,/,5X,'FINAL SAFE FACTOR OF FATIGUE   Ns=',F6.3,/,/)",
                  {b.psi1, b.n1, b.n2, b.ns, n_required, b.nw});
  }
  solver::write(results_unit, "(2X,F18.4,/,F18.4,/,F18.4)", {b.sigma_max, b.sigma_min, b.nw});
  fatigue::write_factor_line(results_unit, b.nw);
  if (b.nw >= n_required) {
    solver::write(report_unit, "('0')");
    solver::write(report_unit, "(5X,'THIS SHAFT IS SAFE! OK!')");
    solver::write(report_unit, "('+',4X,'THIS SHAFT IS SAFE! OK!')");
  } else {
    solver::write(report_unit, "(5X,'THIS SHAFT IS DANGEROUS !!')");
    solver::write(report_unit, "('+',4X,'THIS SHAFT IS DANGEROUS !!')");
  }
  solver::write(report_unit, "('0')");

  solver::close(results_unit);
  solver::close(report_unit);
  solver::close(input_unit);
}

}  // namespace

SOLVER_EXPORT int KR91(void) { return solver::run_call([] { kr91_main(); }); }
