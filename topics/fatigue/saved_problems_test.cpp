// Saved problems: written by the solver input's writer, opened into a copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/filecase.h"
#include "platform/size_limit_testing.h"
#include "topics/fatigue/errcode.h"
#include "topics/fatigue/problem_file.h"
#include "topics/fatigue/test_support.h"
#include "topics/kit/panels.h"
#include "topics/kit/work_frame.h"

namespace fatigue {
namespace {

using testing::Enter;
using testing::FatigueTest;
using testing::ShownForm;
using testing::Worked;

// The bending case of the saved-problem rules: D 50, d 40, r 2, moments -1.5 / 3.
constexpr Worked kSavedBending{50, 40, 2, 1.5, -1.5, 3, 0, 0, 270, 355, 600, 0, 2, 0, 2};

// The numbers of a record file, line by line.
std::vector<std::vector<double>> Numbers(const std::string& text) {
  std::vector<std::vector<double>> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<double> values;
    std::istringstream fields(line);
    std::string field;
    while (std::getline(fields, field, ',')) values.push_back(std::stod(field));
    lines.push_back(values);
  }
  return lines;
}

class SavedProblemTest : public FatigueTest {
 protected:
  void SetUp() override {
    FatigueTest::SetUp();
    services.on_do_events = [] {};
    services.on_modal = [this](platform::Form& box) {
      if (auto* op = dynamic_cast<err_operate*>(&box)) {
        operate.push_back(op->title_lab->Caption());
        op->err_com->Press();
      }
    };
  }
  // The form loaded afresh.
  static FatigueWorkForm& Fresh(Task task) {
    FatigueWorkForm& f = ShownForm(task);
    f.back_com->Press();
    forms::kr40_form.Unload();
    return ShownForm(task);
  }
  void Save(FatigueWorkForm& f, const std::string& path) {
    services.dialog_paths.push_back(path);
    f.sav_com->Press();
  }
  void Open(FatigueWorkForm& f, const std::string& path) {
    services.dialog_paths.push_back(path);
    f.open_com->Press();
  }

  std::vector<std::string> operate;
};

TEST_F(SavedProblemTest, ABendingProblemSavedAndOpenedSendsTheSameInput) {
  FatigueWorkForm& f = ShownForm(Task::Bending);
  Enter(f, kSavedBending);
  f.cal_com->Press();
  const std::string sent = ReadFile("^kr91t.dat");
  Save(f, "case.sd1");
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_TRUE(services.dialogs[0].save);
  EXPECT_EQ(services.dialogs[0].flags, platform::cdlOFNOverwritePrompt) << "asks before replacing a file";
  EXPECT_EQ(services.dialogs[0].filter, "SourceData (*.sd1)|*.sd1");
  EXPECT_EQ(services.dialogs[0].init_dir, dimension.ProgramDir);
  const auto lines = Numbers(ReadFile("case.sd1"));
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0].size(), 9u);
  const double first[] = {0.05, 0.04, 0.002, 3000, -1500};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(lines[0][i], first[i], 1e-9) << i;
  EXPECT_EQ(lines[1], (std::vector<double>{2, 2}));

  const ShaftProblem entered = f.problem;
  const std::string folder = dimension.ProgramDir;
  dimension = Dimension{};
  dimension.ProgramDir = folder;
  FatigueWorkForm& g = Fresh(Task::Bending);
  Open(g, "case.sd1");
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(g.open_com->Caption(), "关闭(&C)");
  EXPECT_EQ(g.open_i, kit::kPanelOpen);
  EXPECT_TRUE(g.entered.AllFor(Task::Bending));
  EXPECT_EQ(g.problem.bigrad, 50);
  EXPECT_EQ(g.problem.MMIN, -1.5f);
  EXPECT_EQ(g.problem.surface_name, "精车");
  EXPECT_TRUE(Shows(*g.pic2, "D: 50 mm  d: 40 mm"));
  EXPECT_EQ(g.problem.stressnumb, entered.stressnumb);
  g.cal_com->Press();
  EXPECT_EQ(ReadFile("^kr91t.dat"), sent);
}

// A file-size limit set for the user (ulimit -f) too small for the problem:
// 保存 of each task, in a process set up as the program sets up its own, says
// the file cannot be made, and the earlier file stays whole.
TEST_F(SavedProblemTest, ASaveUnderAFileSizeLimitSaysSoAndKeepsTheEarlierFile) {
  for (const Task task : {Task::Bending, Task::Torsion, Task::Both}) {
    FatigueWorkForm& f = Fresh(task);
    const std::string saved = std::string("kept.") + f.settings->problem_ext;
    SCOPED_TRACE(saved);
    Enter(f, testing::Reversed(task));
    EXPECT_TRUE(platform::limit_testing::SaveFailsWholeUnderFileSizeLimit(
        std::filesystem::current_path() / saved, kit::WorkFrame::kSaveFailed, [&] {
          Save(f, saved);
          return services.LastPrompt();
        }));
  }
}

// A problem kept behind a link (a course folder): the save writes the
// linked file whole and keeps the link.
TEST_F(SavedProblemTest, SavingOverALinkWritesTheLinkedFile) {
  FatigueWorkForm& f = ShownForm(Task::Bending);
  Enter(f, kSavedBending);
  Save(f, "plain.sd1");
  const std::filesystem::path kept = platform::testing::LinkToCourseFile("linked.sd1");
  Save(f, "linked.sd1");
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_TRUE(std::filesystem::is_symlink("linked.sd1"));
  EXPECT_EQ(ReadFile(kept), ReadFile("plain.sd1"));
  EXPECT_NE(ReadFile(kept), "old problem\r\n");
}

// In each form a save writes the name as typed, its case too: a file under
// another case of it, about which the dialog asked nothing, stays as it was;
// a name in the case it stands in is replaced, as the dialog asked. An open
// still takes a name in any case.
TEST_F(SavedProblemTest, ASaveWritesTheNameAsTypedAndLeavesAnotherCaseOfItAlone) {
  for (const Task task : {Task::Bending, Task::Torsion, Task::Both}) {
    FatigueWorkForm& f = Fresh(task);
    const std::string ext = f.settings->problem_ext, lower = "p." + ext, upper = "P." + ext;
    SCOPED_TRACE(ext);
    Enter(f, testing::Reversed(task));
    Save(f, lower);
    const std::string other = ReadFile(lower);
    Enter(f, testing::Doubled(task));
    const ShaftProblem saved = f.problem;
    services.dialogs.clear();
    Save(f, upper);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    ASSERT_EQ(services.dialogs.size(), 1u);
    EXPECT_EQ(services.dialogs[0].flags, platform::cdlOFNOverwritePrompt);
    EXPECT_EQ(ReadFile(lower), other);
    const std::string text = ReadFile(upper);
    EXPECT_NE(text, other);

    Save(f, lower);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(ReadFile(lower), text);

    std::filesystem::remove(upper);
    FatigueWorkForm& g = Fresh(task);
    Open(g, upper);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(g.open_com->Caption(), "关闭(&C)");
    EXPECT_EQ((std::array{g.problem.MMIN, g.problem.MMAX, g.problem.TMIN, g.problem.TMAX}),
              (std::array{saved.MMIN, saved.MMAX, saved.TMIN, saved.TMAX}));
  }
}

