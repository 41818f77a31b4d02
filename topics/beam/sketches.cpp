#include "topics/beam/sketches.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/numtext.h"
#include "topics/beam/beam_answer.h"
#include "topics/kit/draw_func.h"

namespace beam::sketch {

namespace df = kit::draw_func;

namespace {

constexpr double kPi = 3.14159265358979;

struct Rgb {
  std::int16_t r, g, b;
};
constexpr Rgb kBeamColour{0, 0, 128};
constexpr Rgb kSupportColour{70, 22, 224};
constexpr Rgb kPointColour{200, 0, 0};
constexpr Rgb kSpreadColour{190, 90, 0};
constexpr Rgb kCoupleColour{140, 0, 160};
constexpr Rgb kLitColour{0, 140, 255};
constexpr Rgb kDimensionColour{0, 70, 120};
constexpr Rgb kTextColour{20, 20, 60};
constexpr Rgb kSectionColour{70, 22, 224};
constexpr Rgb kDiagramColour{0, 110, 60};
constexpr Rgb kSafeColour{0, 130, 0};
constexpr Rgb kUnsafeColour{210, 0, 0};

// The kit's primitives map a y of the picture by its height onto a scale
// whose units are the width's: a place is handed over as y·H/W to land at y.
struct Picture {
  PictureBox& pic;
  double W, H;
  explicit Picture(PictureBox& p) : pic(p), W(p.Width()), H(p.Height()) {}
  float Y(double y) const { return static_cast<float>(y * H / W); }

