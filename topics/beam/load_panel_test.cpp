// The load panel and table: the loads of every segment stepped through in
// order, the one shown lit on the beam; boxes changed and not taken asked
// about before a step; a new load added whole or not at all; a deletion asked
// first; the table of all loads by segment, a press on a row showing that
// load; a beam type with fewer segments asking before its loads go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/input.h"
#include "platform/qt/services.h"
#include "topics/beam/beam_rules.h"
#include "topics/beam/load_table.h"
#include "topics/beam/test_support.h"

namespace beam {
namespace {

constexpr platform::Color kLit = platform::RGB(0, 140, 255);

class LoadPanelTest : public testing::BeamFormTest {
 protected:
  // The T beam with a distributed load and a couple on its span too.
  static BeamProblem Loaded() {
    BeamProblem p = TaskExample(kAllowedLoad);
    EXPECT_FALSE(EnterLoad(p, 1, LoadKind::kDistributed, 0, {"0.5", "1.5", "6"}));
    EXPECT_FALSE(EnterLoad(p, 1, LoadKind::kCouple, 0, {"2.5", "-4"}));
    return p;
  }
  static BeamWorkForm& Opened(const BeamProblem& p) {
    BeamWorkForm& f = WorkForm();
    f.problem = p;
    f.ProblemChanged();
    f.load_com->Press();
    return f;
  }
  // What the panel shows: its heading, the segment and kind chosen, the
  // boxes shown.
  static std::string Shown(const LoadPanel& l) {
    std::string s = l.cur_lab->Caption() + " | " + l.seg_combo->Text() + " | " + l.kind_combo->Text() + " |";
    for (const platform::TextBox* b : {l.pos_text, l.len_text, l.val_text})
      if (b->Visible()) s += " " + b->Text();
    return s;
  }
  // The label painted in the lit colour since pic2 was last cleared.
  static std::string LitLabel(const BeamWorkForm& f) {
    std::string lit;
    for (const platform::DrawCall& c : platform::testing::SinceCls(f.pic2->draw_log))
      if (c.kind == platform::DrawKind::Print && c.color == kLit) lit = c.text.toStdString();
    return lit;
  }
};

TEST_F(LoadPanelTest, StepsThroughTheLoadsOfEverySegmentInOrderTheOneShownLit) {
  BeamWorkForm& f = Opened(Loaded());
  LoadPanel& l = *f.Loads;
  const std::vector<std::string> order = {
      "左外伸段P1（第 1 个，共 4 个） | 左外伸段（L1） | 集中力 P | 0 8",
      "跨段P1（第 2 个，共 4 个） | 跨段（L2） | 集中力 P | 1.2 20",
      "跨段q1（第 3 个，共 4 个） | 跨段（L2） | 分布载荷 q | 0.5 1.5 6",
      "跨段Me1（第 4 个，共 4 个） | 跨段（L2） | 集中力偶 Me | 2.5 -4",
  };
  const std::vector<std::string> lit = {"P1=8kN", "P1=20kN", "q1=6kN/m", "Me1=4kN·m"};
  EXPECT_FALSE(l.seg_combo->Enabled()) << "a load keeps its segment and kind";
  EXPECT_FALSE(l.kind_combo->Enabled());
  for (size_t k = 0; k < order.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Shown(l), order[k]);
    EXPECT_EQ(LitLabel(f), lit[k]);
    EXPECT_EQ(l.prev_com->Enabled(), k > 0);
    EXPECT_EQ(l.next_com->Enabled(), k + 1 < order.size());
    if (k + 1 < order.size()) l.next_com->Press();
  }
  for (int k = 0; k < 3; ++k) l.prev_com->Press();
  EXPECT_EQ(Shown(l), order[0]);
  EXPECT_FALSE(l.prev_com->Enabled());
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  // Closed, the beam is drawn without a lit load.
  f.load_com->Press();
  EXPECT_EQ(LitLabel(f), "");
}

// A box changed and not taken: the question before a step; Cancel drops the
// change, OK stores it or, refused, keeps the panel on the load with the box
// refocused.
TEST_F(LoadPanelTest, ABoxChangedAndNotTakenIsAskedAboutBeforeAStep) {
  BeamWorkForm& f = Opened(Loaded());
  LoadPanel& l = *f.Loads;
  const BeamProblem before = f.problem;
  l.val_text->SetText("9");
  services.answers = {platform::vbCancel};
  l.next_com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, kLoadChanged);
  EXPECT_EQ(l.current, 2);
  EXPECT_EQ(f.problem, before) << "Cancel drops the change";

