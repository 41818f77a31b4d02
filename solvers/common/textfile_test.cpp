/*
 * Tests the text-file layer in two halves. The render tests feed tables of format, items and
 * expected text through render; lines_of turns each CR LF into "|" so that a whole statement
 * compares as one string. The file tests each make a ScratchDir before touching files, run their
 * body through run_call (wrapped by read_call), and check the status code it returns and then what
 * the folder holds. File names are used in other cases, with trailing blanks, and behind links,
 * FIFOs and devices, to pin down how names are matched and how files are made anew.
 */
#include "textfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "frame.h"
#include "platform/file_io.h"
#include "scratch.h"

namespace solver {
namespace {

using testing::ScratchDir;
using testing::slurp;
using testing::spit;

// One render check. An empty item list tests formats made only of literals, slashes and blanks.
struct RenderCase {
  const char* format;
  std::vector<Item> items;
  const char* expected;  // lines joined by "|"
};

// Joins the lines of render's output with "|" and drops the separator left by the last line's CR
// LF. For example "A\r\nB\r\n" becomes "A|B|" and then "A|B", and "(/,/)", three empty lines,
// becomes "|||" and then "||". A lone CR or LF is copied as it is.
std::string lines_of(std::string s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // compare takes at most the characters left, so at the last index only one character is
    // compared and there is never a match past the end.
    if (s.compare(i, 2, "\r\n") == 0) {
      out += '|';
      // Skips the LF of the pair, so it is not copied after the "|".
      ++i;
    } else {
      out += s[i];
    }
  }
  // Relies on render ending every line with CR LF. The last character is then always the separator
  // of the final line, and an empty string stays empty.
  if (!out.empty()) out.pop_back();
  return out;
}

// One or two rows per descriptor and per rule for running out of values or taking the format
// again.
TEST(Render, DescriptorTable) {
  // Rows worth tracing: F and E print no zero before the point (".500"). "(I3)" with three values
  // takes the format again, so each value gets its own line. "('N=',I2,' M=',I2)" with one value
  // still prints ' M=' and stops at the second I2, which finds no value. Text after the closing
  // parenthesis is ignored. In "(1X,F10.3,2(1X,I2))" with five values, the rerun starts at the
  // group 2(1X,I2), so the second line is "  3  4" with no F10.3.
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
  // Streaming the format into the expectation names the failing row, since a table loop has no
  // other label.
  for (const auto& c : cases) {
    EXPECT_EQ(lines_of(render(c.format, std::span<const Item>(c.items))), c.expected) << c.format;
  }
}

// Every field kind over its boundaries: halves, carries into a new digit,
// the ends of the single range, subnormals, zero and negative zero, values
// that round to zero, and fields too narrow for their value. The expected
// characters are what the layer has always printed.
TEST(Render, FieldTable) {
  // The smallest normal single, the largest finite single and the smallest subnormal, used to
  // reach both ends of the single range.
  const float fmin = std::numeric_limits<float>::min(), fmax = std::numeric_limits<float>::max(),
              den = std::numeric_limits<float>::denorm_min();
  // One value with its nine expected fields in the order of the format below, joined by the '|'
  // literals that the format itself prints.
  struct Real {
    float value;
    const char* expected;
  };
  // Each value in F10.3, E10.3, E13.6, F18.4, F6.3, E11.4, F4.0, E8.1 and F9.1.
  const Real reals[] = {
      {0.0f, "      .000|  .000E+00|  .000000E+00|             .0000|  .000|  .0000E+00|  0.|  .0E+00|       .0"},
      {-0.0f, "      .000|  .000E+00|  .000000E+00|             .0000|  .000|  .0000E+00|  0.|  .0E+00|       .0"},
      {0.5f, "      .500|  .500E+00|  .500000E+00|             .5000|  .500|  .5000E+00|  1.|  .5E+00|       .5"},
      {-0.5f, "     -.500| -.500E+00| -.500000E+00|            -.5000| -.500| -.5000E+00| -1.| -.5E+00|      -.5"},
      {1.5f, "     1.500|  .150E+01|  .150000E+01|            1.5000| 1.500|  .1500E+01|  2.|  .2E+01|      1.5"},
      {2.5f, "     2.500|  .250E+01|  .250000E+01|            2.5000| 2.500|  .2500E+01|  3.|  .3E+01|      2.5"},
      {-2.5f, "    -2.500| -.250E+01| -.250000E+01|           -2.5000|-2.500| -.2500E+01| -3.| -.3E+01|     -2.5"},
      {0.125f, "      .125|  .125E+00|  .125000E+00|             .1250|  .125|  .1250E+00|  0.|  .1E+00|       .1"},
      {0.0625f, "      .063|  .625E-01|  .625000E-01|             .0625|  .063|  .6250E-01|  0.|  .6E-01|       .1"},
      {-0.0625f, "     -.063| -.625E-01| -.625000E-01|            -.0625| -.063| -.6250E-01|  0.| -.6E-01|      -.1"},
      {0.0005f, "      .001|  .500E-03|  .500000E-03|             .0005|  .001|  .5000E-03|  0.|  .5E-03|       .0"},
      {0.00049999f, "      .000|  .500E-03|  .499990E-03|             .0005|  .000|  .5000E-03|  0.|  .5E-03|       .0"},
      {0.00005f, "      .000|  .500E-04|  .500000E-04|             .0001|  .000|  .5000E-04|  0.|  .5E-04|       .0"},
      {9.9995f, "    10.000|  .100E+02|  .999950E+01|            9.9995|10.000|  .1000E+02| 10.|  .1E+02|     10.0"},
      {9.99949f, "     9.999|  .100E+02|  .999949E+01|            9.9995| 9.999|  .9999E+01| 10.|  .1E+02|     10.0"},
      {-9.9995f, "   -10.000| -.100E+02| -.999950E+01|           -9.9995|******| -.1000E+02|-10.| -.1E+02|    -10.0"},
      {99.995f, "    99.995|  .100E+03|  .999950E+02|           99.9950|99.995|  .1000E+03|100.|  .1E+03|    100.0"},
      {999.9995f, "  1000.000|  .100E+04|  .100000E+04|          999.9995|******|  .1000E+04|****|  .1E+04|   1000.0"},
      {0.99995f, "     1.000|  .100E+01|  .999950E+00|            1.0000| 1.000|  .1000E+01|  1.|  .1E+01|      1.0"},
      {0.9996f, "     1.000|  .100E+01|  .999600E+00|             .9996| 1.000|  .9996E+00|  1.|  .1E+01|      1.0"},
      {9.5f, "     9.500|  .950E+01|  .950000E+01|            9.5000| 9.500|  .9500E+01| 10.|  .1E+02|      9.5"},
      {0.95f, "      .950|  .950E+00|  .950000E+00|             .9500|  .950|  .9500E+00|  1.|  .1E+01|      1.0"},
      {99999.95f, " 99999.950|  .100E+06|  .100000E+06|        99999.9500|******|  .1000E+06|****|  .1E+06| 100000.0"},
      {9999999.0f, "**********|  .100E+08|  .100000E+08|      9999999.0000|******|  .1000E+08|****|  .1E+08|9999999.0"},
      {99999995.0f, "**********|  .100E+09|  .100000E+09|     99999990.0000|******|  .1000E+09|****|  .1E+09|*********"},
      {1234567.89f, "**********|  .123E+07|  .123457E+07|      1234568.0000|******|  .1235E+07|****|  .1E+07|1234568.0"},
      {16777.125f, " 16777.130|  .168E+05|  .167771E+05|        16777.1300|******|  .1678E+05|****|  .2E+05|  16777.1"},
      {123456.75f, "123456.800|  .123E+06|  .123457E+06|       123456.8000|******|  .1235E+06|****|  .1E+06| 123456.8"},
      {8388607.5f, "**********|  .839E+07|  .838861E+07|      8388608.0000|******|  .8389E+07|****|  .8E+07|8388608.0"},
      {16777216.0f, "**********|  .168E+08|  .167772E+08|     16777220.0000|******|  .1678E+08|****|  .2E+08|*********"},
      {0.1f, "      .100|  .100E+00|  .100000E+00|             .1000|  .100|  .1000E+00|  0.|  .1E+00|       .1"},
      {1.0f / 3, "      .333|  .333E+00|  .333333E+00|             .3333|  .333|  .3333E+00|  0.|  .3E+00|       .3"},
      {2.0f / 3, "      .667|  .667E+00|  .666667E+00|             .6667|  .667|  .6667E+00|  1.|  .7E+00|       .7"},
      {-2.0f / 3, "     -.667| -.667E+00| -.666667E+00|            -.6667| -.667| -.6667E+00| -1.| -.7E+00|      -.7"},
      {3.14159f, "     3.142|  .314E+01|  .314159E+01|            3.1416| 3.142|  .3142E+01|  3.|  .3E+01|      3.1"},
      {211000000.0f, "**********|  .211E+09|  .211000E+09|    211000000.0000|******|  .2110E+09|****|  .2E+09|*********"},
      {1e10f, "**********|  .100E+11|  .100000E+11|  10000000000.0000|******|  .1000E+11|****|  .1E+11|*********"},
      {-1e10f, "**********| -.100E+11| -.100000E+11| -10000000000.0000|******| -.1000E+11|****| -.1E+11|*********"},
      {1e-10f, "      .000|  .100E-09|  .100000E-09|             .0000|  .000|  .1000E-09|  0.|  .1E-09|       .0"},
      {-1.234e-5f, "      .000| -.123E-04| -.123400E-04|             .0000|  .000| -.1234E-04|  0.| -.1E-04|       .0"},
      {999.5f, "   999.500|  .100E+04|  .999500E+03|          999.5000|******|  .9995E+03|****|  .1E+04|    999.5"},
      {-999.5f, "  -999.500| -.100E+04| -.999500E+03|         -999.5000|******| -.9995E+03|****| -.1E+04|   -999.5"},
      {1e38f, "**********|  .100E+39|  .100000E+39|******************|******|  .1000E+39|****|  .1E+39|*********"},
      {-1e38f, "**********| -.100E+39| -.100000E+39|******************|******| -.1000E+39|****| -.1E+39|*********"},
      {fmax, "**********|  .340E+39|  .340282E+39|******************|******|  .3403E+39|****|  .3E+39|*********"},
      {-fmax, "**********| -.340E+39| -.340282E+39|******************|******| -.3403E+39|****| -.3E+39|*********"},
      {1e-38f, "      .000|  .100E-37|  .100000E-37|             .0000|  .000|  .1000E-37|  0.|  .1E-37|       .0"},
      {fmin, "      .000|  .118E-37|  .117549E-37|             .0000|  .000|  .1175E-37|  0.|  .1E-37|       .0"},
      {1e-40f, "      .000|  .100E-39|  .999995E-40|             .0000|  .000|  .1000E-39|  0.|  .1E-39|       .0"},
      {-1e-40f, "      .000| -.100E-39| -.999995E-40|             .0000|  .000| -.1000E-39|  0.| -.1E-39|       .0"},
      {1e-45f, "      .000|  .140E-44|  .140130E-44|             .0000|  .000|  .1401E-44|  0.|  .1E-44|       .0"},
      {den, "      .000|  .140E-44|  .140130E-44|             .0000|  .000|  .1401E-44|  0.|  .1E-44|       .0"},
      {-0.0004f, "      .000| -.400E-03| -.400000E-03|            -.0004|  .000| -.4000E-03|  0.| -.4E-03|       .0"},
      {-0.00005f, "      .000| -.500E-04| -.500000E-04|            -.0001|  .000| -.5000E-04|  0.| -.5E-04|       .0"},
      {0.3f, "      .300|  .300E+00|  .300000E+00|             .3000|  .300|  .3000E+00|  0.|  .3E+00|       .3"},
      {-1e-30f, "      .000| -.100E-29| -.100000E-29|             .0000|  .000| -.1000E-29|  0.| -.1E-29|       .0"},
      {1e30f, "**********|  .100E+31|  .100000E+31|******************|******|  .1000E+31|****|  .1E+31|*********"},
      {4.99999e-4f, "      .000|  .500E-03|  .499999E-03|             .0005|  .000|  .5000E-03|  0.|  .5E-03|       .0"},
      {5.5f, "     5.500|  .550E+01|  .550000E+01|            5.5000| 5.500|  .5500E+01|  6.|  .6E+01|      5.5"},
      {-5.5f, "    -5.500| -.550E+01| -.550000E+01|           -5.5000|-5.500| -.5500E+01| -6.| -.6E+01|     -5.5"},
      {1000.0f, "  1000.000|  .100E+04|  .100000E+04|         1000.0000|******|  .1000E+04|****|  .1E+04|   1000.0"},
      {12.34567f, "    12.346|  .123E+02|  .123457E+02|           12.3457|12.346|  .1235E+02| 12.|  .1E+02|     12.3"},
      {-99.99f, "   -99.990| -.100E+03| -.999900E+02|          -99.9900|******| -.9999E+02|****| -.1E+03|   -100.0"},
      {0.000123456f, "      .000|  .123E-03|  .123456E-03|             .0001|  .000|  .1235E-03|  0.|  .1E-03|       .0"},
      {1.0e-5f, "      .000|  .100E-04|  .100000E-04|             .0000|  .000|  .1000E-04|  0.|  .1E-04|       .0"},
  };
  // Rows show that a real prints 7 significant digits and pads the rest with zeros. For example
  // 16777.125f in F10.3 is rounded to 16777.13 and shown as "16777.130", and 1234567.89f in F18.4
  // is shown as "1234568.0000". A field too narrow for its digits is filled with stars: -9.9995 in
  // F6.3 needs the 7 characters of "-10.000".
  for (const Real& r : reals) {
    // Nine copies of the one value, one for each field descriptor of the format.
    std::vector<Item> items(9, Item(r.value));
    // The '|' between the fields are literals of the format and not line ends, so each row is a
    // single line.
    EXPECT_EQ(lines_of(render("(F10.3,'|',E10.3,'|',E13.6,'|',F18.4,'|',F6.3,'|',E11.4,'|',F4.0,'|',E8.1,'|',F9.1)",
                              std::span<const Item>(items))),
              r.expected)
        << r.value;
  }

  // One integer with its six fields in I1, I2, I3, I5, I8 and I12, joined by '|'.
  struct Integer {
    long value;
    const char* expected;
  };
  // Each value in I1, I2, I3, I5, I8 and I12.
  const Integer integers[] = {
      {0, "0| 0|  0|    0|       0|           0"},
      {1, "1| 1|  1|    1|       1|           1"},
      {-1, "*|-1| -1|   -1|      -1|          -1"},
      {9, "9| 9|  9|    9|       9|           9"},
      {-9, "*|-9| -9|   -9|      -9|          -9"},
      {10, "*|10| 10|   10|      10|          10"},
      {99, "*|99| 99|   99|      99|          99"},
      {-99, "*|**|-99|  -99|     -99|         -99"},
      {100, "*|**|100|  100|     100|         100"},
      {12345, "*|**|***|12345|   12345|       12345"},
      {-12345, "*|**|***|*****|  -12345|      -12345"},
      {99999, "*|**|***|99999|   99999|       99999"},
      {100000, "*|**|***|*****|  100000|      100000"},
      {32767, "*|**|***|32767|   32767|       32767"},
      {-32768, "*|**|***|*****|  -32768|      -32768"},
      {2147483647L, "*|**|***|*****|********|  2147483647"},
      {-2147483648L, "*|**|***|*****|********| -2147483648"},
      {99999999L, "*|**|***|*****|99999999|    99999999"},
      {-9999999L, "*|**|***|*****|-9999999|    -9999999"},
      {100000000L, "*|**|***|*****|********|   100000000"},
  };
  // A sign takes a column of its own. -1 gives "*" in I1, and -12345 needs I6 or more.
  for (const Integer& n : integers) {
    std::vector<Item> items(6, Item(n.value));
    EXPECT_EQ(lines_of(render("(I1,'|',I2,'|',I3,'|',I5,'|',I8,'|',I12)", std::span<const Item>(items))),
              n.expected)
        << n.value;
  }

  // Narrow and wide fields, integers in real fields, doubles rounded to single.
  const RenderCase fields[] = {
      {"(E5.3)", {1.0f}, "*****"},
      {"(E8.3)", {1.0f}, ".100E+01"},
      {"(E8.3)", {-1.0f}, "********"},
      {"(E9.3)", {-1.0f}, "-.100E+01"},
      {"(E6.0)", {5.0f}, " .E+02"},
      {"(E6.0)", {0.0f}, " .E+00"},
      {"(E7.1)", {0.96f}, " .1E+01"},
      {"(E7.1)", {0.94f}, " .9E+00"},
      {"(E12.9)", {1.0f / 3}, "************"},
      {"(E16.12)", {0.1f}, "****************"},
      {"(E20.16)", {den}, "********************"},
      {"(E22.16)", {den}, " .1401298000000000E-44"},
      {"(E17.12)", {0.1f}, ".100000000000E+00"},
      {"(E17.12)", {-fmax}, "*****************"},
      {"(E11.4)", {9.99995f}, "  .1000E+02"},
      {"(E11.4)", {-0.000999995f}, " -.1000E-02"},
      {"(F1.0)", {0.0f}, "*"},
      {"(F2.0)", {0.4f}, "0."},
      {"(F2.0)", {-0.4f}, "0."},
      {"(F2.0)", {0.5f}, "1."},
      {"(F3.0)", {-0.5f}, "-1."},
      {"(F4.0)", {9999.5f}, "****"},
      {"(F5.0)", {999.5f}, "1000."},
      {"(F6.3)", {100.0f}, "******"},
      {"(F7.3)", {-99.9995f}, "*******"},
      {"(F3.3)", {0.5f}, "***"},
      {"(F4.3)", {0.5f}, ".500"},
      {"(F5.3)", {-0.5f}, "-.500"},
      {"(F4.3)", {-0.5f}, "****"},
      {"(F20.10)", {0.1f}, "         .1000000000"},
      {"(F50.45)", {den}, "    .000000000000000000000000000000000000000000001"},
      {"(F45.1)", {fmax}, "    340282300000000000000000000000000000000.0"},
      {"(F40.1)", {fmax}, "****************************************"},
      {"(F100.80)", {0.1f}, "                   .10000000000000000000000000000000000000000000000000000000000000000000000000000000"},
      {"(F100.80)", {-den}, "                  -.00000000000000000000000000000000000000000000140129800000000000000000000000000000"},
      {"(F8.2)", {16777217}, "********"},
      {"(E10.3)", {-7}, " -.700E+01"},
      {"(F10.3)", {0.1}, "      .100"},
      {"(E13.6)", {1.0 / 3}, "  .333333E+00"},
      {"(F10.3)", {1e-50}, "      .000"},
      {"(E10.3)", {-1e-50}, "  .000E+00"},
  };
  // Same loop as the descriptor table, labelled by format.
  for (const auto& c : fields) {
    EXPECT_EQ(lines_of(render(c.format, std::span<const Item>(c.items))), c.expected) << c.format;
  }
}

// A Double shows up to seventeen significant digits of its exact value where
// a real shows seven, halves rounding up as a real's do.
TEST(Render, DoubleFieldsShowSeventeenDigits) {
  // A Double shows the exact value of the single it was made from. Double{1234567.89f} is
  // 1234567.875 and prints "1234567.8750" in F18.4, where the real prints "1234568.0000".
  // Double{1048576.125f} rounds its half up to ".13", where the real's seven digits leave ".00".
  // E25.20 of Double{0.1} shows seventeen digits, then zeros.
  const RenderCase cases[] = {
      {"(E16.9)", {Double{6.3196874f}}, "  .631968737E+01"},
      {"(E16.9)", {Double{-2.0f / 3}}, " -.666666687E+00"},
      {"(E16.9)", {Double{1.5f}}, "  .150000000E+01"},
      {"(E16.9)", {Double{0.0}}, "  .000000000E+00"},
      {"(E16.9)", {Double{1e-40f}}, "  .999994610E-40"},
      {"(E16.9)", {Double{std::numeric_limits<float>::max()}}, "  .340282347E+39"},
      {"(E16.9)", {Double{std::numeric_limits<double>::quiet_NaN()}}, "             NaN"},
      {"(E16.9)", {Double{-std::numeric_limits<double>::infinity()}}, "       -Infinity"},
      {"(F18.4)", {Double{1234567.89f}}, "      1234567.8750"},
      {"(F18.4)", {1234567.89f}, "      1234568.0000"},
      {"(F10.2)", {Double{1048576.125f}}, "1048576.13"},
      {"(F10.2)", {1048576.125f}, "1048576.00"},
      {"(E25.20)", {Double{0.1}}, ".10000000000000001000E+00"},
      {"(F8.4)", {Double{1000.0}}, "********"},
      {"(E8.1)", {Double{2.5}}, "  .3E+01"},
  };
  // Same loop as the tables above, labelled by format.
  for (const auto& c : cases) {
    EXPECT_EQ(lines_of(render(c.format, std::span<const Item>(c.items))), c.expected) << c.format;
  }
}

// E16.9 of a single as a Double, read back as a single, is that single: over
// every binade of the single range, subnormals included, with each value's
// neighbours.
TEST(Render, E16_9OfASingleReadsBackAsThatSingle) {
  // A linear congruential step gives a sequence that repeats from run to run, so a failure can be
  // replayed.
  uint32_t state = 12345;
  int tried = 0;
  // Exponent fields 0 to 254: 0 covers zero and the subnormals, and 255 (infinities and NaN) is
  // left out.
  for (uint32_t exponent = 0; exponent < 255; ++exponent) {
    // 200 mantissas drawn for each exponent.
    for (int i = 0; i < 200; ++i) {
      // Advances the generator by one step.
      state = state * 1664525u + 1013904223u;
      // The top 23 bits of the state become the mantissa. The sign bit stays 0, and the loop below
      // adds the negation.
      const uint32_t bits = exponent << 23 | (state >> 9);
      float v;
      // memcpy reinterprets the bits as a float without aliasing through a pointer.
      std::memcpy(&v, &bits, sizeof v);
      // Each value, its neighbours toward zero and toward infinity, and its negation. For v equal
      // to zero the neighbour toward zero is zero again.
      for (float x : {v, std::nextafter(v, 0.0f), std::nextafter(v, std::numeric_limits<float>::infinity()), -v}) {
        const std::string text = render("(E16.9)", {Double{x}});
        // Drops the CR LF at the end of the rendered line.
        std::string normal = text.substr(0, text.size() - 2);
        normal.erase(0, normal.find_first_not_of(' '));
        // Puts a digit before the point, so that " -.123E-04" reads as "-0.123E-04".
        normal.insert(normal.find('.'), "0");
        // back stays 0 when from_chars reads nothing, so a text it cannot read still fails the
        // comparison.
        float back = 0;
        std::from_chars(normal.data(), normal.data() + normal.size(), back);
        // ASSERT stops at the first value that does not round-trip, rather than reporting
        // thousands.
        ASSERT_EQ(back, x) << text;
        ++tried;
      }
    }
  }
  // Checks that the loops ran in full: 255 exponents times 200 draws times 4 values makes 204000.
  EXPECT_EQ(tried, 255 * 200 * 4);
}

// NaN and the infinities print as words at the right of their field. "Infinity" is used where it
// fits, "Inf" where only that fits, and stars where neither does. -inf needs one more column for
// its sign, and NaN prints no sign.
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
  // Same loop as the tables above, labelled by format.
  for (const auto& c : cases) {
    EXPECT_EQ(lines_of(render(c.format, std::span<const Item>(c.items))), c.expected) << c.format;
  }
  // Written to a file, the call goes on.
  ScratchDir dir;
  // A NaN or an infinity in a write does not end the call: run_call reports kDone and the next
  // write still runs.
  EXPECT_EQ(run_call([&] {
              open(3, "OUT.RSL");
              write(3, "(10X,E10.3,3X,E10.3)", {nan, inf});
              write(3, "('DONE')");
            }),
            kDone);
  // 10X and the right-aligned "NaN" give 17 blanks before it, then 3X and the two blanks of "
  // Infinity".
  EXPECT_EQ(slurp("OUT.RSL"), "                 NaN     Infinity\r\nDONE\r\n");
}

