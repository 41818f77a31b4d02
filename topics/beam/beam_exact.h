// Exact numbers of the typed texts: a decimal with every digit typed, for the
// rules' comparisons and the texts written to the solver, and rationals of
// 128-bit integers for the station choice and the exact statics.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace beam {

// A decimal number: digits × 10^exponent, exact.
class Decimal {
 public:
  Decimal() = default;
  // The number of a text platform::IsNumber takes (sign, digits with an
  // optional point, an optional E or D exponent; blanks around it), or none.
  // A number below 10^-100000 is taken as 0, as Val takes it.
  static std::optional<Decimal> Parse(std::string_view text);
  static Decimal Integer(long long v);

  // The number times 10^power.
  Decimal Scaled(int power) const;
  // A plain text the solver reads back as this very number: "-23.45",
  // "0.0015", "12000"; the exponent form ("15E-40") where plain would be long.
  std::string Text() const;
  int Sign() const { return digits_.empty() ? 0 : (negative_ ? -1 : 1); }
  // The power of ten of the leading digit (0.05: -2); 0 for zero.
  long LeadingPower() const;
  // The single the solver reads for the number (correctly rounded, as its
  // reader does; 0 below single range), none above single range.
  std::optional<float> Single() const;
  // The nearest double; an infinity above double range.
  double ToDouble() const;
  // The integer digits and the power: the number is digits × 10^power.
  const std::string& Digits() const { return digits_; }
  int Power() const { return exponent_; }

  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a);
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
  friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

 private:
  // From a sign, digits (leading and trailing zeros allowed) and a power.
  static Decimal Normal(bool negative, std::string digits, long long power);

  bool negative_ = false;
  std::string digits_;  // no leading or trailing zeros; empty for zero
  int exponent_ = 0;
};

// A 128-bit rational that cannot hold an exact result.
struct Overflow {};

// A rational of 128-bit integers, kept reduced with a positive denominator.
// Every operation whose exact result does not fit throws Overflow.
class Rational {
 public:
  Rational() = default;
  Rational(long long n) : num_(n), den_(1) {}  // NOLINT: integers are rationals
  static Rational Of(__int128 num, __int128 den);
  static Rational Of(const Decimal& d);

  __int128 num() const { return num_; }
  __int128 den() const { return den_; }
  int Sign() const { return num_ > 0 ? 1 : num_ < 0 ? -1 : 0; }
  double ToDouble() const { return static_cast<double>(num_) / static_cast<double>(den_); }

  friend Rational operator+(const Rational& a, const Rational& b);
  friend Rational operator-(const Rational& a, const Rational& b);
  friend Rational operator*(const Rational& a, const Rational& b);
  friend Rational operator/(const Rational& a, const Rational& b);
  friend Rational operator-(const Rational& a) { return Of(-a.num_, a.den_); }
  friend std::strong_ordering operator<=>(const Rational& a, const Rational& b);
  friend bool operator==(const Rational& a, const Rational& b) = default;

 private:
  __int128 num_ = 0;
  __int128 den_ = 1;
};

// Greatest common divisor and least common multiple of positive integers;
// Overflow when the lcm does not fit.
__int128 Gcd(__int128 a, __int128 b);
__int128 Lcm(__int128 a, __int128 b);

}  // namespace beam
