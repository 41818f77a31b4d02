#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/numtext.h"
#include "topics/fatigue/forms.h"
#include "topics/fatigue/test_support.h"
#include "topics/fatigue/work_forms.h"

namespace fatigue {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using testing::ShownForm;
using DrawingTest = testing::FatigueTest;

// The hint typed on the form itself, from 21/24 of its width and 2/10 of its
// height, bold and underlined; pic2 is left alone.
TEST_F(DrawingTest, StatusHintOnTheFormsOwnSurface) {
  FatigueWorkForm& f = ShownForm(Task::Bending);
  f.pic2->ClearDrawLog();
  f.ClearDrawLog();
  platform::ResetRnd();
  f.sta_text->SetText(FatigueWorkForm::kCheckData);
  f.msg_sta();
  std::vector<DrawCall> prints;
  for (const DrawCall& c : f.draw_log)
    if (c.kind == DrawKind::Print) prints.push_back(c);
  ASSERT_EQ(prints.size(), 11u);
  QString typed;
  for (const DrawCall& c : prints) typed += c.text;
  EXPECT_EQ(typed, QString::fromUtf8("请检查阶梯轴已知条件!"));
  EXPECT_DOUBLE_EQ(prints[0].x1, 15360.0 * 21 / 24);
  EXPECT_DOUBLE_EQ(prints[0].y1, 11520.0 * 2 / 10);
  for (const DrawCall& c : prints) {
    EXPECT_LE(c.x1, 0.95 * 15360);
    EXPECT_TRUE(c.font.bold && c.font.underline);
    EXPECT_EQ(c.font.size, 10);
  }
  EXPECT_GT(prints.back().y1, prints[0].y1);  // broken into lines
  EXPECT_TRUE(f.pic2->draw_log.empty());
  testing::SavePicture(f, "dvq12_status_hint.png");
}

// pic2 of each form with the sketch and every known-data line.
TEST_F(DrawingTest, PicturesOfTheKnownDataInEachForm) {
  struct Case {
    Task task;
    const testing::Worked* problem;
    const char* picture;
    size_t lines;
  };
  const Case cases[] = {{Task::Bending, &testing::kBendingReversed, "dvq12_pic2_bending.png", 6},
                        {Task::Torsion, &testing::kTorsionReversed, "dvq12_pic2_torsion.png", 6},
                        {Task::Both, &testing::kBothReversed, "dvq12_pic2_both.png", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    FatigueWorkForm& f = ShownForm(c.task);
    testing::Enter(f, *c.problem);
    f.problem.surface_name = "精车";
    f.pic2->Cls();
    f.pic2->ClearDrawLog();
    f.AllDraw();
    size_t lines = 0;
    for (const DrawCall& d : f.pic2->draw_log)
      lines += d.kind == DrawKind::Print && d.color == platform::RGB(200, 0, 200);
    EXPECT_EQ(lines, c.lines);
    testing::SavePicture(*f.pic2, c.picture);
    f.back_com->Press();
  }
}

// The place each known-data line takes on the picture, in its scale.
struct TextBox {
  double left, top, right, bottom;
  std::string text;
};
std::vector<TextBox> KnownDataBoxes(platform::PictureBox& pic) {
  std::vector<TextBox> boxes;
  const platform::FontSpec font = pic.Font();
  for (const DrawCall& c : pic.draw_log) {
    if (c.kind != DrawKind::Print || c.color != platform::RGB(200, 0, 200)) continue;
    pic.SetFont(c.font);
    boxes.push_back({c.x1, c.y1, c.x1 + pic.TextWidth(c.text), c.y1 + pic.TextHeight(c.text), c.text.toStdString()});
  }
  pic.SetFont(font);
  return boxes;
}

// Every known-data line lies whole inside pic2 and clear of the others, for
// the longest values the boxes take in every form (numbers of 13 characters:
// a sign, 7 digits and an exponent), on pic2 of three screen sizes.
TEST_F(DrawingTest, KnownDataLinesLieWholeInsideTheDrawing) {
  struct Values {
    const char* name;
    float D, d, r, n;
    float sigma_1, tau_1, sigma_s, sigma_b;  // MPa
    float mmin, mmax, tmin, tmax;            // kN·m
  };
  const Values table[] = {
      {"largest", 3.402823e38f, 3.4e38f, 3.402823e38f, 3.402823e38f, 3.333333e32f, 3.333333e32f, 3.366667e32f,
       3.402823e32f, -3.402823e35f, 3.402823e35f, -3.402823e35f, 3.402823e35f},
      {"moments of a third", 60, 50, 2.5f, 1.5f, 270, 155, 355, 600, -3.333333e35f, 3.333333e35f, -3.333333e35f,
       3.333333e35f},
      {"tiny negatives", 2.345678e-30f, 1.234567e-30f, 1.234567e-30f, 1.234567e-30f, 1.234567e-30f, 1.234567e-30f,
       2.345678e-30f, 3.456789e-30f, -1.234567e-30f, -1.234566e-30f, -1.234567e-30f, -1.234566e-30f},
  };
  // pic2 as the form lays it out, then as it is on an 800 x 600 and on a
  // 640 x 480 screen.
  const std::pair<double, double> sizes[] = {{0, 0}, {8400, 7650}, {6720, 6120}};
  for (const Task task : {Task::Bending, Task::Torsion, Task::Both}) {
    for (const auto& [width, height] : sizes) {
      FatigueWorkForm& f = ShownForm(task);
      if (width) f.pic2->Move(f.pic2->Left(), f.pic2->Top(), width, height);
      platform::PictureBox& pic = *f.pic2;
      const std::string name = std::string(f.settings->problem_ext) + "_" + std::to_string(int(pic.Width()));
      for (const Values& v : table) {
        SCOPED_TRACE(name + " " + v.name);
        testing::Enter(f, {v.D, v.d, v.r, v.n, v.mmin, v.mmax, v.tmin, v.tmax, v.sigma_1, v.sigma_s, v.sigma_b,
                           v.tau_1, 2, 1, 1});
        f.problem.surface_name = "未加工表面";
        pic.Cls();
        pic.ClearDrawLog();
        f.AllDraw();
        const std::vector<TextBox> boxes = KnownDataBoxes(pic);
        EXPECT_GE(boxes.size(), task == Task::Both ? 8u : 6u);
        for (size_t i = 0; i < boxes.size(); ++i) {
          const TextBox& b = boxes[i];
          EXPECT_GE(b.left, 0) << b.text;
          EXPECT_LE(b.right, pic.ScaleWidth()) << b.text;
          EXPECT_LE(b.bottom, pic.ScaleHeight()) << b.text;
          for (size_t j = 0; j < i; ++j) {
            const TextBox& o = boxes[j];
            const double e = 1e-3;  // rounding of single-precision positions
            const bool apart =
                b.right <= o.left + e || o.right <= b.left + e || b.bottom <= o.top + e || o.bottom <= b.top + e;
            EXPECT_TRUE(apart) << b.text << " over " << o.text;
          }
        }
        if (std::string(v.name) == "largest") testing::SavePicture(pic, "dvq12_known_data_largest_" + name + ".png");
      }
      f.back_com->Press();
      forms::kr40_form.Unload();
    }
  }
}

}  // namespace
}  // namespace fatigue
