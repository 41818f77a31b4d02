// The loads of a beam problem in the order the load panel steps through
// them and the table lists them: segment by segment, in each its point
// loads, distributed loads, then couples; and the symbols the drawing, the
// table and the answer give them.
#pragma once

#include <string>
#include <vector>

#include "topics/beam/beam_problem.h"

namespace beam {

// A load of the problem: its segment (0-based), kind and place among the
// segment's loads of that kind (0-based).
struct LoadRef {
  int segment = 0;
  LoadKind kind = LoadKind::kPoint;
  int index = 0;
  bool operator==(const LoadRef&) const = default;
};

std::vector<LoadRef> LoadsInOrder(const BeamProblem& p);
// "P2", "q1", "Me3": the letter of the kind and the load's number among the
// loads of its kind on its segment, as the answer names them.
std::string LoadSymbol(const LoadRef& r);
// The typed values of a load, in the order the core takes its record (Y, P
// / O, K, Q / S, U).
std::vector<const Typed*> LoadValues(const BeamProblem& p, const LoadRef& r);

}  // namespace beam
