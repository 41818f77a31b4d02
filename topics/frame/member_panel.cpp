// The member panel: browse the members with "<<" and ">>"; the size boxes
// and the node numbers store on Enter; the second node number puts the ends
// in order and, for a new member, checks and commits it; "删除" asks, then
// deletes the member with the loads on it.
#include <cmath>
#include <string>

#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "topics/frame/frame_edit.h"
#include "topics/frame/record_panel.h"
#include "topics/frame/record_tables.h"
#include "topics/frame/stiff_frame.h"
#include "topics/kit/panels.h"

namespace frame {

using panel::OnKeys;
using platform::RGB;

namespace {

// The record the panel shows and writes: a member, the member being added,
// or (with no member) slot 0.
FrameMember& Shown() {
  // A current index outside 0..kMaxMembers falls back to slot 0. This is the slot that
  // Pole_com_Click makes current when there are no members, so stores made with nothing to show
  // land there.
  const int n = Model.CurrentMember;
  return Model.members[n >= 0 && n <= kMaxMembers ? n : 0];
}

// Writes one field of the shown record by passing a reference to it to panel::Store, along with
// the current index and the member count. How the value is written is up to Store.
template <class T, class V>
void StoreShown(T FrameMember::*field, const V& value) {
  panel::Store(Model.CurrentMember, Model.MemberCount, Shown().*field, value);
}

// A node number as the commit button reads it: cut down to a whole number;
// one that no 16-bit end can hold reads as 0, which names no node.
std::int16_t EndCutDown(const std::string& text) {
  // floor cuts toward minus infinity: "3.9" gives 3 and "-0.5" gives -1. Any result outside
  // 1..NodeCount is refused later by CheckNewPole.
  double v = 0;
  try {
    v = std::floor(platform::Val(text));
  } catch (...) {
    return 0;
  }
  // The range check comes before the cast because converting an out-of-range double to an integer
  // is undefined. "99999" and a NaN both fail the comparison and give 0.
  return v >= -32768 && v <= 32767 ? static_cast<std::int16_t>(v) : 0;
}

}  // namespace

void Stiff_Frame::BuildPolePanel() {
  using panel::Box;
  using panel::Caption;
  // The picture box fills the frame and parents every caption, box and button built below.
  // Pole_com_Click resizes it each time the frame moves.
  Pole_Pic = new platform::PictureBox(Pole_Frame);
  Pole_Pic->SetBorderStyle(0);
  Pole_Pic->SetBackColor(RGB(224, 232, 240));
  Pole_Pic->Move(0, 0, Pole_Frame->Width(), Pole_Frame->Height());
  QWidget* p = Pole_Pic;
  Cur_Pole_label = Caption(p, "", 45, 120, 1755, 285, 9.75);
  PoleLen_Label = Caption(p, "长度L＝", 45, 450, 1755, 285, 9.75);
  H_Label1 = Caption(p, "高度H=", 0, 810, 630, 255);
  H_Text = Box(p, 630, 765, 570, 315, 10.5);
  H_Label2 = Caption(p, "mm", 1200, 765, 375, 500, 10.5);
  H_Label2->SetForeColor(RGB(0, 0, 0));
  W_Label1 = Caption(p, "宽度W＝", 0, 1125, 855, 255);
  W_Text = Box(p, 630, 1125, 570, 315, 10.5);
  W_Label2 = Caption(p, "mm", 1200, 1080, 375, 495, 10.5);
  W_Label2->SetForeColor(RGB(0, 0, 0));
  Caption(p, "结点1", 45, 1530, 645, 285);
  Node1_Text = Box(p, 675, 1485, 615, 285, 10.5);
  Caption(p, "结点2", 45, 1845, 555, 285);
  Node2_Text = Box(p, 675, 1845, 615, 285, 10.5);
  NewPole_Com = panel::Button(p, "增加", 90, 2160, 465, 270);
  DelPole_Com = panel::Button(p, "删除", 765, 2160, 465, 270);
  PoleP_Com = panel::Button(p, "<<", 90, 2445, 465, 240);
  PoleN_Com = panel::Button(p, ">>", 765, 2445, 465, 240);
  PoleRec_Com = panel::Button(p, "杆件信息一览", 120, 2760, 1185, 300);

  Pole_Com->Click = [this] { Pole_com_Click(); };
  PoleRec_Com->Click = [this] { Tables->poleRec_Com_Click(); };
  // The table receives the button so it can work with the member table's own button.
  Tables->PoleRec_Com = PoleRec_Com;
  // A row of the member table shows its member, except while one is being added.
  Tables->PoleAdding = [this] { return NewPole_Com->Caption() == "确定"; };
  Tables->ShowPole = [this](int k) { ShowPole(static_cast<std::int16_t>(k)); };
  PoleN_Com->Click = [this] { poleN_Com_Click(); };
  PoleP_Com->Click = [this] { poleP_Com_Click(); };
  NewPole_Com->Click = [this] { NewPole_Com_Click(); };
  DelPole_Com->Click = [this] { Delpole_com_Click(); };
  // Each lambda captures its own box pointer by value, so each box selects its own text.
  for (platform::TextBox* box : {H_Text, W_Text, Node1_Text, Node2_Text})
    box->GotFocus = [box] { kit::SelectOnFocus(*box); };

  const auto close = [this] { ClosePolePanel(); };
  // Section type 1 stores H and moves to the width box. Any other type stores D and skips straight
  // to node 1, because ShowPole hides the width box for circles. An unreadable number stores
  // nothing and leaves focus in place.
  OnKeys(*H_Text,
         [this] {
           const auto v = panel::Number(*H_Text);
           if (!v) return;
           if (Model.FrameSectionType == 1) {
             StoreShown(&FrameMember::H, *v);
             W_Text->SetFocus();
           } else {
             StoreShown(&FrameMember::D, *v);
             Node1_Text->SetFocus();
           }
         },
         close);
  OnKeys(*W_Text,
         [this] {
           // The width box only stores for a rectangle section.
           if (Model.FrameSectionType != 1) return;
           const auto v = panel::Number(*W_Text);
           if (!v) return;
           StoreShown(&FrameMember::W, *v);
           Node1_Text->SetFocus();
         },
         close);
  OnKeys(*Node1_Text,
         [this] {
           // A refused end keeps the old value and shows the message. Focus returns to the refused
           // box.
           const auto end = MemberEndOf(Model, Node1_Text->Text());
           if (!end) {
             platform::MsgBox(kBadMemberEnd);
             kit::RefocusRefused(*Node1_Text);
             return;
           }
           StoreShown(&FrameMember::node1, *end);
           Node2_Text->SetFocus();
         },
         close);
  OnKeys(*Node2_Text, [this] { PoleNode2Entered(); }, close);
  const auto esc = [this] { PoleEsc(); };
  // The buttons take no Enter action; Esc backs out of the table and then the panel.
  for (platform::CommandButton* b : {NewPole_Com, DelPole_Com, PoleP_Com, PoleN_Com, PoleRec_Com})
    OnKeys(*b, nullptr, esc);
}

// --- opening, closing, showing ------------------------------------------------------

void Stiff_Frame::Pole_com_Click() {
  // The caption records whether the panel is open: "杆件数据" means closed and "确定" means open.
  // Opening shows member 1, or slot 0 with the red "no data" label when there are no members.
  if (Pole_Com->Caption() == "杆件数据") {
    Model.CurrentMember = Model.MemberCount == 0 ? 0 : 1;
    LayoutButtons(kMemberPanel);
    Pole_Com->SetCaption("确定");
    // The frame opens directly under its button at the button's width; LayoutButtons places the
    // other buttons.
    Pole_Frame->Move(Pole_Com->Left(), Pole_Com->Top() + Pole_Com->Height(), Pole_Com->Width(),
                     Pole_Frame->Height());
    Pole_Pic->Move(0, 0, Pole_Frame->Width(), Pole_Frame->Height());
    Pole_Frame->SetVisible(true);
    Pole_Frame->SetEnabled(true);
    NewPole_Com->SetCaption("增加");
    DelPole_Com->SetCaption("删除");
    ShowPole(Model.CurrentMember);
    PoleN_Com->SetEnabled(true);
  } else {
    Pole_Com->SetCaption("杆件数据");
    panel::Hide(*Pole_Frame);
    // Closing the panel also closes the member table. Both branches redraw the frame.
    if (PoleRec_Frame->Visible()) panel::Hide(*PoleRec_Frame);
    LayoutButtons(kAllClosed);
  }
  FrameDraw();
}

void Stiff_Frame::ShowPole(std::int16_t n) {
  // The size boxes as the section type has them, whatever is shown.
  if (Model.FrameSectionType == 1 || Model.FrameSectionType == 2) {
    // Section types other than 1 and 2 leave the size boxes as they were last set.
    const bool rect = Model.FrameSectionType == 1;
    H_Label1->SetCaption(rect ? "高度H=" : "直径D=");
    H_Label1->SetVisible(true);
    H_Label2->SetVisible(true);
    H_Text->SetVisible(true);
    W_Label1->SetVisible(rect);
    W_Label2->SetVisible(rect);
    W_Text->SetVisible(rect);
    W_Text->SetEnabled(rect);
  }
  // Index 0 means no members yet. An index past MemberCount is the member being added. Both clear
  // the boxes and show a red label.
  if (n < 1 || n > Model.MemberCount) {
    Cur_Pole_label->SetForeColor(RGB(255, 0, 0));
    Cur_Pole_label->SetCaption(n < 1 ? "还没有输入杆件数据" : "新杆件数据");
    PoleLen_Label->SetCaption("");
    for (platform::TextBox* box : {Node1_Text, Node2_Text, H_Text, W_Text}) box->SetText("");
    return;
  }
  const FrameMember& p = Model.members[n];
  Cur_Pole_label->SetForeColor(RGB(0, 0, 255));
  Cur_Pole_label->SetCaption("杆件" + platform::Str(n));
  // To a hundredth of a mm, so that the length shows whole in the panel.
  PoleLen_Label->SetCaption("长度L=" + platform::NumberText(std::round(p.L * 100) / 100) + "mm");
  if (Model.FrameSectionType == 1) {
    H_Text->SetText(platform::Str(p.H));
    W_Text->SetText(platform::Str(p.W));
  } else if (Model.FrameSectionType == 2) {
    H_Text->SetText(platform::Str(p.D));
  }
  Node1_Text->SetText(platform::Str(p.node1));
  Node2_Text->SetText(platform::Str(p.node2));
}

void Stiff_Frame::PoleEsc() { PanelEsc(*Pole_Frame, *PoleRec_Frame, *Pole_Com, "杆件数据"); }

void Stiff_Frame::ClosePolePanel() {
  CloseRecordPanel(*Pole_Frame, *PoleRec_Frame, *Pole_Com, "杆件数据", *PoleP_Com, *PoleN_Com, *DelPole_Com);
}

// --- browsing ------------------------------------------------------------------------

void Stiff_Frame::poleN_Com_Click() {
  // StepNext moves the index and sets the step buttons. The lambda then shows the new member,
  // redraws, and keeps focus on ">>" so repeated presses keep stepping.
  panel::StepNext(Model.CurrentMember, Model.MemberCount, *PoleP_Com, *PoleN_Com, [this] {
    ShowPole(Model.CurrentMember);
    FrameDraw();
    PoleN_Com->SetFocus();
  });
}

void Stiff_Frame::poleP_Com_Click() {
  panel::StepPrev(Model.CurrentMember, Model.MemberCount, *PoleP_Com, *PoleN_Com, [this] {
    ShowPole(Model.CurrentMember);
    FrameDraw();
    PoleP_Com->SetFocus();
  });
}

// --- the second end --------------------------------------------------------------------

void Stiff_Frame::PoleNode2Entered() {
  // The same check as node 1. A refused end stores nothing, and no commit is tried.
  const auto end = MemberEndOf(Model, Node2_Text->Text());
  if (!end) {
    platform::MsgBox(kBadMemberEnd);
    kit::RefocusRefused(*Node2_Text);
    return;
  }
  StoreShown(&FrameMember::node2, *end);
  // The boxes keep the typed order.
  OrderEnds(Model, Model.CurrentMember);
  // Redraws with the ordered ends before any commit, so the picture shows the member being typed.
  FrameDraw();
  // While adding, CurrentMember is MemberCount+1, the very slot CheckNewPole reads. A failed check
  // leaves the panel in add mode.
  if (NewPole_Com->Caption() == "确定" && CheckNewPole() == 0) CommitPole();
}

// --- new member and deletion -------------------------------------------------------

void Stiff_Frame::NewPole_Com_Click() {
  // "增加" enters add mode. Any other caption ("确定") commits from the boxes.
  if (NewPole_Com->Caption() == "增加") {
    if (MemberListFull(Model)) {
      platform::MsgBox(kMemberListFull);
      return;
    }
    // Until the member is committed or cancelled, the panel cannot be closed and browsing is
    // locked.
    NewPole_Com->SetCaption("确定");
    Pole_Com->SetEnabled(false);
    DelPole_Com->SetCaption("取消");
    PoleP_Com->SetEnabled(false);
    PoleN_Com->SetEnabled(false);
    Model.CurrentMember = static_cast<std::int16_t>(Model.MemberCount + 1);
    // The slot is cleared each time adding starts, because a cancelled member's values stay in it.
    Model.members[Model.CurrentMember] = FrameMember{};
    ShowPole(Model.CurrentMember);
    H_Text->SetFocus();
    return;
  }
  // The button takes the boxes as they stand, in the typed order.
  const auto h = panel::Number(*H_Text);
  // An unreadable size box stops the commit, and the panel stays in add mode.
  if (!h) return;
  const auto w = panel::Number(*W_Text);
  if (!w) return;
  FrameMember& p = Shown();
  p.H = *h;
  p.W = *w;
  // The H box holds the diameter for a circle, so D takes the same value.
  p.D = *h;
  // Unlike Enter, which goes through MemberEndOf, the button cuts the text down. "3.9" stores 3,
  // and the ends keep their typed order.
  p.node1 = EndCutDown(Node1_Text->Text());
  p.node2 = EndCutDown(Node2_Text->Text());
  if (CheckNewPole() == 0) CommitPole();
}

// Returns 6 when the list is full. Otherwise every failing check shows its message, and the last
// failure's code wins. Empty ends show two messages and return 4; 0 means the member passes.
int Stiff_Frame::CheckNewPole() {
  if (MemberListFull(Model)) {
    platform::MsgBox(kMemberListFull);
    return 6;
  }
  const FrameMember& p = Model.members[Model.MemberCount + 1];
  const auto is_node = [](int n) { return n >= 1 && n <= Model.NodeCount; };
  int code = 0;
  const auto fail = [&](int c, const char* message) {
    platform::MsgBox(message);
    code = c;
  };
  // The negated comparison also refuses a NaN size. With section type 0 no size is checked.
  if (Model.FrameSectionType == 1 && !(p.H >= 0 && p.W >= 0)) fail(1, "杆件截面数据有误");
  if (Model.FrameSectionType == 2 && !(p.D >= 0)) fail(2, "杆件截面数据有误");
  if (!is_node(p.node1)) fail(3, kBadMemberEnd);
  if (!is_node(p.node2)) fail(4, kBadMemberEnd);
  // A member from a node to itself: the solver refuses it too.
  if (is_node(p.node1) && p.node1 == p.node2) fail(5, kBadMemberEnd);
  // A member joining the same two nodes, in either direction, only draws a warning and does not
  // set the code.
  for (int i = 1; i <= Model.MemberCount; ++i) {
    const FrameMember& q = Model.members[i];
    if ((q.node1 == p.node1 && q.node2 == p.node2) || (q.node1 == p.node2 && q.node2 == p.node1))
      platform::MsgBox("新杆件节点与杆件" + std::to_string(i) + "重合");
  }
  return code;
}

void Stiff_Frame::CommitPole() {
  // Raising the count turns the prepared slot into a real member. The panel then returns to member
  // 1.
  ++Model.MemberCount;
  Model.RecordChange();
  Model.CurrentMember = 1;
  ShowPole(1);
  EndNewPole();
  FrameDraw();
}

void Stiff_Frame::EndNewPole() {
  NewPole_Com->SetCaption("增加");
  Pole_Com->SetEnabled(true);
  DelPole_Com->SetCaption("删除");
  // The record button is enabled again here too, although add mode leaves it enabled throughout.
  for (platform::CommandButton* b : {PoleP_Com, PoleN_Com, PoleRec_Com}) b->SetEnabled(true);
}

// Cancelling leaves the typed slot past MemberCount, where it no longer counts as a member.
void Stiff_Frame::LeaveNewPole() {
  Model.CurrentMember = 1;
  ShowPole(1);
  EndNewPole();
  FrameDraw();
}

void Stiff_Frame::Delpole_com_Click() {
  // A caption other than "删除" can only be "取消", which is shown in add mode.
  if (DelPole_Com->Caption() != "删除") {
    LeaveNewPole();
    return;
  }
  platform::CommandButton* held[] = {Pole_Com, PoleP_Com, PoleN_Com, PoleRec_Com};
  // These buttons are locked while the question is open and are unlocked after either answer.
  for (platform::CommandButton* b : held) b->SetEnabled(false);
  if (platform::MsgBox("确定删除此杆件吗？", platform::vbOKCancel) == platform::vbOK) {
    // The loads on the member go with it.
    DeleteMember(Model, Model.CurrentMember);
    FrameDraw();
    // Shows whichever index DeleteMember leaves as current.
    ShowPole(Model.CurrentMember);
  }
  for (platform::CommandButton* b : held) b->SetEnabled(true);
}

}  // namespace frame
