// The rules the column program's entries apply to the values they store, one
// function each. The boxes, the lists, the material dialog and the I-beam
// picker call them on what they are about to store; opening a problem file
// calls them on every value the file holds, and a save on the problem it is
// about to write, so that a file brings in only what the entries accept.
// Values are tested as the problem stores them (m, N, kN/m²).
#pragma once

#include <string>

namespace column::rules {

// A number the problem keeps in a single, or hands to a solver as one:
// finite, within single range, and not one other than 0 that vanishes in it.
bool Storable(double value);
// A length, size, load or design ratio: a stored single above zero.
bool Positive(float stored);
// A length coefficient: one of the support list's (2, 1, 0.7, 0.5).
bool SupportCoefficient(double mu);
// A section code of a form whose section list has `rows` rows: a whole 1 to
// `rows`.
bool SectionCode(double code, int rows);
// A tube's inner diameter: below its outer one.
bool InnerBelowOuter(float outer, float inner);
// The sizes of a section as its size boxes store them, by its shape
// (sketch::kRectangle to kTriangle): each size a box takes above zero, a
// tube's inner diameter below its outer one, Dim1 0 where one size is asked.
bool Sizes(int shape, float dim1, float dim2);
// A required stability safety factor (check and design): at least 1, so that
// a load above the critical one never passes.
bool RequiredFactor(float nst);
// An I-beam as the picker takes it: `index` a whole row 1 to 34 of the
// I-beam table, `name` that row's name, and a name a save can write back. A
// table that cannot be read takes none.
bool IBeam(double index, const std::string& name);

}  // namespace column::rules
