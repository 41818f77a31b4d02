/*
 * Paints a result panel into a work form's pic2 from the values held in Module3, then moves the
 * form's σ labels over it. Each text goes through Text, which places it at fractions of pic2's
 * current width and height and draws it twice: once in the style's first colour and once, shifted,
 * in its shadow colour. Common draws what all three panels share: heading, two result lines,
 * separator, and E, a and b. Each Show function then adds its own lines and places its σ label
 * pairs last, so the labels sit above the finished drawing.
 */
#include "topics/column/report.h"

#include <cstdint>
#include <string>

#include "platform/numtext.h"
#include "platform/qt/units.h"
#include "topics/column/module3.h"
#include "topics/column/work_form.h"
#include "topics/kit/draw_func.h"

namespace column::report {

namespace df = kit::draw_func;
using platform::PictureBox;

namespace {

// A text style: size, first colour, shadow colour and the shadow's offset
// (twips).
struct Style {
  std::int16_t size;
  std::int16_t r1, g1, b1;
  std::int16_t r2, g2, b2;
  float d;
};
// The heading's negative offset puts its shadow up and left; the other two styles shift theirs 10
// units down and right.
constexpr Style kHeading{16, 10, 5, 189, 200, 0, 100, -20};
constexpr Style kResult{12, 21, 153, 221, 243, 245, 54, 10};
constexpr Style kMaterial{12, 255, 255, 255, 146, 11, 250, 10};

// x and y as fractions of pic2's width and height, read afresh.
struct At {
  double fx, fy;
};

// Positions are recomputed from Width and Height on every call, so a resized pic2 moves every
// text. For example, fx 16/27 on a width of 5400 gives x 3200, and the heading's shadow lands at
// 3180.
void Text(PictureBox& pic, At at, const std::string& text, const Style& s) {
  const float x = static_cast<float>(at.fx * pic.Width());
  const float y = static_cast<float>(at.fy * pic.Height());
  df::DrawText(pic, x, y, text, s.size, s.r1, s.g1, s.b1);
  df::DrawText(pic, x + s.d, y + s.d, text, s.size, s.r2, s.g2, s.b2);
}

// An engraved rule at 12/35 of the height, drawn with pen width 2: a black line, then a white one
// 20 units lower whose start is also 20 units right, while both end at 24/25 of the width.
void Separator(PictureBox& pic) {
  const float W = static_cast<float>(pic.Width());
  const float H = static_cast<float>(pic.Height());
  df::DrawLine(pic, 4 * W / 9, 12 * H / 35, 24 * W / 25, 12 * H / 35, 2, 0, 0, 0);
  df::DrawLine(pic, 4 * W / 9 + 20, 12 * H / 35 + 20, 24 * W / 25, 12 * H / 35 + 20, 2, 255, 255, 255);
}

// Heading, the two result lines, the separator and the echo of E, a and b.
void Common(WorkForm& form, const char* heading, const std::string& result1, float slenderness) {
  PictureBox& pic = *form.pic2;
  // Set before any text is drawn, so every text on the panel is bold.
  pic.SetFontBold(true);
  Text(pic, {16.0 / 27, 1.0 / 8}, heading, kHeading);
  Text(pic, {13.0 / 27, 1.0 / 5}, result1, kResult);
  Text(pic, {13.0 / 27, 9.0 / 35}, "压杆柔度为：" + platform::Str(slenderness), kResult);
  Separator(pic);
  // E is held in units a million times smaller than GPa, and a and b a thousand times smaller than
  // MPa, e.g. 2.1e8 gives 210GPa and 304000 gives 304MPa.
  Text(pic, {70.0 / 109, 15.0 / 35}, "E：" + platform::Str(Num(Module3.ElasticModulus) / 1000000) + "GPa",
       kMaterial);
  Text(pic, {70.0 / 109, 17.0 / 35}, "a：" + platform::Str(Num(Module3.LineConstantA) / 1000) + "MPa", kMaterial);
  Text(pic, {70.0 / 109, 19.0 / 35}, "b：" + platform::Str(Num(Module3.LineConstantB) / 1000) + "MPa", kMaterial);
}

std::string AllowableStress() { return platform::Str(Num(Module3.StressLimit) / 1000) + "MPa"; }

// The working stress uses a divisor of a million rather than the thousand used for the allowable
// stress, so 12500000 prints as 12.5MPa.
std::string WorkingStress() {
  return "压杆工作应力为：" + platform::Str(static_cast<double>(Module3.WorkingStress) / 1000000) + "MPa";
}

// A σ label and its twin one unit lower right, at fractions of pic2's scale
// width and height. The labels are 252 x 372 twips; their sizes are given in
// the scale units the drawing left on pic2.
void SigmaPair(WorkForm& form, platform::Label& label, platform::Label& twin, double fx, double fy) {
  PictureBox& pic = *form.pic2;
  const double left = pic.ScaleWidth() * fx;
  const double top = pic.ScaleHeight() * fy;
  // Twips are turned into pixels and then into pic2's scale units, so the label keeps a fixed
  // on-screen size whatever scale the drawing left.
  const double width = platform::TwipsToPixels(252) / pic.ScaleToPixelsX(1);
  const double height = platform::TwipsToPixels(372) / pic.ScaleToPixelsY(1);
  label.Move(left, top, width, height);
  // The twin is offset by one scale unit, not one twip. Raising the label first and then the twin
  // leaves the twin in front.
  twin.Move(left + 1, top + 1, width, height);
  label.SetVisible(true);
  twin.SetVisible(true);
  label.ZOrder(0);
  twin.ZOrder(0);
}

}  // namespace

void ShowCritical(WorkForm& form) {
  Common(form, "求 解 结 果", "压杆临界力为：" + platform::Str(Module3.CriticalForce) + "kN", Module3.Slenderness);
  PictureBox& pic = *form.pic2;
  Text(pic, {18.0 / 27, 21.0 / 35}, " p：" + platform::Str(Num(Module3.StressLimit) / 1000) + "MPa", kMaterial);
  Text(pic, {18.0 / 27, 23.0 / 35}, " s：" + platform::Str(static_cast<double>(Module3.YieldStress) / 1000) + "MPa",
       kMaterial);
  // The sig_lab3/4 pair is placed after sig_lab1/2, so it ends up in front of them.
  SigmaPair(form, *form.sig_lab1, *form.sig_lab2, 70.0 / 109, 97.0 / 140);
  SigmaPair(form, *form.sig_lab3, *form.sig_lab4, 70.0 / 109, 89.0 / 140);
}

// Unlike the critical panel, only the sig_lab3/4 pair is moved and shown; sig_lab1 and sig_lab2
// are left as they were.
void ShowCheck(WorkForm& form) {
  Common(form, "校 核 结 果", WorkingStress(), Module3.CheckSlenderness);
  PictureBox& pic = *form.pic2;
  Text(pic, {69.0 / 108, 21.0 / 35}, "[    ]：" + AllowableStress(), kMaterial);
  Text(pic, {69.0 / 108, 23.0 / 35}, "Nst：" + platform::Str(Module3.Nst), kMaterial);
  // Nw goes through Format rather than Str, so it has no leading space and shows at most four
  // decimals.
  Text(pic, {69.0 / 108, 25.0 / 35}, "Nw：" + platform::Format(Module3.NwCheck, "#0.####"), kMaterial);
  SigmaPair(form, *form.sig_lab3, *form.sig_lab4, 71.0 / 109, 89.0 / 140);
}

// Same as the check panel without Nst and Nw, with the allowable-stress line and the σ pair one
// fraction further left.
void ShowDesign(WorkForm& form) {
  Common(form, "设 计 结 果", WorkingStress(), Module3.CheckSlenderness);
  Text(*form.pic2, {68.0 / 108, 21.0 / 35}, "[    ]：" + AllowableStress(), kMaterial);
  SigmaPair(form, *form.sig_lab3, *form.sig_lab4, 70.0 / 109, 89.0 / 140);
}

}  // namespace column::report
