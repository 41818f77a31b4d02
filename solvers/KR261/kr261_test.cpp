// The beam-strength library through its exported routine, as a caller loads
// it: moments of every beam type, section moduli, the three tasks, the report
// layout and the statuses of refused or faulty problems.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ibeam_table.h"
#include "scratch.h"

namespace {

using solver::testing::ScratchDir;
using solver::testing::slurp;
using solver::testing::spit;

// Looks the exported routine up in KR261.dll once, on the first call, and keeps the typed pointer
// in a function-local static. Every later call passes the interval count straight through and
// returns the routine's status. The tests read that status as 0 for a solved problem, 1 for a
// refused one, 2 for unreadable input and 3 for a floating-point fault.
int kr261(int32_t intervals) {
  static auto* routine = solver::testing::solver_routine<int(int32_t)>("KR261.dll", "_KR261@2");
  return routine(intervals);
}

// Turns each LF into CR LF, so "a\nb\n" becomes "a\r\nb\r\n". A CR already standing before an LF
// is kept, which gives CR CR LF.
std::string crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The lines of a written file; every line must end with CR LF.
std::vector<std::string> lines_of(const std::string& text) {
  // Splitting on CR LF drops the final separator without adding an empty line: "a\r\n\r\nb\r\n"
  // gives {"a", "", "b"}, and empty text gives no lines at all.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    // A tail without CR LF fails the check but is still kept below as a last line, so the callers'
    // own comparisons still see it.
    EXPECT_NE(end, std::string::npos) << "line without CR LF: " << text.substr(start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // Skips the two separator characters to reach the start of the next line.
    start = end + 2;
  }
  return lines;
}

// Strips trailing blanks only; a tab or CR at the end stays and will make a comparison fail.
std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The numbers of a file holding one value per non-empty line.
std::vector<double> numbers_of(const std::string& text) {
  // Blank lines are skipped, so the empty lines of a results file do not count as values: eight
  // results lines with two empty ones give six numbers.
  std::vector<double> values;
  for (const std::string& line : lines_of(text)) {
    if (rtrim(line).empty()) continue;
    char* end = nullptr;
    // strtod accepts the solver's forms such as "  .750000E+03" and " 0", leading blanks included.
    // On a line with no number it converts nothing and leaves end at the line's start.
    values.push_back(std::strtod(line.c_str(), &end));
    // Whatever follows the number must be blanks, so an I-beam name such as " 12B" fails here; the
    // I-beam tests read those result lines with lines_of instead.
    EXPECT_EQ(rtrim(end), "") << "not a number: " << line;
  }
  return values;
}

// Holds the status and the raw text of the four files one call writes; status stays -1 until a
// call sets it. The accessors reparse the text on each use, so calling results_values twice parses
// twice.
struct Outcome {
  int status = -1;
  std::string report, moment_table, positions, results;
  std::vector<double> moments() const { return numbers_of(moment_table); }
  std::vector<double> results_values() const { return numbers_of(results); }
  std::vector<std::string> report_lines() const { return lines_of(report); }
};

// Runs one problem in the current folder: the input goes to ST1.DAT with CR LF ends, then the
// report, moment table, station positions and results files are read back. The names are relative,
// so each test first makes a ScratchDir. A second solve in the same folder overwrites ST1.DAT and
// reads only the newer files.
Outcome solve(const std::string& input, int32_t intervals) {
  spit("ST1.DAT", crlf(input));
  Outcome r;
  r.status = kr261(intervals);
  r.report = slurp("KR261.DAT");
  r.moment_table = slurp("~KR261.DAT");
  r.positions = slurp("~KR261X.DAT");
  r.results = slurp("~KR261Y.DAT");
  return r;
}

// Only the report's lines are right-trimmed, so the wanted line must itself carry no trailing
// blanks.
bool contains_line(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines) {
    if (rtrim(l) == line) return true;
  }
  return false;
}

// The bound is rel times |expected|, floored at 1e-30 so an expected zero still gets a positive
// bound. For an expected 1000 and rel 5e-5, any value from 999.95 to 1000.05 passes.
void expect_near_rel(double actual, double expected, double rel, const std::string& what) {
  EXPECT_NEAR(actual, expected, rel * std::max(std::fabs(expected), 1e-30)) << what;
}

// A check of a 0.1 x 0.2 rectangle with huge allowed stresses: only the beam
// part matters.
const std::string kCheckHeader = "1,1,1.0E+12,1.0E+12\n0.1,0.2\n";

// ---------------------------------------------------------------- moments

struct MomentCase {
  const char* name;
  const char* beam;  // input from the beam type on
  // The number of steps along the whole beam; the solver prints intervals + 1 stations.
  int32_t intervals;
  double length;  // total length
  // The expected bending moment at a distance x from the beam's left end, in the sign convention
  // the solver prints.
  std::function<double(double)> moment;
};

