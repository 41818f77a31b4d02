// The title and menu form every topic program starts on: a borderless form
// filling the screen, a picture in the middle four fifths with the title and
// the task captions in a staircase with bullets, captions lit under the
// pointer (MenuHover) and a power glyph in the lower right corner whose hot
// spot ends the program (ExitGlyph). A program gives its title, its captions
// and what a click on each does, and may give its own fonts, caption places,
// hidden captions, bullets and colours after load (TitleMenuStyle).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QImage>

#include "platform/qt/color.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/picture.h"

namespace kit {

// One task caption and its click. A hidden caption takes no pointer but
// still has its size and place, so later captions can be placed from it.
struct MenuCaption {
  std::string text;
  std::function<void()> click;
  platform::FontSpec font{"宋体", 22.5};
  bool visible = true;
  bool bullet = true;  // a bullet drawn before the caption
};

class TitleMenuForm;

// Left and top of a caption's base label inside Pic1.
struct MenuPlace {
  double left = 0;
  double top = 0;
};

// Where caption i stands; captions 0..i-1 are placed already and every
// caption has its text (so its size) when it is called.
using CaptionPlacer = std::function<MenuPlace(const TitleMenuForm& form, int i)>;

// What differs by program.
struct TitleMenuStyle {
  platform::FontSpec title_font{"宋体", 26.25};
  // Empty: the staircase (StaircasePlace).
  CaptionPlacer place;
  // The captions' colours after load: false the load colours (green on
  // black), true the resting ones.
  bool rest_colours_after_load = false;
};

class TitleMenuForm : public platform::Form {
 public:
  TitleMenuForm(std::string title, std::vector<MenuCaption> captions, TitleMenuStyle style = {});

  // The staircase: the first caption at PW / 2, 3 * PT; each next one two
  // first-caption heights lower and a third of the first's width further left.
  static MenuPlace StaircasePlace(const TitleMenuForm& form, int i);

  // The title picture and its labels.
  platform::PictureBox* Pic1;
  platform::Label* Label1;    // title
  platform::Label* label1_b;  // title, offset copy
  // Caption i: its base label and the offset copy above it, which takes the
  // pointer and the clicks (Label2/Label2_b, Label3/label3_b, ...).
  std::vector<platform::Label*> caption_lab;
  std::vector<platform::Label*> caption_lab_b;
  // The exit hot spot over the glyph.
  platform::Label* Label5;

  // 1 once the resting glyph is drawn for this visit of the background.
  std::int16_t glyph_n = 0;
  // 1 once the resting menu colours are restored for this visit of Pic1.
  std::int16_t menu_n = 0;

  void Form_Load();
  void Form_MouseMove(int button, int shift, double x, double y);
  void Label5_MouseMove(int button, int shift, double x, double y);
  void Label5_Click();
  void Pic1_MouseMove(int button, int shift, double x, double y);
  // The pointer over caption i's offset label.
  void Caption_MouseMove(int i);
  // Ends the program.
  void EndAll();

  int CaptionCount() const { return static_cast<int>(caption_lab.size()); }

  // Colours of the design.
  static constexpr platform::Color kTitleBase = platform::RGB(255, 255, 0);
  static constexpr platform::Color kTitleOffset = platform::RGB(255, 0, 0);
  static constexpr platform::Color kLoadBase = platform::RGB(0, 255, 0);
  static constexpr platform::Color kLoadOffset = platform::RGB(0, 0, 0);
  static constexpr platform::Color kRestBase = platform::RGB(0, 255, 255);
  static constexpr platform::Color kRestOffset = platform::RGB(6, 26, 206);
  static constexpr platform::Color kLitBase = platform::RGB(0, 0, 0);
  static constexpr platform::Color kLitOffset = platform::RGB(255, 255, 0);
  static constexpr platform::Color kGlyphShadow = platform::RGB(80, 80, 80);
  static constexpr platform::Color kGlyphSymbol = platform::RGB(200, 0, 0);

 protected:
  // The program's own part of the load (its shared state), run after the
  // help file is set and before the layout.
  virtual void ProgramLoad() {}
  // The title picture for a drawing area of this many pixels.
  virtual QImage TitlePicture(int width, int height) const;

 private:
  void DrawGlyph(bool lit);
  void DrawBullet(const platform::Label& caption);
  void SetCaptionColors(int i, platform::Color base, platform::Color offset);

  std::string title_;
  std::vector<MenuCaption> captions_;
  TitleMenuStyle style_;
};

// The default title picture: a light sky gradient with a soft frame.
QImage DefaultTitlePicture(int width, int height);

}  // namespace kit
