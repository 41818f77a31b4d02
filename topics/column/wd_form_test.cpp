/*
 * Exercises the stability check form through its controls, the way the user works it. The cases
 * cover the title entry, the load panel, section entries, the KR81 results and verdict, the timed
 * verdict flash, the I-beam picker over the shipped table and edited copies of it, and .sd2 save
 * and open. The fixture's helpers build a finished rectangle problem, pick an I-beam, save and
 * reopen through queued dialog paths, and snapshot the problem fields a file can change. The
 * message-box and dialog records kept in services show what was reported and asked for.
 */
#include "topics/column/wd_form.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>

#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "topics/column/i_form.h"
#include "topics/column/ibeam_table.h"
#include "topics/column/kr40_form.h"
#include "topics/column/load_form_test_support.h"

namespace column {
namespace {

using platform::DrawKind;
using platform::RGB;

class CheckFormTest : public testing::LoadFormTest {
 protected:
  static wd_form& Open() { return OpenIn(forms::wd_form, 1); }
  // The rectangle's check problem with Nst 3 and the load.
  wd_form& RectangleProblem(const std::string& load_kn) {
    // The argument "3" is the material's Nst.
    return static_cast<wd_form&>(LoadFormTest::RectangleProblem(1, "3", load_kn));
  }
  // The problem saved as `name` in the scratch folder, its beam name
  // cleared, and the file opened again.
  void SaveAndReopen(wd_form& f, const std::string& name) {
    const std::string path = Scratch(name);
    services.dialog_paths.push_back(path);
    f.sav_com->Press();
    // Overwriting the name between the save and the open shows that the reopened name comes from
    // the file.
    Module3.BeamName = " ";
    services.dialog_paths.push_back(path);
    f.open_com->Press();
  }
  // Row 2 of the section list is the I-beam. Choosing it must load the picker.
  I_form& PickIBeam(wd_form& f) {
    Section(f, 2);
    EXPECT_TRUE(forms::I_form.Loaded());
    return forms::I_form.Get();
  }
  // The problem fields a file may change.
  static std::vector<double> Snapshot() {
    // The fields are returned as doubles, with the flags included, so whole problems compare with
    // one ==.
    const ColumnProblem& p = Module3;
    return {p.CalcMode,        Num(p.SectionType),   p.Dim1,           p.Dim2,
            Num(p.StressLimit), Num(p.LengthCoefficient), p.ColumnLength, p.AxialLoad,
            Num(p.LineConstantA), Num(p.LineConstantB), Num(p.ElasticModulus), Num(p.YieldStressValue),
            p.Nst,             double(p.LengthEntered), double(p.SectionEntered), double(p.MaterialEntered),
            double(p.LoadEntered)};
  }
};

TEST_F(CheckFormTest, TitleCaptionOpensTheCheckFormWithAnEmptyProblem) {
  ASSERT_NO_FATAL_FAILURE(OpenFromTitle(forms::wd_form, &kr40_form::label3_b_Click, 1));
  wd_form& f = *forms::wd_form.IfLoaded();
  EXPECT_TRUE(f.Visible());

  EXPECT_EQ(f.cal_com->Caption(), "校核");
  EXPECT_EQ(f.List2->ListCount(), 3);
  EXPECT_EQ(f.List2->List(2), "工字钢");
  const double h = f.load_com->Height();
  // The load button sits centred in the space left of the picture: left = (pic2 left − width) / 2.
  EXPECT_DOUBLE_EQ(f.load_com->Left(), (f.pic2->Left() - f.load_com->Width()) / 2);
  EXPECT_DOUBLE_EQ(f.load_com->Top(), f.pic2->Top() + 3 * h + 300);
  EXPECT_FALSE(f.warn_time->Enabled());
  EXPECT_FALSE(f.warn_lab->Visible() || f.warn_lab2->Visible());

  // The check refuses until every entry is made again on this form.
  services.boxes.clear();
  // Entries made on another form do not count, so this check must refuse with exactly one critical
  // box.
  f.cal_com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "请输入全部数据！");
  EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
  EXPECT_EQ(services.boxes[0].title, "运行错误");
}

TEST_F(CheckFormTest, LoadPanel) {
  wd_form& f = Open();
  Support(f, 1, "3000");

  // Opening the panel disables every other button, leaving only load_com usable.
  f.load_com->Press();
  EXPECT_TRUE(f.Frame3->Visible());
  EXPECT_TRUE(f.back_lab->Visible());
  EXPECT_EQ(f.load_com->Caption(), "压杆载荷(-)");
  EXPECT_DOUBLE_EQ(f.Frame3->Left(), f.load_com->Left() + 1.2 * f.load_com->Width());
  EXPECT_DOUBLE_EQ(f.Frame3->Top(), f.load_com->Top());
  EXPECT_FALSE(f.typ_com->Enabled() || f.sep_com->Enabled() || f.mat_com->Enabled() || f.cal_com->Enabled());
  EXPECT_TRUE(f.load_com->Enabled());

  // Refused values: the box shows 0 again, selected, and nothing is stored.
  struct Refusal {
    const char* typed;
    const char* prompt;
  } refusals[] = {
      {"0", "载荷应大于零！"},
      {"-5", "载荷应大于零！"},
      {"abc", "载荷应大于零！"},
      {"1e40", "数值太大！"},
      {"1e36", "数值太大！"},  // fits as kN, not as N
  };
  for (const auto& [typed, prompt] : refusals) {
    services.boxes.clear();
    Enter(f, *f.load_text, typed);
    ASSERT_EQ(services.boxes.size(), 1u) << typed;
    EXPECT_EQ(services.boxes[0].prompt, prompt);
    EXPECT_EQ(services.boxes[0].buttons, platform::vbInformation);
    EXPECT_EQ(services.boxes[0].title, "");
    EXPECT_EQ(f.load_text->Text(), "0") << typed;
    EXPECT_TRUE(f.load_text->HasFocus());
    EXPECT_EQ(f.load_text->SelLength(), 1) << "typing replaces the 0";
    EXPECT_EQ(Module3.LoadEntered, 0);
    EXPECT_TRUE(f.Frame3->Visible());
  }

  f.pic2->ClearDrawLog();
  Enter(f, *f.load_text, "12.5");
  // 12.5 kN is stored as 12500 N, and the flag is set to -1.
  EXPECT_EQ(Module3.AxialLoad, 12500.0f);
  EXPECT_EQ(Module3.LoadEntered, -1);
  EXPECT_TRUE(Shows(*f.pic2, "12.5 kN")) << "as typed right after entry";
  EXPECT_TRUE(Shows(*f.pic2, " 3000mm")) << "the column is redrawn with the load";
  EXPECT_FALSE(f.Frame3->Visible() || f.back_lab->Visible());
  EXPECT_EQ(f.load_com->Caption(), "压杆载荷(+)");
  EXPECT_TRUE(f.typ_com->Enabled() && f.cal_com->Enabled());

  // Any redraw writes the load from the problem.
  f.typ_com->Press();
  // Row 2 selects type C. The redraw still writes the stored load, with its leading space.
  ClickRow(f, *f.List1, 2);
  EXPECT_TRUE(Shows(*f.pic2, " 12.5 kN"));
  Esc(f, *f.l_text);
  EXPECT_TRUE(Shows(*f.pic2, " 12.5 kN"));
  EXPECT_EQ(Num(Module3.LengthCoefficient), 1.0) << "Esc restores type B";

  // Closing the panel: with its button and with Esc.
  f.load_com->Press();
  f.load_com->Press();
  EXPECT_FALSE(f.Frame3->Visible() || f.back_lab->Visible());
  EXPECT_EQ(f.load_com->Caption(), "压杆载荷(+)");
  f.load_com->Press();
  Esc(f, *f.load_text);
  EXPECT_FALSE(f.Frame3->Visible() || f.back_lab->Visible());
  EXPECT_EQ(f.load_com->Caption(), "压杆载荷(+)");
  EXPECT_EQ(f.load_i, 1);
  EXPECT_EQ(Module3.AxialLoad, 12500.0f) << "closing stores nothing";
}

TEST_F(CheckFormTest, RectangleAndCircleEntries) {
  wd_form& f = Open();
  // Row 0 selects the rectangle, which shows both size boxes.
  Section(f, 0);
  EXPECT_TRUE(f.Frame2->Visible());
  EXPECT_TRUE(f.w_text->Visible());
  EXPECT_EQ(f.Label3->Caption(), "宽度:");
  services.boxes.clear();
  Enter(f, *f.b_text, "0");
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "宽度不能为零！");
  EXPECT_EQ(services.boxes[0].title, "数据错误");
  // Accepting the width moves the focus on to the height box.
  Enter(f, *f.b_text, "40");
  EXPECT_TRUE(f.w_text->HasFocus());
  Enter(f, *f.w_text, "60");
  EXPECT_FALSE(f.Frame2->Visible() || f.List2->Visible());
  EXPECT_EQ(f.sep_com->Caption(), "截面类型(+)");
  // 40 and 60 mm are stored in metres, as 0.04 and 0.06.
  EXPECT_FLOAT_EQ(Module3.Dim1, 0.04f);
  EXPECT_FLOAT_EQ(Module3.Dim2, 0.06f);
  EXPECT_TRUE(Module3.SectionEntered);

