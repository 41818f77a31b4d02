/*
 * Implements the entry rules as plain tests on values already in the problem's units, with no
 * state of their own. Sizes combines Positive and InnerBelowOuter by shape. IBeam checks the index
 * and name against the I-beam table and the problem file's writability, and takes any table error
 * as a refusal.
 */
#include "topics/column/entry_rules.h"

#include <cmath>
#include <optional>

#include "platform/numtext.h"
#include "platform/runtime_error.h"
#include "topics/column/ibeam_table.h"
#include "topics/column/problem_file.h"
#include "topics/column/sketches.h"

namespace column::rules {

bool Storable(double value) {
  if (!std::isfinite(value) || !platform::FitsSingle(value)) return false;
  // A nonzero value that rounds to 0 as a single fails; for example, 1e-50 fails. An exact 0
  // passes here and is left to rules such as Positive.
  return value == 0 || platform::CSng(value) != 0;
}

bool Positive(float stored) { return std::isfinite(stored) && stored > 0; }

bool SupportCoefficient(double mu) {
  // The match is exact: 0.69 is refused, and only the listed values pass.
  for (double listed : sketch::kLengthCoefficient)
    if (mu == listed) return true;
  return false;
}

bool SectionCode(double code, int rows) { return code >= 1 && code <= rows && code == std::floor(code); }

bool InnerBelowOuter(float outer, float inner) { return inner < outer; }

bool Sizes(int shape, float dim1, float dim2) {
  switch (shape) {
    case sketch::kRectangle:
      return Positive(dim1) && Positive(dim2);
    case sketch::kTube:
      return Positive(dim1) && Positive(dim2) && InnerBelowOuter(dim1, dim2);
    case sketch::kCircle:
    case sketch::kTriangle:
      // One-size shapes keep their size in Dim2 and need Dim1 to be exactly 0.
      return dim1 == 0 && Positive(dim2);
    default:
      return false;
  }
}

bool RequiredFactor(float nst) { return nst >= 1; }

bool IBeam(double index, const std::string& name) {
  // The index is proved to be a whole valid row before it is cast to float for the lookup.
  if (!ibeam::ValidIndex(index) || index != std::floor(index) || !problem_file::Writable(name)) return false;
  try {
    const std::optional<std::string> listed = ibeam::NameOf(static_cast<float>(index));
    return listed && *listed == name;
  } catch (const platform::RuntimeError&) {
    return false;
  }
}

}  // namespace column::rules
