// open_com and sav_com: a problem saved whole through the record writer, and
// opened into a copy that is taken only when the file is whole and sound.
#include <exception>

#include "platform/entry.h"
#include "platform/qt/services.h"
#include "platform/runtime_error.h"
#include "topics/fatigue/dimension.h"
#include "topics/fatigue/errcode.h"
#include "topics/fatigue/exchange.h"
#include "topics/fatigue/problem_file.h"
#include "topics/fatigue/work_form.h"
#include "topics/kit/panels.h"

namespace fatigue {

void FatigueWorkForm::open_com_Click() {
  if (open_i == kit::kPanelOpen) {
    ProblemReplaced();
    entered = EnteredFlags{};
    HideSigma();
    pic2->Cls();
    open_com->SetCaption("打开(&O)");
    open_i = kit::kPanelClosed;
    return;
  }
  // A cancelled or refused open leaves the screen as it was, an open panel
  // with what was typed there included.
  try {
    LastOpenPath = OpenDialog(ComDlg1, settings->problem_ext, dimension.ProgramDir);
    if (!OpenData()) {
      platform::MsgBox(kOpenFailed, platform::vbCritical, "运行错误");
      return;
    }
  } catch (const std::exception& e) {
    FileFailed(e, kOpenFailed);
    return;
  }
  ProblemReplaced();
  pic2->Cls();
  HideSigma();
  entered.SetAllFor(task(), true);
  AllDraw();
  open_com->SetCaption("关闭(&C)");
  open_i = kit::kPanelOpen;
}

void FatigueWorkForm::sav_com_Click() {
  if (!entered.AllFor(task())) {
    errcode::ShowOperateError(kAllData);
    return;
  }
  try {
    LastSavePath = SaveDialog(ComDlg1, settings->problem_ext, dimension.ProgramDir);
    SaveData();
  } catch (const platform::RuntimeError& e) {
    // A value the file cannot hold is no fault of the disk.
    if (e.number() == 6)
      platform::MsgBox(platform::kTooLarge, platform::vbCritical, "运行错误");
    else
      FileFailed(e, kSaveFailed);
  } catch (const std::exception& e) {
    FileFailed(e, kSaveFailed);
  }
}

bool FatigueWorkForm::OpenData() {
  const auto saved = ReadProblemFile(task(), LastOpenPath, problem);
  if (!saved || !ChartDrawable(task(), saved->problem, static_cast<float>(pic2->Height()))) return false;
  problem = saved->problem;
  if (task() != Task::Torsion) {
    dimension.MMAX1 = saved->MMAX1;
    dimension.MMIN1 = saved->MMIN1;
  }
  if (task() != Task::Bending) {
    dimension.TMAX1 = saved->TMAX1;
    dimension.TMIN1 = saved->TMIN1;
  }
  return true;
}

void FatigueWorkForm::SaveData() const { SaveProblemFile(task(), problem, LastSavePath); }

}  // namespace fatigue
