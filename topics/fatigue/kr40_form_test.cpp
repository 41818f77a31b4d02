/*
 * Tests the title form on the test screen: its layout, fonts and colours, that starting loads the
 * bending form hidden, that each caption opens its work form and back returns to the title, and
 * that the hot spot ends the program.
 */
#include "topics/fatigue/kr40_form.h"

#include <gtest/gtest.h>

#include "platform/qt/services.h"
#include "topics/fatigue/dimension.h"
#include "topics/fatigue/forms.h"
#include "topics/fatigue/test_support.h"
#include "topics/fatigue/work_forms.h"

namespace fatigue {
namespace {

using testing::FatigueTest;
using TitleTest = FatigueTest;

TEST_F(TitleTest, LayoutAtTheTestScreen) {
  kr40_form& f = Shown(forms::kr40_form);
  EXPECT_DOUBLE_EQ(f.Width(), 15360);
  EXPECT_DOUBLE_EQ(f.Height(), 11520);
  EXPECT_NEAR(f.Pic1->Left(), 1536, 15);
  EXPECT_NEAR(f.Pic1->Top(), 1152, 15);
  EXPECT_NEAR(f.Label1->Top(), 1536, 15);
  EXPECT_EQ(f.Label1->Font(), (platform::FontSpec{"宋体", 36}));
  // The first caption's size drives the expected offsets of the other two.
  const double h = f.Label2.Height(), w = f.Label2.Width();
  struct Place {
    const platform::Label* twin;
    double left, top, size;
    const char* text;
  };
  const Place places[] = {
      {&f.Label2, 4915.2, 4608, 22.5, " 弯曲疲劳强度"},
      {&f.Label8, 4300.8, 4608 + 2.5 * h, 24, "扭转疲劳强度"},
      {&f.Label3, 4915.2 - 0.4 * w, 4608 + 5 * h, 22.5, "弯曲与扭转疲劳强度"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.text);
    EXPECT_NEAR(p.twin->Left(), p.left, 15);
    EXPECT_NEAR(p.twin->Top(), p.top, 15);
    EXPECT_EQ(p.twin->Caption(), p.text);
    EXPECT_EQ(p.twin->Font().size, p.size);
    // The plain labels stand at rest colour after load, while the _b labels in front keep theirs,
    // offset 20 twips.
    EXPECT_EQ(p.twin->ForeColor(), platform::RGB(0, 255, 255)) << "at rest after load";
  }
  for (const platform::Label* front : {&f.Label2_b, &f.Label8_b, &f.label3_b})
    EXPECT_EQ(front->ForeColor(), platform::RGB(6, 26, 206));
  EXPECT_DOUBLE_EQ(f.Label8_b.Left(), f.Label8.Left() + 20);
  EXPECT_DOUBLE_EQ(f.label3_b.Top(), f.Label3.Top() + 20);
  EXPECT_DOUBLE_EQ(f.Label5->Left(), 14610);
  EXPECT_DOUBLE_EQ(f.Label5->Top(), 10770);
  // The picture's six calls are the three bullets and their shadows.
  EXPECT_EQ(f.Pic1->draw_log.size(), 6u) << "three bullets with their shadows";
  testing::SavePicture(f, "dvq12_title.png");
}

TEST_F(TitleTest, StartLoadsTheBendingFormHiddenAndEachCaptionOpensItsForm) {
  kr40_form& f = Shown(forms::kr40_form);
  ASSERT_TRUE(forms::ljl_form.Loaded());
  EXPECT_FALSE(forms::ljl_form->Visible());
  EXPECT_EQ(dimension.ProgramDir, platform::AppPath());
  ljl_form* hidden = forms::ljl_form.IfLoaded();
  f.Label2_b.Click();
  EXPECT_EQ(forms::ljl_form.IfLoaded(), hidden) << "shown without a new load";
  EXPECT_TRUE(hidden->Visible());
  EXPECT_FALSE(forms::kr40_form.Loaded());

  struct Case {
    const char* what;
    std::function<void(kr40_form&)> click;
    std::function<FatigueWorkForm*()> form;
  };
  const Case cases[] = {
      {"torsion", [](kr40_form& t) { t.Label8_b.Click(); }, [] { return forms::tu_form.IfLoaded(); }},
      {"both", [](kr40_form& t) { t.label3_b.Click(); }, [] { return forms::wd_form.IfLoaded(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Back on the hidden bending form brings the title form back, so the next caption can be
    // clicked.
    hidden->back_com->Press();
    ASSERT_TRUE(forms::kr40_form.Loaded());
    c.click(*forms::kr40_form);
    FatigueWorkForm* shown = c.form();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->Visible());
    shown->help_com->Press();
    shown->back_com->Press();
    // Pressing back unloads the work form rather than hiding it.
    EXPECT_FALSE(c.form()) << "back unloads the work form";
    // Each case ends with the bending form shown and the title unloaded, so the next case starts
    // the same way.
    hidden = forms::ljl_form.IfLoaded() ? forms::ljl_form.IfLoaded() : &forms::ljl_form.Get();
    hidden->Show();
    forms::kr40_form.Unload();
  }
  // One help press per case, each sending F1.
  EXPECT_EQ(services.keys_sent.size(), 2u) << "help sends F1";
}

TEST_F(TitleTest, TheHotSpotEndsTheProgram) {
  kr40_form& f = Shown(forms::kr40_form);
  // Clicking Label5 ends the program with code 0.
  EXPECT_EQ(platform::testing::EndCode([&] { f.Label5->Click(); }), 0);
}

}  // namespace
}  // namespace fatigue
