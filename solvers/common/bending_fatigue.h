// The bending fatigue computation shared by the bending library and the
// bending part of the bending-and-torsion library: stresses, factors and the
// working safety factor, and the report blocks both write alike.
#pragma once

#include <cstdint>

namespace fatigue {

// One bending problem and its working values (lengths m, moments N*m,
// stresses Pa). Each library keeps its own in static storage.
struct BendingCase {
  float D, d, r;                      // big and small diameter, fillet radius
  float m_max, m_min;                 // bending moments
  float sigma_r;                      // endurance limit, fully reversed bending
  float sigma_s, sigma_b;             // yield and ultimate strength
  int32_t bending_class;              // 1..11
  int32_t surface_finish;             // 1..4

  float sigma_o;                      // 1.7 sigma_r
  float sigma_max, sigma_min, sigma_m, sigma_a;
  float R;                            // cycle ratio sigma_min / sigma_max
  float dd, rd;                       // D/d, r/d
  float k_low, k_high, K;             // stress concentration
  float eps, beta, psi;               // size, surface and mean-stress factors
  float psi1, n1, n2, ns;
  float nw;                           // working safety factor
};

// sigma_o, the stresses, the cycle ratio, D/d and r/d. A moment cycle with a
// compressive mean is first mirrored in place (see load_cycle.h), so the
// report shows the cycle analysed.
void bending_stresses(BendingCase& b);

// K, epsilon, beta, psi and nw. A bending class outside 1..11 or a surface
// code outside 1..4 stops the call.
void bending_safety(BendingCase& b);

// "TOM=" line with the class.
void write_bending_class(int unit, const BendingCase& b);
// The initial-data block.
void write_bending_data(int unit, const BendingCase& b);
// The stress and factor block.
void write_bending_factors(int unit, const BendingCase& b);

}  // namespace fatigue
