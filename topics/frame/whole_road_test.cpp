// The whole road through the editor: a portal frame entered in the node,
// member, material and load panels, checked in the three tables, calculated
// through KR403, its moment diagram drawn, saved, opened again and
// calculated again: the same kr403.dat and the same diagram.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <QTest>

#include "platform/qt/services.h"
#include "topics/frame/frame_calc.h"
#include "topics/frame/load_panel.h"
#include "topics/frame/record_tables.h"
#include "topics/frame/test_support.h"

namespace frame {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using testing::ReadAll;

class WholeRoadTest : public testing::FrameFormTest {
 protected:
  // The portal's nodes and members through their panels, after ExampleFrame
  // was taken apart; the modulus through the material panel.
  void EnterPortal(Stiff_Frame& f) {
    TakeExampleApart(f);
    ASSERT_EQ(Model.NodeCount, 0);
    ASSERT_EQ(Model.LoadCount, 0);
    services.boxes.clear();  // the questions of the deletions

    struct NodeRow {
      const char *x, *y, *support, *angle, *m, *fx;
    };
    const NodeRow nodes[] = {{"0", "0", "固定端", "90", "0", "0"},
                             {"0", "4000", "无", "", "5", "0"},
                             {"6000", "4000", "无", "", "0", "-12"},
                             {"6000", "0", "固定铰支座", "90", "0", "0"}};
    for (const NodeRow& n : nodes) {
      f.NewNode_Com->Press();
      Type(f, *f.XNode_Text, n.x, Qt::Key_Return);
      Type(f, *f.YNode_Text, n.y, Qt::Key_Return);
      TypeIn(f, *f.Fix_Combo, n.support, Qt::Key_Return);
      TypeIn(f, *f.Angle_Combo, n.angle, Qt::Key_Return);
      Type(f, *f.Moment_Text, n.m, Qt::Key_Return);
      Type(f, *f.XForce_Text, n.fx, Qt::Key_Return);
      Type(f, *f.YForce_Text, "0", Qt::Key_Return);
    }
    f.Node_Com->Press();
    ASSERT_EQ(Model.NodeCount, 4);

    f.Pole_Com->Press();
    const char* members[][3] = {{"1", "2", "250"}, {"2", "3", "300"}, {"4", "3", "250"}};
    for (const auto& row : members) {
      f.NewPole_Com->Press();
      Type(f, *f.H_Text, row[2], Qt::Key_Return);
      Type(f, *f.W_Text, "150", Qt::Key_Return);
      Type(f, *f.Node1_Text, row[0], Qt::Key_Return);
      Type(f, *f.Node2_Text, row[1], Qt::Key_Return);
    }
    f.Pole_Com->Press();
    ASSERT_EQ(Model.MemberCount, 3);

    f.Mat_Com->Press();
    Type(f, *f.E_Text, "206", Qt::Key_Return);
  }
  // A load through the panel, as the user types it.
  static void AddLoad(Stiff_Frame& f, const char* member, const char* kind, const char* value, const char* word,
                      const char* x1, const char* x2 = nullptr) {
    LoadPanel& p = *f.Loads;
    p.NewLoad_Com->Press();
    Type(f, *p.LoadPole_Text, member, Qt::Key_Return);
    for (int i = 0; i < p.Load_Combo->ListCount(); ++i)
      if (p.Load_Combo->List(i) == kind) p.Load_Combo->SetListIndex(i);
    if (p.Load_Combo->Text() != kind) p.Load_Combo->SetText(kind);
    Type(f, *p.ValLoad_Text, value, Qt::Key_Return);
    for (int i = 0; i < p.Load_Dir_Combo->ListCount(); ++i)
      if (p.Load_Dir_Combo->List(i) == word) p.Load_Dir_Combo->SetListIndex(i);
    Type(f, *p.X1Load_Text, x1, Qt::Key_Return);
    if (x2) Type(f, *p.X2Load_Text, x2, Qt::Key_Return);
    p.NewLoad_Com->Press();
  }
  // The picture as drawn: every line and text since it was last cleared.
  static std::vector<DrawCall> Diagram(const platform::PictureBox& pic) {
    size_t from = 0;
    for (size_t i = 0; i < pic.draw_log.size(); ++i)
      if (pic.draw_log[i].kind == DrawKind::Cls) from = i;
    std::vector<DrawCall> v;
    for (size_t i = from; i < pic.draw_log.size(); ++i) {
      const DrawCall& c = pic.draw_log[i];
      if (c.kind == DrawKind::Line || c.kind == DrawKind::Print) v.push_back(c);
    }
    return v;
  }
  static bool SameDrawing(const std::vector<DrawCall>& a, const std::vector<DrawCall>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].kind != b[i].kind || a[i].x1 != b[i].x1 || a[i].y1 != b[i].y1 || a[i].x2 != b[i].x2 ||
          a[i].y2 != b[i].y2 || a[i].color != b[i].color || a[i].text != b[i].text)
        return false;
    return true;
  }
};

