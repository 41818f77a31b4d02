// The node panel: browse the nodes with "<<", ">>" and the number list; each
// box stores its value on Enter and the picture follows; "增加" starts a new
// node in the slot after the list and commits it as "确定"; "删除" asks, then
// deletes the node unless a member uses it.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/entry.h"
#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "topics/frame/frame_edit.h"
#include "topics/frame/frame_limits.h"
#include "topics/frame/record_panel.h"
#include "topics/frame/record_tables.h"
#include "topics/frame/stiff_frame.h"
#include "topics/kit/panels.h"

namespace frame {

using panel::kEnter;
using panel::kEsc;
using panel::OnKeys;
using platform::RGB;

namespace {

// The support angles of the angle list, in its order.
constexpr std::array<std::int16_t, 4> kAngles = {0, 90, 180, 270};

// The record the panel shows and writes: a node, the node being added, or
// (with no node) the first slot.
FrameNode& Shown() {
  // Any CurrentNode outside 0..kMaxNodes falls back to slot 0, so the panel never indexes past the
  // range checked here; while a node is being added, CurrentNode is NodeCount + 1 and this returns
  // that slot after the list.
  const int n = Model.CurrentNode;
  return Model.nodes[n >= 0 && n <= kMaxNodes ? n : 0];
}

// Writes one field of the shown record through panel::Store, which is handed the current index and
// the node count along with the value, so the store is made knowing whether the shown record is a
// listed node or the slot after the list.
template <class T, class V>
void StoreShown(T FrameNode::*field, const V& value) {
  panel::Store(Model.CurrentNode, Model.NodeCount, Shown().*field, value);
}

// The entry of a list whose text is `text`, or -1.
int EntryOf(const platform::ComboBox& list, const std::string& text) {
  // A linear scan on exact text, so with duplicate entries the first one wins; a partly typed name
  // such as "铰" matches nothing.
  for (int i = 0; i < list.ListCount(); ++i)
    if (list.List(i) == text) return i;
  return -1;
}

}  // namespace

// Builds the panel's widgets on a picture box that fills Node_Frame, then wires each widget's
// Click, focus and Enter/Esc handlers to the methods below.
void Stiff_Frame::BuildNodePanel() {
  using panel::Box;
  using panel::Caption;
  Node_Pic = new platform::PictureBox(Node_Frame);
  Node_Pic->SetBorderStyle(0);
  Node_Pic->SetBackColor(RGB(224, 232, 240));
  // Sized to the frame as it is now; Node_Com_Click moves it again after the frame is moved under
  // its button.
  Node_Pic->Move(0, 0, Node_Frame->Width(), Node_Frame->Height());
  QWidget* p = Node_Pic;
  Cur_Node_Label = Caption(p, "", 120, 120, 1365, 240, 8.25);
  NodeNum_Label = Caption(p, "节点号", 45, 480, 735, 195);
  NodeNum_Combo = panel::List(p, {}, 630, 420, 825, 300);
  Caption(p, " 节点坐标", 45, 795, 960, 195);
  Caption(p, "X=", 135, 1080, 240, 285, 10.5);
  XNode_Text = Box(p, 405, 1035, 600, 285);
  Caption(p, "mm", 1035, 1035, 330, 285, 10.5);
  Caption(p, "Y=", 90, 1440, 240, 285, 10.5);
  YNode_Text = Box(p, 405, 1395, 600, 285);
  Caption(p, "mm", 1080, 1395, 330, 285, 10.5);
  Caption(p, "约束条件", 180, 1755, 960, 195);
  Fix_Combo = panel::List(p, {"无", "固定铰支座", "活动铰支座", "固定端"}, 180, 1980, 1230, 300);
  Caption(p, "角度", 60, 2340, 645, 285);
  Angle_Combo = panel::List(p, {"0", "90", "180", "270"}, 585, 2325, 870, 285, 8.25);
  Caption(p, "节点力", 45, 2670, 960, 195);
  Caption(p, "M =", 15, 2940, 375, 195, 10.5);
  Moment_Text = Box(p, 420, 2895, 525, 285);
  Caption(p, "kN·m", 945, 2925, 585, 285, 10.5);
  Caption(p, "F =", 30, 3285, 420, 195, 10.5);
  Caption(p, "x", 135, 3405, 150, 150, 7.5);
  XForce_Text = Box(p, 420, 3255, 600, 285);
  Caption(p, "kN", 1080, 3255, 330, 240, 10.5);
  Caption(p, "F =", 30, 3600, 375, 195, 10.5);
  Caption(p, "y", 135, 3705, 195, 240, 7.5);
  YForce_Text = Box(p, 420, 3615, 600, 285);
  Caption(p, "kN", 1080, 3615, 330, 285, 10.5);
  NewNode_Com = panel::Button(p, "增加", 180, 4050, 465, 270);
  DelNode_Com = panel::Button(p, "删除", 825, 4050, 465, 270);
  NodeP_Com = panel::Button(p, "<<", 180, 4335, 465, 240);
  NodeN_Com = panel::Button(p, ">>", 825, 4335, 465, 240);
  NodeRec_Com = panel::Button(p, "节点信息一览", 195, 4650, 1185, 300);

  Node_Com->Click = [this] { Node_Com_Click(); };
  NodeRec_Com->Click = [this] { Tables->NodeRec_Com_Click(); };
  // The node table gets this button and two hooks: one tells it whether a node is being added, and
  // the other lets a row press show that node here.
  Tables->NodeRec_Com = NodeRec_Com;
  // A row of the node table shows its node, except while a node is being added.
  Tables->NodeAdding = [this] { return NewNode_Com->Caption() == "确定"; };
  Tables->ShowNode = [this](int k) { ShowNode(static_cast<std::int16_t>(k)); };
  NodeN_Com->Click = [this] { NodeN_Com_Click(); };
  NodeP_Com->Click = [this] { NodeP_Com_Click(); };
  NewNode_Com->Click = [this] { NewNode_Com_Click(); };
  DelNode_Com->Click = [this] { DelNode_Com_Click(); };
  NodeNum_Combo->Click = [this] { NodeNum_Combo_Click(); };

  NodeNum_Combo->GotFocus = [this] { panel::SelectOnFocus(*NodeNum_Combo); };
  for (platform::TextBox* box : {XNode_Text, YNode_Text, Moment_Text, XForce_Text, YForce_Text})
    box->GotFocus = [box] { kit::SelectOnFocus(*box); };

  // Enter in the number list looks the typed text up with NodeNumberOf; a text naming no node only
  // shows kNoSuchNode and keeps the shown node. This path does not redraw the picture, and Esc
  // here closes the panel outright rather than going through NodeEsc.
  OnKeys(*NodeNum_Combo,
         [this] {
           const auto n = NodeNumberOf(Model, NodeNum_Combo->Text());
           if (!n) {
             platform::MsgBox(kNoSuchNode);
             return;
           }
           Model.CurrentNode = *n;
           ShowNode(*n);
           XNode_Text->SetFocus();
         },
         [this] { CloseNodePanel(); });
  // Shared Esc for the boxes, the two lists and the buttons; NodeEsc hands it to PanelEsc, which
  // the tests show hiding the node table first when it is open and the panel only after that.
  const auto esc = [this] { NodeEsc(); };
  // The number boxes: the field each stores, whether the picture and the
  // table follow, and the next box of the Enter chain (none after Fy).
  const NodeBox boxes[] = {
      {XNode_Text, &FrameNode::X, true, YNode_Text},
      {YNode_Text, &FrameNode::Y, true, Fix_Combo},
      {Moment_Text, &FrameNode::M, false, XForce_Text},
      {XForce_Text, &FrameNode::Fx, false, YForce_Text},
      {YForce_Text, &FrameNode::Fy, true, nullptr},
  };
  // Each lambda captures its NodeBox by value because the boxes array lives only until this
  // function returns.
  for (const NodeBox& b : boxes) OnKeys(*b.box, [this, b] { StoreNodeBox(b); }, esc);

  Fix_Combo->Click = [this] {
    // ShowNode raises showing_node_ while it fills the lists, so a Click fired during that filling
    // stores nothing; a ListIndex of -1 means no entry is chosen.
    if (showing_node_ || Fix_Combo->ListIndex() < 0) return;
    // The list index is stored as the support kind itself, so the order of Fix_Combo's entries
    // must match the support kind values.
    StoreShown(&FrameNode::SupportKind, Fix_Combo->ListIndex());
    FrameDraw();
  };
  OnKeys(*Fix_Combo,
         [this] {
           // A typed text that names no entry leaves the support as it was.
           const int i = EntryOf(*Fix_Combo, Fix_Combo->Text());
           if (i >= 0) StoreShown(&FrameNode::SupportKind, i);
           // The picture and the table are redrawn even when the typed text named no entry and
           // nothing was stored.
           FrameDraw();
           RefreshNodeTable();
           Angle_Combo->SetFocus();
         },
         esc);
  Angle_Combo->Click = [this] {
    if (showing_node_ || Angle_Combo->ListIndex() < 0) return;
    // kAngles turns the list index into degrees; it must list the angles in the same order as
    // Angle_Combo's entries.
    StoreShown(&FrameNode::SupportAngle, kAngles[Angle_Combo->ListIndex()]);
    FrameDraw();
  };
  OnKeys(*Angle_Combo,
         [this] {
           // SupportAngleOf parses the typed text; when it yields nothing, the message is shown
           // and the focus and selection go back to the list so the text can be retyped.
           const auto angle = SupportAngleOf(Angle_Combo->Text());
           if (!angle) {
             platform::MsgBox(kBadValue);
             Angle_Combo->SetFocus();
             panel::SelectOnFocus(*Angle_Combo);
             return;
           }
           StoreShown(&FrameNode::SupportAngle, *angle);
           FrameDraw();
           RefreshNodeTable();
           XForce_Text->SetFocus();
         },
         esc);
  for (platform::CommandButton* b : {NewNode_Com, DelNode_Com, NodeP_Com, NodeN_Com, NodeRec_Com})
    OnKeys(*b, nullptr, esc);
}

// --- opening, closing, showing ------------------------------------------------------

void Stiff_Frame::Node_Com_Click() {
  // The caption carries the state: "节点数据" opens the panel and any other caption closes it.
  if (Node_Com->Caption() == "节点数据") {
    LayoutButtons(kNodePanel);
    Node_Com->SetCaption("确定");
    Node_Frame->Move(Node_Com->Left(), Node_Com->Top() + Node_Com->Height(), Node_Com->Width(),
                     Node_Frame->Height());
    Node_Pic->Move(0, 0, Node_Frame->Width(), Node_Frame->Height());
    Node_Frame->SetVisible(true);
    Node_Frame->SetEnabled(true);
    // Every opening starts on node 1, whatever was shown before.
    Model.CurrentNode = 1;
    ShowNode(1);
    // The list takes the focus with the shown number, so typing replaces it.
    NodeNum_Combo->SetFocus();
    FrameDraw();
    return;
  }
  Node_Com->SetCaption("节点数据");
  panel::Hide(*Node_Frame);
  panel::Hide(*NodeRec_Frame);
  LayoutButtons(kAllClosed);
  FrameDraw();
}

// Fills every widget from record n; an n outside 1..NodeCount (the new node's slot, or 1 when
// there are no nodes) empties the boxes and labels the panel "新节点".
void Stiff_Frame::ShowNode(std::int16_t n) {
  showing_node_ = true;
  // The number list holds the nodes there are and shows the shown one: with
  // no node, it is empty.
  const bool stored = n >= 1 && n <= Model.NodeCount;
  NodeNum_Combo->Clear();
  for (int j = 1; j <= Model.NodeCount; ++j) NodeNum_Combo->AddItem(platform::Str(j));
  NodeNum_Combo->SetText(stored ? platform::Str(n) : "");
  if (stored) {
    const FrameNode& node = Model.nodes[n];
    // platform::Str puts a space before a non-negative number, so the label reads "节点 1", as the
    // tests expect.
    Cur_Node_Label->SetCaption("节点" + platform::Str(n));
    XNode_Text->SetText(platform::Str(node.X));
    YNode_Text->SetText(platform::Str(node.Y));
    Moment_Text->SetText(platform::Str(node.M));
    XForce_Text->SetText(platform::Str(node.Fx));
    YForce_Text->SetText(platform::Str(node.Fy));
    // A list without the stored number keeps what it showed.
    if (node.SupportKind >= 0 && node.SupportKind < Fix_Combo->ListCount())
      Fix_Combo->SetText(Fix_Combo->List(node.SupportKind));
    // An angle not in kAngles leaves the list showing its previous text rather than a wrong entry.
    const auto* angle = std::find(kAngles.begin(), kAngles.end(), node.SupportAngle);
    if (angle != kAngles.end()) Angle_Combo->SetText(Angle_Combo->List(static_cast<int>(angle - kAngles.begin())));
    // Comes after the angle is set so that a node with no support always ends with an empty angle
    // box.
    if (node.SupportKind == kNoSupport) Angle_Combo->SetText("");
  } else {
    Cur_Node_Label->SetCaption("新节点");
    for (platform::TextBox* box : {XNode_Text, YNode_Text, Moment_Text, XForce_Text, YForce_Text}) box->SetText("");
    Fix_Combo->SetText("");
    Angle_Combo->SetText("");
  }
  // While a node is being added, the number list and its label are hidden and disabled, so no
  // other node can be picked.
  const bool browsing = NewNode_Com->Caption() != "确定";
  NodeNum_Label->SetVisible(browsing);
  NodeNum_Label->SetEnabled(browsing);
  NodeNum_Combo->SetVisible(browsing);
  NodeNum_Combo->SetEnabled(browsing);
  showing_node_ = false;
}

void Stiff_Frame::NodeEsc() { PanelEsc(*Node_Frame, *NodeRec_Frame, *Node_Com, "节点数据"); }

void Stiff_Frame::CloseNodePanel() {
  CloseRecordPanel(*Node_Frame, *NodeRec_Frame, *Node_Com, "节点数据", *NodeP_Com, *NodeN_Com, *DelNode_Com);
}

// Redraws the table only while it is on screen, so edits made with the table hidden cost no
// drawing.
void Stiff_Frame::RefreshNodeTable() {
  if (NodeRec_Frame->Visible()) Tables->NodeTableDraw(-1, -1);
}

// --- browsing ------------------------------------------------------------------------

void Stiff_Frame::NodeN_Com_Click() {
  // panel::StepNext moves CurrentNode and enables or disables the two step buttons; the callback
  // runs only when the node moved, since the tests see no redraw when "<<" is pressed on node 1.
  panel::StepNext(Model.CurrentNode, Model.NodeCount, *NodeP_Com, *NodeN_Com, [this] {
    ShowNode(Model.CurrentNode);
    FrameDraw();
  });
}

void Stiff_Frame::NodeP_Com_Click() {
  panel::StepPrev(Model.CurrentNode, Model.NodeCount, *NodeP_Com, *NodeN_Com, [this] {
    ShowNode(Model.CurrentNode);
    FrameDraw();
  });
}

void Stiff_Frame::NodeNum_Combo_Click() {
  const int i = NodeNum_Combo->ListIndex();
  if (i < 0) return;
  // The node is read from the entry's text and checked against NodeCount, because a list filled
  // before a deletion can hold entries for nodes that are gone.
  const double n = platform::Val(NodeNum_Combo->List(i));
  if (n < 1 || n > Model.NodeCount) {
    platform::MsgBox(kNoSuchNode);
    return;
  }
  Model.CurrentNode = static_cast<std::int16_t>(n);
  ShowNode(Model.CurrentNode);
}

// --- the boxes -----------------------------------------------------------------------

void Stiff_Frame::StoreNodeBox(const NodeBox& b) {
  // With no number from the box, nothing is stored and the focus stays where it is.
  const auto v = panel::Number(*b.box);
  if (!v) return;
  if (b.field == &FrameNode::X || b.field == &FrameNode::Y) {
    // The node as part of the frame (a new one too): the scale must fit.
    auto nodes = Model.nodes;
    const int n = Model.CurrentNode;
    if (n >= 1 && n <= kMaxNodes) {
      nodes[n].*b.field = *v;
      if (!ExtentFits(nodes, std::max<int>(n, Model.NodeCount))) {
        platform::MsgBox(platform::kTooLarge);
        kit::RefocusRefused(*b.box);
        return;
      }
    }
  }
  StoreShown(b.field, *v);
  if (b.draws) {
    FrameDraw();
    RefreshNodeTable();
  }
  // Enter in Fy while adding commits the slot as the earlier Enters and list choices left it,
  // without reading the boxes again.
  if (b.next)
    b.next->SetFocus();
  else if (NewNode_Com->Caption() == "确定")  // Fy: a new node is committed with what was stored
    CommitNode(false);
}

// --- new node and deletion -------------------------------------------------------

void Stiff_Frame::NewNode_Com_Click() {
  // Any caption other than "增加" means a node is being added, and this press commits it from the
  // boxes.
  if (NewNode_Com->Caption() != "增加") {
    CommitNode(true);
    return;
  }
  if (NodeListFull(Model)) {
    platform::MsgBox(kNodeListFull);
    return;
  }
  NewNode_Com->SetCaption("确定");
  Node_Com->SetEnabled(false);
  DelNode_Com->SetCaption("取消");
  // Browsing, the table and closing the panel stay off until the node is committed or cancelled.
  for (platform::CommandButton* b : {NodeP_Com, NodeN_Com, NodeRec_Com}) b->SetEnabled(false);
  Cur_Node_Label->SetCaption("新节点");
  Model.CurrentNode = static_cast<std::int16_t>(Model.NodeCount + 1);
  // The slot after the list is reset to a default record, so nothing typed during an earlier
  // cancelled add carries over.
  Model.nodes[Model.CurrentNode] = FrameNode{};
  ShowNode(Model.CurrentNode);
  XNode_Text->SetFocus();
}

// The index is recomputed from NodeCount rather than taken from CurrentNode; beyond kMaxNodes
// nothing happens.
void Stiff_Frame::CommitNode(bool read_boxes) {
  const int n = Model.NodeCount + 1;
  if (n > kMaxNodes) return;
  if (read_boxes) {
    // The button takes X, Y, Fx and Fy as they stand in their boxes.
    std::array<double, 4> v{};
    platform::TextBox* boxes[] = {XNode_Text, YNode_Text, XForce_Text, YForce_Text};
    for (int i = 0; i < 4; ++i) {
      const auto value = panel::Number(*boxes[i]);
      // Every box is parsed before anything is written, so one bad box leaves the slot as it was.
      // M and the support are not read here: they count only as their Enter or list choice stored
      // them.
      if (!value) return;
      v[i] = *value;
    }
    auto nodes = Model.nodes;
    nodes[n].X = v[0], nodes[n].Y = v[1];
    // The same extent check as StoreNodeBox, made on a copy before the node counts as part of the
    // frame.
    if (!ExtentFits(nodes, n)) {
      platform::MsgBox(platform::kTooLarge);
      kit::RefocusRefused(*XNode_Text);
      return;
    }
    FrameNode& node = Model.nodes[n];
    node.X = v[0], node.Y = v[1], node.Fx = v[2], node.Fy = v[3];
  }
  Model.NodeCount = static_cast<std::int16_t>(n);
  PackNodes();
  // Only a committed node counts as a change of the frame; the tests show this dropping the
  // calculated results.
  Model.RecordChange();
  Model.CurrentNode = 1;
  EndNewNode();
  ShowNode(1);
  FrameDraw();
}

void Stiff_Frame::EndNewNode() {
  NewNode_Com->SetCaption("增加");
  Node_Com->SetEnabled(true);
  DelNode_Com->SetCaption("删除");
  for (platform::CommandButton* b : {NodeP_Com, NodeN_Com, NodeRec_Com}) b->SetEnabled(true);
}

// Cancels an add without clearing the slot after the list; the next "增加" resets it.
void Stiff_Frame::LeaveNewNode() {
  Model.CurrentNode = 1;
  EndNewNode();
  ShowNode(1);
  FrameDraw();
}

void Stiff_Frame::DelNode_Com_Click() {
  // While adding, this button reads "取消" and cancels the add instead of deleting.
  if (DelNode_Com->Caption() != "删除") {
    LeaveNewNode();
    return;
  }
  // A node used by a member is refused before the question is asked.
  if (NodeInUse(Model, Model.CurrentNode)) {
    platform::MsgBox(kNodeInUse);
    return;
  }
  platform::CommandButton* held[] = {Node_Com, NodeP_Com, NodeN_Com, NodeRec_Com};
  // The buttons are held off while the question is open and come back whatever the answer; after a
  // deletion node 1 is shown.
  for (platform::CommandButton* b : held) b->SetEnabled(false);
  if (platform::MsgBox("确定删除此节点吗？", platform::vbOKCancel) == platform::vbOK) {
    DeleteNode(Model, Model.CurrentNode);
    Model.CurrentNode = 1;
    ShowNode(1);
    FrameDraw();
  }
  for (platform::CommandButton* b : held) b->SetEnabled(true);
}

}  // namespace frame
