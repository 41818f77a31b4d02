// Saved problems (.sd1, .sd2, .sd3): the records of the task's solver input
// file, written by the same writer. A file is read into a copy and taken only
// when it is whole and sound.
#pragma once

#include <optional>
#include <string>

#include "topics/fatigue/problem_rules.h"

namespace fatigue {

// Reads the task's values (commas, blanks and line ends alike separate them;
// values after the last one needed are ignored), keeps each as a file of this
// program holds it (FiledSingle, FiledLoad: seven significant digits) and
// derives mm, kN·m, MPa and the surface name; `base` gives the fields the
// task's file does not hold.
// Nothing when the file cannot be read, is short, holds a value that is not
// a number or does not fit its field (an N·m copy must fit single precision,
// as the solver reads it), or a value the entry would refuse: every rule of
// problem_rules.h, through the same functions, classes included (a class must
// be the one the entry derives from the ultimate strength).
std::optional<SavedProblem> ReadProblemFile(Task task, const std::string& path, const ShaftProblem& base);

}  // namespace fatigue
