/*
 * Turns typed text into Typed values and gives each beam type its segment count and span index.
 * SetType keeps the segment list in step with the type, and SetKind empties the section values
 * when the kind changes. It supplies the names the forms and messages show, reads the solver's
 * rolled I-beam table by row, and builds the example problems from literal texts through the same
 * TypedOf the entry boxes use.
 */
#include "topics/beam/beam_problem.h"

#include <initializer_list>

#include "platform/numtext.h"
#include "solvers/KR261/ibeam_table.h"
#include "topics/beam/beam_exact.h"

namespace beam {

// The trimmed text is what gets kept, so two entries differing only in blanks give equal Typed
// values.
Typed TypedOf(std::string_view text) {
  text = platform::Trim(text);
  return {std::string(text), platform::Val(text)};
}

// Relies on the type constants rising in segment count. For example, type 4 is above
// kSimplySupported (3) but not above kLeftOverhang (5), so it has 2 segments.
int SegmentCount(int type) {
  if (type < 1 || type > kBeamTypes) return 0;
  return type <= kSimplySupported ? 1 : type <= kLeftOverhang ? 2 : 3;
}

// With a right overhang the span comes first (index 0). With a left overhang, or overhangs at both
// ends, the left overhang comes first, so the span is index 1. A type outside these cases,
// cantilevers included, gives -1.
int SpanSegment(int type) {
  switch (type) {
    case kSimplySupported:
    case kRightOverhang: return 0;
    case kLeftOverhang:
    case kBothOverhangs: return 1;
    default: return -1;
  }
}

// Since SegmentCount gives 0 for a type outside 1 to 6, such a type leaves no segments at all.
void SetType(BeamProblem& p, int type) {
  p.type = type;
  p.segments.resize(static_cast<size_t>(SegmentCount(type)));
}

// Emptying both arrays keeps the rule that places past the new kind's names are empty, which
// ProblemRefusal checks. Without it, a kind with fewer sizes could keep stale values there.
void SetKind(BeamProblem& p, int kind) {
  p.kind = kind;
  p.sizes = {};
  p.ratios = {};
}

const char* TypeName(int type) {
  switch (type) {
    case kFixedLeft: return "悬臂梁（左端固定）";
    case kFixedRight: return "悬臂梁（右端固定）";
    case kSimplySupported: return "简支梁";
    case kRightOverhang: return "右端外伸梁";
    case kLeftOverhang: return "左端外伸梁";
    case kBothOverhangs: return "两端外伸梁";
    default: return "";
  }
}

const char* TaskName(int task) {
  switch (task) {
    case kCheck: return "强度校核";
    case kDesign: return "截面设计";
    case kAllowedLoad: return "许可载荷";
    default: return "";
  }
}

const char* KindName(int kind) {
  switch (kind) {
    case kRectangle: return "矩形";
    case kSolidCircle: return "实心圆";
    case kIBeam: return "工字钢";
    case kHollowCircle: return "空心圆";
    case kBoxSection: return "组合截面（B×H 减 b×h，箱形）";
    case kCrossSection: return "组合截面（B×H 加 b×h）";
    case kTeeSection: return "T形截面";
    default: return "";
  }
}

const char* SegmentName(int type, int segment) {
  switch (type) {
    case kRightOverhang: return segment == 0 ? "跨段" : "右外伸段";
    case kLeftOverhang: return segment == 0 ? "左外伸段" : "跨段";
    case kBothOverhangs: return segment == 0 ? "左外伸段" : segment == 1 ? "跨段" : "右外伸段";
    default: return "梁";
  }
}

// For example, type 4 segment 1 gives "L2", and a simply supported beam gives "L".
std::string LengthSymbol(int type, int segment) {
  return SegmentCount(type) == 1 ? "L" : "L" + std::to_string(segment + 1);
}

std::vector<Quantity> SizeNames(int kind) {
  switch (kind) {
    case kRectangle: return {{"B", "宽", "mm"}, {"H", "高", "mm"}};
    case kSolidCircle: return {{"D", "直径", "mm"}};
    case kHollowCircle: return {{"D0", "外径", "mm"}, {"Di", "内径", "mm"}};
    case kBoxSection: return {{"B", "外宽", "mm"}, {"b", "内宽", "mm"}, {"H", "外高", "mm"}, {"h", "内高", "mm"}};
    case kCrossSection: return {{"B", "宽", "mm"}, {"b", "宽", "mm"}, {"H", "高", "mm"}, {"h", "高", "mm"}};
    case kTeeSection: return {{"B", "翼缘宽", "mm"}, {"a", "腹板宽", "mm"}, {"C", "翼缘厚", "mm"}, {"H", "高", "mm"}};
    default: return {};
  }
}

std::vector<Quantity> RatioNames(int kind) {
  switch (kind) {
    case kRectangle: return {{"H/B", "高宽比", ""}};
    case kHollowCircle: return {{"Di/D0", "内外径比", ""}};
    case kBoxSection:
    case kCrossSection: return {{"B/H", "宽高比", ""}, {"b/H", "宽高比", ""}, {"h/H", "高度比", ""}};
    case kTeeSection: return {{"a/H", "腹板宽高比", ""}, {"B/H", "翼缘宽高比", ""}, {"C/H", "翼缘厚高比", ""}};
    default: return {};
  }
}

// The Decimal subtraction is exact, so no binary rounding shows in the text. With sizes B = 200
// and a = 40 the result is the text of 160. With ratios B/H = 1 and a/H = 0.2 it is the text of
// 0.8.
std::string DerivedTeeText(const BeamProblem& p, bool ratios) {
  if (p.kind != kTeeSection) return "";
  // Sizes B, a, C, H; ratios a/H, B/H, C/H.
  const Typed& whole = ratios ? p.ratios[1] : p.sizes[0];
  const Typed& web = ratios ? p.ratios[0] : p.sizes[1];
  const std::optional<Decimal> w = Decimal::Parse(whole.text), a = Decimal::Parse(web.text);
  if (!w || !a) return "";
  return (*w - *a).Text();
}

int IBeamRows() { return kr261::kIBeamRows; }

// The table's names carry trailing blanks. Stripping them lets IBeamRowOf match the names the
// forms show.
std::string IBeamName(int row) {
  const kr261::IBeamSize* size = kr261::ibeam_size(row);
  if (size == nullptr) return "";
  std::string name = size->name;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// Rows outside the table give 0, not an error.
double IBeamWx(int row) {
  const kr261::IBeamSize* size = kr261::ibeam_size(row);
  return size == nullptr ? 0 : size->wx;
}

// A linear search from row 1 on the stripped names, so a name that appears twice resolves to its
// first row.
int IBeamRowOf(std::string_view name) {
  for (int row = 1; row <= IBeamRows(); ++row)
    if (IBeamName(row) == name) return row;
  return 0;
}

namespace {

// Loads are built through TypedOf, so the examples hold exactly what entering those texts in the
// boxes would store.
PointLoad Point(const char* y, const char* p) { return {TypedOf(y), TypedOf(p)}; }
DistributedLoad Spread(const char* o, const char* k, const char* q) { return {TypedOf(o), TypedOf(k), TypedOf(q)}; }

// Places are filled from 0 in order. The caller must give no more texts than the arrays hold (4
// sizes, 3 ratios). Later places stay as SetKind emptied them.
void Sizes(BeamProblem& p, std::initializer_list<const char*> texts) {
  size_t i = 0;
  for (const char* t : texts) p.sizes[i++] = TypedOf(t);
}
void Ratios(BeamProblem& p, std::initializer_list<const char*> texts) {
  size_t i = 0;
  for (const char* t : texts) p.ratios[i++] = TypedOf(t);
}

}  // namespace

// SetType must come before segments[0] is taken, and SetKind before Sizes and Ratios, because
// SetKind empties them. The distributed load starts at 2.5 and runs 2.5, so it ends at exactly the
// 5 m length.
BeamProblem ExampleBeam() {
  // A simply supported beam: 30 kN at 1.8 m, 12 kN/m over the last 2.5 m;
  // a rectangle 100 × 200 mm, [σ] = 100 MPa.
  BeamProblem p;
  SetType(p, kSimplySupported);
  Segment& s = p.segments[0];
  s.length = TypedOf("5");
  s.points = {Point("1.8", "30")};
  s.distributed = {Spread("2.5", "2.5", "12")};
  p.task = kCheck;
  p.allowed_tension = TypedOf("100");
  p.allowed_compression = TypedOf("100");
  SetKind(p, kRectangle);
  Sizes(p, {"100", "200"});
  Ratios(p, {"2"});
  return p;
}

// A task other than kDesign or kAllowedLoad falls through to ExampleBeam, the check example.
BeamProblem TaskExample(int task) {
  if (task == kDesign) {
    // A span with a right overhang: 10 kN/m over the span, 20 kN at the
    // overhang's end; the rolled I-beam for [σ] = 160 MPa.
    BeamProblem p;
    SetType(p, kRightOverhang);
    p.segments[0].length = TypedOf("4");
    p.segments[0].distributed = {Spread("0", "4", "10")};
    p.segments[1].length = TypedOf("1.5");
    p.segments[1].points = {Point("1.5", "20")};
    p.task = kDesign;
    p.allowed_tension = TypedOf("160");
    p.allowed_compression = TypedOf("160");
    // No sizes or ratios follow, because the I-beam kind has none; its section is the kept
    // ibeam_row.
    SetKind(p, kIBeam);
    return p;
  }
  if (task == kAllowedLoad) {
    // A cast-iron T beam on a span with a left overhang: its allowed load
    // factor with [σ+] = 30 MPa, [σ−] = 90 MPa.
    BeamProblem p;
    SetType(p, kLeftOverhang);
    p.segments[0].length = TypedOf("1");
    // Position 0 on a left overhang is the beam's free left end.
    p.segments[0].points = {Point("0", "8")};
    p.segments[1].length = TypedOf("3");
    p.segments[1].points = {Point("1.2", "20")};
    p.task = kAllowedLoad;
    p.allowed_tension = TypedOf("30");
    p.allowed_compression = TypedOf("90");
    SetKind(p, kTeeSection);
    // The ratios match these sizes (40/200 = 0.2, 200/200 = 1). The derived outstanding flange b
    // is 200 − 40 = 160.
    Sizes(p, {"200", "40", "40", "200"});
    Ratios(p, {"0.2", "1", "0.2"});
    return p;
  }
  return ExampleBeam();
}

}  // namespace beam
