// A folder shared with other users: an entry of another user's under a name
// of the calculation's files refuses 求解, whose results always come from the
// files it wrote itself; a second name of a file outside under one of them is
// never written; a save under a new name follows no link of theirs. Run as
// root, the program acts as one user and another user puts the entries; run
// as anyone else, the folder is one the user may not write and its owner puts
// them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/filecase.h"
#include "platform/loader.h"
#include "platform/qt/solver_call.h"
#include "platform/runtime_error.h"
#include "platform/shared_folder_testing.h"
#include "platform/size_limit_testing.h"
#include "topics/frame/frame_calc.h"
#include "topics/frame/test_support.h"
#include "topics/kit/calculation_refusal.h"
#include "topics/kit/refusal_cases_testing.h"

namespace frame {
namespace {

namespace fs = std::filesystem;
namespace shared = platform::shared_testing;
using Cause = platform::FolderRefusal::Cause;
using Remedy = platform::FolderRefusal::Remedy;

// The message of a calculation refused for the file `entry` of the folder,
// with what the user can do about it.
std::string Refused(Cause cause, const std::string& entry, Remedy remedy) {
  return kit::FolderRefusalText({cause, entry, S_IFREG, remedy});
}

// The files of a calculation, and the lock it holds.
const std::vector<std::string> kExchangeFiles = {kFrameInput, "KR403A.RSL", "KR403B.RSL", "exchange.lock"};

class SharedFolderTest : public testing::FrameOutsideTest {
 protected:
  // The solver is loaded first: the user may not read the build's folders.
  void SetUp() override {
    FrameOutsideTest::SetUp();
    platform::bind_routine("Kr403.dll", "_Kr403@0");
  }
  // Presses 求解 as the user; its message.
  std::string Solve(Stiff_Frame& f) {
    services.boxes.clear();
    shared::ActingAs user(shared::kUser);
    f.Cal_Com->Press();
    return services.LastPrompt();
  }
  static double FirstMoment() { return Model.members[1].M1; }
  // Solves the other problem, the frame with its loads doubled, as the user,
  // leaving its files in the folder and the frame as it was.
  void SolveDoubled(Stiff_Frame& f) {
    Model.nodes[2].Fy *= 2;
    Model.loads[1].value *= 2;
    ASSERT_EQ(Solve(f), "计算完毕!");
    ASSERT_NEAR(FirstMoment(), -9.38, 0.005);
    Model.nodes[2].Fy /= 2;
    Model.loads[1].value /= 2;
  }
};

TEST_F(SharedFolderTest, AnotherUsersEntryUnderANameOfTheCalculationsFilesRefusesIt) {
  Stiff_Frame& f = Editor();
  const shared::ModeBack back = shared::MakeShared(dir_, kExchangeFiles);
  // The files of the same frame with its loads doubled, as another user's.
  ASSERT_NO_FATAL_FAILURE(SolveDoubled(f));
  const std::string doubled_input = platform::testing::ReadFile(kFrameInput);
  const std::string doubled_results = platform::testing::ReadFile(platform::resolve_nocase(".", kFrameResults));

  // Under the input's name the calculation is refused before the solver
  // runs; under the report's or the results' name the solver refuses to make
  // them.
  const struct {
    const char* name;
    std::string text;
    bool solver_runs;
  } planted[] = {{"KR403.DAT", doubled_input, false},
                 {"kr403a.rsl", "x\r\n", true},
                 {"kr403b.rsl", doubled_results, true}};
  for (const auto& p : planted) {
    SCOPED_TRACE(p.name);
    ASSERT_EQ(Solve(f), "计算完毕!");
    EXPECT_NEAR(FirstMoment(), -4.69, 0.005);
    const std::string results = platform::testing::ReadFile("KR403B.RSL");
    ASSERT_TRUE(shared::AsTheOtherUser(dir_, [&] {
      platform::testing::WriteFile(p.name, p.text);
      return fs::exists(p.name);
    }));
    // Another user's, which only its owner may remove; or, run without root,
    // the user's own beside the file made ready in the user's folder, which
    // the calculation removes once the folder may be written.
    EXPECT_EQ(Solve(f), shared::Root() ? Refused(Cause::kOtherUser, p.name, Remedy::kAskOwner)
                                       : Refused(Cause::kReadOnly, p.name, Remedy::kAllowWriting));
    EXPECT_EQ(Model.ResultsReady, 0);
    EXPECT_NE(FirstMoment(), -9.38) << "the other problem's results";
    EXPECT_EQ(platform::testing::ReadFile(p.name), p.text);
    {
      const shared::ActingAs user(shared::kUser);
      EXPECT_NE(::unlink(p.name), 0) << "the user may remove it";
    }
    if (!p.solver_runs) {
      EXPECT_EQ(platform::testing::ReadFile("KR403B.RSL"), results) << "the solver ran";
    }
    ASSERT_TRUE(shared::AsTheOtherUser(dir_, [&] { return fs::remove(p.name); }));
  }
  EXPECT_EQ(Solve(f), "计算完毕!") << "once the entry is gone";
  EXPECT_NEAR(FirstMoment(), -4.69, 0.005);
}

// A folder the user may not write, with the calculation's files made ready:
// a second name of the user's notes under one of them is no file to write
// over, and 求解 is refused. Run as root, the folder is another's (root's),
// so a folder of one's own is the remedy; run without root, it is the
// user's, who may let it be written.
TEST_F(SharedFolderTest, ASecondNameOfAFileOutsideUnderANameOfTheCalculationsFilesRefusesIt) {
  Stiff_Frame& f = Editor();
  const fs::path notes = outside_ / "notes.txt";
  for (const std::string name : {kFrameInput, "KR403A.RSL", "KR403B.RSL"}) {
    SCOPED_TRACE(name);
    std::vector<fs::path> old;
    for (const auto& e : fs::directory_iterator(dir_)) old.push_back(e.path());
    for (const fs::path& p : old) fs::remove(p);
    platform::testing::WriteFile(notes, "notes\r\n");
    shared::SetMode(notes, 0666);
    if (shared::Root()) {
      ASSERT_EQ(::chown(notes.c_str(), shared::kUser, shared::kUser), 0);
    }
    fs::create_hard_link(notes, dir_ / name);
    std::vector<std::string> ready;
    for (const std::string& other : kExchangeFiles)
      if (other != name) ready.push_back(other);
    const shared::ModeBack back = shared::MakeReadOnly(dir_, ready);
    EXPECT_EQ(Solve(f), Refused(Cause::kSecondName, name, shared::Root() ? Remedy::kOwnFolder : Remedy::kAllowWriting));
    EXPECT_EQ(Model.ResultsReady, 0);
    EXPECT_EQ(platform::testing::ReadFile(notes), "notes\r\n");
  }
}

// Another user's link under another case of the name the user saves under,
// which does not stand: no question, the name as typed holds the problem and
// the link's target stays as it was.
TEST_F(SharedFolderTest, ASaveUnderANewNameFollowsNoLinkUnderAnotherCaseOfIt) {
  Stiff_Frame& f = Editor();
  const fs::path notes = outside_ / "notes.txt";
  platform::testing::WriteFile(notes, "notes\r\n");
  shared::SetMode(outside_, 0755);
  if (shared::Root()) {
    ASSERT_EQ(::chown(notes.c_str(), shared::kUser, shared::kUser), 0);
    shared::SetMode(dir_, 01777);
  }
  const shared::ModeBack back(dir_);
  ASSERT_TRUE(shared::AsTheOtherUser(dir_, [&] { return ::symlink(notes.c_str(), "ANSWER.SD3") == 0; }));
  services.dialog_paths.push_back((dir_ / "answer.sd3").string());
  {
    shared::ActingAs user(shared::kUser);
    f.sav_com->Press();
  }
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(platform::testing::ReadFile(notes), "notes\r\n");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "answer.sd3")));
  EXPECT_EQ(platform::testing::ReadFile(dir_ / "answer.sd3"), testing::kExampleFile);
  EXPECT_TRUE(fs::is_symlink(dir_ / "ANSWER.SD3"));
}