// 打开 of a name typed in another case, or without its extension, opens the
// file that stands; after an edit, 保存 offers that file under its own name,
// asks before replacing it, and the edit goes there: no second file is made.
TEST_F(SavedProblemTest, ASaveAfterAnOpenOffersTheFileOpened) {
  for (const Task task : {Task::Bending, Task::Torsion, Task::Both}) {
    FatigueWorkForm& f = Fresh(task);
    const std::string ext = f.settings->problem_ext, name = "q." + ext;
    Enter(f, testing::Reversed(task));
    Save(f, name);
    const std::string standing = ReadFile(name);
    std::string upper = "Q." + ext;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    for (const std::string& typed : {std::string("Q"), upper}) {
      SCOPED_TRACE(typed + " for " + name);
      WriteFile(name, standing);
      FatigueWorkForm& g = Fresh(task);
      Open(g, typed);
      ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
      ASSERT_EQ(g.open_com->Caption(), "关闭(&C)");
      Enter(g, testing::Doubled(task));
      services.dialogs.clear();
      Save(g, platform::testing::kOfferedName);
      EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
      ASSERT_EQ(services.dialogs.size(), 1u);
      EXPECT_EQ(services.dialogs[0].file_name, name);
      EXPECT_EQ(services.dialogs[0].flags, platform::cdlOFNOverwritePrompt) << "asked before replacing it";
      const std::string written = ReadFile(name);
      EXPECT_NE(written, standing) << "the edit";
      Save(g, "again.x");
      EXPECT_EQ(ReadFile("again.x"), written);
      int named = 0;
      for (const auto& e : std::filesystem::directory_iterator("."))
        named += platform::equal_nocase(e.path().filename().string(), name);
      EXPECT_EQ(named, 1) << "no second file";
    }
  }
}

TEST_F(SavedProblemTest, EachFormWritesItsInputRecords) {
  struct Case {
    Task task;
    Worked problem;
    const char* file;
    const char* text;
  };
  const Case cases[] = {
      {Task::Torsion, testing::kTorsionReversed, "t.sd2",
       ".06,.05,.0025,1000,-1000,1,1,1.55E+08,3.55E+08,6E+08,1.5\r\n"},
      {Task::Both, testing::kBothReversed, "b.sd3",
       ".06,.05,.0025,1000,-1000,1000,-1000,2,1\r\n2,2.7E+08,3.55E+08,6E+08,1.55E+08,1.5\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FatigueWorkForm& f = ShownForm(c.task);
    Enter(f, c.problem);
    Save(f, c.file);
    EXPECT_EQ(ReadFile(c.file), c.text);
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
}

TEST_F(SavedProblemTest, LineBreaksMayFallAnywhere) {
  FatigueWorkForm& f = ShownForm(Task::Both);
  Enter(f, testing::kBothReversed);
  Save(f, "own.sd3");
  const ShaftProblem entered = f.problem;  // f is unloaded by Fresh
  FatigueWorkForm& reopened = Fresh(Task::Both);
  Open(reopened, "own.sd3");
  const ShaftProblem own = reopened.problem;
  EXPECT_EQ(own.bigrad, 60);
  EXPECT_TRUE(own == entered);
  EXPECT_EQ(own.Tlonglim, 155);
  EXPECT_EQ(own.surface_name, "精车");
  const std::vector<std::string> files = {
      ".06,.05,.0025,1000,-1000,1000,-1000,2,1,2,2.7E+08,3.55E+08,6E+08,1.55E+08,1.5\r\n",
      ".06\r\n.05\r\n.0025\r\n1000\r\n-1000\r\n1000\r\n-1000\r\n2\r\n1\r\n2\r\n2.7E+08\r\n3.55E+08\r\n6E+08\r\n"
      "1.55E+08\r\n1.5\r\n",
      "0.06 0.05 0.0025 1000 -1000 1000 -1000 2 1\r\n2 270000000 355000000 6e8 155000000 1.5 99 99\r\n",
  };
  for (const std::string& text : files) {
    SCOPED_TRACE(text);
    FatigueWorkForm& g = Fresh(Task::Both);
    WriteFile("other.sd3", text);
    Open(g, "other.sd3");
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_TRUE(g.problem == own);
    EXPECT_EQ(dimension.TMIN1, -1000);
  }
}

TEST_F(SavedProblemTest, ARefusedFileChangesNothing) {
  const std::string sound = ".06,.05,.003,1500,500,1.5,2.7E+08,3.55E+08,6.5E+08\r\n8,3\r\n";
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"missing", ""},
      {"short", ".06,.05,.003,1500,500,1.5,2.7E+08,3.55E+08,6.5E+08\r\n8\r\n"},
      {"letters", ".06,.05,.003,abc,500,1.5,2.7E+08,3.55E+08,6.5E+08\r\n8,3\r\n"},
      {"surface 5", ".06,.05,.003,1500,500,1.5,2.7E+08,3.55E+08,6.5E+08\r\n8,5\r\n"},
      {"fraction of a class", ".06,.05,.003,1500,500,1.5,2.7E+08,3.55E+08,6.5E+08\r\n2.5,3\r\n"},
      {"class 12", ".06,.05,.003,1500,500,1.5,2.7E+08,3.55E+08,6.5E+08\r\n12,3\r\n"},
      {"D 0", "0,.05,.003,1500,500,1.5,2.7E+08,3.55E+08,6.5E+08\r\n8,3\r\n"},
      {"d above D", ".05,.06,.003,1500,500,1.5,2.7E+08,3.55E+08,6.5E+08\r\n8,3\r\n"},
      {"n 0", ".06,.05,.003,1500,500,0,2.7E+08,3.55E+08,6.5E+08\r\n8,3\r\n"},
      {"endurance above yield", ".06,.05,.003,1500,500,1.5,3.6E+08,3.55E+08,6.5E+08\r\n8,3\r\n"},
      {"minimum at maximum", ".06,.05,.003,1500,1500,1.5,2.7E+08,3.55E+08,6.5E+08\r\n8,3\r\n"},
      {"too large", ".06,.05,.003,1500,500,1.5,2.7E+08,3.55E+08,1E+50\r\n8,3\r\n"},
  };
  WriteFile("sound.sd1", sound);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FatigueWorkForm& f = Fresh(Task::Bending);
    Enter(f, testing::kBendingReversed);
    const ShaftProblem before = f.problem;
    const EnteredFlags flags = f.entered;
    const double mmax1 = dimension.MMAX1;
    std::filesystem::remove("bad.sd1");
    if (!c.text.empty()) WriteFile("bad.sd1", c.text);
    services.boxes.clear();
    Open(f, "bad.sd1");
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, "不能打开文件，确认路径及文件名是否正确!");
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    EXPECT_TRUE(f.problem == before);
    EXPECT_TRUE(f.entered == flags);
    EXPECT_EQ(dimension.MMAX1, mmax1);
    EXPECT_EQ(f.open_i, kit::kPanelClosed);
    EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
  }
  // The same form takes the sound file.
  FatigueWorkForm& f = Fresh(Task::Bending);
  services.boxes.clear();
  Open(f, "sound.sd1");
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(f.problem.surfacenum, 3);
}

// The text of a record file with some of its values replaced, counted from 0
// across its records.
std::string Changed(const std::string& text, const std::vector<std::pair<int, std::string>>& changes) {
  std::string out;
  int at = 0;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') continue;
    std::string value = text.substr(start, i - start);
    if (i > start || (i < text.size() && text[i] == ',')) {
      for (const auto& [index, replacement] : changes)
        if (index == at) value = replacement;
      ++at;
    }
    out += value;
    if (i < text.size()) out += text[i];
    start = i + 1;
  }
  return out;
}

