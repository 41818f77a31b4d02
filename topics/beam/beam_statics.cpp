/*
 * Turns a problem's typed texts into an exact rational beam and answers statics on it. ExactBeamOf
 * places every load at its segment's start plus its typed position and drops couples at a clamp.
 * It then solves the reactions, or the left clamp's moment, from equilibrium. Shear and Moment sum
 * the free body left of a section. Breaks lists where the loading changes, and ShearZeros,
 * ExtremesOf and MomentVanishes walk the intervals between consecutive breaks, where the shear is
 * linear and the moment at most a parabola.
 */
#include "topics/beam/beam_statics.h"

#include <algorithm>

namespace beam {

namespace {

// A text that does not parse ends the whole build with the same Overflow as a value too large, so
// a caller catches one exception for both.
Rational Exact(const Typed& v) {
  const std::optional<Decimal> d = Decimal::Parse(v.text);
  if (!d) throw Overflow{};
  return Rational::Of(*d);
}

Rational Half(const Rational& v) { return v / Rational(2); }

}  // namespace

ExactBeam ExactBeamOf(const BeamProblem& p) {
  ExactBeam b;
  // Running left end of the current segment, so a couple at 0.45 on an overhang after a 4.1 m span
  // lands at 4.55.
  Rational start;
  for (const Segment& s : p.segments) {
    b.starts.push_back(start);
    for (const PointLoad& l : s.points) b.points.push_back({start + Exact(l.Y), Exact(l.P)});
    for (const DistributedLoad& l : s.distributed) {
      const Rational a = start + Exact(l.O);
      b.spreads.push_back({a, a + Exact(l.K), Exact(l.Q)});
    }
    for (const Couple& l : s.couples) b.couples.push_back({start + Exact(l.S), Exact(l.U)});
    start = start + Exact(s.length);
  }
  b.total = start;

  // A couple at a clamp goes into the clamp.
  std::erase_if(b.couples, [&](const ExactBeam::Twist& c) {
    // Only a couple exactly at the clamped end is removed: x = 0 for a left clamp, x = total for a
    // right one.
    return (p.type == kFixedLeft && c.x == Rational()) || (p.type == kFixedRight && c.x == b.total);
  });

  Rational load;  // the total downward load
  for (const auto& l : b.points) load = load + l.P;
  for (const auto& l : b.spreads) load = load + l.q * (l.b - l.a);
  // A left clamp gets one upward reaction of the whole load at 0, and clamp_moment makes
  // Moment(total) zero at the free end; a single 5 at 2 m gives −10. A right clamp gets no
  // reaction, since Moment only sums what lies left of x and x stays below total.
  if (p.type == kFixedLeft) {
    b.reactions.push_back({Rational(), load});
    // The clamp's moment from the free body right of it.
    Rational m;
    for (const auto& l : b.points) m = m - l.P * l.x;
    for (const auto& l : b.spreads) m = m - l.q * (l.b - l.a) * Half(l.a + l.b);
    for (const auto& l : b.couples) m = m + l.U;
    b.clamp_moment = m;
  } else if (p.type != kFixedRight) {
    // Supports at sa < sb; moments about sb, counter-clockwise positive.
    const int span = SpanSegment(p.type);
    const Rational sa = b.starts[static_cast<size_t>(span)];
    const Rational sb = static_cast<size_t>(span + 1) < b.starts.size() ? b.starts[static_cast<size_t>(span + 1)] : b.total;
    Rational turn;
    for (const auto& l : b.points) turn = turn + l.P * (sb - l.x);
    for (const auto& l : b.spreads) turn = turn + l.q * (l.b - l.a) * (sb - Half(l.a + l.b));
    for (const auto& l : b.couples) turn = turn + l.U;
    // Moments about sb give ra, and vertical balance gives the other reaction. For a 3 m simply
    // supported span with 5 at 1 m: turn = 5·2 = 10, ra = 10/3, rb = 5/3.
    const Rational ra = turn / (sb - sa);
    b.reactions.push_back({sa, ra});
    b.reactions.push_back({sb, load - ra});
  }
  return b;
}

// Uses ≤, so a reaction or point load at x already counts, matching just right of x; a spread
// contributes only its part left of x, capped at its end.
Rational ExactBeam::Shear(const Rational& x) const {
  Rational v;
  for (const auto& r : reactions)
    if (r.x <= x) v = v + r.R;
  for (const auto& l : points)
    if (l.x <= x) v = v - l.P;
  for (const auto& l : spreads) {
    if (x <= l.a) continue;
    v = v - l.q * ((x < l.b ? x : l.b) - l.a);
  }
  return v;
}

Rational ExactBeam::Moment(const Rational& x) const {
  Rational m = clamp_moment;
  for (const auto& r : reactions)
    if (r.x <= x) m = m + r.R * (x - r.x);
  for (const auto& l : points)
    if (l.x <= x) m = m - l.P * (x - l.x);
  for (const auto& l : spreads) {
    if (x <= l.a) continue;
    // Inside a spread, its part from a to x acts at its middle, giving q(x − a)²/2; past it, the
    // whole q(b − a) acts at (a + b)/2.
    if (x <= l.b) {
      m = m - Half(l.q * (x - l.a) * (x - l.a));
    } else {
      m = m - l.q * (l.b - l.a) * (x - Half(l.a + l.b));
    }
  }
  for (const auto& l : couples)
    if (l.x <= x) m = m - l.U;
  return m;
}

std::vector<Rational> ExactBeam::Breaks() const {
  std::vector<Rational> at = starts;
  at.push_back(total);
  for (const auto& l : points) at.push_back(l.x);
  for (const auto& l : spreads) at.push_back(l.a), at.push_back(l.b);
  for (const auto& l : couples) at.push_back(l.x);
  std::sort(at.begin(), at.end());
  // Exact rationals are equal only at the same place, so unique leaves one entry per place.
  at.erase(std::unique(at.begin(), at.end()), at.end());
  return at;
}

namespace {

// The distributed intensity over the open interval (u, w) between two breaks.
Rational Intensity(const ExactBeam& b, const Rational& u, const Rational& w) {
  // Breaks contains every spread's ends, so between consecutive breaks a spread covers either the
  // whole interval or none of it.
  Rational q;
  for (const auto& l : b.spreads)
    if (l.a <= u && w <= l.b) q = q + l.q;
  return q;
}

}  // namespace

std::vector<Rational> ShearZeros(const ExactBeam& b) {
  std::vector<Rational> zeros;
  const std::vector<Rational> at = b.Breaks();
  for (size_t i = 0; i + 1 < at.size(); ++i) {
    const Rational q = Intensity(b, at[i], at[i + 1]);
    if (q.Sign() == 0) continue;
    const Rational v0 = b.Shear(at[i]);
    // Within an interval the shear falls linearly from v0 by q per metre. v0 = 6, q = 4 and width
    // 2 give v1 = −2 and a zero at u + 1.5. A zero exactly at a break makes the product 0 and is
    // left to the break.
    const Rational v1 = v0 - q * (at[i + 1] - at[i]);
    if (v0.Sign() * v1.Sign() < 0) zeros.push_back(at[i] + v0 / q);
  }
  return zeros;
}

ExtremePlaces ExtremesOf(const ExactBeam& b) {
  ExtremePlaces at;
  // pos and neg start at 0, and strict > and < keep the earliest place on ties.
  Rational pos, neg;
  auto take = [&](const Rational& x, const Rational& m) {
    if (m > pos) pos = m, at.positive = x;
    if (m < neg) neg = m, at.negative = x;
  };
  const std::vector<Rational> breaks = b.Breaks();
  const std::vector<Rational> zeros = ShearZeros(b);
  for (size_t i = 0; i < breaks.size(); ++i) {
    const Rational& x = breaks[i];
    if (i > 0) {
      // Just left of a break: the couples there not yet passed.
      Rational m = b.Moment(x);
      for (const auto& c : b.couples)
        if (c.x == x) m = m + c.U;
      take(x, m);
    }
    // Just right of every break except the last, which is the beam's end.
    if (i + 1 < breaks.size()) take(x, b.Moment(x));
    for (const Rational& z : zeros)
      if (i + 1 < breaks.size() && x < z && z < breaks[i + 1]) take(z, b.Moment(z));
  }
  return at;
}

bool MomentVanishes(const ExactBeam& b) {
  const std::vector<Rational> at = b.Breaks();
  for (size_t i = 0; i + 1 < at.size(); ++i) {
    // Linear between breaks without a distributed load: zero at its start and
    // middle is zero throughout.
    if (Intensity(b, at[i], at[i + 1]).Sign() != 0) return false;
    if (b.Moment(at[i]).Sign() != 0 || b.Moment(Half(at[i] + at[i + 1])).Sign() != 0) return false;
  }
  return true;
}

}  // namespace beam
