// The numbers of the problem files: each value is written in decimals, as
// the shortest text that reads back as the same value ("0.7", "210000000",
// "65.11234"; the exponent form below 1E-05 and from 1E+15 on), an empty
// optional number as nothing between its commas, so that a file read back
// gives exactly the problem that was saved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/records.h"

namespace column::problem_file {

std::string Number(float value);
std::string Number(double value);
std::string Number(int value);
std::string Number(const std::optional<double>& value);

// The numbers of a problem file as the program keeps them. Each is refused,
// with RuntimeError 6, unless its single is a finite number within single
// range: beyond it, or a number other than 0 that vanishes in a single, is
// refused, so that the file is refused whole. An empty number reads as
// nothing (Optional) or 0 (Single). The numbers kept as doubles go to the
// solvers as singles, so the same test applies to them.
float Single(double value);
float Single(platform::RecordReader& in);
std::optional<double> Optional(platform::RecordReader& in);
// A length (m) that a redraw writes in mm: its mm copy must be finite too.
float Length(float metres);

// A text as the file holds it: in double quotes on its one line, so never
// one that holds a double quote or a line end itself (Writable is false).
// Text refuses such a text with RuntimeError 13, so that what is opened can
// be saved again.
bool Writable(const std::string& text);
std::string Quoted(const std::string& text);
std::string Text(platform::RecordReader& in);

// Creates (or empties) the file and writes one line of the fields, comma
// separated, ended by CR LF. RuntimeError 75 when the file cannot be made,
// 57 when it cannot be written.
void WriteLine(const std::string& path, const std::vector<std::string>& fields);

}  // namespace column::problem_file
