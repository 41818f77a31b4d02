/*
 * Exercises forms through TryForm and the global try_form slot. The tests cover fresh loads from
 * the design state, deferred destruction after Unload, pointer and key routing, enabled state,
 * modal and owned showing, errors escaping handlers, End, z-order, drawing and window titles.
 * TearDown unloads every form, so the slot starts empty for the next test.
 */
#include "platform/qt/form.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/qt/application.h"
#include "platform/qt/controls.h"
#include "platform/qt/testing.h"
#include "platform/qt/timer.h"
#include "platform/qt/units.h"

namespace platform {
namespace {

// Counts Load runs across all TryForm objects; SetUp resets it.
int g_loads = 0;

// A small form: a label, a text box, two buttons and a timer.
class TryForm : public Form {
 public:
  TryForm() {
    lab = new Label(this);
    lab->Move(600, 600, 1500, 600);
    text = new TextBox(this);
    text->Move(600, 1500, 1500, 375);
    ok_com = new CommandButton(this);
    ok_com->SetCaption("确定(&O)");
    ok_com->Move(600, 2400, 1215, 495);
    off_com = new CommandButton(this);
    off_com->Move(3000, 2400, 1215, 495);
    off_com->SetEnabled(false);
    clock = new TimerControl(this);
    clock->SetInterval(500);
    clock->SetEnabled(false);
    // Load stretches the form over the whole screen and writes the load number into the label, so
    // a test can tell which load it sees.
    Load = [this] {
      ++g_loads;
      Move(0, 0, ScreenWidth(), ScreenHeight());
      lab->SetCaption("loaded " + std::to_string(g_loads));
    };
  }
  Label* lab;
  TextBox* text;
  CommandButton* ok_com;
  CommandButton* off_com;
  TimerControl* clock;
};

FormSlot<TryForm> try_form;

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApp();
    g_loads = 0;
  }
  void TearDown() override { testing::UnloadAll(); }
  testing::Services services;
};

TEST_F(FormTest, EveryFreshLoadRunsLoadFromTheDesignState) {
  EXPECT_FALSE(try_form.Loaded());
  // The first -> loads a form, so g_loads is 1 before the text is set.
  try_form->text->SetText("typed");
  EXPECT_EQ(g_loads, 1);
  EXPECT_EQ(try_form->Width(), 15360);
  EXPECT_EQ(try_form->Height(), 11520);
  // 15360 twips show as 1024 pixels, so a pixel is 15 twips here; the pixel points in the tests
  // below use that ratio.
  EXPECT_EQ(try_form->width(), 1024);
  try_form->Show();
  EXPECT_EQ(g_loads, 1) << "showing a loaded form does not load it again";

  QPointer<TryForm> first = &try_form.Get();
  try_form.Unload();
  EXPECT_FALSE(try_form.Loaded());
  // At depth 0 the deletion runs at once, without the event loop.
  DestroyUnloadedForms();
  EXPECT_TRUE(first.isNull()) << "an unloaded form goes with its controls";

  // The slot has forgotten the old form, so this -> builds and loads a new one with an empty text
  // box.
  EXPECT_EQ(try_form->text->Text(), "") << "a new load starts from the design state";
  EXPECT_EQ(g_loads, 2);
  EXPECT_EQ(try_form->lab->Caption(), "loaded 2");
}

TEST_F(FormTest, UnloadInsideAHandlerKeepsTheFormUntilTheEventLoop) {
  try_form->Show();
  QPointer<TryForm> form = &try_form.Get();
  bool still_usable = false;
  form->ok_com->Click = [&] {
    Unload(*form);
    // DoEvents inside the handler runs queued events, yet the handler depth keeps the form alive.
    DoEvents();
    still_usable = !form.isNull() && form->lab->Caption() == "loaded 1";
  };
  form->ok_com->click();
  EXPECT_TRUE(still_usable);
  EXPECT_FALSE(form.isNull()) << "the button's own code may still run after the handler";
  EXPECT_EQ(LoadedFormCount(), 0);
  // With the handler done, the posted timer deletes the form.
  QCoreApplication::processEvents();
  EXPECT_TRUE(form.isNull()) << "destroyed back in the event loop";
}

