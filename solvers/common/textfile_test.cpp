#include "textfile.h"

#include <gtest/gtest.h>

#include <limits>

#include "frame.h"
#include "scratch.h"

namespace solver {
namespace {

using testing::ScratchDir;
using testing::slurp;
using testing::spit;

struct RenderCase {
  const char* format;
  std::vector<Item> items;
  const char* expected;  // lines joined by "|"
};

std::string lines_of(std::string s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s.compare(i, 2, "\r\n") == 0) {
      out += '|';
      ++i;
    } else {
      out += s[i];
    }
  }
  if (!out.empty()) out.pop_back();
  return out;
}

TEST(Render, DescriptorTable) {
  const RenderCase cases[] = {
      {"(10X,E10.3,3X,E10.3,3X,E10.3)", {1.5f, -0.0123f, 2000.0f},
       "            .150E+01    -.123E-01     .200E+04"},
      {"(2X,F8.4,/,F8.4)", {12.34567f, 1234.5f}, "   12.3457|********"},
      {"(I2)", {100}, "**"},
      {"(I5)", {-12}, "  -12"},
      {"(I3,I1)", {7, 0}, "  70"},
      {"('0',1X,'THE BEAM IS SAFE ! OK !!')", {}, "0 THE BEAM IS SAFE ! OK !!"},
      {"(/,/)", {}, "||"},
      {"(/,5X,'NODAL FORCES',/)", {}, "|     NODAL FORCES|"},
      {"(F10.3)", {0.5f}, "      .500"},
      {"(F6.3)", {-0.25f}, " -.250"},
      {"(F6.3)", {0.0625f}, "  .063"},
      {"(F6.3)", {8.2015f}, " 8.202"},
      {"(F6.3)", {-0.0004f}, "  .000"},
      {"(F18.4)", {1234567.89f}, "      1234568.0000"},
      {"(F8.4)", {1000.0f}, "********"},
      {"(F8.4)", {-100.0f}, "********"},
      {"(F8.4)", {-99.99f}, "-99.9900"},
      {"(F4.0)", {0.3f}, "  0."},
      {"(F4.0)", {2.5f}, "  3."},
      {"(E10.3)", {123.456f}, "  .123E+03"},
      {"(E10.3)", {-0.001234f}, " -.123E-02"},
      {"(E10.3)", {0.0f}, "  .000E+00"},
      {"(E10.3)", {0.9996f}, "  .100E+01"},
      {"(E12.6)", {2.11e8f}, " .211000E+09"},
      {"(E13.6)", {-1.0e-30f}, " -.100000E-29"},
      {"(E11.4)", {1.0e30f}, "  .1000E+31"},
      {"(A3)", {"ABCDE"}, "ABC"},
      {"(A3)", {"A"}, "  A"},
      {"(31A1)", {"-", "-", "*"}, "--*"},
      {"(3(I2,1X))", {1, 2, 3}, " 1  2  3 "},
      {"(2X,'IT''S')", {}, "  IT'S"},
      {"(I3)", {1, 2, 3}, "  1|  2|  3"},
      {"('N=',I2,' M=',I2)", {5}, "N= 5 M="},
      {"(F8.4) trailing text", {1.0f}, "  1.0000"},
      {"(1X,F10.3,2(1X,I2))", {1.0f, 1, 2, 3, 4}, "      1.000  1  2|  3  4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lines_of(render(c.format, std::span<const Item>(c.items))), c.expected) << c.format;
  }
}

TEST(Render, NaNAndInfinityFillTheirFieldRightAligned) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const RenderCase cases[] = {
      {"(F10.3)", {nan}, "       NaN"},
      {"(F3.1)", {-nan}, "NaN"},
      {"(F2.0)", {nan}, "**"},
      {"(F8.4)", {inf}, "Infinity"},
      {"(F10.3)", {inf}, "  Infinity"},
      {"(F7.2)", {inf}, "    Inf"},
      {"(F2.0)", {inf}, "**"},
      {"(F9.2)", {-inf}, "-Infinity"},
      {"(F8.4)", {-inf}, "    -Inf"},
      {"(F3.1)", {-inf}, "***"},
      {"(E10.3)", {nan}, "       NaN"},
      {"(E10.3)", {inf}, "  Infinity"},
      {"(E10.3)", {-inf}, " -Infinity"},
      {"(1X,E6.1,F6.1)", {-inf, 1.5f}, "   -Inf   1.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lines_of(render(c.format, std::span<const Item>(c.items))), c.expected) << c.format;
  }
  // Written to a file, the call goes on.
  ScratchDir dir;
  EXPECT_EQ(run_call([&] {
              open(3, "OUT.RSL");
              write(3, "(10X,E10.3,3X,E10.3)", {nan, inf});
              write(3, "('DONE')");
            }),
            kDone);
  EXPECT_EQ(slurp("OUT.RSL"), "                 NaN     Infinity\r\nDONE\r\n");
}

TEST(Render, FormatAndItemMismatchAreProgrammingErrors) {
  EXPECT_THROW(render("(I3)", {1.5f}), std::logic_error);
  EXPECT_THROW(render("(F8.3)", {"x"}), std::logic_error);
  EXPECT_THROW(render("(Q3)", {1}), std::logic_error);
  EXPECT_THROW(render("('A')", {1}), std::logic_error);
}

int read_call(std::function<void()> body) { return run_call(body); }

TEST(TextFile, FreeFormReads) {
  ScratchDir dir;
  spit("IN.DAT", "1,0,1\r\n5,6,7\r\n3, 4, 9\n  2.5\n-3.5 .25 2.11E+08 1E-3\n8,,9\n1 2 / 3\n4\n");
  float a = 0, b = 0, c = 0, d = 0;
  int32_t n = 0;
  int16_t m = 0;
  ASSERT_EQ(read_call([&] {
              open(1, "in.dat", Dir::Read);
              read_values(1, n, m, c, d);  // spans two lines
              EXPECT_EQ(n, 1);
              EXPECT_EQ(m, 0);
              EXPECT_EQ(c, 1);
              EXPECT_EQ(d, 5);
              read_values(1, a, b);  // "3, 4, 9": 9 skipped
              EXPECT_EQ(a, 3);
              EXPECT_EQ(b, 4);
              read_values(1, a);
              EXPECT_EQ(a, 2.5f);
              read_values(1, a, b, c, d);
              EXPECT_EQ(a, -3.5f);
              EXPECT_EQ(b, 0.25f);
              EXPECT_EQ(c, 2.11e8f);
              EXPECT_EQ(d, 1e-3f);
              a = b = c = 77;
              read_values(1, a, b, c);  // ",," leaves b
              EXPECT_EQ(a, 8);
              EXPECT_EQ(b, 77);
              EXPECT_EQ(c, 9);
              a = b = c = 77;
              read_values(1, a, b, c);  // slash ends the read
              EXPECT_EQ(a, 1);
              EXPECT_EQ(b, 2);
              EXPECT_EQ(c, 77);
              read_values(1, a);
              EXPECT_EQ(a, 4);
              close(1);
            }),
            kDone);
}

TEST(TextFile, NumbersBelowTheSingleRangeReadAsZeroAndAByteOrderMarkIsSkipped) {
  ScratchDir dir;
  spit("TINY.DAT", "\xEF\xBB\xBF" "1E-50,-1.5E-46,0.00000000000000000000000000000000000000000000000001,1E-40,2\r\n");
  spit("HUGE.DAT", "1E50\r\n");
  spit("HUGE2.DAT", "100000000000000000000000000000000000000000000\r\n");
  float a = 7, b = 7, c = 7, d = 7;
  int16_t n = 0;
  EXPECT_EQ(read_call([&] {
              open(1, "TINY.DAT", Dir::Read);
              read_values(1, a, b, c, d, n);
            }),
            kDone);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(c, 0.0f);
  EXPECT_NEAR(d, 1e-40f, 1e-44f) << "a number the single range still holds, below its normal numbers";
  EXPECT_EQ(n, 2);
  EXPECT_EQ(read_call([&] { open(1, "HUGE.DAT", Dir::Read), read_values(1, a); }), kInputError);
  EXPECT_EQ(read_call([&] { open(1, "HUGE2.DAT", Dir::Read), read_values(1, a); }), kInputError);

  // The mark only counts at the start of the file.
  spit("MARKS.DAT", "\xEF\xBB\xBF" "5\r\n\xEF\xBB\xBF" "6\r\n");
  EXPECT_EQ(read_call([&] {
              open(1, "MARKS.DAT", Dir::Read);
              read_values(1, n);
              EXPECT_EQ(n, 5);
              read_values(1, n);
            }),
            kInputError);
}

TEST(TextFile, FatalInputErrors) {
  ScratchDir dir;
  spit("EMPTY.DAT", "");
  spit("BAD.DAT", "1.5\n");
  spit("TEXT.DAT", "abc\n");
  spit("BIG.DAT", "40000\n");
  float x = 0;
  int32_t n = 0;
  int16_t s = 0;
  EXPECT_EQ(read_call([&] { open(1, "EMPTY.DAT", Dir::Read), read_values(1, x); }), kInputError);
  EXPECT_EQ(read_call([&] { open(1, "BAD.DAT", Dir::Read), read_values(1, n); }), kInputError);
  EXPECT_EQ(read_call([&] { open(1, "TEXT.DAT", Dir::Read), read_values(1, x); }), kInputError);
  EXPECT_EQ(read_call([&] { open(1, "BIG.DAT", Dir::Read), read_values(1, s); }), kInputError);
  EXPECT_EQ(read_call([&] { open(1, "MISSING.DAT", Dir::Read); }), kInputError);
  EXPECT_FALSE(std::filesystem::exists("MISSING.DAT"));
}

TEST(TextFile, WritingTruncatesAtTheFirstLineOnly) {
  ScratchDir dir;
  spit("kr91t.dat", "old line\r\nold line 2\r\n");
  spit("KEEP.DAT", "kept\r\n");
  ASSERT_EQ(read_call([] {
              open(7, "KR91T.DAT  ", Dir::Write);  // other case, trailing blanks
              write(7, "(1X,I3)", {42});
              write(7, "('END')");
              open(8, "KEEP.DAT");  // opened, never written
              open(9, "NEW.DAT");   // missing: created empty
            }),
            kDone);
  EXPECT_EQ(slurp("kr91t.dat"), "  42\r\nEND\r\n");
  EXPECT_FALSE(std::filesystem::exists("KR91T.DAT") && !std::filesystem::equivalent("KR91T.DAT", "kr91t.dat"));
  EXPECT_EQ(slurp("KEEP.DAT"), "kept\r\n");
  EXPECT_TRUE(std::filesystem::exists("NEW.DAT"));
  EXPECT_EQ(slurp("NEW.DAT"), "");
}

}  // namespace
}  // namespace solver
