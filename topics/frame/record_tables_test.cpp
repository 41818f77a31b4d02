// The record tables through the calls they draw: the frame's place and size,
// the grid, headings and cells of each table, the columns the node table
// gains after a calculation, a press that picks a row (and the presses that
// pick nothing), the load table in the member table's picture, and the
// buttons and Esc that hide them.
#include "topics/frame/record_tables.h"

#include <QTest>

#include "platform/qt/services.h"
#include "topics/frame/load_panel.h"
#include "topics/frame/test_support.h"

namespace frame {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::RGB;

constexpr platform::Color kBlue = RGB(0, 0, 255);
constexpr platform::Color kYellow = RGB(255, 255, 0);

class RecordTablesTest : public testing::FrameFormTest {
 protected:
  // The calls of the last drawing (since the last clearing).
  static std::vector<DrawCall> Last(const platform::PictureBox& pic) {
    size_t from = 0;
    for (size_t i = 0; i < pic.draw_log.size(); ++i)
      if (pic.draw_log[i].kind == DrawKind::Cls) from = i + 1;
    return {pic.draw_log.begin() + static_cast<std::ptrdiff_t>(from), pic.draw_log.end()};
  }
  static std::vector<DrawCall> Calls(const platform::PictureBox& pic, DrawKind kind) {
    std::vector<DrawCall> v;
    for (const DrawCall& c : Last(pic))
      if (c.kind == kind) v.push_back(c);
    return v;
  }
  // The text printed with its top left corner at (x, y), "" when none.
  static std::string TextAt(const platform::PictureBox& pic, double x, double y, platform::Color* color = nullptr) {
    for (const DrawCall& c : Last(pic))
      if (c.kind == DrawKind::Print && std::abs(c.x1 - x) < 0.5 && std::abs(c.y1 - y) < 0.5) {
        if (color) *color = c.color;
        return c.text.toStdString();
      }
    return "";
  }
  // The grid: horizontal lines at U + i h for i = 0..n+1, vertical ones at
  // U + j w for the given j, outer ones 2 pixels wide.
  static void ExpectGrid(const platform::PictureBox& pic, int U, double h, int n, int c, std::vector<int> verticals) {
    const double w = 8 * U;
    std::vector<DrawCall> across, down;
    for (const DrawCall& l : Calls(pic, DrawKind::Line)) (l.y1 == l.y2 ? across : down).push_back(l);
    ASSERT_EQ(across.size(), static_cast<size_t>(n + 2));
    for (int i = 0; i <= n + 1; ++i) {
      EXPECT_EQ(across[i].y1, U + i * h) << i;
      EXPECT_EQ(across[i].x1, U);
      EXPECT_EQ(across[i].x2, U + c * w);
      EXPECT_EQ(across[i].pen.draw_width, i == 0 || i == n + 1 ? 2 : 1) << i;
      EXPECT_EQ(across[i].color, RGB(0, 0, 0));
    }
    ASSERT_EQ(down.size(), verticals.size());
    for (size_t k = 0; k < verticals.size(); ++k) {
      const int j = verticals[k];
      EXPECT_EQ(down[k].x1, U + j * w) << j;
      EXPECT_EQ(down[k].y1, U);
      EXPECT_EQ(down[k].y2, U + (n + 1) * h);
      EXPECT_EQ(down[k].pen.draw_width, j == 0 || j == c ? 2 : 1) << j;
    }
  }
  static RecordTables& T(Stiff_Frame& f) { return *f.Tables; }
};

TEST_F(RecordTablesTest, NodeTable) {
  Stiff_Frame& f = Editor();
  const int U = f.U;
  RecordTables& t = T(f);
  Model.nodes[1].SupportKind = kPin;
  Model.nodes[2].Fx = -2.5;
  t.NodeRec_Com_Click();
  ASSERT_TRUE(f.NodeRec_Frame->Visible());
  const platform::PictureBox& pic = *t.NodeRecPic;
  // 6 columns of 8U, rows of 2U.
  EXPECT_EQ(f.NodeRec_Frame->Left(), f.Main_Pic->Left() + U);
  EXPECT_EQ(f.NodeRec_Frame->Top(), 40 * U);
  EXPECT_EQ(f.NodeRec_Frame->Width(), 6 * 8 * U + 2 * U);
  EXPECT_EQ(f.NodeRec_Frame->Height(), 4 * 2 * U + 2 * U);
  EXPECT_NEAR(pic.Width(), f.NodeRec_Frame->Width(), 15);
  EXPECT_NEAR(pic.Height(), f.NodeRec_Frame->Height(), 15);
  EXPECT_EQ(pic.Font().name, "楷体_GB2312");
  EXPECT_EQ(pic.Font().size, 9);
  ExpectGrid(pic, U, 2 * U, 3, 6, {0, 1, 2, 3, 4, 5, 6});
  EXPECT_TRUE(Calls(pic, DrawKind::FilledBox).empty());
  const char* headings[] = {"节点编号", "  X", "  Y", "约束条件", "  Px", "  Py"};
  for (int j = 0; j < 6; ++j) EXPECT_EQ(TextAt(pic, 2 * U + j * 8 * U, 1.5 * U), headings[j]) << j;
  const double w = 8 * U, h = 2 * U;
  const auto cell = [&](int i, int j) { return TextAt(pic, 2 * U + j * w, i * h + 1.5 * U); };
  const std::vector<std::vector<std::string>> rows = {
      {" 1", " 0", " 0", "固定铰支端", " 0", " 0"},
      {" 2", " 0", " 3000", "无", "-2.5", " 50"},
      {" 3", " 3000", " 3000", "固支端", " 0", " 0"},
  };
  for (int i = 1; i <= 3; ++i)
    for (int j = 0; j < 6; ++j) EXPECT_EQ(cell(i, j), rows[i - 1][j]) << i << "," << j;
  EXPECT_EQ(TextAt(pic, 2 * U + 6 * w, 1.5 * U), "");

  // After a calculation: two more columns with the displacements.
  f.Cal_Com->Press();
  ASSERT_EQ(Model.ResultsReady, -1);
  Model.nodes[2].ux = 1.23456e-4;
  Model.nodes[1].uy = 0.5;
  t.NodeTableDraw(-1, -1);
  EXPECT_EQ(f.NodeRec_Frame->Width(), 8 * w + 2 * U);
  ExpectGrid(pic, U, h, 3, 8, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(TextAt(pic, 2 * U + 6 * w, 1.5 * U), "位移x");
  EXPECT_EQ(TextAt(pic, 2 * U + 7 * w, 1.5 * U), "位移y");
  EXPECT_EQ(cell(2, 6), "1.234E-04");
  EXPECT_EQ(cell(1, 7), ".5");

  // The button hides it and redraws the frame picture.
  f.Main_Pic->ClearDrawLog();
  t.NodeRec_Com_Click();
  EXPECT_FALSE(f.NodeRec_Frame->Visible());
  EXPECT_FALSE(f.NodeRec_Frame->Enabled());
  EXPECT_FALSE(f.Main_Pic->draw_log.empty());
}

TEST_F(RecordTablesTest, APressPicksANodeRow) {
  Stiff_Frame& f = Editor();
  const int U = f.U;
  const double w = 8 * U, h = 2 * U;
  RecordTables& t = T(f);
  std::vector<int> shown;
  bool adding = false;
  t.ShowNode = [&](int k) { shown.push_back(k); };
  t.NodeAdding = [&] { return adding; };
  t.NodeRec_Com_Click();
  const platform::PictureBox& pic = *t.NodeRecPic;

  // Presses that pick nothing: heading row, below the last row, outside the
  // columns, on the edges; and any row while the panel adds a node.
  const struct {
    int x, y;
  } misses[] = {{U + 10, U + 10}, {U + 10, static_cast<int>(U + 4 * h + 5)}, {U + 10, static_cast<int>(U + 4 * h)},
                {U, static_cast<int>(U + 2 * h + 5)}, {static_cast<int>(U + 6 * w), static_cast<int>(U + 2 * h + 5)}, {-1, -1}};
  for (const auto& m : misses) {
    SCOPED_TRACE(::testing::Message() << m.x << "," << m.y);
    t.NodeTableDraw(m.x, m.y);
    EXPECT_TRUE(Calls(pic, DrawKind::FilledBox).empty());
    EXPECT_EQ(Model.CurrentNode, 1);
  }
  adding = true;
  t.NodeTableDraw(U + 100, static_cast<int>(U + 2 * h + 5));
  EXPECT_TRUE(Calls(pic, DrawKind::FilledBox).empty());
  EXPECT_TRUE(shown.empty());
  adding = false;

  // A real press on row 2 (node 2): current, shown in the panel, lit.
  const QPoint px(static_cast<int>((U + 3 * w) / 15), static_cast<int>((U + 2.5 * h) / 15));
  QTest::mouseClick(t.NodeRecPic, Qt::LeftButton, {}, px);
  EXPECT_EQ(Model.CurrentNode, 2);
  EXPECT_EQ(shown, std::vector<int>{2});
  const auto bars = Calls(pic, DrawKind::FilledBox);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].color, kPickedRowColor);
  EXPECT_EQ(bars[0].x1, U);
  EXPECT_EQ(bars[0].y1, U + 2 * h);
  EXPECT_EQ(bars[0].x2, U + 6 * w);
  EXPECT_EQ(bars[0].y2, U + 3 * h);
  // The number and X yellow, the rest of the row blue.
  for (int j = 0; j < 6; ++j) {
    platform::Color color = 0;
    TextAt(pic, 2 * U + j * w, 2 * h + 1.5 * U, &color);
    EXPECT_EQ(color, j < 2 ? kYellow : kBlue) << j;
  }
  platform::Color other = 0;
  TextAt(pic, 2 * U, 1 * h + 1.5 * U, &other);
  EXPECT_EQ(other, kBlue);
  QTest::qWait(20);
  ASSERT_TRUE(platform::testing::SavePng(f, QString::fromStdString(PicturePath("dvq10_node_table.png"))));

