#include "platform/qt/dialogs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "platform/qt/services.h"
#include "platform/qt/testing.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApp();
    dir = fs::temp_directory_path() /
          ("dialogs_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* name : {"钢柱.sd1", "column.sd1", "beam.sd2"}) std::ofstream(dir / name) << "1\r\n";
  }
  void TearDown() override { fs::remove_all(dir); }

  FileDialogRequest Request(bool save) {
    FileDialogRequest r;
    r.save = save;
    r.filter = save ? "SourceData (*.sd1)|*.sd1" : "SourceDate (*.sd1)|*.sd1";
    r.default_ext = save ? ".sd1" : "sd1";
    r.init_dir = dir.string();
    r.flags = save ? cdlOFNOverwritePrompt : 0;
    return r;
  }
  // Shows the dialog and lets its folder be listed: `rows` entries at least,
  // with their details and the columns fitted to them, which a loaded machine
  // may take seconds to list.
  static void ShowListed(QFileDialog& dialog, int rows = 0) {
    QObject listing;
    bool listed = false;
    if (auto* files = dialog.findChild<QFileSystemModel*>())
      QObject::connect(files, &QFileSystemModel::directoryLoaded, &listing,
                       [&](const QString& path) { listed = listed || path == dialog.directory().absolutePath(); });
    dialog.resize(640, 420);
    dialog.show();
    QTest::qWait(500);
    auto* view = dialog.findChild<QTreeView*>("treeView");
    if (view && rows)
      (void)QTest::qWaitFor([&] { return listed && view->model()->rowCount(view->rootIndex()) >= rows; }, 60000);
  }
  static std::string Png(const char* name) { return testing::PictureFolder() + "/" + name; }
  static QString LabelText(QFileDialog& d, const char* name) {
    auto* label = d.findChild<QLabel*>(name);
    return label ? label->text() : QString();
  }
  static QStringList ButtonTexts(QFileDialog& d) {
    QStringList texts;
    if (auto* box = d.findChild<QDialogButtonBox*>())
      for (QAbstractButton* b : box->buttons()) texts << b->text();
    return texts;
  }

  fs::path dir;
};

TEST_F(FileDialogTest, QtsOwnTextsAreChinese) {
  // What the standard dialogs ask for, through the application's translation.
  struct Case {
    const char* context;
    const char* source;
  } cases[] = {
      {"QFileDialog", "Look in:"},
      {"QFileDialog", "File &name:"},
      {"QFileDialog", "Files of type:"},
      {"QFileDialog", "%1 already exists.\nDo you want to replace it?"},
      {"QPlatformTheme", "Cancel"},
      {"QPlatformTheme", "&Yes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const QString text = QCoreApplication::translate(c.context, c.source);
    EXPECT_NE(text, QString::fromUtf8(c.source));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]")))) << text.toStdString();
  }
}

TEST_F(FileDialogTest, OpenAndSaveDialogsAndTheOverwriteQuestion) {
  const auto open = NewFileDialog(Request(false));
  ShowListed(*open);
  EXPECT_EQ(open->nameFilters(), QStringList{"SourceDate (*.sd1)"});
  EXPECT_EQ(LabelText(*open, "lookInLabel"), QCoreApplication::translate("QFileDialog", "Look in:"));
  EXPECT_FALSE(ButtonTexts(*open).contains("Cancel"));
  EXPECT_TRUE(testing::SavePng(*open, QString::fromStdString(Png("file_dialog_open.png"))));
  open->hide();

  const auto save = NewFileDialog(Request(true));
  ShowListed(*save);
  EXPECT_EQ(save->windowTitle(), "另存为");
  // The name of an existing file typed in.
  auto* name = save->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(name, nullptr);
  name->setText("column.sd1");
  EXPECT_TRUE(testing::SavePng(*save, QString::fromStdString(Png("file_dialog_save.png"))));

  // Accepting an existing name asks before replacing it; No keeps the dialog.
  QString question;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    poll.stop();
    question = box->text();
    testing::SavePng(*box, QString::fromStdString(Png("file_dialog_overwrite.png")));
    box->button(QMessageBox::No)->click();
  });
  poll.start(20);
  static_cast<QDialog*>(save.get())->accept();  // as the save button does
  EXPECT_TRUE(question.startsWith("column.sd1")) << question.toStdString();
  EXPECT_FALSE(question.contains("already exists")) << question.toStdString();
  EXPECT_TRUE(save->isVisible());
}

