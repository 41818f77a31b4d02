// The answer of a calculation in words, as the work form paints it: |M|max
// and where the extremes occur, then the task's answer, then the warning of a
// maximum that may be under-read. Moments in kN·m, stresses in MPa, sizes in
// mm, the load factor plain; every computed number with 4 significant digits.
#pragma once

#include <string>
#include <vector>

#include "topics/beam/beam_calc.h"
#include "topics/beam/beam_problem.h"

namespace beam {

// A number with 4 significant digits: plain from 0.001 up to 9999.5 ("123.4",
// "0.01235", "-5.000", "1000"), else the exponent form ("1.235E+05",
// "4.500E-04"); "0" for zero.
std::string FourDigits(double value);

// "12.34 kN·m" for a moment in N·m.
std::string MomentText(double newton_metres);
// "1.370 m" for a station position.
std::string PositionText(double metres);

// The answer's lines, in order:
// - "最大弯矩 |M|max = 12.34 kN·m";
// - "最大正弯矩 M = 12.34 kN·m，位于 x = 1.370 m" and "最大负弯矩 ..." for the
//   signs the moment takes;
// - check: "最大拉应力 σ+ = 123.4 MPa，许用拉应力 [σ+] = 160 MPa", the same for
//   σ−, a note for each stress above its allowed value but within 5 %
//   ("σ+ 超过 [σ+] 3.1%，在 5% 以内"), then "结论：安全" or "结论：不安全" as
//   the solver's flag says;
// - design: "设计尺寸：B = 45.67 mm，H = 91.34 mm" (kind 7 with a and b too),
//   or "选用工字钢：20A（Wx = 237 cm³）", or kNoIBeamServes;
// - allowed load: "许可载荷系数 = 1.234", then each load it allows, the factor
//   times the typed value: "P1 = 23.45 kN", "q1 = 12.00 kN/m", "Me1 = 5.000 kN·m"
//   (prefixed by the segment's name on a beam of several segments);
// - when flagged, kUnderRead.
// The allowed stresses are shown as typed.
std::vector<std::string> AnswerLines(const BeamProblem& p, const BeamResults& r);

inline constexpr const char* kNoIBeamServes = "型钢表中没有能满足强度要求的工字钢（最大为 63C）。";
inline constexpr const char* kUnderRead =
    "注意：载荷位置无法都落在计算点上，所示最大弯矩可能偏小。";

}  // namespace beam
