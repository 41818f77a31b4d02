// The calculation through the real solver libraries in a scratch folder:
// input-file bytes in, painted texts out.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/exchange_lock_testing.h"
#include "topics/fatigue/errcode.h"
#include "topics/fatigue/exchange.h"
#include "topics/fatigue/test_support.h"
#include "topics/kit/calculation_refusal.h"

namespace fatigue {
namespace {

using testing::Enter;
using testing::FatigueTest;
using testing::ShownForm;
using testing::Worked;
using Cause = platform::FolderRefusal::Cause;
using Remedy = platform::FolderRefusal::Remedy;

class CalculationTest : public FatigueTest {
 protected:
  // Runs cal_com with no chart pauses counted against the test's time.
  static void Calculate(FatigueWorkForm& f) { f.cal_com->Press(); }
};

TEST_F(CalculationTest, WorkedCasesWriteTheirInputAndPaintTheirResults) {
  struct Case {
    const char* what;
    Task task;
    Worked problem;
    const char* input;
    std::vector<std::string> painted;
  };
  // The expected input is the file's exact bytes with CRLF line ends: two lines for Bending and
  // Both, one for Torsion.
  const Case cases[] = {
      {"bending, reversed", Task::Bending, testing::kBendingReversed,
       ".06,.05,.0025,1000,-1000,1.5,2.7E+08,3.55E+08,6E+08\r\n2,2\r\n",
       {"=  81.48739MPa", "= -81.48739MPa", "规定安全因数＝  1.5", "工作安全因数＝  1.4689", "此轴不安全!!"}},
      {"bending, pulsating", Task::Bending, testing::kBendingPulsating,
       ".06,.05,.003,1500,500,1.5,2.7E+08,3.55E+08,6.5E+08\r\n8,3\r\n",
       {"=  122.2311MPa", "=  40.7437MPa", "规定安全因数＝  1.5", "工作安全因数＝  2.3074", "此轴安全!!"}},
      {"torsion, reversed", Task::Torsion, testing::kTorsionReversed,
       ".06,.05,.0025,1000,-1000,1,1,1.55E+08,3.55E+08,6E+08,1.5\r\n",
       {"=  40.7437MPa", "= -40.7437MPa", "规定安全因数＝  1.5", "工作安全因数＝  2.2144", "此轴安全!!"}},
      {"bending and torsion, reversed", Task::Both, testing::kBothReversed,
       ".06,.05,.0025,1000,-1000,1000,-1000,2,1\r\n2,2.7E+08,3.55E+08,6E+08,1.55E+08,1.5\r\n",
       {"=  81.48739MPa", "= -81.48739MPa", "=  40.7437MPa", "= -40.7437MPa", "规定安全因数＝  1.5",
        "工作安全因数＝  1.2044", "此轴不安全!!"}},
  };
  // The DoEvents hook is emptied for these runs.
  services.on_do_events = [] {};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FatigueWorkForm& f = ShownForm(c.task);
    Enter(f, c.problem);
    Calculate(f);
    // No message box is expected; on failure the last prompt is printed.
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(ReadFile(f.settings->input_file), c.input);
    EXPECT_EQ(ResultTexts(*f.pic2), c.painted);
    // The solver's echo of the required factor must not overwrite the one entered.
    EXPECT_EQ(f.problem.safenumb, 1.5f) << "the entered factor is kept";
    testing::SavePicture(f, std::string("dvq12_result_") + f.settings->problem_ext + ".png");
    // Each case leaves its form through back and unloads kr40_form before the next case shows its
    // own.
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
}

// The form reads a results file the test gives (the solver still runs).
TEST_F(CalculationTest, ResultsFilesAreReadByTheirLastCompleteGroup) {
  struct Case {
    const char* what;
    Task task;
    float n;
    const char* results;               // nullptr: no results file
    std::vector<std::string> painted;  // empty: the error box
  };
  // Two groups: the second is read, so 100000000 Pa shows as 100 MPa and the factor 2 > 1.5 is
  // safe. In the Both cases with n = 2000, a factor of asterisks is judged by the last line: 1500
  // is unsafe and 2500 is safe.
  const Case cases[] = {
      {"two groups: the second", Task::Bending, 1.5f,
       "  1.0000\r\n  2.0000\r\n  1.0000\r\n  .100000000E+01\r\n  100000000.0000\r\n  -50000000.0000\r\n"
       "  2.0000\r\n  .200000000E+01\r\n",
       {"=  100MPa", "= -50MPa", "规定安全因数＝  1.5", "工作安全因数＝  2", "此轴安全!!"}},
      {"no zero before the point", Task::Bending, 1.5f, "  1000000.0\r\n  0.0\r\n  .3791\r\n  .379100000E+00\r\n",
       {"=  1MPa", "=  0MPa", "规定安全因数＝  1.5", "工作安全因数＝  .3791", "此轴不安全!!"}},
      {"equal factors are not safe", Task::Bending, 1.5f, "  1000000.0\r\n  0.0\r\n  1.5000\r\n  .150000000E+01\r\n",
       {"=  1MPa", "=  0MPa", "规定安全因数＝  1.5", "工作安全因数＝  1.5", "此轴不安全!!"}},
      {"judged by the last line, not the four decimals", Task::Bending, 1.5f,
       "  1000000.0\r\n  0.0\r\n  1.5000\r\n  .150000012E+01\r\n",
       {"=  1MPa", "=  0MPa", "规定安全因数＝  1.5", "工作安全因数＝  1.5", "此轴安全!!"}},
      {"asterisks of an 18-character factor", Task::Bending, 1.5f,
       "  1000000.0\r\n  0.0\r\n******************\r\n  .100000000E+14\r\n",
       {"=  1MPa", "=  0MPa", "规定安全因数＝  1.5", "工作安全因数＝  ******************", "此轴安全!!"}},
      {"asterisks of an 8-character factor; the echo is not stored", Task::Torsion, 1.23456f,
       "  40743.7000\r\n  -40743.7000\r\n  ********\r\n  1.2346\r\n  .221442554E+04\r\n",
       {"=  .0407437MPa", "= -.0407437MPa", "规定安全因数＝  1.23456", "工作安全因数＝  ********", "此轴安全!!"}},
      {"an echo of asterisks changes nothing", Task::Both, 2000.0f,
       "  1.0\r\n  1.0\r\n  1.0\r\n  1.0\r\n  ********\r\n********\r\n  .150000000E+04\r\n",
       {"=  1E-06MPa", "=  1E-06MPa", "=  1E-06MPa", "=  1E-06MPa", "规定安全因数＝  2000",
        "工作安全因数＝  ********", "此轴不安全!!"}},
      {"a factor of asterisks above a required one of 1000 or more", Task::Both, 2000.0f,
       "  1.0\r\n  1.0\r\n  1.0\r\n  1.0\r\n  ********\r\n********\r\n  .250000000E+04\r\n",
       {"=  1E-06MPa", "=  1E-06MPa", "=  1E-06MPa", "=  1E-06MPa", "规定安全因数＝  2000",
        "工作安全因数＝  ********", "此轴安全!!"}},
      {"no last line: bending", Task::Bending, 1.5f, "  81487390.0000\r\n  -81487390.0000\r\n  1.4689\r\n", {}},
      {"no last line: torsion", Task::Torsion, 1.5f,
       "  40743700.0000\r\n  -40743700.0000\r\n    2.2144\r\n  1.5000\r\n", {}},
      {"no last line: both", Task::Both, 1.5f,
       "  81487390.0000\r\n  -81487390.0000\r\n  40743700.0000\r\n  -40743700.0000\r\n    1.2044\r\n  1.5000\r\n", {}},
      {"empty file", Task::Bending, 1.5f, "", {}},
      {"no file", Task::Bending, 1.5f, nullptr, {}},
      {"no file, torsion", Task::Torsion, 1.5f, nullptr, {}},
      {"no file, both", Task::Both, 1.5f, nullptr, {}},
      {"short file", Task::Bending, 1.5f, "  1.0\r\n  2.0\r\n", {}},
      {"short group after blank lines", Task::Both, 1.5f, "  1.0\r\n\r\n  2.0\r\n  3.0\r\n  4.0\r\n", {}},
  };
  services.on_do_events = [] {};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FatigueWorkForm& f = ShownForm(c.task);
    // A copy of the settings whose results file is redirected; it lives until the iteration ends,
    // after the form is left.
    FormSettings given = *f.settings;
    given.results_file = "given.dat";
    f.settings = &given;
    Enter(f, testing::Reversed(c.task));
    // Set after Enter, so the case's factor replaces the one Enter typed.
    f.problem.safenumb = c.n;
    if (c.results)
      WriteFile("given.dat", c.results);
    else
      std::filesystem::remove("given.dat");
    // Cleared so the box count below covers only this calculation.
    services.boxes.clear();
    Calculate(f);
    EXPECT_EQ(ResultTexts(*f.pic2), c.painted);
    EXPECT_EQ(f.problem.safenumb, c.n);
    if (c.painted.empty()) {
      ASSERT_EQ(services.boxes.size(), 1u);
      EXPECT_EQ(services.boxes[0].prompt, "计算错误,请确认输入数据是否正确!");
      EXPECT_EQ(services.boxes[0].title, "运行错误");
      EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
      // The heading is painted before ReadResults, so it is present even when reading fails.
      EXPECT_TRUE(Shows(*f.pic2, "校核结果:")) << "the heading was painted before the reading";
    } else {
      EXPECT_TRUE(services.boxes.empty());
    }
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
}

TEST_F(CalculationTest, FailuresBeforeTheResultsPaintNothing) {
  struct Case {
    const char* what;
    const char* library;  // nullptr: the form's own
    std::int16_t surface;
    bool input_written;
  };
  const Case cases[] = {
      {"a missing library", "KR99.DLL", 2, true},
      {"a surface outside its table stops the solver", nullptr, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FatigueWorkForm& f = ShownForm(Task::Bending);
    FormSettings changed = *f.settings;
    // A missing library fails at the solver call, after the input was written.
    if (c.library) changed.library = c.library;
    f.settings = &changed;
    Enter(f, testing::kBendingReversed);
    f.problem.surfacenum = c.surface;
    // Removed first, so its existence afterwards shows whether WriteInput ran.
    std::filesystem::remove("^kr91t.dat");
    services.boxes.clear();
    // Cleared so an empty log proves that not even the heading was painted; it comes after
    // CallSolver.
    f.pic2->ClearDrawLog();
    Calculate(f);
    EXPECT_EQ(std::filesystem::exists("^kr91t.dat"), c.input_written);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, "计算错误,请确认输入数据是否正确!");
    EXPECT_TRUE(f.pic2->draw_log.empty()) << "nothing painted";
    // Label 2 is the first row's label for Bending; hidden means ShowSymbols never ran.
    EXPECT_FALSE(f.sig_lab[2]->Visible());
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
}

// Two processes in one folder calculate their own problems through cal_com at
// once, many times each: every result painted is the process's own. The test
// runs itself again as each child, told so by its environment.
TEST_F(CalculationTest, TwoProcessesInOneFolderReadOnlyTheirOwnResults) {
  constexpr int kRuns = 200;
  const char* kChild = "DVQ12_EXCHANGE_CHILD";
  const char* kFolder = "DVQ12_EXCHANGE_FOLDER";
  if (const char* id = std::getenv(kChild)) {
    const std::filesystem::path own = std::filesystem::current_path();
    // The child moves into the parent's scratch folder, so both children share one exchange, and
    // removes the folder the fixture gave it.
    std::filesystem::current_path(std::getenv(kFolder));
    std::filesystem::remove_all(own);
    services.on_do_events = [] {};
    // Child 0 calculates the reversed case and child 1 the pulsating one; their different results
    // make any result read from the other child visible.
    const bool first = id[0] == '0';
    FatigueWorkForm& f = ShownForm(Task::Bending);
    Enter(f, first ? testing::kBendingReversed : testing::kBendingPulsating);
    FormSettings quick = *f.settings;
    quick.chart_pauses = false;  // the exchange is what is tried, not the chart's pauses
    f.settings = &quick;
    // The other's hold is awaited long enough for a loaded machine.
    const platform::lock_testing::ScopedWait wait(std::chrono::seconds(60));
    const std::vector<std::string> expected =
        first ? std::vector<std::string>{"=  81.48739MPa", "= -81.48739MPa", "规定安全因数＝  1.5",
                                         "工作安全因数＝  1.4689", "此轴不安全!!"}
              : std::vector<std::string>{"=  122.2311MPa", "=  40.7437MPa", "规定安全因数＝  1.5",
                                         "工作安全因数＝  2.3074", "此轴安全!!"};
    int foreign = 0;
    for (int i = 0; i < kRuns; ++i) {
      f.pic2->ClearDrawLog();
      services.boxes.clear();
      Calculate(f);
      // A run counts as foreign if its texts differ from this child's own or if any box appeared.
      if (ResultTexts(*f.pic2) != expected || !services.boxes.empty()) ++foreign;
    }
    std::fprintf(stderr, "child %s: %d of %d results not its own\n", id, foreign, kRuns);
    std::fflush(stderr);
    // The exit status is what the parent checks.
    std::_Exit(foreign == 0 ? 0 : 1);  // no exit handlers in a child
  }

  // The children's environment and arguments, made before forking.
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
  // Tells each child which folder to share: the parent's current one.
  env_text.push_back(std::string(kFolder) + "=" + std::filesystem::current_path().string());
  // The filter makes each child run only this test, taking the child branch above.
  std::string filter = std::string("--gtest_filter=") + ::testing::UnitTest::GetInstance()->current_test_suite()->name() +
                       "." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  char* argv[] = {const_cast<char*>("fatigue_test"), filter.data(), nullptr};
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    // Each child's id is appended before its fork and popped after, so the second child gets "1"
    // and not both ids.
    env_text.push_back(std::string(kChild) + "=" + std::to_string(c));
    std::vector<char*> envp;
    for (std::string& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      ::execve("/proc/self/exe", argv, envp.data());
      std::_Exit(127);
    }
    env_text.pop_back();
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Each child must exit normally with 0, that is, with no foreign result in 200 runs.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  // The lock file stays in the folder after use.
  EXPECT_TRUE(std::filesystem::exists("exchange.lock"));
}

TEST_F(CalculationTest, MissingDataIsRefusedAndALongerOldInputLeavesNoTrace) {
  FatigueWorkForm& f = ShownForm(Task::Torsion);
  Enter(f, testing::kTorsionReversed);
  // Clearing one entry flag is enough for the refusal.
  f.entered.FilletEntered = false;
  std::vector<std::string> operate;
  // The error form is answered by pressing its button, and its title is recorded.
  services.on_modal = [&](platform::Form& box) {
    if (auto* op = dynamic_cast<err_operate*>(&box)) {
      operate.push_back(op->title_lab->Caption());
      op->err_com->Press();
    }
  };
  Calculate(f);
  EXPECT_EQ(operate, std::vector<std::string>{"请输入所有数据！"});
  // The refusal comes before the input file is written or anything is drawn.
  EXPECT_FALSE(std::filesystem::exists("^kr911t.dat"));
  EXPECT_TRUE(f.pic2->draw_log.empty());

  f.entered.FilletEntered = true;
  // Forty nines plus two more lines make the old file longer than the new input, so any leftover
  // tail would show in the comparison.
  WriteFile("^KR911T.DAT", std::string(40, '9') + "\r\n1,2,3\r\n4,5,6\r\n");
  Calculate(f);
  EXPECT_EQ(ReadFile("^KR911T.DAT"), ".06,.05,.0025,1000,-1000,1,1,1.55E+08,3.55E+08,6E+08,1.5\r\n")
      << "the old file, whatever its case, is replaced whole";
  EXPECT_TRUE(services.boxes.empty());
}

// cal_com where the folder's exchange lock cannot be had: refused before the
// input file is written, with the message of what holds or stands under the
// lock's name.
class ExchangeRefusalTest : public CalculationTest {
 protected:
  void SetUp() override {
    CalculationTest::SetUp();
    // A sibling folder of the scratch folder, where blockers may point their links.
    outside_ = std::filesystem::current_path().string() + "_outside";
    std::filesystem::create_directories(outside_);
  }
  void TearDown() override {
    CalculationTest::TearDown();
    // Removed after the base teardown.
    std::filesystem::remove_all(outside_);
  }
  // Presses cal_com and expects the refusal, nothing written in the folder
  // or outside it.
  void ExpectRefused(FatigueWorkForm& f, const std::string& what, const platform::FolderRefusal& why) {
    SCOPED_TRACE(what);
    services.boxes.clear();
    f.pic2->ClearDrawLog();
    Calculate(f);
    ASSERT_EQ(services.boxes.size(), 1u);
    // The prompt is the text built from the expected refusal.
    EXPECT_EQ(services.boxes[0].prompt, kit::FolderRefusalText(why));
    EXPECT_FALSE(std::filesystem::exists("^kr91t.dat"));
    EXPECT_TRUE(f.pic2->draw_log.empty()) << "nothing painted";
    const std::filesystem::path lock = outside_ / "lock";
    // Only the link-to-a-file blocker makes this entry itself; in every case it must stay empty,
    // so nothing was written through the link.
    EXPECT_EQ(std::filesystem::exists(lock), what == "a link to a file") << "made outside";
    EXPECT_FALSE(std::filesystem::exists(lock) && std::filesystem::file_size(lock) != 0);
  }
  std::filesystem::path outside_;
};

// The user's own entries under the lock's name: the program never removes
// them for a hold, the user is asked to.
TEST_F(ExchangeRefusalTest, NoLockFileUnderItsName) {
  FatigueWorkForm& f = ShownForm(Task::Bending);
  Enter(f, testing::kBendingReversed);
  // Each blocker puts a non-lock entry under the lock's name; the refusal names its type and asks
  // for its removal.
  for (const platform::lock_testing::Blocker& b : platform::lock_testing::Blockers()) {
    b.make(outside_);
    ExpectRefused(f, b.what, {Cause::kNotAFile, "exchange.lock", b.type, Remedy::kRemove});
    // Both entries are removed so the next blocker starts in an empty folder.
    std::filesystem::remove_all("exchange.lock");
    std::filesystem::remove_all(outside_ / "lock");
  }
  services.boxes.clear();
  // With the name free, the calculation goes ahead and writes its input.
  Calculate(f);
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_TRUE(std::filesystem::exists("^kr91t.dat"));
}

// Refused once the lock's wait (shortened here) is over; the user is asked to
// wait for the other calculation.
TEST_F(ExchangeRefusalTest, ALockAnotherProcessKeeps) {
  FatigueWorkForm& f = ShownForm(Task::Bending);
  Enter(f, testing::kBendingReversed);
  {
    // The wait is shortened to 200 ms so the refusal comes quickly.
    const platform::lock_testing::ScopedWait wait(std::chrono::milliseconds(200));
    platform::lock_testing::ForeignHold other;
    ASSERT_TRUE(other.holding());
    const auto start = std::chrono::steady_clock::now();
    ExpectRefused(f, "held by another process", {Cause::kLockHeld, "exchange.lock", S_IFREG, Remedy::kWait});
    // The refusal comes only after the wait has run out, not at the first failed try.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200)) << "the hold awaited";
  }
  // Its holder killed, the lock is free at once: had at the first try.
  const platform::lock_testing::ScopedWait no_wait(std::chrono::milliseconds(0));
  services.boxes.clear();
  // With no wait, success here shows the lock was had at the first try.
  Calculate(f);
  EXPECT_TRUE(services.boxes.empty());
}

}  // namespace
}  // namespace fatigue