// Each beam text gives the beam type and its segment lengths, then for each segment the counts of
// point loads, distributed loads and couples. One line follows per load: position and force, or
// start, length and intensity, or position and couple. Positions are taken from the segment's left
// end. The closed forms pick a side wherever a station lands on a jump.
TEST(Kr261Moments, MatchClosedFormsForEveryBeamTypeAndLoadKind) {
  const MomentCase cases[] = {
      // Cantilever clamped left.
      {"fixed left, point", "1\n3.0,1,0,0\n2.0,10.0\n", 6, 3,
       [](double x) { return x <= 2 ? -10 * (2 - x) : 0; }},
      {"fixed left, partial distributed", "1\n3.0,0,1,0\n0.5,2.0,4.0\n", 6, 3,
       [](double x) {
         // Left of the load, all of 4 × 2 = 8 acts at its centroid x = 1.5. Inside the load, only
         // the part beyond x, 4 (2.5 − x), acts, at half its own length.
         if (x <= 0.5) return -8 * (1.5 - x);
         if (x <= 2.5) return -4 * (2.5 - x) * (2.5 - x) / 2;
         return 0.0;
       }},
      {"fixed left, couple", "1\n3.0,0,0,1\n1.5,7.0\n", 6, 3,
       [](double x) { return x <= 1.5 ? 7.0 : 0.0; }},
      {"fixed left, tip load", "1\n2.0,1,0,0\n2.0,100.0\n", 2, 2,
       [](double x) { return -100 * (2 - x); }},
      // Cantilever clamped right.
      {"fixed right, point", "2\n3.0,1,0,0\n1.0,10.0\n", 6, 3,
       [](double x) { return x > 1 ? -10 * (x - 1) : 0; }},
      {"fixed right, full distributed", "2\n3.0,0,1,0\n0.0,3.0,2.0\n", 6, 3,
       [](double x) { return -x * x; }},
      // The station on the couple shows its larger side.
      {"fixed right, couple", "2\n3.0,0,0,1\n1.0,5.0\n", 6, 3,
       [](double x) { return x >= 1 ? -5.0 : 0.0; }},
      {"fixed right, couple at free end", "2\n2.0,0,0,1\n0.0,50.0\n", 2, 2,
       [](double) { return -50.0; }},
      // Simple span.
      {"span, point", "3\n4.0,1,0,0\n1.0,1000.0\n", 4, 4,
       [](double x) { return x <= 1 ? 750 * x : 1000 * (1 - x / 4); }},
      {"span, full distributed", "3\n4.0,0,1,0\n0.0,4.0,3.0\n", 8, 4,
       [](double x) { return 3 * x * (4 - x) / 2; }},
      {"span, partial distributed", "3\n4.0,0,1,0\n1.0,2.0,6.0\n", 8, 4,
       [](double x) {
         // The load of 12 is symmetric, so each support takes 6. Under the load, the part already
         // passed, 6 (x − 1), acts at half its length, giving 3 (x − 1)².
         if (x <= 1) return 6 * x;
         if (x <= 3) return 6 * x - 3 * (x - 1) * (x - 1);
         return 6 * (4 - x);
       }},
      {"span, couple on a station keeps the larger side", "3\n2.0,0,0,1\n1.0,10.0\n", 2, 2,
       [](double x) { return x <= 1 ? 5 * x : 5 * x - 10; }},
      {"span, couple switches to the larger side", "3\n2.0,0,0,1\n0.5,10.0\n", 4, 2,
       [](double x) { return x < 0.5 ? 5 * x : 5 * x - 10; }},
      {"span, couple at left support", "3\n2.0,0,0,1\n0.0,10.0\n", 4, 2,
       [](double x) { return -10 * (1 - x / 2); }},
      // Span with a right overhang.
      {"right overhang, tip load", "4\n4.0,2.0,0,0,0,1,0,0\n2.0,10.0\n", 6, 6,
       [](double x) { return x <= 4 ? -5 * x : -10 * (6 - x); }},
      {"right overhang, span load and overhang couple",
       "4\n4.0,2.0,0,1,0,0,0,1\n0.0,4.0,2.0\n1.0,3.0\n", 6, 6,
       [](double x) {
         // The span's uniform 2 gives x (4 − x). The overhang couple of 3 at x = 5 adds a left
         // reaction of 3/4, hence 0.75 x. On the overhang the moment is the couple itself until x
         // passes it.
         if (x <= 4) return x * (4 - x) + 0.75 * x;
         return x - 4 <= 1 ? 3.0 : 0.0;
       }},
      {"right overhang, overhang distributed", "4\n4.0,2.0,0,0,0,0,1,0\n0.0,2.0,1.0\n", 6, 6,
       [](double x) { return x <= 4 ? -2 * x / 4 : -(6 - x) * (6 - x) / 2; }},
      // Left overhang then a span.
      {"left overhang, end load", "5\n2.0,4.0,1,0,0,0,0,0\n0.0,10.0\n", 6, 6,
       [](double x) { return x <= 2 ? -10 * x : -5 * (6 - x); }},
      {"left overhang distributed, span point",
       "5\n2.0,4.0,0,1,0,1,0,0\n0.0,2.0,1.0\n2.0,8.0\n", 6, 6,
       [](double x) {
         // The overhang's uniform 1 hangs from the free end. Past the support, its −2 decays
         // linearly to 0 at the right support, while the span's point load 8 at s = 2 adds the
         // simple-span triangle with reactions of 4.
         if (x <= 2) return -x * x / 2;
         double s = x - 2;
         return -2 * (6 - x) / 4 + (s <= 2 ? 4 * s : 16 - 4 * s);
       }},
      {"left overhang couple", "5\n2.0,4.0,0,0,1,0,0,0\n1.0,4.0\n", 6, 6,
       [](double x) {
         if (x <= 2) return x >= 1 ? -4.0 : 0.0;  // the larger side on the couple
         // The couple's −4 at the left support fades linearly to zero at x = 6.
         return -4 * (6 - x) / 4;
       }},
      // Two overhangs.
      {"two overhangs", "6\n1.0,4.0,1.0\n1,0,0,0,1,0,1,0,0\n0.0,2.0\n0.0,4.0,1.0\n1.0,3.0\n", 6, 6,
       [](double x) {
         // The overhang tip load 2 at x = 0 gives −2 x. The span then carries support moments −2
         // and −3 joined linearly, plus the simple-span parabola of its uniform 1.
         if (x <= 1) return -2 * x;
         if (x <= 5) {
           double s = x - 1;
           return -2 * (5 - x) / 4 + s * (4 - s) / 2 - 3 * s / 4;
         }
         // The right overhang's load 3 sits at its tip, x = 6.
         return -3 * (6 - x);
       }},
      {"two overhangs, no loads", "6\n1.0,4.0,1.0\n0,0,0,0,0,0,0,0,0\n", 6, 6,
       [](double) { return 0.0; }},
  };
  // Each case gets its own folder, so no output file carries over from the case before.
  for (const MomentCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    Outcome r = solve(kCheckHeader + c.beam, c.intervals);
    ASSERT_EQ(r.status, 0);
    std::vector<double> m = r.moments();
    std::vector<double> x = numbers_of(r.positions);
    ASSERT_EQ(m.size(), size_t(c.intervals + 1));
    ASSERT_EQ(x.size(), m.size());
    double largest = 0;
    for (int i = 0; i <= c.intervals; ++i) {
      // Stations are equally spaced: a length of 3 over 6 intervals gives 0, 0.5, …, 3.
      double xi = c.length * i / c.intervals;
      EXPECT_NEAR(x[i], xi, 1e-6 * c.length);
      // |M|max is taken over the stations only, which is what the solver can report. For "span,
      // point" the peak of 750 sits on the station x = 1.
      largest = std::max(largest, std::fabs(c.moment(xi)));
    }
    for (int i = 0; i <= c.intervals; ++i) {
      double xi = c.length * i / c.intervals;
      // The tolerance scales with the beam's largest moment, with 1 as a floor so the unloaded
      // case still gets a nonzero bound.
      EXPECT_NEAR(m[i], c.moment(xi), 2e-6 * std::max(largest, 1.0)) << "x = " << xi;
    }
    // |M|max heads the results and closes the beam part.
    ASSERT_FALSE(r.results_values().empty());
    EXPECT_NEAR(r.results_values()[0], largest, 2e-6 * std::max(largest, 1.0));
  }
}