  // Esc in the picture hides the table and redraws.
  f.Main_Pic->ClearDrawLog();
  QTest::keyClick(t.NodeRecPic, Qt::Key_Escape);
  EXPECT_FALSE(f.NodeRec_Frame->Visible());
  EXPECT_FALSE(f.Main_Pic->draw_log.empty());
}

TEST_F(RecordTablesTest, MemberTable) {
  Stiff_Frame& f = Editor();
  const int U = f.U;
  const double w = 8 * U, h = 2 * U;
  RecordTables& t = T(f);
  std::vector<int> shown;
  t.ShowPole = [&](int k) { shown.push_back(k); };
  Model.nodes[3].Y = 1000;  // member 2 falls: a length and angle with decimals
  f.FrameDraw();
  t.poleRec_Com_Click();
  const platform::PictureBox& pic = *t.PoleRecPic;
  EXPECT_EQ(f.PoleRec_Frame->Width(), 5 * w + 2 * U);
  EXPECT_EQ(f.PoleRec_Frame->Height(), 3 * h + 2 * U);
  EXPECT_EQ(pic.Font().size, 8.25);
  ExpectGrid(pic, U, h, 2, 5, {0, 1, 2, 3, 4, 5});
  const auto cell = [&](int i, int j) { return TextAt(pic, 2 * U + j * w, i * h + 1.5 * U); };
  const std::vector<std::vector<std::string>> rows = {
      {"杆件编号", " H/B", "长度", "角度", "节点"},
      {" 1", " 40 / 20", "3000", "90", " 1- 2"},
      {" 2", " 40 / 20", "3605.55127", "-33.69006", " 2- 3"},
  };
  for (int i = 0; i <= 2; ++i)
    for (int j = 0; j < 5; ++j) EXPECT_EQ(cell(i, j), rows[i][j]) << i << "," << j;

  // Section type by type: its heading and sizes, or neither.
  const struct {
    double type;
    const char *heading, *sizes;
  } types[] = {{2, " D", " 35"}, {0, "", ""}};
  Model.members[1].D = 35;
  for (const auto& c : types) {
    Model.FrameSectionType = c.type;
    t.PoleTableDraw(-1, -1);
    EXPECT_EQ(cell(0, 1), c.heading);
    EXPECT_EQ(cell(1, 1), c.sizes);
    EXPECT_EQ(cell(1, 2), "3000");
  }
  Model.FrameSectionType = 1;

  // A press on member 2's row picks it.
  QTest::mouseClick(t.PoleRecPic, Qt::LeftButton, {}, QPoint(static_cast<int>((U + 4.5 * w) / 15),
                                                             static_cast<int>((U + 2.2 * h) / 15)));
  EXPECT_EQ(Model.CurrentMember, 2);
  EXPECT_EQ(shown, std::vector<int>{2});
  ASSERT_EQ(Calls(pic, DrawKind::FilledBox).size(), 1u);
  platform::Color color = 0;
  cell(2, 1);
  TextAt(pic, 2 * U + w, 2 * h + 1.5 * U, &color);
  EXPECT_EQ(color, kYellow);
  TextAt(pic, 2 * U + 2 * w, 2 * h + 1.5 * U, &color);
  EXPECT_EQ(color, kBlue);
  QTest::qWait(20);
  ASSERT_TRUE(platform::testing::SavePng(f, QString::fromStdString(PicturePath("dvq10_member_table.png"))));

  // Edits do not redraw the table.
  Model.members[1].H = 99;
  EXPECT_EQ(cell(1, 1), " 40 / 20");
  t.poleRec_Com_Click();
  EXPECT_FALSE(f.PoleRec_Frame->Visible());
}

