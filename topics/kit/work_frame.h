// The frame of a topic program's work form: a full-screen form with the
// drawing area pic2 in the middle, a column of panel buttons and the square
// calculate button in the left margin, the open, save, back and help buttons
// in a row below, and the problem-file dialogs with their two failure boxes.
// A program gives its button sizes and the captions of its margin column.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include <QImage>

#include "platform/qt/controls.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/form.h"
#include "platform/qt/picture.h"

namespace kit {

// Design sizes of the frame's buttons (twips).
struct WorkFrameSizes {
  double margin_width;   // the margin column's buttons
  double margin_height;
  double row_width;      // the bottom row's buttons
  double row_height;
};

class WorkFrame : public platform::Form {
 public:
  WorkFrame(WorkFrameSizes sizes, const std::vector<std::string>& margin_captions);

  platform::PictureBox* pic2;
  // The margin column, top to bottom.
  std::vector<platform::CommandButton*> margin_com;
  platform::CommandButton* cal_com;
  platform::CommandButton* open_com;
  platform::CommandButton* sav_com;
  platform::CommandButton* back_com;
  platform::CommandButton* help_com;

  // The failure boxes' texts.
  static constexpr const char* kOpenFailed = "不能打开文件，确认路径及文件名是否正确!";
  static constexpr const char* kSaveFailed = "不能生成 .DAT文件，确认磁盘是否写保护或磁盘满。";

  // The problem-file dialogs for `ext` files ("sd1") starting in `dir`: the
  // path chosen; a cancel raises RuntimeError cdlCancel when the dialog's
  // CancelError is on. The save dialog asks before it replaces a file.
  static std::string OpenDialog(platform::CommonDialog& dialog, const std::string& ext, const std::string& dir);
  static std::string SaveDialog(platform::CommonDialog& dialog, const std::string& ext, const std::string& dir);
  // A failed file command shows `message` (critical, "运行错误"); a cancelled
  // dialog says nothing.
  static void FileFailed(const std::exception& e, const char* message);

 protected:
  // The layout from the screen size: the form full screen over its
  // background, pic2 (7/10 W by 17/20 H, centred across, a third of the
  // spare height above it) on its paper, the bottom row at 2 * pic2's top +
  // its height, the margin column from pic2's top, cal_com a square of 0.9
  // of the margin whose lower edge lies pic2's height below the form's top.
  void LayOutFrame();
  // Button k (0 the top) of the margin column: centred in the margin, at
  // pic2's top + k * (its height + 100).
  void PlaceInColumn(platform::CommandButton& button, int k) const;

 private:
  platform::CommandButton* Button(const std::string& caption, double width, double height);
};

// The work forms' background behind their buttons (dark grey, brushed).
QImage WorkBackground(int width, int height);
// The drawing area's paper: light blue-grey with a faint grid.
QImage SketchPaper(int width, int height);

}  // namespace kit
