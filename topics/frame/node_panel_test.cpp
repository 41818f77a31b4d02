// The node panel: its states as the buttons leave them, browsing, the boxes
// and lists storing on Enter, new nodes, deletions, Esc, and a frame changed
// in the panel calculated through KR403.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QTest>

#include "platform/qt/services.h"
#include "topics/frame/frame_edit.h"
#include "topics/frame/record_tables.h"
#include "topics/frame/test_support.h"

namespace frame {
namespace {

using platform::CommandButton;

class NodePanelTest : public testing::FrameFormTest {
 protected:
  Stiff_Frame& Open() {
    Stiff_Frame& f = Editor();
    f.Node_Com->Press();
    return f;
  }
  // Five nodes in a row along x, none used by a member, with marks to tell
  // them apart.
  static void FiveFreeNodes() {
    Model.NodeCount = 5;
    Model.MemberCount = 0;
    Model.LoadCount = 0;
    for (int j = 1; j <= 5; ++j) {
      Model.nodes[j] = FrameNode{};
      Model.nodes[j].X = 1000.0 * j;
      Model.nodes[j].Fx = j;
    }
  }
  // The panel's mode and record as a line: label, node, enabled buttons.
  static std::string State(const Stiff_Frame& f) {
    std::string s = f.Cur_Node_Label->Caption() + " current " + std::to_string(Model.CurrentNode) + " of " +
                    std::to_string(Model.NodeCount) + ":";
    s += EnabledOf({{"Node", f.Node_Com},
                    {"New", f.NewNode_Com},
                    {"Del", f.DelNode_Com},
                    {"<<", f.NodeP_Com},
                    {">>", f.NodeN_Com},
                    {"Rec", f.NodeRec_Com}});
    s += f.NodeNum_Combo->Visible() ? " list" : " nolist";
    return s;
  }
};

TEST_F(NodePanelTest, OpensUnderItsButtonOnNode1) {
  Stiff_Frame& f = Open();
  const int U = f.U;
  EXPECT_EQ(f.Node_Com->Caption(), "确定");
  ASSERT_TRUE(f.Node_Frame->Visible());
  EXPECT_EQ(f.Node_Frame->Left(), f.Node_Com->Left());
  EXPECT_EQ(f.Node_Frame->Top(), f.Node_Com->Top() + f.Node_Com->Height());
  EXPECT_EQ(f.Node_Frame->Width(), f.Node_Com->Width());
  // Mode 4: the strip opens under the panel; only the panel's button answers.
  EXPECT_EQ(f.Node_Com->Top(), 15 * U);
  EXPECT_EQ(f.Pole_Com->Top(), 15 * U + f.Node_Com->Height() + f.Node_Frame->Height() + 2 * U);
  EXPECT_EQ(f.Load_Com->Top(), f.Pole_Com->Top() + 6 * U);
  EXPECT_EQ(f.Cal_Com->Top(), f.Load_Com->Top() + 6 * U);
  for (auto* b : {f.Sec_Com, f.Mat_Com, f.Pole_Com, f.Load_Com, f.Cal_Com}) EXPECT_FALSE(b->Enabled());
  EXPECT_EQ(State(f), "节点 1 current 1 of 3: Node New Del << >> Rec list");
  EXPECT_EQ(f.NewNode_Com->Caption(), "增加");
  EXPECT_EQ(f.DelNode_Com->Caption(), "删除");
  // Node 1 of ExampleFrame: a fixed end turned 90 degrees at the origin.
  EXPECT_EQ(f.NodeNum_Combo->Text(), " 1");
  ASSERT_EQ(f.NodeNum_Combo->ListCount(), 3);
  EXPECT_EQ(f.NodeNum_Combo->List(2), " 3");
  EXPECT_TRUE(f.NodeNum_Combo->HasFocus());
  EXPECT_EQ(f.XNode_Text->Text(), " 0");
  EXPECT_EQ(f.YNode_Text->Text(), " 0");
  EXPECT_EQ(f.Fix_Combo->Text(), "固定端");
  EXPECT_EQ(f.Angle_Combo->Text(), "90");
  // The picture marks the shown node.
  int lit = 0;
  for (const auto& c : f.Main_Pic->draw_log) lit += c.kind == platform::DrawKind::Box && c.color == platform::RGB(255, 255, 0);
  EXPECT_EQ(lit, 1);
  QTest::qWait(20);
  ASSERT_TRUE(platform::testing::SavePng(f, QString::fromStdString(PicturePath("dvq10_node_panel.png"))));

  // Node 2: no support, so no angle; Fy 50.
  f.NodeN_Com->Press();
  EXPECT_EQ(f.Fix_Combo->Text(), "无");
  EXPECT_EQ(f.Angle_Combo->Text(), "");
  EXPECT_EQ(f.YForce_Text->Text(), " 50");
  EXPECT_EQ(f.YNode_Text->Text(), " 3000");

  // 确定 closes it; the strip is back.
  f.Node_Com->Press();
  EXPECT_FALSE(f.Node_Frame->Visible());
  EXPECT_EQ(f.Node_Com->Caption(), "节点数据");
  for (auto* b : {f.Sec_Com, f.Mat_Com, f.Pole_Com, f.Load_Com, f.Cal_Com}) EXPECT_TRUE(b->Enabled());
  EXPECT_EQ(f.Pole_Com->Top(), 21 * U);
}

TEST_F(NodePanelTest, StepButtons) {
  Stiff_Frame& f = Open();
  struct Step {
    CommandButton* Stiff_Frame::*button;
    const char* state;
    bool moved;
  };
  const Step steps[] = {
      {&Stiff_Frame::NodeP_Com, "节点 1 current 1 of 3: Node New Del >> Rec list", false},
      {&Stiff_Frame::NodeN_Com, "节点 2 current 2 of 3: Node New Del << >> Rec list", true},
      {&Stiff_Frame::NodeN_Com, "节点 3 current 3 of 3: Node New Del << Rec list", true},
      {&Stiff_Frame::NodeP_Com, "节点 2 current 2 of 3: Node New Del << >> Rec list", true},
  };
  for (const Step& s : steps) {
    f.Main_Pic->ClearDrawLog();
    (f.*s.button)->Press();
    EXPECT_EQ(State(f), s.state);
    EXPECT_EQ(Redrawn(f), s.moved);
  }
  // ">>" on the last node only disables itself.
  f.NodeN_Com->Press();
  f.NodeN_Com->Press();
  EXPECT_EQ(State(f), "节点 3 current 3 of 3: Node New Del << Rec list");
}

TEST_F(NodePanelTest, NumberList) {
  Stiff_Frame& f = Editor();
  Model.NodeCount = 8;
  for (int j = 4; j <= 8; ++j) Model.nodes[j].X = 100.0 * j;
  f.Node_Com->Press();
  ASSERT_EQ(f.NodeNum_Combo->ListCount(), 8);
  // 7.9 is node 7; the focus goes on to X; the picture is not redrawn.
  f.Main_Pic->ClearDrawLog();
  TypeIn(f, *f.NodeNum_Combo, "7.9", Qt::Key_Return);
  EXPECT_EQ(Model.CurrentNode, 7);
  EXPECT_EQ(f.Cur_Node_Label->Caption(), "节点 7");
  EXPECT_EQ(f.XNode_Text->Text(), " 700");
  EXPECT_TRUE(f.XNode_Text->HasFocus());
  EXPECT_FALSE(Redrawn(f));
  // 99, 0 and a number past 16 bits: no such node; node 7 stays shown.
  for (const char* text : {"99", "0", "-0.5", "1e9", "1e400", "x"}) {
    SCOPED_TRACE(text);
    services.boxes.clear();
    TypeIn(f, *f.NodeNum_Combo, text, Qt::Key_Return);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, "无此节点");
    EXPECT_EQ(services.boxes[0].buttons, platform::vbOKOnly);
    EXPECT_EQ(Model.CurrentNode, 7);
  }
  // An Enter in X then changes the node still shown.
  Type(f, *f.XNode_Text, "777", Qt::Key_Return);
  EXPECT_EQ(Model.nodes[7].X, 777);
  // A chosen entry shows its node.
  f.NodeNum_Combo->SetListIndex(2);
  EXPECT_EQ(Model.CurrentNode, 3);
  EXPECT_EQ(f.XNode_Text->Text(), " 3000");
  // An entry left from before a deletion names no node.
  f.Node_Com->Press();
  Model.NodeCount = 2;
  f.Node_Com->Press();
  Model.NodeCount = 1;
  services.boxes.clear();
  f.NodeNum_Combo->SetListIndex(1);
  EXPECT_EQ(services.LastPrompt(), "无此节点");
  EXPECT_EQ(Model.CurrentNode, 1);
}

TEST_F(NodePanelTest, BoxesStoreOnEnterAndMoveOn) {
  Stiff_Frame& f = Open();
  f.NodeN_Com->Press();  // node 2
  struct Case {
    platform::TextBox* Stiff_Frame::*box;
    const char* text;
    double FrameNode::*field;
    double value;
    bool redraws;
    platform::TextBox* Stiff_Frame::*next;  // nullptr: the support list
  };
  const Case cases[] = {
      {&Stiff_Frame::XNode_Text, "-250.5mm", &FrameNode::X, -250.5, true, &Stiff_Frame::YNode_Text},
      {&Stiff_Frame::YNode_Text, "abc", &FrameNode::Y, 0, true, nullptr},
      {&Stiff_Frame::Moment_Text, "12", &FrameNode::M, 12, false, &Stiff_Frame::XForce_Text},
      {&Stiff_Frame::XForce_Text, " -3", &FrameNode::Fx, -3, false, &Stiff_Frame::YForce_Text},
      {&Stiff_Frame::YForce_Text, "7.5", &FrameNode::Fy, 7.5, true, &Stiff_Frame::YForce_Text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    f.Main_Pic->ClearDrawLog();
    Type(f, *(f.*c.box), c.text, Qt::Key_Return);
    EXPECT_EQ(Model.nodes[2].*c.field, c.value);
    EXPECT_EQ(Redrawn(f), c.redraws);
    if (c.next)
      EXPECT_TRUE((f.*c.next)->HasFocus());
    else
      EXPECT_TRUE(f.Fix_Combo->HasFocus());
  }
  EXPECT_EQ(Model.NodeCount, 3);
  // A number too large for the model is refused and nothing stored.
  services.boxes.clear();
  Type(f, *f.XNode_Text, "1e400", Qt::Key_Return);
  EXPECT_EQ(services.LastPrompt(), "数值太大！");
  EXPECT_EQ(Model.nodes[2].X, -250.5);
  EXPECT_TRUE(f.XNode_Text->HasFocus());
}

TEST_F(NodePanelTest, SupportAndAngle) {
  Stiff_Frame& f = Open();
  f.NodeN_Com->Press();  // node 2, no support
  // A click on 固定铰支座 stores and draws the pin at once; Enter keeps it.
  f.Main_Pic->ClearDrawLog();
  f.Fix_Combo->SetListIndex(1);
  EXPECT_EQ(Model.nodes[2].SupportKind, kPin);
  EXPECT_TRUE(Redrawn(f));
  TypeIn(f, *f.Fix_Combo, "固定铰支座", Qt::Key_Return);
  EXPECT_EQ(Model.nodes[2].SupportKind, kPin);
  EXPECT_TRUE(f.Angle_Combo->HasFocus());
  // A typed text naming no entry leaves the support as it was.
  TypeIn(f, *f.Fix_Combo, "铰", Qt::Key_Return);
  EXPECT_EQ(Model.nodes[2].SupportKind, kPin);
  TypeIn(f, *f.Fix_Combo, "活动铰支座", Qt::Key_Return);
  EXPECT_EQ(Model.nodes[2].SupportKind, kRoller);

  // Angles: chosen, typed (any whole number, halves to even), refused.
  f.Angle_Combo->SetListIndex(2);
  EXPECT_EQ(Model.nodes[2].SupportAngle, 180);
  struct Case {
    const char* text;
    std::int16_t stored;
    const char* message;
  };
  const Case cases[] = {
      {"45", 45, ""},      {"90.5", 90, ""},     {"-90", -90, ""},
      {"32767", 32767, ""}, {"32768", 32767, "输入值有误"}, {"-1e9", 32767, "输入值有误"},
      {"1e400", 32767, "输入值有误"}, {"", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    services.boxes.clear();
    TypeIn(f, *f.Angle_Combo, c.text, Qt::Key_Return);
    EXPECT_EQ(Model.nodes[2].SupportAngle, c.stored);
    EXPECT_EQ(services.LastPrompt(), c.message);
    if (*c.message)
      EXPECT_TRUE(f.Angle_Combo->HasFocus());
    else
      EXPECT_TRUE(f.XForce_Text->HasFocus());
  }
  // Shown again: 45 is no entry, so the list keeps what it showed; "无"
  // empties the angle box.
  Model.nodes[2].SupportAngle = 45;
  f.Angle_Combo->SetListIndex(3);  // 270
  Model.nodes[2].SupportAngle = 45;
  f.ShowNode(2);
  EXPECT_EQ(f.Angle_Combo->Text(), "270");
  EXPECT_EQ(Model.nodes[2].SupportAngle, 45);  // showing stores nothing
  Model.nodes[2].SupportKind = kNoSupport;
  f.ShowNode(2);
  EXPECT_EQ(f.Angle_Combo->Text(), "");
  EXPECT_EQ(f.Fix_Combo->Text(), "无");
}

TEST_F(NodePanelTest, NewNodeByButtonAndByEnter) {
  Stiff_Frame& f = Open();
  f.NewNode_Com->Press();
  EXPECT_EQ(State(f), "新节点 current 4 of 3: New Del nolist");
  EXPECT_EQ(f.NewNode_Com->Caption(), "确定");
  EXPECT_EQ(f.DelNode_Com->Caption(), "取消");
  EXPECT_EQ(f.XNode_Text->Text(), "");
  EXPECT_EQ(f.Fix_Combo->Text(), "");
  EXPECT_FALSE(f.NodeNum_Label->Visible());
  // The button takes X, Y, Fx, Fy from the boxes without their Enter; the
  // moment and support only as their Enter and the lists stored them.
  f.XNode_Text->SetText("6000");
  f.YNode_Text->SetText("3000");
  f.Moment_Text->SetText("9");
  f.XForce_Text->SetText("-4");
  f.YForce_Text->SetText("2");
  f.NewNode_Com->Press();
  EXPECT_EQ(State(f), "节点 1 current 1 of 4: Node New Del << >> Rec list");
  const FrameNode& n4 = Model.nodes[4];
  EXPECT_EQ(n4.X, 6000);
  EXPECT_EQ(n4.Y, 3000);
  EXPECT_EQ(n4.Fx, -4);
  EXPECT_EQ(n4.Fy, 2);
  EXPECT_EQ(n4.M, 0);
  EXPECT_EQ(n4.SupportKind, kNoSupport);
  EXPECT_EQ(n4.SupportAngle, 0);
  EXPECT_EQ(f.NodeNum_Combo->ListCount(), 4);

  // By Enter in Fy: only what each Enter stored.
  f.NewNode_Com->Press();
  Type(f, *f.XNode_Text, "6000", Qt::Key_Return);
  f.YNode_Text->SetText("999");  // never entered
  f.Fix_Combo->SetListIndex(3);
  TypeIn(f, *f.Angle_Combo, "180", Qt::Key_Return);
  Type(f, *f.YForce_Text, "-5", Qt::Key_Return);
  EXPECT_EQ(State(f), "节点 1 current 1 of 5: Node New Del << >> Rec list");
  const FrameNode& n5 = Model.nodes[5];
  EXPECT_EQ(n5.X, 6000);
  EXPECT_EQ(n5.Y, 0);
  EXPECT_EQ(n5.Fy, -5);
  EXPECT_EQ(n5.SupportKind, kFixedEnd);
  EXPECT_EQ(n5.SupportAngle, 180);

  // 取消: nothing added; the record after the list keeps what was typed.
  f.NewNode_Com->Press();
  Type(f, *f.XNode_Text, "1", Qt::Key_Return);
  f.DelNode_Com->Press();
  EXPECT_EQ(State(f), "节点 1 current 1 of 5: Node New Del << >> Rec list");
  EXPECT_EQ(Model.nodes[6].X, 1);
  // A box too large for the model: nothing committed.
  f.NewNode_Com->Press();
  f.YForce_Text->SetText("1e400");
  services.boxes.clear();
  f.NewNode_Com->Press();
  EXPECT_EQ(services.LastPrompt(), "数值太大！");
  EXPECT_EQ(Model.NodeCount, 5);
  EXPECT_EQ(f.NewNode_Com->Caption(), "确定");
  EXPECT_TRUE(f.YForce_Text->HasFocus());
  f.DelNode_Com->Press();
  // A new node may coincide with another: nothing is checked.
  f.NewNode_Com->Press();
  f.NewNode_Com->Press();
  EXPECT_EQ(Model.NodeCount, 6);
  EXPECT_EQ(Model.nodes[6], FrameNode{});
}

TEST_F(NodePanelTest, AddingAndStoringDropTheResultsTypingANewNodeDoesNot) {
  Stiff_Frame& f = Editor();
  f.Cal_Com->Press();
  ASSERT_TRUE(f.Moment_Com->Visible());
  f.Node_Com->Press();
  Type(f, *f.XNode_Text, "0", Qt::Key_Return);  // the same value
  EXPECT_EQ(Model.ResultsReady, -1);
  f.NewNode_Com->Press();
  Type(f, *f.XNode_Text, "5", Qt::Key_Return);
  f.Fix_Combo->SetListIndex(1);
  EXPECT_EQ(Model.ResultsReady, -1);
  EXPECT_TRUE(f.Moment_Com->Visible());
  f.DelNode_Com->Press();  // 取消
  EXPECT_EQ(Model.ResultsReady, -1);
  f.NewNode_Com->Press();
  f.NewNode_Com->Press();  // the node is added: the frame changed
  EXPECT_EQ(Model.ResultsReady, 0);
  EXPECT_FALSE(f.Moment_Com->Visible());
  f.Node_Com->Press();
  Model.NodeCount = 3;
  f.Cal_Com->Press();
  ASSERT_EQ(Model.ResultsReady, -1);
  f.Node_Com->Press();
  f.NodeN_Com->Press();
  Type(f, *f.YForce_Text, "51", Qt::Key_Return);
  EXPECT_EQ(Model.ResultsReady, 0);
}

TEST_F(NodePanelTest, FiftyNodesAtMost) {
  Stiff_Frame& f = Editor();
  Model.NodeCount = 49;
  f.Node_Com->Press();
  f.NewNode_Com->Press();
  f.NewNode_Com->Press();
  EXPECT_EQ(Model.NodeCount, 50);
  services.boxes.clear();
  f.NewNode_Com->Press();
  EXPECT_EQ(services.LastPrompt(), "节点数已达上限");
  EXPECT_EQ(State(f), "节点 1 current 1 of 50: Node New Del << >> Rec list");
  EXPECT_EQ(f.NewNode_Com->Caption(), "增加");
}

TEST_F(NodePanelTest, Deletion) {
  Stiff_Frame& f = Open();
  // Every node of ExampleFrame is used: refused before the question.
  for (int n = 1; n <= 3; ++n) {
    services.boxes.clear();
    f.NodeNum_Combo->SetListIndex(n - 1);
    f.DelNode_Com->Press();
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, "该节点有杆件相连，不能删除");
    EXPECT_EQ(Model.NodeCount, 3);
  }
  EXPECT_EQ(State(f), "节点 3 current 3 of 3: Node New Del << >> Rec list");

  // Five nodes, members 4-5 and 5-1 above the free node 3.
  f.Node_Com->Press();
  FiveFreeNodes();
  Model.MemberCount = 2;
  Model.members[1].node1 = 4, Model.members[1].node2 = 5;
  Model.members[2].node1 = 5, Model.members[2].node2 = 1;
  f.Node_Com->Press();
  f.NodeNum_Combo->SetListIndex(2);
  // Cancel keeps everything, and the buttons come back.
  services.boxes.clear();
  services.answers = {platform::vbCancel};
  f.DelNode_Com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "确定删除此节点吗？");
  EXPECT_EQ(services.boxes[0].buttons, platform::vbOKCancel);
  EXPECT_EQ(services.boxes[0].title, "");
  EXPECT_EQ(Model.NodeCount, 5);
  EXPECT_EQ(State(f), "节点 3 current 3 of 5: Node New Del << >> Rec list");
  // OK: 3 of 5 goes; node 1 is shown; the member ends above it follow.
  services.answers = {platform::vbOK};
  f.DelNode_Com->Press();
  EXPECT_EQ(State(f), "节点 1 current 1 of 4: Node New Del << >> Rec list");
  EXPECT_EQ(f.NodeNum_Combo->ListCount(), 4);
  EXPECT_EQ(Model.nodes[3].Fx, 4);
  EXPECT_EQ(Model.members[1].node1, 3);
  EXPECT_EQ(Model.members[1].node2, 4);
  EXPECT_EQ(Model.members[2].node1, 4);
  EXPECT_EQ(Model.members[2].node2, 1);
  EXPECT_NEAR(Model.members[2].L, 4000, 1e-9);  // still from x 5000 to x 1000
}

TEST_F(NodePanelTest, TheLastNodeDeletedAndANewOneAdded) {
  Stiff_Frame& f = Editor();
  FiveFreeNodes();
  Model.NodeCount = 1;
  Model.nodes[1].SupportKind = kPin, Model.nodes[1].M = 8;
  f.Node_Com->Press();
  services.answers = {platform::vbOK};
  f.DelNode_Com->Press();
  EXPECT_EQ(Model.NodeCount, 0);
  // No node: "新节点", empty boxes, browse mode, and no number in the list.
  EXPECT_EQ(State(f), "新节点 current 1 of 0: Node New Del << >> Rec list");
  EXPECT_EQ(f.XNode_Text->Text(), "");
  EXPECT_EQ(f.NodeNum_Combo->Text(), "");
  EXPECT_EQ(f.NodeNum_Combo->ListCount(), 0);
  f.NewNode_Com->Press();
  f.NewNode_Com->Press();
  EXPECT_EQ(Model.NodeCount, 1);
  EXPECT_EQ(Model.nodes[1], FrameNode{});
  EXPECT_EQ(f.NodeNum_Combo->Text(), " 1");
  EXPECT_EQ(f.NodeNum_Combo->ListCount(), 1);
}

TEST_F(NodePanelTest, NoNode) {
  Stiff_Frame& f = Editor();
  Model.NodeCount = 0;
  Model.MemberCount = 0;
  f.Node_Com->Press();
  EXPECT_EQ(State(f), "新节点 current 1 of 0: Node New Del << >> Rec list");
  EXPECT_EQ(f.XNode_Text->Text(), "");
  EXPECT_EQ(f.Fix_Combo->Text(), "");
  f.NodeN_Com->Press();
  EXPECT_EQ(State(f), "新节点 current 1 of 0: Node New Del << >> Rec list");
  f.NodeP_Com->Press();
  EXPECT_EQ(State(f), "新节点 current 1 of 0: Node New Del >> Rec list");
  // Enter writes into record 1, which is no node yet; the results stay.
  Type(f, *f.XNode_Text, "5", Qt::Key_Return);
  EXPECT_EQ(Model.nodes[1].X, 5);
  EXPECT_EQ(Model.NodeCount, 0);
  // "增加" is the way to the first node.
  f.NewNode_Com->Press();
  Type(f, *f.XNode_Text, "100", Qt::Key_Return);
  Type(f, *f.YForce_Text, "1", Qt::Key_Return);
  EXPECT_EQ(Model.NodeCount, 1);
  EXPECT_EQ(Model.nodes[1].X, 100);
  EXPECT_EQ(f.Cur_Node_Label->Caption(), "节点 1");
}

TEST_F(NodePanelTest, Esc) {
  Stiff_Frame& f = Open();
  // With the table shown, Esc in a box hides only the table.
  f.NodeRec_Frame->SetVisible(true);
  f.NodeRec_Frame->SetEnabled(true);
  Type(f, *f.YNode_Text, "123", Qt::Key_Escape);
  EXPECT_FALSE(f.NodeRec_Frame->Visible());
  EXPECT_TRUE(f.Node_Frame->Visible());
  // Then the panel closes, storing nothing and drawing nothing.
  f.Main_Pic->ClearDrawLog();
  Type(f, *f.YNode_Text, "123", Qt::Key_Escape);
  EXPECT_FALSE(f.Node_Frame->Visible());
  EXPECT_EQ(f.Node_Com->Caption(), "节点数据");
  EXPECT_EQ(Model.nodes[1].Y, 0);
  EXPECT_FALSE(Redrawn(f));
  for (auto* b : {f.Sec_Com, f.Mat_Com, f.Node_Com, f.Pole_Com, f.Load_Com, f.Cal_Com}) EXPECT_TRUE(b->Enabled());

  // In new-node mode Esc closes without adding; the next opening browses node 1.
  f.Node_Com->Press();
  f.NewNode_Com->Press();
  Type(f, *f.XNode_Text, "5", Qt::Key_Escape);
  EXPECT_FALSE(f.Node_Frame->Visible());
  EXPECT_EQ(Model.NodeCount, 3);
  f.Node_Com->Press();
  EXPECT_EQ(State(f), "节点 1 current 1 of 3: Node New Del << >> Rec list");
  EXPECT_EQ(f.NewNode_Com->Caption(), "增加");
  EXPECT_EQ(f.DelNode_Com->Caption(), "删除");

  // Esc on a panel button, and in the number list (which redraws).
  f.NodeN_Com->SetFocus();
  QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(f.Node_Frame->Visible());
  f.Node_Com->Press();
  f.Main_Pic->ClearDrawLog();
  TypeIn(f, *f.NodeNum_Combo, " 1", Qt::Key_Escape);
  EXPECT_FALSE(f.Node_Frame->Visible());
  EXPECT_EQ(f.Node_Com->Caption(), "节点数据");
  EXPECT_TRUE(Redrawn(f));
}

TEST_F(NodePanelTest, EscOnTheForm) {
  Stiff_Frame& f = Open();
  int esc = 27;
  // A node being added: back to browsing on node 1.
  f.NewNode_Com->Press();
  f.Form_KeyDown(esc, 0);
  EXPECT_TRUE(f.Node_Frame->Visible());
  EXPECT_EQ(State(f), "节点 1 current 1 of 3: Node New Del << >> Rec list");
  EXPECT_EQ(f.NewNode_Com->Caption(), "增加");
  // The table first, then the panel.
  f.NodeRec_Frame->SetVisible(true);
  f.Form_KeyDown(esc, 0);
  EXPECT_FALSE(f.NodeRec_Frame->Visible());
  EXPECT_TRUE(f.Node_Frame->Visible());
  f.Form_KeyDown(esc, 0);
  EXPECT_FALSE(f.Node_Frame->Visible());
  EXPECT_EQ(f.Node_Com->Caption(), "节点数据");
  EXPECT_TRUE(f.Cal_Com->Enabled());
}

TEST_F(NodePanelTest, TheNodeTableFollowsThePanel) {
  Stiff_Frame& f = Open();
  const int U = f.U;
  const auto printed = [&](const std::string& text) {
    for (const auto& c : f.Tables->NodeRecPic->draw_log)
      if (c.kind == platform::DrawKind::Print && c.text.toStdString() == text) return true;
    return false;
  };
  f.NodeRec_Com->Press();
  ASSERT_TRUE(f.NodeRec_Frame->Visible());
  // Enter in X, Y, support, angle and Fy redraws the table; M and Fx do not.
  Type(f, *f.XNode_Text, "777", Qt::Key_Return);
  EXPECT_TRUE(printed(" 777"));
  Type(f, *f.XForce_Text, "-8", Qt::Key_Return);
  EXPECT_FALSE(printed("-8"));
  Type(f, *f.YForce_Text, "4", Qt::Key_Return);
  EXPECT_TRUE(printed("-8"));
  // A press on row 3 shows node 3 in the panel; the step buttons stay.
  const QPoint row3(static_cast<int>(3 * U / 15), static_cast<int>((U + 3.5 * 2 * U) / 15));
  QTest::mouseClick(f.Tables->NodeRecPic, Qt::LeftButton, {}, row3);
  EXPECT_EQ(State(f), "节点 3 current 3 of 3: Node New Del << >> Rec list");
  EXPECT_EQ(f.XNode_Text->Text(), " 3000");
  // Esc on the table button: the table, then the panel.
  f.NodeRec_Com->SetFocus();
  QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(f.NodeRec_Frame->Visible());
  EXPECT_TRUE(f.Node_Frame->Visible());
  QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(f.Node_Frame->Visible());
  // While a node is being added the table button is off and a press picks nothing.
  f.Node_Com->Press();
  f.NodeRec_Com->Press();
  f.NewNode_Com->Press();
  EXPECT_FALSE(f.NodeRec_Com->Enabled());
  QTest::mouseClick(f.Tables->NodeRecPic, Qt::LeftButton, {}, row3);
  EXPECT_EQ(Model.CurrentNode, 4);
  EXPECT_EQ(f.Cur_Node_Label->Caption(), "新节点");
}

// After a calculation the node table shows node 2's displacements; a change
// that drops the results redraws it without them at once, whatever box or
// list made the change.
TEST_F(NodePanelTest, TheNodeTableDropsTheResultsWithTheFrame) {
  struct Case {
    const char* what;
    std::function<void(Stiff_Frame&)> change;
    const char* support;  // node 2's support cell after it
  };
  const Case cases[] = {
      {"M with Enter", [](Stiff_Frame& f) { Type(f, *f.Moment_Text, "20", Qt::Key_Return); }, "无"},
      {"Fx with Enter", [](Stiff_Frame& f) { Type(f, *f.XForce_Text, "5", Qt::Key_Return); }, "无"},
      {"a support chosen with the mouse", [](Stiff_Frame& f) { f.Fix_Combo->SetListIndex(1); }, "固定铰支端"},
  };
  Stiff_Frame& f = Editor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (f.Node_Frame->Visible()) f.Node_Com->Press();
    f.Cal_Com->Press();
    ASSERT_EQ(Model.ResultsReady, -1);
    f.Node_Com->Press();
    f.NodeRec_Com->Press();
    f.NodeN_Com->Press();
    // The texts of the table's last drawing.
    const auto texts = [&] {
      std::vector<std::string> out;
      for (const auto& d : f.Tables->NodeRecPic->draw_log) {
        if (d.kind == platform::DrawKind::Cls) out.clear();
        if (d.kind == platform::DrawKind::Print) out.push_back(d.text.toStdString());
      }
      return out;
    };
    const std::string ux = FormatNumber(Model.nodes[2].ux, 3);
    ASSERT_EQ(texts().size(), 8u * 4);
    ASSERT_EQ(texts()[2 * 8 + 6], ux);
    c.change(f);
    EXPECT_EQ(Model.ResultsReady, 0);
    const std::vector<std::string> now = texts();
    ASSERT_EQ(now.size(), 6u * 4);
    EXPECT_EQ(std::find(now.begin(), now.end(), "位移x"), now.end());
    EXPECT_EQ(std::find(now.begin(), now.end(), ux), now.end());
    EXPECT_EQ(now[2 * 6 + 3], c.support);
  }
}

