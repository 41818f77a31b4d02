/*
 * Exercises the runtime services through testing::Services, whose fields script the answers and
 * record what was asked, and through the real services once that object's scope has closed. Each
 * test gets its own scratch folder under the system temp folder, named after the test and the
 * process id, and TearDown unloads every form before removing that folder. ErrorOf turns a thrown
 * RuntimeError into its number, so that expected error codes can be compared directly and a call
 * that raises nothing reads as 0. Further tests cover file dialogs, timer controls and calls into
 * solver libraries.
 */
#include "platform/qt/services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/qt/application.h"
#include "platform/qt/controls.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/form.h"
#include "platform/qt/solver_call.h"
#include "platform/qt/testing.h"
#include "platform/qt/timer.h"
#include "platform/qt/units.h"
#include "platform/runtime_error.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApp();
    // The test name together with the process id keeps separate tests and parallel runs apart, for
    // example services_test_ClockAndWait_4242.
    dir = fs::temp_directory_path() /
          ("services_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    testing::UnloadAll();
    fs::remove_all(dir);
  }
  // Returns the number of the RuntimeError that f throws, or 0 when f returns; any other exception
  // passes through.
  int ErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const RuntimeError& e) {
      return e.number();
    }
    return 0;
  }
  fs::path dir;
};

TEST_F(ServicesTest, MessageBoxesAreAnsweredFromTheScript) {
  testing::Services services;
  // Only one answer is scripted. Once the answers run out, a box returns its first button: vbYes
  // for a Yes/No box and vbOK for a box with OK only.
  services.answers = {vbNo};
  EXPECT_EQ(MsgBox("梁长可能太短，确认吗？", vbQuestion + vbYesNo), vbNo);
  EXPECT_EQ(MsgBox("梁长可能太短，确认吗？", vbQuestion + vbYesNo), vbYes) << "then the first button";
  EXPECT_EQ(MsgBox("请输入全部数据！", vbCritical, "运行错误"), vbOK);
  ASSERT_EQ(services.boxes.size(), 3u);
  EXPECT_EQ(services.boxes[2].title, "运行错误");
  // The recorded buttons value is the sum exactly as passed: vbCritical (16) plus the implicit
  // vbOKOnly (0).
  EXPECT_EQ(services.boxes[2].buttons, vbCritical);
  EXPECT_EQ(services.LastPrompt(), "请输入全部数据！");
}

TEST_F(ServicesTest, DoEventsRunsPendingEventsAndIsCounted) {
  testing::Services services;
  int ran = 0;
  // The zero-delay shot is pending once, so it runs exactly once across the thousand rounds, while
  // the seam counts every call.
  QTimer::singleShot(0, [&] { ++ran; });
  for (int i = 0; i < 1000; ++i) DoEvents();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(services.do_events, 1000);
}

TEST_F(ServicesTest, ClockAndWait) {
  {
    testing::Services services;
    // The scripted clock starts at 100 and moves clock_step on each read. Wait(0.001) therefore
    // needs about ten reads and ends just past 100.001; the bound is 100.0009 to leave room for
    // float rounding.
    services.clock = 100;
    services.clock_step = 0.0001f;
    Wait(0.001);
    EXPECT_GT(services.clock, 100.0009f);
    // One step of -86399 from 86399.9995 lands near 1 second. That backward jump ends the wait at
    // once instead of waiting for 0.5 s more.
    services.clock = 86399.9995f;  // midnight ends a wait at once
    services.clock_step = -86399;
    Wait(0.5);
  }
  // Outside the scope this is the real clock, so it can only be checked against the range of a
  // day.
  const float now = Clock();
  EXPECT_GE(now, 0);
  EXPECT_LT(now, 86400);
}

TEST_F(ServicesTest, NativePathsFoldDotsAndMatchCase) {
  // Only IAN.mdb and dvq11/Dvq11 exist, so those are matched without regard to case, while dvq.hlp
  // keeps its name as written. The drive letter of "C:\a" is dropped and "." and ".." are folded,
  // giving /a/c.
  fs::create_directories(dir / "dvq11");
  std::ofstream(dir / "IAN.mdb") << "x";
  std::ofstream(dir / "dvq11" / "Dvq11") << "x";
  const std::string app = dir.string() + "/dvq11";
  EXPECT_EQ(NativePath(app + "\\..\\ian.mdb"), (dir / "IAN.mdb").string());
  EXPECT_EQ(NativePath(app + "\\DVQ11"), (dir / "dvq11" / "Dvq11").string());
  EXPECT_EQ(NativePath(app + "\\..\\dvq.hlp"), (dir / "dvq.hlp").string());
  EXPECT_EQ(NativePath("C:\\a\\.\\b\\..\\c"), "/a/c");
  EXPECT_FALSE(AppPath().empty());
  EXPECT_NE(AppPath().back(), '/');
}

