// Twips and the program's screen. A twip is 1/1440 inch; at 96 dots per inch
// there are 15 twips to a pixel. The program's screen is the largest centred
// 4:3 area of the real screen; tests fix it (1024 x 768 pixels).
#pragma once

namespace platform {

inline constexpr int kTwipsPerPixel = 15;

constexpr double TwipsToPixels(double twips) { return twips / kTwipsPerPixel; }
constexpr double PixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

// A rectangle in pixels of the real screen.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The largest 4:3 rectangle centred in a width x height area.
PixelRect Largest4by3(int width, int height);

// The program's screen in pixels of the real screen (from the primary screen,
// or the fixed size a test set).
PixelRect ScreenPixels();

// Screen.Width and Screen.Height of the old toolkit: the program's screen in twips.
int ScreenWidth();
int ScreenHeight();

// Fixes the real screen size (pixels) for tests; the 4:3 area is taken from it.
// A size of 0 x 0 returns to the primary screen.
void SetFixedScreenSize(int width, int height);

}  // namespace platform
