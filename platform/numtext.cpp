#include "numtext.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "runtime_error.h"

namespace platform {
namespace {

[[noreturn]] void Overflow() { throw RuntimeError(6, "溢出"); }

// The longest leading number of `text` from `pos` (after blanks); its length
// in `len` (0 when there is none).
double ParseLeading(std::string_view text, size_t& pos, size_t& len) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n')) ++pos;
  size_t i = pos;
  std::string buf;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') buf += '-';
    ++i;
  }
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') buf += text[i++], ++digits;
  if (i < text.size() && text[i] == '.') {
    buf += text[i++];
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') buf += text[i++], ++digits;
  }
  if (digits == 0) {
    len = 0;
    return 0;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    size_t j = i + 1;
    std::string exp = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp += text[j++];
    size_t first = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') exp += text[j++];
    if (j > first) {
      buf += exp;
      i = j;
    }
  }
  len = i - pos;
  double value = 0;
  const char* begin = buf.data();
  if (*begin == '.') {  // from_chars wants a digit or sign first in some versions
    buf.insert(buf.begin(), '0');
    begin = buf.data();
  } else if (buf.size() > 1 && buf[0] == '-' && buf[1] == '.') {
    buf.insert(buf.begin() + 1, '0');
    begin = buf.data();
  }
  auto result = std::from_chars(begin, buf.data() + buf.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small underflows to 0; too large overflows.
    std::string_view s(buf);
    auto e = s.find('e');
    if (e != std::string_view::npos && s.size() > e + 1 && s[e + 1] == '-') return 0;
    Overflow();
  }
  if (std::isinf(value)) Overflow();
  return value;
}

// Decimal digits (no trailing zeros, at least one) and exponent of |value|
// rounded to `sig` significant digits: value = d.ddd x 10^exp.
void Decimal(double value, int sig, std::string& digits, int& exp) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, sig - 1);
  std::string_view s(buf, r.ptr - buf);
  auto e = s.find('e');
  digits.clear();
  for (char c : s.substr(0, e))
    if (c != '.') digits += c;
  exp = std::atoi(std::string(s.substr(e + 1)).c_str());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::string ExponentText(int exp, bool always_sign, size_t min_digits) {
  std::string out;
  if (exp < 0)
    out += '-';
  else if (always_sign)
    out += '+';
  std::string d = std::to_string(std::abs(exp));
  while (d.size() < min_digits) d.insert(d.begin(), '0');
  return out + d;
}

std::string Plain(double value, int sig) {
  if (std::isnan(value)) return "-1.#IND";
  if (std::isinf(value)) return value > 0 ? "1.#INF" : "-1.#INF";
  if (value == 0) return "0";
  std::string digits;
  int exp;
  Decimal(value, sig, digits, exp);
  std::string out = value < 0 ? "-" : "";
  if (exp >= sig || exp < -3) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    return out + "E" + ExponentText(exp, true, 2);
  }
  if (exp >= 0) {
    std::string whole = digits.substr(0, std::min<size_t>(digits.size(), exp + 1));
    while (static_cast<int>(whole.size()) < exp + 1) whole += '0';
    out += whole;
    if (static_cast<int>(digits.size()) > exp + 1) out += "." + digits.substr(exp + 1);
  } else {
    out += "." + std::string(-exp - 1, '0') + digits;
  }
  return out;
}

std::string WithBlank(std::string text) { return text[0] == '-' ? text : " " + text; }

// Adds one unit in the last place of a digit string; returns true on a carry
// out of the first digit.
bool Increment(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return false;
    }
  }
  return true;
}

struct Pattern {
  std::string prefix, suffix;
  int int_zeros = 0;   // "0" before the point
  int int_places = 0;  // "0" and "#" before the point
  bool point = false;
  int frac_zeros = 0;
  int frac_places = 0;
  bool sci = false;
  char e_char = 'E';
  bool e_sign_always = false;
  int exp_zeros = 0;
};

