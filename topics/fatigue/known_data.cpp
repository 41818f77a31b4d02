#include "topics/fatigue/known_data.h"

#include <cstdint>
#include <vector>

#include "platform/numtext.h"
#include "topics/fatigue/draw_func.h"
#include "topics/fatigue/shaft_sketch.h"
#include "topics/kit/sketch.h"

namespace fatigue::known_data {

namespace {

using platform::Str;

constexpr int kTasks = 3;
constexpr int kLines = 8;
constexpr double kNone = 0;

// Row k of each line per form (columns: Bending, Torsion, Both); 0: none.
constexpr double kRows[kLines][kTasks] = {
    {1.0, 1.0, 1.0},    // Sizes
    {1.3, 1.3, 1.3},    // Fillet
    {kNone, kNone, 1.6},  // Safety
    {1.6, 1.6, 1.9},    // Material1
    {1.9, 1.9, 2.2},    // Material2
    {2.2, 2.2, 2.5},    // Surface
    {2.5, kNone, 2.8},  // Moment
    {kNone, 2.5, 3.1},  // Torque
};

// What AllDraw calls, in order.
enum class Group { Moment, FilletMark, Safety, Material, Sketch, Surface, Torque };
const std::vector<Group>& AllDrawOrder(Task task) {
  static const std::vector<Group> bending{Group::Moment, Group::FilletMark, Group::Material, Group::Sketch,
                                          Group::Surface};
  static const std::vector<Group> torsion{Group::FilletMark, Group::Material, Group::Sketch, Group::Surface,
                                          Group::Torque};
  static const std::vector<Group> both{Group::Moment, Group::Safety, Group::Material, Group::Sketch,
                                       Group::Surface, Group::Torque};
  switch (task) {
    case Task::Bending: return bending;
    case Task::Torsion: return torsion;
    case Task::Both: break;
  }
  return both;
}

// The known data's font size, and the smallest it takes on one line and on
// two; rows stand kRowStep of H/6 apart.
constexpr std::int16_t kSize = 12, kSmallestOneLine = 8, kSmallestTwoLines = 6;
constexpr double kRowStep = 0.3;
// Kept free at the picture's right edge, in sketch units (1% of its width).
constexpr double kMargin = 5;

// A line's text as drawn: one or two lines, and their size.
struct Fitted {
  std::vector<std::string> lines;
  std::int16_t size = kSize;
};

// The largest size at which the line ends inside the picture, from 12 down
// to kSmallestOneLine, short of the margin; below that its two parts on two
// lines, together no taller than the room to the next row. Measured in the
// sketch scale the text is drawn in, the first line's left edge at x twips.
Fitted Fit(PictureBox& pic, float x, const std::vector<std::string>& parts) {
  const kit::draw_func::sketch::Sketch k = kit::draw_func::sketch::SetScale(pic);
  const double room = pic.ScaleWidth() - kMargin - k.X(x), below = 500 * kRowStep / 6;
  const auto fits = [&](const Fitted& f) {
    pic.SetFontSize(f.size);
    double height = 0;
    for (const std::string& l : f.lines) {
      if (pic.TextWidth(l) > room) return false;
      height += pic.TextHeight(l);
    }
    return f.lines.size() == 1 || height <= below;
  };
  std::string whole;
  for (const std::string& p : parts) whole += p;
  Fitted f{{whole}, kSize};
  while (f.size > kSmallestOneLine && !fits(f)) --f.size;
  if (fits(f) || parts.size() < 2) return f;
  f.lines = parts;
  f.lines[1].erase(0, f.lines[1].find_first_not_of(' '));
  while (f.size > kSmallestTwoLines && !fits(f)) --f.size;
  return f;
}

}  // namespace

std::vector<std::string> Parts(Task task, Line line, const ShaftProblem& v) {
  switch (line) {
    case Line::Sizes:
      return {"D:" + Str(v.bigrad) + " mm", "  d:" + Str(v.smallrad) + " mm"};
    case Line::Fillet:
      return {"过渡圆角半径： r=" + Str(v.circleradius) + "mm"};
    case Line::Safety:
      return {"安全因数： n=" + Str(v.safenumb)};
    case Line::Material1:
      if (task == Task::Both) return {"扭转持久:" + Str(v.Tlonglim) + "MPa", "弯曲持久:" + Str(v.longlim) + "MPa"};
      return {"安全因数： n=" + Str(v.safenumb), "持久极限:" + Str(v.longlim) + "MPa"};
    case Line::Material2:
      return {"强度极限:" + Str(v.stresslim) + "MPa", "屈服强度:" + Str(v.qufulim) + "MPa"};
    case Line::Surface:
      return {"表面加工质量类型： " + v.surface_name};
    case Line::Moment:
      return {"最小弯矩:" + Str(v.MMIN) + "kNm", "最大弯矩:" + Str(v.MMAX) + "kNm"};
    case Line::Torque:
      return {"最小扭矩:" + Str(v.TMIN) + "kNm", "最大扭矩:" + Str(v.TMAX) + "kNm"};
  }
  return {};
}

std::string Text(Task task, Line line, const ShaftProblem& v) {
  std::string text;
  for (const std::string& part : Parts(task, line, v)) text += part;
  return text;
}

std::optional<double> Row(Task task, Line line) {
  const double k = kRows[static_cast<int>(line)][static_cast<int>(task)];
  if (k == kNone) return std::nullopt;
  return k;
}

void Print(PictureBox& pic, Task task, Line line, const ShaftProblem& v) {
  const std::optional<double> k = Row(task, line);
  if (!k) return;
  const double W = pic.Width(), H = pic.Height();
  const float x = static_cast<float>(2.3 / 5 * W), y = static_cast<float>(*k / 6 * H);
  const Fitted fitted = Fit(pic, x, Parts(task, line, v));
  const std::int16_t red = 200, green = 0, blue = 200;
  // A second line stands right under the first, in the sketch scale's units.
  float top = y;
  for (const std::string& text : fitted.lines) {
    draw_func::DrawText(pic, x, top, text, fitted.size, red, green, blue);
    top += static_cast<float>(pic.TextHeight(text) * H / 500);
  }
}

void ShowSizes(PictureBox& pic, Task task, const ShaftProblem& v) {
  if (task == Task::Both) {
    shaft_sketch::DrawFilletMark(pic);
    Print(pic, task, Line::Sizes, v);
    Print(pic, task, Line::Fillet, v);
    return;
  }
  Print(pic, task, Line::Sizes, v);
}

void ShowFillet(PictureBox& pic, Task task, const ShaftProblem& v) {
  if (task != Task::Both) Print(pic, task, Line::Fillet, v);
}

void ShowSafety(PictureBox& pic, Task task, const ShaftProblem& v) { Print(pic, task, Line::Safety, v); }

void ShowMaterial(PictureBox& pic, Task task, const ShaftProblem& v) {
  Print(pic, task, Line::Material1, v);
  Print(pic, task, Line::Material2, v);
}

void ShowSurface(PictureBox& pic, Task task, const ShaftProblem& v) { Print(pic, task, Line::Surface, v); }

void ShowMoment(PictureBox& pic, Task task, const ShaftProblem& v) { Print(pic, task, Line::Moment, v); }

void ShowTorque(PictureBox& pic, Task task, const ShaftProblem& v) { Print(pic, task, Line::Torque, v); }

void roledraw(PictureBox& pic, Task task, const ShaftProblem& v) {
  shaft_sketch::Draw(pic, 1, shaft_sketch::kSteps, [&] { ShowSizes(pic, task, v); });
}

void halfcircledraw(PictureBox& pic, Task task, const ShaftProblem& v) {
  if (task == Task::Both) return;
  shaft_sketch::DrawFilletMark(pic);
  ShowFillet(pic, task, v);
}

void AllDraw(PictureBox& pic, Task task, const ShaftProblem& v) {
  for (Group g : AllDrawOrder(task)) {
    switch (g) {
      case Group::Moment: ShowMoment(pic, task, v); break;
      case Group::FilletMark: halfcircledraw(pic, task, v); break;
      case Group::Safety: ShowSafety(pic, task, v); break;
      case Group::Material: ShowMaterial(pic, task, v); break;
      case Group::Sketch: roledraw(pic, task, v); break;
      case Group::Surface: ShowSurface(pic, task, v); break;
      case Group::Torque: ShowTorque(pic, task, v); break;
    }
  }
}

}  // namespace fatigue::known_data
