// The frame picture: members, nodes, supports, nodal and member loads and the
// axis cross drawn to scale in Main_Pic, and the moment diagram over them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QApplication>

#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "topics/frame/frame_calc.h"
#include "topics/frame/frame_glyphs.h"
#include "topics/frame/stiff_frame.h"

namespace frame {

using namespace Draw_Function;
using platform::RGB;

namespace {

// The most arrows a distributed load draws, however long it is drawn.
constexpr int kMaxLoadArrows = 200;

// A point this far out (a load typed far beyond its member, a node far from
// the others) lies off any picture, and further out it would not fit the
// single the picture takes: it is not drawn.
constexpr double kFarTwips = 1e15;
bool Drawable(double x, double y) { return std::fabs(x) < kFarTwips && std::fabs(y) < kFarTwips; }

double Rad(double degrees) { return degrees * kPi / 180; }

}  // namespace

void Stiff_Frame::FrameDraw() {
  ScreenUnit = U;
  FrameModel& m = Model;
  platform::PictureBox& pic = *Main_Pic;
  pic.Scale();
  const double W = pic.Width(), H = pic.Height();
  T.LeftMargin = T.RightMargin = T.TopMargin = T.BottomMargin = 12.0 * U;
  T.H = H;
  const double half = static_cast<float>(U / 4.0);  // MarkerHalf

  // Extents: kept from the last redraw with fewer than two nodes.
  if (m.NodeCount > 1) {
    T.XMin = T.XMax = m.nodes[1].X;
    T.YMin = T.YMax = m.nodes[1].Y;
    for (int j = 2; j <= m.NodeCount; ++j) {
      T.XMin = std::min(T.XMin, m.nodes[j].X);
      T.XMax = std::max(T.XMax, m.nodes[j].X);
      T.YMin = std::min(T.YMin, m.nodes[j].Y);
      T.YMax = std::max(T.YMax, m.nodes[j].Y);
    }
    // A frame on one line takes the scale of the direction it extends in.
    const double dx = T.XMax - T.XMin, dy = T.YMax - T.YMin;
    const double sx = dx != 0 ? (W - T.LeftMargin - T.RightMargin) / dx : 0;
    const double sy = dy != 0 ? (H - T.TopMargin - T.BottomMargin) / dy : 0;
    if (dx != 0 && dy != 0)
      T.FrameScale = sy > sx ? sx : sy;
    else
      T.FrameScale = dx != 0 ? sx : sy;
  }

  pic.SetAutoRedraw(true);
  pic.Cls();
  diagram_painted_ = false;
  ++redraws_;
  pic.SetDrawMode(platform::vbCopyPen);
  pic.SetDrawStyle(platform::vbSolid);

  const bool member_lit = Pole_Frame->Visible() || Load_Frame->Visible();
  for (int i = 1; i <= m.MemberCount; ++i) {
    FrameMember& p = m.members[i];
    const MemberGeometry g = Geometry(m, i);
    p.L = g.length;
    p.angle = g.angle;
    const FrameNode& a = NodeAt(m, p.node1);
    const FrameNode& b = NodeAt(m, p.node2);
    const double K = g.radians;
    const double x1 = T.X(a.X) + half * std::cos(K), y1 = T.Y(a.Y) + half * std::sin(K);
    const double x2 = T.X(b.X) + half * std::cos(K + kPi);
    const double y2 = std::nearbyint(std::nearbyint(T.Y(b.Y)) + half * std::sin(K + kPi));
    if (!Drawable(x1, y1) || !Drawable(x2, y2)) continue;
    pic.Scale();
    pic.SetDrawWidth(2);
    pic.Line(x1, y1, x2, y2, RGB(0, 0, 255));
    if (m.CurrentMember == i && member_lit) pic.Line(x1, y1, x2, y2, RGB(255, 255, 0));
    pic.SetFontSize(8);
    pic.SetForeColor(RGB(0, 100, 50));
    pic.SetCurrentX((x1 + x2) / 2);
    pic.SetCurrentY((y1 + y2) / 2);
    pic.Print("(" + std::to_string(i) + ")");
  }

  const bool node_lit = Node_Frame->Visible();
  for (int j = 1; j <= m.NodeCount; ++j) {
    const FrameNode& n = m.nodes[j];
    pic.Scale();
    const double x = T.X(n.X), y = T.Y(n.Y);
    if (!Drawable(x, y)) continue;
    pic.SetDrawWidth(2);
    pic.SetFillStyle(platform::vbFSSolid);
    pic.SetFillColor(RGB(0, 0, 0));
    pic.Line(x - half, y - half, x + half, y + half,
             m.CurrentNode == j && node_lit ? RGB(255, 255, 0) : RGB(0, 0, 0), platform::Box::B);
    pic.SetFillStyle(platform::vbFSTransparent);
    const double a = n.SupportAngle;
    const double ca = std::cos(Rad(a)), sa = std::sin(Rad(a));
    switch (n.SupportKind) {
      case kPin:
        Con_SubPro::DrawPin(pic, x + 3 * half * ca, y + 3 * half * sa, a, 3.0 * U, 0, 0, 255);
        break;
      case kRoller:
        DrawRoller(pic, x + 4 * half * ca, y + 4 * half * sa, a, 3.0 * U, 0, 0, 255);
        break;
      case kFixedEnd:
        DrawFixed(pic, x, y, a, 3.0 * U, 0, 0, 255);
        break;
      default:
        break;
    }
    pic.Scale();
    pic.SetFontSize(8);
    pic.SetForeColor(RGB(0, 0, 255));
    pic.SetCurrentX(x);
    pic.SetCurrentY(y);
    pic.Print(platform::Str(j));
    pic.SetDrawWidth(1);
    pic.Circle(x + U, y + U / 2.0, 2.0 * U / 3, RGB(0, 0, 255));
    if (n.Fx > 0) DrawForceArrow(pic, x, y, 0, 3.0 * U, 0, 0, 0);
    if (n.Fx < 0) DrawForceArrow(pic, x, y, 180, 3.0 * U, 0, 0, 0);
    if (n.Fy > 0) DrawForceArrow(pic, x, y, 90, 3.0 * U, 0, 0, 0);
    if (n.Fy < 0) DrawForceArrow(pic, x, y, 270, 3.0 * U, 0, 0, 0);
    if (n.M > 0) DrawMomentArc(pic, x, y, 270, 3.0 * U, 0, 0, 0);
    if (n.M < 0) DrawMomentArc(pic, x, y, 90, 3.0 * U, 0, 0, 0);
  }

  for (int k = 1; k <= m.LoadCount; ++k) {
    const MemberLoad& l = m.loads[k];
    if (l.member < 1 || l.member > m.MemberCount || l.value == 0) continue;
    if (l.LoadKind != kDistributed && l.LoadKind != kConcentrated) continue;
    const FrameMember& p = m.members[l.member];
    const FrameNode& a = NodeAt(m, p.node1);
    const double phi = p.angle, ex = std::cos(Rad(phi)), ey = std::sin(Rad(phi));
    const double alpha = l.value > 0 ? phi + 90 : phi + 270;
    const double sx = T.X(a.X + l.x1 * ex), sy = T.Y(a.Y + l.x1 * ey);
    if (l.LoadKind == kConcentrated) {
      if (Drawable(sx, sy)) DrawLoadArrow(pic, sx, sy, alpha, 3.0 * U, 255, 0, 0);
      continue;
    }
    const double endx = T.X(a.X + l.x2 * ex), endy = std::nearbyint(T.Y(a.Y + l.x2 * ey));
    if (!Drawable(sx, sy) && !Drawable(endx, endy)) continue;
    const double drawn = std::hypot(endx - sx, endy - sy);
    const double arrows = std::isfinite(drawn) ? std::nearbyint(drawn / U) : kMaxLoadArrows;
    const int count = static_cast<int>(std::clamp(arrows, 2.0, double{kMaxLoadArrows}));
    for (int s = 0; s <= count; ++s) {
      const double x = sx + s * (endx - sx) / count, y = sy + s * (endy - sy) / count;
      if (Drawable(x, y)) DrawLoadArrow(pic, x, y, alpha, 2.0 * U, 255, 0, 0);
    }
    const double psi = Rad(l.value > 0 ? 90 - phi : 270 - phi);
    const double dx = 2.0 * U * std::cos(psi), dy = 2.0 * U * std::sin(psi);
    if (Drawable(sx + dx, sy + dy) && Drawable(endx + dx, endy + dy))
      pic.Line(sx + dx, sy + dy, endx + dx, std::nearbyint(endy + dy));
  }

  // The axis cross in the lower left corner.
  pic.Scale();
  pic.SetDrawWidth(2);
  const double h = static_cast<float>(H * 23 / 25);
  pic.Line(5.0 * U, h, 15.0 * U, h, RGB(255, 0, 0));
  pic.Line(5.0 * U, h - 10.0 * U, 5.0 * U, h, RGB(255, 0, 0));
  DrawArrowHead(pic, 15.0 * U, h, 180, U, 255, 0, 0);
  DrawArrowHead(pic, 5.0 * U, h - 10.0 * U, 90, U, 255, 0, 0);
  DrawText(pic, 16.0 * U, h, "x", 12, 255, 0, 0);
  DrawText(pic, 5.0 * U, h - 12.0 * U, "y", 12, 255, 0, 0);
  DrawText(pic, 5.0 * U, h, "o", 12, 255, 0, 0);

  if (Moment_Com->Visible()) MomentDraw();
}

namespace {

// While it lives the editor takes no clicks or keys, and knows when it is
// destroyed under the animation.
class Animation {
 public:
  Animation(Stiff_Frame& form, bool*& alive_slot) : form_(form), slot_(alive_slot) {
    form_.animating = true;
    slot_ = &alive_;
    qApp->installEventFilter(&form_);
  }
  ~Animation() {
    if (!alive_) return;
    slot_ = nullptr;
    qApp->removeEventFilter(&form_);
    form_.animating = false;
  }
  // The form is still there and loaded.
  bool On() const { return alive_ && form_.Loaded(); }

