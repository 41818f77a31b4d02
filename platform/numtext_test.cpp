/*
 * Checks numtext against tables of inputs and expected texts or values: reading with Val and
 * IsNumber, writing with Str and NumberText, the shortest and significant texts, Format patterns,
 * and the stores into singles and integers. Calls that should fail are caught as RuntimeError and
 * checked for number 6.
 */
#include "numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "runtime_error.h"

namespace platform {
namespace {

// Partial inputs stop at the last complete part: "3e" and "3e+" read as 3 because an exponent
// without digits is dropped, "1.2.3" stops at the second point, and " 1e-400" underflows to 0
// rather than raising.
TEST(Val, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"50", 50},         {"  -3", -3},      {"12.5mm", 12.5},  {".25", 0.25},       {"-.5", -0.5},
      {"2.11E+08", 2.11e8}, {"1e-3", 1e-3}, {"1D2", 100},     {"3e", 3},           {"3e+", 3},
      {"", 0},            {"abc", 0},        {"-", 0},          {".", 0},            {"+7", 7},
      {"\t 8 9", 8},      {"1.2.3", 1.2},    {" 1e-400", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Val, TooLargeIsOverflow) {
  try {
    Val("1e999");
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), 6);
  }
}

// Trailing blanks are allowed, trailing letters are not; empty text has no number, so the parsed
// length stays 0 and IsNumber is false.
TEST(Val, IsNumberWantsTheWholeText) {
  EXPECT_TRUE(IsNumber(" -1.5E-04 "));
  EXPECT_TRUE(IsNumber(".05"));
  EXPECT_FALSE(IsNumber("12abc"));
  EXPECT_FALSE(IsNumber(""));
  EXPECT_FALSE(IsNumber("abc"));
}

