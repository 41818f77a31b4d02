/*
 * Turns the font names stored with controls and pictures into Qt fonts. FontFamily swaps a known
 * name for an installed family through kFaces, and ToQFont adds the pixel size and styles.
 * DisplayText rewrites text shown in the Symbol font into the Greek letters that font draws, using
 * SymbolText and the two letter tables.
 */
#include "platform/qt/fonts.h"

#include <cmath>

namespace platform {
namespace {

struct FaceMap {
  const char* name;
  const char* family;
};

// Names are matched after trimming and without regard to case. Several names may share one family,
// and a name found nowhere keeps its own spelling.
constexpr FaceMap kFaces[] = {
    {"宋体", "AR PL UMing CN"},
    {"新宋体", "AR PL UMing CN"},
    {"SimSun", "AR PL UMing CN"},
    {"NSimSun", "AR PL UMing CN"},
    {"黑体", "AR PL UMing CN"},
    {"仿宋_GB2312", "AR PL UMing CN"},
    {"楷体_GB2312", "AR PL UKai CN"},
    {"楷体", "AR PL UKai CN"},
    {"KaiTi", "AR PL UKai CN"},
    {"隶书", "AR PL UKai CN"},
    {"幼圆", "AR PL UKai CN"},
    {"Times New Roman", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"System", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Symbol", "Liberation Serif"},
};

// Letters of the Symbol font and the Greek letters they show.
constexpr char16_t kLower[26] = {u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι',
                                 u'ϕ', u'κ', u'λ', u'μ', u'ν', u'ο', u'π', u'θ', u'ρ',
                                 u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ'};
// Indexed by the letter's offset from 'A', as kLower is indexed from 'a'.
constexpr char16_t kUpper[26] = {u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι',
                                 u'ϑ', u'Κ', u'Λ', u'Μ', u'Ν', u'Ο', u'Π', u'Θ', u'Ρ',
                                 u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ'};

}  // namespace

QString FontFamily(const std::string& name) {
  // Trimming comes first, so " Arial " still matches; an all-blank name matches no entry and comes
  // back empty.
  const QString n = QString::fromStdString(name).trimmed();
  for (const FaceMap& f : kFaces) {
    if (n.compare(QString::fromUtf8(f.name), Qt::CaseInsensitive) == 0) return QString::fromUtf8(f.family);
  }
  return n;
}

bool IsSymbolFont(const std::string& name) {
  return QString::fromStdString(name).trimmed().compare(u"Symbol", Qt::CaseInsensitive) == 0;
}

QFont ToQFont(const FontSpec& spec) {
  QFont f(FontFamily(spec.name));
  // Points become pixels at 96/72, rounded to the nearest whole pixel: 10.5 pt gives 14, and 8 pt
  // gives 10.67 and so 11. A zero or negative size still gives 1.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(spec.size * 96.0 / 72.0))));
  f.setBold(spec.bold);
  f.setItalic(spec.italic);
  f.setUnderline(spec.underline);
  return f;
}

QString SymbolText(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    // Only ASCII letters change: 's' is 18 past 'a', and kLower[18] is σ. Digits, brackets and
    // every other UTF-16 unit stay as they are.
    if (u >= u'a' && u <= u'z') c = QChar(kLower[u - u'a']);
    else if (u >= u'A' && u <= u'Z') c = QChar(kUpper[u - u'A']);
  }
  return out;
}

QString DisplayText(const FontSpec& spec, const QString& text) {
  return IsSymbolFont(spec.name) ? SymbolText(text) : text;
}

}  // namespace platform
