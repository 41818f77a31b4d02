/*
 * Checks the exit screen through the launcher's form slots and the recorded test services. The
 * tests cover the layout and fonts after a load, the sound request and the timer that ends the
 * program, the route from the menu's quit button, and a load without a sound file. Each test runs
 * in the LauncherTest fixture, where services.waves and services.ends list the sounds and ends the
 * form asked for.
 */
#include "launcher/fexit1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "launcher/forms.h"
#include "launcher/start.h"
#include "launcher/test_support.h"
#include "platform/qt/services.h"

namespace launcher {
namespace {

using platform::RGB;

class ExitScreenTest : public testing::LauncherTest {
 protected:
  // Get loads the form through its slot, and Show displays it; the reference stays owned by the
  // slot.
  static Fexit1& Open() {
    Fexit1& f = forms::Fexit1.Get();
    f.Show();
    return f;
  }
};

TEST_F(ExitScreenTest, MottoAndCredits) {
  Fexit1& f = Open();
  // Form_Load moves the form to ScreenWidth by ScreenHeight, so these are the expected screen
  // sides.
  const double W = 15360, H = 11520;
  EXPECT_EQ(f.Width(), W);
  EXPECT_EQ(f.Height(), H);
  EXPECT_EQ(f.Left(), 0);
  EXPECT_EQ(f.Top(), 0);
  EXPECT_EQ(f.BackColor(), platform::vbDesktop);

  const platform::Label* motto[] = {f.Label1, f.Label2, f.Label3};
  const char* lines[] = {"   将繁琐交给机器，将时间", "和精力留给我们自己，发挥创  ", "造性。"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(motto[i]->Caption(), lines[i]);
    EXPECT_EQ(motto[i]->Font(), (platform::FontSpec{"楷体_GB2312", 26.25, true}));
    // kMotto must read back as pure red.
    EXPECT_EQ(motto[i]->ForeColor(), RGB(255, 0, 0));
    EXPECT_EQ(motto[i]->BackStyle(), platform::vbTransparent);
    EXPECT_EQ(motto[i]->Alignment(), platform::vbCenter);
    EXPECT_GT(motto[i]->Height(), 0);
  }
  EXPECT_DOUBLE_EQ(f.Label1->Top(), 0.15 * H);
  EXPECT_DOUBLE_EQ(f.Label2->Top(), f.Label1->Top() + 1.5 * f.Label1->Height());
  EXPECT_DOUBLE_EQ(f.Label3->Top(), f.Label2->Top() + 1.5 * f.Label2->Height());
  EXPECT_DOUBLE_EQ(f.Label1->Left(), (W - f.Label1->Width()) / 2);
  EXPECT_DOUBLE_EQ(f.Label2->Left(), (W - f.Label2->Width()) / 2 - 160);
  EXPECT_DOUBLE_EQ(f.Label3->Left(), f.Label2->Left() + 90);

  // Six credits lines from 3/5 of the height down, on the screen, naming the
  // suite's programs.
  double below = 0.6 * H;
  std::string all;
  for (const platform::Label* lab : f.credit_lab) {
    SCOPED_TRACE(lab->Caption());
    EXPECT_EQ(lab->Font(), (platform::FontSpec{"宋体", 18, true}));
    // Each credit must start no higher than the previous one's bottom and must end within the
    // screen's height.
    EXPECT_GE(lab->Top(), below);
    EXPECT_LE(lab->Top() + lab->Height(), H);
    EXPECT_DOUBLE_EQ(lab->Left(), (W - lab->Width()) / 2);
    below = lab->Top() + lab->Height();
    all += lab->Caption();
  }
  // The names are searched in all the captions joined, so a program may appear on any line.
  for (const char* program : {"dvq1", "dvq10", "dvq11", "dvq12", "截面几何性质", "超静定刚架", "压杆稳定", "疲劳强度"})
    EXPECT_NE(all.find(program), std::string::npos) << program;

  ASSERT_TRUE(f.SaveFormPng(QString::fromStdString(platform::testing::PictureFolder() + "/dvq0_exit.png")));
}

TEST_F(ExitScreenTest, TheSoundStartsAndTheFirstTickEndsTheProgram) {
  // The form is built directly, without the slot, so the load runs only when platform::Load is
  // called.
  auto* f = new Fexit1();
  EXPECT_FALSE(f->Timer1->Running()) << "disabled until the load ends";
  EXPECT_EQ(f->Timer1->Interval(), 8000);
  platform::Load(*f);
  EXPECT_TRUE(f->Timer1->Running());
  EXPECT_EQ(f->Timer1->Interval(), 8000);
  EXPECT_EQ(services.waves, std::vector<std::string>{platform::AppPath() + "\\..\\wav\\turky.WAV"});
  EXPECT_TRUE(services.ends.empty()) << "the load does not wait for the sound";
  // Ticking the timers once is expected to yield exit code 0 and exactly one recorded end.
  EXPECT_EQ(platform::testing::EndCode(platform::testing::TickTimers), 0);
  EXPECT_EQ(services.ends.size(), 1u);
}

TEST_F(ExitScreenTest, FromTheMenuToTheEnd) {
  forms::start.Show();
  forms::start->Quit_com->Press();
  // Pressing Quit must have loaded the exit form through its slot.
  ASSERT_TRUE(forms::Fexit1.Loaded());
  EXPECT_EQ(services.waves.size(), 1u);
  EXPECT_EQ(platform::testing::EndCode(platform::testing::TickTimers), 0) << "ended on the first tick";
  // After the end, no form may remain loaded.
  EXPECT_EQ(platform::LoadedFormCount(), 0);
}

TEST_F(ExitScreenTest, WithoutTheSoundFileTheScreenIsSilentAndStillEnds) {
  LauncherIn(dir / "dvq0");
  // Even with the real player and no wav folder, the form still shows and its timer still runs to
  // the end.
  platform::TestSeams().play_wave = nullptr;  // the real player, and no wav folder
  Fexit1& f = Open();
  EXPECT_TRUE(f.Visible());
  EXPECT_TRUE(f.Timer1->Running());
  EXPECT_EQ(platform::testing::EndCode(platform::testing::TickTimers), 0);
}

}  // namespace
}  // namespace launcher
