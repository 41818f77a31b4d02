/*
 * Provides program-wide services on Qt: message boxes, event pumping, a seconds clock and busy
 * wait, mapping of backslash and drive-letter paths to case-resolved native paths, a help viewer,
 * posted keystrokes, process launch, wave playback and program end. Many entry points first check
 * a hook in the TestSeams() singleton and, when it is set, hand the call to it instead of touching
 * Qt or the system. File-scope globals hold the shared state: a title override, the help file
 * path, the running wave player and one reused help viewer. NativePath feeds ShowHelp, Shell and
 * PlayWave, and both PlayWave and End go through StopWave.
 */
#include "platform/qt/services.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QShortcut>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTime>
#include <QTimer>

#include "platform/filecase.h"
#include "platform/loader.h"
#include "platform/qt/application.h"
#include "platform/qt/fonts.h"
#include "platform/qt/form.h"
#include "platform/runtime_error.h"

namespace platform {
namespace {

// A non-empty value overrides the executable-derived name returned by AppTitle.
std::string g_title;
std::string g_help_file;
// The running player process, parented to qApp; null when nothing plays or after StopWave.
QProcess* g_wave = nullptr;
// Created by the first ShowHelp that finds its file and reused by each later call.
QTextBrowser* g_help_viewer = nullptr;

QString Q(const std::string& s) { return QString::fromStdString(s); }

struct BoxButton {
  QMessageBox::ButtonRole role;
  const char* text;
  int answer;
};

// The low three bits choose the set; list order is the on-screen order and the index the
// default-button bits pick. Values with no case get a lone OK.
std::vector<BoxButton> ButtonsOf(int buttons) {
  switch (buttons & 7) {
    case vbOKCancel: return {{QMessageBox::AcceptRole, "确定", vbOK}, {QMessageBox::RejectRole, "取消", vbCancel}};
    case vbAbortRetryIgnore:
      return {{QMessageBox::RejectRole, "终止(&A)", vbAbort},
              {QMessageBox::AcceptRole, "重试(&R)", vbRetry},
              {QMessageBox::AcceptRole, "忽略(&I)", vbIgnore}};
    case vbYesNoCancel:
      return {{QMessageBox::YesRole, "是(&Y)", vbYes}, {QMessageBox::NoRole, "否(&N)", vbNo},
              {QMessageBox::RejectRole, "取消", vbCancel}};
    case vbYesNo: return {{QMessageBox::YesRole, "是(&Y)", vbYes}, {QMessageBox::NoRole, "否(&N)", vbNo}};
    case vbRetryCancel:
      return {{QMessageBox::AcceptRole, "重试(&R)", vbRetry}, {QMessageBox::RejectRole, "取消", vbCancel}};
    default: return {{QMessageBox::AcceptRole, "确定", vbOK}};
  }
}

// Bits 0x70 choose the icon; a value matching no case gets none.
QMessageBox::Icon IconOf(int buttons) {
  switch (buttons & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// ASCII only, so bytes of UTF-8 text pass through unchanged.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  return s;
}

// Lines set with ordinary leading: the help font's own line height lets
// Chinese lines touch.
void SpaceLines(QTextDocument& document) {
  // Applies 140% proportional line height to every block; it must run after each setHtml or
  // setPlainText, since new content brings new block formats.
  QTextCursor cursor(&document);
  cursor.select(QTextCursor::Document);
  QTextBlockFormat format;
  format.setLineHeight(140, QTextBlockFormat::ProportionalHeight);
  cursor.mergeBlockFormat(format);
}

// The anchor of the document that names `program`, compared without regard
// to case; empty when there is none.
QString HelpSection(const QTextDocument& document, const QString& program) {
  // Returns the anchor spelled as the document has it, because scrollToAnchor matches names
  // exactly.
  if (program.isEmpty()) return QString();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      for (const QString& name : it.fragment().charFormat().anchorNames())
        if (name.compare(program, Qt::CaseInsensitive) == 0) return name;
    }
  }
  return QString();
}

}  // namespace

