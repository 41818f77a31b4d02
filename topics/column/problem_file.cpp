#include "topics/column/problem_file.h"

#include <cctype>
#include <charconv>

#include "platform/numtext.h"
#include "platform/records.h"

namespace column::problem_file {

namespace {

// Plain decimals for the magnitudes a problem holds, the exponent form for
// the others.
template <class T>
std::string Shortest(T value) {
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

void WriteLine(const std::string& path, const std::vector<std::string>& fields) {
  platform::RecordWriter out(path);
  out.WriteFields(fields);
  out.Close();
}

}  // namespace column::problem_file
