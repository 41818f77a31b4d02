/*
 * Drives the material dialog through ljl_form, whose material button opens it without the Nst
 * line. The tests cover layout against pic2 and mat_com, preset filling, confirming with the
 * button or Enter, cancel and Esc, the check-and-design lines, and unloading with the work form.
 * Each test gets the shown work form from Form and opens the dialog with Open. ExpectBack holds
 * what every return path must leave on the work form. One test also saves a picture of the dialog
 * with Q235钢 chosen.
 */
#include "topics/column/mat_form.h"

#include <gtest/gtest.h>

#include <QTest>

#include "platform/qt/services.h"
#include "topics/column/forms.h"
#include "topics/column/ljl_form.h"
#include "topics/column/test_support.h"

namespace column {
namespace {

class MaterialDialogTest : public testing::FormTest {
 protected:
  static ljl_form& Form() { return Shown(forms::ljl_form); }
  // The dialog as the material button opens it.
  mat_form& Open(ljl_form& f) {
    // Pressing the material button shows the dialog that the work form's load already loaded; Get
    // returns that instance.
    f.mat_com->Press();
    EXPECT_TRUE(forms::mat_form.Loaded());
    return forms::mat_form.Get();
  }
  static void Choose(mat_form& d, const char* preset) {
    ChooseRow(*d.mat_combo, preset);
  }
  static void Fill(mat_form& d, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) d.val_text(static_cast<int>(i))->SetText(values[i]);
  }
  static void Key(mat_form& d, QWidget* focus, Qt::Key key) {
    focus->setFocus();
    // The key goes to the dialog's window, so the focused control decides what Enter or Esc does.
    QTest::keyClick(d.windowHandle(), key);
  }
  // The work form as the dialog leaves it when it goes back.
  static void ExpectBack(ljl_form& f) {
    EXPECT_TRUE(f.Enabled());
    // A closed material button reads mat_i 1 and "(+)"; an open one reads 2 and "(-)".
    EXPECT_EQ(f.mat_i, 1);
    EXPECT_EQ(f.mat_com->Caption(), "材料参数(+)");
    for (auto* b : {f.typ_com, f.sep_com, f.mat_com, f.cal_com}) EXPECT_TRUE(b->Enabled()) << b->Caption();
  }
};

TEST_F(MaterialDialogTest, OpensFreshBesideTheMaterialButtonWithoutTheNstLine) {
  ljl_form& f = Form();
  ASSERT_TRUE(forms::mat_form.Loaded()) << "the work form loads the dialog";
  EXPECT_FALSE(forms::mat_form->Visible());
  mat_form& d = Open(f);
  EXPECT_TRUE(d.Visible());
  EXPECT_FALSE(f.Enabled()) << "the work form waits for the dialog";
  EXPECT_EQ(f.mat_i, 2);
  EXPECT_EQ(f.mat_com->Caption(), "材料参数(-)");

  EXPECT_EQ(d.mat_combo->Text(), "缺省");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(d.val_text(i)->Text(), "0") << i;
  EXPECT_FALSE(d.Safe_Lab->Visible());
  EXPECT_FALSE(d.val_text(5)->Visible());
  EXPECT_TRUE(d.val_text(4)->Visible());
  EXPECT_EQ(d.sigma_p_lab->Caption(), "材料的比例强度  p:");

  // Size and place from pic2 and mat_com.
  EXPECT_DOUBLE_EQ(d.Width(), f.pic2->Width() * 22 / 28);
  EXPECT_DOUBLE_EQ(d.Height(), f.pic2->Height() * 5 / 7);
  EXPECT_DOUBLE_EQ(d.Left(), f.mat_com->Left() + f.mat_com->Width());
  EXPECT_DOUBLE_EQ(d.Top(), f.mat_com->Top() * 1.1);
  // g comes from the design height 4200, not H, because Form_Load takes it before resizing.
  const double W = d.Width(), H = d.Height(), g = 4200.0 / 20;
  platform::Label* rows[] = {d.Label1, d.Label2, d.Label3, d.sigma_p_lab, d.sigma_s_lab, d.Safe_Lab};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(rows[i]->Left(), 300);
    EXPECT_DOUBLE_EQ(rows[i]->Top(), (i + 1) * H / 9 + g);
    EXPECT_DOUBLE_EQ(d.val_text(i)->Top(), rows[i]->Top());
    EXPECT_DOUBLE_EQ(d.val_text(i)->Left(), d.Label1->Left() + d.Label1->Width() + 50);
    EXPECT_DOUBLE_EQ(d.val_text(i)->Height(), d.Label1->Height());
  }
  EXPECT_DOUBLE_EQ(d.Label8->Left(), d.sigma_p_lab->Width() * 15 / 17);
  EXPECT_DOUBLE_EQ(d.Label8->Top(), d.sigma_p_lab->Top() - d.Label8->Height() / 2);
  EXPECT_DOUBLE_EQ(d.Label7->Top(), d.sigma_s_lab->Top() - d.Label7->Height() / 2);
  EXPECT_DOUBLE_EQ(d.Label4->Left(), (W - d.Label4->Width() - d.mat_combo->Width()) / 2);
  EXPECT_DOUBLE_EQ(d.Label5->Left(), d.Label4->Left() + 20);
  EXPECT_DOUBLE_EQ(d.mat_combo->Left(), d.Label4->Left() + d.Label4->Width() + 100);
  EXPECT_DOUBLE_EQ(d.sym_lab2(2)->Top(), d.sigma_p_lab->Top());
  EXPECT_DOUBLE_EQ(d.sym_lab1->Left(), 7 * W / 8);
  const double bw = W / 6;
  EXPECT_DOUBLE_EQ(d.cancel_com->Left(), (W - 2 * bw) / 3);
  EXPECT_DOUBLE_EQ(d.verify_com->Left(), 2 * (W - 2 * bw) / 3 + bw);
  EXPECT_DOUBLE_EQ(d.verify_com->Top(), 7 * H / 9 + g);
  EXPECT_TRUE(d.verify_com->Default());

