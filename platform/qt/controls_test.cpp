/*
 * Drives the controls on a real, shown form, with QTest simulating the keyboard and pointer, and
 * checks what the controls header promises: places in twips or scale units, the order of pointer,
 * key and focus events, where the cursor lands when code or the user sets text, list and combo
 * choices, option groups, control arrays, and Visible and Enabled as each control's own settings.
 * SetUp gives each test a fresh form covering the screen, and TearDown unloads every form.
 * Controls made with new are Qt children of their container and are never deleted by the tests.
 * Keys and clicks go to the form's window, so they reach the focused control or the one under the
 * point, as a user's would.
 */
#include "platform/qt/controls.h"

#include <gtest/gtest.h>

#include <QTest>

#include "platform/qt/form.h"
#include "platform/qt/picture.h"
#include "platform/qt/testing.h"
#include "platform/qt/units.h"

namespace platform {
namespace {

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApp();
    // The form is moved to cover the whole screen so that every place the tests give lies inside
    // it, and it is shown because QTest sends its events to the window handle of a shown widget.
    form = new Form();
    form->Move(0, 0, ScreenWidth(), ScreenHeight());
    Load(*form);
    form->Show();
  }
  void TearDown() override { testing::UnloadAll(); }

  // Types text into the focused control as the keyboard would.
  void Type(const QString& text) {
    // Each character becomes a key press and release on the window, so it passes through
    // Control::keyPressEvent and KeyPress sees it. toLatin1 limits this to Latin-1 text; the tests
    // type only ASCII.
    for (QChar c : text) QTest::keyClick(form->windowHandle(), c.toLatin1());
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(form->windowHandle(), key, mods); }
  // QTest takes points in window coordinates. The default offset of 3,3 pixels keeps the point
  // clear of the control's edge.
  QPoint At(ControlBase* c, int dx = 3, int dy = 3) { return c->Widget()->mapTo(form, QPoint(dx, dy)); }

  testing::Services services;
  Form* form = nullptr;
};

TEST_F(ControlsTest, AutoSizedLabelFitsItsCaption) {
  auto* lab = new Label(form);
  lab->SetFont({"宋体", 22.5});
  lab->SetAutoSize(true);
  lab->SetCaption("临界力计算");
  const double one = lab->Width();
  // 22.5 points times 20 twips a point is 450 twips per character height. Five characters about
  // one em wide make about 2250 twips; the factor 0.9 leaves room for the font's measures, giving
  // a bound of 2025.
  EXPECT_GT(one, 5 * 22.5 * 20 * 0.9) << "five characters of 22.5 points";
  EXPECT_GT(lab->Height(), 22.5 * 20 * 0.9);
  lab->SetCaption("临界力计算临界力计算");
  // Doubling the caption doubles the width within 30 twips, two pixels at 15 twips a pixel.
  EXPECT_NEAR(lab->Width(), 2 * one, 30);
  EXPECT_EQ(lab->Widget()->width() * 15, lab->Width()) << "the size is whole pixels, in twips";
  lab->SetFontSize(11.25);
  EXPECT_LT(lab->Width(), one * 1.1) << "the size follows the font";
}

TEST_F(ControlsTest, TheOffsetCopyOfACaptionTakesThePointerAndTheClicks) {
  auto* base = new Label(form);
  base->SetAutoSize(true);
  base->SetBackStyle(vbTransparent);
  base->SetCaption("临界力计算");
  base->Move(1500, 1500);
  auto* copy = new Label(form);
  copy->SetAutoSize(true);
  copy->SetBackStyle(vbTransparent);
  copy->SetCaption(base->Caption());
  // A 20-twip offset is just over one pixel. The copy, made later, lies above the base, so a point
  // inside both belongs to the copy and the base sees no Click.
  copy->Move(base->Left() + 20, base->Top() + 20);
  std::vector<std::string> got;
  base->Click = [&] { got.push_back("base click"); };
  copy->MouseDown = [&](int button, int, double, double) { got.push_back("down " + std::to_string(button)); };
  copy->MouseUp = [&](int, int, double, double) { got.push_back("up"); };
  copy->Click = [&] { got.push_back("click"); };
  copy->DblClick = [&] { got.push_back("double"); };
  QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, At(copy, 10, 8));
  QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, At(copy, 10, 8));
  // Button 1 is left and 2 is right. Only the left button's release raises Click.
  EXPECT_EQ(got, (std::vector<std::string>{"down 1", "up", "click", "down 2", "up"}));
  got.clear();
  // A double click must give one Click from the first press and release, one DblClick for the
  // second press, and end with MouseUp.
  QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, At(copy, 10, 8));
  EXPECT_EQ(std::count(got.begin(), got.end(), "click"), 1);
  EXPECT_EQ(std::count(got.begin(), got.end(), "double"), 1);
  EXPECT_EQ(got.back(), "up");
}

