// Every form of the program at 1024 x 768 shows its captions whole: the
// title, the three work forms with each panel, list and result on view, the
// material dialog and the I-beam picker. A picture of each is left in the
// picture folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include <QString>
#include <QWidget>

#include "platform/qt/testing.h"
#include "topics/column/i_form.h"
#include "topics/column/ljl_form.h"
#include "topics/column/load_form_test_support.h"
#include "topics/column/wd_form.h"

namespace column {
namespace {

// Lines of CutCaptions that are no caption cut by the program's layout: an
// open support or section list lies over the margin buttons below its own,
// as a drop-down list does.
bool Excused(const std::string& line) {
  return line == "button \"截面类型(+)\": text under QListWidget" ||
         line == "button \"材料参数(+)\": text under QListWidget";
}

class FormCaptionsTest : public testing::LoadFormTest {
 protected:
  static ljl_form& Critical() { return OpenIn(forms::ljl_form, 0); }
  static wd_form& Check() { return OpenIn(forms::wd_form, 1); }
  static SJ_form& Design() { return OpenIn(forms::SJ_form, 2); }

  // A size panel open for the section of List2's `row`.
  static WorkForm& SizePanel(WorkForm& f, int row) {
    Section(f, row);
    return f;
  }
  // The material dialog opened from `f`, Q235 chosen.
  static mat_form& MaterialDialog(WorkForm& f) {
    f.mat_com->Press();
    mat_form& d = forms::mat_form.Get();
    ChooseRow(*d.mat_combo, "Q235钢");
    return d;
  }
  // Type B, 1000 mm, a 40 x 60 mm rectangle, Q235.
  static ljl_form& CriticalProblem() {
    ljl_form& f = Critical();
    Support(f, 1, "1000");
    Section(f, 0);
    Enter(f, *f.b_text, "40");
    Enter(f, *f.w_text, "60");
    MaterialDialog(f).verify_com->Press();
    return f;
  }
  static wd_form& CheckProblem(const std::string& load_kn) {
    return static_cast<wd_form&>(RectangleProblem(1, "3", load_kn));
  }
  static SJ_form& DesignProblem() { return static_cast<SJ_form&>(RectangleProblem(2, "2", "100")); }
  // The problem saved and opened again: open_com turns into "关闭(&C)".
  WorkForm& Reopened(WorkForm& f, const std::string& name) {
    services.dialog_paths.push_back(Scratch(name));
    f.sav_com->Press();
    services.dialog_paths.push_back(Scratch(name));
    f.open_com->Press();
    EXPECT_EQ(f.open_com->Caption(), "关闭(&C)");
    return f;
  }
  // Presses the calculate button; no message expected.
  void Calculate(WorkForm& f) {
    services.boxes.clear();
    f.cal_com->Press();
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  }
};

TEST_F(FormCaptionsTest, EveryFormShowsItsCaptionsWhole) {
  struct State {
    const char* name;
    std::function<QWidget&()> bring;
  } states[] = {
      {"title", []() -> QWidget& { return Shown(forms::kr40_form); }},

      {"critical_force", []() -> QWidget& { return Critical(); }},
      {"critical_force_length_panel",
       []() -> QWidget& {
         ljl_form& f = Critical();
         f.typ_com->Press();
         ClickRow(f, *f.List1, 1);
         return f;
       }},
      {"critical_force_rectangle_panel", []() -> QWidget& { return SizePanel(Critical(), 0); }},
      {"critical_force_circle_panel", []() -> QWidget& { return SizePanel(Critical(), 1); }},
      {"critical_force_tube_panel", []() -> QWidget& { return SizePanel(Critical(), 2); }},
      {"critical_force_triangle_panel", []() -> QWidget& { return SizePanel(Critical(), 3); }},
      {"critical_force_material", []() -> QWidget& { return MaterialDialog(Critical()); }},
      {"critical_force_result",
       [this]() -> QWidget& {
         ljl_form& f = CriticalProblem();
         Calculate(f);
         return f;
       }},
      {"critical_force_opened", [this]() -> QWidget& { return Reopened(CriticalProblem(), "opened.sd1"); }},

      {"check", []() -> QWidget& { return Check(); }},
      {"check_length_panel",
       []() -> QWidget& {
         wd_form& f = Check();
         f.typ_com->Press();
         ClickRow(f, *f.List1, 1);
         return f;
       }},
      {"check_rectangle_panel", []() -> QWidget& { return SizePanel(Check(), 0); }},
      {"check_circle_panel", []() -> QWidget& { return SizePanel(Check(), 1); }},
      {"check_ibeam_list",
       []() -> QWidget& {
         wd_form& f = Check();
         Section(f, 2);
         return f;
       }},
      {"check_ibeam_picker",
       []() -> QWidget& {
         Section(Check(), 2);
         return forms::I_form.Get();
       }},
      {"check_load_panel",
       []() -> QWidget& {
         wd_form& f = Check();
         f.load_com->Press();
         return f;
       }},
      {"check_material", []() -> QWidget& { return MaterialDialog(Check()); }},
      {"check_stable",
       [this]() -> QWidget& {
         wd_form& f = CheckProblem("100");
         Calculate(f);
         EXPECT_EQ(f.warn_lab->Caption(), wd_form::kStable);
         return f;
       }},
      {"check_unstable",
       [this]() -> QWidget& {
         wd_form& f = CheckProblem("300");
         Calculate(f);
         EXPECT_EQ(f.warn_lab->Caption(), wd_form::kUnstable);
         return f;
       }},
      {"check_opened", [this]() -> QWidget& { return Reopened(CheckProblem("100"), "opened.sd2"); }},

      {"design", []() -> QWidget& { return Design(); }},
      {"design_length_panel",
       []() -> QWidget& {
         SJ_form& f = Design();
         f.typ_com->Press();
         ClickRow(f, *f.List1, 1);
         return f;
       }},
      {"design_ratio_panel", []() -> QWidget& { return SizePanel(Design(), 0); }},
      {"design_load_panel",
       []() -> QWidget& {
         SJ_form& f = Design();
         f.load_com->Press();
         return f;
       }},
      {"design_material", []() -> QWidget& { return MaterialDialog(Design()); }},
      {"design_result",
       [this]() -> QWidget& {
         SJ_form& f = DesignProblem();
         Calculate(f);
         while (f.draw_time->Running()) f.draw_time->Tick();
         return f;
       }},
      {"design_opened", [this]() -> QWidget& { return Reopened(DesignProblem(), "opened.sd3"); }},
  };
  const QString folder = QString::fromStdString(platform::testing::PictureFolder());
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    Fresh();
    QWidget& form = s.bring();
    EXPECT_TRUE(platform::testing::SavePng(form, folder + "/dvq11_captions_" + s.name + ".png"));
    std::string cut;
    for (const std::string& line : platform::testing::CutCaptions(form))
      if (!Excused(line)) cut += "\n  " + line;
    EXPECT_TRUE(cut.empty()) << s.name << ":" << cut;
  }
}

}  // namespace
}  // namespace column
