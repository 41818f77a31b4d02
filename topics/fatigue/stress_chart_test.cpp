// The stress chart through the recorded drawing calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "topics/fatigue/test_support.h"

namespace fatigue {
namespace {

using testing::Enter;
using testing::FatigueTest;
using testing::ShownForm;

// The ramps' outline segments (colour (32, 0, 0), one pixel), in order.
std::vector<platform::DrawCall> Outline(const platform::PictureBox& pic) {
  // Only the ramps' outline segments use colour (32, 0, 0), so this filter skips the axes and the
  // hatches drawn in the legend colours. Each ramp adds 50 segments, one for each point from 1 to
  // 50.
  std::vector<platform::DrawCall> out;
  for (const auto& c : pic.draw_log)
    if (c.kind == platform::DrawKind::Line && c.color == platform::RGB(32, 0, 0)) out.push_back(c);
  return out;
}

using StressChartTest = FatigueTest;

// Each end follows from the ramp table: x = 500/12 + 50·500·4.55/600 = 231.25, and y = 343.75 −
// q·k·500/16. For example, MMIN/MMAX = −3/−1 = 3 with k 2 gives 343.75 − 187.5 = 156.25.
TEST_F(StressChartTest, RampsEndWhereTheirLoadsSay) {
  struct Case {
    const char* what;
    Task task;
    float mmin, mmax, tmin, tmax;
    std::vector<double> end_x, end_y;  // in the 500-unit scale, per ramp
  };
  // The origin lies at 500/12 across and 500·11/16 = 343.75 down; H/8 is 62.5.
  const Case cases[] = {
      {"MMIN 0: the second ramp on the axis", Task::Bending, 0, 3, 0, 0, {231.25, 231.25}, {281.25, 343.75}},
      {"MMIN = -MMAX: mirrored", Task::Bending, -3, 3, 0, 0, {231.25, 231.25}, {281.25, 406.25}},
      {"both negative: the second higher", Task::Bending, -3, -1, 0, 0, {231.25, 231.25}, {281.25, 156.25}},
      {"TMAX = MMAX: the third at H/16", Task::Both, -1, 2, 1, 2, {231.25, 231.25, 237.5, 237.5},
       {281.25, 375, 312.5, 312.5}},
      {"MMAX 0, MMIN -1: on the axis", Task::Bending, -1, 0, 0, 0, {231.25, 231.25}, {281.25, 343.75}},
      {"TMAX 0, TMIN -1: on the axis", Task::Torsion, 0, 0, -1, 0, {231.25, 231.25}, {281.25, 343.75}},
      {"both form, TMAX 0 and MMAX 0", Task::Both, -1, 0, -1, 0, {231.25, 231.25, 237.5, 237.5},
       {281.25, 343.75, 343.75, 343.75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FatigueWorkForm& f = ShownForm(c.task);
    f.problem.MMIN = c.mmin;
    f.problem.MMAX = c.mmax;
    f.problem.TMIN = c.tmin;
    f.problem.TMAX = c.tmax;
    f.StressChart();
    const auto outline = Outline(*f.pic2);
    // Point 0 only sets the origin, so a ramp has 50 segments rather than 51.
    ASSERT_EQ(outline.size(), 50 * c.end_x.size());
    for (size_t r = 0; r < c.end_x.size(); ++r) {
      const auto& first = outline[r * 50];
      EXPECT_NEAR(first.x1, 500.0 / 12, 1e-3) << "ramp " << r << " starts at the origin";
      EXPECT_NEAR(first.y1, 343.75, 1e-3);
      // Segment 49 of ramp r ends at point 50, the ramp's far end.
      const auto& last = outline[r * 50 + 49];
      EXPECT_NEAR(last.x2, c.end_x[r], 1e-2) << "ramp " << r;
      EXPECT_NEAR(last.y2, c.end_y[r], 1e-2) << "ramp " << r;
    }
    // Each case ends by pressing Back and unloading kr40_form, as the other tests here do.
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
}

// With a zero maximum the ratio is 0 rather than a division by zero, so the second ramp lies on
// the axis and nothing overflows.
TEST_F(StressChartTest, AZeroMaximumWithANegativeMinimumCalculatesAndChartsWhole) {
  for (Task task : {Task::Bending, Task::Torsion}) {
    SCOPED_TRACE(static_cast<int>(task));
    FatigueWorkForm& f = ShownForm(task);
    Enter(f, task == Task::Bending ? testing::kBendingReversed : testing::kTorsionReversed);
    f.problem.MMAX = f.problem.TMAX = 0;
    f.problem.MMIN = f.problem.TMIN = -1;
    // The program-wide copies hold the same loads in N·m, 1000 times the kN·m values.
    dimension.MMAX1 = dimension.TMAX1 = 0;
    dimension.MMIN1 = -1000;
    dimension.TMIN1 = -1000;
    services.boxes.clear();
    f.cal_com->Press();
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_TRUE(Shows(*f.pic2, "此轴安全!!") || Shows(*f.pic2, "此轴不安全!!"));
    // Two ramps of 50 segments each.
    EXPECT_EQ(Outline(*f.pic2).size(), 100u);
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
}

TEST_F(StressChartTest, BendingFormsPauseAThousandEventRunsAfterEachPoint) {
  struct Case {
    Task task;
    int runs;
  };
  // 102000 = 2 ramps × 51 points × 1000 runs, and the both form's 4 ramps double it. The torsion
  // form's settings run no pauses.
  for (const Case c : {Case{Task::Bending, 102000}, Case{Task::Both, 204000}, Case{Task::Torsion, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.task));
    FatigueWorkForm& f = ShownForm(c.task);
    f.problem.MMAX = f.problem.TMAX = 1;
    services.do_events = 0;
    f.StressChart();
    EXPECT_EQ(services.do_events, c.runs);
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
}

TEST_F(StressChartTest, ACalculationDuringAPauseRunsWholeAndBackStopsTheChart) {
  FatigueWorkForm& f = ShownForm(Task::Bending);
  Enter(f, testing::kBendingReversed);
  int runs = 0;
  size_t inner_outline = 0;
  // Run 5000 is the last pause after point 4, so the outer chart has drawn 4 segments when the
  // inner calculation starts.
  services.on_do_events = [&] {
    if (++runs == 5000) {
      f.cal_com->Press();
      inner_outline = Outline(*f.pic2).size();
    }
  };
  f.cal_com->Press();
  // The counter also counts the inner chart's own pauses, so the total is the whole inner chart
  // plus the rest of the outer one.
  EXPECT_EQ(runs, 2 * 102000) << "the inner chart whole, then the outer one goes on";
  // The log is not cleared between the charts, so the inner chart's 100 segments add to the outer
  // chart's 4.
  EXPECT_EQ(inner_outline, 4u + 100u) << "the outer chart had drawn 4 segments at pause 5000";
  EXPECT_EQ(Outline(*f.pic2).size(), 200u);
  EXPECT_TRUE(services.boxes.empty());

  runs = 0;
  f.pic2->ClearDrawLog();
  services.on_do_events = [&] {
    // Run 3000 ends the pauses after point 2, so 2 segments have been drawn and that pause's
    // Loaded check ends the chart.
    if (++runs == 3000) f.back_com->Press();
  };
  f.cal_com->Press();
  EXPECT_EQ(runs, 3000) << "the chart stops at the pause that finds its form unloaded";
  EXPECT_EQ(Outline(*f.pic2).size(), 2u);
  EXPECT_TRUE(services.boxes.empty());
  // Back leaves the title form loaded.
  EXPECT_TRUE(forms::kr40_form.Loaded());
}

// Data, save and open also run in a pause; the chart then goes on over
// whatever pic2 shows.
TEST_F(StressChartTest, DataSaveAndOpenRunDuringAPause) {
  FatigueWorkForm& f = ShownForm(Task::Bending);
  Enter(f, testing::kBendingReversed);
  int runs = 0;
  services.on_do_events = [&] {
    switch (++runs) {
      case 5000: f.typ_com->Press(); break;  // the size panel over the chart
      case 6000: f.typ_com->Press(); break;
      case 7000:
        services.dialog_paths.push_back("mid.sd1");
        f.sav_com->Press();
        break;
      // Run 8000 is the last pause after point 7, which has drawn 7 segments.
      case 8000:
        services.dialog_paths.push_back("mid.sd1");
        f.open_com->Press();
        break;
    }
  };
  f.cal_com->Press();
  EXPECT_EQ(runs, 102000) << "the chart ran to its end";
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  // The save at run 7000 writes the same records as the input file of this task.
  EXPECT_EQ(ReadFile("mid.sd1"), ReadFile("^kr91t.dat"));
  EXPECT_EQ(f.open_com->Caption(), "关闭(&C)");
  // After the open's clearing: the known data and the chart's remaining segments.
  size_t after_cls = 0;
  bool sizes_line = false;
  // The count and the flag restart at each clear, so they describe only what the last clear, the
  // open's, left on pic2.
  for (const auto& c : f.pic2->draw_log) {
    if (c.kind == platform::DrawKind::Cls) after_cls = 0, sizes_line = false;
    else if (c.kind == platform::DrawKind::Line && c.color == platform::RGB(32, 0, 0)) ++after_cls;
    else if (c.kind == platform::DrawKind::Print && c.text == QString::fromUtf8("D: 60 mm  d: 50 mm")) sizes_line = true;
  }
  EXPECT_TRUE(sizes_line);
  EXPECT_EQ(after_cls, 100u - 7u) << "7 segments were drawn before the open cleared pic2";
}

}  // namespace
}  // namespace fatigue
