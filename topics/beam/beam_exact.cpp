/*
 * Exact decimal and rational arithmetic. Decimal keeps a sign, a digit string with no leading or
 * trailing zeros, and a power of ten. Parse and the arithmetic operators pass their raw digits
 * through Normal, which restores that form, so equal numbers have equal fields and comparison can
 * work on the strings. Addition aligns both operands to the lower power and adds or subtracts the
 * digit strings digit by digit. Rational keeps a reduced fraction of 128-bit integers, and each
 * product or sum inside it goes through checked helpers that throw Overflow instead of wrapping.
 */
#include "topics/beam/beam_exact.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace beam {

namespace {

// Bound on the power of a parsed number's leading digit: below it Parse reads the number as zero,
// above it Parse refuses it.
constexpr int kPowerLimit = 100000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Magnitudes of digit strings aligned to one power (no sign, leading zeros
// allowed).
int CompareAligned(const std::string& a, const std::string& b) {
  // Left-pads the shorter string with zeros, so that string comparison of equal-length digit
  // strings orders the magnitudes.
  const size_t n = std::max(a.size(), b.size());
  const std::string x = std::string(n - a.size(), '0') + a, y = std::string(n - b.size(), '0') + b;
  return x < y ? -1 : x > y ? 1 : 0;
}

std::string AddAligned(const std::string& a, const std::string& b) {
  std::string out;
  int carry = 0;
  // Works from the last digit and runs one step past the longer operand while a carry remains:
  // "95" + "7" builds "201" and reverses it to "102".
  for (size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
    int d = carry;
    if (i < a.size()) d += a[a.size() - 1 - i] - '0';
    if (i < b.size()) d += b[b.size() - 1 - i] - '0';
    out += static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  std::reverse(out.begin(), out.end());
  return out;
}

// a - b for a ≥ b.
std::string SubtractAligned(const std::string& a, const std::string& b) {
  std::string out;
  int borrow = 0;
  // Requires a to be at least as long as b. The result keeps leading zeros ("100" - "99" gives
  // "001"), which Normal strips.
  for (size_t i = 0; i < a.size(); ++i) {
    int d = (a[a.size() - 1 - i] - '0') - borrow;
    if (i < b.size()) d -= b[b.size() - 1 - i] - '0';
    borrow = d < 0;
    out += static_cast<char>('0' + (d + 10) % 10);
  }
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace

// Collects every digit before and after the point into one string and counts each fractional digit
// as a negative power. "1.5D-3" gives digits "15" with power -1, and -4 once the exponent is
// added.
std::optional<Decimal> Decimal::Parse(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string digits;
  long long power = 0;
  while (i < text.size() && IsDigit(text[i])) digits += text[i++];
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) digits += text[i++], --power;
  }
  if (digits.empty()) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    ++i;
    bool minus = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
    const size_t first = i;
    long long exp = 0;
    while (i < text.size() && IsDigit(text[i])) {
      // Stops growing the exponent once it passes 10^9, so it cannot overflow and the range checks
      // below still treat it as out of range.
      if (exp < 1000000000) exp = exp * 10 + (text[i] - '0');
      ++i;
    }
    if (i == first) return std::nullopt;
    power += minus ? -exp : exp;
  }
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i != text.size()) return std::nullopt;
  // Normalised at power 0 first, so LeadingPower gives the leading digit's place within the typed
  // digits; adding the typed power gives the true place. For "1.5D-3" that is 1 + (-4) = -3.
  const Decimal d = Normal(negative, digits, 0);
  // All-zero digits such as "0.000" or "-0" give zero, whatever the exponent.
  if (d.digits_.empty()) return d;
  const long long lead = d.LeadingPower() + power;
  // A number too small becomes zero rather than being refused; a number too large is refused.
  if (lead < -kPowerLimit) return Decimal();
  if (lead > kPowerLimit) return std::nullopt;
  return d.Scaled(static_cast<int>(power));
}

Decimal Decimal::Integer(long long v) {
  const bool negative = v < 0;
  // Negates in unsigned arithmetic, so the most negative long long still yields its magnitude.
  const unsigned long long m = negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  return Normal(negative, std::to_string(m), 0);
}

// Digits "001500" at power 0 lose their leading zeros, then the two trailing zeros move into the
// power, giving "15" × 10^2.
Decimal Decimal::Normal(bool negative, std::string digits, long long power) {
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return Decimal();
  digits.erase(0, first);
  const size_t last = digits.find_last_not_of('0');
  power += static_cast<long long>(digits.size() - 1 - last);
  digits.erase(last + 1);
  Decimal d;
  d.negative_ = negative;
  d.digits_ = std::move(digits);
  d.exponent_ = static_cast<int>(power);
  return d;
}

