/*
 * Drives the design form through simulated presses. DesignFormTest builds a fresh problem (type B
 * support, Q235 with Nst 2, a section by list row, a load), presses 设计, then steps draw_time by
 * hand and records each tick's draw calls. The tests check opening from the title, ratio refusals,
 * and I-beam, rectangle and circle designs with their flashed texts and colours. They also cover
 * the flashing stopping when the problem changes, failed designs, an unreadable table, the .sd3
 * round trip and refused files. A last test compares the I-beam database with KR81's table.
 */
#include "topics/column/sj_form.h"

#include <gtest/gtest.h>

#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "platform/qt/tables.h"
#include "solvers/KR81/ibeam_table.h"
#include "topics/column/ibeam_table.h"
#include "topics/column/kr40_form.h"
#include "topics/column/load_form_test_support.h"

namespace column {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::RGB;

class DesignFormTest : public testing::LoadFormTest {
 protected:
  static SJ_form& Open() { return OpenIn(forms::SJ_form, 2); }
  // Type B, the length, Q235 with Nst 2, the load; the section by its row
  // (a rectangle takes the ratio).
  SJ_form& Problem(int row, const std::string& length, const std::string& load, const std::string& ratio = "2") {
    // Only the rectangle row takes a ratio; the circle and I-beam rows close the list without one.
    SJ_form& f = Open();
    Support(f, 1, length);
    Section(f, row);
    if (row == 0) Enter(f, *f.w_text, ratio);
    Material(f, Q235("2"));
    Load(f, load);
    return f;
  }
  // Presses "设计" and expects no message.
  void Design(SJ_form& f) {
    // Clearing first makes sure any message counted comes from this press.
    services.boxes.clear();
    f.cal_com->Press();
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  }
  // Runs the display to its end; the texts of every tick and their colours.
  static std::vector<std::vector<DrawCall>> RunReveal(SJ_form& f) {
    std::vector<std::vector<DrawCall>> ticks;
    // A correct reveal stops after 11 ticks; the limit of 20 ends the loop if the timer never
    // stops.
    while (f.draw_time->Running() && ticks.size() < 20) {
      // Clearing the log before each tick keeps every tick's calls apart.
      f.pic2->ClearDrawLog();
      f.draw_time->Tick();
      ticks.push_back(f.pic2->draw_log);
    }
    return ticks;
  }
  static std::vector<std::string> TickTexts(const std::vector<DrawCall>& tick) {
    std::vector<std::string> out;
    for (const auto& c : tick)
      if (c.kind == DrawKind::Print) out.push_back(c.text.toStdString());
    return out;
  }
  // Every call of a tick is drawn in the tick colour: red on odd ticks,
  // black on even ones.
  static void ExpectTickColours(const std::vector<std::vector<DrawCall>>& ticks) {
    for (size_t i = 0; i < ticks.size(); ++i) {
      // Here i counts from 0, so (i + 1) % 2 is 1 on ticks 1, 3, … and picks red.
      const platform::Color want = (i + 1) % 2 ? RGB(255, 0, 0) : RGB(0, 0, 0);
      for (const auto& c : ticks[i]) {
        if (c.kind == DrawKind::Print || c.kind == DrawKind::Line) {
          EXPECT_EQ(c.color, want) << "tick " << i + 1;
        }
      }
    }
  }
};

TEST_F(DesignFormTest, TitleCaptionOpensTheDesignForm) {
  ASSERT_NO_FATAL_FAILURE(OpenFromTitle(forms::SJ_form, &kr40_form::label4_b_Click, 2));
  SJ_form& f = *forms::SJ_form.IfLoaded();
  EXPECT_EQ(f.cal_com->Caption(), "设计");
  EXPECT_EQ(f.Frame2->Caption(), "高度/宽度:");
  // Matches kFrame2Height, which the constructor gives Frame2.
  EXPECT_EQ(f.frame2_h, 972);
  EXPECT_DOUBLE_EQ(f.Frame3->Left(), f.load_com->Left() + f.load_com->Width());
  EXPECT_DOUBLE_EQ(f.Frame3->Top(), f.load_com->Top());
  EXPECT_FALSE(f.draw_time->Enabled());

  services.boxes.clear();
  // A fresh form has nothing entered, so the design is refused outright.
  f.cal_com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "请输入全部数据！");
  EXPECT_EQ(services.boxes[0].title, "运行错误");

  // Going back unloads the design form and leaves the title form loaded.
  f.back_com->Press();
  EXPECT_FALSE(forms::SJ_form.Loaded());
  EXPECT_TRUE(forms::kr40_form.Loaded());
}

