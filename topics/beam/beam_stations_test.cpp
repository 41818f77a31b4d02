// The number of intervals: every support, segment end, point load, couple and
// distributed-load end on a station, in the solver's own single-precision
// arithmetic, for beams with awkward positions; the peaks under distributed
// loads on stations where they fit; the flag where no number within the
// report's limit places every event.
#include "topics/beam/beam_stations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "topics/beam/beam_rules.h"

namespace beam {
namespace {

float Read(const std::string& text) {
  float v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}
float F(double v) { return static_cast<float>(v); }

// A beam of the table: its lengths and, per segment, the positions of its
// point loads and couples and its distributed loads (start, length); the
// number of intervals expected: a multiple of `unit` from `lo` to `hi`.
struct StationRow {
  const char* name;
  int type;
  std::vector<const char*> lengths;
  std::vector<std::vector<const char*>> points, couples;
  std::vector<std::vector<std::pair<const char*, const char*>>> spreads;
  int unit, lo, hi;
  bool exact = true;  // every event's own single; else within the round-off
  bool under_read = false;
};

BeamProblem ProblemOf(const StationRow& row) {
  BeamProblem p;
  SetType(p, row.type);
  for (size_t g = 0; g < p.segments.size(); ++g) {
    Segment& s = p.segments[g];
    s.length = TypedOf(row.lengths[g]);
    for (const char* y : row.points[g]) s.points.push_back({TypedOf(y), TypedOf("10")});
    for (const char* y : row.couples[g]) s.couples.push_back({TypedOf(y), TypedOf("5")});
    for (const auto& [o, k] : row.spreads[g]) s.distributed.push_back({TypedOf(o), TypedOf(k), TypedOf("4")});
  }
  p.allowed_tension = p.allowed_compression = TypedOf("100");
  p.sizes = {TypedOf("50"), TypedOf("100")};
  return p;
}

// The solver's stations (x = i·h in singles, h = Lt/N) and each segment's
// coordinate as it shifts it; an event at local position q of segment g lies
// on a station when some station's coordinate equals the single the solver
// compares it with.
struct SolverStations {
  std::vector<float> length;
  float total, span_end;
  std::vector<float> x;

