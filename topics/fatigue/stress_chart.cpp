// The stress chart after the verdict: axes, legend and ramps from the origin
// scaled by the loads entered, hatched in their legend colours. The bending
// and the both forms let events run 1000 times after each point.
#include <cmath>

#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "platform/runtime_error.h"
#include "topics/fatigue/work_form.h"
#include "topics/kit/draw_func.h"

namespace fatigue {

namespace draw = kit::draw_func;

namespace {

// Which loads a ramp's height ratio is taken of.
enum class Ratio { One, MinOverMax, TmaxOverMmax, TminOverTmax };

struct Ramp {
  float s;      // x step: the ramp ends at x0 + 50·s·W/600
  Ratio ratio;
  float k;      // height factor: the ramp ends q·k·H/16 above the axis
  float width;  // hatch pen
  float r, g, b;
};

// The ramps of the bending and torsion forms, then of the both form.
constexpr Ramp kTwoRamps[] = {{4.55f, Ratio::One, 2, 1, 255, 0, 128}, {4.55f, Ratio::MinOverMax, 2, 1, 255, 255, 0}};
constexpr Ramp kFourRamps[] = {{4.55f, Ratio::One, 2, 2, 255, 0, 128},
                               {4.55f, Ratio::MinOverMax, 2, 2, 255, 255, 0},
                               {4.7f, Ratio::TmaxOverMmax, 1, 1, 0, 255, 0},
                               {4.7f, Ratio::TminOverTmax, 2, 1, 128, 64, 0}};

// a / b; a ramp whose ratio would divide by a zero maximum lies on the axis.
float Quotient(float a, float b) { return b == 0 ? 0.0f : a / b; }

float RatioOf(Ratio ratio, Task task, const ShaftProblem& p) {
  const bool torsion = task == Task::Torsion;
  switch (ratio) {
    case Ratio::One: return 1;
    case Ratio::MinOverMax: return torsion ? Quotient(p.TMIN, p.TMAX) : Quotient(p.MMIN, p.MMAX);
    case Ratio::TmaxOverMmax: return Quotient(p.TMAX, p.MMAX);
    case Ratio::TminOverTmax: return Quotient(p.TMIN, p.TMAX);
  }
  return 0;
}

// A legend line of the both form: from x1·F/36 to x2·W/36 at y·H/64.
struct LegendLine {
  float x1, x2, y;
  float r, g, b;
};
constexpr LegendLine kFourLegend[] = {{4, 8, 57, 255, 255, 0},
                                      {10, 17, 57, 255, 0, 128},
                                      {4, 8, 54, 128, 64, 0},
                                      {10, 17, 54, 0, 255, 0}};

// The both form's legend symbols: sig_Lab5, 6, 8, 7 (index 4, 5, 7, 6).
struct LegendLabel {
  int index;
  double top;   // of SH / 64
  double left;  // of SW / 36
};
constexpr LegendLabel kFourLabels[] = {{4, 60.5, 3.8}, {5, 57.5, 3.8}, {7, 60.5, 11.8}, {6, 57.5, 11.8}};

constexpr int kPauses = 1000;

// The height of a ramp's point i above the drawing area's top, in twips.
double PointY(const Ramp& ramp, float q, float H, int i) {
  return 11.0 * H / 16 - i * (static_cast<double>(q) * H) / 50 * ramp.k / 16;
}

}  // namespace

bool ChartDrawable(Task task, const ShaftProblem& p, float height) {
  const bool wd = task == Task::Both;
  const Ramp* ramps = wd ? kFourRamps : kTwoRamps;
  for (int r = 0; r < (wd ? 4 : 2); ++r) {
    const float q = RatioOf(ramps[r].ratio, task, p);
    // The points lie on a line from the axis: the last is the farthest.
    if (!std::isfinite(q) || !platform::FitsSingle(PointY(ramps[r], q, height, 50))) return false;
  }
  return true;
}

void FatigueWorkForm::StressChart() {
  auto& pic = *pic2;
  const float W = static_cast<float>(pic.Width()), H = static_cast<float>(pic.Height());
  const float F = static_cast<float>(Width());
  const bool wd = task() == Task::Both;
  const std::int16_t brown[3] = {200, 100, 40};

  draw::DrawText(pic, F / 90, 16 * H / 32, "应力图：", 12, brown[0], brown[1], brown[2]);
  draw::DrawArrowHead(pic, W / 12, 9 * H / 16, 90, 150, 0, 0, 0);
  draw::DrawLine(pic, W / 12, 9 * H / 16, W / 12, 13 * H / 16, 1, 0, 0, 0);
  draw::DrawArrowHead(pic, W / 2, 11 * H / 16, 180, 150, 0, 0, 0);
  draw::DrawLine(pic, W / 12, 11 * H / 16, W / 2, 11 * H / 16, 1, 0, 0, 0);

  const float legend_y = (wd ? 13.5f : 14.0f) * H / 16;
  draw::DrawText(pic, F / 90, legend_y, "下表面：", 12, brown[0], brown[1], brown[2]);
  draw::DrawText(pic, F / 6, legend_y, "上表面：", 12, brown[0], brown[1], brown[2]);
  if (wd) {
    for (const LegendLine& l : kFourLegend)
      draw::DrawLine(pic, l.x1 * F / 36, l.y * H / 64, l.x2 * W / 36, l.y * H / 64, 4, l.r, l.g, l.b);
  } else {
    draw::DrawLine(pic, F / 12, 57 * H / 64, 7 * W / 36, 57 * H / 64, 4, 255, 255, 0);
    draw::DrawLine(pic, F / 4, 57 * H / 64, 4 * W / 9, 57 * H / 64, 4, 255, 0, 128);
    platform::Label& axis = *sig_lab[0];
    axis.SetVisible(true);
    axis.SetTop(pic.ScaleHeight() * 9.5 / 16);
    axis.SetLeft(pic.ScaleWidth() * 0.65 / 12);
    axis.ZOrder(0);
  }
  draw::DrawText(pic, 5.58f * W / 12, 5.5f * H / 8, "r", 12, 32, 0, 0);
  if (wd) {
    for (const LegendLabel& l : kFourLabels) {
      platform::Label& lab = *sig_lab[l.index];
      lab.SetVisible(true);
      lab.SetTop(pic.ScaleHeight() * l.top / 64);
      lab.SetLeft(pic.ScaleWidth() * l.left / 36);
      lab.ZOrder(0);
    }
  }

  const float x0 = W / 12, y0 = 11 * H / 16;
  float px[51], py[51];
  const Ramp* ramps = wd ? kFourRamps : kTwoRamps;
  const int ramp_count = wd ? 4 : 2;
  for (int r = 0; r < ramp_count; ++r) {
    const Ramp& ramp = ramps[r];
    for (int i = 0; i <= 50; ++i) {
      if (i == 0) {
        px[0] = x0;
        py[0] = y0;
      } else {
        // The loads are read again at every point: an entry made during a
        // pause shapes the rest of the ramp.
        const float q = RatioOf(ramp.ratio, task(), problem);
        const double y = PointY(ramp, q, H, i);
        if (!platform::FitsSingle(y)) throw platform::RuntimeError(6, "溢出");
        px[i] = x0 + i * W * ramp.s / 600;
        py[i] = static_cast<float>(y);
        draw::DrawLine(pic, px[i - 1], py[i - 1], px[i], py[i], 1, 32, 0, 0);
        draw::DrawLine(pic, px[i], 11 * H / 16, px[i], py[i], ramp.width, ramp.r, ramp.g, ramp.b);
      }
      if (settings->chart_pauses) {
        for (int k = 0; k < kPauses; ++k) {
          platform::DoEvents();
          // Back pressed during the chart: nothing more on a closed form.
          if (!Loaded()) return;
        }
      }
    }
  }
}

}  // namespace fatigue
