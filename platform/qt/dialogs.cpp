#include "platform/qt/dialogs.h"

#include <filesystem>
#include <vector>

#include <QFileDialog>

#include "platform/qt/application.h"
#include "platform/qt/services.h"
#include "platform/runtime_error.h"

namespace platform {
namespace {

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = s.find(sep, start);
    parts.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

std::string QtNameFilters(const std::string& filter) {
  if (filter.empty()) return std::string();
  const auto parts = Split(filter, '|');
  std::string out;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (!out.empty()) out += ";;";
    std::string patterns = parts[i + 1];
    for (char& c : patterns)
      if (c == ';') c = ' ';
    out += parts[i] + " (" + patterns + ")";
  }
  return out;
}

std::string WithDefaultExt(const std::string& name, const std::string& default_ext) {
  if (name.empty() || default_ext.empty()) return name;
  const std::filesystem::path p(name);
  if (p.has_extension()) return name;
  return name + (default_ext[0] == '.' ? default_ext : "." + default_ext);
}

void CommonDialog::ShowOpen() { Run(false); }
void CommonDialog::ShowSave() { Run(true); }

void CommonDialog::Run(bool save) {
  FileDialogRequest request;
  request.save = save;
  request.title = title_;
  request.filter = filter_;
  request.filter_index = filter_index_;
  request.default_ext = default_ext_;
  request.init_dir = init_dir_;
  request.file_name = file_name_;
  request.flags = flags_;

  std::optional<std::string> chosen;
  if (TestSeams().file_dialog) {
    chosen = TestSeams().file_dialog(request);
    if (chosen) chosen = WithDefaultExt(*chosen, default_ext_);
  } else {
    HandlerScope scope;
    QFileDialog dialog(nullptr, QString::fromStdString(title_.empty() ? (save ? "另存为" : "打开") : title_));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(flags_ & cdlOFNOverwritePrompt));
    const std::string filters = QtNameFilters(filter_);
    if (!filters.empty()) {
      const QStringList list = QString::fromStdString(filters).split(QStringLiteral(";;"));
      dialog.setNameFilters(list);
      if (filter_index_ >= 1 && filter_index_ <= list.size()) dialog.selectNameFilter(list[filter_index_ - 1]);
    }
    std::string ext = default_ext_;
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    dialog.setDefaultSuffix(QString::fromStdString(ext));
    if (!init_dir_.empty()) dialog.setDirectory(QString::fromStdString(NativePath(init_dir_)));
    if (!file_name_.empty()) dialog.selectFile(QString::fromStdString(file_name_));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().first().toStdString();
  }
  if (!chosen) {
    file_name_.clear();
    if (cancel_error_) throw RuntimeError(cdlCancel, "选定了“取消”");
    return;
  }
  file_name_ = *chosen;
}

}  // namespace platform