  SolverStations(const StationRow& row, int n) {
    double sum = 0;
    for (const char* l : row.lengths) length.push_back(Read(l)), sum += length.back();
    total = F(sum);
    span_end = length.size() == 3 ? F(double(length[0]) + length[1]) : total;
    const float h = F(double(total) / n);
    for (int i = 0; i <= n; ++i) x.push_back(F(double(i) * h));
  }
  float Local(size_t g, float at) const {
    return g == 0 ? at : F(double(at) - (g == 1 ? length[0] : span_end));
  }
  // Whether a station meets position `q` of segment g in the segment's own
  // coordinate (a segment's start at a support in the global one): on its
  // very single, or (not `exact`) within two steps of the singles where the
  // station lies on the whole beam (a later segment's coordinate is a
  // difference of those).
  bool Meets(size_t g, float q, bool exact) const {
    for (float at : x) {
      const float c = q == 0 && g > 0 ? at : Local(g, at);
      const float target = q == 0 && g > 0 ? (g == 1 ? length[0] : span_end) : q;
      if (c == target) return true;
      const float grain = std::nextafter(std::max(at, 1e-30f), 1e30f) - std::max(at, 1e-30f);
      if (!exact && std::fabs(double(c) - target) <= 2.0 * grain) return true;
    }
    return false;
  }
};

TEST(BeamStations, EveryEventFallsOnAStationAsTheSolverComputesIt) {
  // Modest: the first multiple from 100 up that meets every event in
  // singles, a few multiples on at most. Large: a peak under a distributed
  // load between stations, the most the report holds.
  const StationRow rows[] = {
      {"1.37 on 4.1 m", kSimplySupported, {"4.1"}, {{"1.37"}}, {{}}, {{}}, 410, 410, 4100},
      {"thirds", kSimplySupported, {"3"}, {{"1", "2"}}, {{}}, {{}}, 3, 100, 200},
      {"a distributed load's ends, no peak", kFixedLeft, {"2.6"}, {{"1.73"}}, {{"0.9"}}, {{{"0.35", "1.2"}}}, 260,
       260, 2600, false},
      {"a couple on an overhang", kRightOverhang, {"2.7", "1.3"}, {{"1.1"}, {}}, {{}, {"0.45"}}, {{}, {}}, 80, 160,
       1600, false},
      {"two overhangs", kBothOverhangs, {"1.2", "4.4", "0.95"}, {{"0.3"}, {}, {}}, {{}, {"2.75"}, {"0.95"}},
       {{}, {{"1.15", "2.05"}}, {}}, 131, 131, kMaxIntervals, false},
      {"a left overhang's couple and a span's at their support", kLeftOverhang, {"1.45", "5.3"}, {{}, {"4.05"}},
       {{"1.45"}, {"0"}}, {{}, {}}, 135, 135, 1350},
      {"a cantilever clamped right", kFixedRight, {"3.17"}, {{"0.45"}}, {{"2.2"}}, {{{"1.1", "2.07"}}}, 317, 317,
       3170},
      // The peak at 6429/10658 of the length: no station within the report.
      {"a peak between stations", kSimplySupported, {"7.3"}, {{"5.1"}}, {{}}, {{{"0", "7.3"}}}, 73, 9000,
       kMaxIntervals},
      // 1234/9999: no multiple of 9999 within the report.
      {"a position with no station", kSimplySupported, {"9.999"}, {{"1.234"}}, {{}}, {{}}, 1, kMaxIntervals,
       kMaxIntervals, true, true},
  };
  for (const StationRow& row : rows) {
    SCOPED_TRACE(row.name);
    const BeamProblem p = ProblemOf(row);
    ASSERT_EQ(SolveRefusal(p), std::nullopt);
    const StationChoice c = ChooseStations(p);
    EXPECT_EQ(c.under_read, row.under_read);
    EXPECT_GE(c.intervals, 1);
    EXPECT_LE(c.intervals, kMaxIntervals);
    EXPECT_EQ(c.intervals % row.unit, 0) << c.intervals;
    EXPECT_GE(c.intervals, row.lo);
    EXPECT_LE(c.intervals, row.hi);
    if (row.under_read) continue;
    const SolverStations s(row, c.intervals);
    EXPECT_EQ(s.x.back(), s.total);  // the beam's end is a station
    for (size_t g = 0; g < row.lengths.size(); ++g) {
      SCOPED_TRACE("segment " + std::to_string(g + 1));
      EXPECT_TRUE(s.Meets(g, 0, row.exact));
      for (const char* y : row.points[g]) EXPECT_TRUE(s.Meets(g, Read(y), row.exact)) << y;
      for (const char* y : row.couples[g]) EXPECT_TRUE(s.Meets(g, Read(y), row.exact)) << y;
      for (const auto& [o, k] : row.spreads[g]) {
        EXPECT_TRUE(s.Meets(g, Read(o), row.exact)) << o;
        // The end as the student typed it, or as the solver sums it.
        EXPECT_TRUE(s.Meets(g, Read(std::to_string(std::stod(o) + std::stod(k))), row.exact) ||
                    s.Meets(g, F(double(Read(o)) + Read(k)), row.exact))
            << o << " + " << k;
      }
    }
  }
}

TEST(BeamStations, APeakUnderADistributedLoadFallsOnAStationWhereItFits) {
  // A span of 4 m, 3 kN/m over it all and 10 kN at 1 m: RA = 3·4·2/4 +
  // 10·3/4 = 13.5, and the shear 13.5 − 3x − 10 is zero at x = 7/6.
  BeamProblem p;
  p.segments[0].length = TypedOf("4");
  p.segments[0].points = {{TypedOf("1"), TypedOf("10")}};
  p.segments[0].distributed = {{TypedOf("0"), TypedOf("4"), TypedOf("3")}};
  p.allowed_tension = p.allowed_compression = TypedOf("100");
  p.sizes = {TypedOf("50"), TypedOf("100")};
  const StationChoice c = ChooseStations(p);
  EXPECT_FALSE(c.under_read);
  EXPECT_EQ(c.intervals % 24, 0);  // 1/4 and (7/6)/4 = 7/24
  EXPECT_LT(c.intervals, 200);
}

// Thirty couples on a 0.05 m grid over three segments: the grid gives 200
// intervals, but in singles some couple's station lies on the smaller side of
// its jump for every multiple of them. The largest multiple keeps every other
// event on a station; the answer says the maximum may be under-read.
TEST(BeamStations, ACoupleNoMultipleMeetsOnItsLargerSideKeepsTheOtherEventsOnStations) {
  BeamProblem p;
  SetType(p, kBothOverhangs);
  const char* lengths[] = {"2", "6", "2"};
  for (int g = 0; g < 3; ++g) {
    Segment& s = p.segments[static_cast<size_t>(g)];
    s.length = TypedOf(lengths[g]);
    for (int k = 0; k < kMaxLoadsPerKind; ++k) {
      const int hundredths = g == 1 ? 50 * k + 25 : 15 * k + 5;
      const std::string at = std::to_string(hundredths / 100) + "." + (hundredths % 100 < 10 ? "0" : "") +
                             std::to_string(hundredths % 100);
      s.points.push_back({TypedOf(at), TypedOf(std::to_string(5 + k))});
      s.couples.push_back({TypedOf(at), TypedOf(k % 2 ? "3" : "-3")});
    }
  }
  p.allowed_tension = p.allowed_compression = TypedOf("100");
  p.sizes = {TypedOf("50"), TypedOf("100")};
  ASSERT_EQ(SolveRefusal(p), std::nullopt);
  const StationChoice c = ChooseStations(p);
  EXPECT_TRUE(c.under_read);
  EXPECT_EQ(c.intervals, 9800);  // the largest multiple of 200 within 9998
}

}  // namespace
}  // namespace beam
