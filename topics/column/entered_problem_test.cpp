// What counts as entered across the work forms: the material dialog
// reopened on an entered material, the required Nst, values too large for
// the solvers, and a section chosen but not yet sized.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/qt/services.h"
#include "topics/column/i_form.h"
#include "topics/column/ljl_form.h"
#include "topics/column/load_form_test_support.h"
#include "topics/column/wd_form.h"

namespace column {
namespace {

// The prompts the forms are expected to give. kIncomplete is what calculate shows for a problem
// not fully entered, and kNstRefused is what the material dialog shows for an Nst below 1.
const char* const kIncomplete = "请输入全部数据！";
const char* const kNstRefused = "许用稳定安全因数应不小于1！";

// Type B, 1 m; rectangle 40 x 60 mm; Q235 with [σ] 160 MPa and Nst 3; 100 kN.
const char* const kCheckFile = "1,1,.04,.06,160000,1,1,100000,304000,1120,210000000,235000,3,\" \"\r\n";
// The same as a design problem of ratio 1.5, Nst 2.5.
const char* const kDesignFile = "2,1,0,1.5,160000,1,1,100000,304000,1120,210000000,235000,2.5\r\n";
// Type A, 3 m, σp 200 MPa; rectangle 40 x 60 mm.
const char* const kCriticalFile = "2,3,210000000,304000,1120,200000,235000,1,.04,.06,0,0\r\n";

// Each case resets Module3 and ends with UnloadAll, so no form, dialog or stored value carries
// over from one case to the next.
class EnteredProblemTest : public testing::LoadFormTest {
 protected:
  // The work form of the task (0 critical force, 1 check, 2 design) with its
  // problem file opened: everything entered.
  WorkForm& OpenProblem(int task) {
    // The message list is cleared first, so a failed assert's LastPrompt shows only what opening
    // the problem said.
    services.boxes.clear();
    if (task == 0) {
      ljl_form& f = OpenIn(forms::ljl_form, 0);
      // The critical-force form opens its file through open_com with the path queued for the file
      // dialog; the check and design forms go through OpenWritten.
      WriteFile(Scratch("p.sd1"), kCriticalFile);
      services.dialog_paths.push_back(Scratch("p.sd1"));
      f.open_com->Press();
      return f;
    }
    // The check and design forms share LoadWorkForm, so the slot for the task is cast to that
    // base.
    LoadWorkForm& f = task == 1 ? static_cast<LoadWorkForm&>(OpenIn(forms::wd_form, 1))
                                : static_cast<LoadWorkForm&>(OpenIn(forms::SJ_form, 2));
    OpenWritten(f, task == 1 ? "p.sd2" : "p.sd3", task == 1 ? kCheckFile : kDesignFile);
    return f;
  }
  static mat_form& OpenMaterial(WorkForm& f) {
    f.mat_com->Press();
    return forms::mat_form.Get();
  }
  static std::vector<std::string> Boxes(mat_form& d) {
    std::vector<std::string> texts;
    // The six boxes are read in the order E, a, b, σp or [σ], σs, Nst.
    for (int i = 0; i < 6; ++i) texts.push_back(d.val_text(i)->Text());
    return texts;
  }
  // The material as the task's solver takes it (σs: the single of the
  // critical-force task, the double value of the other two).
  static std::vector<double> Material() {
    const ColumnProblem& p = Module3;
    // CalcMode 0 reads the single YieldStress; the other modes read YieldStressValue through Num.
    const double yield = p.CalcMode == 0 ? p.YieldStress : Num(p.YieldStressValue);
    return {Num(p.ElasticModulus), Num(p.LineConstantA), Num(p.LineConstantB), Num(p.StressLimit), yield, p.Nst};
  }
};

TEST_F(EnteredProblemTest, TheMaterialDialogShowsTheEnteredMaterial) {
  // In the critical-force case, Nst shows 0 because that task takes no Nst. The other values show
  // the file's kN/m² in the dialog's units; for example, 210000000 shows as 210 and 1120 shows as
  // 1.12.
  struct Case {
    const char* what;
    int task;
    std::vector<std::string> boxes;  // E, a, b, σp or [σ], σs, Nst
  } cases[] = {
      {"critical-force file", 0, {" 210", " 304", " 1.12", " 200", " 235", " 0"}},
      {"check file", 1, {" 210", " 304", " 1.12", " 160", " 235", " 3"}},
      {"design file", 2, {" 210", " 304", " 1.12", " 160", " 235", " 2.5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Module3 = ColumnProblem{};
    // AppDir is set again because the reset above clears it along with the rest of the problem.
    Module3.AppDir = DVQ11_DIR;
    WorkForm& f = OpenProblem(c.task);
    ASSERT_TRUE(Module3.MaterialEntered) << services.LastPrompt();
    const std::vector<double> before = Material();
    mat_form& d = OpenMaterial(f);
    EXPECT_EQ(Boxes(d), c.boxes);
    EXPECT_EQ(d.mat_combo->Text(), "缺省");
    d.verify_com->Press();
    EXPECT_FALSE(d.Visible());
    const std::vector<double> after = Material();
    // Confirming the reopened dialog unchanged must leave each material field exactly as the
    // solver took it.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_DOUBLE_EQ(after[i], before[i]) << "field " << i;

    // A material typed and confirmed comes back as the presets write it.
    mat_form& again = OpenMaterial(f);
    // After a preset is chosen and Nst is edited, the reopened dialog must show the preset's
    // values in its own written form, such as " .19", with the typed Nst.
    ChooseRow(*again.mat_combo, "松木");
    again.val_text(5)->SetText("2");
    again.verify_com->Press();
    EXPECT_EQ(Boxes(OpenMaterial(f)), (std::vector<std::string>{" 7.5", " 28.7", " .19", " 28", " 42", " 2"}));
    // The dialog left open by the last OpenMaterial is cancelled before the forms are unloaded.
    forms::mat_form->cancel_com->Press();
    platform::testing::UnloadAll();
  }
}

TEST_F(EnteredProblemTest, TheMaterialDialogRefusesWhatTheSolversCannotTake) {
  // 47 nines is about 1e47, beyond single range.
  const std::string digits47(47, '9');
  // The expected prompts follow from each box's unit factor and single range. E is scaled by 1e6,
  // so 1e-52 becomes 1e-46 and vanishes, while 1e33 becomes 1e39 and is too large. σs is scaled by
  // 1000, so 4e35 becomes 4e38, above the single maximum of about 3.4e38, while b at 3e35 becomes
  // 3e38 and fits. For Nst, "0.999999999" rounds to 1 as a single and passes, but "0.99999" stays
  // below 1.
  struct Case {
    const char* what;
    int task;
    int box;  // the box typed into, after Q235 and Nst 3
    std::string typed;
    const char* prompt;  // "" when stored
  } cases[] = {
      {"check, Nst 0", 1, 5, "0", kNstRefused},
      {"check, Nst negative", 1, 5, "-1", kNstRefused},
      {"check, Nst not a number", 1, 5, "abc", kNstRefused},
      {"design, Nst 0", 2, 5, "0", kNstRefused},
      // Tested as stored: a single of 0.
      {"check, Nst vanishing in a single", 1, 5, "1e-50", kNstRefused},
      {"design, Nst vanishing in a single", 2, 5, "1e-46", kNstRefused},
      {"check, Nst 0.5", 1, 5, "0.5", kNstRefused},
      {"design, Nst 0.5", 2, 5, ".5", kNstRefused},
      {"check, Nst stored as 1.4e-45", 1, 5, "1e-45", kNstRefused},
      {"design, Nst stored as 1.4e-45", 2, 5, "1e-45", kNstRefused},
      {"design, Nst just below 1 as stored", 2, 5, "0.99999", kNstRefused},
      {"check, Nst 1", 1, 5, "1", ""},
      {"design, Nst that is 1 as stored", 2, 5, "0.999999999", ""},
      {"E vanishing as the single the solvers take", 1, 0, "1e-52", "数值太大！"},
      {"a vanishing in kN/m²", 0, 1, "1e-49", "数值太大！"},
      {"σs vanishing in kN/m²", 2, 4, "-1e-50", "数值太大！"},
      {"[σ] small but kept in kN/m²", 1, 3, "1e-40", ""},
      {"check, Nst 2", 1, 5, "2", ""},
      {"critical force, hidden Nst 0", 0, 5, "0", ""},
      {"E beyond single precision in kN/m²", 1, 0, "1e33", "数值太大！"},
      {"a of 47 digits", 0, 1, digits47, "数值太大！"},
      {"σs too large as kN/m²", 2, 4, "4e35", "数值太大！"},
      {"Nst too large", 1, 5, "1e39", "数值太大！"},
      {"b beyond any number", 1, 2, "1e400", "数值太大！"},
      {"b at the edge", 1, 2, "3e35", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Module3 = ColumnProblem{};
    WorkForm& f = c.task == 0   ? static_cast<WorkForm&>(OpenIn(forms::ljl_form, 0))
                  : c.task == 1 ? static_cast<WorkForm&>(OpenIn(forms::wd_form, 1))
                                : static_cast<WorkForm&>(OpenIn(forms::SJ_form, 2));
    mat_form& d = OpenMaterial(f);
    ChooseRow(*d.mat_combo, "Q235钢");
    // Nst is set to 3 first, so that a case about another box is not refused for Nst.
    d.val_text(5)->SetText("3");
    d.val_text(c.box)->SetText(c.typed);
    // The message list is cleared just before the press, so only verify's messages are counted.
    services.boxes.clear();
    d.verify_com->Press();
    // An empty prompt means the value is expected to be stored.
    if (!*c.prompt) {
      EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
      EXPECT_TRUE(Module3.MaterialEntered);
      EXPECT_FALSE(d.Visible());
    } else {
      ASSERT_EQ(services.boxes.size(), 1u);
      EXPECT_EQ(services.boxes[0].prompt, c.prompt);
      EXPECT_EQ(services.boxes[0].buttons, platform::vbInformation);
      EXPECT_EQ(services.boxes[0].title, "");
      // On refusal, nothing is stored and the dialog stays open over a disabled work form. Focus
      // goes back to the refused box with its whole text selected for retyping.
      EXPECT_FALSE(Module3.MaterialEntered) << "nothing stored";
      EXPECT_FALSE(Module3.ElasticModulus.has_value());
      EXPECT_TRUE(d.Visible()) << "the dialog stays open";
      EXPECT_FALSE(f.Enabled());
      platform::TextBox& box = *d.val_text(c.box);
      EXPECT_TRUE(box.HasFocus());
      EXPECT_EQ(box.SelStart(), 0);
      EXPECT_EQ(box.SelLength(), static_cast<int>(c.typed.size())) << "the whole text selected";
    }
    platform::testing::UnloadAll();
  }
}

// A check from an opened problem keeps its Nst through the material dialog,
// and a large load is then found unstable.
TEST_F(EnteredProblemTest, AnOpenedCheckKeepsItsNstThroughAPreset) {
  // Opening the check file stores Nst 3, and choosing a preset afterwards must not replace it.
  wd_form& f = static_cast<wd_form&>(OpenProblem(1));
  mat_form& d = OpenMaterial(f);
  ChooseRow(*d.mat_combo, "Q235钢");
  d.verify_com->Press();
  EXPECT_EQ(Module3.Nst, 3.0f);
  // A 1500 load, far above the file's 100, must bring NwCheck below the required 3 and show
  // kUnstable.
  Load(f, "1500");
  services.boxes.clear();
  f.cal_com->Press();
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_LT(Module3.NwCheck, 3.0f);
  EXPECT_EQ(f.warn_lab2->Caption(), wd_form::kUnstable);
}

TEST_F(EnteredProblemTest, ASectionChosenButNotSizedIsNotCalculated) {
  struct Case {
    const char* what;
    int task;
    // steps runs after the file has opened, so each case starts from an entered section and either
    // leaves it entered or unsets it.
    std::function<void(WorkForm&)> steps;
    const char* prompt;  // what the calculate button says; "" when it calculates
  } cases[] = {
      {"check: I-beam picker closed without OK", 1,
       [](WorkForm& f) {
         Section(f, 0);
         Enter(f, *f.b_text, "40");
         Enter(f, *f.w_text, "5000");
         // Choosing the I-beam row opens the picker; unloading the picker without OK leaves the
         // section unentered, even though rectangle sizes were typed before.
         Section(f, 2);
         forms::I_form.Unload();
       },
       kIncomplete},
      {"check: I-beam picked", 1,
       [](WorkForm& f) {
         Section(f, 2);
         forms::I_form->v_com->Press();
       },
       ""},
      {"check: circle panel closed without a diameter", 1,
       [](WorkForm& f) {
         Section(f, 1);
         f.sep_com->Press();
       },
       kIncomplete},
      {"check: rectangle width only, panel closed", 1,
       [](WorkForm& f) {
         Section(f, 0);
         Enter(f, *f.b_text, "40");
         f.sep_com->Press();
       },
       kIncomplete},
      {"check: rectangle width twice", 1,
       [](WorkForm& f) {
         Section(f, 0);
         Enter(f, *f.b_text, "40");
         // Entering the width again starts the sizes over, so the height is still missing.
         f.b_text->SetFocus();
         Enter(f, *f.b_text, "50");
       },
       kIncomplete},
      {"check: Esc after a new width gives the file's section back", 1,
       [](WorkForm& f) {
         Section(f, 0);
         Enter(f, *f.b_text, "20");
         // Esc gives back the file's 40 x 60 mm rectangle, stored in metres.
         Esc(f, *f.w_text);
         EXPECT_EQ(Module3.Dim1, 0.04f);
         EXPECT_EQ(Module3.Dim2, 0.06f);
       },
       ""},
      {"check: Esc after the picker's OK and a rectangle click keeps the I-beam", 1,
       [](WorkForm& f) {
         Section(f, 2);
         forms::I_form->v_com->Press();
         Section(f, 0);
         Esc(f, *f.b_text);
         // The picker's OK stores the shown row, here index 1 in Dim2. A later rectangle click
         // followed by Esc keeps that I-beam.
         EXPECT_EQ(Num(Module3.SectionType), 3.0);
         EXPECT_EQ(Module3.Dim2, 1.0f);
       },
       ""},
      {"critical force: tube outer only", 0,
       [](WorkForm& f) {
         Section(f, 2);
         Enter(f, *f.b_text, "50");
         // A tube needs both diameters; closing the panel after the outer one leaves it unentered.
         f.sep_com->Press();
       },
       kIncomplete},
      {"critical force: tube outer and inner", 0,
       [](WorkForm& f) {
         Section(f, 2);
         Enter(f, *f.b_text, "50");
         Enter(f, *f.w_text, "30");
       },
       ""},
      {"design: rectangle list closed before a ratio", 2,
       [](WorkForm& f) {
         Section(f, 0);
         f.sep_com->Press();
       },
       kIncomplete},
      {"design: Esc in the ratio box gives the file's rectangle back", 2,
       [](WorkForm& f) {
         Section(f, 0);
         Esc(f, *f.w_text);
       },
       ""},
      {"design: circle entered at once", 2, [](WorkForm& f) { Section(f, 1); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Module3 = ColumnProblem{};
    Module3.AppDir = DVQ11_DIR;
    WorkForm& f = OpenProblem(c.task);
    // Each case must start from a section the file fully entered.
    ASSERT_TRUE(Module3.SectionEntered) << services.LastPrompt();
    c.steps(f);
    services.boxes.clear();
    f.cal_com->Press();
    if (*c.prompt) {
      ASSERT_EQ(services.boxes.size(), 1u);
      EXPECT_EQ(services.boxes[0].prompt, c.prompt);
    } else {
      EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    }
    platform::testing::UnloadAll();
  }
}

}  // namespace
}  // namespace column
