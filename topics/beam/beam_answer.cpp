/*
 * Turns one calculation's results into the lines the work form paints. AnswerLines writes the
 * moment lines first, then the task's lines through StressLines, DesignedLine or AllowedLoadLines,
 * and finally the under-read warning. Every computed number goes through FourDigits, which formats
 * in exponent form first to learn the decimal power and then picks the plain pattern for it.
 */
#include "topics/beam/beam_answer.h"

#include <cstdlib>
#include <map>

#include "platform/numtext.h"

namespace beam {

std::string FourDigits(double value) {
  // Zero has no power to read, and would otherwise show as "0.000".
  if (value == 0) return "0";
  const std::string e = platform::Format(value, "0.000E+00");
  // The power is read after the rounded exponent form, so rounding that carries moves the power:
  // 9999.5 gives "1.000E+04", power 4, and stays in exponent form.
  const int power = std::atoi(e.c_str() + e.find('E') + 1);
  if (power < -3 || power > 3) return e;
  // The decimals are 3 minus the power: 123.44 is "1.234E+02", so the pattern is "0.0" and the
  // text is "123.4"; 0.001 has power −3 and shows as "0.001000".
  return platform::Format(value, power == 3 ? "0" : "0." + std::string(static_cast<size_t>(3 - power), '0'));
}

std::string MomentText(double newton_metres) { return FourDigits(newton_metres / 1000) + " kN·m"; }

std::string PositionText(double metres) { return FourDigits(metres) + " m"; }

namespace {

std::string Megapascals(double pascals) { return FourDigits(pascals / 1e6) + " MPa"; }

// A stress against its allowed value, with the note of the 5 % tolerance
// when it passes above the allowed value.
void StressLines(std::vector<std::string>& lines, const char* name, const char* sign, double stress,
                 const Typed& allowed, bool safe) {
  lines.push_back(std::string("最大") + name + "应力 σ" + sign + " = " + Megapascals(stress) + "，许用" + name +
                  "应力 [σ" + sign + "] = " + allowed.text + " MPa");
  // The allowed value is typed in MPa and the stress is in Pa, so it is scaled by 1e6; 103.1e6
  // against 100 gives over = 0.031, shown as "3.1%".
  const double over = stress / (allowed.value * 1e6) - 1;
  // The note appears only when the solver's flag says safe, so an unsafe answer shows no note.
  if (over > 0 && safe)
    lines.push_back(std::string("σ") + sign + " 超过 [σ" + sign + "] " + platform::Format(over * 100, "0.0") +
                    "%，在 5% 以内，仍可使用");
}

// The designed sizes in the order the section's sizes are entered.
std::string DesignedLine(const BeamResults& r) {
  std::map<std::string, double> mm;
  for (const DesignedSize& s : r.designed) mm[s.symbol] = s.metres * 1000;
  std::vector<std::string> order;
  for (const Quantity& q : SizeNames(r.kind)) order.push_back(q.symbol);
  // In a T section, b is derived as B − a rather than entered, so it is placed third, after B and
  // a.
  if (r.kind == kTeeSection) order.insert(order.begin() + 2, "b");
  std::string line = "设计尺寸：";
  bool first = true;
  for (const std::string& symbol : order) {
    // Only the designed symbols are shown; any other entered symbol is skipped.
    if (!mm.count(symbol)) continue;
    line += (first ? "" : "，") + symbol + " = " + FourDigits(mm[symbol]) + " mm";
    first = false;
  }
  return line;
}

void AllowedLoadLines(std::vector<std::string>& lines, const BeamProblem& p, double factor) {
  lines.push_back("许可载荷系数 = " + FourDigits(factor));
  const bool several = p.segments.size() > 1;
  for (size_t g = 0; g < p.segments.size(); ++g) {
    const Segment& s = p.segments[g];
    // The segment name is added only when there are several segments, so a single segment gives a
    // bare "P1".
    const std::string where = several ? std::string(SegmentName(p.type, static_cast<int>(g))) + " " : "";
    auto add = [&](const std::string& symbol, size_t j, const Typed& v, const char* unit) {
      // The numbers start again at 1 for each segment and each kind of load.
      lines.push_back(where + symbol + std::to_string(j + 1) + " = " + FourDigits(factor * v.value) + " " + unit);
    };
    for (size_t j = 0; j < s.points.size(); ++j) add("P", j, s.points[j].P, kForceUnit);
    for (size_t j = 0; j < s.distributed.size(); ++j) add("q", j, s.distributed[j].Q, kIntensityUnit);
    for (size_t j = 0; j < s.couples.size(); ++j) add("Me", j, s.couples[j].U, kMomentUnit);
  }
}

}  // namespace

std::vector<std::string> AnswerLines(const BeamProblem& p, const BeamResults& r) {
  std::vector<std::string> lines;
  lines.push_back("最大弯矩 |M|max = " + MomentText(r.max_abs_moment));
  if (r.max_positive)
    lines.push_back("最大正弯矩 M = " + MomentText(*r.max_positive) + "，位于 x = " + PositionText(*r.x_positive));
  if (r.max_negative)
    lines.push_back("最大负弯矩 M = " + MomentText(*r.max_negative) + "，位于 x = " + PositionText(*r.x_negative));
  switch (r.task) {
    case kCheck: {
      const bool safe = r.flag == 0;
      StressLines(lines, "拉", "+", r.stress_tension, p.allowed_tension, safe);
      StressLines(lines, "压", "−", r.stress_compression, p.allowed_compression, safe);
      lines.push_back(safe ? "结论：安全" : "结论：不安全");
      break;
    }
    case kDesign:
      if (r.kind != kIBeam) {
        lines.push_back(DesignedLine(r));
      } else if (r.no_ibeam) {
        lines.push_back(kNoIBeamServes);
      } else {
        // Wx comes from the table row that matches the solver's I-beam name.
        const int row = IBeamRowOf(r.ibeam);
        lines.push_back("选用工字钢：" + r.ibeam + "（Wx = " + platform::NumberText(static_cast<float>(IBeamWx(row))) +
                        " cm³）");
      }
      break;
    // Tasks other than check and design are handled as the allowed load.
    default: AllowedLoadLines(lines, p, r.factor); break;
  }
  if (r.stations.under_read) lines.push_back(kUnderRead);
  return lines;
}

}  // namespace beam
