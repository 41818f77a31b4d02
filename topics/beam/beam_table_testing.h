// The table of beams: every beam type, load kind, section kind and task, with
// the answer worked out here from statics: reactions from equilibrium, the
// moment from the free body left (or, on a cantilever clamped left, right) of
// a section, its extremes over the supports, both sides of every load point,
// the load ends and the peaks where the shear is zero; then the stresses, the
// designs by their closed forms, the I-beam from the table and the load
// factor; the lines the answer shows, rounded here, each value asserted away
// from the solver's single-precision error of a rounding boundary and of the
// 5 % tolerance. Never through the solver's code or the program's statics.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/numtext.h"
#include "topics/beam/beam_answer.h"
#include "topics/beam/beam_problem.h"

namespace beam::table_testing {

// ---------------------------------------------------------------- the table

struct SegmentRow {
  // The beam's length in m, as typed; the lists below place their loads from this segment's own
  // start.
  const char* length;
  // Each point is {position, P}, each spread {start, length, q} and each couple {position,
  // moment}, in kN, kN/m and kN·m; StaticsOf shifts every position by the lengths of the segments
  // before it.
  std::vector<std::vector<const char*>> points, spreads, couples;  // texts as typed
};

struct BeamRow {
  const char* name;
  int type, task, kind;
  std::vector<SegmentRow> segments;
  // Kept as text because the check's lines print the allowed stresses exactly as typed, while
  // ExpectedLines reads their values with V.
  const char *tension, *compression;  // MPa
  // For kDesign these are ratios and ProblemOf stores them in p.ratios; for the other tasks they
  // are sizes stored in p.sizes; an I-beam row leaves the list empty.
  std::vector<const char*> section;   // sizes (mm) or ratios
  // The I-beam table row whose Wx the check and the allowed load use; ExpectedLines reads it only
  // when the task is not kDesign.
  int ibeam_row = 1;
};

// Builds the problem from the same typed texts the answer is worked from; after SetType,
// p.segments must hold at least as many segments as the row, since they are indexed by g below.
inline BeamProblem ProblemOf(const BeamRow& row) {
  BeamProblem p;
  SetType(p, row.type);
  p.task = row.task;
  SetKind(p, row.kind);
  p.ibeam_row = row.ibeam_row;
  p.allowed_tension = TypedOf(row.tension);
  p.allowed_compression = TypedOf(row.compression);
  for (size_t i = 0; i < row.section.size(); ++i) {
    if (row.task == kDesign) {
      p.ratios[i] = TypedOf(row.section[i]);
    } else {
      p.sizes[i] = TypedOf(row.section[i]);
    }
  }
  for (size_t g = 0; g < row.segments.size(); ++g) {
    const SegmentRow& s = row.segments[g];
    Segment& seg = p.segments[g];
    seg.length = TypedOf(s.length);
    for (const auto& l : s.points) seg.points.push_back({TypedOf(l[0]), TypedOf(l[1])});
    for (const auto& l : s.spreads) seg.distributed.push_back({TypedOf(l[0]), TypedOf(l[1]), TypedOf(l[2])});
    for (const auto& l : s.couples) seg.couples.push_back({TypedOf(l[0]), TypedOf(l[1])});
  }
  return p;
}

// ---------------------------------------------------------------- statics

inline double V(const char* text) { return std::strtod(text, nullptr); }

// The beam's statics in global coordinates, in m from the left end and kN: every load shifted by
// its segment's start, the two reactions of a span, and the moment on either side of any section.
struct Statics {
  int type = 0;
  double total = 0;
  std::vector<double> starts;
  struct Point {
    double x, P;
  };
  struct Spread {
    double a, b, q;
  };
  std::vector<Point> points, couples;  // couples: x, U
  std::vector<Spread> spreads;
  std::vector<Point> reactions;  // x, upward R

