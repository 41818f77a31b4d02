// The section problem file. Records, one per line:
//   maxW, maxH
//   rectangle, up/down, left/right, triangle and rolled-shape counts
//   per rectangle: w, h, xc, yc, sign, Ix0, Iy0, A, A·yc, A·xc
//   per half circle (up/down, then left/right): d, xc, yc, sign, Ix0, Iy0, A,
//     A·yc, A·xc, orientation
//   per triangle: xc, yc, b, h, A·yc, A·xc, sign, A, angle, Ix0, Iy0, Ixy0
//   per rolled shape two lines: Ix, Ixy, Iy, angle, A, A·yc, A·xc, xc, yc,
//     kind; then width, second leg, web thickness, height, radius, radius 1,
//     radius 2, flange thickness, anchor x, anchor y
#include <cmath>
#include <exception>
#include <optional>

#include "platform/numtext.h"
#include "platform/records.h"
#include "topics/section/section_core.h"
#include "topics/section/single.h"

namespace section {
namespace {

// A file that is not a whole, sound section.
struct Broken {};

class Fields {
 public:
  explicit Fields(const std::string& path) : in_(path) {}

  // A finite single.
  float Float() {
    const std::optional<double> v = in_.InputOptional();
    if (!v || !FitsSingle(*v)) throw Broken{};
    return ToSingle(*v);
  }

  // A whole number from lo to hi.
  std::int16_t Int(int lo, int hi) {
    const std::optional<double> v = in_.InputOptional();
    if (!v || *v != std::trunc(*v) || *v < lo || *v > hi) throw Broken{};
    return static_cast<std::int16_t>(*v);
  }

  std::int16_t Sign() {
    const std::int16_t s = Int(-1, 1);
    if (s == 0) throw Broken{};
    return s;
  }

  bool AtEnd() const { return in_.Eof(); }