  // A circle after the rectangle: Dim1 0, the diameter at once.
  Section(f, 1);
  EXPECT_FALSE(f.w_text->Visible());
  // The circle's panel is two thirds of the full frame height and sits a quarter of the list
  // height below the list's top.
  EXPECT_DOUBLE_EQ(f.Frame2->Height(), 2.0 * f.frame2_h / 3);
  EXPECT_DOUBLE_EQ(f.Frame2->Top(), f.List2->Top() + f.List2->Height() / 4);
  EXPECT_EQ(f.Label3->Caption(), "直径:");
  services.boxes.clear();
  Enter(f, *f.b_text, "0");
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "半径不能为零！");
  Enter(f, *f.b_text, "30");
  EXPECT_EQ(Module3.Dim1, 0.0f);
  EXPECT_FLOAT_EQ(Module3.Dim2, 0.03f);
  EXPECT_EQ(Num(Module3.SectionType), 2.0);
  EXPECT_FALSE(f.Frame2->Visible());

  // Esc in a size box brings the previous section back.
  Section(f, 0);
  // Esc brings back code 2, which was saved when the rectangle was chosen, and the redraw shows
  // the stored 30 mm.
  Esc(f, *f.b_text);
  EXPECT_EQ(Num(Module3.SectionType), 2.0);
  EXPECT_TRUE(Shows(*f.pic2, " 30mm"));
}

