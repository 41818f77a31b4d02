// A check's verdict and a design's results are on view only beside the
// problem they were computed for, and neither is computed from a required
// stability safety factor below 1.
#include <gtest/gtest.h>

#include <filesystem>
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

// The critical-force task's material (its hidden Nst box holds 0) carried
// into a check or design problem is no material of that problem: it is
// neither calculated nor saved until the problem's own is entered.
TEST_F(ResultsOnViewTest, TheCriticalForceTasksMaterialIsNeitherCalculatedNorSavedInACheckOrDesign) {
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
    for (platform::CommandButton* button : {f.cal_com, f.sav_com}) {
      services.boxes.clear();
      services.dialog_paths.assign({path});
      button->Press();
      ASSERT_EQ(services.boxes.size(), 1u);
      EXPECT_EQ(services.boxes[0].prompt, "请输入全部数据！");
      EXPECT_EQ(services.boxes[0].title, "运行错误");
      EXPECT_FALSE(std::filesystem::exists(path));
      EXPECT_FALSE(ResultsOnView(f, task));
    }

    Material(f, Q235("2"));
    services.boxes.clear();
    services.dialog_paths.assign({path});
    f.sav_com->Press();
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    Fresh();
    LoadWorkForm& g = task == 1 ? static_cast<LoadWorkForm&>(OpenIn(forms::wd_form, 1))
                                : static_cast<LoadWorkForm&>(OpenIn(forms::SJ_form, 2));
    services.dialog_paths.push_back(path);
    g.open_com->Press();
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(Module3.Nst, 2.0f);
    g.cal_com->Press();
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_TRUE(ResultsOnView(g, task));
  }
}

// An Nst below 1 in the problem (0, or one above zero as stored): with
// 1500 kN on Q235, type B, 2000 mm, 40 x 60 mm (σ 625 MPa, Nw 0.11) no
// verdict may come from it.
TEST_F(ResultsOnViewTest, AnNstBelowOneIsRefusedBeforeAnythingIsDrawn) {
  struct Case {
    int task;
    float nst;
  } cases[] = {{1, 0}, {1, 0.5f}, {1, 1e-45f}, {2, 0}, {2, 0.5f}, {2, 1e-45f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.task == 1 ? "check, Nst " : "design, Nst ") << c.nst);
    Fresh();
    LoadWorkForm& f = c.task == 1 ? static_cast<LoadWorkForm&>(OpenIn(forms::wd_form, 1))
                                  : static_cast<LoadWorkForm&>(OpenIn(forms::SJ_form, 2));
    Support(f, 1, "2000");
    Section(f, 0);
    if (c.task == 1) Enter(f, *f.b_text, "40");
    Enter(f, *f.w_text, c.task == 1 ? "60" : "1.5");
    Material(f, Q235("2"));
    Load(f, "1500");
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    Module3.Nst = c.nst;
    services.boxes.clear();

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

// KR81 takes no length, coefficient, size or load that is not above zero:
// set in the problem (not by an entry or a file, which refuse them), it is a
// failed calculation, before anything is computed, and no result is painted.
TEST_F(ResultsOnViewTest, ALengthCoefficientSizeOrLoadNotAboveZeroIsAFailedCalculation) {
  struct Case {
    int task;
    const char* what;
    void (*spoil)();
  } cases[] = {
      {1, "length 0", [] { Module3.ColumnLength = 0; }},
      {1, "length -2500 mm", [] { Module3.ColumnLength = -2.5f; }},
      {1, "μ 0", [] { Module3.LengthCoefficient = 0; }},
      {1, "μ -1", [] { Module3.LengthCoefficient = -1; }},
      {1, "no μ", [] { Module3.LengthCoefficient.reset(); }},
      {1, "width -40 mm", [] { Module3.Dim1 = -0.04f; }},
      {1, "height 0", [] { Module3.Dim2 = 0; }},
      {1, "-40 x -60 mm", [] { Module3.Dim1 = -0.04f, Module3.Dim2 = -0.06f; }},
      {1, "a circle of -80 mm",
       [] {
         Module3.SectionType = 2;
         Module3.Dim1 = 0;
         Module3.Dim2 = -0.08f;
       }},
      {1, "load 0", [] { Module3.AxialLoad = 0; }},
      {1, "load -400 kN", [] { Module3.AxialLoad = -400000; }},
      {2, "length 0", [] { Module3.ColumnLength = 0; }},
      {2, "length -1500 mm", [] { Module3.ColumnLength = -1.5f; }},
      {2, "μ 0", [] { Module3.LengthCoefficient = 0; }},
      {2, "μ -0.7", [] { Module3.LengthCoefficient = -0.7; }},
      {2, "ratio 0", [] { SJ_form::file_dim2 = 0; }},
      {2, "ratio -2", [] { SJ_form::file_dim2 = -2; }},
      {2, "load 0", [] { Module3.AxialLoad = 0; }},
      {2, "load -800 kN", [] { Module3.AxialLoad = -800000; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.task == 1 ? "check, " : "design, ") + c.what);
    Fresh();
    LoadWorkForm& f = Problem(c.task);
    f.cal_com->Press();
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    ASSERT_TRUE(ResultsOnView(f, c.task));
    c.spoil();
    Module3.WorkingStress = -1;
    Module3.NwCheck = -1;
    services.boxes.clear();
    f.cal_com->Press();
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, kCalcError);
    EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    EXPECT_EQ(Module3.WorkingStress, -1.0f) << "nothing computed";
    EXPECT_EQ(Module3.NwCheck, -1.0f);
    EXPECT_FALSE(ResultsOnView(f, c.task)) << "nothing painted";
  }
}

}  // namespace
}  // namespace column
