// cal_com: the input file, the solver, the results painted on pic2 with the
// verdict, then the stress chart; one error trap over all of it.
#include <exception>
#include <optional>

#include "platform/exchange_lock.h"
#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "platform/qt/solver_call.h"
#include "platform/runtime_error.h"
#include "topics/fatigue/dimension.h"
#include "topics/fatigue/errcode.h"
#include "topics/fatigue/exchange.h"
#include "topics/fatigue/work_form.h"
#include "topics/kit/calculation_refusal.h"
#include "topics/kit/draw_func.h"

namespace fatigue {

namespace draw = kit::draw_func;

namespace {

// The colour of the result texts, passed to DrawText as its red, green and blue.
constexpr std::int16_t kDark[3] = {32, 0, 0};

// Takes the colour as one three-entry array, so each call passes a single constant such as kDark
// instead of three numbers.
void PaintAt(platform::PictureBox& pic, float x, float y, const std::string& text, std::int16_t size,
           const std::int16_t (&rgb)[3]) {
  draw::DrawText(pic, x, y, text, size, rgb[0], rgb[1], rgb[2]);
}

// The display text of a value read back: its number text in the precision of
// its variable, or its asterisks.
std::string Shown(const ResultValue& v, bool single) {
  // A value the solver could not fit in its field comes back as asterisks; the leading space
  // stands where Str leaves the sign of a positive number, so "= " + " ********" lines up with "=
  // " + " 81.48739".
  if (!v.asterisks.empty()) return " " + v.asterisks;
  // Narrowing to float first makes Str print the single's digits, e.g. 81.48739 rather than the
  // double's longer tail.
  return single ? platform::Str(static_cast<float>(v.value)) : platform::Str(v.value);
}

}  // namespace

void FatigueWorkForm::cal_com_Click() {
  if (!entered.AllFor(task())) {
    errcode::ShowOperateError(kAllData);
    return;
  }
  // Filled by the inner catch from the lock and the exchange files, so the outer catch can show
  // the folder's refusal instead of the generic failure text.
  std::optional<platform::FolderRefusal> refused;
  try {
    {
      // Another instance in this folder waits until the results are read; a
      // lock that cannot be had refuses the calculation before anything is written.
      const platform::ExchangeLock lock;
      try {
        // Thrown before WriteInput, so a refused lock leaves the input file unwritten.
        if (!lock.held()) throw platform::RuntimeError(70, "拒绝的权限");
        WriteInput();
        platform::CallSolver(settings->library, settings->routine);
        // The heading and symbols are painted before the results are read, so a failed read still
        // leaves "校核结果:" on pic2.
        PaintHeading();
        ShowSymbols();
        ReadResults();
      } catch (const std::exception& e) {
        refused = platform::CalculationRefusal(
            lock, {settings->input_file, settings->solver_files[0], settings->solver_files[1]}, &e);
        // Rethrown so the lock's scope ends and the outer catch reports the failure.
        throw;
      }
    }
    // Painting and the chart run after the lock's scope has closed, once the results are already
    // in `results`.
    PaintResults();
    StressChart();
  } catch (const std::exception&) {
    kit::CalculationFailed(refused, kCalcFailed);
  }
}

void FatigueWorkForm::WriteInput() const { WriteSolverInput(task(), problem, settings->input_file); }

void FatigueWorkForm::PaintHeading() {
  const float W = static_cast<float>(pic2->Width()), H = static_cast<float>(pic2->Height());
  const bool wd = task() == Task::Both;
  // The four-row Both layout sits lower; with H = 1200 the heading is at 680 instead of 610.
  const float y = (wd ? 6.8f : 6.1f) * H / 12;
  const float line_y = (wd ? 7.4f : 6.8f) * H / 12;
  const std::int16_t shadow = task() == Task::Bending ? 50 : 0;
  const std::int16_t heading[3] = {50, 0, 0};
  // The same heading drawn 10 units up and left first, as its shadow; only Bending gives that
  // shadow a red component.
  draw::DrawText(*pic2, 2.9f * W / 5 - 10, y - 10, "校核结果:", 16, shadow, 0, 0);
  PaintAt(*pic2, 2.9f * W / 5, y, "校核结果:", 16, heading);
  draw::DrawLine(*pic2, 2.85f * W / 5, line_y - 10, 4.5f * W / 5, line_y - 10, 2, 0, 0, 0);
  draw::DrawLine(*pic2, 2.85f * W / 5, line_y, 4.5f * W / 5, line_y, 2, 0, 0, 20);
}

void FatigueWorkForm::ShowSymbols() {
  struct Row {
    int label;  // sig_lab1..4 as 0..3
    float top;  // of SH / 6
    const char* sub;
    float sub_y;  // of H / 6
  };
  // The rows in painting order; Bending and Torsion use only the first two, labels 2 and 1.
  static constexpr Row kRows[4] = {{2, 4, "max", 3.8f}, {1, 4.3f, "min", 4.1f}, {0, 4.6f, "max", 4.34f},
                                   {3, 4.9f, "min", 4.6f}};
  const int rows = task() == Task::Both ? 4 : 2;
  for (int i = 0; i < rows; ++i) {
    const Row& r = kRows[i];
    platform::Label& lab = *sig_lab[r.label];
    lab.SetVisible(true);
    lab.SetTop(pic2->ScaleHeight() * r.top / 6);
    lab.SetLeft(pic2->ScaleWidth() * 2.85 / 5);
    lab.ZOrder(0);
    const float W = static_cast<float>(pic2->Width()), H = static_cast<float>(pic2->Height());
    PaintAt(*pic2, 3 * W / 5, r.sub_y * H / 6, r.sub, 10, kDark);
  }
}

void FatigueWorkForm::ReadResults() {
  const auto items = ReadResultItems(settings->results_file);
  const auto group = LastGroup(items, settings->group);
  // No complete group in the file (empty, short or missing its last line) ends the calculation
  // here, after the heading was painted.
  if (!group) throw platform::RuntimeError(62, "输入超出文件尾");
  const auto& g = *group;
  // Converts the solver's Pa to MPa, e.g. 81487390 becomes 81.48739; asterisks are carried along
  // unchanged.
  auto mpa = [](const ResultValue& v, bool single) {
    ResultValue out = v;
    out.value = v.value / 1000000;
    if (single) out.value = platform::CSng(out.value);
    return out;
  };
  auto single = [](const ResultValue& v) {
    ResultValue out = v;
    out.value = platform::CSng(v.value);
    return out;
  };
  switch (task()) {
    case Task::Bending:
      // Only Bending rounds its σ values to single; Torsion and Both keep them as doubles.
      results.sigmamax1 = mpa(g[0], true);
      results.sigmamin1 = mpa(g[1], true);
      results.rsafenumb = single(g[2]);
      break;
    case Task::Torsion:
      // The fourth item echoes the required factor: the entered one is kept.
      results.sigmamax1 = mpa(g[0], false);
      results.sigmamin1 = mpa(g[1], false);
      results.rsafenumb = single(g[2]);
      break;
    case Task::Both:
      results.sigmamax1 = mpa(g[0], false);
      results.sigmamin1 = mpa(g[1], false);
      // Both also copies the σ pair into `dimension`.
      dimension.wd_sigmamax = results.sigmamax1.value;
      dimension.wd_sigmamin = results.sigmamin1.value;
      results.taomax = mpa(g[2], true);
      results.taomin = mpa(g[3], true);
      results.rsafenumb = single(g[4]);
      break;
  }
  // The verdict's factor: the group's last line, the solver's single to its last digit.
  results.working = platform::CSng(g.back().value);
}

void FatigueWorkForm::PaintResults() {
  const float W = static_cast<float>(pic2->Width()), H = static_cast<float>(pic2->Height());
  const bool wd = task() == Task::Both;
  const bool single_sigma = task() == Task::Bending;
  const float x = 3.2f * W / 5;
  PaintAt(*pic2, x, 3.7f * H / 6, "= " + Shown(results.sigmamax1, single_sigma) + "MPa", 12, kDark);
  PaintAt(*pic2, x, 3.99f * H / 6, "= " + Shown(results.sigmamin1, single_sigma) + "MPa", 12, kDark);
  if (wd) {
    PaintAt(*pic2, x, 4.28f * H / 6, "= " + Shown(results.taomax, true) + "MPa", 12, kDark);
    PaintAt(*pic2, x, 4.53f * H / 6, "= " + Shown(results.taomin, true) + "MPa", 12, kDark);
  }
  PaintAt(*pic2, 2.9f * W / 5, (wd ? 4.75f : 4.3f) * H / 6, "规定安全因数＝ " + platform::Str(problem.safenumb), 12,
        kDark);
  PaintAt(*pic2, 2.9f * W / 5, (wd ? 5.0f : 4.6f) * H / 6, "工作安全因数＝ " + Shown(results.rsafenumb, true), 12,
        kDark);
  const std::int16_t yellow[3] = {255, 255, 0};
  // Strictly greater: equal factors are judged unsafe. A last line of .150000012E+01 is above 1.5
  // and safe, though the four-decimal line shows 1.5000.
  const bool safe = results.working > problem.safenumb;
  PaintAt(*pic2, x, (wd ? 5.25f : 5.0f) * H / 6, safe ? "此轴安全!!" : "此轴不安全!!", 15, yellow);
}

}  // namespace fatigue
