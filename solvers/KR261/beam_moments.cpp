// Bending moments of a statically determinate beam at equally spaced
// stations, with the beam part of the report and the moment diagram.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "beam.h"
#include "frame.h"
#include "textfile.h"

namespace kr261 {
namespace {

// A segment holds at most this many loads of each kind. beam_moments stops before reading the
// loads when any count is larger, so the fixed arrays below are never overrun.
constexpr int kMaxLoads = 10;

// The loads of one segment, positions from the segment's own left end.
struct SegmentLoads {
  // Counts are kept as read. A negative count reads and sums no loads, because loads() clamps it
  // to zero.
  int32_t n1, n2, n3;                                // point, distributed, couple counts
  float y[kMaxLoads], p[kMaxLoads];                  // point load: position, value
  float o[kMaxLoads], k[kMaxLoads], q[kMaxLoads];    // distributed: start, length, intensity
  float s[kMaxLoads], u[kMaxLoads];                  // couple: position, moment
};

// State shared by the reading, moment and printing steps of one call. beam_moments clears the
// segments and lengths at its start, so nothing from an earlier call carries over. Types 1 to 3
// have one segment, 4 and 5 have two, and 6 has three.
int32_t beam_type;
float seg_length[3];  // L (types 1 to 3) or L1, L2, L3
float span_end;       // L1 + L2
float total_length;
float step;
SegmentLoads segment[3];
// Index 0 is unused so that indices match the report's columns. Column 42 is the zero line.
char diagram[76];  // columns 1 to 75
// The couples the current station lies on: just right of it the moment is
// M(i) less their sum.
double couple_jump;

int loads(int32_t count) { return count > 0 ? count : 0; }
bool has_loads(const SegmentLoads& s) { return s.n1 != 0 || s.n2 != 0 || s.n3 != 0; }
int segment_count() { return beam_type <= 3 ? 1 : beam_type <= 5 ? 2 : 3; }

// Each term is summed in double and rounded back to float, so a station's moment depends on the
// order in which terms are added.
void add(float& m, double v) { m = static_cast<float>(m + v); }
void sub(float& m, double v) { m = static_cast<float>(m - v); }

void read_segment_loads(SegmentLoads& s) {
  for (int j = 0; j < loads(s.n1); ++j) solver::read_values(kInputUnit, s.y[j], s.p[j]);
  for (int j = 0; j < loads(s.n2); ++j) solver::read_values(kInputUnit, s.o[j], s.k[j], s.q[j]);
  for (int j = 0; j < loads(s.n3); ++j) solver::read_values(kInputUnit, s.s[j], s.u[j]);
}

// Segment clamped at x = 0, free at its right end.
void moment_fixed_left(float& m, const SegmentLoads& s, const float& x) {
  // A point load right of the station bends it by P times its lever. For example, P = 10 at y = 2
  // gives -15 at x = 0.5. Loads at or left of x lie between the station and the clamp, so they add
  // nothing.
  for (int j = 0; j < loads(s.n1); ++j) {
    if (s.y[j] >= x) sub(m, double(s.p[j]) * (double(s.y[j]) - x));
  }
  // A block wholly right of x acts as its resultant q*k at its centre. A block straddling x counts
  // only its part from x to o + k, whose resultant acts at half that length.
  for (int j = 0; j < loads(s.n2); ++j) {
    double o = s.o[j], k = s.k[j], q = s.q[j];
    if (o >= x) {
      sub(m, q * k * (o + k / 2 - x));
    } else if (x <= o + k) {
      double d = o + k - x;
      sub(m, q * d * d / 2);
    }
  }
  for (int j = 0; j < loads(s.n3); ++j) {
    // A couple at 0 sits on the clamp and is skipped. A couple at or right of x adds its full
    // moment, and one exactly at x is also noted for the jump.
    if (s.s[j] == 0) continue;
    if (s.s[j] >= x) add(m, s.u[j]);
    if (s.s[j] == x) couple_jump += s.u[j];
  }
}

// Segment free at x = 0, clamped at x = len.
void moment_fixed_right(float& m, const SegmentLoads& s, const float& x, const float& len) {
  // Only loads between the free end at 0 and the station bend it. The x <= len test leaves
  // stations past the clamp at zero.
  for (int j = 0; j < loads(s.n1); ++j) {
    if (s.y[j] < x && x <= len) sub(m, double(s.p[j]) * (double(x) - s.y[j]));
  }
  // A partly passed block counts only its length x - o so far. A wholly passed block counts its
  // full resultant with lever x - o - k/2. The two ranges do not overlap, so each block adds once.
  for (int j = 0; j < loads(s.n2); ++j) {
    double o = s.o[j], k = s.k[j], q = s.q[j];
    if (o < x && x <= o + k) {
      double d = x - o;
      sub(m, q * d * d / 2);
    }
    if (o + k < x && x <= len) sub(m, q * k * (x - o - k / 2));
  }
  for (int j = 0; j < loads(s.n3); ++j) {
    // A couple at the free end bends every station, x = 0 included.
    if (s.s[j] == 0) {
      sub(m, s.u[j]);
    } else {
      if (s.s[j] < x && x <= len) sub(m, s.u[j]);
      // At x = len a clamp takes the couple; a support is the caller's.
      if (s.s[j] == x && x < len) couple_jump += s.u[j];
    }
  }
}

// Span on supports at x = 0 and x = len.
void moment_simple_span(float& m, const SegmentLoads& s, const float& x, const float& len) {
  const double l = len;
  // Before the load the moment is the left reaction P(l - y)/l times x; after it, P*y/l times (l -
  // x). With P = 10, y = 2 and l = 4, both give 5, at x = 1 and at x = 3.
  for (int j = 0; j < loads(s.n1); ++j) {
    double y = s.y[j], p = s.p[j];
    if (x <= y) {
      add(m, p * (l - y) * x / l);
    } else if (x <= l) {
      add(m, p * y * (1 - x / l));
    }
  }
  for (int j = 0; j < loads(s.n2); ++j) {
    double o = s.o[j], k = s.k[j], q = s.q[j];
    // ra and rb are the block's support reactions, with its resultant q*k acting at o + k/2. Left
    // of the block the moment is ra*x, inside it the loaded part is taken off, and right of it the
    // moment is rb*(l - x).
    float ra = static_cast<float>(q * k * (l - o - k / 2) / l);
    float rb = static_cast<float>(q * k - ra);
    if (x <= o) {
      add(m, double(ra) * x);
    } else if (x <= o + k) {
      double d = x - o;
      add(m, double(ra) * x - q * d * d / 2);
    } else if (x <= l) {
      add(m, double(rb) * (l - x));
    }
  }
  // A couple at 0 sits over the left support and its effect fades linearly to zero at l. Elsewhere
  // the reaction couple gives u*x/l, less u once x is past the couple.
  for (int j = 0; j < loads(s.n3); ++j) {
    double u = s.u[j];
    if (s.s[j] == 0) {
      sub(m, u * (1 - x / l));
      continue;
    }
    if (x <= s.s[j]) {
      add(m, u * x / l);
    } else if (x <= l) {
      add(m, u * x / l - u);
    }
    if (s.s[j] == x) couple_jump += u;
  }
}

// Loads of a right overhang acting on the span [0, span] to its left.
void moment_right_overhang(float& m, const SegmentLoads& s, const float& x, const float& span) {
  // Overhang loads beyond the right support pull the left support reaction by P*y/span. The span's
  // moment therefore falls linearly from 0 at x = 0 to -P*y at the support.
  for (int j = 0; j < loads(s.n1); ++j) sub(m, double(s.p[j]) * s.y[j] * x / span);
  for (int j = 0; j < loads(s.n2); ++j) {
    double o = s.o[j], k = s.k[j], q = s.q[j];
    sub(m, q * k * (o + k / 2) * x / span);
  }
  for (int j = 0; j < loads(s.n3); ++j) add(m, double(s.u[j]) * x / span);
}

// Loads of a left overhang of length over acting on the span to its right;
// x from the beam's left end.
void moment_left_overhang(float& m, const SegmentLoads& s, const float& x, const float& over,
                          const float& span) {
  const float end = static_cast<float>(double(over) + span);
  // lever runs from span at the left support down to 0 at the right one. At x = over each term
  // therefore equals the overhang's own clamp moment, for example -P(over - y).
  const double lever = double(end) - x;
  for (int j = 0; j < loads(s.n1); ++j) {
    sub(m, double(s.p[j]) * (double(over) - s.y[j]) * lever / span);
  }
  for (int j = 0; j < loads(s.n2); ++j) {
    double o = s.o[j], k = s.k[j], q = s.q[j];
    sub(m, q * k * (double(over) - o - k / 2) * lever / span);
  }
  for (int j = 0; j < loads(s.n3); ++j) sub(m, double(s.u[j]) * lever / span);
}

// Converts a beam position to a segment's own coordinate, rounded to float like the stations.
float shifted(const float& x, const float& by) { return static_cast<float>(double(x) - by); }

// The couples of a segment at its position `at`, at a support between two
// segments.
void couples_at(const SegmentLoads& s, const float& at) {
  // Equality is exact, so only a couple whose stored position equals the support's value is noted.
  for (int j = 0; j < loads(s.n3); ++j) {
    if (s.s[j] == at) couple_jump += s.u[j];
  }
}

// The moment at one station, superposed segment by segment.
void station_moment(float& m, const float& x) {
  const SegmentLoads& s1 = segment[0];
  const SegmentLoads& s2 = segment[1];
  const SegmentLoads& s3 = segment[2];
  const float& l1 = seg_length[0];
  const float& l2 = seg_length[1];
  // m and couple_jump restart from zero at every station, and each case adds terms only from
  // segments that have loads.
  m = 0;
  couple_jump = 0;
  switch (beam_type) {
    case 1:
      if (has_loads(s1)) moment_fixed_left(m, s1, x);
      break;
    case 2:
      if (has_loads(s1)) moment_fixed_right(m, s1, x, l1);
      break;
    case 3:
      if (has_loads(s1)) moment_simple_span(m, s1, x, l1);
      break;
    case 4:
      // Type 4 is a span l1 with a right overhang. On the span both segments act; past it only the
      // overhang acts, as a cantilever clamped at the support. At the support station, s2's
      // couples at 0, which moment_fixed_left skips, are noted for the jump.
      if (0 <= x && x <= l1) {
        if (has_loads(s1)) moment_simple_span(m, s1, x, l1);
        if (has_loads(s2)) moment_right_overhang(m, s2, x, l1);
        if (x == l1) couples_at(s2, 0);
      } else if (l1 < x && x <= total_length) {
        if (has_loads(s2)) moment_fixed_left(m, s2, shifted(x, l1));
      }
      break;
    case 5:
      // Type 5 is a left overhang l1 followed by a span l2. At the support, s1's couples at l1
      // (moment_fixed_right leaves x = len to the caller) and s2's couples at 0 are noted.
      if (0 <= x && x <= l1) {
        if (has_loads(s1)) moment_fixed_right(m, s1, x, l1);
        if (x == l1) couples_at(s1, l1), couples_at(s2, 0);
      } else if (l1 < x && x <= total_length) {
        if (has_loads(s1)) moment_left_overhang(m, s1, x, l1, l2);
        if (has_loads(s2)) moment_simple_span(m, s2, shifted(x, l1), l2);
      }
      break;
    case 6:
      // Type 6 is a left overhang, a span l2 from l1 to span_end, and a right overhang. The middle
      // range superposes all three segments in span coordinates.
      if (0 <= x && x <= l1) {
        if (has_loads(s1)) moment_fixed_right(m, s1, x, l1);
        if (x == l1) couples_at(s1, l1), couples_at(s2, 0);
      } else if (l1 < x && x <= span_end) {
        if (has_loads(s1)) moment_left_overhang(m, s1, x, l1, l2);
        if (has_loads(s2)) moment_simple_span(m, s2, shifted(x, l1), l2);
        if (has_loads(s3)) moment_right_overhang(m, s3, shifted(x, l1), l2);
        if (x == span_end) couples_at(s3, 0);
      } else if (span_end < x && x <= total_length) {
        if (has_loads(s3)) moment_fixed_left(m, s3, shifted(x, span_end));
      }
      break;
  }
  // A station on a couple shows the larger side of the jump, judged on the
  // whole moment of the station.
  if (couple_jump != 0) {
    // For example, m = 2 with couples summing to 8 gives t = -6, so the station shows -6. With m =
    // 5, t = -3 and m stays 5.
    const float t = static_cast<float>(m - couple_jump);
    if (std::fabs(t) > std::fabs(m)) m = t;
  }
}

void print_segment_loads(const SegmentLoads& s, const float& len, const int64_t& n) {
  using solver::write;
  // Every segment prints the same station count n, and the load lines number loads from 1.
  write(kReportUnit, "(10X,'N1=',I2,2X,'N2=',I2,2X,'N3=',I2)", {s.n1, s.n2, s.n3});
  write(kReportUnit, "(10X,'N =',I4,4X,'L =',F8.6,/,/)", {static_cast<long>(n), len});
  for (int j = 0; j < loads(s.n1); ++j) {
    write(kReportUnit, "(10X,'Y(',I2,')=',E11.4,/,10X,'P(',I2,')=',E11.4,/)",
          {j + 1, s.y[j], j + 1, s.p[j]});
  }
  for (int j = 0; j < loads(s.n2); ++j) {
    write(kReportUnit, "(10X,'O(',I2,')=',E11.4,/,10X,'K(',I2,')=',E11.4,/)",
          {j + 1, s.o[j], j + 1, s.k[j]});
    write(kReportUnit, "(10X,'Q(',I2,')=',E11.4)", {j + 1, s.q[j]});
  }
  for (int j = 0; j < loads(s.n3); ++j) {
    write(kReportUnit, "(10X,'S(',I2,')=',E11.4,/,10X,'U(',I2,')=',E11.4,/)",
          {j + 1, s.s[j], j + 1, s.u[j]});
  }
}

void print_beam() {
  using solver::write;
  write(kReportUnit, "(' ',10X,'::::::::::::::::')");
  write(kReportUnit, "(' ',10X,': TYPE OF BEAM :')");
  write(kReportUnit, "(' ',10X,'::::::::::::::::')");
  write(kReportUnit, "(' ',15X,'TOB=',I2)", {beam_type});
  write(kReportUnit, "(' ',2X,'------------------------------')");
  write(kReportUnit, "(' ',2X,'INITIAL DATA OF BEAM AND LOADS')");
  write(kReportUnit, "(' ',2X,'------------------------------')");
}

void print_loads(const int64_t& n) {
  static const char* const kHeadings[3] = {
      "(' ',5X,'THE FIRST SEGMENT OF BEAM :',/)",
      "(' ',5X,'THE SECOND SEGMENT OF BEAM :',/)",
      "(' ',5X,'THE THIRD SEGMENT OF BEAM :',/)",
  };
  // Types 1 to 3 print their one segment without a heading, even when it has no loads. Longer
  // beams skip unloaded segments.
  if (beam_type <= 3) {
    print_segment_loads(segment[0], seg_length[0], n);
    return;
  }
  for (int g = 0; g < segment_count(); ++g) {
    if (!has_loads(segment[g])) continue;
    solver::write(kReportUnit, kHeadings[g]);
    print_segment_loads(segment[g], seg_length[g], n);
  }
}

// Column of the diagram line (1 to 75) for moment m; 42 is the zero line.
int diagram_column(const float& m, const float& scale) {
  // When every moment is zero the scale is zero, and every star sits on the zero line.
  if (scale < 1.0e-15f) return 42;
  // The scale is mmax/15. So M = mmax gives r = 15.5, which is column 57, and -mmax gives r =
  // -14.5, which truncates to -14 and lands in column 28. The clamps keep the column within 1 to
  // 75, and a NaN fails the first test and goes to column 1.
  double r = double(m) / scale + 0.5;
  if (!(r > -41.0)) r = -41.0;  // stays on the line buffer
  if (r > 33.0) r = 33.0;
  return 42 + static_cast<int>(std::trunc(r));
}

// One diagram row per station in the report, one moment per line in the
// moment table.
void moment_diagram(const int64_t& n, const std::vector<float>& m, const float& scale) {
  // Only columns 27 to 57 are printed, 31 per row. The rest of the buffer is room for clamped
  // values.
  for (int c = 1; c <= 26; ++c) diagram[c] = ' ';
  for (int c = 27; c <= 75; ++c) diagram[c] = '.';
  std::vector<solver::Item> items;
  for (int64_t i = 1; i <= n; ++i) {
    const float& mi = m[i - 1];
    const int col = diagram_column(mi, scale);
    diagram[col] = '*';
    items.clear();
    // The first row's number is part of its format, so its item list starts with the moment.
    if (i > 1) items.emplace_back(static_cast<long>(i));
    items.emplace_back(mi);
    for (int c = 27; c <= 57; ++c) items.emplace_back(diagram[c]);
    solver::write(kReportUnit,
                  i == 1 ? "('0','N= 1',2X,E13.6,6X,31A1)" : "('0','N=',I4,2X,E13.6,6X,31A1)",
                  items);
    solver::write(kMomentUnit, "(1X,E12.6)", {mi});
    // After the first row the whole buffer is blanked, so the dots appear on the first row only.
    // Later rows show their star and the zero line at 42, which is restored after every row even
    // when a star overwrote it.
    if (i == 1) {
      for (int c = 1; c <= 75; ++c) diagram[c] = ' ';
    } else {
      diagram[col] = ' ';
    }
    diagram[42] = '.';
  }
}

}  // namespace

void beam_moments(const int64_t& n, std::vector<float>& m, float& mmax) {
  using solver::write;
  // A type outside 1 to 6 writes the message to the report and ends the call.
  solver::read_values(kInputUnit, beam_type);
  if (beam_type < 1 || beam_type > 6) {
    write(kReportUnit, "(5X,'NO SOLUTION!!',/,/)");
    solver::stop();
  }

  // The load tables and lengths are globals, so they are cleared before reading. Segments a type
  // does not use stay zero, and has_loads treats them as unloaded.
  for (SegmentLoads& s : segment) s = SegmentLoads{};
  for (float& l : seg_length) l = 0;
  SegmentLoads& s1 = segment[0];
  SegmentLoads& s2 = segment[1];
  SegmentLoads& s3 = segment[2];
  if (beam_type <= 3) {
    // Types 1 to 3 read a length and one count triple. Types 4 and 5 read two lengths and two
    // triples in one read. Type 6 reads three lengths and nine counts in two reads. span_end marks
    // where the last span ends.
    solver::read_values(kInputUnit, seg_length[0], s1.n1, s1.n2, s1.n3);
    total_length = seg_length[0];
    span_end = seg_length[0];
  } else if (beam_type <= 5) {
    solver::read_values(kInputUnit, seg_length[0], seg_length[1], s1.n1, s1.n2, s1.n3, s2.n1,
                        s2.n2, s2.n3);
    total_length = static_cast<float>(double(seg_length[0]) + seg_length[1]);
    span_end = total_length;
  } else {
    solver::read_values(kInputUnit, seg_length[0], seg_length[1], seg_length[2]);
    solver::read_values(kInputUnit, s1.n1, s1.n2, s1.n3, s2.n1, s2.n2, s2.n3, s3.n1, s3.n2,
                        s3.n3);
    span_end = static_cast<float>(double(seg_length[0]) + seg_length[1]);
    total_length =
        static_cast<float>(double(seg_length[0]) + double(seg_length[1]) + seg_length[2]);
  }
  // The load tables hold kMaxLoads of each kind.
  for (int g = 0; g < segment_count(); ++g) {
    const SegmentLoads& s = segment[g];
    if (s.n1 > kMaxLoads || s.n2 > kMaxLoads || s.n3 > kMaxLoads) solver::stop();
  }
  // Loads are read only after every count is known, segment by segment, in the order point,
  // distributed, couple.
  for (int g = 0; g < segment_count(); ++g) read_segment_loads(segment[g]);

  // The stations split the whole beam into n - 1 equal steps: a total of 6 with n = 4 gives step 2
  // and stations 0, 2, 4 and 6. kr261_main always passes n of at least 2.
  step = static_cast<float>(double(total_length) / double(n - 1));
  solver::open(kPositionUnit, "~KR261X.DAT", solver::Dir::Write);
  for (int64_t i = 0; i < n; ++i) {
    // Positions use the same expression as the moment loop, so the file's stations match the
    // computed moments.
    write(kPositionUnit, "(1X,E14.7)", {static_cast<float>(double(i) * step)});
  }
  solver::close(kPositionUnit);

  for (int64_t i = 1; i <= n; ++i) {
    const float x = static_cast<float>(double(i - 1) * step);
    // m must already hold n entries; it is indexed, not grown.
    station_moment(m[i - 1], x);
  }

  print_beam();
  print_loads(n);

  // mmax is the largest absolute moment, with its sign dropped; the caller finds signed extremes
  // itself.
  mmax = 0;
  for (int64_t i = 0; i < n; ++i) {
    if (std::fabs(m[i]) > mmax) mmax = std::fabs(m[i]);
  }

  write(kReportUnit, "(1X,'======================')");
  write(kReportUnit, "('+',29X,'========================')");
  write(kReportUnit, "(2X,'BENDING MOMENT VALUE',13X)");
  write(kReportUnit, "('+',30X,'BENDING MOMENT DIAGRAM')");
  write(kReportUnit, "(1X,'======================')");
  write(kReportUnit, "('+',29X,'========================')");
  // Fifteen diagram columns stand for mmax.
  const float scale = static_cast<float>(double(mmax) / 15);
  moment_diagram(n, m, scale);
  write(kReportUnit, "(/,/,/)");
  write(kReportUnit, "(2X,'::::::::::::::::::::::::')");
  write(kReportUnit, "(3X,'MAXIMUM BENDING MOMENT')");
  write(kReportUnit, "(2X,'::::::::::::::::::::::::')");
  write(kReportUnit, "('0',5X,'|M|max=',E11.4,/,/)", {mmax});
  write(kReportUnit, "('0')");
}

}  // namespace kr261