TEST_F(DesignFormTest, SectionListAndRatioBox) {
  SJ_form& f = Open();
  Section(f, 0);
  EXPECT_TRUE(f.Frame2->Visible());
  EXPECT_FALSE(f.back_lab->Visible()) << "no backdrop behind the ratio panel";
  EXPECT_DOUBLE_EQ(f.Frame2->Top(), f.List2->Top());
  EXPECT_TRUE(f.w_text->HasFocus());
  EXPECT_FALSE(Module3.SectionEntered);
  struct Refusal {
    const char* typed;
    const char* prompt;
  } refusals[] = {
      {"0", "长高比应大于零！"},
      {"-1", "长高比应大于零！"},
      {"abc", "长高比应大于零！"},
      {"1e39", "数值太大！"},
  };
  // Each refusal leaves the section unentered and the focus in the box, with the refused text
  // selected for retyping.
  for (const auto& [typed, prompt] : refusals) {
    services.boxes.clear();
    Enter(f, *f.w_text, typed);
    ASSERT_EQ(services.boxes.size(), 1u) << typed;
    EXPECT_EQ(services.boxes[0].prompt, prompt);
    EXPECT_EQ(services.boxes[0].buttons, platform::vbInformation);
    EXPECT_EQ(services.boxes[0].title, "");
    EXPECT_FALSE(Module3.SectionEntered);
    EXPECT_TRUE(f.w_text->HasFocus());
    EXPECT_EQ(f.w_text->SelStart(), 0);
    // For example, "abc" is selected from 0 with length 3.
    EXPECT_EQ(f.w_text->SelLength(), static_cast<int>(std::string(typed).size())) << "the refused text selected";
  }
  // Text after the number is tolerated, so "1.5mm" gives 1.5.
  Enter(f, *f.w_text, "1.5mm");
  EXPECT_TRUE(Module3.SectionEntered);
  EXPECT_EQ(Module3.Dim1, 0.0f);
  EXPECT_EQ(Module3.Dim2, 1.5f);
  ASSERT_TRUE(SJ_form::file_dim1.has_value());
  EXPECT_EQ(*SJ_form::file_dim1, 0.0f);
  EXPECT_EQ(SJ_form::file_dim2, 1.5f);
  EXPECT_FALSE(f.Frame2->Visible() || f.List2->Visible());
  EXPECT_EQ(f.sep_com->Caption(), "截面类型(+)");

  // Circle and I-beam close the list at once, keeping the sizes.
  Section(f, 1);
  // Choosing the circle keeps the ratio entered earlier in Dim2.
  EXPECT_EQ(Num(Module3.SectionType), 2.0);
  EXPECT_TRUE(Module3.SectionEntered);
  EXPECT_EQ(Module3.Dim2, 1.5f);
  EXPECT_FALSE(f.List2->Visible());
  EXPECT_EQ(f.sep_i, 1);
  Section(f, 2);
  EXPECT_EQ(Num(Module3.SectionType), 3.0);
  EXPECT_FALSE(f.List2->Visible());

  // Esc in the ratio box gives the I-beam back, drawn bare.
  Section(f, 0);
  // Esc restores the kept type, 3, and leaves a bare sketch with no size texts.
  Esc(f, *f.w_text);
  EXPECT_EQ(Num(Module3.SectionType), 3.0);
  EXPECT_FALSE(f.Frame2->Visible());
  EXPECT_TRUE(Texts(*f.pic2).empty()) << "the bare sketch has no size texts";
}

TEST_F(DesignFormTest, IBeamDesignFindsASize) {
  SJ_form& f = Problem(2, "3000", "300");
  Design(f);
  // Dim2 holds the table row, here 8, which NameOf names 22A.
  EXPECT_EQ(Module3.Dim2, 8.0f) << "the first size reaching Nst 2";
  EXPECT_TRUE(Shows(*f.pic2, "设 计 结 果"));
  EXPECT_TRUE(f.draw_time->Enabled());
  EXPECT_EQ(f.draw_n, 0);

  const auto ticks = RunReveal(f);
  ASSERT_EQ(ticks.size(), 11u);
  for (const auto& tick : ticks) EXPECT_EQ(TickTexts(tick), std::vector<std::string>{"No.22A"});
  ExpectTickColours(ticks);
  EXPECT_FALSE(f.draw_time->Enabled());
  EXPECT_EQ(f.draw_n, 11);
  const auto& text = ticks[0][0];
  // Texts are placed at 13/32 of the width; with a 500-wide picture that is 203.125.
  EXPECT_NEAR(text.x1, 500.0 * 13 / 32, 1e-3);

  const std::string picture = platform::testing::PictureFolder() + "/dvq11_design.png";
  EXPECT_TRUE(platform::testing::SavePng(f, QString::fromStdString(picture)));
}