 private:
  platform::RecordReader in_;
};

void ReadSemi(Fields& f, SemiElement& e) {
  e.d = f.Float();
  e.xc = f.Float();
  e.yc = f.Float();
  e.ElementSign = f.Sign();
  e.Ix0 = f.Float();
  e.Iy0 = f.Float();
  e.A = f.Float();
  e.Ayc = f.Float();
  e.Axc = f.Float();
  e.SemiOrientation = f.Int(0, 1);
}

// A field as the file holds it: a single as the shortest text that reads
// back as the same single. An infinity or NaN raises, so that the save is
// dropped before it is written.
std::string Field(float v) { return platform::SignificantText(v); }
std::string Field(std::int16_t v) { return platform::NumberText(int{v}); }

template <class... T>
void Put(platform::RecordWriter& out, const T&... values) {
  out.WriteFields({Field(values)...});
}

void WriteSemi(platform::RecordWriter& out, const SemiElement& e) {
  Put(out, e.d, e.xc, e.yc, e.ElementSign, e.Ix0, e.Iy0, e.A, e.Ayc, e.Axc, e.SemiOrientation);
}

}  // namespace

std::string SaveProblem(const std::string& path) {
  const Lists& l = ElementLists;
  try {
    auto out = platform::RecordWriter::Save(path);
    Put(out, FigureSize.maxW, FigureSize.maxH);
    Put(out, l.RectCount, l.SemiUDCount, l.SemiLRCount, l.TriCount, l.SteelCount);
    for (int i = 1; i <= l.RectCount; ++i) {
      const RectElement& e = l.rect[i];
      Put(out, e.w, e.h, e.xc, e.yc, e.ElementSign, e.Ix0, e.Iy0, e.A, e.Ayc, e.Axc);
    }
    for (int i = 1; i <= l.SemiUDCount; ++i) WriteSemi(out, l.semi_ud[i]);
    for (int i = 1; i <= l.SemiLRCount; ++i) WriteSemi(out, l.semi_lr[i]);
    for (int i = 1; i <= l.TriCount; ++i) {
      const TriElement& e = l.tri[i];
      Put(out, e.xc, e.yc, e.b, e.h, e.Ayc, e.Axc, e.ElementSign, e.A, e.angle, e.Ix0, e.Iy0, e.Ixy0);
    }
    for (int i = 1; i <= l.SteelCount; ++i) {
      const SteelElement& e = l.steel[i];
      Put(out, e.Ix, e.Ixy, e.Iy, e.angle, e.A, e.Ayc, e.Axc, e.xc, e.yc, e.kind);
      Put(out, e.width, e.second_leg, e.web_thickness, e.height, e.radius, e.radius1, e.radius2, e.flange_thickness,
          e.anchor_x, e.anchor_y);
    }
    out.Close();
  } catch (const std::exception&) {
    return kSaveMessage;
  }
  return "";
}

std::string OpenProblem(const std::string& path) {
  Figure size;
  Lists l = ElementLists;
  try {
    Fields f(path);
    size.maxW = f.Float();
    size.maxH = f.Float();
    if (!SizeGiven(size)) return kOpenMessage;
    l.RectCount = f.Int(0, kMaxElements);
    l.SemiUDCount = f.Int(0, kMaxElements);
    l.SemiLRCount = f.Int(0, kMaxElements);
    l.TriCount = f.Int(0, kMaxElements);
    l.SteelCount = f.Int(0, kMaxElements);
    for (int i = 1; i <= l.RectCount; ++i) {
      RectElement& e = l.rect[i];
      e.w = f.Float();
      e.h = f.Float();
      e.xc = f.Float();
      e.yc = f.Float();
      e.ElementSign = f.Sign();
      e.Ix0 = f.Float();
      e.Iy0 = f.Float();
      e.A = f.Float();
      e.Ayc = f.Float();
      e.Axc = f.Float();
    }
    for (int i = 1; i <= l.SemiUDCount; ++i) ReadSemi(f, l.semi_ud[i]);
    for (int i = 1; i <= l.SemiLRCount; ++i) ReadSemi(f, l.semi_lr[i]);
    for (int i = 1; i <= l.TriCount; ++i) {
      TriElement& e = l.tri[i];
      e.xc = f.Float();
      e.yc = f.Float();
      e.b = f.Float();
      e.h = f.Float();
      e.Ayc = f.Float();
      e.Axc = f.Float();
      e.ElementSign = f.Sign();
      e.A = f.Float();
      e.angle = f.Float();
      e.Ix0 = f.Float();
      e.Iy0 = f.Float();
      e.Ixy0 = f.Float();
    }
    for (int i = 1; i <= l.SteelCount; ++i) {
      SteelElement& e = l.steel[i];
      e.Ix = f.Float();
      e.Ixy = f.Float();
      e.Iy = f.Float();
      e.angle = f.Float();
      e.A = f.Float();
      e.Ayc = f.Float();
      e.Axc = f.Float();
      e.xc = f.Float();
      e.yc = f.Float();
      e.kind = f.Int(kIBeam, kAngle);
      e.width = f.Float();
      e.second_leg = f.Float();
      e.web_thickness = f.Float();
      e.height = f.Float();
      e.radius = f.Float();
      e.radius1 = f.Float();
      e.radius2 = f.Float();
      e.flange_thickness = f.Float();
      e.anchor_x = f.Float();
      e.anchor_y = f.Float();
    }
    if (!f.AtEnd()) return kOpenMessage;
    // Every element as its entry judges it at this size, the frame the size
    // gives on the picture, and every element drawn on it.
    FrameScale scale;
    if (!ListsRefusal(l, size).empty() || ScaleOf(size, PictureSize, scale) != FrameFault::kNone ||
        !ListsDrawable(l, scale, PictureSize))
      return kOpenMessage;
  } catch (const Broken&) {
    return kOpenMessage;
  } catch (const std::exception&) {
    return kOpenMessage;
  }
  FigureSize = size;
  ElementLists = l;
  DataPresent = -1;
  return "";
}

}  // namespace section
