// Fonts by the names the programs use, mapped to installed faces:
// 宋体 -> AR PL UMing CN, 楷体_GB2312 and 隶书 -> AR PL UKai CN,
// Times New Roman -> Liberation Serif, MS Sans Serif and Arial -> Liberation Sans.
// Sizes are in points; a point is 96/72 pixels.
#pragma once

#include <string>

#include <QFont>
#include <QString>

namespace platform {

// A font as a control or picture holds it.
struct FontSpec {
  std::string name = "宋体";
  double size = 9;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const FontSpec&) const = default;
};

// The installed family that stands for a font name (unknown names pass through).
QString FontFamily(const std::string& name);

// True for the Symbol font, whose Latin letters show as Greek.
bool IsSymbolFont(const std::string& name);

// The Qt font; its pixel size is the point size * 96 / 72 rounded.
QFont ToQFont(const FontSpec& spec);

// Text written in the Symbol font as the Greek letters it shows (s -> σ, t -> τ,
// a -> α, ...); characters without a Greek counterpart pass through.
QString SymbolText(const QString& text);

// The text as it shows in the font: Greek for the Symbol font, else unchanged.
QString DisplayText(const FontSpec& spec, const QString& text);

}  // namespace platform
