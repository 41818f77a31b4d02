// Every form of the program at 1024 x 768, in each state that brings other
// captions on view, saved as a picture; no caption may be shown in part.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/qt/testing.h"
#include "topics/fatigue/errcode.h"
#include "topics/fatigue/kr40_form.h"
#include "topics/fatigue/test_support.h"

namespace fatigue {
namespace {

using testing::Enter;
using testing::FatigueTest;
using testing::ShownForm;

// The lines of CutCaptions(form) that are faults.
std::string CutLines(platform::Form& form) {
  // The surface list drops over the button below its own while it is open.
  std::string covered;
  if (auto* f = dynamic_cast<FatigueWorkForm*>(&form); f && f->pl_List1->Visible())
    covered = "button \"" + f->ben_com->Caption() + "\": text under QListWidget";
  std::string cut;
  for (const std::string& line : platform::testing::CutCaptions(form))
    if (line != covered) cut += line + "\n";
  return cut;
}

// A form on view in one state: `show` brings it there and calls `look` with
// it while it is on view; a modal box is looked at while it waits.
using Look = std::function<void(platform::Form&)>;
struct Screen {
  std::string name;
  std::function<void(const Look&)> show;
};

// Each task's form by its name, with its worked problem.
struct WorkForm {
  Task task;
  const char* name;
  testing::Worked problem;
};
constexpr WorkForm kWorkForms[] = {{Task::Bending, "ljl_form", testing::kBendingReversed},
                                   {Task::Torsion, "tu_form", testing::kTorsionReversed},
                                   {Task::Both, "wd_form", testing::kBothReversed}};

// A work form's state: what brings it there from the form just shown
// (nothing: the form as it opens).
struct WorkState {
  const char* name;
  std::function<void(FatigueWorkForm&, const WorkForm&)> bring;
};

std::vector<Screen> Screens() {
  std::vector<Screen> screens;
  screens.push_back({"kr40_form", [](const Look& look) {
                       kr40_form& f = forms::kr40_form.Get();
                       f.Show();
                       look(f);
                     }});

  auto entered = [](FatigueWorkForm& f, const WorkForm& w) {
    Enter(f, w.problem);
    f.RedrawEntered();
  };
  auto panel = [entered](platform::CommandButton* FatigueWorkForm::*button) {
    return [entered, button](FatigueWorkForm& f, const WorkForm& w) {
      entered(f, w);
      (f.*button)->Press();
    };
  };
  const WorkState states[] = {
      {"opened", nullptr},
      {"sizes_panel", panel(&FatigueWorkForm::typ_com)},
      {"fillet_panel", panel(&FatigueWorkForm::ral_com)},
      {"material_panel", panel(&FatigueWorkForm::mat_com)},
      {"surface_list", panel(&FatigueWorkForm::saf_com)},
      {"loads_panel", panel(&FatigueWorkForm::ben_com)},
      {"torques_panel", panel(&FatigueWorkForm::tu_com)},
      {"known_data", entered},
      {"results", [entered](FatigueWorkForm& f, const WorkForm& w) {
         entered(f, w);
         f.cal_com->Press();
       }},
  };
  for (const WorkForm& w : kWorkForms) {
    for (const WorkState& s : states) {
      // Only the both form has a torque panel of its own.
      if (std::string(s.name) == "torques_panel" && w.task != Task::Both) continue;
      screens.push_back({std::string(w.name) + "_" + s.name, [w, s](const Look& look) {
                           FatigueWorkForm& f = ShownForm(w.task);
                           if (s.bring) s.bring(f, w);
                           look(f);
                           f.back_com->Press();
                           forms::kr40_form.Unload();
                         }});
    }
  }

  // The two boxes with their longest messages.
  struct Box {
    const char* name;
    void (*show)(const std::string&);
    const char* message;
  };
  const Box boxes[] = {
      {"err_input_size", errcode::ShowInputError, "大径应大于小径！"},
      {"err_input_material", errcode::ShowInputError, "弯曲持久极限应小于屈服强度！"},
      {"err_input_torque", errcode::ShowInputError, "大扭矩应大于小扭矩！！"},
      {"err_input_too_large", errcode::ShowInputError, "数值太大！"},
      {"err_operate_sizes_first", errcode::ShowOperateError, "请先输入轴的尺寸"},
      {"err_operate_all_data", errcode::ShowOperateError, "请输入所有数据！"},
  };
  for (const Box& b : boxes) {
    screens.push_back({b.name, [b](const Look&) { b.show(b.message); }});
  }
  return screens;
}

using FormPicturesTest = FatigueTest;

TEST_F(FormPicturesTest, EveryFormInEachStateShowsEveryCaptionWhole) {
  services.on_do_events = [] {};
  for (const Screen& screen : Screens()) {
    const std::string name = "dvq12_" + screen.name;
    SCOPED_TRACE(name);
    int looked = 0;
    const Look look = [&](platform::Form& form) {
      ++looked;
      testing::SavePicture(form, name + ".png");
      const std::string cut = CutLines(form);
      EXPECT_TRUE(cut.empty()) << name << " cuts:\n" << cut;
    };
    services.on_modal = [&](platform::Form& box) {
      look(box);
      platform::Unload(box);
    };
    screen.show(look);
    EXPECT_EQ(looked, 1) << "one form on view";
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  }
}

}  // namespace
}  // namespace fatigue
