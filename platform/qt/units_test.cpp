/*
 * Checks the 4:3 fitting on sample sizes, and the twip sizes that follow from a fixed screen.
 */
#include "platform/qt/units.h"

#include <gtest/gtest.h>

#include "platform/qt/testing.h"

namespace platform {
namespace {

TEST(Units, ScreenIsTheLargestCentred4by3Area) {
  struct Case {
    int w, h;
    PixelRect expected;
  } cases[] = {
      {1024, 768, {0, 0, 1024, 768}},
      {1920, 1080, {240, 0, 1440, 1080}},
      {1280, 1024, {0, 32, 1280, 960}},
      {800, 600, {0, 0, 800, 600}},
      {0, 0, {}},
  };
  // For 1280 x 1024, h=960 fits, so y=(1024-960)/2=32 centres it vertically.
  for (const Case& c : cases) EXPECT_EQ(Largest4by3(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(Units, FixedScreenSizeGivesTheScreenInTwips) {
  testing::EnsureApp();
  // A fixed size makes the result independent of the machine's display.
  SetFixedScreenSize(1920, 1080);
  EXPECT_EQ(ScreenPixels(), (PixelRect{240, 0, 1440, 1080}));
  EXPECT_EQ(ScreenWidth(), 1440 * 15);
  EXPECT_EQ(ScreenHeight(), 1080 * 15);
  // 1024 x 768 is already 4:3, giving 1024*15 and 768*15 twips.
  SetFixedScreenSize(1024, 768);
  EXPECT_EQ(ScreenWidth(), 15360);
  EXPECT_EQ(ScreenHeight(), 11520);  // left fixed at the tests' size
}

}  // namespace
}  // namespace platform
