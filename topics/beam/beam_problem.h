// The beam problem of the strength program: the beam type and its segments
// with their loads, the task, the allowed stresses and the section. Every
// value is kept as typed (its text and the number it stands for); the problem
// file writes the texts, the solver's input is made from them exactly. Units
// the student types: lengths and positions m, point loads kN, distributed
// loads kN/m, couples kN·m, section sizes mm, allowed stresses MPa. Signs: P
// and q positive downward, a couple positive counter-clockwise, a moment
// positive when it sags the beam.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace beam {

// A value as typed: its text with the blanks around it dropped, and the number
// it stands for (platform::Val). An empty text is a box not filled in yet.
struct Typed {
  std::string text;
  double value = 0;
  bool entered() const { return !text.empty(); }
  bool operator==(const Typed&) const = default;
};
// The text kept as typed: blanks around it dropped, its number read by Val
// (0 when it is none; a number beyond double range raises RuntimeError 6).
// No rule is applied here; the boxes' rules are in beam_rules.h.
Typed TypedOf(std::string_view text);

// Beam types: 1 cantilever clamped left, 2 cantilever clamped right, 3 simply
// supported, 4 span with a right overhang, 5 left overhang and span, 6 two
// overhangs. Segments from left to right: types 1 to 3 one, 4 and 5 two, 6
// three.
inline constexpr int kFixedLeft = 1;
inline constexpr int kFixedRight = 2;
inline constexpr int kSimplySupported = 3;
inline constexpr int kRightOverhang = 4;
inline constexpr int kLeftOverhang = 5;
inline constexpr int kBothOverhangs = 6;
inline constexpr int kBeamTypes = 6;

// Tasks.
inline constexpr int kCheck = 1;
inline constexpr int kDesign = 2;
inline constexpr int kAllowedLoad = 3;

// Section kinds.
inline constexpr int kRectangle = 1;
inline constexpr int kSolidCircle = 2;
inline constexpr int kIBeam = 3;
inline constexpr int kHollowCircle = 4;
inline constexpr int kBoxSection = 5;    // B×H less b×h
inline constexpr int kCrossSection = 6;  // B×H plus b×h
inline constexpr int kTeeSection = 7;
inline constexpr int kSectionKinds = 7;

// At most this many loads of each kind in a segment.
inline constexpr int kMaxLoadsPerKind = 10;

enum class LoadKind { kPoint, kDistributed, kCouple };
// The kinds in the order the lists and the files give them.
inline constexpr LoadKind kLoadKinds[] = {LoadKind::kPoint, LoadKind::kDistributed, LoadKind::kCouple};

// Loads of a segment, positions in m from the segment's own left end: a left
// overhang's from the beam's free left end, a right overhang's from its
// support.
struct PointLoad {
  Typed Y;  // position, m
  Typed P;  // kN, downward positive
  bool operator==(const PointLoad&) const = default;
};
struct DistributedLoad {
  Typed O;  // start, m
  Typed K;  // length, m (> 0)
  Typed Q;  // intensity, kN/m, downward positive
  bool operator==(const DistributedLoad&) const = default;
};
struct Couple {
  Typed S;  // position, m
  Typed U;  // kN·m, counter-clockwise positive
  bool operator==(const Couple&) const = default;
};

struct Segment {
  Typed length;  // m
  std::vector<PointLoad> points;
  std::vector<DistributedLoad> distributed;
  std::vector<Couple> couples;
  bool operator==(const Segment&) const = default;
};

// The whole problem. segments holds SegmentCount(type) segments (SetType
// keeps it so). sizes and ratios hold the current kind's values in the order
// of SizeNames(kind) and RatioNames(kind); the places past them stay empty.
// The sizes serve the check and the allowed load, the ratios the design.
// Kind 7: the student enters B, a, C, H (ratios a/H, B/H, C/H); the flange's
// two outstanding parts b = B − a (b/H = B/H − a/H) are derived, shown by
// DerivedTeeText, and written to the solver.
struct BeamProblem {
  int type = kSimplySupported;
  std::vector<Segment> segments = std::vector<Segment>(1);
  int task = kCheck;
  Typed allowed_tension;      // [σ+], MPa
  Typed allowed_compression;  // [σ−], MPa
  int kind = kRectangle;
  std::array<Typed, 4> sizes;   // mm
  std::array<Typed, 3> ratios;  // plain numbers
  int ibeam_row = 1;            // 1 to IBeamRows(), kind 3
  bool operator==(const BeamProblem&) const = default;
};

// Segments of a beam type (1, 2 or 3; 0 for a type outside 1 to 6).
int SegmentCount(int type);
// The index (0-based) of the span between two supports, or -1 for a
// cantilever.
int SpanSegment(int type);
// A new type: the segments resized to its count (segments kept from the
// left, new ones empty).
void SetType(BeamProblem& p, int type);
// A new section kind: its sizes and ratios emptied, the I-beam row kept.
void SetKind(BeamProblem& p, int kind);

// Names for the forms and messages.
const char* TypeName(int type);     // "简支梁", ...
const char* TaskName(int task);     // "强度校核", ...
const char* KindName(int kind);     // "矩形", ...
// A segment of a type (0-based): "梁" for a one-segment beam, else "左外伸段",
// "跨段", "右外伸段".
const char* SegmentName(int type, int segment);
// The symbol of a segment's length: "L" for one segment, else "L1", "L2", "L3".
std::string LengthSymbol(int type, int segment);

// A size or ratio of a section kind: its symbol, its name and its unit (empty
// for a ratio).
struct Quantity {
  const char* symbol;  // "B", "D0", "H/B"
  const char* name;    // "宽", "外径", "高宽比"
  const char* unit;    // "mm" or ""
};
// The sizes a kind takes for the check and the allowed load (none for the
// I-beam, which is a row of the table), and the ratios it takes for the
// design (none for kinds 2 and 3).
std::vector<Quantity> SizeNames(int kind);
std::vector<Quantity> RatioNames(int kind);
// Kind 7's derived b = B − a (sizes) or b/H = B/H − a/H (ratios) as an exact
// decimal text, or "" while its two values are not both entered numbers.
std::string DerivedTeeText(const BeamProblem& p, bool ratios);

// Units: what the student types, and what the solver takes.
inline constexpr const char* kLengthUnit = "m";
inline constexpr const char* kForceUnit = "kN";
inline constexpr const char* kIntensityUnit = "kN/m";
inline constexpr const char* kMomentUnit = "kN·m";
inline constexpr const char* kSizeUnit = "mm";
inline constexpr const char* kStressUnit = "MPa";
inline constexpr int kForceToSolver = 3;   // kN to N: decimal exponent +3
inline constexpr int kSizeToSolver = -3;   // mm to m
inline constexpr int kStressToSolver = 6;  // MPa to Pa

// The rolled I-beam sizes (the solver's own table): rows 1 to IBeamRows(),
// rising in Wx.
int IBeamRows();
std::string IBeamName(int row);  // "12B" (blanks dropped); "" outside the table
double IBeamWx(int row);         // cm³, as the table holds it (a single)
// The row of a name IBeamName gives, or 0.
int IBeamRowOf(std::string_view name);

// The beam of the first opening: a simply supported textbook beam with a point
// load and a distributed load, a rectangle to check; 求解 answers at once.
BeamProblem ExampleBeam();
// An example for each task (kCheck, kDesign, kAllowedLoad), for the help.
BeamProblem TaskExample(int task);

}  // namespace beam