// Within a call the traps are on; formatting the ends of the single range
// and the subnormals faults nothing and prints what it prints outside.
TEST(Render, ExtremeValuesFormatInsideACall) {
  // The ends of the single range, a negative subnormal, values that carry into a new digit, and
  // both zeros.
  const float values[] = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                          -1e-40f, 16777.125f, 9.9995f, 0.0f, -0.0f};
  const char* const format = "(E10.3,F10.3,E13.6,F45.1,F50.45,E6.0,F4.0)";
  std::string want;
  // The expected text is rendered outside any call, where the traps are off.
  for (float v : values) want += render(format, {v, v, v, v, v, v, v});
  ScratchDir dir;
  EXPECT_EQ(run_call([&] {
              open(3, "OUT.RSL");
              // Each write must add to the file exactly the lines render gave, nothing more.
              for (float v : values) write(3, format, {v, v, v, v, v, v, v});
            }),
            kDone);
  EXPECT_EQ(slurp("OUT.RSL"), want);
}

TEST(Render, FormatAndItemMismatchAreProgrammingErrors) {
  EXPECT_THROW(render("(I3)", {1.5f}), std::logic_error);
  EXPECT_THROW(render("(F8.3)", {"x"}), std::logic_error);
  EXPECT_THROW(render("(Q3)", {1}), std::logic_error);
  EXPECT_THROW(render("('A')", {1}), std::logic_error);
}

