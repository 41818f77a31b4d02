// open_com and sav_com: the problem file (.sdb) through the suite's file
// dialog. An accepted 打开 replaces the whole problem (ProblemReplaced); a
// cancelled or refused one changes nothing, an open panel included. A refused
// save names the file and the cause; the earlier file stays as it was.
#include <exception>
#include <functional>
#include <string>

#include "platform/qt/services.h"
#include "topics/beam/beam_file.h"
#include "topics/beam/work_form.h"

namespace beam {

namespace {

// The dialogs' extension, without its point.
const std::string kExtension = std::string(kBeamFileExtension).substr(1);

// The path chosen in a problem-file dialog; "" after a cancel (nothing said)
// or a failure of the dialog itself (said with `failed`).
std::string Chosen(const std::function<std::string()>& dialog, const char* failed) {
  try {
    return dialog();
  } catch (const std::exception& e) {
    kit::WorkFrame::FileFailed(e, failed);
    return {};
  }
}

}  // namespace

void BeamWorkForm::open_com_Click() {
  const std::string path = Chosen([this] { return OpenDialog(ComDlg1, kExtension, platform::AppPath()); }, kOpenFailed);
  if (path.empty()) return;
  BeamProblem opened;
  std::string cause;
  if (!OpenProblem(opened, path, &cause)) {
    platform::MsgBox(std::string(kOpenFailed) + (cause.empty() ? "" : "\n" + cause), platform::vbCritical,
                     "运行错误");
    return;
  }
  ProblemReplaced();
  problem = opened;
  ProblemChanged();
}

void BeamWorkForm::sav_com_Click() {
  const std::string path = Chosen([this] { return SaveDialog(ComDlg1, kExtension, platform::AppPath()); }, kSaveFailed);
  if (path.empty()) return;
  std::string cause;
  if (SaveProblem(problem, path, &cause)) return;
  std::string message = kSaveFailed;
  message += "“" + path + "”：" + cause;
  // A rule's message ends in its own mark.
  if (!cause.ends_with("！") && !cause.ends_with("。")) message += "。";
  platform::MsgBox(message, platform::vbCritical, "运行错误");
}

}  // namespace beam