Pattern ParsePattern(std::string_view p) {
  Pattern pat;
  size_t i = 0;
  while (i < p.size() && p[i] != '0' && p[i] != '#' && p[i] != '.') pat.prefix += p[i++];
  while (i < p.size() && (p[i] == '0' || p[i] == '#' || p[i] == ',')) {
    if (p[i] == '0') ++pat.int_zeros;
    if (p[i] != ',') ++pat.int_places;
    ++i;
  }
  if (i < p.size() && p[i] == '.') {
    pat.point = true;
    ++i;
    while (i < p.size() && (p[i] == '0' || p[i] == '#')) {
      if (p[i] == '0') pat.frac_zeros = pat.frac_places + 1;
      ++pat.frac_places;
      ++i;
    }
  }
  if (i + 1 < p.size() && (p[i] == 'E' || p[i] == 'e') && (p[i + 1] == '+' || p[i + 1] == '-')) {
    pat.sci = true;
    pat.e_char = p[i];
    pat.e_sign_always = p[i + 1] == '+';
    i += 2;
    while (i < p.size() && (p[i] == '0' || p[i] == '#')) {
      if (p[i] == '0') ++pat.exp_zeros;
      ++i;
    }
  }
  pat.suffix = std::string(p.substr(i));
  return pat;
}

std::string Fraction(std::string frac, const Pattern& pat) {
  while (static_cast<int>(frac.size()) > pat.frac_zeros && !frac.empty() && frac.back() == '0') frac.pop_back();
  return pat.point ? "." + frac : "";
}

}  // namespace