// A label that notes whether its form still stands once its own release code
// (the Click it raised included) has run.
QPointer<Form> g_watched;
int g_releases_on_a_live_form = 0;

class ProbeLabel : public Label {
 public:
  using Label::Label;

 protected:
  // The label's own release code, Click included, runs first; only then is the watched form
  // checked.
  void mouseReleaseEvent(QMouseEvent* e) override {
    Label::mouseReleaseEvent(e);
    if (!g_watched.isNull()) ++g_releases_on_a_live_form;
  }
};

TEST_F(FormTest, AFormUnloadedByItsControlsClickOutlivesTheMouseRelease) {
  // The title-menu pattern: a label's Click shows another form and unloads
  // its own, through a real press and release.
  class Menu : public Form {
   public:
    Menu() {
      caption = new ProbeLabel(this);
      // Pixel (60, 60) is 900 twips each way, inside this label.
      caption->Move(600, 600, 1500, 600);
      caption->Click = [this] { Go(); };
    }
    void Go() {
      try_form.Show();
      Unload(*this);
      try_form.Show();  // a second Show at depth 0 still finds this form whole
      caption->SetCaption("gone");
    }
    ProbeLabel* caption;
  };
  FormSlot<Menu> menu;
  // The first pass uses a real press and release; the second calls Go directly, outside any event.
  for (bool real_release : {true, false}) {
    SCOPED_TRACE(real_release);
    g_releases_on_a_live_form = 0;
    g_watched = &menu.Get();
    menu.Show();
    if (real_release) {
      // The label's release code finishes on a form that is still whole.
      QTest::mouseClick(g_watched->windowHandle(), Qt::LeftButton, {}, QPoint(60, 60));
      EXPECT_EQ(g_releases_on_a_live_form, 1);
    } else {
      menu->Go();  // called as code, not from an event
      // Go's Unload only posted the destruction; processEvents then runs it.
      EXPECT_FALSE(g_watched.isNull());
      QCoreApplication::processEvents();
    }
    EXPECT_TRUE(g_watched.isNull()) << "destroyed back in the event loop";
    EXPECT_FALSE(menu.Loaded());
    EXPECT_TRUE(try_form->Visible());
    try_form.Unload();
    DestroyUnloadedForms();
  }
}

TEST_F(FormTest, UnloadStopsTheFormsTimers) {
  int ticks = 0;
  try_form->clock->Timer = [&] { ++ticks; };
  try_form->clock->SetEnabled(true);
  testing::TickTimers();
  EXPECT_EQ(ticks, 1);
  // The pointer is taken before Unload empties the slot. The form is not deleted yet, so the
  // control can still be read.
  TimerControl* clock = try_form->clock;
  try_form.Unload();
  EXPECT_FALSE(clock->Enabled());
  testing::TickTimers();
  EXPECT_EQ(ticks, 1);
}

TEST_F(FormTest, PointerGoesToTheTopmostEnabledControlElseToTheBareForm) {
  TryForm& f = try_form.Get();
  f.Show();
  std::vector<std::string> got;
  f.MouseMove = [&](int, int, double x, double y) { got.push_back("form " + std::to_string(int(x)) + "," + std::to_string(int(y))); };
  f.lab->MouseMove = [&](int, int, double x, double y) { got.push_back("lab " + std::to_string(int(x)) + "," + std::to_string(int(y))); };
  // Created later, this label lies above lab; though transparent, it still takes the pointer over
  // its right half.
  auto* over = new Label(&f);  // lies above lab, over its right half
  over->Move(1350, 600, 750, 600);
  over->SetBackStyle(vbTransparent);
  over->MouseMove = [&](int, int, double, double) { got.push_back("over"); };
  f.off_com->MouseMove = [&](int, int, double, double) { got.push_back("off_com"); };

  QTest::mouseMove(f.windowHandle(), QPoint(45, 45));   // twips 675, 675: on lab
  QTest::mouseMove(f.windowHandle(), QPoint(100, 45));  // on the upper label
  QTest::mouseMove(f.windowHandle(), QPoint(300, 300)); // bare form
  QTest::mouseMove(f.windowHandle(), QPoint(210, 170)); // on the disabled button
  QTest::mouseMove(f.windowHandle(), QPoint(45, 46));
  // Positions are in each receiver's own twips. Pixel (45, 45) is 675 twips on the form, or 75
  // inside lab, which starts at 600; (45, 46) gives 90. At (210, 170) the disabled button passes
  // the move to the form as 3150, 2550.
  const std::vector<std::string> want = {"lab 75,75", "over", "form 4500,4500", "form 3150,2550", "lab 75,90"};
  EXPECT_EQ(got, want);
}

