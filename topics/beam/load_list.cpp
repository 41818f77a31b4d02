/*
 * Lists a problem's loads as LoadRefs in panel order, names each by its kind letter and 1-based
 * number, and hands out pointers into the problem's own typed values for a load.
 */
#include "topics/beam/load_list.h"

#include "topics/beam/beam_rules.h"

namespace beam {

namespace {

const char* KindLetter(LoadKind kind) {
  switch (kind) {
    case LoadKind::kPoint: return "P";
    case LoadKind::kDistributed: return "q";
    case LoadKind::kCouple: return "Me";
  }
  return "";
}

}  // namespace

std::vector<LoadRef> LoadsInOrder(const BeamProblem& p) {
  std::vector<LoadRef> refs;
  for (int s = 0; s < static_cast<int>(p.segments.size()); ++s)
    for (LoadKind kind : kLoadKinds)
      for (int i = 0; i < LoadCount(p.segments[s], kind); ++i) refs.push_back({s, kind, i});
  return refs;
}

// A point load with index 1 gives "P2".
std::string LoadSymbol(const LoadRef& r) { return KindLetter(r.kind) + std::to_string(r.index + 1); }

std::vector<const Typed*> LoadValues(const BeamProblem& p, const LoadRef& r) {
  const Segment& s = p.segments[r.segment];
  switch (r.kind) {
    // The pointers point into p, so they are valid only while p lives and its load vectors are not
    // resized.
    case LoadKind::kPoint: return {&s.points[r.index].Y, &s.points[r.index].P};
    case LoadKind::kDistributed:
      return {&s.distributed[r.index].O, &s.distributed[r.index].K, &s.distributed[r.index].Q};
    case LoadKind::kCouple: return {&s.couples[r.index].S, &s.couples[r.index].U};
  }
  return {};
}

}  // namespace beam