// A function-local static, built on first use and shared by every caller; tests set its hooks.
Seams& TestSeams() {
  static Seams seams;
  return seams;
}

int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
  if (TestSeams().msgbox) return TestSeams().msgbox(prompt, buttons, title);
  HandlerScope scope;
  QMessageBox box;
  box.setIcon(IconOf(buttons));
  // A window system shows the program's name in place of an empty title; a
  // blank keeps it empty.
  box.setWindowTitle(Q(title.empty() ? std::string(" ") : title));
  box.setText(Q(prompt));
  box.setFont(ToQFont(FontSpec{}));
  const auto list = ButtonsOf(buttons);
  std::vector<QPushButton*> made;
  for (const auto& b : list) made.push_back(box.addButton(QString::fromUtf8(b.text), b.role));
  // Button 3 is checked first; an index past the last button falls back to the first, so vbYesNo
  // with vbDefaultButton3 gives def 2, then 0, the Yes button.
  size_t def = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
  if (def >= made.size()) def = 0;
  box.setDefaultButton(made[def]);
  // Esc answers Cancel where there is one, as the system box does.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].answer == vbCancel || (list.size() == 1)) box.setEscapeButton(made[i]);
  // Restores focus to the window active before the box; QPointer goes null if that window was
  // destroyed during exec.
  QPointer<QWidget> previous = QApplication::activeWindow();
  box.exec();
  if (previous && previous->isVisible()) {
    previous->activateWindow();
    QApplication::setActiveWindow(previous);
  }
  // If no listed button was clicked, a one-button box returns its only answer and any other
  // returns vbCancel.
  for (size_t i = 0; i < made.size(); ++i)
    if (box.clickedButton() == made[i]) return list[i].answer;
  return list.size() == 1 ? list[0].answer : vbCancel;
}

int DoEvents() {
  {
    HandlerScope scope;
    // Pumps only when an application exists, so it also works before one is created.
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (TestSeams().do_events) TestSeams().do_events();
  }
  // The loaded form count lets a caller stop looping once all forms are unloaded.
  return LoadedFormCount();
}

float Clock() {
  if (TestSeams().clock) return TestSeams().clock();
  // Seconds since midnight, so it drops back to 0 at midnight.
  return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
}

void Wait(double seconds) {
  const float start = Clock();
  for (;;) {
    const float now = Clock();
    // `now < start` catches the midnight drop: start 86399.5 and now 0.2 end the wait at once
    // instead of spinning for a day.
    if (std::fabs(now - start) >= seconds || now < start) return;
  }
}

std::string AppPath() {
  if (TestSeams().app_path) return TestSeams().app_path();
  // Trailing slashes are trimmed, but a lone "/" is kept.
  std::string path = program_folder().string();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string AppTitle() {
  if (!g_title.empty()) return g_title;
  std::error_code ec;
  // On failure to read the link, the title is empty; stem() drops any extension.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.stem().string();
}

void SetAppTitle(const std::string& title) { g_title = title; }

std::string NativePath(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  // A drive letter means nothing here.
  if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) p.erase(0, 2);
  const bool absolute = !p.empty() && p[0] == '/';
  std::vector<std::string> parts;
  size_t start = 0;
  // `<=` lets the text after the last slash form a part; empty parts and "." are skipped. ".."
  // removes the previous part, and where there is none it is kept only in a relative path, since
  // the root has no parent. The example above leaves the single part "Help.txt".
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    std::string part = p.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (!absolute)
        parts.push_back(part);
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::filesystem::path result = absolute ? std::filesystem::path("/") : std::filesystem::path();
  for (const auto& part : parts) {
    if (part == "..") {
      result /= part;
      continue;
    }
    // Each part is matched without regard to case against the path built so far, one component at
    // a time; ".." parts are appended unmatched.
    result = resolve_nocase(result.empty() ? std::filesystem::path() : result, part);
  }
  std::string out = result.string();
  // A path that reduces to nothing yields "/" when absolute and "." otherwise.
  return out.empty() ? (absolute ? "/" : ".") : out;
}

