#include "platform/qt/testing.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/numtext.h"
#include "platform/records.h"
#include "platform/qt/application.h"
#include "platform/qt/controls.h"
#include "platform/qt/fonts.h"
#include "platform/qt/form.h"
#include "platform/qt/picture.h"
#include "platform/qt/timer.h"
#include "platform/qt/units.h"

namespace platform::testing {

// The Application is created once per process; hooks, screen size and draw log are applied again
// on every call. A QT_QPA_PLATFORM already set in the environment is kept, since setenv is told
// not to overwrite.
void EnsureApp() {
  if (!qApp) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Static because the application refers to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "platform_test";
    static char* argv[] = {name, nullptr};
    new Application(argc, argv);
  }
  InstallApplicationHooks();
  SetFixedScreenSize(1024, 768);
  DrawSurface::KeepDrawLog(true);
}

bool SavePng(QWidget& widget, const QString& path) { return widget.grab().save(path, "PNG"); }

std::string PictureFolder() {
  const char* dir = std::getenv("PLATFORM_TEST_PICTURES");
  // An empty PLATFORM_TEST_PICTURES counts as unset.
  std::filesystem::path p = dir && *dir ? std::filesystem::path(dir)
                                        : std::filesystem::temp_directory_path() / "platform_test_pictures";
  std::filesystem::create_directories(p);
  return p.string();
}

namespace {

// A widget's rectangle in the root's coordinates.
QRect InRoot(const QWidget* w, const QWidget* root) { return {w->mapTo(root, QPoint(0, 0)), w->size()}; }

// The part of a widget its containers leave on view, in the root's coordinates.
QRect OnView(const QWidget* w, const QWidget* root) {
  QRect r = InRoot(w, root);
  // Each container up to, but not including, the root trims the rectangle; a widget wholly outside
  // ends up empty.
  for (const QWidget* c = w->parentWidget(); c && c != root; c = c->parentWidget()) r &= InRoot(c, root);
  return r & root->rect();
}

// Whether `front` is painted over `back`: it lies inside back, or at their
// closest common container its branch stands above back's.
bool InFront(const QWidget* front, const QWidget* back) {
  // up[0] is back itself, then each of its containers outward.
  std::vector<const QWidget*> up;  // back and its containers
  for (const QWidget* w = back; w; w = w->parentWidget()) up.push_back(w);
  for (const QWidget* f = front; f; f = f->parentWidget()) {
    // Front is back or one of its containers, so it is not in front.
    if (std::find(up.begin(), up.end(), f) != up.end()) return false;
    const QWidget* c = f->parentWidget();
    const auto at = std::find(up.begin(), up.end(), c);
    if (!c || at == up.end()) continue;
    // Front's branch hangs inside back itself, so it paints over it.
    if (at == up.begin()) return true;
    const QObjectList& kids = c->children();
    // Both branches meet under c; Qt paints later children over earlier ones, so the higher index
    // of the two siblings is in front.
    return kids.indexOf(f) > kids.indexOf(*(at - 1));
  }
  return false;
}

// Describes a widget in a report by its kind and visible text; any other widget falls back to its
// Qt class name.
std::string Named(const QWidget* w) {
  if (auto* l = dynamic_cast<const Label*>(w)) return "label \"" + l->Caption() + "\"";
  if (auto* b = dynamic_cast<const CommandButton*>(w)) return "button \"" + b->Caption() + "\"";
  if (auto* o = dynamic_cast<const OptionButton*>(w)) return "option \"" + o->Caption() + "\"";
  if (auto* t = dynamic_cast<const TextBox*>(w)) return "box \"" + t->Text() + "\"";
  if (auto* c = dynamic_cast<const ComboBox*>(w)) return "list box \"" + c->Text() + "\"";
  return w->metaObject()->className();
}

// A caption drawn unclipped: its pixels in the root's coordinates.
struct Ink {
  const QWidget* owner = nullptr;
  QImage image;
  QPoint origin;  // the image's top-left in the root
  QRect room;     // where the caption may go, in the root
  bool At(QPoint p) const {
    const QPoint q = p - origin;
    // A pixel counts as ink only when its alpha is above 64 of 255, so faint antialiased edges are
    // ignored.
    return image.valid(q) && qAlpha(image.pixel(q)) > 64;
  }
  template <class F>
  void ForEach(F f) const {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) > 64) f(origin + QPoint(x, y));
  }
};

