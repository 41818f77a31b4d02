// Section problem files through the work form's open/close and save buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/qt/dialogs.h"
#include "platform/qt/services.h"
#include "platform/qt/testing.h"
#include "topics/section/forms/jmxz_form.h"
#include "topics/section/forms/kr312_form.h"
#include "topics/section/forms/pickers.h"
#include "topics/section/forms/test_support.h"

namespace section {
namespace {

using testing::SinceCls;
using testing::Texts;

std::string Slurp(const std::filesystem::path& p) { return platform::testing::ReadFile(p); }

class FileTest : public testing::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("dvq1_files_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    AppDir = dir.string() + "/";
  }
  void TearDown() override {
    FormTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  jmxz_form& Ready(const char* w = "100", const char* h = "100") {
    jmxz_form& f = Work();
    Size(f, w, h);
    return f;
  }
  void Save(jmxz_form& f, const std::filesystem::path& p) {
    services.dialog_paths.push_back(p.string());
    f.sav_com->Press();
  }
  void Open(jmxz_form& f, const std::filesystem::path& p) {
    services.dialog_paths.push_back(p.string());
    f.open_com->Press();
  }
  std::vector<std::string> SolvedTexts(jmxz_form& f) {
    f.cal_com->Press();
    return Texts(SinceCls(f.pic2->draw_log));
  }

  std::filesystem::path dir;
};

// One rectangle saves as three lines; the dialog as the form sets it.
TEST_F(FileTest, SaveWritesTheSection) {
  jmxz_form& f = Ready();
  ASSERT_EQ(AddRect(40, 20, 30, 50, 1), "");
  Save(f, dir / "one.sdt");
  ASSERT_EQ(services.dialogs.size(), 1u);
  const platform::FileDialogRequest& r = services.dialogs[0];
  EXPECT_TRUE(r.save);
  EXPECT_EQ(r.filter, "SourceData (*.sdt)|*.sdt");
  EXPECT_EQ(r.default_ext, ".sdt");
  EXPECT_EQ(r.init_dir, AppDir);
  EXPECT_TRUE(r.flags & platform::cdlOFNOverwritePrompt);
  EXPECT_EQ(Slurp(dir / "one.sdt"), "100,100\r\n1,0,0,0,0\r\n40,20,30,50,1,26666.666,106666.664,800,40000,24000\r\n");
  EXPECT_TRUE(services.boxes.empty());

  // Opening asks with its own settings and no flags.
  Open(f, dir / "one.sdt");
  ASSERT_EQ(services.dialogs.size(), 2u);
  EXPECT_FALSE(services.dialogs[1].save);
  EXPECT_EQ(services.dialogs[1].filter, "SourceDate (*.sdt)|*.sdt");
  EXPECT_EQ(services.dialogs[1].default_ext, "sdt");
  EXPECT_EQ(services.dialogs[1].flags, 0);
}

// A problem kept behind a link (a course folder): the save writes the
// linked file whole and keeps the link.
TEST_F(FileTest, SavingOverALinkWritesTheLinkedFile) {
  jmxz_form& f = Ready();
  ASSERT_EQ(AddRect(40, 20, 30, 50, 1), "");
  const std::filesystem::path kept = platform::testing::LinkToCourseFile(dir / "linked.sdt");
  Save(f, dir / "linked.sdt");
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "linked.sdt"));
  EXPECT_EQ(Slurp(kept), "100,100\r\n1,0,0,0,0\r\n40,20,30,50,1,26666.666,106666.664,800,40000,24000\r\n");
}

// Links and FIFOs under the temporary names a save took from the process id:
// the save goes through, with no freeze, and writes nothing where they lead.
TEST_F(FileTest, ASaveGoesOnPastEntriesPlantedUnderTemporaryNames) {
  jmxz_form& f = Ready();
  ASSERT_EQ(AddRect(40, 20, 30, 50, 1), "");
  std::filesystem::create_directories(dir / "outside");
  platform::testing::WriteFile(dir / "outside" / "victim", "victim\r\n");
  platform::testing::WriteFile(dir / "prob.sdt", "old\r\n");
  platform::testing::PlantUnderProcessIdNames(dir / "prob.sdt", dir / "outside" / "victim");
  Save(f, dir / "prob.sdt");
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "prob.sdt"));
  EXPECT_EQ(Slurp(dir / "prob.sdt"), "100,100\r\n1,0,0,0,0\r\n40,20,30,50,1,26666.666,106666.664,800,40000,24000\r\n");
  EXPECT_EQ(Slurp(dir / "outside" / "victim"), "victim\r\n");
}

