// The three kinds of problem file through their forms: a value beyond single
// range or vanishing in a single refuses the file whole, nothing that is not
// a finite number is written, the fullest problems read back to the same
// file, and an editor's byte-order mark changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/qt/services.h"
#include "topics/column/i_form.h"
#include "topics/column/ljl_form.h"
#include "topics/column/load_form_test_support.h"
#include "topics/column/wd_form.h"

namespace column {
namespace {

const char* const kOpenError = "不能打开文件，确认路径及文件名是否正确!";
const char* const kSaveError = "不能生成 .DAT文件，确认磁盘是否写保护或磁盘满。";
const char* const kNoData = "请输入全部数据！";

// One valid problem of each kind, as its fields.
const std::vector<std::string> kCritical = {"1", "2", "210000000", "304000", "1120", "160000",
                                            "235000", "1", ".04", ".06", "65.1", "200"};
const std::vector<std::string> kCheck = {"1", "1", ".04", ".06", "160000", "1", "1",
                                         "100000", "304000", "1120", "210000000", "235000", "3", "\" \""};
const std::vector<std::string> kDesign = {"2", "1", "0", "1.5", "160000", "1", "1",
                                          "100000", "304000", "1120", "210000000", "235000", "2.5"};

std::string Line(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + fields[i];
  return line + "\r\n";
}

class ProblemFilesTest : public testing::LoadFormTest {
 protected:
  // The work form of a task (0 critical force, 1 check, 2 design), fresh.
  static WorkForm& FormOf(int task) {
    if (task == 0) return OpenIn(forms::ljl_form, 0);
    if (task == 1) return OpenIn(forms::wd_form, 1);
    return OpenIn(forms::SJ_form, 2);
  }
  static const char* Ext(int task) { return task == 0 ? "sd1" : task == 1 ? "sd2" : "sd3"; }
  // `path` opened with the form's open button.
  void OpenPath(WorkForm& f, const std::string& path) {
    services.boxes.clear();
    services.dialog_paths.push_back(path);
    f.open_com->Press();
  }
  void SavePath(WorkForm& f, const std::string& path) {
    services.boxes.clear();
    services.dialog_paths.push_back(path);
    f.sav_com->Press();
  }
  // Everything a file may change, entry flags included.
  static std::vector<double> Snapshot() {
    const ColumnProblem& p = Module3;
    return {p.CalcMode,
            Num(p.SectionType),
            double(p.SectionType.has_value()),
            p.Dim1,
            p.Dim2,
            Num(p.StressLimit),
            Num(p.LengthCoefficient),
            p.ColumnLength,
            p.AxialLoad,
            Num(p.LineConstantA),
            Num(p.LineConstantB),
            Num(p.ElasticModulus),
            Num(p.YieldStressValue),
            p.YieldStress,
            p.Nst,
            p.CriticalForce,
            p.Slenderness,
            double(SJ_form::file_dim1.has_value()),
            SJ_form::file_dim2,
            double(p.LengthEntered),
            double(p.SectionEntered),
            double(p.MaterialEntered),
            double(p.LoadEntered)};
  }
};

TEST_F(ProblemFilesTest, AValueBeyondSingleRangeOrVanishingInASingleRefusesTheFileWhole) {
  struct Case {
    int task;
    size_t field;  // from 0
    const char* value;
  } cases[] = {
      // μ, l, E, a, b, σp, σs, section, Dim1, Dim2, Pcr, λ
      {0, 0, "1e39"},    {0, 0, "1e-50"},  {0, 1, "1e36"},   {0, 1, "1e-50"},  {0, 2, "1e300"},
      {0, 2, "1e-300"},  {0, 3, "-1e39"},  {0, 4, "1e-46"},  {0, 5, "4e38"},   {0, 6, "1e-46"},
      {0, 8, "-1e36"},   {0, 9, "1e36"},   {0, 9, "1e-50"},  {0, 10, "1e39"},  {0, 11, "1e-50"},
      // mode, section, Dim1, Dim2, [σ], μ, l, P, a, b, E, σs, Nst, name
      {1, 2, "1e36"},    {1, 3, "1e-50"},  {1, 4, "1e300"},  {1, 5, "1e-300"}, {1, 6, "4e35"},
      {1, 7, "1e-50"},   {1, 8, "1e39"},   {1, 9, "-1e-60"}, {1, 10, "1e300"}, {1, 11, "1e-50"},
      {1, 12, "1e-50"},  {1, 12, "1e39"},
      // mode, section, Dim1, ratio, [σ], μ, l, P, a, b, E, σs, Nst
      {2, 2, "1e-50"},   {2, 3, "1e-50"},  {2, 3, "1e39"},   {2, 4, "1e300"},  {2, 6, "1e36"},
      {2, 7, "1e-50"},   {2, 10, "1e-300"}, {2, 12, "1e-50"},
  };
  // One form per kind: a refused file leaves it as it was for the next.
  for (int task : {0, 1, 2}) {
    Fresh();
    WorkForm& f = FormOf(task);
    // An earlier problem, not opened from a file.
    Module3.ColumnLength = 2;
    Module3.ElasticModulus = 1;
    Module3.Nst = 4;
    const auto before = Snapshot();
    for (const Case& c : cases) {
      if (c.task != task) continue;
      std::vector<std::string> fields = task == 0 ? kCritical : task == 1 ? kCheck : kDesign;
      SCOPED_TRACE(::testing::Message() << Ext(task) << " field " << c.field + 1 << " " << c.value);
      fields[c.field] = c.value;
      const std::string path = Scratch(std::string("p.") + Ext(task));
      WriteFile(path, Line(fields));
      OpenPath(f, path);
      ASSERT_EQ(services.boxes.size(), 1u);
      EXPECT_EQ(services.boxes[0].prompt, kOpenError);
      EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
      EXPECT_EQ(services.boxes[0].title, "运行错误");
      EXPECT_EQ(Snapshot(), before);
      EXPECT_EQ(Module3.LastOpenPath, "");
      EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
    }
  }
  // The valid problems and a design ratio beyond what a redraw could write
  // in mm open.
  std::vector<std::string> ratio = kDesign;
  ratio[3] = "1e36";
  const std::vector<std::pair<int, std::vector<std::string>>> good = {
      {0, kCritical}, {1, kCheck}, {2, kDesign}, {2, ratio}};
  int shown = -1;
  WorkForm* form = nullptr;
  for (const auto& [task, fields] : good) {
    SCOPED_TRACE(Line(fields));
    if (task != shown) {
      Fresh();
      form = &FormOf(shown = task);
    }
    WorkForm& f = *form;
    if (f.open_i == 2) f.open_com->Press();
    const std::string path = Scratch(std::string("good.") + Ext(task));
    WriteFile(path, Line(fields));
    OpenPath(f, path);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(f.open_com->Caption(), "关闭(&C)");
  }
}

// A value that is not a finite number in a valid problem: a result is not
// written, and an entered value is no value the entries take, so the problem
// is refused as one still being entered, before the dialog.
TEST_F(ProblemFilesTest, NothingButFiniteNumbersIsWritten) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    int task;
    void (*spoil)(float value);
    float value;
    const char* prompt;
  } cases[] = {
      {"critical force", 0, [](float v) { Module3.CriticalForce = v; }, inf, kSaveError},
      {"slenderness", 0, [](float v) { Module3.Slenderness = v; }, nan, kSaveError},
      {"modulus", 0, [](float v) { Module3.ElasticModulus = v; }, -inf, kNoData},
      {"check size", 1, [](float v) { Module3.Dim1 = v; }, nan, kNoData},
      {"check load", 1, [](float v) { Module3.AxialLoad = v; }, inf, kNoData},
      {"design ratio", 2, [](float v) { SJ_form::file_dim2 = v; }, inf, kNoData},
      {"design Nst", 2, [](float v) { Module3.Nst = v; }, nan, kNoData},
  };
  int task = -1;
  WorkForm* f = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.task != task) {
      Fresh();
      f = &FormOf(task = c.task);
    }
    // A valid problem, opened.
    if (f->open_i == 2) f->open_com->Press();
    const std::string valid = Scratch(std::string("valid.") + Ext(c.task));
    WriteFile(valid, Line(c.task == 0 ? kCritical : c.task == 1 ? kCheck : kDesign));
    OpenPath(*f, valid);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    c.spoil(c.value);
    const std::string path = Scratch(std::string("spoilt.") + Ext(c.task));
    SavePath(*f, path);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, c.prompt);
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    EXPECT_FALSE(std::filesystem::exists(path));
    services.dialog_paths.clear();
  }
}

