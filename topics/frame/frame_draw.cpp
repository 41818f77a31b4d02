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
#include "topics/frame/moment_list.h"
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
// NaN fails both comparisons, so a point with a NaN coordinate is never drawn.
bool Drawable(double x, double y) { return std::fabs(x) < kFarTwips && std::fabs(y) < kFarTwips; }

double Rad(double degrees) { return degrees * kPi / 180; }

}  // namespace

// The frame is fitted and painted first. If the moment diagram is visible and its values find no
// room, the right margin is widened and the frame is fitted and painted again before the diagram
// is drawn over it.
void Stiff_Frame::FrameDraw() {
  ScreenUnit = U;
  FrameModel& m = Model;
  platform::PictureBox& pic = *Main_Pic;
  pic.Scale();
  const double W = pic.Width(), H = pic.Height();
  // All four margins are reset to 12·U on each redraw, so a strip widened earlier does not carry
  // over.
  T.LeftMargin = T.RightMargin = T.TopMargin = T.BottomMargin = 12.0 * U;
  T.H = H;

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
    FitScale(W, H);
  }

  PaintFrame();
  if (!Moment_Com->Visible()) return;
  // The end moments take a strip of their own where the frame leaves them no room.
  if (m.NodeCount > 1 && !ValuesHaveRoom()) {
    const double strip = ListStripWidth(pic, U, MomentListOf(m));
    // The margin grows to the strip plus 6·U, but is capped so that 6·U still remains to the right
    // of the left margin.
    T.RightMargin = std::max(T.RightMargin, std::min(strip + 6.0 * U, W - T.LeftMargin - 6.0 * U));
    FitScale(W, H);
    PaintFrame();
  }
  MomentDraw();
}

// Takes the smaller of the two axis scales so the frame fits both ways. For example, 600 by 400
// twips of room for a frame 6000 × 3000 gives sx = 0.1 and sy ≈ 0.133, so the scale is 0.1. If
// both extents are 0, the scale is 0.
void Stiff_Frame::FitScale(double W, double H) {
  // A frame on one line takes the scale of the direction it extends in.
  const double dx = T.XMax - T.XMin, dy = T.YMax - T.YMin;
  const double sx = dx != 0 ? (W - T.LeftMargin - T.RightMargin) / dx : 0;
  const double sy = dy != 0 ? (H - T.TopMargin - T.BottomMargin) / dy : 0;
  if (dx != 0 && dy != 0)
    T.FrameScale = sy > sx ? sx : sy;
  else
    T.FrameScale = dx != 0 ? sx : sy;
}

// Marks everything already painted, adds a band along each member where the diagram's ordinates
// will reach, and reports whether FreeLayout finds a place for the end-moment list outside all of
// it.
bool Stiff_Frame::ValuesHaveRoom() {
  const FrameModel& m = Model;
  platform::PictureBox& pic = *Main_Pic;
  pic.Scale();
  DrawnPixels drawn(pic.Image(), platform::ToQColor(pic.BackColor()).rgb());
  // The diagram's ordinates reach 4·U from their member, to either side.
  const double reach = pic.ScaleToPixelsX(4.0 * U) + 2;
  for (int i = 1; i <= m.MemberCount; ++i) {
    const FrameNode& a = NodeAt(m, m.members[i].node1);
    const FrameNode& b = NodeAt(m, m.members[i].node2);
    const double x1 = T.X(a.X), y1 = T.Y(a.Y), x2 = T.X(b.X), y2 = T.Y(b.Y);
    if (!Drawable(x1, y1) || !Drawable(x2, y2)) continue;
    drawn.AddBand({pic.ScaleToPixelsX(x1), pic.ScaleToPixelsY(y1)}, {pic.ScaleToPixelsX(x2), pic.ScaleToPixelsY(y2)},
                  reach);
  }
  return FreeLayout(pic, U, MomentListOf(m), drawn).has_value();
}