// Results another user put in a sticky folder everyone may write (after the
// solver made its own, say) are not taken in.
TEST_F(SharedFolderTest, AnotherUsersResultsInAStickyFolderAreNotTakenIn) {
  if (!shared::Root()) GTEST_SKIP() << "acting as two users needs root";
  Stiff_Frame& f = Editor();
  shared::SetMode(dir_, 01777);
  const shared::ModeBack back(dir_);
  ASSERT_EQ(Solve(f), "计算完毕!");
  const std::string results = platform::testing::ReadFile("KR403B.RSL");
  ASSERT_TRUE(shared::InChildAs(shared::kOther, [&] {
    platform::testing::WriteFile(kFrameResults, results);
    return true;
  }));
  shared::ActingAs user(shared::kUser);
  EXPECT_THROW(ReadFrameResults(Model, kFrameResults), platform::RuntimeError);
}

// In a sticky folder everyone may write, another user puts under a name a
// reader takes a second name of a file of the user's from another problem
// (the frame with its loads doubled): the solver's input name once the
// program wrote its input, the results' name once the solver wrote them. The
// user could remove such a name, so it comes between the write and the read.
// 求解 is refused, never the other problem's results shown, and the name is
// the user's to remove: the file is the user's.
TEST_F(SharedFolderTest, AnotherUsersSecondNameOfAFileOfTheUsersUnderANameReadRefusesTheCalculation) {
  if (!shared::Root()) GTEST_SKIP() << "acting as two users needs root";
  Stiff_Frame& f = Editor();
  shared::SetMode(dir_, 01777);
  const shared::ModeBack back(dir_);
  ASSERT_NO_FATAL_FAILURE(SolveDoubled(f));
  // The other problem's files, which the other user may read and write.
  for (const char* name : {kFrameInput, "KR403B.RSL"}) {
    fs::rename(name, outside_ / name);
    shared::SetMode(outside_ / name, 0666);
  }

  const struct {
    const char* name;
    fs::path file;
    bool after_the_solver;
  } planted[] = {{"KR403.DAT", outside_ / kFrameInput, false}, {"kr403b.rsl", outside_ / "KR403B.RSL", true}};
  for (const auto& p : planted) {
    SCOPED_TRACE(p.name);
    bool linked = false;
    platform::SetSolverCallSeamForTesting([&](bool returned) {
      if (returned == p.after_the_solver)
        linked = shared::InChildAs(shared::kOther, [&] { return ::link(p.file.c_str(), p.name) == 0; });
    });
    EXPECT_EQ(Solve(f), Refused(Cause::kSecondName, p.name, Remedy::kRemove));
    platform::SetSolverCallSeamForTesting(nullptr);
    EXPECT_TRUE(linked);
    EXPECT_EQ(Model.ResultsReady, 0);
    EXPECT_NE(FirstMoment(), -9.38) << "the other problem's results";
    {
      const shared::ActingAs user(shared::kUser);
      EXPECT_EQ(::unlink(p.name), 0) << "the user may remove it";
    }
    fs::remove(p.name);
    ASSERT_EQ(Solve(f), "计算完毕!");
    EXPECT_NEAR(FirstMoment(), -4.69, 0.005);
  }
}