  void Line(double x1, double y1, double x2, double y2, float width, Rgb c) const {
    df::DrawLine(pic, static_cast<float>(x1), Y(y1), static_cast<float>(x2), Y(y2), width, c.r, c.g, c.b);
  }
  // An arrowhead with its tip at (x, y) pointing along `angle` (0 right, 90 down).
  void Head(double x, double y, double angle, double size, Rgb c) const {
    df::DrawArrowHead(pic, static_cast<float>(x), Y(y), static_cast<float>(angle + 180), static_cast<float>(size), c.r,
                      c.g, c.b);
  }
  void Text(double x, double y, const std::string& text, std::int16_t size, Rgb c, bool bold = false) const {
    pic.SetFontBold(bold);
    df::DrawText(pic, static_cast<float>(x), Y(y), text, size, c.r, c.g, c.b);
  }
  // Width and height of a text at `size` points, in twips.
  double TextWidth(const std::string& text, double size) const {
    pic.Scale();
    pic.SetFontSize(size);
    return pic.TextWidth(text);
  }
  double TextHeight(double size) const {
    pic.Scale();
    pic.SetFontSize(size);
    return pic.TextHeight("梁");
  }
  // A dimension line from (x1, y) to (x2, y), x1 > x2, its extension lines
  // reaching `up` above it.
  void Across(double x1, double x2, double y, double up, Rgb c) const {
    df::DrawDimension(pic, static_cast<float>(x1), Y(y), static_cast<float>(x2), Y(y), 1, c.r, c.g, c.b, 90,
                      static_cast<float>(up * H / W), static_cast<float>(60 * H / W));
  }
  // A dimension line from (x, y1) down to (x, y2), its extension lines
  // reaching `back` to the left of it.
  void Down(double x, double y1, double y2, double back, Rgb c) const {
    df::DrawDimension(pic, static_cast<float>(x), Y(y1), static_cast<float>(x), Y(y2), 1, c.r, c.g, c.b, 0,
                      static_cast<float>(back), 60);
  }
};

// A typed number, when it is entered and above 0.
std::optional<double> Positive(const Typed& t) {
  if (t.entered() && t.value > 0 && std::isfinite(t.value)) return t.value;
  return std::nullopt;
}

// Label boxes already placed on the picture, to keep texts apart.
struct Placed {
  std::vector<std::array<double, 4>> boxes;  // left, top, right, bottom
  bool Free(double l, double t, double r, double b) const {
    for (const auto& x : boxes)
      if (l < x[2] && x[0] < r && t < x[3] && x[1] < b) return false;
    return true;
  }
};

// A load's label over its place x: on the lowest free level above `top`,
// none when every level is taken.
void LoadLabel(const Picture& p, Placed& placed, double x, double top, const std::string& text, Rgb c) {
  constexpr double kSize = 10;
  const double w = p.TextWidth(text, kSize), h = p.TextHeight(kSize);
  const double left = std::clamp(x - w / 2, 0.0, p.W - w);
  for (int level = 0; level < 3; ++level) {
    const double t = top - (level + 1) * (h + 20);
    if (!placed.Free(left - 40, t, left + w + 40, t + h)) continue;
    placed.boxes.push_back({left - 40, t, left + w + 40, t + h});
    p.Text(left, t, text, kSize, c);
    return;
  }
}

// The text of a load's value with its unit.
std::string ValueText(const std::string& symbol, const Typed& v, const char* unit) {
  return symbol + "=" + (v.entered() ? Magnitude(v) : "?") + unit;
}

double ValueOr(const Typed& t, double otherwise) { return t.entered() && std::isfinite(t.value) ? t.value : otherwise; }

void DrawSupports(const Picture& p, const BeamProblem& prob, const BeamScale& s) {
  const double size = 400;
  const double left = s.X(s.ends.front()), right = s.X(s.ends.back());
  const auto pin = [&](double x) {
    df::DrawPin(p.pic, static_cast<float>(x), p.Y(s.y + 45), 90, size, kSupportColour.r, kSupportColour.g,
                kSupportColour.b);
  };
  const auto roller = [&](double x) {
    df::DrawRoller(p.pic, static_cast<float>(x), p.Y(s.y + 45), 90, size, kSupportColour.r, kSupportColour.g,
                   kSupportColour.b);
  };
  switch (prob.type) {
    case kFixedLeft:
      df::DrawFixed(p.pic, static_cast<float>(left - 30), p.Y(s.y), 180, 1.6f * size, kSupportColour.r,
                    kSupportColour.g, kSupportColour.b);
      break;
    case kFixedRight:
      df::DrawFixed(p.pic, static_cast<float>(right + 30), p.Y(s.y), 0, 1.6f * size, kSupportColour.r,
                    kSupportColour.g, kSupportColour.b);
      break;
    case kSimplySupported:
      pin(left);
      roller(right);
      break;
    case kRightOverhang:
      pin(left);
      roller(s.X(s.ends[1]));
      break;
    case kLeftOverhang:
      pin(s.X(s.ends[1]));
      roller(right);
      break;
    case kBothOverhangs:
      pin(s.X(s.ends[1]));
      roller(s.X(s.ends[2]));
      break;
  }
}

void DrawLengths(const Picture& p, const BeamProblem& prob, const BeamScale& s) {
  const double y = s.y + 0.105 * p.H;
  for (size_t i = 0; i + 1 < s.ends.size(); ++i) {
    const double x1 = s.X(s.ends[i + 1]), x2 = s.X(s.ends[i]);
    p.Across(x1, x2, y, 0.03 * p.H, kDimensionColour);
    const Segment& seg = prob.segments[i];
    const std::string text = LengthSymbol(prob.type, static_cast<int>(i)) + "=" +
                             (s.known[i] ? seg.length.text + kLengthUnit : std::string("?"));
    const double w = p.TextWidth(text, 10);
    p.Text((x1 + x2) / 2 - w / 2, y + 70, text, 10, kDimensionColour);
  }
}

// The arrows' tallest reach above the beam at y: labels stand above it.
double LabelTop(const Picture& p, double y) { return y - 0.085 * p.H; }

void DrawPointLoad(const Picture& p, Placed& placed, double x, double y, const PointLoad& l, const std::string& name,
                   Rgb c) {
  const double len = 0.085 * p.H;
  const bool down = ValueOr(l.P, 1) >= 0;
  const double top = y - len;
  p.Line(x, top, x, y - 30, 2, c);
  if (down)
    p.Head(x, y - 30, 90, 170, c);
  else
    p.Head(x, top, 270, 170, c);
  LoadLabel(p, placed, x, LabelTop(p, y), ValueText(name, l.P, kForceUnit), c);
}

void DrawSpreadLoad(const Picture& p, Placed& placed, double x1, double x2, double y, const DistributedLoad& l,
                    const std::string& name, Rgb c) {
  const double len = 0.05 * p.H;
  const bool down = ValueOr(l.Q, 1) >= 0;
  const double top = y - len;
  p.Line(x1, top, x2, top, 1, c);
  const int arrows = std::max(1, static_cast<int>(std::round((x2 - x1) / 260)));
  for (int i = 0; i <= arrows; ++i) {
    const double x = x1 + (x2 - x1) * i / arrows;
    p.Line(x, top, x, y - 25, 1, c);
    if (down)
      p.Head(x, y - 25, 90, 110, c);
    else
      p.Head(x, top, 270, 110, c);
  }
  LoadLabel(p, placed, (x1 + x2) / 2, LabelTop(p, y), ValueText(name, l.Q, kIntensityUnit), c);
}

void DrawCouple(const Picture& p, Placed& placed, double x, double y, const Couple& l, const std::string& name, Rgb c) {
  const double r = 0.022 * p.W;
  const bool ccw = ValueOr(l.U, 1) >= 0;
  p.pic.Scale();
  p.pic.SetDrawWidth(2);
  p.pic.SetForeColor(platform::RGB(c.r, c.g, c.b));
  const double a1 = kPi / 3, a2 = 5 * kPi / 3;  // open to the right
  p.pic.Circle(x, y, r, std::nullopt, a1, a2);
  p.pic.SetDrawWidth(1);
  // The head at the end the turn goes to: counter-clockwise the lower end.
  const double a = ccw ? a2 : a1;
  const double ex = x + r * std::cos(a), ey = y - r * std::sin(a);
  // Travel on screen (y down): counter-clockwise (-sin, -cos), clockwise (sin, cos).
  const double dx = ccw ? -std::sin(a) : std::sin(a), dy = ccw ? -std::cos(a) : std::cos(a);
  p.Head(ex, ey, std::atan2(dy, dx) * 180 / kPi, 150, c);
  LoadLabel(p, placed, x, LabelTop(p, y), ValueText(name, l.U, kMomentUnit), c);
}

void DrawLoads(const Picture& p, const BeamProblem& prob, const BeamScale& s, const std::optional<LoadRef>& lit) {
  // Where a position of a segment is drawn. Positions of a segment whose
  // length is unknown are drawn in proportion to the farthest of them.
  std::vector<double> reach(prob.segments.size());
  for (size_t i = 0; i < prob.segments.size(); ++i) {
    const Segment& seg = prob.segments[i];
    reach[i] = s.known[i] ? seg.length.value : 0;
    if (!s.known[i]) {
      for (const auto& l : seg.points) reach[i] = std::max(reach[i], ValueOr(l.Y, 0));
      for (const auto& l : seg.distributed) reach[i] = std::max(reach[i], ValueOr(l.O, 0) + ValueOr(l.K, 0));
      for (const auto& l : seg.couples) reach[i] = std::max(reach[i], ValueOr(l.S, 0));
      if (reach[i] <= 0) reach[i] = 1;
    }
  }
  const auto at = [&](int segment, double metres) {
    const double from = s.ends[segment], drawn = s.ends[segment + 1] - from;
    return s.X(from + drawn * std::clamp(metres / reach[segment], 0.0, 1.0));
  };
  const auto draw = [&](const LoadRef& r, Placed& placed, const Rgb* c) {
    const Segment& seg = prob.segments[r.segment];
    const std::string name = LoadSymbol(r);
    switch (r.kind) {
      case LoadKind::kDistributed: {
        const DistributedLoad& l = seg.distributed[r.index];
        const double o = ValueOr(l.O, 0);
        DrawSpreadLoad(p, placed, at(r.segment, o), at(r.segment, o + ValueOr(l.K, 0)), s.y, l, name,
                       c ? *c : kSpreadColour);
        break;
      }
      case LoadKind::kPoint:
        DrawPointLoad(p, placed, at(r.segment, ValueOr(seg.points[r.index].Y, 0)), s.y, seg.points[r.index], name,
                      c ? *c : kPointColour);
        break;
      case LoadKind::kCouple:
        DrawCouple(p, placed, at(r.segment, ValueOr(seg.couples[r.index].S, 0)), s.y, seg.couples[r.index], name,
                   c ? *c : kCoupleColour);
        break;
    }
  };
  Placed placed;
  const std::vector<LoadRef> refs = LoadsInOrder(prob);
  // The bands first, the arrows and arcs over them; the lit load last, its
  // label written whatever stands there.
  for (const LoadKind kind : {LoadKind::kDistributed, LoadKind::kPoint, LoadKind::kCouple})
    for (const LoadRef& r : refs)
      if (r.kind == kind && !(lit && *lit == r)) draw(r, placed, nullptr);
  if (lit && std::find(refs.begin(), refs.end(), *lit) != refs.end()) {
    Placed own;
    draw(*lit, own, &kLitColour);
  }
}

// --- the section ---------------------------------------------------------------

// The outline of a section in its own units, widths across and heights up.
struct Outline {
  double B = 1, H = 1;   // outer
  double b = 0, h = 0;   // inner (kind 5) or second (6) rectangle, web width a and flange C (7)
};

// The values a kind is drawn with: the entered ones when every one is there
// (the sizes, or for the design the ratios with H = 1), else a likeness.
Outline OutlineOf(const BeamProblem& p) {
  const bool design = p.task == kDesign;
  const auto v = [&](int i) { return design ? Positive(p.ratios[i]) : Positive(p.sizes[i]); };
  Outline o;
  switch (p.kind) {
    case kRectangle:
      o = {1, 1.6};
      if (design && v(0)) o = {1, *v(0)};
      if (!design && v(0) && v(1)) o = {*v(0), *v(1)};
      break;
    case kHollowCircle:
      o = {1, 1, 0.6, 0.6};
      if (design && v(0)) o = {1, 1, *v(0), *v(0)};
      if (!design && v(0) && v(1)) o = {*v(0), *v(0), *v(1), *v(1)};
      break;
    case kBoxSection:
      o = {1, 1.4, 0.6, 1.0};
      if (design && v(0) && v(1) && v(2)) o = {*v(0), 1, *v(1), *v(2)};
      if (!design && v(0) && v(1) && v(2) && v(3)) o = {*v(0), *v(2), *v(1), *v(3)};
      break;
    case kCrossSection:
      o = {0.35, 1.4, 1.2, 0.35};
      if (design && v(0) && v(1) && v(2)) o = {*v(0), 1, *v(1), *v(2)};
      if (!design && v(0) && v(1) && v(2) && v(3)) o = {*v(0), *v(2), *v(1), *v(3)};
      break;
    case kTeeSection:
      // B, a, C, H; ratios a/H, B/H, C/H.
      o = {1.2, 1.3, 0.35, 0.3};
      if (design && v(0) && v(1) && v(2)) o = {*v(1), 1, *v(0), *v(2)};
      if (!design && v(0) && v(1) && v(2) && v(3)) o = {*v(0), *v(3), *v(1), *v(2)};
      break;
    default:
      break;
  }
  return o;
}

// A size's name on the drawing: "B=120" with its value when entered.
std::string SizeLabel(const BeamProblem& p, int i) {
  const std::vector<Quantity> sizes = SizeNames(p.kind);
  if (i >= static_cast<int>(sizes.size())) return "";
  const Typed& t = p.sizes[i];
  if (p.task == kDesign || !t.entered()) return sizes[i].symbol;
  return std::string(sizes[i].symbol) + "=" + t.text;
}

// Index of a size by its symbol, or -1.
int SizeIndex(int kind, const char* symbol) {
  const std::vector<Quantity> sizes = SizeNames(kind);
  for (size_t i = 0; i < sizes.size(); ++i)
    if (std::string(sizes[i].symbol) == symbol) return static_cast<int>(i);
  return -1;
}

std::string Named(const BeamProblem& p, const char* symbol) {
  const int i = SizeIndex(p.kind, symbol);
  return i < 0 ? std::string(symbol) : SizeLabel(p, i);
}

void Box(const Picture& p, double l, double t, double r, double b, bool hatched, bool hollow = false) {
  p.pic.Scale();
  p.pic.SetDrawWidth(2);
  p.pic.SetFillColor(platform::RGB(kSectionColour.r, kSectionColour.g, kSectionColour.b));
  p.pic.SetFillStyle(hatched ? platform::vbUpwardDiagonal : platform::vbFSTransparent);
  if (hollow) {
    p.pic.SetFillStyle(platform::vbFSSolid);
    p.pic.SetFillColor(platform::RGB(236, 240, 246));
  }
  p.pic.Line(l, t, r, b, platform::RGB(kSectionColour.r, kSectionColour.g, kSectionColour.b), platform::Box::B);
  p.pic.SetFillStyle(platform::vbFSTransparent);
  p.pic.SetDrawWidth(1);
}

void Disc(const Picture& p, double x, double y, double r, bool hatched) {
  p.pic.Scale();
  p.pic.SetDrawWidth(2);
  p.pic.SetFillStyle(hatched ? platform::vbUpwardDiagonal : platform::vbFSSolid);
  p.pic.SetFillColor(hatched ? platform::RGB(kSectionColour.r, kSectionColour.g, kSectionColour.b)
                             : platform::RGB(236, 240, 246));
  p.pic.Circle(x, y, r, platform::RGB(kSectionColour.r, kSectionColour.g, kSectionColour.b));
  p.pic.SetFillStyle(platform::vbFSTransparent);
  p.pic.SetDrawWidth(1);
}

}  // namespace

std::string Magnitude(const Typed& t) {
  if (!t.text.empty() && t.text[0] == '-') return t.text.substr(1);
  return t.text;
}

BeamScale ScaleOf(const PictureBox& pic, const BeamProblem& p) {
  const double W = pic.Width(), H = pic.Height();
  BeamScale s;
  s.x0 = 0.1 * W;
  s.y = 0.25 * H;
  double known_sum = 0;
  int known_count = 0;
  for (const Segment& seg : p.segments) {
    const bool known = Positive(seg.length).has_value();
    s.known.push_back(known);
    if (known) {
      known_sum += seg.length.value;
      ++known_count;
    }
  }
  const double mean = known_count ? known_sum / known_count : 1;
  s.ends.push_back(0);
  for (size_t i = 0; i < p.segments.size(); ++i)
    s.ends.push_back(s.ends.back() + (s.known[i] ? p.segments[i].length.value : mean));
  s.per_metre = 0.8 * W / s.ends.back();
  return s;
}

void DrawHeading(PictureBox& pic, const BeamProblem& p) {
  const Picture k(pic);
  pic.SetFontName("宋体");
  const std::string text =
      std::string(TypeName(p.type)) + "　·　" + TaskName(p.task) + "　·　截面：" + KindName(p.kind);
  k.Text(0.03 * k.W, 0.02 * k.H, text, 12, kTextColour, true);
}

void DrawBeam(PictureBox& pic, const BeamProblem& p, const BeamScale& s, const std::optional<LoadRef>& lit) {
  const Picture k(pic);
  pic.SetFontName("宋体");
  DrawSupports(k, p, s);
  k.Line(s.X(s.ends.front()), s.y, s.X(s.ends.back()), s.y, 5, kBeamColour);
  DrawLengths(k, p, s);
  DrawLoads(k, p, s, lit);
  pic.SetFontBold(false);
}

double SectionLeft(const PictureBox& pic) { return 0.61 * pic.Width(); }

void DrawSection(PictureBox& pic, const BeamProblem& p) {
  const Picture k(pic);
  pic.SetFontName("宋体");
  const double cx = 0.80 * k.W, cy = 0.83 * k.H;
  const double room_w = 0.15 * k.W, room_h = 0.15 * k.H;
  k.Text(SectionLeft(pic) + 0.01 * k.W, 0.70 * k.H, KindName(p.kind), 10, kTextColour, true);
  pic.SetFontBold(false);
  if (p.kind == kIBeam) {
    df::DrawISection(pic, static_cast<float>(cx), k.Y(cy), static_cast<float>(room_h * 0.95),
                     static_cast<float>(room_h * 0.55), static_cast<float>(room_h * 0.05),
                     static_cast<float>(room_h * 0.05), static_cast<float>(room_h * 0.06), kSectionColour.r,
                     kSectionColour.g, kSectionColour.b);
    if (p.task != kDesign) {
      const std::string name = "No." + IBeamName(p.ibeam_row);
      const std::string wx = "Wx=" + platform::ShortestText(static_cast<float>(IBeamWx(p.ibeam_row))) + "cm³";
      k.Text(cx + 0.2 * room_h, cy - 0.25 * room_h, name, 10, kDimensionColour);
      k.Text(cx + 0.2 * room_h, cy + 0.05 * room_h, wx, 10, kDimensionColour);
    }
    return;
  }
  const Outline o = OutlineOf(p);
  const double wide = p.kind == kCrossSection ? std::max(o.B, o.b) : o.B;
  const double unit = std::min(room_w / wide, room_h / o.H);
  const auto clampw = [&](double v) { return std::max(v * unit, 0.06 * room_w); };
  const double Bw = clampw(o.B), Hh = clampw(o.H);
  const double top = cy - Hh / 2, bottom = cy + Hh / 2;
  const double gap = 0.05 * k.H;
  switch (p.kind) {
    case kRectangle:
      Box(k, cx - Bw / 2, top, cx + Bw / 2, bottom, true);
      k.Across(cx + Bw / 2, cx - Bw / 2, bottom + gap, gap, kDimensionColour);
      k.Text(cx - 150, bottom + gap + 40, Named(p, "B"), 9, kDimensionColour);
      k.Down(cx + Bw / 2 + gap, top, bottom, gap, kDimensionColour);
      k.Text(cx + Bw / 2 + gap + 80, cy - 100, Named(p, "H"), 9, kDimensionColour);
      break;
    case kSolidCircle:
    case kHollowCircle: {
      const double r = Hh / 2;
      Disc(k, cx, cy, r, true);
      k.Across(cx + r, cx - r, bottom + gap, gap + r, kDimensionColour);
      k.Text(cx - 150, bottom + gap + 40, p.kind == kSolidCircle ? Named(p, "D") : Named(p, "D0"), 9,
             kDimensionColour);
      if (p.kind == kHollowCircle) {
        const double ri = std::max(std::min(o.b / o.B, 0.92) * r, 0.1 * r);
        Disc(k, cx, cy, ri, false);
        k.Down(cx + r + gap, cy - ri, cy + ri, gap + r, kDimensionColour);
        k.Text(cx + r + gap + 80, cy - 100, Named(p, "Di"), 9, kDimensionColour);
      }
      break;
    }
    case kBoxSection: {
      const double bw = std::min(clampw(o.b), 0.9 * Bw), hh = std::min(clampw(o.h), 0.9 * Hh);
      Box(k, cx - Bw / 2, top, cx + Bw / 2, bottom, true);
      Box(k, cx - bw / 2, cy - hh / 2, cx + bw / 2, cy + hh / 2, false, true);
      k.Across(cx + Bw / 2, cx - Bw / 2, bottom + gap, gap, kDimensionColour);
      k.Text(cx - 150, bottom + gap + 40, Named(p, "B"), 9, kDimensionColour);
      k.Down(cx + Bw / 2 + gap, top, bottom, gap, kDimensionColour);
      k.Text(cx + Bw / 2 + gap + 80, top + 40, Named(p, "H"), 9, kDimensionColour);
      k.Across(cx + bw / 2, cx - bw / 2, cy, 0, kDimensionColour);
      k.Text(cx - 150, cy + 20, Named(p, "b"), 9, kDimensionColour);
      k.Down(cx + Bw / 2 + 2 * gap + 300, cy - hh / 2, cy + hh / 2, 2 * gap + 300 + (Bw - bw) / 2,
             kDimensionColour);
      k.Text(cx + Bw / 2 + 2 * gap + 380, cy + 20, Named(p, "h"), 9, kDimensionColour);
      break;
    }
    case kCrossSection: {
      const double bw = clampw(o.b), hh = std::min(clampw(o.h), Hh);
      Box(k, cx - Bw / 2, top, cx + Bw / 2, bottom, true);
      Box(k, cx - bw / 2, cy - hh / 2, cx + bw / 2, cy + hh / 2, true);
      const double right = cx + std::max(Bw, bw) / 2;
      k.Across(cx + Bw / 2, cx - Bw / 2, top - gap, -gap, kDimensionColour);
      k.Text(cx - 150, top - gap - 300, Named(p, "B"), 9, kDimensionColour);
      k.Down(right + gap, top, bottom, gap + right - cx - Bw / 2, kDimensionColour);
      k.Text(right + gap + 80, top + 40, Named(p, "H"), 9, kDimensionColour);
      k.Across(cx + bw / 2, cx - bw / 2, bottom + gap, gap + Hh / 2 - hh / 2, kDimensionColour);
      k.Text(cx - 150, bottom + gap + 40, Named(p, "b"), 9, kDimensionColour);
      k.Down(right + 2 * gap + 300, cy - hh / 2, cy + hh / 2, 2 * gap + 300 + right - cx - bw / 2,
             kDimensionColour);
      k.Text(right + 2 * gap + 380, cy + 20, Named(p, "h"), 9, kDimensionColour);
      break;
    }
    case kTeeSection: {
      // The flange of width B and thickness C at the bottom, the web of width a above.
      const double aw = std::min(clampw(o.b), Bw), ch = std::min(clampw(o.h), 0.8 * Hh);
      Box(k, cx - Bw / 2, bottom - ch, cx + Bw / 2, bottom, true);
      Box(k, cx - aw / 2, top, cx + aw / 2, bottom - ch, true);
      k.Across(cx + Bw / 2, cx - Bw / 2, bottom + gap, gap, kDimensionColour);
      k.Text(cx - 150, bottom + gap + 40, Named(p, "B"), 9, kDimensionColour);
      k.Across(cx + aw / 2, cx - aw / 2, top - gap, -gap, kDimensionColour);
      k.Text(cx - 150, top - gap - 300, Named(p, "a"), 9, kDimensionColour);
      k.Down(cx + Bw / 2 + gap, top, bottom, gap + (Bw - aw) / 2, kDimensionColour);
      k.Text(cx + Bw / 2 + gap + 80, top + 40, Named(p, "H"), 9, kDimensionColour);
      k.Down(cx - Bw / 2 - gap, bottom - ch, bottom, -gap, kDimensionColour);
      k.Text(cx - Bw / 2 - gap - 80 - k.TextWidth(Named(p, "C"), 9), bottom - ch / 2 - 100, Named(p, "C"), 9,
             kDimensionColour);
      break;
    }
    default:
      break;
  }
}

void DrawKnownData(PictureBox& pic, const BeamProblem& p) {
  const Picture k(pic);
  pic.SetFontName("宋体");
  std::vector<std::string> lines = {"已知条件："};
  const auto typed = [](const Typed& t) { return t.entered() ? t.text : std::string("?"); };
  lines.push_back("许用拉应力 [σ+] = " + typed(p.allowed_tension) + " " + kStressUnit);
  lines.push_back("许用压应力 [σ−] = " + typed(p.allowed_compression) + " " + kStressUnit);
  if (p.task == kDesign) {
    std::string ratios;
    const std::vector<Quantity> names = RatioNames(p.kind);
    for (size_t i = 0; i < names.size(); ++i)
      ratios += std::string(i ? "，" : "") + names[i].symbol + " = " + typed(p.ratios[i]);
    if (p.kind == kTeeSection) ratios += "，b/H = " + (DerivedTeeText(p, true).empty() ? "?" : DerivedTeeText(p, true));
    lines.push_back(names.empty() ? "截面尺寸由计算求出" : "尺寸比：" + ratios);
  } else if (p.kind == kIBeam) {
    lines.push_back("工字钢 " + IBeamName(p.ibeam_row) + "，Wx = " + platform::ShortestText(static_cast<float>(IBeamWx(p.ibeam_row))) + " cm³");
  } else {
    std::string sizes;
    const std::vector<Quantity> names = SizeNames(p.kind);
    for (size_t i = 0; i < names.size(); ++i)
      sizes += std::string(i ? "，" : "") + names[i].symbol + " = " + typed(p.sizes[i]);
    if (p.kind == kTeeSection) sizes += "，b = " + (DerivedTeeText(p, false).empty() ? "?" : DerivedTeeText(p, false));
    lines.push_back("尺寸（" + std::string(kSizeUnit) + "）：" + sizes);
  }
  double y = 0.72 * k.H;
  const double step = 1.6 * k.TextHeight(10);
  for (size_t i = 0; i < lines.size(); ++i) {
    k.Text(0.03 * k.W, y, lines[i], 10, kTextColour, i == 0);
    y += step;
  }
  pic.SetFontBold(false);
}

void DrawMoments(PictureBox& pic, const BeamResults& r, const BeamScale& s) {
  const Picture k(pic);
  pic.SetFontName("宋体");
  const size_t n = std::min(r.x.size(), r.moment.size());
  if (n == 0) return;
  const double axis = 0.53 * k.H, amplitude = 0.1 * k.H;
  double peak = 0;
  for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::fabs(r.moment[i]));
  const auto Y = [&](double m) { return peak > 0 ? axis - amplitude * m / peak : axis; };
  const double left = s.X(r.x.front()), right = s.X(r.x[n - 1]);
  k.Text(0.03 * k.W, axis - 0.13 * k.H, "弯矩图 M（kN·m）", 10, kDiagramColour, true);
  pic.SetFontBold(false);