TEST_F(RecordTablesTest, LoadTableInTheMemberTablesPicture) {
  Stiff_Frame& f = Editor();
  const int U = f.U;
  const double w = 8 * U, h = 3 * U;
  Model.LoadCount = 3;
  Model.loads[2] = {2, kDistributed, -4.5, 500, 2500, -1};
  Model.loads[3] = {2, kRemovedLoad, 3, 100, 200, 1};
  f.Load_Com->Press();
  LoadPanel& p = *f.Loads;
  RecordTables& t = T(f);
  p.LoadRec_Com->Press();
  ASSERT_TRUE(f.PoleRec_Frame->Visible());
  const platform::PictureBox& pic = *t.PoleRecPic;
  EXPECT_EQ(f.PoleRec_Frame->Left(), f.Main_Pic->Left() + U);
  EXPECT_EQ(f.PoleRec_Frame->Top(), 40 * U);
  EXPECT_EQ(f.PoleRec_Frame->Width(), 6 * w + 3 * U);
  EXPECT_EQ(f.PoleRec_Frame->Height(), 4 * h + 3 * U);
  // No line between columns 1 and 2: the kind spans both.
  ExpectGrid(pic, U, h, 3, 6, {0, 1, 3, 4, 5, 6});
  const auto cell = [&](int i, int j) { return TextAt(pic, 3 * U + j * w, i * h + 2 * U); };
  const std::vector<std::vector<std::string>> rows = {
      {"载荷编号", "载荷类型", "", "载荷值", "开始坐标", "结束坐标"},
      {" 1", "集中力", "", " 10", " 1500", " 0"},
      {" 2", "均布力", "", " 4.5", " 500", " 2500"},
      {" 3", "", "", " 3", " 100", " 200"},  // a removed load: no kind
  };
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j < 6; ++j) EXPECT_EQ(cell(i, j), rows[i][j]) << i << "," << j;
  QTest::qWait(20);
  ASSERT_TRUE(platform::testing::SavePng(f, QString::fromStdString(PicturePath("dvq10_load_table.png"))));

  // The button hides it without a redraw; shown again it is drawn afresh.
  f.Main_Pic->ClearDrawLog();
  p.LoadRec_Com->Press();
  EXPECT_FALSE(f.PoleRec_Frame->Visible());
  EXPECT_TRUE(f.Main_Pic->draw_log.empty());
  p.LoadRec_Com->Press();
  EXPECT_EQ(cell(2, 1), "均布力");

  // A press never picks a load: the member table takes the picture, and
  // the press on its row 1 picks member 1.
  Model.CurrentMember = 2;
  QTest::mouseClick(t.PoleRecPic, Qt::LeftButton, {}, QPoint(static_cast<int>((U + 0.5 * 8 * U) / 15),
                                                             static_cast<int>((U + 1.5 * 2 * U) / 15)));
  EXPECT_EQ(Model.CurrentMember, 1);
  EXPECT_EQ(Model.CurrentLoad, 1);
  EXPECT_EQ(f.PoleRec_Frame->Width(), 5 * 8 * U + 2 * U);
  EXPECT_EQ(TextAt(pic, 2 * U, 1.5 * U), "杆件编号");

  // Esc in the picture: hidden, redrawn, the focus back in the load panel.
  QTest::keyClick(t.PoleRecPic, Qt::Key_Escape);
  EXPECT_FALSE(f.PoleRec_Frame->Visible());
  EXPECT_TRUE(p.LoadRec_Com->HasFocus());
  EXPECT_TRUE(f.Load_Frame->Visible());
}

TEST_F(RecordTablesTest, NoRecordsShowTheFrameUndrawn) {
  Stiff_Frame& f = Editor();
  RecordTables& t = T(f);
  Model.NodeCount = 0, Model.MemberCount = 0, Model.LoadCount = 0;
  t.NodeRecPic->ClearDrawLog();
  t.PoleRecPic->ClearDrawLog();
  t.NodeRec_Com_Click();
  t.poleRec_Com_Click();
  EXPECT_TRUE(f.NodeRec_Frame->Visible());
  EXPECT_TRUE(f.PoleRec_Frame->Visible());
  EXPECT_TRUE(t.NodeRecPic->draw_log.empty());
  EXPECT_TRUE(t.PoleRecPic->draw_log.empty());
  t.poleRec_Com_Click();
  t.LoadRec_Com_Click();
  EXPECT_TRUE(f.PoleRec_Frame->Visible());
  EXPECT_TRUE(t.PoleRecPic->draw_log.empty());
}

}  // namespace
}  // namespace frame