// On a fresh start, and after the size dialog was left with Esc, save asks
// for no file and writes nothing until a figure size is given.
TEST_F(FileTest, SaveWithoutAFigureSizeIsRefused) {
  kr312_form& title = forms::kr312_form.Get();
  title.Show();
  title.label4_b.Click();
  jmxz_form& f = forms::jmxz_form.Get();
  for (const bool cancel_size : {false, true}) {
    SCOPED_TRACE(cancel_size);
    services.boxes.clear();
    if (cancel_size) {
      services.on_modal = [](platform::Form& dialog) {
        int esc = 27;
        dynamic_cast<ini_form&>(dialog).width_text_KeyPress(esc);
      };
      f.lw_com->Press();
      services.on_modal = nullptr;
    }
    services.dialog_paths = {(dir / "fresh.sdt").string()};
    f.sav_com->Press();
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, "请输入截面数据！");
    EXPECT_EQ(services.boxes[0].title, "截面几何性质");
    EXPECT_TRUE(services.dialogs.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "fresh.sdt"));
  }
  services.boxes.clear();
  services.dialog_paths.clear();
  Size(f, "100", "80");
  Save(f, dir / "fresh.sdt");
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(Slurp(dir / "fresh.sdt"), "100,80\r\n0,0,0,0,0\r\n");
}

// Every kind of element saved and opened again gives the same figure and the
// same results.
TEST_F(FileTest, RoundTripKeepsFigureAndResults) {
  jmxz_form& f = Ready("120", "100");
  ASSERT_EQ(AddRect(60, 10, 30, 5, 1), "");
  ASSERT_EQ(AddRect(10, 8, 30, 5, -1), "");
  ASSERT_EQ(AddSemi(20, 0, 60, 40, 1), "");
  ASSERT_EQ(AddSemi(16, 3, 80, 60, 1), "");
  ASSERT_EQ(AddTri(30, 20, 30, 20, 50, 1), "");
  ASSERT_EQ(AddIBeam(IBeamRow{100, 68, 4.5, 3.3, 6.5, 14.345, 245, 33}, 90, 50, f.cha_width, f.cha_height), "");
  ASSERT_EQ(AddChannel(ChannelRow{50, 37, 4.5, 7, 7, 3.5, 6.928, 26, 8.3, 1.35}, 20, 80, 30, f.cha_width,
                       f.cha_height),
            "");
  ASSERT_EQ(AddAngle(AngleRow{20, 3, 3.5, 1.132, 0.4, 0.17, 0.63, 0.6}, 100, 90, 200, f.cha_width, f.cha_height),
            "");
  const auto before = SolvedTexts(f);
  ASSERT_EQ(before.size(), 8u);
  const auto figure = SinceCls(f.pic2->draw_log);
  Save(f, dir / "all.sdt");
  // Close the current section, then open the file in a fresh work form.
  f.back_com->Press();
  jmxz_form& g = Work();
  Open(g, dir / "all.sdt");
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(g.open_com->Caption(), "关闭(&C)");
  EXPECT_EQ(g.OpenState, 2);
  EXPECT_EQ(DataPresent, -1);
  EXPECT_EQ(g.SizeEntered, 0) << "opening leaves the size mark";
  EXPECT_EQ(SolvedTexts(g), before);
  const auto again = SinceCls(g.pic2->draw_log);
  ASSERT_EQ(again.size(), figure.size());
  for (std::size_t i = 0; i < figure.size(); ++i) {
    EXPECT_EQ(again[i].kind, figure[i].kind);
    EXPECT_NEAR(again[i].x1, figure[i].x1, 1e-3);
    EXPECT_NEAR(again[i].y2, figure[i].y2, 1e-3);
  }
  EXPECT_TRUE(platform::testing::SavePng(g, QString::fromStdString(platform::testing::PictureFolder() +
                                                                    "/dvq1_rolled_shapes.png")));
}