TEST_F(DesignFormTest, IBeamDesignThatFindsNoSize) {
  SJ_form& f = Problem(2, "3000", "3000");
  Design(f);
  // Row 35 lies beyond the 34 table rows, so every tick writes kNoBeam.
  EXPECT_EQ(Module3.Dim2, 35.0f);
  const auto ticks = RunReveal(f);
  ASSERT_EQ(ticks.size(), 11u);
  for (const auto& tick : ticks) EXPECT_EQ(TickTexts(tick), std::vector<std::string>{SJ_form::kNoBeam});
  ExpectTickColours(ticks);
}

TEST_F(DesignFormTest, RectangleDesignRevealsWidthAndHeight) {
  SJ_form& f = Problem(0, "2000", "200", "2");
  Design(f);
  // Ratio 2 gives a 47 mm width and a 94 mm height.
  EXPECT_NEAR(Module3.Dim1, 0.047, 1e-6);
  EXPECT_NEAR(Module3.Dim2, 0.094, 1e-6);
  const auto ticks = RunReveal(f);
  ASSERT_EQ(ticks.size(), 11u);
  for (const auto& tick : ticks) {
    EXPECT_EQ(TickTexts(tick), (std::vector<std::string>{"47.0mm", "94.0mm"}));
  }
  ExpectTickColours(ticks);
  EXPECT_FALSE(f.draw_time->Enabled());
  const std::string picture = platform::testing::PictureFolder() + "/dvq11_design_rectangle.png";
  EXPECT_TRUE(platform::testing::SavePng(f, QString::fromStdString(picture)));

  // A second design starts from the ratio as entered, not from the height.
  Design(f);
  EXPECT_NEAR(Module3.Dim1, 0.047, 1e-6);
  EXPECT_NEAR(Module3.Dim2, 0.094, 1e-6);
  // The second design resets draw_n, so it flashes for 11 ticks again.
  EXPECT_EQ(RunReveal(f).size(), 11u) << "each design gets its own 11 ticks";
}

TEST_F(DesignFormTest, CircleDesign) {
  SJ_form& f = Problem(1, "2000", "200");
  Design(f);
  // A 61 mm diameter, flashed as "61.0mm".
  EXPECT_NEAR(Module3.Dim2, 0.061, 1e-6);
  const auto ticks = RunReveal(f);
  ASSERT_EQ(ticks.size(), 11u);
  EXPECT_EQ(TickTexts(ticks[0]), std::vector<std::string>{"61.0mm"});
  ExpectTickColours(ticks);
}

// The sizes flash for the problem they were designed for only: a change of
// the problem while they flash ends the display, and no later tick writes
// them, or another problem's sizes, on the new sketch.
TEST_F(DesignFormTest, RevealEndsWhenTheProblemChanges) {
  SJ_form& f = Problem(0, "2000", "200", "2");
  Design(f);
  // One tick into the reveal, the problem is then changed.
  f.draw_time->Tick();
  // Another section, another ratio.
  Section(f, 1);
  // Changing the section alone stops the timer.
  EXPECT_FALSE(f.draw_time->Running());
  Section(f, 0);
  Enter(f, *f.w_text, "3");
  EXPECT_EQ(Module3.Dim2, 3.0f);
  f.pic2->ClearDrawLog();
  // Ten forced ticks draw nothing, which shows the old design's sizes are gone for good.
  for (int tick = 0; tick < 10; ++tick) f.draw_time->Tick();
  EXPECT_TRUE(f.pic2->draw_log.empty());
  // The next design flashes its own sizes.
  Design(f);
  const auto ticks = RunReveal(f);
  ASSERT_EQ(ticks.size(), 11u);
  // Ratio 3 gives a 42 mm width and a 126 mm height (3 × 42).
  EXPECT_EQ(TickTexts(ticks[0]), (std::vector<std::string>{"42.0mm", "126.0mm"}));
}

