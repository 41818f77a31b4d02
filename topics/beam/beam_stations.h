// The number of intervals N the solver divides the beam into, chosen so that
// the extreme moment is the beam's own: every support, segment end, point
// load, couple and distributed-load end falls on a station in the solver's
// single-precision arithmetic (its step h = Lt/N and stations x = i·h as
// singles, the shifted coordinates of the later segments as it forms them),
// and so do the peaks under distributed loads (zero shear) where that can be
// done.
//
// The rule: positions are exact decimals, so an event at p lies on a station
// of N intervals when N·p/Lt is whole; N must be a multiple of the lcm D of
// the denominators of p/Lt over every event. Of the multiples of D up to
// kMaxIntervals, the first at or above kPreferredIntervals (then the ones
// below it) is taken: a student scrolls a report of about a hundred rows.
// The first such N whose stations are, as singles, the very coordinate the
// solver compares each event with; where the singles allow none (a later
// segment's coordinate x − L1 is a difference of singles of the whole
// beam's magnitude and can miss a small position's single for every N), the
// first whose stations meet the jumps: on a couple, its own single (where the
// solver shows the larger side) or the larger side of it; at the beam's end,
// not past it (a clamp stands there on a cantilever clamped right). Elsewhere
// the moment is continuous, and a station the nearest single away from its
// event differs from it by the solver's own round-off.
// The peaks under distributed loads join the events when D stays within the
// limit with them; where they cannot, N is the largest multiple of D that
// meets the events: a peak between stations is under-read by at most q·h²/8
// (the parabola's drop over half a step), which for N near 10,000 is a 10⁻⁸
// part of q·Lt²/8 and far below the printed digits. Where no multiple of D
// within the limit meets the events, under_read is set: the maximum may be
// under-read. N is then the largest multiple of D when there is one (no
// station on some couple's larger side: every other event keeps its
// station), else kMaxIntervals, the most the report holds.
#pragma once

#include <vector>

#include "topics/beam/beam_problem.h"

namespace beam {

// The solver's report holds at most 9,999 stations.
inline constexpr int kMaxIntervals = 9998;
inline constexpr int kPreferredIntervals = 100;

struct StationChoice {
  int intervals = kPreferredIntervals;  // N, the solver's argument
  bool under_read = false;              // some event or peak missed by the stations
};

// The choice for a problem SolveRefusal takes.
StationChoice ChooseStations(const BeamProblem& p);

// A station on a couple's jump inside the beam: its index (0-based), the
// exact moments just left and right of the jump (kN·m), and the side the
// solver's station shows (its own single on the couple shows the larger one).
struct CoupleStation {
  int station = 0;
  double left = 0, right = 0;
  bool shows_left = true;
};
// The stations of n intervals that lie on couples, each once.
std::vector<CoupleStation> CoupleStations(const BeamProblem& p, int intervals);

}  // namespace beam
