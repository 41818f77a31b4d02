// The frame editor "刚架问题": the frame picture Main_Pic in the middle, the
// workflow strip of seven buttons on the left (section type, material, nodes,
// members, loads, solve, moment diagram), the file buttons below, and the
// panels the strip opens. LayoutButtons places and enables the strip for a
// WorkflowMode; every opening handler asks for its mode first, so at most one
// panel is open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/qt/controls.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/form.h"
#include "platform/qt/picture.h"
#include "topics/frame/frame_model.h"

namespace frame {

// WorkflowMode: the argument of LayoutButtons.
inline constexpr int kAllClosed = 0;
inline constexpr int kSectionList = 2;
inline constexpr int kMaterialPanel = 3;
inline constexpr int kNodePanel = 4;
inline constexpr int kMemberPanel = 5;
inline constexpr int kLoadPanel = 6;

// The drawing transform of the last redraw: model mm to twips of Main_Pic.
class LoadPanel;
class RecordTables;

struct DrawingTransform {
  double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
  double FrameScale = 0;  // twips per mm
  double LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;
  double H = 0;  // picture height, twips
  double X(double x) const { return LeftMargin + FrameScale * (x - XMin); }
  double Y(double y) const { return H - BottomMargin - FrameScale * (y - YMin); }
};

class Stiff_Frame : public platform::Form {
 public:
  Stiff_Frame();
  ~Stiff_Frame() override;

  platform::PictureBox* Main_Pic;
  // The workflow strip.
  platform::CommandButton* Sec_Com;
  platform::CommandButton* Mat_Com;
  platform::CommandButton* Node_Com;
  platform::CommandButton* Pole_Com;
  platform::CommandButton* Load_Com;
  platform::CommandButton* Cal_Com;
  platform::CommandButton* Moment_Com;
  // File buttons.
  platform::CommandButton* open_com;
  platform::CommandButton* sav_com;
  platform::CommandButton* back_com;
  platform::CommandButton* help_com;
  // Section list and material panel.
  platform::ListBox* Sec_List;
  platform::Frame* Mat_Frame;
  platform::PictureBox* Mat_Pic;
  platform::TextBox* E_Text;
  // The record panels and their tables; their controls are added by the
  // node, member and load editing.
  platform::Frame* Node_Frame;
  platform::Frame* Pole_Frame;
  platform::Frame* Load_Frame;
  platform::Frame* NodeRec_Frame;
  platform::Frame* PoleRec_Frame;
  platform::Frame* LoadRec_Frame;
  platform::CommonDialog* FileDialog;
  // The record tables, and the load panel inside Load_Frame.
  std::unique_ptr<RecordTables> Tables;
  std::unique_ptr<LoadPanel> Loads;

  // ScreenUnit: a hundredth of the screen width in twips, rounded.
  std::int16_t U = 0;
  // The solver library's file name (a test may name a missing one).
  std::string kr403_file = "Kr403.dll";
  // The drawing transform of the last redraw.
  DrawingTransform T;
  // While the moment diagram animates, the editor takes no clicks or keys.
  bool animating = false;

  void Form_load();
  void LayoutButtons(int mode);
  void Form_KeyDown(int& KeyCode, int Shift);

  void Sec_Com_Click();
  void Sec_List_Click();
  void Sec_List_KeyPress(int& KeyAscii);
  void mat_com_Click();
  void E_Text_GotFocus();
  void E_Text_KeyPress(int& KeyAscii);
  void Cal_Com_Click();
  void Moment_Com_Click();
  void open_com_Click();
  void sav_com_Click();
  void back_com_Click();
  void help_com_Click();
  // The problem file through the file dialog; a failure raises the error
  // that the buttons report.
  void OpenData();
  void SaveData();

  // The whole frame redrawn from the model; then the moment diagram while
  // Moment_Com is shown.
  void FrameDraw();
  void MomentDraw();
  void MomentValues();

  static constexpr double kButtonHeight = 555;
  static constexpr double kFileButtonWidth = 1455;
  static constexpr double kLoadComWidth = 1815;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  platform::CommandButton* Button(QWidget* parent, const std::string& caption, double width);
  // The material panel closes with the modulus taken (or kept on Esc).
  void CloseMaterialPanel();
  // The results were dropped: the diagram button goes.
  void HideMoment();
  // Every panel, list and table closed (a frame was opened).
  void CloseEverything();
  bool* alive_ = nullptr;
};

}  // namespace frame