TEST_F(FormTest, KeysGoToTheFocusedControlOnlyAndEnterEscDoNothingByThemselves) {
  TryForm& f = try_form.Get();
  f.Show();
  std::vector<std::string> got;
  // The form's KeyDown must stay silent while a control has the focus.
  f.KeyDown = [&](int& code, int) { got.push_back("form " + std::to_string(code)); };
  f.text->KeyPress = [&](int& key) { got.push_back("text " + std::to_string(key)); };
  int clicks = 0;
  f.ok_com->Click = [&] { ++clicks; };
  f.text->SetFocus();
  ASSERT_TRUE(f.text->HasFocus());
  QTest::keyClick(f.windowHandle(), Qt::Key_A);
  QTest::keyClick(f.windowHandle(), Qt::Key_Return);
  QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
  // Enter and Escape reach the box as characters 13 and 27. They press no button and leave the
  // form shown.
  EXPECT_EQ(got, (std::vector<std::string>{"text 97", "text 13", "text 27"}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(f.text->Text(), "a");
  EXPECT_TRUE(f.Visible());

  // Enter on a focused button presses it; with a default button Enter in the
  // text box presses that one.
  f.ok_com->SetFocus();
  QTest::keyClick(f.windowHandle(), Qt::Key_Return);
  EXPECT_EQ(clicks, 1);
  f.ok_com->SetDefault(true);
  f.text->SetFocus();
  QTest::keyClick(f.windowHandle(), Qt::Key_Return);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(got.back(), "text 13") << "the box sees Enter first";
}

TEST_F(FormTest, AFormWithoutFocusableControlsGetsTheKeys) {
  // A form without controls has no focus widget, so its own key handlers run; it is deleted later
  // through the unloaded list.
  Form* bare = new Form();
  bare->Move(0, 0, 3000, 3000);
  int code_seen = 0, ascii_seen = 0;
  bare->KeyDown = [&](int& code, int) { code_seen = code; };
  bare->KeyPress = [&](int& key) { ascii_seen = key; };
  Load(*bare);
  bare->Show();
  // Escape gives both a key code and a character, each 27.
  QTest::keyClick(bare->windowHandle(), Qt::Key_Escape);
  EXPECT_EQ(code_seen, 27);
  EXPECT_EQ(ascii_seen, 27);
  Unload(*bare);
}

TEST_F(FormTest, FocusToAHiddenOrDisabledControlIsANoOp) {
  TryForm& f = try_form.Get();
  f.Show();
  f.text->SetFocus();
  // Focus sent to a disabled control stays where it was, and so does focus sent to a hidden one.
  f.off_com->SetFocus();
  EXPECT_TRUE(f.text->HasFocus());
  f.ok_com->SetVisible(false);
  f.ok_com->SetFocus();
  EXPECT_TRUE(f.text->HasFocus());
  f.Hide();
  f.text->SetFocus();
  // Focus sent to a control on a hidden form raises no error box.
  EXPECT_TRUE(services.boxes.empty());
}

TEST_F(FormTest, ADisabledFormTakesNoInputAndItsControlsKeepTheirSettings) {
  TryForm& f = try_form.Get();
  f.Show();
  int clicks = 0;
  f.ok_com->Click = [&] { ++clicks; };
  f.SetEnabled(false);
  EXPECT_FALSE(f.Enabled());
  // Controls report their own setting, not the form's.
  EXPECT_TRUE(f.ok_com->Enabled());
  EXPECT_FALSE(f.off_com->Enabled());
  // Pixel (80, 176) is 1200, 2640 twips, inside ok_com.
  QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, QPoint(80, 176));
  EXPECT_EQ(clicks, 0);
  f.SetEnabled(true);
  QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, QPoint(80, 176));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(f.off_com->Enabled()) << "re-enabling the form keeps a disabled control disabled";
}

