/*
 * Turns problem values into file text and back. Number writes the shortest text that reads back
 * exactly. Single, Optional and Length refuse, with error 6, values the solvers' singles cannot
 * hold. Text refuses, with error 13, a text that could not be written back inside quotes.
 * WriteLine writes one comma-separated record.
 */
#include "topics/column/problem_file.h"

#include <cmath>

#include "platform/numtext.h"
#include "platform/records.h"
#include "platform/runtime_error.h"
#include "topics/column/entry_rules.h"

namespace column::problem_file {

std::string Number(double value) { return platform::ShortestText(value); }

std::string Number(float value) { return platform::ShortestText(value); }

std::string Number(int value) { return std::to_string(value); }

// An empty optional becomes an empty field between commas.
std::string Number(const std::optional<double>& value) { return value ? Number(*value) : std::string(); }

float Single(double value) {
  if (!rules::Storable(value)) throw platform::RuntimeError(6, "溢出");
  return platform::CSng(value);
}

float Single(platform::RecordReader& in) { return Single(in.InputOptional().value_or(0)); }

std::optional<double> Optional(platform::RecordReader& in) {
  const std::optional<double> value = in.InputOptional();
  // The result is discarded; the call is made only for its RuntimeError.
  if (value) Single(*value);
  return value;
}

float Length(float metres) {
  // Multiplied in float, so the mm copy must also stay finite as a single.
  if (!std::isfinite(metres * 1000.0f)) throw platform::RuntimeError(6, "溢出");
  return metres;
}

// A double quote, CR or LF would break the quoted one-line field.
bool Writable(const std::string& text) { return text.find_first_of("\"\r\n") == std::string::npos; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Text(platform::RecordReader& in) {
  std::string text = in.InputString();
  if (!Writable(text)) throw platform::RuntimeError(13, "类型不匹配");
  return text;
}

void WriteLine(const std::string& path, const std::vector<std::string>& fields) {
  auto out = platform::RecordWriter::Save(path);
  out.WriteFields(fields);
  out.Close();
}

}  // namespace column::problem_file