// A station on a couple shows the side of the jump with the larger magnitude
// of the station's whole moment, on every kind of segment and at a support
// between segments; the next station lies a step away and under-reads it.
TEST(Kr261Moments, StationOnACoupleShowsTheLargerSideOfTheWholeMoment) {
  struct Case {
    const char* name;
    const char* beam;
    int32_t intervals;
    int station;     // 0-based, on the couple
    double moment;   // the larger side there
    double largest;  // |M|max of the beam
  } cases[] = {
      // -10 (3 - x) + 20 for x <= 1: 0 left of the couple, -20 right of it.
      {"clamped left", "1\n3.0,1,0,1\n3.0,10.0\n1.0,20.0\n", 6, 2, -20, 20},
      // -10 x, +30 (x - 2) and -10 right of x = 2: -20 left, -30 right.
      {"clamped right", "2\n3.0,2,0,1\n0.0,10.0\n2.0,-30.0\n2.0,10.0\n", 6, 4, -30, 30},
      // Span couple 10 at 2.5 (6.25 left, -3.75 right) and the overhang's -x:
      // 3.75 left, -6.25 right; the overhang's part comes after the span's.
      {"span beside a loaded overhang", "4\n4.0,2.0,0,0,1,1,0,0\n2.5,10.0\n2.0,2.0\n", 12, 5, -6.25, 6.25},
      // Overhang couple -4 at its support and an upward 2 at its end: 0 over
      // the support on the span's side, 4 on the overhang's.
      {"couple at a right overhang's support", "4\n4.0,2.0,0,0,0,1,0,1\n2.0,-2.0\n0.0,-4.0\n", 12, 8, 4, 4},
      // Left overhang couple 6 at the support: 0 on its side, -6 on the span's.
      {"couple of a left overhang at its support", "5\n2.0,4.0,0,0,1,0,0,0\n2.0,6.0\n", 12, 4, -6, 6},
      // Span couple 6 at the span's left support: the same jump.
      {"couple at a span's left support", "5\n2.0,4.0,0,0,0,0,0,1\n0.0,6.0\n", 12, 4, -6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    Outcome r = solve(kCheckHeader + c.beam, c.intervals);
    ASSERT_EQ(r.status, 0);
    std::vector<double> m = r.moments();
    ASSERT_EQ(m.size(), size_t(c.intervals + 1));
    // Only the station on the couple is checked, with an absolute tolerance since each expected
    // value is a few units.
    EXPECT_NEAR(m[static_cast<size_t>(c.station)], c.moment, 1e-5);
    ASSERT_FALSE(r.results_values().empty());
    // In every case here the side shown on the couple is also the beam's peak, so |M|max equals
    // its magnitude: −20 shown means 20 reported.
    EXPECT_NEAR(r.results_values()[0], c.largest, 1e-5);
  }
}

TEST(Kr261Moments, StationsAreEquallySpacedOverTheWholeBeam) {
  ScratchDir dir;
  // An unloaded simple span of 5 over 10 intervals: eleven stations 0.5 apart, and every moment
  // exactly zero.
  Outcome r = solve(kCheckHeader + "3\n5.0,0,0,0\n", 10);
  ASSERT_EQ(r.status, 0);
  std::vector<double> x = numbers_of(r.positions);
  ASSERT_EQ(x.size(), 11u);
  for (int i = 0; i <= 10; ++i) EXPECT_NEAR(x[i], 0.5 * i, 1e-6);
  EXPECT_EQ(r.moments(), std::vector<double>(11, 0.0));
}

// ---------------------------------------------------------------- report

TEST(Kr261Report, CheckReportMatchesFixture) {
  ScratchDir dir;
  // Check task on a 0.1 × 0.2 rectangle with both allowed stresses at 2E+06, over a span of 4 with
  // 1000 at x = 1 and four intervals.
  Outcome r = solve("1,1,2.0E+06,2.0E+06\n0.1,0.2\n3\n4.0,1,0,0\n1.0,1000.0\n", 4);
  ASSERT_EQ(r.status, 0);
  // The fixture goes through crlf so that lines_of splits it the same way as the report.
  std::vector<std::string> expected = lines_of(crlf(slurp(KR261_TESTDATA "/check_report.txt")));
  std::vector<std::string> actual = r.report_lines();
  ASSERT_EQ(actual.size(), expected.size()) << r.report;
  for (size_t i = 0; i < expected.size(); ++i) {
    // Both sides are right-trimmed, so trailing blanks may differ freely except on the rows
    // checked exactly below.
    EXPECT_EQ(rtrim(actual[i]), rtrim(expected[i])) << "report line " << i + 1;
  }
  // Diagram rows keep their blanks after the star (31 printed columns).
  EXPECT_EQ(actual[22], expected[22]);
  EXPECT_EQ(actual[24], expected[24]);

  // The reactions are 750 and 250, so the moment is 750 x up to the load, then 1000 (1 − x / 4).
  // That gives 0, 750, 500, 250 and 0 at the stations.
  EXPECT_EQ(r.moment_table,
            "  .000000E+00\r\n  .750000E+03\r\n  .500000E+03\r\n  .250000E+03\r\n  .000000E+00\r\n");
  // In order: |M|max 750, then both edge stresses 750 / (0.1 · 0.2² / 6) = 1.125E+06, then both
  // allowed stresses 2E+06. The flag is 0 because both stresses are under their allowed values.
  EXPECT_EQ(r.results,
            "  .750000E+03\r\n  .112500E+07\r\n  .112500E+07\r\n  .200000E+07\r\n  .200000E+07\r\n"
            " 0\r\n");
  // Positions are compared exactly as 0 to 4 in steps of 1.
  EXPECT_EQ(numbers_of(r.positions), (std::vector<double>{0, 1, 2, 3, 4}));
}

TEST(Kr261Report, UnloadedBeamDrawsEveryStarOnTheZeroLine) {
  ScratchDir dir;
  // An unloaded two-overhang beam over 3 intervals: four stations, all at zero.
  Outcome r = solve(kCheckHeader + "6\n1.0,4.0,1.0\n0,0,0,0,0,0,0,0,0\n", 3);
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> lines = r.report_lines();
  // On the first row the zero axis is drawn in dots on both sides of the star; later rows have
  // blanks there. The star sits in the middle of the 31 columns.
  const std::string first = "0N= 1    .000000E+00      " + std::string(15, '.') + "*" +
                            std::string(15, '.');
  const std::string later = std::string(15, ' ') + "*" + std::string(15, ' ');
  int rows = 0;
  for (const std::string& l : lines) {
    // rfind with position 0 looks only at the start, so this tests that the line begins with
    // "0N=".
    if (l.rfind("0N=", 0) != 0) continue;
    ++rows;
    if (rows == 1) {
      EXPECT_EQ(l, first);
    } else {
      // Later rows carry two more leading characters than the first, and their station numbers
      // here are single digits.
      EXPECT_EQ(l, "0N=   " + std::to_string(rows) + "    .000000E+00      " + later);
    }
  }
  // Three intervals give four rows.
  EXPECT_EQ(rows, 4);
  // No segment carries loads: no segment heading and no load echo.
  for (const std::string& l : lines) {
    // Checked on every report line, since a heading or echo could appear anywhere.
    EXPECT_EQ(l.find("SEGMENT"), std::string::npos) << l;
    EXPECT_EQ(l.find("N1="), std::string::npos) << l;
  }
  EXPECT_TRUE(contains_line(lines, "0     |M|max=  .0000E+00"));
}

TEST(Kr261Report, ExtremeMomentsReachTheDiagramEdges) {
  ScratchDir dir;
  // Span load 16 at midspan, overhang tip load 4: +12 in the span, -8 over
  // the support.
  Outcome r = solve(kCheckHeader + "4\n4.0,2.0,1,0,0,1,0,0\n2.0,16.0\n2.0,4.0\n", 6);
  ASSERT_EQ(r.status, 0);
  // The reactions are 6 at x = 0 and 14 at x = 4. The moment is 6 x up to the load, 6 x − 16 (x −
  // 2) after it, then −4 (6 − x) on the overhang.
  const double expected[] = {0, 6, 12, 2, -8, -4, 0};
  std::vector<double> m = r.moments();
  ASSERT_EQ(m.size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(m[i], expected[i], 1e-5) << i;
  // Scale 12/15: +12 at column 57, -8 at 42 + trunc(-10 + .5) = 33, 0 at 42.
  std::vector<std::string> rows;
  for (const std::string& l : r.report_lines()) {
    if (l.rfind("0N=", 0) == 0) rows.push_back(l);
  }
  ASSERT_EQ(rows.size(), 7u);
  // The printed columns 27 to 57 follow 26 characters on the first row and 28
  // on the others.
  auto star_column = [](const std::string& row) {
    size_t p = row.rfind('*');
    size_t lead = row.rfind("0N= 1", 0) == 0 ? 26 : 28;
    return p == std::string::npos ? -1 : int(p - lead) + 27;
  };
  EXPECT_EQ(star_column(rows[2]), 57);
  EXPECT_EQ(star_column(rows[4]), 33);
  EXPECT_EQ(star_column(rows[6]), 42);
  // The last station has zero moment, so after its 28 leading characters the row is the plain axis
  // with blanks.
  EXPECT_EQ(rows[6].substr(28), std::string(15, ' ') + "*" + std::string(15, ' '));
  // The most negative moment of a beam sits at column 28.
  ScratchDir dir2;
  // A cantilever of length 2 with 100 at its tip and 2 intervals: the moments are −200, −100 and
  // 0, so the scale is 200 / 15.
  Outcome c = solve(kCheckHeader + "1\n2.0,1,0,0\n2.0,100.0\n", 2);
  ASSERT_EQ(c.status, 0);
  for (const std::string& l : c.report_lines()) {
    // The middle station: 42 + trunc(−7.5 + .5) = 35.
    if (l.rfind("0N=   2", 0) == 0) {
      EXPECT_EQ(star_column(l), 35);  // -100/(200/15) = -7.5
    }
    // −200 spans −15 columns, and 42 + trunc(−15 + .5) = 28. That is one column inside the left
    // edge, while +15 reaches 57 on the right.
    if (l.rfind("0N= 1", 0) == 0) {
      EXPECT_EQ(star_column(l), 28);
    }
  }
}

TEST(Kr261Report, SegmentEchoSkipsEmptySegmentsAndShowsLongLengthsAsAsterisks) {
  ScratchDir dir;
  // A span of 12.5 with no loads on the span segment, and one point load of 10 at the tip of a 2.0
  // overhang; five intervals.
  Outcome r = solve(kCheckHeader + "4\n12.5,2.0,0,0,0,1,0,0\n2.0,10.0\n", 5);
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> lines = r.report_lines();
  size_t at = 0;
  while (at < lines.size() && lines[at].find("INITIAL DATA") == std::string::npos) ++at;
  // The checks below read up to nine lines past the heading.
  ASSERT_LT(at + 9, lines.size());
  EXPECT_EQ(lines[at + 2], "      THE SECOND SEGMENT OF BEAM :");
  EXPECT_EQ(lines[at + 3], "");
  EXPECT_EQ(lines[at + 4], "          N1= 1  N2= 0  N3= 0");
  // N is the station count, intervals + 1, and L is the segment's length.
  EXPECT_EQ(lines[at + 5], "          N =   6    L =2.000000");
  // The span segment carries no load, so it gets no heading.
  EXPECT_FALSE(contains_line(lines, "      THE FIRST SEGMENT OF BEAM :"));

  ScratchDir dir2;
  // A span of 12.5 carrying one distributed load of intensity 1 along its whole length.
  Outcome l = solve(kCheckHeader + "3\n12.5,0,1,0\n0.0,12.5,1.0\n", 5);
  ASSERT_EQ(l.status, 0);
  // "2.000000" fills the eight-character field, so 12.5 with six decimals would need nine
  // characters and prints as eight asterisks.
  EXPECT_TRUE(contains_line(l.report_lines(), "          N =   6    L =********"));
  EXPECT_TRUE(contains_line(l.report_lines(), "          O( 1)=  .0000E+00"));
  EXPECT_TRUE(contains_line(l.report_lines(), "          K( 1)=  .1250E+02"));
  EXPECT_TRUE(contains_line(l.report_lines(), "          Q( 1)=  .1000E+01"));
}

// ---------------------------------------------------------------- section moduli

struct ModulusCase {
  const char* name;
  // The section kind, given as the header's second field.
  int kind;
  const char* sizes;
  // The expected moduli of the two edges, WY1 and WY2, in the order the results give them.
  double wy1, wy2;
};

// Allowed load of a cantilever with |M|max = 1000 (all moments negative).
TEST(Kr261Sections, ModuliAndAllowedLoadFactors) {
  // π is widened from a float, so the circle expectations carry the single-precision rounding of
  // 3.14159.
  const double pi = double(3.14159f);
  const double round_d3 = pi * 0.001 / 32;
  // The rectangle's 6.6667e-4 is 0.1 · 0.2² / 6. The built-up sections use (B H³ ∓ b h³) / (6 H)
  // with B = 0.2, b = 0.1, H = 0.3 and h = 0.2. The T values follow tee_moduli with B = 0.2, a =
  // 0.02, b = 0.18, C = 0.02 and H = 0.3; I-beam rows use the table's moduli times 1e-6.
  const ModulusCase cases[] = {
      {"rectangle", 1, "0.1,0.2", 6.6667e-4, 6.6667e-4},
      {"solid circle", 2, "0.1", round_d3, round_d3},
      {"I-beam row 1", 3, "1", 49e-6, 49e-6},
      {"I-beam row 2", 3, "2", 77.529e-6, 77.529e-6},
      {"I-beam row 34", 3, "34", 3298.42e-6, 3298.42e-6},
      {"hollow circle, no hole", 4, "0.1,0.0", round_d3, round_d3},
      {"hollow circle", 4, "0.1,0.05", round_d3 * (1 - 1.0 / 16), round_d3 * (1 - 1.0 / 16)},
      {"outer less inner", 5, "0.2,0.1,0.3,0.2", (0.2 * 0.027 - 0.1 * 0.008) / 1.8,
       (0.2 * 0.027 - 0.1 * 0.008) / 1.8},
      {"outer plus inner", 6, "0.2,0.1,0.3,0.2", (0.2 * 0.027 + 0.1 * 0.008) / 1.8,
       (0.2 * 0.027 + 0.1 * 0.008) / 1.8},
      {"T section", 7, "0.2,0.02,0.18,0.02,0.3", 9.1508e-4, 4.4059e-4},
  };
  // The allowed stresses the header below passes, [s+] then [s-].
  const double sp = 1e8, sn = 2e8;
  for (const ModulusCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    // Allowed-load task on a cantilever of length 1 with 1000 at its tip and one interval, so
    // |M|max is 1000 and every moment is negative.
    Outcome r = solve("3," + std::to_string(c.kind) + ",1.0E+08,2.0E+08\n" + c.sizes +
                    "\n1\n1.0,1,0,0\n1.0,1000.0\n",
                1);
    ASSERT_EQ(r.status, 0);
    std::vector<double> v = r.results_values();
    // The six values are |M|max, WY1, WY2, [s+], [s-] and the allowed-load factor.
    ASSERT_EQ(v.size(), 6u) << r.results;
    EXPECT_NEAR(v[0], 1000, 1e-3);
    expect_near_rel(v[1], c.wy1, 5e-5, "WY1");
    expect_near_rel(v[2], c.wy2, 5e-5, "WY2");
    // The allowed stresses come back as given, so exact equality holds.
    EXPECT_EQ(v[3], sp);
    EXPECT_EQ(v[4], sn);
    // All moments negative: kinds 1-6 use W [s+]; kind 7 takes the smaller of
    // WY1 [s-] and WY2 [s+].
    double factor = c.kind == 7 ? std::min(c.wy1 * sn, c.wy2 * sp) / 1000 : c.wy1 * sp / 1000;
    // For the rectangle the factor is 6.6667e-4 · 1e8 / 1000 ≈ 66.67. For the T section it is
    // min(9.1508e-4 · 2e8, 4.4059e-4 · 1e8) / 1000 ≈ 44.06.
    expect_near_rel(v[5], factor, 5e-5, "factor");
    // WY1, WY2 and the allowed stresses are each followed by an empty line.
    std::vector<std::string> lines = lines_of(r.results);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[6], "");
  }
}

TEST(Kr261Sections, TeeSectionAllowedLoadTakesTheSmallestRatioOfBothSigns) {
  ScratchDir dir;
  // Span with an overhang: +12 in the span, -8 over the support.
  Outcome r = solve("3,7,1.0E+08,2.0E+08\n0.2,0.02,0.18,0.02,0.3\n4\n4.0,2.0,1,0,0,1,0,0\n2.0,16.0\n"
              "2.0,4.0\n",
              6);
  ASSERT_EQ(r.status, 0);
  const double wy1 = 9.1508e-4, wy2 = 4.4059e-4, sp = 1e8, sn = 2e8;
  // The span's +12 and the support's −8 each load both edges, each edge with the allowed stress
  // that applies to it. Here 4.4059e-4 · 1e8 / 8 ≈ 5507 is the smallest, beneath 7343, 7626 and
  // 22877.
  double expected = std::min({wy1 * sp / 12, wy2 * sn / 12, wy1 * sn / 8, wy2 * sp / 8});
  std::vector<double> v = r.results_values();
  ASSERT_EQ(v.size(), 6u);
  expect_near_rel(v[5], expected, 5e-5, "factor");

}

// ---------------------------------------------------------------- check

TEST(Kr261Check, FivePercentToleranceOnBothStresses) {
  struct Case {
    const char* name;
    const char* header;
    double load;
    int flag;
  } cases[] = {
      {"3.5 % over passes", "1,1,1.0E+06,1.0E+06", 690, 0},
      {"6.5 % over fails", "1,1,1.0E+06,1.0E+06", 710, 1},
      {"only the (-) side over", "1,1,1.0E+09,1.0E+06", 710, 1},
      {"only the (+) side over", "1,1,1.0E+06,1.0E+09", 710, 1},
      {"both well under", "1,1,1.0E+09,1.0E+09", 710, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    // A cantilever of length 1 with the load at its tip and two intervals, so |M|max equals the
    // load.
    Outcome r = solve(std::string(c.header) + "\n0.1,0.2\n1\n1.0,1,0,0\n1.0," + std::to_string(c.load) +
                    "\n",
                2);
    ASSERT_EQ(r.status, 0);
    std::vector<double> v = r.results_values();
    ASSERT_EQ(v.size(), 6u);
    // The rectangle's moduli are equal, so both edge stresses are |M|max / 6.6667e-4. A load of
    // 690 gives 1.035E+06, 3.5 % over 1E+06; 710 gives 1.065E+06, 6.5 % over.
    double sigma = c.load / 6.6667e-4;
    expect_near_rel(v[1], sigma, 5e-5, "s+");
    expect_near_rel(v[2], sigma, 5e-5, "s-");
    // The last result value is the verdict flag: 0 when both stresses are within 5 % of their
    // allowed values, 1 otherwise.
    EXPECT_EQ(v[5], c.flag);
    std::vector<std::string> lines = r.report_lines();
    const char* verdict = c.flag ? " THE BEAM IS DANGEROUS !!" : " THE BEAM IS SAFE ! OK !!";
    ASSERT_GE(lines.size(), 3u);
    // The report closes with the verdict twice, once after "0" and once after "+", then a lone
    // "0".
    EXPECT_EQ(lines[lines.size() - 3], std::string("0") + verdict);
    EXPECT_EQ(lines[lines.size() - 2], std::string("+") + verdict);
    EXPECT_EQ(lines.back(), "0");
  }
}

TEST(Kr261Check, TeeSectionStressesFollowTheSignOfTheMoment) {
  // The moduli of the T section 0.2, 0.02, 0.18, 0.02, 0.3, as in the allowed-load tests.
  const double wy1 = 9.1508e-4, wy2 = 4.4059e-4;
  struct Case {
    const char* name;
    const char* beam;
    int32_t intervals;
    double mpos, mneg;
  } cases[] = {
      {"positive only (span)", "3\n4.0,1,0,0\n2.0,20.0\n", 4, 20, 0},
      {"negative only (cantilever)", "1\n1.0,1,0,0\n1.0,20.0\n", 4, 0, -20},
      {"both signs (overhang)", "4\n4.0,2.0,1,0,0,1,0,0\n2.0,16.0\n2.0,4.0\n", 6, 12, -8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    Outcome r =
        solve(std::string("1,7,1.0E+05,1.0E+05\n0.2,0.02,0.18,0.02,0.3\n") + c.beam, c.intervals);
    ASSERT_EQ(r.status, 0);
    std::vector<double> v = r.results_values();
    ASSERT_EQ(v.size(), 6u);
    // The magnitude of the most negative moment; zero when no moment is negative.
    double neg = -c.mneg;
    // A positive moment puts [s+] on the WY1 edge and [s-] on the WY2 edge; a negative one swaps
    // them. For the overhang this gives max(13114, 18157) and max(27236, 8742), both far under
    // 1E+05.
    double sp = std::max(c.mpos / wy1, neg / wy2);
    double sn = std::max(c.mpos / wy2, neg / wy1);
    expect_near_rel(v[1], sp, 5e-5, "s+");
    expect_near_rel(v[2], sn, 5e-5, "s-");
    EXPECT_EQ(v[5], 0);
  }
}

// ---------------------------------------------------------------- design

// Cantilever, |M|max = M, design with [s+] = 1e8.
std::string design_input(int kind, const std::string& ratios, double moment,
                         const char* stresses = "1.0E+08,1.0E+08") {
  // The ratios line is left out when empty, as for a circle or an I-beam. std::to_string prints
  // the moment with six decimals, "1000.000000".
  return "2," + std::to_string(kind) + "," + stresses + "\n" +
         (ratios.empty() ? "" : ratios + "\n") + "1\n1.0,1,0,0\n1.0," + std::to_string(moment) +
         "\n";
}

TEST(Kr261Design, SizedSectionsCarryTheMomentAtTheAllowedStress) {
  ScratchDir dir;
  const double m = 1000, sp = 1e8;
  {
    // Ratio 2 makes H = 2 B, so W = B H² / 6 = 2 B³ / 3 must equal 1000 / 1E+08 = 1e-5. That gives
    // B³ = 1.5e-5 and B ≈ 0.024662.
    Outcome r = solve(design_input(1, "2.0", m), 1);
    ASSERT_EQ(r.status, 0);
    std::vector<double> v = r.results_values();
    // The five values are |M|max, [s+], [s-], B and H.
    ASSERT_EQ(v.size(), 5u);
    EXPECT_NEAR(v[0], m, 1e-3);
    EXPECT_EQ(v[1], sp);
    expect_near_rel(v[3], 0.024662, 5e-5, "B");
    expect_near_rel(v[4], 0.049324, 5e-5, "H");
    EXPECT_TRUE(contains_line(r.report_lines(), "0 DIMENSION OF SECTION B=  .2466E-01"));
    EXPECT_TRUE(contains_line(r.report_lines(), "                       H=  .4932E-01"));
  }
  {
    // π D³ / 32 = 1e-5 gives D³ ≈ 1.0186e-4 and D ≈ 0.046702.
    Outcome r = solve(design_input(2, "", m), 1);  // no ratio line for a circle
    ASSERT_EQ(r.status, 0);
    std::vector<double> v = r.results_values();
    ASSERT_EQ(v.size(), 4u);
    expect_near_rel(v[3], 0.046702, 5e-5, "D");
  }
  {
    // The ratio 0.5 fixes the inner diameter at half the outer one; the design is checked by
    // recomputing the stress from both diameters.
    Outcome r = solve(design_input(4, "0.5", m), 1);
    ASSERT_EQ(r.status, 0);
    std::vector<double> v = r.results_values();
    ASSERT_EQ(v.size(), 5u);
    double di = v[3], d0 = v[4];
    expect_near_rel(di, 0.5 * d0, 1e-5, "Di");
    double w = 3.14159 * d0 * d0 * d0 / 32 * (1 - std::pow(di / d0, 4));
    expect_near_rel(m / w, sp, 5e-5, "stress");
  }
  for (int kind : {5, 6}) {
    SCOPED_TRACE(kind);
    // The ratios 0.5, 0.4 and 0.8 give B = 0.5 H, b = 0.4 H and h = 0.8 H, as checked below.
    Outcome r = solve(design_input(kind, "0.5,0.4,0.8", m), 1);
    ASSERT_EQ(r.status, 0);
    std::vector<std::string> lines = lines_of(r.results);
    ASSERT_EQ(lines.size(), 8u);  // |M|max, [s+], [s-], H, h, B, b, empty
    EXPECT_EQ(lines[7], "");
    std::vector<double> v = r.results_values();
    double H = v[3], h = v[4], B = v[5], b = v[6];
    expect_near_rel(h, 0.8 * H, 1e-5, "h");
    expect_near_rel(B, 0.5 * H, 1e-5, "B");
    expect_near_rel(b, 0.4 * H, 1e-5, "b");
    // Kind 5 takes the inner rectangle away and kind 6 adds it.
    double w = (B * H * H * H + (kind == 5 ? -1 : 1) * b * h * h * h) / (6 * H);
    expect_near_rel(m / w, sp, 5e-5, "stress");
  }
}

// A symmetric section meets |M|max/W at both edges: whichever allowed stress
// is the smaller governs its design and its allowed load, so that the
// designed section passes the solver's own check.
TEST(Kr261Design, SymmetricSectionsGoByTheSmallerAllowedStress) {
  const double m = 1000;
  for (const char* stresses : {"1.0E+08,2.0E+08", "2.0E+08,1.0E+08"}) {
    SCOPED_TRACE(stresses);
    ScratchDir dir;
    Outcome design = solve(design_input(1, "2.0", m, stresses), 1);
    ASSERT_EQ(design.status, 0);
    std::vector<double> v = design.results_values();
    ASSERT_EQ(v.size(), 5u);
    // The smaller allowed stress is 1E+08 in both orders, so B matches the design made with both
    // stresses at 1E+08.
    expect_near_rel(v[3], 0.024662, 5e-5, "B at 1E+08");
    const double B = v[3], H = v[4];
    // The design checked: within the tolerance of the smaller allowed stress.
    Outcome check = solve("1,1," + std::string(stresses) + "\n" + std::to_string(B) + "," + std::to_string(H) +
                              "\n1\n1.0,1,0,0\n1.0," + std::to_string(m) + "\n",
                          1);
    ASSERT_EQ(check.status, 0);
    std::vector<double> c = check.results_values();
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[5], 0) << "safe";
    // The allowed load of a 0.1 x 0.2 rectangle: W times the smaller stress.
    Outcome allowed = solve("3,1," + std::string(stresses) + "\n0.1,0.2\n1\n1.0,1,0,0\n1.0,1000.0\n", 1);
    ASSERT_EQ(allowed.status, 0);
    std::vector<double> a = allowed.results_values();
    ASSERT_EQ(a.size(), 6u);
    // 0.1 · 0.2² / 6 · 1E+08 / 1000 ≈ 66.67 in both orders.
    expect_near_rel(a[5], 6.6667e-4 * 1e8 / 1000, 5e-5, "factor");
    // The I-beam search: 5200 N·m is 6.12 % over 1E+08 on row 1, so row 2.
    Outcome ibeam = solve(design_input(3, "", 5200, stresses), 1);
    ASSERT_EQ(ibeam.status, 0);
    std::vector<std::string> rows = lines_of(ibeam.results);
    // The four lines are |M|max, [s+], [s-] and the row's name.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3], " 12B");
  }
}

// Independent section moduli of the T section for the design check.
void tee_moduli(double B, double a, double b, double C, double H, double& wy1, double& wy2) {
  // The distance of the centroid from the flange edge: the web's first moment a H² / 2 plus the
  // strip's b C² / 2, over the area a H + b C.
  double y1 = (b * C * C + a * H * H) / (2 * (a * H + b * C));
  double y2 = H - y1;
  double I = (B * y1 * y1 * y1 - b * std::pow(y1 - C, 3) + a * y2 * y2 * y2) / 3;
  wy1 = std::fabs(I / y1);
  wy2 = std::fabs(I / y2);
}

TEST(Kr261Design, TeeSectionReachesAnAllowedStressOnItsGoverningEdge) {
  const char* ratios = "0.0666667,0.6666667,0.6,0.0666667";  // a/H, B/H, b/H, C/H
  struct Case {
    const char* beam;
    double mpos, mneg;
  } cases[] = {
      {"1\n1.0,1,0,0\n1.0,1000.0\n", 0, -1000},
      {"3\n4.0,1,0,0\n2.0,2000.0\n", 2000, 0},
      {"4\n4.0,2.0,1,0,0,1,0,0\n2.0,16000.0\n2.0,4000.0\n", 12000, -8000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beam);
    ScratchDir dir;
    // T design with [s+] 1E+08 and [s-] 4E+07, over six intervals.
    Outcome r = solve(std::string("2,7,1.0E+08,4.0E+07\n") + ratios + "\n" + c.beam, 6);
    ASSERT_EQ(r.status, 0);
    std::vector<std::string> lines = lines_of(r.results);
    ASSERT_EQ(lines.size(), 9u);  // |M|max, [s+], [s-], H, B, a, b, C, empty
    std::vector<double> v = r.results_values();
    double H = v[3], B = v[4], a = v[5], b = v[6], C = v[7];
    // B and C must follow the given ratios of H.
    expect_near_rel(B, 0.6666667 * H, 1e-5, "B");
    expect_near_rel(C, 0.0666667 * H, 1e-5, "C");
    double wy1, wy2;
    tee_moduli(B, a, b, C, H, wy1, wy2);
    double sp = 1e8, sn = 4e7, neg = -c.mneg;
    // Each term is a stress over its allowed value, taken for both edges and both moment signs. A
    // sized section reaches 1, within 1e-4, on the governing one.
    double use = std::max({c.mpos / wy1 / sp, c.mpos / wy2 / sn, neg / wy2 / sp, neg / wy1 / sn});
    EXPECT_NEAR(use, 1.0, 1e-4);
    std::vector<std::string> report = r.report_lines();
    size_t at = 0;
    while (at < report.size() && report[at].rfind(" SIZE OF COMBINED SECTION :H=", 0) != 0) ++at;
    ASSERT_LT(at + 5, report.size());
    // The block is preceded by an empty line and, below, closed by another.
    EXPECT_EQ(report[at - 1], "");
    const char* letters[] = {"B=", "a=", "b=", "C="};
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(report[at + 1 + j].substr(0, 29), std::string(27, ' ') + letters[j]);
    }
    EXPECT_EQ(report[at + 5], "");
  }
}

TEST(Kr261Design, IBeamIsTheFirstRowWithinFivePercent) {
  struct Case {
    double moment;
    const char* name;  // empty: no row
  } cases[] = {
      {4900, " 10 "},   // exactly at [s+]
      {5000, " 10 "},   // 2.04 % over
      {5200, " 12B"},   // row 1 is 6.12 % over
      {3.4e5, " 63C"},  // row 33 is 7.5 % over, row 34 3.1 %
      {1.0e6, ""},      // nothing is enough
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    ScratchDir dir;
    // A cantilever of length 1 with the moment as its tip load, both allowed stresses 1E+08. 4900
    // / 49e-6 is exactly 1E+08, 3.4e5 / 3298.42e-6 ≈ 1.031E+08, and 1E+06 over the largest modulus
    // is about three times the allowed stress.
    Outcome r = solve(design_input(3, "", c.moment), 1);
    ASSERT_EQ(r.status, 0);
    std::vector<std::string> lines = lines_of(r.results);
    std::vector<std::string> report = r.report_lines();
    // An empty name marks the case with no fitting row.
    if (*c.name) {
      ASSERT_EQ(lines.size(), 4u);
      EXPECT_EQ(lines[3], c.name);
    } else {
      // Without a fitting row, the results file stays empty.
      EXPECT_EQ(r.results, "");
      // The design block ends after its heading; the closing line follows.
      ASSERT_GE(report.size(), 5u);
      // The report ends with the design heading, its underline of colons and the lone closing "0".
      EXPECT_EQ(report[report.size() - 2], "  :::::::::::::::::::::::::::");
      EXPECT_EQ(report[report.size() - 3], "  :DESIGN OF SECTION OF BEAM:");
      EXPECT_EQ(report.back(), "0");
    }
  }
}

TEST(Kr261Design, FailedIBeamSearchLeavesNoEarlierResults) {
  ScratchDir dir;
  // A successful search first writes results in this folder; the failing call in the same folder
  // must then leave its results file empty rather than holding the earlier row.
  Outcome ok = solve(design_input(3, "", 5200), 1);
  ASSERT_EQ(ok.status, 0);
  ASSERT_FALSE(ok.results.empty());
  Outcome none = solve(design_input(3, "", 1.0e6), 1);
  ASSERT_EQ(none.status, 0);
  EXPECT_EQ(none.results, "");
}

TEST(Kr261Design, UnloadedBeamIsRefusedInDesignAndAllowedLoad) {
  const char* inputs[] = {
      "2,3,1.0E+08,1.0E+08\n3\n4.0,0,0,0\n",                   // I-beam design
      "3,7,1.0E+08,2.0E+08\n0.2,0.02,0.18,0.02,0.3\n3\n4.0,0,0,0\n",  // T-section allowed load
  };
  for (const char* input : inputs) {
    ScratchDir dir;
    ::testing::internal::CaptureStdout();
    Outcome r = solve(input, 4);
    ::testing::internal::GetCapturedStdout();
    // An unloaded beam has |M|max 0, and both tasks here must refuse it with status 1 and no
    // results.
    EXPECT_EQ(r.status, 1) << input;
    EXPECT_EQ(r.results, "") << input;
  }
}

// ---------------------------------------------------------------- statuses

struct StatusCase {
  const char* name;
  const char* input;  // nullptr: no ST1.DAT
  int32_t intervals;
  // The expected return: in these cases 1 for a refused problem, 2 for unreadable input and 3 for
  // a floating-point fault.
  int status;
  bool before_report = true;  // a stop before anything is written
};

TEST(Kr261Status, RefusedAndFaultyProblemsReturnTheirStatusAndLeaveNoStaleResults) {
  // The cases refused before writing cover a section kind outside 1 to 7, a task outside 1 to 3,
  // an I-beam row outside 1 to 34, eleven loads of one kind on a segment, and an interval count
  // below 1.
  const StatusCase cases[] = {
      // Refused before any result is written.
      {"section kind 8", "1,8,1.0E+06,1.0E+06\n0.1,0.2\n3\n4.0,0,0,0\n", 4, 1},
      {"section kind 0", "1,0,1.0E+06,1.0E+06\n0.1,0.2\n3\n4.0,0,0,0\n", 4, 1},
      {"task 0", "0,1,1.0E+06,1.0E+06\n2.0\n3\n4.0,0,0,0\n", 4, 1},
      {"task 4", "4,1,1.0E+06,1.0E+06\n2.0\n3\n4.0,0,0,0\n", 4, 1},
      {"I-beam row 0", "1,3,1.0E+06,1.0E+06\n0\n3\n4.0,0,0,0\n", 4, 1},
      {"I-beam row 35", "3,3,1.0E+06,1.0E+06\n35\n3\n4.0,0,0,0\n", 4, 1},
      {"11 point loads", "1,1,1.0E+06,1.0E+06\n0.1,0.2\n3\n4.0,11,0,0\n", 4, 1},
      {"11 distributed loads", "1,1,1.0E+06,1.0E+06\n0.1,0.2\n1\n4.0,0,11,0\n", 4, 1},
      {"11 couples on an overhang", "1,1,1.0E+06,1.0E+06\n0.1,0.2\n4\n4.0,1.0,0,0,0,0,0,11\n",
       4, 1},
      {"11 loads on a third segment",
       "1,1,1.0E+06,1.0E+06\n0.1,0.2\n6\n1.0,2.0,1.0\n0,0,0,0,0,0,11,0,0\n", 4, 1},
      {"no interval", "1,1,1.0E+06,1.0E+06\n0.1,0.2\n3\n4.0,0,0,0\n", 0, 1},
      {"negative intervals", "1,1,1.0E+06,1.0E+06\n0.1,0.2\n3\n4.0,0,0,0\n", -3, 1},
      // Unloaded beams in design and allowed-load mode.
      {"design of an unloaded rectangle", "2,1,1.0E+06,1.0E+06\n2.0\n3\n4.0,0,0,0\n", 4, 1, false},
      {"design of an unloaded circle", "2,2,1.0E+06,1.0E+06\n3\n4.0,0,0,0\n", 4, 1, false},
      {"design of an unloaded tube", "2,4,1.0E+06,1.0E+06\n0.5\n3\n4.0,0,0,0\n", 4, 1, false},
      {"design of an unloaded built-up section", "2,5,1.0E+06,1.0E+06\n0.5,0.4,0.8\n3\n4.0,0,0,0\n",
       4, 1, false},
      {"design of an unloaded T section",
       "2,7,1.0E+06,1.0E+06\n0.1,0.6,0.5,0.1\n3\n4.0,0,0,0\n", 4, 1, false},
      // Floating-point faults.
      {"design with negative ratio denominator",
       "2,5,1.0E+06,1.0E+06\n0.1,0.9,1.0\n1\n1.0,1,0,0\n1.0,10.0\n", 4, 3},
      {"allowed load of an unloaded rectangle", "3,1,1.0E+06,1.0E+06\n0.1,0.2\n3\n4.0,0,0,0\n", 4,
       1, false},
      {"check with zero width", "1,1,1.0E+06,1.0E+06\n0.0,0.2\n1\n1.0,1,0,0\n1.0,10.0\n", 4, 3},
      {"check with zero diameter", "1,2,1.0E+06,1.0E+06\n0.0\n1\n1.0,1,0,0\n1.0,10.0\n", 4, 3},
      {"tube with zero outer diameter", "1,4,1.0E+06,1.0E+06\n0.0,0.0\n1\n1.0,1,0,0\n1.0,10.0\n",
       4, 3},
      {"built-up section with zero height",
       "1,6,1.0E+06,1.0E+06\n0.1,0.1,0.0,0.0\n1\n1.0,1,0,0\n1.0,10.0\n", 4, 3},
      {"span of zero length", "1,1,1.0E+06,1.0E+06\n0.1,0.2\n3\n0.0,1,0,0\n0.0,10.0\n", 4, 3},
      {"I-beam design with zero allowed stress", "2,3,0.0,0.0\n1\n1.0,1,0,0\n1.0,10.0\n", 4, 3},
      // Unreadable input.
      {"no input file", nullptr, 4, 2},
      {"input ends early", "1,1,1.0E+06,1.0E+06\n0.1,0.2\n3\n4.0,1,0,0\n", 4, 2},
      {"value not a number", "1,1,1.0E+06,1.0E+06\n0.1,abc\n3\n4.0,0,0,0\n", 4, 2},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    // Results of an earlier call, one of them named in another case.
    for (const char* name : {"KR261.DAT", "~KR261.DAT", "~kr261x.dat", "~KR261Y.DAT"}) {
      // Each output name first holds "stale", so the checks can tell whether a failing call
      // replaced or removed it.
      spit(name, "stale\r\n");
    }
    if (c.input) spit("ST1.DAT", crlf(c.input));
    // Called directly rather than through solve, since some cases have no ST1.DAT.
    EXPECT_EQ(kr261(c.intervals), c.status);
    // After any of these statuses the results file reads empty.
    EXPECT_EQ(slurp("~KR261Y.DAT"), "");
    for (const char* name : {"KR261.DAT", "~KR261.DAT", "~kr261x.dat"}) {
      EXPECT_EQ(slurp(name).find("stale"), std::string::npos) << name;
    }
    // Cases marked false get as far as writing the report before they stop, so for them only the
    // stale text is checked.
    if (c.status == 1 && c.before_report) {
      EXPECT_EQ(slurp("KR261.DAT"), "") << "refused before any result";
      EXPECT_EQ(slurp("~KR261.DAT"), "");
      EXPECT_EQ(slurp("~kr261x.dat"), "");
    }
  }
  // The library still works after all that.
  ScratchDir dir;
  // A normal problem after all the failures still returns 0 with five stations.
  Outcome r = solve(kCheckHeader + "3\n4.0,1,0,0\n1.0,1000.0\n", 4);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.moments().size(), 5u);
}

