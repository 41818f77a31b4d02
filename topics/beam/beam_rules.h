// The rules of every box of the beam problem, one place for the boxes, for
// 打开 (every value of a file) and for 求解. A rule judges the whole candidate
// change: the problem as it would stand with the new text in its box (a
// segment shortened under one of its loads is refused, a load moved past its
// segment's end too). Nothing is applied unless every rule takes it. Values
// are judged exactly as typed (decimal texts, no rounding) and, where the
// solver reads them, as the singles it reads: a size that is 0 as a single
// is not above 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "topics/beam/beam_problem.h"

namespace beam {

// The message of a refusal, naming the box and the rule; nothing when taken.
using Refusal = std::optional<std::string>;

// A box of the problem.
enum class Field {
  kLength,                // segment's length
  kPointPosition,         // Y
  kPointValue,            // P
  kDistributedStart,      // O
  kDistributedLength,     // K
  kDistributedIntensity,  // q
  kCouplePosition,        // S
  kCoupleMoment,          // U
  kAllowedTension,        // [σ+]
  kAllowedCompression,    // [σ−]
  kSize,                  // sizes[index]
  kRatio,                 // ratios[index]
};
struct Box {
  Field field;
  int segment = 0;  // 0-based, for the length and the loads
  int load = 0;     // 0-based within the segment's loads of that kind
  int index = 0;    // sizes / ratios place
};

// The box's value (the box must exist in the problem).
const Typed& ValueAt(const BeamProblem& p, const Box& box);
Typed& ValueAt(BeamProblem& p, const Box& box);
// The box's name as messages use it: "梁长", "跨段长度", "第2个集中力的位置",
// "右外伸段第1个分布载荷的长度", "许用拉应力 [σ+]", "外径 D0", "高宽比 H/B"; ""
// for a box the problem does not have.
std::string BoxName(const BeamProblem& p, const Box& box);

// The box's rule on `text` typed into it, the rest of `p` as it stands. An
// empty text (blanks only) is taken: the box is not filled in. Otherwise, in
// order: a number (else "<box>应为数值！"), within single range as the solver
// reads it (else "<box>数值太大！"), then the box's own rule:
// - length above 0, and not shorter than the farthest position or
//   distributed-load end of its segment;
// - a position from 0 to the segment's length; a distributed load's length
//   above 0; its start plus length not past the segment's end;
// - an allowed stress above 0;
// - sizes above 0, with inner < outer (Di < D0; b < B and h < H for kind 5),
//   h ≤ H (kind 6), a < B and C < H (kind 7), each relation judged once both
//   of its values are entered;
// - ratios above 0, Di/D0 < 1, b/H < B/H and h/H < 1 (kind 5), h/H ≤ 1
//   (kind 6), a/H < B/H and C/H < 1 (kind 7): every ratio set whose values
//   pass gives the design formulas a positive denominator.
// Load values (P, q, U) take any number.
Refusal BoxRefusal(const BeamProblem& p, const Box& box, std::string_view text);
// BoxRefusal, and when it takes the text, the value stored (TypedOf).
Refusal Enter(BeamProblem& p, const Box& box, std::string_view text);

// A whole load record typed in a record panel: its texts in the order of the
// record (Y, P / O, K, Q / S, U), for load `index` of `kind` in `segment`, or
// a new load when index is the count of that kind (which then must be below
// kMaxLoadsPerKind). Each box is judged in order with the record's other
// new values in place; nothing is stored unless all are taken. `refused_at`,
// when given, gets the index in `texts` of the box refused (-1 when the
// refusal is the record's: a full list).
Refusal LoadRefusal(const BeamProblem& p, int segment, LoadKind kind, int index,
                    const std::vector<std::string>& texts, int* refused_at = nullptr);
Refusal EnterLoad(BeamProblem& p, int segment, LoadKind kind, int index, const std::vector<std::string>& texts,
                  int* refused_at = nullptr);
// Whether one more load of a kind may go on a segment: "<segment>的集中力已有
// 10 个，不能再加！" when it is full.
Refusal AddLoadRefusal(const BeamProblem& p, int segment, LoadKind kind);
// Removes load `index` of `kind` from `segment`.
void DeleteLoad(BeamProblem& p, int segment, LoadKind kind, int index);
// Loads of a kind on a segment.
int LoadCount(const Segment& s, LoadKind kind);

// Every value of `p` by its box's rule (打开): the type, task, kind and I-beam
// row within their lists, the segment count of the type, at most 10 loads of
// a kind per segment, and every text as BoxRefusal would take it typed into
// its box: each segment's loads and then its length (a load off its segment
// is named by the load), the stresses, the sizes, the ratios. The first
// refusal, or nothing.
Refusal ProblemRefusal(const BeamProblem& p);

// What 求解 needs beyond ProblemRefusal: every length, every value of every
// load, both allowed stresses, and the sizes (check, allowed load) or ratios
// (design) of the kind entered; at least one load on the beam (kNoLoads);
// for the design and the allowed load, a bending moment that is not zero
// everywhere (kNoMoment), judged by exact statics. The first refusal, or
// nothing.
Refusal SolveRefusal(const BeamProblem& p);

inline constexpr const char* kNoLoads = "梁上没有载荷，请先输入载荷！";
inline constexpr const char* kNoMoment = "梁上各处弯矩均为零，无法进行截面设计或求许可载荷！";

}  // namespace beam
