#include "topics/kit/status_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/numtext.h"
#include "platform/qt/form.h"
#include "platform/qt/testing.h"

namespace kit {
namespace {

using platform::DrawCall;
using platform::DrawKind;

// Every character 200 twips wide and 240 high.
const StatusMetrics kFixed{[](const QString&) { return 200.0; }, [](const QString&) { return 240.0; }};

class StatusLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::EnsureApp();
    platform::ResetRnd();
    form = new platform::Form();
    form->Move(0, 0, 12000, 9000);
    platform::Load(*form);
  }
  void TearDown() override { platform::testing::UnloadAll(); }

  std::vector<DrawCall> Prints() const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : form->draw_log)
      if (c.kind == DrawKind::Print) out.push_back(c);
    return out;
  }

  platform::testing::Services services;
  platform::Form* form = nullptr;
};

TEST(StatusPlace, WorkFormPlaces) {
  struct Case {
    double W, H, x0, y0, wrap;
  };
  for (const Case c : {Case{12000, 9000, 10500, 1800, 11400}, Case{15360, 11520, 13440, 2304, 14592}}) {
    const StatusPlace p = FormStatusPlace(c.W, c.H);
    EXPECT_DOUBLE_EQ(p.x0, c.x0);
    EXPECT_DOUBLE_EQ(p.y0, c.y0);
    EXPECT_DOUBLE_EQ(p.wrap, c.wrap);
    EXPECT_DOUBLE_EQ(p.W, c.W);
  }
}

// The last character is never typed: 11 of 12, 8 of 9, one of "帮助！！"'s
// two marks, nothing of a one-character text.
TEST_F(StatusLineTest, TypesAllButTheLastCharacter) {
  struct Case {
    const char* text;
    const char* typed;
  };
  for (const Case c : {Case{"请检查阶梯轴已知条件!!", "请检查阶梯轴已知条件!"}, Case{"请检查已知条件!!", "请检查已知条件!"},
                       Case{"帮助！！", "帮助！"}, Case{"请选择组合图形的组合元素！!", "请选择组合图形的组合元素！"},
                       Case{"!", ""}}) {
    SCOPED_TRACE(c.text);
    form->ClearDrawLog();
    msg_sta(*form, c.text, FormStatusPlace(12000, 9000), kFixed);
    QString typed;
    for (const DrawCall& p : Prints()) {
      EXPECT_EQ(p.text.size(), 1);
      typed += p.text;
    }
    EXPECT_EQ(typed, QString::fromUtf8(c.typed));
  }
}

// With 200-twip characters on a 12000-twip form the places are x0 + round(200k
// + 12): five characters to a line, the sixth past 11400 starting again at x0
// two text heights lower.
TEST_F(StatusLineTest, PlacesAndLineBreaks) {
  msg_sta(*form, "一二三四五六七八九十十一十二", FormStatusPlace(12000, 9000), kFixed);
  const std::vector<DrawCall> p = Prints();
  ASSERT_EQ(p.size(), 13u);
  const double xs[] = {10500, 10712, 10912, 11112, 11312};
  for (std::size_t i = 0; i < p.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(p[i].x1, xs[i % 5]);
    EXPECT_DOUBLE_EQ(p[i].y1, 1800 + 480 * static_cast<double>(i / 5));
    EXPECT_TRUE(p[i].font.bold);
    EXPECT_TRUE(p[i].font.underline);
    EXPECT_EQ(p[i].font.size, 10);
    EXPECT_EQ(p[i].pen.fore_color, p[0].pen.fore_color);
  }
  // The form keeps its own face.
  EXPECT_EQ(p[0].font.name, platform::FontSpec{}.name);
}

// A place exactly on the edge stays on the line: wrap 11312 keeps the fifth
// character, wrap 11311 moves it to the next line.
TEST_F(StatusLineTest, BreaksOnlyStrictlyPastTheEdge) {
  for (const double wrap : {11312.0, 11311.0}) {
    SCOPED_TRACE(wrap);
    form->ClearDrawLog();
    msg_sta(*form, "一二三四五六", StatusPlace{12000, 10500, 1800, wrap}, kFixed);
    const std::vector<DrawCall> p = Prints();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_DOUBLE_EQ(p[4].x1, wrap == 11312.0 ? 11312 : 10500);
    EXPECT_DOUBLE_EQ(p[4].y1, wrap == 11312.0 ? 1800 : 2280);
  }
}

// An empty text still clears the old line, sets the font and uses up three
// random numbers; the colours follow the generator from its fresh start.
TEST_F(StatusLineTest, ColoursFromTheUnseededGenerator) {
  std::vector<float> r;
  platform::ResetRnd();
  for (int i = 0; i < 7; ++i) r.push_back(platform::Rnd());
  const auto colour = [](float a, float b, float c) {
    return platform::RGB(platform::CInt(255.0f * a), platform::CInt(255.0f * b), platform::CInt(255.0f * c));
  };
  EXPECT_EQ(colour(r[0], r[1], r[2]), platform::RGB(180, 136, 148));

  platform::ResetRnd();
  msg_sta(*form, "帮助！！", FormStatusPlace(12000, 9000), kFixed);
  EXPECT_EQ(Prints().front().pen.fore_color, colour(r[0], r[1], r[2]));

  form->ClearDrawLog();
  form->SetFontUnderline(false);
  form->SetFontSize(14);
  msg_sta(*form, "", FormStatusPlace(12000, 9000), kFixed);
  ASSERT_FALSE(form->draw_log.empty());
  EXPECT_EQ(form->draw_log.front().kind, DrawKind::Cls);
  EXPECT_TRUE(Prints().empty());
  EXPECT_TRUE(form->FontUnderline());
  EXPECT_TRUE(form->FontBold());
  EXPECT_EQ(form->FontSize(), 10);
  EXPECT_EQ(form->ForeColor(), colour(r[3], r[4], r[5]));
  EXPECT_EQ(platform::Rnd(), r[6]);

  // A fresh run starts on the same colour.
  platform::ResetRnd();
  form->ClearDrawLog();
  msg_sta(*form, "帮助！！", FormStatusPlace(12000, 9000), kFixed);
  EXPECT_EQ(Prints().front().pen.fore_color, colour(r[0], r[1], r[2]));
}

// Measured on the form itself, each character sits one width of the one
// before it further on, all on one top.
TEST_F(StatusLineTest, MeasuresOnTheSurfaceByDefault) {
  msg_sta(*form, "帮助！！", FormStatusPlace(12000, 9000));
  const std::vector<DrawCall> p = Prints();
  ASSERT_EQ(p.size(), 3u);
  const double w = form->TextWidth(QString::fromUtf8("帮"));
  EXPECT_GT(w, 0);
  EXPECT_DOUBLE_EQ(p[1].x1, 10500 + std::nearbyint(w + 12));
  EXPECT_DOUBLE_EQ(p[2].y1, 1800);
}

}  // namespace
}  // namespace kit
