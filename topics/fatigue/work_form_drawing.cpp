// The work form's drawings of its problem: the shaft sketch and the known
// data on pic2, and the status line on the form itself.
#include "topics/fatigue/known_data.h"
#include "topics/fatigue/work_form.h"
#include "topics/kit/status_line.h"

namespace fatigue {

void FatigueWorkForm::roledraw() { known_data::roledraw(*pic2, task(), problem); }
void FatigueWorkForm::halfcircledraw() { known_data::halfcircledraw(*pic2, task(), problem); }
void FatigueWorkForm::ShowSizes() { known_data::ShowSizes(*pic2, task(), problem); }
void FatigueWorkForm::ShowFillet() { known_data::ShowFillet(*pic2, task(), problem); }
void FatigueWorkForm::ShowSafety() { known_data::ShowSafety(*pic2, task(), problem); }
void FatigueWorkForm::ShowMaterial() { known_data::ShowMaterial(*pic2, task(), problem); }
void FatigueWorkForm::ShowSurface() { known_data::ShowSurface(*pic2, task(), problem); }
void FatigueWorkForm::ShowMoment() { known_data::ShowMoment(*pic2, task(), problem); }
void FatigueWorkForm::ShowTorque() { known_data::ShowTorque(*pic2, task(), problem); }
void FatigueWorkForm::AllDraw() { known_data::AllDraw(*pic2, task(), problem); }

void FatigueWorkForm::msg_sta() {
  kit::msg_sta(*this, sta_text->Text(), kit::FormStatusPlace(Width(), Height()));
}

}  // namespace fatigue
