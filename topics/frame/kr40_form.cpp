#include "topics/frame/kr40_form.h"

#include "topics/frame/forms.h"
#include "topics/frame/stiff_frame.h"

namespace frame {

namespace {

const platform::FontSpec kHiddenFont{"隶书", 23.25, true};
const platform::FontSpec kCaptionFont{"宋体", 23.25, true};

// The truss caption at the middle, three picture tops down; the beam caption
// two truss heights lower and a third of the truss width further left; the
// frame caption in the beam caption's place.
kit::MenuPlace CaptionPlace(const kit::TitleMenuForm& f, int i) {
  const platform::Label& truss = *f.caption_lab[0];
  if (i == 0) return {f.Pic1->Width() / 2, 3 * f.Pic1->Top()};
  if (i == 1) return {truss.Left() - truss.Width() / 3, truss.Top() + 2 * truss.Height()};
  return {f.caption_lab[1]->Left(), f.caption_lab[1]->Top()};
}

}  // namespace

kr40_form::kr40_form()
    : kit::TitleMenuForm("超静定问题的计算机分析",
                         {{"桁架结构分析", nullptr, kHiddenFont, false, false},
                          {"连续梁结构分析", nullptr, kHiddenFont, false, false},
                          {"刚架结构分析", [this] { label4_b_Click(); }, kCaptionFont, true, true}},
                         kit::TitleMenuStyle{{"宋体", 36, true}, CaptionPlace, false}),
      Label2(*caption_lab[0]),
      Label2_b(*caption_lab_b[0]),
      Label3(*caption_lab[1]),
      label3_b(*caption_lab_b[1]),
      Label4(*caption_lab[2]),
      label4_b(*caption_lab_b[2]) {}

void kr40_form::label4_b_Click() {
  forms::Stiff_Frame.Show();
  platform::Unload(*this);
}

}  // namespace frame
