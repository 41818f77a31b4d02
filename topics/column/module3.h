// The one column problem of the program, shared by all its forms for the
// whole run, and the two solver routines the work forms call. Inside the
// program lengths are in m, forces in N or kN and stresses in kN/m² or N/m²;
// values are converted when entered and when shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace column {

struct ColumnProblem {
  // Entry flags: false at program start. Each says that its values were
  // entered (typed, picked or opened from a file) in the work form on
  // screen, which clears them when it loads and when its problem is closed.
  bool LengthEntered = false;
  bool SectionEntered = false;
  bool MaterialEntered = false;
  std::int16_t LoadEntered = 0;  // -1 entered, 0 not (check and design forms)
  // Task of the current work form: 0 critical force, 1 check, 2 design.
  float CalcMode = 0;
  std::string LastSavePath;
  std::string LastOpenPath;
  // Length coefficient μ of the chosen support type, and its value before the
  // last support-type choice.
  std::optional<double> LengthCoefficient;
  std::optional<double> LengthCoefficientKept;
  // Section code (critical force: 1 rectangle, 2 circle, 3 tube, 4
  // triangle; check and design: 1 rectangle, 2 circle, 3 I-beam).
  std::optional<double> SectionType;
  std::int16_t SectionTypeKept = 0;
  float ColumnLength = 0;  // m
  float AxialLoad = 0;     // N
  // MaterialRecord, kN/m².
  std::optional<double> ElasticModulus;
  std::optional<double> LineConstantA;
  std::optional<double> LineConstantB;
  std::optional<double> StressLimit;  // σp, or [σ] in the check and design forms
  float YieldStress = 0;
  std::optional<double> YieldStressValue;
  float Nst = 0;
  // Section sizes, m (Dim2 also the I-beam index or the design ratio).
  float Dim1 = 0;
  float Dim2 = 0;
  // Results.
  float CriticalForce = 0;  // kN
  float Slenderness = 0;
  std::string BeamName;
  float WorkingStress = 0;  // N/m²
  float CheckSlenderness = 0;
  float NwCheck = 0;
  float NwDesign = 0;
  std::string AppDir;
};

// The program's problem.
extern ColumnProblem Module3;

// An optional number as arithmetic sees it: empty counts as 0.
inline double Num(const std::optional<double>& v) { return v.value_or(0.0); }

// The two solver routines raise RuntimeError where the call fails, and
// also where it leaves a critical force or stress not above 0 (a material
// whose straight line falls below zero within its own range).

// The column critical-force routine (KR40.DLL, _KR40@46).
void KR40(float mu, float length, float e, float a, float b, float sigma_p, float sigma_s, std::int16_t section,
          float dim1, float dim2, float* critical_force, float* slenderness);

// The column check and design routine (KR81.DLL, _KR81@44).
void KR81(std::int16_t mode, std::int16_t section, float* dim1, float* dim2, float allowable, float mu,
          float length, float load, float a, float b, float e, float sigma_s, float nst, float* working_stress,
          float* slenderness, float* nw_check, float* nw_design);

}  // namespace column
