// A folder shared with other users: another user's entry under the name the
// program reads a task's results from, beside the name the solver writes them
// under, refuses 求解, and nothing of it is painted; a second name of a file
// outside under a name of the calculation's files is never written. Run as
// root, the program acts as one user and another user puts the entries; run
// as anyone else, the folder is one the user may not write and its owner puts
// them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/loader.h"
#include "platform/qt/solver_call.h"
#include "platform/runtime_error.h"
#include "platform/shared_folder_testing.h"
#include "platform/size_limit_testing.h"
#include "topics/fatigue/exchange.h"
#include "topics/fatigue/test_support.h"
#include "topics/kit/calculation_refusal.h"
#include "topics/kit/refusal_cases_testing.h"

namespace fatigue {
namespace {

namespace fs = std::filesystem;
namespace shared = platform::shared_testing;
using testing::Doubled;
using testing::Enter;
using testing::ShownForm;
using Cause = platform::FolderRefusal::Cause;
using Remedy = platform::FolderRefusal::Remedy;

// The message of a calculation refused for the file `entry` of the folder,
// with `remedy` what the user is told to do.
std::string Refused(Cause cause, const std::string& entry, Remedy remedy) {
  return kit::FolderRefusalText({cause, entry, S_IFREG, remedy});
}

// The files of a task's calculation as the program and its solver name them,
// and the lock it holds.
std::vector<std::string> ExchangeFiles(Task task) {
  switch (task) {
    case Task::Bending: return {"^kr91t.dat", "kr91t.DAT", "kr91.DAT", "exchange.lock"};
    case Task::Torsion: return {"^kr911t.dat", "kr911t.DAT", "kr911.DAT", "exchange.lock"};
    case Task::Both: break;
  }
  return {"^kr912t.dat", "kr912t.DAT", "kr912.DAT", "exchange.lock"};
}

class SharedFolderTest : public testing::FatigueOutsideTest {
 protected:
  // The solvers are loaded first: the user may not read the build's folders.
  void SetUp() override {
    FatigueOutsideTest::SetUp();
    for (const auto& [library, routine] : {std::pair{"KR91.DLL", "_KR91@0"}, {"KR911.DLL", "_KR911@2"}, {"KR912.DLL", "_KR912@2"}})
      platform::bind_routine(library, routine);
  }
  // Presses 求解 as the user; its message, "" when none.
  std::string Solve(FatigueWorkForm& f) {
    services.boxes.clear();
    f.pic2->ClearDrawLog();
    shared::ActingAs user(shared::kUser);
    f.cal_com->Press();
    return services.LastPrompt();
  }
  // Whether a stress, a factor or a verdict was painted.
  bool ResultsPainted(FatigueWorkForm& f) {
    for (const std::string& t : Texts(*f.pic2))
      if (t.starts_with("= ") || t.starts_with("此轴")) return true;
    return false;
  }
  // Solves a form's own problem as the user: its message and whether results
  // were painted; the form is closed after.
  std::pair<std::string, bool> SolveForm(Task task) {
    FatigueWorkForm& f = ShownForm(task);
    Enter(f, testing::Reversed(task));
    const std::string said = Solve(f);
    const bool painted = ResultsPainted(f);
    f.back_com->Press();
    forms::kr40_form.Unload();
    return {said, painted};
  }
  // 求解 as the user, with `slip` done as the other user once the solver
  // wrote its results: refused with the message `refused`, nothing painted.
  // With `left` removed by the user, 求解 paints again; the form is closed
  // after.
  void ExpectRefusedThenRunsAgain(FatigueWorkForm& f, const std::function<bool()>& slip,
                                  const std::vector<fs::path>& left, const std::string& refused) {
    bool slipped = false;
    platform::SetSolverCallSeamForTesting([&](bool returned) {
      if (returned) slipped = shared::InChildAs(shared::kOther, slip);
    });
    EXPECT_EQ(Solve(f), refused);
    platform::SetSolverCallSeamForTesting(nullptr);
    EXPECT_TRUE(slipped);
    EXPECT_FALSE(ResultsPainted(f));
    EXPECT_TRUE(shared::InChildAs(shared::kUser, [&] {
      for (const fs::path& p : left)
        if (::unlink(p.c_str()) != 0 && errno != ENOENT) return false;
      return true;
    })) << "the user removes what the refusal names";
    ASSERT_EQ(Solve(f), "");
    EXPECT_TRUE(ResultsPainted(f));
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
};

TEST_F(SharedFolderTest, AnotherUsersResultsUnderTheNameTheProgramReadsRefuseTheCalculation) {
  const fs::path dir = fs::current_path();
  for (const Task task : {Task::Bending, Task::Torsion, Task::Both}) {
    FatigueWorkForm& f = ShownForm(task);
    const std::string results = f.settings->results_file;
    SCOPED_TRACE(results);
    const shared::ModeBack back = shared::MakeShared(dir, ExchangeFiles(task));
    // The results of the same shaft under doubled loads, as another user's.
    Enter(f, Doubled(task));
    ASSERT_EQ(Solve(f), "");
    const std::string theirs = ReadFile(ExchangeFiles(task)[1]);
    Enter(f, testing::Reversed(task));
    ASSERT_EQ(Solve(f), "");
    ASSERT_TRUE(ResultsPainted(f));

    ASSERT_TRUE(shared::AsTheOtherUser(dir, [&] {
      WriteFile(results, theirs);
      return fs::exists(results);
    }));
    // Another user's, which that user is asked to remove; or, run without
    // root, the user's own beside the file made ready in the user's folder
    // that may not be written, which is to be made writable.
    EXPECT_EQ(Solve(f), shared::Root() ? Refused(Cause::kOtherUser, results, Remedy::kAskOwner)
                                       : Refused(Cause::kReadOnly, results, Remedy::kAllowWriting));
    EXPECT_FALSE(ResultsPainted(f));
    EXPECT_EQ(ReadFile(results), theirs);
    ASSERT_TRUE(shared::AsTheOtherUser(dir, [&] { return fs::remove(results); }));
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
}

// In a sticky folder everyone may write, another user puts under the name the
// program reads a task's results from, once the solver wrote them, a second
// name of the user's results of another problem (the shaft under doubled
// loads). The user could remove such a name, so it comes between the write
// and the read. 求解 is refused, and nothing of it is painted; the refusal
// asks the user to remove the name, and once the user did, 求解 runs.
TEST_F(SharedFolderTest, AnotherUsersSecondNameOfTheUsersResultsUnderTheNameTheProgramReadsRefusesTheCalculation) {
  if (!shared::Root()) GTEST_SKIP() << "acting as two users needs root";
  const fs::path dir = fs::current_path();
  shared::SetMode(dir, 01777);
  const shared::ModeBack back(dir);
  for (const Task task : {Task::Bending, Task::Torsion, Task::Both}) {
    FatigueWorkForm& f = ShownForm(task);
    const std::string results = f.settings->results_file;
    SCOPED_TRACE(results);
    Enter(f, Doubled(task));
    ASSERT_EQ(Solve(f), "");
    // The other problem's results, which the other user may read and write.
    const fs::path theirs = outside_ / results;
    fs::rename(ExchangeFiles(task)[1], theirs);
    shared::SetMode(theirs, 0666);
    Enter(f, testing::Reversed(task));
    ExpectRefusedThenRunsAgain(
        f, [&] { return ::link(theirs.c_str(), results.c_str()) == 0; }, {results},
        Refused(Cause::kSecondName, results, Remedy::kRemove));
  }
}

// A folder the user may not write, with the calculation's files made ready:
// a second name of the user's notes under one of them is no file to write
// over, and 求解 is refused. Run as root, the folder is root's, so the user is
// sent to a folder of one's own; otherwise it is the user's, to be made
// writable.
TEST_F(SharedFolderTest, ASecondNameOfAFileOutsideUnderANameOfTheCalculationsFilesRefusesIt) {
  const fs::path dir = fs::current_path(), notes = outside_ / "notes.txt";
  FatigueWorkForm& f = ShownForm(Task::Bending);
  Enter(f, testing::kBendingReversed);
  const std::vector<std::string> files = ExchangeFiles(Task::Bending);
  for (const std::string& name : {files[0], files[1], files[2]}) {
    SCOPED_TRACE(name);
    std::vector<fs::path> old;
    for (const auto& e : fs::directory_iterator(dir)) old.push_back(e.path());
    for (const fs::path& p : old) fs::remove(p);
    WriteFile(notes, "notes\r\n");
    shared::SetMode(notes, 0666);
    if (shared::Root()) {
      ASSERT_EQ(::chown(notes.c_str(), shared::kUser, shared::kUser), 0) << "the user's notes";
    }
    fs::create_hard_link(notes, dir / name);
    std::vector<std::string> ready;
    for (const std::string& other : files)
      if (other != name) ready.push_back(other);
    const shared::ModeBack back = shared::MakeReadOnly(dir, ready);
    EXPECT_EQ(Solve(f), Refused(Cause::kSecondName, name, shared::Root() ? Remedy::kOwnFolder : Remedy::kAllowWriting));
    EXPECT_FALSE(ResultsPainted(f));
    EXPECT_EQ(ReadFile(notes), "notes\r\n");
  }
}

// Results another user put in a sticky folder everyone may write (after the
// solver made its own, say) are not taken in.
TEST_F(SharedFolderTest, AnotherUsersResultsInAStickyFolderAreNotTakenIn) {
  if (!shared::Root()) GTEST_SKIP() << "acting as two users needs root";
  const fs::path dir = fs::current_path();
  shared::SetMode(dir, 01777);
  const shared::ModeBack back(dir);
  ASSERT_TRUE(shared::InChildAs(shared::kOther, [] {
    WriteFile("kr91t.dat", "  163945000.0000\r\n -163945000.0000\r\n    1.5000\r\n");
    return true;
  }));
  shared::ActingAs user(shared::kUser);
  EXPECT_THROW(ReadResultItems("kr91t.dat"), platform::RuntimeError);
}

// In a sticky folder everyone may write, another user keeps a second name, in
// a folder of their own, of the user's results of another problem (the shaft
// under doubled loads). The next 求解 has the solver make the results anew,
// which takes the user's own name of the old file away; once the solver wrote
// them, the other user puts the old file under the spelling the program reads
// and drops their own name, so that it is the user's, of one name again.
// 求解 is refused, and nothing of it is painted; the refusal asks the user to
// remove it, and once the user did, 求解 runs.
TEST_F(SharedFolderTest, TheUsersEarlierResultsUnderTheSpellingTheProgramReadsRefuseTheCalculation) {
  if (!shared::Root()) GTEST_SKIP() << "acting as two users needs root";
  const fs::path dir = fs::current_path();
  shared::SetMode(dir, 01777);
  shared::SetMode(outside_, 0777);  // the other user's own
  const shared::ModeBack back(dir);
  for (const Task task : {Task::Bending, Task::Torsion, Task::Both}) {
    FatigueWorkForm& f = ShownForm(task);
    const std::string results = f.settings->results_file, written = ExchangeFiles(task)[1];
    SCOPED_TRACE(results);
    Enter(f, Doubled(task));
    ASSERT_EQ(Solve(f), "");
    // Made as under umask 0: the other user may read and write it, so link it.
    shared::SetMode(written, 0666);
    const fs::path kept = outside_ / written;
    ASSERT_TRUE(shared::InChildAs(shared::kOther, [&] { return ::link(written.c_str(), kept.c_str()) == 0; }));
    Enter(f, testing::Reversed(task));
    ExpectRefusedThenRunsAgain(
        f, [&] { return ::link(kept.c_str(), results.c_str()) == 0 && ::unlink(kept.c_str()) == 0; },
        {results, kept}, Refused(Cause::kOtherSpelling, results, Remedy::kRemove));
  }
}

// One's own folder, an ordinary one of the user's or a sticky one everyone
// may write, with the user's own leftovers under other spellings of the
// calculation's names (another problem's input and results) and a backup, a
// second name, of earlier results: every 求解 runs and paints the shaft's own
// results, and the backup keeps the earlier ones.
TEST_F(SharedFolderTest, OwnLeftoversAndBackupsInOnesOwnFolderLetEveryCalculationRun) {
  if (!shared::Root()) GTEST_SKIP() << "acting as two users needs root";
  const fs::path dir = fs::current_path();
  const shared::ModeBack back(dir);
  for (const shared::OwnFolder& folder : shared::kOwnFolders) {
    SCOPED_TRACE(folder.what);
    shared::MakeOwnFolder(dir, folder);
    for (const Task task : {Task::Bending, Task::Torsion, Task::Both}) {
      FatigueWorkForm& f = ShownForm(task);
      const std::vector<std::string> files = ExchangeFiles(task);
      const std::string input = files[0], written = files[1], backup = "backup-" + written;
      SCOPED_TRACE(written);
      Enter(f, testing::Reversed(task));
      ASSERT_EQ(Solve(f), "");
      const std::vector<std::string> own = Texts(*f.pic2);
      Enter(f, Doubled(task));
      ASSERT_EQ(Solve(f), "");
      ASSERT_NE(Texts(*f.pic2), own);
      const std::string their_input = ReadFile(input), their_results = ReadFile(written);
      {
        shared::ActingAs user(shared::kUser);
        fs::create_hard_link(written, backup);
        std::string upper = input, lower = written;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        WriteFile(upper, their_input);
        WriteFile(lower, their_results);  // the spelling the program reads
      }
      Enter(f, testing::Reversed(task));
      for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        EXPECT_EQ(Solve(f), "");
        EXPECT_EQ(Texts(*f.pic2), own);
        EXPECT_EQ(ReadFile(backup), their_results);
      }
      f.back_com->Press();
      forms::kr40_form.Unload();
    }
  }
  ASSERT_EQ(::chown(dir.c_str(), 0, 0), 0);
}

// Each letter of `name` in the other case: another spelling of it.
std::string Respelled(std::string name) {
  for (char& c : name) c = std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c);
  return name;
}

// An entry the user may neither remove nor take for the calculation's own,
// under another spelling of a name of a form's files (its input, the solver's
// report, its results): another user's file in a sticky folder everyone may
// write, or the user's own folder in the user's own folder. 求解 of that form
// is refused with the message naming the entry, whose it is and who may
// remove it, and nothing is painted; the other two forms run beside it; once
// the entry's owner took it away, the form paints its own results again.
TEST_F(SharedFolderTest, AnEntryTheCalculationMayNotTakeUnderANameOfAFormsFilesIsNamedInTheRefusal) {
  const fs::path dir = fs::current_path();
  const shared::ModeBack back(dir);
  const struct {
    const char* what;
    uid_t owner;  // who puts the entry and takes it away, run as root
    shared::OwnFolder folder;
    Cause cause;
    mode_t type;
    Remedy remedy;
  } kinds[] = {{"another user's file, sticky folder", shared::kOther, shared::kOwnFolders[1], Cause::kOtherUser,
                S_IFREG, Remedy::kAskOwner},
               {"a folder of the user's, the user's own folder", shared::kUser, shared::kOwnFolders[0],
                Cause::kNotAFile, S_IFDIR, Remedy::kRemove}};
  const Task tasks[] = {Task::Bending, Task::Torsion, Task::Both};
  // Solves a form's own problem as the user: its message and whether
  // results were painted; the form is closed after.
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.what);
    if (kind.owner != shared::kUser && !shared::Root()) continue;
    if (shared::Root()) shared::MakeOwnFolder(dir, kind.folder);
    for (const Task task : tasks) {
      const std::vector<std::string> files = ExchangeFiles(task);
      for (const std::string& name : {files[0], files[2], files[1]}) {
        const std::string entry = Respelled(name);
        SCOPED_TRACE(entry);
        ASSERT_TRUE(shared::As(kind.owner, [&] {
          if (kind.type == S_IFDIR) return ::mkdir(entry.c_str(), 0755) == 0;
          WriteFile(entry, "x\r\n");
          return fs::exists(entry);
        }));
        EXPECT_EQ(SolveForm(task),
                  std::pair(kit::FolderRefusalText({kind.cause, entry, kind.type, kind.remedy}), false));
        if (name == files[1]) {
          for (const Task other : tasks) {
            if (other != task) {
              EXPECT_EQ(SolveForm(other), std::pair(std::string(), true)) << "the other forms run";
            }
          }
        }
        ASSERT_TRUE(shared::As(kind.owner, [&] { return ::remove(entry.c_str()) == 0; }));
        EXPECT_EQ(SolveForm(task), std::pair(std::string(), true));
      }
    }
  }
}