// In a sticky folder everyone may write, another user keeps a second name, in
// a folder of their own, of a file of the user's from the calculation of
// another frame. The next 求解 makes the file anew, which takes the user's
// own name of it away; between the write and the read the other user puts it
// under the spelling the reader asks for and drops their own name, so that it
// is the user's, of one name again. 求解 is refused, with the file the user's
// to remove, or shows the frame's own results, never the other frame's.
TEST_F(SharedFolderTest, TheUsersEarlierFileUnderTheReadersSpellingIsNeverTakenForTheFramesOwn) {
  if (!shared::Root()) GTEST_SKIP() << "acting as two users needs root";
  Stiff_Frame& f = Editor();
  shared::SetMode(dir_, 01777);
  shared::SetMode(outside_, 0777);  // the other user's own
  const shared::ModeBack back(dir_);
  const auto example = [] {
    Con_SubPro::ClearModel();
    LoadExample();
  };
  const struct {
    const char* what;
    std::function<void()> first;  // calculates the other frame
    const char* written;          // the name its file was made under
    const char* read;             // the name the reader asks for
    bool after_the_solver;
  } rows[] = {
      {"the input of the frame with its loads doubled", [&] { SolveDoubled(f); }, kFrameInput, "KR403.DAT", false},
      {"the results of the frame with its loads doubled", [&] { SolveDoubled(f); }, "KR403B.RSL", kFrameResults,
       true},
      {"the results of a frame of twenty members",
       [&] {
         TwentyMembers();
         ASSERT_EQ(Solve(f), "计算完毕!");
         example();
       },
       "KR403B.RSL", kFrameResults, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    example();
    ASSERT_EQ(Solve(f), "计算完毕!");
    const FrameModel own = Model;
    ASSERT_NO_FATAL_FAILURE(r.first());
    // Made as under umask 0: the other user may read and write it, so link it.
    shared::SetMode(r.written, 0666);
    const fs::path kept = outside_ / r.written;
    ASSERT_TRUE(shared::InChildAs(shared::kOther, [&] { return ::link(r.written, kept.c_str()) == 0; }));

    bool linked = false;
    platform::SetSolverCallSeamForTesting([&](bool returned) {
      if (returned == r.after_the_solver)
        linked = shared::InChildAs(shared::kOther,
                                   [&] { return ::link(kept.c_str(), r.read) == 0 && ::unlink(kept.c_str()) == 0; });
    });
    const std::string said = Solve(f);
    platform::SetSolverCallSeamForTesting(nullptr);
    EXPECT_TRUE(linked);
    if (said == "计算完毕!") {
      EXPECT_TRUE(Model.MomentTable == own.MomentTable) << "another frame's results: M1 " << FirstMoment();
    } else {
      EXPECT_EQ(said, Refused(Cause::kOtherSpelling, r.read, Remedy::kRemove));
      EXPECT_EQ(Model.ResultsReady, 0);
      const shared::ActingAs user(shared::kUser);
      EXPECT_EQ(::unlink(r.read), 0) << "the user may remove it";
    }
    fs::remove(r.read);
    fs::remove(kept);
    ASSERT_EQ(Solve(f), "计算完毕!");
    EXPECT_TRUE(Model.MomentTable == own.MomentTable);
  }
}

// One's own folder, an ordinary one of the user's or a sticky one everyone
// may write, with the user's own leftovers under other spellings of the
// calculation's names (the other frame's input and results) and a backup, a
// second name, of earlier results: every 求解 runs and shows the frame's own
// results, and the backup keeps the earlier ones.
TEST_F(SharedFolderTest, OwnLeftoversAndBackupsInOnesOwnFolderLetEveryCalculationRun) {
  if (!shared::Root()) GTEST_SKIP() << "acting as two users needs root";
  Stiff_Frame& f = Editor();
  const shared::ModeBack back(dir_);
  for (const shared::OwnFolder& folder : shared::kOwnFolders) {
    SCOPED_TRACE(folder.what);
    shared::MakeOwnFolder(dir_, folder);
    ASSERT_EQ(Solve(f), "计算完毕!");
    const FrameModel own = Model;
    ASSERT_NO_FATAL_FAILURE(SolveDoubled(f));
    const std::string doubled_input = platform::testing::ReadFile(kFrameInput);
    const std::string doubled_results = platform::testing::ReadFile("KR403B.RSL");
    {
      shared::ActingAs user(shared::kUser);
      fs::create_hard_link("KR403B.RSL", "backup.rsl");
      platform::testing::WriteFile("KR403.DAT", doubled_input);
      platform::testing::WriteFile("Kr403b.rsl", doubled_results);
      platform::testing::WriteFile(kFrameResults, doubled_results);
    }
    for (int time = 1; time <= 2; ++time) {
      SCOPED_TRACE(time);
      EXPECT_EQ(Solve(f), "计算完毕!");
      EXPECT_TRUE(Model.MomentTable == own.MomentTable) << "M1 " << FirstMoment();
      EXPECT_EQ(platform::testing::ReadFile("backup.rsl"), doubled_results);
    }
  }
  ASSERT_EQ(::chown(dir_.c_str(), 0, 0), 0);
}

// Every way the folder or the machine refuses 求解, as the user meets it: the
// box says what stands in the way, that nothing was calculated and what the
// user can do about it; no results are kept; once the cause is gone, 求解
// runs in the same folder.
TEST_F(SharedFolderTest, EachRefusalSaysWhyAndWhatResolvesItAndTheCalculationRunsOnceItIsGone) {
  Stiff_Frame& f = Editor();
  for (const auto& c : kit::refusal_testing::RefusalCases("KR403.DAT")) {
    SCOPED_TRACE(c.what);
    if (c.root_only && !shared::Root()) continue;
    kit::refusal_testing::CaseFolder folder(dir_ / "case");
    ASSERT_TRUE(folder.Do(c.make));
    {
      const shared::InFolder in(folder.dir());
      EXPECT_EQ(Solve(f), kit::FolderRefusalText(c.refusal));
    }
    EXPECT_EQ(Model.ResultsReady, 0);
    if (c.input_written) {
      EXPECT_GT(fs::file_size(folder.dir() / kFrameInput), 0u) << "the solver's own writes were refused";
    }
    ASSERT_TRUE(folder.Do(c.clear));
    {
      const shared::InFolder in(folder.dir());
      EXPECT_EQ(Solve(f), "计算完毕!");
    }
    EXPECT_EQ(Model.ResultsReady, -1);
    EXPECT_NEAR(FirstMoment(), -4.69, 0.005);
  }
}

// A file-size limit set for the user (ulimit -f) too small for the
// calculation's files, met by the program's own input (a limit of no byte)
// or by the solver's report alone: 求解, in a process set up as the program
// sets up its own, says so and keeps no results; without the limit it runs
// in the same folder.
TEST_F(SharedFolderTest, AFileSizeLimitTooSmallForTheCalculationsFilesRefusesIt) {
  Stiff_Frame& f = Editor();
  shared::SetMode(dir_, 0777);
  const shared::ModeBack back(dir_);
  ASSERT_EQ(Solve(f), "计算完毕!");
  const auto input = fs::file_size(kFrameInput);
  ASSERT_LT(input, fs::file_size("KR403A.RSL"));
  for (const rlim_t limit : {rlim_t{0}, static_cast<rlim_t>(input)}) {
    SCOPED_TRACE(limit);
    EXPECT_EQ(platform::limit_testing::UnderFileSizeLimit(limit,
                                                          [&] {
                                                            const std::string said = Solve(f);
                                                            return Model.ResultsReady ? said + " (results kept)" : said;
                                                          }),
              kit::FolderRefusalText({Cause::kFileTooLarge, "", 0, Remedy::kRaiseSizeLimit}));
    EXPECT_EQ(Solve(f), "计算完毕!");
    EXPECT_NEAR(FirstMoment(), -4.69, 0.005);
  }
}

// The folder the program works in removed while it runs: 求解 says so and
// what the user can do; 保存 into an existing folder keeps the frame, which
// opens there to the same frame and calculates.
TEST_F(SharedFolderTest, AFolderRemovedWhileTheProgramRunsSaysSoAndTheFrameIsSavedElsewhere) {
  Stiff_Frame& f = Editor();
  shared::SetMode(dir_, 0777);
  const shared::ModeBack back(dir_);
  const std::string saved = (dir_ / "kept.sd3").string();
  {
    const shared::InRemovedFolder in(dir_);
    EXPECT_EQ(Solve(f), kit::FolderRefusalText({Cause::kFolderGone, "", 0, Remedy::kSaveAndStartElsewhere}));
    EXPECT_EQ(Model.ResultsReady, 0);
    services.boxes.clear();
    services.dialog_paths.push_back(saved);
    shared::ActingAs user(shared::kUser);
    f.sav_com->Press();
  }
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(platform::testing::ReadFile(saved), testing::kExampleFile);
  Con_SubPro::ClearModel();
  services.dialog_paths.push_back(saved);
  f.open_com->Press();
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(Model.MemberCount, 2);
  EXPECT_EQ(Solve(f), "计算完毕!");
  EXPECT_NEAR(FirstMoment(), -4.69, 0.005);
}

}  // namespace
}  // namespace frame
