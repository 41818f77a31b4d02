// The editor's file buttons: "保存[&S]" writes the frame to a .sd3 problem
// file, "打开(&O)" reads one (and turns into "关闭(&C)", which takes the
// results and the picture away again).
#include <filesystem>
#include <string>

#include "platform/filecase.h"
#include "platform/qt/services.h"
#include "platform/runtime_error.h"
#include "topics/frame/frame_problem.h"
#include "topics/frame/record_panel.h"
#include "topics/frame/stiff_frame.h"

namespace frame {

namespace {

constexpr const char* kProblemFilter = "桁架结构输入文件|*.sd3";

void Prepare(platform::CommonDialog& dialog) {
  dialog.SetFilter(kProblemFilter);
  dialog.SetDefaultExt("sd3");
  dialog.SetInitDir(platform::AppPath());
}

bool Cancelled(const std::exception& e) {
  const auto* error = dynamic_cast<const platform::RuntimeError*>(&e);
  return error && error->number() == platform::cdlCancel;
}

// Runs a file step; false when it failed: after a cancelled dialog the
// picture is redrawn, after any other error `failed` is said.
bool Run(Stiff_Frame& form, void (Stiff_Frame::*step)(), const char* failed) {
  try {
    (form.*step)();
    return true;
  } catch (const std::exception& e) {
    if (Cancelled(e))
      form.FrameDraw();
    else
      platform::MsgBox(failed, platform::vbCritical, "运行错误");
    return false;
  }
}

}  // namespace

void Stiff_Frame::SaveData() {
  FileDialog->SetFlags(platform::cdlOFNOverwritePrompt);
  Prepare(*FileDialog);
  FileDialog->ShowSave();
  const std::string name = FileDialog->FileName();
  if (name.empty()) return;
  if (!SaveProblem(Model, name)) throw platform::RuntimeError(75, "路径/文件访问错误");
}

void Stiff_Frame::OpenData() {
  Prepare(*FileDialog);
  FileDialog->ShowOpen();
  const std::filesystem::path name = FileDialog->FileName();
  if (name.empty()) return;
  // Only a name with nothing under it is passed over. Whatever stands there
  // (a FIFO, a device, a folder, a link) is opened as a problem or refused.
  std::error_code ec;
  const auto entry = std::filesystem::symlink_status(
      platform::resolve_nocase(name.parent_path(), name.filename().string()), ec);
  if (entry.type() == std::filesystem::file_type::not_found) return;
  if (!OpenProblem(Model, name.string())) throw platform::RuntimeError(62, "输入超出文件尾");
  CloseEverything();
}

void Stiff_Frame::CloseEverything() {
  for (platform::ControlBase* c : std::initializer_list<platform::ControlBase*>{
           Sec_List, Mat_Frame, Node_Frame, Pole_Frame, Load_Frame, NodeRec_Frame, PoleRec_Frame, LoadRec_Frame})
    panel::Hide(*c);
  LayoutButtons(kAllClosed);
  HideMoment();
}

void Stiff_Frame::open_com_Click() {
  if (open_com->Caption() != "打开(&O)") {
    Model.ClearResults();
    HideMoment();
    Main_Pic->Cls();
    open_com->SetCaption("打开(&O)");
    return;
  }
  if (!Run(*this, &Stiff_Frame::OpenData, kOpenProblemFailed)) return;
  FrameDraw();
  open_com->SetCaption("关闭(&C)");
}

void Stiff_Frame::sav_com_Click() { Run(*this, &Stiff_Frame::SaveData, kSaveProblemFailed); }

}  // namespace frame
