// open_com and sav_com: the problem file (.sdb) through the suite's file
// dialog. An accepted 打开 replaces the whole problem (ProblemReplaced); a
// cancelled or refused one changes nothing, an open panel included. A refused
// save names the file and the cause; the earlier file stays as it was.
#include <exception>
#include <string>

#include "platform/qt/services.h"
#include "topics/beam/beam_file.h"
#include "topics/beam/work_form.h"

namespace beam {

namespace {

// The dialogs' extension, without its point.
const std::string kExtension = std::string(kBeamFileExtension).substr(1);

}  // namespace

void BeamWorkForm::open_com_Click() {
  std::string path;
  try {
    path = OpenDialog(ComDlg1, kExtension, platform::AppPath());
  } catch (const std::exception& e) {
    FileFailed(e, kOpenFailed);
    return;
  }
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
  std::string path;
  try {
    path = SaveDialog(ComDlg1, kExtension, platform::AppPath());
  } catch (const std::exception& e) {
    FileFailed(e, kSaveFailed);
    return;
  }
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
