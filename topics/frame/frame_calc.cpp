/*
 * Checks a frame model and runs its calculation through the external KR403 solver. CheckInput is
 * meant to run first; it returns the first fault in a fixed order. Calculate then zeroes old
 * results, stores each member's geometry and builds per-member load rows. It takes the folder's
 * exchange lock, writes kr403.dat, calls the bound routine and reads kr403b.rsl back. Last, it
 * works out moment stations from the same load rows and marks the results ready.
 */
#include "topics/frame/frame_calc.h"

#include <cmath>
#include <exception>

#include "platform/exchange_lock.h"
#include "platform/numtext.h"
#include "platform/qt/solver_call.h"
#include "platform/records.h"
#include "platform/runtime_error.h"
#include "topics/frame/frame_edit.h"
#include "topics/frame/frame_limits.h"
#include "topics/frame/frame_results.h"

namespace frame {

namespace {

bool NodeOk(const FrameModel& m, int n) { return n >= 1 && n <= m.NodeCount; }

// C++ % keeps the dividend's sign, so adding 360 and taking % again maps negatives into 0..359:
// -90 gives -90, then 270, then 270.
int Mod360(int a) { return ((a % 360) + 360) % 360; }

// Accepts any multiple of 90, whatever its sign or turns: -90 and 450 pass, 45 fails.
bool RollerAngleOk(std::int16_t angle) { return Mod360(angle) % 90 == 0; }

// The single the solver reads for v (mm to m: scale 0.001) is above 0.
bool PositiveAsRead(double v, double scale) {
  const double x = v * scale;
  // The float cast matters: a positive value too small for a single becomes 0 and is refused.
  return platform::FitsSingle(x) && static_cast<float>(x) > 0;
}

}  // namespace

// Members, nodes and loads are indexed from 1. An empty brace return is code 0 with no message.
CheckResult CheckInput(const FrameModel& m) {
  const int members = m.MemberCount;
  if (!SectionTypeOk(m.FrameSectionType)) return {1, "请先选择连续梁的截面类型"};
  // Any other type that passed SectionTypeOk is checked on its diameter D alone.
  if (m.FrameSectionType == 1) {
    for (int i = 1; i <= members; ++i)
      if (!(PositiveAsRead(m.members[i].H, 1e-3) && PositiveAsRead(m.members[i].W, 1e-3)))
        return {2, "矩形截面数据输入不完全"};
  } else {
    for (int i = 1; i <= members; ++i)
      if (!PositiveAsRead(m.members[i].D, 1e-3)) return {3, "圆形截面数据输入不完全"};
  }
  if (!ModulusOk(m.FrameModulus)) return {4, "请输入材料弹性模量系数"};

  // Node numbers are checked before lengths, so Geometry below only sees valid nodes.
  for (int i = 1; i <= members; ++i) {
    const FrameMember& p = m.members[i];
    if (!NodeOk(m, p.node1) || !NodeOk(m, p.node2) || p.node1 == p.node2) return {5, "杆件节点号有误"};
  }
  for (int i = 1; i <= members; ++i)
    if (!PositiveAsRead(Geometry(m, i).length, 1e-3)) return {6, "杆件长度不能为零"};
  // Load member numbers are checked before positions, because the position check calls Geometry on
  // that member.
  for (int k = 1; k <= m.LoadCount; ++k)
    if (m.loads[k].member < 1 || m.loads[k].member > members) return {7, "载荷作用杆件号有误"};
  for (int k = 1; k <= m.LoadCount; ++k)
    if (!LoadKindOk(m.loads[k].LoadKind)) return {8, "载荷类型有误"};
  for (int k = 1; k <= m.LoadCount; ++k) {
    const MemberLoad& l = m.loads[k];
    const double L = Geometry(m, l.member).length;
    const double x1 = PositionAsTaken(l.x1, L), x2 = PositionAsTaken(l.x2, L);
    // A distributed load needs 0 ≤ x1 < x2 ≤ L, for example L = 4000, x1 = 1000, x2 = 3000. Every
    // other kind uses x1 alone, within 0..L.
    const bool ok = l.LoadKind == kDistributed ? (0 <= x1 && x1 < x2 && x2 <= L) : (0 <= x1 && x1 <= L);
    if (!ok) return {9, "载荷作用位置有误"};
  }
  for (int j = 1; j <= m.NodeCount; ++j) {
    const FrameNode& n = m.nodes[j];
    if (n.SupportKind == kRoller && !RollerAngleOk(n.SupportAngle))
      return {10, "活动铰支座角度只能为0、90、180或270"};
  }
  return {};
}

// Must run before LoadTables and MomentStations, which read the stored L (mm) and not the
// coordinates.
void StoreGeometry(FrameModel& m) {
  for (int i = 1; i <= m.MemberCount; ++i) {
    const MemberGeometry g = Geometry(m, i);
    m.members[i].angle = g.angle;
    m.members[i].L = g.length;
  }
}

MemberLoadTables LoadTables(const FrameModel& m) {
  // Index 0 is left empty, so rows line up with member numbers.
  MemberLoadTables t(m.MemberCount + 1);
  for (int i = 1; i <= m.MemberCount; ++i) {
    const double L = m.members[i].L;
    for (int k = 1; k <= m.LoadCount; ++k) {
      const MemberLoad& l = m.loads[k];
      if (l.member != i) continue;
      const double x1 = PositionAsTaken(l.x1, L), x2 = PositionAsTaken(l.x2, L);
      switch (l.LoadKind) {
        case kDistributed:
          t[i].uniform.push_back({l.value, x2});
          // Example: q = 10 from 1000 to 3000 gives (10, 3000) and (-10, 1000); their sum loads
          // only 1000..3000. With x1 = 0 the second row would cover nothing, so it is skipped.
          if (x1 != 0) t[i].uniform.push_back({-l.value, x1});
          break;
        case kConcentrated:
          // a = x1 and b = L - x1: with L = 4000 and x1 = 1500, a = 1500 and b = 2500.
          t[i].transverse.push_back({l.value, x1, L - x1});
          break;
        case kAxial:
          t[i].axial.push_back({l.value, x1, L - x1});
          break;
        // Unknown kinds add no row; CheckInput refuses them before a calculation.
        default:
          break;
      }
    }
  }
  return t;
}

namespace {

bool Loaded(const FrameNode& n) { return n.Fx != 0 || n.Fy != 0 || n.M != 0; }

}  // namespace

namespace {

// A value as the solver reads it: never a number beyond single range, nor
// one that is not finite (RuntimeError 6, nothing written).
double Single(double v) {
  if (!platform::FitsSingle(v)) throw platform::RuntimeError(6, "溢出");
  return v;
}

}  // namespace

// The record order must match what the solver reads. Lengths and positions go from mm to m by
// /1000.
void WriteFrameInput(const FrameModel& m, const MemberLoadTables& t, const std::string& path) {
  auto out = platform::RecordWriter::Exchange(path);
  out.Write(m.FrameSectionType, 0);
  // The counts are taken with the same tests (Loaded, kNoSupport) as the rows written below, so
  // header and rows agree.
  int loaded = 0, supported = 0;
  for (int j = 1; j <= m.NodeCount; ++j) {
    loaded += Loaded(m.nodes[j]);
    supported += m.nodes[j].SupportKind != kNoSupport;
  }
  out.Write(int{m.MemberCount}, int{m.NodeCount}, loaded, supported);
  for (int i = 1; i <= m.MemberCount; ++i) out.Write(int{m.members[i].node1}, int{m.members[i].node2});
  for (int i = 1; i <= m.MemberCount; ++i) out.Write(Single(m.members[i].angle), Single(m.members[i].L / 1000));
  for (int j = 1; j <= m.NodeCount; ++j) {
    const FrameNode& n = m.nodes[j];
    if (Loaded(n)) out.Write(j, Single(n.Fx), Single(n.Fy), Single(n.M));
  }
  for (int j = 1; j <= m.NodeCount; ++j) {
    const FrameNode& n = m.nodes[j];
    if (n.SupportKind == kNoSupport) continue;
    const Restraint f = RestraintOf(n);
    out.Write(j, f.x, f.y, f.r);
  }
  for (int i = 1; i <= m.MemberCount; ++i) {
    const MemberLoadRows& r = t[i];
    // The fourth field of each member's count record is always 0.
    out.Write(static_cast<int>(r.uniform.size()), static_cast<int>(r.transverse.size()),
              static_cast<int>(r.axial.size()), 0);
    for (const UniformRow& u : r.uniform) out.Write(Single(u.q), Single(u.c / 1000));
    for (const PointRow& p : r.transverse) out.Write(Single(p.P), Single(p.a / 1000), Single(p.b / 1000));
    for (const PointRow& p : r.axial) out.Write(Single(p.P), Single(p.a / 1000), Single(p.b / 1000));
  }
  out.Write(Single(m.FrameModulus * 1e6));
  for (int i = 1; i <= m.MemberCount; ++i) {
    const FrameMember& p = m.members[i];
    // Type 1 writes W then H, type 2 writes D, and any other type writes no section record.
    if (m.FrameSectionType == 1)
      out.Write(Single(p.W / 1000), Single(p.H / 1000));
    else if (m.FrameSectionType == 2)
      out.Write(Single(p.D / 1000));
  }
  out.Close();
}

void ReadFrameResults(FrameModel& m, const std::string& path) {
  auto in = platform::RecordReader::Exchange(path);
  // Every value is read into these locals first, so a read that throws partway leaves the model's
  // cleared fields untouched. The file holds 3 values per node, then 6 per member.
  std::vector<std::array<double, 3>> nodes(m.NodeCount + 1);
  std::vector<std::array<double, 6>> members(m.MemberCount + 1);
  for (int j = 1; j <= m.NodeCount; ++j)
    for (double& v : nodes[j]) v = in.InputDouble();
  for (int i = 1; i <= m.MemberCount; ++i)
    for (double& v : members[i]) v = in.InputDouble();
  for (int j = 1; j <= m.NodeCount; ++j) {
    FrameNode& n = m.nodes[j];
    n.ux = nodes[j][0], n.uy = nodes[j][1], n.rotation = nodes[j][2];
  }
  for (int i = 1; i <= m.MemberCount; ++i) {
    FrameMember& p = m.members[i];
    const auto& r = members[i];
    p.N1 = r[0], p.V1 = r[1], p.M1 = r[2], p.N2 = r[3], p.V2 = r[4], p.M2 = r[5];
  }
}

MomentRow MomentStations(const FrameModel& m, const MemberLoadRows& rows, int n) {
  MomentRow out{};
  const FrameMember& p = m.members[n];
  const double L = p.L / 1000;
  // A member with no length gets all-zero stations.
  if (L <= 0) return out;
  for (int i = 0; i <= kStations; ++i) {
    const double x = i * L / kStations;
    double M = 0;
    // Simply supported span under each load, then the line between the ends.
    for (const PointRow& r : rows.transverse) {
      const double a = r.a / 1000;
      // Example with P = 10, L = 4, a = 1: at x = 2 (past a), M = 0.5 · 1 · 10 = 5.
      M += x > a ? (1 - x / L) * a * r.P : (L - a) * r.P * x / L;
    }
    for (const UniformRow& r : rows.uniform) {
      const double c = r.c / 1000;
      // R is the left reaction to q over 0..c. Example q = 10, c = 2, L = 4: R = 15, M(1) = 15 − 5
      // = 10, M(3) = 1 · (20 − 15) = 5.
      const double R = (L - c / 2) * c * r.q / L;
      M += x > c ? (L - x) * (c * r.q - R) : R * x - r.q * x * x / 2;
    }
    // The end moments add linearly: M1 in full at x = 0, -M2 in full at x = L.
    M += p.M1 * (1 - x / L) - p.M2 * x / L;
    out[i] = M;
  }
  return out;
}

namespace {

void ClearResultFields(FrameModel& m) {
  // The range-for also zeroes the unused index-0 entries.
  for (FrameNode& n : m.nodes) n.ux = n.uy = n.rotation = 0;
  for (FrameMember& p : m.members) p.M1 = p.M2 = p.N1 = p.N2 = p.V1 = p.V2 = 0;
  for (MomentRow& row : m.MomentTable) row.fill(0);
}

}  // namespace

Calculation Calculate(FrameModel& m, const std::string& library) {
  // Results are wiped first, so a refused or failed run leaves no stale values.
  m.ClearResults();
  ClearResultFields(m);
  StoreGeometry(m);
  const MemberLoadTables tables = LoadTables(m);
  // Another instance in this folder waits until these results are read; a
  // lock that cannot be had refuses the calculation before anything is written.
  const platform::ExchangeLock lock;
  // Passes the lock, the exchange file names and any caught exception to CalculationRefusal, which
  // fills the refusal.
  const auto failed = [&](const std::exception* fault = nullptr) {
    return Calculation{false, platform::CalculationRefusal(lock, kFrameExchangeFiles, fault)};
  };
  if (!lock.held()) return failed();
  try {
    WriteFrameInput(m, tables, kFrameInput);
  } catch (const std::exception& e) {
    return failed(&e);  // a folder that cannot be written, a full disk
  }
  // The bound address is cast to a no-argument function returning int before it is called.
  auto* kr403 = reinterpret_cast<int (*)()>(platform::BindSolverRoutine(library, "_Kr403@0"));
  try {
    // The status is checked before any read, so a failing solver never reaches the results file.
    platform::CheckSolverStatus(kr403(), library);
    ReadFrameResults(m, kFrameResults);
  } catch (const std::exception& e) {
    return failed(&e);  // a failed call; results missing, short or unreadable
  }
  // Moments come after the read because they use the solver's M1 and M2.
  for (int i = 1; i <= m.MemberCount; ++i) m.MomentTable[i] = MomentStations(m, tables[i], i);
  DropRoundOff(m);
  // This is set only here, after every step went through.
  m.ResultsReady = -1;
  return {true, std::nullopt};
}

}  // namespace frame
