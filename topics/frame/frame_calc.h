// The calculation of the frame: the check of the model, the solver's input
// file kr403.dat, the call of KR403, its results file kr403b.rsl read back
// into the model, and the bending moment at 101 stations along each member.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_io.h"

#include "topics/frame/frame_model.h"

namespace frame {

inline constexpr const char* kFrameInput = "kr403.dat";
inline constexpr const char* kFrameResults = "kr403b.rsl";
// The files of a calculation as their writers name them: the solver's input,
// its report and its results.
inline const std::vector<std::string> kFrameExchangeFiles = {kFrameInput, "KR403A.RSL", "KR403B.RSL"};

// The first fault of the model, in the order the checks run: a code (0 when
// the model may be calculated) and its message. Sizes, the modulus and the
// lengths are tested as the solver reads them (singles in m and kN/m²), load
// positions as the calculation takes them (PositionAsTaken).
struct CheckResult {
  std::int16_t code = 0;
  std::string message;
};
CheckResult CheckInput(const FrameModel& m);

// The member's loads as the solver takes them: uniform lines (q kN/m over c mm
// from node 1), transverse and axial point lines (P kN at a mm from node 1, b
// mm from node 2). A distributed load from x1 to x2 is two uniform lines,
// (q, x2) and (-q, x1), one when x1 = 0.
struct UniformRow {
  double q = 0, c = 0;
};
struct PointRow {
  double P = 0, a = 0, b = 0;
};
struct MemberLoadRows {
  std::vector<UniformRow> uniform;
  std::vector<PointRow> transverse;
  std::vector<PointRow> axial;
};
using MemberLoadTables = std::vector<MemberLoadRows>;  // by member, from 1

// Works each member's length and angle out of its node coordinates and stores
// them in the member.
void StoreGeometry(FrameModel& m);
// The load rows of members 1..MemberCount, from the stored lengths and the
// positions as taken (PositionAsTaken): a load ending at its member's end has
// c = L, or b = 0.
MemberLoadTables LoadTables(const FrameModel& m);
// Writes the solver input file at `path` from the model as it stands. A
// value beyond single range (or not finite) raises RuntimeError 6 and
// nothing is written.
void WriteFrameInput(const FrameModel& m, const MemberLoadTables& tables, const std::string& path);
// Reads kr403b.rsl into the model; nothing is applied unless the whole file
// was read. Raises the reader's RuntimeError on a short or bad file.
void ReadFrameResults(FrameModel& m, const std::string& path);

// The moments at stations 0..100 of member n (tension on the +y side positive).
MomentRow MomentStations(const FrameModel& m, const MemberLoadRows& rows, int n);

// The box of a calculation that did not go through for a fault of the
// frame's or the solver's.
inline constexpr const char* kCalcFailed = "计算错误，确认数据是否正确。";

// How a calculation went: done, or not, and then whether the folder refused
// it (the lock, an entry under a name of its files, a full disk, a folder
// that cannot be listed).
struct Calculation {
  bool done = false;
  std::optional<platform::FolderRefusal> refused;
  explicit operator bool() const { return done; }
};

// The whole calculation in the current folder, after CheckInput passed:
// geometry, kr403.dat, KR403, the results and MomentTable. The results are
// dropped first; ResultsReady becomes -1 only when all of it went through.
// The folder's exchange lock is held from before kr403.dat is written until
// the results are read. Not done when kr403.dat could not be written, KR403
// did not finish, or its results were missing or could not be read; a
// missing library or routine raises the platform's RuntimeError.
Calculation Calculate(FrameModel& m, const std::string& library = "Kr403.dll");

}  // namespace frame