  const QString path = QString::fromStdString(platform::testing::PictureFolder()) + "/dvq11_material.png";
  // A preset is chosen before saving so the picture shows filled boxes.
  Choose(d, "Q235钢");
  ASSERT_TRUE(platform::testing::SavePng(d, path));
}

TEST_F(MaterialDialogTest, PresetsFillTheFiveMaterialBoxesOnly) {
  ljl_form& f = Form();
  mat_form& d = Open(f);
  // Set before the presets so the loop can show that none of them changes Nst.
  d.val_text(5)->SetText("2.5");
  struct Case {
    const char* preset;
    std::vector<std::string> boxes;
  };
  // The expected texts carry the leading space that Str writes, and 0.19 has no leading zero.
  const Case cases[] = {
      {"松木", {" 7.5", " 28.7", " .19", " 28", " 42"}},
      {"Q235钢", {" 210", " 304", " 1.12", " 160", " 235"}},
      {"优质碳素钢", {" 210", " 461", " 2.568", " 160", " 353"}},
      {"硅钢", {" 210", " 578", " 3.744", " 315", " 343"}},
      {"铬钼钢", {" 210", " 980.7", " 5.296", " 750", " 785"}},
      {"铸铁", {" 80", " 332.2", " 1.454", " 100", " 100"}},
      {"强铝", {" 72", " 373", " 2.15", " 140", " 150"}},
      {"缺省", {" 0", " 0", " 0", " 0", " 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    Choose(d, c.preset);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d.val_text(i)->Text(), c.boxes[i]) << i;
    EXPECT_EQ(d.val_text(5)->Text(), "2.5") << "no preset sets Nst";
  }
  // Typing a name applies nothing.
  d.mat_combo->SetText("Q235钢x");
  // The box still holds the 缺省 case's " 0", so the unmatched name applied nothing.
  EXPECT_EQ(d.val_text(0)->Text(), " 0");
  // Choosing presets alone stores nothing into Module3.
  EXPECT_FALSE(Module3.MaterialEntered);
}

TEST_F(MaterialDialogTest, ConfirmStoresTheMaterialInItsUnits) {
  ljl_form& f = Form();
  mat_form& d = Open(f);
  // "1.12GPa" reads as 1.12, so b is stored as 1120.
  Fill(d, {"210", "304", "1.12GPa", "160", "235", "3"});
  // Enter in a value box presses the default button 确定.
  Key(d, d.val_text(2), Qt::Key_Return);  // Enter presses 确定
  EXPECT_TRUE(Module3.MaterialEntered);
  EXPECT_DOUBLE_EQ(*Module3.ElasticModulus, 2.1e8);
  EXPECT_DOUBLE_EQ(*Module3.LineConstantA, 3.04e5);
  EXPECT_DOUBLE_EQ(*Module3.LineConstantB, 1.12 * 1000);
  EXPECT_DOUBLE_EQ(*Module3.StressLimit, 1.6e5);
  EXPECT_EQ(Module3.YieldStress, 235000.0f);
  EXPECT_EQ(*Module3.YieldStressValue, static_cast<double>(Module3.YieldStress));
  EXPECT_EQ(Module3.Nst, 3.0f) << "the hidden Nst box is stored as well";
  EXPECT_FALSE(d.Visible());
  EXPECT_TRUE(f.Visible());
  ExpectBack(f);

  // Nothing is validated: text without a number is 0.
  Open(f);
  // "abc" and "" read as 0, " 7" as 7 (stored as 7000), and "1e3" as 1000 (stored as 1e6). Nst "x"
  // is 0, and it passes because this form does not ask for Nst.
  Fill(d, {"abc", "-5", "", " 7", "1e3", "x"});
  d.verify_com->Press();
  EXPECT_EQ(*Module3.ElasticModulus, 0);
  EXPECT_EQ(*Module3.LineConstantA, -5000);
  EXPECT_EQ(*Module3.LineConstantB, 0);
  EXPECT_EQ(*Module3.StressLimit, 7000);
  EXPECT_EQ(Module3.YieldStress, 1e6f);
  EXPECT_EQ(Module3.Nst, 0);

  // Enter in the preset box confirms as well.
  Module3.MaterialEntered = false;
  Open(f);
  Choose(d, "强铝");
  Key(d, d.mat_combo, Qt::Key_Return);
  EXPECT_TRUE(Module3.MaterialEntered);
  EXPECT_DOUBLE_EQ(*Module3.ElasticModulus, 7.2e7);
  EXPECT_FALSE(d.Visible());
  ExpectBack(f);
}

TEST_F(MaterialDialogTest, CancelEnterOnCancelAndEscStoreNothing) {
  ljl_form& f = Form();
  mat_form& d = Open(f);
  Fill(d, {"210", "304"});
  // Enter on the focused cancel button presses cancel, not 确定.
  Key(d, d.cancel_com, Qt::Key_Return);
  EXPECT_FALSE(Module3.MaterialEntered);
  // The optional stays empty: cancel never stores a value.
  EXPECT_FALSE(Module3.ElasticModulus.has_value());
  EXPECT_FALSE(d.Visible());
  ExpectBack(f);

  // Hidden, not unloaded: the typed values come back.
  Open(f);
  EXPECT_EQ(d.val_text(0)->Text(), "210");
  d.cancel_com->Press();
  ExpectBack(f);

  // Esc in the combo box does nothing.
  mat_form& again = Open(f);
  // Only the value boxes have KeyPress handlers, so Esc here neither closes nor unloads the
  // dialog.
  Key(again, again.mat_combo, Qt::Key_Escape);
  EXPECT_TRUE(again.Visible());
  EXPECT_FALSE(f.Enabled());

  // Esc in a value box unloads the dialog; the next opening is fresh.
  Key(again, again.val_text(1), Qt::Key_Escape);
  EXPECT_FALSE(forms::mat_form.Loaded());
  EXPECT_FALSE(Module3.MaterialEntered);
  ExpectBack(f);
  // Destroys the unloaded dialog so the next Open builds a new one, whose boxes hold the
  // constructor's "0".
  platform::DestroyUnloadedForms();
  mat_form& fresh = Open(f);
  EXPECT_EQ(fresh.val_text(0)->Text(), "0");
  EXPECT_EQ(fresh.mat_combo->Text(), "缺省");
  EXPECT_DOUBLE_EQ(fresh.Left(), f.mat_com->Left() + f.mat_com->Width()) << "laid out from the work form again";
  fresh.verify_com->Press();
  EXPECT_TRUE(Module3.MaterialEntered);
  EXPECT_EQ(*Module3.ElasticModulus, 0) << "an all-zero material is stored as it is";
}

TEST_F(MaterialDialogTest, CheckAndDesignLinesShowNstAndCallSigmaPTheAllowableStress) {
  ljl_form& f = Form();
  mat_form& d = Open(f);
  d.cancel_com->Press();
  // Taken before the caption change, to show that the σ label does not move.
  const double sigma_left = d.Label8->Left(), sigma_top = d.Label8->Top();
  d.AllowableStressLines();
  EXPECT_EQ(d.sigma_p_lab->Caption(), "材料许用应力 [  ]:");
  EXPECT_TRUE(d.Safe_Lab->Visible());
  EXPECT_TRUE(d.val_text(5)->Visible());
  EXPECT_EQ(d.Label8->Left(), sigma_left) << "the σ stays where the load put it";
  EXPECT_EQ(d.Label8->Top(), sigma_top);
}

TEST_F(MaterialDialogTest, BackUnloadsTheDialogWithTheWorkForm) {
  ljl_form& f = Form();
  mat_form& d = Open(f);
  d.cancel_com->Press();
  // Leaving the work form unloads the dialog with it and goes back to kr40_form.
  f.back_com->Press();
  EXPECT_FALSE(forms::mat_form.Loaded());
  EXPECT_FALSE(forms::ljl_form.Loaded());
  EXPECT_TRUE(forms::kr40_form.Loaded());
}

}  // namespace
}  // namespace column