TEST_F(CheckFormTest, CheckThroughTheFormWithKR81) {
  wd_form& f = RectangleProblem("100");
  services.boxes.clear();
  f.cal_com->Press();
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  // i = 0.04/√12, λ = 86.6 between λs and λp: σcr = a − bλ.
  EXPECT_NEAR(Module3.CheckSlenderness, 86.6025, 1e-3);
  EXPECT_NEAR(Module3.WorkingStress, 100000 / (0.04 * 0.06), 10);
  EXPECT_NEAR(Module3.NwCheck, 4.96812, 1e-4);
  EXPECT_EQ(f.warn_lab->Caption(), wd_form::kStable);
  EXPECT_EQ(f.warn_lab2->Caption(), wd_form::kStable);
  EXPECT_TRUE(f.warn_lab->Visible() && f.warn_lab2->Visible());
  EXPECT_DOUBLE_EQ(f.warn_lab->Left(), f.pic2->ScaleWidth() / 3);
  EXPECT_DOUBLE_EQ(f.warn_lab->Top(), 4 * f.pic2->ScaleHeight() / 5);
  EXPECT_DOUBLE_EQ(f.warn_lab2->Left(), f.warn_lab->Left() + 2);
  EXPECT_DOUBLE_EQ(f.warn_lab2->Top(), f.warn_lab->Top() + 2);
  EXPECT_NEAR(f.pic2->ScaleWidth(), 500, 1e-9);
  EXPECT_TRUE(Shows(*f.pic2, "校 核 结 果")) << "the result panel";
  EXPECT_TRUE(Shows(*f.pic2, "Nw：4.9681"));
  EXPECT_TRUE(f.warn_time->Enabled());

  const std::string picture = platform::testing::PictureFolder() + "/dvq11_check.png";
  EXPECT_TRUE(platform::testing::SavePng(f, QString::fromStdString(picture)));

  // Nw exactly Nst is stable; three times the load is not.
  Module3.Nst = Module3.NwCheck;
  f.cal_com->Press();
  EXPECT_EQ(f.warn_lab2->Caption(), wd_form::kStable);
  Module3.Nst = 3;
  Load(f, "300");
  f.cal_com->Press();
  // Three times the load gives a third of Nw: 4.96812 / 3 = 1.65604.
  EXPECT_NEAR(Module3.NwCheck, 1.65604, 1e-4);
  EXPECT_EQ(f.warn_lab->Caption(), wd_form::kUnstable);
  EXPECT_EQ(f.warn_lab2->Caption(), wd_form::kUnstable);
}

