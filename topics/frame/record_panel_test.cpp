// The record panels' boxes take only what the solver and the drawing can
// hold: a value beyond single range, or a coordinate that would overflow the
// drawing scale, is refused with "数值太大！" and nothing is stored; a value
// that reads as 0 in single precision is refused as 0 where 0 is refused.
// Each box keeps a value as the problem file will hold it.
#include "topics/frame/record_panel.h"

#include <functional>
#include <optional>
#include <string>

#include <QTest>

#include "platform/qt/services.h"
#include "topics/frame/load_panel.h"
#include "topics/frame/test_support.h"

namespace frame {
namespace {

class RecordPanelTest : public testing::FrameFormTest {
 protected:
  // The frame's records, for "nothing stored".
  static bool Unchanged(const FrameModel& before) {
    return Model.nodes == before.nodes && Model.members == before.members && Model.loads == before.loads &&
           Model.NodeCount == before.NodeCount && Model.LoadCount == before.LoadCount;
  }
};

TEST_F(RecordPanelTest, ValuesBeyondSingleRangeAreRefused) {
  Stiff_Frame& f = Editor();
  // Node 3 put on node 1: the frame spans 3000 mm in y only, so node 2's y
  // alone sets the drawing scale.
  Model.nodes[3].X = 0, Model.nodes[3].Y = 0;
  const struct {
    const char* what;
    platform::CommandButton* Stiff_Frame::*panel;
    std::function<platform::TextBox*()> box;
    const char* typed;
  } cases[] = {
      {"x", &Stiff_Frame::Node_Com, [&] { return f.XNode_Text; }, "3.5e38"},
      {"y", &Stiff_Frame::Node_Com, [&] { return f.YNode_Text; }, "-1e39"},
      {"y so small the scale overflows", &Stiff_Frame::Node_Com, [&] { return f.YNode_Text; }, "1e-40"},
      {"y of 1e-33 mm, the scale still beyond single range", &Stiff_Frame::Node_Com,
       [&] { return f.YNode_Text; }, "1e-33"},
      {"M", &Stiff_Frame::Node_Com, [&] { return f.Moment_Text; }, "1e300"},
      {"Fx", &Stiff_Frame::Node_Com, [&] { return f.XForce_Text; }, "4e38"},
      {"Fy", &Stiff_Frame::Node_Com, [&] { return f.YForce_Text; }, "-3.41e38"},
      {"Fy just past the largest single", &Stiff_Frame::Node_Com, [&] { return f.YForce_Text; }, "3.4028236e38"},
      {"H", &Stiff_Frame::Pole_Com, [&] { return f.H_Text; }, "1e39"},
      {"W", &Stiff_Frame::Pole_Com, [&] { return f.W_Text; }, "-4e38"},
      {"load value", &Stiff_Frame::Load_Com, [&] { return f.Loads->ValLoad_Text; }, "3.5e38"},
      {"x1", &Stiff_Frame::Load_Com, [&] { return f.Loads->X1Load_Text; }, "1e39"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    (f.*c.panel)->Press();
    if (c.panel == &Stiff_Frame::Node_Com) f.NodeN_Com->Press();  // node 2
    const FrameModel before = Model;
    services.boxes.clear();
    platform::TextBox* box = c.box();
    Type(f, *box, c.typed, Qt::Key_Return);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, "数值太大！");
    EXPECT_EQ(services.boxes[0].buttons, platform::vbOKOnly);
    EXPECT_EQ(services.boxes[0].title, "");
    EXPECT_TRUE(Unchanged(before));
    EXPECT_TRUE(box->HasFocus());
    EXPECT_EQ(box->SelStart(), 0);
    EXPECT_EQ(box->SelLength(), static_cast<int>(std::string(c.typed).size()));
    Type(f, *box, "", Qt::Key_Escape);
  }

  // What the scale allows is stored: a tiny y beside a frame of some size,
  // and a y small enough for the frame's own extent.
  f.Node_Com->Press();
  f.NodeN_Com->Press();
  services.boxes.clear();
  Type(f, *f.XNode_Text, "1e-40", Qt::Key_Return);  // the frame still spans 3000 mm in y
  Type(f, *f.YNode_Text, "1e-30", Qt::Key_Return);
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(Model.nodes[2].X, 1e-40);
  EXPECT_EQ(Model.nodes[2].Y, 1e-30);
  // The largest number that rounds to a single is taken.
  Type(f, *f.YForce_Text, "-3.4028235e38", Qt::Key_Return);
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(Model.nodes[2].Fy, -3.4028235e38);
  Type(f, *f.YNode_Text, "3000", Qt::Key_Escape);

  // A new node beside three at one point: refused at its box and at "确定";
  // nothing added.
  Model.nodes[2].X = 0, Model.nodes[2].Y = 0;
  Model.nodes[3].X = 0, Model.nodes[3].Y = 0;
  f.Node_Com->Press();
  f.NewNode_Com->Press();
  services.boxes.clear();
  Type(f, *f.XNode_Text, "1e-40", Qt::Key_Return);
  EXPECT_EQ(services.LastPrompt(), "数值太大！");
  EXPECT_EQ(Model.nodes[4].X, 0);
  f.YNode_Text->SetText("2e-40");
  services.boxes.clear();
  f.NewNode_Com->Press();
  EXPECT_EQ(services.LastPrompt(), "数值太大！");
  EXPECT_EQ(Model.NodeCount, 3);
  EXPECT_EQ(f.NewNode_Com->Caption(), "确定");
}

// A problem file holds 15 significant digits: every box that stores a value
// of the file keeps what the file will give back, and judges that one. A
// value typed with at most 15 digits is kept as typed.
TEST_F(RecordPanelTest, ABoxKeepsAValueAsTheFileWillHoldIt) {
  Stiff_Frame& f = Editor();
  using Field = std::function<double()>;
  const Field x = [] { return Model.nodes[2].X; }, y = [] { return Model.nodes[2].Y; },
              m = [] { return Model.nodes[2].M; }, fx = [] { return Model.nodes[2].Fx; },
              fy = [] { return Model.nodes[2].Fy; }, h = [] { return Model.members[1].H; },
              w = [] { return Model.members[1].W; }, value = [] { return Model.loads[1].value; },
              x1 = [] { return Model.loads[1].x1; }, e = [] { return Model.FrameModulus; };
  const struct {
    platform::CommandButton* Stiff_Frame::*panel;
    std::function<platform::TextBox*()> box;
    Field field;
    const char* typed;
    std::optional<double> kept;  // none: "数值太大！"
  } cases[] = {
      {&Stiff_Frame::Node_Com, [&] { return f.XNode_Text; }, x, "1234.5678901234567", 1234.56789012346},
      {&Stiff_Frame::Node_Com, [&] { return f.XNode_Text; }, x, "0.123456789012345", 0.123456789012345},
      {&Stiff_Frame::Node_Com, [&] { return f.YNode_Text; }, y, "2999.9999999999995", 3000},
      {&Stiff_Frame::Node_Com, [&] { return f.Moment_Text; }, m, "-7.2500000000000009", -7.25},
      {&Stiff_Frame::Node_Com, [&] { return f.XForce_Text; }, fx, "3.4028235677973362E+38", std::nullopt},
      {&Stiff_Frame::Node_Com, [&] { return f.XForce_Text; }, fx, "3.40282356779733E+38", 3.40282356779733e38},
      {&Stiff_Frame::Node_Com, [&] { return f.YForce_Text; }, fy, "50.000000000000007", 50},
      {&Stiff_Frame::Pole_Com, [&] { return f.H_Text; }, h, "40.000000000000007", 40},
      {&Stiff_Frame::Pole_Com, [&] { return f.W_Text; }, w, "19.999999999999996", 20},
      {&Stiff_Frame::Load_Com, [&] { return f.Loads->ValLoad_Text; }, value, "10.000000000000002", 10},
      {&Stiff_Frame::Load_Com, [&] { return f.Loads->X1Load_Text; }, x1, "3000.0049999999997", 3000.005},
      {&Stiff_Frame::Mat_Com, [&] { return f.E_Text; }, e, "210.99999999999997", 211},
      {&Stiff_Frame::Mat_Com, [&] { return f.E_Text; }, e, "3.4028235677973362E+32", std::nullopt},
      {&Stiff_Frame::Mat_Com, [&] { return f.E_Text; }, e, "3.40282356779733E+32", 3.40282356779733e32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Con_SubPro::ClearModel();
    LoadExample();
    (f.*c.panel)->Press();
    if (c.panel == &Stiff_Frame::Node_Com) f.NodeN_Com->Press();  // node 2
    const double before = c.field();
    services.boxes.clear();
    platform::TextBox* box = c.box();
    Type(f, *box, c.typed, Qt::Key_Return);
    if (c.kept) {
      EXPECT_TRUE(services.boxes.empty());
      EXPECT_EQ(c.field(), *c.kept);
    } else {
      EXPECT_EQ(services.LastPrompt(), "数值太大！");
      EXPECT_EQ(c.field(), before);
    }
    if ((f.*c.panel)->Caption() == "确定") Type(f, *box, "", Qt::Key_Escape);
  }
}

TEST_F(RecordPanelTest, ALoadThatIsZeroAsASingleIsRefused) {
  Stiff_Frame& f = Editor();
  f.Load_Com->Press();
  LoadPanel& p = *f.Loads;
  p.NewLoad_Com->Press();
  Type(f, *p.LoadPole_Text, "2", Qt::Key_Return);
  p.Load_Combo->SetListIndex(1);
  p.ValLoad_Text->SetText("1e-50");
  p.X1Load_Text->SetText("100");
  services.boxes.clear();
  p.NewLoad_Com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "载荷值不能为零");
  EXPECT_EQ(Model.LoadCount, 1);
  // The smallest single is a load.
  p.ValLoad_Text->SetText("1e-44");
  p.NewLoad_Com->Press();
  EXPECT_EQ(Model.LoadCount, 2);
}

}  // namespace
}  // namespace frame
