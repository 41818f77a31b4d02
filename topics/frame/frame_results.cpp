/*
 * Cleans the solver's answer: DropRoundOff compares the largest member moment with the scale that
 * LoadMomentScale builds from the nodal and member loads. It then clears the node values that
 * RestraintOf reports as restrained.
 */
#include "topics/frame/frame_results.h"

#include <algorithm>
#include <cmath>

#include "topics/frame/frame_limits.h"

namespace frame {

Restraint RestraintOf(const FrameNode& n) {
  switch (n.SupportKind) {
    case kNoSupport: return {};
    case kPin: return {1, 1, 0};
    case kFixedEnd: return {1, 1, 1};
    default: {
      // Folds any angle, negative ones too, into 0 to 359. For example, -90 gives (-90 + 360) %
      // 360 = 270, and 270 % 180 = 90, so the roller restrains only y.
      const int a = ((n.SupportAngle % 360) + 360) % 360;
      return a % 180 == 90 ? Restraint{0, 1, 0} : Restraint{1, 0, 0};
    }
  }
}

double LoadMomentScale(const FrameModel& m) {
  // Dividing by 1000 takes the side from coordinate units into metres: a side of 3000 gives D = 3.
  const double D = LargerSide(m.nodes, m.NodeCount) / 1000;
  double scale = 0;
  for (int j = 1; j <= m.NodeCount; ++j) {
    const FrameNode& n = m.nodes[j];
    scale = std::max({scale, std::fabs(n.M), std::hypot(n.Fx, n.Fy) * D});
  }
  for (int k = 1; k <= m.LoadCount; ++k) {
    const MemberLoad& l = m.loads[k];
    // Load kinds other than these three add nothing to the scale.
    if (l.LoadKind == kDistributed)
      scale = std::max(scale, std::fabs(l.value) * D * D);
    else if (l.LoadKind == kConcentrated || l.LoadKind == kAxial)
      scale = std::max(scale, std::fabs(l.value) * D);
  }
  return scale;
}

void DropRoundOff(FrameModel& m) {
  double most = 0;
  for (int i = 1; i <= m.MemberCount; ++i)
    for (double v : m.MomentTable[i]) most = std::max(most, std::fabs(v));
  const double scale = LoadMomentScale(m);
  // With a scale of 0, every moment is dropped, however large.
  if (scale == 0 || most <= kRoundOff * scale) {
    for (int i = 1; i <= m.MemberCount; ++i) {
      m.members[i].M1 = m.members[i].M2 = 0;
      m.MomentTable[i].fill(0);
    }
  }
  for (int j = 1; j <= m.NodeCount; ++j) {
    FrameNode& n = m.nodes[j];
    const Restraint r = RestraintOf(n);
    if (r.x) n.ux = 0;
    if (r.y) n.uy = 0;
    // Only the restrained components are cleared; tiny free displacements stay as the solver gave
    // them.
    if (r.r) n.rotation = 0;
  }
}

}  // namespace frame
