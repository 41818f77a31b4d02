#include "launcher/start.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include <QTest>

#include "launcher/fexit1.h"
#include "launcher/forms.h"
#include "launcher/test_support.h"
#include "platform/qt/services.h"
#include "platform/qt/units.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using platform::RGB;

class StartTest : public testing::LauncherTest {
 protected:
  // The screen-size test relies on this giving a freshly laid-out form after UnloadAll.
  static start& Open() {
    start& f = forms::start.Get();
    f.Show();
    return f;
  }
  // The buttons that show the lit caption colour, as "C1" .. "C12", "Quit".
  static std::string Lit(start& f) {
    // The output matches Row::lit: with C1 and C12 lit it gives "C1 C12".
    std::string lit;
    for (int i = 0; i < kTopicCount; ++i)
      if (f.C_com[i]->ForeColor() == start::kLit) lit += (lit.empty() ? "C" : " C") + std::to_string(i + 1);
    if (f.Quit_com->ForeColor() == start::kLit) lit += lit.empty() ? "Quit" : " Quit";
    return lit;
  }
};

TEST_F(StartTest, LayoutAt1024x768) {
  start& f = Open();
  // This is 1024 by 768 pixels at 15 twips a pixel.
  const double W = 15360, H = 11520;
  EXPECT_EQ(f.Left(), 0);
  EXPECT_EQ(f.Top(), 0);
  EXPECT_EQ(f.Width(), W);
  EXPECT_EQ(f.Height(), H);
  EXPECT_EQ(platform::HelpFile(), platform::AppPath() + "\\..\\dvq.hlp");
  EXPECT_EQ(f.sta_i, 0);

  const platform::Label& t1 = *f.title1;
  EXPECT_EQ(t1.Caption(), "Vantro");
  EXPECT_EQ(f.title2->Caption(), "Vantro");
  EXPECT_EQ(t1.Font(), (platform::FontSpec{"宋体", 42}));
  EXPECT_EQ(f.title2->Font(), t1.Font());
  EXPECT_EQ(t1.ForeColor(), RGB(255, 255, 128));
  EXPECT_EQ(f.title2->ForeColor(), RGB(255, 0, 0));
  EXPECT_GT(t1.Height(), 0);
  EXPECT_DOUBLE_EQ(t1.Left(), (W - t1.Width()) / 2 - 20);
  EXPECT_DOUBLE_EQ(t1.Top(), 2 * t1.Height() - 20);
  EXPECT_DOUBLE_EQ(f.title2->Left(), t1.Left() + 20);
  EXPECT_DOUBLE_EQ(f.title2->Top(), t1.Top() + 20);

  // Four columns with equal gaps between them and at both edges; rows two
  // button heights apart, the first at four title heights.
  const double w = f.C_com[0]->Width(), h = f.C_com[0]->Height();
  const double gap = (W - 4 * w) / 5;
  EXPECT_GT(gap, 0);
  for (int i = 0; i < kTopicCount; ++i) {
    SCOPED_TRACE(kTopics[i].caption);
    const platform::CommandButton& b = *f.C_com[i];
    const int row = i / 4, column = i % 4;
    EXPECT_EQ(b.Width(), w);
    EXPECT_EQ(b.Height(), h);
    // This is the same position as Form_Load's (column + 1) * gap + column * w, written another
    // way.
    EXPECT_DOUBLE_EQ(b.Left(), gap + column * (gap + w));
    EXPECT_DOUBLE_EQ(b.Top(), 4 * t1.Height() + row * 2 * h);
    EXPECT_EQ(b.Caption(), kTopics[i].caption);
    EXPECT_EQ(b.ForeColor(), RGB(255, 255, 255)) << "white from the start";
    EXPECT_TRUE(b.FontBold());
  }
  EXPECT_DOUBLE_EQ(W - f.C_com[3]->Left() - w, gap) << "the right margin is the gap too";
  // This is an independent copy of the sizes in kTopics, so a change to the table fails here.
  const double sizes[] = {12, 14.25, 14.25, 12, 14.25, 14.25, 14.25, 14.25, 14.25, 14.25, 14.25, 14.25};
  for (int i = 0; i < kTopicCount; ++i) EXPECT_EQ(f.C_com[i]->FontSize(), sizes[i]) << i + 1;
  // These spot checks compare captions against fixed text, not against kTopics.
  const std::map<int, std::string> topics = {{1, "截面几何性质"}, {10, "超静定刚架"}, {11, "压杆稳定"}, {12, "疲劳强度"}};
  for (const auto& [n, caption] : topics) EXPECT_EQ(f.C_com[n - 1]->Caption(), caption);

  const platform::CommandButton& q = *f.Quit_com;
  EXPECT_EQ(q.Caption(), "退         出");
  EXPECT_EQ(q.Font(), (platform::FontSpec{"宋体", 14.25, true}));
  EXPECT_DOUBLE_EQ(q.Left(), (W - q.Width()) / 2);
  EXPECT_DOUBLE_EQ(q.Top(), f.C_com[8]->Top() + 2 * h) << "one row below the grid";
  EXPECT_LE(q.Top() + q.Height(), H) << "on the screen";

  // Writes a picture of the laid-out form to the picture folder.
  ASSERT_TRUE(f.SaveFormPng(QString::fromStdString(platform::testing::PictureFolder() + "/dvq0_start.png")));
}

