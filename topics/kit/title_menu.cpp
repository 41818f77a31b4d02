/*
 * Builds and runs the full-screen title form. The constructor creates the centred picture Pic1, a
 * base label and an offset label for the title and for each caption, and the Label5 hot spot, then
 * wires their events. Form_Load runs the program's ProgramLoad, sizes everything to the screen,
 * places the captions in index order through the style's placer, and draws the bullets and the
 * resting glyph. The glyph_n and menu_n flags make the hover handlers repaint only on the first
 * move after the pointer enters an area; both are cleared at the end of the load.
 */
#include "topics/kit/title_menu.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "platform/qt/services.h"
#include "platform/qt/units.h"

namespace kit {

using platform::Color;
using platform::Label;
using platform::RGB;

namespace {

// Transparent, auto-sized label, so its width and height follow the caption text once it is set.
Label* CaptionLabel(QWidget* container, const platform::FontSpec& font) {
  auto* lab = new Label(container);
  lab->SetBackStyle(platform::vbTransparent);
  lab->SetFont(font);
  lab->SetAutoSize(true);
  return lab;
}

}  // namespace

TitleMenuForm::TitleMenuForm(std::string title, std::vector<MenuCaption> captions, TitleMenuStyle style)
    : title_(std::move(title)), captions_(std::move(captions)), style_(std::move(style)) {
  // A style without a placer falls back to the staircase, so style_.place can be called without a
  // check.
  if (!style_.place) style_.place = &TitleMenuForm::StaircasePlace;
  SetBackColor(platform::vbWindowText);
  SetAutoRedraw(true);

  Pic1 = new platform::PictureBox(this);
  Pic1->SetBackColor(platform::vbWindowBackground);
  Pic1->SetAutoRedraw(true);

  Label1 = CaptionLabel(Pic1, style_.title_font);
  // The offset copy is created after its base label; only the _b labels get pointer and click
  // handlers below.
  label1_b = CaptionLabel(Pic1, style_.title_font);
  for (const MenuCaption& c : captions_) {
    caption_lab.push_back(CaptionLabel(Pic1, c.font));
    caption_lab_b.push_back(CaptionLabel(Pic1, c.font));
    caption_lab.back()->SetVisible(c.visible);
    caption_lab_b.back()->SetVisible(c.visible);
  }

  Label5 = new Label(this);
  Label5->SetBackStyle(platform::vbTransparent);

  Load = [this] { Form_Load(); };
  MouseMove = [this](int b, int s, double x, double y) { Form_MouseMove(b, s, x, y); };
  Pic1->MouseMove = [this](int b, int s, double x, double y) { Pic1_MouseMove(b, s, x, y); };
  Label5->MouseMove = [this](int b, int s, double x, double y) { Label5_MouseMove(b, s, x, y); };
  Label5->Click = [this] { Label5_Click(); };
  for (int i = 0; i < CaptionCount(); ++i) {
    // i is captured by value, so each label reports its own index.
    caption_lab_b[i]->MouseMove = [this, i](int, int, double, double) { Caption_MouseMove(i); };
    caption_lab_b[i]->Click = [this, i] {
      // A caption built with a null click does nothing when clicked.
      if (captions_[i].click) captions_[i].click();
    };
  }
}

void TitleMenuForm::Form_Load() {
  platform::SetHelpFile(platform::AppPath() + "\\..\\dvq.hlp");
  // Runs before the screen layout, so the program sees the form's size from before the load.
  ProgramLoad();

  const double W = platform::ScreenWidth();
  const double H = platform::ScreenHeight();
  Move(0, 0, W, H);
  // Pic1 takes four fifths of each screen side and is centred: on a screen 19200 twips wide it is
  // 15360 wide with left 1920.
  Pic1->Move((W - 4 * W / 5) / 2, (H - 4 * H / 5) / 2, 4 * W / 5, 4 * H / 5);
  // The picture is rendered at Pic1's size, converted from twips to pixels.
  Pic1->SetPicture(TitlePicture(static_cast<int>(platform::TwipsToPixels(Pic1->Width())),
                                static_cast<int>(platform::TwipsToPixels(Pic1->Height()))));
  const double PW = Pic1->Width();
  const double PH = Pic1->Height();

  // Captions are set before any Left or Width is read, since the auto-sized labels only get their
  // size from the text.
  Label1->SetCaption(title_);
  label1_b->SetCaption(title_);
  for (int i = 0; i < CaptionCount(); ++i) {
    caption_lab[i]->SetCaption(captions_[i].text);
    caption_lab_b[i]->SetCaption(caption_lab[i]->Caption());
  }

  Label1->SetTop(PH / 6);
  // The offset copy stands 20 twips right of and below the base label.
  label1_b->SetTop(PH / 6 + 20);
  Label1->SetLeft((PW - Label1->Width()) / 2);
  label1_b->SetLeft(Label1->Left() + 20);
  Label1->SetForeColor(kTitleBase);
  label1_b->SetForeColor(kTitleOffset);

  for (int i = 0; i < CaptionCount(); ++i) {
    Label& lab = *caption_lab[i];
    // The placer may read labels 0..i-1, which this loop has already moved.
    const MenuPlace at = style_.place(*this, i);
    lab.Move(at.left, at.top);
    caption_lab_b[i]->Move(lab.Left() + 20, lab.Top() + 20);
    if (style_.rest_colours_after_load)
      SetCaptionColors(i, kRestBase, kRestOffset);
    else
      SetCaptionColors(i, kLoadBase, kLoadOffset);
    if (captions_[i].bullet) DrawBullet(lab);
  }

  DrawGlyph(false);
  // The 500-twip hot spot spans W − 750 to W − 250, covering the glyph circle centred at W − 500
  // with radius 200.
  Label5->Move(W - 750, H - 750, 500, 500);
  Label5->SetCaption("");
  // Cleared so the first move over the background redraws the resting glyph and the first move
  // over Pic1 resets the caption colours.
  glyph_n = 0;
  menu_n = 0;
}

MenuPlace TitleMenuForm::StaircasePlace(const TitleMenuForm& form, int i) {
  const Label& first = *form.caption_lab[0];
  // Example: with Pic1 at top 960 and width 15360, caption 0 goes to left 7680, top 2880.
  if (i == 0) return {form.Pic1->Width() / 2, 3 * form.Pic1->Top()};
  const Label& above = *form.caption_lab[i - 1];
  return {above.Left() - first.Width() / 3, above.Top() + 2 * first.Height()};
}

void TitleMenuForm::Form_MouseMove(int, int, double, double) {
  if (glyph_n == 0) {
    // Cls wipes the form's drawing, removing the lit glyph before the resting one is drawn.
    Cls();
    DrawGlyph(false);
    glyph_n = 1;
  }
}

void TitleMenuForm::Label5_MouseMove(int, int, double, double) {
  // Redraws lit only when the pointer comes from the background, so repeated moves over the hot
  // spot do not clear and redraw each time.
  if (glyph_n != 0) {
    Cls();
    DrawGlyph(true);
  }
  glyph_n = 0;
}

void TitleMenuForm::Label5_Click() {
  platform::Unload(*this);
  platform::End();
}

void TitleMenuForm::Pic1_MouseMove(int, int, double, double) {
  // Resets all captions once per visit of Pic1; a later caption hover clears menu_n, so the next
  // Pic1 move resets them again.
  if (menu_n == 0) {
    for (int i = 0; i < CaptionCount(); ++i) SetCaptionColors(i, kRestBase, kRestOffset);
    menu_n = 1;
  }
}

void TitleMenuForm::Caption_MouseMove(int i) {
  // Lights caption i only when a Pic1 move has come since the last lighting.
  if (menu_n != 0) SetCaptionColors(i, kLitBase, kLitOffset);
  menu_n = 0;
}

void TitleMenuForm::EndAll() { platform::End(); }

void TitleMenuForm::SetCaptionColors(int i, Color base, Color offset) {
  caption_lab[i]->SetForeColor(base);
  caption_lab_b[i]->SetForeColor(offset);
}

void TitleMenuForm::DrawBullet(const Label& caption) {
  const double x = caption.Left(), y = caption.Top(), h = caption.Height();
  Pic1->SetFillStyle(platform::vbFSSolid);
  Pic1->SetDrawWidth(2);
  Pic1->SetFillColor(RGB(0, 0, 0));
  // Two circles per bullet, both logged on Pic1: a black shadow 40 twips up and left, then the
  // coloured dot one caption height left of the caption, centred on its middle, with radius h/3.
  Pic1->Circle(x - h - 40, y + h / 2 - 40, h / 3, RGB(0, 0, 0));
  Pic1->SetFillColor(RGB(99, 243, 253));
  Pic1->Circle(x - h, y + h / 2, h / 3, RGB(99, 243, 3));
}

void TitleMenuForm::DrawGlyph(bool lit) {
  const double W = Width(), H = Height();
  const double s = lit ? 550 : 500;  // the symbol stands 50 further up and left when lit
  SetFillStyle(platform::vbFSTransparent);
  SetDrawWidth(5);
  // Shadow circle of radius 200 with a 300-twip vertical stroke through its centre; the symbol
  // copy is drawn over it at W − s.
  Circle(W - 450, H - 450, 200, kGlyphShadow);
  Line(W - 450, H - 600, W - 450, H - 300, kGlyphShadow);
  Circle(W - s, H - s, 200, kGlyphSymbol);
  Line(W - s, H - s - 150, W - s, H - s + 150, kGlyphSymbol);
}

QImage TitleMenuForm::TitlePicture(int width, int height) const { return DefaultTitlePicture(width, height); }

QImage DefaultTitlePicture(int width, int height) {
  // Sizes below 1 are raised to 1 pixel, so the image is never empty.
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0.0, QColor(196, 222, 246));
  sky.setColorAt(0.55, QColor(236, 244, 250));
  sky.setColorAt(1.0, QColor(214, 226, 238));
  p.fillRect(image.rect(), sky);
  // A translucent white glow centred in the upper middle, fading out at 45% of the width.
  QRadialGradient glow(width * 0.5, height * 0.22, width * 0.45);
  glow.setColorAt(0.0, QColor(255, 255, 255, 150));
  glow.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.fillRect(image.rect(), glow);
  // a thin double frame inside the edge
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(120, 150, 190), 2));
  // Frames inset 12 and 18 pixels from the edge.
  p.drawRect(QRectF(12, 12, width - 24, height - 24));
  p.setPen(QPen(QColor(160, 185, 215), 1));
  p.drawRect(QRectF(18, 18, width - 36, height - 36));
  return image;
}

}  // namespace kit