// An open takes a name that stands as it was chosen, with an extension or
// without, and gives it under the entry's own name, in whatever case it was
// typed; a link under the very name typed stays that name. A name that
// stands nowhere, and every name of a save, gets the default extension when
// it has none. The real open dialog gives back what was typed the same way.
TEST_F(FileDialogTest, AnOpenTakesANameThatStandsAsChosen) {
  std::ofstream(dir / "notes") << "1\r\n";
  std::ofstream(dir / "q.sd1") << "1\r\n";
  fs::create_symlink("q.sd1", dir / "Link.sd1");
  fs::create_symlink("notes", dir / "LINK.sd1");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0666), 0);
  const struct {
    std::string chosen;
    bool save;
    std::string given;
  } cases[] = {
      {(dir / "notes").string(), false, (dir / "notes").string()},
      {(dir / "NOTES").string(), false, (dir / "notes").string()},
      {(dir / "Q").string(), false, (dir / "q.sd1").string()},
      {(dir / "Q.SD1").string(), false, (dir / "q.sd1").string()},
      {(dir / "Link.sd1").string(), false, (dir / "Link.sd1").string()},
      {(dir / "LINK.sd1").string(), false, (dir / "LINK.sd1").string()},
      {(dir / "Q").string(), true, (dir / "Q.sd1").string()},
      {(dir / "Q.SD1").string(), true, (dir / "Q.SD1").string()},
      {(dir / "pipe").string(), false, (dir / "pipe").string()},
      {"/dev/zero", false, "/dev/zero"},
      {(dir / "column.sd1").string(), false, (dir / "column.sd1").string()},
      {(dir / "beam").string(), false, (dir / "beam.sd1").string()},
      {(dir / "notes").string(), true, (dir / "notes.sd1").string()},
      {(dir / "beam").string(), true, (dir / "beam.sd1").string()},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen + (c.save ? " (save)" : ""));
    EXPECT_EQ(ChosenName(c.chosen, "sd1", c.save), c.given);
  }

  for (const auto& [typed, given] : {std::pair<std::string, std::string>{"/dev/zero", "/dev/zero"},
                                     {(dir / "beam").string(), (dir / "beam.sd1").string()},
                                     {(dir / "Q").string(), (dir / "q.sd1").string()}}) {
    SCOPED_TRACE(typed);
    // A dialog of its own: nothing chosen before stands selected in its list.
    CommonDialog dlg;
    dlg.SetDefaultExt("sd1");
    dlg.SetInitDir(dir.string());
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&, typed = typed] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d || !d->isVisible()) return;
      poll.stop();
      d->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(typed));
      static_cast<QDialog*>(d)->accept();  // as the open button does
    });
    poll.start(20);
    dlg.ShowOpen();
    EXPECT_EQ(dlg.FileName(), given);
  }
}

// After an open of a name typed in another case, the save dialog offers the
// file opened; accepting it asks the overwrite question about that file, and
// the name given back is that file's.
TEST_F(FileDialogTest, ASaveAfterAnOpenOffersTheFileOpened) {
  std::ofstream(dir / "q.sd1") << "1\r\n";
  CommonDialog dlg;
  dlg.SetDefaultExt("sd1");
  dlg.SetInitDir(dir.string());
  QString offered, question;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
      question = box->text();
      box->button(QMessageBox::Yes)->click();
      return;
    }
    auto* d = qobject_cast<QFileDialog*>(modal);
    if (!d || !d->isVisible()) return;
    auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
    if (d->acceptMode() == QFileDialog::AcceptOpen) {
      edit->setText("Q");
      static_cast<QDialog*>(d)->accept();
    } else if (offered.isEmpty()) {
      offered = edit->text();
      QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);  // as the save button does
    }
  });
  poll.start(20);
  dlg.ShowOpen();
  EXPECT_EQ(dlg.FileName(), (dir / "q.sd1").string());
  dlg.SetFlags(cdlOFNOverwritePrompt);
  dlg.ShowSave();
  poll.stop();
  EXPECT_EQ(offered.toStdString(), "q.sd1");
  EXPECT_TRUE(question.startsWith("q.sd1")) << question.toStdString();
  EXPECT_EQ(dlg.FileName(), (dir / "q.sd1").string());
  EXPECT_FALSE(fs::exists(dir / "Q.sd1"));
}

// The list's size, type and date columns: Chinese like the rest of the
// dialog, and wide enough for what they hold.
TEST_F(FileDialogTest, TheFileListSpeaksChineseInColumnsWideEnough) {
  std::ofstream(dir / "note.txt") << std::string(68, 'x');
  fs::create_directories(dir / "钢柱");
  FileDialogRequest r = Request(false);
  r.filter = "All (*.*)|*.*";
  const auto dialog = NewFileDialog(r);
  ShowListed(*dialog, 2);
  auto* view = dialog->findChild<QTreeView*>("treeView");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->isVisible()) << "the list in detail view";
  const QAbstractItemModel* model = view->model();
  QModelIndex file, folder;
  for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
    const QModelIndex at = model->index(row, 0, view->rootIndex());
    if (at.data().toString() == "note.txt") file = at;
    if (at.data().toString() == "钢柱") folder = at;
  }
  ASSERT_TRUE(file.isValid());
  ASSERT_TRUE(folder.isValid());
  const auto text = [&](const QModelIndex& row, int column) { return row.siblingAtColumn(column).data().toString(); };
  const QLocale chinese(QLocale::Chinese, QLocale::China);
  const QDateTime modified = QFileInfo(QString::fromStdString((dir / "note.txt").string())).lastModified();

  EXPECT_EQ(text(file, 1), chinese.formattedDataSize(68));
  EXPECT_TRUE(text(file, 1).contains(QString::fromUtf8("字节"))) << text(file, 1).toStdString();
  EXPECT_EQ(text(folder, 1), "");
  EXPECT_EQ(text(file, 3), chinese.toString(modified, QLocale::ShortFormat));
  for (const QModelIndex& row : {file, folder}) {
    EXPECT_FALSE(text(row, 3).contains(QRegularExpression("[A-Za-z]"))) << text(row, 3).toStdString();
    EXPECT_TRUE(text(row, 2).contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))))
        << text(row, 2).toStdString();
  }
  // Each text with the item's margins fits its column.
  const QFontMetrics fm(view->font());
  for (const QModelIndex& row : {file, folder}) {
    for (int column = 1; column <= 3; ++column) {
      SCOPED_TRACE(text(row, column).toStdString());
      EXPECT_GE(view->header()->sectionSize(column), fm.horizontalAdvance(text(row, column)) + 8);
    }
  }
  EXPECT_TRUE(testing::SavePng(*dialog, QString::fromStdString(Png("file_dialog_columns.png"))));
  dialog->hide();
}

}  // namespace
}  // namespace platform
