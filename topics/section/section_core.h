// The cross-section program's model and arithmetic, without any form: the
// element lists of a composite section, the figure size, the property engine
// (area, centroid, moments, principal axes), the tests and stores of each
// kind of element, and the section problem file. Lengths in mm, areas in mm²,
// second moments in mm⁴, angles kept in radians; every stored value is a
// 32-bit float; π is 3.1415926 throughout.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace section {

inline constexpr double kPi = 3.1415926;
// Slots 1 to 20 of a list are used; slot 0 never is.
inline constexpr int kMaxElements = 20;

// Title of every input message of the program.
inline constexpr const char* kMessageTitle = "截面几何性质";
inline constexpr const char* kTooManyMessage = "同一种组合元素最多只能输入20个！";
inline constexpr const char* kAreaMessage = "组合截面的面积应该大于零！";
inline constexpr const char* kInertiaMessage = "组合截面的惯性矩应该大于零！";
inline constexpr const char* kNoDataMessage = "请输入截面数据！";
// A value, or a single-precision value derived from it (an area, a moment, a
// scale, a drawing coordinate, a sum), beyond single range.
inline constexpr const char* kTooLargeMessage = "数值太大！";
// A rolled-shape row the pickers cannot use.
inline constexpr const char* kNoShapeMessage = "没有可用的型钢数据！";
// File errors, titled "运行错误".
inline constexpr const char* kOpenMessage = "不能打开文件，确认路径及文件名是否正确!";
inline constexpr const char* kSaveMessage = "不能生成 .DAT文件，确认磁盘是否写保护或磁盘满。";

// ElementSign: +1 solid, -1 hollow. Areas and own moments are stored already
// multiplied by it.
struct RectElement {
  float w = 0, h = 0;
  float xc = 0, yc = 0;
  float A = 0;
  float Ix0 = 0, Iy0 = 0;
  float Ayc = 0, Axc = 0;
  std::int16_t ElementSign = 1;
};

// A half circle; (xc, yc) its centroid, 2d/(3π) from the centre of the full
// circle towards the curved side. SemiOrientation: in the upper/lower list 0
// upper, 1 lower; in the left/right list 0 left, 1 right.
struct SemiElement {
  float d = 0;
  float xc = 0, yc = 0;
  float A = 0;
  float Ix0 = 0, Iy0 = 0;
  float Ayc = 0, Axc = 0;
  std::int16_t SemiOrientation = 0;
  std::int16_t ElementSign = 1;
};

// An isosceles triangle by its base b and height h; angle is the base's
// direction against the x axis (radians, counter-clockwise).
struct TriElement {
  float b = 0, h = 0;
  float xc = 0, yc = 0;
  float A = 0;
  float Ix0 = 0, Iy0 = 0, Ixy0 = 0;
  float Ayc = 0, Axc = 0;
  std::int16_t ElementSign = 1;
  float angle = 0;
};

enum SteelKind : std::int16_t { kIBeam = 1, kChannel = 2, kAngle = 3 };

// A rolled shape. The moments are about centroidal axes parallel to the
// figure's; the drawing sizes and the anchor (the typed point, relative to
// the figure's origin) are twips of the picture as they were when stored.
struct SteelElement {
  std::int16_t kind = kIBeam;
  float xc = 0, yc = 0;
  float angle = 0;
  float A = 0;
  float Ix = 0, Iy = 0, Ixy = 0;
  float Ayc = 0, Axc = 0;
  float height = 0, width = 0, second_leg = 0;
  float web_thickness = 0, flange_thickness = 0;
  float radius = 0, radius1 = 0, radius2 = 0;
  float anchor_x = 0, anchor_y = 0;
};

// The five lists and their counts. A new element goes into the slot of the
// raised count; slots above a count keep what they held last.
struct Lists {
  std::array<RectElement, kMaxElements + 1> rect{};
  std::array<SemiElement, kMaxElements + 1> semi_ud{};  // horizontal diameter
  std::array<SemiElement, kMaxElements + 1> semi_lr{};  // vertical diameter
  std::array<TriElement, kMaxElements + 1> tri{};
  std::array<SteelElement, kMaxElements + 1> steel{};
  std::int16_t RectCount = 0;
  std::int16_t SemiUDCount = 0;
  std::int16_t SemiLRCount = 0;
  std::int16_t TriCount = 0;
  std::int16_t SteelCount = 0;
};

