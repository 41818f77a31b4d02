/*
 * Checks a stepped shaft for torsion fatigue. TORSION_FATIGUE turns a torque cycle into nominal
 * shear stresses. It looks up the stress concentration, size, surface and psi factors by class and
 * finish, derives the safety factor Nt, and writes a report block and two result lines to the
 * caller's units. Its working values sit in file-scope variables that each call overwrites.
 * write_final_verdict compares a total factor with a required one and prints the closing verdict.
 */
#include "torsion_fatigue.h"

#include "fatigue_tables.h"
#include "frame.h"
#include "load_cycle.h"
#include "stress_concentration.h"
#include "textfile.h"

namespace fatigue {

namespace {

constexpr double kPi = 3.14159f;

// Working values, kept between calls.
int report_unit, results_unit;
// tau_o is the derived endurance limit and tau_s the shear yield. R is tau_min/tau_max. dd and rd
// are D/d and r/d, which pick the concentration-table entry.
float tau_o, tau_s, tau_max, tau_min, tau_m, tau_a, R, dd, rd;
float k_low, k_high, K, eps, beta, psi, psi1, n1, n2, ns;
float cycle_max, cycle_min;  // the torque cycle analysed

}  // namespace

void TORSION_FATIGUE(const float& D, const float& d, const float& r, const float& t_max_in,
                     const float& t_min_in, const int32_t& torsion_class,
                     const int32_t& surface_finish, const float& tau_r, const float& sigma_s,
                     const float& sigma_b, float& nt, TorsionUnits units) {
  report_unit = units.report;
  results_unit = units.results;
  cycle_max = t_max_in;
  cycle_min = t_min_in;
  // The inputs are copied so that the caller's values stay untouched while a cycle with a
  // compressive mean is mirrored. t_max and t_min below, including the reported ones, are the
  // mirrored values.
  opposite_fibre_if_compressive(cycle_max, cycle_min);
  const float& t_max = cycle_max;
  const float& t_min = cycle_min;

  const double d3 = static_cast<double>(d) * d * d;
  tau_o = static_cast<float>(static_cast<double>(1.7f) * tau_r);
  tau_s = static_cast<float>(static_cast<double>(0.555f) * sigma_s);
  // Nominal shear stress of a solid round shaft, 16T/(pi d^3). For example, T=1000 and d=0.05 give
  // about 4.07e7.
  tau_max = static_cast<float>(16.0 * t_max / (kPi * d3));
  tau_min = static_cast<float>(16.0 * t_min / (kPi * d3));
  // For the cycle 1000/-1000 this gives tau_m=0, tau_a≈4.07e7 and R=-1.
  tau_m = static_cast<float>((static_cast<double>(tau_min) + tau_max) / 2.0);
  tau_a = static_cast<float>((static_cast<double>(tau_max) - tau_min) / 2.0);
  R = static_cast<float>(static_cast<double>(tau_min) / tau_max);
  dd = static_cast<float>(static_cast<double>(D) / d);
  rd = static_cast<float>(static_cast<double>(r) / d);

  // The class is checked before it indexes the rule, concentration and psi tables as
  // torsion_class-1.
  if (torsion_class < 1 || torsion_class > kTorsionClasses) solver::stop();
  const ClassRule& rule = TorsionClassRules[torsion_class - 1];
  class_concentration(TorsionConcentrationTable, rule, dd, rd, sigma_b, k_low, k_high, K);
  eps = size_factor(kTorsionSize, d);
  if (surface_finish < 1 || surface_finish > 4) solver::stop();
  beta = SurfaceFactorTable[rule.surface_row - 1][surface_finish - 1];
  psi = PsiFactor.torsion[torsion_class - 1];

  const double e = eps, b = beta, k = K, p = psi;
  // A fully reversed cycle compares tau_r, reduced by K/(eps·beta), directly with tau_max.
  if (R == -1.0f) {
    nt = static_cast<float>(static_cast<double>(tau_r) * e * b / (static_cast<double>(tau_max) * k));
  } else {
    // n1 weighs the amplitude by K/(eps·beta) and the mean by psi. When both stresses share a sign
    // (R>0), a second line n2 uses psi1 and a static factor tau_s/tau_max also applies. nt becomes
    // the smallest of the three.
    psi1 = static_cast<float>(tau_o / (2.0 * sigma_b - tau_o));
    n1 = static_cast<float>(tau_r / (k * tau_a / (e * b) + p * tau_m));
    nt = n1;
    if (R > 0.0f) {
      n2 = static_cast<float>(((static_cast<double>(psi1) - p) * tau_o / 2.0 + tau_r) /
                              (k * tau_a / (e * b) + static_cast<double>(psi1) * tau_m));
      ns = static_cast<float>(static_cast<double>(tau_s) / tau_max);
      nt = n2 > n1 ? n1 : n2;
      if (nt >= ns) nt = ns;
    }
  }

  solver::write(report_unit,
                "('0',1X,'........................',/,2X,'INITIAL DATA OF SHAFT(2)',/,2X,'........................',/,'0',4X,'DIMENSION OF SHAFT          D=',F7.4,/,33X,'d=',F7.4,/,33X,'r=',F7.4,/,/,5X,'LOADS ON SHAFT           Mmax=',E11.4,/,5X,'                         Mmin=',E11.4,/,/,5X,'PROPERTIES OF MATERIAL   TUAr=',E11.4,/,5X,'                         TUAo=',E11.4,/,5X,'                       SIGMAs=',E11.4,/,5X,'                       SIGMAb=',E11.4,/,/)",
                {D, d, r, t_max, t_min, tau_r, tau_o, sigma_s, sigma_b});
  solver::write(results_unit, "(2X,F18.4,/,F18.4)", {tau_max, tau_min});
  solver::write(report_unit,
                "(/,/,2X,'::::::::::::::::::::::::::::::','::::::::::',/,2X,':RESULTS OF COMPUTATION FOR FATIQUE (2):',/,2X,'::::::::::::::::::::::::::::::::::::::::',/,/,5X,'MAXIMUN STRESS                  =',E11.4,/,/,5X,'MINIMUN STRESS                  =',E11.4,/,/,5X,'CHARACTER OF CYCLE              =',F6.3,/,/,5X,'FACTOR OF SIZE EFFECT           =',F6.3,/,/,5X,'FACTOR OF SURFACE               =',F6.3,/,/,5X,'FACTOR OF STRESS CONCENTRATION  =',F6.3,/,/,5X,'FACTOR OF PUSI                  =',F6.3,/)",
                {tau_max, tau_min, R, eps, beta, K, psi});
  // The report branch follows the computation: for R<=0 only Nt was derived, so psi1, n2 and ns
  // are not printed.
  if (R <= 0.0f) {
    solver::write(report_unit, "(5X,'WORK SAFE FACTOR OF FATIGUE   Nt=',F6.3)", {nt});
  } else {
    solver::write(report_unit,
                  "(5X,'FACTOR OF PUSI1                 =',F6.3,/,/,5X,'WORK SAFE FACTOR OF FATIGUE(1)  =',F6.3,/,/,5X,'WORK SAFE FACTOR OF FATIGUE(2)  =',F6.3,/,/,5X,'WORK SAFE FACTOR OF STATIC LOAD =',F6.3,/,/,5X,'FINAL SAFE FACTOR OF TWIST    Nt=',F6.3,/)",
                  {psi1, n1, n2, ns, nt});
  }
  solver::write(report_unit, "('0')");
}

void write_final_verdict(int unit, float n_total, float n_required) {
  solver::write(unit,
                "('0',1X,':::::::::::::::::::::::::','::::::::::::::::::::::::',/,2X,':FINAL RESULTS OF COMPUTING FOR ','FATIGUE STRENGTH:',/,2X,'::::::::::::::::::::::::::::::::::::',':::::::::::::',/,/,/,5X,'TOTAL WORK SAFE FACTOR OF FATIGUE Nst=',F6.3,/,/,5X,'REQUIRED SAFE FACTOR OF FATIGUE     N=',F6.3,/,/)",
                {n_total, n_required});
  // Equality counts as safe.
  if (n_total >= n_required) {
    solver::write(unit, "('0',4X,'THIS SHAFT IS SAFE! OK!')");
    // The '+' carriage control overprints the line just written with '0', so a printer that
    // honours it shows the verdict in bold.
    solver::write(unit, "('+',4X,'THIS SHAFT IS SAFE! OK!')");
  } else {
    solver::write(unit, "('0',4X,'THIS SHAFT IS DANGEROUS!!')");
    solver::write(unit, "('+',4X,'THIS SHAFT IS DANGEROUS!!')");
  }
  solver::write(unit, "('0')");
}

}  // namespace fatigue
