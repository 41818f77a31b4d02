/*
 * Builds the work form for the topic programs. The constructor creates the sketch picture pic2,
 * one button per margin caption, a cal_com button and a row of four buttons, all at the given
 * sizes. LayOutFrame reads the row buttons' size, so it must run after construction; it then
 * places everything against the screen size. The dialog helpers prepare a common dialog for one
 * extension and return the chosen name, FileFailed reports file errors except a cancel, and two
 * painters supply the background and sketch pictures.
 */
#include "topics/kit/work_frame.h"

#include <algorithm>

#include <QLinearGradient>
#include <QPainter>

#include "platform/qt/services.h"
#include "platform/qt/units.h"
#include "platform/runtime_error.h"

namespace kit {

namespace {

const platform::FontSpec kButtonFont{"宋体", 14.25, true};

}  // namespace

WorkFrame::WorkFrame(WorkFrameSizes sizes, const std::vector<std::string>& margin_captions) {
  SetBackColor(platform::RGB(64, 64, 64));
  SetFont(kButtonFont);
  SetAutoRedraw(true);

  pic2 = new platform::PictureBox(this);
  pic2->SetAutoRedraw(true);
  pic2->SetFont({"Times New Roman", 12, true});

  for (const std::string& caption : margin_captions)
    margin_com.push_back(Button(caption, sizes.margin_width, sizes.margin_height));
  // Created at margin size here; LayOutFrame resizes it to a square.
  cal_com = Button("", sizes.margin_width, sizes.margin_height);
  cal_com->SetFont({"宋体", 21.75, true});
  open_com = Button("打开(&O)", sizes.row_width, sizes.row_height);
  sav_com = Button("保存(&S)", sizes.row_width, sizes.row_height);
  back_com = Button("返回(&B)", sizes.row_width, sizes.row_height);
  help_com = Button("帮助(&H)", sizes.row_width, sizes.row_height);
}

platform::CommandButton* WorkFrame::Button(const std::string& caption, double width, double height) {
  auto* button = new platform::CommandButton(this);
  button->SetFont(kButtonFont);
  button->SetCaption(caption);
  button->Move(0, 0, width, height);
  return button;
}

void WorkFrame::LayOutFrame() {
  const double W = platform::ScreenWidth();
  const double H = platform::ScreenHeight();
  // All four row buttons share open_com's size.
  const double bw = open_com->Width();
  const double bh = open_com->Height();
  Move(0, 0, W, H);
  SetPicture(WorkBackground(static_cast<int>(platform::TwipsToPixels(W)),
                            static_cast<int>(platform::TwipsToPixels(H))));

  const double pw = 7 * W / 10, ph = 17 * H / 20;
  // With t = (H − ph − bh)/3 as pic2's top, the row below sits t under pic2 and leaves t under
  // itself: three equal gaps.
  pic2->Move((W - pw) / 2, (H - ph - bh) / 3, pw, ph);
  pic2->SetPicture(SketchPaper(static_cast<int>(platform::TwipsToPixels(pw)),
                               static_cast<int>(platform::TwipsToPixels(ph))));

  // Five equal gaps around four buttons: W = 19200 and bw = 1200 give g = 2880.
  const double g = (W - 4 * bw) / 5;
  const double row_top = 2 * pic2->Top() + pic2->Height();
  open_com->Move(g, row_top);
  sav_com->Move(2 * g + bw, row_top);
  back_com->Move(3 * g + 2 * bw, row_top);
  help_com->Move(4 * g + 3 * bw, row_top);

  for (size_t k = 0; k < margin_com.size(); ++k) PlaceInColumn(*margin_com[k], static_cast<int>(k));
  const double margin = pic2->Left();
  const double side = 0.9 * margin;
  // side is 90% of the margin left of pic2, and the square is centred in that margin; its top is
  // pic2's height minus side.
  cal_com->Move((margin - side) / 2, pic2->Height() - side, side, side);
}

void WorkFrame::PlaceInColumn(platform::CommandButton& button, int k) const {
  // Each row steps by the first margin button's height plus 100 twips; the button's own height is
  // used only when there are no margin buttons.
  const double h = margin_com.empty() ? button.Height() : margin_com[0]->Height();
  button.Move((pic2->Left() - button.Width()) / 2, pic2->Top() + k * h + 100 * k);
}

std::string WorkFrame::OpenDialog(platform::CommonDialog& dialog, const std::string& ext, const std::string& dir) {
  dialog.SetDefaultExt(ext);
  // The filter text is a description and a pattern separated by '|'.
  dialog.SetFilter("SourceDate (*." + ext + ")|*." + ext);
  dialog.SetInitDir(dir);
  dialog.ShowOpen();
  return dialog.FileName();
}

std::string WorkFrame::SaveDialog(platform::CommonDialog& dialog, const std::string& ext, const std::string& dir) {
  // Asks before overwriting an existing file.
  dialog.SetFlags(platform::cdlOFNOverwritePrompt);
  dialog.SetDefaultExt("." + ext);
  dialog.SetFilter("SourceData (*." + ext + ")|*." + ext);
  dialog.SetInitDir(dir);
  dialog.ShowSave();
  return dialog.FileName();
}

void WorkFrame::FileFailed(const std::exception& e, const char* message) {
  const auto* error = dynamic_cast<const platform::RuntimeError*>(&e);
  // A cancelled dialog, a RuntimeError numbered cdlCancel, passes without a message; any other
  // exception shows the message.
  if (!error || error->number() != platform::cdlCancel)
    platform::MsgBox(message, platform::vbCritical, "运行错误");
}

QImage WorkBackground(int width, int height) {
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient g(0, 0, 0, height);
  g.setColorAt(0.0, QColor(78, 80, 86));
  g.setColorAt(1.0, QColor(48, 49, 54));
  p.fillRect(image.rect(), g);
  p.setPen(QColor(255, 255, 255, 7));
  // A faint white line on every third pixel row over the gradient.
  for (int y = 0; y < height; y += 3) p.drawLine(0, y, width, y);
  return image;
}

QImage SketchPaper(int width, int height) {
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient g(0, 0, width, height);
  g.setColorAt(0.0, QColor(226, 233, 240));
  g.setColorAt(1.0, QColor(200, 212, 226));
  p.fillRect(image.rect(), g);
  p.setPen(QColor(160, 180, 205, 70));
  // A minor grid every 20 pixels, then a stronger grid every 100 pixels drawn over it.
  for (int x = 0; x < width; x += 20) p.drawLine(x, 0, x, height);
  for (int y = 0; y < height; y += 20) p.drawLine(0, y, width, y);
  p.setPen(QColor(140, 165, 195, 90));
  for (int x = 0; x < width; x += 100) p.drawLine(x, 0, x, height);
  for (int y = 0; y < height; y += 100) p.drawLine(0, y, width, y);
  return image;
}

}  // namespace kit