// The files of an earlier call are deleted and made anew, never truncated
// in place (a file system may flush a file truncated and written again).
TEST(Kr261Status, EarlierFilesAreDeletedNotTruncated) {
  ScratchDir dir;
  solver::testing::make_stale_files({"KR261.DAT", "~KR261.DAT", "~KR261X.DAT", "~KR261Y.DAT"});
  Outcome r = solve(kCheckHeader + "3\n4.0,1,0,0\n1.0,1000.0\n", 4);
  ASSERT_EQ(r.status, 0);
  // Non-empty results show the call wrote fresh files in place of the earlier ones.
  EXPECT_NE(r.results, "");
  EXPECT_TRUE(solver::testing::stale_files_kept({"KR261.DAT", "~KR261.DAT", "~KR261X.DAT", "~KR261Y.DAT"}));
}

// Links under the names of the files a call writes, dangling or to empty
// files outside the folder: the results come in the folder, and nothing is
// made or written where the links point.
TEST(Kr261Status, FilesAreWrittenInTheFolderNotThroughLinks) {
  // The same input, solved first without links, gives the reference outputs.
  const std::string input = kCheckHeader + "3\n4.0,1,0,0\n1.0,1000.0\n";
  Outcome plain;
  {
    ScratchDir dir;
    plain = solve(input, 4);
    ASSERT_EQ(plain.status, 0);
  }
  // Both variants are run: dangling links, and links to empty files outside the folder.
  for (bool to_empty : {false, true}) {
    SCOPED_TRACE(to_empty ? "links to empty files" : "dangling links");
    ScratchDir dir;
    solver::testing::LinksOutside links({"KR261.DAT", "~KR261.DAT", "~KR261X.DAT", "~KR261Y.DAT"}, to_empty);
    const Outcome r = solve(input, 4);
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(links.untouched());
    EXPECT_TRUE(links.made_in_folder());
    // Every output must match the plain run byte for byte.
    EXPECT_EQ(r.report, plain.report);
    EXPECT_EQ(r.moment_table, plain.moment_table);
    EXPECT_EQ(r.positions, plain.positions);
    EXPECT_EQ(r.results, plain.results);
  }
}