void SetHelpFile(const std::string& path) { g_help_file = path; }
std::string HelpFile() { return g_help_file; }

void ShowHelp() {
  // Does nothing until SetHelpFile has named a file.
  if (g_help_file.empty()) return;
  const std::string path = NativePath(g_help_file);
  if (TestSeams().help) {
    TestSeams().help(path);
    return;
  }
  QFile file(Q(path));
  if (!file.open(QIODevice::ReadOnly)) {
    MsgBox("找不到帮助文件 " + path + "。", vbExclamation, "帮助");
    return;
  }
  const QString text = QString::fromUtf8(file.readAll());
  if (!g_help_viewer) {
    g_help_viewer = new QTextBrowser();
    // Closing then hides the viewer, so g_help_viewer stays valid for the next call.
    g_help_viewer->setAttribute(Qt::WA_DeleteOnClose, false);
    g_help_viewer->resize(640, 480);
    g_help_viewer->setFont(ToQFont(FontSpec{"宋体", 10.5}));
    // Esc closes it, also where no window manager gives it a close box.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), g_help_viewer);
    QObject::connect(close, &QShortcut::activated, g_help_viewer, &QWidget::hide);
  }
  // Set on every call because AppTitle can change through SetAppTitle.
  g_help_viewer->setWindowTitle(QString::fromUtf8("帮助 - ") + Q(AppTitle()));
  // Text whose first non-blank character is '<' is read as HTML, anything else as plain text.
  if (text.trimmed().startsWith('<'))
    g_help_viewer->setHtml(text);
  else
    g_help_viewer->setPlainText(text);
  SpaceLines(*g_help_viewer->document());
  g_help_viewer->show();
  // The calling program's own section, where the file has one (named by the
  // program, e.g. id="dvq10"); otherwise the top.
  const QString section = HelpSection(*g_help_viewer->document(), Q(AppTitle()));
  if (section.isEmpty())
    g_help_viewer->verticalScrollBar()->setValue(0);
  else
    g_help_viewer->scrollToAnchor(section);
  g_help_viewer->raise();
  g_help_viewer->activateWindow();
}

// "{F1}".."{F24}", "{enter}", "{esc}" or "{escape}", and "{tab}" are read without regard to case;
// other names are dropped, and a '{' with no '}' ends parsing. '~' is Enter. Other characters use
// their upper-case code as the key, so "ab{F2}~" sends A, B, F2 and Return.
void SendKeys(const std::string& keys) {
  if (TestSeams().send_keys) {
    TestSeams().send_keys(keys);
    return;
  }
  struct Stroke {
    int key;
    QString text;
  };
  std::vector<Stroke> strokes;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == '{') {
      const size_t close = keys.find('}', i + 1);
      if (close == std::string::npos) break;
      const std::string name = Lower(keys.substr(i + 1, close - i - 1));
      i = close;
      // atoi reads the digits after 'f', so "f25" gives 25 and is dropped, and "f1x" gives F1.
      if (name.size() >= 2 && name[0] == 'f' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 24) strokes.push_back({Qt::Key_F1 + n - 1, QString()});
      } else if (name == "enter") {
        strokes.push_back({Qt::Key_Return, QStringLiteral("\r")});
      } else if (name == "esc" || name == "escape") {
        strokes.push_back({Qt::Key_Escape, QString(QChar(27))});
      } else if (name == "tab") {
        strokes.push_back({Qt::Key_Tab, QStringLiteral("\t")});
      }
    } else if (keys[i] == '~') {
      strokes.push_back({Qt::Key_Return, QStringLiteral("\r")});
    } else {
      const QChar c = QChar::fromLatin1(keys[i]);
      strokes.push_back({c.toUpper().unicode(), QString(c)});
    }
  }
  // Events go to the focused widget, or else the active window; they are posted, so they arrive
  // after SendKeys returns.
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  for (const auto& s : strokes) {
    if (!target) {
      // With no window to receive keys, F1 alone still acts by opening help on a later event-loop
      // turn; other keys are discarded.
      if (s.key == Qt::Key_F1) QTimer::singleShot(0, qApp, [] { RunHandler(ShowHelp); });
      continue;
    }
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, s.key, Qt::NoModifier, s.text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, s.key, Qt::NoModifier, s.text));
  }
}

