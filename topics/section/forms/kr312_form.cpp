/*
 * Builds the title menu form whose one entry shows the work form and unloads this form, placing
 * that entry through EntryPlace; ProgramLoad resets DataPresent and AppDir.
 */
#include "topics/section/forms/kr312_form.h"

#include "platform/qt/services.h"
#include "topics/section/forms/forms.h"
#include "topics/section/forms/jmxz_form.h"
#include "topics/section/section_core.h"

namespace section {

namespace {

kit::TitleMenuStyle Style() {
  kit::TitleMenuStyle style;
  style.title_font = {"宋体", 26.25, true};
  style.place = &kr312_form::EntryPlace;
  return style;
}

}  // namespace

kr312_form::kr312_form()
    : kit::TitleMenuForm("确定复杂组合截面几何性质",
                         {{"确定组合截面", [this] { label4_b_Click(); }, {"宋体", 22.5}}}, Style()),
      Label4(*caption_lab[0]),
      label4_b(*caption_lab_b[0]) {}

kit::MenuPlace kr312_form::EntryPlace(const kit::TitleMenuForm& form, int i) {
  const platform::Label& entry = *form.caption_lab[i];
  // For example, with Pic1 width 6000 and top 100, and an entry 1500 wide and 400 high: left =
  // 3000 − 500 = 2500, top = 300 + 1600 = 1900.
  return {form.Pic1->Width() / 2 - entry.Width() / 3, 3 * form.Pic1->Top() + 4 * entry.Height()};
}

void kr312_form::ProgramLoad() {
  DataPresent = 0;
  AppDir = platform::AppPath() + "\\";
}

void kr312_form::label4_b_Click() {
  SetMousePointer(platform::vbArrowHourglass);
  forms::jmxz_form.Show();
  platform::Unload(*this);
}

}  // namespace section