// Runs body as one call and returns its status: kDone, kInputError and the like.
int read_call(std::function<void()> body) { return run_call(body); }

// Free-form reads across lines ended by CR LF and by LF alike, with each read starting on a fresh
// line.
TEST(TextFile, FreeFormReads) {
  ScratchDir dir;
  // Line by line: "1,0,1", "5,6,7", "3, 4, 9", "  2.5", four reals, "8,,9", "1 2 / 3" and "4".
  spit("IN.DAT", "1,0,1\r\n5,6,7\r\n3, 4, 9\n  2.5\n-3.5 .25 2.11E+08 1E-3\n8,,9\n1 2 / 3\n4\n");
  float a = 0, b = 0, c = 0, d = 0;
  int32_t n = 0;
  int16_t m = 0;
  ASSERT_EQ(read_call([&] {
              // The lower-case name finds IN.DAT, as names are matched without regard to case.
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
              // Leading blanks, a point without a leading digit and exponents with and without a
              // sign all read as reals.
              read_values(1, a, b, c, d);
              EXPECT_EQ(a, -3.5f);
              EXPECT_EQ(b, 0.25f);
              EXPECT_EQ(c, 2.11e8f);
              EXPECT_EQ(d, 1e-3f);
              // Sets a known value so that the test can see which variables the read leaves alone.
              a = b = c = 77;
              // An empty field between two commas skips its variable, so b keeps 77.
              read_values(1, a, b, c);  // ",," leaves b
              EXPECT_EQ(a, 8);
              EXPECT_EQ(b, 77);
              EXPECT_EQ(c, 9);
              a = b = c = 77;
              // The slash ends the read after 1 and 2. c keeps 77, and the 3 after the slash is
              // dropped with the rest of the line.
              read_values(1, a, b, c);  // slash ends the read
              EXPECT_EQ(a, 1);
              EXPECT_EQ(b, 2);
              EXPECT_EQ(c, 77);
              // The next read starts on the following line and gets 4.
              read_values(1, a);
              EXPECT_EQ(a, 4);
              close(1);
            }),
            kDone);
}

