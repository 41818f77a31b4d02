/*
 * Tests the colour helpers: packing and clamping in RGB, the sixteen basic colours, and turning
 * system colours into concrete values and into QColor.
 */
#include "platform/qt/color.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Color, RgbIsRedPlus256GreenPlus65536Blue) {
  EXPECT_EQ(RGB(70, 22, 224), 70u + 256u * 22 + 65536u * 224);
  // 0x40C0 is 192 + 256*64, with green in the second byte.
  EXPECT_EQ(RGB(192, 64, 0), 0x000040C0u);  // &H000040C0&
  EXPECT_EQ(RGB(255, 0, 0), vbRed);
  EXPECT_EQ(RGB(0, 0, 255), vbBlue);
  EXPECT_EQ(RGB(300, 0, 256), RGB(255, 0, 255));  // above 255 counts as 255
  try {
    // The call must throw before FAIL is reached, and 5 is the error number RGB raises for a
    // negative component.
    RGB(-1, 0, 0);
    FAIL() << "negative component accepted";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), 5);
  }
}

TEST(Color, BasicColours) {
  EXPECT_EQ(QBColor(0), RGB(0, 0, 0));
  EXPECT_EQ(QBColor(1), RGB(0, 0, 128));
  EXPECT_EQ(QBColor(4), RGB(128, 0, 0));
  EXPECT_EQ(QBColor(7), RGB(192, 192, 192));
  EXPECT_EQ(QBColor(12), RGB(255, 0, 0));
  EXPECT_EQ(QBColor(14), RGB(255, 255, 0));
  EXPECT_EQ(QBColor(15), RGB(255, 255, 255));
  EXPECT_THROW(QBColor(16), RuntimeError);
  EXPECT_THROW(QBColor(-1), RuntimeError);
}

TEST(Color, SystemColoursResolveToConcreteColours) {
  EXPECT_TRUE(IsSystemColor(0x8000000E));
  EXPECT_FALSE(IsSystemColor(RGB(255, 255, 255)));
  // Only the low byte of a system colour picks the table entry; 0x0E is index 14.
  EXPECT_EQ(ResolveColor(0x8000000E), RGB(255, 255, 255));  // highlighted text
  EXPECT_EQ(ResolveColor(0x80000008), RGB(0, 0, 0));        // window text
  EXPECT_EQ(ResolveColor(0x80000001), RGB(0, 128, 128));    // desktop
  EXPECT_EQ(ResolveColor(vbButtonFace), RGB(192, 192, 192));
  EXPECT_EQ(ResolveColor(RGB(1, 2, 3)), RGB(1, 2, 3));
  // ToQColor takes red from the low byte and blue from the third, so the order comes back as
  // given.
  EXPECT_EQ(ToQColor(RGB(10, 5, 189)), QColor(10, 5, 189));
  EXPECT_EQ(ToQColor(vbHighlightText), QColor(255, 255, 255));
  EXPECT_EQ(FromQColor(QColor(146, 11, 250)), RGB(146, 11, 250));
}

}  // namespace
}  // namespace platform