TEST_F(FormTest, AModalShowingWaitsUntilTheFormGoes) {
  TryForm& owner = try_form.Get();
  owner.Show();
  class Box : public Form {
   public:
    Box() {
      ok = new CommandButton(this);
      ok->Click = [this] { Unload(*this); };
    }
    CommandButton* ok;
  };
  FormSlot<Box> box;
  std::vector<std::string> order;
  // The modal hook finds the form already application-modal and presses its button. That Click
  // unloads the box, so the showing ends before "after" is logged.
  services.on_modal = [&](Form& f) {
    order.push_back(f.windowModality() == Qt::ApplicationModal ? "modal" : "modeless");
    dynamic_cast<Box&>(f).ok->Press();
  };
  owner.ok_com->Click = [&] {
    box.Show(vbModal);
    order.push_back("after");
  };
  owner.ok_com->Press();
  EXPECT_EQ(order, (std::vector<std::string>{"modal", "after"}));
  EXPECT_FALSE(box.Loaded());
  EXPECT_EQ(services.modal_forms.size(), 1u);
}

// A modeless form shown with an owner stays in front of it (its window is
// the owner's transient) while the owner takes input; the owner going first
// leaves the owned form whole.
TEST_F(FormTest, AModelessFormWithAnOwnerStaysInFrontOfIt) {
  TryForm& owner = try_form.Get();
  owner.Show();
  // A plain TryForm outside the slot, owned by the slot's form.
  auto* tool = new TryForm();
  tool->Show(vbModeless, owner);
  EXPECT_TRUE(tool->Visible());
  ASSERT_NE(tool->windowHandle(), nullptr);
  EXPECT_EQ(tool->windowHandle()->transientParent(), owner.windowHandle());
  EXPECT_EQ(tool->windowType(), Qt::Tool);
  EXPECT_TRUE(tool->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(owner.isEnabled());
  owner.text->SetFocus();
  EXPECT_TRUE(owner.text->HasFocus()) << "the owner is not blocked";
  QPointer<TryForm> gone = &owner;
  try_form.Unload();
  DestroyUnloadedForms();
  EXPECT_TRUE(gone.isNull());
  // Once the owner is destroyed, the tool window has no transient parent and stays loaded until
  // unloaded.
  EXPECT_EQ(tool->windowHandle()->transientParent(), nullptr);
  Unload(*tool);
}

TEST_F(FormTest, ARealModalShowingReturnsWhenTheBoxUnloadsItselfAndFocusComesBack) {
  TryForm& owner = try_form.Get();
  owner.Show();
  owner.text->SetFocus();
  class Box : public Form {
   public:
    Box() {
      ok = new CommandButton(this);
      ok->Click = [this] { Unload(*this); };
    }
    CommandButton* ok;
  };
  FormSlot<Box> box;
  // Without the hook, Show runs a real nested event loop.
  TestSeams().modal_form = nullptr;
  bool blocked = false;
  // Fires inside that loop: it records whether the owner is blocked, then presses ok, which
  // unloads the box and quits the loop.
  QTimer::singleShot(10, [&] {
    blocked = !owner.isEnabled() || QApplication::activeModalWidget() == &box.Get();
    box->ok->Press();
  });
  int lost = 0;
  owner.text->LostFocus = [&] { ++lost; };
  box.Show(vbModal);
  EXPECT_TRUE(blocked);
  EXPECT_FALSE(box.Loaded());
  // Focus comes back to the text box that had it, with no LostFocus.
  EXPECT_TRUE(owner.text->HasFocus());
  EXPECT_EQ(lost, 0) << "a modal box takes no focus from the form's control";
}

TEST_F(FormTest, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn) {
  TryForm& f = try_form.Get();
  // A RuntimeError escaping a handler shows as a critical box carrying its number and text.
  f.ok_com->Click = [] { throw RuntimeError(53, "文件未找到: KR40.DLL"); };
  f.ok_com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].title, "运行错误");
  EXPECT_EQ(services.boxes[0].buttons, vbCritical);
  EXPECT_NE(services.boxes[0].prompt.find("53"), std::string::npos);
  EXPECT_NE(services.boxes[0].prompt.find("文件未找到: KR40.DLL"), std::string::npos);
  // Any other exception also becomes a box, and the form stays loaded.
  f.ok_com->Click = [] { throw std::runtime_error("bad"); };
  f.ok_com->Press();
  EXPECT_EQ(services.boxes.size(), 2u);
  EXPECT_TRUE(try_form.Loaded());
}

