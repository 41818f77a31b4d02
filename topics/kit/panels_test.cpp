/*
 * Tests the panel helpers on a real, shown form. Before each test, the fixture builds a 15360 ×
 * 11520-twip form with a 9000 × 6000 picture at (2400, 600). It puts the shadow label inside that
 * picture and a frame for the panel on the form. After each test, all windows are unloaded;
 * `services` records the keys sent.
 */
#include "topics/kit/panels.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/qt/form.h"
#include "platform/qt/services.h"
#include "platform/qt/testing.h"

namespace kit {
namespace {

class PanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::EnsureApp();
    form = new platform::Form();
    form->Move(0, 0, 15360, 11520);
    pic = new platform::PictureBox(form);
    pic->Move(2400, 600, 9000, 6000);
    back = new platform::Label(pic);
    panel = new platform::Frame(form);
    platform::Load(*form);
    form->Show();
  }
  void TearDown() override { platform::testing::UnloadAll(); }

  platform::testing::Services services;
  platform::Form* form = nullptr;
  platform::PictureBox* pic = nullptr;
  platform::Label* back = nullptr;
  platform::Frame* panel = nullptr;
};

TEST_F(PanelsTest, ToggleCaptionsAndStates) {
  auto* button = new platform::CommandButton(form);
  std::int16_t state = kPanelClosed;
  EXPECT_EQ(ToggleCaption("压杆类型", kPanelClosed), "压杆类型(+)");
  EXPECT_EQ(ToggleCaption("压杆类型", kPanelOpen), "压杆类型(-)");
  SetToggle(*button, state, kPanelOpen, "截面类型");
  EXPECT_EQ(state, kPanelOpen);
  EXPECT_EQ(button->Caption(), "截面类型(-)");
  SetToggle(*button, state, kPanelClosed, "截面类型");
  EXPECT_EQ(state, kPanelClosed);
  EXPECT_EQ(button->Caption(), "截面类型(+)");
}

// The shadow is in the picture's 500-unit scale, also when nothing was drawn
// on the picture yet (its scale still twips), and also for a panel that
// sticks out of the picture on the left.
TEST_F(PanelsTest, BackdropIsThePanelsSizeTenUnitsRightAndBelow) {
  const double pw = pic->Width();
  struct Case {
    double left, top;
  };
  // The second case puts the panel 400 twips left of the picture, so the shadow's left comes out
  // negative: (2000 − 2400) / 9000 · 500 + 10 ≈ −12.2.
  for (const Case c : {Case{3000, 1500}, Case{2000, 900}}) {
    SCOPED_TRACE(c.left);
    panel->Move(c.left, c.top, 1692, 855);
    PanelBackdrop(*back, *panel, *pic);
    // A scale width of 500 shows that PanelBackdrop set the scale itself, since nothing was drawn
    // on the picture before.
    EXPECT_DOUBLE_EQ(pic->ScaleWidth(), 500);
    EXPECT_DOUBLE_EQ(back->Width(), 1692 / pw * 500);
    EXPECT_DOUBLE_EQ(back->Height(), 855 / pw * 500);
    EXPECT_DOUBLE_EQ(back->Left(), (c.left - 2400) / pw * 500 + 10);
    EXPECT_DOUBLE_EQ(back->Top(), (c.top - 600) / pw * 500 + 10);
    // In pixels: the panel's size, 10 units (10·W/500 twips) off.
    const QRect shadow = back->Widget()->geometry().translated(pic->geometry().topLeft());
    const QRect frame = panel->Widget()->geometry();
    EXPECT_NEAR(shadow.width(), frame.width(), 1);
    // 10 units are 9000 / 50 = 180 twips, and at 15 twips a pixel that is 12 pixels; rounding in
    // both widgets is allowed 2 pixels.
    EXPECT_NEAR(shadow.left() - frame.left(), pw / 50 / 15, 2);
  }
}

TEST_F(PanelsTest, SelectOnFocusSelectsTheWholeText) {
  auto* box = new platform::TextBox(form);
  box->SetText("梁长 1200");
  // The caret starts mid-text, so the test shows the start is reset to 0 rather than kept.
  box->SetSelStart(3);
  SelectOnFocus(*box);
  EXPECT_EQ(box->SelStart(), 0);
  // 梁长, a space and 1200 make 7 characters.
  EXPECT_EQ(box->SelLength(), 7);
  EXPECT_EQ(box->SelText(), "梁长 1200");
}

TEST_F(PanelsTest, ARefusedBoxGetsTheFocusWithItsWholeTextSelected) {
  auto* other = new platform::TextBox(form);
  auto* box = new platform::TextBox(form);
  other->Move(0, 0, 1200, 372);
  box->Move(0, 600, 1200, 372);
  struct Case {
    const char* what;
    bool focused;  // the box kept the focus through the refusal
  } cases[] = {{"focus kept", true}, {"focus elsewhere", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (c.focused ? box : other)->SetFocus();
    box->SetText("60");
    box->SetSelStart(2);  // the caret after the typed digits
    RefocusRefused(*box);
    EXPECT_TRUE(box->HasFocus());
    EXPECT_EQ(box->SelStart(), 0);
    // Length 2 is the whole of "60", so the next typed key replaces it.
    EXPECT_EQ(box->SelLength(), 2);
  }
}

TEST_F(PanelsTest, HelpKeySendsF1) {
  HelpKey();
  EXPECT_EQ(services.keys_sent, std::vector<std::string>{"{F1}"});
}

}  // namespace
}  // namespace kit
