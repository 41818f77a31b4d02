// Services of the old runtime that the programs call: message boxes, letting
// pending events run, the clock, the program folder and help file, the help
// key, starting another program, playing a wave file, ending the program.
// Every service can be replaced in a test through TestSeams().
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

class Form;

// MsgBox buttons, icons and answers.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// Shell window styles.
inline constexpr int vbHide = 0;
inline constexpr int vbNormalFocus = 1;

// A modal message box; returns the button pressed (vbOK, vbYes, ...). An empty
// title stays empty (the window system is not left to put the program's name
// there).
int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = "");

// Lets every pending window event run once; returns the number of loaded forms.
int DoEvents();

// Seconds since midnight, single precision (the old Timer function).
float Clock();

// Waits until the clock has moved `seconds` from now (or jumped back at
// midnight), without letting events run.
void Wait(double seconds);

// The program's folder, without a trailing separator (App.Path).
std::string AppPath();
// The program's title (App.Title): the executable's name unless set.
std::string AppTitle();
void SetAppTitle(const std::string& title);

// A path as the programs write it ("C:\x\..\dvq.hlp", "\ian.mdb" appended to
// a folder) turned into a path of this system: backslashes become slashes,
// "." and ".." are folded, and each existing component is matched without
// regard to case.
std::string NativePath(const std::string& path);

// The help file (App.HelpFile). F1 anywhere in the program opens it in a
// small viewer; a missing file is reported in a message box, with the path
// resolved as it was looked for.
void SetHelpFile(const std::string& path);
std::string HelpFile();
void ShowHelp();

// Sends key strokes to the focused window without waiting ("{F1}", "{ENTER}",
// "{ESC}", plain characters).
void SendKeys(const std::string& keys);

// Starts a program as a new process; its process id. The process starts in
// `start_folder` (a path as the programs write it), or in the caller's
// current folder when that is empty. A path ending in ".EXE" also finds the
// file without the extension. A file that cannot be started raises
// RuntimeError 53, a start folder that does not exist RuntimeError 76.
std::int64_t Shell(const std::string& path, int window_style = vbNormalFocus, const std::string& start_folder = "");
// Brings the window of a process to the front where the system allows it.
void AppActivate(std::int64_t process_id);

// Plays a wave file without waiting; silent when the file is missing or
// nothing can play it. The sound stops when the program ends.
void PlayWave(const std::string& path);
void StopWave();

// Ends the program at once: no form gets another event, nothing is asked.
[[noreturn]] void End(int exit_code = 0);

// Thrown by End() when a test has replaced it, so that nothing after End runs.
struct ProgramEnded {
  int exit_code = 0;
};

// What a file dialog is asked for.
struct FileDialogRequest {
  bool save = false;
  std::string title;
  std::string filter;       // "desc|pattern|desc|pattern"
  int filter_index = 1;
  std::string default_ext;  // "sd1" or ".sd1"
  std::string init_dir;
  std::string file_name;
  int flags = 0;
};

// Replacements of the services for tests. Empty members mean the real service.
struct Seams {
  std::function<int(const std::string& prompt, int buttons, const std::string& title)> msgbox;
  // Runs while a form is shown modally, instead of waiting for the user; the
  // modal showing ends when it returns.
  std::function<void(Form& form)> modal_form;
  // The chosen path, or nothing for Cancel.
  std::function<std::optional<std::string>(const FileDialogRequest& request)> file_dialog;
  std::function<float()> clock;
  // The program's folder (a scratch tree standing in for the suite).
  std::function<std::string()> app_path;
  // Called by every DoEvents, after the pending events ran.
  std::function<void()> do_events;
  std::function<void(const std::string& path)> help;
  std::function<std::int64_t(const std::string& path, int window_style, const std::string& start_folder)> shell;
  std::function<void(std::int64_t process_id)> app_activate;
  std::function<void(const std::string& path)> play_wave;
  std::function<void(int exit_code)> end;
  std::function<void(const std::string& keys)> send_keys;
  // Timers do not run by themselves; tests tick them.
  bool manual_timers = false;
};
Seams& TestSeams();

}  // namespace platform
