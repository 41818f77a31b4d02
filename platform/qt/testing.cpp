#include "platform/qt/testing.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/numtext.h"
#include "platform/qt/application.h"
#include "platform/qt/form.h"
#include "platform/qt/timer.h"
#include "platform/qt/units.h"

namespace platform::testing {

void EnsureApp() {
  if (!qApp) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "platform_test";
    static char* argv[] = {name, nullptr};
    new Application(argc, argv);
  }
  InstallApplicationHooks();
  SetFixedScreenSize(1024, 768);
}

bool SavePng(QWidget& widget, const QString& path) { return widget.grab().save(path, "PNG"); }

std::string PictureFolder() {
  const char* dir = std::getenv("PLATFORM_TEST_PICTURES");
  std::filesystem::path p = dir && *dir ? std::filesystem::path(dir)
                                        : std::filesystem::temp_directory_path() / "platform_test_pictures";
  std::filesystem::create_directories(p);
  return p.string();
}

void ResetSeams() {
  TestSeams() = Seams{};
  ResetRnd();
}

Services::Services() {
  Seams& s = TestSeams();
  s.msgbox = [this](const std::string& prompt, int buttons, const std::string& title) {
    boxes.push_back({prompt, buttons, title});
    if (!answers.empty()) {
      int a = answers.front();
      answers.pop_front();
      return a;
    }
    switch (buttons & 7) {
      case vbAbortRetryIgnore: return vbAbort;
      case vbYesNoCancel:
      case vbYesNo: return vbYes;
      case vbRetryCancel: return vbRetry;
      default: return vbOK;
    }
  };
  s.modal_form = [this](Form& form) {
    modal_forms.push_back(&form);
    if (on_modal) on_modal(form);
  };
  s.file_dialog = [this](const FileDialogRequest& request) -> std::optional<std::string> {
    dialogs.push_back(request);
    if (dialog_paths.empty()) return std::nullopt;
    auto path = dialog_paths.front();
    dialog_paths.pop_front();
    return path;
  };
  s.clock = [this] {
    float now = clock;
    clock += clock_step;
    return now;
  };
  s.do_events = [this] {
    ++do_events;
    if (on_do_events) on_do_events();
  };
  s.help = [this](const std::string& path) { help_shown.push_back(path); };
  s.send_keys = [this](const std::string& keys) {
    keys_sent.push_back(keys);
    if (keys == "{F1}") ShowHelp();
  };
  s.shell = [this](const std::string& path, int, const std::string& start_folder) {
    started.push_back(path);
    started_in.push_back(start_folder);
    return next_process_id++;
  };
  s.app_activate = [this](std::int64_t pid) { activated.push_back(pid); };
  s.play_wave = [this](const std::string& path) { waves.push_back(path); };
  s.end = [this](int code) { ends.push_back(code); };
  s.manual_timers = true;
}

Services::~Services() { ResetSeams(); }

void TickTimers() {
  for (TimerControl* t : TimerControl::AllTimers()) {
    // A handler may destroy timers; tick only those still alive.
    const auto alive = TimerControl::AllTimers();
    if (std::find(alive.begin(), alive.end(), t) == alive.end()) continue;
    if (t->Running()) t->Tick();
  }
}

void UnloadAll() {
  UnloadAllForms();
  DestroyUnloadedForms();
}

std::optional<int> EndCode(const std::function<void()>& f) {
  std::optional<int> code;
  auto before = TestSeams().end;
  TestSeams().end = [&code, before](int c) {
    code = c;
    if (before) before(c);
  };
  try {
    f();
  } catch (const ProgramEnded& e) {
    code = e.exit_code;
  } catch (...) {
    TestSeams().end = before;
    throw;
  }
  TestSeams().end = before;
  return code;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace platform::testing
