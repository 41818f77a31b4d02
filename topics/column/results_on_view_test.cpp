// A check's verdict and a design's results are on view only beside the
// problem they were computed for, and neither is computed from a required
// stability safety factor below 1.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/qt/services.h"
#include "topics/column/i_form.h"
#include "topics/column/ljl_form.h"
#include "topics/column/load_form_test_support.h"
#include "topics/column/wd_form.h"

namespace column {
namespace {

const char* const kNstRefused = "许用稳定安全因数应不小于1！";
const char* const kCalcError = "计算错误，确认数据是否正确。";

class ResultsOnViewTest : public testing::LoadFormTest {
 protected:
  // The check (`task` 1) or design (2) problem with Nst 3 and 100 kN.
  static LoadWorkForm& Problem(int task) { return RectangleProblem(task, "3", "100"); }
  // Whether the results of a calculation are on view: the verdict (check)
  // or the designed sizes (design), the σ labels, the painted result panel.
  static bool ResultsOnView(LoadWorkForm& f, int task) {
    const bool shown = task == 1 ? forms::wd_form->warn_lab->Visible() || forms::wd_form->warn_lab2->Visible() ||
                                       forms::wd_form->warn_time->Enabled()
                                 : forms::SJ_form->draw_time->Enabled();
    return shown || f.sig_lab3->Visible() || f.sig_lab4->Visible() ||
           Shows(*f.pic2, task == 1 ? "校 核 结 果" : "设 计 结 果");
  }
};

// The way the file arises: the critical-force task's material
// (its hidden Nst box holds 0) carried into a check or design problem that
// is saved without a material of its own.
TEST_F(ResultsOnViewTest, AStoredNstOfZeroOpensAndIsRefusedBeforeAnythingIsDrawn) {
  for (int task : {1, 2}) {
    SCOPED_TRACE(task == 1 ? "check" : "design");
    Fresh();
    ljl_form& c = OpenIn(forms::ljl_form, 0);
    c.mat_com->Press();
    ChooseRow(*forms::mat_form->mat_combo, "Q235钢");
    forms::mat_form->verify_com->Press();
    ASSERT_TRUE(Module3.MaterialEntered);
    ASSERT_EQ(Module3.Nst, 0.0f);
    c.back_com->Press();
    platform::DestroyUnloadedForms();

    LoadWorkForm& f = task == 1 ? static_cast<LoadWorkForm&>(OpenIn(forms::wd_form, 1))
                                : static_cast<LoadWorkForm&>(OpenIn(forms::SJ_form, 2));
    Support(f, 1, "1000");
    Section(f, task == 1 ? 1 : 0);
    Enter(f, task == 1 ? *f.b_text : *f.w_text, task == 1 ? "40" : "2");
    Load(f, "100");
    const std::string path = Scratch(task == 1 ? "nst0.sd2" : "nst0.sd3");
    services.dialog_paths.push_back(path);
    f.sav_com->Press();
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();

    Fresh();
    LoadWorkForm& g = task == 1 ? static_cast<LoadWorkForm&>(OpenIn(forms::wd_form, 1))
                                : static_cast<LoadWorkForm&>(OpenIn(forms::SJ_form, 2));
    services.dialog_paths.push_back(path);
    g.open_com->Press();
    ASSERT_TRUE(services.boxes.empty()) << "the file opens: " << services.LastPrompt();
    EXPECT_EQ(g.open_com->Caption(), "关闭(&C)");
    EXPECT_EQ(Module3.Nst, 0.0f);
    EXPECT_TRUE(Module3.MaterialEntered);

    g.pic2->ClearDrawLog();
    Module3.WorkingStress = -1;
    g.cal_com->Press();
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, kNstRefused);
    EXPECT_EQ(services.boxes[0].buttons, platform::vbInformation);
    EXPECT_EQ(services.boxes[0].title, "");
    EXPECT_TRUE(g.pic2->draw_log.empty()) << "nothing drawn";
    EXPECT_EQ(Module3.WorkingStress, -1.0f) << "nothing computed";
    EXPECT_FALSE(ResultsOnView(g, task));

    // The material is corrected in the dialog, which shows the file's Nst.
    g.mat_com->Press();
    mat_form& d = forms::mat_form.Get();
    EXPECT_EQ(d.val_text(5)->Text(), " 0");
    d.val_text(5)->SetText("2");
    d.verify_com->Press();
    services.boxes.clear();
    g.cal_com->Press();
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_TRUE(ResultsOnView(g, task));
  }
}

// A file may hold an Nst below 1 that is above zero as stored: with 1500 kN
// on Q235, type B, 2000 mm, 40 x 60 mm (σ 625 MPa, Nw 0.11) no verdict may
// come from it.
TEST_F(ResultsOnViewTest, AStoredNstBelowOneOpensAndIsRefusedBeforeAnythingIsDrawn) {
  struct Case {
    int task;
    const char* nst;
  } cases[] = {{1, "0.5"}, {1, "1E-45"}, {2, "0.5"}, {2, "1E-45"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.task == 1 ? "check, Nst " : "design, Nst ") + c.nst);
    Fresh();
    LoadWorkForm& f = c.task == 1 ? static_cast<LoadWorkForm&>(OpenIn(forms::wd_form, 1))
                                  : static_cast<LoadWorkForm&>(OpenIn(forms::SJ_form, 2));
    const std::string material = std::string("160000,1,2,1500000,304000,1120,210000000,235000,") + c.nst;
    if (c.task == 1)
      OpenWritten(f, "low.sd2", "1,1,.04,.06," + material + ",\" \"\r\n");
    else
      OpenWritten(f, "low.sd3", "2,1,0,1.5," + material + "\r\n");
    ASSERT_TRUE(services.boxes.empty()) << "the file opens: " << services.LastPrompt();
    ASSERT_GT(Module3.Nst, 0.0f);
    ASSERT_LT(Module3.Nst, 1.0f);

    f.pic2->ClearDrawLog();
    Module3.WorkingStress = -1;
    f.cal_com->Press();
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, kNstRefused);
    EXPECT_TRUE(f.pic2->draw_log.empty()) << "nothing drawn";
    EXPECT_EQ(Module3.WorkingStress, -1.0f) << "nothing computed";
    EXPECT_FALSE(ResultsOnView(f, c.task));

