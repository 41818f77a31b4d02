// The numbers of the problem files: each value is written in decimals, as
// the shortest text that reads back as the same value ("0.7", "210000000",
// "65.11234"; the exponent form below 1E-05 and from 1E+15 on), an empty
// optional number as nothing between its commas, so that a file read back
// gives exactly the problem that was saved.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace column::problem_file {

std::string Number(float value);
std::string Number(double value);
std::string Number(int value);
std::string Number(const std::optional<double>& value);

// Creates (or empties) the file and writes one line of the fields, comma
// separated, ended by CR LF. RuntimeError 75 when the file cannot be made,
// 57 when it cannot be written.
void WriteLine(const std::string& path, const std::vector<std::string>& fields);

}  // namespace column::problem_file