// Reals too small for a single read as zero, while reals too large are an input error.
TEST(TextFile, NumbersBelowTheSingleRangeReadAsZeroAndAByteOrderMarkIsSkipped) {
  ScratchDir dir;
  // The mark, then 1E-50, -1.5E-46 (below half the smallest subnormal), a long plain decimal below
  // the range, the subnormal 1E-40, and an integer.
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
  // 1E-40 is a subnormal, so it is held only to about the spacing of the subnormals, hence the
  // tolerance.
  EXPECT_NEAR(d, 1e-40f, 1e-44f) << "a number the single range still holds, below its normal numbers";
  EXPECT_EQ(n, 2);
  // 1E50 is above the largest single, so the read fails. The comma sequences open before
  // read_values.
  EXPECT_EQ(read_call([&] { open(1, "HUGE.DAT", Dir::Read), read_values(1, a); }), kInputError);
  // The same limit for a 45-digit plain integer, about 1E44.
  EXPECT_EQ(read_call([&] { open(1, "HUGE2.DAT", Dir::Read), read_values(1, a); }), kInputError);

  // The mark only counts at the start of the file.
  spit("MARKS.DAT", "\xEF\xBB\xBF" "5\r\n\xEF\xBB\xBF" "6\r\n");
  // Only the mark at the very start of the file is skipped. On the second line it is not a number,
  // so the second read fails.
  EXPECT_EQ(read_call([&] {
              open(1, "MARKS.DAT", Dir::Read);
              read_values(1, n);
              EXPECT_EQ(n, 5);
              read_values(1, n);
            }),
            kInputError);
}