TEST_F(FormTest, EndStopsTheHandlerAndClosesEveryForm) {
  TryForm& f = try_form.Get();
  f.Show();
  bool after = false;
  f.ok_com->Click = [&] {
    End(0);
    after = true;
  };
  // EndCode returns End's code, and the line after End in the handler never runs.
  auto code = testing::EndCode([&] { f.ok_com->Press(); });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(after);
  EXPECT_EQ(LoadedFormCount(), 0);
  EXPECT_EQ(services.ends, std::vector<int>{0});
}

TEST_F(FormTest, ZOrderDecidesWhoGetsThePointer) {
  TryForm& f = try_form.Get();
  f.Show();
  auto* top = new Label(&f);
  // Placed like lab but created later, so it lies above.
  top->Move(600, 600, 1500, 600);
  std::vector<std::string> got;
  f.lab->MouseMove = [&](int, int, double, double) { got.push_back("lab"); };
  top->MouseMove = [&](int, int, double, double) { got.push_back("top"); };
  // Pixel (60, 50) is 900, 750 twips, over both labels.
  QTest::mouseMove(f.windowHandle(), QPoint(60, 50));
  top->ZOrder(1);
  QTest::mouseMove(f.windowHandle(), QPoint(61, 50));
  top->ZOrder(0);
  QTest::mouseMove(f.windowHandle(), QPoint(62, 50));
  EXPECT_EQ(got, (std::vector<std::string>{"top", "lab", "top"}));
}

TEST_F(FormTest, TheFormDrawsOnItsOwnSurface) {
  TryForm& f = try_form.Get();
  f.Show();
  f.SetDrawWidth(5);
  // The center is 450 twips in from the bottom right, which on a 15360 × 11520 screen is pixel
  // (994, 738). A 200-twip radius is about 13 pixels, so the ring crosses the sampled square.
  f.Circle(ScreenWidth() - 450.0, ScreenHeight() - 450.0, 200, RGB(200, 0, 0));
  ASSERT_EQ(f.draw_log.size(), 1u);
  EXPECT_EQ(f.draw_log[0].pen.draw_width, 5);
  const QImage shown = f.grab().toImage();
  int red = 0;
  for (int x = 970; x < 1010; ++x)
    for (int y = 715; y < 755; ++y) red += shown.pixelColor(x, y) == QColor(200, 0, 0);
  EXPECT_GT(red, 40);
  f.Cls();
  // Pixel (981, 738) lies on the ring's left edge; after Cls it no longer shows red.
  EXPECT_NE(f.grab().toImage().pixelColor(981, 738), QColor(200, 0, 0));
}

// The window system is given a blank title for a form without a caption (it
// would put "Untitled" or the like on a window without one), the caption
// otherwise; the program reads back what it set.
TEST_F(FormTest, AFormWithoutACaptionGivesTheWindowSystemABlankTitle) {
  TryForm& owner = try_form.Get();
  owner.SetCaption("刚架问题");
  owner.Show();
  auto* picker = new TryForm();
  picker->Show(vbModeless, owner);  // as a tool window, the way pickers show
  ASSERT_NE(picker->windowHandle(), nullptr);
  ASSERT_NE(owner.windowHandle(), nullptr);
  EXPECT_EQ(owner.windowHandle()->title(), QString::fromUtf8("刚架问题"));
  EXPECT_EQ(owner.Caption(), "刚架问题");
  EXPECT_EQ(picker->Caption(), "");
  // The window gets a blank title rather than an empty one, while Caption reads back the empty
  // string.
  EXPECT_FALSE(picker->windowHandle()->title().isEmpty());
  EXPECT_TRUE(picker->windowHandle()->title().trimmed().isEmpty()) << picker->windowHandle()->title().toStdString();

  // Clearing the caption of a shown form also leaves a blank title.
  owner.SetCaption("");
  EXPECT_EQ(owner.Caption(), "");
  EXPECT_FALSE(owner.windowHandle()->title().isEmpty());
  EXPECT_TRUE(owner.windowHandle()->title().trimmed().isEmpty());
  Unload(*picker);
}

}  // namespace
}  // namespace platform