  // Hatching every few stations, then the outline.
  const size_t every = std::max<size_t>(1, n / 60);
  for (size_t i = 0; i < n; i += every) k.Line(s.X(r.x[i]), axis, s.X(r.x[i]), Y(r.moment[i]), 1, {150, 200, 170});
  pic.Scale();
  pic.SetDrawWidth(2);
  pic.SetForeColor(platform::RGB(kDiagramColour.r, kDiagramColour.g, kDiagramColour.b));
  pic.Line(left, axis, s.X(r.x[0]), Y(r.moment[0]));
  for (size_t i = 1; i < n; ++i) pic.LineTo(s.X(r.x[i]), Y(r.moment[i]));
  pic.LineTo(right, axis);
  pic.SetDrawWidth(1);
  k.Line(left - 200, axis, right + 300, axis, 1, {0, 0, 0});
  k.Text(right + 330, axis - 120, "x", 10, {0, 0, 0});

  // The extremes: a dot at the peak, its value and place beside it.
  const auto mark = [&](const std::optional<double>& m, const std::optional<double>& x, bool above) {
    if (!m || !x) return;
    const double px = s.X(*x), py = Y(*m);
    pic.Scale();
    pic.SetFillStyle(platform::vbFSSolid);
    pic.SetFillColor(platform::RGB(200, 0, 0));
    pic.Circle(px, py, 45, platform::RGB(200, 0, 0));
    pic.SetFillStyle(platform::vbFSTransparent);
    const std::string value = (above ? "M+max = " : "M−max = ") + MomentText(*m);
    const std::string place = "x = " + PositionText(*x);
    const double w = std::max(k.TextWidth(value, 9), k.TextWidth(place, 9));
    const double h = k.TextHeight(9);
    const double tx = std::clamp(px - w / 2, 0.0, k.W - w - 60);
    const double ty = above ? py - 2 * h - 120 : py + 100;
    k.Text(tx, ty, value, 9, {200, 0, 0});
    k.Text(tx, ty + h, place, 9, {200, 0, 0});
  };
  mark(r.max_positive, r.x_positive, true);
  mark(r.max_negative, r.x_negative, false);
}

