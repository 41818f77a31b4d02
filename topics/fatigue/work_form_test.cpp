/*
 * Tests the work form for each of the three tasks: where its picture, buttons and panels lie on
 * the test screen, and which captions and panels change with the task. They also check that
 * opening a panel disables only the data buttons and that HidePanels enables them again. A second
 * load of the combined form must clear its entry flags and open state, and the two error boxes
 * must lay out and close. The layout and caption loops press back_com and unload kr40_form after
 * each task, before the next task's form is shown.
 */
#include "topics/fatigue/work_form.h"

#include <gtest/gtest.h>

#include "topics/fatigue/errcode.h"
#include "topics/fatigue/forms.h"
#include "topics/fatigue/test_support.h"
#include "topics/fatigue/work_forms.h"
#include "topics/kit/panels.h"

namespace fatigue {
namespace {

using testing::FatigueTest;
using WorkFormTest = FatigueTest;

using testing::ShownForm;

TEST_F(WorkFormTest, LayoutAtTheTestScreenInEachForm) {
  for (Task task : {Task::Bending, Task::Torsion, Task::Both}) {
    SCOPED_TRACE(static_cast<int>(task));
    FatigueWorkForm& f = ShownForm(task);
    EXPECT_NEAR(f.pic2->Left(), 2304, 15);
    EXPECT_NEAR(f.pic2->Top(), 412, 15);
    EXPECT_NEAR(f.pic2->Width(), 10752, 15);
    EXPECT_NEAR(f.pic2->Height(), 9792, 15);
    EXPECT_NEAR(f.open_com->Top(), 10616, 15);
    EXPECT_NEAR(f.help_com->Left(), 11973.6, 15);
    // The column's tops step by 595 from 412. The sixth button, tu_com, exists only for
    // Task::Both, so n stays 5 for the others and the null entry is never read.
    const double tops[] = {412, 1007, 1602, 2197, 2792, 3387};
    platform::CommandButton* column[] = {f.typ_com, f.ral_com, f.mat_com, f.saf_com, f.ben_com, f.tu_com};
    const int n = task == Task::Both ? 6 : 5;
    for (int k = 0; k < n; ++k) {
      EXPECT_NEAR(column[k]->Top(), tops[k], 15) << k;
      EXPECT_NEAR(column[k]->Left(), 424.5, 15) << k;
    }
    EXPECT_EQ(f.tu_com != nullptr, task == Task::Both);
    EXPECT_NEAR(f.cal_com->Width(), 2073.6, 15);
    EXPECT_NEAR(f.cal_com->Left(), 115.2, 15);
    EXPECT_NEAR(f.cal_com->Top(), 7718.4, 15);
    EXPECT_EQ(f.cal_com->Caption(), "求解");
    EXPECT_NEAR(f.pl_pic1->Left(), 2688, 15);
    EXPECT_NEAR(f.pl_pic1->Top(), 6854.4, 15);
    EXPECT_NEAR(f.pl_pic2->Left(), 2688, 15);
    EXPECT_NEAR(f.pl_Frame1->Left(), 2688, 15);
    EXPECT_NEAR(f.pl_Frame2->Top(), 6854.4, 15);
    if (f.pl_Frame3) {
      EXPECT_NEAR(f.pl_Frame3->Left(), 2688, 15);
    }
    // The list panel pl_List1 opens exactly over ben_com, at the same left and top.
    EXPECT_DOUBLE_EQ(f.pl_List1->Left(), f.ben_com->Left());
    EXPECT_DOUBLE_EQ(f.pl_List1->Top(), f.ben_com->Top());
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
}

TEST_F(WorkFormTest, CaptionsAndPanelsDifferByTask) {
  struct Case {
    Task task;
    const char* ral;
    const char* ben;
    const char* frame1;
    const char* first_material_row;
  };
  const Case cases[] = {
      {Task::Bending, "圆角半径(+)", "交变弯矩(+)", "圆角半径", "安全因数"},
      {Task::Torsion, "圆角半径(+)", "交变扭矩(+)", "圆角半径", "安全因数"},
      {Task::Both, "安全因数(+)", "交变弯矩(+)", "安全因数", "扭转持久极限"},
  };
  for (const Case& c : cases) {
    FatigueWorkForm& f = ShownForm(c.task);
    EXPECT_EQ(f.typ_com->Caption(), "轴的尺寸(+)");
    EXPECT_EQ(f.ral_com->Caption(), c.ral);
    EXPECT_EQ(f.ben_com->Caption(), c.ben);
    EXPECT_EQ(f.pl_Frame1->Caption(), c.frame1);
    EXPECT_EQ(f.material_lab[0]->Caption(), c.first_material_row);
    EXPECT_EQ(f.pl_text12 != nullptr, c.task == Task::Both) << "the fillet radius in the size panel";
    EXPECT_EQ(f.pl_List1->ListCount(), 4);
    // Both has 8 sig_lab labels and the single-load tasks have 4.
    EXPECT_EQ(f.sig_lab.size(), c.task == Task::Both ? 8u : 4u);
    // Panels disable only the data buttons.
    f.Ena_Fal();
    for (auto* b : {f.typ_com, f.ral_com, f.mat_com, f.saf_com, f.ben_com}) EXPECT_FALSE(b->Enabled());
    if (f.tu_com) {
      EXPECT_FALSE(f.tu_com->Enabled());
    }
    for (auto* b : {f.cal_com, f.open_com, f.sav_com, f.back_com, f.help_com}) EXPECT_TRUE(b->Enabled());
    f.pl_pic1->SetVisible(true);
    f.HidePanels();
    EXPECT_FALSE(f.pl_pic1->Visible());
    for (auto* b : {f.typ_com, f.ral_com, f.mat_com, f.saf_com, f.ben_com}) EXPECT_TRUE(b->Enabled());
    f.back_com->Press();
    forms::kr40_form.Unload();
  }
}

TEST_F(WorkFormTest, ALoadClearsTheFlagsOfTheFormOnly) {
  FatigueWorkForm& f = Shown(forms::wd_form);
  // The flags and panel state are set before back_com, so the reload must reset them rather than
  // keep what the earlier showing left.
  f.entered.SetAllFor(Task::Both, true);
  f.open_i = kit::kPanelOpen;
  f.back_com->Press();
  FatigueWorkForm& again = Shown(forms::wd_form);
  EXPECT_FALSE(again.entered.SizeEntered);
  EXPECT_FALSE(again.entered.AllFor(Task::Both));
  EXPECT_EQ(again.open_i, kit::kPanelClosed);
}

TEST_F(WorkFormTest, ErrorBoxesLayOutAndCloseOnTheirButtonAndKeys) {
  int shown = 0;
  // Runs while each box is modal. Both boxes share one size and place (5120 x 3840 at 5120, 2560).
  // Each is closed by pressing its own button, which lets the Show call below return.
  services.on_modal = [&](platform::Form& box) {
    ++shown;
    EXPECT_DOUBLE_EQ(box.Width(), 5120);
    EXPECT_DOUBLE_EQ(box.Height(), 3840);
    EXPECT_DOUBLE_EQ(box.Left(), 5120);
    EXPECT_DOUBLE_EQ(box.Top(), 2560);
    if (auto* in = dynamic_cast<err_input*>(&box)) {
      EXPECT_EQ(in->msg_lab->Caption(), "直径应大于零！");
      EXPECT_NEAR(in->msg_lab->Width(), 4352, 1);
      EXPECT_NEAR(in->msg_lab->Left(), 426.7, 1);
      EXPECT_NEAR(in->msg_lab->Top(), 822.9, 1);
      EXPECT_NEAR(in->ver_com2->Top(), 1920, 1);
      // The err_input box's single button is both its default and its cancel button, so Enter and
      // Esc close it as well.
      EXPECT_EQ(box.default_button, in->ver_com2);
      EXPECT_EQ(box.cancel_button, in->ver_com2);
      in->ver_com2->Press();
    } else if (auto* op = dynamic_cast<err_operate*>(&box)) {
      EXPECT_EQ(op->title_lab->Caption(), "请先输入轴的尺寸");
      EXPECT_EQ(op->title_lab2->Caption(), "请先输入轴的尺寸");
      // The err_operate box shows its title twice, the second label offset 15 to the right.
      EXPECT_DOUBLE_EQ(op->title_lab2->Left() - op->title_lab->Left(), 15);
      EXPECT_EQ(box.cancel_button, op->err_com);
      op->err_com->Press();
    }
  };
  errcode::ShowInputError("直径应大于零！");
  // Once its button is pressed, the box is no longer loaded.
  EXPECT_FALSE(forms::err_input.Loaded());
  errcode::ShowOperateError("请先输入轴的尺寸");
  EXPECT_FALSE(forms::err_operate.Loaded());
  EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace fatigue
