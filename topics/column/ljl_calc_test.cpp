// The critical-force form end to end: calculation through the real KR40,
// the result panel, and .sd1 problem files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QTest>

#include "platform/loader.h"
#include "platform/numtext.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/services.h"
#include "topics/column/forms.h"
#include "topics/column/kr40_form.h"
#include "topics/column/ljl_form.h"
#include "topics/column/mat_form.h"
#include "topics/column/test_support.h"

namespace column {
namespace {

namespace fs = std::filesystem;
using platform::DrawCall;
using platform::DrawKind;

// The exact texts of the three error boxes: a failed calculation, a problem file that cannot be
// opened, and a save that cannot be written.
constexpr const char* kCalcError = "计算错误，确认数据是否正确。";
constexpr const char* kOpenError = "不能打开文件，确认路径及文件名是否正确!";
constexpr const char* kSaveError = "不能生成 .DAT文件，确认磁盘是否写保护或磁盘满。";

class CriticalForceCalcTest : public testing::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // The solver library is found in SOLVER_DIR, so 求解 runs the real KR40 calculation.
    platform::add_library_folder(SOLVER_DIR);
    // One folder per process id keeps concurrent test runs from sharing .sd1 files.
    dir_ = fs::temp_directory_path() / ("dvq11_sd1_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    FormTest::TearDown();
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(dir_, ec);
  }

  static ljl_form& Open() { return Shown(forms::ljl_form); }
  // 求解, answered with the calculation-error box alone.
  void PressExpectingTheCalculationError(ljl_form& f) {
    // Cleared first, so the size check counts only the boxes raised by this press.
    services.boxes.clear();
    f.cal_com->Press();
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, kCalcError);
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
  }
  // A click on a row of a list, as the pointer makes it (also on the row
  // chosen before).
  static void ClickRow(ljl_form& f, platform::ListBox& list, int row) {
    // The row's centre is mapped from the list's viewport into form coordinates, so the row is
    // selected through the same mouse path a user takes.
    const QRect r = list.visualItemRect(list.item(row));
    QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, list.viewport()->mapTo(&f, r.center()));
  }
  // Support type (row of 类型A..D) and length in mm.
  static void Support(ljl_form& f, int row, const std::string& length) {
    f.typ_com->Press();
    ClickRow(f, *f.List1, row);
    Enter(f, *f.l_text, length);
  }
  // Section (row of 矩形, 圆形, 圆管形, 等边三角形) and its sizes in mm.
  static void Section(ljl_form& f, int row, const std::string& first, const std::string& second = "") {
    f.sep_com->Press();
    ClickRow(f, *f.List2, row);
    Enter(f, *f.b_text, first);
    if (!second.empty()) Enter(f, *f.w_text, second);
  }
  static void Material(ljl_form& f, const char* preset) {
    f.mat_com->Press();
    // The press opens the material dialog; choosing a preset by its name and confirming applies
    // that preset to the problem.
    mat_form& d = forms::mat_form.Get();
    ChooseRow(*d.mat_combo, preset);
    d.verify_com->Press();
  }
  // The material typed into the dialog: E [GPa], a, b, σp, σs [MPa].
  static void TypedMaterial(ljl_form& f, const std::vector<std::string>& values) {
    f.mat_com->Press();
    mat_form& d = forms::mat_form.Get();
    // The vector must hold at least five values, in the order E, a, b, σp, σs.
    for (int i = 0; i < 5; ++i) d.val_text(i)->SetText(values[i]);
    d.verify_com->Press();
  }
  std::string PathOf(const char* name) const { return (dir_ / name).string(); }
  // The sketch a redraw of the problem makes.
  static std::vector<DrawCall> Sketch(ljl_form& f) {
    // Clearing first lets SinceCls return just the calls of this one redraw.
    f.pic2->Cls();
    f.AllDraw();
    return testing::SinceCls(f.pic2->draw_log);
  }

  fs::path dir_;
};