// Cast iron (λp 125.7 below λs 159.7), type B, circle 40 mm, Nst 2, 50 kN:
// every length from λp on takes Euler's stress.
TEST_F(CheckFormTest, ACastIronColumnSlenderByLambdaPIsCheckedByEuler) {
  struct Case {
    const char* length;
    const char* nw;  // as the result panel shows it
    const char* verdict;
  } cases[] = {
      {"1000", "Nw：2.5133", wd_form::kStable},  // λ 100, below both: σs
      {"1400", "Nw：1.0124", wd_form::kUnstable},
      {"1590", "Nw：0.7849", wd_form::kUnstable},
      {"1600", "Nw：0.7752", wd_form::kUnstable},
  };
  wd_form& f = Open();
  Section(f, 1);
  Enter(f, *f.b_text, "40");
  f.mat_com->Press();
  ChooseRow(*forms::mat_form->mat_combo, "铸铁");
  // Field 5 of the material entries is Nst.
  forms::mat_form->val_text(5)->SetText("2");
  forms::mat_form->verify_com->Press();
  Load(f, "50");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Support(f, 1, c.length);
    services.boxes.clear();
    f.cal_com->Press();
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_TRUE(Shows(*f.pic2, c.nw)) << Module3.NwCheck;
    EXPECT_EQ(f.warn_lab2->Caption(), c.verdict);
  }
}

TEST_F(CheckFormTest, VerdictFlashesElevenTicksAndStopsRed) {
  wd_form& f = RectangleProblem("100");
  f.cal_com->Press();
  const platform::Color before = f.warn_lab->ForeColor();
  // Odd ticks are red and even ones cyan, and warn_n follows the tick number.
  for (int tick = 1; tick <= 11; ++tick) {
    ASSERT_TRUE(f.warn_time->Running()) << tick;
    f.warn_time->Tick();
    EXPECT_EQ(f.warn_n, tick);
    EXPECT_EQ(f.warn_lab2->ForeColor(), tick % 2 ? RGB(255, 0, 0) : RGB(0, 255, 255)) << tick;
  }
  EXPECT_FALSE(f.warn_time->Enabled());
  EXPECT_EQ(f.warn_lab2->ForeColor(), RGB(255, 0, 0));
  EXPECT_EQ(f.warn_lab->ForeColor(), before);
  EXPECT_TRUE(f.warn_lab2->Visible()) << "the verdict stays on view";

  // A second check halfway restarts the count.
  f.cal_com->Press();
  // Four ticks in, a new check resets the count, and eleven more ticks are needed before the timer
  // stops.
  for (int tick = 1; tick <= 4; ++tick) f.warn_time->Tick();
  f.cal_com->Press();
  EXPECT_EQ(f.warn_n, 0);
  int ticks = 0;
  while (f.warn_time->Running() && ticks < 20) {
    f.warn_time->Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 11);
}

TEST_F(CheckFormTest, IBeamPickedAndChecked) {
  wd_form& f = Open();
  Support(f, 1, "3000");
  I_form& picker = PickIBeam(f);
  EXPECT_TRUE(picker.Visible());
  // The picker opens two thirds of the way down the list and just to the right of it.
  EXPECT_DOUBLE_EQ(picker.Top(), f.List2->Top() + 2 * f.List2->Height() / 3);
  EXPECT_DOUBLE_EQ(picker.Left(), f.List2->Left() + f.List2->Width());
  EXPECT_DOUBLE_EQ(picker.v_com->Left(), (picker.Width() - picker.v_com->Width()) / 2);
  EXPECT_EQ(Num(Module3.SectionType), 3.0);
  EXPECT_FALSE(Module3.SectionEntered) << "only the confirmation enters the section";
  EXPECT_TRUE(f.List2->Visible());
  EXPECT_TRUE(f.typ_com->Enabled() && f.cal_com->Enabled());

  // The first row, then the last.
  EXPECT_EQ(picker.Text1->Text(), "10");
  // Row 1 of the table shows name 10, i 1.52 cm, area 14.3 cm² and index 1.
  EXPECT_EQ(picker.Text2->Text(), "1.52");
  EXPECT_EQ(picker.Text3->Text(), "14.3");
  EXPECT_EQ(picker.Text4->Text(), "1");
  picker.Data1->MoveLast();
  EXPECT_EQ(picker.Text1->Text(), "63C");
  picker.Data1->MovePrevious();
  picker.Data1->MovePrevious();
  // Two steps back from 63C is 63A, whose index, 32, becomes Dim2.
  EXPECT_EQ(picker.Text1->Text(), "63A");
  const std::string picture = platform::testing::PictureFolder() + "/dvq11_ibeam_picker.png";
  EXPECT_TRUE(platform::testing::SavePng(picker, QString::fromStdString(picture)));
  f.pic2->ClearDrawLog();
  picker.v_com->Press();
  EXPECT_FALSE(forms::I_form.Loaded());
  EXPECT_TRUE(Module3.SectionEntered);
  EXPECT_EQ(Module3.Dim2, 32.0f);
  EXPECT_EQ(Module3.Dim1, 0.0f);
  EXPECT_EQ(Module3.BeamName, "63A");
  EXPECT_FALSE(f.List2->Visible());
  EXPECT_EQ(f.sep_com->Caption(), "截面类型(+)");
  EXPECT_EQ(f.sep_i, 1);
  // The confirmation adds only the name text to the picture.
  ASSERT_EQ(f.pic2->draw_log.size(), 1u);
  EXPECT_EQ(f.pic2->draw_log[0].text.toStdString(), "No.63A");
  EXPECT_EQ(f.pic2->draw_log[0].color, RGB(255, 0, 0));

  // A new choice opens the picker afresh at the first row.
  I_form& again = PickIBeam(f);
  EXPECT_EQ(again.Text1->Text(), "10");
  again.v_com->Press();
  EXPECT_EQ(Module3.BeamName, "10");
  EXPECT_EQ(Module3.Dim2, 1.0f);

  Material(f, Q235("2"));
  Load(f, "100");
  f.cal_com->Press();
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  // μL = 3 m and i = 0.0152 m give λ about 197.4. The area of 14.3 cm² is 14.3e-4 m².
  EXPECT_NEAR(Module3.CheckSlenderness, 3 / 0.0152, 1e-2);
  EXPECT_NEAR(Module3.WorkingStress, 100000 / 14.3e-4, 1e2);
  EXPECT_TRUE(Shows(*f.pic2, "No.10")) << "the redrawn sketch names the size";
}