TEST_F(ServicesTest, StartingAProgramAndPlayingAWave) {
  {
    testing::Services services;
    // Under the seam nothing is started; the path is recorded exactly as written, backslashes
    // included.
    const std::int64_t pid = Shell(AppPath() + "\\..\\dvq11\\dvq11.EXE", vbNormalFocus);
    AppActivate(pid);
    EXPECT_EQ(services.started, std::vector<std::string>{AppPath() + "\\..\\dvq11\\dvq11.EXE"});
    EXPECT_EQ(services.activated, std::vector<std::int64_t>{pid});
    PlayWave(AppPath() + "\\..\\wav\\turky.WAV");
    EXPECT_EQ(services.waves.size(), 1u);
  }
  // The real services: a missing program is a run-time error, a missing wave
  // file is silence.
  EXPECT_EQ(ErrorOf([&] { Shell((dir / "none" / "dvq2.EXE").string()); }), 53);
  // No such wave file exists, so the real PlayWave must stay silent and raise nothing; StopWave is
  // then called with nothing playing.
  PlayWave((dir / "turky.WAV").string());
  StopWave();
  // A program file named without its ".EXE" is found.
  const fs::path exe = dir / "prog";
  // The copy is named "prog", so Shell("PROG.EXE") has to drop the extension and match the name
  // without regard to case to start it.
  fs::copy_file("/bin/true", exe);
  EXPECT_GT(Shell((dir / "PROG.EXE").string()), 0);
}

// A stand-in program that writes its current folder into `markers`/<its pid>.
void WriteFolderReporter(const fs::path& program, const fs::path& markers) {
  fs::create_directories(markers);
  const std::string m = markers.string();
  // The script writes pwd into <pid>.new and then renames that file to <pid>, so a reader that
  // sees the final name also sees the whole line. pwd -P gives the physical path, which is why the
  // expected folders are canonical.
  std::ofstream(program) << "#!/bin/sh\npwd -P > \"" << m << "/$$.new\"\nmv \"" << m << "/$$.new\" \"" << m
                         << "/$$\"\n";
  fs::permissions(program, fs::perms::owner_all, fs::perm_options::add);
}