// Section properties and the critical force as KR40 computes them.
struct Expected {
  double force, slenderness;
};
// Computes the same result for a solid circle of diameter d in metres: I = πd⁴/64, A = πd²/4, i =
// d/4 and λ = μl/i. The force uses Euler's formula from λp = √(π²E/σp) up, the line a − bλ from λs
// = (a − σs)/b up, and σs·A below. For example, Q235 with 2 m and 40 mm gives λ 200 ≥ λp ≈ 113.8,
// so Euler gives about 65.1 kN.
Expected Kr40(double mu, double l, double e, double a, double b, double sp, double ss, double d) {
  const double I = 3.14159 * std::pow(d, 4) / 64, A = 3.14159 * d * d / 4, i = d / 4;
  const double lambda = l * mu / i;
  const double lp = std::sqrt(9.869589 * e / sp), ls = (a - ss) / b;
  double force;
  if (lambda >= lp)
    force = 9.869589 * e * I / ((l * mu) * (l * mu));
  else if (lambda >= ls)
    force = (a - b * lambda) * A;
  else
    force = ss * A;
  return {force, lambda};
}

TEST_F(CriticalForceCalcTest, TheThreeRangesThroughTheForm) {
  // Pinned both ends (type B, μ = 1), solid circle of 40 mm (i = 10 mm).
  struct Case {
    const char* name;
    const char* preset;
    const char* length;
    double e, a, b, sp, ss;  // kN/m²
    const char* range;
  };
  // Lengths of 2000, 800 and 400 mm give λ 200, 80 and 40. Against Q235's λp ≈ 113.8 and λs =
  // (304000 − 235000)/1120 ≈ 61.6, that is one case per range.
  const Case cases[] = {
      {"Q235, λ 200", "Q235钢", "2000", 2.1e8, 304e3, 1120, 160e3, 235e3, "euler"},
      {"Q235, λ 80", "Q235钢", "800", 2.1e8, 304e3, 1120, 160e3, 235e3, "line"},
      {"Q235, λ 40", "Q235钢", "400", 2.1e8, 304e3, 1120, 160e3, 235e3, "yield"},
      // λs ≈ 37 < 45 < λp ≈ 52.6: the straight line, now that a is 980.7 MPa.
      {"铬钼钢, λ 45", "铬钼钢", "450", 2.1e8, 980.7e3, 5296, 750e3, 785e3, "line"},
  };
  ljl_form& f = Open();
  // The section is entered once. Each case then changes only the support length and the material,
  // so each press recalculates a problem built on the previous case.
  Section(f, 1, "40");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Support(f, 1, c.length);
    Material(f, c.preset);
    services.boxes.clear();
    f.cal_com->Press();
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    const double l = platform::Val(c.length) / 1000;
    const Expected want = Kr40(1, l, c.e, c.a, c.b, c.sp, c.ss, 0.04);
    // A relative tolerance of 2e-6 allows for the result being kept in single precision.
    EXPECT_NEAR(Module3.CriticalForce, want.force, want.force * 2e-6);
    EXPECT_NEAR(Module3.Slenderness, want.slenderness, 1e-3);
    const double A = 3.14159 * 0.04 * 0.04 / 4;
    if (std::string(c.range) == "yield") {
      // In the yield range the force is σs·A: 235000 × 0.00125664 ≈ 295.3 kN.
      EXPECT_NEAR(Module3.CriticalForce, c.ss * A, 1e-3);
    }
    if (std::string(c.range) == "line") {
      // In the straight-line range the force stays below the yield force σs·A.
      EXPECT_LT(Module3.CriticalForce, c.ss * A);
    }
    EXPECT_TRUE(Shows(*f.pic2, "求 解 结 果"));
    EXPECT_TRUE(Shows(*f.pic2, "压杆临界力为：" + platform::Str(Module3.CriticalForce) + "kN"));
    EXPECT_TRUE(Shows(*f.pic2, "压杆柔度为：" + platform::Str(Module3.Slenderness)));
    EXPECT_TRUE(f.sig_lab1->Visible());
    EXPECT_TRUE(f.sig_lab3->Visible());
  }
  // After the loop the panel echoes the last case's material, 铬钼钢, converted from kN/m² to MPa
  // (980.7e3 → 980.7).
  EXPECT_TRUE(Shows(*f.pic2, "a： 980.7MPa"));
  EXPECT_TRUE(Shows(*f.pic2, " s： 785MPa"));
  // The sketch is drawn afresh under the result.
  EXPECT_TRUE(Shows(*f.pic2, " 450mm"));
  EXPECT_TRUE(Shows(*f.pic2, " 40mm"));

  const QString path = QString::fromStdString(platform::testing::PictureFolder()) + "/dvq11_critical_force_result.png";
  ASSERT_TRUE(platform::testing::SavePng(f, path));
}

