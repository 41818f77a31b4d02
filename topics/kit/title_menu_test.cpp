/*
 * Tests the title form through FourTasks, which records clicks into a caller's vector and counts
 * ProgramLoad calls. The tests check the staircase places and offset copies for four captions, and
 * that clicks run only the actions given. They check that EndAll and the hot spot end the program
 * with code 0, and that real mouse clicks may unload the form from inside their own handlers. They
 * also check that a program's style sets fonts, hidden captions, places, bullets and colours while
 * hover behaves as usual.
 */
#include "topics/kit/title_menu.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include <string>
#include <vector>

#include "platform/qt/services.h"
#include "platform/qt/testing.h"
#include "platform/qt/units.h"

namespace kit {
namespace {

// A program's title menu with its own title and four captions.
class FourTasks : public TitleMenuForm {
 public:
  // The fourth caption has no action; clicked must outlive the form, since every action writes
  // through it.
  explicit FourTasks(std::vector<std::string>* clicked)
      : TitleMenuForm("标题", {{"一", [clicked] { clicked->push_back("一"); }},
                               {"二二", [clicked] { clicked->push_back("二二"); }},
                               {"三三三", [clicked] { clicked->push_back("三三三"); }},
                               {"四", nullptr}}) {}
  int program_loads = 0;
  // −1 marks that ProgramLoad has not run yet.
  double width_at_program_load = -1;

 protected:
  void ProgramLoad() override {
    ++program_loads;
    // Records the width at that moment, so a test can tell it ran before the screen layout.
    width_at_program_load = Width();
  }
};

class TitleMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::EnsureApp(); }
  // Unloads any form a test left loaded, so the next test starts with none.
  void TearDown() override { platform::testing::UnloadAll(); }
  platform::testing::Services services;
};

TEST_F(TitleMenuTest, AnyNumberOfCaptionsFormTheStaircaseAndRunTheirClicks) {
  std::vector<std::string> clicked;
  auto* f = new FourTasks(&clicked);
  platform::Load(*f);
  EXPECT_EQ(f->program_loads, 1);
  EXPECT_NE(f->width_at_program_load, platform::ScreenWidth()) << "the program's part runs before the layout";
  ASSERT_EQ(f->CaptionCount(), 4);
  const auto& lab = f->caption_lab;
  // The staircase steps use the first caption's size for every row, not the size of the caption
  // above.
  const double h = lab[0]->Height(), w = lab[0]->Width();
  for (int i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(lab[i]->Top(), lab[i - 1]->Top() + 2 * h);
    EXPECT_DOUBLE_EQ(lab[i]->Left(), lab[i - 1]->Left() - w / 3) << "a third of the first caption's width";
    EXPECT_DOUBLE_EQ(f->caption_lab_b[i]->Left(), lab[i]->Left() + 20);
    EXPECT_EQ(f->caption_lab_b[i]->Caption(), lab[i]->Caption());
  }
  EXPECT_EQ(f->Pic1->draw_log.size(), 8u) << "a bullet and its shadow per caption";

  // The fourth click reaches a caption with a null action, which must be ignored.
  for (int i = 0; i < 4; ++i) f->caption_lab_b[i]->Click();
  EXPECT_EQ(clicked, (std::vector<std::string>{"一", "二二", "三三三"})) << "a caption without an action does nothing";
  platform::Unload(*f);
}

TEST_F(TitleMenuTest, EndAllAndTheHotSpotEndTheProgram) {
  std::vector<std::string> clicked;
  // Both ways of ending are checked with a new form each time; UnloadAll clears it before the next
  // round.
  for (bool hot_spot : {false, true}) {
    SCOPED_TRACE(hot_spot);
    auto* f = new FourTasks(&clicked);
    platform::Load(*f);
    // EndCode runs the action and returns the code the program was ended with.
    const auto code = platform::testing::EndCode([&] {
      if (hot_spot)
        f->Label5->Click();
      else
        f->EndAll();
    });
    EXPECT_EQ(code, 0);
    platform::testing::UnloadAll();
  }
  // Neither ending path runs a caption action.
  EXPECT_TRUE(clicked.empty());
}

