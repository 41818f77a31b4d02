// What the frame's values must stay within. The solver reads every number of
// kr403.dat as a single, so each value, and each copy of it in the solver's
// units, is a finite number within single range; so is the drawing scale
// (twips per mm) the frame's extent gives. A box refuses a value that breaks
// this with "数值太大！", and an open refuses a file holding one.
#pragma once

#include <array>

#include "topics/frame/frame_model.h"

namespace frame {

// Room for a frame on any picture, in twips: larger than every picture's.
inline constexpr double kLargestRoom = 1e6;

// The larger side of the bounding box of nodes 1..count, in mm (0 for fewer
// than two nodes).
double LargerSide(const std::array<FrameNode, kMaxNodes + 1>& nodes, int count);

// Whether nodes 1..count give a drawing scale within single range: the larger
// of the frame's extents in x and y is 0 (no scale) or not so small that the
// largest room over it would overflow.
bool ExtentFits(const std::array<FrameNode, kMaxNodes + 1>& nodes, int count);

// Whether every value of the frame (nodes, members and loads within the
// counts, the modulus) and its copies in the solver's units and the drawing
// scale fit. A problem file's frame is taken only when they do.
bool FrameFits(const FrameModel& m);

}  // namespace frame
