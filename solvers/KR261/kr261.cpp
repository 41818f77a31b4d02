// Beam strength: reads the beam problem, computes its moment line, then checks
// the section, designs it or finds the allowed load factor.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "beam.h"
#include "frame.h"
#include "ibeam_table.h"
#include "textfile.h"

namespace kr261 {
namespace {

// A rounded pi, used in the moduli of the solid and hollow round sections.
constexpr float kPi = 3.14159f;
// A check calls the beam dangerous only when a stress exceeds its allowed value by more than 5
// percent.
constexpr float kCheckTolerance = 1.05f;
// Design accepts an I-beam whose stress is at most 5 percent over the allowed one.
constexpr float kIBeamTolerance = 0.05f;
// The starting value from which allowed_load keeps the smallest ratio for kind 7.
constexpr float kNoLimit = 1.0e20f;
// Converts the table's Wx from cm^3 to m^3, so row 1's 49 becomes 4.9e-5.
constexpr float kCm3 = 1.0e-6f;

// The values are those read as the first number of the input.
enum Task { kCheck = 1, kDesign = 2, kAllowedLoad = 3 };

// Section sizes (kinds 1 to 7); the letters are those of the section drawings.
struct Section {
  float B, H, D, D0, Di, b, h, a, C;
};

// Station moments for one call, sized and freed by MomentArray.
std::vector<float> moments;
int32_t task, kind;
float allowed_pos, allowed_neg;
Section sec;
int32_t ibeam_row;
float alpha;                          // Di/D0 (kind 4) or a/H (kind 7)
float ratio_k;                        // H/B (kind 1)
float ratio_1, ratio_2, ratio_3;      // B/H, b/H, h/H (kinds 5, 6); B/H, b/H, C/H (kind 7)
// w is the single modulus of kinds 1 to 6. For kind 7, wy1 and wy2 are the moduli at the two
// edges, y1 and y2 those edges' distances from the neutral axis, and inertia the section's second
// moment. For other kinds both wy1 and wy2 equal w.
float w, wy1, wy2, y1, y2, inertia;
// mpos and mneg, the largest and smallest signed station moments, are set only for kind 7.
float mmax, mpos, mneg;
float stress_pos, stress_neg;
int32_t verdict;
float factor;

float f(double v) { return static_cast<float>(v); }

// Takes the cube root through exp and log, for the positive values the design formulas give.
float cube_root(const float& v) { return f(std::exp(std::log(double(v)) / 3)); }

void divide(const float& a, const float& b, float& quotient) { quotient = f(double(a) / b); }

// Line 2 of the input and, for a check or an allowed load, the section moduli.
void read_section() {
  using solver::read_values;
  const int unit = kInputUnit;
  // A check or an allowed-load task reads the section's sizes and computes its moduli; a design
  // reads shape ratios instead.
  if (task == kCheck || task == kAllowedLoad) {
    switch (kind) {
      case 1:
        read_values(unit, sec.B, sec.H);
        // A rectangle's modulus is B*H^2/6; B = 0.1 and H = 0.2 give about 6.667e-4.
        w = f(double(sec.B) * sec.H * sec.H / 6);
        break;
      case 2:
        read_values(unit, sec.D);
        w = f(double(kPi) * sec.D * sec.D * sec.D / 32);
        break;
      case 3: {
        read_values(unit, ibeam_row);
        const IBeamSize* size = ibeam_size(ibeam_row);
        // A row outside the table stops the call.
        if (size == nullptr) solver::stop();
        w = f(double(size->wx) * kCm3);
        break;
      }
      case 4: {
        read_values(unit, sec.D0, sec.Di);
        alpha = f(double(sec.Di) / sec.D0);
        const double a2 = double(alpha) * alpha;
        // A hollow round section's modulus is pi*D0^3/32 times (1 - alpha^4).
        w = f(double(kPi) * sec.D0 * sec.D0 * sec.D0 / 32 * (1 - a2 * a2));
        break;
      }
      case 5:
      case 6: {
        read_values(unit, sec.B, sec.b, sec.H, sec.h);
        const double outer = double(sec.B) * sec.H * sec.H * sec.H;
        const double inner = double(sec.b) * sec.h * sec.h * sec.h;
        // Kind 5 takes the inner b*h^3 from the outer B*H^3 and kind 6 adds it, both over 6H.
        w = f((kind == 5 ? outer - inner : outer + inner) / (6 * double(sec.H)));
        break;
      }
      case 7: {
        read_values(unit, sec.B, sec.a, sec.b, sec.C, sec.H);
        const double bb = sec.B, a = sec.a, b = sec.b, c = sec.C, hh = sec.H;
        // y1 is the centroid's distance from the edge where both the a*H and b*C rectangles start,
        // and y2 is the rest of H. inertia sums the parts about the centroid by the cube rule, and
        // each edge's modulus is inertia over its distance.
        y1 = f((b * c * c + a * hh * hh) / (2 * (a * hh + b * c)));
        y2 = f(hh - y1);
        const double web = double(y1) - c;
        inertia = f((bb * y1 * y1 * y1 - b * web * web * web + a * double(y2) * y2 * y2) / 3);
        wy1 = f(std::fabs(double(inertia) / y1));
        wy2 = f(std::fabs(double(inertia) / y2));
        break;
      }
    }
    // Kinds 1 to 6 use one modulus at both edges.
    if (kind != 7) {
      wy1 = w;
      wy2 = w;
    }
  } else {
    switch (kind) {
      case 1: read_values(unit, ratio_k); break;
      case 4: read_values(unit, alpha); break;
      case 5:
      case 6: read_values(unit, ratio_1, ratio_2, ratio_3); break;
      case 7: read_values(unit, alpha, ratio_1, ratio_2, ratio_3); break;
      default: break;  // kinds 2 and 3 have no line
    }
  }
}

void write_heading(const char* bar, const char* title) {
  solver::write(kReportUnit, "('0')");
  solver::write(kReportUnit, bar);
  solver::write(kReportUnit, title);
  solver::write(kReportUnit, bar);
}

void write_max_moment() {
  // Every task writes mmax to the result unit before its other values.
  solver::write(kReportUnit, "('0',1X,'MAXIMUN BENDING MOMENT=',E11.4)", {mmax});
  solver::write(kResultUnit, "(1X,E12.6)", {mmax});
}

void write_moduli() {
  solver::write(kReportUnit, "('0',1X,'SECTION MODULUS WY1=',E11.4,/,18X,'WY2=',E11.4,/)",
                {wy1, wy2});
}

void write_allowed_stresses(const char* result_format) {
  solver::write(kReportUnit,
                "('0',1X,'ALLOWED STRESS OF MATERIAL(+)=',E11.4,/,2X,'ALLOWED STRESS OF "
                "MATERIAL(-)=',E11.4,/)",
                {allowed_pos, allowed_neg});
  solver::write(kResultUnit, result_format, {allowed_pos, allowed_neg});
}

void check_strength() {
  if (kind != 7) {
    // Kinds 1 to 6 use M max over W at both edges.
    const float sigma = f(double(mmax) / w);
    stress_pos = sigma;
    stress_neg = sigma;
  } else {
    // For kind 7, a positive moment loads the wy1 edge in (+) and the wy2 edge in (-); a negative
    // moment does the reverse. With both signs present, each stress takes the larger value. For
    // example, mpos = 10, mneg = -20, wy1 = 1 and wy2 = 2 give 10 and 20.
    const double neg = std::fabs(mneg);
    if (mneg == 0) {
      stress_pos = f(double(mpos) / wy1);
      stress_neg = f(double(mpos) / wy2);
    } else if (mpos == 0) {
      stress_pos = f(neg / wy2);
      stress_neg = f(neg / wy1);
    } else {
      stress_pos = std::fmax(f(double(mpos) / wy1), f(neg / wy2));
      stress_neg = std::fmax(f(double(mpos) / wy2), f(neg / wy1));
    }
  }
  // For example, an allowed stress of 100 lets stresses up to 105 pass.
  const bool dangerous = double(stress_pos) > double(kCheckTolerance) * allowed_pos ||
                         double(stress_neg) > double(kCheckTolerance) * allowed_neg;
  verdict = dangerous ? 1 : 0;

  write_heading("(2X,'::::::::::::::::::::::::::::')", "(2X,':CHECK THE STRENGTH OF BEAM:')");
  write_max_moment();
  write_moduli();
  solver::write(kReportUnit,
                "('0',1X,'MAXIMUM STRESS(+)=',E11.4,/,2X,'MAXIMUM STRESS(-)=',E11.4,/)",
                {stress_pos, stress_neg});
  solver::write(kResultUnit, "(1X,E12.6,/,1X,E12.6)", {stress_pos, stress_neg});
  write_allowed_stresses("(1X,E12.6,/,1X,E12.6)");
  if (dangerous) {
    solver::write(kReportUnit, "('0',1X,'THE BEAM IS DANGEROUS !!')");
  } else {
    solver::write(kReportUnit, "('0',1X,'THE BEAM IS SAFE ! OK !!')");
  }
  // The verdict, 1 for dangerous and 0 otherwise, goes to the result unit between the two report
  // lines. The second line, with carriage control '+', overprints the first.
  solver::write(kResultUnit, "(1X,I1)", {verdict});
  if (dangerous) {
    solver::write(kReportUnit, "('+',1X,'THE BEAM IS DANGEROUS !!')");
  } else {
    solver::write(kReportUnit, "('+',1X,'THE BEAM IS SAFE ! OK !!')");
  }
}

// A section symmetric about its axis (kinds 1 to 6) meets |M|max/W at both
// edges, so its design and its allowed load go by the smaller allowed stress,
// as its check does.
float symmetric_allowed() { return allowed_pos < allowed_neg ? allowed_pos : allowed_neg; }

void design_section() {
  using solver::write;
  write_heading("(2X,':::::::::::::::::::::::::::')", "(2X,':DESIGN OF SECTION OF BEAM:')");
  const double m = mmax;
  // Kind 7 uses allowed_pos here and allowed_neg inside its own case; the other kinds use the
  // smaller of the two.
  const double sp = kind == 7 ? allowed_pos : symmetric_allowed();
  int32_t chosen = 0;
  switch (kind) {
    case 1: {
      // Solves W = B*(k*B)^2/6 for B.
      const float v = f(6 * m / (sp * ratio_k * ratio_k));
      sec.B = cube_root(v);
      sec.H = f(double(ratio_k) * sec.B);
      break;
    }
    case 2: {
      const float v = f(32 * m / (double(kPi) * sp));
      sec.D = cube_root(v);
      break;
    }
    case 3:
      // The first row, in rising Wx, within the tolerance over [s+].
      for (int32_t row = 1; row <= kIBeamRows; ++row) {
        // For example, with mmax = 1e4 and [s+] = 1.6e8, row 1 gives 2.04e8, 27.5 percent over.
        // Row 2 gives 1.29e8, below the limit, and is chosen.
        const float wx = f(double(ibeam_size(row)->wx) * kCm3);
        float sigma;
        divide(mmax, wx, sigma);
        if ((double(sigma) - sp) / sp <= double(kIBeamTolerance)) {
          chosen = row;
          break;
        }
      }
      // Without a size, the function returns after the heading and writes nothing to the result
      // unit.
      if (chosen == 0) return;  // no size is enough
      break;
    case 4: {
      const double a2 = double(alpha) * alpha;
      const float v = f(32 * m / (double(kPi) * sp * (1 - a2 * a2)));
      sec.D0 = cube_root(v);
      sec.Di = f(double(alpha) * sec.D0);
      break;
    }
    case 5:
    case 6: {
      const double r3 = ratio_3;
      const double inner = double(ratio_2) * r3 * r3 * r3;
      // Solves W = H^3*(ratio_1 minus or plus ratio_2*ratio_3^3)/6 for H, then scales the other
      // sizes from H.
      const float v = f(6 * m / (sp * (kind == 5 ? ratio_1 - inner : ratio_1 + inner)));
      sec.H = cube_root(v);
      sec.h = f(r3 * sec.H);
      sec.B = f(double(ratio_1) * sec.H);
      sec.b = f(double(ratio_2) * sec.H);
      break;
    }
    case 7: {
      const double al = alpha, rho = ratio_1, beta = ratio_2, gamma = ratio_3;
      // eta is y1/H and s is 3*inertia/H^4 of the unit-height section. Each of the four edge and
      // sign cases gives the H^3 it needs, and the largest is kept.
      const float eta = f((al + beta * gamma * gamma) / (2 * (al + beta * gamma)));
      const double e = eta, web = e - gamma, rest = 1 - e;
      const float s = f(rho * e * e * e - beta * web * web * web + al * rest * rest * rest);
      const double pos = mpos, neg = std::fabs(mneg), sn = allowed_neg;
      const float t[4] = {
          f(3 * pos * e / (double(s) * sp)),
          f(3 * pos * rest / (double(s) * sn)),
          f(3 * neg * rest / (double(s) * sp)),
          f(3 * neg * e / (double(s) * sn)),
      };
      float cube = 0;
      for (float ti : t) {
        if (ti > cube) cube = ti;
      }
      sec.H = cube_root(cube);
      sec.B = f(rho * sec.H);
      sec.a = f(al * sec.H);
      sec.b = f(beta * sec.H);
      sec.C = f(gamma * sec.H);
      break;
    }
  }

  write_max_moment();
  write_allowed_stresses("(1X,E12.6,/,1X,E12.6)");
  switch (kind) {
    case 1:
      write(kReportUnit, "('0',1X,'DIMENSION OF SECTION B=',E11.4)", {sec.B});
      write(kResultUnit, "(1X,E12.6)", {sec.B});
      write(kReportUnit, "(23X,'H=',E11.4)", {sec.H});
      write(kResultUnit, "(1X,E12.6)", {sec.H});
      break;
    case 2:
      write(kReportUnit, "('0',1X,'DIAMETER OF BEAM D=',E11.4)", {sec.D});
      write(kResultUnit, "(1X,E12.6)", {sec.D});
      break;
    case 3:
      // Only the chosen row's name is written, and only to the result unit.
      write(kResultUnit, "(1X,A3)", {ibeam_size(chosen)->name});
      break;
    case 4:
      write(kReportUnit,
            "(/,/,1X,'SIZE OF HOLLOW CIRCULAR SECTION :Di=',E11.4,/,33X,'D0=',E11.4,/,/)",
            {sec.Di, sec.D0});
      write(kResultUnit, "(1X,E12.6,/,1X,E12.6)", {sec.Di, sec.D0});
      break;
    case 5:
    case 6:
      write(kReportUnit,
            "(/,/,1X,'SIZE OF COMBINED SECTION :H=',E11.4,/,27X,'h=',E11.4,/,27X,'B=',E11.4,/,"
            "27X,'b=',E11.4,/,/)",
            {sec.H, sec.h, sec.B, sec.b});
      write(kResultUnit, "(4(1X,E12.6,/))", {sec.H, sec.h, sec.B, sec.b});
      break;
    case 7:
      write(kReportUnit,
            "(/,/,1X,'SIZE OF COMBINED SECTION :H=',E11.4,/,27X,'B=',E11.4,/,27X,'a=',E11.4,/,"
            "27X,'b=',E11.4,/,27X,'C=',E11.4,/,/)",
            {sec.H, sec.B, sec.a, sec.b, sec.C});
      write(kResultUnit, "(5(1X,E12.6,/))", {sec.H, sec.B, sec.a, sec.b, sec.C});
      break;
  }
}

void allowed_load() {
  if (kind != 7) {
    // For kinds 1 to 6, the factor is the multiple of the loads the section bears: W times the
    // smaller allowed stress over M max.
    factor = f(double(w) * symmetric_allowed() / mmax);
  } else {
    factor = kNoLimit;
    const double neg = std::fabs(mneg);
    auto take = [](float ratio) {
      if (ratio < factor) factor = ratio;
    };
    // Kind 7 takes the smallest ratio over the edges that each present moment sign loads. With wy1
    // = 1, wy2 = 2, allowed stresses 100 and 80, and mpos = 10, the ratios are 10 and 16, so the
    // factor is 10.
    if (mpos != 0) {
      take(f(double(wy1) * allowed_pos / mpos));
      take(f(double(wy2) * allowed_neg / mpos));
    }
    if (mneg != 0) {
      take(f(double(wy1) * allowed_neg / neg));
      take(f(double(wy2) * allowed_pos / neg));
    }
  }

  write_heading("(2X,':::::::::::::::::::::::::::::::::::::::')",
                "(2X,':DETERMINATE THE ALLOWED LOADS OF BEAM:')");
  write_max_moment();
  write_moduli();
  // Unlike the check, this task also writes the moduli to the result unit.
  solver::write(kResultUnit, "(2(1X,E12.6,/))", {wy1, wy2});
  write_allowed_stresses("(2(1X,E12.6,/))");
  solver::write(kReportUnit, "('0',1X,'ALLOWED LOADS OF BEAM=',E11.4)", {factor});
  solver::write(kResultUnit, "(1X,E12.6)", {factor});
}

// Frees the moment array on every way out of a call that unwinds.
struct MomentArray {
  // Holds a zero for each of the n stations; beam_moments fills them by index.
  explicit MomentArray(int64_t n) { moments.assign(static_cast<size_t>(n), 0.0f); }
  // Swapping with an empty vector releases the storage, not just the elements.
  ~MomentArray() { std::vector<float>().swap(moments); }
};

void kr261_main(const int32_t& intervals) {
  // Earlier result files are dropped before any check can stop the call.
  for (std::string_view name : {"KR261.DAT", "~KR261.DAT", "~KR261X.DAT", "~KR261Y.DAT"}) {
    solver::discard(name);  // results of an earlier call
  }
  if (intervals < 1) solver::stop();
  // The station count is intervals + 1, held in 64 bits so the largest int32 count cannot
  // overflow; 4 intervals give 5 stations.
  const int64_t n = int64_t{intervals} + 1;
  // Made before the opens and reads, so a later stop that unwinds still frees the moments.
  MomentArray array(n);

  solver::open(kReportUnit, "KR261.DAT", solver::Dir::Write);
  solver::open(kMomentUnit, "~KR261.DAT", solver::Dir::Write);
  solver::open(kResultUnit, "~KR261Y.DAT", solver::Dir::Write);
  solver::open(kInputUnit, "ST1.DAT", solver::Dir::Read);

  // The first input line holds the task, the section kind and the allowed (+) and (-) stresses.
  // Both codes are checked before read_section, which branches on them.
  solver::read_values(kInputUnit, task, kind, allowed_pos, allowed_neg);
  if (kind < 1 || kind > 7) solver::stop();
  if (task < kCheck || task > kAllowedLoad) solver::stop();
  read_section();

  // beam_moments reads the rest of the input, so read_section must run first.
  beam_moments(n, moments, mmax);

  if (kind == 7) {
    // Both start at zero, so mpos is never negative and mneg never positive.
    mpos = 0;
    mneg = 0;
    for (float m : moments) {
      if (m > mpos) mpos = m;
      if (m < mneg) mneg = m;
    }
  }

  // An unloaded beam has no section to design and no load limit.
  if (task != kCheck && mmax == 0) solver::stop();

  switch (task) {
    case kCheck: check_strength(); break;
    case kDesign: design_section(); break;
    case kAllowedLoad: allowed_load(); break;
  }

  solver::write(kReportUnit, "('0')");
  solver::close(kInputUnit);
  solver::close(kReportUnit);
  solver::close(kMomentUnit);
  solver::close(kResultUnit);
}

}  // namespace
}  // namespace kr261

SOLVER_EXPORT int KR261(int32_t intervals) {
  // Runs one solve inside solver::run_call and returns its result.
  return solver::run_call([intervals] { kr261::kr261_main(intervals); });
}