// A trial size whose critical stress is not above 0 fails the factor and the
// search goes on: with a line that falls to 0 at λ 50, the diameters from
// 15 mm (λp 281) to 80 mm are passed over, and 82 mm is the first to reach
// Nst 1 under 10 kN.
TEST_F(DesignFormTest, TrialsWithACriticalStressNotAboveZeroFailTheFactor) {
  SJ_form& f = Open();
  Support(f, 1, "1000");
  Section(f, 1);
  Material(f, {"200", "100", "2", "40", "50", "1"});
  Load(f, "10");
  Design(f);
  EXPECT_NEAR(Module3.Dim2, 0.082, 1e-6);
  // The design stops at the first diameter whose factor reaches the required Nst of 1.
  EXPECT_GE(Module3.NwDesign, 1.0f);
  EXPECT_TRUE(Shows(*f.pic2, "设 计 结 果"));
  EXPECT_TRUE(f.draw_time->Enabled());
}

TEST_F(DesignFormTest, FailedDesignIsReportedAndTheFormGoesOn) {
  for (int row : {0, 1}) {
    SJ_form& f = Problem(row, "2000", "200");
    Module3.Nst = 1e30f;  // reached at no size up to 10 m
    services.boxes.clear();
    f.cal_com->Press();
    ASSERT_EQ(services.boxes.size(), 1u) << row;
    EXPECT_EQ(services.boxes[0].prompt, "计算错误，确认数据是否正确。");
    EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    // After a failure the timer stays off and no result panel is painted.
    EXPECT_FALSE(f.draw_time->Enabled());
    EXPECT_FALSE(Shows(*f.pic2, "设 计 结 果"));

    // With Nst back at 2, the same form designs again without being reopened.
    Module3.Nst = 2;
    Design(f);
    EXPECT_TRUE(f.draw_time->Enabled());
    // Going back unloads the form, so the next row starts on a fresh one.
    f.back_com->Press();
  }
}

TEST_F(DesignFormTest, MissingTableDrawsNothingAndStillStops) {
  SJ_form& f = Problem(2, "3000", "300");
  // A folder without the table makes every NameOf call fail. Each tick then draws nothing, yet the
  // reveal still ends after 11 ticks.
  Module3.AppDir = scratch_.string();
  Design(f);
  const auto ticks = RunReveal(f);
  ASSERT_EQ(ticks.size(), 11u);
  for (const auto& tick : ticks) EXPECT_TRUE(tick.empty());
  EXPECT_FALSE(f.draw_time->Enabled());
}

TEST_F(DesignFormTest, ProblemFileRoundTrip) {
  SJ_form& f = Problem(0, "2000", "200", "2");
  Design(f);
  const std::string path = Scratch("rect.sd3");
  services.dialog_paths.push_back(path);
  f.sav_com->Press();
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_EQ(services.dialogs[0].default_ext, ".sd3");
  EXPECT_EQ(services.dialogs[0].filter, "SourceData (*.sd3)|*.sd3");
  // The ratio as entered, not the designed sizes.
  ExpectFields(path, {"2", "1", "0", "2", "160000", "1", "2", "200000", "304000", "1120", "210000000", "235000", "2"});

  // Opening while the sizes flash stops them; the sketch has no sizes.
  f.draw_time->Tick();
  // Spoiling Module3 first proves that the values after opening come from the file.
  Module3.Dim1 = Module3.Dim2 = 9;
  Module3.AxialLoad = 1;
  services.dialog_paths.push_back(path);
  f.open_com->Press();
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(services.dialogs.back().default_ext, "sd3");
  EXPECT_EQ(services.dialogs.back().filter, "SourceDate (*.sd3)|*.sd3");
  // Opening stops the flashing from the earlier design.
  EXPECT_FALSE(f.draw_time->Enabled());
  EXPECT_EQ(f.open_com->Caption(), "关闭(&C)");
  EXPECT_EQ(Module3.Dim1, 0.0f);
  EXPECT_EQ(Module3.Dim2, 2.0f);
  EXPECT_EQ(Module3.AxialLoad, 200000.0f);
  EXPECT_EQ(Module3.CalcMode, 2.0f);
  // Only the length and load texts are drawn; no designed size appears.
  EXPECT_EQ(Texts(*f.pic2), (std::vector<std::string>{" 2000mm", " 200 kN"}));
  Design(f);
  EXPECT_NEAR(Module3.Dim1, 0.047, 1e-6) << "the same design again";

  // A second press closes the problem and clears every entered flag and the reveal count.
  f.open_com->Press();
  EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
  EXPECT_FALSE(Module3.LengthEntered || Module3.SectionEntered || Module3.MaterialEntered);
  EXPECT_EQ(Module3.LoadEntered, 0);
  EXPECT_FALSE(f.draw_time->Enabled());
  EXPECT_EQ(f.draw_n, 0);
}

