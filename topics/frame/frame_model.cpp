/*
 * Holds the program's frame and the routines that change it in place. Geometry reads a member's
 * ends through NodeAt and returns its angle and length. Pack shifts later records down over the
 * marked ones, and StepBack then pulls the current record into the shorter list. ClearModel keeps
 * the ResultsCleared listener across a full reset.
 */
#include "topics/frame/frame_model.h"

#include <cmath>

#include "platform/numtext.h"

namespace frame {

FrameModel Model;

void FrameModel::RecordChange() { ClearResults(); }

void FrameModel::ClearResults() {
  // The listener is told only when results were present, so clearing twice notifies once.
  const bool had = ResultsReady != 0;
  ResultsReady = 0;
  if (had && ResultsCleared) ResultsCleared();
}

const FrameNode& NodeAt(const FrameModel& m, int n) { return m.nodes[n >= 0 && n <= kMaxNodes ? n : 0]; }

MemberGeometry Geometry(const FrameModel& m, int member) {
  const FrameMember& p = m.members[member];
  const FrameNode& a = NodeAt(m, p.node1);
  const FrameNode& b = NodeAt(m, p.node2);
  MemberGeometry g;
  g.length = std::sqrt((a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y));
  if (std::fabs(a.X - b.X) < 1e-9) {
    if (a.Y > b.Y) {
      g.angle = 270;
      g.radians = 4.712388981;
    } else {
      g.angle = 90;
      g.radians = 1.570796327;
    }
  } else {
    // atan gives -90..90°. A leftward member adds 180: for b - a = (-1, 1), atan(-1) is -45°, so
    // the angle is 135 while radians stays -π/4.
    g.radians = std::atan((b.Y - a.Y) / (b.X - a.X));
    g.angle = g.radians * 180 / kPi;
    if (b.X - a.X < 0) g.angle += 180;
  }
  return g;
}

// For L = 3000, an x of 3000.005 is taken as 3000, but 3000.01 stays 3000.01.
double PositionAsTaken(double x, double L) { return x > L && x <= L + kEndTolerance ? L : x; }

namespace Con_SubPro {

void ClearModel(FrameModel& m) {
  // Assigning a fresh FrameModel would drop the listener, so it is moved out and back.
  auto listener = std::move(m.ResultsCleared);
  m = FrameModel{};
  m.ResultsCleared = std::move(listener);
}

}  // namespace Con_SubPro

void LoadExample(FrameModel& m) {
  m.FrameModulus = 211;
  m.FrameSectionType = 1;
  m.NodeCount = 3;
  m.MemberCount = 2;
  m.LoadCount = 1;
  m.CurrentNode = 1;
  m.CurrentMember = 1;
  auto& n = m.nodes;
  n[1].X = 0, n[1].Y = 0, n[1].SupportKind = kFixedEnd, n[1].SupportAngle = 90;
  n[2].X = 0, n[2].Y = 3000, n[2].SupportKind = kNoSupport, n[2].Fx = 0, n[2].Fy = 50;
  n[3].X = 3000, n[3].Y = 3000, n[3].SupportKind = kFixedEnd, n[3].SupportAngle = 0;
  auto& p = m.members;
  p[1].node1 = 1, p[1].node2 = 2, p[1].H = 40, p[1].W = 20;
  p[2].node1 = 2, p[2].node2 = 3, p[2].H = 40, p[2].W = 20;
  MemberLoad& l = m.loads[1];
  l.member = 1, l.LoadKind = kConcentrated, l.value = 10, l.x1 = 1500, l.x2 = 0;
}

namespace {

// Removes every record whose `marked` holds, moving the later ones down; a
// record moved into a removed one's place is looked at in its turn.
template <class Records, class Marked>
void Pack(Records& records, std::int16_t& count, Marked marked) {
  int i = 1;
  while (i <= count) {
    if (!marked(records[i])) {
      ++i;
      continue;
    }
    // i does not advance after a shift, so a run of marked records (2 and 3 both marked) is
    // removed in full.
    for (int j = i; j <= count - 1; ++j) records[j] = records[j + 1];
    --count;
  }
}

// The current record steps back one but not below 1, or goes to 0 once the list is empty.
// PackNodes does not call this.
void StepBack(std::int16_t& current, std::int16_t count) {
  if (count == 0)
    current = 0;
  else if (current > 1)
    --current;
}

}  // namespace

void PackNodes(FrameModel& m) {
  Pack(m.nodes, m.NodeCount, [](const FrameNode& n) { return n.deleted < 0; });
}

void PackPoles(FrameModel& m) {
  Pack(m.members, m.MemberCount, [](const FrameMember& p) { return p.deleted < 0; });
  StepBack(m.CurrentMember, m.MemberCount);
}

void PackLoads(FrameModel& m) {
  Pack(m.loads, m.LoadCount, [](const MemberLoad& l) { return l.LoadKind < 0; });
  StepBack(m.CurrentLoad, m.LoadCount);
}

std::string FormatNumber(double x, std::int16_t n) {
  std::string s = platform::Str(x);
  const auto first = s.find_first_not_of(' ');
  s = first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
  std::string exponent;
  if (const auto e = s.find('E'); e != std::string::npos) {
    // The exponent (E-07 in 1E-07) is set aside before decimals are cut, then appended whole.
    exponent = s.substr(e, 4);
    s = s.substr(0, e);
  }
  // Decimals are truncated, not rounded: 2100.25 with n = 1 gives 2100.2.
  if (const auto dot = s.find('.'); dot != std::string::npos && s.size() > dot + 1 + n)
    s = s.substr(0, dot + 1 + n);
  return s + exponent;
}

}  // namespace frame
