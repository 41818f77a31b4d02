// Every form of the program at 1024 x 768, in each state that brings other
// captions on view, saved as a picture; no caption may be shown in part.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "topics/beam/beam_rules.h"
#include "topics/beam/load_table.h"
#include "topics/beam/test_support.h"
#include "topics/beam/title_form.h"

namespace beam {
namespace {

using testing::BeamFormTest;

// The lines of CutCaptions(form) that are faults: a list drops over the
// margin buttons below its own while it is open.
std::string CutLines(platform::Form& form) {
  // Only these lines are excused: one per margin button that is disabled while the type list or
  // the task list is visible, worded to match CutCaptions' line exactly.
  std::vector<std::string> covered;
  if (auto* f = dynamic_cast<BeamWorkForm*>(&form)) {
    for (platform::CommandButton* b : f->margin_com)
      if ((f->typ_list->Visible() || f->task_list->Visible()) && !b->Enabled())
        covered.push_back("button \"" + b->Caption() + "\": text under QListWidget");
  }
  std::string cut;
  // Every other CutCaptions line is kept, one per line, so an empty string means no caption is
  // cut.
  for (const std::string& line : platform::testing::CutCaptions(form))
    if (std::find(covered.begin(), covered.end(), line) == covered.end()) cut += line + "\n";
  return cut;
}

// A state of the work form: what brings it there from the form as it opens.
struct WorkState {
  // Used both in the picture's file name and in the trace of a failing check.
  const char* name;
  // Run on the freshly loaded work form; null leaves the form as it opens.
  std::function<void(BeamWorkForm&)> bring;
};

// Loads the task's example problem, lets the form take it in through ProblemChanged, then presses
// cal_com so the results are calculated and painted.
void Solved(BeamWorkForm& f, int task) {
  f.problem = TaskExample(task);
  f.ProblemChanged();
  f.cal_com->Press();
}

std::vector<WorkState> States() {
  // Wraps a step so that it runs on the task's example problem; the step comes after
  // ProblemChanged, so the panels it opens see the new problem.
  const auto with = [](int task, std::function<void(BeamWorkForm&)> then) {
    return [task, then](BeamWorkForm& f) {
      f.problem = TaskExample(task);
      f.ProblemChanged();
      then(f);
    };
  };
  // The first state has no bring, and the loop below skips a null function.
  return {
      {"opened", nullptr},
      {"type_list", [](BeamWorkForm& f) { f.typ_com->Press(); }},
      {"lengths_panel", with(kAllowedLoad, [](BeamWorkForm& f) { f.len_com->Press(); })},
      {"load_panel", [](BeamWorkForm& f) { f.load_com->Press(); }},
      {"load_panel_distributed", [](BeamWorkForm& f) {
         f.load_com->Press();
         f.Loads->next_com->Press();
       }},
      {"load_panel_new", [](BeamWorkForm& f) {
         f.load_com->Press();
         f.Loads->new_com->Press();
       }},
      {"load_table", [](BeamWorkForm& f) {
         f.load_com->Press();
         f.Loads->rec_com->Press();
       }},
      {"task_list", [](BeamWorkForm& f) { f.task_com->Press(); }},
      {"section_panel", [](BeamWorkForm& f) { f.sec_com->Press(); }},
      {"section_panel_ibeam", with(kCheck, [](BeamWorkForm& f) {
         f.sec_com->Press();
         // The combo's list index is the kind constant minus one.
         f.kind_combo->SetListIndex(kIBeam - 1);
       })},
      {"section_panel_tee", with(kAllowedLoad, [](BeamWorkForm& f) { f.sec_com->Press(); })},
      {"section_panel_design", with(kDesign, [](BeamWorkForm& f) {
         f.sec_com->Press();
         f.kind_combo->SetListIndex(kBoxSection - 1);
       })},
      {"stresses_panel", [](BeamWorkForm& f) { f.sig_com->Press(); }},
      {"check_results", [](BeamWorkForm& f) { Solved(f, kCheck); }},
      {"design_results", [](BeamWorkForm& f) { Solved(f, kDesign); }},
      {"allowed_load_results", [](BeamWorkForm& f) { Solved(f, kAllowedLoad); }},
      {"ninety_loads", [](BeamWorkForm& f) {
         // Ninety loads on the grid fill the load panel and the load table far past their usual
         // counts.
         f.problem = testing::NinetyLoads(testing::OnTheGrid);
         f.ProblemChanged();
       }},
      {"ninety_loads_table", [](BeamWorkForm& f) {
         f.problem = testing::NinetyLoads(testing::OnTheGrid);
         f.ProblemChanged();
         f.load_com->Press();
         f.Loads->rec_com->Press();
       }},
      {"ninety_loads_results", [](BeamWorkForm& f) {
         f.problem = testing::NinetyLoads(testing::OnTheGrid);
         // The task is set before ProblemChanged so that the ninety-load problem is calculated as
         // an allowed-load task.
         f.problem.task = kAllowedLoad;
         f.ProblemChanged();
         f.cal_com->Press();
       }},
      {"report", [](BeamWorkForm& f) {
         Solved(f, kCheck);
         f.rep_com->Press();
       }},
  };
}

using FormPicturesTest = BeamFormTest;

// The title form is checked once, then each WorkState on a work form that has just been loaded.
TEST_F(FormPicturesTest, EveryFormInEachStateShowsEveryCaptionWhole) {
  {
    SCOPED_TRACE("title_form");
    title_form& t = forms::title_form.Get();
    t.Show();
    SavePicture(t, "dvq2_title_form.png");
    const std::string cut = CutLines(t);
    EXPECT_TRUE(cut.empty()) << cut;
    // Unloading lets the next reference to forms::title_form load a fresh form.
    forms::title_form.Unload();
  }
  for (const WorkState& s : States()) {
    const std::string name = std::string("dvq2_work_form_") + s.name;
    SCOPED_TRACE(name);
    BeamWorkForm& f = WorkForm();
    if (s.bring) s.bring(f);
    // No message box may be raised on the way to a state; if one was, the last prompt is printed.
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    SavePicture(f, name + ".png");
    const std::string cut = CutLines(f);
    EXPECT_TRUE(cut.empty()) << name << " cuts:\n" << cut;
    // The form is unloaded after each state, and the recorded boxes are cleared, so that no state
    // inherits the previous one's form or message boxes.
    forms::work_form.Unload();
    services.boxes.clear();
  }
}

}  // namespace
}  // namespace beam