// A broken file shows the open message and changes nothing; close after open
// leaves the bare frame; cancel does nothing.
TEST_F(FileTest, BrokenFileCloseAndCancel) {
  jmxz_form& f = Ready();
  ASSERT_EQ(AddRect(40, 20, 30, 50, 1), "");
  std::ofstream(dir / "cut.sdt", std::ios::binary) << "100,100\r\n1,0,0,0,0\r\n40,20,30\r\n";
  f.pic2->ClearDrawLog();
  Open(f, dir / "cut.sdt");
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "不能打开文件，确认路径及文件名是否正确!");
  EXPECT_EQ(services.boxes[0].title, "运行错误");
  EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
  EXPECT_EQ(f.OpenState, 1);
  EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
  EXPECT_EQ(ElementLists.RectCount, 1);
  EXPECT_TRUE(f.pic2->draw_log.empty());

  // Cancel in either dialog: nothing at all.
  services.boxes.clear();
  services.dialog_paths.push_back(std::nullopt);
  f.open_com->Press();
  services.dialog_paths.push_back(std::nullopt);
  f.sav_com->Press();
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(f.OpenState, 1);
  EXPECT_TRUE(f.pic2->draw_log.empty());

  // A save that cannot be written.
  Save(f, dir / "no_such_folder" / "x.sdt");
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "不能生成 .DAT文件，确认磁盘是否写保护或磁盘满。");
  EXPECT_EQ(services.boxes[0].title, "运行错误");

  // Open, then close: the bare frame, nothing to solve.
  services.boxes.clear();
  Save(f, dir / "one.sdt");
  Open(f, dir / "one.sdt");
  ASSERT_EQ(f.OpenState, 2);
  f.open_com->Press();
  EXPECT_EQ(f.OpenState, 1);
  EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
  EXPECT_EQ(Texts(SinceCls(f.pic2->draw_log)), (std::vector<std::string>{"(0,0)", "(0, 100) mm", "(0, 100) mm"}));
  EXPECT_EQ(DataPresent, 0);
  f.pic2->ClearDrawLog();
  f.cal_com->Press();
  EXPECT_EQ(services.LastPrompt(), "请输入截面数据！");
  EXPECT_TRUE(f.pic2->draw_log.empty());
}

// The modeless angle picker closes, storing nothing, when a problem is
// opened or closed.
TEST_F(FileTest, OpenAndCloseCloseTheAnglePicker) {
  jmxz_form& f = Ready();
  ASSERT_EQ(AddRect(40, 20, 30, 50, 1), "");
  Save(f, dir / "one.sdt");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    f.sty_com->Press();
    f.steel_list->SetListIndex(-1);  // the list keeps its last choice
    f.steel_list->SetListIndex(2);
    ASSERT_TRUE(forms::angle_steel.Loaded());
    if (round == 0)
      Open(f, dir / "one.sdt");
    else
      f.open_com->Press();
    EXPECT_FALSE(forms::angle_steel.Loaded() && forms::angle_steel->Visible());
    EXPECT_TRUE(f.sty_com->Enabled() && f.cal_com->Enabled());
    EXPECT_FALSE(f.back_lab->Visible());
    platform::DestroyUnloadedForms();
  }
  EXPECT_EQ(ElementLists.SteelCount, 0);
}

// The fullest problem, every list at its limit, saved, opened in a fresh
// work form and saved again: the same file, the same figure and results.
TEST_F(FileTest, FullestProblemSavesOpensAndSavesTheSame) {
  jmxz_form& f = Ready("300", "200");
  for (int i = 0; i < kMaxElements; ++i) {
    const float x = 10 + 12.5f * i;
    const std::int16_t sign = i % 3 ? 1 : -1;
    ASSERT_EQ(AddRect(8, 6.5f, x, 20, sign), "");
    ASSERT_EQ(AddSemi(9, i % 2, x, 60, sign), "");
    ASSERT_EQ(AddSemi(7, 2 + i % 2, x, 90, sign), "");
    ASSERT_EQ(AddTri(10, 7.25f, 17.5f * i, x, 120, sign), "");
    const float y = 150 + (i % 4) * 10;
    switch (i % 3) {
      case 0:
        ASSERT_EQ(AddIBeam(IBeamRow{100, 68, 4.5, 3.3, 6.5, 14.345, 245, 33}, x, y, f.cha_width, f.cha_height), "");
        break;
      case 1:
        ASSERT_EQ(AddChannel(ChannelRow{50, 37, 4.5, 7, 7, 3.5, 6.928, 26, 8.3, 1.35}, x, y, 30.0f * i, f.cha_width,
                             f.cha_height),
                  "");
        break;
      default:
        ASSERT_EQ(AddAngle(AngleRow{20, 3, 3.5, 1.132, 0.4, 0.17, 0.63, 0.6}, x, y, -45.0f * i, f.cha_width,
                           f.cha_height),
                  "");
    }
  }
  const auto before = SolvedTexts(f);
  ASSERT_EQ(before.size(), 8u) << services.LastPrompt();
  Save(f, dir / "full.sdt");
  f.back_com->Press();
  platform::testing::UnloadAll();
  ElementLists = Lists{};
  FigureSize = Figure{};
  jmxz_form& g = Work();
  Open(g, dir / "full.sdt");
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(SolvedTexts(g), before);
  Save(g, dir / "again.sdt");
  const std::string first = Slurp(dir / "full.sdt");
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 2 + 4 * kMaxElements + 2 * kMaxElements);
  EXPECT_EQ(Slurp(dir / "again.sdt"), first);
}