TEST_F(ControlsTest, PlaceInTwipsOnFormsAndFramesAndInScaleUnitsInPictures) {
  auto* frame = new Frame(form);
  frame->Move(1500, 3000, 2292, 1332);
  auto* inner = new TextBox(frame);
  inner->Move(150, 300, 900, 300);
  // The frame stands at 1500,3000 twips, which is 100,200 pixels. The inner box at 150,300 twips
  // inside it is 10,20 pixels, so it sits at 110,220 on the form.
  EXPECT_EQ(inner->Widget()->geometry(), QRect(10, 20, 60, 20));
  EXPECT_EQ(inner->Widget()->mapTo(form, QPoint(0, 0)), QPoint(110, 220));

  auto* pic = new PictureBox(form);
  pic->SetBorderStyle(0);
  pic->Move(1500, 1500, 7500, 6000);  // 500 x 400 pixels
  // A scale of 500 by 400 over 500 by 400 pixels makes one unit a pixel, so 40.5 units round to 41
  // pixels.
  pic->Scale(0, 0, 500, 400);
  auto* shadow = new Label(pic);
  shadow->Move(100, 50, 40.5, 20);
  EXPECT_EQ(shadow->Widget()->geometry(), QRect(100, 50, 41, 20));
  EXPECT_EQ(shadow->Left(), 100);
  EXPECT_EQ(shadow->Width(), 40.5) << "the place keeps the value it was given";
}

TEST_F(ControlsTest, KeyPressSeesTheKeyBeforeTheTextChanges) {
  auto* box = new TextBox(form);
  std::vector<std::string> seen;
  box->KeyPress = [&](int& key) {
    seen.push_back(std::to_string(key) + ":" + box->Text());
    if (key == 'x') key = 0;       // swallowed
    if (key == 'b') key = 'B';     // replaced
  };
  int changes = 0;
  box->Change = [&] { ++changes; };
  box->SetFocus();
  Type("axb");
  EXPECT_EQ(box->Text(), "aB");
  // Each entry is the key code and the text before that key: 'a' is 97 on an empty box, 'x' is
  // 120, 'b' is 98. 'x' is swallowed and 'b' becomes 'B'.
  EXPECT_EQ(seen, (std::vector<std::string>{"97:", "120:a", "98:a"}));
  // Only the two characters that reached the box changed its text; the swallowed 'x' raised no
  // Change.
  EXPECT_EQ(changes, 2);
  box->SetText("50");
  EXPECT_EQ(changes, 3) << "a change made by code is reported too";
}

TEST_F(ControlsTest, SelectOnFocusReplacesTheWholeText) {
  auto* first = new TextBox(form);
  auto* box = new TextBox(form);
  box->Move(0, 1000, 1200, 375);
  box->SetText("0");
  int got_focus = 0;
  box->GotFocus = [&] {
    ++got_focus;
    box->SetSelStart(0);
    box->SetSelLength(static_cast<int>(box->Text().size()));
  };
  // The focus starts on another box, so that giving it to this one raises GotFocus exactly once.
  first->SetFocus();
  box->SetFocus();
  EXPECT_EQ(got_focus, 1);
  EXPECT_EQ(box->SelStart(), 0);
  EXPECT_EQ(box->SelLength(), 1);
  Type("25");
  // The selection made in GotFocus covers the "0", so typing replaces it instead of appending.
  EXPECT_EQ(box->Text(), "25");
  box->SetText("12345");
  box->SetSelStart(1);
  box->SetSelLength(2);
  EXPECT_EQ(box->SelText(), "23");
  box->SetSelText("x");
  EXPECT_EQ(box->Text(), "1x45");
}

// The character positions at the left and right edges of what an edit field
// shows (the field scrolls to its cursor when it is drawn).
int FirstShown(QLineEdit& edit) {
  // grab paints the field off screen, which makes it scroll to its cursor before the positions are
  // read one pixel inside its contents.
  edit.grab();
  const QRect r = edit.contentsRect();
  return edit.cursorPositionAt(QPoint(r.left() + 1, r.center().y()));
}
int LastShown(QLineEdit& edit) {
  edit.grab();
  const QRect r = edit.contentsRect();
  return edit.cursorPositionAt(QPoint(r.right() - 1, r.center().y()));
}