TEST(Kr261Status, UnknownBeamTypeSaysNoSolutionAndStops) {
  ScratchDir dir;
  // Beam type 7 lies outside the types 1 to 6 that the moment tests use.
  Outcome r = solve(kCheckHeader + "7\n4.0,0,0,0\n", 4);
  EXPECT_EQ(r.status, 1);
  // The report holds only the message and two empty lines; no moment table or results are written.
  EXPECT_EQ(r.report, "     NO SOLUTION!!\r\n\r\n\r\n");
  EXPECT_EQ(r.moment_table, "");
  EXPECT_EQ(r.results, "");
}

TEST(Kr261Status, CallerFloatingPointStateSurvivesAFault) {
  ScratchDir dir;
  // A zero width gives a zero modulus, which the status cases expect to end as a floating-point
  // fault, status 3.
  spit("ST1.DAT", crlf("1,1,1.0E+06,1.0E+06\n0.0,0.2\n1\n1.0,1,0,0\n1.0,10.0\n"));
  ASSERT_EQ(kr261(4), 3);
  // volatile keeps the division from being folded at compile time, so it runs under the
  // floating-point state the routine left behind.
  volatile double zero = 0;
  EXPECT_TRUE(std::isinf(1.0 / zero));  // no trap left behind
}

// ---------------------------------------------------------------- table

