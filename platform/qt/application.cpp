#include "platform/qt/application.h"

#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include "platform/qt/fonts.h"
#include "platform/qt/form.h"
#include "platform/process.h"
#include "platform/qt/services.h"
#include "platform/runtime_error.h"

namespace platform {
namespace {

int g_depth = 0;
bool g_program_running = false;

// F1 anywhere opens the help file.
class HelpKeyFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
      auto* key = static_cast<QKeyEvent*>(event);
      QWidget* focus = QApplication::focusWidget();
      const bool first = focus ? watched == focus : static_cast<QWidget*>(watched)->isWindow();
      if (key->key() == Qt::Key_F1 && !key->isAutoRepeat() && first) {
        QTimer::singleShot(0, qApp, [] { RunHandler(ShowHelp); });
      }
    }
    return false;
  }
};

void AfterOutermostHandler() {
  ScheduleFormDestruction();
  if (g_program_running && LoadedFormCount() == 0) QCoreApplication::exit(0);
}

}  // namespace

namespace {

// Set before the window system is opened. Through shared memory, X makes
// every repaint that touches the last one wait for a round trip to the
// server; an animation repaints a few pixels next to its last step hundreds
// of times a second, and sends them cheaper over the connection itself.
int& BeforeTheWindowSystem(int& argc) {
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  return argc;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(BeforeTheWindowSystem(argc), argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const ProgramEnded&) {
    return true;
  } catch (...) {
    ShowRuntimeError(std::current_exception());
    return true;
  }
}

int HandlerDepth() { return g_depth; }

HandlerScope::HandlerScope() { ++g_depth; }

HandlerScope::~HandlerScope() {
  --g_depth;
  if (g_depth == 0) AfterOutermostHandler();
}

void RunHandler(const std::function<void()>& handler) {
  ++g_depth;
  try {
    handler();
  } catch (const ProgramEnded&) {
    // The program ended inside the handler (a test replaced End).
  } catch (...) {
    ShowRuntimeError(std::current_exception());
  }
  --g_depth;
  if (g_depth == 0) AfterOutermostHandler();
}

void ShowRuntimeError(const std::exception_ptr& error) {
  std::string text;
  try {
    std::rethrow_exception(error);
  } catch (const RuntimeError& e) {
    text = "实时错误 '" + std::to_string(e.number()) + "':\n\n" + e.what();
  } catch (const std::exception& e) {
    text = std::string("实时错误:\n\n") + e.what();
  } catch (...) {
    text = "实时错误";
  }
  try {
    MsgBox(text, vbCritical, "运行错误");
  } catch (...) {
  }
}

void InstallApplicationHooks() {
  static bool installed = false;
  if (installed || !qApp) return;
  installed = true;
  QApplication::setFont(ToQFont(FontSpec{}));
  QApplication::setQuitOnLastWindowClosed(false);
  qApp->installEventFilter(new HelpKeyFilter(qApp));
  // Qt's own Chinese texts for the standard dialogs and buttons; the Chinese
  // locale names the file types in them.
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  auto* translator = new QTranslator(qApp);
  if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { StopWave(); });
}

int RunProgram(int argc, char** argv, const std::function<void()>& start) {
  SetUpProcess();
  static int args = argc;
  Application app(args, argv);
  InstallApplicationHooks();
  g_program_running = true;
  RunHandler(start);
  int code = 0;
  if (LoadedFormCount() != 0) code = app.exec();
  g_program_running = false;
  DestroyUnloadedForms();
  return code;
}

}  // namespace platform
