// Renders the primitives to PNG files in the tests' picture folder, for a
// person to look at, and checks that the files hold the drawing.
#include <filesystem>
#include <iostream>
#include <memory>

#include <gtest/gtest.h>

#include "platform/qt/testing.h"
#include "topics/kit/draw_func.h"

namespace kit::draw_func {
namespace {

// Positions and sizes in these tests are in the picture's own units; the primitives map x onto the
// sketch scale as 500·x/W, so cx(1) = 1.5 · 2100 = 3150 lands at 187.5.
constexpr float W = 8400, H = 7650;

// Saves the drawing, then loads the file back. A save that fails or changes any pixel fails the
// test, not just a save that reports an error.
std::filesystem::path SavePicture(PictureBox& pic, const char* name) {
  const std::filesystem::path folder = platform::testing::PictureFolder();
  // create_directories does nothing when the folder already exists, so every test can call this.
  std::filesystem::create_directories(folder);
  const auto path = folder / name;
  EXPECT_TRUE(pic.SavePng(QString::fromStdString(path.string())));
  std::cout << "sketch written to " << path.string() << "\n";
  QImage back(QString::fromStdString(path.string()));
  // The size is checked before the pixels so that a mismatch reads as a size failure. The loaded
  // image is converted so both sides are compared in one pixel format.
  EXPECT_EQ(back.size(), pic.Displayed().size());
  EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), pic.Displayed());
  return path;
}

// Auto-redraw is switched on before any drawing, so that the primitives' output stays in the
// displayed image that SavePicture writes and compares.
std::unique_ptr<PictureBox> NewPicture() {
  platform::testing::EnsureApp();
  auto pic = std::make_unique<PictureBox>();
  pic->Move(0, 0, W, H);
  pic->SetAutoRedraw(true);
  pic->SetBackColor(platform::RGB(255, 255, 255));
  pic->SetFontName("Times New Roman");
  pic->SetFontBold(true);
  return pic;
}

// Nothing is asserted about the geometry itself; the test checks only that the picture survives
// the round trip through the PNG, and it leaves the file for a person to inspect.
TEST(Sketch, EveryPrimitiveOnce) {
  auto pic = NewPicture();
  // A 4 x 4 grid over the visible area (y is mapped by H but only H·H/W shows).
  const float cw = W / 4, ch = H * H / W / 4;
  auto cx = [&](int col) { return (col + 0.5f) * cw; };
  auto cy = [&](int row) { return (row + 0.5f) * ch; };
  // The symbol size for the supports, in the same units as the positions.
  const float c = 400;
  // The colour parts typed as 16-bit integers, for the calls that take them in that form.
  const int16_t k0 = 0, k70 = 70, k22 = 22, k224 = 224, k255 = 255, k12 = 12;

  // Arrowheads at 270 and at 0 degrees, offset in opposite directions so that both fit in the
  // first cell without overlapping.
  DrawArrowHead(*pic, cx(0), cy(0) - 300, 270, 400, 0, 0, 255);
  DrawArrowHead(*pic, cx(0) + 500, cy(0) + 300, 0, 400, 0, 0, 255);
  DrawLine(*pic, cx(1) - 700, cy(0) - 500, cx(1) + 700, cy(0) + 500, 2, 244, 133, 17);
  DrawRect(*pic, cx(2), cy(0), W / 8, H / 8, 2, k70, k22, k224);
  DrawCircle(*pic, cx(3), cy(0), W / 16, 2, k255, k0, k0);

  DrawTube(*pic, cx(0), cy(1), W / 16, W / 28, 2, k70, k22, k224);
  DrawDimension(*pic, cx(1) + 600, cy(1) + 200, cx(1) - 600, cy(1) + 200, 1, k255, k0, k0, 90, W / 16, 200);
  DrawText(*pic, cx(1) - 500, cy(1) - 500, " 3000mm", k12, k255, k0, k0);
  DrawTriangle(*pic, cx(2), cy(1) + 500, W / 8, 2, k70, k22, k224);
  DrawISection(*pic, cx(3), cy(1), 1500, 1000, 90, 30, 80, 70, 22, 224);

  DrawAxes(*pic, cx(0), cy(2), k0, k0, k0, W / 6, H / 5);
  DrawFixed(*pic, cx(1), cy(2), 90, c, 70, 22, 224);
  DrawPin(*pic, cx(2), cy(2) - 300, 90, c, 70, 22, 224);
  DrawRoller(*pic, cx(3), cy(2), 0, c, 70, 22, 224);
  // Two rollers at one point, at 0 and 180 degrees, form the double roller that the column test
  // also draws at the column's top.
  DrawRoller(*pic, cx(3), cy(2), 180, c, 70, 22, 224);

  // The slide and the fixed supports at 270, 0 and 180 degrees show how the symbol's frame turns
  // with the angle.
  DrawSlide(*pic, cx(0), cy(3) + 300, 270, c, 70, 22, 224);
  DrawFixed(*pic, cx(1), cy(3), 270, c, 70, 22, 224);
  DrawFixed(*pic, cx(2), cy(3), 0, c, 70, 22, 224);
  DrawFixed(*pic, cx(3), cy(3), 180, c, 70, 22, 224);

  SavePicture(*pic, "draw_func_primitives.png");
}

// A dark background instead of white, so the saved file must also keep a non-white backdrop.
TEST(Sketch, ColumnAndRectangleSection) {
  auto pic = NewPicture();
  const platform::Color bg = platform::RGB(64, 64, 64);
  pic->SetBackColor(bg);
  const int16_t r = 255, z = 0, s1 = 70, s2 = 22, s3 = 224, size = 12;
  // Type B column: pin at the foot, two rollers on top, length text and dimension.
  DrawPin(*pic, W / 6, 3 * H / 4, 90, 400, 70, 22, 224);
  // The member runs from the pin at 3H/4 up to the rollers at H/4, all at x = W/6.
  DrawLine(*pic, W / 6, 3 * H / 4, W / 6, H / 4, 2, 244, 133, 17);
  DrawRoller(*pic, W / 6, H / 4, 0, 400, 70, 22, 224);
  DrawRoller(*pic, W / 6, H / 4, 180, 400, 70, 22, 224);
  DrawText(*pic, 17 * W / 72, 15 * H / 32, " 3000mm", size, r, z, z);
  // The dimension spans the same two heights as the member, H/4 to 3H/4, and stands just to its
  // right.
  DrawDimension(*pic, 8 * W / 36, H / 4, 8 * W / 36, 3 * H / 4, 1, r, z, z, 0, W / 17, 200);
  // Rectangle section with centre lines, sizes and dimensions.
  DrawRect(*pic, 7 * W / 16, H / 2, W / 8, H / 8, 2, s1, s2, s3);
  DrawAxes(*pic, 7 * W / 16, H / 2, z, z, z, W / 6, H / 5);
  DrawText(*pic, 13 * W / 32, 19 * H / 32, " 50mm", size, r, z, z);
  // One dimension lies horizontally below the section and the other vertically to its right, each
  // with its own size text beside it.
  DrawDimension(*pic, W / 2, 10 * H / 16, 3 * W / 8, 10 * H / 16, 1, r, z, z, 90, W / 16, 200);
  DrawText(*pic, 9 * W / 16, 62 * H / 128, " 80mm", size, r, z, z);
  DrawDimension(*pic, 9 * W / 16, 7 * H / 16, 9 * W / 16, 9 * H / 16, 1, r, z, z, 0, W / 16, 200);
  SavePicture(*pic, "draw_func_column.png");
}

}  // namespace
}  // namespace kit::draw_func
