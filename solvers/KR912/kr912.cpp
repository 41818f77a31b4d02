// KR912: fatigue check of a stepped round shaft under alternating bending and
// torsion together. Reads "^kr912t.dat", writes the report "kr912.DAT" and
// the results "kr912t.DAT" (bending and torsion stresses, joint safety
// factor Nst, required factor, and Nst to its last digit).

#include <cmath>

#include "bending_fatigue.h"
#include "factor_line.h"
#include "fatigue_tables.h"
#include "frame.h"
#include "textfile.h"
#include "torsion_fatigue.h"

namespace {

int input_unit, report_unit, results_unit;
float D, d, r, m_max, m_min, t_max, t_min, sigma_r, sigma_s, sigma_b, tau_r, n_required;
int32_t bending_class, torsion_class, surface_finish;
float ns, nt, nst;
fatigue::BendingCase bending;

// The bending check: its report block and the two bending stress lines.
void BENDING_FATIGUE(const float& D, const float& d, const float& r, const float& m_max,
                     const float& m_min, const int32_t& bending_class,
                     const int32_t& surface_finish, const float& sigma_r, const float& sigma_s,
                     const float& sigma_b, float& ns) {
  fatigue::BendingCase& b = bending;
  b.D = D;
  b.d = d;
  b.r = r;
  b.m_max = m_max;
  b.m_min = m_min;
  b.bending_class = bending_class;
  b.surface_finish = surface_finish;
  b.sigma_r = sigma_r;
  b.sigma_s = sigma_s;
  b.sigma_b = sigma_b;

  fatigue::bending_stresses(b);
  fatigue::write_bending_class(report_unit, b);
  fatigue::bending_safety(b);
  ns = b.nw;

  fatigue::write_bending_data(report_unit, b);
  solver::write(results_unit, "(2X,F18.4,/,F18.4)", {b.sigma_max, b.sigma_min});
  fatigue::write_bending_factors(report_unit, b);
  if (b.R <= 0.0f) {
    solver::write(report_unit, "(5X,'WORK SAFE FACTOR OF BENDING     Ns=',F6.3)", {ns});
  } else {
    solver::write(report_unit,
                  "(5X,'FACTOR OF PUSI1                  =',F6.3,/,/,5X,'WORK SAFE FACTOR OF FATIGUE(1)   =',F6.3,/,/,5X,'WORK SAFE FACTOR OF FATIGUE(2)   =',F6.3,/,/,5X,'WORK SAFE FACTOR OF STATIC LOAD  =',F6.3,/,/,5X,'FINAL SAFE FACTOR OF BENDING   Ns=',F6.3,/)",
                  {b.psi1, b.n1, b.n2, b.ns, ns});
  }
  solver::write(report_unit, "('0')");
}

void kr912_main() {
  input_unit = 55;
  report_unit = 56;
  results_unit = 57;
  // A call that fails leaves no earlier results or report behind.
  solver::discard("kr912t.DAT");
  solver::discard("kr912.DAT");

  solver::open(input_unit, "^kr912t.dat", solver::Dir::Read);
  solver::read_values(input_unit, D, d, r, m_max, m_min, t_max, t_min, bending_class,
                      torsion_class);
  solver::read_values(input_unit, surface_finish, sigma_r, sigma_s, sigma_b, tau_r, n_required);
  solver::open(report_unit, "kr912.DAT", solver::Dir::Write);
  solver::open(results_unit, "kr912t.DAT", solver::Dir::Write);

  // A torsion class outside its table stops before the bending stresses reach
  // the results.
  if (torsion_class < 1 || torsion_class > fatigue::kTorsionClasses) solver::stop();

  BENDING_FATIGUE(D, d, r, m_max, m_min, bending_class, surface_finish, sigma_r, sigma_s, sigma_b,
                  ns);
  fatigue::TORSION_FATIGUE(D, d, r, t_max, t_min, torsion_class, surface_finish, tau_r, sigma_s,
                           sigma_b, nt, {report_unit, results_unit});

  nst = static_cast<float>(static_cast<double>(ns) * nt /
                           std::sqrt(static_cast<double>(nt) * nt + static_cast<double>(ns) * ns));

  solver::write(results_unit, "(2X,F8.4,/,F8.4)", {nst, n_required});
  fatigue::write_factor_line(results_unit, nst);
  fatigue::write_final_verdict(report_unit, nst, n_required);

  solver::close(results_unit);
  solver::close(report_unit);
  solver::close(input_unit);
}

}  // namespace

SOLVER_EXPORT int KR912(void) { return solver::run_call([] { kr912_main(); }); }