TEST_F(CheckFormTest, PickerBrowsesReadOnly) {
  const std::string copy = Scratch("ian.mdb");
  // AppDir points at a scratch copy of the table, so any write would show in its bytes.
  std::filesystem::copy_file(std::string(DVQ11_DIR) + "/ian.mdb", copy);
  const std::string before = ReadFile(copy);
  Module3.AppDir = scratch_.string();
  wd_form& f = Open();
  I_form& picker = PickIBeam(f);
  EXPECT_TRUE(picker.Text1->Locked());
  // Text put into the boxes, and the navigator moving on.
  picker.Text1->SetText("99Z");
  picker.Text2->SetText("7");
  picker.Data1->MoveNext();
  picker.Data1->MoveFirst();
  EXPECT_EQ(picker.Text1->Text(), "10");
  EXPECT_EQ(picker.Text2->Text(), "1.52");
  f.back_com->Press();
  EXPECT_EQ(ReadFile(copy), before) << "the table is never written";
}

TEST_F(CheckFormTest, PickerClosesWithItsFormAndStoresNothingWithoutARow) {
  wd_form& f = Open();
  // Another section chosen while the picker is up closes it, so that its OK
  // cannot turn an index into the rectangle's sizes.
  PickIBeam(f);
  // Choosing the rectangle unloads the picker, which leaves code 1.
  ClickRow(f, *f.List2, 0);
  EXPECT_FALSE(forms::I_form.Loaded());
  EXPECT_EQ(Num(Module3.SectionType), 1.0);
  Esc(f, *f.b_text);
  PickIBeam(f);
  // Back unloads both the form and the picker and returns to the title form.
  f.back_com->Press();
  EXPECT_FALSE(forms::wd_form.Loaded());
  EXPECT_FALSE(forms::I_form.Loaded()) << "the picker closes with the check form";
  EXPECT_TRUE(forms::kr40_form.Loaded());

  // No table: the data control says so, and OK stores nothing.
  Module3.AppDir = scratch_.string();
  // These values must survive a confirmation with no table row to take.
  Module3.Dim2 = 0.05f;
  Module3.BeamName = " ";
  wd_form& g = Open();
  services.boxes.clear();
  I_form& picker = PickIBeam(g);
  EXPECT_EQ(services.boxes.size(), 1u) << "the open failure is reported";
  EXPECT_EQ(picker.Text1->Text(), "0");
  services.boxes.clear();
  picker.v_com->Press();
  ASSERT_EQ(services.boxes.size(), 1u) << "OK says why it takes nothing";
  EXPECT_EQ(services.boxes[0].prompt, "没有可用的型钢数据！");
  EXPECT_EQ(services.boxes[0].buttons, platform::vbInformation);
  EXPECT_FALSE(forms::I_form.Loaded());
  EXPECT_FALSE(Module3.SectionEntered);
  EXPECT_EQ(Module3.Dim2, 0.05f);
  EXPECT_EQ(Module3.BeamName, " ");
  EXPECT_TRUE(g.List2->Visible()) << "the section list stays open for another choice";
}