TEST_F(StartTest, OnAWiderScreenTheGapsGrowAndTheButtonsKeepTheirSize) {
  struct Screen {
    int width, height;  // pixels of the real screen
    double W;           // the program's screen width in twips
  };
  // Twips are pixels times 15. The gaps run 480, 1152, 1920 and 2880 twips, so each must exceed
  // the last.
  const Screen screens[] = {{800, 600, 12000}, {1024, 768, 15360}, {1280, 1024, 19200}, {1600, 1200, 24000}};
  double last_gap = 0;
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.width);
    platform::SetFixedScreenSize(s.width, s.height);
    start& f = Open();
    ASSERT_EQ(f.Width(), s.W);
    const double w = f.C_com[0]->Width();
    EXPECT_EQ(w, start::kButtonWidth);
    EXPECT_EQ(f.C_com[0]->Height(), start::kButtonHeight);
    const double gap = (s.W - 4 * w) / 5;
    EXPECT_GT(gap, last_gap);
    last_gap = gap;
    for (int column = 0; column < 4; ++column) EXPECT_DOUBLE_EQ(f.C_com[column]->Left(), gap + column * (gap + w));
    EXPECT_DOUBLE_EQ(f.C_com[0]->Left(), s.W - f.C_com[3]->Left() - w) << "equal margins";
    EXPECT_DOUBLE_EQ(f.Quit_com->Left() + f.Quit_com->Width() / 2, s.W / 2);
    // UnloadAll makes the next Open lay the form out again for the new screen.
    platform::testing::UnloadAll();
  }
  // Restores the screen size the other tests assume.
  platform::SetFixedScreenSize(1024, 768);
}