void Stiff_Frame::PaintFrame() {
  FrameModel& m = Model;
  platform::PictureBox& pic = *Main_Pic;
  pic.Scale();
  const double H = pic.Height();
  // Half a node marker, rounded through float.
  const double half = static_cast<float>(U / 4.0);  // MarkerHalf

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
    // Each member's length and angle are written back into the model here. The member loads below
    // and MomentDraw read p.L and p.angle, so members must be painted first.
    p.L = g.length;
    p.angle = g.angle;
    const FrameNode& a = NodeAt(m, p.node1);
    const FrameNode& b = NodeAt(m, p.node2);
    const double K = g.radians;
    // The line starts and ends half a marker inside each node along the member, so it meets the
    // edges of the node squares.
    const double x1 = T.X(a.X) + half * std::cos(K), y1 = T.Y(a.Y) + half * std::sin(K);
    const double x2 = T.X(b.X) + half * std::cos(K + kPi);
    const double y2 = std::nearbyint(std::nearbyint(T.Y(b.Y)) + half * std::sin(K + kPi));
    if (!Drawable(x1, y1) || !Drawable(x2, y2)) continue;
    pic.Scale();
    pic.SetDrawWidth(2);
    pic.Line(x1, y1, x2, y2, RGB(0, 0, 255));
    // The yellow line is drawn over the blue one only for the current member, and only while the
    // member or load panel is shown.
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
    // Each support is drawn rotated by its angle. The pin and the roller are pushed out from the
    // node along that angle, the roller further out.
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
    // One arrow is drawn per signed component, so a zero component draws nothing.
    if (n.Fx > 0) DrawForceArrow(pic, x, y, 0, 3.0 * U, 0, 0, 0);
    if (n.Fx < 0) DrawForceArrow(pic, x, y, 180, 3.0 * U, 0, 0, 0);
    if (n.Fy > 0) DrawForceArrow(pic, x, y, 90, 3.0 * U, 0, 0, 0);
    if (n.Fy < 0) DrawForceArrow(pic, x, y, 270, 3.0 * U, 0, 0, 0);
    if (n.M > 0) DrawMomentArc(pic, x, y, 270, 3.0 * U, 0, 0, 0);
    if (n.M < 0) DrawMomentArc(pic, x, y, 90, 3.0 * U, 0, 0, 0);
  }

  for (int k = 1; k <= m.LoadCount; ++k) {
    const MemberLoad& l = m.loads[k];
    // Loads on a member that does not exist, loads of zero value, and loads of any kind other than
    // distributed or concentrated are not drawn.
    if (l.member < 1 || l.member > m.MemberCount || l.value == 0) continue;
    if (l.LoadKind != kDistributed && l.LoadKind != kConcentrated) continue;
    const FrameMember& p = m.members[l.member];
    const FrameNode& a = NodeAt(m, p.node1);
    const double phi = p.angle, ex = std::cos(Rad(phi)), ey = std::sin(Rad(phi));
    // The arrows stand perpendicular to the member, on the side given by the load's sign.
    const double alpha = l.value > 0 ? phi + 90 : phi + 270;
    const double x1 = PositionAsTaken(l.x1, p.L), x2 = PositionAsTaken(l.x2, p.L);
    const double sx = T.X(a.X + x1 * ex), sy = T.Y(a.Y + x1 * ey);
    if (l.LoadKind == kConcentrated) {
      if (Drawable(sx, sy)) DrawLoadArrow(pic, sx, sy, alpha, 3.0 * U, 255, 0, 0);
      continue;
    }
    const double endx = T.X(a.X + x2 * ex), endy = std::nearbyint(T.Y(a.Y + x2 * ey));
    // A distributed load is drawn if at least one of its ends lies on the picture; arrows between
    // the ends are then checked one by one.
    if (!Drawable(sx, sy) && !Drawable(endx, endy)) continue;
    const double drawn = std::hypot(endx - sx, endy - sy);
    // One interval is drawn per U of drawn length, with at least 2 and at most 200. For example,
    // 37.4·U gives 37 intervals and 38 arrows, and an infinite length gives 200.
    const double arrows = std::isfinite(drawn) ? std::nearbyint(drawn / U) : kMaxLoadArrows;
    const int count = static_cast<int>(std::clamp(arrows, 2.0, double{kMaxLoadArrows}));
    for (int s = 0; s <= count; ++s) {
      const double x = sx + s * (endx - sx) / count, y = sy + s * (endy - sy) / count;
      if (Drawable(x, y)) DrawLoadArrow(pic, x, y, alpha, 2.0 * U, 255, 0, 0);
    }
    // Draws the line joining the arrow tails, offset 2·U from the member on the load's side.
    const double psi = Rad(l.value > 0 ? 90 - phi : 270 - phi);
    const double dx = 2.0 * U * std::cos(psi), dy = 2.0 * U * std::sin(psi);
    if (Drawable(sx + dx, sy + dy) && Drawable(endx + dx, endy + dy))
      pic.Line(sx + dx, sy + dy, endx + dx, std::nearbyint(endy + dy));
  }

  // The axis cross in the lower left corner.
  pic.Scale();
  pic.SetDrawWidth(2);
  // The axis cross sits at 23/25 of the picture's height.
  const double h = static_cast<float>(H * 23 / 25);
  pic.Line(5.0 * U, h, 15.0 * U, h, RGB(255, 0, 0));
  pic.Line(5.0 * U, h - 10.0 * U, 5.0 * U, h, RGB(255, 0, 0));
  DrawArrowHead(pic, 15.0 * U, h, 180, U, 255, 0, 0);
  DrawArrowHead(pic, 5.0 * U, h - 10.0 * U, 90, U, 255, 0, 0);
  DrawText(pic, 16.0 * U, h, "x", 12, 255, 0, 0);
  DrawText(pic, 5.0 * U, h - 12.0 * U, "y", 12, 255, 0, 0);
  DrawText(pic, 5.0 * U, h, "o", 12, 255, 0, 0);
}