// The picker takes only a name that a save writes back as it is: a row of an
// edited table whose name holds a double quote or a line end is refused as a
// row it cannot read; any other name goes through 校核, 保存 and 打开 unchanged.
TEST_F(CheckFormTest, PickerTakesOnlyANameASaveCanWriteBack) {
  struct Case {
    const char* name;  // of the first size
    bool taken;
  } cases[] = {
      {"10\"x", false}, {"\"10\"", false}, {"10\nx", false}, {"10\r\nx", false}, {"10\r", false},
      {"10, x", true},  {" 10'x ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    const std::string table = Scratch("ian.mdb");
    // Each case starts from a fresh copy of the shipped table and edits the name in row 1.
    std::filesystem::remove(table);
    std::filesystem::copy_file(std::string(DVQ11_DIR) + "/ian.mdb", table);
    sqlite3* db = nullptr;
    sqlite3_stmt* update = nullptr;
    ASSERT_EQ(sqlite3_open(table.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE ian_new SET No_I = ?1 WHERE \"index\" = 1", -1, &update, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(update, 1, c.name, -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
    sqlite3_finalize(update);
    sqlite3_close(db);
    Module3.AppDir = scratch_.string();
    Module3.BeamName = " ";

    wd_form& f = Open();
    Support(f, 1, "3000");
    Material(f, Q235("2"));
    Load(f, "100");
    I_form& picker = PickIBeam(f);
    ASSERT_EQ(picker.Text1->Text(), c.name);
    services.boxes.clear();
    picker.v_com->Press();
    EXPECT_FALSE(forms::I_form.Loaded());
    if (!c.taken) {
      ASSERT_EQ(services.boxes.size(), 1u);
      EXPECT_EQ(services.boxes[0].prompt, "没有可用的型钢数据！");
      EXPECT_EQ(services.boxes[0].buttons, platform::vbInformation);
      EXPECT_FALSE(Module3.SectionEntered);
      EXPECT_EQ(Module3.BeamName, " ");
      EXPECT_TRUE(f.List2->Visible()) << "the section list stays open for another choice";
      continue;
    }
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(Module3.BeamName, c.name);
    f.cal_com->Press();
    // The name must come back from the file exactly as it was picked.
    SaveAndReopen(f, "picked.sd2");
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(Module3.BeamName, c.name);
  }
}

TEST_F(CheckFormTest, ProblemFileRoundTrip) {
  wd_form& f = RectangleProblem("12.5");
  Module3.BeamName = " ";
  const std::string path = Scratch("rect.sd2");
  services.dialog_paths.push_back(path);
  f.sav_com->Press();
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_TRUE(services.dialogs[0].save);
  EXPECT_EQ(services.dialogs[0].default_ext, ".sd2");
  EXPECT_EQ(services.dialogs[0].filter, "SourceData (*.sd2)|*.sd2");
  EXPECT_EQ(services.dialogs[0].init_dir, Module3.AppDir);
  EXPECT_EQ(services.dialogs[0].flags & platform::cdlOFNOverwritePrompt, platform::cdlOFNOverwritePrompt);
  EXPECT_EQ(Module3.LastSavePath, path);
  // The first thirteen fields follow Snapshot's order from CalcMode to Nst, and the quoted beam
  // name comes last.
  ExpectFields(path, {"1", "1", "0.04", "0.06", "160000", "1", "1", "12500", "304000", "1120", "210000000",
                      "235000", "3", "\" \""});

  const auto saved = Snapshot();
  f.cal_com->Press();
  // No path is queued here, so the dialog gives nothing back and the caption stays.
  f.open_com->Press();
  EXPECT_EQ(f.open_com->Caption(), "打开(&O)") << "nothing was opened yet: the dialog opens";
  EXPECT_EQ(services.dialogs.back().default_ext, "sd2");
  EXPECT_EQ(services.dialogs.back().filter, "SourceDate (*.sd2)|*.sd2");

  // Close, change the problem, open the file again.
  Module3 = ColumnProblem{};
  Module3.AppDir = DVQ11_DIR;
  Module3.BeamName = "x";
  services.dialog_paths.push_back(path);
  f.open_com->Press();
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(Snapshot(), saved);
  EXPECT_EQ(Module3.BeamName, " ");
  EXPECT_EQ(Module3.LastOpenPath, path);
  EXPECT_EQ(f.open_com->Caption(), "关闭(&C)");
  EXPECT_FALSE(f.warn_lab->Visible() || f.warn_time->Enabled());
  EXPECT_TRUE(Shows(*f.pic2, " 1000mm"));
  EXPECT_TRUE(Shows(*f.pic2, " 40mm"));
  EXPECT_TRUE(Shows(*f.pic2, " 60mm"));
  EXPECT_TRUE(Shows(*f.pic2, " 12.5 kN"));
  EXPECT_FALSE(Shows(*f.pic2, "校 核 结 果"));
  f.cal_com->Press();
  // 12.5 kN is an eighth of 100 kN, so Nw is eight times larger.
  EXPECT_NEAR(Module3.NwCheck, 4.96812 * 8, 1e-2) << "a load of 12.5 kN";

  // Closing clears the flags and the drawing; the values stay.
  f.open_com->Press();
  EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
  EXPECT_FALSE(Module3.LengthEntered || Module3.SectionEntered || Module3.MaterialEntered);
  EXPECT_EQ(Module3.LoadEntered, 0);
  EXPECT_FALSE(f.warn_lab2->Visible());
  // Closing clears the picture, so nothing has been drawn since the Cls.
  EXPECT_TRUE(testing::SinceCls(f.pic2->draw_log).empty());
  EXPECT_EQ(Module3.AxialLoad, 12500.0f);

  // An I-beam problem keeps its size name: the problem opened again, an
  // I-beam picked, saved, closed and opened.
  services.dialog_paths.push_back(path);
  f.open_com->Press();
  I_form& picker = PickIBeam(f);
  // Seven steps from row 1 reach row 8, which is 22A, and its index 8 is stored in Dim2.
  for (int row = 1; row < 8; ++row) picker.Data1->MoveNext();
  picker.v_com->Press();
  ASSERT_EQ(Module3.BeamName, "22A");
  const std::string ibeam = Scratch("ibeam.sd2");
  services.dialog_paths.push_back(ibeam);
  f.sav_com->Press();
  f.open_com->Press();  // closed
  Module3.BeamName = " ";
  Module3.Dim2 = 0;
  services.dialog_paths.push_back(ibeam);
  f.open_com->Press();
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(Module3.BeamName, "22A");
  EXPECT_EQ(Module3.Dim2, 8.0f);
  EXPECT_TRUE(Shows(*f.pic2, "No.22A"));
}

// Each file is refused as a whole. It may come from another form, stop short of 14 fields, hold a
// non-number or the wrong mode, be empty, or hold a value beyond float or double.
TEST_F(CheckFormTest, FilesOfAnotherKindOrCutShortChangeNothing) {
  wd_form& f = RectangleProblem("100");
  f.cal_com->Press();
  const struct {
    const char* name;
    const char* text;
  } files[] = {
      {"critical.sd1", "1,1,210000000,304000,1120,200000,235000,1,0.04,0.06,100,86.6\r\n"},
      {"design.sd3", "2,1,0,2,160000,1,2,200000,304000,1120,210000000,235000,2\r\n"},
      {"short.sd2", "1,2,0,0.05,160000,0.7,2.5,30000,304000\r\n"},
      {"bad.sd2", "1,2,0,abc,160000,0.7,2.5,30000,304000,1120,210000000,235000,3,\" \"\r\n"},
      {"mode.sd2", "2,1,0.04,0.06,160000,1,1,12500,304000,1120,210000000,235000,3,\" \"\r\n"},
      {"empty.sd2", ""},
      {"load beyond single.sd2", "1,1,.04,.06,160000,1,1,1e40,304000,1120,210000000,235000,3,\" \"\r\n"},
      {"modulus beyond double.sd2", "1,1,.04,.06,160000,1,1,100000,304000,1120,1e400,235000,3,\" \"\r\n"},
  };
  const auto before = Snapshot();
  for (const auto& file : files) {
    OpenWritten(f, file.name, file.text);
    ASSERT_EQ(services.boxes.size(), 1u) << file.name;
    EXPECT_EQ(services.boxes[0].prompt, "不能打开文件，确认路径及文件名是否正确!");
    EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    EXPECT_EQ(Snapshot(), before) << file.name;
    EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
    EXPECT_TRUE(f.warn_lab2->Visible()) << "the verdict stays";
  }
  // A missing file likewise; a cancelled dialog says nothing.
  services.boxes.clear();
  services.dialog_paths.push_back(Scratch("none.sd2"));
  f.open_com->Press();
  EXPECT_EQ(services.boxes.size(), 1u);
  services.boxes.clear();
  // With no path queued, both dialogs return silently.
  f.open_com->Press();
  f.sav_com->Press();
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(Snapshot(), before);

  // A folder that cannot be written.
  services.dialog_paths.push_back(Scratch("no/such/folder/x.sd2"));
  // A folder that does not exist cannot be written, so the save reports one error.
  f.sav_com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "不能生成 .DAT文件，确认磁盘是否写保护或磁盘满。");
  EXPECT_EQ(services.boxes[0].title, "运行错误");
}

TEST_F(CheckFormTest, OpeningStopsTheFlashingVerdict) {
  wd_form& f = RectangleProblem("100");
  const std::string path = Scratch("p.sd2");
  services.dialog_paths.push_back(path);
  f.sav_com->Press();
  f.cal_com->Press();
  // Two ticks in, opening a file must stop the flash and reset the count to 0.
  f.warn_time->Tick();
  f.warn_time->Tick();
  services.dialog_paths.push_back(path);
  f.open_com->Press();
  EXPECT_FALSE(f.warn_time->Enabled());
  EXPECT_FALSE(f.warn_lab->Visible() || f.warn_lab2->Visible());
  EXPECT_EQ(f.warn_n, 0);
  EXPECT_FALSE(f.sig_lab3->Visible());
}

// A file never brings such an index in; the check keeps its own guard.
TEST_F(CheckFormTest, IBeamIndexOutsideTheTableNeverReachesKR81) {
  wd_form& f = Open();
  Support(f, 1, "3000");
  PickIBeam(f).v_com->Press();
  Material(f, Q235("2"));
  Load(f, "100");
  // 0, 35, 40 and -2 lie outside the indices 1 to 34. The -1 sentinel shows that KR81 never ran.
  for (float index : {0.0f, 35.0f, 40.0f, -2.0f}) {
    Module3.Dim2 = index;
    Module3.WorkingStress = -1;
    services.boxes.clear();
    f.cal_com->Press();
    ASSERT_EQ(services.boxes.size(), 1u) << index;
    EXPECT_EQ(services.boxes[0].prompt, "计算错误，确认数据是否正确。");
    EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    EXPECT_EQ(Module3.WorkingStress, -1.0f);
    EXPECT_FALSE(f.warn_lab->Visible());
  }
  // Fractional indices below 35 pass, and 35, 0.99 and NaN fail.
  for (double v : {1.0, 5.9, 34.0, 34.99}) EXPECT_TRUE(ibeam::ValidIndex(v)) << v;
  for (double v : {0.0, 0.99, 35.0, -1.0, std::nan("")}) EXPECT_FALSE(ibeam::ValidIndex(v)) << v;
}

TEST_F(CheckFormTest, FailedCheckIsReportedAndTheFormGoesOn) {
  wd_form& f = RectangleProblem("100");
  // With b = 0 and σs = 0, KR81 fails. A second check with Q235 then succeeds, so the form still
  // works.
  Module3.LineConstantB = 0;  // λs divides by b
  Module3.YieldStressValue = 0;
  services.boxes.clear();
  f.cal_com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "计算错误，确认数据是否正确。");
  EXPECT_EQ(services.boxes[0].title, "运行错误");
  Material(f, Q235("3"));
  services.boxes.clear();
  f.cal_com->Press();
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(f.warn_lab->Caption(), wd_form::kStable);
}

// A critical stress not above 0 comes from a material whose values do not
// fit together: the check fails as with b = 0, and nothing is painted.
TEST_F(CheckFormTest, ACriticalStressNotAboveZeroIsAFailedCheck) {
  struct Case {
    const char* name;
    std::vector<std::string> material;  // E [GPa], a, b, [σ], σs [MPa], Nst
    const char* diameter;               // mm, of a circle 1000 mm long, type B
  };
  // λs 25, λp 281; the line reaches 0 at λ 50.
  const std::vector<std::string> line_to_zero = {"200", "100", "2", "40", "50", "1"};
  const Case cases[] = {
      {"the line below zero, λ 60", line_to_zero, "66.6666"},
      {"the line at zero, λ 50", line_to_zero, "80"},
      {"E 0: Euler's range from λ 0 on", {"0", "304", "1.12", "160", "235", "1"}, "40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    wd_form& f = Open();
    Support(f, 1, "1000");
    Section(f, 1);
    Enter(f, *f.b_text, c.diameter);
    Material(f, Q235("1"));
    Load(f, "10");
    f.cal_com->Press();
    // A first check that succeeds puts a verdict on view, so the failed check must be seen to hide
    // it.
    ASSERT_TRUE(f.warn_lab->Visible());

    Material(f, c.material);
    services.boxes.clear();
    f.cal_com->Press();
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, "计算错误，确认数据是否正确。");
    EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    EXPECT_FALSE(Shows(*f.pic2, "校 核 结 果"));
    EXPECT_TRUE(Shows(*f.pic2, " 1000mm")) << "the problem is drawn";
    EXPECT_FALSE(f.warn_lab->Visible() || f.warn_lab2->Visible() || f.warn_time->Enabled());
    for (auto* s : {f.sig_lab1, f.sig_lab2, f.sig_lab3, f.sig_lab4}) EXPECT_FALSE(s->Visible());
    EXPECT_TRUE(f.cal_com->Enabled()) << "the form goes on";
  }
}

}  // namespace
}  // namespace column