TEST_F(WholeRoadTest, EnterCheckCalculateSaveReopen) {
  Stiff_Frame& f = Editor();
  EnterPortal(f);
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
  const FrameModel& m = Model;
  EXPECT_EQ(m.FrameModulus, 206);
  EXPECT_EQ(m.nodes[1].SupportKind, kFixedEnd);
  EXPECT_EQ(m.nodes[4].SupportKind, kPin);
  EXPECT_EQ(m.nodes[4].SupportAngle, 90);
  EXPECT_EQ(m.nodes[2].M, 5);
  EXPECT_EQ(m.nodes[3].Fx, -12);
  EXPECT_EQ(std::make_pair(m.members[3].node1, m.members[3].node2), (std::pair<std::int16_t, std::int16_t>{4, 3}));
  EXPECT_EQ(m.members[2].H, 300);

  // The loads through the panel: a uniform load down the beam, a point load
  // pushing the left column right, an axial load down the right column.
  f.Load_Com->Press();
  LoadPanel& p = *f.Loads;
  ASSERT_EQ(p.Cur_Load_label->Caption(), "刚架还未加载");
  AddLoad(f, "2", "均布力载荷", "10", "向下", "0", "6000");
  AddLoad(f, "1", "集中力载荷", "8", "向右", "2000");
  AddLoad(f, "3", "集中轴力载荷", "20", "向下", "1500");
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
  ASSERT_EQ(Model.LoadCount, 3);
  EXPECT_EQ(Model.loads[1], (MemberLoad{2, kDistributed, -10, 0, 6000, -1}));
  EXPECT_EQ(Model.loads[2].member, 1);
  EXPECT_EQ(Model.loads[2].value, -8);  // right of a rising member: against its +y normal
  EXPECT_EQ(Model.loads[2].x1, 2000);
  EXPECT_EQ(Model.loads[3].LoadKind, kAxial);
  EXPECT_EQ(Model.loads[3].value, -20);  // down a member from node 4 up to node 3

  // Checked in the tables; a press on a row shows that record in its panel.
  const int U = f.U;
  p.LoadRec_Com->Press();
  EXPECT_EQ(f.PoleRec_Frame->Height(), 4 * 3 * U + 3 * U);
  f.Load_Com->Press();
  f.Node_Com->Press();
  f.NodeRec_Com->Press();
  ASSERT_TRUE(f.NodeRec_Frame->Visible());
  EXPECT_EQ(f.NodeRec_Frame->Height(), 5 * 2 * U + 2 * U);
  QTest::mouseClick(f.Tables->NodeRecPic, Qt::LeftButton, {}, QPoint(3 * U / 15, (U + 3 * 2 * U + U) / 15));
  EXPECT_EQ(Model.CurrentNode, 3);
  EXPECT_EQ(f.XNode_Text->Text(), " 6000");
  f.NodeRec_Com->Press();
  f.Node_Com->Press();
  f.Pole_Com->Press();
  f.PoleRec_Com->Press();
  ASSERT_TRUE(f.PoleRec_Frame->Visible());
  EXPECT_EQ(f.PoleRec_Frame->Height(), 4 * 2 * U + 2 * U);
  QTest::mouseClick(f.Tables->PoleRecPic, Qt::LeftButton, {}, QPoint(3 * U / 15, (U + 2 * 2 * U + U) / 15));
  EXPECT_EQ(Model.CurrentMember, 2);
  EXPECT_EQ(f.H_Text->Text(), " 300");
  f.PoleRec_Com->Press();
  f.Pole_Com->Press();
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();

  // Calculated; the diagram drawn.
  f.Cal_Com->Press();
  ASSERT_EQ(services.LastPrompt(), "计算完毕!");
  const std::string input = ReadAll(kFrameInput);
  ASSERT_FALSE(input.empty());
  f.Moment_Com->Press();
  const std::vector<DrawCall> diagram = Diagram(*f.Main_Pic);
  int red = 0;
  for (const DrawCall& c : diagram) red += c.kind == DrawKind::Line && c.color == platform::RGB(255, 0, 0);
  EXPECT_GT(red, 3 * 2 * 100);
  const std::array<double, 6> ends = {Model.members[1].M1, Model.members[1].M2, Model.members[2].M1,
                                      Model.members[2].M2, Model.members[3].M1, Model.members[3].M2};
  // Equilibrium of node 2 with its applied 5 kN·m: the two member ends take it.
  EXPECT_NEAR(Model.members[1].M2 + Model.members[2].M1, 5, 0.01);
  QTest::qWait(20);
  ASSERT_TRUE(platform::testing::SavePng(f, QString::fromStdString(PicturePath("dvq10_whole_road.png"))));

  // Saved; ExampleFrame back; the file opened again.
  const std::string path = (dir_ / "portal.sd3").string();
  services.dialog_paths.push_back(path);
  f.sav_com->Press();
  ASSERT_EQ(services.LastPrompt(), "计算完毕!");
  f.Moment_Com->Press();  // the diagram closed
  Con_SubPro::ClearModel();
  LoadExample();
  f.FrameDraw();
  std::filesystem::remove(kFrameInput);
  services.dialog_paths.push_back(path);
  f.open_com->Press();
  ASSERT_EQ(f.open_com->Caption(), "关闭(&C)");
  ASSERT_EQ(services.LastPrompt(), "计算完毕!");
  EXPECT_EQ(Model.ResultsReady, 0);
  EXPECT_EQ(Model.NodeCount, 4);

  // The same input for the solver, the same answers, the same diagram.
  f.Cal_Com->Press();
  EXPECT_EQ(ReadAll(kFrameInput), input);
  const std::array<double, 6> again = {Model.members[1].M1, Model.members[1].M2, Model.members[2].M1,
                                       Model.members[2].M2, Model.members[3].M1, Model.members[3].M2};
  EXPECT_EQ(again, ends);
  f.Moment_Com->Press();
  EXPECT_TRUE(SameDrawing(Diagram(*f.Main_Pic), diagram));
}

}  // namespace
}  // namespace frame
