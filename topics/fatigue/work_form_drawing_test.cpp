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

}  // namespace
}  // namespace fatigue
