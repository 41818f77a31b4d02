/*
 * Computes the bending fatigue check of a stepped shaft and writes its report blocks.
 * bending_stresses fills a BendingCase with the stresses, the cycle ratio and the geometry ratios.
 * bending_safety must run after it, since it reads dd, rd, sigma_max, sigma_a, sigma_m and R to
 * pick the factors and the working safety factor nw. The three writers only format fields already
 * in the case to a unit through solver::write.
 */
#include "bending_fatigue.h"

#include "fatigue_tables.h"
#include "frame.h"
#include "load_cycle.h"
#include "stress_concentration.h"
#include "textfile.h"

namespace fatigue {

namespace {

constexpr double kPi = 3.14159f;

}  // namespace

void bending_stresses(BendingCase& b) {
  opposite_fibre_if_compressive(b.m_max, b.m_min);
  const double d3 = static_cast<double>(b.d) * b.d * b.d;
  b.sigma_o = static_cast<float>(static_cast<double>(1.7f) * b.sigma_r);
  // Nominal bending stress is 32M/(pi d^3): with d = 0.05 m and M = 100 N*m, d^3 = 1.25e-4 and
  // sigma is about 8.15e6 Pa.
  b.sigma_max = static_cast<float>(32.0 * b.m_max / (kPi * d3));
  b.sigma_min = static_cast<float>(32.0 * b.m_min / (kPi * d3));
  // Example: sigma_max 100 and sigma_min 20 give sigma_m 60, sigma_a 40 and R 0.2.
  b.sigma_m = static_cast<float>((static_cast<double>(b.sigma_min) + b.sigma_max) / 2.0);
  b.sigma_a = static_cast<float>((static_cast<double>(b.sigma_max) - b.sigma_min) / 2.0);
  // R = -1 is a fully reversed cycle, and R up to 0 is one whose minimum is not tensile;
  // bending_safety branches on these ranges.
  b.R = static_cast<float>(static_cast<double>(b.sigma_min) / b.sigma_max);
  b.dd = static_cast<float>(static_cast<double>(b.D) / b.d);
  b.rd = static_cast<float>(static_cast<double>(b.r) / b.d);
}

// The factor lookups come first, then the branch on R picks how nw is formed.
void bending_safety(BendingCase& b) {
  // Class and finish both index tables 1-based, so an out-of-range value stops the call before any
  // table is read.
  if (b.bending_class < 1 || b.bending_class > kBendingClasses) solver::stop();
  const ClassRule& rule = BendingClassRules[b.bending_class - 1];
  class_concentration(BendingConcentrationTable, rule, b.dd, b.rd, b.sigma_b, b.k_low, b.k_high,
                      b.K);
  // The size factor is taken at the small diameter d, in the size row the class names.
  b.eps = size_factor(rule.size_row, b.d);
  if (b.surface_finish < 1 || b.surface_finish > 4) solver::stop();
  b.beta = SurfaceFactorTable[rule.surface_row - 1][b.surface_finish - 1];
  b.psi = PsiFactor.bending[b.bending_class - 1];

  const double eps = b.eps, beta = b.beta, K = b.K, psi = b.psi;
  // In a fully reversed cycle the amplitude equals sigma_max, so only the endurance limit reduced
  // by the factors counts.
  if (b.R == -1.0f) {
    b.nw = static_cast<float>(eps * beta * b.sigma_r / (K * b.sigma_max));
    return;
  }
  b.psi1 = static_cast<float>(b.sigma_o / (2.0 * b.sigma_b - b.sigma_o));
  // n1 sets the endurance limit against the concentrated amplitude K*sigma_a/(eps*beta) plus psi
  // times the mean stress.
  b.n1 = static_cast<float>(b.sigma_r / (K * b.sigma_a / (eps * beta) + psi * b.sigma_m));
  // For R up to 0 the result is n1 alone, and psi1 is filled but n2 and ns keep what they held.
  if (b.R <= 0.0f) {
    b.nw = b.n1;
    return;
  }
  b.n2 = static_cast<float>(((static_cast<double>(b.psi1) - psi) * b.sigma_o / 2.0 + b.sigma_r) /
                            (K * b.sigma_a / (eps * beta) + static_cast<double>(b.psi1) * b.sigma_m));
  // ns weighs the maximum stress against yield. nw is the smaller of n1 and n2, capped at ns: n1
  // 2.1, n2 1.8 and ns 1.5 give 1.5.
  b.ns = static_cast<float>(static_cast<double>(b.sigma_s) / b.sigma_max);
  b.nw = b.n1 < b.n2 ? b.n1 : b.n2;
  if (b.nw >= b.ns) b.nw = b.ns;
}

void write_bending_class(int unit, const BendingCase& b) {
  solver::write(unit, "(2X,'TOM=',I8)", {b.bending_class});
}

void write_bending_data(int unit, const BendingCase& b) {
  // Values follow the format's fields in order: three F7.4 dimensions, then six E11.4 moments and
  // strengths.
  solver::write(unit,
                "('0',1X,'.....................',/,2X,'INITIAL DATA OF SHAFT',/,2X,'.....................',/,'0',4X,'DIMENSION OF SHAFT          D=',F7.4,/,33X,'d=',F7.4,/,33X,'r=',F7.4,/,/,5X,'LOADS ON SHAFT           Mmax=',E11.4,/,5X,'                         Mmin=',E11.4,/,/,5X,'PROPERTIES OF MATERIAL SIGMAr=',E11.4,/,5X,'                       SIGMAo=',E11.4,/,5X,'                       SIGMAs=',E11.4,/,5X,'                       SIGMAb=',E11.4,/,/)",
                {b.D, b.d, b.r, b.m_max, b.m_min, b.sigma_r, b.sigma_o, b.sigma_s, b.sigma_b});
}

void write_bending_factors(int unit, const BendingCase& b) {
  // Seven fields: two E11.4 stresses, then R, eps, beta, K and psi in F6.3.
  solver::write(unit,
                "(/,/,2X,'::::::::::::::::::::::::::::::','::::::::::',/,2X,':RESULTS OF COMPUTATION FOR FATIQUE (1):',/,2X,'::::::::::::::::::::::::::::::::::::::::',/,/,5X,'MAXIMUN STRESS                  =',E11.4,/,/,5X,'MINIMUN STRESS                  =',E11.4,/,/,5X,'CHARACTER OF CYCLE              =',F6.3,/,/,5X,'FACTOR OF SIZE EFFECT           =',F6.3,/,/,5X,'FACTOR OF SURFACE               =',F6.3,/,/,5X,'FACTOR OF STRESS CONCENTRATION  =',F6.3,/,/,5X,'FACTOR OF PUSI                  =',F6.3,/,/)",
                {b.sigma_max, b.sigma_min, b.R, b.eps, b.beta, b.K, b.psi});
}

}  // namespace fatigue
