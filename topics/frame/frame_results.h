// What of the solver's answer counts as a result: a moment far below the
// moments the frame's loads can make is the solver's round-off, and a
// displacement the supports restrain is none.
#pragma once

#include "topics/frame/frame_model.h"

namespace frame {

// Restraint flags of a node for x, y and rotation (1 restrained), as the
// solver is told them: pin 1, 1, 0; fixed end 1, 1, 1; roller at 90 or 270
// 0, 1, 0, at any other angle 1, 0, 0; no support none.
struct Restraint {
  int x = 0, y = 0, r = 0;
};
Restraint RestraintOf(const FrameNode& n);

// The largest moment the loads can make, kN·m: |M| of the nodal moments,
// |F|·D of the nodal and point forces, |q|·D² of the distributed loads, D
// the larger side of the nodes' bounding box in m.
double LoadMomentScale(const FrameModel& m);

// A moment below this part of the load-moment scale counts as 0.
inline constexpr double kRoundOff = 1e-5;

// After a calculation: the end moments and the moment stations below the
// round-off of the frame's scale become 0 (every one when the scale is 0),
// and so do the displacements and rotations the supports restrain.
void DropRoundOff(FrameModel& m);

}  // namespace frame