    // The material is corrected in the dialog; Nst 1 is enough to calculate.
    f.mat_com->Press();
    mat_form& d = forms::mat_form.Get();
    d.val_text(5)->SetText("1");
    d.verify_com->Press();
    services.boxes.clear();
    f.cal_com->Press();
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_TRUE(ResultsOnView(f, c.task));
    if (c.task == 1) {
      EXPECT_NEAR(Module3.NwCheck, 0.1105, 1e-4);
      EXPECT_EQ(forms::wd_form->warn_lab2->Caption(), wd_form::kUnstable);
    }
  }
}

TEST_F(ResultsOnViewTest, ResultsGoWithEveryChangeOfTheProblemAndWithAFailedCalculation) {
  struct Case {
    const char* what;
    std::function<void(LoadWorkForm&)> change;
    const char* prompt;  // what the change says, if anything
    bool stay;           // the results belong to the problem still
  } cases[] = {
      {"another load", [](LoadWorkForm& f) { Load(f, "120"); }, "", false},
      {"a load the calculation fails on",
       [](LoadWorkForm& f) {
         Load(f, "3.4e35");
         f.cal_com->Press();
       },
       kCalcError, false},
      {"another section chosen", [](LoadWorkForm& f) { Section(f, 1); }, "", false},
      {"an I-beam picked",
       [](LoadWorkForm& f) {
         Section(f, 2);
         if (forms::I_form.Loaded()) forms::I_form->v_com->Press();
       },
       "", false},
      {"another support type chosen",
       [](LoadWorkForm& f) {
         f.typ_com->Press();
         ClickRow(f, *f.List1, 2);
       },
       "", false},
      {"another length", [](LoadWorkForm& f) { Support(f, 1, "1500"); }, "", false},
      {"another material", [](LoadWorkForm& f) { Material(f, Q235("2.5")); }, "", false},
      {"the material dialog cancelled",
       [](LoadWorkForm& f) {
         f.mat_com->Press();
         forms::mat_form->cancel_com->Press();
       },
       "", true},
      {"a load refused", [](LoadWorkForm& f) { Load(f, "-1"); }, "载荷应大于零！", true},
  };
  for (int task : {1, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(task == 1 ? "check: " : "design: ") + c.what);
      Fresh();
      LoadWorkForm& f = Problem(task);
      f.cal_com->Press();
      ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
      ASSERT_TRUE(ResultsOnView(f, task));
      c.change(f);
      if (*c.prompt) {
        EXPECT_EQ(services.LastPrompt(), c.prompt);
      } else {
        EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
      }
      if (c.stay) {
        EXPECT_TRUE(ResultsOnView(f, task));
      } else {
        EXPECT_FALSE(ResultsOnView(f, task));
      }
    }
  }
}

}  // namespace
}  // namespace column