// The largest width and height of the figure (mm).
struct Figure {
  float maxW = 0;
  float maxH = 0;
};

// The figure-size dialog's rule: "" when both sizes are above zero, else the
// message of the first that is not (width first).
inline constexpr const char* kWidthMessage = "宽度应该大于零！,请重新输入";
inline constexpr const char* kHeightMessage = "高度应该大于零！,请重新输入";
std::string SizeRefusal(const Figure& size);
// Whether a figure size was given. A problem without one is neither saved
// nor opened.
inline bool SizeGiven(const Figure& size) { return SizeRefusal(size).empty(); }

struct Results {
  float A = 0;              // total signed area
  float xc = 0, yc = 0;     // centroid
  float a0 = 0;             // principal axis angle, radians
  float a0_deg = 0;         // the same in degrees
  float SAyc = 0, SAxc = 0; // first moments about the x and y axes
  float Ix = 0, Iy = 0;     // about centroidal axes parallel to x and y
  float Ixy = 0;            // integral of x·y
  float Imax = 0, Imin = 0; // principal moments
};

// The part of the picture that shows the figure, twips.
struct Region {
  float width = 0;
  float height = 0;
};

extern Lists ElementLists;
extern Figure FigureSize;
extern Results SectionResults;
extern Region DrawRegion;
// The picture the figure is drawn on (the work form's pic2), twips; the work
// form sets it when it loads.
extern Region PictureSize;
// -1 once an element is stored or a problem read; 0 at start and after
// ClearCounts.
extern std::int16_t DataPresent;
// The program folder with a trailing separator.
extern std::string AppDir;

// An element's signed area and own moments about axes through its centroid,
// in double from the values that define it (`sign` +1 or -1). The stores
// round them to single; the engine takes them as they are.
struct OwnMoments {
  double A = 0, Ix = 0, Iy = 0, Ixy = 0;
};
OwnMoments RectMoments(double sign, double w, double h);
// Ix about the diameter's parallel for a half with a horizontal diameter.
OwnMoments SemiMoments(double sign, double d, bool up_down);
// Unturned: Ix about the base's direction, Iy about the axis of symmetry.
OwnMoments TriMoments(double sign, double b, double h);
// The moments about the figure's axes of an element whose own axes are turned
// by `angle` (radians) from them; `m` holds those about its own axes.
OwnMoments Turned(const OwnMoments& m, double angle);

// The engine computes in double and stores its results as singles. Each
// element's area, first moments and own moments come from the values that
// define it (sizes, sign, centroid, angle; a rolled shape's kept moments),
// not from the rounded area and moments its record holds.
namespace Function {
// All counts 0, then DataPresent 0; the records stay.
void ClearCounts();
// Adds every element's A, A·yc and A·xc to the totals (not cleared first).
void SumAreas();
// Adds every element's moments about the centroid of SectionResults.
void SumInertia();
// a0, a0_deg, Imax and Imin from Ix, Iy and Ixy.
void PrincipalAxes();
}  // namespace Function

// One computation: sums zeroed, SumAreas, centroid, SumInertia,
// PrincipalAxes, carried in double from start to end. Returns "", kAreaMessage when the total area is not above
// zero, kTooLargeMessage when a sum or a result (or the principal axes drawn
// through the centroid at the current scale) is not a finite single, or
// kInertiaMessage when Ix, Iy or Imin as stored is not above zero (hollow
// parts beyond the solid ones, or moments too small for a single); a refused
// computation leaves SectionResults as they were.
std::string Solve();

// The coordinate frame of a figure size on a picture, as the work form draws
// it: DrawRegion and the twips per mm across and up.
struct FrameScale {
  Region region;
  float cha_width = 0;
  float cha_height = 0;
};
enum class FrameFault { kNone, kWidth, kHeight };
// The frame's scale, or which size (width first) gives a drawing value or a
// scale that is not a finite single above zero; `out` is set only on kNone.
FrameFault ScaleOf(const Figure& size, const Region& picture, FrameScale& out);
// The scale of the frame drawn last (DrawRegion over FigureSize).
FrameScale CurrentScale();
// Whether every element in use can be drawn at `scale` on `picture`: each
// point and length in twips a finite single the drawing primitives can map.
bool ListsDrawable(const Lists& lists, const FrameScale& scale, const Region& picture);

