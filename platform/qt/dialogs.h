// The common dialog: open and save dialogs with a filter, a default
// extension, a start folder and the overwrite prompt. With CancelError on, a
// cancelled dialog raises RuntimeError 32755, which the handlers ignore.
#pragma once

#include <memory>
#include <string>

class QFileDialog;

namespace platform {

struct FileDialogRequest;

// Flags.
inline constexpr int cdlOFNReadOnly = 0x1;
inline constexpr int cdlOFNOverwritePrompt = 0x2;
inline constexpr int cdlOFNHideReadOnly = 0x4;
inline constexpr int cdlOFNFileMustExist = 0x1000;
// The error of a cancelled dialog.
inline constexpr int cdlCancel = 32755;

class CommonDialog {
 public:
  std::string DialogTitle() const { return title_; }
  void SetDialogTitle(const std::string& title) { title_ = title; }
  // "description|pattern|description|pattern".
  std::string Filter() const { return filter_; }
  void SetFilter(const std::string& filter) { filter_ = filter; }
  int FilterIndex() const { return filter_index_; }
  void SetFilterIndex(int index) { filter_index_ = index; }
  // "sd1" or ".sd1": added to a chosen name that has no extension, unless an
  // open names something that stands as it was chosen (ChosenName).
  std::string DefaultExt() const { return default_ext_; }
  void SetDefaultExt(const std::string& ext) { default_ext_ = ext; }
  std::string InitDir() const { return init_dir_; }
  void SetInitDir(const std::string& dir) { init_dir_ = dir; }
  int Flags() const { return flags_; }
  void SetFlags(int flags) { flags_ = flags; }
  bool CancelError() const { return cancel_error_; }
  void SetCancelError(bool on) { cancel_error_ = on; }
  // The chosen file, with its folder; "" after a cancel. A save dialog
  // offers it.
  std::string FileName() const { return file_name_; }
  void SetFileName(const std::string& name) { file_name_ = name; }

  void ShowOpen();
  void ShowSave();

 private:
  void Run(bool save);

  std::string title_, filter_, default_ext_, init_dir_, file_name_;
  int filter_index_ = 1;
  int flags_ = 0;
  bool cancel_error_ = false;
};

// A filter of the old toolkit as Qt name filters ("a|*.x|b|*.y" ->
// "a (*.x);;b (*.y)"); a description that ends with its pattern in
// brackets ("a (*.x)|*.x") is not given it twice.
std::string QtNameFilters(const std::string& filter);
// The open or save dialog of a request, made but not shown (the dialogs'
// texts are Chinese through the application's translation).
std::unique_ptr<QFileDialog> NewFileDialog(const FileDialogRequest& request);
// `name` with the default extension added when it has none.
std::string WithDefaultExt(const std::string& name, const std::string& default_ext);
// The name a dialog gives back: an open takes a name that stands in its
// folder as it was chosen, in any case of its letters (a file named without
// extension, a device, a FIFO): that is what the user named; otherwise the
// name with the default extension added when it has none. An open gives the
// entry it found under the entry's own name ("Q" finds and gives "q.sd3"),
// so that a save offered it replaces the file opened; an entry under the
// very name typed (a link too) is that name. A save gives the name as typed,
// with the default extension added when it has none.
std::string ChosenName(const std::string& name, const std::string& default_ext, bool save);

}  // namespace platform
