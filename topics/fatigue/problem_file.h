// Saved problems (.sd1, .sd2, .sd3): the records of the task's solver input
// file, written by the same writer. A file is read into a copy and taken only
// when it is whole and sound.
#pragma once

#include <optional>
#include <string>

#include "topics/fatigue/problem.h"

namespace fatigue {

// A problem as a file holds it, with the loads' N·m copies and the values
// shown to the user derived from it.
struct SavedProblem {
  ShaftProblem problem;
  double MMAX1 = 0, MMIN1 = 0, TMAX1 = 0;
  float TMIN1 = 0;
};

// Reads the task's values (commas, blanks and line ends alike separate them;
// values after the last one needed are ignored) and derives mm, kN·m, MPa and
// the surface name; `base` gives the fields the task's file does not hold.
// Nothing when the file cannot be read, is short, holds a value that is not
// a number or does not fit its field (an N·m copy must fit single precision,
// as the solver reads it), a class or surface code that is a fraction or
// outside its range, or values the entry would refuse.
std::optional<SavedProblem> ReadProblemFile(Task task, const std::string& path, const ShaftProblem& base);

// Whether the entry's checks pass: positive sizes with d < D, a positive
// factor, positive strengths with endurance < yield < ultimate (and the
// torsional endurance below the yield strength), the minimum load below the
// maximum.
bool Sound(Task task, const SavedProblem& saved);

}  // namespace fatigue