TEST_F(ControlsTest, ANarrowBoxFilledByTheProgramShowsItsFirstCharacters) {
  auto* first = new TextBox(form);
  first->Move(0, 3000, 1215, 375);
  auto* box = new TextBox(form);
  // 600 twips is 40 pixels, narrower than each value below, so only part of a value can show.
  box->Move(0, 0, 600, 285);
  auto* list = new ComboBox(form);
  list->Move(0, 1000, 900, 300);
  QLineEdit& edit = *list->lineEdit();
  int change_saw = -1;
  box->Change = [&] { change_saw = box->SelStart(); };
  // Each way the program puts a value in; the cursor stood at the end of
  // what the field held before.
  struct Fill {
    const char* way;
    std::function<QLineEdit&(const std::string& value)> run;
  };
  const Fill fills[] = {
      {"box", [&](const std::string& v) -> QLineEdit& {
         box->SetText(v);
         return *box;
       }},
      {"box with the focus", [&](const std::string& v) -> QLineEdit& {
         box->SetFocus();
         box->SetText(v);
         return *box;
       }},
      {"box, the same text again", [&](const std::string& v) -> QLineEdit& {
         box->SetText(v);
         box->SetFocus();
         Key(Qt::Key_End);
         box->SetText(v);
         return *box;
       }},
      {"list", [&](const std::string& v) -> QLineEdit& {
         list->SetText(v);
         return edit;
       }},
      {"list, the same text again", [&](const std::string& v) -> QLineEdit& {
         list->SetText(v);
         list->SetFocus();
         Key(Qt::Key_End);
         list->SetText(v);
         return edit;
       }},
      {"list row", [&](const std::string& v) -> QLineEdit& {
         list->Clear();
         list->AddItem("1");
         list->AddItem(v);
         list->SetListIndex(1);
         return edit;
       }},
      {"list, then rows added and removed", [&](const std::string& v) -> QLineEdit& {
         list->Clear();
         list->SetText(v);
         list->AddItem("1");
         list->AddItem(v, 0);
         list->RemoveItem(1);
         list->RemoveItem(0);
         return edit;
       }},
  };
  for (const char* value : {"3464.10161513775", "10000000", "4242.64"}) {
    for (const Fill& fill : fills) {
      SCOPED_TRACE(std::string(fill.way) + ": " + value);
      first->SetFocus();
      box->SetText("1");
      list->SetText("1");
      // end(false) puts the cursor after the last character without selecting, as if the user had
      // left it there.
      box->end(false);
      edit.end(false);
      change_saw = -1;
      QLineEdit& shown = fill.run(value);
      EXPECT_EQ(shown.text().toStdString(), value);
      // In every way of filling, the cursor must go to the start and the first character must
      // show, also when the text was the same and the user had moved the cursor to its end.
      EXPECT_EQ(shown.cursorPosition(), 0);
      EXPECT_EQ(FirstShown(shown), 0);
      EXPECT_LT(LastShown(shown), shown.text().size()) << "the box is narrower than the value";
      if (&shown == box) {
        // Change is bound only on the text box, so only it can report where the cursor stood.
        EXPECT_EQ(change_saw, 0) << "Change sees the cursor at the start";
      }
    }
  }
}

TEST_F(ControlsTest, TypingLeavesTheCursorWhereTheUserPutsIt) {
  auto* box = new TextBox(form);
  box->Move(0, 0, 600, 285);
  auto* list = new ComboBox(form);
  list->Move(0, 1000, 975, 300);
  auto* other = new TextBox(form);
  other->Move(0, 2000, 600, 285);
  // As the frame program's panels do: what is typed fills other boxes and
  // refills a list.
  box->Change = [&] {
    other->SetText(box->Text());
    list->Clear();
    list->AddItem(box->Text());
    list->SetText(box->Text());
  };
  box->SetFocus();
  Type("3464.10161513775");
  // After typing 16 characters the cursor stays at 16, although Change rewrites another box and
  // refills a list on each one.
  EXPECT_EQ(box->cursorPosition(), 16);
  EXPECT_GT(FirstShown(*box), 0) << "the end that is typed is shown";
  Key(Qt::Key_Home);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  Type("9");
  EXPECT_EQ(box->Text(), "34964.10161513775");
  // Home then two Rights put the cursor at 2; the 9 goes in there and the cursor moves to 3.
  EXPECT_EQ(box->cursorPosition(), 3);
  EXPECT_EQ(other->Text(), box->Text());

  // Rows put into and taken from a list while its text is typed.
  auto* typed = new ComboBox(form);
  typed->Move(0, 3000, 975, 300);
  QLineEdit& edit = *typed->lineEdit();
  typed->SetFocus();
  Type("12345");
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);
  typed->AddItem("7");  // the first row would show itself
  EXPECT_EQ(typed->Text(), "12345");
  EXPECT_EQ(edit.cursorPosition(), 3);
  typed->AddItem("8", 0);
  // The row "8" goes in front, so RemoveItem(1) takes out "7". Neither step may move the typed
  // text or its cursor from 3.
  typed->RemoveItem(1);
  EXPECT_EQ(typed->Text(), "12345");
  EXPECT_EQ(edit.cursorPosition(), 3);
  Type("6");
  EXPECT_EQ(typed->Text(), "123645");
}

