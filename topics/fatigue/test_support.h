// Helpers of the shaft fatigue program's tests: a drawing area like a work
// form's, recorded drawing calls compared field by field, pictures for people
// to look at.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/qt/picture.h"
#include "platform/qt/testing.h"

namespace fatigue::testing {

// A picture box of w x h twips, kept image on, white, with the drawing
// area's font ("Times New Roman" bold 14.25 pt).
inline std::unique_ptr<platform::PictureBox> NewDrawingArea(double w = 8400, double h = 7650) {
  platform::testing::EnsureApp();
  auto pic = std::make_unique<platform::PictureBox>();
  pic->SetBorderStyle(0);
  pic->Move(0, 0, w, h);
  pic->SetAutoRedraw(true);
  pic->SetBackColor(platform::RGB(255, 255, 255));
  pic->SetFontName("Times New Roman");
  pic->SetFontSize(14.25);
  pic->SetFontBold(true);
  return pic;
}

// Whether two recorded calls drew the same thing with the same pen.
inline bool SameCall(const platform::DrawCall& a, const platform::DrawCall& b) {
  return a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
         a.color == b.color && a.radius == b.radius && a.start == b.start && a.end == b.end &&
         a.aspect == b.aspect && a.text == b.text && a.font == b.font && a.pen == b.pen;
}

// The texts printed by the calls, in order.
inline std::vector<std::string> PrintedTexts(const std::vector<platform::DrawCall>& log) {
  std::vector<std::string> texts;
  for (const auto& c : log)
    if (c.kind == platform::DrawKind::Print) texts.push_back(c.text.toStdString());
  return texts;
}

// Saves the picture in the tests' picture folder.
inline void SavePicture(QWidget& widget, const std::string& name) {
  const std::filesystem::path folder = platform::testing::PictureFolder();
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(platform::testing::SavePng(widget, QString::fromStdString((folder / name).string())));
}

}  // namespace fatigue::testing
