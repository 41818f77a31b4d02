#include "topics/fatigue/known_data.h"

#include <cstdint>
#include <vector>

#include "platform/numtext.h"
#include "topics/fatigue/draw_func.h"
#include "topics/fatigue/shaft_sketch.h"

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

}  // namespace

std::string Text(Task task, Line line, const ShaftProblem& v) {
  switch (line) {
    case Line::Sizes:
      return "D:" + Str(v.bigrad) + " mm" + "  d:" + Str(v.smallrad) + " mm";
    case Line::Fillet:
      return "过渡圆角半径： r=" + Str(v.circleradius) + "mm";
    case Line::Safety:
      return "安全因数： n=" + Str(v.safenumb);
    case Line::Material1:
      if (task == Task::Both)
        return "扭转持久:" + Str(v.Tlonglim) + "MPa" + "弯曲持久:" + Str(v.longlim) + "MPa";
      return "安全因数： n=" + Str(v.safenumb) + "持久极限:" + Str(v.longlim) + "MPa";
    case Line::Material2:
      return "强度极限:" + Str(v.stresslim) + "MPa" + "屈服强度:" + Str(v.qufulim) + "MPa";
    case Line::Surface:
      return "表面加工质量类型： " + v.surface_name;
    case Line::Moment:
      return "最小弯矩:" + Str(v.MMIN) + "kNm" + "最大弯矩:" + Str(v.MMAX) + "kNm";
    case Line::Torque:
      return "最小扭矩:" + Str(v.TMIN) + "kNm" + "最大扭矩:" + Str(v.TMAX) + "kNm";
  }
  return {};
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
  const std::int16_t size = 12, red = 200, green = 0, blue = 200;
  draw_func::DrawText(pic, static_cast<float>(2.3 / 5 * W), static_cast<float>(*k / 6 * H), Text(task, line, v),
                      size, red, green, blue);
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