  // The moment just right (or just left) of x.
  double M(double x, bool right) const {
    double m = 0;
    // For kFixedLeft the clamp's reactions lie left of every section, so the moment comes from the
    // loads right of x alone; a positive P or q lowers it.
    if (type == kFixedLeft) {  // the free body right of x
      for (const Point& p : points)
        if (p.x > x) m -= p.P * (p.x - x);
      for (const Spread& s : spreads) {
        const double lo = std::max(s.a, x);
        // Only the part of the spread beyond x, from lo to b, acts; its resultant q·(b − lo) sits
        // at its middle. Example: a = 0.35, b = 1.55, x = 1 give 0.55·q at 1.275, an arm of 0.275.
        if (s.b > lo) m -= s.q * (s.b - lo) * ((s.b + lo) / 2 - x);
      }
      for (const Point& c : couples)
        if (right ? c.x > x : c.x >= x) m += c.P;
      return m;
    }
    // Every other type takes the free body left of x; reactions exist only for spans, so on a beam
    // clamped right the sum is of loads alone, the clamp lying beyond every section.
    for (const Point& r : reactions)
      if (r.x < x) m += r.P * (x - r.x);
    for (const Point& p : points)
      if (p.x < x) m -= p.P * (x - p.x);
    for (const Spread& s : spreads) {
      const double hi = std::min(s.b, x);
      if (hi > s.a) m -= s.q * (hi - s.a) * (x - (s.a + hi) / 2);
    }
    // A couple at x lies in the left free body only for the value just right of x, and enters with
    // the sign opposite to the right free body's.
    for (const Point& c : couples)
      if (right ? c.x <= x : c.x < x) m -= c.P;
    return m;
  }
};

inline Statics StaticsOf(const BeamRow& row) {
  Statics s;
  s.type = row.type;
  double start = 0;
  // Each start is the sum of the lengths before it, so starts[1] and starts[2] are the inner
  // supports of overhanging beams and total is the beam's end.
  for (const SegmentRow& g : row.segments) {
    s.starts.push_back(start);
    for (const auto& l : g.points) s.points.push_back({start + V(l[0]), V(l[1])});
    for (const auto& l : g.spreads) s.spreads.push_back({start + V(l[0]), start + V(l[0]) + V(l[1]), V(l[2])});
    for (const auto& l : g.couples) s.couples.push_back({start + V(l[0]), V(l[1])});
    start += V(g.length);
  }
  s.total = start;
  // turn_a collects the moment about the support at sb of every load and couple, so ΣM about sb =
  // 0 gives the reaction at sa as turn_a over the span.
  double load = 0, turn_a = 0;
  // Supports of a span: its two ends.
  double sa = 0, sb = 0;
  // The span's supports: the beam's ends, or the starts of the segments beside an overhang; other
  // types leave both at 0.
  if (row.type == kSimplySupported) sa = 0, sb = s.total;
  if (row.type == kRightOverhang) sa = 0, sb = s.starts[1];
  if (row.type == kLeftOverhang) sa = s.starts[1], sb = s.total;
  if (row.type == kBothOverhangs) sa = s.starts[1], sb = s.starts[2];
  for (const auto& p : s.points) load += p.P, turn_a += p.P * (sb - p.x);
  for (const auto& d : s.spreads) load += d.q * (d.b - d.a), turn_a += d.q * (d.b - d.a) * (sb - (d.a + d.b) / 2);
  for (const auto& c : s.couples) turn_a += c.P;
  // Types below kSimplySupported get no reactions; M reads them only on the free body left of a
  // section.
  if (row.type >= kSimplySupported) {
    // Example: a 4 m span with 3 kN/m over it all and 10 kN at 1 m: load 22, turn_a = 10·3 + 12·2
    // = 54, ra = 13.5, and the reaction at 4 m is 8.5.
    const double ra = turn_a / (sb - sa);
    s.reactions = {{sa, ra}, {sb, load - ra}};
  }
  return s;
}

// pos stays ≥ 0 and neg ≤ 0, since both start at zero and only take larger or smaller values;
// largest is the magnitude shown as |M|max.
struct Extremes {
  double pos = 0, x_pos = 0, neg = 0, x_neg = 0;
  double largest() const { return std::max(pos, -neg); }
};

// The extremes over both sides of every break and the peaks between them.
inline Extremes ExtremesOf(const Statics& s) {
  // The breaks: segment ends (supports among them), load points, couples and spread ends; between
  // two breaks the moment is a polynomial of degree at most two.
  std::vector<double> at = s.starts;
  at.push_back(s.total);
  for (const auto& p : s.points) at.push_back(p.x);
  for (const auto& c : s.couples) at.push_back(c.x);
  for (const auto& d : s.spreads) at.push_back(d.a), at.push_back(d.b);
  std::sort(at.begin(), at.end());
  // Positions reached by different sums, such as a load typed at a segment's end and the next
  // segment's start, merge within 1e-12, so each break is visited once.
  at.erase(std::unique(at.begin(), at.end(), [](double a, double b) { return std::fabs(a - b) < 1e-12; }), at.end());
  Extremes e;
  auto take = [&](double x, double m) {
    if (m > e.pos) e.pos = m, e.x_pos = x;
    if (m < e.neg) e.neg = m, e.x_neg = x;
  };
  for (size_t i = 0; i < at.size(); ++i) {
    // The left side is taken at every break but the beam's start and the right side at every break
    // but its end, where the beam has no such side; this catches both sides of a couple's jump.
    if (i > 0) take(at[i], s.M(at[i], false));
    if (i + 1 < at.size()) take(at[i], s.M(at[i], true));
    if (i + 1 == at.size()) break;
    // A parabola between breaks: its vertex from three of its values.
    const double u = at[i], w = at[i + 1];
    // The right value at u and the left value at w keep any jump at the breaks out of the fit;
    // with m(t) = m0 + B·t + A·t² on t in [0, 1], m(1) = m1 and m(½) = mh give the A and B below.
    const double m0 = s.M(u, true), m1 = s.M(w, false), mh = s.M((u + w) / 2, true);
    const double A = 2 * m1 + 2 * m0 - 4 * mh, B = 4 * mh - 3 * m0 - m1;
    // A near zero means the moment is linear between the breaks, its extremes at the breaks
    // already taken.
    if (std::fabs(A) > 1e-12 * (std::fabs(m0) + std::fabs(m1) + 1)) {
      const double t = -B / (2 * A);
      // Only a vertex strictly inside the interval is a new candidate, and its moment is read
      // again from M rather than from the fit.
      if (t > 0 && t < 1) take(u + t * (w - u), s.M(u + t * (w - u), true));
    }
  }
  // The round-off of terms that cancel has no sign.
  if (e.pos < 1e-9 * e.largest()) e.pos = 0;
  // With an extreme of one sign cleared as round-off, ExpectedLines prints no line for that sign;
  // its position keeps the old value but is not shown.
  if (-e.neg < 1e-9 * e.largest()) e.neg = 0;
  return e;
}

// ---------------------------------------------------------------- sections

// A T section of web a × H and flange B × C at the bottom edge: the moduli of
// the flange edge (WY1) and of the web's top (WY2), from its rectangles.
inline void TeeModuli(double B, double a, double C, double H, double& wy1, double& wy2) {
  // The web is a × H over the full height; the flange counts only its parts outside the web, (B −
  // a) × C.
  const double web = a * H, flange = (B - a) * C;
  const double y1 = (web * H / 2 + flange * C / 2) / (web + flange);  // from the flange edge
  const double I = a * H * H * H / 12 + web * std::pow(H / 2 - y1, 2) + (B - a) * C * C * C / 12 +
                   flange * std::pow(C / 2 - y1, 2);
  wy1 = I / y1;
  wy2 = I / (H - y1);
}

// The section modulus of kinds 1 to 6 from sizes in m.
inline double Modulus(int kind, const std::vector<double>& s) {
  // The sizes follow the kind: rectangle {B, H} giving B·H²/6, circles {D} or {D, d}, box and the
  // default B×H plus b×h section {B, b, H, h} with s[2] the outer height; the box subtracts the
  // inner part, the default adds it.
  switch (kind) {
    case kRectangle: return s[0] * s[1] * s[1] / 6;
    case kSolidCircle: return M_PI * std::pow(s[0], 3) / 32;
    case kHollowCircle: return M_PI * std::pow(s[0], 3) / 32 * (1 - std::pow(s[1] / s[0], 4));
    case kBoxSection: return (s[0] * std::pow(s[2], 3) - s[1] * std::pow(s[3], 3)) / (6 * s[2]);
    default: return (s[0] * std::pow(s[2], 3) + s[1] * std::pow(s[3], 3)) / (6 * s[2]);
  }
}

// ---------------------------------------------------------------- the shown text

// A value rounded to 4 significant digits here, away from the solver's
// single-precision error of a rounding boundary.
inline std::string Four(double v) {
  if (v == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3E", v);
  // Example: 12.3456 gives "1.235E+01", so e = 1 and scaled = 1234.56, whose fraction 0.56 lies
  // 0.06 from the boundary, more than 0.0123; the fixed form below prints 2 decimals, "12.35".
  const int e = std::atoi(std::strchr(buf, 'E') + 1);
  const double scaled = std::fabs(v) / std::pow(10.0, e - 3);  // 1000 to 9999.99
  const double frac = scaled - std::floor(scaled);
  EXPECT_GT(std::fabs(frac - 0.5), 1e-5 * scaled) << v << " lies on a rounding boundary";
  // Magnitudes below 0.001 or from 10⁴ up keep the scientific text; others print 3 − e decimals,
  // four significant digits.
  if (e < -3 || e > 3) return buf;
  std::snprintf(buf, sizeof buf, "%.*f", 3 - e, v);
  return buf;
}

// The lines the answer shows for the row, in order: the moment lines, then those of its task
// (check, design, or allowed load as the default case), worked from StaticsOf and ExtremesOf.
inline std::vector<std::string> ExpectedLines(const BeamRow& row) {
  const Statics s = StaticsOf(row);
  const Extremes e = ExtremesOf(s);
  std::vector<std::string> lines;
  // Loads as typed are kN: moments in kN·m here.
  lines.push_back("最大弯矩 |M|max = " + Four(e.largest()) + " kN·m");
  if (e.pos > 0) lines.push_back("最大正弯矩 M = " + Four(e.pos) + " kN·m，位于 x = " + Four(e.x_pos) + " m");
  if (e.neg < 0) lines.push_back("最大负弯矩 M = " + Four(e.neg) + " kN·m，位于 x = " + Four(e.x_neg) + " m");

  // Moments in N·m and stresses in Pa make N·m over m³ come out in Pa.
  const double mpos = e.pos * 1e3, mneg = -e.neg * 1e3, mmax = e.largest() * 1e3;  // N·m
  const double sp = V(row.tension) * 1e6, sn = V(row.compression) * 1e6;
  // A symmetric section meets the same stress at both edges: the smaller
  // allowed stress governs its design and its allowed load.
  const double ss = std::min(sp, sn);
  std::vector<double> sec;
  // Sizes typed in mm become m; design ratios have no unit and pass unchanged.
  for (const char* t : row.section) sec.push_back(V(t) * (row.task == kDesign ? 1 : 1e-3));
  double wy1 = 0, wy2 = 0;
  // A design has only ratios, so its moduli come after its size is found.
  if (row.task != kDesign) {
    if (row.kind == kTeeSection) {
      TeeModuli(sec[0], sec[1], sec[2], sec[3], wy1, wy2);
    } else {
      // The I-beam's Wx comes from its table row in cm³, 10⁻⁶ m³; a symmetric section has one
      // modulus for both edges.
      wy1 = wy2 = row.kind == kIBeam ? IBeamWx(row.ibeam_row) * 1e-6 : Modulus(row.kind, sec);
    }
  }
  switch (row.task) {
    case kCheck: {
      // On the T section a positive moment puts the flange edge (wy1) in tension and the web top
      // (wy2) in compression, a negative one the reverse; each stress is the larger of its two
      // cases.
      const double st = row.kind == kTeeSection ? std::max(mpos / wy1, mneg / wy2) : mmax / wy1;
      const double sc = row.kind == kTeeSection ? std::max(mpos / wy2, mneg / wy1) : mmax / wy1;
      // A row whose stress lies within 10⁻⁴ of 105 % of the allowed one fails here, since the
      // solver's single precision could turn its verdict either way.
      EXPECT_GT(std::fabs(st / sp - 1.05), 1e-4) << "σ+ on the tolerance";
      EXPECT_GT(std::fabs(sc / sn - 1.05), 1e-4) << "σ− on the tolerance";
      const bool safe = st <= 1.05 * sp && sc <= 1.05 * sn;
      auto stress = [&](const char* name, const char* sign, double v, double allowed, const char* typed) {
        lines.push_back(std::string("最大") + name + "应力 σ" + sign + " = " + Four(v / 1e6) + " MPa，许用" + name +
                        "应力 [σ" + sign + "] = " + typed + " MPa");
        // The overrun line appears only for a safe beam whose stress is above the allowed one;
        // example: 103.24 MPa against 100 gives pct 3.24, printed "3.2".
        if (safe && v > allowed) {
          const double pct = (v / allowed - 1) * 100;
          EXPECT_GT(std::fabs(pct * 10 - std::floor(pct * 10) - 0.5), 1e-3);
          char buf[32];
          std::snprintf(buf, sizeof buf, "%.1f", pct);
          lines.push_back(std::string("σ") + sign + " 超过 [σ" + sign + "] " + buf + "%，在 5% 以内，仍可使用");
        }
      };
      stress("拉", "+", st, sp, row.tension);
      stress("压", "−", sc, sn, row.compression);
      lines.push_back(safe ? "结论：安全" : "结论：不安全");
      break;
    }
    case kDesign: {
      auto mm = [](double m) { return Four(m * 1000) + " mm"; };
      switch (row.kind) {
        case kRectangle: {  // W = k² B³ / 6
          // k is H/B, so W = B·(kB)²/6 = k²B³/6, and W·ss = mmax gives B.
          const double k = sec[0], B = std::cbrt(6 * mmax / (ss * k * k));
          lines.push_back("设计尺寸：B = " + mm(B) + "，H = " + mm(k * B));
          break;
        }
        case kSolidCircle:
          lines.push_back("设计尺寸：D = " + mm(std::cbrt(32 * mmax / (M_PI * ss))));
          break;
        case kHollowCircle: {
          // a is Di/D0, so W = π·D0³·(1 − a⁴)/32.
          const double a = sec[0], D0 = std::cbrt(32 * mmax / (M_PI * ss * (1 - std::pow(a, 4))));
          lines.push_back("设计尺寸：D0 = " + mm(D0) + "，Di = " + mm(a * D0));
          break;
        }
        case kBoxSection:
        case kCrossSection: {  // W = H³ (B/H ∓ b/H (h/H)³) / 6
          // The ratios are B/H, b/H and h/H; the box removes the inner part, the cross section
          // adds it.
          const double sign = row.kind == kBoxSection ? -1 : 1;
          const double H = std::cbrt(6 * mmax / (ss * (sec[0] + sign * sec[1] * std::pow(sec[2], 3))));
          lines.push_back("设计尺寸：B = " + mm(sec[0] * H) + "，b = " + mm(sec[1] * H) + "，H = " + mm(H) +
                          "，h = " + mm(sec[2] * H));
          break;
        }
        case kTeeSection: {  // the moduli grow as H³
          double w1 = 0, w2 = 0;
          // The ratios are a/H, B/H and C/H; moduli worked at unit height grow as H³, so each sign
          // of moment at each edge asks H³ ≥ M/(w·σ) with that edge's allowed stress, and the
          // largest of the four governs.
          TeeModuli(sec[1], sec[0], sec[2], 1, w1, w2);
          const double h3 = std::max({mpos / (w1 * sp), mpos / (w2 * sn), mneg / (w2 * sp), mneg / (w1 * sn)});
          const double H = std::cbrt(h3);
          lines.push_back("设计尺寸：B = " + mm(sec[1] * H) + "，a = " + mm(sec[0] * H) + "，b = " +
                          mm((sec[1] - sec[0]) * H) + "，C = " + mm(sec[2] * H) + "，H = " + mm(H));
          break;
        }
        default: {
          int chosen = 0;
          // Rows are tried from 1 up, and the loop stops at the first whose stress exceeds ss by
          // at most 5 %.
          for (int r = 1; r <= IBeamRows() && chosen == 0; ++r) {
            const double over = (mmax / (IBeamWx(r) * 1e-6) - ss) / ss;
            EXPECT_GT(std::fabs(over - 0.05), 1e-4) << "row " << r << " on the tolerance";
            if (over <= 0.05) chosen = r;
          }
          // With no row within the tolerance the answer shows the fixed text kNoIBeamServes;
          // otherwise the row's name and its Wx as NumberText prints a single.
          lines.push_back(chosen == 0 ? std::string(kNoIBeamServes)
                                      : "选用工字钢：" + IBeamName(chosen) + "（Wx = " +
                                            platform::NumberText(static_cast<float>(IBeamWx(chosen))) + " cm³）");
        }
      }
      break;
    }
    default: {
      // Moments grow linearly with the loads, so the factor is allowed stress over present stress,
      // the smallest over edges and signs on a T section; a sign without moment gives 1e30 and
      // drops out. Example: 80 MPa against 160 allowed gives 2.
      const double factor = row.kind == kTeeSection
                                ? std::min({mpos > 0 ? wy1 * sp / mpos : 1e30, mpos > 0 ? wy2 * sn / mpos : 1e30,
                                            mneg > 0 ? wy1 * sn / mneg : 1e30, mneg > 0 ? wy2 * sp / mneg : 1e30})
                                : wy1 * ss / mmax;
      lines.push_back("许可载荷系数 = " + Four(factor));
      // A beam of one segment prints its loads bare; with several, each load line begins with its
      // segment's name.
      const bool several = row.segments.size() > 1;
      for (size_t g = 0; g < row.segments.size(); ++g) {
        const SegmentRow& sg = row.segments[g];
        const std::string where = several ? std::string(SegmentName(row.type, int(g))) + " " : "";
        for (size_t j = 0; j < sg.points.size(); ++j)
          lines.push_back(where + "P" + std::to_string(j + 1) + " = " + Four(factor * V(sg.points[j][1])) + " kN");
        for (size_t j = 0; j < sg.spreads.size(); ++j)
          lines.push_back(where + "q" + std::to_string(j + 1) + " = " + Four(factor * V(sg.spreads[j][2])) + " kN/m");
        for (size_t j = 0; j < sg.couples.size(); ++j)
          lines.push_back(where + "Me" + std::to_string(j + 1) + " = " + Four(factor * V(sg.couples[j][1])) +
                          " kN·m");
      }
    }
  }
  return lines;
}

// Built once on the first call and kept, so Row can return references into it.
inline const std::vector<BeamRow>& Table() {
  static const std::vector<BeamRow> rows = {
      {"simply supported, point and partial distributed load, rectangle checked",
       kSimplySupported, kCheck, kRectangle,
       {{"4.1", {{"1.37", "23"}}, {{"2.2", "1.6", "7.5"}}, {}}},
       "100", "100", {"80", "160"}},
      {"clamped left, a couple whose far side governs, circle checked unsafe",
       kFixedLeft, kCheck, kSolidCircle,
       {{"2.6", {{"1.73", "4.2"}}, {{"0.35", "1.2", "3.1"}}, {{"0.9", "8"}}}},
       "60", "60", {"80"}},
      {"clamped right, load ending at the clamp, rectangle designed",
       kFixedRight, kDesign, kRectangle,
       {{"3.2", {{"0.45", "12"}}, {{"1.1", "2.1", "5.5"}}, {}}},
       "120", "120", {"1.5"}},
      {"right overhang with a couple on it, hollow circle's allowed load",
       kRightOverhang, kAllowedLoad, kHollowCircle,
       {{"3.6", {{"2.45", "15"}}, {{"0", "3.6", "9"}}, {}}, {"1.15", {{"1.15", "6.5"}}, {}, {{"0.6", "-2.2"}}}},
       "141", "160", {"120", "90"}},
      {"right overhang loaded alone, I-beam checked",
       kRightOverhang, kCheck, kIBeam,
       {{"4.2", {}, {}, {}}, {"1.35", {}, {{"0.25", "1.1", "8.4"}}, {}}},
       "160", "160", {}, 8},
      {"left overhang, I-beam designed",
       kLeftOverhang, kDesign, kIBeam,
       {{"1.45", {{"0", "18.6"}}, {}, {}}, {"5.3", {{"4.05", "26"}}, {{"0.8", "3.7", "11.2"}}, {}}},
       "160", "160", {}},
      {"left overhang, no I-beam of the table serves",
       kLeftOverhang, kDesign, kIBeam,
       {{"2.5", {}, {}, {}}, {"6", {}, {{"0", "6", "300"}}, {}}},
       "160", "160", {}},
      {"two overhangs, box section within the tolerance",
       kBothOverhangs, kCheck, kBoxSection,
       {{"1.2", {{"0.3", "7"}}, {}, {}}, {"4.4", {}, {{"1.15", "2.05", "14.5"}}, {}}, {"0.95", {}, {}, {{"0.95", "3.3"}}}},
       "80", "80", {"100", "80", "180", "150"}},
      {"two overhangs, couple on the span, B×H plus b×h designed",
       kBothOverhangs, kDesign, kCrossSection,
       {{"0.85", {}, {}, {}}, {"3.9", {{"1.3", "32"}}, {}, {{"2.75", "12.4"}}}, {"1.6", {{"1.6", "9"}}, {}, {}}},
       "160", "160", {"0.4", "0.9", "0.3"}},
      {"T section checked under moments of both signs",
       kRightOverhang, kCheck, kTeeSection,
       {{"5", {}, {{"0", "5", "12"}}, {}}, {"1.8", {{"1.8", "20"}}, {}, {}}},
       "40", "120", {"150", "30", "30", "160"}},
      {"T section designed under moments of both signs",
       kBothOverhangs, kDesign, kTeeSection,
       {{"1.5", {{"0", "10"}}, {}, {}}, {"4.5", {}, {{"0", "4.5", "8"}}, {}}, {"1.5", {{"1.5", "10"}}, {}, {}}},
       "35", "110", {"0.2", "0.9", "0.2"}},
      {"T section's allowed load on a cantilever, moments negative only",
       kFixedRight, kAllowedLoad, kTeeSection,
       {{"1.9", {{"0.6", "5"}}, {{"0.9", "1.0", "4"}}, {}}},
       "30", "90", {"120", "25", "25", "140"}},
      {"couple on a simple span, box section's allowed load",
       kSimplySupported, kAllowedLoad, kBoxSection,
       {{"5.5", {{"3.7", "11"}}, {}, {{"2.05", "18"}}}},
       "150", "150", {"120", "100", "200", "170"}},
      {"rectangle designed where the allowed stress in compression is the smaller",
       kSimplySupported, kDesign, kRectangle,
       {{"4.1", {{"1.37", "23"}}, {{"2.2", "1.6", "7.5"}}, {}}},
       "150", "110", {"1.5"}},
      {"loads at thirds, solid circle designed",
       kSimplySupported, kDesign, kSolidCircle,
       {{"3", {{"1", "12"}, {"2", "9"}}, {}, {}}},
       "100", "100", {}},
      {"hollow circle designed on a cantilever with a couple",
       kFixedLeft, kDesign, kHollowCircle,
       {{"2.35", {{"2.35", "3.4"}}, {}, {{"1.15", "-4.1"}}}},
       "90", "90", {"0.7"}},
      {"B×H plus b×h checked, I-beam's allowed load beside it",
       kSimplySupported, kCheck, kCrossSection,
       {{"3.7", {}, {{"0.45", "2.9", "6.7"}}, {}}},
       "120", "120", {"60", "140", "200", "50"}},
      {"I-beam's allowed load, rectangle's too",
       kRightOverhang, kAllowedLoad, kIBeam,
       {{"4.4", {{"1.85", "14.5"}}, {}, {}}, {"1.3", {}, {{"0", "1.3", "5.2"}}, {}}},
       "160", "160", {}, 12},
      {"rectangle's allowed load on a left overhang with a couple",
       kLeftOverhang, kAllowedLoad, kRectangle,
       {{"0.95", {}, {}, {{"0.4", "5.5"}}}, {"3.65", {{"1.55", "17"}}, {}, {}}},
       "12", "12", {"150", "260"}},
  };
  return rows;
}

// The row of that name (a name of the table).
inline const BeamRow& Row(std::string_view name) {
  // Names are compared exactly, and the first matching row is returned.
  for (const BeamRow& row : Table())
    if (name == row.name) return row;
  // An unknown name fails the calling test but still returns a real row, the first, so the caller
  // can go on.
  ADD_FAILURE() << "no row " << name;
  return Table().front();
}

}  // namespace beam::table_testing