// Each fatal case ends the call with kInputError.
TEST(TextFile, FatalInputErrors) {
  ScratchDir dir;
  spit("EMPTY.DAT", "");
  spit("BAD.DAT", "1.5\n");
  spit("TEXT.DAT", "abc\n");
  spit("BIG.DAT", "40000\n");
  float x = 0;
  int32_t n = 0;
  int16_t s = 0;
  // An empty file gives end of file before the first value.
  EXPECT_EQ(read_call([&] { open(1, "EMPTY.DAT", Dir::Read), read_values(1, x); }), kInputError);
  // "1.5" does not fit an integer variable.
  EXPECT_EQ(read_call([&] { open(1, "BAD.DAT", Dir::Read), read_values(1, n); }), kInputError);
  EXPECT_EQ(read_call([&] { open(1, "TEXT.DAT", Dir::Read), read_values(1, x); }), kInputError);
  // 40000 is above the int16_t maximum of 32767.
  EXPECT_EQ(read_call([&] { open(1, "BIG.DAT", Dir::Read), read_values(1, s); }), kInputError);
  // A read of a file that is not there fails without creating it, as the next check shows.
  EXPECT_EQ(read_call([&] { open(1, "MISSING.DAT", Dir::Read); }), kInputError);
  EXPECT_FALSE(std::filesystem::exists("MISSING.DAT"));
}

