// The result panels painted into a work form's drawing area after the
// solver returned: a spaced heading, two result lines, an engraved separator
// and the material echo, each text drawn twice for a shadow, with the σ
// labels of the form laid over the gaps the texts leave for the symbol. The
// painters read the problem and change nothing in it; they do not clear the
// drawing area (the callers clear it and redraw the sketches first).
#pragma once

namespace column {

class WorkForm;

namespace report {

// Critical force: Pcr, λ, E, a, b, σp, σs (the critical-force form).
void ShowCritical(WorkForm& form);
// Stability check: working stress, λ, E, a, b, [σ], Nst, Nw (the check form).
void ShowCheck(WorkForm& form);
// Section design: working stress, λ, E, a, b, [σ] (the design form).
void ShowDesign(WorkForm& form);

}  // namespace report
}  // namespace column
