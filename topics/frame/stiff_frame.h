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
  // Esc in a record panel (`frame`, opened by `com`, which reads `caption`
  // while it is closed): a shown table (`table`) is hidden, else the panel
  // closes without storing or redrawing.
  void PanelEsc(platform::Frame& frame, platform::Frame& table, platform::CommandButton& com, const char* caption);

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

  // --- the node panel (node_panel.cpp) -----------------------------------------
  platform::PictureBox* Node_Pic;
  platform::Label* Cur_Node_Label;
  platform::Label* NodeNum_Label;
  platform::ComboBox* NodeNum_Combo;
  platform::TextBox* XNode_Text;
  platform::TextBox* YNode_Text;
  platform::ComboBox* Fix_Combo;
  platform::ComboBox* Angle_Combo;
  platform::TextBox* Moment_Text;
  platform::TextBox* XForce_Text;
  platform::TextBox* YForce_Text;
  platform::CommandButton* NewNode_Com;
  platform::CommandButton* DelNode_Com;
  platform::CommandButton* NodeP_Com;
  platform::CommandButton* NodeN_Com;
  platform::CommandButton* NodeRec_Com;

  void Node_Com_Click();
  // Fills the panel from node n, or shows the empty new-node state.
  void ShowNode(std::int16_t n);
  // Esc in the number list: the node table if shown, else the panel; redraws.
  void CloseNodePanel();
  void NodeN_Com_Click();
  void NodeP_Com_Click();
  void NodeNum_Combo_Click();
  void NewNode_Com_Click();
  void DelNode_Com_Click();

  // --- the member panel (member_panel.cpp) ---------------------------------------
  platform::PictureBox* Pole_Pic;
  platform::Label* Cur_Pole_label;
  platform::Label* PoleLen_Label;
  platform::Label* H_Label1;
  platform::Label* H_Label2;
  platform::Label* W_Label1;
  platform::Label* W_Label2;
  platform::TextBox* H_Text;
  platform::TextBox* W_Text;
  platform::TextBox* Node1_Text;
  platform::TextBox* Node2_Text;
  platform::CommandButton* NewPole_Com;
  platform::CommandButton* DelPole_Com;
  platform::CommandButton* PoleP_Com;
  platform::CommandButton* PoleN_Com;
  platform::CommandButton* PoleRec_Com;

  void Pole_com_Click();
  // Fills the panel from member n, or shows the empty or new-member state.
  void ShowPole(std::int16_t n);
  // 0 when the member being added may be committed, else the code of the
  // last check that failed; each failure shows its message.
  int CheckNewPole();
  // Esc in a box: the member table if shown, else the panel; redraws.
  void ClosePolePanel();
  void poleN_Com_Click();
  void poleP_Com_Click();
  void NewPole_Com_Click();
  void Delpole_com_Click();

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
  // The model's listener: the diagram button goes, and a painted diagram or
  // its values with it, the frame redrawn without them; a shown node table
  // is drawn again without the displacements.
  void ResultsDropped();
  // The parts of FrameDraw: the scale that fits the frame inside the margins
  // of a W x H picture, the frame painted as T places it, and whether the
  // end moments find a free place once the diagram is drawn over it.
  void FitScale(double W, double H);
  void PaintFrame();
  bool ValuesHaveRoom();
  // A diagram or its values are on the picture since its last redraw.
  bool diagram_painted_ = false;
  // Redraws so far; a diagram stops when a newer redraw has cleared it.
  unsigned redraws_ = 0;
  // Every panel, list and table closed (a frame was opened).
  void CloseEverything();
  // Esc on the form for the node or member panel: unless its table is
  // shown, a browsing panel closes and one adding a record goes back to
  // browsing on record 1 (`mode`, `leave`); then a shown table is hidden and
  // the frame redrawn.
  // The node or member panel closed by Esc or Enter in its number list or
  // size boxes: a shown table is hidden, else the panel closes with its
  // browse buttons reset; then the frame is redrawn.
  void CloseRecordPanel(platform::Frame& frame, platform::Frame& table, platform::CommandButton& com,
                        const char* caption, platform::CommandButton& prev, platform::CommandButton& next,
                        platform::CommandButton& del);
  void EscapeRecordPanel(platform::Frame& frame, platform::Frame& table, const platform::CommandButton& com,
                         int mode, void (Stiff_Frame::*leave)());
  bool* alive_ = nullptr;

  // The node panel's controls, their handlers, and what its paths share.
  void BuildNodePanel();
  void NodeEsc();
  void RefreshNodeTable();
  struct NodeBox {
    platform::TextBox* box;
    double FrameNode::*field;
    bool draws;
    platform::ControlBase* next;
  };
  void StoreNodeBox(const NodeBox& b);
  void EndNewNode();
  void LeaveNewNode();
  void CommitNode(bool read_boxes);
  bool showing_node_ = false;

  // The member panel's likewise.
  void BuildPolePanel();
  void PoleEsc();
  void PoleNode2Entered();
  void EndNewPole();
  void LeaveNewPole();
  void CommitPole();
};

}  // namespace frame