double DrawAnswer(PictureBox& pic, const std::vector<std::string>& lines) {
  const Picture k(pic);
  pic.SetFontName("宋体");
  const double top = 0.70 * k.H, bottom = 0.985 * k.H, left = 0.03 * k.W, room = 0.94 * k.W, gap = 300;
  // The warning takes the last row across the band; the other lines fill
  // columns, at the largest size whose columns hold them all, else at the
  // smallest as many as its columns hold.
  const bool warned = !lines.empty() && lines.back() == kUnderRead;
  std::vector<std::string> body(lines.begin(), lines.end() - (warned ? 1 : 0));
  double size = 0, step = 0, widest = 0;
  size_t rows = 1, capacity = 0;
  for (double s : {11.0, 10.0, 9.0}) {
    size = s;
    step = 1.45 * k.TextHeight(s);
    widest = 0;
    for (const std::string& l : body) widest = std::max(widest, k.TextWidth(l, s));
    rows = static_cast<size_t>(std::max(1.0, std::floor((bottom - top) / step))) - (warned ? 1 : 0);
    capacity = rows * static_cast<size_t>(std::max(1.0, std::floor((room + gap) / (widest + gap))));
    if (body.size() <= capacity) break;
  }
  if (body.size() > capacity) {
    const size_t kept = capacity - 1;
    const std::string more = MoreInReport(body.size() - kept);
    body.resize(kept);
    body.push_back(more);
  }
  double right = left;
  const auto paint = [&](const std::string& l, double x, double y) {
    Rgb c = kTextColour;
    bool bold = false;
    if (l.rfind("结论", 0) == 0) {
      c = l.find("不安全") != std::string::npos ? kUnsafeColour : kSafeColour;
      bold = true;
    }
    if (l == kUnderRead || l == kNoIBeamServes) c = kUnsafeColour;
    k.Text(x, y, l, static_cast<std::int16_t>(size), c, bold);
    right = std::max(right, x + k.TextWidth(l, size));
  };
  for (size_t i = 0; i < body.size(); ++i)
    paint(body[i], left + static_cast<double>(i / rows) * (widest + gap), top + static_cast<double>(i % rows) * step);
  if (warned) paint(kUnderRead, left, top + static_cast<double>(std::min(body.size(), rows)) * step);
  pic.SetFontBold(false);
  return right;
}

std::string MoreInReport(size_t lines) { return "……其余 " + std::to_string(lines) + " 行见“计算书”"; }

}  // namespace beam::sketch