// ExampleFrame with node 1 moved to (-3000, 3000): a fixed-fixed beam 6 m
// long, 10 kN up at 1.5 m and 50 kN up at 3 m. By hand the end moments are
// 45.94 and 40.31 kN·m.
TEST_F(NodePanelTest, ExampleMovedIntoABeamThroughKR403) {
  Stiff_Frame& f = Open();
  Type(f, *f.XNode_Text, "-3000", Qt::Key_Return);
  Type(f, *f.YNode_Text, "3000", Qt::Key_Return);
  f.Node_Com->Press();
  services.boxes.clear();
  f.Cal_Com->Press();
  ASSERT_EQ(services.LastPrompt(), "计算完毕!");
  std::ifstream in("kr403.dat");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 6u);
  // Lines 5 and 6: the members' angles and lengths (m).
  EXPECT_EQ(lines[4], "0,3\r");
  EXPECT_EQ(lines[5], "0,3\r");
  EXPECT_EQ(Model.members[1].angle, 0);
  EXPECT_EQ(Model.members[2].angle, 0);
  EXPECT_NEAR(Model.members[1].M1, -45.9, 0.05);
  EXPECT_NEAR(Model.members[1].M2, -39.4, 0.05);
  EXPECT_NEAR(Model.members[2].M1, 39.4, 0.05);
  EXPECT_NEAR(Model.members[2].M2, 40.3, 0.05);
  EXPECT_NEAR(Model.nodes[2].uy, 2.75, 0.005);
}

}  // namespace
}  // namespace frame