// The first line of the file at `path`, once it is there (or after 60 s,
// room for a loaded machine).
std::string AwaitFile(const fs::path& path) {
  (void)QTest::qWaitFor([&] { return fs::exists(path); }, 60000);
  // If the file never appears, the line stays empty and the comparison below fails instead of
  // hanging.
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

TEST_F(ServicesTest, AProgramStartsInTheFolderItIsGiven) {
  fs::create_directories(dir / "dvq1");
  fs::create_directories(dir / "elsewhere");
  const fs::path program = dir / "dvq1" / "dvq1";
  const fs::path markers = dir / "markers";
  WriteFolderReporter(program, markers);
  const fs::path caller = fs::current_path();
  struct Case {
    const char* what;
    std::string start_folder;
    fs::path expected;
  };
  // The first case folds backslashes, "..", and "DVQ1" against the real "dvq1". The last case
  // passes an empty folder, which means the caller's current folder.
  const Case cases[] = {
      {"the program's own folder, written as the programs write it", dir.string() + "\\dvq1\\..\\DVQ1",
       fs::canonical(dir / "dvq1")},
      {"another folder", (dir / "elsewhere").string(), fs::canonical(dir / "elsewhere")},
      {"none: the caller's current folder", "", fs::canonical(caller)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file on disk is "dvq1"; the name given is dvq1.EXE. The marker file is named by the
    // script's own $$, so finding it under the returned id proves that id belongs to the started
    // process.
    const std::int64_t pid = Shell(dir.string() + "\\dvq1\\dvq1.EXE", vbNormalFocus, c.start_folder);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(AwaitFile(markers / std::to_string(pid)), c.expected.string()) << "the id is the program's own";
  }
  EXPECT_EQ(fs::current_path(), caller) << "the caller's folder stays";
  // A start folder that does not exist raises 76, even though the program itself exists.
  EXPECT_EQ(ErrorOf([&] { Shell(program.string(), vbNormalFocus, (dir / "none").string()); }), 76);

  testing::Services services;
  // Under the seam, the start folder is recorded unconverted, and an omitted folder is recorded as
  // "".
  Shell("x.EXE", vbNormalFocus, "C:\\a");
  Shell("y.EXE");
  EXPECT_EQ(services.started_in, (std::vector<std::string>{"C:\\a", ""}));
}

TEST_F(ServicesTest, TheHelpKeyOpensTheHelpFile) {
  testing::Services services;
  // The path "dir\..\dvq.hlp" resolves to dir's parent folder. F1 pressed in the focused text box
  // must reach the help seam with that resolved path.
  SetHelpFile(dir.string() + "\\..\\dvq.hlp");
  Form* f = new Form();
  auto* box = new TextBox(f);
  Load(*f);
  f->Show();
  box->SetFocus();
  QTest::keyClick(f->windowHandle(), Qt::Key_F1);
  DoEvents();
  ASSERT_EQ(services.help_shown.size(), 1u);
  EXPECT_EQ(services.help_shown[0], (dir.parent_path() / "dvq.hlp").string());

  // The help button sends F1 to the focused window.
  TestSeams().send_keys = nullptr;
  // With the send_keys seam cleared, the real SendKeys sends F1 without waiting. Events must
  // therefore run before the help request shows up, and two rounds are allowed for it.
  SendKeys("{F1}");
  DoEvents();
  DoEvents();
  EXPECT_EQ(services.help_shown.size(), 2u);

  // Without the seam a missing file is reported, by the path looked for.
  TestSeams().help = nullptr;
  // The path "dvq11\..\none.hlp" folds to dir/none.hlp, and the message names that folded path
  // even though dvq11 does not exist.
  SetHelpFile(dir.string() + "\\dvq11\\..\\none.hlp");
  ShowHelp();
  EXPECT_EQ(services.LastPrompt(), "找不到帮助文件 " + (dir / "none.hlp").string() + "。");

  // A file that is there shows in the viewer, which Esc closes.
  std::ofstream(dir / "dvq.hlp") << "<html><body><h1>help</h1></body></html>";
  SetHelpFile(dir.string() + "\\dvq.hlp");
  ShowHelp();
  QWidget* viewer = nullptr;
  // The viewer is found as the visible top-level QTextBrowser, and pressing Esc on it must hide
  // it.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("QTextBrowser") && w->isVisible()) viewer = w;
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(viewer, 60000));
  QTest::keyClick(viewer, Qt::Key_Escape);
  EXPECT_FALSE(viewer->isVisible());
  // The help file setting outlasts this test, so it is cleared here.
  SetHelpFile("");
}

TEST_F(ServicesTest, AnEmptyMessageBoxTitleStaysEmpty) {
  // No testing::Services object is used here, so a real QMessageBox appears. A 10 ms poll reads
  // the title of the active modal box and clicks its first button, which lets MsgBox return. The
  // program title is set first so that a name exists which the window system could have put in the
  // title.
  SetAppTitle("dvq11");
  QString title = "not shown";
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      title = box->windowTitle();
      box->buttons().first()->click();
    }
  });
  poll.start(10);
  MsgBox("载荷应大于零！", vbInformation, "");
  SetAppTitle("");
  EXPECT_TRUE(title.trimmed().isEmpty()) << title.toStdString();
}

TEST_F(ServicesTest, FileDialogsReturnGivenPathsAndReportCancel) {
  testing::Services services;
  CommonDialog dlg;
  dlg.SetCancelError(true);
  dlg.SetFlags(cdlOFNOverwritePrompt);
  dlg.SetDefaultExt(".sd1");
  dlg.SetFilter("SourceData (*.sd1)|*.sd1");
  dlg.SetInitDir(dir.string());
  // The first dialog returns "beam" and the second returns nothing, meaning Cancel.
  services.dialog_paths = {(dir / "beam").string(), std::nullopt};
  dlg.ShowSave();
  EXPECT_EQ(dlg.FileName(), (dir / "beam.sd1").string()) << "the default extension is added";
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_TRUE(services.dialogs[0].save);
  EXPECT_EQ(services.dialogs[0].flags, cdlOFNOverwritePrompt);
  EXPECT_EQ(services.dialogs[0].filter, "SourceData (*.sd1)|*.sd1");
  EXPECT_EQ(services.dialogs[0].init_dir, dir.string());
  // With CancelError set, Cancel raises cdlCancel; without it, Cancel returns quietly and leaves
  // FileName empty.
  EXPECT_EQ(ErrorOf([&] { dlg.ShowOpen(); }), cdlCancel);
  dlg.SetCancelError(false);
  EXPECT_EQ(ErrorOf([&] { dlg.ShowOpen(); }), 0);
  EXPECT_EQ(dlg.FileName(), "");

  // Each description|pattern pair becomes one Qt filter, and pairs are joined by ";;". A pattern
  // the description already shows is not repeated, and trailing spaces are trimmed. Patterns
  // separated by ";" are appended in parentheses, separated by spaces.
  EXPECT_EQ(QtNameFilters("SourceDate (*.sd1)|*.sd1"), "SourceDate (*.sd1)") << "the pattern is not repeated";
  EXPECT_EQ(QtNameFilters("SourceData (*.sd2) |*.sd2"), "SourceData (*.sd2)");
  EXPECT_EQ(QtNameFilters("数据 (*.sd1)|*.sd1;*.sd2"), "数据 (*.sd1) (*.sd1 *.sd2)");
  EXPECT_EQ(QtNameFilters("桁架结构输入文件|*.sd3|所有文件|*.*"), "桁架结构输入文件 (*.sd3);;所有文件 (*.*)");
  // The default extension is added only when the name has none.
  EXPECT_EQ(WithDefaultExt("a.txt", "sd1"), "a.txt");
  EXPECT_EQ(WithDefaultExt("a", "sd1"), "a.sd1");
}