// A unit starts its file afresh at its first write only. Later writes append, and a unit that is
// only opened keeps its file.
TEST(TextFile, WritingTruncatesAtTheFirstLineOnly) {
  ScratchDir dir;
  spit("kr91t.dat", "old line\r\nold line 2\r\n");
  spit("KEEP.DAT", "kept\r\n");
  ASSERT_EQ(read_call([] {
              // The upper-case name with trailing blanks matches the existing lower-case file.
              open(7, "KR91T.DAT  ", Dir::Write);  // other case, trailing blanks
              write(7, "(1X,I3)", {42});
              write(7, "('END')");
              open(8, "KEEP.DAT");  // opened, never written
              // An open with Dir::Any makes a missing file, empty.
              open(9, "NEW.DAT");   // missing: created empty
            }),
            kDone);
  EXPECT_EQ(slurp("kr91t.dat"), "  42\r\nEND\r\n");
  // Either no upper-case entry exists, or it is the same file (on a folder that ignores case), so
  // no second file was made.
  EXPECT_FALSE(std::filesystem::exists("KR91T.DAT") && !std::filesystem::equivalent("KR91T.DAT", "kr91t.dat"));
  EXPECT_EQ(slurp("KEEP.DAT"), "kept\r\n");
  EXPECT_TRUE(std::filesystem::exists("NEW.DAT"));
  EXPECT_EQ(slurp("NEW.DAT"), "");
}

