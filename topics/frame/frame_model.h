// The frame being edited: nodes, members, member loads, their counts and the
// record each panel shows, the section type and Young's modulus shared by all
// members, and the results of the last calculation. Units: mm, kN, kN·m,
// kN/m, GPa, degrees; results in m, rad, kN and kN·m. The model knows nothing
// of drawing; every stored change of what the calculation reads goes through
// RecordChange, which drops the results that belonged to the old frame.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace frame {

inline constexpr int kMaxNodes = 50;
inline constexpr int kMaxMembers = 50;
inline constexpr int kMaxLoads = 100;
inline constexpr int kStations = 100;  // stations 0..100 along a member

// SupportKind values, in the order of the support list.
inline constexpr std::int16_t kNoSupport = 0;
inline constexpr std::int16_t kPin = 1;
inline constexpr std::int16_t kRoller = 2;
inline constexpr std::int16_t kFixedEnd = 3;

// LoadKind values; kRemovedLoad marks a load for PackLoads.
inline constexpr std::int16_t kRemovedLoad = -1;
inline constexpr std::int16_t kDistributed = 1;
inline constexpr std::int16_t kConcentrated = 2;
inline constexpr std::int16_t kAxial = 3;

// The frame program's π.
inline constexpr double kPi = 3.141592654;

struct FrameNode {
  std::int16_t deleted = 0;  // -1: removed by PackNodes
  double X = 0, Y = 0;       // mm, y upward
  double Fx = 0, Fy = 0;     // kN
  double M = 0;              // kN·m
  std::int16_t SupportKind = kNoSupport;
  std::int16_t SupportAngle = 0;  // degrees
  double ux = 0, uy = 0;          // m, last calculation
  double rotation = 0;            // rad, last calculation
  bool operator==(const FrameNode&) const = default;
};

struct FrameMember {
  double angle = 0;  // degrees, node 1 towards node 2
  std::int16_t deleted = 0;
  std::int16_t node1 = 0, node2 = 0;
  double L = 0;                // mm
  double H = 0, W = 0, D = 0;  // section sizes, mm
  double M1 = 0, M2 = 0;       // kN·m, last calculation (counter-clockwise positive)
  double N1 = 0, N2 = 0;       // kN
  double V1 = 0, V2 = 0;       // kN
  bool operator==(const FrameMember&) const = default;
};

struct MemberLoad {
  std::int16_t member = 0;
  std::int16_t LoadKind = 0;
  double value = 0;  // kN/m or kN, signed
  double x1 = 0;     // mm from node 1: the point, or the start of a distributed load
  double x2 = 0;     // mm from node 1: the end of a distributed load
  std::int16_t direction = 0;  // LoadDirection, +1 or -1
  bool operator==(const MemberLoad&) const = default;
};

// Bending moments along each member, kN·m, positive with tension on the
// member's +y side (90° counter-clockwise from node 1 → node 2).
using MomentRow = std::array<double, kStations + 1>;

struct FrameModel {
  // Slot 0 holds nothing; slot count + 1 is a panel's scratch record.
  std::array<FrameNode, kMaxNodes + 1> nodes{};
  std::array<FrameMember, kMaxMembers + 1> members{};
  std::array<MemberLoad, kMaxLoads + 1> loads{};
  MemberLoad NewLoadDraft{};

  std::int16_t NodeCount = 0, MemberCount = 0, LoadCount = 0;
  std::int16_t CurrentNode = 0, CurrentMember = 0, CurrentLoad = 0;

  double FrameSectionType = 0;  // 1 rectangle, 2 circle, 0 none
  double FrameModulus = 0;      // GPa
  std::int16_t ResultsReady = 0;  // -1 while results of this frame are present
  bool LoadEdited = false;

  std::array<MomentRow, kMaxMembers + 1> MomentTable{};

  // The one place that records a stored change of nodes, members, loads,
  // section type or modulus: results of the frame as it was are dropped.
  void RecordChange();
  // Stores a value read by the calculation; a different one is a change.
  template <class T, class V>
  void Store(T& field, const V& value) {
    if (field == static_cast<T>(value)) return;
    field = static_cast<T>(value);
    RecordChange();
  }
  // Drops the results (ResultsReady 0) and tells the listener.
  void ClearResults();
  // Told whenever results are dropped (the editor hides its diagram button).
  std::function<void()> ResultsCleared;
};

// The program's frame.
extern FrameModel Model;

// Node n's record; a number outside the slots gives the empty slot 0, so a
// member whose end was never set (or was typed wrong) reads no other memory.
const FrameNode& NodeAt(const FrameModel& m, int n);

// Member geometry from its node coordinates: the angle (degrees, above -90
// and up to 270) and the length (mm). A member whose ends share X is vertical:
// 90 upward (or with coincident ends), 270 downward.
struct MemberGeometry {
  double angle = 0;
  double length = 0;
  double radians = 0;  // K: atan of the slope (not turned for a leftward member), or π/2, 3π/2
};
MemberGeometry Geometry(const FrameModel& m, int member);

// How far a load position may pass its member's end and still be the end:
// half the last digit of the length the member panel shows (mm).
inline constexpr double kEndTolerance = 0.005;

// A load position (mm from node 1) as the calculation takes it on a member of
// length L: L when x passes L by no more than kEndTolerance, otherwise x. x
// is compared with L + kEndTolerance, so that 3000.005 on 3000 is within it
// (x - L comes out a little above kEndTolerance in double). The load keeps the
// position as typed; the check, the solver's rows, the moment stations and
// the drawing take this one.
double PositionAsTaken(double x, double L);

namespace Con_SubPro {
// Resets every record, count, current record, the new-load draft and the
// results; the listener is kept.
void ClearModel(FrameModel& m = Model);
}  // namespace Con_SubPro

// ExampleFrame: a fixed-base column and a beam fixed at its far end, a 50 kN
// upward force at the knee and 10 kN across the column at mid-height.
void LoadExample(FrameModel& m = Model);

// Removal of every record marked deleted, however many stand together.
void PackNodes(FrameModel& m = Model);
void PackPoles(FrameModel& m = Model);
void PackLoads(FrameModel& m = Model);

// x as the record tables show it: the plain number text without its blank,
// at most n decimals kept, an exponent kept whole.
std::string FormatNumber(double x, std::int16_t n);

}  // namespace frame