// The programs' pattern: a caption's click shows the work form and unloads
// the title form from inside the caption's own mouse release; the hot spot
// unloads it and ends the program from inside its release.
TEST_F(TitleMenuTest, RealClicksOnACaptionAndTheHotSpotUnloadTheFormUnderTheirOwnRelease) {
  platform::FormSlot<platform::Form> work;
  // Captured by reference in the caption's action, so the action unloads whichever form open made
  // last.
  TitleMenuForm* current = nullptr;
  auto open = [&] {
    auto* f = new TitleMenuForm("标题", {{"一", [&] {
                                            work.Show();
                                            platform::Unload(*current);
                                          }}});
    current = f;
    f->Move(0, 0, 1500, 1500);  // replaced by the load
    platform::Load(*f);
    f->Show();
    return f;
  };
  // Events go to the form's window, so a label's centre is mapped into form coordinates.
  auto centre = [](TitleMenuForm& f, platform::Label& lab) { return lab.mapTo(&f, lab.rect().center()); };

  QPointer<TitleMenuForm> f = open();
  // The move comes first so the hover handlers run, as they would under a real pointer, before the
  // click.
  QTest::mouseMove(f->windowHandle(), centre(*f, *f->caption_lab_b[0]));
  QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, centre(*f, *f->caption_lab_b[0]));
  EXPECT_TRUE(f.isNull()) << "destroyed once back in the event loop";
  // The work form was loaded by the caption's action before the title form was unloaded.
  ASSERT_TRUE(work.Loaded());
  EXPECT_TRUE(work->Visible());
  work.Unload();

  f = open();
  // The hot spot's point is taken before the click, because the form is gone afterwards.
  const QPoint hot = centre(*f, *f->Label5);
  const auto code = platform::testing::EndCode([&] { QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, hot); });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(f.isNull());
  // Both the title form and the work form are unloaded by now.
  EXPECT_EQ(platform::LoadedFormCount(), 0);
}

// A program's own fonts, places, hidden captions, bullets and colours: two
// hidden captions in another face place the one visible caption.
TEST_F(TitleMenuTest, AProgramGivesItsOwnFontsPlacesHiddenCaptionsAndColours) {
  std::vector<std::string> clicked;
  TitleMenuStyle style;
  style.title_font = {"宋体", 36, true};
  style.rest_colours_after_load = true;
  // Captions 0 and 1 follow the staircase and caption 2 takes caption 1's place, so the only
  // visible caption sits where a hidden one was placed.
  style.place = [](const TitleMenuForm& f, int i) -> MenuPlace {
    if (i < 2) return TitleMenuForm::StaircasePlace(f, i);
    return {f.caption_lab[1]->Left(), f.caption_lab[1]->Top()};
  };
  // The first two captions are hidden and have no bullet; the third is visible, with a bullet and
  // an action.
  auto* f = new TitleMenuForm("标题",
                              {{"桁架", nullptr, {"隶书", 23.25}, false, false},
                               {"连续梁", nullptr, {"隶书", 23.25}, false, false},
                               {"刚架", [&] { clicked.push_back("刚架"); }, {"宋体", 23.25}, true, true}},
                              style);
  platform::Load(*f);
  EXPECT_EQ(f->Label1->Font(), (platform::FontSpec{"宋体", 36, true}));
  EXPECT_EQ(f->label1_b->Font(), f->Label1->Font());
  EXPECT_EQ(f->caption_lab[0]->Font().name, "隶书");
  EXPECT_EQ(f->caption_lab_b[2]->Font(), (platform::FontSpec{"宋体", 23.25}));
  const auto& lab = f->caption_lab;
  for (int i : {0, 1}) {
    EXPECT_FALSE(lab[i]->Visible());
    EXPECT_FALSE(f->caption_lab_b[i]->Visible());
  }
  EXPECT_TRUE(f->caption_lab_b[2]->Visible());
  // Caption 1 was placed at three times Pic1's top plus two heights of caption 0, and caption 2
  // copied that place.
  EXPECT_DOUBLE_EQ(lab[2]->Top(), 3 * f->Pic1->Top() + 2 * lab[0]->Height()) << "placed by the hidden ones";
  EXPECT_DOUBLE_EQ(lab[2]->Left(), f->Pic1->Width() / 2 - lab[0]->Width() / 3);
  EXPECT_DOUBLE_EQ(f->caption_lab_b[2]->Top(), lab[2]->Top() + 20);
  EXPECT_EQ(f->Pic1->draw_log.size(), 2u) << "one bullet and its shadow";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lab[i]->ForeColor(), TitleMenuForm::kRestBase);
    EXPECT_EQ(f->caption_lab_b[i]->ForeColor(), TitleMenuForm::kRestOffset);
  }
  // hover and the caption's click stay the design's
  f->Pic1_MouseMove(0, 0, 0, 0);
  // The Pic1 move set menu_n to 1, so this hover lights caption 2 even though the load used the
  // resting colours.
  f->Caption_MouseMove(2);
  EXPECT_EQ(f->caption_lab_b[2]->ForeColor(), TitleMenuForm::kLitOffset);
  f->caption_lab_b[2]->Click();
  EXPECT_EQ(clicked, std::vector<std::string>{"刚架"});
  platform::Unload(*f);
}

}  // namespace
}  // namespace kit
