// The doors of a problem: typed into the boxes, opened from a file written by
// hand, and saved then reopened give the same problem and the same answer
// painted, a second save byte for byte the first; an accepted 打开 replaces
// the whole problem and closes every panel of the one before, a cancelled or
// refused one changes nothing; a refused save names the file and the cause
// (a file-size limit among them) and leaves the earlier file whole; a save
// after an open offers the file opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/services.h"
#include "platform/records.h"
#include "platform/size_limit_testing.h"
#include "topics/beam/beam_answer.h"
#include "topics/beam/beam_file.h"
#include "topics/beam/load_table.h"
#include "topics/beam/test_support.h"

namespace beam {
namespace {

namespace fs = std::filesystem;

// The cast-iron T beam on a span with a left overhang, as a file written by
// hand: type 5, allowed load, T section, the first I-beam row; [σ+], [σ−];
// B, a, C, H; no ratios; then each segment's length and load counts, and
// its loads.
constexpr const char* kTeeBeamFile =
    "5,3,7,1\r\n"
    "30,90\r\n"
    "120,20,20,140\r\n"
    ",,\r\n"
    "1,1,0,0\r\n"
    "0,8\r\n"
    "3,1,0,1\r\n"
    "1.2,20\r\n"
    "2.5,-4.5\r\n";

class ProblemFilesTest : public testing::BeamFormTest {
 protected:
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    platform::testing::WriteFile(Path(name), text);
    return Path(name);
  }
  void Open(BeamWorkForm& f, const std::optional<std::string>& path) {
    services.boxes.clear();
    services.dialog_paths.push_back(path);
    f.open_com->Press();
  }
  void Save(BeamWorkForm& f, const std::optional<std::string>& path) {
    services.boxes.clear();
    services.dialog_paths.push_back(path);
    f.sav_com->Press();
  }
  // 求解 pressed; the lines painted on pic2, from the answer's first line on.
  std::vector<std::string> Solved(BeamWorkForm& f) {
    services.boxes.clear();
    f.cal_com->Press();
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    if (!f.results) return {};
    const std::vector<std::string> painted = Painted(*f.pic2);
    const std::string first = AnswerLines(f.problem, *f.results)[0];
    const auto at = std::find(painted.begin(), painted.end(), first);
    EXPECT_NE(at, painted.end());
    return {at, painted.end()};
  }
  // The problem of kTeeBeamFile.
  static BeamProblem TeeBeam() {
    BeamProblem p;
    SetType(p, kLeftOverhang);
    p.task = kAllowedLoad;
    SetKind(p, kTeeSection);
    p.allowed_tension = TypedOf("30");
    p.allowed_compression = TypedOf("90");
    const char* sizes[] = {"120", "20", "20", "140"};
    for (int i = 0; i < 4; ++i) p.sizes[i] = TypedOf(sizes[i]);
    p.segments[0] = {TypedOf("1"), {{TypedOf("0"), TypedOf("8")}}, {}, {}};
    p.segments[1] = {TypedOf("3"), {{TypedOf("1.2"), TypedOf("20")}}, {}, {{TypedOf("2.5"), TypedOf("-4.5")}}};
    return p;
  }
};

TEST_F(ProblemFilesTest, TypedOpenedAndSavedGiveTheSameProblemAndTheSameAnswer) {
  BeamWorkForm& f = WorkForm();
  TypeIn(f, TeeBeam());
  EXPECT_EQ(services.boxes.size(), 2u) << "the example's two loads deleted: " << services.LastPrompt();
  const BeamProblem typed = f.problem;
  EXPECT_EQ(typed, TeeBeam());
  const std::vector<std::string> answer = Solved(f);
  ASSERT_FALSE(answer.empty());
  EXPECT_NE(std::find(answer.begin(), answer.end(), "许可载荷系数 = " + FourDigits(f.results->factor)), answer.end());

  Save(f, Path("typed.sdb"));
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(platform::testing::ReadFile(Path("typed.sdb")), kTeeBeamFile) << "the file as written by hand";
  forms::work_form.Unload();

  // Opened from the file written by hand, in a fresh form.
  BeamWorkForm& g = WorkForm();
  Open(g, Write("hand.sdb", kTeeBeamFile));
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(g.problem, typed);
  EXPECT_EQ(Solved(g), answer);
  Save(g, Path("again.sdb"));
  EXPECT_EQ(platform::testing::ReadFile(Path("again.sdb")), kTeeBeamFile) << "a second save, byte for byte";
  forms::work_form.Unload();

  // Saved, then reopened.
  BeamWorkForm& h = WorkForm();
  Open(h, Path("typed.sdb"));
  EXPECT_EQ(h.problem, typed);
  EXPECT_EQ(Solved(h), answer);
}

// A file that breaks a box's rule, or is no problem, or no file: the open
// message with its cause, and nothing changes, an open panel included.
TEST_F(ProblemFilesTest, ARefusedOrCancelledOpenChangesNothing) {
  const auto with = [](const std::string& from, const std::string& to) {
    std::string s = kTeeBeamFile;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const struct {
    const char* what;
    std::optional<std::string> text;  // none: no such file
    const char* cause;
  } files[] = {
      {"a load past its segment", with("0,8\r\n", "1.5,8\r\n"), "左外伸段第1个集中力的位置应在 0 ～ 1 m 之间！"},
      {"an allowed stress of 0", with("30,90", "0,90"), "许用拉应力 [σ+] 应为正数！"},
      {"a web as wide as the flange", with("120,20,20,140", "120,120,20,140"), "腹板宽 a 应小于翼缘宽 B！"},
      {"an allowed stress that is no number", with("30,90", "30,9O"), "许用压应力 [σ−] 应为数值！"},
      {"a short file", with("2.5,-4.5\r\n", ""), kNotAProblemCause},
      {"no file", std::nullopt, kNoFileCause},
  };
  BeamWorkForm& f = WorkForm();
  f.cal_com->Press();
  for (const auto& c : files) {
    SCOPED_TRACE(c.what);
    f.sig_com->Press();
    Type(f, *f.ten_text, "15");
    const std::string path = c.text ? Write("bad.sdb", *c.text) : Path("none.sdb");
    Open(f, path);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, std::string(BeamWorkForm::kOpenFailed) + "\n" + c.cause);
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    EXPECT_EQ(f.problem, ExampleBeam());
    EXPECT_TRUE(Answered(f));
    EXPECT_TRUE(f.sig_frame->Visible()) << "the open panel as it was";
    EXPECT_EQ(f.ten_text->Text(), "15");
    f.sig_com->Press();
  }
  f.sig_com->Press();
  Open(f, std::nullopt);
  EXPECT_TRUE(services.boxes.empty()) << "a cancel says nothing";
  EXPECT_TRUE(f.sig_frame->Visible());
}

// An accepted 打开 replaces the whole problem: every panel, list, table and
// view of the one before closes with its toggle, nothing typed there reaches
// the problem opened, and the results go.
TEST_F(ProblemFilesTest, AnAcceptedOpenClosesEveryOpenPanel) {
  const std::string file = Write("tee.sdb", kTeeBeamFile);
  BeamProblem tee;
  ASSERT_TRUE(OpenProblem(tee, file));
  struct Case {
    const char* what;
    std::function<void(BeamWorkForm&)> open;  // opens it and types there
    std::function<platform::ControlBase*(BeamWorkForm&)> shown;
  };
  const Case cases[] = {
      {"the type list", [](BeamWorkForm& f) { f.typ_com->Press(); }, [](BeamWorkForm& f) { return f.typ_list; }},
      {"the lengths", [](BeamWorkForm& f) {
         f.len_com->Press();
         f.len_text[0]->SetText("7");
       },
       [](BeamWorkForm& f) { return f.len_frame; }},
      {"the loads, a value typed", [](BeamWorkForm& f) {
         f.load_com->Press();
         f.Loads->val_text->SetText("99");
       },
       [](BeamWorkForm& f) { return f.Loads->load_frame; }},
      {"the loads, a new one", [](BeamWorkForm& f) {
         f.load_com->Press();
         f.Loads->new_com->Press();
         f.Loads->pos_text->SetText("0.5");
       },
       [](BeamWorkForm& f) { return f.Loads->load_frame; }},
      {"the load table", [](BeamWorkForm& f) {
         f.load_com->Press();
         f.Loads->rec_com->Press();
       },
       [](BeamWorkForm& f) { return f.Table->rec_frame; }},
      {"the task list", [](BeamWorkForm& f) { f.task_com->Press(); }, [](BeamWorkForm& f) { return f.task_list; }},
      {"the section", [](BeamWorkForm& f) {
         f.sec_com->Press();
         f.kind_combo->SetListIndex(kSolidCircle - 1);
         f.size_text[0]->SetText("80");
       },
       [](BeamWorkForm& f) { return f.sec_frame; }},
      {"the stresses", [](BeamWorkForm& f) {
         f.sig_com->Press();
         f.com_text->SetText("12");
       },
       [](BeamWorkForm& f) { return f.sig_frame; }},
      {"the report", [](BeamWorkForm& f) {
         f.cal_com->Press();
         f.rep_com->Press();
       },
       [](BeamWorkForm& f) { return f.rep_text; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BeamWorkForm& f = WorkForm();
    c.open(f);
    ASSERT_TRUE(c.shown(f)->Visible());
    Open(f, file);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_FALSE(c.shown(f)->Visible());
    for (const platform::CommandButton* b : f.margin_com) {
      EXPECT_TRUE(b->Enabled()) << b->Caption();
      EXPECT_EQ(b->Caption().substr(b->Caption().size() - 3), "(+)");
    }
    EXPECT_TRUE(f.cal_com->Enabled());
    EXPECT_FALSE(f.back_lab->Visible());
    EXPECT_FALSE(Answered(f));
    EXPECT_EQ(f.Loads->new_com->Caption(), "增加");
    EXPECT_EQ(f.problem, tee);
    // What was typed there is gone: the panel opens afresh on the file's values.
    f.len_com->Press();
    EXPECT_EQ(f.len_text[0]->Text(), "1");
    f.len_com->Press();
    f.sig_com->Press();
    EXPECT_EQ(f.com_text->Text(), "90");
    f.sig_com->Press();
    forms::work_form.Unload();
  }
}

// A save after an open offers the file opened, in its own spelling, and asks
// before replacing it.
TEST_F(ProblemFilesTest, ASaveAfterAnOpenOffersTheFileOpened) {
  BeamWorkForm& f = WorkForm();
  Write("Tee.sdb", kTeeBeamFile);
  Open(f, Path("TEE.SDB"));
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
  f.sig_com->Press();
  Type(f, *f.ten_text, "35");
  Type(f, *f.com_text, "90");
  services.dialogs.clear();
  Save(f, platform::testing::kOfferedName);
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_EQ(services.dialogs[0].file_name, Path("Tee.sdb"));
  EXPECT_EQ(services.dialogs[0].default_ext, ".sdb");
  EXPECT_TRUE(services.dialogs[0].flags & platform::cdlOFNOverwritePrompt) << "asked before replacing it";
  std::string expected = kTeeBeamFile;
  expected.replace(expected.find("30,90"), 5, "35,90");
  EXPECT_EQ(platform::testing::ReadFile(Path("Tee.sdb")), expected);
}

// A save that cannot be made names the file and why; the earlier file stays whole.
TEST_F(ProblemFilesTest, ARefusedSaveNamesTheFileAndTheCauseAndKeepsTheEarlierFile) {
  BeamWorkForm& f = WorkForm();
  const std::string path = Write("old.sdb", kTeeBeamFile);
  // The temporary file beside it cannot be made: every name it tries is taken.
  platform::SetTempSuffixSourceForTesting([] { return std::string("x"); });
  fs::create_directory(dir_ / ".old.sdb.tmpx");
  Save(f, path);
  platform::SetTempSuffixSourceForTesting(nullptr);
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "不能保存文件“" + path + "”：" + kNotWritableCause + "。");
  EXPECT_EQ(services.boxes[0].title, "运行错误");
  EXPECT_EQ(platform::testing::ReadFile(path), kTeeBeamFile);
  // A folder that does not exist.
  const std::string nowhere = Path("no_such_folder/a.sdb");
  Save(f, nowhere);
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "不能保存文件“" + nowhere + "”：" + kNotWritableCause + "。");
  // Once the way is clear the save goes through.
  fs::remove(dir_ / ".old.sdb.tmpx");
  Save(f, path);
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  BeamProblem reopened;
  ASSERT_TRUE(OpenProblem(reopened, path));
  EXPECT_EQ(reopened, ExampleBeam());
}

// A file-size limit set for the user (ulimit -f) too small for the problem:
// 保存, in a process set up as the program sets up its own, names the file
// and the limit, and the earlier file stays whole; without the limit the
// same save goes through.
TEST_F(ProblemFilesTest, ASaveUnderAFileSizeLimitSaysSoAndKeepsTheEarlierFile) {
  BeamWorkForm& f = WorkForm();
  const std::string path = Path("kept.sdb");
  EXPECT_TRUE(platform::limit_testing::SaveFailsWholeUnderFileSizeLimit(
      path, "不能保存文件“" + path + "”：" + kFileTooLargeCause + "。", [&] {
        Save(f, path);
        return services.LastPrompt();
      }));
  Save(f, path);
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  BeamProblem reopened;
  ASSERT_TRUE(OpenProblem(reopened, path));
  EXPECT_EQ(reopened, ExampleBeam());
}

}  // namespace
}  // namespace beam
