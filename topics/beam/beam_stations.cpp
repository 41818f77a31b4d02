#include "topics/beam/beam_stations.h"

#include <cmath>
#include <vector>

#include "topics/beam/beam_exact.h"
#include "topics/beam/beam_statics.h"

namespace beam {

namespace {

float Single(double v) { return static_cast<float>(v); }

// A coordinate as the solver shifts it for a later segment.
float Shifted(float x, float by) { return Single(double(x) - by); }

// The lengths as the solver keeps them: each segment's, the whole beam's and
// the span's right end (type 6), singles summed in double.
struct SolverLengths {
  std::vector<float> length;
  float total = 0, span_end = 0;

  // The start of segment g (1 or 2) where the solver's branches meet.
  float Boundary(int g) const { return g == 1 ? length[0] : span_end; }
  // The coordinate segment g's own routine takes at station x.
  float Local(int g, float x) const { return g == 0 ? x : Shifted(x, Boundary(g)); }
};

SolverLengths LengthsOf(const BeamProblem& p) {
  SolverLengths s;
  double sum = 0;
  for (const Segment& g : p.segments) {
    s.length.push_back(Decimal::Parse(g.length.text)->Single().value_or(0));
    sum += s.length.back();
  }
  s.total = Single(sum);
  s.span_end = s.length.size() == 3 ? Single(double(s.length[0]) + s.length[1]) : s.total;
  return s;
}

// A place the stations must meet, with the single its segment's routine
// compares a station's coordinate with; for a couple inside the beam, the
// exact moments just left and right of its jump (kN·m).
struct Event {
  int segment = 0;
  Rational local, fraction;  // from the segment's left end; of the whole length
  float single = 0;
  bool couple = false;
  bool at_end = false;  // at the segment's right end
  bool jump = false;    // a couple whose jump lies inside the beam
  double left = 0, right = 0;
};

Decimal Exact(const Typed& v) { return *Decimal::Parse(v.text); }
float SingleOf(const Decimal& d) { return d.Single().value_or(0); }

std::vector<Event> Events(const BeamProblem& p, const SolverLengths& lengths, const ExactBeam& beam) {
  std::vector<Event> events;
  Rational start;
  for (int g = 0; g < static_cast<int>(p.segments.size()); ++g) {
    const Segment& s = p.segments[static_cast<size_t>(g)];
    const Rational length = Rational::Of(Exact(s.length));
    auto add = [&](const Rational& local, float single, bool couple = false) {
      events.push_back({g, local, (start + local) / beam.total, single, couple, local == length});
    };
    add(Rational(), 0);
    add(length, lengths.length[static_cast<size_t>(g)]);
    for (const PointLoad& l : s.points) add(Rational::Of(Exact(l.Y)), SingleOf(Exact(l.Y)));
    for (const DistributedLoad& l : s.distributed) {
      const Decimal o = Exact(l.O), k = Exact(l.K);
      add(Rational::Of(o), SingleOf(o));
      add(Rational::Of(o + k), SingleOf(o + k));
    }
    for (const Couple& l : s.couples) {
      add(Rational::Of(Exact(l.S)), SingleOf(Exact(l.S)), true);
      Event& e = events.back();
      const Rational at = start + e.local;
      Rational turn;  // the couples the beam feels there (a clamp takes its own)
      for (const auto& c : beam.couples)
        if (c.x == at) turn = turn + c.U;
      e.jump = at.Sign() > 0 && at < beam.total && turn.Sign() != 0;
      if (e.jump) {
        const Rational right = beam.Moment(at);
        e.right = right.ToDouble();
        e.left = (right + turn).ToDouble();
      }
    }
    start = start + length;
  }
  return events;
}

// The station of an event for n intervals (n a multiple of its fraction's
// denominator), and its coordinate as the solver computes it.
int StationOf(const Event& e, int n) { return static_cast<int>(e.fraction.num() * (n / e.fraction.den())); }
float StationX(int i, int n, const SolverLengths& s) {
  const float step = Single(double(s.total) / double(n));
  return Single(double(i) * step);
}

// Where a station lies against an event in the coordinate the solver compares
// them in: -1 before it, 0 on it, 1 after it. A segment's start after the
// first is the solver's boundary between two branches; a couple's place is
// tested by its segment's routine (or, at a support, at the boundary); the
// beam's end against the whole length.
int Side(const Event& e, float x, const SolverLengths& s, int last) {
  float at = x, target = 0;
  if (e.local == Rational() && e.segment > 0) {
    target = s.Boundary(e.segment);
  } else if (e.at_end && e.segment == last) {
    target = s.total;
  } else if (e.at_end && !e.couple) {
    target = s.Boundary(e.segment + 1);
  } else {
    at = s.Local(e.segment, x);
    target = e.single;
  }
  return at < target ? -1 : at > target ? 1 : 0;
}

// How closely the stations must meet the events. Exact: every event's
// station holds, in the solver's singles, the very coordinate the solver
// compares with the event (a distributed load's end: the single nearest to
// it). Jumps: where the moment is continuous a station the nearest single
// away from its event (N·p/Lt whole) differs from it by the solver's own
// round-off, so only the jumps need more: on a couple the station is the
// couple's own single (where the solver shows the larger side) or lies on
// the larger side of it, and the beam's last station does not pass the
// beam's end (a clamp stands there on a cantilever clamped right).
enum class Closeness { kExact, kJumps };

bool Meets(const Event& e, int n, const SolverLengths& s, int last, Closeness closeness) {
  const int side = Side(e, StationX(StationOf(e, n), n, s), s, last);
  if (closeness == Closeness::kExact || side == 0) return side == 0;
  if (e.couple) {
    if (!e.jump) return true;
    const double larger = std::fabs(e.left) - std::fabs(e.right);
    return side < 0 ? larger >= 0 : larger <= 0;
  }
  return !(e.at_end && e.segment == last) || side < 0;
}

// Multiples of `unit` up to the limit: from the first at or above the
// preferred number upward, then the smaller ones downward; or, with `largest`,
// all of them from the largest down.
std::vector<int> Candidates(__int128 unit, bool largest) {
  std::vector<int> up, down;
  for (__int128 n = unit; n <= kMaxIntervals; n += unit) (n >= kPreferredIntervals ? up : down).push_back(int(n));
  std::vector<int> order;
  if (largest) {
    order.assign(up.rbegin(), up.rend());
    order.insert(order.end(), down.rbegin(), down.rend());
  } else {
    order = up;
    order.insert(order.end(), down.rbegin(), down.rend());
  }
  return order;
}

__int128 Denominators(const std::vector<Rational>& fractions) {
  __int128 d = 1;
  for (const Rational& f : fractions) {
    d = Lcm(d, f.den());
    if (d > kMaxIntervals) return 0;
  }
  return d;
}

}  // namespace

StationChoice ChooseStations(const BeamProblem& p) {
  const StationChoice fallback{kMaxIntervals, true};
  try {
    const ExactBeam beam = ExactBeamOf(p);
    const SolverLengths lengths = LengthsOf(p);
    const std::vector<Event> events = Events(p, lengths, beam);
    const int last = static_cast<int>(p.segments.size()) - 1;

    std::vector<Rational> fractions;
    for (const Event& e : events) fractions.push_back(e.fraction);
    const __int128 unit = Denominators(fractions);
    if (unit == 0) return fallback;

    // The peaks join when their stations fit too.
    __int128 with_peaks = unit;
    if (!beam.spreads.empty()) {
      try {
        for (const Rational& x : ShearZeros(beam)) fractions.push_back(x / beam.total);
        with_peaks = Denominators(fractions);
      } catch (const Overflow&) {
        with_peaks = 0;
      }
    }
    auto meets_all = [&](int n, Closeness closeness) {
      for (const Event& e : events)
        if (!Meets(e, n, lengths, last, closeness)) return false;
      return true;
    };
    if (with_peaks != 0)
      for (Closeness closeness : {Closeness::kExact, Closeness::kJumps})
        for (int n : Candidates(with_peaks, false))
          if (meets_all(n, closeness)) return {n, false};
    // Peaks between stations: as many stations as the report holds.
    for (Closeness closeness : {Closeness::kExact, Closeness::kJumps})
      for (int n : Candidates(unit, true))
        if (meets_all(n, closeness)) return {n, false};
    // Some couple's station lies on the smaller side of its jump in singles
    // for every multiple: the largest still puts every other event on a
    // station, and that couple's other side a step away.
    return {static_cast<int>(kMaxIntervals / unit * unit), true};
  } catch (const Overflow&) {
  }
  return fallback;
}

std::vector<CoupleStation> CoupleStations(const BeamProblem& p, int intervals) {
  std::vector<CoupleStation> out;
  try {
    const ExactBeam beam = ExactBeamOf(p);
    const SolverLengths lengths = LengthsOf(p);
    const int last = static_cast<int>(p.segments.size()) - 1;
    for (const Event& e : Events(p, lengths, beam)) {
      if (!e.jump || intervals % e.fraction.den() != 0) continue;
      const int i = StationOf(e, intervals);
      const int side = Side(e, StationX(i, intervals, lengths), lengths, last);
      const bool left = side < 0 || (side == 0 && std::fabs(e.left) >= std::fabs(e.right));
      bool seen = false;
      for (const CoupleStation& c : out) seen = seen || c.station == i;
      if (!seen) out.push_back({i, e.left, e.right, left});
    }
  } catch (const Overflow&) {
  }
  return out;
}

}  // namespace beam