  l.val_text->SetText("22");
  services.boxes.clear();
  services.answers = {platform::vbOK};
  l.prev_com->Press();
  EXPECT_EQ(l.current, 1);
  EXPECT_EQ(f.problem.segments[1].points[0].P.text, "22");

  l.pos_text->SetText("1.5");  // past the overhang's end
  services.boxes.clear();
  services.answers = {platform::vbOK};
  l.next_com->Press();
  ASSERT_EQ(services.boxes.size(), 2u);
  EXPECT_EQ(services.boxes[1].prompt, "左外伸段第1个集中力的位置应在 0 ～ 1 m 之间！");
  EXPECT_EQ(l.current, 1) << "no step";
  EXPECT_TRUE(l.pos_text->HasFocus());
  EXPECT_EQ(f.problem.segments[0].points[0].Y.text, "0");
  // Closed by its button: the same question.
  services.boxes.clear();
  services.answers = {platform::vbCancel};
  f.load_com->Press();
  EXPECT_EQ(services.LastPrompt(), kLoadChanged);
  EXPECT_FALSE(l.load_frame->Visible());
  EXPECT_EQ(f.problem.segments[0].points[0].Y.text, "0");
}

TEST_F(LoadPanelTest, ANewLoadIsAddedWholeOrNotAtAll) {
  BeamWorkForm& f = Opened(Loaded());
  LoadPanel& l = *f.Loads;
  l.new_com->Press();
  EXPECT_EQ(l.new_com->Caption(), "确定");
  EXPECT_EQ(l.del_com->Caption(), "取消");
  EXPECT_EQ(l.cur_lab->Caption(), "新载荷");
  EXPECT_TRUE(l.seg_combo->Enabled());
  EXPECT_TRUE(l.kind_combo->Enabled());
  for (const platform::CommandButton* b : {l.prev_com, l.next_com, l.rec_com, f.load_com}) EXPECT_FALSE(b->Enabled());
  l.seg_combo->SetListIndex(1);
  l.kind_combo->SetListIndex(static_cast<int>(LoadKind::kDistributed));
  EXPECT_TRUE(l.len_text->Visible());
  // A band running past the span's end: refused at its length, nothing added.
  const BeamProblem before = f.problem;
  Type(f, *l.pos_text, "2");
  Type(f, *l.len_text, "1.5");
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "跨段第2个分布载荷的起点与长度之和应不大于 3 m！");
  EXPECT_TRUE(l.len_text->HasFocus());
  Type(f, *l.len_text, "1");
  Type(f, *l.val_text, "5");
  ASSERT_EQ(f.problem.segments[1].distributed.size(), 2u);
  const DistributedLoad added{TypedOf("2"), TypedOf("1"), TypedOf("5")};
  EXPECT_EQ(f.problem.segments[1].distributed[1], added);
  EXPECT_EQ(l.new_com->Caption(), "增加");
  EXPECT_EQ(l.cur_lab->Caption(), "跨段q2（第 4 个，共 5 个）") << "the load added shown";
  EXPECT_TRUE(f.load_com->Enabled());

  // 取消, and Esc, add nothing.
  const BeamProblem with = f.problem;
  l.new_com->Press();
  Type(f, *l.pos_text, "0.5");
  l.del_com->Press();
  EXPECT_EQ(f.problem, with);
  l.new_com->Press();
  Type(f, *l.pos_text, "0.5");
  Key(f, Qt::Key_Escape);
  EXPECT_EQ(f.problem, with);
  EXPECT_TRUE(l.load_frame->Visible());
  EXPECT_NE(before, with);
}

TEST_F(LoadPanelTest, AnEleventhLoadOfAKindOnASegmentIsRefused) {
  BeamProblem p = TaskExample(kAllowedLoad);
  for (int k = 1; k < kMaxLoadsPerKind; ++k)
    ASSERT_FALSE(EnterLoad(p, 0, LoadKind::kPoint, k, {"0." + std::to_string(k), "1"}));
  BeamWorkForm& f = Opened(p);
  LoadPanel& l = *f.Loads;
  l.new_com->Press();
  l.seg_combo->SetListIndex(0);
  l.kind_combo->SetListIndex(static_cast<int>(LoadKind::kPoint));
  Type(f, *l.pos_text, "0.95");
  Type(f, *l.val_text, "1");
  ASSERT_FALSE(services.boxes.empty());
  EXPECT_EQ(services.LastPrompt(), "左外伸段上的集中力已有 10 个，不能再加！");
  EXPECT_EQ(f.problem, p);
  EXPECT_EQ(l.new_com->Caption(), "确定") << "still entering: another kind or segment may be chosen";
}