TEST_F(ProblemFilesTest, TheFullestProblemsSaveOpenInAFreshFormAndSaveAgainTheSame) {
  struct Case {
    const char* what;
    int task;
    void (*enter)(WorkForm& f);
  } cases[] = {
      {"critical force: a tube, calculated", 0,
       [](WorkForm& f) {
         Support(f, 2, "3000");
         Section(f, 2);
         Enter(f, *f.b_text, "50.5");
         Enter(f, *f.w_text, "30.3");
         f.mat_com->Press();
         ChooseRow(*forms::mat_form->mat_combo, "强铝");
         forms::mat_form->verify_com->Press();
         f.cal_com->Press();
       }},
      {"check: a rectangle, checked", 1,
       [](WorkForm& f) {
         auto& g = static_cast<LoadWorkForm&>(f);
         Support(g, 3, "1234.5");
         Section(g, 0);
         Enter(g, *g.b_text, "41.3");
         Enter(g, *g.w_text, "61.7");
         Material(g, {"206.5", "310.1", "1.17", "157.3", "241.9", "2.35"});
         Load(g, "97.35");
         g.cal_com->Press();
       }},
      {"check: an I-beam with its name", 1,
       [](WorkForm& f) {
         auto& g = static_cast<LoadWorkForm&>(f);
         Support(g, 0, "2500");
         Section(g, 2);
         forms::I_form->Data1->MoveLast();
         forms::I_form->v_com->Press();
         Material(g, Q235("2.5"));
         Load(g, "300");
         g.cal_com->Press();
       }},
      {"design: a rectangle of a ratio, designed", 2,
       [](WorkForm& f) {
         auto& g = static_cast<LoadWorkForm&>(f);
         Support(g, 2, "2000");
         Section(g, 0);
         Enter(g, *g.w_text, "1.75");
         Material(g, Q235("2.2"));
         Load(g, "200");
         g.cal_com->Press();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    WorkForm& f = FormOf(c.task);
    c.enter(f);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    const std::string first = Scratch(std::string("first.") + Ext(c.task));
    SavePath(f, first);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();

    Fresh();
    WorkForm& g = FormOf(c.task);
    OpenPath(g, first);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    const std::string second = Scratch(std::string("second.") + Ext(c.task));
    SavePath(g, second);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(ReadFile(second), ReadFile(first));
  }
}

// A problem kept behind a link (a course folder): the save writes the
// linked file whole and keeps the link.
TEST_F(ProblemFilesTest, SavingOverALinkWritesTheLinkedFile) {
  Fresh();
  WorkForm& f = FormOf(0);
  Support(f, 2, "3000");
  Section(f, 2);
  Enter(f, *f.b_text, "50.5");
  Enter(f, *f.w_text, "30.3");
  f.mat_com->Press();
  ChooseRow(*forms::mat_form->mat_combo, "强铝");
  forms::mat_form->verify_com->Press();
  SavePath(f, Scratch("plain.sd1"));
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
  const std::filesystem::path kept = platform::testing::LinkToCourseFile(Scratch("linked.sd1"));
  SavePath(f, Scratch("linked.sd1"));
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_TRUE(std::filesystem::is_symlink(Scratch("linked.sd1")));
  EXPECT_EQ(ReadFile(kept), ReadFile(Scratch("plain.sd1")));
}

// Links and FIFOs under the temporary names a save took from the process id:
// the save goes through, with no freeze, and writes nothing where they lead.
TEST_F(ProblemFilesTest, ASaveGoesOnPastEntriesPlantedUnderTemporaryNames) {
  Fresh();
  WorkForm& f = FormOf(0);
  Support(f, 2, "3000");
  Section(f, 1);
  Enter(f, *f.b_text, "50");
  f.mat_com->Press();
  ChooseRow(*forms::mat_form->mat_combo, "强铝");
  forms::mat_form->verify_com->Press();
  SavePath(f, Scratch("plain.sd1"));
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
  std::filesystem::create_directories(Scratch("outside"));
  const std::filesystem::path victim = Scratch("outside/victim");
  platform::testing::WriteFile(victim, "victim\r\n");
  platform::testing::WriteFile(Scratch("prob.sd1"), "old\r\n");
  platform::testing::PlantUnderProcessIdNames(Scratch("prob.sd1"), victim);
  SavePath(f, Scratch("prob.sd1"));
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_FALSE(std::filesystem::is_symlink(Scratch("prob.sd1")));
  EXPECT_EQ(ReadFile(Scratch("prob.sd1")), ReadFile(Scratch("plain.sd1")));
  EXPECT_EQ(ReadFile(victim), "victim\r\n");
}

// The save writes the name of the I-beam picked last in double quotes on one
// line, whatever the section, so a name that holds a quote or a line end (a
// damaged or hand-edited file) is refused where it is opened; any other name
// beside a rectangle opens and is saved so that it opens again the same.
TEST_F(ProblemFilesTest, AnIBeamNameTheSaveCannotWriteBackRefusesTheFile) {
  struct Case {
    const char* field;  // the file's last field
    const char* name;   // the name opened, or nullptr when refused
  } cases[] = {
      {"No.20a\"", nullptr}, {"No\"20a", nullptr},     {"\"No\"20a\"", nullptr}, {"\"No.20\r\na\"", nullptr},
      {"20a", "20a"},        {"\"No.20a\"", "No.20a"}, {"\"20a, 20b\"", "20a, 20b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Fresh();
    WorkForm& f = FormOf(1);
    Module3.BeamName = "10";
    const auto before = Snapshot();
    std::vector<std::string> fields = kCheck;
    fields[13] = c.field;
    const std::string path = Scratch("name.sd2");
    WriteFile(path, Line(fields));
    OpenPath(f, path);
    if (!c.name) {
      ASSERT_EQ(services.boxes.size(), 1u);
      EXPECT_EQ(services.boxes[0].prompt, kOpenError);
      EXPECT_EQ(services.boxes[0].title, "运行错误");
      EXPECT_EQ(Snapshot(), before);
      EXPECT_EQ(Module3.BeamName, "10");
      EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
      continue;
    }
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(Module3.BeamName, c.name);
    const std::string again = Scratch("again.sd2");
    SavePath(f, again);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    f.open_com->Press();  // closed
    Module3.BeamName.clear();
    OpenPath(f, again);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(Module3.BeamName, c.name);
  }
}

TEST_F(ProblemFilesTest, AByteOrderMarkChangesNothing) {
  const std::pair<int, std::vector<std::string>> problems[] = {{0, kCritical}, {1, kCheck}, {2, kDesign}};
  for (const auto& [task, fields] : problems) {
    SCOPED_TRACE(Ext(task));
    std::vector<double> plain;
    Fresh();
    WorkForm& f = FormOf(task);
    for (const std::string prefix : {"", "\xEF\xBB\xBF"}) {
      // The plain file's problem closed (its values stay) and spoilt.
      if (f.open_i == 2) f.open_com->Press();
      Module3 = ColumnProblem{};
      Module3.AppDir = DVQ11_DIR;
      const std::string path = Scratch(std::string(prefix.empty() ? "plain." : "marked.") + Ext(task));
      WriteFile(path, prefix + Line(fields));
      OpenPath(f, path);
      EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
      EXPECT_EQ(f.open_com->Caption(), "关闭(&C)");
      if (prefix.empty())
        plain = Snapshot();
      else
        EXPECT_EQ(Snapshot(), plain);
    }
  }
  // A mark anywhere else is not skipped.
  Fresh();
  WorkForm& f = FormOf(1);
  WriteFile(Scratch("inner.sd2"),
            "1,\xEF\xBB\xBF" "1,.04,.06,160000,1,1,100000,304000,1120,210000000,235000,3,\" \"\r\n");
  OpenPath(f, Scratch("inner.sd2"));
  EXPECT_EQ(services.LastPrompt(), kOpenError);
}

}  // namespace
}  // namespace column