TEST_F(ServicesTest, TimersTickByHandAndStopThemselves) {
  testing::Services services;
  Form* f = new Form();
  auto* draw_time = new TimerControl(f);
  draw_time->SetInterval(500);
  draw_time->SetEnabled(false);
  int draw_n = 0;
  draw_time->Timer = [&] {
    if (++draw_n == 11) draw_time->SetEnabled(false);
  };
  Load(*f);
  // Each TickTimers fires the enabled timers once. The handler disables its own timer on the 11th
  // tick, so 20 ticks still give 11.
  testing::TickTimers();
  EXPECT_EQ(draw_n, 0) << "disabled at load";
  draw_time->SetEnabled(true);
  for (int i = 0; i < 20; ++i) testing::TickTimers();
  EXPECT_EQ(draw_n, 11);
  EXPECT_FALSE(draw_time->Enabled());
}

TEST_F(ServicesTest, RealTimersRunWhileEventsAreProcessed) {
  Form* f = new Form();
  auto* t = new TimerControl(f);
  t->SetInterval(10);
  int ticks = 0;
  t->Timer = [&] {
    if (++ticks == 3) t->SetEnabled(false);
  };
  Load(*f);
  // The handler stops the timer on its third tick; the extra 50 ms wait shows that no fourth tick
  // follows.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 60000));
  QTest::qWait(50);
  EXPECT_EQ(ticks, 3) << "the third stopped it";
  t->SetEnabled(true);
  // The timer is enabled but its interval is 0, so nothing may fire.
  t->SetInterval(0);
  QTest::qWait(30);
  EXPECT_EQ(ticks, 3) << "an interval of 0 raises nothing";
}

TEST_F(ServicesTest, SolverCalls) {
  // A library copied under a solver's kind of name stands in for one.
  fs::copy_file("/lib/x86_64-linux-gnu/libsqlite3.so.0", dir / "SQLT.so");
  add_library_folder(dir);
  EXPECT_EQ(ErrorOf([] { BindSolverRoutine("KRNONE.DLL", "_KRNONE@0"); }), 53);
  EXPECT_EQ(ErrorOf([] { BindSolverRoutine("SQLT.DLL", "_KRNONE@0"); }), 453);
  EXPECT_EQ(ErrorOf([] { CallSolver("sqlt.dll", "_sqlite3_initialize@0"); }), 0);

  // A solver that does not finish raises an error in the caller; the
  // program never ends because of it.
  testing::Services services;
  add_library_folder(SOLVER_DIR);
  float pcr = -1, lambda = -1;
  // The arguments follow the routine's signature: floats, an int16_t section, and two output
  // addresses, which receive pcr and lambda.
  auto kr40 = [&](float b, int16_t section) {
    return ErrorOf([&] {
      CallSolver("KR40.DLL", "_KR40@46", 1.0f, 1.0f, 2.1e8f, 3.04e5f, b, 2.0e5f, 2.35e5f, section, 0.0f, 0.04f,
                 &pcr, &lambda);
    });
  };
  EXPECT_EQ(kr40(1.12e3f, 2), 0);
  EXPECT_NEAR(lambda, 100, 1e-4);
  EXPECT_EQ(kr40(0, 2), 6);   // floating-point fault
  EXPECT_EQ(kr40(1.12e3f, 7), 5);  // a stop
  EXPECT_EQ(ErrorOf([] { CheckSolverStatus(2, "KR91.DLL"); }), 62);
  EXPECT_EQ(ErrorOf([] { CheckSolverStatus(4, "KR403.DLL"); }), kDiskFull);  // no room for its files
  // EndCode gives nothing when End was not called: status 1 raises 5 in the caller and the program
  // goes on.
  EXPECT_EQ(testing::EndCode([&] { EXPECT_EQ(ErrorOf([] { CheckSolverStatus(1, "KR40.DLL"); }), 5); }),
            std::nullopt);
}

}  // namespace
}  // namespace platform