TEST_F(ControlsTest, FocusEventsIgnoreMessageBoxesAndWindowSwitches) {
  auto* a = new TextBox(form);
  auto* b = new TextBox(form);
  b->Move(0, 1000, 1200, 375);
  std::vector<std::string> got;
  a->GotFocus = [&] { got.push_back("a+"); };
  a->LostFocus = [&] { got.push_back("a-"); };
  b->GotFocus = [&] { got.push_back("b+"); };
  a->SetFocus();
  b->SetFocus();
  a->SetFocus();
  auto* other = new Form();
  other->Move(0, 0, 3000, 3000);
  Load(*other);
  other->Show();
  form->Show();
  // Showing another form and bringing this one back adds no focus events. b binds no LostFocus, so
  // no "b-" appears.
  EXPECT_EQ(got, (std::vector<std::string>{"a+", "a-", "b+", "a+"}));
}

TEST_F(ControlsTest, ListClickFollowsEveryChoiceAlsoOfTheSameRow) {
  auto* list = new ListBox(form);
  list->SetFont({"宋体", 10.5, true});
  for (const char* row : {"类型A", "类型B", "类型C", "类型D"}) list->AddItem(row);
  EXPECT_EQ(list->ListIndex(), -1);
  std::vector<int> clicks;
  list->Click = [&] { clicks.push_back(list->ListIndex()); };
  const QRect row2 = list->visualItemRect(list->item(2));
  const QPoint p = list->viewport()->mapTo(form, row2.center());
  QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, p);
  // The second click is one pixel lower, still on row 2. Choosing the same row again raises Click
  // once more.
  QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, p + QPoint(0, 1));
  list->SetFocus();
  Key(Qt::Key_Down);
  list->SetListIndex(0);
  list->SetListIndex(0);
  // Down moves to row 3. Setting ListIndex to 0 twice raises one Click, not two.
  EXPECT_EQ(clicks, (std::vector<int>{2, 2, 3, 0}));
  EXPECT_EQ(list->Text(), "类型A");
  int doubles = 0;
  list->DblClick = [&] { ++doubles; };
  QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, p);
  EXPECT_EQ(doubles, 1);
  const size_t before = clicks.size();
  list->RemoveItem(0);
  list->Clear();
  EXPECT_EQ(list->ListCount(), 0);
  EXPECT_EQ(clicks.size(), before) << "removing rows raises no Click";
}