std::int64_t Shell(const std::string& path, int window_style, const std::string& start_folder) {
  if (TestSeams().shell) return TestSeams().shell(path, window_style, start_folder);
  std::string file = NativePath(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    const std::string lower = Lower(file);
    // A missing "tool.exe" is retried as "tool" without the extension, matched without regard to
    // case.
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".exe") == 0) {
      std::filesystem::path bare = std::filesystem::path(file).replace_extension();
      file = resolve_nocase(bare.parent_path(), bare.filename().string()).string();
    }
  }
  // Error 53 for a missing file or failed start, 76 for a missing start folder; the path named in
  // the message is the caller's own.
  if (!std::filesystem::is_regular_file(file, ec)) throw RuntimeError(53, "文件未找到: " + path);
  QString folder;
  if (!start_folder.empty()) {
    const std::string native = NativePath(start_folder);
    if (!std::filesystem::is_directory(native, ec)) throw RuntimeError(76, "路径未找到: " + start_folder);
    folder = Q(native);
  }
  qint64 pid = 0;
  if (!QProcess::startDetached(Q(file), {}, folder, &pid)) throw RuntimeError(53, "文件未找到: " + path);
  return pid;
}

void AppActivate(std::int64_t process_id) {
  if (TestSeams().app_activate) TestSeams().app_activate(process_id);
  // Another process's window cannot be raised from here on every system; the
  // started program activates itself when it shows its first form.
}

void PlayWave(const std::string& path) {
  if (TestSeams().play_wave) {
    TestSeams().play_wave(path);
    return;
  }
  const std::string file = NativePath(path);
  std::error_code ec;
  // Returns without a sound if the file is missing or no application exists.
  if (!std::filesystem::is_regular_file(file, ec) || !qApp) return;
  StopWave();
  struct Player {
    const char* program;
    QStringList args;
  };
  // Tried in order; the first one found on PATH plays the file and is not waited for.
  const Player players[] = {{"aplay", {"-q"}}, {"paplay", {}}, {"pw-play", {}}};
  for (const auto& player : players) {
    const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(player.program));
    if (exe.isEmpty()) continue;
    g_wave = new QProcess(qApp);
    g_wave->setProcessChannelMode(QProcess::ForwardedChannels);
    g_wave->start(exe, QStringList(player.args) << Q(file));
    return;
  }
}

void StopWave() {
  if (!g_wave) return;
  g_wave->kill();
  g_wave->waitForFinished(1000);
  // deleteLater defers deletion to the event loop; clearing the pointer lets the next PlayWave
  // start fresh.
  g_wave->deleteLater();
  g_wave = nullptr;
}

void End(int exit_code) {
  if (TestSeams().end) {
    TestSeams().end(exit_code);
    // With the hook set, forms are unloaded and ProgramEnded is thrown, so a test can catch the
    // end instead of the process exiting.
    UnloadAllForms();
    throw ProgramEnded{exit_code};
  }
  StopWave();
  std::cout.flush();
  std::fflush(nullptr);
  // _Exit skips destructors and atexit handlers, hence the explicit flush of C++ and C streams
  // first.
  std::_Exit(exit_code);
}

}  // namespace platform
