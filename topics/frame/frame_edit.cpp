/*
 * Edits the frame model's three numbered lists and reads the numbers typed into its panels. A
 * deletion marks one record, lets the matching Pack routine close the gap, then lowers every
 * reference above the deleted number, so members keep their nodes and loads keep their members.
 * Typed texts go through Leading, then are cut or rounded and range-checked before the 16-bit
 * cast. Directions turns the member's angle from Geometry into the two words a load panel offers,
 * each with its sign.
 */
#include "topics/frame/frame_edit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/numtext.h"

namespace frame {

bool NodeInUse(const FrameModel& m, int n) {
  for (int i = 1; i <= m.MemberCount; ++i)
    if (m.members[i].node1 == n || m.members[i].node2 == n) return true;
  return false;
}

bool DeleteNode(FrameModel& m, int n) {
  if (n < 1 || n > m.NodeCount || NodeInUse(m, n)) return false;
  m.nodes[n].deleted = -1;
  PackNodes(m);
  // After PackNodes, with node 3 of 5 deleted, old node 4 is now node 3, so a member 4-5 becomes
  // 3-4; no end equals n, since NodeInUse refused that case.
  for (int i = 1; i <= m.MemberCount; ++i) {
    FrameMember& p = m.members[i];
    if (p.node1 > n) --p.node1;
    if (p.node2 > n) --p.node2;
  }
  m.RecordChange();
  return true;
}

void DeleteMember(FrameModel& m, int n) {
  if (n < 1 || n > m.MemberCount) return;
  m.members[n].deleted = -1;
  PackPoles(m);
  // PackLoads may move CurrentLoad; the value read here is restored after it, capped at the new
  // count: with loads 1 to 5, current 5 and two removed, it becomes 3.
  const std::int16_t current = m.CurrentLoad;
  bool marked = false;
  // One pass marks all of member n's loads and lowers the others, so a single PackLoads call
  // follows.
  for (int k = 1; k <= m.LoadCount; ++k) {
    MemberLoad& l = m.loads[k];
    if (l.member == n) {
      l.LoadKind = kRemovedLoad;
      marked = true;
    } else if (l.member > n) {
      --l.member;
    }
  }
  if (marked) {
    PackLoads(m);
    m.CurrentLoad = std::min(current, m.LoadCount);
  }
  m.RecordChange();
}

void DeleteLoad(FrameModel& m, int n) {
  if (n < 1 || n > m.LoadCount) return;
  m.loads[n].LoadKind = kRemovedLoad;
  PackLoads(m);
  m.RecordChange();
}

void OrderEnds(FrameModel& m, int n) {
  FrameMember& p = m.members[n];
  const auto valid = [&](int j) { return j >= 1 && j <= m.NodeCount; };
  if (!valid(p.node1) || !valid(p.node2)) return;
  const FrameNode& a = m.nodes[p.node1];
  const FrameNode& b = m.nodes[p.node2];
  // Example: ends typed 3 then 4, with node 3 at (3000, 0) and node 4 at (0, 3000): node 3 lies
  // further right, so the ends swap to 4, 3. A vertical member always ends up with its lower node
  // first, a level one with its left node first.
  if (a.Y > b.Y || a.X > b.X) {
    std::swap(p.node1, p.node2);
    // The record after the list is no member yet.
    if (n >= 1 && n <= m.MemberCount) m.RecordChange();
  }
}

namespace {

// The leading number of a text; none beyond double range.
std::optional<double> Leading(std::string_view text) {
  try {
    return platform::Val(text);
  } catch (...) {
    return std::nullopt;
  }
}

// Halves to the even neighbour, as a 16-bit store rounds.
double RoundHalfEven(double v) { return std::nearbyint(v); }

}  // namespace

std::optional<std::int16_t> NodeNumberOf(const FrameModel& m, std::string_view text) {
  const auto v = Leading(text);
  if (!v) return std::nullopt;
  // floor: 7.9 gives 7, while 0.5 gives 0 and is refused; the range check comes before the cast,
  // so the cast stays within 16 bits.
  const double n = std::floor(*v);
  if (n < 1 || n > m.NodeCount) return std::nullopt;
  return static_cast<std::int16_t>(n);
}

std::optional<std::int16_t> MemberEndOf(const FrameModel& m, std::string_view text) {
  const auto v = Leading(text);
  if (!v) return std::nullopt;
  // Rounded, unlike NodeNumberOf: 1.5 gives 2, 2.5 gives 2, and 0.5 gives 0, which is refused.
  const double n = RoundHalfEven(*v);
  if (n < 1 || n > m.NodeCount) return std::nullopt;
  return static_cast<std::int16_t>(n);
}

std::optional<std::int16_t> SupportAngleOf(std::string_view text) {
  const auto v = Leading(text);
  if (!v) return std::nullopt;
  const double a = RoundHalfEven(*v);
  if (a < -32768 || a > 32767) return std::nullopt;
  return static_cast<std::int16_t>(a);
}

std::int16_t LoadMemberOf(std::string_view text) {
  const auto v = Leading(text);
  if (!v) return 0;
  const double n = RoundHalfEven(*v);
  return n < -32768 || n > 32767 ? 0 : static_cast<std::int16_t>(n);
}

bool SectionTypeOk(double type) { return type == 1 || type == 2; }

bool ModulusOk(double e) {
  // The modulus in GPa times 1e6 is the value in kN/m²; any e of 0 or below is refused, and so is
  // a positive e whose product becomes 0 as a single.
  return platform::FitsSingle(e) && platform::FitsSingle(e * 1e6) && static_cast<float>(e * 1e6) > 0;
}

bool LoadMemberOk(int member) { return member >= 1 && member <= kMaxMembers; }

bool LoadKindOk(int kind) { return kind == kDistributed || kind == kConcentrated || kind == kAxial; }

bool LoadValueOk(double value) { return static_cast<float>(value) != 0; }

std::optional<std::int16_t> KindOfText(std::string_view text) {
  text = platform::Trim(text);
  for (std::size_t i = 0; i < kLoadKindTexts.size(); ++i)
    if (text == kLoadKindTexts[i]) return static_cast<std::int16_t>(i + 1);
  return std::nullopt;
}

std::string KindText(int kind) {
  return LoadKindOk(kind) ? kLoadKindTexts[kind - 1] : "";
}

std::string KindTableText(int kind) {
  switch (kind) {
    case kDistributed: return "均布力";
    case kConcentrated: return "集中力";
    case kAxial: return "集中轴力";
    default: return "";
  }
}

DirectionList Directions(const FrameModel& m, int member, int kind) {
  // The word of the + sign first when s is 1, of the - sign when s is -1.
  const auto pair = [](const char* a, const char* b, std::int16_t s) {
    return DirectionList{DirectionWord{a, s}, DirectionWord{b, static_cast<std::int16_t>(-s)}};
  };
  const auto node_ok = [&](int j) { return j >= 0 && j <= kMaxNodes; };
  if (member < 1 || member > m.MemberCount || !node_ok(m.members[member].node1) ||
      !node_ok(m.members[member].node2))
    return pair("向左", "向右", 1);
  const double phi = Geometry(m, member).angle;
  // Level members (0 or 180) take their words from the cosine, all others from the sign of the
  // sine. Example, transverse: at 45 the normal points left, so 向左 gets +1; at 270 the sine is
  // negative, so 向左 gets -1.
  const bool level = phi == 0 || phi == 180;
  const std::int16_t rightward = phi == 0 ? 1 : -1;   // cos φ of a level member
  const std::int16_t rising = phi > 0 && phi < 180 ? 1 : -1;  // sign of sin φ, φ in (-90, 270]
  if (kind == kAxial) {
    // Along the member, node 1 towards node 2: (cos φ, sin φ).
    return level ? pair("向右", "向左", rightward) : pair("向上", "向下", rising);
  }
  // Across the member, along its +y normal (-sin φ, cos φ).
  return level ? pair("向上", "向下", rightward) : pair("向左", "向右", rising);
}

std::optional<std::int16_t> SignOf(const DirectionList& list, std::string_view text) {
  for (const DirectionWord& w : list)
    if (text == w.text) return w.sign;
  return std::nullopt;
}

const char* WordFor(const DirectionList& list, double value) {
  // A value of exactly 0 counts as negative and shows the - word.
  const std::int16_t want = value > 0 ? 1 : -1;
  return list[0].sign == want ? list[0].text : list[1].text;
}

}  // namespace frame
