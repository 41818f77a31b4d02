// The record grid through the calls it draws, on columns of their own
// widths: the lines where the widths put them (an open line left out), the
// texts at their cells' corners, the picked row's bar and yellow columns,
// and the row a press falls on.
#include "topics/kit/record_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/qt/testing.h"

namespace kit {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::RGB;

// Three records in columns 100, 200 and 300 wide, rows of 50, from (10, 20).
RecordGrid Grid() {
  RecordGrid g;
  g.left = 10;
  g.top = 20;
  g.widths = {100, 200, 300};
  g.row_height = 50;
  g.rows = 3;
  g.text_x = 5;
  g.text_y = 7;
  g.open_line = 2;
  g.picked_columns = 2;
  g.headings = {"a", "b"};
  g.cell = [](int i, int j) { return j == 2 && i == 2 ? std::string() : std::to_string(10 * i + j); };
  return g;
}

class RecordGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::EnsureApp();
    pic = std::make_unique<platform::PictureBox>();
    pic->Move(0, 0, 12000, 6000);
    pic->SetScaleMode(platform::vbPixels);
  }
  std::vector<DrawCall> Calls(DrawKind kind) const {
    std::vector<DrawCall> v;
    for (const DrawCall& c : pic->draw_log)
      if (c.kind == kind) v.push_back(c);
    return v;
  }
  std::unique_ptr<platform::PictureBox> pic;
};

TEST_F(RecordGridTest, LinesAndTextsStandWhereTheWidthsPutThem) {
  PaintGrid(*pic, Grid(), 0);
  std::vector<DrawCall> across, down;
  for (const DrawCall& l : Calls(DrawKind::Line)) (l.y1 == l.y2 ? across : down).push_back(l);
  ASSERT_EQ(across.size(), 5u);
  for (int i = 0; i <= 4; ++i) {
    EXPECT_EQ(across[i].y1, 20 + 50 * i) << i;
    EXPECT_EQ(across[i].x1, 10);
    EXPECT_EQ(across[i].x2, 610);
    EXPECT_EQ(across[i].pen.draw_width, i == 0 || i == 4 ? 2 : 1) << i;
  }
  // The open line (between the second and third columns) left out.
  const std::vector<double> xs = {10, 110, 610};
  ASSERT_EQ(down.size(), xs.size());
  for (size_t k = 0; k < xs.size(); ++k) {
    EXPECT_EQ(down[k].x1, xs[k]);
    EXPECT_EQ(down[k].y1, 20);
    EXPECT_EQ(down[k].y2, 220);
    EXPECT_EQ(down[k].pen.draw_width, k == 1 ? 1 : 2);
  }
  std::vector<std::string> printed;
  for (const DrawCall& c : Calls(DrawKind::Print)) {
    printed.push_back(c.text.toStdString() + "@" + std::to_string(static_cast<int>(c.x1)) + "," +
                      std::to_string(static_cast<int>(c.y1)));
    EXPECT_EQ(c.color, RGB(0, 0, 255));
  }
  const std::vector<std::string> expected = {"a@15,27",  "b@115,27",  "10@15,77",  "11@115,77", "12@315,77",
                                             "20@15,127", "21@115,127", "30@15,177", "31@115,177", "32@315,177"};
  EXPECT_EQ(printed, expected) << "an empty cell is not printed";
  EXPECT_TRUE(Calls(DrawKind::FilledBox).empty());
}

TEST_F(RecordGridTest, APickedRowStandsOnItsBarItsFirstColumnsYellow) {
  PaintGrid(*pic, Grid(), 2);
  const std::vector<DrawCall> bars = Calls(DrawKind::FilledBox);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].color, kPickedRowColor);
  EXPECT_EQ(bars[0].x1, 10);
  EXPECT_EQ(bars[0].y1, 120);
  EXPECT_EQ(bars[0].x2, 610);
  EXPECT_EQ(bars[0].y2, 170);
  for (const DrawCall& c : Calls(DrawKind::Print)) {
    const std::string t = c.text.toStdString();
    EXPECT_EQ(c.color, t == "20" || t == "21" ? RGB(255, 255, 0) : RGB(0, 0, 255)) << t;
  }
}

TEST_F(RecordGridTest, APressFallsOnTheRowUnderItInsideTheGrid) {
  const struct {
    double x, y;
    int row;
  } presses[] = {{11, 71, 1},   {609, 71, 1},  {300, 169, 2}, {300, 171, 3}, {300, 219, 3},
                 {300, 50, 0},  {300, 70, 0},  {300, 220, 0}, {10, 100, 0}, {610, 100, 0}};
  for (const auto& p : presses) EXPECT_EQ(GridRowAt(Grid(), p.x, p.y), p.row) << p.x << "," << p.y;
}

}  // namespace
}  // namespace kit