TEST_F(StartTest, OneButtonLightsUntilThePointerCrossesTheForm) {
  start& f = Open();
  // A bare place of the form between the title and the grid.
  const QPoint bare(platform::TwipsToPixels(200), platform::TwipsToPixels(f.C_com[0]->Top() - 200));
  struct Row {
    const char* path;  // places the pointer visits, in order
    const char* lit;   // buttons lit afterwards
    int sta_i;
  };
  // Each row starts from bare form. "C1 C2" leaves C1 lit because sta_i blocks C2, while in "C1
  // form C2" the form move clears the flag and C2 lights.
  const Row rows[] = {
      {"C1", "C1", 1},
      {"C1 form", "", 0},
      {"C1 C2", "C1", 1},
      {"C1 form C2", "C2", 1},
      {"C1 C2 form C2", "C2", 1},
      {"C12 Quit", "C12", 1},
      {"Quit", "Quit", 1},
      {"C5 form C6 form C7", "C7", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    // Resets the flag and all captions before the row's path begins.
    MoveTo(f, bare);
    ASSERT_EQ(Lit(f), "");
    std::string path = row.path;
    size_t start = 0;
    while (start < path.size()) {
      size_t end = path.find(' ', start);
      if (end == std::string::npos) end = path.size();
      const std::string place = path.substr(start, end - start);
      // Moving five pixels off the starting point means a move over bare form really takes place.
      if (place == "form")
        MoveTo(f, bare + QPoint(5, 0));
      else if (place == "Quit")
        MoveTo(f, Over(f, *f.Quit_com));
      else
        MoveTo(f, Over(f, *f.C_com[std::stoi(place.substr(1)) - 1]));
      // Skips the space after the token; once past the end, the loop stops.
      start = end + 1;
    }
    EXPECT_EQ(Lit(f), row.lit);
    EXPECT_EQ(f.sta_i, row.sta_i);
  }
  // The position the event reports must lie inside the button.
  f.Form_MouseMove(0, 0, 0, 0);
  platform::CommandButton& b = *f.C_com[0];
  // Coordinates equal to the width or height count as outside, so nothing lights; one less lies
  // inside and lights.
  f.Button_MouseMove(b, b.Width(), 10);
  f.Button_MouseMove(b, 10, b.Height());
  EXPECT_EQ(f.sta_i, 0);
  EXPECT_EQ(Lit(f), "");
  f.Button_MouseMove(b, b.Width() - 1, b.Height() - 1);
  EXPECT_EQ(Lit(f), "C1");
}

TEST_F(StartTest, EachTopicStartsItsProgramInItsOwnFolder) {
  start& f = Open();
  const std::string app = platform::AppPath();
  // Twelve presses plus topic 11 again give 13 starts; the recorded pids run from 1000 upward in
  // press order.
  for (int i = 0; i < kTopicCount; ++i) f.C_com[i]->Press();
  f.C_com[10]->Press();
  ASSERT_EQ(services.started.size(), 13u);
  for (int n = 1; n <= kTopicCount; ++n) {
    SCOPED_TRACE(n);
    const std::string dvq = "dvq" + std::to_string(n);
    EXPECT_EQ(services.started[n - 1], app + "\\..\\" + dvq + "\\" + dvq + ".EXE");
    EXPECT_EQ(services.started_in[n - 1], app + "\\..\\" + dvq);
  }
  // Topic 11's second press starts another process rather than reusing the first.
  EXPECT_EQ(services.started[12], services.started[10]) << "every click starts another";
  EXPECT_EQ(services.activated, (std::vector<std::int64_t>{1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008,
                                                           1009, 1010, 1011, 1012}));
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(FolderOf("\\..\\dvq10\\dvq10.EXE"), "\\..\\dvq10");
}

// A stand-in for a topic program: writes its current folder into
// `markers`/<its pid> and ends.
void StandIn(const fs::path& program, const fs::path& markers) {
  fs::create_directories(program.parent_path());
  fs::create_directories(markers);
  const std::string m = markers.string();
  // $$ is the shell's own pid. Writing to pid.new and then renaming means a reader sees either no
  // file or a complete line.
  std::ofstream(program) << "#!/bin/sh\npwd -P > \"" << m << "/$$.new\"\nmv \"" << m << "/$$.new\" \"" << m
                         << "/$$\"\n";
  // Adds the owner's execute bit so the real start can run the script.
  fs::permissions(program, fs::perms::owner_all, fs::perm_options::add);
}

// The markers left, by process id, once `count` are there (or after 60 s,
// room for a loaded machine).
std::map<std::int64_t, std::string> Markers(const fs::path& markers, size_t count) {
  std::map<std::int64_t, std::string> found;
  // Polls for up to 60 s, every 10 ms, rescanning the whole folder on each pass.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    found.clear();
    for (const auto& e : fs::directory_iterator(markers)) {
      // Files still being written are skipped; the rename makes them visible.
      if (e.path().extension() == ".new") continue;
      std::ifstream in(e.path());
      // The file name is the pid, and the first line is the folder.
      std::getline(in, found[std::stoll(e.path().filename().string())]);
    }
    if (found.size() >= count) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return found;
}

TEST_F(StartTest, TopicProgramsStartFromTheSuiteTree) {
  // With the launcher in dir/dvq0, "\..\dvq1" resolves to dir/dvq1.
  LauncherIn(dir / "dvq0");
  // Without the recording seam, programs really start as processes.
  platform::TestSeams().shell = nullptr;  // the real start of a process
  const fs::path markers = dir / "markers";
  StandIn(dir / "dvq1" / "dvq1", markers);
  StandIn(dir / "dvq11" / "DVQ11", markers);
  fs::create_directories(markers);

  start& f = Open();
  // Two presses of topic 1 give two processes with two pids.
  f.C_com[0]->Press();
  f.C_com[0]->Press();
  f.C_com[10]->Press();
  EXPECT_TRUE(services.boxes.empty());
  ASSERT_EQ(services.activated.size(), 3u);
  const auto found = Markers(markers, 3);
  ASSERT_EQ(found.size(), 3u) << "two clicks, two programs";
  // The path is made canonical because pwd -P prints the physical path.
  const std::string dvq1 = fs::canonical(dir / "dvq1").string();
  const std::string dvq11 = fs::canonical(dir / "dvq11").string();
  // Markers are keyed by the pid AppActivate received, which ties each process to its press.
  EXPECT_EQ(found.at(services.activated[0]), dvq1) << "each in its own folder";
  EXPECT_EQ(found.at(services.activated[1]), dvq1);
  EXPECT_EQ(found.at(services.activated[2]), dvq11);

  // A topic outside the suite, and a program whose file is gone.
  fs::remove(dir / "dvq11" / "DVQ11");
  struct Missing {
    int n;
    const char* prompt;
  };
  const Missing missing[] = {{3, "不能启动“弯曲切应力”程序，确认程序文件是否存在！"},
                             {11, "不能启动“压杆稳定”程序，确认程序文件是否存在！"}};
  for (const Missing& m : missing) {
    services.boxes.clear();
    f.C_com[m.n - 1]->Press();
    // Each failed press gives exactly one critical box, naming the topic.
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, m.prompt);
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
  }
  // Failed starts activate nothing.
  EXPECT_EQ(services.activated.size(), 3u) << "nothing to activate";

  // The launcher still answers: it lights and starts.
  EXPECT_TRUE(f.Visible());
  EXPECT_TRUE(f.Loaded());
  MoveTo(f, Over(f, *f.C_com[0]));
  EXPECT_EQ(Lit(f), "C1");
  f.C_com[0]->Press();
  // A fourth marker shows the menu still starts programs.
  EXPECT_EQ(Markers(markers, 4).size(), 4u);
}

TEST_F(StartTest, QuitShowsTheExitScreenAndUnloadsTheMenu) {
  start& f = Open();
  f.Quit_com->Press();
  // Destroys the forms the click unloaded, so Loaded reflects the unload.
  platform::DestroyUnloadedForms();
  EXPECT_FALSE(forms::start.Loaded());
  ASSERT_TRUE(forms::Fexit1.Loaded());
  EXPECT_TRUE(forms::Fexit1->Visible());
  // Unloading the menu does not end the program.
  EXPECT_TRUE(services.ends.empty()) << "the exit screen ends the program, later";
}

TEST_F(StartTest, TheHelpKeyOpensTheSuiteHelpFile) {
  LauncherIn(dir / "dvq0");
  start& f = Open();
  QTest::keyClick(f.windowHandle(), Qt::Key_F1);
  // Processes the queued key event before the check.
  platform::DoEvents();
  ASSERT_EQ(services.help_shown.size(), 1u);
  // dvq0\..\dvq.hlp is the dvq.hlp in the suite folder.
  EXPECT_EQ(services.help_shown[0], (dir / "dvq.hlp").string());
}

}  // namespace
}  // namespace launcher