// A file the program saved, with one rule of the entry broken: 打开 answers
// the open message and the problem held stays as it was. A strength class is
// the one the entry derives from σb; a pair that seven digits cannot tell
// apart is no pair.
TEST_F(SavedProblemTest, AFileBreakingAnyRuleOfTheEntryIsRefused) {
  // σb 700 (bending class 3) and σb 900 (bending class 5, torsion class 3).
  constexpr Worked kBending700{60, 50, 2.5, 1.5, -1, 1, 0, 0, 270, 355, 700, 0, 3, 0, 2};
  constexpr Worked kBoth900{60, 50, 2.5, 1.5, -1, 1, -1, 1, 270, 355, 900, 155, 5, 3, 2};
  struct Case {
    const char* what;
    Task task;
    std::vector<std::pair<int, std::string>> changes;
  };
  // The values: .sd1 D d r Mmax Mmin n σ-1 σs σb | class surface;
  // .sd2 D d r Tmax Tmin class surface τ-1 σs σb n;
  // .sd3 D d r Mmax Mmin Tmax Tmin class Tclass | surface σ-1 σs σb τ-1 n.
  const Case cases[] = {
      {"bending, σb 700 with class 6", Task::Bending, {{9, "6"}}},
      {"bending, σb 700 with class 11", Task::Bending, {{9, "11"}}},
      {"bending, σb 1000 with class 3", Task::Bending, {{8, "1E+09"}}},
      {"both, σb 900 with classes 6 and 7", Task::Both, {{7, "6"}, {8, "7"}}},
      {"both, σb 900 with bending class 6", Task::Both, {{7, "6"}}},
      {"both, σb 900 with torsion class 7", Task::Both, {{8, "7"}}},
      {"torsion, σb 600 with class 4", Task::Torsion, {{5, "4"}}},
      {"torsion, σb 600 with class 5", Task::Torsion, {{5, "5"}}},
      {"bending, D 0", Task::Bending, {{0, "0"}}},
      {"bending, d negative", Task::Bending, {{1, "-.05"}}},
      {"bending, d at D", Task::Bending, {{1, ".06"}}},
      {"bending, d one single below D", Task::Bending, {{0, ".0600000024"}, {1, ".06"}}},
      {"bending, r 0", Task::Bending, {{2, "0"}}},
      {"bending, r negative", Task::Bending, {{2, "-.0025"}}},
      {"bending, Mmin at Mmax", Task::Bending, {{4, "1000"}}},
      {"bending, Mmin above Mmax", Task::Bending, {{4, "2000"}}},
      {"bending, Mmax one single above Mmin", Task::Bending, {{3, "1000.0001"}, {4, "1000"}}},
      {"bending, n 0", Task::Bending, {{5, "0"}}},
      {"bending, n negative", Task::Bending, {{5, "-1.5"}}},
      {"bending, σ-1 0", Task::Bending, {{6, "0"}}},
      {"bending, σ-1 at σs", Task::Bending, {{6, "3.55E+08"}}},
      {"bending, σ-1 one single below σs", Task::Bending, {{6, "354999968"}}},
      {"bending, σ-1 above σb", Task::Bending, {{6, "8E+08"}, {7, "9E+08"}}},
      {"bending, σs at σb", Task::Bending, {{7, "7E+08"}}},
      {"bending, surface 0", Task::Bending, {{10, "0"}}},
      {"torsion, D 0", Task::Torsion, {{0, "0"}}},
      {"torsion, d at D", Task::Torsion, {{1, ".06"}}},
      {"torsion, r 0", Task::Torsion, {{2, "0"}}},
      {"torsion, Tmin at Tmax", Task::Torsion, {{4, "1000"}}},
      {"torsion, surface 5", Task::Torsion, {{6, "5"}}},
      {"torsion, τ-1 at σs", Task::Torsion, {{7, "3.55E+08"}}},
      {"torsion, σs at σb", Task::Torsion, {{8, "6E+08"}}},
      {"torsion, n 0", Task::Torsion, {{10, "0"}}},
      {"both, d above D", Task::Both, {{1, ".07"}}},
      {"both, r 0", Task::Both, {{2, "0"}}},
      {"both, Mmin at Mmax", Task::Both, {{4, "1000"}}},
      {"both, Tmin at Tmax", Task::Both, {{6, "1000"}}},
      {"both, Tmax one single above Tmin", Task::Both, {{5, "1000.0001"}, {6, "1000"}}},
      {"both, surface 0", Task::Both, {{9, "0"}}},
      {"both, σ-1 at σs", Task::Both, {{10, "3.55E+08"}}},
      {"both, σs at σb", Task::Both, {{11, "9E+08"}}},
      {"both, τ-1 at σs", Task::Both, {{13, "3.55E+08"}}},
      {"both, τ-1 0", Task::Both, {{13, "0"}}},
      {"both, n 0", Task::Both, {{14, "0"}}},
      {"both, n negative", Task::Both, {{14, "-1.5"}}},
  };
  auto saved = [&](Task task) {
    const Worked& w = task == Task::Bending ? kBending700 : task == Task::Both ? kBoth900 : testing::kTorsionReversed;
    FatigueWorkForm& f = Fresh(task);
    Enter(f, w);
    const std::string path = std::string("saved.") + f.settings->problem_ext;
    Save(f, path);
    return ReadFile(path);
  };
  const std::string files[3] = {saved(Task::Bending), saved(Task::Torsion), saved(Task::Both)};
  ASSERT_EQ(files[0], ".06,.05,.0025,1000,-1000,1.5,2.7E+08,3.55E+08,7E+08\r\n3,2\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string& file = files[static_cast<int>(c.task)];
    services.dialog_paths.clear();
    FatigueWorkForm& f = Fresh(c.task);
    Enter(f, testing::Reversed(c.task));
    const ShaftProblem before = f.problem;
    const EnteredFlags flags = f.entered;
    const Dimension loads = dimension;
    const std::string path = std::string("changed.") + f.settings->problem_ext;
    const std::string text = Changed(file, c.changes);
    ASSERT_NE(text, file);
    WriteFile(path, text);
    services.boxes.clear();
    Open(f, path);
    EXPECT_EQ(services.boxes.size(), 1u) << text;
    if (!services.boxes.empty()) {
      EXPECT_EQ(services.boxes[0].prompt, "不能打开文件，确认路径及文件名是否正确!");
      EXPECT_EQ(services.boxes[0].title, "运行错误");
    }
    EXPECT_TRUE(f.problem == before);
    EXPECT_TRUE(f.entered == flags);
    EXPECT_EQ(dimension.MMAX1, loads.MMAX1);
    EXPECT_EQ(dimension.MMIN1, loads.MMIN1);
    EXPECT_EQ(dimension.TMAX1, loads.TMAX1);
    EXPECT_EQ(dimension.TMIN1, loads.TMIN1);
    EXPECT_EQ(f.open_i, kit::kPanelClosed);
    EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
    // The file as saved opens in the same form.
    WriteFile(path, file);
    services.boxes.clear();
    Open(f, path);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(f.open_i, kit::kPanelOpen);
  }
}

