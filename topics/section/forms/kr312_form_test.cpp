#include "topics/section/forms/kr312_form.h"

#include <gtest/gtest.h>

#include "platform/qt/services.h"
#include "platform/qt/testing.h"
#include "topics/section/forms/test_support.h"

namespace section {
namespace {

class TitleFormTest : public testing::FormTest {};

TEST_F(TitleFormTest, LoadSetsTheProgramState) {
  DataPresent = -1;
  AppDir.clear();
  kr312_form& t = forms::kr312_form.Get();
  t.Show();
  EXPECT_EQ(DataPresent, 0);
  EXPECT_EQ(AppDir, platform::AppPath() + "\\");
  EXPECT_EQ(platform::HelpFile(), platform::AppPath() + "\\..\\dvq.hlp");
  EXPECT_EQ(t.Label1->Caption(), "确定复杂组合截面几何性质");
  EXPECT_EQ(t.Label1->Font(), (platform::FontSpec{"宋体", 26.25, true}));
  EXPECT_EQ(t.Label4.Caption(), "确定组合截面");
  EXPECT_EQ(t.Label4.Font(), (platform::FontSpec{"宋体", 22.5}));
  // The entry: three times Pic1's top plus four entry heights down, a third
  // of its width left of the middle; its copy 20 twips right and down.
  EXPECT_DOUBLE_EQ(t.Label4.Top(), 3 * t.Pic1->Top() + 4 * t.Label4.Height());
  EXPECT_DOUBLE_EQ(t.Label4.Left(), t.Pic1->Width() / 2 - t.Label4.Width() / 3);
  EXPECT_DOUBLE_EQ(t.label4_b.Left(), t.Label4.Left() + 20);
  EXPECT_DOUBLE_EQ(t.label4_b.Top(), t.Label4.Top() + 20);
  EXPECT_TRUE(platform::testing::SavePng(t, QString::fromStdString(platform::testing::PictureFolder() +
                                                                    "/dvq1_title.png")));
}

TEST_F(TitleFormTest, EntryOpensTheWorkForm) {
  kr312_form& t = forms::kr312_form.Get();
  t.Show();
  t.label4_b.Click();
  EXPECT_TRUE(forms::jmxz_form.Loaded());
  EXPECT_TRUE(forms::jmxz_form->Visible());
  platform::DestroyUnloadedForms();
  EXPECT_FALSE(forms::kr312_form.Loaded());
}

TEST_F(TitleFormTest, GlyphHotSpotEndsTheProgram) {
  kr312_form& t = forms::kr312_form.Get();
  t.Show();
  EXPECT_TRUE(platform::testing::EndCode([&] { t.Label5->Click(); }).has_value());
}

// The work form with a frame drawn and a hint, for a look.
TEST_F(TitleFormTest, WorkFormPicture) {
  jmxz_form& f = Work();
  Size(f, "100", "60");
  f.help_com->MouseMove(0, 0, 10, 10);
  EXPECT_TRUE(platform::testing::SavePng(f, QString::fromStdString(platform::testing::PictureFolder() +
                                                                    "/dvq1_work_frame.png")));
}

}  // namespace
}  // namespace section