TEST_F(LoadPanelTest, ADeletionIsAskedFirst) {
  BeamWorkForm& f = Opened(Loaded());
  LoadPanel& l = *f.Loads;
  l.next_com->Press();
  const BeamProblem before = f.problem;
  services.answers = {platform::vbCancel};
  l.del_com->Press();
  EXPECT_EQ(services.LastPrompt(), kDeleteLoad);
  EXPECT_EQ(f.problem, before);
  services.answers = {platform::vbOK};
  l.del_com->Press();
  EXPECT_TRUE(f.problem.segments[1].points.empty());
  EXPECT_EQ(Shown(l), "跨段q1（第 2 个，共 3 个） | 跨段（L2） | 分布载荷 q | 0.5 1.5 6") << "the next load in its place";
  services.answers = {platform::vbOK, platform::vbOK, platform::vbOK};
  for (int k = 0; k < 3; ++k) l.del_com->Press();
  EXPECT_EQ(l.cur_lab->Caption(), kNoLoadYet);
  EXPECT_FALSE(l.del_com->Enabled());
  EXPECT_TRUE(LoadsInOrder(f.problem).empty());
}

// The table lists every load by segment, the load shown picked; a press on a
// row shows that load; Esc in the table hides it.
TEST_F(LoadPanelTest, TheTableListsEveryLoadBySegmentAndAPressShowsOne) {
  BeamWorkForm& f = Opened(Loaded());
  LoadTable& t = *f.Table;
  f.Loads->rec_com->Press();
  ASSERT_TRUE(t.Shown());
  ASSERT_EQ(t.Grids().size(), 2u);
  const auto row = [&](size_t s, int i) {
    std::string r;
    for (int j = 0; j < 4; ++j) r += t.Grids()[s].cell(i, j) + "|";
    return r;
  };
  EXPECT_EQ(t.Grids()[0].rows, 1);
  EXPECT_EQ(row(0, 1), "P1|0||8 kN|");
  EXPECT_EQ(t.Grids()[1].rows, 3);
  EXPECT_EQ(row(1, 1), "P1|1.2||20 kN|");
  EXPECT_EQ(row(1, 2), "q1|0.5|1.5|6 kN/m|");
  EXPECT_EQ(row(1, 3), "Me1|2.5||-4 kN·m|");
  for (const char* heading : {"载荷", "位置/m", "长度/m", "数值", "左外伸段（L1 = 1 m）", "跨段（L2 = 3 m）"})
    EXPECT_TRUE(Shows(*t.rec_pic, heading)) << heading;
  // The load shown on its bar.
  const auto bars = [&] {
    int n = 0;
    for (const platform::DrawCall& c : platform::testing::SinceCls(t.rec_pic->draw_log))
      n += c.kind == platform::DrawKind::FilledBox && c.color == kit::kPickedRowColor;
    return n;
  };
  EXPECT_EQ(bars(), 1);

  // A press on the span's third row: the couple.
  const kit::RecordGrid& g = t.Grids()[1];
  t.rec_pic_MouseDown(g.left + 100, g.top + 3.5 * g.row_height);
  EXPECT_EQ(f.Loads->current, 4);
  EXPECT_EQ(Shown(*f.Loads), "跨段Me1（第 4 个，共 4 个） | 跨段（L2） | 集中力偶 Me | 2.5 -4");
  EXPECT_EQ(bars(), 1);
  int esc = platform::vbKeyEscape;
  t.rec_pic_KeyDown(esc);
  EXPECT_FALSE(t.Shown());
  EXPECT_TRUE(f.Loads->load_frame->Visible());
}

// A type with fewer segments drops the loads of those it has not: asked first.
TEST_F(LoadPanelTest, ATypeWithFewerSegmentsAsksBeforeItsLoadsGo) {
  BeamWorkForm& f = WorkForm();
  f.problem = Loaded();
  f.ProblemChanged();
  f.typ_com->Press();
  services.answers = {platform::vbCancel};
  f.typ_list->SetListIndex(kSimplySupported - 1);
  EXPECT_EQ(services.LastPrompt(), "改为简支梁后，3 个载荷所在的梁段不再存在，这些载荷将被删除。确定吗？");
  EXPECT_EQ(f.problem, Loaded());
  EXPECT_EQ(f.typ_list->ListIndex(), kLeftOverhang - 1);
  services.answers = {platform::vbOK};
  f.typ_list->SetListIndex(kSimplySupported - 1);
  EXPECT_EQ(f.problem.type, kSimplySupported);
  ASSERT_EQ(f.problem.segments.size(), 1u);
  EXPECT_EQ(f.problem.segments[0], Loaded().segments[0]);
  EXPECT_FALSE(f.typ_list->Visible());
}

}  // namespace
}  // namespace beam
