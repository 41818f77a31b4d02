// What of the solver's answer counts as a result: a frame whose moments are
// all far below the moments its loads can make carries no bending, and a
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

// A frame whose largest moment is not above this part of its load-moment
// scale carries no bending.
inline constexpr double kRoundOff = 1e-6;

// After a calculation: every end moment and moment station of a frame that
// carries no bending (every frame whose scale is 0) becomes 0, the moments
// of any other frame stay as computed; the displacements and rotations the
// supports restrain become 0.
void DropRoundOff(FrameModel& m);

}  // namespace frame