Decimal Decimal::Scaled(int power) const {
  Decimal d = *this;
  // Zero keeps exponent 0, so every zero has the same fields.
  if (!d.digits_.empty()) d.exponent_ += power;
  return d;
}

long Decimal::LeadingPower() const {
  return digits_.empty() ? 0 : static_cast<long>(exponent_) + static_cast<long>(digits_.size()) - 1;
}

std::string Decimal::Text() const {
  if (digits_.empty()) return "0";
  const std::string sign = negative_ ? "-" : "";
  const long lead = LeadingPower();
  const long n = static_cast<long>(digits_.size());
  // Beyond 30 places either way, the digits are followed by E and the exponent: 2.5E40 is "25" at
  // power 39 and prints "25E39".
  if (lead > 30 || lead < -30) return sign + digits_ + "E" + std::to_string(exponent_);
  if (exponent_ >= 0) return sign + digits_ + std::string(static_cast<size_t>(exponent_), '0');
  // The point falls n + exponent digits in, so "2345" at power -2 prints "23.45".
  if (lead >= 0) return sign + digits_.substr(0, static_cast<size_t>(n + exponent_)) + "." +
                        digits_.substr(static_cast<size_t>(n + exponent_));
  // When the leading digit is below the units, -lead-1 zeros follow the point: "15" at power -4
  // (lead -3) prints "0.0015".
  return sign + "0." + std::string(static_cast<size_t>(-lead - 1), '0') + digits_;
}

std::optional<float> Decimal::Single() const {
  std::string text = Text();
  for (char& c : text)
    if (c == 'E') c = 'e';
  float v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // An out-of-range result with a negative leading power is underflow and gives 0. Otherwise the
  // magnitude is above single range and there is no value.
  if (r.ec == std::errc::result_out_of_range) {
    if (LeadingPower() < 0) return 0.0f;
    return std::nullopt;
  }
  return v;
}

double Decimal::ToDouble() const {
  const std::string text = Text();
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // Same test as for a single: underflow gives 0, overflow gives an infinity of the number's sign.
  if (r.ec == std::errc::result_out_of_range) return LeadingPower() < 0 ? 0.0 : (negative_ ? -HUGE_VAL : HUGE_VAL);
  return v;
}

namespace {

// Both numbers' digits at the lower power.
void Align(const Decimal& a, const Decimal& b, std::string& x, std::string& y, int& power) {
  // Takes the lower of the two powers, ignoring a zero operand's power, and pads the other number
  // with zeros. 2.5 ("25", -1) and 1.63 ("163", -2) become "250" and "163" at power -2.
  power = std::min(a.Digits().empty() ? b.Power() : a.Power(), b.Digits().empty() ? a.Power() : b.Power());
  x = a.Digits().empty() ? "0" : a.Digits() + std::string(static_cast<size_t>(a.Power() - power), '0');
  y = b.Digits().empty() ? "0" : b.Digits() + std::string(static_cast<size_t>(b.Power() - power), '0');
}

}  // namespace

Decimal operator+(const Decimal& a, const Decimal& b) {
  if (a.digits_.empty()) return b;
  if (b.digits_.empty()) return a;
  std::string x, y;
  int power = 0;
  Align(a, b, x, y, power);
  // Same signs add the magnitudes: "250" + "163" = "413" at power -2, which is 4.13. Opposite
  // signs subtract the smaller magnitude from the larger and take the larger one's sign; equal
  // magnitudes give zero.
  if (a.negative_ == b.negative_) return Decimal::Normal(a.negative_, AddAligned(x, y), power);
  const int c = CompareAligned(x, y);
  if (c == 0) return Decimal();
  return c > 0 ? Decimal::Normal(a.negative_, SubtractAligned(x, y), power)
               : Decimal::Normal(b.negative_, SubtractAligned(y, x), power);
}

Decimal operator-(const Decimal& a) {
  Decimal d = a;
  // Zero stays non-negative.
  if (!d.digits_.empty()) d.negative_ = !d.negative_;
  return d;
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  if (a.Sign() != b.Sign()) return a.Sign() <=> b.Sign();
  if (a.Sign() == 0) return std::strong_ordering::equal;
  // Same sign: compare magnitudes, then turn for negatives.
  int m = 0;
  // Neither number has leading or trailing zeros, so a higher leading power means a larger
  // magnitude. With equal leading powers the digit strings compare lexicographically, and a longer
  // string with the same prefix is larger (1.5 < 1.51).
  if (a.LeadingPower() != b.LeadingPower()) {
    m = a.LeadingPower() < b.LeadingPower() ? -1 : 1;
  } else {
    m = a.digits_ < b.digits_ ? -1 : a.digits_ > b.digits_ ? 1 : 0;
  }
  // Among negatives, the larger magnitude is the smaller number.
  if (a.negative_) m = -m;
  return m <=> 0;
}

