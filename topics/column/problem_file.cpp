#include "topics/column/problem_file.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/numtext.h"
#include "platform/records.h"
#include "platform/runtime_error.h"

namespace column::problem_file {

namespace {

// Plain decimals for the magnitudes a problem holds, the exponent form for
// the others.
template <class T>
std::string Shortest(T value) {
  // Never an "INF" or "NAN" that no reader takes back.
  if (!std::isfinite(value)) throw platform::RuntimeError(6, "溢出");
  char buf[400];
  const double m = value < 0 ? -static_cast<double>(value) : static_cast<double>(value);
  const auto format = (m == 0 || (m >= 1e-5 && m < 1e15)) ? std::chars_format::fixed : std::chars_format::scientific;
  const auto r = std::to_chars(buf, buf + sizeof buf, value, format);
  std::string text(buf, r.ptr);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string Number(double value) { return Shortest(value); }

// A single is read back through a double; the rare shortest text that would
// round the other way is replaced by the single's exact double text.
std::string Number(float value) {
  std::string text = Shortest(value);
  if (platform::CSng(platform::Val(text)) != value) text = Shortest(static_cast<double>(value));
  return text;
}

std::string Number(int value) { return std::to_string(value); }

std::string Number(const std::optional<double>& value) { return value ? Number(*value) : std::string(); }

float Single(double value) {
  if (!std::isfinite(value)) throw platform::RuntimeError(6, "溢出");
  const float single = platform::CSng(value);
  if (value != 0 && single == 0) throw platform::RuntimeError(6, "溢出");
  return single;
}

float Single(platform::RecordReader& in) { return Single(in.InputOptional().value_or(0)); }

std::optional<double> Optional(platform::RecordReader& in) {
  const std::optional<double> value = in.InputOptional();
  if (value) Single(*value);
  return value;
}

float Length(float metres) {
  if (!std::isfinite(metres * 1000.0f)) throw platform::RuntimeError(6, "溢出");
  return metres;
}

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