// Str rounds to 7 or 15 significant digits before choosing the form. Example: 12345678.0f gives
// digits 1234568 with exponent 7, and 7 >= 7 picks "1.234568E+07"; 9999999.6f reaches 10^7, so it
// too takes the exponent form, while the double 2.1e8 stays plain below 10^15.
TEST(Str, SingleAndDoubleTexts) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {Str(50.0f), " 50"},
      {Str(1.5f), " 1.5"},
      {Str(-1.5f), "-1.5"},
      {Str(0.0f), " 0"},
      {Str(-0.0f), " 0"},
      {Str(0.5f), " .5"},
      {Str(-0.25), "-.25"},
      {Str(0.05f), " .05"},
      {Str(0.1f), " .1"},  // the single's 7 digits, not its binary value
      {Str(1.12f), " 1.12"},
      {Str(9807.0f), " 9807"},
      {Str(2.1e8f), " 2.1E+08"},
      {Str(2.1e8), " 210000000"},
      {Str(1234567.0f), " 1234567"},
      {Str(12345678.0f), " 1.234568E+07"},
      {Str(9999999.6f), " 1E+07"},
      {Str(1e15), " 1E+15"},
      {Str(123456789012345.0), " 123456789012345"},
      {Str(0.001), " .001"},
      {Str(0.000123456), " 1.23456E-04"},
      {Str(-1e-5f), "-1E-05"},
      {Str(1e-300), " 1E-300"},
      {Str(1.0 / 3), " .333333333333333"},
      {Str(1.0f / 3), " .3333333"},
      {Str(87.5f), " 87.5"},
      {Str(3), " 3"},
      {Str(-20), "-20"},
      {NumberText(0.05f), ".05"},
      {NumberText(-1500.0), "-1500"},
      {NumberText(7), "7"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Singles must read back exactly after CSng; doubles only within a relative 1e-14, since 15 digits
// do not recover every double.
TEST(Str, ReadsBackToTheSameValue) {
  const float singles[] = {0.05f, 0.04f, 0.002f, 3.04e5f, 2.1e8f, 1.454f, 123.4567f, 7.5e-9f, 3.4e38f};
  for (float f : singles) EXPECT_EQ(CSng(Val(NumberText(f))), f) << NumberText(f);
  const double doubles[] = {0.7, 2.1e8, 1.0 / 3, 304000.0, 1e-7, 123456.789012};
  for (double d : doubles) EXPECT_NEAR(Val(NumberText(d)), d, std::fabs(d) * 1e-14) << NumberText(d);
}

TEST(ShortestText, FewestDigitsThatReadBack) {
  // Copying the bits with memcpy selects that exact single without relying on a decimal literal.
  float edge;  // the one single whose shortest digits read through a double round away
  const std::uint32_t edge_bits = 363742205;
  std::memcpy(&edge, &edge_bits, sizeof edge);
  struct Case {
    std::string got, want;
  } cases[] = {
      // The value's own shortest text, as the column program's files hold it.
      {ShortestText(0.7f), "0.7"},
      {ShortestText(2.1e8f), "210000000"},
      {ShortestText(1.2345679e10f), "12345678848"},  // a large single's exact digits
      {ShortestText(-0.0f), "-0"},
      {ShortestText(1e15f), "999999986991104"},
      {ShortestText(1e16f), "1E+16"},
      {ShortestText(1e-6f), "1E-06"},
      {ShortestText(edge), "7.038530691851209E-26"},  // its exact double: the shortest reads away
      {ShortestText(0.7), "0.7"},
      {ShortestText(1.1 * 3), "3.3000000000000003"},
      {ShortestText(2.1e8), "210000000"},
      {ShortestText(1e-6), "1E-06"},
      {ShortestText(2.5e20), "2.5E+20"},
      // At most nine significant digits, as the section files hold them.
      {SignificantText(25016.365234f), "25016.365"},
      {SignificantText(26666.666f), "26666.666"},
      {SignificantText(106666.664f), "106666.664"},
      {SignificantText(0.1f), "0.1"},
      {SignificantText(-0.25f), "-0.25"},
      {SignificantText(0.0f), "0"},
      {SignificantText(-0.0f), "0"},
      {SignificantText(2.37e7f), "23700000"},
      {SignificantText(123456792.0f), "123456790"},
      {SignificantText(1.2345679e10f), "12345679000"},  // not its exact 12345678848
      {SignificantText(9.99999e14f), "999999000000000"},
      {SignificantText(1e15f), "1E+15"},
      {SignificantText(1.7453292e36f), "1.7453292E+36"},
      {SignificantText(3.4028235e38f), "3.4028235E+38"},
      {SignificantText(1e-5f), "0.00001"},
      {SignificantText(9.99999e-6f), "9.99999E-06"},
      {SignificantText(1e-45f), "1E-45"},
      {SignificantText(1.00084395e-36f), "1.00084395E-36"},
      {SignificantText(edge), "7.0385307E-26"},  // 7.038531E-26 reads as the next single
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  // The 7-digit shortest text reads back as another single, which is why SignificantText goes on
  // to 8 digits for edge.
  EXPECT_NE(CSng(Val("7.038531E-26")), edge);
  for (const float v : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    // The unary plus turns each captureless lambda into a plain function pointer, so both share
    // one type in the braced list.
    for (const auto& text : {+[](float x) { return ShortestText(x); }, +[](float x) { return SignificantText(x); }}) {
      try {
        text(v);
        ADD_FAILURE() << v;
      } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 6);
      }
    }
  }
}