TEST_F(CriticalForceCalcTest, AFailedCalculationShowsTheErrorBoxAndNoResult) {
  struct Case {
    const char* name;
    std::function<void(ljl_form&)> spoil;
  };
  const Case cases[] = {
      // KR40 divides 0 by 0: the call fails.
      {"all-zero material", [](ljl_form& f) { Material(f, "缺省"); }},
      // A tube whose inner diameter is not below its outer one, as the
      // boxes never store it.
      {"tube inner above outer",
       [](ljl_form& f) {
         f.sep_com->Press();
         ClickRow(f, *f.List2, 2);
         Enter(f, *f.b_text, "50");
         Enter(f, *f.w_text, "30");
         // Written straight into the problem, past the entry boxes, to reach a section the form
         // itself would not store.
         Module3.Dim2 = 0.06f;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty problem and a newly opened form. The back press and
    // DestroyUnloadedForms at the end release that form.
    Module3 = ColumnProblem{};
    ljl_form& f = Open();
    Support(f, 1, "2000");
    Section(f, 1, "40");
    Material(f, "Q235钢");
    f.cal_com->Press();
    // A good result comes first, so the checks below show the failure taking it away.
    ASSERT_GT(Module3.CriticalForce, 0);

    c.spoil(f);
    ASSERT_TRUE(Module3.SectionEntered && Module3.MaterialEntered && Module3.LengthEntered);
    PressExpectingTheCalculationError(f);
    EXPECT_FALSE(Shows(*f.pic2, "求 解 结 果")) << "the old result is not painted again";
    EXPECT_TRUE(Shows(*f.pic2, " 2000mm")) << "the problem is drawn";
    for (auto* s : {f.sig_lab1, f.sig_lab2, f.sig_lab3, f.sig_lab4}) EXPECT_FALSE(s->Visible());
    EXPECT_EQ(Module3.CriticalForce, 0) << "no result kept beside another problem";
    EXPECT_EQ(Module3.Slenderness, 0);
    EXPECT_TRUE(f.cal_com->Enabled()) << "the form goes on";
    f.back_com->Press();
    platform::DestroyUnloadedForms();
  }
}

// A critical force not above 0 comes from a material whose values do not fit
// together: it is answered as a failed calculation, never painted, kept or
// saved as a result.
TEST_F(CriticalForceCalcTest, ACriticalForceNotAboveZeroIsAFailedCalculation) {
  struct Case {
    const char* name;
    std::vector<std::string> material;  // E [GPa], a, b, σp, σs [MPa]
    const char* diameter;               // mm, of a circle 1000 mm long, type B
  };
  // λs 25, λp 222; the line reaches 0 at λ 50.
  const std::vector<std::string> line_to_zero = {"200", "100", "2", "40", "50"};
  // The diameters come from λ = μl/(d/4) with μ 1 and l 1000 mm, so d = 4000/λ: 66.6666 gives λ
  // 60, 80 gives 50, and 100 gives 40. With E 0, λp is 0, so Euler's formula gives a force of 0.
  // With σs −10, λs = (100 + 10)/2 = 55, so λ 40 lands in the yield range with a negative force.
  const Case cases[] = {
      {"the line below zero, λ 60", line_to_zero, "66.6666"},
      {"the line at zero, λ 50", line_to_zero, "80"},
      {"E 0: Euler's range from λ 0 on", {"0", "304", "1.12", "160", "235"}, "40"},
      {"σs below zero, λ 40 below λs 55", {"200", "100", "2", "40", "-10"}, "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Module3 = ColumnProblem{};
    ljl_form& f = Open();
    Support(f, 1, "1000");
    Section(f, 1, c.diameter);
    Material(f, "Q235钢");
    f.cal_com->Press();
    ASSERT_GT(Module3.CriticalForce, 0);

    // The preset gave a positive force first; typing the bad material in afterwards shows the
    // failure clearing a real result.
    TypedMaterial(f, c.material);
    PressExpectingTheCalculationError(f);
    EXPECT_FALSE(Shows(*f.pic2, "求 解 结 果"));
    EXPECT_TRUE(Shows(*f.pic2, " 1000mm")) << "the problem is drawn";
    for (auto* s : {f.sig_lab1, f.sig_lab2, f.sig_lab3, f.sig_lab4}) EXPECT_FALSE(s->Visible());
    EXPECT_EQ(Module3.CriticalForce, 0);
    EXPECT_EQ(Module3.Slenderness, 0);

    const std::string path = PathOf("refused.sd1");
    services.dialog_paths.push_back(path);
    f.sav_com->Press();
    const std::string text = ReadFile(path);
    // The save still takes place, and its last two fields, the critical force and the slenderness,
    // are written as 0.
    EXPECT_TRUE(text.ends_with(",0,0\r\n")) << "no critical force, no slenderness: " << text;
    f.back_com->Press();
    platform::DestroyUnloadedForms();
  }
}

// A result on view and in the problem's result fields belongs to the problem
// it was computed for: every change of material, section, length or support
// and a failed calculation take it away, and a save then writes the result
// fields as a problem without a result does.
TEST_F(CriticalForceCalcTest, TheResultGoesWithEveryChangeOfTheProblem) {
  // μ, l, E, a, b, σp, σs, section, Dim1, Dim2, Pcr, λ: type B, 2000 mm,
  // circle 40 mm, Q235 with σp 160 MPa.
  const std::vector<std::string> q235 = {"1",    "2", "210000000", "304000", "1120", "160000",
                                         "235000", "2", "0",         ".04",    "0",    "0"};
  struct Case {
    const char* what;
    std::function<void(ljl_form&)> change;
    std::vector<std::pair<size_t, std::string>> saved;  // fields that differ from q235's
  };
  // Each change lists only the saved fields it alters, with material values in kN/m² (cast iron's
  // E of 80 GPa is 80000000). The rectangle is section type 1, with 40 and 60 mm stored as .04 and
  // .06. Support row 2 gives μ 0.7.
  const Case cases[] = {
      {"another material", [](ljl_form& f) { Material(f, "铸铁"); },
       {{2, "80000000"}, {3, "332200"}, {4, "1454"}, {5, "100000"}, {6, "100000"}}},
      {"another section", [](ljl_form& f) { Section(f, 0, "40", "60"); }, {{7, "1"}, {8, ".04"}, {9, ".06"}}},
      {"another support type", [](ljl_form& f) { Support(f, 2, "2000"); }, {{0, "0.7"}}},
      {"another length", [](ljl_form& f) { Support(f, 1, "1500"); }, {{1, "1.5"}}},
      // A problem whose file holds a result, but which KR40 cannot compute.
      {"a failed calculation",
       [this](ljl_form& f) {
         const std::string path = PathOf("zero.sd1");
         // The line holds a stored result of 65.1 and 200 next to a material of all zeros, so the
         // calculation fails on a problem that already carries a force.
         WriteFile(path, "1,2,0,0,0,0,0,2,0,.04,65.1,200\r\n");
         // The same button toggles: this press only closes the problem the loop opened, and the
         // next press opens the file.
         f.open_com->Press();  // closed
         services.dialog_paths.push_back(path);
         f.open_com->Press();
         ASSERT_EQ(Module3.CriticalForce, 65.1f);
         f.cal_com->Press();
         EXPECT_EQ(services.LastPrompt(), kCalcError);
       },
       {{2, "0"}, {3, "0"}, {4, "0"}, {5, "0"}, {6, "0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Module3 = ColumnProblem{};
    ljl_form& f = Open();
    const std::string path = PathOf("q235.sd1");
    std::string line;
    // Joins the twelve fields with commas into the single line an .sd1 file holds.
    for (size_t i = 0; i < q235.size(); ++i) line += (i ? "," : "") + q235[i];
    WriteFile(path, line + "\r\n");
    services.dialog_paths.push_back(path);
    f.open_com->Press();
    services.boxes.clear();
    f.cal_com->Press();
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    ASSERT_TRUE(Shows(*f.pic2, "压杆临界力为：" + platform::Str(Module3.CriticalForce) + "kN"));
    ASSERT_TRUE(Shows(*f.pic2, "E： 210GPa"));

    c.change(f);
    EXPECT_FALSE(Shows(*f.pic2, "求 解 结 果"));
    EXPECT_FALSE(Shows(*f.pic2, "E： 210GPa")) << "no echo of the material computed with";
    for (auto* s : {f.sig_lab1, f.sig_lab2, f.sig_lab3, f.sig_lab4}) EXPECT_FALSE(s->Visible());

    const std::string saved = PathOf("changed.sd1");
    services.dialog_paths.push_back(saved);
    f.sav_com->Press();
    std::vector<std::string> want = q235;
    for (const auto& [field, text] : c.saved) want[field] = text;
    std::string text = ReadFile(saved);
    ASSERT_GE(text.size(), 2u);
    // Drops the trailing CR LF before splitting.
    text.resize(text.size() - 2);
    std::vector<std::string> got;
    // find returns npos after the last comma; substr with npos − start then takes the rest of the
    // line, and the loop ends.
    for (size_t start = 0, comma = 0; comma != std::string::npos; start = comma + 1) {
      comma = text.find(',', start);
      got.push_back(text.substr(start, comma - start));
    }
    ASSERT_EQ(got.size(), want.size()) << text;
    for (size_t i = 0; i < want.size(); ++i)
      EXPECT_EQ(platform::CSng(platform::Val(got[i])), platform::CSng(platform::Val(want[i]))) << "field " << i + 1;
    EXPECT_EQ(got[10], "0") << "no critical force";
    EXPECT_EQ(got[11], "0") << "no slenderness";
    f.back_com->Press();
    platform::DestroyUnloadedForms();
  }
}

TEST_F(CriticalForceCalcTest, SaveAndOpenGiveBackTheSameProblem) {
  ljl_form& f = Open();
  // Support row 2 is type C; section row 2 is the tube, given 50 and 30 mm.
  Support(f, 2, "3000");  // type C, μ 0.7
  Section(f, 2, "50", "30");
  Material(f, "强铝");
  f.cal_com->Press();
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
  const ColumnProblem saved = Module3;
  const auto sketch = Sketch(f);

  const std::string path = PathOf("tube.sd1");
  services.dialog_paths.push_back(path);
  f.sav_com->Press();
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_TRUE(services.dialogs[0].save);
  EXPECT_EQ(services.dialogs[0].default_ext, ".sd1");
  EXPECT_EQ(services.dialogs[0].filter, "SourceData (*.sd1)|*.sd1");
  EXPECT_EQ(services.dialogs[0].init_dir, Module3.AppDir);
  EXPECT_TRUE(services.dialogs[0].flags & platform::cdlOFNOverwritePrompt);
  EXPECT_EQ(Module3.LastSavePath, path);
  EXPECT_EQ(f.open_com->Caption(), "打开(&O)") << "saving leaves the open button";

  // One line of twelve fields, CR LF.
  const std::string text = ReadFile(path);
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  EXPECT_EQ(std::count(text.begin(), text.end(), ','), 11);
  // The coefficient is written as 0.7 with no padding, and no field anywhere in the line carries a
  // space.
  EXPECT_EQ(text.substr(0, 4), "0.7,");
  EXPECT_EQ(text.find(' '), std::string::npos);

  // Back to the title form, another problem in between, then the file.
  f.back_com->Press();
  platform::DestroyUnloadedForms();
  // Reopening through the title form's handler gives a new work form. A different, incomplete
  // problem is entered there before the file is read, so the open must replace it.
  forms::kr40_form->Label2_b_Click();
  ljl_form& g = forms::ljl_form.Get();
  Support(g, 0, "1234");
  Section(g, 3, "77");
  ASSERT_FALSE(Module3.MaterialEntered);
  services.dialog_paths.push_back(path);
  g.open_com->Press();
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
  ASSERT_EQ(services.dialogs.size(), 2u);
  EXPECT_FALSE(services.dialogs[1].save);
  EXPECT_EQ(services.dialogs[1].default_ext, "sd1");
  EXPECT_EQ(services.dialogs[1].filter, "SourceDate (*.sd1)|*.sd1");
  EXPECT_EQ(Module3.LastOpenPath, path);

  EXPECT_EQ(Module3.LengthCoefficient, std::optional<double>(0.7)) << "exactly 0.7";
  EXPECT_EQ(Module3.ColumnLength, saved.ColumnLength);
  EXPECT_EQ(Module3.ElasticModulus, saved.ElasticModulus);
  EXPECT_EQ(Module3.LineConstantA, saved.LineConstantA);
  EXPECT_EQ(Module3.LineConstantB, saved.LineConstantB);
  EXPECT_EQ(Module3.StressLimit, saved.StressLimit);
  EXPECT_EQ(Module3.YieldStress, saved.YieldStress);
  // The tube, row 2 of the list, is stored as type 3: the stored type is one above the list row,
  // as circle row 1 is type 2.
  EXPECT_EQ(Module3.SectionType, std::optional<double>(3));
  EXPECT_EQ(Module3.Dim1, saved.Dim1);
  EXPECT_EQ(Module3.Dim2, saved.Dim2);
  EXPECT_EQ(Module3.CriticalForce, saved.CriticalForce);
  EXPECT_EQ(Module3.Slenderness, saved.Slenderness);
  EXPECT_TRUE(Module3.LengthEntered && Module3.SectionEntered && Module3.MaterialEntered);
  EXPECT_EQ(g.open_com->Caption(), "关闭(&C)");
  // open_i is 2 while a file is open and 1 otherwise, matching the button's caption.
  EXPECT_EQ(g.open_i, 2);
  testing::ExpectSameCalls(testing::SinceCls(g.pic2->draw_log), sketch, "the opened problem's sketch");
  EXPECT_FALSE(Shows(*g.pic2, "求 解 结 果")) << "results are read, not painted";

  // Recomputing gives exactly the stored force and slenderness, so the file kept them without
  // loss.
  g.cal_com->Press();
  EXPECT_EQ(Module3.CriticalForce, saved.CriticalForce);
  EXPECT_EQ(Module3.Slenderness, saved.Slenderness);

  // The same button closes the problem.
  g.open_com->Press();
  EXPECT_FALSE(Module3.LengthEntered || Module3.SectionEntered || Module3.MaterialEntered);
  EXPECT_EQ(g.open_com->Caption(), "打开(&O)");
  EXPECT_EQ(g.open_i, 1);
  EXPECT_TRUE(testing::SinceCls(g.pic2->draw_log).empty());
  for (auto* s : {g.sig_lab1, g.sig_lab2, g.sig_lab3, g.sig_lab4}) EXPECT_FALSE(s->Visible());
  // Closing clears the entry flags, the sketch and the markers but keeps the values, so 求解 then
  // asks for all the data again.
  EXPECT_EQ(Module3.Dim1, saved.Dim1) << "closing keeps the values";
  g.cal_com->Press();
  EXPECT_EQ(services.LastPrompt(), "请输入全部数据！");
}

TEST_F(CriticalForceCalcTest, AFileThatCannotBeReadWholeChangesNothing) {
  // The good line is the Euler case: 2 m, circle 40 mm, Q235, with a stored 65.1 kN and λ 200.
  const std::string good = "1,2,210000000,304000,1120,160000,235000,2,0,.04,65.1,200\r\n";
  struct Case {
    const char* name;
    std::optional<std::string> text;  // nothing: no file
  };
  // Each bad file differs from the good line in one way: no file, no text, too few values, a
  // non-number, the field layout of a check or design problem, or a second line.
  const Case cases[] = {
      {"missing file", std::nullopt},
      {"empty file", ""},
      {"eleven values", "1,2,210000000,304000,1120,160000,235000,2,0,.04,65.1\r\n"},
      {"not a number halfway", "1,2,210000000,304000,1120,160000,abc,2,0,.04,65.1,200\r\n"},
      {"a check problem", "1,2,0,.04,160000,1,2,100000,304000,1120,210000000,235000,3,\" \"\r\n"},
      {"a design problem", "2,1,0,2,160000,1,2,100000,304000,1120,210000000,235000,3\r\n"},
      {"two problems", good + good},
  };
  ljl_form& f = Open();
  Support(f, 2, "3000");
  Section(f, 0, "40", "60");
  Material(f, "Q235钢");
  f.cal_com->Press();
  // An opened problem, so that flags, caption and state would show a change.
  const std::string opened = PathOf("opened.sd1");
  services.dialog_paths.push_back(opened);
  f.sav_com->Press();
  services.dialog_paths.push_back(opened);
  f.open_com->Press();
  ASSERT_EQ(f.open_i, 2);
  f.open_com->Press();
  ASSERT_EQ(f.open_i, 1);
  Support(f, 2, "3000");
  Section(f, 0, "40", "60");
  Material(f, "Q235钢");
  f.cal_com->Press();

  const ColumnProblem before = Module3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = PathOf("bad.sd1");
    fs::remove(path);
    if (c.text) WriteFile(path, *c.text);
    // The draw log's length before the press, to show that the failed open draws nothing.
    const size_t drawn = f.pic2->draw_log.size();
    services.boxes.clear();
    services.dialog_paths.push_back(path);
    f.open_com->Press();
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, kOpenError);
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
    EXPECT_EQ(Module3.LengthCoefficient, before.LengthCoefficient);
    EXPECT_EQ(Module3.ColumnLength, before.ColumnLength);
    EXPECT_EQ(Module3.ElasticModulus, before.ElasticModulus);
    EXPECT_EQ(Module3.LineConstantA, before.LineConstantA);
    EXPECT_EQ(Module3.LineConstantB, before.LineConstantB);
    EXPECT_EQ(Module3.StressLimit, before.StressLimit);
    EXPECT_EQ(Module3.YieldStress, before.YieldStress);
    EXPECT_EQ(Module3.SectionType, before.SectionType);
    EXPECT_EQ(Module3.Dim1, before.Dim1);
    EXPECT_EQ(Module3.Dim2, before.Dim2);
    EXPECT_EQ(Module3.CriticalForce, before.CriticalForce);
    EXPECT_EQ(Module3.Slenderness, before.Slenderness);
    EXPECT_EQ(Module3.LastOpenPath, before.LastOpenPath);
    EXPECT_TRUE(Module3.LengthEntered && Module3.SectionEntered && Module3.MaterialEntered);
    EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
    EXPECT_EQ(f.open_i, 1);
    EXPECT_EQ(f.pic2->draw_log.size(), drawn) << "nothing drawn";
    EXPECT_TRUE(f.sig_lab1->Visible()) << "the result stays on view";
  }

  // The good line itself opens.
  const std::string path = PathOf("good.sd1");
  WriteFile(path, good);
  services.boxes.clear();
  services.dialog_paths.push_back(path);
  f.open_com->Press();
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(Module3.SectionType, std::optional<double>(2));
  // Compared as the float 0.04f, the precision the problem stores.
  EXPECT_EQ(Module3.Dim2, 0.04f);
  EXPECT_EQ(Module3.Slenderness, 200.0f);
}

TEST_F(CriticalForceCalcTest, CancelledDialogsDoNothingAndAnUnwritableFileIsReported) {
  ljl_form& f = Open();
  // An empty dialog answer cancels: there is no box, the caption and counter stay, and nothing is
  // entered.
  services.dialog_paths.push_back(std::nullopt);
  f.open_com->Press();
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
  EXPECT_EQ(f.open_i, 1);
  EXPECT_FALSE(Module3.LengthEntered);

  Support(f, 1, "2000");
  Section(f, 1, "40");
  Material(f, "Q235钢");
  services.dialog_paths.push_back(std::nullopt);
  f.sav_com->Press();
  EXPECT_TRUE(services.boxes.empty());
  // The queued answer was used up, so the dialog did open before it was cancelled.
  EXPECT_TRUE(services.dialog_paths.empty()) << "the dialog was shown";

  // A folder that does not exist makes the write fail, which raises the save error.
  services.dialog_paths.push_back(PathOf("no/such/folder/x.sd1"));
  f.sav_com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, kSaveError);
  EXPECT_EQ(services.boxes[0].title, "运行错误");
  EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
}

// Only a problem that opens again is saved: one still being entered is
// refused before the dialog, and the file of one, as an earlier save wrote
// it before any entry, is not opened.
TEST_F(CriticalForceCalcTest, AProblemStillBeingEnteredIsNotSavedAndItsFileNotOpened) {
  ljl_form& f = Open();
  const std::string path = PathOf("empty.sd1");
  const std::vector<std::function<void(ljl_form&)>> steps = {
      [](ljl_form&) {},
      [](ljl_form& g) { Support(g, 1, "2000"); },
      [](ljl_form& g) { Section(g, 1, "40"); },
  };
  // With none, one and then two of the three entries made, each save is refused before the dialog.
  // The queued path is therefore left unused and no file appears.
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "entries made: " << i);
    steps[i](f);
    services.boxes.clear();
    services.dialog_paths.push_back(path);
    f.sav_com->Press();
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, "请输入全部数据！");
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
    EXPECT_EQ(services.dialog_paths.size(), 1u) << "no dialog";
    services.dialog_paths.clear();
    EXPECT_FALSE(fs::exists(path));
  }
  Material(f, "Q235钢");
  services.boxes.clear();
  services.dialog_paths.push_back(path);
  f.sav_com->Press();
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_TRUE(fs::exists(path));

  // Unloading everything and starting from an empty problem make the open start from a form with
  // nothing entered.
  platform::testing::UnloadAll();
  Module3 = ColumnProblem{};
  ljl_form& g = Open();
  // Fields left without numbers: the open is refused and leaves the entry flags, caption and
  // sketch of the new form untouched.
  WriteFile(path, ",0,,,,,0,,0,0,0,0\r\n");
  g.pic2->ClearDrawLog();
  services.dialog_paths.push_back(path);
  g.open_com->Press();
  EXPECT_EQ(services.LastPrompt(), kOpenError);
  EXPECT_FALSE(Module3.LengthEntered || Module3.SectionEntered || Module3.MaterialEntered);
  EXPECT_EQ(g.open_com->Caption(), "打开(&O)");
  EXPECT_TRUE(g.pic2->draw_log.empty()) << "nothing drawn";
}

}  // namespace
}  // namespace column
