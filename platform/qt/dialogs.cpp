/*
 * Builds and runs Qt's non-native open and save dialogs for CommonDialog. Run copies the dialog's
 * properties into a FileDialogRequest, takes a name from the test seam or from a dialog made by
 * NewFileDialog, and passes it through ChosenName into file_name_. NewFileDialog turns the
 * pipe-separated filter into Qt name filters with QtNameFilters, puts LocaleColumns between the
 * file list and its QFileSystemModel, and only then sizes the columns with FitColumns, which finds
 * that model through the proxy. ChosenName adds the default extension with WithDefaultExt and, for
 * an open, looks entries up in any letter case through StandingEntry.
 */
#include "platform/qt/dialogs.h"

#include <filesystem>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

#include "platform/filecase.h"
#include "platform/qt/application.h"
#include "platform/qt/services.h"
#include "platform/runtime_error.h"

namespace platform {
namespace {

// Splits at every separator and keeps empty pieces: "a||b" gives "a", "", "b"; "" gives one empty
// piece; a trailing separator gives a trailing empty piece.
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

// The dialog's file list writes sizes and dates in the system's locale,
// whatever the application's; these columns follow the application's locale
// like the dialog's other texts. File types come from the system's list of
// types in the application's language already.
class LocaleColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  // Only the display text of columns 1 to 3 over a QFileSystemModel is replaced; every other role
  // and column passes through unchanged.
  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || index.column() < 1 || index.column() > 3)
      return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    // A default-constructed QLocale is the application's default locale, not necessarily the
    // system's.
    const QLocale locale;
    // Qt's translation has no word for a folder's type.
    if (index.column() == 2)
      return files->isDir(source) ? QString::fromUtf8("文件夹") : QIdentityProxyModel::data(index, role);
    if (index.column() == 1)
      return files->isDir(source) ? QIdentityProxyModel::data(index, role) : locale.formattedDataSize(files->size(source));
    const QDateTime modified = files->lastModified(source);
    // An entry without a valid modification time shows an empty date.
    return modified.isValid() ? locale.toString(modified, QLocale::ShortFormat) : QString();
  }
};

// Wide enough for the texts of the size, type and date columns.
void FitColumns(QFileDialog& dialog) {
  // The detail list exists only in Qt's own dialog; without it nothing is resized.
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!view) return;
  const QFontMetrics fm(view->font());
  const QLocale locale;
  // Two average characters plus 8 pixels of margin, so a column's text plus its item margins fits.
  const int pad = 2 * fm.averageCharWidth() + 8;
  QHeaderView* header = view->header();
  // Sized for the formatted text of 999 × 1024³ bytes, and below for a fixed date with two-digit
  // month, day, hour and minute.
  header->resizeSection(1, fm.horizontalAdvance(locale.formattedDataSize(qint64(999) * 1024 * 1024 * 1024)) + pad);
  header->resizeSection(3, fm.horizontalAdvance(locale.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)),
                                                                QLocale::ShortFormat)) +
                               pad);
  // The type names come from the system's list of file types; the column
  // grows with the widest one shown.
  header->resizeSection(2, fm.horizontalAdvance(QStringLiteral("纯文本文档文档")) + pad);
  // Works only once setProxyModel has run, because the view's model must be that proxy for the
  // file model to be reached.
  const auto* proxy = qobject_cast<const QAbstractProxyModel*>(view->model());
  const auto* files = proxy ? qobject_cast<const QFileSystemModel*>(proxy->sourceModel()) : nullptr;
  if (!files) return;
  // Each listed folder grows the type column to its contents, but the width before the load is the
  // floor, so the column never shrinks; the connection ends with the view.
  QObject::connect(files, &QFileSystemModel::directoryLoaded, view, [view] {
    const int least = view->header()->sectionSize(2);
    view->resizeColumnToContents(2);
    if (view->header()->sectionSize(2) < least) view->header()->resizeSection(2, least);
  });
}

}  // namespace

// Pieces pair up as description then patterns; a last description without patterns is dropped.
// "Text|*.txt;*.log" gives "Text (*.txt *.log)", since Qt separates patterns with spaces.
std::string QtNameFilters(const std::string& filter) {
  if (filter.empty()) return std::string();
  const auto parts = Split(filter, '|');
  std::string out;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (!out.empty()) out += ";;";
    std::string patterns = parts[i + 1];
    for (char& c : patterns)
      if (c == ';') c = ' ';
    // "SourceDate (*.sd1)" already names its pattern.
    std::string description = parts[i];
    const std::string named = "(" + patterns + ")";
    while (!description.empty() && description.back() == ' ') description.pop_back();
    // Trailing spaces are ignored only for this test: "SourceDate (*.sd1) " with "*.sd1" keeps the
    // trimmed description; otherwise the untrimmed one gets " (patterns)".
    const bool names_it = description.size() >= named.size() &&
                          description.compare(description.size() - named.size(), named.size(), named) == 0;
    out += names_it ? description : parts[i] + " " + named;
  }
  return out;
}

