// The member panel: its states, browsing, the size boxes by section type, the
// node numbers with the end order, new members and their checks, deletions
// with their loads, Esc, and a frame renumbered in the panel calculated
// through KR403.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <QFontMetrics>
#include <QTest>

#include "platform/qt/services.h"
#include "platform/qt/units.h"
#include "topics/frame/frame_edit.h"
#include "topics/frame/record_tables.h"
#include "topics/frame/test_support.h"

namespace frame {
namespace {

using platform::CommandButton;

class MemberPanelTest : public testing::FrameFormTest {
 protected:
  Stiff_Frame& Open() {
    Stiff_Frame& f = Editor();
    f.Pole_Com->Press();
    return f;
  }
  // The panel's label, record and enabled buttons as a line.
  static std::string State(const Stiff_Frame& f) {
    std::string s = f.Cur_Pole_label->Caption() + " current " + std::to_string(Model.CurrentMember) + " of " +
                    std::to_string(Model.MemberCount) + ":";
    s += EnabledOf({{"Pole", f.Pole_Com},
                    {"New", f.NewPole_Com},
                    {"Del", f.DelPole_Com},
                    {"<<", f.PoleP_Com},
                    {">>", f.PoleN_Com},
                    {"Rec", f.PoleRec_Com}});
    return s;
  }
  static std::pair<int, int> Ends(int i) { return {Model.members[i].node1, Model.members[i].node2}; }
  // Four nodes at the corners of a 3 m square, counted from the lower left
  // anticlockwise, and no member.
  static void Square() {
    Model.NodeCount = 4;
    const double xy[][2] = {{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}};
    for (int j = 1; j <= 4; ++j) {
      Model.nodes[j] = FrameNode{};
      Model.nodes[j].X = xy[j - 1][0];
      Model.nodes[j].Y = xy[j - 1][1];
    }
    Model.MemberCount = 0;
    Model.LoadCount = 0;
  }
};

TEST_F(MemberPanelTest, TheLengthShowsToAHundredthOfAMillimetre) {
  struct Case {
    double x, y;  // node 3, the end of member 2 from (0, 3000)
    const char* shown;
  };
  const Case cases[] = {
      {3000, 3000, "长度L=3000mm"},
      {3000, 6000, "长度L=4242.64mm"},     // 4242.64068711928 at 45°
      {5000, 5000, "长度L=5385.16mm"},     // 5385.1648071345, a gable's rafter
      {1, 3000.5, "长度L=1.12mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Stiff_Frame& f = Open();
    f.Pole_Com->Press();
    Model.nodes[3].X = c.x, Model.nodes[3].Y = c.y;
    f.FrameDraw();
    f.Pole_Com->Press();
    f.PoleN_Com->Press();
    EXPECT_EQ(f.PoleLen_Label->Caption(), c.shown);
    platform::testing::UnloadAll();
  }
}

TEST_F(MemberPanelTest, OpensUnderItsButtonOnMember1) {
  Stiff_Frame& f = Open();
  const int U = f.U;
  EXPECT_EQ(f.Pole_Com->Caption(), "确定");
  ASSERT_TRUE(f.Pole_Frame->Visible());
  EXPECT_EQ(f.Pole_Frame->Left(), f.Pole_Com->Left());
  EXPECT_EQ(f.Pole_Frame->Top(), f.Pole_Com->Top() + f.Pole_Com->Height());
  EXPECT_EQ(f.Pole_Com->Top(), 21 * U);
  EXPECT_EQ(f.Cal_Com->Top(), 21 * U + f.Pole_Com->Height() + f.Pole_Frame->Height() + 2 * U);
  for (auto* b : {f.Sec_Com, f.Mat_Com, f.Node_Com, f.Load_Com, f.Cal_Com}) EXPECT_FALSE(b->Enabled());
  EXPECT_EQ(State(f), "杆件 1 current 1 of 2: Pole New Del << >> Rec");
  EXPECT_EQ(f.Cur_Pole_label->ForeColor(), platform::RGB(0, 0, 255));
  EXPECT_EQ(f.PoleLen_Label->Caption(), "长度L=3000mm");
  EXPECT_EQ(f.H_Label1->Caption(), "高度H=");
  EXPECT_EQ(f.H_Text->Text(), " 40");
  EXPECT_EQ(f.W_Text->Text(), " 20");
  EXPECT_TRUE(f.W_Text->Visible());
  EXPECT_EQ(f.Node1_Text->Text(), " 1");
  EXPECT_EQ(f.Node2_Text->Text(), " 2");
  int lit = 0;
  for (const auto& c : f.Main_Pic->draw_log)
    lit += c.kind == platform::DrawKind::Line && c.color == platform::RGB(255, 255, 0);
  EXPECT_EQ(lit, 1);
  QTest::qWait(20);
  ASSERT_TRUE(platform::testing::SavePng(f, QString::fromStdString(PicturePath("dvq10_member_panel.png"))));

  // 确定 closes it and hides the member table with it.
  f.PoleRec_Frame->SetVisible(true);
  f.Pole_Com->Press();
  EXPECT_FALSE(f.Pole_Frame->Visible());
  EXPECT_FALSE(f.PoleRec_Frame->Visible());
  EXPECT_EQ(f.Pole_Com->Caption(), "杆件数据");
  EXPECT_TRUE(f.Cal_Com->Enabled());
}

// A size row reads caption, box, unit from left to right: the caption's text,
// as far as its font advances it, ends before the box, and the box before
// its unit, for either section.
TEST_F(MemberPanelTest, SizeRowsKeepCaptionBoxAndUnitApart) {
  Stiff_Frame& f = Editor();
  struct Row {
    platform::Label* Stiff_Frame::*caption;
    platform::TextBox* Stiff_Frame::*box;
    platform::Label* Stiff_Frame::*unit;
  };
  const Row rows[] = {{&Stiff_Frame::H_Label1, &Stiff_Frame::H_Text, &Stiff_Frame::H_Label2},
                      {&Stiff_Frame::W_Label1, &Stiff_Frame::W_Text, &Stiff_Frame::W_Label2}};
  for (const std::int16_t section : {1, 2}) {
    Model.FrameSectionType = section;
    f.Pole_Com->Press();
    for (const Row& r : rows) {
      const platform::Label& caption = *(f.*r.caption);
      const platform::TextBox& box = *(f.*r.box);
      if (!box.Visible()) continue;
      SCOPED_TRACE(caption.Caption());
      const QString text = QString::fromStdString(caption.Caption());
      const double advance = platform::PixelsToTwips(QFontMetrics(caption.font()).horizontalAdvance(text));
      EXPECT_LE(caption.Left() + advance, box.Left());
      EXPECT_LE(box.Left() + box.Width(), (f.*r.unit)->Left());
    }
    f.Pole_Com->Press();
  }
}

TEST_F(MemberPanelTest, StepButtonsAndACircleSection) {
  Stiff_Frame& f = Open();
  f.PoleP_Com->Press();
  EXPECT_EQ(State(f), "杆件 1 current 1 of 2: Pole New Del >> Rec");
  f.Main_Pic->ClearDrawLog();
  f.PoleN_Com->Press();
  EXPECT_TRUE(Redrawn(f));
  EXPECT_EQ(State(f), "杆件 2 current 2 of 2: Pole New Del << Rec");
  EXPECT_EQ(f.PoleLen_Label->Caption(), "长度L=3000mm");
  EXPECT_EQ(f.Node1_Text->Text(), " 2");
  f.PoleP_Com->Press();
  EXPECT_EQ(State(f), "杆件 1 current 1 of 2: Pole New Del >> Rec");

  // A circle: the one box is the diameter, the width goes.
  f.Pole_Com->Press();
  Model.FrameSectionType = 2;
  Model.members[2].D = 55;
  Model.nodes[3].X = 4000;
  f.FrameDraw();
  f.Pole_Com->Press();
  f.PoleN_Com->Press();
  EXPECT_EQ(f.H_Label1->Caption(), "直径D=");
  EXPECT_EQ(f.H_Text->Text(), " 55");
  EXPECT_EQ(f.PoleLen_Label->Caption(), "长度L=4000mm");
  EXPECT_FALSE(f.W_Text->Visible());
  EXPECT_FALSE(f.W_Label1->Visible());
  Type(f, *f.H_Text, "60", Qt::Key_Return);
  EXPECT_EQ(Model.members[2].D, 60);
  EXPECT_EQ(Model.members[2].H, 40);
  EXPECT_TRUE(f.Node1_Text->HasFocus());
  // Back to a rectangle: a new member shows the width box again.
  f.Pole_Com->Press();
  Model.FrameSectionType = 1;
  f.Pole_Com->Press();
  f.NewPole_Com->Press();
  EXPECT_EQ(f.H_Label1->Caption(), "高度H=");
  EXPECT_TRUE(f.W_Text->Visible());
  EXPECT_TRUE(f.W_Text->Enabled());
  EXPECT_EQ(f.Cur_Pole_label->Caption(), "新杆件数据");
  EXPECT_EQ(f.Cur_Pole_label->ForeColor(), platform::RGB(255, 0, 0));
}

TEST_F(MemberPanelTest, BoxesStoreOnEnter) {
  Stiff_Frame& f = Open();
  f.Main_Pic->ClearDrawLog();
  Type(f, *f.H_Text, "50", Qt::Key_Return);
  EXPECT_EQ(Model.members[1].H, 50);
  EXPECT_TRUE(f.W_Text->HasFocus());
  Type(f, *f.W_Text, "-5", Qt::Key_Return);  // not checked while browsing
  EXPECT_EQ(Model.members[1].W, -5);
  EXPECT_TRUE(f.Node1_Text->HasFocus());
  Type(f, *f.Node1_Text, "2.5", Qt::Key_Return);  // rounded, halves to even
  EXPECT_EQ(Model.members[1].node1, 2);
  EXPECT_TRUE(f.Node2_Text->HasFocus());
  EXPECT_FALSE(Redrawn(f));
  Type(f, *f.Node2_Text, "3", Qt::Key_Return);
  EXPECT_EQ(Ends(1), std::make_pair(2, 3));
  EXPECT_TRUE(Redrawn(f));
  // Ends outside the node list, or past 16 bits, are refused and not stored.
  for (const char* text : {"0", "4", "-1", "40000", "1e400", ""}) {
    SCOPED_TRACE(text);
    services.boxes.clear();
    Type(f, *f.Node1_Text, text, Qt::Key_Return);
    Type(f, *f.Node2_Text, text, Qt::Key_Return);
    ASSERT_EQ(services.boxes.size(), 2u);
    EXPECT_EQ(services.boxes[0].prompt, "杆件节点号有误");
    EXPECT_EQ(services.boxes[1].prompt, "杆件节点号有误");
    EXPECT_EQ(Ends(1), std::make_pair(2, 3));
    EXPECT_TRUE(f.Node2_Text->HasFocus());
  }
  EXPECT_EQ(Model.MemberCount, 2);
}

TEST_F(MemberPanelTest, EndOrderOnEnterInNode2) {
  Stiff_Frame& f = Editor();
  Square();
  Model.NodeCount = 6;
  Model.nodes[5].X = 1000, Model.nodes[5].Y = 6000;  // high above
  Model.nodes[6].X = -2000, Model.nodes[6].Y = 6000;  // up and to the left
  Model.MemberCount = 1;
  Model.members[1] = FrameMember{};
  f.Pole_Com->Press();
  struct Case {
    const char* what;
    int typed1, typed2;
    int node1, node2;
  };
  const Case cases[] = {
      {"higher first: turned", 5, 2, 2, 5},
      {"level, right to left: turned", 2, 1, 1, 2},
      {"level, left to right: kept", 1, 2, 1, 2},
      {"vertical, top down: turned", 3, 2, 2, 3},
      {"lower-right to upper-left: turned", 2, 6, 6, 2},
      {"upper-left to lower-right: turned, lower-right first", 6, 2, 2, 6},
      {"rising to the right: kept", 1, 3, 1, 3},
      {"the same node: kept", 4, 4, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Type(f, *f.Node1_Text, std::to_string(c.typed1), Qt::Key_Return);
    Type(f, *f.Node2_Text, std::to_string(c.typed2), Qt::Key_Return);
    EXPECT_EQ(Ends(1), std::make_pair(c.node1, c.node2));
    // The boxes keep the typed order.
    EXPECT_EQ(f.Node1_Text->Text(), std::to_string(c.typed1));
    EXPECT_EQ(f.Node2_Text->Text(), std::to_string(c.typed2));
  }
  // A second Enter in node 2 stores the typed node 2 again beside the turned node 1.
  Type(f, *f.Node1_Text, "5", Qt::Key_Return);
  Type(f, *f.Node2_Text, "2", Qt::Key_Return);
  ASSERT_EQ(Ends(1), std::make_pair(2, 5));
  Type(f, *f.Node2_Text, "2", Qt::Key_Return);
  EXPECT_EQ(Ends(1), std::make_pair(2, 2));
}

TEST_F(MemberPanelTest, NewMemberByEnterAndByButton) {
  Stiff_Frame& f = Editor();
  Square();
  f.Pole_Com->Press();
  // No member: red "还没有输入杆件数据"; ">>" only disables itself.
  EXPECT_EQ(State(f), "还没有输入杆件数据 current 0 of 0: Pole New Del << >> Rec");
  EXPECT_EQ(f.Cur_Pole_label->ForeColor(), platform::RGB(255, 0, 0));
  EXPECT_EQ(f.H_Text->Text(), "");
  f.PoleP_Com->Press();
  EXPECT_EQ(State(f), "还没有输入杆件数据 current 0 of 0: Pole New Del << >> Rec");
  f.PoleN_Com->Press();
  EXPECT_EQ(State(f), "还没有输入杆件数据 current 0 of 0: Pole New Del << Rec");

  f.NewPole_Com->Press();
  EXPECT_EQ(State(f), "新杆件数据 current 1 of 0: New Del Rec");
  EXPECT_EQ(f.NewPole_Com->Caption(), "确定");
  EXPECT_EQ(f.DelPole_Com->Caption(), "取消");
  // Entered node 2 (higher) to node 1: stored 1 -> 2 and committed.
  Type(f, *f.H_Text, "40", Qt::Key_Return);
  Type(f, *f.W_Text, "20", Qt::Key_Return);
  Type(f, *f.Node1_Text, "4", Qt::Key_Return);
  Type(f, *f.Node2_Text, "1", Qt::Key_Return);
  EXPECT_EQ(State(f), "杆件 1 current 1 of 1: Pole New Del << >> Rec");
  EXPECT_EQ(Ends(1), std::make_pair(1, 4));
  EXPECT_EQ(Model.members[1].H, 40);
  EXPECT_EQ(Model.members[1].L, 3000);

  // The button: the boxes as typed, cut down, in the typed order.
  f.NewPole_Com->Press();
  f.H_Text->SetText("30");
  f.W_Text->SetText("10");
  f.Node1_Text->SetText("3.9");
  f.Node2_Text->SetText("2");
  f.NewPole_Com->Press();
  EXPECT_EQ(State(f), "杆件 1 current 1 of 2: Pole New Del << >> Rec");
  EXPECT_EQ(Ends(2), std::make_pair(3, 2));
  EXPECT_EQ(Model.members[2].H, 30);
  EXPECT_EQ(Model.members[2].W, 10);
  EXPECT_EQ(Model.members[2].D, 30);

  // 取消: nothing added.
  f.NewPole_Com->Press();
  Type(f, *f.Node1_Text, "1", Qt::Key_Return);
  f.DelPole_Com->Press();
  EXPECT_EQ(State(f), "杆件 1 current 1 of 2: Pole New Del << >> Rec");
  EXPECT_EQ(Model.members[3].node1, 1);
}

TEST_F(MemberPanelTest, ChecksOfANewMember) {
  Stiff_Frame& f = Editor();
  Square();
  Model.MemberCount = 1;
  Model.members[1] = FrameMember{};
  Model.members[1].node1 = 2, Model.members[1].node2 = 1;
  f.Pole_Com->Press();
  struct Case {
    const char* what;
    double section;
    const char *h, *w, *n1, *n2;
    std::vector<std::string> messages;
    bool added;
  };
  const Case cases[] = {
      {"empty ends: two messages", 1, "1", "1", "", "", {"杆件节点号有误", "杆件节点号有误"}, false},
      {"end past the list", 1, "1", "1", "1", "5", {"杆件节点号有误"}, false},
      {"end past 16 bits", 1, "1", "1", "99999", "2", {"杆件节点号有误"}, false},
      {"a node to itself", 1, "1", "1", "3", "3", {"杆件节点号有误"}, false},
      {"negative height", 1, "-1", "1", "3", "4", {"杆件截面数据有误"}, false},
      {"negative diameter", 2, "-1", "", "3", "4", {"杆件截面数据有误"}, false},
      {"no section type: no size checked", 0, "-1", "-1", "3", "4", {}, true},
      {"H = W = 0 passes", 1, "0", "0", "2", "3", {}, true},
      {"over member 1, the other way round: warned, added", 1, "1", "1", "1", "2",
       {"新杆件节点与杆件1重合"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model.FrameSectionType = c.section;
    const int count = Model.MemberCount;
    if (f.NewPole_Com->Caption() == "增加") f.NewPole_Com->Press();
    f.H_Text->SetText(c.h);
    f.W_Text->SetText(c.w);
    f.Node1_Text->SetText(c.n1);
    f.Node2_Text->SetText(c.n2);
    services.boxes.clear();
    f.NewPole_Com->Press();
    std::vector<std::string> shown;
    for (const auto& b : services.boxes) shown.push_back(b.prompt);
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(Model.MemberCount, count + (c.added ? 1 : 0));
    EXPECT_EQ(f.NewPole_Com->Caption(), c.added ? "增加" : "确定");
  }
  // The same checks after Enter in node 2.
  f.NewPole_Com->Press();
  services.boxes.clear();
  Type(f, *f.Node2_Text, "3", Qt::Key_Return);
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "杆件节点号有误");
  EXPECT_EQ(f.NewPole_Com->Caption(), "确定");
  Type(f, *f.Node1_Text, "4", Qt::Key_Return);
  Type(f, *f.Node2_Text, "3", Qt::Key_Return);
  EXPECT_EQ(Ends(Model.MemberCount), std::make_pair(4, 3));
  EXPECT_EQ(f.NewPole_Com->Caption(), "增加");
}

TEST_F(MemberPanelTest, FiftyMembersAtMost) {
  Stiff_Frame& f = Editor();
  Model.MemberCount = 50;
  for (int i = 3; i <= 50; ++i) Model.members[i] = Model.members[2];
  f.Pole_Com->Press();
  services.boxes.clear();
  f.NewPole_Com->Press();
  EXPECT_EQ(services.LastPrompt(), "杆件数已达上限");
  EXPECT_EQ(f.NewPole_Com->Caption(), "增加");
  EXPECT_EQ(Model.CurrentMember, 1);
}

TEST_F(MemberPanelTest, DeletionTakesTheMembersLoads) {
  Stiff_Frame& f = Editor();
  Square();
  const int ends[][2] = {{1, 4}, {4, 3}, {2, 3}};
  Model.MemberCount = 3;
  for (int i = 1; i <= 3; ++i) {
    Model.members[i] = FrameMember{};
    Model.members[i].node1 = static_cast<std::int16_t>(ends[i - 1][0]);
    Model.members[i].node2 = static_cast<std::int16_t>(ends[i - 1][1]);
  }
  Model.LoadCount = 3;
  Model.loads[1] = {3, kConcentrated, 5, 1000, 0, 1};
  Model.loads[2] = {2, kDistributed, 2, 0, 3000, 1};
  Model.loads[3] = {3, kAxial, 1, 500, 0, 1};
  f.Pole_Com->Press();
  f.PoleN_Com->Press();  // member 2
  // Cancel: nothing; the buttons come back.
  services.answers = {platform::vbCancel};
  f.DelPole_Com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "确定删除此杆件吗？");
  EXPECT_EQ(services.boxes[0].buttons, platform::vbOKCancel);
  EXPECT_EQ(Model.MemberCount, 3);
  EXPECT_EQ(State(f), "杆件 2 current 2 of 3: Pole New Del << >> Rec");
  // OK: member 2 and its load go; the loads of member 3 follow it down.
  services.answers = {platform::vbOK};
  f.DelPole_Com->Press();
  EXPECT_EQ(State(f), "杆件 1 current 1 of 2: Pole New Del << >> Rec");
  EXPECT_EQ(Ends(2), std::make_pair(2, 3));
  ASSERT_EQ(Model.LoadCount, 2);
  EXPECT_EQ(Model.loads[1].member, 2);
  EXPECT_EQ(Model.loads[1].LoadKind, kConcentrated);
  EXPECT_EQ(Model.loads[2].member, 2);
  EXPECT_EQ(Model.loads[2].LoadKind, kAxial);
  // The last member of 2 while it is current: 1 is shown.
  f.PoleN_Com->Press();
  f.DelPole_Com->Press();
  EXPECT_EQ(State(f), "杆件 1 current 1 of 1: Pole New Del << >> Rec");
  EXPECT_EQ(Model.LoadCount, 0);
  // The only member: none left; a new one then stays through later deletions.
  f.DelPole_Com->Press();
  EXPECT_EQ(State(f), "还没有输入杆件数据 current 0 of 0: Pole New Del << >> Rec");
  for (const char* n2 : {"2", "4"}) {
    f.NewPole_Com->Press();
    Type(f, *f.Node1_Text, "1", Qt::Key_Return);
    Type(f, *f.Node2_Text, n2, Qt::Key_Return);
  }
  ASSERT_EQ(Model.MemberCount, 2);
  f.DelPole_Com->Press();
  EXPECT_EQ(Model.MemberCount, 1);
  EXPECT_EQ(Ends(1), std::make_pair(1, 4));
}

TEST_F(MemberPanelTest, Esc) {
  Stiff_Frame& f = Open();
  // A box: the table first, then the panel; each redraws.
  f.PoleRec_Frame->SetVisible(true);
  f.Main_Pic->ClearDrawLog();
  Type(f, *f.W_Text, "1", Qt::Key_Escape);
  EXPECT_FALSE(f.PoleRec_Frame->Visible());
  EXPECT_TRUE(f.Pole_Frame->Visible());
  EXPECT_TRUE(Redrawn(f));
  Type(f, *f.W_Text, "1", Qt::Key_Escape);
  EXPECT_FALSE(f.Pole_Frame->Visible());
  EXPECT_EQ(f.Pole_Com->Caption(), "杆件数据");
  EXPECT_EQ(Model.members[1].W, 20);
  EXPECT_TRUE(f.Node_Com->Enabled());
  // In new-member mode: closed, nothing added; the next opening browses member 1.
  f.Pole_Com->Press();
  f.NewPole_Com->Press();
  Type(f, *f.Node1_Text, "1", Qt::Key_Escape);
  EXPECT_FALSE(f.Pole_Frame->Visible());
  EXPECT_EQ(Model.MemberCount, 2);
  f.Pole_Com->Press();
  EXPECT_EQ(State(f), "杆件 1 current 1 of 2: Pole New Del << >> Rec");
  EXPECT_EQ(f.NewPole_Com->Caption(), "增加");
  // A panel button: the table first, then the panel, without a redraw.
  f.PoleRec_Frame->SetVisible(true);
  f.PoleN_Com->SetFocus();
  QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(f.PoleRec_Frame->Visible());
  EXPECT_TRUE(f.Pole_Frame->Visible());
  f.Main_Pic->ClearDrawLog();
  f.PoleN_Com->SetFocus();
  QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(f.Pole_Frame->Visible());
  EXPECT_FALSE(Redrawn(f));

  // On the form: a member being added goes back to browsing on member 1.
  int esc = 27;
  f.Pole_Com->Press();
  f.NewPole_Com->Press();
  f.Form_KeyDown(esc, 0);
  EXPECT_TRUE(f.Pole_Frame->Visible());
  EXPECT_EQ(State(f), "杆件 1 current 1 of 2: Pole New Del << >> Rec");
  EXPECT_EQ(f.NewPole_Com->Caption(), "增加");
  EXPECT_EQ(f.DelPole_Com->Caption(), "删除");
  f.PoleRec_Frame->SetVisible(true);
  f.Form_KeyDown(esc, 0);
  EXPECT_FALSE(f.PoleRec_Frame->Visible());
  EXPECT_TRUE(f.Pole_Frame->Visible());
  f.Form_KeyDown(esc, 0);
  EXPECT_FALSE(f.Pole_Frame->Visible());
  EXPECT_TRUE(f.Cal_Com->Enabled());
}

TEST_F(MemberPanelTest, StoresDropTheResultsTypingANewMemberDoesNot) {
  Stiff_Frame& f = Editor();
  f.Cal_Com->Press();
  ASSERT_TRUE(f.Moment_Com->Visible());
  f.Pole_Com->Press();
  f.NewPole_Com->Press();
  Type(f, *f.H_Text, "-41", Qt::Key_Return);
  Type(f, *f.Node1_Text, "3", Qt::Key_Return);
  Type(f, *f.Node2_Text, "1", Qt::Key_Return);  // turned, then refused: still no member
  ASSERT_EQ(services.LastPrompt(), "杆件截面数据有误");
  f.DelPole_Com->Press();
  EXPECT_EQ(Model.ResultsReady, -1);
  EXPECT_TRUE(f.Moment_Com->Visible());
  Type(f, *f.H_Text, "40", Qt::Key_Return);  // member 1's own value
  EXPECT_EQ(Model.ResultsReady, -1);
  Type(f, *f.H_Text, "41", Qt::Key_Return);
  EXPECT_EQ(Model.ResultsReady, 0);
  EXPECT_FALSE(f.Moment_Com->Visible());
}

TEST_F(MemberPanelTest, TheMemberTableFollowsThePanel) {
  Stiff_Frame& f = Open();
  const int U = f.U;
  f.PoleRec_Com->Press();
  ASSERT_TRUE(f.PoleRec_Frame->Visible());
  // A press on row 2 shows member 2 in the panel.
  const QPoint row2(static_cast<int>(3 * U / 15), static_cast<int>((U + 2.5 * 2 * U) / 15));
  QTest::mouseClick(f.Tables->PoleRecPic, Qt::LeftButton, {}, row2);
  EXPECT_EQ(Model.CurrentMember, 2);
  EXPECT_EQ(f.Cur_Pole_label->Caption(), "杆件 2");
  EXPECT_EQ(f.Node1_Text->Text(), " 2");
  // Adding: the table stays usable but a press picks nothing.
  f.NewPole_Com->Press();
  EXPECT_TRUE(f.PoleRec_Com->Enabled());
  QTest::mouseClick(f.Tables->PoleRecPic, Qt::LeftButton, {}, row2);
  EXPECT_EQ(Model.CurrentMember, 3);
  EXPECT_EQ(f.Cur_Pole_label->Caption(), "新杆件数据");
  // Esc on the table button: the table, then the panel.
  f.PoleRec_Com->SetFocus();
  QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(f.PoleRec_Frame->Visible());
  EXPECT_TRUE(f.Pole_Frame->Visible());
  QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(f.Pole_Frame->Visible());
  EXPECT_EQ(Model.MemberCount, 2);
}

// ExampleFrame taken apart and a new frame built in the panels: a beam
// fixed at both ends, 4 m, 10 kN down at its middle node. By hand the end
// and middle moments are PL/8 = 5 kN·m and the middle deflection
// PL³/192EI = 0.148 m.
TEST_F(MemberPanelTest, AFrameBuiltInThePanelsCalculates) {
  Stiff_Frame& f = Editor();
  TakeExampleApart(f);
  ASSERT_EQ(Model.MemberCount, 0);
  ASSERT_EQ(Model.LoadCount, 0);
  ASSERT_EQ(Model.NodeCount, 0);

  struct NodeRow {
    const char *x, *support, *angle, *fy;
  };
  const NodeRow nodes[] = {{"0", "固定端", "0", "0"}, {"2000", "无", "", "-10"}, {"4000", "固定端", "180", "0"}};
  for (const NodeRow& n : nodes) {
    f.NewNode_Com->Press();
    Type(f, *f.XNode_Text, n.x, Qt::Key_Return);
    Type(f, *f.YNode_Text, "0", Qt::Key_Return);
    TypeIn(f, *f.Fix_Combo, n.support, Qt::Key_Return);
    TypeIn(f, *f.Angle_Combo, n.angle, Qt::Key_Return);
    Type(f, *f.XForce_Text, "0", Qt::Key_Return);
    Type(f, *f.YForce_Text, n.fy, Qt::Key_Return);
  }
  f.Node_Com->Press();
  ASSERT_EQ(Model.NodeCount, 3);
  EXPECT_EQ(Model.nodes[3].SupportKind, kFixedEnd);
  EXPECT_EQ(Model.nodes[2].Fy, -10);

  f.Pole_Com->Press();
  for (const char* ends : {"12", "32"}) {
    f.NewPole_Com->Press();
    Type(f, *f.H_Text, "40", Qt::Key_Return);
    Type(f, *f.W_Text, "20", Qt::Key_Return);
    Type(f, *f.Node1_Text, std::string(1, ends[0]), Qt::Key_Return);
    Type(f, *f.Node2_Text, std::string(1, ends[1]), Qt::Key_Return);
  }
  f.Pole_Com->Press();
  ASSERT_EQ(Model.MemberCount, 2);
  EXPECT_EQ(Ends(2), std::make_pair(2, 3));

  services.boxes.clear();
  f.Cal_Com->Press();
  ASSERT_EQ(services.LastPrompt(), "计算完毕!");
  EXPECT_NEAR(std::fabs(Model.members[1].M1), 5, 1e-3);
  EXPECT_NEAR(std::fabs(Model.members[1].M2), 5, 1e-3);
  EXPECT_NEAR(Model.members[1].M2, -Model.members[2].M1, 1e-6);  // the middle node is in balance
  EXPECT_NEAR(Model.members[1].M1, -Model.members[2].M2, 1e-6);  // symmetric
  EXPECT_NEAR(Model.nodes[2].uy, -0.148, 0.0005);
  EXPECT_NEAR(Model.nodes[2].ux, 0, 1e-9);
}

// ExampleFrame renumbered in the panel: member 1 = 2-3 (the beam, which keeps
// the load), member 2 = 1-2 (the column).
TEST_F(MemberPanelTest, ExampleRenumberedThroughKR403) {
  Stiff_Frame& f = Open();
  Type(f, *f.Node1_Text, "2", Qt::Key_Return);
  Type(f, *f.Node2_Text, "3", Qt::Key_Return);
  f.PoleN_Com->Press();
  Type(f, *f.Node1_Text, "1", Qt::Key_Return);
  Type(f, *f.Node2_Text, "2", Qt::Key_Return);
  EXPECT_EQ(Ends(1), std::make_pair(2, 3));
  EXPECT_EQ(Ends(2), std::make_pair(1, 2));
  EXPECT_EQ(Model.loads[1].member, 1);
  f.Pole_Com->Press();
  services.boxes.clear();
  f.Cal_Com->Press();
  ASSERT_EQ(services.LastPrompt(), "计算完毕!");
  EXPECT_NEAR(Model.members[1].M1, -1.87, 0.005);
  EXPECT_NEAR(Model.members[1].M2, 4.70, 0.005);
  EXPECT_NEAR(Model.members[2].M1, 0.934, 0.0005);
  EXPECT_NEAR(Model.members[2].M2, 1.87, 0.005);
  // On the tension side: the beam's tension is below at node 3, the side
  // away from its +y normal, so its station moment there is negative.
  EXPECT_LT(Model.MomentTable[1][100], 0);
  EXPECT_NEAR(Model.MomentTable[1][100], -4.70, 0.005);
  // The drawn ordinates (two per station, member by member): the beam's go
  // down at node 3 and up under the load at its middle.
  f.Main_Pic->ClearDrawLog();
  f.Moment_Com->Press();
  std::vector<platform::DrawCall> red;
  for (const auto& c : f.Main_Pic->draw_log)
    if (c.kind == platform::DrawKind::Line && c.color == platform::RGB(255, 0, 0) && c.pen.draw_width == 1)
      red.push_back(c);
  ASSERT_GE(red.size(), 402u);
  const std::vector<platform::DrawCall> diagram(red.end() - 402, red.end());
  EXPECT_GT(diagram[2 * 100].y2, diagram[2 * 100].y1 + 10);
  EXPECT_LT(diagram[2 * 50].y2, diagram[2 * 50].y1 - 10);
  QTest::qWait(20);
  ASSERT_TRUE(platform::testing::SavePng(f, QString::fromStdString(PicturePath("dvq10_renumbered_diagram.png"))));
}

}  // namespace
}  // namespace frame