// Every way the folder or the machine refuses 求解, as the user meets it, on
// each of the three forms: the box says what stands in the way, that nothing
// was calculated and what the user can do about it; nothing is painted; once
// the cause is gone, 求解 paints the form's results in the same folder.
TEST_F(SharedFolderTest, EachRefusalSaysWhyAndWhatResolvesItAndTheCalculationRunsOnceItIsGone) {
  for (const Task task : {Task::Bending, Task::Torsion, Task::Both}) {
    const char* input = ShownForm(task).settings->input_file;
    SCOPED_TRACE(input);
    for (const auto& c : kit::refusal_testing::RefusalCases(Respelled(input))) {
      SCOPED_TRACE(c.what);
      if (c.root_only && !shared::Root()) continue;
      kit::refusal_testing::CaseFolder folder(fs::current_path() / "case");
      ASSERT_TRUE(folder.Do(c.make));
      {
        const shared::InFolder in(folder.dir());
        EXPECT_EQ(SolveForm(task), std::pair(kit::FolderRefusalText(c.refusal), false));
      }
      if (c.input_written) {
        EXPECT_GT(fs::file_size(folder.dir() / input), 0u) << "the solver's own writes were refused";
      }
      ASSERT_TRUE(folder.Do(c.clear));
      const shared::InFolder in(folder.dir());
      EXPECT_EQ(SolveForm(task), std::pair(std::string(), true));
    }
  }
}

