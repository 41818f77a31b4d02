/*
 * Builds the title form from the suite's title menu: a heading and three captions, one per task.
 * The first caption's place is derived from the picture, and the other two are placed relative to
 * it. On program load the bending form is loaded hidden. Each caption click shows its work form,
 * then unloads the title form.
 */
#include "topics/fatigue/kr40_form.h"

#include "topics/fatigue/forms.h"
#include "topics/fatigue/work_forms.h"

namespace fatigue {

namespace {

// Every caption is placed from the first one (Label2).
kit::MenuPlace CaptionPlace(const kit::TitleMenuForm& f, int i) {
  const double PW = f.Pic1->Width();
  // At the test screen, PW = 12288 and Pic1's top is 1152, so the first caption stands at (4915.2,
  // 4608).
  if (i == 0) return {PW * 2 / 5, 4 * f.Pic1->Top()};
  const platform::Label& first = *f.caption_lab[0];
  // For example, 4915.2 − 12288 × 0.05 = 4300.8, and 2.5 caption heights below the first.
  if (i == 1) return {first.Left() - PW * 0.25 / 5, first.Top() + 2.5 * first.Height()};
  return {first.Left() - first.Width() * 2 / 5, first.Top() + 5 * first.Height()};
}

kit::TitleMenuStyle Style() {
  kit::TitleMenuStyle style;
  style.title_font = {"宋体", 36};
  style.place = CaptionPlace;
  style.rest_colours_after_load = true;
  return style;
}

}  // namespace

kr40_form::kr40_form()
    : kit::TitleMenuForm("阶梯圆轴疲劳强度计算与校核",
                         {{" 弯曲疲劳强度", [this] { Label2_b_Click(); }, {"宋体", 22.5}},
                          {"扭转疲劳强度", [this] { Label8_b_Click(); }, {"宋体", 24}},
                          {"弯曲与扭转疲劳强度", [this] { label3_b_Click(); }, {"宋体", 22.5}}},
                         Style()),
      Label2(*caption_lab[0]),
      Label2_b(*caption_lab_b[0]),
      Label8(*caption_lab[1]),
      Label8_b(*caption_lab_b[1]),
      Label3(*caption_lab[2]),
      label3_b(*caption_lab_b[2]) {}

// The bending form is loaded hidden; its load sets the program folder.
void kr40_form::ProgramLoad() { forms::ljl_form.Load(); }

// ljl_form shows the instance loaded hidden at start, without loading a new one.
void kr40_form::Label2_b_Click() {
  forms::ljl_form.Show();
  platform::Unload(*this);
}

void kr40_form::Label8_b_Click() {
  forms::tu_form.Show();
  platform::Unload(*this);
}

void kr40_form::label3_b_Click() {
  forms::wd_form.Show();
  platform::Unload(*this);
}

}  // namespace fatigue
