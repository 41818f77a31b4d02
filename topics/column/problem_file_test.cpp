/*
 * Checks Number's texts for doubles, floats, ints and optionals, then checks that 20000 random
 * values read back exactly as the program reads files.
 */
#include "topics/column/problem_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/numtext.h"

namespace column {
namespace {

namespace pf = problem_file;

TEST(ProblemFileNumberTest, DecimalTexts) {
  EXPECT_EQ(pf::Number(0.7), "0.7");
  EXPECT_EQ(pf::Number(2.1e8), "210000000");
  EXPECT_EQ(pf::Number(1.1 * 3), "3.3000000000000003");
  EXPECT_EQ(pf::Number(200000.0f), "200000");
  EXPECT_EQ(pf::Number(0.04f), "0.04");
  EXPECT_EQ(pf::Number(65.11234f), "65.11234");
  EXPECT_EQ(pf::Number(-3.5), "-3.5");
  EXPECT_EQ(pf::Number(0.0f), "0");
  EXPECT_EQ(pf::Number(3), "3");
  EXPECT_EQ(pf::Number(1e-6), "1E-06");
  EXPECT_EQ(pf::Number(2.5e20), "2.5E+20");
  EXPECT_EQ(pf::Number(std::optional<double>()), "");
  EXPECT_EQ(pf::Number(std::optional<double>(0.5)), "0.5");
}

// Every value read back as the program reads a file is the value written.
TEST(ProblemFileNumberTest, EveryValueReadsBackExactly) {
  // A fixed seed makes any failing value repeat on every run.
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-12, 20);
  for (int i = 0; i < 20000; ++i) {
    // Exponents from -12 to 20 reach both exponent forms, below 1E-05 and from 1E+15, as well as
    // plain decimals.
    const double d = mantissa(gen) * std::pow(10.0, exponent(gen));
    ASSERT_EQ(platform::Val(pf::Number(d)), d) << pf::Number(d);
    const float f = static_cast<float>(d);
    // A float goes through Val and then CSng, as singles are read from a file.
    ASSERT_EQ(platform::CSng(platform::Val(pf::Number(f))), f) << pf::Number(f);
  }
}

}  // namespace
}  // namespace column