template <class C>
Ink Draw(const C& c, const QRect& room, const QWidget* root) {
  // Wide margins catch a caption that overflows its room: a 100 x 20 room gives mx 264, my 144 and
  // a 628 x 308 image.
  const int mx = 2 * room.width() + 64, my = 4 * room.height() + 64;
  Ink ink;
  ink.owner = &c;
  ink.image = QImage(room.width() + 2 * mx, room.height() + 2 * my, QImage::Format_ARGB32_Premultiplied);
  ink.image.fill(Qt::transparent);
  // Fonts in points come out the size the control shows them at.
  ink.image.setDotsPerMeterX(qRound(c.logicalDpiX() / 0.0254));
  ink.image.setDotsPerMeterY(qRound(c.logicalDpiY() / 0.0254));
  {
    QPainter p(&ink.image);
    // The room is shifted so its top-left sits at (mx, my) in the image.
    c.DrawCaption(p, room.translated(mx - room.left(), my - room.top()));
  }
  // origin places image pixel (0, 0) in the root, so origin plus (x, y) is where each pixel falls
  // on the form.
  ink.origin = c.mapTo(root, room.topLeft()) - QPoint(mx, my);
  ink.room = QRect(c.mapTo(root, room.topLeft()), room.size());
  return ink;
}

bool Occludes(const QWidget* w) {
  // A label hides what lies under it only when opaque; any other ControlBase and any PictureBox
  // covers.
  if (auto* l = dynamic_cast<const Label*>(w)) return l->BackStyle() == vbOpaque;
  return dynamic_cast<const ControlBase*>(w) || dynamic_cast<const PictureBox*>(w);
}

bool IsInput(const QWidget* w) {
  return dynamic_cast<const TextBox*>(w) || dynamic_cast<const ComboBox*>(w) || dynamic_cast<const ListBox*>(w) ||
         dynamic_cast<const CommandButton*>(w) || dynamic_cast<const OptionButton*>(w);
}

}  // namespace

