/*
 * Checks that a frame's numbers stay within single range before it is taken. FrameFits walks the
 * nodes, members and loads within their counts, then the modulus and its copy times 1e6. It ends
 * with ExtentFits, which divides kLargestRoom by the bounding-box side that LargerSide returns.
 */
#include "topics/frame/frame_limits.h"

#include <algorithm>
#include <cmath>

#include "platform/numtext.h"

namespace frame {

using platform::FitsSingle;

double LargerSide(const std::array<FrameNode, kMaxNodes + 1>& nodes, int count) {
  if (count < 2) return 0;
  double x0 = nodes[1].X, x1 = x0, y0 = nodes[1].Y, y1 = y0;
  for (int j = 2; j <= count; ++j) {
    x0 = std::min(x0, nodes[j].X), x1 = std::max(x1, nodes[j].X);
    y0 = std::min(y0, nodes[j].Y), y1 = std::max(y1, nodes[j].Y);
  }
  return std::max(x1 - x0, y1 - y0);
}

bool ExtentFits(const std::array<FrameNode, kMaxNodes + 1>& nodes, int count) {
  const double extent = LargerSide(nodes, count);
  // An extent of 0 skips the division, and a NaN or infinite extent fails first. For example, an
  // extent of 1e-30 mm gives 1e36, which is still within range.
  return std::isfinite(extent) && (extent == 0 || FitsSingle(kLargestRoom / extent));
}

bool FrameFits(const FrameModel& m) {
  for (int j = 1; j <= m.NodeCount; ++j) {
    const FrameNode& n = m.nodes[j];
    for (double v : {n.X, n.Y, n.Fx, n.Fy, n.M})
      if (!FitsSingle(v)) return false;
  }
  for (int i = 1; i <= m.MemberCount; ++i) {
    const FrameMember& p = m.members[i];
    for (double v : {p.H, p.W, p.D})
      if (!FitsSingle(v)) return false;
    // The length is in mm, so dividing by 1000 gives the metres figure, which must also fit.
    if (!FitsSingle(Geometry(m, i).length / 1000)) return false;
  }
  for (int k = 1; k <= m.LoadCount; ++k) {
    const MemberLoad& l = m.loads[k];
    for (double v : {l.value, l.x1, l.x2})
      if (!FitsSingle(v)) return false;
  }
  return FitsSingle(m.FrameModulus) && FitsSingle(m.FrameModulus * 1e6) && ExtentFits(m.nodes, m.NodeCount);
}

}  // namespace frame