// The rules of the entry panels on what a panel reads: "" or the panel's
// message for the first value it refuses. (x, y) is the rectangle's centre,
// the centre of the half circle's full circle (type 0 upper, 1 lower, 2 left,
// 3 right half), the midpoint of the triangle's base.
std::string RectRefusal(float w, float h, float x, float y, const Figure& size);
std::string SemiRefusal(float d, int type, float x, float y, const Figure& size);
std::string TriRefusal(float b, float h, float x, float y);

// The same rules on a stored element, as a problem file brings it in: ""
// when a panel entry it accepts stores these sizes and this position (a half
// circle and a triangle keep their centroid, not the point typed), else the
// panel's message. A rolled shape is its record: its area and own moments
// above zero, Ixy² not above Ix·Iy, the drawing sizes of its kind above zero
// (radii not below); else kNoShapeMessage, which its picker also answers.
std::string Refusal(const RectElement& e, const Figure& size);
std::string Refusal(const SemiElement& e, bool up_down, const Figure& size);
std::string Refusal(const TriElement& e);
std::string Refusal(const SteelElement& e);
// The first element in use that these rules refuse at `size`, its message;
// "" when there is none.
std::string ListsRefusal(const Lists& lists, const Figure& size);

// The tests and stores of the entry panels: "" when the element is stored,
// or the refusal message with nothing changed; kTooLargeMessage when a stored
// value, or a drawing value at the current scale, would not be a finite
// single. sign +1 solid, -1 hollow. Each panel's rule above is applied to
// what it reads and to the element it would store, so that every element
// stored opens again from a file.
std::string AddRect(float w, float h, float x, float y, std::int16_t sign);
std::string AddSemi(float d, int type, float x, float y, std::int16_t sign);
// alpha in degrees.
std::string AddTri(float b, float h, float alpha, float x, float y, std::int16_t sign);

// A row of each rolled-shape table, named as the table's fields (mm, cm²,
// cm⁴, cm).
struct IBeamRow {
  float Height = 0, Width = 0, Thick = 0;
  float Radius1 = 0;  // flange toe radius
  float Radius2 = 0;  // root fillet, web to flange
  float AREA_I = 0;
  float Ix = 0, Iy = 0;
};

struct ChannelRow {
  float height = 0, width = 0;
  float thick = 0, thick2 = 0;
  float radius = 0, radius2 = 0;
  float area = 0;
  float Ix = 0, Iy = 0;
  float Dis_Z = 0;  // centroid from the back of the web
};

struct AngleRow {
  float Width = 0, Thick = 0, Radius = 0;
  float Area = 0;
  float Ix = 0;
  float Ix0 = 0;  // smaller principal moment
  float Iy0 = 0;  // larger principal moment
  float Z_dis = 0;
};

// The pickers' stores. (X, Y) is the anchor in mm: the I-beam's centroid, the
// midpoint of the channel web's back, the angle's apex. alpha (degrees) is
// the direction the channel opens to, or the angle's symmetry axis from the
// apex. cw, ch: picture twips per mm across and up.
std::string AddIBeam(const IBeamRow& r, float X, float Y, float cw, float ch);
std::string AddChannel(const ChannelRow& r, float X, float Y, float alpha, float cw, float ch);
std::string AddAngle(const AngleRow& r, float X, float Y, float alpha, float cw, float ch);

// The section problem file (.sdt): one record per line, values separated by
// commas, CR LF; each single as the shortest text that reads back as the same
// single (at most 9 significant digits; files of fewer digits open alike).
// SaveProblem writes the figure size, the counts and every record in
// use; "" or kSaveMessage, an existing file left as it was when the save
// fails (also when a value is not finite: none is ever written). OpenProblem
// reads the whole file into a copy and replaces the figure size and the
// lists (DataPresent -1) only when the file is whole and sound, the entries
// accept its figure size (SizeRefusal) and every element at it
// (ListsRefusal), the size gives a frame on PictureSize (ScaleOf) and every
// element can be drawn at that scale (ListsDrawable); otherwise kOpenMessage
// and nothing changed.
std::string SaveProblem(const std::string& path);
std::string OpenProblem(const std::string& path);

}  // namespace section