// A file with contents is deleted and made anew, never truncated in place,
// both by discard and by a unit's first write: a second name of the old
// file keeps the old contents.
TEST(TextFile, OldContentsAreDeletedNotTruncated) {
  // The stale-file helpers stand in for a second name that holds the old contents. That name must
  // still hold them after the files are made anew.
  ScratchDir dir;
  testing::make_stale_files({"Kr91t.dat", "OUT.RSL"});
  spit("EMPTY.RSL", "");
  ASSERT_EQ(read_call([] {
              // Matches Kr91t.dat although the case differs, and leaves an empty file under the
              // name Kr91t.dat.
              discard("KR91T.DAT");  // matched without case, made anew under its name
              discard("EMPTY.RSL");
              // discard of a name that matches nothing is no error and makes no file.
              discard("MISSING.RSL");
              open(3, "OUT.RSL");
              write(3, "('NEW')");
            }),
            kDone);
  EXPECT_TRUE(testing::stale_files_kept({"Kr91t.dat", "OUT.RSL"}));
  EXPECT_EQ(slurp("Kr91t.dat"), "");
  EXPECT_FALSE(std::filesystem::exists("KR91T.DAT") && !std::filesystem::equivalent("KR91T.DAT", "Kr91t.dat"));
  EXPECT_EQ(slurp("OUT.RSL"), "NEW\r\n");
  EXPECT_TRUE(std::filesystem::exists("EMPTY.RSL"));
  EXPECT_FALSE(std::filesystem::exists("MISSING.RSL")) << "a missing file stays missing";
}