// A file-size limit set for the user (ulimit -f) too small for a form's
// calculation files, met by the program's own input (a limit of no byte) or
// by the solver's files alone: 求解, in a process set up as the program sets
// up its own, says so and paints nothing; without the limit it paints the
// form's results in the same folder.
TEST_F(SharedFolderTest, AFileSizeLimitTooSmallForTheCalculationsFilesRefusesIt) {
  const std::string refused = kit::FolderRefusalText({Cause::kFileTooLarge, "", 0, Remedy::kRaiseSizeLimit});
  const fs::path dir = fs::current_path();
  shared::SetMode(dir, 0777);
  const shared::ModeBack back(dir);
  for (const Task task : {Task::Bending, Task::Torsion, Task::Both}) {
    const std::vector<std::string> files = ExchangeFiles(task);
    SCOPED_TRACE(files[0]);
    ASSERT_EQ(SolveForm(task), std::pair(std::string(), true));
    const auto input = fs::file_size(files[0]);
    ASSERT_LT(input, std::max(fs::file_size(files[1]), fs::file_size(files[2])));
    for (const rlim_t limit : {rlim_t{0}, static_cast<rlim_t>(input)}) {
      SCOPED_TRACE(limit);
      EXPECT_EQ(platform::limit_testing::UnderFileSizeLimit(limit,
                                                            [&] {
                                                              const auto [said, painted] = SolveForm(task);
                                                              return painted ? said + " (painted)" : said;
                                                            }),
                refused);
      EXPECT_EQ(SolveForm(task), std::pair(std::string(), true));
    }
  }
}

