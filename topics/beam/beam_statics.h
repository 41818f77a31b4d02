// The beam in exact statics, from the typed texts as exact rationals: its
// loads on the whole beam, the support reactions from equilibrium, the shear
// and the bending moment from the free body left of a section. The station
// choice takes the peaks under distributed loads from here, 求解 whether the
// moment vanishes everywhere. Positions in m from the beam's left end, loads
// as typed (kN, kN/m, kN·m); the signs of the solver's formulas.
#pragma once

#include <vector>

#include "topics/beam/beam_exact.h"
#include "topics/beam/beam_problem.h"

namespace beam {

struct ExactBeam {
  struct Point {
    Rational x, P;
  };
  struct Spread {
    Rational a, b, q;  // from a to b
  };
  struct Twist {
    Rational x, U;
  };
  struct Reaction {
    Rational x, R;  // upward
  };
  Rational total;
  std::vector<Rational> starts;  // each segment's left end
  std::vector<Point> points;
  std::vector<Spread> spreads;
  std::vector<Twist> couples;  // a couple at a clamp is left out: the clamp takes it
  std::vector<Reaction> reactions;
  Rational clamp_moment;  // M just right of a left clamp (type 1); 0 otherwise

  // Shear and moment just right of x (0 ≤ x < total).
  Rational Shear(const Rational& x) const;
  Rational Moment(const Rational& x) const;
  // The places where something changes: the ends, the segment ends and every
  // load's position and ends, rising, each once.
  std::vector<Rational> Breaks() const;
};

// The beam of a problem whose lengths and load values are all entered
// numbers. Overflow when a value or a result does not fit the rationals.
ExactBeam ExactBeamOf(const BeamProblem& p);

// The places under distributed loads where the shear passes through zero
// (the parabola's peaks), rising.
std::vector<Rational> ShearZeros(const ExactBeam& b);

// Whether the bending moment is zero everywhere on the beam.
bool MomentVanishes(const ExactBeam& b);

// Where the largest positive and the most negative moment occur, the first
// place from the left (both sides of every break and the peaks between
// them); a place of 0 when the moment never has that sign.
struct ExtremePlaces {
  Rational positive, negative;
};
ExtremePlaces ExtremesOf(const ExactBeam& b);

}  // namespace beam
