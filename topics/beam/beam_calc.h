// 求解 without widgets: the solver's input ST1.DAT written from the problem,
// the call of KR261 with the chosen number of intervals under the folder's
// exchange lock, and its results (~KR261Y.DAT), moments (~KR261.DAT) and
// station positions (~KR261X.DAT) read back whole. Values in solver units:
// m, N, N/m, N·m, Pa.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "topics/beam/beam_problem.h"
#include "topics/beam/beam_stations.h"

namespace beam {

inline constexpr const char* kBeamInput = "ST1.DAT";
inline constexpr const char* kBeamReport = "KR261.DAT";
inline constexpr const char* kBeamMoments = "~KR261.DAT";
inline constexpr const char* kBeamPositions = "~KR261X.DAT";
inline constexpr const char* kBeamResults = "~KR261Y.DAT";
// The files of a calculation as their writers name them.
inline const std::vector<std::string> kBeamExchangeFiles = {kBeamInput, kBeamReport, kBeamMoments, kBeamPositions,
                                                            kBeamResults};
inline constexpr const char* kBeamLibrary = "KR261.dll";
inline constexpr const char* kBeamRoutine = "_KR261@2";

// The box of a calculation that did not go through for a fault of the beam's
// or the solver's (kit::CalculationFailed's bad-data message).
inline constexpr const char* kBeamCalcFailed = "计算错误，确认数据是否正确。";

// A designed size as the solver gives it: its symbol and metres.
struct DesignedSize {
  std::string symbol;  // "B", "H", "D", "Di", "D0", "h", "b", "a", "C"
  double metres = 0;
};

// What one calculation gave, in solver units.
struct BeamResults {
  int task = kCheck;
  int kind = kRectangle;
  StationChoice stations;          // N and the under-read flag (also set when
                                   // a couple's hidden side passes what the task took)
  std::vector<double> x;           // station positions, m (~KR261X.DAT)
  std::vector<double> moment;      // station moments, N·m (~KR261.DAT)
  std::string report;              // KR261.DAT, its lines joined by "\n"
  double max_abs_moment = 0;       // |M|max, N·m (the results' first line)
  // The largest positive and the most negative moment over the stations and
  // the hidden side of each couple's jump (a station on a couple shows one
  // side: its other is taken from exact statics), and where each occurs, the
  // first place from the left in exact statics (near a flat peak any station
  // may show the largest value); none when no moment has that sign beyond
  // the solver's round-off (a millionth of |M|max). Set by Calculate.
  std::optional<double> max_positive, x_positive;
  std::optional<double> max_negative, x_negative;
  // Check: σ+ and σ− (Pa), the allowed stresses as the solver read them (Pa),
  // and the solver's flag (0 safe, 1 dangerous).
  double stress_tension = 0, stress_compression = 0;
  double allowed_tension = 0, allowed_compression = 0;
  int flag = 0;
  // Design: the sizes in the solver's order (kind 1: B, H; 2: D; 4: Di, D0;
  // 5 and 6: H, h, B, b; 7: H, B, a, b, C), or for kind 3 the I-beam's name;
  // no_ibeam when no row of the table serves (the solver writes nothing then).
  std::vector<DesignedSize> designed;
  std::string ibeam;
  bool no_ibeam = false;
  // Allowed load: the section moduli (m³) and the load factor.
  double wy1 = 0, wy2 = 0;
  double factor = 0;
};

// How a calculation went: done with its results, or not, and then whether
// the folder refused it (the lock, an entry under a name of its files, a full
// disk, a folder that cannot be listed). Not done without a refusal: the
// beam's or the solver's fault (kBeamCalcFailed).
struct Calculation {
  bool done = false;
  std::optional<platform::FolderRefusal> refused;
  BeamResults results;
  explicit operator bool() const { return done; }
};

// The whole calculation in the current folder for a problem SolveRefusal
// takes: the stations chosen, ST1.DAT written, KR261 called, the results read
// back. The exchange lock is held from before ST1.DAT is written until the
// results are read. A missing library or routine raises the platform's
// RuntimeError (53, 453).
Calculation Calculate(const BeamProblem& p, const std::string& library = kBeamLibrary);

// The pieces, for tests: ST1.DAT for `p` (values in solver units, exact
// decimals of the typed texts; a value beyond single range raises
// RuntimeError 6 and nothing is written), and the three result files read
// back into `r` (task, kind and stations set by the caller) with the report;
// a short or bad file raises the reader's RuntimeError and leaves `r` as it
// was.
void WriteBeamInput(const BeamProblem& p, const std::string& path);
void ReadBeamResults(BeamResults& r);

}  // namespace beam