// A file whose values, or the scale and drawing values they give, are beyond
// single range is refused whole: the model, the picture, the caption and the
// buttons as they were. A file with a byte-order mark opens as without it.
TEST_F(FileTest, ExtremeFilesAreRefusedWholeAndAMarkIsSkipped) {
  jmxz_form& f = Ready("120", "100");
  ASSERT_EQ(AddRect(40, 20, 30, 50, 1), "");
  ASSERT_EQ(AddTri(30, 20, 30, 20, 50, -1), "");
  const auto solved = SolvedTexts(f);
  const QImage picture = f.pic2->Image().copy();
  Save(f, dir / "mine.sdt");
  const std::string mine = Slurp(dir / "mine.sdt");
  const std::string rect = "40,20,30,50,1,26666.67,106666.7,800,40000,24000\r\n";
  for (const std::string& text : std::vector<std::string>{
           "1E+38,1E+38\r\n1,0,0,0,0\r\n" + rect, "1E-40,1E-40\r\n1,0,0,0,0\r\n" + rect,
        "100,100\r\n1,0,0,0,0\r\n40,20,1E+38,50,1,26666.67,106666.7,800,40000,24000\r\n",
        "100,100\r\n0,0,0,0,1\r\n23700000,0,1580000,0,3550,213000,142000,40,60,1\r\n"
           "1000,0,70,1600,0,45,90,0,1E+38,480\r\n"}) {
    SCOPED_TRACE(text);
    services.boxes.clear();
    f.pic2->ClearDrawLog();
    std::ofstream(dir / "extreme.sdt", std::ios::binary) << text;
    Open(f, dir / "extreme.sdt");
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, "不能打开文件，确认路径及文件名是否正确!");
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    EXPECT_EQ(f.OpenState, 1);
    EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
    EXPECT_TRUE(f.pic2->draw_log.empty());
    EXPECT_TRUE(f.pic2->Image() == picture);
    for (platform::CommandButton* b : {f.lw_com, f.cal_com, f.rect_com, f.circ_com, f.sty_com, f.tri_com})
      EXPECT_TRUE(b->Enabled());
    Save(f, dir / "after.sdt");
    EXPECT_EQ(Slurp(dir / "after.sdt"), mine);
    EXPECT_EQ(SolvedTexts(f), solved);
  }

  services.boxes.clear();
  std::ofstream(dir / "marked.sdt", std::ios::binary) << "\xEF\xBB\xBF" << mine;
  Function::ClearCounts();
  Open(f, dir / "marked.sdt");
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(f.OpenState, 2);
  EXPECT_EQ(SolvedTexts(f), solved);
  Save(f, dir / "unmarked.sdt");
  EXPECT_EQ(Slurp(dir / "unmarked.sdt"), mine);
}

// A section whose sums overflow: the figure is redrawn, the message shown,
// no result painted, the results as they were.
TEST_F(FileTest, SolveBeyondSingleRangePaintsNoResult) {
  jmxz_form& f = Ready("1e21", "1e21");
  ASSERT_EQ(AddRect(1e9f, 1e9f, 2e20f, 2e20f, 1), "");
  ASSERT_EQ(AddRect(1e9f, 1e9f, 3e20f, 2e20f, 1), "");
  SectionResults.xc = 5;
  const auto texts = SolvedTexts(f);
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "数值太大！");
  EXPECT_EQ(services.boxes[0].title, "截面几何性质");
  EXPECT_EQ(texts, (std::vector<std::string>{"(0,0)", "(0, 1E+21) mm", "(0, 1E+21) mm"}));
  const auto log = SinceCls(f.pic2->draw_log);
  EXPECT_GE(std::count_if(log.begin(), log.end(), [](const platform::DrawCall& c) { return c.kind == platform::DrawKind::Line; }),
            4) << "the frame and the two rectangles";
  EXPECT_EQ(SectionResults.xc, 5);
}

}  // namespace
}  // namespace section