TEST_F(DesignFormTest, CircleFileWithoutARatio) {
  SJ_form& f = Problem(1, "2000", "200");
  const std::string path = Scratch("circle.sd3");
  services.dialog_paths.push_back(path);
  f.sav_com->Press();
  // The circle was saved before any ratio, so dim1 is empty and dim2 is 0.
  ExpectFields(path, {"2", "2", "", "0", "160000", "1", "2", "200000", "304000", "1120", "210000000", "235000", "2"});
  Module3.Dim1 = Module3.Dim2 = 5;
  services.dialog_paths.push_back(path);
  f.open_com->Press();
  EXPECT_EQ(Module3.Dim1, 0.0f);
  EXPECT_EQ(Module3.Dim2, 0.0f);
  // The empty dim1 from the file is kept as is.
  EXPECT_FALSE(SJ_form::file_dim1.has_value());
  Design(f);
  EXPECT_NEAR(Module3.Dim2, 0.061, 1e-6);
}

TEST_F(DesignFormTest, FilesOfAnotherKindOrCutShortChangeNothing) {
  SJ_form& f = Problem(0, "2000", "200", "2");
  const struct {
    const char* name;
    const char* text;
  } files[] = {
      {"check.sd2", "1,1,0.04,0.06,160000,1,1,12500,304000,1120,2.1E+08,235000,3,\" \"\r\n"},
      {"critical.sd1", "1,1,210000000,304000,1120,200000,235000,1,0.04,0.06,100,86.6\r\n"},
      {"mode.sd3", "1,1,0,3,160000,1,2,200000,304000,1120,2.1E+08,235000,2\r\n"},
      {"short.sd3", "2,1,0,3,160000,0.5\r\n"},
      {"bad.sd3", "2,1,0,3,160000,1,2,x,304000,1120,2.1E+08,235000,2\r\n"},
  };
  // Snapshot of the shared problem, to show that every refused file leaves it unchanged.
  const ColumnProblem before = Module3;
  for (const auto& file : files) {
    OpenWritten(f, file.name, file.text);
    ASSERT_EQ(services.boxes.size(), 1u) << file.name;
    EXPECT_EQ(services.boxes[0].prompt, "不能打开文件，确认路径及文件名是否正确!");
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    EXPECT_EQ(Module3.CalcMode, before.CalcMode) << file.name;
    EXPECT_EQ(Module3.SectionType, before.SectionType) << file.name;
    EXPECT_EQ(Module3.Dim2, before.Dim2) << file.name;
    EXPECT_EQ(Module3.LengthCoefficient, before.LengthCoefficient) << file.name;
    EXPECT_EQ(Module3.AxialLoad, before.AxialLoad) << file.name;
    // The ratio entered when the problem was built stays after each refusal.
    EXPECT_EQ(SJ_form::file_dim2, 2.0f) << file.name;
    EXPECT_EQ(Module3.LastOpenPath, before.LastOpenPath) << file.name;
    EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
  }
}

// The table beside the program holds KR81's 34 sizes in KR81's order.
TEST(IBeamTableTest, DatabaseMatchesTheSolversSizes) {
  // Reads the ian_new table of ian.mdb in the program folder.
  platform::Recordset rs(std::string(DVQ11_DIR) + "/ian.mdb", "ian_new");
  ASSERT_EQ(rs.RecordCount(), kr81::kIBeamRows);
  for (int k = 1; k <= kr81::kIBeamRows; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(rs.Number("index"), k) << "rows in index order";
    // CSng makes the database numbers single precision, so they compare exactly with the solver's
    // floats.
    EXPECT_EQ(platform::CSng(rs.Number("I_min")), kr81::kColumnIBeamTable[k - 1].i_min_cm);
    EXPECT_EQ(platform::CSng(rs.Number("area_i")), kr81::kColumnIBeamTable[k - 1].area_cm2);
    EXPECT_FALSE(rs.Text("No_I").empty());
    rs.MoveNext();
  }
  Module3.AppDir = DVQ11_DIR;
  EXPECT_EQ(ibeam::NameOf(1), "10");
  EXPECT_EQ(ibeam::NameOf(6), "20A");
  EXPECT_EQ(ibeam::NameOf(34), "63C");
  // Row 35 is past the last row, and 5.5 is no whole row, so neither has a name.
  EXPECT_EQ(ibeam::NameOf(35), std::nullopt);
  EXPECT_EQ(ibeam::NameOf(5.5f), std::nullopt);
  // Module3 is shared by every test, so it is reset here.
  Module3 = ColumnProblem{};
}

}  // namespace
}  // namespace column
