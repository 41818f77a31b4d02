// The torsion fatigue check shared by the torsion library and the
// bending-and-torsion library, and the final block both libraries end their
// reports with.
#pragma once

#include <cstdint>

namespace fatigue {

// Report and results units of the calling library; both must be open.
struct TorsionUnits {
  int report;
  int results;
};

// Computes the torsion stresses, the factors and the torsion safety factor
// Nt; writes its report block and the two stress lines of the results. A
// torque cycle with a compressive mean is analysed, and reported, mirrored
// (load_cycle.h). A torsion class outside 1..7 or a surface code outside
// 1..4 stops the call.
void TORSION_FATIGUE(const float& D, const float& d, const float& r, const float& t_max,
                     const float& t_min, const int32_t& torsion_class,
                     const int32_t& surface_finish, const float& tau_r, const float& sigma_s,
                     const float& sigma_b, float& nt, TorsionUnits units);

// The final block with the total safety factor and the required one, and the
// verdict.
void write_final_verdict(int unit, float n_total, float n_required);

}  // namespace fatigue
