// The application object and the running of event handlers. A run-time error
// (or any other exception) that escapes an event handler is shown in a
// "运行错误" box and the program goes on.
#pragma once

#include <exception>
#include <functional>
#include <utility>

#include <QApplication>

namespace platform {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  // Exceptions that escape a widget's own event code end here and are shown.
  bool notify(QObject* receiver, QEvent* event) override;
};

// Runs one event handler. Errors that escape it are shown; once the outermost
// handler has returned, the destruction of unloaded forms is posted to the
// event loop.
void RunHandler(const std::function<void()>& handler);

// Raises an event: calls the handler, when there is one, through RunHandler.
// The handler runs from a copy, so that it may replace itself.
template <class Event, class... Args>
void Raise(const Event& event, Args&&... args) {
  if (!event) return;
  Event handler = event;
  RunHandler([&] { handler(std::forward<Args>(args)...); });
}

// Counts as a running handler while it lives (modal showing, DoEvents, the
// dispatch of a Qt event to a form or control), so that no unloaded form is
// destroyed under code that still runs.
class HandlerScope {
 public:
  HandlerScope();
  ~HandlerScope();
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
};

// How many handlers and event dispatches are running (nested through
// DoEvents and modal showing).
int HandlerDepth();

// Shows the "运行错误" box for an exception.
void ShowRuntimeError(const std::exception_ptr& error);

// Sets up the process (SetUpProcess: no limit of the machine ends it) and
// the application (default font 宋体 9 pt, the help key, Qt's Chinese
// translation of its standard dialogs), runs
// `start` (which loads and shows the first form) and then the event loop until
// the last form is unloaded or the program ends.
int RunProgram(int argc, char** argv, const std::function<void()>& start);

// Installs the application-wide pieces (font, help key, translation) on an
// existing QApplication (tests).
void InstallApplicationHooks();

}  // namespace platform