std::vector<std::string> CutCaptions(QWidget& root) {
  // Visibility is judged against the root, so children of a hidden container are skipped even when
  // the form itself is not shown.
  std::vector<const QWidget*> shown;
  for (const QWidget* w : root.findChildren<QWidget*>())
    if (w->isVisibleTo(&root)) shown.push_back(w);

  std::vector<Ink> inks;
  std::vector<std::string> cut;
  for (const QWidget* w : shown) {
    if (auto* l = dynamic_cast<const Label*>(w); l && !l->Caption().empty()) {
      inks.push_back(Draw(*l, l->CaptionRoom(), &root));
    } else if (auto* b = dynamic_cast<const CommandButton*>(w); b && !b->Caption().empty()) {
      inks.push_back(Draw(*b, b->CaptionRoom(), &root));
    } else if (auto* f = dynamic_cast<const Frame*>(w); f && f->BorderStyle() && !f->Caption().empty()) {
      const QFontMetrics fm(ToQFont(f->Font()));
      // The caption plus 4 pixels must fit in the frame's width less 14: a 100-pixel frame leaves
      // 86, so text 83 pixels wide is reported.
      if (fm.horizontalAdvance(DisplayText(f->Font(), QString::fromStdString(f->Caption()))) + 4 > f->width() - 14)
        cut.push_back("frame \"" + f->Caption() + "\": caption wider than the frame");
    } else if (auto* o = dynamic_cast<const OptionButton*>(w)) {
      if (o->sizeHint().width() > o->width()) cut.push_back(Named(o) + ": caption wider than the button");
    } else if (auto* c = dynamic_cast<const ComboBox*>(w); c && c->Style() == vbComboDropdown && !c->Text().empty()) {
      // The edit keeps a margin of 2 pixels each side inside its text margins.
      const QLineEdit* e = c->lineEdit();
      const QMargins m = e->textMargins();
      if (QFontMetrics(e->font()).horizontalAdvance(e->text()) > e->width() - m.left() - m.right() - 4)
        cut.push_back(Named(c) + ": text wider than its box");
    }
  }

  for (const Ink& ink : inks) {
    const QWidget* w = ink.owner;
    const QRect view = OnView(w, &root);
    bool outside = false, clipped = false;
    std::vector<const QWidget*> over;   // in front of the caption
    std::vector<const QWidget*> under;  // inputs behind it
    std::vector<const QWidget*> front, behind;
    for (const QWidget* o : shown) {
      // Only controls whose visible part meets the caption's room or its owner's visible part are
      // weighed.
      if (o == w || !OnView(o, &root).intersects(ink.room.united(view))) continue;
      if (InFront(o, w)) {
        // A transparent copy of the same caption a pixel off gives it relief.
        const auto* copy = dynamic_cast<const Label*>(o);
        const auto* self = dynamic_cast<const Label*>(w);
        if (copy && self && !Occludes(o) && copy->Caption() == self->Caption()) continue;
        // Any other label in front is kept even when transparent; such a label hides the caption
        // only where its own ink lands on the same pixel.
        if (Occludes(o) || copy) front.push_back(o);
      } else if (IsInput(o) && InFront(w, o)) {
        behind.push_back(o);
      }
    }
    ink.ForEach([&](QPoint p) {
      // Ink outside the room counts as too large and is not also counted as clipped; ink inside
      // the room but off view counts as past the container's edge.
      if (!ink.room.contains(p)) outside = true;
      else if (!view.contains(p)) clipped = true;
      for (const QWidget* o : front) {
        // Each control in front is reported once, at the first pixel it hides.
        if (std::find(over.begin(), over.end(), o) != over.end() || !OnView(o, &root).contains(p)) continue;
        const auto* l = dynamic_cast<const Label*>(o);
        const bool hides = Occludes(o) || std::any_of(inks.begin(), inks.end(), [&](const Ink& k) {
                             return k.owner == l && k.At(p);
                           });
        if (hides) over.push_back(o);
      }
      for (const QWidget* o : behind)
        if (std::find(under.begin(), under.end(), o) == under.end() && OnView(o, &root).contains(p))
          under.push_back(o);
    });
    const std::string name = Named(w);
    if (outside) cut.push_back(name + ": text larger than its control");
    if (clipped) cut.push_back(name + ": text past its container's edge");
    for (const QWidget* o : over) cut.push_back(name + ": text under " + Named(o));
    for (const QWidget* o : under) cut.push_back(name + ": text over " + Named(o));
    // An opaque label also covers inputs behind it that carry none of its ink, as long as their
    // visible parts meet; those already reported under the text are not repeated.
    if (auto* l = dynamic_cast<const Label*>(w); l && l->BackStyle() == vbOpaque)
      for (const QWidget* o : behind)
        if (std::find(under.begin(), under.end(), o) == under.end() && OnView(o, &root).intersects(view))
          cut.push_back(name + ": covers " + Named(o));
  }
  return cut;
}

void ResetSeams() {
  TestSeams() = Seams{};
  ResetRnd();
  SetTempSuffixSourceForTesting(nullptr);
}