 private:
  Stiff_Frame& form_;
  bool*& slot_;
  bool alive_ = true;
};

}  // namespace

void Stiff_Frame::MomentDraw() {
  FrameModel& m = Model;
  platform::PictureBox& pic = *Main_Pic;
  pic.Scale();
  pic.SetDrawWidth(1);
  double most = 0;
  for (int i = 1; i <= m.MemberCount; ++i)
    for (double v : m.MomentTable[i]) most = std::max(most, std::fabs(v));
  const double scale = most > 0 ? 4.0 * U / most : 0;
  diagram_painted_ = true;
  const unsigned redraw = redraws_;

  // Without any moment there is no diagram to draw, only the values.
  if (most > 0) {
    Animation animation(*this, alive_);
    // A redraw run by a handler inside the animation cleared what it drew.
    const auto on = [&] { return animation.On() && redraws_ == redraw; };
    for (int i = 1; i <= m.MemberCount && on(); ++i) {
      const FrameMember& p = m.members[i];
      const FrameNode& a = NodeAt(m, p.node1);
      const double phi = Rad(p.angle), c = std::cos(phi), s = std::sin(phi);
      const auto base = [&](int j) {
        return std::pair{T.X(a.X + c * p.L * j / kStations), T.Y(a.Y + s * p.L * j / kStations)};
      };
      // Ordinates along the member's +y side: (-sin φ, -cos φ) on the picture.
      const auto tip = [&](int j) {
        const auto [bx, by] = base(j);
        const double v = scale * m.MomentTable[i][j];
        return std::pair{bx - s * v, by - c * v};
      };
      for (int j = 0; j <= kStations && on(); ++j) {
        if (j % 25 == 0) Con_SubPro::ShortWait();
        const auto [bx, by] = base(j);
        const auto [tx, ty] = tip(j);
        pic.Scale();
        pic.SetDrawWidth(1);
        if (Drawable(bx, by) && Drawable(tx, ty)) pic.Line(bx, by, tx, ty, RGB(255, 0, 0));
        if (j < kStations) {
          const auto [nx, ny] = tip(j + 1);
          if (Drawable(tx, ty) && Drawable(nx, ny)) pic.Line(tx, ty, nx, ny, RGB(255, 0, 0));
        }
        for (int e = 0; e < 300 && on(); ++e) platform::DoEvents();
      }
    }
    if (!on()) return;
  }
  MomentValues();
}

namespace {

// Where the end moments go: `columns` columns of `per_column` members from
// (x, y), a member every 2·row, its values `gap` right of its name, the
// columns `column` apart, the list in `size` points.
struct ValuesLayout {
  double x = 0, y = 0;
  int columns = 1, per_column = 0;
  std::int16_t size = 12;
  double row = 0, gap = 1000, column = 0;
};

// The first place, (W/3, H/3) with rows H/26 apart in 12 points, while the
// list fits there; a longer list takes further columns, then starts nearer
// the top, then takes a smaller font, until every text lies inside the
// picture and none over another. The headings stay above the list.
ValuesLayout LayOutValues(platform::PictureBox& pic, double W, double H, double U,
                          const std::vector<std::string>& names, const std::vector<std::string>& values) {
  const int n = static_cast<int>(names.size());
  const double part_row = H / 26;
  ValuesLayout best;
  best.x = W / 3, best.y = H / 3, best.row = part_row, best.per_column = n;
  if (n == 0) return best;
  // Room kept to the picture's edges; the top keeps the two headings.
  const double edge = U / 2.0, top = 2 * part_row + edge;
  const auto widest = [&](const std::vector<std::string>& texts) {
    double w = 0;
    for (const std::string& t : texts) w = std::max(w, pic.TextWidth(t));
    return w;
  };
  pic.SetFontSize(12);
  if (best.y + (2 * n - 1) * part_row + pic.TextHeight("第") <= H - edge &&
      best.x + best.gap + widest(values) <= W - edge)
    return best;
  for (std::int16_t size = 12; size >= 6; --size) {
    pic.SetFontSize(size);
    const double k = size / 12.0;
    ValuesLayout l = best;
    l.size = size;
    l.row = part_row * k;
    const double name_width = widest(names), value_width = widest(values);
    const double text_height = pic.TextHeight("第");
    if (text_height > l.row) continue;
    l.gap = size == 12 ? 1000 : std::max(1000 * k, name_width + pic.TextWidth(" "));
    if (name_width >= l.gap) continue;
    l.column = l.gap + value_width + pic.TextWidth("第");
    const double room = W - edge - l.x - l.gap - value_width;  // beyond the first column
    if (room < 0) continue;
    const int most_columns = 1 + static_cast<int>(room / l.column);
    // The height the list needs from its first top.
    const auto height = [&](int per_column) { return (per_column - 1) * 2 * l.row + l.row + text_height; };
    // Further columns from the first place.
    for (int c = 2; c <= most_columns; ++c) {
      const int per = (n + c - 1) / c;
      if (size == 12 && H / 3 + height(per) <= H - edge) {
        l.columns = c, l.per_column = per;
        return l;
      }
    }
    // Every column, the start as far up as the list needs.
    const int per = (n + most_columns - 1) / most_columns;
    const double y = std::min(H / 3, H - edge - height(per));
    if (y >= top) {
      l.columns = most_columns, l.per_column = per, l.y = y;
      return l;
    }
  }
  return best;  // not even 6 points fit: the first place
}

}  // namespace

void Stiff_Frame::MomentValues() {
  FrameModel& m = Model;
  platform::PictureBox& pic = *Main_Pic;
  pic.Scale();
  const double W = pic.Width(), H = pic.Height();
  std::vector<std::string> names, values;
  for (int n = 1; n <= m.MemberCount; ++n) {
    const FrameMember& p = m.members[n];
    names.push_back("第" + platform::Str(n) + "杆");
    values.push_back("首节点" + platform::Str(int{p.node1}) + ":" + platform::Format(std::fabs(p.M1), "0.0000"));
    values.push_back("尾节点" + platform::Str(int{p.node2}) + ":" + platform::Format(std::fabs(p.M2), "0.0000"));
  }
  const ValuesLayout l = LayOutValues(pic, W, H, U, names, values);
  const double part_row = H / 26;
  DrawText(pic, l.x, l.y - 2 * part_row, "节点弯矩值(kN·m)", 12, 200, 0, 200);
  DrawText(pic, l.x, l.y - part_row, "(弯矩图画在受拉边)", 10, 200, 0, 200);
  for (int n = 1; n <= m.MemberCount; ++n) {
    const int place = n - 1;
    const double x = l.x + (place / l.per_column) * l.column;
    const double top = l.y + (place % l.per_column) * 2 * l.row;
    DrawText(pic, x, top, names[place], l.size, 0, 0, 0);
    DrawText(pic, x + l.gap, top, values[2 * place], l.size, 255, 0, 0);
    DrawText(pic, x + l.gap, top + l.row, values[2 * place + 1], l.size, 255, 0, 0);
  }
}

}  // namespace frame
