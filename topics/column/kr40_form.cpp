/*
 * Runs the column program's title menu. The base form lays out the title and the three task
 * captions from the list given here. A click on a caption sets Module3.CalcMode to 0, 1 or 2,
 * shows that task's work form and unloads this form. ProgramLoad resets the shared beam name and
 * records the application folder in Module3, which later database and dialog paths read.
 */
#include "topics/column/kr40_form.h"

#include "platform/qt/services.h"
#include "topics/column/artwork.h"
#include "topics/column/forms.h"
#include "topics/column/ljl_form.h"
#include "topics/column/sj_form.h"
#include "topics/column/wd_form.h"
#include "topics/column/module3.h"

namespace column {

kr40_form::kr40_form()
    : kit::TitleMenuForm("压杆稳定问题的计算机分析",
                         {{"临界力计算", [this] { Label2_b_Click(); }},
                          {"稳定校核", [this] { label3_b_Click(); }},
                          {"截面设计", [this] { label4_b_Click(); }}}),
      Label2(*caption_lab[0]),
      Label2_b(*caption_lab_b[0]),
      Label3(*caption_lab[1]),
      label3_b(*caption_lab_b[1]),
      Label4(*caption_lab[2]),
      label4_b(*caption_lab_b[2]) {}

void kr40_form::ProgramLoad() {
  // A single space is the cleared beam name, not an empty string; the load test expects exactly "
  // ".
  Module3.BeamName = std::string(1, ' ');
  Module3.AppDir = platform::AppPath();
}

void kr40_form::Label2_b_Click() {
  Module3.CalcMode = 0;
  forms::ljl_form.Show();
  platform::Unload(*this);
}

void kr40_form::label3_b_Click() {
  forms::wd_form.Show();
  Module3.CalcMode = 1;
  platform::Unload(*this);
}

void kr40_form::label4_b_Click() {
  forms::SJ_form.Show();
  Module3.CalcMode = 2;
  platform::Unload(*this);
}

QImage kr40_form::TitlePicture(int width, int height) const { return artwork::TitlePicture(width, height); }

}  // namespace column