// The folder the program works in removed while it runs: 求解 of each form
// says so and what the user can do; 保存 into an existing folder keeps the
// problem, which opens there in a fresh form and paints the same results.
TEST_F(SharedFolderTest, AFolderRemovedWhileTheProgramRunsSaysSoAndTheProblemIsSavedElsewhere) {
  const fs::path dir = fs::current_path();
  shared::SetMode(dir, 0777);
  const shared::ModeBack back(dir);
  for (const Task task : {Task::Bending, Task::Torsion, Task::Both}) {
    FatigueWorkForm& f = ShownForm(task);
    const std::string saved = (dir / "kept.").string() + f.settings->problem_ext;
    SCOPED_TRACE(saved);
    Enter(f, testing::Reversed(task));
    ASSERT_EQ(Solve(f), "");
    const std::vector<std::string> own = ResultTexts(*f.pic2);
    {
      const shared::InRemovedFolder in(dir);
      EXPECT_EQ(Solve(f), kit::FolderRefusalText({Cause::kFolderGone, "", 0, Remedy::kSaveAndStartElsewhere}));
      EXPECT_FALSE(ResultsPainted(f));
      services.boxes.clear();
      services.dialog_paths.push_back(saved);
      shared::ActingAs user(shared::kUser);
      f.sav_com->Press();
    }
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    f.back_com->Press();
    forms::kr40_form.Unload();
    FatigueWorkForm& g = ShownForm(task);
    services.dialog_paths.push_back(saved);
    g.open_com->Press();
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(Solve(g), "");
    EXPECT_EQ(ResultTexts(*g.pic2), own);
    g.back_com->Press();
    forms::kr40_form.Unload();
  }
}

}  // namespace
}  // namespace fatigue