// Rounding works on the 15-digit decimal text, not the binary value: 2.675 prints as
// 2.67500000000000, the third decimal is 5, so "0.00" gives "2.68". Carries ripple: 9.9996 under
// "0.000" increments 9999 to 10000, giving "10.000"; 99999.99 under "0.####E+##" carries out of
// the kept 99999, bumps the exponent to 5 and strips the zeros to "1.E+5". -0.0001 loses its sign
// because no shown digit is nonzero.
TEST(Format, Patterns) {
  struct Case {
    double value;
    const char* pattern;
    const char* want;
  } cases[] = {
      {3, "#0.####", "3."},
      {2.35f, "#0.####", "2.35"},
      {0.123456, "#0.####", "0.1235"},
      {12.00004, "#0.####", "12."},
      {-1.5, "#0.####", "-1.5"},
      {50, "###0.0", "50.0"},
      {0.05 * 1000, "###0.0", "50.0"},
      {0.04, "###0.0", "0.0"},
      {1234.56, "###0.0", "1234.6"},
      {12345.67, "###0.0", "12345.7"},
      {21.6666667, "0.000", "21.667"},
      {-22.5, "0.000", "-22.500"},
      {0, "0.000", "0.000"},
      {-0.0001, "0.000", "0.000"},
      {0.0005, "0.000", "0.001"},
      {2.675, "0.00", "2.68"},
      {0.125, "0.00", "0.13"},
      {9.9996, "0.000", "10.000"},
      {1.5, "0.0000", "1.5000"},
      {348921.3, "0.####E+##", "3.4892E+5"},
      {200000, "0.####E+##", "2.E+5"},
      {99999.99, "0.####E+##", "1.E+5"},
      {0.00015, "0.####E+##", "1.5E-4"},
      {-1234, "0.####E+##", "-1.234E+3"},
      {1234, "0.00E+00", "1.23E+03"},
      {0.5, "#.##", ".5"},
      {7, "0", "7"},
      {2.5, "0", "3"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.want) << c.value << " " << c.pattern;
}

// Halves go to even, so -32768.5 rounds to -32768 and fits, while 32767.5 rounds to 32768 and must
// overflow; NaN overflows too.
TEST(Conversions, CIntRoundsHalvesToEvenAndOverflows) {
  struct Case {
    double value;
    int want;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.6, 3},
               {32767.4, 32767}, {-32768.5, -32768}, {3, 3}};
  for (const auto& c : cases) EXPECT_EQ(CInt(c.value), c.want) << c.value;
  for (double bad : {32767.5, -32768.6, 1e10, std::nan("")}) {
    try {
      CInt(bad);
      ADD_FAILURE() << bad;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), 6);
    }
  }
  EXPECT_EQ(CLng(2.5), 2);
  EXPECT_EQ(CLng(-70000.5), -70000);
}

// Underflow to zero is silent; only a result that becomes infinite raises.
TEST(Conversions, CSngRoundsAndOverflows) {
  EXPECT_EQ(CSng(0.1), 0.1f);
  EXPECT_EQ(CSng(210.0 * 1000000), 2.1e8f);
  EXPECT_EQ(CSng(1e-50), 0.0f);
  try {
    CSng(1e39);
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), 6);
  }
}

TEST(Conversions, FitsSingleIsWhatCSngTakes) {
  // A double just below halfway rounds to a finite single, while halfway itself rounds to
  // infinity, so FitsSingle must agree with CSng on both sides of it and for both signs.
  const double halfway = std::ldexp(2 - std::ldexp(1.0, -24), 127);
  for (double v : {0.0, 1e-50, -3.4028235e38, 3.4028235e38, std::nextafter(halfway, 0.0), halfway, 3.5e38, 1e300,
                   std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(v);
    bool taken = true;
    try {
      // A NaN passes through CSng without raising, so isfinite rather than the catch marks it as
      // not taken.
      taken = std::isfinite(CSng(v));
    } catch (const RuntimeError&) {
      taken = false;
    }
    EXPECT_EQ(FitsSingle(v), taken);
    EXPECT_EQ(FitsSingle(-v), taken);
  }
}

TEST(Rnd, FixedSequenceFromStart) {
  // The seed is global; resetting first makes the first draws known, and resetting again must
  // replay the same first value.
  ResetRnd();
  float first = Rnd();
  EXPECT_NEAR(first, 0.7055475f, 1e-7);
  float second = Rnd();
  EXPECT_NEAR(second, 0.533424f, 1e-6);
  for (int i = 0; i < 1000; ++i) {
    float r = Rnd();
    // Each draw is a 24-bit seed divided by 2^24, so it stays in [0, 1).
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
  }
  ResetRnd();
  EXPECT_EQ(Rnd(), first);
}

}  // namespace
}  // namespace platform
