// Test seams of the layer: one application for the test binary, services
// answered from scripts, timers ticked by hand, and PNG pictures of forms.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "platform/qt/picture.h"
#include "platform/qt/services.h"

namespace platform::testing {

// Creates the application once (offscreen platform, a fixed 1024 x 768
// screen, the layer's fonts and hooks). Every fixture calls it in SetUp.
void EnsureApp();

// Saves a PNG of what a form, picture or control shows (controls included).
bool SavePng(QWidget& widget, const QString& path);
// The folder for pictures a test leaves behind for people to look at.
std::string PictureFolder();

// Captions a form shows only in part, each described in a line: the text of
// a label or button that does not fit it, or runs past its container's edge,
// or lies under a control in front of it; a label's text over a box, button
// or list behind it, or an opaque label covering one; a frame or option
// button caption wider than its room. Pixels decide: the caption is drawn
// unclipped as the control draws it. Hidden controls are skipped; one
// shown wholly outside the form counts as past its container's edge.
std::vector<std::string> CutCaptions(QWidget& root);

// The calls of a picture's draw log from the last Cls on (the whole log when
// there is none).
inline std::vector<DrawCall> SinceCls(const std::vector<DrawCall>& log) {
  auto it = log.end();
  while (it != log.begin() && (it - 1)->kind != DrawKind::Cls) --it;
  return {it, log.end()};
}

// A file's bytes as they stand ("" when it cannot be read); WriteFile replaces the file.
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& text);

// A problem kept behind a link: makes the file course/NAME beside `link`
// holding an old problem, and `link` a relative link to it; returns the file.
std::filesystem::path LinkToCourseFile(const std::filesystem::path& link);

// An entry planted under a name where a program writes a file for itself.
struct PlantedEntry {
  std::string what;
  std::function<void(const std::filesystem::path& name)> make;
};
// A dangling link into `outside`, a link to a file there holding "victim\r\n",
// a link to the problem file `problem` beside the name, and a FIFO.
std::vector<PlantedEntry> PlantedEntries(const std::filesystem::path& outside, const std::filesystem::path& problem);
// A folder's entries, sorted, each with its kind and its contents: equal
// before and after when nothing was made or written there.
std::string FolderState(const std::filesystem::path& dir);
// Under the temporary names a save of `file` took from the process id
// (".name.tmp<pid>", for this process id and the next ones), links to
// `victim` and FIFOs, alternately.
void PlantUnderProcessIdNames(const std::filesystem::path& file, const std::filesystem::path& victim);

// Puts back every real service (seams cleared, clock and random numbers reset,
// a save's temporary names random again).
void ResetSeams();

// One message box that was asked for.
struct ShownBox {
  std::string prompt;
  int buttons = 0;
  std::string title;
};

// A file dialog's answer that takes the name the dialog offers, as Enter does.
inline constexpr const char* kOfferedName = "<the name offered>";

// Installs replacements for every service for the life of the object and
// records what the program asked of them. Message boxes are answered from
// `answers` (then with the box's first button), file dialogs from
// `dialog_paths` (nothing means Cancel, kOfferedName the name offered),
// modal forms by `on_modal`.
class Services {
 public:
  Services();
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  std::deque<int> answers;
  std::vector<ShownBox> boxes;

  std::deque<std::optional<std::string>> dialog_paths;
  std::vector<FileDialogRequest> dialogs;

  std::function<void(Form&)> on_modal;
  std::vector<Form*> modal_forms;

  int do_events = 0;
  std::function<void()> on_do_events;

  // The clock: starts at `clock`, moves `clock_step` seconds at every read.
  float clock = 36000;
  float clock_step = 0.001f;

  std::vector<std::string> help_shown;
  std::vector<std::string> keys_sent;
  std::vector<std::string> started;
  std::vector<std::string> started_in;  // the start folder of each, "" for the current one
  std::vector<std::int64_t> activated;
  std::int64_t next_process_id = 1000;
  std::vector<std::string> waves;
  std::vector<int> ends;

  // The last message box's prompt, "" when none was shown.
  std::string LastPrompt() const { return boxes.empty() ? std::string() : boxes.back().prompt; }
};

// Ticks every running timer once, oldest first.
void TickTimers();

// Destroys unloaded forms and unloads every loaded one (between tests).
void UnloadAll();

// Runs `f` and returns the exit code End was called with (also from inside an
// event handler), or nothing when the program did not end.
std::optional<int> EndCode(const std::function<void()>& f);

}  // namespace platform::testing
