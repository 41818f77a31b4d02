// Section problem files through the work form's open/close and save buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/dialogs.h"
#include "platform/qt/services.h"
#include "platform/qt/testing.h"
#include "platform/size_limit_testing.h"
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
  // 确定组合截面 on the title form: a fresh work form.
  static jmxz_form& Start() {
    kr312_form& title = forms::kr312_form.Get();
    title.Show();
    title.label4_b.Click();
    return forms::jmxz_form.Get();
  }
  // 返回, then 确定组合截面 again.
  static jmxz_form& BackAndStart(jmxz_form& f) {
    f.back_com->Press();
    return Start();
  }
  // The sizes typed in the size dialog, Enter after each and on OK; Esc when
  // the dialog is still up after that (a size refused).
  void TypeSize(jmxz_form& f, const std::string& width, const std::string& height) {
    services.on_modal = [&](platform::Form& dialog) {
      auto& d = dynamic_cast<ini_form&>(dialog);
      d.width_text->SetFocus();
      EnterText(d, width);
      EnterText(d, height);
      Key(d, Qt::Key_Return);
      if (forms::ini_form.Loaded() && d.Visible()) Key(d, Qt::Key_Escape);
    };
    f.lw_com->Press();
    services.on_modal = nullptr;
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

// A file-size limit set for the user (ulimit -f) too small for the section:
// 保存, in a process set up as the program sets up its own, says the file
// cannot be made, and the earlier file stays whole.
TEST_F(FileTest, ASaveUnderAFileSizeLimitSaysSoAndKeepsTheEarlierFile) {
  jmxz_form& f = Ready();
  ASSERT_EQ(AddRect(40, 20, 30, 50, 1), "");
  EXPECT_TRUE(platform::limit_testing::SaveFailsWholeUnderFileSizeLimit(dir / "kept.sdt", kSaveMessage, [&] {
    Save(f, dir / "kept.sdt");
    return services.LastPrompt();
  }));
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

// The save dialog asks about the name typed only: a file under another case
// of it stays as it was and the typed name gets the section; a name in the
// standing case is replaced. Opening finds a file under another case.
TEST_F(FileTest, ASaveLeavesAFileUnderAnotherCaseOfTheName) {
  jmxz_form& f = Ready();
  ASSERT_EQ(AddRect(40, 20, 30, 50, 1), "");
  const std::string section = "100,100\r\n1,0,0,0,0\r\n40,20,30,50,1,26666.666,106666.664,800,40000,24000\r\n";
  for (const auto& [standing, typed] : {std::pair{"m.sdt", "M.sdt"}, std::pair{"beam.sdt", "beam.SDT"},
                                        std::pair{"m.sdt", "m.sdt"}}) {
    SCOPED_TRACE(typed);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::testing::WriteFile(dir / standing, "other\r\n");
    services.dialogs.clear();
    Save(f, dir / typed);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    ASSERT_EQ(services.dialogs.size(), 1u);
    EXPECT_TRUE(services.dialogs[0].flags & platform::cdlOFNOverwritePrompt);
    EXPECT_EQ(Slurp(dir / typed), section);
    if (std::string(standing) != typed) {
      EXPECT_EQ(Slurp(dir / standing), "other\r\n");
    }
  }

  platform::testing::WriteFile(dir / "m.sdt", "120,90\r\n0,0,0,0,0\r\n");
  Open(f, dir / "M.sdt");
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(f.OpenState, 2);
  EXPECT_EQ(FigureSize.maxW, 120);
  EXPECT_EQ(ElementLists.RectCount, 0);
}

// 打开 of a name typed in another case, or without its extension, opens the
// file that stands; after an edit, 保存 offers that file under its own name,
// asks before replacing it, and the edit goes there: no second file is made.
TEST_F(FileTest, ASaveAfterAnOpenOffersTheFileOpened) {
  const std::string standing = "100,100\r\n1,0,0,0,0\r\n40,20,30,50,1,26666.666,106666.664,800,40000,24000\r\n";
  for (const char* typed : {"BEAM.SDT", "BEAM", "Beam.sdt"}) {
    SCOPED_TRACE(typed);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::testing::WriteFile(dir / "beam.sdt", standing);
    jmxz_form& f = Ready();
    Open(f, dir / typed);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    ASSERT_EQ(f.OpenState, 2);
    ASSERT_EQ(AddRect(20, 10, 60, 60, 1), "");
    services.dialogs.clear();
    Save(f, platform::testing::kOfferedName);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    ASSERT_EQ(services.dialogs.size(), 1u);
    EXPECT_EQ(services.dialogs[0].file_name, (dir / "beam.sdt").string());
    EXPECT_TRUE(services.dialogs[0].flags & platform::cdlOFNOverwritePrompt) << "asked before replacing it";
    const std::string written = Slurp(dir / "beam.sdt");
    EXPECT_NE(written, standing) << "the edit";
    Save(f, dir / "again.x");
    EXPECT_EQ(Slurp(dir / "again.x"), written);
    const std::filesystem::directory_iterator entries(dir);
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 2) << "no second file";
    platform::testing::UnloadAll();
  }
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

// A save takes the figure size the picture shows. A size kept from before
// 返回, also under a size refused and left with Esc, is not saved and the file
// under the name stays as it was; a size typed, a problem opened and one
// closed again are saved as shown. The element buttons still ask for a size
// typed in this work form, an opened one aside.
TEST_F(FileTest, SaveTakesOnlyTheSizeThePictureShows) {
  const std::string opened = "120,90\r\n1,0,0,0,0\r\n40,20,30,50,1,26666.666,106666.664,800,40000,24000\r\n";
  platform::testing::WriteFile(dir / "opened.sdt", opened);
  struct Case {
    const char* what;
    std::function<jmxz_form&(jmxz_form&)> steps;
    std::string saved;  // "" when the save is refused
    bool typed;         // a size typed here: the element buttons open
  } cases[] = {
      {"300 x 300, then 返回",
       [&](jmxz_form& f) -> jmxz_form& {
         TypeSize(f, "300", "300");
         return BackAndStart(f);
       },
       "", false},
      {"300 x 300, 返回, then 0 x 100 refused and Esc",
       [&](jmxz_form& f) -> jmxz_form& {
         TypeSize(f, "300", "300");
         jmxz_form& g = BackAndStart(f);
         TypeSize(g, "0", "100");
         EXPECT_EQ(services.LastPrompt(), "宽度应该大于零！,请重新输入");
         return g;
       },
       "", false},
      {"300 x 300",
       [&](jmxz_form& f) -> jmxz_form& {
         TypeSize(f, "300", "300");
         return f;
       },
       "300,300\r\n0,0,0,0,0\r\n", true},
      {"300 x 300, then 0 x 100 refused and Esc",
       [&](jmxz_form& f) -> jmxz_form& {
         TypeSize(f, "300", "300");
         TypeSize(f, "0", "100");
         return f;
       },
       "300,300\r\n0,0,0,0,0\r\n", true},
      {"300 x 300, 返回, then a problem opened",
       [&](jmxz_form& f) -> jmxz_form& {
         TypeSize(f, "300", "300");
         jmxz_form& g = BackAndStart(f);
         Open(g, dir / "opened.sdt");
         return g;
       },
       opened, false},
      {"a problem opened and closed",
       [&](jmxz_form& f) -> jmxz_form& {
         Open(f, dir / "opened.sdt");
         f.open_com->Press();
         return f;
       },
       "120,90\r\n0,0,0,0,0\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::testing::UnloadAll();
    FigureSize = Figure{};
    ElementLists = Lists{};
    platform::testing::WriteFile(dir / "prob.sdt", "standing\r\n");
    jmxz_form& f = c.steps(Start());
    services.boxes.clear();
    services.dialogs.clear();
    services.dialog_paths = {(dir / "prob.sdt").string()};
    f.sav_com->Press();
    f.rect_com->Press();
    std::vector<std::string> prompts;
    for (const auto& box : services.boxes) prompts.push_back(box.prompt);
    const bool shown = !c.saved.empty();
    std::vector<std::string> refused;
    if (!shown) refused.push_back("请输入截面数据！");
    if (!c.typed) refused.push_back("请先输入尺寸条件!");
    EXPECT_EQ(prompts, refused);
    EXPECT_EQ(services.dialogs.size(), shown ? 1u : 0u);
    EXPECT_EQ(Slurp(dir / "prob.sdt"), shown ? c.saved : "standing\r\n");
    EXPECT_EQ(f.Frame2->Visible(), c.typed);
  }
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
  EXPECT_TRUE(g.FigureShown) << "the opened size is the one shown";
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

// A panel, list or picker of the work form left open while the problem is
// replaced: how it opens, the values typed there (none for the list), the
// entry that used to take them and its text. What is typed and clicked goes
// only as far as the user reaches: a box or button not on screen takes no
// key and no click.
struct LeftOpen {
  const char* what;
  std::function<void(jmxz_form&)> open;
  std::function<bool(jmxz_form&)> shown;  // it shows
  std::function<void(jmxz_form&)> type;   // nullptr: nothing to type
  std::function<void(jmxz_form&)> enter;  // 确定 or Enter there
  std::function<std::string(jmxz_form&)> text;
  std::int16_t Lists::*count;  // the list its entry adds to
};

class ReplacedTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    // The rolled-shape tables built beside the program, for the pickers.
    for (const char* table : {"IAN.mdb", "cao_steel.mdb", "ANGLE_STEEL.MDB"})
      std::filesystem::copy_file(std::filesystem::path(DVQ1_DIR) / table, dir / table);
    file = dir / "four.sdt";
    saved = SaveFourRectangles(file);
  }

  // The Z of three rectangles with a 10 x 40 hole in its web, moved to
  // x + 20 and y + 50 in a 300 x 300 figure, as the program saves it; the
  // model emptied again.
  static std::string SaveFourRectangles(const std::filesystem::path& p) {
    FigureSize = {300, 300};
    EXPECT_EQ(AddRect(80, 20, 130, 240, 1), "");
    EXPECT_EQ(AddRect(20, 160, 100, 150, 1), "");
    EXPECT_EQ(AddRect(80, 20, 70, 60, 1), "");
    EXPECT_EQ(AddRect(10, 40, 100, 150, -1), "");
    EXPECT_EQ(SaveProblem(p.string()), "");
    ElementLists = Lists{};
    FigureSize = Figure{};
    DataPresent = 0;
    return Slurp(p);
  }

  // The program as it starts, nothing entered, then a work form with a
  // 300 x 300 figure.
  jmxz_form& Fresh() {
    platform::testing::UnloadAll();
    ElementLists = Lists{};
    FigureSize = Figure{};
    DataPresent = 0;
    services.boxes.clear();
    return Ready("300", "300");
  }
  // Whether the user reaches a control: on screen, with its panel, and enabled.
  static bool OnScreen(const QWidget& w) { return w.isVisible() && w.isEnabled(); }
  static void Click(platform::CommandButton& b) {
    if (OnScreen(b)) b.Press();
  }
  // Typed from `first` on, by the keyboard, Enter after each; nothing when
  // `first` takes no focus (not on screen).
  static void TypeFrom(platform::Form& f, platform::TextBox& first, std::initializer_list<const char*> values) {
    first.SetFocus();
    if (!first.HasFocus()) return;
    for (const char* v : values) EnterText(f, v);
  }
  // Enter in `box` and Enter again on the OK button it moves to.
  static void EnterIn(platform::Form& f, platform::TextBox& box) {
    box.SetFocus();
    if (!box.HasFocus()) return;
    Key(f, Qt::Key_Return);
    Key(f, Qt::Key_Return);
  }
  static std::string BoxTexts(std::initializer_list<const platform::TextBox*> boxes) {
    std::string out;
    for (const platform::TextBox* b : boxes) out += b->Text() + "|";
    return out;
  }
  static RolledPicker* AnglePicker() {
    RolledPicker* p = forms::angle_steel.IfLoaded();
    return p && p->Visible() ? p : nullptr;
  }
  // The list's row clicked, when the list is on screen; the modal picker
  // takes 150, 150 (and 0 degrees) and its OK.
  void ListRow(jmxz_form& f, int row) {
    if (!OnScreen(*f.steel_list)) return;
    services.on_modal = [](platform::Form& form) {
      auto& p = dynamic_cast<RolledPicker&>(form);
      p.x_box->SetText("150");
      p.y_box->SetText("150");
      if (p.alfa_text) p.alfa_text->SetText("0");
      p.ok_com->Press();
    };
    f.steel_list->SetListIndex(row);
    services.on_modal = nullptr;
  }
  // No panel, list or picker open, the shadow gone, the six buttons enabled.
  static void ExpectIdle(jmxz_form& f) {
    EXPECT_FALSE(f.Frame2->Visible() || f.Frame3->Visible() || f.Frame_tri->Visible());
    EXPECT_FALSE(f.steel_list->Visible());
    EXPECT_FALSE(f.back_lab->Visible());
    EXPECT_FALSE(forms::angle_steel.Loaded() || forms::I_form.Loaded() || forms::Cao_form.Loaded());
    for (platform::CommandButton* b : {f.lw_com, f.cal_com, f.rect_com, f.circ_com, f.sty_com, f.tri_com})
      EXPECT_TRUE(b->Enabled()) << b->Caption();
  }
  // The shadow and which of the six buttons are enabled.
  static std::string Buttons(jmxz_form& f) {
    std::string out = f.back_lab->Visible() ? "shadow " : "no shadow ";
    for (platform::CommandButton* b : {f.lw_com, f.cal_com, f.rect_com, f.circ_com, f.sty_com, f.tri_com})
      out += b->Enabled() ? "1" : "0";
    return out;
  }
  static int Elements() {
    const Lists& l = ElementLists;
    return l.RectCount + l.SemiUDCount + l.SemiLRCount + l.TriCount + l.SteelCount;
  }

  std::vector<LeftOpen> Rows() {
    return {
        {"the rectangle panel, 确定 by Enter", [](jmxz_form& f) { f.rect_com->Press(); },
         [](jmxz_form& f) { return f.Frame2->Visible(); },
         [](jmxz_form& f) { TypeFrom(f, *f.w_text, {"40", "20", "150", "150"}); },
         [](jmxz_form& f) { EnterIn(f, *f.y_text); },
         [](jmxz_form& f) { return BoxTexts({f.w_text, f.h_text, f.x_text, f.y_text}); }, &Lists::RectCount},
        {"the semicircle panel, 确定 by Enter", [](jmxz_form& f) { f.circ_com->Press(); },
         [](jmxz_form& f) { return f.Frame3->Visible(); },
         [](jmxz_form& f) {
           TypeFrom(f, *f.d_text, {"40"});
           if (!f.circ_typ_combo->HasFocus()) return;
           Key(f, Qt::Key_Return);  // 上半圆, on to x
           for (const char* v : {"150", "150"}) EnterText(f, v);
         },
         [](jmxz_form& f) { EnterIn(f, *f.y2_text); },
         [](jmxz_form& f) { return BoxTexts({f.d_text, f.x2_text, f.y2_text}); }, &Lists::SemiUDCount},
        {"the triangle panel, 确定 clicked", [](jmxz_form& f) { f.tri_com->Press(); },
         [](jmxz_form& f) { return f.Frame_tri->Visible(); },
         [](jmxz_form& f) { TypeFrom(f, *f.width_tri, {"40", "30", "0", "150", "150"}); },
         [](jmxz_form& f) { Click(*f.acc3_com); },
         [](jmxz_form& f) { return BoxTexts({f.width_tri, f.height_tri, f.alfa_tri, f.x_tri, f.y_tri}); },
         &Lists::TriCount},
        {"the rolled-shape list, then 工字钢 and its picker's 确定", [](jmxz_form& f) { f.sty_com->Press(); },
         [](jmxz_form& f) { return f.steel_list->Visible(); }, nullptr,
         [this](jmxz_form& f) { ListRow(f, 0); },
         [](jmxz_form& f) { return std::to_string(f.steel_list->ListIndex()); }, &Lists::SteelCount},
        {"the rolled-shape list, then 槽钢 and its picker's 确定", [](jmxz_form& f) { f.sty_com->Press(); },
         [](jmxz_form& f) { return f.steel_list->Visible(); }, nullptr,
         [this](jmxz_form& f) { ListRow(f, 1); },
         [](jmxz_form& f) { return std::to_string(f.steel_list->ListIndex()); }, &Lists::SteelCount},
        {"the angle picker, 确定 clicked",
         [](jmxz_form& f) {
           f.sty_com->Press();
           f.steel_list->SetListIndex(2);
         },
         [](jmxz_form&) { return AnglePicker() != nullptr; },
         [](jmxz_form&) {
           if (RolledPicker* p = AnglePicker()) TypeFrom(*p, *p->x_box, {"150", "150", "0"});
         },
         [](jmxz_form&) {
           if (RolledPicker* p = AnglePicker()) Click(*p->ok_com);
         },
         [](jmxz_form&) {
           RolledPicker* p = AnglePicker();
           return p ? BoxTexts({p->x_box, p->y_box, p->alfa_text}) : std::string("closed");
         },
         &Lists::SteelCount},
    };
  }

  std::filesystem::path file;
  std::string saved;
};

// An accepted 打开 replaces the problem being entered: the panel, list or
// picker left open closes, storing nothing of what was typed there before or
// after the open, and nothing reaches the opened section. It solves and
// saves as the file alone: the Z with its hole, as in a form that opened it
// with nothing open.
TEST_F(ReplacedTest, AnOpenedSectionTakesNothingFromAPanelOfTheOneItReplaced) {
  const std::vector<std::string> solved = {
      "(0,0)",
      "(0, 300) mm",
      "(0, 300) mm",
      "组合截面形心主轴的横坐标为：100.000 mm",
      "组合截面形心主轴的纵坐标为：150.000 mm",
      "组合截面形心主轴与初始坐标系纵轴的夹角为：-15.790 度",
      "组合截面对组合图形形心主轴的最大惯性矩(Imax)为：3.5243E+7 mm**4",
      "组合截面对组合图形形心主轴的最小惯性矩(Imin)为：2.2467E+6 mm**4",
  };
  for (const LeftOpen& row : Rows()) {
    for (const bool typed_before : {true, false}) {
      if (!row.type && !typed_before) continue;
      SCOPED_TRACE(std::string(row.what) + (!row.type      ? ""
                                            : typed_before ? ", typed before 打开"
                                                           : ", typed after 打开"));
      jmxz_form& f = Fresh();
      row.open(f);
      ASSERT_TRUE(row.shown(f));
      if (row.type && typed_before) row.type(f);
      Open(f, file);
      ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
      EXPECT_EQ(f.OpenState, 2);
      EXPECT_FALSE(row.shown(f));
      ExpectIdle(f);
      if (row.type && !typed_before) row.type(f);
      row.enter(f);
      EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
      EXPECT_EQ(ElementLists.RectCount, 4);
      EXPECT_EQ(Elements(), 4) << "no element added";
      EXPECT_EQ(SolvedTexts(f), solved);
      EXPECT_FLOAT_EQ(SectionResults.A, 6000);
      Save(f, dir / "again.sdt");
      EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
      EXPECT_EQ(Slurp(dir / "again.sdt"), saved);
    }
  }
}

// 关闭 with a panel, list or picker open on the opened section: it closes,
// storing nothing, and the closed problem has no element to solve or save.
TEST_F(ReplacedTest, ClosingTheSectionClosesItsPanel) {
  for (const LeftOpen& row : Rows()) {
    SCOPED_TRACE(row.what);
    jmxz_form& f = Fresh();
    Open(f, file);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    row.open(f);
    ASSERT_TRUE(row.shown(f));
    if (row.type) row.type(f);
    f.open_com->Press();
    EXPECT_EQ(f.OpenState, 1);
    EXPECT_FALSE(row.shown(f));
    ExpectIdle(f);
    row.enter(f);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(Elements(), 0) << "nothing added";
    EXPECT_EQ(DataPresent, 0);
    f.cal_com->Press();
    EXPECT_EQ(services.LastPrompt(), "请输入截面数据！");
    services.boxes.clear();
    Save(f, dir / "closed.sdt");
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(Slurp(dir / "closed.sdt"), "300,300\r\n0,0,0,0,0\r\n");
  }
}

// A cancelled 打开 and a refused one replace nothing: the panel, list or
// picker stays open with what was typed there, the buttons as it left them,
// and its entry then adds to the problem being entered, as before.
TEST_F(ReplacedTest, ACancelledOrRefusedOpenLeavesThePanelOpen) {
  std::ofstream(dir / "cut.sdt", std::ios::binary) << "300,300\r\n1,0,0,0,0\r\n40,20,30\r\n";
  for (const LeftOpen& row : Rows()) {
    for (const bool cancelled : {true, false}) {
      SCOPED_TRACE(std::string(row.what) + (cancelled ? ", 打开 cancelled" : ", 打开 refused"));
      jmxz_form& f = Fresh();
      row.open(f);
      if (row.type) row.type(f);
      const std::string text = row.text(f);
      const std::string buttons = Buttons(f);
      if (cancelled) {
        services.dialog_paths.push_back(std::nullopt);
        f.open_com->Press();
        EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
      } else {
        Open(f, dir / "cut.sdt");
        EXPECT_EQ(services.LastPrompt(), "不能打开文件，确认路径及文件名是否正确!");
        services.boxes.clear();
      }
      EXPECT_EQ(f.OpenState, 1);
      EXPECT_TRUE(row.shown(f));
      EXPECT_EQ(row.text(f), text);
      EXPECT_EQ(Buttons(f), buttons);
      row.enter(f);
      EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
      EXPECT_EQ(ElementLists.*row.count, 1);
      EXPECT_EQ(Elements(), 1);
      EXPECT_FALSE(row.shown(f));
      EXPECT_TRUE(f.sty_com->Enabled() && f.cal_com->Enabled());
    }
  }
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

// The fields of a saved file, line by line.
using Fields = std::vector<std::vector<std::string>>;

Fields Split(const std::string& text) {
  Fields lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    std::vector<std::string>& fields = lines.emplace_back();
    const std::string line = text.substr(at, end - at);
    for (std::size_t f = 0;;) {
      const std::size_t comma = line.find(',', f);
      fields.push_back(line.substr(f, comma - f));
      if (comma == std::string::npos) break;
      f = comma + 1;
    }
    at = end + 2;
  }
  return lines;
}

std::string Join(const Fields& lines) {
  std::string text;
  for (const auto& fields : lines) {
    for (std::size_t f = 0; f < fields.size(); ++f) text += (f ? "," : "") + fields[f];
    text += "\r\n";
  }
  return text;
}

// A Z of three rectangles with a 10 x 40 hole in its web, a half circle of
// each list, a triangle and a rolled shape of each kind, stored as the panels
// and pickers store them on the work form at 300 x 250. The file's lines: 0 size, 1 counts, 2-4 the Z,
// 5 the hole, 6 upper half, 7 right half, 8 triangle, 9-10 I-beam,
// 11-12 channel, 13-14 angle.
void EnterEveryKind(jmxz_form& f) {
  ASSERT_EQ(AddRect(80, 20, 110, 190, 1), "");
  ASSERT_EQ(AddRect(20, 160, 80, 100, 1), "");
  ASSERT_EQ(AddRect(80, 20, 50, 10, 1), "");
  ASSERT_EQ(AddRect(10, 40, 80, 100, -1), "");
  ASSERT_EQ(AddSemi(40, 0, 200, 20, 1), "");
  ASSERT_EQ(AddSemi(30, 3, 170, 150, 1), "");
  ASSERT_EQ(AddTri(40, 30, 30, 240, 60, 1), "");
  ASSERT_EQ(AddIBeam(IBeamRow{100, 68, 4.5, 3.3, 6.5, 14.345, 245, 33}, 250, 180, f.cha_width, f.cha_height), "");
  ASSERT_EQ(AddChannel(ChannelRow{50, 37, 4.5, 7, 7, 3.5, 6.928, 26, 8.3, 1.35}, 200, 100, 30, f.cha_width,
                       f.cha_height),
            "");
  ASSERT_EQ(AddAngle(AngleRow{20, 3, 3.5, 1.132, 0.4, 0.17, 0.63, 0.6}, 130, 220, 200, f.cha_width, f.cha_height),
            "");
}

// A file the program saved, with one value changed to one its entry refuses:
// 打开 answers the open message, and the problem on screen, its picture,
// caption, results and file stay as they were.
TEST_F(FileTest, OpenRefusesWhatTheEntriesRefuse) {
  jmxz_form& f = Ready("300", "250");
  EnterEveryKind(f);
  const auto solved = SolvedTexts(f);
  ASSERT_EQ(solved.size(), 8u) << services.LastPrompt();
  const QImage picture = f.pic2->Image().copy();
  Save(f, dir / "mine.sdt");
  const std::string mine = Slurp(dir / "mine.sdt");
  const Fields saved = Split(mine);
  ASSERT_EQ(saved.size(), 15u);
  ASSERT_EQ(saved[1], (std::vector<std::string>{"4", "1", "1", "1", "3"}));

  struct Case {
    const char* what;
    int line, field;
    const char* value;
  } cases[] = {
      // Sizes the panels refuse.
      {"the hole's width -10", 5, 0, "-10"},
      {"the triangle's base -20", 8, 2, "-20"},
      {"the upper half circle's diameter -40", 6, 0, "-40"},
      {"the right half circle's diameter -30", 7, 0, "-30"},
      {"a rectangle's width 0", 2, 0, "0"},
      {"a rectangle's height -20", 4, 1, "-20"},
      {"the triangle's height -30", 8, 3, "-30"},
      // Outside the figure, or at a negative position, as the panels judge it.
      {"a rectangle beyond the right edge", 2, 2, "261"},
      {"a rectangle above the top edge", 2, 3, "241"},
      {"a rectangle at x -80", 3, 2, "-80"},
      {"a rectangle at x 0", 3, 2, "0"},
      {"a rectangle at y -10", 4, 3, "-10"},
      {"the upper half beyond the right edge", 6, 1, "281"},
      {"the upper half above the top edge", 6, 2, "240"},
      {"the upper half's centre below the x axis", 6, 2, "8"},
      {"the upper half at x -200", 6, 1, "-200"},
      {"the right half beyond the right edge", 7, 1, "295"},
      {"the right half above the top edge", 7, 2, "240"},
      {"the right half's centre left of the y axis", 7, 1, "6"},
      {"the triangle's base left of the y axis", 8, 0, "-10"},
      {"the triangle's base below the x axis", 8, 1, "-20"},
      // The figure size: not above zero, or leaving an element outside.
      {"the figure's width 0", 0, 0, "0"},
      {"the figure's height -250", 0, 1, "-250"},
      {"a figure too narrow for the Z", 0, 0, "140"},
      {"a figure too low for the half circle", 0, 1, "160"},
      // Rolled shapes: area and own moments above zero, Ixy² not above Ix·Iy.
      {"the I-beam's area 0", 9, 4, "0"},
      {"the channel's area -500", 11, 4, "-500"},
      {"the I-beam's Ix 0", 9, 0, "0"},
      {"the channel's Iy -100", 11, 2, "-100"},
      {"the angle's Ix -1", 13, 0, "-1"},
      {"the I-beam's product beyond its moments", 9, 1, "1E+8"},
      {"the angle's product beyond its moments", 13, 1, "-1E+6"},
      // The drawing sizes a picker takes from a table row above zero.
      {"the I-beam drawn 0 high", 10, 3, "0"},
      {"the channel's flange drawn -5 thick", 12, 7, "-5"},
      {"the angle's second leg drawn 0 long", 14, 1, "0"},
      {"the angle's fillet drawn with radius -1", 14, 4, "-1"},
      // Codes the lists and options give.
      {"a rolled-shape kind 4", 9, 9, "4"},
      {"a half circle's orientation 2", 6, 9, "2"},
      {"a rectangle's sign 0", 2, 4, "0"},
      {"the triangle's sign -2", 8, 6, "-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fields edited = saved;
    ASSERT_LT(static_cast<std::size_t>(c.field), edited[c.line].size());
    edited[c.line][c.field] = c.value;
    platform::testing::WriteFile(dir / "edited.sdt", Join(edited));
    services.boxes.clear();
    f.pic2->ClearDrawLog();
    Open(f, dir / "edited.sdt");
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, "不能打开文件，确认路径及文件名是否正确!");
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    EXPECT_EQ(f.OpenState, 1);
    EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
    EXPECT_TRUE(f.pic2->draw_log.empty());
    EXPECT_TRUE(f.pic2->Image() == picture);
    Save(f, dir / "after.sdt");
    EXPECT_EQ(Slurp(dir / "after.sdt"), mine);
  }
  services.boxes.clear();
  EXPECT_EQ(SolvedTexts(f), solved);
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
}

// What the entries accept opens: a rectangle moved within the figure, a
// wider figure, and a rolled shape's edited area that is still positive,
// which is taken as it stands.
TEST_F(FileTest, EditedValuesTheEntriesAcceptOpen) {
  jmxz_form& f = Ready("300", "250");
  EnterEveryKind(f);
  const auto solved = SolvedTexts(f);
  Save(f, dir / "mine.sdt");
  const Fields saved = Split(Slurp(dir / "mine.sdt"));
  struct Case {
    const char* what;
    int line, field;
    const char* value;
    bool same_results;
  } cases[] = {
      {"a rectangle moved to x 260", 2, 2, "260", false},
      {"the upper half at the top edge", 6, 2, "238.488", false},
      {"the figure 400 wide", 0, 0, "400", true},
      {"the I-beam's area 2000", 9, 4, "2000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fields edited = saved;
    edited[c.line][c.field] = c.value;
    platform::testing::WriteFile(dir / "edited.sdt", Join(edited));
    services.boxes.clear();
    if (f.OpenState == 2) f.open_com->Press();  // 关闭 the one opened before
    Open(f, dir / "edited.sdt");
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(f.OpenState, 2);
    const auto texts = SolvedTexts(f);
    ASSERT_EQ(texts.size(), 8u) << services.LastPrompt();
    // The results after the frame's three labels.
    EXPECT_EQ(std::equal(texts.begin() + 3, texts.end(), solved.begin() + 3), c.same_results);
  }
  EXPECT_FLOAT_EQ(ElementLists.steel[1].A, 2000);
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
