// The boxes' rules: each box's refusal with its message, the whole candidate
// judged (a length under a load, a load record, a full list), nothing
// half-applied, and the whole-problem checks of 打开 and 求解.
#include "topics/beam/beam_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace beam {
namespace {

// A span of 4.1 m with a right overhang of 1.5 m: a point load at 1.37 and a
// distributed load from 2.2 over 1.6 on the span, a couple on the overhang.
BeamProblem Base() {
  BeamProblem p;
  SetType(p, kRightOverhang);
  EXPECT_EQ(EnterLoad(p, 0, LoadKind::kPoint, 0, {"1.37", "23"}), std::nullopt);
  EXPECT_EQ(EnterLoad(p, 0, LoadKind::kDistributed, 0, {"2.2", "1.6", "7.5"}), std::nullopt);
  EXPECT_EQ(EnterLoad(p, 1, LoadKind::kCouple, 0, {"0.45", "-3"}), std::nullopt);
  // The loads go in before the lengths, so these lengths are judged against them: the span's
  // farthest reach is the distributed load's end, 2.2 + 1.6 = 3.8 ≤ 4.1, and the overhang's is the
  // couple at 0.45 ≤ 1.5.
  EXPECT_EQ(Enter(p, {Field::kLength, 0}, "4.1"), std::nullopt);
  EXPECT_EQ(Enter(p, {Field::kLength, 1}, "1.5"), std::nullopt);
  EXPECT_EQ(Enter(p, {Field::kAllowedTension}, "160"), std::nullopt);
  EXPECT_EQ(Enter(p, {Field::kAllowedCompression}, "160"), std::nullopt);
  return p;
}

// One Enter call to judge: the box and its text, under the section kind whose preset sizes and
// ratios are filled in first.
struct BoxCase {
  int kind;  // section kind for the sizes and ratios
  Box box;
  const char* text;
  const char* message;  // nullptr: taken
};

// Each case starts from Base with its kind's section set and must first pass ProblemRefusal, so a
// refusal can only come from the one box judged. A refused Enter must leave the problem equal to
// its copy, and a taken one must store TypedOf of the text.
TEST(BeamRules, EachBoxRefusesWithItsMessage) {
  // Bounds trace back to Base. The span reaches 3.8 m, so 3.79 is refused and 3.8 is taken. 2.5 +
  // 1.6 and 2.2 + 1.9 both end exactly at 4.1, and one hundredth more passes it. Texts are judged
  // as decimals, so 4.1000000000000000001 is past 4.1 even though a double cannot tell the two
  // apart. 1e-50 and 0.999999999 are judged as the singles they become, 0 and 1, and 1e39 lies
  // past the largest single. The note on 4e35 shows the value times 1000 as the solver reads it.
  const BoxCase cases[] = {
      // Lengths.
      {1, {Field::kLength, 0}, "4.2", nullptr},
      {1, {Field::kLength, 0}, "  ", nullptr},  // not filled in
      {1, {Field::kLength, 0}, "abc", "跨段长度应为数值！"},
      {1, {Field::kLength, 0}, "4.1m", "跨段长度应为数值！"},
      {1, {Field::kLength, 0}, "0", "跨段长度应为正数！"},
      {1, {Field::kLength, 0}, "-2", "跨段长度应为正数！"},
      {1, {Field::kLength, 0}, "1e-50", "跨段长度应为正数！"},  // 0 as the solver's single
      {1, {Field::kLength, 0}, "1e39", "跨段长度数值太大！"},
      {1, {Field::kLength, 0}, "1e400", "跨段长度数值太大！"},
      {1, {Field::kLength, 0}, "3.79", "跨段长度应不小于其上载荷所及的 3.8 m！"},
      {1, {Field::kLength, 0}, "3.8", nullptr},
      {1, {Field::kLength, 1}, "0.4", "右外伸段长度应不小于其上载荷所及的 0.45 m！"},
      // Positions within the segment, exactly as typed.
      {1, {Field::kPointPosition, 0, 0}, "4.1", nullptr},
      {1, {Field::kPointPosition, 0, 0}, "4.1000000000000000001", "跨段第1个集中力的位置应在 0 ～ 4.1 m 之间！"},
      {1, {Field::kPointPosition, 0, 0}, "-0.01", "跨段第1个集中力的位置应在 0 ～ 4.1 m 之间！"},
      {1, {Field::kPointPosition, 0, 0}, "0", nullptr},
      {1, {Field::kCouplePosition, 1, 0}, "1.6", "右外伸段第1个力偶的位置应在 0 ～ 1.5 m 之间！"},
      {1, {Field::kDistributedStart, 0, 0}, "2.5", nullptr},
      {1, {Field::kDistributedStart, 0, 0}, "2.51", "跨段第1个分布载荷的起点与长度之和应不大于 4.1 m！"},
      {1, {Field::kDistributedLength, 0, 0}, "1.9", nullptr},
      {1, {Field::kDistributedLength, 0, 0}, "1.91", "跨段第1个分布载荷的长度与起点之和应不大于 4.1 m！"},
      {1, {Field::kDistributedLength, 0, 0}, "0", "跨段第1个分布载荷的长度应为正数！"},
      // Load values: any number.
      {1, {Field::kPointValue, 0, 0}, "-12.5", nullptr},
      {1, {Field::kPointValue, 0, 0}, "0", nullptr},
      {1, {Field::kPointValue, 0, 0}, "x", "跨段第1个集中力的大小应为数值！"},
      {1, {Field::kPointValue, 0, 0}, "4e35", "跨段第1个集中力的大小数值太大！"},  // 4e38 N
      {1, {Field::kDistributedIntensity, 0, 0}, "1e36", "跨段第1个分布载荷的集度数值太大！"},
      {1, {Field::kCoupleMoment, 1, 0}, "", nullptr},
      {1, {Field::kCoupleMoment, 1, 0}, "1,5", "右外伸段第1个力偶的力偶矩应为数值！"},
      // Allowed stresses.
      {1, {Field::kAllowedTension}, "0", "许用拉应力 [σ+] 应为正数！"},
      {1, {Field::kAllowedCompression}, "-5", "许用压应力 [σ−] 应为正数！"},
      {1, {Field::kAllowedCompression}, "1e33", "许用压应力 [σ−] 数值太大！"},  // 1e39 Pa
      {1, {Field::kAllowedTension}, "1e32", nullptr},
      // Sizes that make a section.
      {1, {Field::kSize, 0, 0, 0}, "80", nullptr},
      {1, {Field::kSize, 0, 0, 1}, "0", "高 H 应为正数！"},
      {2, {Field::kSize, 0, 0, 0}, "1e-44", "直径 D 应为正数！"},  // 1e-47 m
      {4, {Field::kSize, 0, 0, 1}, "120", "内径 Di 应小于外径 D0！"},
      {4, {Field::kSize, 0, 0, 1}, "119.99", nullptr},
      {4, {Field::kSize, 0, 0, 0}, "100", "内径 Di 应小于外径 D0！"},
      {5, {Field::kSize, 0, 0, 1}, "120", "内宽 b 应小于外宽 B！"},
      {5, {Field::kSize, 0, 0, 3}, "200", "内高 h 应小于外高 H！"},
      {6, {Field::kSize, 0, 0, 3}, "200", nullptr},  // h = H
      {6, {Field::kSize, 0, 0, 3}, "200.5", "h 应不大于 H！"},
      {7, {Field::kSize, 0, 0, 1}, "150", "腹板宽 a 应小于翼缘宽 B！"},
      {7, {Field::kSize, 0, 0, 2}, "160", "翼缘厚 C 应小于高 H！"},
      {7, {Field::kSize, 0, 0, 3}, "30", "翼缘厚 C 应小于高 H！"},
      // Ratios that give the design a positive denominator.
      {1, {Field::kRatio, 0, 0, 0}, "-1.5", "高宽比 H/B 应为正数！"},
      {4, {Field::kRatio, 0, 0, 0}, "1", "内外径比 Di/D0 应小于 1！"},
      {4, {Field::kRatio, 0, 0, 0}, "0.999999999", "内外径比 Di/D0 应小于 1！"},  // 1 as a single
      {4, {Field::kRatio, 0, 0, 0}, "0.8", nullptr},
      {5, {Field::kRatio, 0, 0, 1}, "0.6", "b/H 应小于 B/H！"},
      {5, {Field::kRatio, 0, 0, 2}, "1", "h/H 应小于 1！"},
      {6, {Field::kRatio, 0, 0, 2}, "1", nullptr},
      {6, {Field::kRatio, 0, 0, 2}, "1.01", "h/H 应不大于 1！"},
      {7, {Field::kRatio, 0, 0, 0}, "0.9", "a/H 应小于 B/H！"},
      {7, {Field::kRatio, 0, 0, 2}, "1", "C/H 应小于 1！"},
  };
  // Each kind with sizes and ratios that make a section.
  const std::vector<std::vector<const char*>> sizes = {
      {}, {"80", "160"}, {"90"}, {}, {"120", "100"}, {"120", "100", "200", "170"}, {"60", "140", "200", "50"},
      {"150", "30", "30", "160"}};
  // Both tables are indexed by kind, and entry 0 is empty since kind 0 is refused. Most refused
  // cases copy a neighbour's value to hit the boundary: kind 4's Di typed 120 equals D0, and kind
  // 7's a typed 150 equals B, C typed 160 equals H, and H typed 30 equals C. Kind 6 takes h = H =
  // 200 because it allows equality. Among the ratios, kind 5's b/H 0.6 equals B/H and kind 7's a/H
  // 0.9 equals B/H. The notes on 1e-44 and 1e33 give the solver's values: below the smallest
  // single, and past the largest.
  const std::vector<std::vector<const char*>> ratios = {
      {}, {"1.5"}, {}, {}, {"0.7"}, {"0.6", "0.5", "0.85"}, {"0.4", "0.9", "0.3"}, {"0.2", "0.9", "0.2"}};
  for (const BoxCase& c : cases) {
    BeamProblem p = Base();
    // SetKind first, then the preset texts overwrite the leading slots of sizes and ratios
    // directly, without going through the rules.
    SetKind(p, c.kind);
    for (size_t i = 0; i < sizes[size_t(c.kind)].size(); ++i) p.sizes[i] = TypedOf(sizes[size_t(c.kind)][i]);
    for (size_t i = 0; i < ratios[size_t(c.kind)].size(); ++i) p.ratios[i] = TypedOf(ratios[size_t(c.kind)][i]);
    SCOPED_TRACE(BoxName(p, c.box) + " <- \"" + c.text + "\"");
    ASSERT_EQ(ProblemRefusal(p), std::nullopt);
    const BeamProblem before = p;
    const Refusal r = Enter(p, c.box, c.text);
    if (c.message) {
      EXPECT_EQ(r, std::string(c.message));
      EXPECT_EQ(p, before);  // nothing applied
    } else {
      EXPECT_EQ(r, std::nullopt);
      EXPECT_EQ(ValueAt(p, c.box), TypedOf(c.text));
    }
  }
}

// EnterLoad judges a record's boxes in order with the record's other new values in place. Moving
// the distributed load to 0.5 over 3.6 ends at 4.1 and is taken, although the new length with the
// old start 2.2 would end at 5.8. A start of 0.6 ends at 4.2 and is refused at index 0. Index 1 of
// points is a new load because the span has one; couple index 2 is past the count of 1 and is
// refused as the record's, with -1.
TEST(BeamRules, ALoadRecordIsTakenWholeOrNotAtAll) {
  struct Case {
    const char* name;
    int segment;
    LoadKind kind;
    int index;
    std::vector<std::string> texts;
    const char* message;
    int refused_at;
  } cases[] = {
      {"a new point load", 0, LoadKind::kPoint, 1, {"3.95", "4"}, nullptr, -1},
      {"its position refused", 0, LoadKind::kPoint, 1, {"4.2", "4"}, "跨段第2个集中力的位置应在 0 ～ 4.1 m 之间！", 0},
      {"its value refused", 0, LoadKind::kPoint, 1, {"1", "four"}, "跨段第2个集中力的大小应为数值！", 1},
      // Start and length moved together: judged with both new values.
      {"a distributed load moved", 0, LoadKind::kDistributed, 0, {"0.5", "3.6", "7.5"}, nullptr, -1},
      {"moved past the end", 0, LoadKind::kDistributed, 0, {"0.6", "3.6", "7.5"},
       "跨段第1个分布载荷的起点与长度之和应不大于 4.1 m！", 0},
      {"a couple changed", 1, LoadKind::kCouple, 0, {"1.5", "2"}, nullptr, -1},
      {"no such load", 1, LoadKind::kCouple, 2, {"1", "2"}, "没有这个载荷！", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BeamProblem p = Base();
    const BeamProblem before = p;
    // 99 is no index the call can return, so each case shows that EnterLoad wrote refused_at,
    // including -1 on success.
    int at = 99;
    const Refusal r = EnterLoad(p, c.segment, c.kind, c.index, c.texts, &at);
    EXPECT_EQ(at, c.refused_at);
    if (c.message) {
      EXPECT_EQ(r, std::string(c.message));
      EXPECT_EQ(p, before);
    } else {
      EXPECT_EQ(r, std::nullopt);
      // A taken record changes the problem and still leaves it whole under the 打开 check.
      EXPECT_NE(p, before);
      EXPECT_EQ(ProblemRefusal(p), std::nullopt);
    }
  }
}

// Base already has one point load on the span, so indices 1 to kMaxLoadsPerKind − 1 each add a new
// load and fill the list. The limit is per kind, so couples stay open.
TEST(BeamRules, TenLoadsOfAKindPerSegment) {
  BeamProblem p = Base();
  for (int i = 1; i < kMaxLoadsPerKind; ++i)
    ASSERT_EQ(EnterLoad(p, 0, LoadKind::kPoint, i, {"1", "1"}), std::nullopt);
  EXPECT_EQ(AddLoadRefusal(p, 0, LoadKind::kPoint), "跨段上的集中力已有 10 个，不能再加！");
  EXPECT_EQ(AddLoadRefusal(p, 0, LoadKind::kCouple), std::nullopt);
  const BeamProblem full = p;
  int at = 0;
  // A new record on a full list is refused before its boxes are judged: refused_at is -1 and the
  // problem is unchanged.
  EXPECT_EQ(EnterLoad(p, 0, LoadKind::kPoint, kMaxLoadsPerKind, {"1", "1"}, &at),
            "跨段上的集中力已有 10 个，不能再加！");
  EXPECT_EQ(at, -1);
  EXPECT_EQ(p, full);
  // Deleting any one load frees a place again.
  DeleteLoad(p, 0, LoadKind::kPoint, 0);
  EXPECT_EQ(LoadCount(p.segments[0], LoadKind::kPoint), kMaxLoadsPerKind - 1);
  EXPECT_EQ(AddLoadRefusal(p, 0, LoadKind::kPoint), std::nullopt);
}

// Each case spoils one value of Base directly. Setting the type alone keeps two segments, which
// does not match the simply supported type. A span length of 1 is named by the point load at 1.37,
// since a segment's loads are judged before its length. sizes[2] lies past what Base's kind uses.
TEST(BeamRules, ProblemCheckOfOpenJudgesEveryValue) {
  struct Case {
    const char* name;
    void (*spoil)(BeamProblem&);
    const char* message;
  } cases[] = {
      {"type 7", [](BeamProblem& p) { p.type = 7; }, "梁的类型有误！"},
      {"segments of another type", [](BeamProblem& p) { p.type = kSimplySupported; }, "梁段数与梁的类型不符！"},
      {"task 4", [](BeamProblem& p) { p.task = 4; }, "计算类型有误！"},
      {"kind 0", [](BeamProblem& p) { p.kind = 0; }, "截面类型有误！"},
      {"I-beam row 35", [](BeamProblem& p) { p.ibeam_row = 35; }, "工字钢型号有误！"},
      {"eleven couples", [](BeamProblem& p) { p.segments[1].couples.resize(11); }, "右外伸段上的力偶多于 10 个！"},
      {"a load outside", [](BeamProblem& p) { p.segments[1].couples[0].S = TypedOf("2"); },
       "右外伸段第1个力偶的位置应在 0 ～ 1.5 m 之间！"},
      {"a length under a load", [](BeamProblem& p) { p.segments[0].length = TypedOf("1"); },
       "跨段第1个集中力的位置应在 0 ～ 1 m 之间！"},
      {"a text not a number", [](BeamProblem& p) { p.allowed_tension = TypedOf("160MPa"); },
       "许用拉应力 [σ+] 应为数值！"},
      {"a size past the kind's", [](BeamProblem& p) { p.sizes[2] = TypedOf("5"); }, "截面尺寸多于截面类型所需！"},
      {"inner above outer", [](BeamProblem& p) { SetKind(p, kHollowCircle), p.sizes = {TypedOf("80"), TypedOf("90")}; },
       "内径 Di 应小于外径 D0！"},
  };
  // Base itself passes, so every refusal below comes from its spoil.
  ASSERT_EQ(ProblemRefusal(Base()), std::nullopt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BeamProblem p = Base();
    c.spoil(p);
    EXPECT_EQ(ProblemRefusal(p), std::string(c.message));
  }
}

// Base leaves sizes and ratios empty under a check, so 求解 asks for the first missing size. A
// design asks for the ratio instead, and the I-beam kind needs neither. With both a load value and
// a length emptied, the length is asked for first.
TEST(BeamRules, SolveAsksForWhatTheTaskNeeds) {
  BeamProblem p = Base();
  EXPECT_EQ(SolveRefusal(p), "请输入宽 B！");  // a rectangle to check
  p.sizes = {TypedOf("80"), TypedOf("160")};
  EXPECT_EQ(SolveRefusal(p), std::nullopt);
  p.task = kDesign;
  EXPECT_EQ(SolveRefusal(p), "请输入高宽比 H/B！");
  p.ratios[0] = TypedOf("2");
  EXPECT_EQ(SolveRefusal(p), std::nullopt);
  SetKind(p, kIBeam);
  EXPECT_EQ(SolveRefusal(p), std::nullopt);  // the I-beam design needs nothing more
  p.segments[0].points[0].P = Typed{};
  EXPECT_EQ(SolveRefusal(p), "请输入跨段第1个集中力的大小！");
  p.segments[0].length = Typed{};
  EXPECT_EQ(SolveRefusal(p), "请输入跨段长度！");

  // Everything but loads is entered on a default problem, so the missing load is the only thing
  // left to refuse.
  BeamProblem bare;
  bare.segments[0].length = TypedOf("3");
  bare.allowed_tension = bare.allowed_compression = TypedOf("100");
  bare.sizes = {TypedOf("50"), TypedOf("100")};
  EXPECT_EQ(SolveRefusal(bare), std::string(kNoLoads));
}

// Loads on supports or at a clamp go straight into them, and a couple at a clamp is taken by it,
// so no moment arises. For the pair and couple on the beam clamped right, ExactBeam::Moment is 0
// up to 1 m, then 2 − 2(x − 1) = 4 − 2x between 1 and 2 m, then 0 again: not zero everywhere.
TEST(BeamRules, AMomentZeroEverywhereHasNoDesignAndNoAllowedLoad) {
  struct Case {
    const char* name;
    int type;
    std::vector<std::vector<std::vector<const char*>>> points, couples;  // per segment
    bool vanishes;
  } cases[] = {
      {"zero loads", kSimplySupported, {{{"1", "0"}}}, {{}}, true},
      {"a load on a support", kSimplySupported, {{{"0", "5"}, {"3", "2"}}}, {{}}, true},
      {"a couple in the clamp", kFixedLeft, {{}}, {{{"0", "5"}}}, true},
      {"a load at the clamp", kFixedRight, {{{"3", "5"}}}, {{}}, true},
      {"two loads that cancel", kSimplySupported, {{{"1.3", "5"}, {"1.3", "-5"}}}, {{}}, true},
      {"a pair and a couple", kFixedRight, {{{"1", "2"}, {"2", "-2"}}}, {{{"1", "-2"}}}, false},
      {"a load in the span", kSimplySupported, {{{"1", "5"}}}, {{}}, false},
      {"a couple on a span", kSimplySupported, {{}}, {{{"1", "5"}}}, false},
      {"a load on an overhang's support", kRightOverhang, {{}, {{"0", "5"}}}, {{}, {}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BeamProblem p;
    SetType(p, c.type);
    // Every segment is 3 m, so a point at 0 on the overhang sits on the support at 3 m.
    for (auto& s : p.segments) s.length = TypedOf("3");
    for (size_t g = 0; g < p.segments.size(); ++g) {
      for (const auto& l : c.points[g]) p.segments[g].points.push_back({TypedOf(l[0]), TypedOf(l[1])});
      for (const auto& l : c.couples[g]) p.segments[g].couples.push_back({TypedOf(l[0]), TypedOf(l[1])});
    }
    p.allowed_tension = p.allowed_compression = TypedOf("100");
    p.sizes = {TypedOf("50"), TypedOf("100")};
    p.ratios[0] = TypedOf("2");
    // A check goes ahead even with a vanishing moment; only design and allowed load are refused.
    EXPECT_EQ(SolveRefusal(p), std::nullopt);  // a check: the stresses are 0
    for (int task : {kDesign, kAllowedLoad}) {
      p.task = task;
      EXPECT_EQ(SolveRefusal(p), c.vanishes ? Refusal(kNoMoment) : std::nullopt);
    }
  }
}

}  // namespace
}  // namespace beam
