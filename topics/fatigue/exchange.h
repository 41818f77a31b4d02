// The exchange with the fatigue solvers: the input file written from the
// problem, and the results file read back as text items in groups.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "topics/fatigue/problem.h"

namespace fatigue {

// Writes the task's input file (records of comma-separated values, CR LF),
// made anew in the folder: a link under its name is never followed. Every
// value goes as the single the solver stores it in: the N·m copies are
// rounded to single first, so whatever rounds to a finite single is written.
// RuntimeError 6, and nothing written, when a value has no such single.
void WriteSolverInput(Task task, const ShaftProblem& p, const std::string& path);

// Saves the problem as a file of the same records, where the user names it
// (a link is followed to the file it leads to).
void SaveProblemFile(Task task, const ShaftProblem& p, const std::string& path);

// The text items of a results file: each line split at its commas, leading
// blanks of every item skipped; nothing after the last line end. RuntimeError
// 53 when the file is missing or cannot be taken in (platform::ReadExchange; the
// name is matched without case).
std::vector<std::string> ReadResultItems(const std::string& path);

// The last complete group of `size` items, converted; nothing when the items
// do not hold one group.
std::optional<std::vector<ResultValue>> LastGroup(const std::vector<std::string>& items, int size);

// An item as a value: its leading number, or for a field of asterisks the
// least value the field cannot hold with its four decimals.
ResultValue ItemValue(const std::string& item);

}  // namespace fatigue