// ---------------------------------------------------------------- rationals

namespace {

__int128 Abs(__int128 v) {
  if (v == -v && v != 0) throw Overflow{};  // the most negative value
  return v < 0 ? -v : v;
}

__int128 Mul(__int128 a, __int128 b) {
  __int128 r = 0;
  // __builtin_mul_overflow reports whether the exact product fits; Mul and Add turn a failure into
  // Overflow.
  if (__builtin_mul_overflow(a, b, &r)) throw Overflow{};
  return r;
}

__int128 Add(__int128 a, __int128 b) {
  __int128 r = 0;
  if (__builtin_add_overflow(a, b, &r)) throw Overflow{};
  return r;
}

}  // namespace

// Euclid's algorithm on the magnitudes; Gcd(0, b) is |b|.
__int128 Gcd(__int128 a, __int128 b) {
  a = Abs(a);
  b = Abs(b);
  while (b != 0) {
    const __int128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// Divides before multiplying, so the intermediate is no larger than the result: Lcm(410, 12) =
// 410/2 × 12 = 2460.
__int128 Lcm(__int128 a, __int128 b) { return Mul(a / Gcd(a, b), b); }

Rational Rational::Of(__int128 num, __int128 den) {
  if (den == 0) throw Overflow{};
  // Moves the sign to the numerator. A zero numerator divides by den itself, giving 0/1. Of(-6,
  // -4) becomes 6/4 and then 3/2.
  if (den < 0) {
    num = -num;
    den = -den;
  }
  Rational r;
  const __int128 g = num == 0 ? den : Gcd(num, den);
  r.num_ = num / g;
  r.den_ = den / g;
  return r;
}

Rational Rational::Of(const Decimal& d) {
  if (d.Sign() == 0) return Rational();
  // Any 38-digit number fits, since the largest __int128 is about 1.7 × 10^38.
  if (d.Digits().size() > 38) throw Overflow{};
  __int128 m = 0;
  for (char c : d.Digits()) m = m * 10 + (c - '0');
  if (d.Sign() < 0) m = -m;
  __int128 scale = 1;
  // Multiplies by 10 once per unit of |power|, and Mul throws when the scale leaves range. 1e40
  // throws; 1.37 becomes 137 over 100.
  for (int i = 0; i < (d.Power() < 0 ? -d.Power() : d.Power()); ++i) scale = Mul(scale, 10);
  return d.Power() >= 0 ? Of(Mul(m, scale), 1) : Of(m, scale);
}

Rational operator+(const Rational& a, const Rational& b) {
  // Uses the gcd of the denominators to keep intermediates small. For 1/3 + 1/3: g = 3, den = 3,
  // num = 2, giving 2/3.
  const __int128 g = Gcd(a.den_, b.den_);
  const __int128 den = Mul(a.den_ / g, b.den_);
  const __int128 num = Add(Mul(a.num_, b.den_ / g), Mul(b.num_, a.den_ / g));
  return Rational::Of(num, den);
}

Rational operator-(const Rational& a, const Rational& b) { return a + (-b); }

Rational operator*(const Rational& a, const Rational& b) {
  if (a.num_ == 0 || b.num_ == 0) return Rational();
  // Cancels across before multiplying, so each product is already the reduced result and fits
  // whenever that result does.
  const __int128 g1 = Gcd(a.num_, b.den_), g2 = Gcd(b.num_, a.den_);
  return Rational::Of(Mul(a.num_ / g1, b.num_ / g2), Mul(a.den_ / g2, b.den_ / g1));
}

Rational operator/(const Rational& a, const Rational& b) {
  // Dividing by zero throws Overflow. Of moves the sign of a negative divisor into the numerator
  // of the reciprocal.
  if (b.num_ == 0) throw Overflow{};
  return a * Rational::Of(b.den_, b.num_);
}

// Orders by the sign of the exact difference, so a comparison can itself throw Overflow.
std::strong_ordering operator<=>(const Rational& a, const Rational& b) { return (a - b).Sign() <=> 0; }

}  // namespace beam