// A file with a value beyond single range in any copy the program keeps or
// draws with (mm from m, MPa from Pa, the N·m copies the solver reads in
// single precision, the chart's points) or with a non-finite text is refused
// whole, and nothing changes.
TEST_F(SavedProblemTest, FilesWithValuesBeyondSingleRangeAreRefusedWhole) {
  const std::string bending_tail = ",1.5,2.7E+08,3.55E+08,6.5E+08\r\n8,3\r\n";
  const std::string torsion_tail = ",1,1,1.55E+08,3.55E+08,6E+08,1.5\r\n";
  const std::string both_tail = ",2,1\r\n2,2.7E+08,3.55E+08,6E+08,1.55E+08,1.5\r\n";
  struct Case {
    const char* what;
    Task task;
    std::string text;
  };
  const Case cases[] = {
      {"moment 1E+39 N·m", Task::Bending, ".06,.05,.003,1E+39,500" + bending_tail},
      {"minimum moment -1E+39 N·m", Task::Bending, ".06,.05,.003,1500,-1E+39" + bending_tail},
      {"moment 3.5E+38 N·m", Task::Bending, ".06,.05,.003,3.5E+38,500" + bending_tail},
      {"chart: moments -1000 / 1E-34 N·m", Task::Bending, ".06,.05,.003,1E-34,-1000" + bending_tail},
      {"torque 1E+39 N·m", Task::Torsion, ".06,.05,.0025,1E+39,-1000" + torsion_tail},
      {"minimum torque -1E+39 N·m", Task::Torsion, ".06,.05,.0025,1000,-1E+39" + torsion_tail},
      {"chart: torques -1000 / 1E-36 N·m", Task::Torsion, ".06,.05,.0025,1E-36,-1000" + torsion_tail},
      {"both: moment 1E+39 N·m", Task::Both, ".06,.05,.0025,1E+39,-1000,1000,-1000" + both_tail},
      {"both: torque 1E+39 N·m", Task::Both, ".06,.05,.0025,1000,-1000,1E+39,-1000" + both_tail},
      {"both: chart, a torque over a tiny moment", Task::Both, ".06,.05,.0025,1E-27,0,1E+13,0" + both_tail},
      {"D 1E+39 m", Task::Bending, "1E+39,.05,.003,1500,500" + bending_tail},
      {"D 1E+36 m: its mm copy", Task::Bending, "1E+36,.05,.003,1500,500" + bending_tail},
      {"d 1E-46 m is 0", Task::Torsion, ".06,1E-46,.0025,1000,-1000" + torsion_tail},
      {"fillet 1E-46 m is 0", Task::Both, ".06,.05,1E-46,1000,-1000,1000,-1000" + both_tail},
      {"endurance 1E-40 Pa: its MPa copy is 0", Task::Bending,
       ".06,.05,.003,1500,500,1.5,1E-40,3.55E+08,6.5E+08\r\n8,3\r\n"},
      {"strength 1E+39 Pa", Task::Torsion, ".06,.05,.0025,1000,-1000,1,1,1.55E+08,3.55E+08,1E+39,1.5\r\n"},
      {"n 1E+39", Task::Both, ".06,.05,.0025,1000,-1000,1000,-1000,2,1\r\n2,2.7E+08,3.55E+08,6E+08,1.55E+08,1E+39\r\n"},
      {"1.#INF", Task::Bending, ".06,.05,.003,1.#INF,500" + bending_tail},
      {"1.#IND", Task::Bending, ".06,.05,.003,1500,-1.#IND" + bending_tail},
      {"NaN", Task::Torsion, ".06,.05,.0025,NaN,-1000" + torsion_tail},
      {"Infinity", Task::Both, ".06,.05,.0025,1000,-1000,Infinity,-1000" + both_tail},
      {"-Inf", Task::Both, ".06,.05,.0025,1000,-Inf,1000,-1000" + both_tail},
      {"1E400", Task::Bending, ".06,.05,.003,1E400,500" + bending_tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FatigueWorkForm& f = Fresh(c.task);
    Enter(f, testing::Reversed(c.task));
    const ShaftProblem before = f.problem;
    const EnteredFlags flags = f.entered;
    const Dimension loads = dimension;
    const std::string path = std::string("bad.") + f.settings->problem_ext;
    WriteFile(path, c.text);
    services.boxes.clear();
    f.pic2->ClearDrawLog();
    Open(f, path);
    EXPECT_EQ(services.boxes.size(), 1u);
    if (!services.boxes.empty()) {
      EXPECT_EQ(services.boxes[0].prompt, "不能打开文件，确认路径及文件名是否正确!");
      EXPECT_EQ(services.boxes[0].title, "运行错误");
      EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
    }
    EXPECT_TRUE(f.problem == before);
    EXPECT_TRUE(f.entered == flags);
    EXPECT_EQ(dimension.MMAX1, loads.MMAX1);
    EXPECT_EQ(dimension.MMIN1, loads.MMIN1);
    EXPECT_EQ(dimension.TMAX1, loads.TMAX1);
    EXPECT_EQ(dimension.TMIN1, loads.TMIN1);
    EXPECT_EQ(f.open_i, kit::kPanelClosed);
    EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
    EXPECT_TRUE(Texts(*f.pic2).empty()) << "nothing drawn";
  }
}

// Nothing beyond single range is ever written, whatever the form holds: the
// calculation fails with its message, the save says the value is too large,
// and both leave the files.
TEST_F(SavedProblemTest, NoValueBeyondSingleRangeIsWritten) {
  struct Case {
    const char* what;
    Task task;
    std::function<void(FatigueWorkForm&)> spoil;
  };
  const Case cases[] = {
      {"an N·m moment of 1e39", Task::Bending, [](FatigueWorkForm&) { dimension.MMAX1 = 1e39; }},
      {"an N·m minimum moment of -1e39", Task::Both, [](FatigueWorkForm&) { dimension.MMIN1 = -1e39; }},
      {"a torque of infinity", Task::Torsion,
       [](FatigueWorkForm&) { dimension.TMAX1 = std::numeric_limits<double>::infinity(); }},
      {"a NaN strength", Task::Torsion,
       [](FatigueWorkForm& f) { f.problem.stresslim1 = std::numeric_limits<float>::quiet_NaN(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FatigueWorkForm& f = Fresh(c.task);
    Enter(f, testing::Reversed(c.task));
    c.spoil(f);
    WriteFile(f.settings->input_file, "old\r\n");
    services.boxes.clear();
    f.cal_com->Press();
    EXPECT_EQ(services.LastPrompt(), "计算错误,请确认输入数据是否正确!");
    EXPECT_EQ(ReadFile(f.settings->input_file), "old\r\n");
    const std::string path = std::string("spoilt.") + f.settings->problem_ext;
    services.boxes.clear();
    Save(f, path);
    EXPECT_EQ(services.LastPrompt(), "数值太大！") << "a value is no fault of the disk";
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

// A load field holding a number that rounds to the largest single opens,
// and the problem opened is calculated and saved as the solver reads it.
TEST_F(SavedProblemTest, ALoadThatRoundsToTheLargestSingleOpensCalculatesAndSaves) {
  struct Case {
    Task task;
    std::string text, written;
  };
  // A shaft thick enough for the solver's stresses to stay in single range.
  const Case cases[] = {
      {Task::Bending, "5,3,.1,3.4028235E+38,0,1.5,2.7E+08,3.55E+08,6.5E+08\r\n8,3\r\n",
       "5,3,.1,3.402823E+38,0,1.5,2.7E+08,3.55E+08,6.5E+08\r\n8,3\r\n"},
      {Task::Torsion, "5,3,.1,3.4028235E+38,-1000,1,1,1.55E+08,3.55E+08,6E+08,1.5\r\n",
       "5,3,.1,3.402823E+38,-1000,1,1,1.55E+08,3.55E+08,6E+08,1.5\r\n"},
      {Task::Both, "5,3,.1,3.4028235E+38,0,3.4028235E+38,0,2,1\r\n2,2.7E+08,3.55E+08,6E+08,1.55E+08,1.5\r\n",
       "5,3,.1,3.402823E+38,0,3.402823E+38,0,2,1\r\n2,2.7E+08,3.55E+08,6E+08,1.55E+08,1.5\r\n"},
  };
  services.on_do_events = [] {};
  for (const Case& c : cases) {
    FatigueWorkForm& f = Fresh(c.task);
    const std::string ext = f.settings->problem_ext;
    SCOPED_TRACE(ext);
    WriteFile("largest." + ext, c.text);
    services.boxes.clear();
    Open(f, "largest." + ext);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    ASSERT_TRUE(f.entered.AllFor(c.task));
    f.cal_com->Press();
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_TRUE(Shows(*f.pic2, "此轴不安全!!"));
    EXPECT_EQ(ReadFile(f.settings->input_file), c.written);
    Save(f, "again." + ext);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(ReadFile("again." + ext), c.written);
  }
}

// Each form's problem with every field its file holds, saved, opened in a
// fresh form and saved again: the same file.
TEST_F(SavedProblemTest, AProblemSavedOpenedAndSavedAgainIsTheSameFile) {
  constexpr Worked kFullest{62.5, 48.3, 2.7, 1.65, -0.37, 2.45, -1.15, 3.3, 271.5, 362.5, 655.4321, 157.3, 8, 1, 3};
  for (const Task task : {Task::Bending, Task::Torsion, Task::Both}) {
    FatigueWorkForm& f = Fresh(task);
    const std::string ext = f.settings->problem_ext;
    SCOPED_TRACE(ext);
    Enter(f, kFullest);
    Save(f, "first." + ext);
    dimension = Dimension{};
    FatigueWorkForm& g = Fresh(task);
    Open(g, "first." + ext);
    Save(g, "second." + ext);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    const std::string first = ReadFile("first." + ext);
    size_t lines = 0;
    for (size_t at = first.find("\r\n"); at != std::string::npos; at = first.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, task == Task::Torsion ? 1u : 2u) << first;
    EXPECT_EQ(ReadFile("second." + ext), first);
  }
}

// A problem file that begins with a UTF-8 byte-order mark opens as the same
// file without it; a mark anywhere else is no number.
TEST_F(SavedProblemTest, AByteOrderMarkAtTheStartIsSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    Task task;
    std::string first, rest;  // the file's first value and the rest
  };
  const Case cases[] = {
      {Task::Bending, ".06", ",.05,.003,1500,500,1.5,2.7E+08,3.55E+08,6.5E+08\r\n8,3\r\n"},
      {Task::Torsion, ".06", ",.05,.0025,1000,-1000,1,1,1.55E+08,3.55E+08,6E+08,1.5\r\n"},
      {Task::Both, ".06", ",.05,.0025,1000,-1000,1000,-1000,2,1\r\n2,2.7E+08,3.55E+08,6E+08,1.55E+08,1.5\r\n"},
  };
  for (const Case& c : cases) {
    FatigueWorkForm& f = Fresh(c.task);
    const std::string ext = f.settings->problem_ext;
    SCOPED_TRACE(ext);
    dimension = Dimension{};
    WriteFile("plain." + ext, c.first + c.rest);
    Open(f, "plain." + ext);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    const ShaftProblem plain = f.problem;
    const Dimension plain_nm = dimension;

    dimension = Dimension{};
    FatigueWorkForm& g = Fresh(c.task);
    WriteFile("marked." + ext, bom + c.first + c.rest);
    Open(g, "marked." + ext);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_TRUE(g.problem == plain);
    EXPECT_TRUE(g.entered.AllFor(c.task));
    EXPECT_EQ(dimension.MMAX1, plain_nm.MMAX1);
    EXPECT_EQ(dimension.MMIN1, plain_nm.MMIN1);
    EXPECT_EQ(dimension.TMAX1, plain_nm.TMAX1);
    EXPECT_EQ(dimension.TMIN1, plain_nm.TMIN1);
    EXPECT_EQ(g.open_com->Caption(), "关闭(&C)");

    FatigueWorkForm& h = Fresh(c.task);
    WriteFile("inner." + ext, c.first + "," + bom + c.rest.substr(1));
    Open(h, "inner." + ext);
    EXPECT_EQ(services.LastPrompt(), "不能打开文件，确认路径及文件名是否正确!");
    EXPECT_FALSE(h.entered.SizeEntered);
    services.boxes.clear();
  }
}

TEST_F(SavedProblemTest, CancelCloseAndSaveOrder) {
  FatigueWorkForm& f = ShownForm(Task::Torsion);
  Enter(f, testing::kTorsionReversed);
  f.cal_com->Press();
  ASSERT_TRUE(f.sig_lab[2]->Visible());
  // A cancelled open: nothing drawn or hidden, the flags kept.
  services.dialog_paths.push_back(std::nullopt);
  const size_t drawn = f.pic2->draw_log.size();
  f.open_com->Press();
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(f.pic2->draw_log.size(), drawn);
  EXPECT_TRUE(f.sig_lab[2]->Visible());
  EXPECT_TRUE(f.entered.AllFor(Task::Torsion));
  EXPECT_EQ(f.open_i, kit::kPanelClosed);
  // A cancelled save writes nothing.
  services.dialog_paths.push_back(std::nullopt);
  f.sav_com->Press();
  EXPECT_TRUE(services.boxes.empty());
  // Opened, then closed: the flags go and save refuses.
  Save(f, "t.sd2");
  Open(f, "t.sd2");
  EXPECT_EQ(f.open_i, kit::kPanelOpen);
  f.open_com->Press();
  EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
  EXPECT_FALSE(f.entered.SizeEntered);
  const size_t dialogs = services.dialogs.size();
  f.sav_com->Press();
  EXPECT_EQ(operate, std::vector<std::string>{"请输入所有数据！"});
  EXPECT_EQ(services.dialogs.size(), dialogs) << "no dialog";
}

// What the form shows and holds: the picture, the result symbols, the
// captions, the flags and the problem.
struct Screen {
  QImage picture;
  std::vector<std::string> symbols;  // visible ones with their places
  std::vector<std::string> captions;
  std::int16_t open_i;
  EnteredFlags entered;
  ShaftProblem problem;
  bool operator==(const Screen&) const = default;
};

Screen ScreenOf(const FatigueWorkForm& f) {
  Screen s{f.pic2->Displayed().copy(), {}, {}, f.open_i, f.entered, f.problem};
  for (const platform::Label* lab : f.sig_lab)
    if (lab->Visible()) s.symbols.push_back(lab->Caption() + "@" + std::to_string(lab->Left()) + "," + std::to_string(lab->Top()));
  for (const platform::CommandButton* b : f.margin_com) s.captions.push_back(b->Caption());
  s.captions.push_back(f.open_com->Caption());
  return s;
}

// A calculated problem on screen, sketch, known data, results and chart: an
// open cancelled, or refused for a class that is not σb's, changes nothing
// on it. The same file with σb's class opens.
TEST_F(SavedProblemTest, ACancelledOrRefusedOpenLeavesTheScreenAsItWas) {
  struct Case {
    Task task;
    Worked problem;
    const char* refused;  // the class is not σb's
    const char* opened;   // the same with σb's class
  };
  const Case cases[] = {
      {Task::Torsion, {60, 30, 0.6f, 1.5, 0, 0, -0.2f, 0.2f, 0, 300, 600, 150, 0, 1, 1},
       ".06,.03,.0006,200,-200,2,1,1.5E+08,3E+08,6E+08,1.5\r\n",
       ".06,.03,.0006,200,-200,1,1,1.5E+08,3E+08,6E+08,1.5\r\n"},
      {Task::Bending, testing::kBendingPulsating, ".06,.05,.003,1500,500,1.5,2.7E+08,3.55E+08,6.5E+08\r\n2,3\r\n",
       ".06,.05,.003,1500,500,1.5,2.7E+08,3.55E+08,6.5E+08\r\n8,3\r\n"},
      {Task::Both, testing::kBothReversed,
       ".06,.05,.0025,1000,-1000,1000,-1000,2,5\r\n2,2.7E+08,3.55E+08,6E+08,1.55E+08,1.5\r\n",
       ".06,.05,.0025,1000,-1000,1000,-1000,2,1\r\n2,2.7E+08,3.55E+08,6E+08,1.55E+08,1.5\r\n"},
  };
  for (const Case& c : cases) {
    FatigueWorkForm& f = Fresh(c.task);
    const std::string ext = f.settings->problem_ext;
    SCOPED_TRACE(ext);
    Enter(f, c.problem);
    f.cal_com->Press();
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    ASSERT_TRUE(Shows(*f.pic2, "应力图："));
    const Screen calculated = ScreenOf(f);
    ASSERT_FALSE(calculated.symbols.empty());

    services.dialog_paths.push_back(std::nullopt);
    f.open_com->Press();
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_TRUE(ScreenOf(f) == calculated) << "cancelled";

    WriteFile("refused." + ext, c.refused);
    Open(f, "refused." + ext);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, "不能打开文件，确认路径及文件名是否正确!");
    EXPECT_TRUE(ScreenOf(f) == calculated) << "refused";
    services.boxes.clear();

    WriteFile("opened." + ext, c.opened);
    Open(f, "opened." + ext);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(f.open_com->Caption(), "关闭(&C)");
    const Screen opened = ScreenOf(f);
    EXPECT_TRUE(opened.picture != calculated.picture) << "cleared and drawn anew";
    EXPECT_TRUE(opened.symbols.empty());
  }
}

TEST_F(SavedProblemTest, AFailedSaveShowsItsBox) {
  FatigueWorkForm& f = ShownForm(Task::Bending);
  Enter(f, testing::kBendingReversed);
  Save(f, "no/such/folder/x.sd1");
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "不能生成 .DAT文件，确认磁盘是否写保护或磁盘满。");
}

// --- a problem replaced while a panel of the one before is open --------------

// A data button of the margin column, and a box of an input panel.
using Button = platform::CommandButton* FatigueWorkForm::*;
using Box = platform::TextBox* FatigueWorkForm::*;

// What a person does with the mouse and the keys: a click reaches only a box
// or a list row on the screen, and keys go where the focus is.
struct Step {
  enum Kind { kClick, kKeys, kEnter, kRow, kToggle } kind;
  Box box = nullptr;
  std::string keys;
  int row = -1;
};
Step ClickOn(Box box) { return {Step::kClick, box, "", -1}; }
Step Keys(const std::string& keys) { return {Step::kKeys, nullptr, keys, -1}; }
Step EnterKey() { return {Step::kEnter, nullptr, "", -1}; }
Step RowClick(int row) { return {Step::kRow, nullptr, "", row}; }
Step ToggleButton() { return {Step::kToggle, nullptr, "", -1}; }

// A panel of the problem being entered, text typed there without Enter (or
// the surface list left open), and what is done after the problem is replaced.
struct PanelRow {
  const char* what;
  Task task;
  Button button;
  std::vector<std::pair<Box, const char*>> typed;  // in order: the last one keeps the focus
  std::vector<Step> steps;
};

// The saved problem opened in each form, and what 求解 paints for it.
struct OpenedFile {
  std::string text;
  const char* sizes;                 // the sizes line of the known data
  std::vector<std::string> results;  // from the first stress on, to the verdict
};

const OpenedFile& FileOf(Task task) {
  // D 60, d 50, r 3, n 1.5, σ-1 310, σs 500, σb 700, 磨削加工, M -1…1 kN·m.
  static const OpenedFile bending{".06,.05,.003,1000,-1000,1.5,3.1E+08,5E+08,7E+08\r\n3,1\r\n",
                                  "D: 60 mm  d: 50 mm",
                                  {"=  81.48739MPa", "= -81.48739MPa", "规定安全因数＝  1.5", "工作安全因数＝  1.596",
                                   "此轴安全!!"}};
  // The same shaft and steel (τ-1 155), T -0.8…0.8 kN·m.
  static const OpenedFile torsion{".06,.05,.003,800,-800,1,1,1.55E+08,5E+08,7E+08,1.5\r\n",
                                  "D: 60 mm  d: 50 mm",
                                  {"=  32.59496MPa", "= -32.59496MPa", "规定安全因数＝  1.5", "工作安全因数＝  2.8753",
                                   "此轴安全!!"}};
  // The same shaft and steel, M -1…1 and T -0.8…0.8 kN·m.
  static const OpenedFile both{".06,.05,.003,1000,-1000,800,-800,3,1\r\n1,3.1E+08,5E+08,7E+08,1.55E+08,1.5\r\n",
                               "D: 60 mm  d: 50 mm",
                               {"=  81.48739MPa", "= -81.48739MPa", "=  32.59496MPa", "= -32.59496MPa",
                                "规定安全因数＝  1.5", "工作安全因数＝  1.3955", "此轴不安全!!"}};
  return task == Task::Bending ? bending : task == Task::Torsion ? torsion : both;
}

// The panels and rows of the three forms. Without the panel closed, each row's
// steps take what was typed (or the row clicked) into the problem opened.
std::vector<PanelRow> PanelRows() {
  using F = FatigueWorkForm;
  std::vector<PanelRow> rows;
  for (Task task : {Task::Bending, Task::Torsion}) {
    const std::vector<std::pair<Box, const char*>> material =
        {{&F::pl_text4, "2"}, {&F::pl_text5, task == Task::Torsion ? "200" : "250"}, {&F::pl_text6, "800"}};
    const std::vector<PanelRow> of_task = {
        {"sizes: 小径 typed, 大径 clicked, typed and entered", task, &F::typ_com, {{&F::pl_text2, "45"}},
         {ClickOn(&F::pl_text1), Keys("60"), EnterKey()}},
        {"sizes: Enter in 小径, 大径 typed and entered", task, &F::typ_com, {{&F::pl_text2, "45"}},
         {EnterKey(), Keys("60"), EnterKey()}},
        {"sizes: its button", task, &F::typ_com, {{&F::pl_text2, "45"}}, {ToggleButton()}},
        {"fillet: Enter", task, &F::ral_com, {{&F::pl_text3, "2"}}, {EnterKey()}},
        {"fillet: its button", task, &F::ral_com, {{&F::pl_text3, "2"}}, {ToggleButton()}},
        {"material: the last row clicked, typed and entered", task, &F::mat_com, material,
         {ClickOn(&F::pl_text7), Keys("450"), EnterKey()}},
        {"material: Enter, the last row typed and entered", task, &F::mat_com, material,
         {EnterKey(), Keys("450"), EnterKey()}},
        {"material: its button", task, &F::mat_com, material, {ToggleButton()}},
        {"loads: the maximum clicked, typed and entered", task, &F::ben_com, {{&F::pl_text8, "-2"}},
         {ClickOn(&F::pl_text9), Keys("2"), EnterKey()}},
        {"loads: Enter, the maximum typed and entered", task, &F::ben_com, {{&F::pl_text8, "-2"}},
         {EnterKey(), Keys("2"), EnterKey()}},
        {"loads: its button", task, &F::ben_com, {{&F::pl_text8, "-2"}}, {ToggleButton()}},
        {"surface list: a row clicked", task, &F::saf_com, {}, {RowClick(3)}},
        {"surface list: its button", task, &F::saf_com, {}, {ToggleButton()}},
    };
    rows.insert(rows.end(), of_task.begin(), of_task.end());
  }
  const std::vector<std::pair<Box, const char*>> material =
      {{&F::pl_text4, "200"}, {&F::pl_text5, "250"}, {&F::pl_text6, "800"}};
  const std::vector<PanelRow> both = {
      {"sizes: 小径 typed, 大径 clicked, typed and entered", Task::Both, &F::typ_com,
       {{&F::pl_text12, "2"}, {&F::pl_text2, "45"}}, {ClickOn(&F::pl_text1), Keys("60"), EnterKey(), EnterKey()}},
      {"sizes: Enter in 小径, 大径 typed and entered", Task::Both, &F::typ_com,
       {{&F::pl_text12, "2"}, {&F::pl_text2, "45"}}, {EnterKey(), Keys("60"), EnterKey(), EnterKey()}},
      {"sizes: its button", Task::Both, &F::typ_com, {{&F::pl_text12, "2"}, {&F::pl_text2, "45"}},
       {ToggleButton()}},
      {"safety factor: Enter", Task::Both, &F::ral_com, {{&F::pl_text3, "2.5"}}, {EnterKey()}},
      {"safety factor: its button", Task::Both, &F::ral_com, {{&F::pl_text3, "2.5"}}, {ToggleButton()}},
      {"material: the last row clicked, typed and entered", Task::Both, &F::mat_com, material,
       {ClickOn(&F::pl_text7), Keys("450"), EnterKey()}},
      {"material: Enter, the last row typed and entered", Task::Both, &F::mat_com, material,
       {EnterKey(), Keys("450"), EnterKey()}},
      {"material: its button", Task::Both, &F::mat_com, material, {ToggleButton()}},
      {"moments: the maximum clicked, typed and entered", Task::Both, &F::ben_com, {{&F::pl_text8, "-2"}},
       {ClickOn(&F::pl_text9), Keys("2"), EnterKey()}},
      {"moments: Enter, the maximum typed and entered", Task::Both, &F::ben_com, {{&F::pl_text8, "-2"}},
       {EnterKey(), Keys("2"), EnterKey()}},
      {"moments: its button", Task::Both, &F::ben_com, {{&F::pl_text8, "-2"}}, {ToggleButton()}},
      {"torques: the maximum clicked, typed and entered", Task::Both, &F::tu_com, {{&F::pl_Text10, "-2"}},
       {ClickOn(&F::pl_Text11), Keys("2"), EnterKey()}},
      {"torques: Enter, the maximum typed and entered", Task::Both, &F::tu_com, {{&F::pl_Text10, "-2"}},
       {EnterKey(), Keys("2"), EnterKey()}},
      {"torques: its button", Task::Both, &F::tu_com, {{&F::pl_Text10, "-2"}}, {ToggleButton()}},
      {"surface list: a row clicked", Task::Both, &F::saf_com, {}, {RowClick(3)}},
      {"surface list: its button", Task::Both, &F::saf_com, {}, {ToggleButton()}},
  };
  rows.insert(rows.end(), both.begin(), both.end());
  return rows;
}

// The panel (or the list) that a data button opens.
QWidget* PanelOf(const FatigueWorkForm& f, Button button) {
  const platform::CommandButton* b = f.*button;
  if (b == f.typ_com) return f.pl_pic1;
  if (b == f.ral_com) return f.pl_Frame1;
  if (b == f.mat_com) return f.pl_pic2;
  if (b == f.ben_com) return f.pl_Frame2;
  if (b == f.tu_com) return f.pl_Frame3;
  return f.pl_List1;
}

class ReplacedProblemTest : public SavedProblemTest {
 protected:
  void SetUp() override {
    SavedProblemTest::SetUp();
    // A refusal of what is typed after the open (an Enter in a panel opened
    // afresh) is answered too.
    services.on_modal = [](platform::Form& box) {
      if (auto* in = dynamic_cast<err_input*>(&box))
        in->ver_com2->Press();
      else if (auto* op = dynamic_cast<err_operate*>(&box))
        op->err_com->Press();
    };
  }

  // The form with a problem being entered (every group in) and the row's
  // panel opened by its button, its text typed there without Enter.
  static FatigueWorkForm& TypedInPanel(const PanelRow& row) {
    FatigueWorkForm& f = Fresh(row.task);
    Enter(f, testing::Reversed(row.task));
    (f.*row.button)->Press();
    EXPECT_TRUE(PanelOf(f, row.button)->isVisible()) << "the panel opened";
    for (const auto& [box, text] : row.typed) {
      (f.*box)->SetFocus();
      (f.*box)->SetText(text);
    }
    return f;
  }

  // The row's steps, done as a person does them.
  static void Do(FatigueWorkForm& f, const PanelRow& row) {
    for (const Step& step : row.steps) {
      switch (step.kind) {
        case Step::kClick:
          if ((f.*step.box)->isVisible()) {
            QTest::mouseClick(f.*step.box, Qt::LeftButton);
            (f.*step.box)->SetFocus();
          }
          break;
        case Step::kKeys:
          if (QWidget* focus = QApplication::focusWidget()) {
            if (auto* box = dynamic_cast<platform::TextBox*>(focus)) kit::SelectOnFocus(*box);
            QTest::keyClicks(focus, QString::fromStdString(step.keys));
          }
          break;
        case Step::kEnter:
          QTest::keyClick(f.windowHandle(), Qt::Key_Return);
          break;
        case Step::kRow:
          if (f.pl_List1->isVisible()) f.pl_List1->SetListIndex(step.row);
          break;
        case Step::kToggle:
          (f.*row.button)->Press();
          break;
      }
    }
  }

  // Every panel and the list closed, the data buttons enabled and shown,
  // their toggles closed.
  static void ExpectPanelsClosed(const FatigueWorkForm& f) {
    for (QWidget* panel : std::initializer_list<QWidget*>{f.pl_pic1, f.pl_Frame1, f.pl_pic2, f.pl_Frame2, f.pl_List1})
      EXPECT_FALSE(panel->isVisible()) << panel->metaObject()->className();
    if (f.pl_Frame3) {
      EXPECT_FALSE(f.pl_Frame3->isVisible());
    }
    for (const platform::CommandButton* b : f.margin_com) {
      EXPECT_TRUE(b->Enabled()) << b->Caption();
      EXPECT_TRUE(b->isVisible()) << b->Caption();
      EXPECT_EQ(b->Caption().substr(b->Caption().size() - 3), "(+)");
    }
    for (std::int16_t state : {f.typ_i, f.ral_i, f.mat_i, f.saf_i, f.ben_i, f.tu_i})
      EXPECT_EQ(state, kit::kPanelClosed);
  }
};

// Each file alone, opened in a fresh form: its sizes line, what 求解 paints
// for it, and 保存 writing it again byte for byte.
TEST_F(ReplacedProblemTest, TheFilesOpenedAlone) {
  for (Task task : {Task::Bending, Task::Torsion, Task::Both}) {
    FatigueWorkForm& f = Fresh(task);
    const std::string ext = f.settings->problem_ext;
    SCOPED_TRACE(ext);
    WriteFile("opened." + ext, FileOf(task).text);
    Open(f, "opened." + ext);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    const std::vector<std::string> known = testing::PrintedTexts(platform::testing::SinceCls(f.pic2->draw_log));
    EXPECT_NE(std::find(known.begin(), known.end(), FileOf(task).sizes), known.end());
    f.cal_com->Press();
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(ResultTexts(*f.pic2), FileOf(task).results);
    Save(f, "again." + ext);
    EXPECT_EQ(ReadFile("again." + ext), FileOf(task).text);
  }
}

// An accepted 打开 closes every panel and the list of the problem it
// replaces, what was typed there dropped: the entries that would have taken
// it leave the problem opened as its file holds it; 求解 paints the file's
// results and 保存 writes the file again byte for byte. A panel's button
// opens it afresh.
TEST_F(ReplacedProblemTest, AnAcceptedOpenClosesThePanelsOfTheProblemItReplaces) {
  for (const PanelRow& row : PanelRows()) {
    const OpenedFile& file = FileOf(row.task);
    FatigueWorkForm& f = TypedInPanel(row);
    const std::string ext = f.settings->problem_ext;
    SCOPED_TRACE(ext + ", " + row.what);
    // The problem and loads the file holds, the fields it does not hold from
    // the problem it replaces.
    WriteFile("opened." + ext, file.text);
    const auto held = ReadProblemFile(row.task, "opened." + ext, f.problem);
    ASSERT_TRUE(held);
    services.boxes.clear();
    Open(f, "opened." + ext);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    ASSERT_TRUE(f.problem == held->problem);
    ASSERT_EQ(f.open_com->Caption(), "关闭(&C)");
    ExpectPanelsClosed(f);
    if (!row.typed.empty()) {
      EXPECT_TRUE((f.*row.button)->HasFocus()) << "the focus left in the panel goes to its button, as by Esc";
    }

    Do(f, row);
    EXPECT_TRUE(f.problem == held->problem) << "the file's problem";
    if (row.task != Task::Torsion) {
      EXPECT_EQ(dimension.MMIN1, held->MMIN1);
      EXPECT_EQ(dimension.MMAX1, held->MMAX1);
    }
    if (row.task != Task::Bending) {
      EXPECT_EQ(dimension.TMIN1, held->TMIN1);
      EXPECT_EQ(dimension.TMAX1, held->TMAX1);
    }
    EXPECT_TRUE(f.entered.AllFor(row.task));
    const std::vector<std::string> known = testing::PrintedTexts(platform::testing::SinceCls(f.pic2->draw_log));
    EXPECT_NE(std::find(known.begin(), known.end(), file.sizes), known.end()) << "the known data is the file's";
    const bool toggled = row.steps.size() == 1 && row.steps[0].kind == Step::kToggle;
    if (toggled) {
      EXPECT_TRUE(PanelOf(f, row.button)->isVisible()) << "the button opens its panel";
      EXPECT_EQ((f.*row.button)->Caption().substr((f.*row.button)->Caption().size() - 3), "(-)");
      for (const auto& [box, text] : row.typed) EXPECT_EQ((f.*box)->Text(), "0") << "afresh";
    }

    services.boxes.clear();
    f.cal_com->Press();
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(ResultTexts(*f.pic2), file.results);
    Save(f, "saved." + ext);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(ReadFile("saved." + ext), file.text);
  }
}

// 关闭 with a panel open closes it too: what was typed there never reaches
// the problem kept behind the closed one.
TEST_F(ReplacedProblemTest, CloseClosesAnOpenPanel) {
  for (const PanelRow& row : PanelRows()) {
    FatigueWorkForm& f = Fresh(row.task);
    const std::string ext = f.settings->problem_ext;
    SCOPED_TRACE(ext + ", " + row.what);
    WriteFile("opened." + ext, FileOf(row.task).text);
    Open(f, "opened." + ext);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    const ShaftProblem opened = f.problem;
    (f.*row.button)->Press();
    ASSERT_TRUE(PanelOf(f, row.button)->isVisible());
    for (const auto& [box, text] : row.typed) {
      (f.*box)->SetFocus();
      (f.*box)->SetText(text);
    }

    f.open_com->Press();
    EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
    EXPECT_FALSE(f.entered.SizeEntered);
    ExpectPanelsClosed(f);
    if (!row.typed.empty()) {
      EXPECT_TRUE((f.*row.button)->HasFocus());
    }
    Do(f, row);
    EXPECT_TRUE(f.problem == opened) << "the values kept";
    EXPECT_TRUE(f.entered == EnteredFlags{}) << "nothing entered";
  }
}

// A cancelled 打开, and one refused for a bad file, leave the panel open with
// what was typed there, its entry going on for the problem being entered.
TEST_F(ReplacedProblemTest, ACancelledOrRefusedOpenLeavesThePanelOpen) {
  for (const PanelRow& row : PanelRows()) {
    FatigueWorkForm& f = TypedInPanel(row);
    const std::string ext = f.settings->problem_ext;
    SCOPED_TRACE(ext + ", " + row.what);
    const ShaftProblem before = f.problem;
    QWidget* panel = PanelOf(f, row.button);
    const std::string caption = (f.*row.button)->Caption();
    ASSERT_EQ(caption.substr(caption.size() - 3), "(-)");
    WriteFile("bad." + ext, "abc\r\n");
    for (const bool cancelled : {true, false}) {
      SCOPED_TRACE(cancelled ? "cancelled" : "refused");
      services.boxes.clear();
      if (cancelled) {
        services.dialog_paths.push_back(std::nullopt);
        f.open_com->Press();
        EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
      } else {
        Open(f, "bad." + ext);
        ASSERT_EQ(services.boxes.size(), 1u);
        EXPECT_EQ(services.boxes[0].prompt, "不能打开文件，确认路径及文件名是否正确!");
      }
      EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
      EXPECT_TRUE(panel->isVisible());
      EXPECT_EQ((f.*row.button)->Caption(), caption);
      for (const auto& [box, text] : row.typed) EXPECT_EQ((f.*box)->Text(), text);
      if (!row.typed.empty()) {
        EXPECT_TRUE(panel->isAncestorOf(QApplication::focusWidget())) << "the focus stays in the panel";
      }
      for (const platform::CommandButton* b : f.margin_com)
        EXPECT_EQ(b->Enabled(), b == f.*row.button) << b->Caption() << ": the other data buttons wait";
      EXPECT_TRUE(f.problem == before);
    }

    Do(f, row);
    if (row.steps.size() == 1 && row.steps[0].kind == Step::kToggle) {
      EXPECT_FALSE(panel->isVisible()) << "a second click closes it";
      EXPECT_TRUE(f.problem == before);
    } else {
      EXPECT_FALSE(f.problem == before) << "the entry taken into the problem being entered";
      EXPECT_FALSE(panel->isVisible()) << "and the panel closed by it";
    }
  }
}

}  // namespace
}  // namespace fatigue
