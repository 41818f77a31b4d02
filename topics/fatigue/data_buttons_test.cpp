/*
 * Tests the data buttons of FatigueWorkForm by pressing them on forms from ShownForm for each task
 * and checking captions, state fields, panel visibility, which buttons stay enabled, the order
 * boxes are reset in, the focus and the pic2 draw log. Refusals are caught through the fixture's
 * modal hook, which records each err_operate box and dismisses it, so a refused press returns
 * straight away. A table of rows, one per button per task, drives the open-and-close test; the
 * other tests each cover one case: the size guard, the torque button hidden by the list, the
 * sketch drawn over the picture, and calculate and save with a panel open.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "topics/fatigue/errcode.h"
#include "topics/fatigue/forms.h"
#include "topics/fatigue/shaft_sketch.h"
#include "topics/fatigue/test_support.h"
#include "topics/fatigue/work_forms.h"
#include "topics/kit/panels.h"

namespace fatigue {
namespace {

using platform::CommandButton;
using platform::TextBox;
using testing::ShownForm;

class DataButtonTest : public testing::FatigueTest {
 protected:
  void SetUp() override {
    FatigueTest::SetUp();
    // Each modal err_operate box has its title caption appended to `refusals` and its err_com
    // pressed, so the press that raised it can return; other modal forms are not touched.
    services.on_modal = [this](platform::Form& box) {
      if (auto* op = dynamic_cast<err_operate*>(&box)) {
        refusals.push_back(op->title_lab->Caption());
        op->err_com->Press();
      }
    };
  }
  // Captions of the refusal boxes, in the order they were shown; tests clear it before a press
  // they check.
  std::vector<std::string> refusals;
};

// tu_com goes in only when the form has one, so loops over the result never touch a null button.
std::vector<CommandButton*> DataButtons(FatigueWorkForm& f) {
  std::vector<CommandButton*> b{f.typ_com, f.ral_com, f.mat_com, f.saf_com, f.ben_com};
  if (f.tu_com) b.push_back(f.tu_com);
  return b;
}

// Each data button per form: its captions, its panel, the boxes it resets in
// their order and the box that gets the focus.
struct Row {
  Task task;
  // Member pointers let one row apply to whichever form ShownForm returns for its task; the panel
  // is fetched through a function returning QWidget*.
  CommandButton* FatigueWorkForm::*button;
  std::int16_t FatigueWorkForm::*state;
  const char* name;
  std::function<QWidget*(FatigueWorkForm&)> panel;
  std::vector<TextBox* FatigueWorkForm::*> boxes;  // in the order they get "0"; the first has the focus
};

// Bending and Torsion share five rows and differ only in the ben_com caption; Both adds the tu_com
// row, has its own ral_com caption and resets pl_text12 before the two size boxes.
std::vector<Row> Rows() {
  using F = FatigueWorkForm;
  auto pic1 = [](F& f) -> QWidget* { return f.pl_pic1; };
  auto frame1 = [](F& f) -> QWidget* { return f.pl_Frame1; };
  auto pic2 = [](F& f) -> QWidget* { return f.pl_pic2; };
  auto frame2 = [](F& f) -> QWidget* { return f.pl_Frame2; };
  auto frame3 = [](F& f) -> QWidget* { return f.pl_Frame3; };
  auto list = [](F& f) -> QWidget* { return f.pl_List1; };
  const std::vector<TextBox* F::*> material{&F::pl_text4, &F::pl_text7, &F::pl_text5, &F::pl_text6};
  std::vector<Row> rows;
  for (Task t : {Task::Bending, Task::Torsion}) {
    rows.push_back({t, &F::typ_com, &F::typ_i, "轴的尺寸", pic1, {&F::pl_text2, &F::pl_text1}});
    rows.push_back({t, &F::ral_com, &F::ral_i, "圆角半径", frame1, {&F::pl_text3}});
    rows.push_back({t, &F::mat_com, &F::mat_i, "材料参数", pic2, material});
    rows.push_back({t, &F::ben_com, &F::ben_i, t == Task::Bending ? "交变弯矩" : "交变扭矩", frame2,
                    {&F::pl_text8, &F::pl_text9}});
    // The list panel has no boxes: nothing is reset and no box is checked for the focus.
    rows.push_back({t, &F::saf_com, &F::saf_i, "加工类型", list, {}});
  }
  const Task b = Task::Both;
  // The focus goes to the small diameter, although the fillet radius gets its "0" first.
  rows.push_back({b, &F::typ_com, &F::typ_i, "轴的尺寸", pic1, {&F::pl_text12, &F::pl_text2, &F::pl_text1}});
  rows.push_back({b, &F::ral_com, &F::ral_i, "安全因数", frame1, {&F::pl_text3}});
  rows.push_back({b, &F::mat_com, &F::mat_i, "材料参数", pic2, material});
  rows.push_back({b, &F::ben_com, &F::ben_i, "交变弯矩", frame2, {&F::pl_text8, &F::pl_text9}});
  rows.push_back({b, &F::tu_com, &F::tu_i, "交变扭矩", frame3, {&F::pl_Text10, &F::pl_Text11}});
  rows.push_back({b, &F::saf_com, &F::saf_i, "加工类型", list, {}});
  return rows;
}

// Without SizeEntered, each guarded button must raise exactly one sizes-first refusal and leave
// its caption, the enabled buttons and pic2 unchanged; typ_com alone is not guarded.
TEST_F(DataButtonTest, OnAFreshFormOnlyTheSizeButtonAnswers) {
  for (Task task : {Task::Bending, Task::Torsion, Task::Both}) {
    SCOPED_TRACE(static_cast<int>(task));
    FatigueWorkForm& f = ShownForm(task);
    for (CommandButton* b : DataButtons(f)) {
      if (b == f.typ_com) continue;
      const std::string caption = b->Caption();
      refusals.clear();
      f.pic2->ClearDrawLog();
      b->Press();
      EXPECT_EQ(refusals, std::vector<std::string>{"请先输入轴的尺寸"}) << caption;
      EXPECT_EQ(b->Caption(), caption);
      for (CommandButton* other : DataButtons(f)) EXPECT_TRUE(other->Enabled());
      EXPECT_TRUE(f.pic2->draw_log.empty());
    }
    for (QWidget* panel : std::initializer_list<QWidget*>{f.pl_pic1, f.pl_Frame1, f.pl_pic2, f.pl_Frame2, f.pl_List1})
      EXPECT_FALSE(panel->isVisible());
    // The six state fields, tu_i included even on forms without tu_com, sum to 6 on a fresh form
    // and still do after the refused presses.
    EXPECT_EQ(f.typ_i + f.ral_i + f.mat_i + f.saf_i + f.ben_i + f.tu_i, 6);
    if (f.tu_com) {
      EXPECT_TRUE(f.tu_com->isVisible());
    }
    refusals.clear();
    f.typ_com->Press();
    EXPECT_TRUE(refusals.empty());
    EXPECT_EQ(f.typ_com->Caption(), "轴的尺寸(-)");
    f.back_com->Press();
  }
}

TEST_F(DataButtonTest, EachButtonOpensAndClosesItsPanel) {
  for (const Row& row : Rows()) {
    FatigueWorkForm& f = ShownForm(row.task);
    CommandButton* button = f.*row.button;
    SCOPED_TRACE(std::to_string(static_cast<int>(row.task)) + " " + row.name);
    // SizeEntered lets the guarded buttons answer; the copy of the flags is checked after closing
    // to show that opening and closing set no flag.
    f.entered.SizeEntered = true;
    const EnteredFlags flags = f.entered;
    // A known bigrad shows that closing the panel stores nothing typed into it.
    f.problem.bigrad = 60;
    std::vector<TextBox*> boxes;
    std::vector<TextBox*> reset_order;
    for (auto member : row.boxes) {
      TextBox* box = f.*member;
      box->SetText("12");
      // The hook logs a box only when its text becomes "0", and each box was set to "12" first, so
      // `reset_order` is the order the panel's SetText("0") calls ran in.
      box->Change = [&reset_order, box] {
        if (box->Text() == "0") reset_order.push_back(box);
      };
      boxes.push_back(box);
    }
    f.pic2->ClearDrawLog();

    button->Press();
    EXPECT_EQ(button->Caption(), std::string(row.name) + "(-)");
    EXPECT_EQ(f.*row.state, kit::kPanelOpen);
    EXPECT_TRUE(row.panel(f)->isVisible());
    // Ena_Fal disables the data buttons and the pressed one is enabled again, so exactly that one
    // stays usable.
    for (CommandButton* b : DataButtons(f)) EXPECT_EQ(b->Enabled(), b == button) << b->Caption();
    for (CommandButton* b : {f.cal_com, f.open_com, f.sav_com, f.back_com, f.help_com}) EXPECT_TRUE(b->Enabled());
    EXPECT_EQ(reset_order, boxes);
    for (TextBox* box : boxes) EXPECT_EQ(box->Text(), "0");
    // The size panel focuses pl_text2 on every task, even on Both, where pl_text12 gets its "0"
    // first; a selection of 0 and 1 covers the single "0".
    if (row.button == &FatigueWorkForm::typ_com) {
      TextBox* focus = f.pl_text2;
      EXPECT_TRUE(focus->HasFocus());
      EXPECT_EQ(focus->SelStart(), 0);
      EXPECT_EQ(focus->SelLength(), 1);
      // The sketch without any size text.
      EXPECT_EQ(testing::PrintedTexts(f.pic2->draw_log), (std::vector<std::string>{"D", "d", "已知条件:", "已知条件:"}));
    } else {
      if (!boxes.empty()) {
        EXPECT_TRUE(boxes[0]->HasFocus());
        EXPECT_EQ(boxes[0]->SelStart(), 0);
        EXPECT_EQ(boxes[0]->SelLength(), 1);
      }
      // Only the size button draws on pic2.
      EXPECT_TRUE(f.pic2->draw_log.empty());
    }

    // Typed but not accepted: dropped on closing; nothing stored, drawn or flagged.
    if (!boxes.empty()) boxes[0]->SetText("75");
    f.pic2->ClearDrawLog();
    button->Press();
    EXPECT_EQ(button->Caption(), std::string(row.name) + "(+)");
    EXPECT_EQ(f.*row.state, kit::kPanelClosed);
    EXPECT_FALSE(row.panel(f)->isVisible());
    for (CommandButton* b : DataButtons(f)) EXPECT_TRUE(b->Enabled()) << b->Caption();
    EXPECT_TRUE(f.pic2->draw_log.empty());
    EXPECT_EQ(f.problem.bigrad, 60);
    EXPECT_EQ(f.entered.SizeEntered, flags.SizeEntered);
    EXPECT_EQ(f.entered.AllFor(row.task), flags.AllFor(row.task));
    f.back_com->Press();
  }
}

// On Both the open list hides tu_com and closing it shows tu_com again; Bending has no tu_com, so
// its ben_com must stay visible.
TEST_F(DataButtonTest, SurfaceListHidesTheTorqueButtonWhileOpen) {
  FatigueWorkForm& f = ShownForm(Task::Both);
  f.entered.SizeEntered = true;
  f.saf_com->Press();
  EXPECT_TRUE(f.pl_List1->isVisible());
  EXPECT_FALSE(f.tu_com->isVisible());
  f.saf_com->Press();
  EXPECT_FALSE(f.pl_List1->isVisible());
  EXPECT_TRUE(f.tu_com->isVisible());
  // The other forms have no torque button to hide.
  FatigueWorkForm& g = ShownForm(Task::Bending);
  g.entered.SizeEntered = true;
  g.saf_com->Press();
  EXPECT_TRUE(g.pl_List1->isVisible());
  EXPECT_TRUE(g.ben_com->isVisible());
}

// Sizes cleared while a panel is open (a problem file closed): the panel's
// button refuses and the panel stays open; the size button still works.
TEST_F(DataButtonTest, GuardHoldsForAnOpenPanelToo) {
  // The guard is checked before the state, so with the sizes cleared the open panel cannot be
  // closed by its own button.
  FatigueWorkForm& f = ShownForm(Task::Torsion);
  f.entered.SizeEntered = true;
  f.ben_com->Press();
  f.entered.SizeEntered = false;
  f.ben_com->Press();
  EXPECT_EQ(refusals, std::vector<std::string>{"请先输入轴的尺寸"});
  EXPECT_TRUE(f.pl_Frame2->isVisible());
  EXPECT_EQ(f.ben_com->Caption(), "交变扭矩(-)");
  EXPECT_EQ(f.ben_i, kit::kPanelOpen);
  // typ_com is still disabled by Ena_Fal from the open panel, so the panel is hidden and ben_i
  // reset by hand before the size button is pressed.
  EXPECT_FALSE(f.typ_com->Enabled());
  f.HidePanels();
  f.ben_i = kit::kPanelClosed;
  f.typ_com->Press();
  f.typ_com->Press();
  EXPECT_EQ(f.typ_com->Caption(), "轴的尺寸(+)");
  EXPECT_FALSE(f.pl_pic1->isVisible());
  // Opening and closing the size panel is not guarded and adds no refusal.
  EXPECT_EQ(refusals.size(), 1u);
}

// The size button draws the sketch over what pic2 shows, without clearing
// it, whatever the sizes held.
TEST_F(DataButtonTest, SizeButtonDrawsTheSketchOverThePicture) {
  FatigueWorkForm& f = ShownForm(Task::Both);
  // Entering a full problem and drawing it gives pic2 a picture and a visible sig_lab for the
  // sketch to be drawn over.
  testing::Enter(f, testing::kBothReversed);
  f.AllDraw();
  f.sig_lab[0]->SetVisible(true);
  f.pic2->ClearDrawLog();
  f.typ_com->Press();
  const std::vector<platform::DrawCall> drawn = f.pic2->draw_log;
  for (const platform::DrawCall& c : drawn) EXPECT_NE(c.kind, platform::DrawKind::Cls);
  f.pic2->ClearDrawLog();
  // kSteps - 1 is 34 here; the press must log the same calls as a direct Draw(*pic2, 1, 34), and
  // none of them a Cls.
  shaft_sketch::Draw(*f.pic2, 1, 34);
  ASSERT_EQ(drawn.size(), f.pic2->draw_log.size());
  for (size_t i = 0; i < drawn.size(); ++i) EXPECT_TRUE(testing::SameCall(drawn[i], f.pic2->draw_log[i])) << i;
  EXPECT_TRUE(f.sig_lab[0]->isVisible());
}

// Calculate, open, save, back and help stay usable with a panel open; the
// panel stays open.
TEST_F(DataButtonTest, CalculateAndSaveStillAnswerWithAPanelOpen) {
  // Only SizeEntered is set, so calculate and save each refuse with kAllData while the material
  // panel stays open in its open state.
  FatigueWorkForm& f = ShownForm(Task::Bending);
  f.entered.SizeEntered = true;
  f.mat_com->Press();
  f.cal_com->Press();
  f.sav_com->Press();
  EXPECT_EQ(refusals, (std::vector<std::string>{FatigueWorkForm::kAllData, FatigueWorkForm::kAllData}));
  EXPECT_TRUE(f.pl_pic2->isVisible());
  EXPECT_EQ(f.mat_com->Caption(), "材料参数(-)");
  EXPECT_EQ(f.mat_i, kit::kPanelOpen);
  EXPECT_TRUE(f.open_com->Enabled());
  EXPECT_TRUE(f.help_com->Enabled());
}

}  // namespace
}  // namespace fatigue
