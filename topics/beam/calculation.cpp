// cal_com: the core's whole-problem check, the calculation through KR261 in
// the program's folder, and the results painted on pic2: the beam, the
// moment diagram under it with its extremes, the answer's lines; rep_com
// then shows the solver's report. A calculation that does not go through
// paints nothing of a result.
#include <exception>

#include "platform/qt/services.h"
#include "topics/beam/beam_answer.h"
#include "topics/beam/beam_rules.h"
#include "topics/beam/sketches.h"
#include "topics/beam/work_form.h"
#include "topics/kit/calculation_refusal.h"

namespace beam {

void BeamWorkForm::cal_com_Click() {
  if (const Refusal refusal = SolveRefusal(problem)) {
    platform::MsgBox(*refusal, platform::vbExclamation, kDataError);
    return;
  }
  Calculation calculation;
  try {
    calculation = Calculate(problem, kr261_file);
  } catch (const std::exception&) {
    // The library or its routine is missing: no refusal of the folder's.
  }
  if (!calculation) {
    ProblemChanged();
    kit::CalculationFailed(calculation.refused, kBeamCalcFailed);
    return;
  }
  results = calculation.results;
  rep_com->SetVisible(true);
  AllDraw();
}

void BeamWorkForm::PaintResults() {
  sketch::DrawMoments(*pic2, *results, sketch::ScaleOf(*pic2, problem));
  // The section beside the answer when the answer leaves it room.
  if (sketch::DrawAnswer(*pic2, AnswerLines(problem, *results)) < sketch::SectionLeft(*pic2))
    sketch::DrawSection(*pic2, SectionShown());
}

void BeamWorkForm::ShowReport() {
  // The answer as the form gives it, then the solver's report whole.
  std::string text;
  for (const std::string& line : AnswerLines(problem, *results)) text += line + "\n";
  text += std::string("\n") + kReportHeading + "\n" + results->report;
  rep_text->SetText(text);
  rep_text->SetVisible(true);
  rep_text->SetEnabled(true);
  rep_text->ZOrder(0);
  rep_text->SetFocus();
}

}  // namespace beam