Services::Services() {
  Seams& s = TestSeams();
  // Scripted answers are used first, in order; after that the button set in the low three bits
  // picks the first button, e.g. vbYesNo gets vbYes and vbRetryCancel vbRetry.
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
    if (path == kOfferedName) return request.file_name;
    return path;
  };
  s.clock = [this] {
    // Each read returns the current value and then advances it: with the defaults two reads give
    // 36000 and then about 36000.001.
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
    // Sending {F1} also calls ShowHelp, as the key would.
    if (keys == "{F1}") ShowHelp();
  };
  s.shell = [this](const std::string& path, int, const std::string& start_folder) {
    started.push_back(path);
    started_in.push_back(start_folder);
    // Each start gets the next id, 1000 first by default.
    return next_process_id++;
  };
  s.app_activate = [this](std::int64_t pid) { activated.push_back(pid); };
  s.play_wave = [this](const std::string& path) { waves.push_back(path); };
  s.end = [this](int code) { ends.push_back(code); };
  // Timers then wait for TickTimers instead of running on real time.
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
  // The seam is wrapped for the call, so End's code is caught whether End reaches the seam or
  // unwinds as ProgramEnded; the previous seam still sees the code.
  TestSeams().end = [&code, before](int c) {
    code = c;
    if (before) before(c);
  };
  try {
    f();
  } catch (const ProgramEnded& e) {
    code = e.exit_code;
  } catch (...) {
    // The previous seam is restored before any other exception passes on, as it is on a normal
    // return.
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

std::filesystem::path LinkToCourseFile(const std::filesystem::path& link) {
  const std::filesystem::path course = link.parent_path() / "course";
  std::filesystem::create_directories(course);
  WriteFile(course / link.filename(), "old problem\r\n");
  // The link's target is the relative "course/NAME", so it resolves beside the link; creating it
  // throws if the name is taken.
  std::filesystem::create_symlink(std::filesystem::path("course") / link.filename(), link);
  return course / link.filename();
}

std::vector<PlantedEntry> PlantedEntries(const std::filesystem::path& outside, const std::filesystem::path& problem) {
  namespace fs = std::filesystem;
  // Each maker gets the name to plant at; the third links by file name alone, so it resolves in
  // the folder of that name.
  return {
      {"a dangling link", [outside](const fs::path& name) { fs::create_symlink(outside / "absent", name); }},
      {"a link to a file outside",
       [outside](const fs::path& name) {
         WriteFile(outside / "victim", "victim\r\n");
         fs::create_symlink(outside / "victim", name);
       }},
      {"a link to the problem file beside it",
       [problem](const fs::path& name) { fs::create_symlink(problem.filename(), name); }},
      {"a FIFO", [](const fs::path& name) { ::mkfifo(name.c_str(), 0666); }},
  };
}

std::string FolderState(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::vector<std::string> entries;
  std::error_code ec;
  // A folder that cannot be read gives an empty listing instead of throwing.
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    // symlink_status does not follow links, so a link is listed by its target and never by what it
    // points to; other kinds show their numeric file_type.
    const fs::file_status st = e.symlink_status();
    std::string entry = e.path().filename().string();
    if (fs::is_symlink(st))
      entry += " -> " + fs::read_symlink(e.path()).string();
    else if (fs::is_regular_file(st))
      entry += ": " + ReadFile(e.path());
    else
      entry += " (" + std::to_string(static_cast<int>(st.type())) + ")";
    entries.push_back(entry);
  }
  // Sorting removes any dependence on directory order, so equal folders give equal text.
  std::sort(entries.begin(), entries.end());
  std::string s;
  for (const auto& e : entries) s += e + "\n";
  return s;
}

void PlantUnderProcessIdNames(const std::filesystem::path& file, const std::filesystem::path& victim) {
  // Twenty names from this process id upward, links at even offsets and FIFOs at odd ones: for pid
  // 500 and data.txt, .data.txt.tmp500 is a link and .data.txt.tmp501 a FIFO.
  for (int pid = ::getpid(), k = 0; k < 20; ++k) {
    const std::filesystem::path name =
        file.parent_path() / ("." + file.filename().string() + ".tmp" + std::to_string(pid + k));
    if (k % 2 == 0)
      std::filesystem::create_symlink(victim, name);
    else
      ::mkfifo(name.c_str(), 0666);
  }
}

}  // namespace platform::testing