double Val(std::string_view text) {
  size_t pos = 0, len = 0;
  return ParseLeading(text, pos, len);
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool IsNumber(std::string_view text) {
  size_t pos = 0, len = 0;
  ParseLeading(text, pos, len);
  if (len == 0) return false;
  for (size_t i = pos + len; i < text.size(); ++i)
    if (text[i] != ' ' && text[i] != '\t') return false;
  return true;
}

std::string NumberText(float value) { return Plain(static_cast<double>(value), 7); }
std::string NumberText(double value) { return Plain(value, 15); }
std::string NumberText(int value) { return std::to_string(value); }
std::string Str(float value) { return WithBlank(NumberText(value)); }
std::string Str(double value) { return WithBlank(NumberText(value)); }
std::string Str(int value) { return WithBlank(NumberText(value)); }

namespace {

// Plain decimals for the magnitudes a problem holds, the exponent form for
// the others: the shortest text of the value in its own type.
template <class T>
std::string Shortest(T value) {
  // Never an "INF" or "NAN" that no reader takes back.
  if (!std::isfinite(value)) Overflow();
  char buf[400];
  const double m = std::fabs(static_cast<double>(value));
  const auto format = (m == 0 || (m >= 1e-5 && m < 1e15)) ? std::chars_format::fixed : std::chars_format::scientific;
  const auto r = std::to_chars(buf, buf + sizeof buf, value, format);
  std::string text(buf, r.ptr);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// `value` rounded to `digits` significant digits (0: as few as read back
// as the same single), read as Val reads it.
double Digits(float value, int digits) {
  char buf[64];
  const auto r = digits == 0 ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific)
                             : std::to_chars(buf, buf + sizeof buf, static_cast<double>(value),
                                             std::chars_format::scientific, digits - 1);
  return Val(std::string_view(buf, r.ptr - buf));
}

}  // namespace

std::string ShortestText(double value) { return Shortest(value); }

// A single is read back through a double; the rare shortest text that would
// round the other way is replaced by the single's exact double text.
std::string ShortestText(float value) {
  std::string text = Shortest(value);
  if (CSng(Val(text)) != value) text = Shortest(static_cast<double>(value));
  return text;
}

// The single's shortest digits, written as the double they read as: a large
// single keeps them ("999999990000000", not its exact 999999986991104). Read
// through a double, the rare shortest digits at the edge of the single's
// interval round the other way; then the fewest that read back (9 always do).
std::string SignificantText(float value) {
  if (!std::isfinite(value)) Overflow();
  if (value == 0) return "0";  // also -0
  double near = Digits(value, 0);
  for (int digits = 1; CSng(near) != value && digits <= 9; ++digits) near = Digits(value, digits);
  return Shortest(near);
}

std::string Format(double value, std::string_view pattern) {
  Pattern pat = ParsePattern(pattern);
  if (std::isnan(value) || std::isinf(value)) return Plain(value, 15);
  // The value's 15-digit decimal text.
  std::string digits;
  int exp = 0;
  if (value != 0) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    std::string_view s(buf, r.ptr - buf);
    auto e = s.find('e');
    for (char c : s.substr(0, e))
      if (c != '.') digits += c;
    exp = std::atoi(std::string(s.substr(e + 1)).c_str());
  } else {
    digits = "0";
  }
  std::string body;
  bool nonzero = false;
  if (pat.sci) {
    int lead = std::max(1, pat.int_places);
    int e10 = value == 0 ? 0 : exp - (lead - 1);
    std::string kept = digits.substr(0, std::min<size_t>(digits.size(), lead + pat.frac_places));
    while (static_cast<int>(kept.size()) < lead + pat.frac_places) kept += '0';
    if (static_cast<int>(digits.size()) > lead + pat.frac_places && digits[lead + pat.frac_places] >= '5') {
      if (Increment(kept)) {
        kept.insert(kept.begin(), '1');
        kept.pop_back();
        ++e10;
      }
    }
    for (char c : kept) nonzero |= c != '0';
    body = kept.substr(0, lead) + Fraction(kept.substr(lead), pat);
    body += pat.e_char + ExponentText(e10, pat.e_sign_always, pat.exp_zeros);
  } else {
    int point = exp + 1;  // digits before the decimal point
    std::string whole, frac;
    if (value == 0) {
      whole = "0";
    } else if (point <= 0) {
      whole = "0";
      frac = std::string(-point, '0') + digits;
    } else if (point >= static_cast<int>(digits.size())) {
      whole = digits + std::string(point - digits.size(), '0');
    } else {
      whole = digits.substr(0, point);
      frac = digits.substr(point);
    }
    bool round_up = static_cast<int>(frac.size()) > pat.frac_places && frac[pat.frac_places] >= '5';
    frac.resize(std::min<size_t>(frac.size(), pat.frac_places), '0');
    while (static_cast<int>(frac.size()) < pat.frac_places) frac += '0';
    if (round_up) {
      std::string all = whole + frac;
      if (Increment(all)) all.insert(all.begin(), '1');
      whole = all.substr(0, all.size() - frac.size());
      frac = all.substr(all.size() - frac.size());
    }
    for (char c : whole + frac) nonzero |= c != '0';
    size_t first = whole.find_first_not_of('0');
    whole = first == std::string::npos ? "" : whole.substr(first);
    while (static_cast<int>(whole.size()) < pat.int_zeros) whole.insert(whole.begin(), '0');
    body = whole + Fraction(frac, pat);
  }
  std::string sign = value < 0 && nonzero ? "-" : "";
  return sign + pat.prefix + body + pat.suffix;
}

float CSng(double value) {
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  float f = static_cast<float>(value);
  if (std::isinf(f)) Overflow();
  return f;
}

// Below the halfway point between the largest single and the next power of
// two a double rounds to a finite single.
bool FitsSingle(double value) { return std::fabs(value) < std::ldexp(2 - std::ldexp(1.0, -24), 127); }

namespace {
double RoundHalfEven(double value) {
  double floor = std::floor(value);
  double diff = value - floor;
  if (diff > 0.5) return floor + 1;
  if (diff < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}
}  // namespace

std::int16_t CInt(double value) {
  if (std::isnan(value)) Overflow();
  double r = RoundHalfEven(value);
  if (r < -32768 || r > 32767) Overflow();
  return static_cast<std::int16_t>(r);
}

std::int32_t CLng(double value) {
  if (std::isnan(value)) Overflow();
  double r = RoundHalfEven(value);
  if (r < -2147483648.0 || r > 2147483647.0) Overflow();
  return static_cast<std::int32_t>(r);
}

namespace {
std::uint32_t g_rnd_seed = 0x50000;
}

float Rnd() {
  g_rnd_seed = (g_rnd_seed * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return static_cast<float>(g_rnd_seed) / 16777216.0f;
}

void ResetRnd() { g_rnd_seed = 0x50000; }

}  // namespace platform
