/*
 * Checks the font layer against the installed fonts. Each known name must map to its family and Qt
 * must really resolve that family. Point sizes must become the expected whole pixels, and Symbol
 * text must turn Greek only for the Symbol font.
 */
#include "platform/qt/fonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include "platform/qt/testing.h"

namespace platform {
namespace {

TEST(Fonts, NamesMapToInstalledFaces) {
  // QFont and QFontInfo need a running application.
  testing::EnsureApp();
  struct Case {
    const char* name;
    const char* family;
  } cases[] = {
      {"宋体", "AR PL UMing CN"},          {"楷体_GB2312", "AR PL UKai CN"},
      {"隶书", "AR PL UKai CN"},           {"Times New Roman", "Liberation Serif"},
      {"times new roman", "Liberation Serif"}, {"MS Sans Serif", "Liberation Sans"},
      {"Symbol", "Liberation Serif"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FontFamily(c.name), QString::fromUtf8(c.family)) << c.name;
    // The face is really there: Qt does not fall back to another one.
    EXPECT_EQ(QFontInfo(ToQFont({c.name, 12})).family(), QString::fromUtf8(c.family)) << c.name;
  }
  // An unknown name comes back as given rather than as some default face.
  EXPECT_EQ(FontFamily("DejaVu Sans"), QString("DejaVu Sans"));
}

TEST(Fonts, PointSizesBecomeWholePixels) {
  struct Case {
    double points;
    int pixels;
  } cases[] = {{8, 11}, {9, 12}, {10.5, 14}, {12, 16}, {13.5, 18}, {14.25, 19}, {16.5, 22}, {26, 35}};
  for (const Case& c : cases) EXPECT_EQ(ToQFont({"宋体", c.points}).pixelSize(), c.pixels) << c.points;
  const QFont f = ToQFont({"Times New Roman", 12, true, true, true});
  EXPECT_TRUE(f.bold());
  EXPECT_TRUE(f.italic());
  EXPECT_TRUE(f.underline());
}

TEST(Fonts, SymbolFontShowsGreekLetters) {
  EXPECT_EQ(SymbolText("s"), QString::fromUtf8("σ"));
  EXPECT_EQ(SymbolText("t"), QString::fromUtf8("τ"));
  EXPECT_EQ(SymbolText("abpDSW"), QString::fromUtf8("αβπΔΣΩ"));
  // Only letters change; brackets, blanks and digits pass through.
  EXPECT_EQ(SymbolText("[ s ]1"), QString::fromUtf8("[ σ ]1"));
  EXPECT_TRUE(IsSymbolFont("symbol"));
  EXPECT_EQ(DisplayText({"Symbol", 16.5}, "s"), QString::fromUtf8("σ"));
  EXPECT_EQ(DisplayText({"宋体", 9}, "s"), QString("s"));
}

}  // namespace
}  // namespace platform
