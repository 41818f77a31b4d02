// Exact numbers of typed texts: decimals as typed, their texts for the solver
// and the singles it reads, and the 128-bit rationals with their overflow.
#include "topics/beam/beam_exact.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

namespace beam {
namespace {

// Each case is parsed and its Text compared with the expected text. That text, parsed again, must
// give the same number, so Text and Parse agree on every accepted input.
TEST(BeamDecimal, ParsesWhatTheBoxesTakeAndWritesTextsTheSolverReads) {
  struct Case {
    const char* typed;
    const char* text;  // "": refused
  } cases[] = {
      {"1.37", "1.37"},       {" -2.50 ", "-2.5"},  {"+5", "5"},         {"5.", "5"},
      {".5", "0.5"},          {"1e3", "1000"},      {"1.5D-3", "0.0015"}, {"0.000", "0"},
      {"-0", "0"},            {"12E+00", "12"},     {"2.5E40", "25E39"},  {"7E-50", "7E-50"},
      {"1e-200000", "0"},     {"abc", ""},          {"1e", ""},           {"1.2.3", ""},
      {"", ""},               {"- 1", ""},          {"1e400000", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<Decimal> d = Decimal::Parse(c.typed);
    // An empty expected text marks input that Parse must refuse.
    if (*c.text == '\0') {
      EXPECT_FALSE(d);
      continue;
    }
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Text(), c.text);
    EXPECT_EQ(Decimal::Parse(d->Text()), d);  // the text reads back as the number
  }
}

TEST(BeamDecimal, AddsSubtractsAndComparesExactly) {
  // The two values differ by 10^-22, far below a double's precision near 4.1.
  const Decimal a = *Decimal::Parse("4.1"), b = *Decimal::Parse("4.1000000000000000000001");
  EXPECT_LT(a, b);  // a double would call them equal
  EXPECT_EQ((b - a).Text(), "0.0000000000000000000001");
  EXPECT_EQ((*Decimal::Parse("2.5") + *Decimal::Parse("1.63")).Text(), "4.13");
  EXPECT_EQ((*Decimal::Parse("120") - *Decimal::Parse("20.5")).Text(), "99.5");
  EXPECT_EQ((*Decimal::Parse("0.85") - *Decimal::Parse("0.15")).Text(), "0.7");
  EXPECT_EQ((*Decimal::Parse("-3") + *Decimal::Parse("3.000")).Sign(), 0);
  EXPECT_GT(*Decimal::Parse("-0.5"), *Decimal::Parse("-2"));
  EXPECT_EQ(*Decimal::Parse("1.50"), *Decimal::Parse("15e-1"));
  EXPECT_EQ(Decimal::Parse("23.45")->Scaled(3).Text(), "23450");
  EXPECT_EQ(Decimal::Parse("120")->Scaled(-3).Text(), "0.12");
}

TEST(BeamDecimal, SingleIsWhatTheSolversReaderGives) {
  for (const char* text : {"4.1", "1.37", "0.1", "3.3333333", "16777217", "1e-40"}) {
    SCOPED_TRACE(text);
    float expected = 0;
    const std::string s = text;
    // The expected single is what std::from_chars gives for the typed text. Single goes through
    // Text, so the two must agree, including for 16777217, which has no exact single.
    std::from_chars(s.data(), s.data() + s.size(), expected);
    EXPECT_EQ(Decimal::Parse(text)->Single(), expected);
  }
  EXPECT_EQ(Decimal::Parse("1e-50")->Single(), 0.0f);  // below single range: 0
  EXPECT_FALSE(Decimal::Parse("1e39")->Single());     // above: none
}

TEST(BeamRational, ExactArithmeticAndOverflow) {
  const Rational third = Rational(1) / Rational(3);
  EXPECT_EQ(third + third + third, Rational(1));
  // 1.37 and 4.1 become 137/100 and 41/10, and the quotient reduces to 137/410.
  EXPECT_EQ(Rational::Of(*Decimal::Parse("1.37")) / Rational::Of(*Decimal::Parse("4.1")), Rational::Of(137, 410));
  EXPECT_EQ(Rational::Of(-6, -4), Rational::Of(3, 2));
  EXPECT_LT(Rational::Of(-1, 3), Rational::Of(-1, 4));
  EXPECT_EQ(Lcm(410, 12), 2460);
  EXPECT_THROW(Rational::Of(*Decimal::Parse("1e40")), Overflow);
  EXPECT_THROW(Rational::Of(*Decimal::Parse("123456789012345678901234567890123456789")), Overflow);
  // 10^30 fits, but its square 10^60 does not, so the product throws.
  const Rational big = Rational::Of(*Decimal::Parse("1e30"));
  EXPECT_THROW(big * big, Overflow);
  EXPECT_THROW(Rational(1) / Rational(), Overflow);
}

}  // namespace
}  // namespace beam