namespace {

// While it lives the editor takes no clicks or keys, and knows when it is
// destroyed under the animation.
class Animation {
 public:
  // Marks the form as animating, points the form's slot at this object's alive_ flag, and installs
  // the form as an application-wide event filter.
  Animation(Stiff_Frame& form, bool*& alive_slot) : form_(form), slot_(alive_slot) {
    form_.animating = true;
    slot_ = &alive_;
    qApp->installEventFilter(&form_);
  }
  // The class never clears alive_ itself; it can only be cleared through the slot the form holds.
  // Once it is cleared, the destructor leaves the form and the filter alone.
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
  // A reference to the form's pointer, so that assigning to it here changes what the form holds.
  bool*& slot_;
  bool alive_ = true;
};

}  // namespace

// Scales the diagram so the largest end-to-end |moment| draws 4·U. It then animates member by
// member and station by station while pumping events, and ends early if the form goes away or a
// redraw happens during the animation.
void Stiff_Frame::MomentDraw() {
  FrameModel& m = Model;
  platform::PictureBox& pic = *Main_Pic;
  pic.Scale();
  pic.SetDrawWidth(1);
  double most = 0;
  for (int i = 1; i <= m.MemberCount; ++i)
    for (double v : m.MomentTable[i]) most = std::max(most, std::fabs(v));
  // For example, with the largest moment 4.69, an ordinate of 4.69 draws 4·U and one of 1.87 draws
  // about 1.6·U.
  const double scale = most > 0 ? 4.0 * U / most : 0;
  diagram_painted_ = true;
  // PaintFrame increments redraws_, so a changed value here means the picture this loop was
  // drawing has already been cleared.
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
        // Station j lies j/kStations of the member's length from its first node.
        return std::pair{T.X(a.X + c * p.L * j / kStations), T.Y(a.Y + s * p.L * j / kStations)};
      };
      // Ordinates along the member's +y side: (-sin φ, -cos φ) on the picture.
      const auto tip = [&](int j) {
        const auto [bx, by] = base(j);
        const double v = scale * m.MomentTable[i][j];
        return std::pair{bx - s * v, by - c * v};
      };
      for (int j = 0; j <= kStations && on(); ++j) {
        // A short wait every 25 stations plus 300 event pumps per station set the pace of the
        // animation and keep the form responsive.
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
    // If the animation was cut short, the values are not written over a picture they no longer
    // belong to.
    if (!on()) return;
  }
  MomentValues();
}

void Stiff_Frame::MomentValues() {
  platform::PictureBox& pic = *Main_Pic;
  const MomentList list = MomentListOf(Model);
  const DrawnPixels drawn(pic.Image(), platform::ToQColor(pic.BackColor()).rgb());
  // The values go in the first free placement around what is already drawn; if there is none,
  // FirstLayout is used anyway.
  const ValuesLayout l = FreeLayout(pic, U, list, drawn).value_or(FirstLayout(pic, U, list));
  for (const ListText& t : ListTexts(l, list)) DrawText(pic, t.x, t.y, t.text, t.size, t.red, t.green, t.blue);
}

}  // namespace frame