// A link under the name of a file the library writes, by each way it writes
// one: the file is made anew in the folder, and the link's target is neither
// made nor written. An input file is still read through a link.
TEST(TextFile, FilesAreMadeInTheFolderNeverThroughALink) {
  // One way of making an output file, run against a link planted under its name.
  struct Case {
    const char* what;
    const char* name;
    std::function<void()> call;
    const char* written;  // what the folder's file holds; nullptr: the name is left as it was
  };
  // Three of the four make a file in the folder. An open of a missing file with Dir::Write alone
  // leaves nothing to check when its link points to an empty regular file, since such a file may
  // be kept.
  const Case cases[] = {
      {"discard", "D.RSL", [] { discard("d.rsl"); }, ""},
      {"open of a missing file", "M.RSL", [] { open(1, "M.RSL", Dir::Write); }, nullptr},
      {"first write", "W.RSL", [] { open(2, "w.rsl", Dir::Write), write(2, "('NEW')"); }, "NEW\r\n"},
      {"discard, then a write", "R.DAT", [] { discard("R.DAT"), open(3, "R.DAT"), write(3, "('R')"); }, "R\r\n"},
  };
  // Each case against a link whose target does not exist, and against one to an empty file
  // outside.
  for (bool to_empty : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (to_empty ? ", link to an empty file" : ", dangling link"));
      ScratchDir dir;
      testing::LinksOutside links({c.name}, to_empty);
      ASSERT_EQ(read_call(c.call), kDone);
      EXPECT_TRUE(links.untouched());
      // The folder's file is checked whenever the call writes or empties it, or the link dangles,
      // as a dangling link counts as a missing file and is replaced.
      if (c.written || !to_empty) {
        EXPECT_TRUE(links.made_in_folder());
        EXPECT_EQ(slurp(c.name), c.written ? c.written : "");
      }
    }
  }
  // A link to a file with contents: replaced, its target kept; an input
  // file read through a link.
  ScratchDir outside;
  // Two folders: outside holds the link targets, and the links are made in dir.
  ScratchDir dir;
  spit(outside.path() / "OLD.RSL", "old\r\n");
  spit(outside.path() / "IN.DAT", "5\r\n");
  // Relative link names place the links in the current folder.
  std::filesystem::create_symlink(outside.path() / "OLD.RSL", "OLD.RSL");
  std::filesystem::create_symlink(outside.path() / "IN.DAT", "IN.DAT");
  float x = 0;
  // discard replaces the link to a file with contents, while the input file is still read through
  // its link.
  ASSERT_EQ(read_call([&] { discard("OLD.RSL"), open(1, "in.dat", Dir::Read), read_values(1, x); }), kDone);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(slurp(outside.path() / "OLD.RSL"), "old\r\n");
  // symlink_status looks at the entry itself, so this shows the link is gone and a regular file
  // stands in its place.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("OLD.RSL")));
  EXPECT_EQ(slurp("OLD.RSL"), "");
}

// A FIFO, a device or a file over the limit under the name of a file the
// library writes is never read (a FIFO would block): the first write makes
// the file anew, an open for writing alone makes it empty.
TEST(TextFile, WhatIsNoRegularFileUnderAnOutputNameIsReplaced) {
  // One kind of non-regular file, planted under both output names.
  struct Case {
    const char* what;
    std::function<void(const char* name)> plant;
  };
  // A FIFO would block a read, /dev/zero never ends, and the third is one byte over
  // platform::kInputLimit.
  const Case cases[] = {
      {"a FIFO", [](const char* name) { ::mkfifo(name, 0666); }},
      {"a link to /dev/zero", [](const char* name) { std::filesystem::create_symlink("/dev/zero", name); }},
      {"a file over the limit", [](const char* name) { spit(name, std::string(platform::kInputLimit + 1, '7')); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    c.plant("OUT.RSL");
    c.plant("ANY.RSL");
    // OUT.RSL is opened for writing and then written, and ANY.RSL is only opened with Dir::Any.
    ASSERT_EQ(read_call([] {
                open(1, "OUT.RSL", Dir::Write);
                write(1, "('NEW')");
                open(2, "ANY.RSL");
              }),
              kDone);
    EXPECT_EQ(slurp("OUT.RSL"), "NEW\r\n");
    // The planted entry has been replaced by a regular file, checked without following links.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("ANY.RSL")));
    EXPECT_EQ(slurp("ANY.RSL"), "");
  }
}

}  // namespace
}  // namespace solver