TEST_F(ControlsTest, AListGettingTheFocusChoosesNoRow) {
  auto* list = new ListBox(form);
  for (const char* row : {"矩形", "圆形"}) list->AddItem(row);
  int clicks = 0;
  list->Click = [&] { ++clicks; };
  list->SetFocus();
  EXPECT_TRUE(list->HasFocus());
  // Without the override of focusInEvent, the list could choose a row when it takes the focus.
  EXPECT_EQ(list->ListIndex(), -1);
  EXPECT_EQ(clicks, 0);
  // The arrow key then chooses the first row.
  Key(Qt::Key_Down);
  EXPECT_EQ(list->ListIndex(), 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ComboTextChangeClickAndKeys) {
  auto* combo = new ComboBox(form);
  for (const char* item : {"Q235钢", "优质碳素钢", "缺省"}) combo->AddItem(item);
  // Adding rows to a drop-down combo leaves its text empty.
  EXPECT_EQ(combo->Text(), "");
  int clicks = 0, changes = 0;
  std::vector<int> keys;
  combo->Click = [&] { ++clicks; };
  combo->Change = [&] { ++changes; };
  combo->KeyPress = [&](int& key) {
    keys.push_back(key);
    // 27 is Esc. Swallowing it keeps the typed text, which the assertion on "Q235钢x" relies on.
    if (key == 27) key = 0;
  };
  combo->SetText(combo->List(2));
  EXPECT_EQ(combo->Text(), "缺省");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(clicks, 0) << "setting the text is no choice from the list";
  combo->SetListIndex(0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(combo->Text(), "Q235钢");
  combo->SetFocus();
  Key(Qt::Key_End);
  Type("x");
  Key(Qt::Key_Escape);
  EXPECT_EQ(combo->Text(), "Q235钢x");
  EXPECT_EQ(keys, (std::vector<int>{'x', 27}));
  EXPECT_EQ(combo->ListIndex(), -1) << "a typed text is no row of the list";
  // At least three changes: SetText, SetListIndex and the typed "x".
  EXPECT_GE(changes, 3);
}

TEST_F(ControlsTest, AccessKeyPressesTheButton) {
  auto* open_com = new CommandButton(form);
  open_com->SetCaption("打开(&O)");
  auto* box = new TextBox(form);
  box->Move(0, 1000, 1200, 375);
  int clicks = 0;
  open_com->Click = [&] { ++clicks; };
  box->SetFocus();
  // The focus is in the text box, yet Alt+O reaches the button whose caption marks O with "&".
  Key(Qt::Key_O, Qt::AltModifier);
  // An access key presses the button visibly: the click comes a moment later.
  (void)QTest::qWaitFor([&] { return clicks > 0; }, 60000);
  EXPECT_EQ(clicks, 1);
  open_com->SetEnabled(false);
  Key(Qt::Key_O, Qt::AltModifier);
  // A disabled button ignores its access key; 150 ms gives a late Click time to appear before the
  // count is checked.
  QTest::qWait(150);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, OptionButtonsOfOneFrameExcludeEachOther) {
  auto* frame = new Frame(form);
  auto* solid = new OptionButton(frame);
  solid->SetCaption("    实心矩形");
  auto* hollow = new OptionButton(frame);
  hollow->Move(0, 400, 1200, 255);
  auto* elsewhere = new OptionButton(form);
  elsewhere->Move(5000, 5000, 1200, 255);
  int clicks = 0;
  hollow->Click = [&] { ++clicks; };
  solid->SetValue(true);
  // The button on the form is in another container, so it does not clear the frame's selection.
  elsewhere->SetValue(true);
  EXPECT_TRUE(solid->Value());
  hollow->SetValue(true);
  EXPECT_FALSE(solid->Value());
  EXPECT_TRUE(elsewhere->Value());
  // Only hollow's own selection raises its Click; being cleared by another button raises none.
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, HiddenRichTextBoxHoldsItsTextExactly) {
  auto* sta_text = new RichTextBox(form);
  sta_text->SetVisible(false);
  // Carriage return, line feed and trailing spaces must all come back from Text unchanged.
  const std::string hint = "请检查阶梯轴已知条件!!\r\n  ";
  sta_text->SetText(hint);
  EXPECT_EQ(sta_text->Text(), hint);
  EXPECT_FALSE(sta_text->Visible());
  EXPECT_FALSE(sta_text->Widget()->isVisible());
}

TEST_F(ControlsTest, ControlArraysByIndex) {
  ControlArray<TextBox> val_text;
  for (int i = 0; i < 6; ++i) {
    auto* box = new TextBox(form);
    box->SetText("0");
    val_text.Add(i, box);
  }
  EXPECT_EQ(val_text(5)->Index(), 5);
  // Indices 0 to 5 give UBound 5.
  EXPECT_EQ(val_text.UBound(), 5);
  try {
    // The result is unused; only the RuntimeError 340 for the missing index matters.
    val_text(6);
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), 340);
  }
}

TEST_F(ControlsTest, VisibleAndEnabledAreTheControlsOwnSettings) {
  auto* frame = new Frame(form);
  auto* lab = new Label(frame);
  EXPECT_TRUE(lab->Visible());
  frame->SetVisible(false);
  EXPECT_TRUE(lab->Visible());
  // Hiding the frame hides the label's widget, but the label's own Visible stays true.
  EXPECT_FALSE(lab->Widget()->isVisible());
  frame->SetEnabled(false);
  EXPECT_TRUE(lab->Enabled());
  lab->SetVisible(false);
  frame->SetVisible(true);
  // The label was hidden itself, so showing the frame again leaves it hidden.
  EXPECT_FALSE(lab->Visible());
}

}  // namespace
}  // namespace platform
