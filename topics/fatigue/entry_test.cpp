// Entry typed into the forms: box texts in; a message, or the stored values,
// flags and focus out.
#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "platform/numtext.h"
#include "topics/fatigue/errcode.h"
#include "topics/fatigue/test_support.h"
#include "topics/kit/panels.h"

namespace fatigue {
namespace {

using testing::FatigueTest;
using testing::ShownForm;

// The fixture reads and dismisses each modal error box at once, so the entry code goes on as after
// the user confirms it.
class EntryTest : public FatigueTest {
 protected:
  void SetUp() override {
    FatigueTest::SetUp();
    // Captions are pushed in order, so a value refused twice shows twice. Boxes of type err_input
    // are also counted in input_boxes, which tells them apart from err_operate.
    services.on_modal = [this](platform::Form& box) {
      if (auto* in = dynamic_cast<err_input*>(&box)) {
        ++input_boxes;
        refusals.push_back(in->msg_lab->Caption());
        in->ver_com2->Press();
      } else if (auto* op = dynamic_cast<err_operate*>(&box)) {
        refusals.push_back(op->title_lab->Caption());
        op->err_com->Press();
      }
    };
  }

  // A panel opened by its data button: "0" in its boxes, the first focused.
  static void Open(platform::CommandButton& button) {
    button.Press();
    // A closed panel's button ends in "(+)" and an open one in "(-)", so this confirms that the
    // press opened the panel.
    ASSERT_EQ(button.Caption().substr(button.Caption().size() - 3), "(-)");
  }
  // The box's text replaced and Enter (or Esc) pressed in it.
  static void Type(FatigueWorkForm& f, platform::TextBox& box, const std::string& text) {
    // The key goes to the form's window and so reaches whichever widget has the focus; focusing
    // the box first makes that the intended box.
    if (!box.HasFocus()) box.SetFocus();
    box.SetText(text);
    QTest::keyClick(f.windowHandle(), Qt::Key_Return);
  }
  static void Esc(FatigueWorkForm& f, platform::TextBox& box) {
    if (!box.HasFocus()) box.SetFocus();
    QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
  }
  // Typed into each box in turn, Enter after each.
  static void TypeAll(FatigueWorkForm& f, const std::vector<std::pair<platform::TextBox*, std::string>>& entries) {
    for (const auto& [box, text] : entries) Type(f, *box, text);
  }
  // Only the combined form has a fillet box. Elsewhere r is ignored, and the big diameter's Enter
  // accepts the group.
  static void Sizes(FatigueWorkForm& f, const std::string& d, const std::string& D, const std::string& r = "") {
    Open(*f.typ_com);
    TypeAll(f, {{f.pl_text2, d}, {f.pl_text1, D}});
    if (f.pl_text12) Type(f, *f.pl_text12, r);
  }
  // On the combined form pl_text3 holds the safety factor, so r is taken as a factor there.
  static void Fillet(FatigueWorkForm& f, const std::string& r) {
    Open(*f.ral_com);
    Type(f, *f.pl_text3, r);
  }
  static void Material(FatigueWorkForm& f, const std::vector<std::string>& v) {
    Open(*f.mat_com);
    TypeAll(f, {{f.pl_text4, v[0]}, {f.pl_text5, v[1]}, {f.pl_text6, v[2]}, {f.pl_text7, v[3]}});
  }
  static void Surface(FatigueWorkForm& f, int row) {
    Open(*f.saf_com);
    f.pl_List1->SetListIndex(row);
  }
  // wd_torque selects the combined form's torque boxes. Otherwise the moment boxes are used, and
  // these carry the torque on the torsion-only form.
  static void Loads(FatigueWorkForm& f, bool wd_torque, const std::string& low, const std::string& high) {
    platform::TextBox* lo = wd_torque ? f.pl_Text10 : f.pl_text8;
    platform::TextBox* hi = wd_torque ? f.pl_Text11 : f.pl_text9;
    Open(wd_torque ? *f.tu_com : *f.ben_com);
    TypeAll(f, {{lo, low}, {hi, high}});
  }
  // The sizes, the fillet (or safety factor) and the material of the task's
  // usual shaft, then the surface of `surface_row`.
  static void ShaftUpToSurface(FatigueWorkForm& f, Task task, int surface_row) {
    // The first material value is the torsional endurance limit on the combined form and the
    // safety factor elsewhere. The second is the endurance limit the single-load task needs.
    Sizes(f, "50", "60", "2.5");
    if (task == Task::Both) {
      Fillet(f, "1.5");
      Material(f, {"155", "270", "600", "355"});
    } else {
      Fillet(f, "2.5");
      Material(f, {"1.5", task == Task::Torsion ? "155" : "270", "600", "355"});
    }
    Surface(f, surface_row);
  }