TEST(Kr261IBeamTable, ThirtyFourRowsRisingInModulus) {
  // Rows run from 1 to kr261::kIBeamRows; rows 0 and 35 lie outside and give nullptr.
  EXPECT_EQ(kr261::ibeam_size(0), nullptr);
  EXPECT_EQ(kr261::ibeam_size(35), nullptr);
  // Each row's modulus must exceed the one before, which the I-beam design tests lean on when they
  // expect the first row within 5 % to be chosen. Each name is four characters, padded with
  // blanks.
  for (int row = 2; row <= kr261::kIBeamRows; ++row) {
    ASSERT_NE(kr261::ibeam_size(row), nullptr);
    EXPECT_GT(kr261::ibeam_size(row)->wx, kr261::ibeam_size(row - 1)->wx) << row;
    EXPECT_EQ(std::string(kr261::ibeam_size(row)->name).size(), 4u) << row;
  }
  EXPECT_EQ(std::string(kr261::ibeam_size(1)->name), "10  ");
  // Compared exactly against float literals, so the table's values must match them as floats.
  EXPECT_EQ(kr261::ibeam_size(1)->wx, 49.0f);
  EXPECT_EQ(std::string(kr261::ibeam_size(2)->name), "12B ");
  EXPECT_EQ(kr261::ibeam_size(2)->wx, 77.529f);
  EXPECT_EQ(std::string(kr261::ibeam_size(17)->name), "36A ");
  EXPECT_EQ(kr261::ibeam_size(17)->wx, 875.0f);
  EXPECT_EQ(std::string(kr261::ibeam_size(29)->name), "56A ");
  EXPECT_EQ(kr261::ibeam_size(29)->wx, 2342.31f);
  EXPECT_EQ(std::string(kr261::ibeam_size(34)->name), "63C ");
  EXPECT_EQ(kr261::ibeam_size(34)->wx, 3298.42f);
}

}  // namespace