std::string WithDefaultExt(const std::string& name, const std::string& default_ext) {
  // "beam" with "sd1" or ".sd1" gives "beam.sd1"; a name with any other extension is kept as is.
  if (name.empty() || default_ext.empty()) return name;
  const std::filesystem::path p(name);
  if (p.has_extension()) return name;
  return name + (default_ext[0] == '.' ? default_ext : "." + default_ext);
}

namespace {

// The entry of that name in its folder, in any case of its letters, under
// its own name (the reader takes the same one); nothing when none stands.
std::optional<std::string> StandingEntry(const std::string& name) {
  const std::filesystem::path p(name);
  const std::filesystem::path entry = resolve_nocase(p.parent_path(), p.filename().string());
  std::error_code ec;
  // symlink_status counts a dangling link as standing; the error code keeps a failed lookup from
  // throwing and makes it nothing.
  if (!std::filesystem::exists(std::filesystem::symlink_status(entry, ec))) return std::nullopt;
  return entry.string();
}

}  // namespace

std::string ChosenName(const std::string& name, const std::string& default_ext, bool save) {
  const std::filesystem::path p(name);
  // A save, or a name with no file part such as "", skips the lookup.
  if (save || p.filename().empty()) return WithDefaultExt(name, default_ext);
  // An open first takes what stands as chosen, so "notes" without extension stays "notes".
  if (auto entry = StandingEntry(name)) return *entry;
  const std::string with_ext = WithDefaultExt(name, default_ext);
  // Then the extended name, "Q" finding "q.sd1"; failing both, the extended name is given although
  // nothing stands.
  return StandingEntry(with_ext).value_or(with_ext);
}

std::unique_ptr<QFileDialog> NewFileDialog(const FileDialogRequest& r) {
  const std::string title = r.title.empty() ? (r.save ? "另存为" : "打开") : r.title;
  auto dialog = std::make_unique<QFileDialog>(nullptr, QString::fromStdString(title));
  dialog->setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::AnyFile);
  // The proxy model and the "treeView" list used above exist only in Qt's own dialog.
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !(r.flags & cdlOFNOverwritePrompt));
  dialog->setProxyModel(new LocaleColumns(dialog.get()));
  FitColumns(*dialog);
  const std::string filters = QtNameFilters(r.filter);
  if (!filters.empty()) {
    const QStringList list = QString::fromStdString(filters).split(QStringLiteral(";;"));
    dialog->setNameFilters(list);
    // filter_index is 1-based; out of range, Qt's first filter stays selected.
    if (r.filter_index >= 1 && r.filter_index <= list.size()) dialog->selectNameFilter(list[r.filter_index - 1]);
  }
  // A save's name gets its extension before the overwrite question; an
  // open's when it is given back (ChosenName).
  std::string ext = r.default_ext;
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  // Qt wants the suffix without its dot; an open gets its extension in ChosenName instead.
  if (r.save) dialog->setDefaultSuffix(QString::fromStdString(ext));
  if (!r.init_dir.empty()) dialog->setDirectory(QString::fromStdString(NativePath(r.init_dir)));
  if (!r.file_name.empty()) dialog->selectFile(QString::fromStdString(r.file_name));
  return dialog;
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
  // A set test seam replaces the dialog entirely; its nullopt counts as a cancel.
  if (TestSeams().file_dialog) {
    chosen = TestSeams().file_dialog(request);
  } else {
    HandlerScope scope;
    const std::unique_ptr<QFileDialog> made = NewFileDialog(request);
    QFileDialog& dialog = *made;
    // Only the first selected file is taken.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().first().toStdString();
  }
  if (!chosen) {
    // Cleared before the optional throw, so FileName reads "" after any cancel.
    file_name_.clear();
    if (cancel_error_) throw RuntimeError(cdlCancel, "选定了“取消”");
    return;
  }
  // The raw default_ext_ is passed; WithDefaultExt takes it with or without its dot.
  file_name_ = ChosenName(*chosen, default_ext_, save);
}

}  // namespace platform
