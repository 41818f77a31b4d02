/*
 * Judges every box of a BeamProblem before its text is stored, and judges the whole problem before
 * solving. A Box names one value by field, segment, load and index. BoxRefusal copies the problem
 * into a candidate, puts the new text in its place and runs the number rule, then the field's own
 * rule against the other values. Enter stores the text only when nothing is refused. Load records
 * place all their texts first and then judge each box. ProblemRefusal walks every box again for a
 * problem given whole, and SolveRefusal adds the checks that every needed box is filled, that
 * there is a load and, for design and allowed load, that the moment does not vanish.
 */
#include "topics/beam/beam_rules.h"

#include <functional>

#include "platform/numtext.h"
#include "topics/beam/beam_exact.h"
#include "topics/beam/beam_statics.h"

namespace beam {

namespace {

// Any kind other than point and distributed is a couple.
const char* KindWord(LoadKind kind) {
  switch (kind) {
    case LoadKind::kPoint: return "集中力";
    case LoadKind::kDistributed: return "分布载荷";
    default: return "力偶";
  }
}

// Only load fields are meant here; every field not listed, the length included, maps to couples.
// BoxExists calls this only after the length and section fields are handled.
LoadKind KindOf(Field f) {
  switch (f) {
    case Field::kPointPosition:
    case Field::kPointValue: return LoadKind::kPoint;
    case Field::kDistributedStart:
    case Field::kDistributedLength:
    case Field::kDistributedIntensity: return LoadKind::kDistributed;
    default: return LoadKind::kCouple;
  }
}

// Everything except the length, the two allowed stresses, the sizes and the ratios counts as a
// load box. SolveRefusal uses this to see whether any load exists.
bool IsLoadField(Field f) {
  return f != Field::kLength && f != Field::kAllowedTension && f != Field::kAllowedCompression && f != Field::kSize &&
         f != Field::kRatio;
}

// The name followed by its rule; a blank between a symbol and the words.
std::string Say(const std::string& name, const std::string& rule) {
  // For example, "许用拉应力 [σ+]" ends in ']', so the message reads "许用拉应力 [σ+] 应为正数！". A name ending
  // in a Chinese character is joined with no blank, and an empty name counts as ending in a blank.
  const char last = name.empty() ? ' ' : name.back();
  const bool ascii = (last >= '0' && last <= '9') || (last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z') ||
                     last == ']';
  return name + (ascii ? " " : "") + rule;
}

// The exact number of an entered value (the rules took it before).
std::optional<Decimal> Exact(const Typed& v) {
  // A box not filled in has no number, so every rule built on this skips it until it is entered.
  if (!v.entered()) return std::nullopt;
  return Decimal::Parse(v.text);
}

// The single the solver reads for a value in its units (10^power of the
// typed unit).
float Single(const Decimal& d, int power) { return d.Scaled(power).Single().value_or(0); }

// The decimal power from the box's unit to the solver's.
int SolverPower(Field f) {
  // Lengths and positions are metres both in the box and for the solver, so their power is 0. A
  // size of 100 mm goes to the solver as 100 × 10^-3 = 0.1 m.
  switch (f) {
    case Field::kPointValue:
    case Field::kDistributedIntensity:
    case Field::kCoupleMoment: return kForceToSolver;
    case Field::kAllowedTension:
    case Field::kAllowedCompression: return kStressToSolver;
    case Field::kSize: return kSizeToSolver;
    default: return 0;
  }
}

// A candidate: `p` with `text` in `box`.
struct Candidate {
  // A full copy, so the rules can see the new text alongside the other values without touching the
  // caller's problem. The value is set by NumberRule before any field rule reads it.
  BeamProblem p;
  Box box;
  Decimal value;
  std::string name;
};

// Whether a text is one number; a number beyond double range is none.
bool IsNumber(const std::string& text) {
  // platform::IsNumber throws for a number beyond double range, and that case is reported here as
  // no number.
  try {
    return platform::IsNumber(text);
  } catch (const std::exception&) {
    return false;
  }
}

// A text is a number within single range as the solver reads it.
Refusal NumberRule(const std::string& name, const std::string& text, int power, Decimal& value) {
  // Each too-large case gets the same message: the double-range exception, a number Decimal cannot
  // parse, and a value that fails to fit a single after scaling to solver units. For example, 1e36
  // kN scales to 1e39 N, which is past the largest float, so it is refused. The value is written
  // only on success.
  bool number = false;
  try {
    number = platform::IsNumber(text);
  } catch (const std::exception&) {
    return Say(name, "数值太大！");  // beyond double range
  }
  const std::optional<Decimal> d = number ? Decimal::Parse(text) : std::nullopt;
  if (!d) return number ? Say(name, "数值太大！") : Say(name, "应为数值！");
  if (!platform::FitsSingle(d->Scaled(power).ToDouble()) || !d->Scaled(power).Single()) return Say(name, "数值太大！");
  value = *d;
  return std::nullopt;
}

// Messages quote the length as the student typed it, not a reformatted number.
std::string LengthText(const Segment& s) { return s.length.text; }

// The farthest place a segment's loads reach: its positions and the ends of
// its distributed loads.
std::optional<Decimal> Reach(const Segment& s) {
  // A distributed load reaches its start plus its length, or only its start while the length is
  // not yet entered. For the example beam, the point at 1.8 and the load from 2.5 over 2.5 give a
  // reach of 5. Nothing entered gives no reach.
  std::optional<Decimal> far;
  auto take = [&](const std::optional<Decimal>& v) {
    if (v && (!far || *v > *far)) far = v;
  };
  for (const PointLoad& l : s.points) take(Exact(l.Y));
  for (const Couple& l : s.couples) take(Exact(l.S));
  for (const DistributedLoad& l : s.distributed) {
    const std::optional<Decimal> o = Exact(l.O), k = Exact(l.K);
    take(o && k ? std::optional<Decimal>(*o + *k) : o);
  }
  return far;
}

Refusal LengthRule(const Candidate& c) {
  // Positivity is tested on the single the solver reads, so a length that rounds to 0 is refused.
  // The reach comparison is exact. In the example, entering 4 for a 5 m reach is refused.
  const Segment& s = c.p.segments[static_cast<size_t>(c.box.segment)];
  if (!(Single(c.value, 0) > 0)) return Say(c.name, "应为正数！");
  const std::optional<Decimal> far = Reach(s);
  if (far && *far > c.value) return Say(c.name, "应不小于其上载荷所及的 " + far->Text() + " m！");
  return std::nullopt;
}

// A position from 0 to the segment's length (or at least 0 while the length
// is not entered).
Refusal PositionRule(const Candidate& c) {
  // Both ends count as inside: with a length of 4, positions 0 and 4 pass and 4.5 is refused.
  const Segment& s = c.p.segments[static_cast<size_t>(c.box.segment)];
  const std::optional<Decimal> length = Exact(s.length);
  if (length) {
    if (c.value.Sign() < 0 || c.value > *length) return Say(c.name, "应在 0 ～ " + LengthText(s) + " m 之间！");
  } else if (c.value.Sign() < 0) {
    return Say(c.name, "应不小于零！");
  }
  return std::nullopt;
}

// A distributed load's start plus length within its segment.
Refusal SpreadEndRule(const Candidate& c, const char* other) {
  // Judged only once the start, the load's length and the segment's length are all entered. Ending
  // exactly at the segment's end is allowed. `other` names the partner box in the message.
  const Segment& s = c.p.segments[static_cast<size_t>(c.box.segment)];
  const DistributedLoad& l = s.distributed[static_cast<size_t>(c.box.load)];
  const std::optional<Decimal> o = Exact(l.O), k = Exact(l.K), length = Exact(s.length);
  if (o && k && length && *o + *k > *length)
    return Say(c.name, std::string("与") + other + "之和应不大于 " + LengthText(s) + " m！");
  return std::nullopt;
}

// Two values of a section: `small` < `large` (as the singles the solver
// reads, strictly), or `small` ≤ `large` (exactly) when `equal` is allowed;
// judged once both are entered.
bool Ordered(const Typed& small, const Typed& large, int power, bool equal) {
  // A pair with either value missing passes for now; it is judged again when the other value is
  // entered. The strict test compares singles, so two different decimals that round to the same
  // float count as not smaller.
  const std::optional<Decimal> s = Exact(small), l = Exact(large);
  if (!s || !l) return true;
  return equal ? *s <= *l : Single(*s, power) < Single(*l, power);
}

// The relations of a kind's sizes or ratios, with their messages.
struct Relation {
  // -1 stands for the number 1, which SectionRule supplies as TypedOf("1").
  int small, large;  // places in sizes / ratios; -1: the number 1
  bool equal;
  const char* message;
};

// Places follow SizeNames. For the T section, {1, 0} is a < B and {2, 3} is C < H.
std::vector<Relation> SizeRelations(int kind) {
  switch (kind) {
    case kHollowCircle: return {{1, 0, false, "内径 Di 应小于外径 D0！"}};
    case kBoxSection: return {{1, 0, false, "内宽 b 应小于外宽 B！"}, {3, 2, false, "内高 h 应小于外高 H！"}};
    case kCrossSection: return {{3, 2, true, "h 应不大于 H！"}};
    case kTeeSection: return {{1, 0, false, "腹板宽 a 应小于翼缘宽 B！"}, {2, 3, false, "翼缘厚 C 应小于高 H！"}};
    default: return {};
  }
}

// Places follow RatioNames. For the box section, b/H (1) must be below B/H (0), and h/H (2) below
// 1.
std::vector<Relation> RatioRelations(int kind) {
  switch (kind) {
    case kHollowCircle: return {{0, -1, false, "内外径比 Di/D0 应小于 1！"}};
    case kBoxSection: return {{1, 0, false, "b/H 应小于 B/H！"}, {2, -1, false, "h/H 应小于 1！"}};
    case kCrossSection: return {{2, -1, true, "h/H 应不大于 1！"}};
    case kTeeSection: return {{0, 1, false, "a/H 应小于 B/H！"}, {2, -1, false, "C/H 应小于 1！"}};
    default: return {};
  }
}

// Only the relations that involve the edited place are checked, using the candidate's values,
// where the new text already stands. For example, with B = 200 entered, typing a = 200 fails a <
// B. The relation's message is returned whole, without Say.
Refusal SectionRule(const Candidate& c, bool ratios) {
  const int power = ratios ? 0 : kSizeToSolver;
  if (!(Single(c.value, power) > 0)) return Say(c.name, "应为正数！");
  const std::vector<Typed> values = ratios ? std::vector<Typed>(c.p.ratios.begin(), c.p.ratios.end())
                                           : std::vector<Typed>(c.p.sizes.begin(), c.p.sizes.end());
  const Typed one = TypedOf("1");
  for (const Relation& r : ratios ? RatioRelations(c.p.kind) : SizeRelations(c.p.kind)) {
    if (r.small != c.box.index && r.large != c.box.index) continue;
    const Typed& large = r.large < 0 ? one : values[static_cast<size_t>(r.large)];
    if (!Ordered(values[static_cast<size_t>(r.small)], large, power, r.equal)) return std::string(r.message);
  }
  return std::nullopt;
}

// Every other function that indexes the problem relies on this check, because ValueAt does no
// bounds checks of its own.
bool BoxExists(const BeamProblem& p, const Box& box) {
  switch (box.field) {
    case Field::kAllowedTension:
    case Field::kAllowedCompression: return true;
    case Field::kSize: return box.index >= 0 && box.index < static_cast<int>(SizeNames(p.kind).size());
    case Field::kRatio: return box.index >= 0 && box.index < static_cast<int>(RatioNames(p.kind).size());
    default: break;
  }
  if (box.segment < 0 || box.segment >= static_cast<int>(p.segments.size())) return false;
  if (box.field == Field::kLength) return true;
  const int count = LoadCount(p.segments[static_cast<size_t>(box.segment)], KindOf(box.field));
  return box.load >= 0 && box.load < count;
}

}  // namespace

int LoadCount(const Segment& s, LoadKind kind) {
  switch (kind) {
    case LoadKind::kPoint: return static_cast<int>(s.points.size());
    case LoadKind::kDistributed: return static_cast<int>(s.distributed.size());
    default: return static_cast<int>(s.couples.size());
  }
}

// Reuses the non-const overload. The result goes back out as a const reference, so nothing is
// written through it.
const Typed& ValueAt(const BeamProblem& p, const Box& box) { return ValueAt(const_cast<BeamProblem&>(p), box); }

// The caller must have checked the box with BoxExists. Any field not listed earlier, kLength
// included, lands on the segment's length.
Typed& ValueAt(BeamProblem& p, const Box& box) {
  switch (box.field) {
    case Field::kAllowedTension: return p.allowed_tension;
    case Field::kAllowedCompression: return p.allowed_compression;
    case Field::kSize: return p.sizes[static_cast<size_t>(box.index)];
    case Field::kRatio: return p.ratios[static_cast<size_t>(box.index)];
    default: break;
  }
  Segment& s = p.segments[static_cast<size_t>(box.segment)];
  const auto l = static_cast<size_t>(box.load);
  switch (box.field) {
    case Field::kPointPosition: return s.points[l].Y;
    case Field::kPointValue: return s.points[l].P;
    case Field::kDistributedStart: return s.distributed[l].O;
    case Field::kDistributedLength: return s.distributed[l].K;
    case Field::kDistributedIntensity: return s.distributed[l].Q;
    case Field::kCouplePosition: return s.couples[l].S;
    case Field::kCoupleMoment: return s.couples[l].U;
    default: return s.length;
  }
}

// For example, the value of the first point load on the overhang of type 4 is "右外伸段第1个集中力的大小". On
// a one-segment beam the segment name is left out: "第1个集中力的大小". A box that does not exist gets "".
std::string BoxName(const BeamProblem& p, const Box& box) {
  if (!BoxExists(p, box)) return "";
  switch (box.field) {
    case Field::kAllowedTension: return "许用拉应力 [σ+]";
    case Field::kAllowedCompression: return "许用压应力 [σ−]";
    case Field::kSize:
    case Field::kRatio: {
      const std::vector<Quantity> q = box.field == Field::kSize ? SizeNames(p.kind) : RatioNames(p.kind);
      const Quantity& v = q[static_cast<size_t>(box.index)];
      return std::string(v.name) + " " + v.symbol;
    }
    default: break;
  }
  const bool several = SegmentCount(p.type) > 1;
  const std::string segment = SegmentName(p.type, box.segment);
  if (box.field == Field::kLength) return several ? segment + "长度" : "梁长";
  const char* part = "";
  switch (box.field) {
    case Field::kPointPosition:
    case Field::kCouplePosition: part = "位置"; break;
    case Field::kPointValue: part = "大小"; break;
    case Field::kDistributedStart: part = "起点"; break;
    case Field::kDistributedLength: part = "长度"; break;
    case Field::kDistributedIntensity: part = "集度"; break;
    default: part = "力偶矩"; break;
  }
  return (several ? segment : "") + "第" + std::to_string(box.load + 1) + "个" + KindWord(KindOf(box.field)) + "的" +
         part;
}

// Judges without changing p. An empty text clears the box and is accepted, so boxes may stay
// unfilled until solving. The number rule runs first so c.value is set. The text goes into the
// candidate before the field rule, because rules such as SpreadEndRule read it from there.
Refusal BoxRefusal(const BeamProblem& p, const Box& box, std::string_view text) {
  if (!BoxExists(p, box)) return "没有这个输入项！";
  Candidate c{p, box, {}, BoxName(p, box)};
  const std::string typed(platform::Trim(text));
  if (typed.empty()) {
    ValueAt(c.p, box) = Typed{};
    return std::nullopt;
  }
  if (Refusal r = NumberRule(c.name, typed, SolverPower(box.field), c.value))
    return r;
  ValueAt(c.p, box) = TypedOf(typed);
  switch (box.field) {
    case Field::kLength: return LengthRule(c);
    case Field::kPointPosition:
    case Field::kCouplePosition: return PositionRule(c);
    case Field::kDistributedStart: {
      if (Refusal r = PositionRule(c)) return r;
      return SpreadEndRule(c, "长度");
    }
    case Field::kDistributedLength:
      if (!(Single(c.value, 0) > 0)) return Say(c.name, "应为正数！");
      return SpreadEndRule(c, "起点");
    case Field::kAllowedTension:
    case Field::kAllowedCompression:
      if (!(Single(c.value, kStressToSolver) > 0)) return Say(c.name, "应为正数！");
      return std::nullopt;
    case Field::kSize: return SectionRule(c, false);
    case Field::kRatio: return SectionRule(c, true);
    default: return std::nullopt;  // a load's value: any number
  }
}

// Stores exactly what TypedOf would give for the trimmed text, only after BoxRefusal passes.
Refusal Enter(BeamProblem& p, const Box& box, std::string_view text) {
  if (Refusal r = BoxRefusal(p, box, text)) return r;
  const std::string typed(platform::Trim(text));
  ValueAt(p, box) = typed.empty() ? Typed{} : TypedOf(typed);
  return std::nullopt;
}

namespace {

// The order a record's texts must come in, which ForEachBox also follows.
std::vector<Field> RecordFields(LoadKind kind) {
  switch (kind) {
    case LoadKind::kPoint: return {Field::kPointPosition, Field::kPointValue};
    case LoadKind::kDistributed:
      return {Field::kDistributedStart, Field::kDistributedLength, Field::kDistributedIntensity};
    default: return {Field::kCouplePosition, Field::kCoupleMoment};
  }
}

void AppendLoad(Segment& s, LoadKind kind) {
  switch (kind) {
    case LoadKind::kPoint: s.points.emplace_back(); break;
    case LoadKind::kDistributed: s.distributed.emplace_back(); break;
    default: s.couples.emplace_back(); break;
  }
}

// The candidate with the record's texts in place, or the first refusal.
Refusal LoadCandidate(BeamProblem& c, int segment, LoadKind kind, int index, const std::vector<std::string>& texts,
                      int* refused_at) {
  // Index == count means a new load, appended only if the segment has room. Works on the caller's
  // copy, so a refused record leaves nothing behind.
  if (refused_at) *refused_at = -1;
  if (segment < 0 || segment >= static_cast<int>(c.segments.size())) return "没有这个梁段！";
  Segment& s = c.segments[static_cast<size_t>(segment)];
  const int count = LoadCount(s, kind);
  if (index < 0 || index > count) return "没有这个载荷！";
  if (index == count) {
    if (Refusal r = AddLoadRefusal(c, segment, kind)) return r;
    AppendLoad(s, kind);
  }
  const std::vector<Field> fields = RecordFields(kind);
  if (texts.size() != fields.size()) return "载荷数据不全！";
  // Every new text in place first, then each box judged with the others.
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::string typed(platform::Trim(texts[i]));
    Typed& v = ValueAt(c, {fields[i], segment, index});
    v = Typed{};
    if (IsNumber(typed)) v = TypedOf(typed);
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    const Box box{fields[i], segment, index};
    if (Refusal r = BoxRefusal(c, box, texts[i])) {
      if (refused_at) *refused_at = static_cast<int>(i);
      return r;
    }
  }
  return std::nullopt;
}

}  // namespace

Refusal LoadRefusal(const BeamProblem& p, int segment, LoadKind kind, int index, const std::vector<std::string>& texts,
                    int* refused_at) {
  // Works on a copy, so p is never changed.
  BeamProblem c = p;
  return LoadCandidate(c, segment, kind, index, texts, refused_at);
}

Refusal EnterLoad(BeamProblem& p, int segment, LoadKind kind, int index, const std::vector<std::string>& texts,
                  int* refused_at) {
  // The record reaches p only when every box passes, so p never holds a record that is only partly
  // judged.
  BeamProblem c = p;
  if (Refusal r = LoadCandidate(c, segment, kind, index, texts, refused_at)) return r;
  p = std::move(c);
  return std::nullopt;
}

// A segment may hold at most kMaxLoadsPerKind (10) loads of each kind. A one-segment beam is
// called "梁" in the message.
Refusal AddLoadRefusal(const BeamProblem& p, int segment, LoadKind kind) {
  if (segment < 0 || segment >= static_cast<int>(p.segments.size())) return "没有这个梁段！";
  if (LoadCount(p.segments[static_cast<size_t>(segment)], kind) < kMaxLoadsPerKind) return std::nullopt;
  const std::string where = SegmentCount(p.type) > 1 ? SegmentName(p.type, segment) : "梁";
  return where + "上的" + KindWord(kind) + "已有 " + std::to_string(kMaxLoadsPerKind) + " 个，不能再加！";
}

// An index outside the list deletes nothing. Loads after the deleted one move down by one place.
void DeleteLoad(BeamProblem& p, int segment, LoadKind kind, int index) {
  Segment& s = p.segments[static_cast<size_t>(segment)];
  auto erase = [index](auto& list) {
    if (index >= 0 && index < static_cast<int>(list.size())) list.erase(list.begin() + index);
  };
  switch (kind) {
    case LoadKind::kPoint: erase(s.points); break;
    case LoadKind::kDistributed: erase(s.distributed); break;
    default: erase(s.couples); break;
  }
}

namespace {

// Every box of the problem in the order the boxes stand: each segment's
// length then its loads, or (`loads_first`) its loads then its length, so
// that a load off its segment is named by the load.
void ForEachBox(const BeamProblem& p, bool loads_first, const std::function<bool(const Box&)>& f) {
  // A false from f stops the whole walk. Size and ratio boxes pass segment and load 0 and are
  // visited whatever the task.
  for (int g = 0; g < static_cast<int>(p.segments.size()); ++g) {
    if (!loads_first && !f({Field::kLength, g})) return;
    const Segment& s = p.segments[static_cast<size_t>(g)];
    for (LoadKind kind : kLoadKinds)
      for (int i = 0; i < LoadCount(s, kind); ++i)
        for (Field field : RecordFields(kind))
          if (!f({field, g, i})) return;
    if (loads_first && !f({Field::kLength, g})) return;
  }
  if (!f({Field::kAllowedTension})) return;
  if (!f({Field::kAllowedCompression})) return;
  for (int i = 0; i < static_cast<int>(SizeNames(p.kind).size()); ++i)
    if (!f({Field::kSize, 0, 0, i})) return;
  for (int i = 0; i < static_cast<int>(RatioNames(p.kind).size()); ++i)
    if (!f({Field::kRatio, 0, 0, i})) return;
}

}  // namespace

// The structural checks come first so that ValueAt and BoxExists see a consistent problem. Each
// box is then judged on its own stored text, and its value must equal what TypedOf gives for that
// text. Loads are walked before lengths, so a load past its segment's end is refused at the load's
// box, not the length's.
Refusal ProblemRefusal(const BeamProblem& p) {
  if (SegmentCount(p.type) == 0) return "梁的类型有误！";
  if (static_cast<int>(p.segments.size()) != SegmentCount(p.type)) return "梁段数与梁的类型不符！";
  if (p.task < kCheck || p.task > kAllowedLoad) return "计算类型有误！";
  if (p.kind < 1 || p.kind > kSectionKinds) return "截面类型有误！";
  if (p.ibeam_row < 1 || p.ibeam_row > IBeamRows()) return "工字钢型号有误！";
  for (int g = 0; g < static_cast<int>(p.segments.size()); ++g)
    for (LoadKind kind : kLoadKinds)
      if (LoadCount(p.segments[static_cast<size_t>(g)], kind) > kMaxLoadsPerKind) {
        const std::string where = SegmentCount(p.type) > 1 ? SegmentName(p.type, g) : "梁";
        return where + "上的" + KindWord(kind) + "多于 " + std::to_string(kMaxLoadsPerKind) + " 个！";
      }
  // Places past the kind's names must be empty, as SetKind leaves them.
  for (size_t i = SizeNames(p.kind).size(); i < p.sizes.size(); ++i)
    if (p.sizes[i].entered()) return "截面尺寸多于截面类型所需！";
  for (size_t i = RatioNames(p.kind).size(); i < p.ratios.size(); ++i)
    if (p.ratios[i].entered()) return "设计比值多于截面类型所需！";
  Refusal refusal;
  ForEachBox(p, true, [&](const Box& box) {
    const Typed& v = ValueAt(p, box);
    refusal = BoxRefusal(p, box, v.text);
    if (!refusal && v.entered() && !(v == TypedOf(v.text))) refusal = BoxName(p, box) + "有误！";
    return !refusal;
  });
  return refusal;
}

// Sizes are needed for the check and the allowed load, and ratios for the design. The first empty
// box in standing order is named. A problem with no load box at all is refused. For design and
// allowed load, a beam whose moment vanishes everywhere is refused too, unless the exact statics
// overflow.
Refusal SolveRefusal(const BeamProblem& p) {
  if (Refusal r = ProblemRefusal(p)) return r;
  const bool sizes = p.task != kDesign;
  Refusal missing;
  bool loaded = false;
  ForEachBox(p, false, [&](const Box& box) {
    if (box.field == Field::kSize && !sizes) return true;
    if (box.field == Field::kRatio && sizes) return true;
    if (IsLoadField(box.field)) loaded = true;
    if (!ValueAt(p, box).entered()) missing = "请输入" + BoxName(p, box) + "！";
    return !missing;
  });
  if (missing) return missing;
  if (!loaded) return std::string(kNoLoads);
  if (p.task != kCheck) {
    try {
      if (MomentVanishes(ExactBeamOf(p))) return std::string(kNoMoment);
    } catch (const Overflow&) {
      // Too long to carry exactly: the solver judges.
    }
  }
  return std::nullopt;
}

}  // namespace beam
