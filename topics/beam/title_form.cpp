/*
 * Builds the suite's title menu with the beam program's title and one task entry, whose choice
 * shows the work form and unloads this form.
 */
#include "topics/beam/title_form.h"

#include "topics/beam/forms.h"
#include "topics/beam/work_form.h"

namespace beam {

title_form::title_form()
    : kit::TitleMenuForm("梁的弯曲强度计算与设计", {{"静定梁的正应力强度", [this] { Label2_b_Click(); }}},
                         kit::TitleMenuStyle{{"宋体", 30, true}, nullptr, false}),
      Label2(*caption_lab[0]),
      Label2_b(*caption_lab_b[0]) {}

void title_form::Label2_b_Click() {
  forms::work_form.Show();
  platform::Unload(*this);
}

}  // namespace beam
