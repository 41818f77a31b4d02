// The editing rules of the node, member and load panels that need no form:
// the limits of the lists, deletions that keep every reference whole, the
// end order of a member, the load kinds by their texts and the direction
// words of a load on its member. Every store here goes through the model's
// change record.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "topics/frame/frame_model.h"

namespace frame {

inline constexpr const char* kNodeListFull = "节点数已达上限";
inline constexpr const char* kMemberListFull = "杆件数已达上限";
inline constexpr const char* kLoadListFull = "载荷数已达上限";
inline constexpr const char* kNodeInUse = "该节点有杆件相连，不能删除";
inline constexpr const char* kNoSuchNode = "无此节点";
inline constexpr const char* kBadMemberEnd = "杆件节点号有误";
inline constexpr const char* kBadValue = "输入值有误";
inline constexpr const char* kChooseLoadKind = "请选择载荷类型";

// Whether a node, member or load can still be added.
inline bool NodeListFull(const FrameModel& m) { return m.NodeCount >= kMaxNodes; }
inline bool MemberListFull(const FrameModel& m) { return m.MemberCount >= kMaxMembers; }
inline bool LoadListFull(const FrameModel& m) { return m.LoadCount >= kMaxLoads; }

// Whether some member has node n as an end.
bool NodeInUse(const FrameModel& m, int n);

// Deletes node n (1..NodeCount) unless a member uses it (false, nothing
// changed). Member ends above n move down with their nodes. CurrentNode is
// left to the caller.
bool DeleteNode(FrameModel& m, int n);

// Deletes member n (1..MemberCount) with the loads on it; the loads of the
// members above follow their member down. CurrentMember steps back as
// PackPoles does; CurrentLoad stays on its load or the last one.
void DeleteMember(FrameModel& m, int n);

// Deletes load n (1..LoadCount); CurrentLoad steps back as PackLoads does.
void DeleteLoad(FrameModel& m, int n);

// The end order of member n, taken when its second node number is entered:
// the ends swap when node 1 lies higher than node 2, otherwise when it lies
// further right. Nothing happens unless both ends name nodes. Turning the
// record after the list (a member being added) is no change of the frame.
void OrderEnds(FrameModel& m, int n);

// A node number typed in the node panel's number list: the leading number cut
// down to a whole number, when it names a node.
std::optional<std::int16_t> NodeNumberOf(const FrameModel& m, std::string_view text);
// A member end typed in the member panel: the leading number rounded (halves
// to even), when it names a node.
std::optional<std::int16_t> MemberEndOf(const FrameModel& m, std::string_view text);
// A support angle typed in the node panel: rounded (halves to even), when it
// fits 16 bits.
std::optional<std::int16_t> SupportAngleOf(std::string_view text);
// A member number typed in the load panel: the leading number rounded (halves
// to even); 0, which names no member, when it does not fit 16 bits. Whether
// it names a member is the calculation's check.
std::int16_t LoadMemberOf(std::string_view text);

// The values the entries take, each as the solver will read it; a problem
// file holding one they refuse is refused as a whole.
// The section type the section list sets: 1 rectangle, 2 circle.
bool SectionTypeOk(double type);
// Young's modulus (GPa) the material panel takes: within single range and
// above 0 as the solver reads it in kN/m² (a single).
bool ModulusOk(double e);
// A load's member as the load panel takes it: a member slot, 1 to 50.
// Whether the member exists is the calculation's check.
bool LoadMemberOk(int member);
// A load's kind as the kind box gives it: 1, 2 or 3.
bool LoadKindOk(int kind);
// A load's value as the load panel takes it: not 0 as the solver reads it
// (a single), so 1E-46 is 0.
bool LoadValueOk(double value);

// The load kinds as the kind box names them.
inline constexpr std::array<const char*, 3> kLoadKindTexts = {"均布力载荷", "集中力载荷", "集中轴力载荷"};
// The kind a text names (blanks around it ignored): 1, 2, 3, or none.
std::optional<std::int16_t> KindOfText(std::string_view text);
// The kind box's text for a kind; empty for any other kind.
std::string KindText(int kind);
// The load table's name of a kind; empty for any other kind.
std::string KindTableText(int kind);

// The direction list of a load of `kind` on member `member`, as the member
// lies: two words, each with the sign of the value it stands for. A
// transverse load (any kind but 3) acts along the member's +y normal when
// positive; an axial load (kind 3) from node 1 towards node 2.
struct DirectionWord {
  const char* text;
  std::int16_t sign;
};
using DirectionList = std::array<DirectionWord, 2>;
DirectionList Directions(const FrameModel& m, int member, int kind);
// The sign a direction text stands for in the list, if it is one of its words.
std::optional<std::int16_t> SignOf(const DirectionList& list, std::string_view text);
// The word the list shows for a stored value: the + word for a value above 0,
// the - word otherwise.
const char* WordFor(const DirectionList& list, double value);

}  // namespace frame