  // Captions of every refusal, in the order shown; each case that compares them clears it first.
  std::vector<std::string> refusals;
  int input_boxes = 0;  // of them, shown in err_input
};

TEST_F(EntryTest, SizesAreTestedAsStoredAndTakenWholeAtTheLastBox) {
  struct Case {
    const char* what;
    Task task;
    const char* d;
    const char* D;
    const char* r;
    std::vector<std::string> refused;
    float smallrad, bigrad;  // stored when nothing is refused
  };
  // Two identical messages mean the first box's Enter refused and the group's acceptance refused
  // again. "equal once stored" differs only below single precision, so the kept diameters compare
  // equal. "both form, fillet 0" gives one message because only the last box sees the fillet.
  const Case cases[] = {
      {"40 / 40", Task::Bending, "40", "40", "", {"大径应大于小径！"}, 0, 0},
      {"40 / 50", Task::Bending, "40", "50", "", {}, 40, 50},
      {"0 on opening", Task::Torsion, "0", "50", "", {"直径应大于零！", "直径应大于零！"}, 0, 0},
      {"letters", Task::Bending, "abc", "50", "", {"直径应大于零！", "直径应大于零！"}, 0, 0},
      {"12abc reads 12", Task::Torsion, "12abc", "50", "", {}, 12, 50},
      {"equal once stored", Task::Bending, "100.000001", "100.000002", "", {"大径应大于小径！"}, 0, 0},
      {"too large", Task::Bending, "1e39", "50", "", {"数值太大！", "数值太大！"}, 0, 0},
      {"both form, 40 / 50 / 2", Task::Both, "40", "50", "2", {}, 40, 50},
      {"both form, d above D", Task::Both, "60", "50", "2", {"大径应大于小径！", "大径应大于小径！"}, 0, 0},
      {"both form, fillet 0", Task::Both, "40", "50", "0", {"圆角半径应为正数！"}, 0, 0},
      {"both form, d 0: the big diameter's Enter tests only D and d < D", Task::Both, "0", "50", "2",
       {"直径应大于零！", "直径应大于零！"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    refusals.clear();
    FatigueWorkForm& f = ShownForm(c.task);
    Sizes(f, c.d, c.D, c.r);
    EXPECT_EQ(refusals, c.refused);
    const bool taken = c.refused.empty();
    EXPECT_EQ(f.entered.SizeEntered, taken);
    EXPECT_EQ(f.problem.smallrad, c.smallrad);
    EXPECT_EQ(f.problem.bigrad, c.bigrad);
    if (taken) {
      // The metre copy is compared as the single of the mm value divided by 1000.
      EXPECT_EQ(f.problem.smallrad1, static_cast<float>(c.smallrad / 1000.0));
      EXPECT_FALSE(f.pl_pic1->Visible());
      EXPECT_EQ(f.typ_com->Caption(), "轴的尺寸(+)");
      EXPECT_TRUE(f.ral_com->HasFocus());
      // The drawn line shows the kept diameters; the only small diameters taken here are 40 and
      // 12.
      EXPECT_TRUE(Shows(*f.pic2, "D: 50 mm  d: " + std::string(c.smallrad == 40 ? "40" : "12") + " mm"));
      if (c.task == Task::Both) {
        // A fillet typed as 2 mm is kept as 0.002 m.
        EXPECT_EQ(f.problem.circleradius1, 0.002f);
      }
    } else {
      EXPECT_TRUE(f.pl_pic1->Visible()) << "the panel stays open";
      // After a refusal the refusing box keeps the focus with its whole text selected, ready to be
      // typed over.
      QWidget* focused = QApplication::focusWidget();
      ASSERT_TRUE(focused);
      auto* box = dynamic_cast<platform::TextBox*>(focused);
      ASSERT_TRUE(box);
      EXPECT_EQ(box->SelLength(), static_cast<int>(box->Text().size())) << "its text selected";
    }
    // Each case leaves through back_com and unloads kr40_form before the next one starts.
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
}

TEST_F(EntryTest, TheBothFormsPointerTrickIsRefused) {
  FatigueWorkForm& f = ShownForm(Task::Both);
  Open(*f.typ_com);
  TypeAll(f, {{f.pl_text2, "40"}, {f.pl_text1, "50"}});
  // Text changed without Enter is caught only because acceptance rereads every box. The single
  // message shows that no earlier Enter refused.
  f.pl_text2->SetText("60");  // changed with the pointer, no Enter
  Type(f, *f.pl_text12, "2");
  EXPECT_EQ(refusals, std::vector<std::string>{"大径应大于小径！"});
  EXPECT_FALSE(f.entered.SizeEntered);
  EXPECT_EQ(f.problem.smallrad, 0) << "nothing stored";
}

TEST_F(EntryTest, EscAfterAFirstBoxAndARefusedGroupStoreNothing) {
  FatigueWorkForm& f = ShownForm(Task::Bending);
  Sizes(f, "40", "50");
  Loads(f, false, "-1", "2");
  ASSERT_TRUE(f.entered.MomentEntered);
  // Esc after the minimum's Enter.
  Open(*f.ben_com);
  // Enter in the minimum box checks it but stores nothing, so Esc from the maximum leaves -1 kN·m
  // and its -1000 N·m copy in place.
  Type(f, *f.pl_text8, "5");
  Esc(f, *f.pl_text9);
  EXPECT_EQ(f.problem.MMIN, -1);
  EXPECT_EQ(dimension.MMIN1, -1000);
  EXPECT_EQ(f.ben_i, kit::kPanelClosed);
  EXPECT_EQ(f.ben_com->Caption(), "交变弯矩(+)");
  EXPECT_FALSE(f.pl_Frame2->Visible());
  EXPECT_TRUE(f.ben_com->HasFocus()) << "after Esc the panel's button";
  // A refused acceptance.
  Loads(f, false, "5", "5");
  EXPECT_EQ(refusals, std::vector<std::string>{"大弯矩应大于小弯矩！"});
  EXPECT_EQ(f.problem.MMAX, 2);
  EXPECT_EQ(dimension.MMAX1, 2000);
  Esc(f, *f.pl_text9);
  // A refused material keeps the earlier one.
  Material(f, {"2", "300", "600", "355"});
  ASSERT_TRUE(f.entered.MaterialEntered);
  // An ultimate strength of 250 MPa, below the 300 endurance limit, is refused. The earlier
  // material, with class 2 derived from its 600 MPa, stays stored, and the focus stays on the last
  // box.
  Material(f, {"3", "300", "250", "500"});
  EXPECT_EQ(refusals.back(), "持久极限应小于强度极限！");
  EXPECT_EQ(f.problem.safenumb, 2);
  EXPECT_EQ(f.problem.stresslim, 600);
  EXPECT_EQ(f.problem.stressnumb, 2);
  EXPECT_TRUE(f.pl_text7->HasFocus());
}

TEST_F(EntryTest, LoadsAreTakenInBothPrecisions) {
  struct Case {
    Task task;
    bool wd_torque;
    const char* low;
    const char* high;
    std::vector<std::string> refused;
  };
  // The combined form's torque message differs from the torsion-only form's. "abc" reads 0, so 0
  // to 2 is accepted. 1e36 and 1e37 are refused at both boxes.
  const Case cases[] = {
      {Task::Bending, false, "-5", "5", {}},
      {Task::Bending, false, "5", "5", {"大弯矩应大于小弯矩！"}},
      {Task::Torsion, false, "5", "5", {"大扭矩应大于小扭矩！"}},
      {Task::Both, true, "5", "5", {"大扭矩应大于小扭矩！！"}},
      {Task::Bending, false, "0.3", "1", {}},
      {Task::Torsion, false, "abc", "2", {}},
      {Task::Torsion, false, "1e36", "1e37", {"数值太大！", "数值太大！"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.low) + " / " + c.high);
    refusals.clear();
    FatigueWorkForm& f = ShownForm(c.task);
    Sizes(f, "40", "50", "2");
    Loads(f, c.wd_torque, c.low, c.high);
    EXPECT_EQ(refusals, c.refused);
    if (c.refused.empty()) {
      // The torsion-only form enters its torque through the moment boxes, so the torque case is
      // chosen by task or by the combined form's torque flag.
      const bool torque = c.task == Task::Torsion || c.wd_torque;
      const double low = platform::Val(c.low), high = platform::Val(c.high);
      if (torque) {
        EXPECT_EQ(f.problem.TMIN, static_cast<float>(low));
        // The minimum torque's N·m copy is compared as a single.
        EXPECT_EQ(dimension.TMIN1, static_cast<float>(low * 1000));
        EXPECT_EQ(dimension.TMAX1, high * 1000);
      } else {
        EXPECT_EQ(f.problem.MMIN, static_cast<float>(low));
        EXPECT_EQ(dimension.MMIN1, low * 1000) << "0.3 gives exactly 300";
        EXPECT_EQ(dimension.MMAX1, high * 1000);
      }
    }
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
}

TEST_F(EntryTest, StrengthClassesFromTheUltimateStrengthAsStored) {
  struct Case {
    const char* typed;
    std::int16_t bending, torsion;
  };
  // Each entry gives the bending and torsion classes for the single that the typed text reads as.
  // 600.00002 rounds to 600 as a single and keeps class 2; 600.001 does not.
  const Case cases[] = {{"500", 1, 1},     {"500.5", 7, 1}, {"600", 2, 1},    {"650", 8, 1},
                        {"700", 3, 1},     {"750", 9, 5},   {"800", 4, 2},    {"900", 5, 3},
                        {"999.9", 11, 7},  {"1000", 6, 4},  {"1500", 6, 4},   {"600.00002", 2, 1},
                        {"600.001", 8, 1}, {"1e3", 6, 4},   {"850", 10, 6},   {"400", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const float sb = platform::CSng(platform::Val(c.typed));
    EXPECT_EQ(BendingClassOf(sb), c.bending);
    EXPECT_EQ(TorsionClassOf(sb), c.torsion);
  }
  // Through the panel: the classes are stored with the material.
  FatigueWorkForm& f = ShownForm(Task::Both);
  Sizes(f, "40", "50", "2");
  // 750 MPa gives classes 9 and 5 from the table above, and a Pa copy of 7.5e8.
  Material(f, {"150", "200", "750", "355"});
  EXPECT_TRUE(refusals.empty());
  EXPECT_EQ(f.problem.stressnumb, 9);
  EXPECT_EQ(f.problem.Tstressnumb, 5);
  EXPECT_EQ(f.problem.stresslim1, 7.5e8f);
}

TEST_F(EntryTest, MaterialRefusals) {
  struct Case {
    Task task;
    std::vector<std::string> typed;
    std::string message;
    bool at_first_enters;  // refused before the last box
  };
  // at_first_enters marks cases where a box refuses at its own Enter; the last box then refuses
  // the same value again, giving more than one message.
  const Case cases[] = {
      {Task::Bending, {"0", "300", "600", "355"}, "安全因数应为正数！", true},
      {Task::Bending, {"1,5", "", "600", "355"}, "持久极限应为正数！", true},
      {Task::Torsion, {"1.5", "300", "600", "300"}, "持久极限应小于屈服强度！", false},
      {Task::Torsion, {"1.5", "300", "600", "600"}, "屈服强度应小于强度极限！", false},
      {Task::Bending, {"1.5", "300", "250", "500"}, "持久极限应小于强度极限！", false},
      {Task::Both, {"400", "300", "600", "350"}, "扭转持久极限应小于屈服强度！", false},
      {Task::Both, {"150", "360", "600", "350"}, "弯曲持久极限应小于屈服强度！", false},
      {Task::Both, {"-1", "300", "600", "350"}, "扭转持久极限应为正数！", true},
      {Task::Both, {"150", "300", "1e33", "350"}, "数值太大！", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    refusals.clear();
    FatigueWorkForm& f = ShownForm(c.task);
    Sizes(f, "40", "50", "2");
    Material(f, c.typed);
    ASSERT_FALSE(refusals.empty());
    EXPECT_EQ(refusals.front(), c.message);
    EXPECT_EQ(refusals.size() > 1, c.at_first_enters) << "the last box refuses again";
    EXPECT_FALSE(f.entered.MaterialEntered);
    // A stresslim of 0 shows that nothing from the refused material reached the fresh form's
    // problem.
    EXPECT_EQ(f.problem.stresslim, 0) << "nothing stored";
    EXPECT_TRUE(f.pl_pic2->Visible());
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
}

TEST_F(EntryTest, TheHintAndTheFocusFollowTheLastLoad) {
  struct Case {
    const char* what;
    Task task;
    bool load_last;
    bool hint;
    const char* focus;  // "cal", "ben", "tu"
  };
  // Cases with load_last false enter the loads before the surface. The form is then incomplete
  // when they are accepted, so no hint appears.
  const Case cases[] = {
      {"moment last", Task::Bending, true, true, "cal"},
      {"moment before surface", Task::Bending, false, false, "ben"},
      {"torque last", Task::Torsion, true, true, "cal"},
      {"both form, torque last", Task::Both, true, true, "cal"},
      {"both form, torque before surface", Task::Both, false, false, "cal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FatigueWorkForm& f = ShownForm(c.task);
    Sizes(f, "50", "60", "2.5");
    if (c.task == Task::Both)
      Fillet(f, "1.5");
    else
      Fillet(f, "2.5");
    Material(f, {c.task == Task::Both ? "155" : "1.5", "270", "600", "355"});
    if (!c.load_last) {
      // On the combined form the moment is entered before the torque.
      if (c.task == Task::Both) Loads(f, false, "-1", "1");
      Loads(f, c.task == Task::Both, "-1", "1");
      if (std::string(c.focus) == "cal") {
        EXPECT_TRUE(f.cal_com->HasFocus());
      }
      if (std::string(c.focus) == "ben") {
        EXPECT_TRUE(f.ben_com->HasFocus()) << "the load's own button";
      }
      Surface(f, 1);
      // Whatever loads came before, choosing a surface focuses the moment's button.
      EXPECT_TRUE(f.ben_com->HasFocus()) << "the surface leads to the moment";
    } else {
      Surface(f, 2);
      EXPECT_EQ(f.problem.surfacenum, 3);
      EXPECT_EQ(f.problem.surface_name, "粗车");
      if (c.task == Task::Both) {
        Loads(f, false, "-1", "1");
        EXPECT_TRUE(f.tu_com->HasFocus()) << "the moment leads to the torque";
      }
      // The draw log is cleared so that only drawing caused by the last load's acceptance is
      // searched for printed text.
      f.ClearDrawLog();
      Loads(f, c.task == Task::Both, "-1", "1");
    }
    EXPECT_TRUE(refusals.empty());
    EXPECT_EQ(f.sta_text->Text() == "请检查阶梯轴已知条件!!", c.hint);
    bool painted = false;
    // Printed text is expected exactly when the hint text is set.
    for (const auto& call : f.draw_log) painted |= call.kind == platform::DrawKind::Print;
    EXPECT_EQ(painted, c.hint);
    if (c.load_last) {
      EXPECT_TRUE(f.cal_com->HasFocus());
    }
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
}

// A value whose stored copy (mm and m, kN·m and the N·m copy the solver reads
// in single precision, the stress chart's points) is not a finite single, or
// vanishes where it must be above 0, is refused in err_input before anything
// is stored; the refusing box keeps the focus with its whole text selected.
TEST_F(EntryTest, ValuesBeyondSingleRangeInAnyStoredCopyAreRefused) {
  using Step = std::function<void(FatigueWorkForm&)>;
  using Box = std::function<platform::TextBox*(FatigueWorkForm&)>;
  // before enters the groups the typed step depends on. keeper names the box that must hold the
  // focus after a refusal. sized is false where the typed step is itself the sizes.
  struct Case {
    const char* what;
    Task task;
    Step before;  // groups entered first
    Step typed;
    std::vector<std::string> refused;  // empty: taken
    Box keeper;
    bool sized = true;  // the sizes entered before all
  };
  const Step none = [](FatigueWorkForm&) {};
  auto sizes = [](std::string d, std::string D, std::string r = "") -> Step {
    return [=](FatigueWorkForm& f) { Sizes(f, d, D, r); };
  };
  auto fillet = [](std::string r) -> Step { return [=](FatigueWorkForm& f) { Fillet(f, r); }; };
  auto loads = [](bool wd_torque, std::string low, std::string high) -> Step {
    return [=](FatigueWorkForm& f) { Loads(f, wd_torque, low, high); };
  };
  auto material = [](std::vector<std::string> v) -> Step { return [=](FatigueWorkForm& f) { Material(f, v); }; };
  const Box max_box = [](FatigueWorkForm& f) { return f.pl_text9; };
  const Box wd_torque_max = [](FatigueWorkForm& f) { return f.pl_Text11; };
  const std::vector<std::string> large{"数值太大！"};
  const std::vector<std::string> twice_large{"数值太大！", "数值太大！"};
  // 3.5e35 kN·m is 3.5e38 N·m, above the largest single of about 3.4028235e38, so it is refused;
  // 3.4e35 fits and is taken. A minimum out of range is refused at its own Enter and again at the
  // maximum's. On the combined form a chart pair is refused in either order, but the torque alone
  // passes because moments count as 0 until entered. Values like 1e-50 become 0 as singles. 1e-43
  // mm is a positive single, but its metre copy of 1e-46 becomes 0, so the size is refused as not
  // positive.
  const Case cases[] = {
      // The N·m copy of a moment or torque.
      {"moment 1e36", Task::Bending, none, loads(false, "-1", "1e36"), large, max_box},
      {"moment 3.5e35", Task::Bending, none, loads(false, "-1", "3.5e35"), large, max_box},
      {"minimum moment -1e36", Task::Bending, none, loads(false, "-1e36", "1"), twice_large, max_box},
      {"torque 1e36", Task::Torsion, none, loads(false, "-1", "1e36"), large, max_box},
      {"both form, moment 1e36", Task::Both, none, loads(false, "-1", "1e36"), large, max_box},
      {"both form, torque 1e36", Task::Both, none, loads(true, "-1", "1e36"), large, wd_torque_max},
      {"both form, minimum torque -1e36", Task::Both, none, loads(true, "-1e36", "1"), twice_large, wd_torque_max},
      {"largest moment taken", Task::Bending, none, loads(false, "-3.4e35", "3.4e35"), {}, max_box},
      // The chart's points: one load divided by another.
      {"moments -1 / 1e-37", Task::Bending, none, loads(false, "-1", "1e-37"), large, max_box},
      {"torques -1 / 1e-39", Task::Torsion, none, loads(false, "-1", "1e-39"), large, max_box},
      {"both form, torque over a tiny moment", Task::Both, loads(false, "0", "1e-30"), loads(true, "0", "1e10"), large,
       wd_torque_max},
      {"both form, a tiny moment under a torque", Task::Both, loads(true, "0", "1e10"), loads(false, "0", "1e-30"),
       large, max_box},
      {"both form, the torque alone is taken", Task::Both, none, loads(true, "0", "1e10"), {}, wd_torque_max},
      {"tiny moments are both 0", Task::Bending, none, loads(false, "-1e-50", "1e-50"), {"大弯矩应大于小弯矩！"},
       max_box},
      // A size whose metre copy is 0.
      {"d 1e-43 mm", Task::Bending, none, sizes("1e-43", "50"), {"直径应大于零！", "直径应大于零！"},
       [](FatigueWorkForm& f) { return f.pl_text1; }, false},
      {"both form, d 1e-43 mm", Task::Both, none, sizes("1e-43", "50", "2"),
       {"直径应大于零！", "直径应大于零！"}, [](FatigueWorkForm& f) { return f.pl_text12; }, false},
      {"fillet 1e-43 mm", Task::Bending, none, fillet("1e-43"), {"圆角半径应为正数！"},
       [](FatigueWorkForm& f) { return f.pl_text3; }},
      {"both form, fillet 1e-43 mm", Task::Both, none, sizes("40", "50", "1e-43"), {"圆角半径应为正数！"},
       [](FatigueWorkForm& f) { return f.pl_text12; }, false},
      {"D 1e39 mm", Task::Torsion, none, sizes("40", "1e39"), large, [](FatigueWorkForm& f) { return f.pl_text1; },
       false},
      // The safety factor and the strengths.
      {"both form, n 1e39", Task::Both, none, fillet("1e39"), large, [](FatigueWorkForm& f) { return f.pl_text3; }},
      {"n 1e-50 is 0", Task::Bending, none, material({"1e-50", "270", "600", "355"}),
       {"安全因数应为正数！", "安全因数应为正数！"}, [](FatigueWorkForm& f) { return f.pl_text7; }},
      {"ultimate strength 1e33 MPa", Task::Torsion, none, material({"1.5", "155", "1e33", "355"}), twice_large,
       [](FatigueWorkForm& f) { return f.pl_text7; }},
      {"endurance 1e-50 MPa is 0", Task::Both, none, material({"155", "1e-50", "600", "355"}),
       {"弯曲持久极限应为正数！", "弯曲持久极限应为正数！"}, [](FatigueWorkForm& f) { return f.pl_text7; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FatigueWorkForm& f = ShownForm(c.task);
    if (c.sized) Sizes(f, "40", "50", "2");
    c.before(f);
    ASSERT_TRUE(refusals.empty()) << refusals.front();
    // The problem, the flags and the shared dimension copies are copied after setup, so a refused
    // value can be shown to change none of them.
    const ShaftProblem problem = f.problem;
    const EnteredFlags flags = f.entered;
    const Dimension loads_nm = dimension;
    // Reset here so only boxes raised by the typed step are counted.
    input_boxes = 0;
    c.typed(f);
    EXPECT_EQ(refusals, c.refused);
    // err_operate boxes are not counted, so equality means each refusal came through err_input.
    EXPECT_EQ(input_boxes, static_cast<int>(refusals.size())) << "every refusal in err_input";
    if (c.refused.empty()) {
      // A taken value must set at least one entered flag that was not set before.
      EXPECT_FALSE(f.entered == flags);
    } else {
      EXPECT_TRUE(f.problem == problem) << "nothing stored";
      EXPECT_TRUE(f.entered == flags);
      EXPECT_EQ(dimension.MMAX1, loads_nm.MMAX1);
      EXPECT_EQ(dimension.MMIN1, loads_nm.MMIN1);
      EXPECT_EQ(dimension.TMAX1, loads_nm.TMAX1);
      EXPECT_EQ(dimension.TMIN1, loads_nm.TMIN1);
      platform::TextBox* keeper = c.keeper(f);
      EXPECT_TRUE(keeper->HasFocus());
      EXPECT_EQ(keeper->SelStart(), 0);
      EXPECT_EQ(keeper->SelLength(), static_cast<int>(keeper->Text().size())) << "its whole text selected";
    }
    refusals.clear();
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
}

// The largest loads the boxes take (their N·m copies round to the largest
// single) are calculated and saved: what is written is the single the solver
// stores, so neither 求解 nor 保存 refuses what the entry took.
TEST_F(EntryTest, TheLargestLoadsTakenAreCalculatedAndSaved) {
  services.on_do_events = [] {};
  for (const Task task : {Task::Bending, Task::Torsion, Task::Both}) {
    FatigueWorkForm& f = ShownForm(task);
    const std::string ext = f.settings->problem_ext;
    SCOPED_TRACE(ext);
    // A shaft thick enough for the solver's stresses to stay in single range.
    Sizes(f, "3000", "5000", task == Task::Both ? "100" : "");
    if (task == Task::Both) {
      Fillet(f, "1.5");
      Material(f, {"155", "270", "600", "355"});
    } else {
      Fillet(f, "100");
      Material(f, {"1.5", "270", "600", "355"});
    }
    Surface(f, 1);
    // 3.4028235e35 kN·m gives an N·m copy that rounds to the largest single, which the input file
    // shows as 3.402823E+38.
    if (task != Task::Torsion) Loads(f, false, "0", "3.4028235e35");
    if (task != Task::Bending) Loads(f, task == Task::Both, "0", "3.4028235e35");
    ASSERT_TRUE(refusals.empty()) << refusals.front();
    ASSERT_TRUE(f.entered.AllFor(task));
    services.boxes.clear();
    f.cal_com->Press();
    // No prompt may appear, so the solver accepted what the entry took.
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_TRUE(Shows(*f.pic2, "此轴不安全!!"));
    const std::string input = ReadFile(f.settings->input_file);
    EXPECT_NE(input.find(",3.402823E+38,0,"), std::string::npos) << input;
    services.dialog_paths.push_back("largest." + ext);
    f.sav_com->Press();
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    // The saved problem file must equal the solver input exactly.
    EXPECT_EQ(ReadFile("largest." + ext), input);
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
}

// Each strict pair typed apart only in its eighth significant digit. Where
// the seven digits of the problem file cannot tell the two apart, the pair is
// refused with its message and nothing is stored; where they can, the values
// are kept as the file holds them, and the problem saved and reopened in a
// fresh form has the same values and gives the same solver input and results.
TEST_F(EntryTest, PairsTypedApartInTheirEighthDigitAreRefusedOrReopenTheSame) {
  using Step = std::function<void(FatigueWorkForm&)>;
  // r defaults to 2.5, for the combined form's fillet box.
  auto sizes = [](std::string d, std::string D, std::string r = "2.5") -> Step {
    return [=](FatigueWorkForm& f) { Sizes(f, d, D, r); };
  };
  auto material = [](std::vector<std::string> v) -> Step { return [=](FatigueWorkForm& f) { Material(f, v); }; };
  auto loads = [](bool wd_torque, std::string low, std::string high) -> Step {
    return [=](FatigueWorkForm& f) { Loads(f, wd_torque, low, high); };
  };
  struct Case {
    const char* what;
    Task task;
    Step pair;
    std::vector<std::string> refused;  // empty: taken
    const char* shown = nullptr;       // a known-data line of the pair taken
  };
  // A pair whose kept values coincide at seven digits is refused. On the combined form the sizes
  // are refused twice, because D's Enter also compares d and D. Pairs that stay apart are taken
  // and shown with the digits the file holds; for example, 40.000004 and 40.000006 show as 40 and
  // 40.00001.
  const Case cases[] = {
      {"d 100, D 100.00001", Task::Bending, sizes("100", "100.00001"), {"大径应大于小径！"}},
      {"both, d 100, D 100.00001", Task::Both, sizes("100", "100.00001"), {"大径应大于小径！", "大径应大于小径！"}},
      {"σ-1 300, σs 300.00003", Task::Bending, material({"1.5", "300", "600", "300.00003"}),
       {"持久极限应小于屈服强度！"}},
      {"σ-1 300, σb 300.00003", Task::Bending, material({"1.5", "300", "300.00003", "355"}),
       {"持久极限应小于强度极限！"}},
      {"σs 300, σb 300.00003", Task::Torsion, material({"1.5", "155", "300.00003", "300"}),
       {"屈服强度应小于强度极限！"}},
      {"both, σ-1 300, σs 300.00003", Task::Both, material({"155", "300", "600", "300.00003"}),
       {"弯曲持久极限应小于屈服强度！"}},
      {"both, τ-1 300, σs 300.00003", Task::Both, material({"300", "200", "600", "300.00003"}),
       {"扭转持久极限应小于屈服强度！"}},
      {"Mmin 1, Mmax 1.0000001", Task::Bending, loads(false, "1", "1.0000001"), {"大弯矩应大于小弯矩！"}},
      {"Tmin 1, Tmax 1.0000001", Task::Torsion, loads(false, "1", "1.0000001"), {"大扭矩应大于小扭矩！"}},
      {"both, Mmin 1, Mmax 1.0000001", Task::Both, loads(false, "1", "1.0000001"), {"大弯矩应大于小弯矩！"}},
      {"both, Tmin 1, Tmax 1.0000001", Task::Both, loads(true, "1", "1.0000001"), {"大扭矩应大于小扭矩！！"}},
      {"d 40.000004, D 40.000006", Task::Torsion, sizes("40.000004", "40.000006"), {},
       "D: 40.00001 mm  d: 40 mm"},
      {"both, d 40.000004, D 40.000006", Task::Both, sizes("40.000004", "40.000006"), {},
       "D: 40.00001 mm  d: 40 mm"},
      {"σs 800, σb 800.00004", Task::Torsion, material({"1.5", "155", "800.00004", "800"}), {},
       "强度极限: 800.0001MPa屈服强度: 800MPa"},
      {"Mmin 1.2345674, Mmax 1.2345676", Task::Bending, loads(false, "1.2345674", "1.2345676"), {},
       "最小弯矩: 1.234567kNm最大弯矩: 1.234568kNm"},
      {"both, Tmin 1.2345674, Tmax 1.2345676", Task::Both, loads(true, "1.2345674", "1.2345676"), {},
       "最小扭矩: 1.234567kNm最大扭矩: 1.234568kNm"},
  };
  services.on_do_events = [] {};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FatigueWorkForm& f = ShownForm(c.task);
    ShaftUpToSurface(f, c.task, 1);
    // Every load group the task needs is entered as -1 and 1 before the pair, so each case starts
    // from a complete problem.
    if (c.task != Task::Torsion) Loads(f, false, "-1", "1");
    if (c.task != Task::Bending) Loads(f, c.task == Task::Both, "-1", "1");
    ASSERT_TRUE(refusals.empty()) << refusals.front();
    const ShaftProblem before = f.problem;
    const Dimension loads_nm = dimension;
    c.pair(f);
    EXPECT_EQ(refusals, c.refused);
    if (!c.refused.empty()) {
      EXPECT_TRUE(f.problem == before) << "nothing stored";
      EXPECT_EQ(dimension.MMAX1, loads_nm.MMAX1);
      EXPECT_EQ(dimension.MMIN1, loads_nm.MMIN1);
      EXPECT_EQ(dimension.TMAX1, loads_nm.TMAX1);
      EXPECT_EQ(dimension.TMIN1, loads_nm.TMIN1);
      refusals.clear();
    } else {
      // For a taken pair the form is calculated, its input and results are kept, and the problem
      // is saved to path before the form is closed.
      EXPECT_TRUE(Shows(*f.pic2, c.shown)) << "the values as the file will hold them";
      f.pic2->ClearDrawLog();
      f.cal_com->Press();
      const std::string input = ReadFile(f.settings->input_file);
      const std::vector<std::string> results = Texts(*f.pic2);
      const std::string path = std::string("pair.") + f.settings->problem_ext;
      services.dialog_paths.push_back(path);
      f.sav_com->Press();
      const ShaftProblem typed = f.problem;
      const Dimension typed_nm = dimension;
      f.back_com->Press();
      forms::kr40_form.Unload();
      // dimension lives outside the form, so it is reset, keeping only ProgramDir. The reopened
      // form's N·m copies can then come only from the file.
      dimension = Dimension{.ProgramDir = typed_nm.ProgramDir};
      FatigueWorkForm& g = ShownForm(c.task);
      services.boxes.clear();
      // The same path is queued for the open dialog.
      services.dialog_paths.push_back(path);
      g.open_com->Press();
      ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
      EXPECT_TRUE(g.problem == typed);
      if (c.task != Task::Torsion) {
        EXPECT_EQ(dimension.MMAX1, typed_nm.MMAX1);
        EXPECT_EQ(dimension.MMIN1, typed_nm.MMIN1);
      }
      if (c.task != Task::Bending) {
        EXPECT_EQ(dimension.TMAX1, typed_nm.TMAX1);
        EXPECT_EQ(dimension.TMIN1, typed_nm.TMIN1);
      }
      EXPECT_TRUE(Shows(*g.pic2, c.shown));
      g.pic2->ClearDrawLog();
      g.cal_com->Press();
      // The reopened problem must give the same solver input and drawn results as the typed one.
      EXPECT_EQ(ReadFile(g.settings->input_file), input);
      EXPECT_EQ(Texts(*g.pic2), results);
    }
    // Whichever form is shown now, the first or the reopened one, is left and unloaded before the
    // next case.
    ShownForm(c.task).back_com->Press();
    forms::kr40_form.Unload();
  }
}

// The classes follow σb as the file will hold it: 500.00003 MPa is kept as
// 500 MPa, bending class 1 (not 7, the class of the range above 500).
TEST_F(EntryTest, TheClassesFollowTheUltimateStrengthAsKept) {
  FatigueWorkForm& f = ShownForm(Task::Both);
  Sizes(f, "40", "50", "2");
  Material(f, {"150", "200", "500.00003", "355"});
  EXPECT_TRUE(refusals.empty());
  EXPECT_EQ(f.problem.stresslim, 500);
  EXPECT_EQ(f.problem.stresslim1, 5e8f);
  EXPECT_EQ(f.problem.stressnumb, 1);
  EXPECT_EQ(f.problem.Tstressnumb, 1);
}

// The worked cases typed by hand give the first issue's input files and verdicts.
TEST_F(EntryTest, WorkedCasesTypedByHandCalculate) {
  struct Case {
    Task task;
    const char* input;
    const char* verdict;
  };
  // Each input is the exact text the solver file must hold for the usual shaft with loads of -1
  // and 1 kN·m. Sizes are in metres, loads in N·m and strengths in Pa, as their kept copies.
  const Case cases[] = {
      {Task::Bending, ".06,.05,.0025,1000,-1000,1.5,2.7E+08,3.55E+08,6E+08\r\n2,2\r\n", "此轴不安全!!"},
      {Task::Torsion, ".06,.05,.0025,1000,-1000,1,1,1.55E+08,3.55E+08,6E+08,1.5\r\n", "此轴安全!!"},
      {Task::Both, ".06,.05,.0025,1000,-1000,1000,-1000,2,1\r\n2,2.7E+08,3.55E+08,6E+08,1.55E+08,1.5\r\n",
       "此轴不安全!!"},
  };
  services.on_do_events = [] {};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    FatigueWorkForm& f = ShownForm(c.task);
    // The torsion-only case chooses surface row 0; the others choose row 1.
    ShaftUpToSurface(f, c.task, c.task == Task::Torsion ? 0 : 1);
    if (c.task != Task::Torsion) Loads(f, false, "-1", "1");
    if (c.task != Task::Bending) Loads(f, c.task == Task::Both, "-1", "1");
    ASSERT_TRUE(refusals.empty()) << refusals.front();
    // After the last load the calculate button must already have the focus.
    ASSERT_TRUE(f.cal_com->HasFocus());
    f.cal_com->Press();
    EXPECT_EQ(ReadFile(f.settings->input_file), c.input);
    EXPECT_TRUE(Shows(*f.pic2, c.verdict));
    // The calculated picture is saved as an image for each task.
    testing::SavePicture(f, std::string("dvq12_entered_") + f.settings->problem_ext + ".png");
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
}

}  // namespace
}  // namespace fatigue
