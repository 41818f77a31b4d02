// The load panel: its states from opening to closing, browsing with the
// question about unsaved changes, adding (kind layouts, the draft, the
// refusals of the kind box, the zero check, the list's limit), deleting,
// the direction words as the member lies, and Esc and Enter.
#include "topics/frame/load_panel.h"

#include <cmath>
#include <functional>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "platform/qt/services.h"
#include "topics/frame/frame_calc.h"
#include "topics/frame/record_tables.h"
#include "topics/frame/test_support.h"

namespace frame {
namespace {

using platform::RGB;

class LoadPanelTest : public testing::FrameFormTest {
 protected:
  Stiff_Frame& Open() {
    Stiff_Frame& f = Editor();
    f.Load_Com->Press();
    return f;
  }
  static LoadPanel& P(Stiff_Frame& f) { return *f.Loads; }
  // The texts of the direction list.
  static std::vector<std::string> DirectionEntries(const LoadPanel& p) {
    std::vector<std::string> v;
    for (int i = 0; i < p.Load_Dir_Combo->ListCount(); ++i) v.push_back(p.Load_Dir_Combo->List(i));
    return v;
  }
  // Picks a direction word from the list as the user does.
  static void ChooseDirection(LoadPanel& p, const std::string& word) {
    for (int i = 0; i < p.Load_Dir_Combo->ListCount(); ++i)
      if (p.Load_Dir_Combo->List(i) == word) p.Load_Dir_Combo->SetListIndex(i);
  }
  static void ChooseKind(LoadPanel& p, int entry) { p.Load_Combo->SetListIndex(entry); }
  // Characters typed into the kind box key by key.
  static void KeyIn(LoadPanel& p, const QString& text) {
    for (const QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(p.Load_Combo->lineEdit(), &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(p.Load_Combo->lineEdit(), &release);
    }
  }
  static void TypeKind(Stiff_Frame&, LoadPanel& p, const QString& text) {
    p.Load_Combo->SetFocus();
    KeyIn(p, text);
  }
  // A new load entered through the boxes and committed with "确定".
  void AddLoad(Stiff_Frame& f, const char* member, int kind_entry, const char* value, const char* x1,
               const char* x2 = nullptr) {
    LoadPanel& p = P(f);
    p.NewLoad_Com->Press();
    Type(f, *p.LoadPole_Text, member, Qt::Key_Return);
    ChooseKind(p, kind_entry);
    Type(f, *p.ValLoad_Text, value, Qt::Key_Return);
    Type(f, *p.X1Load_Text, x1, Qt::Key_Return);
    if (x2) Type(f, *p.X2Load_Text, x2, Qt::Key_Return);
    p.NewLoad_Com->Press();
  }
};

TEST_F(LoadPanelTest, OpensOnLoadOneAndClosesStoring) {
  Stiff_Frame& f = Open();
  LoadPanel& p = P(f);
  const int U = f.U;
  EXPECT_EQ(f.Load_Com->Caption(), "确定");
  EXPECT_TRUE(f.Load_Com->Enabled());
  for (auto* b : {f.Sec_Com, f.Mat_Com, f.Node_Com, f.Pole_Com, f.Cal_Com}) EXPECT_FALSE(b->Enabled());
  ASSERT_TRUE(f.Load_Frame->Visible());
  EXPECT_EQ(f.Load_Frame->Top(), f.Load_Com->Top() + f.Load_Com->Height());
  EXPECT_EQ(f.Load_Frame->Left(), f.Load_Com->Left());
  EXPECT_EQ(f.Load_Com->Top(), 27 * U);
  EXPECT_EQ(f.Cal_Com->Top(), f.Load_Com->Top() + f.Load_Com->Height() + f.Load_Frame->Height() + 2 * U);
  EXPECT_EQ(f.Moment_Com->Top(), f.Cal_Com->Top() + 10 * U);

  // Load 1 of ExampleFrame: 10 kN across the vertical member 1 at 1500.
  EXPECT_EQ(Model.CurrentLoad, 1);
  EXPECT_EQ(p.Cur_Load_label->Caption(), "载荷 1");
  EXPECT_EQ(p.Cur_Load_label->ForeColor(), RGB(0, 0, 255));
  EXPECT_EQ(p.LoadPole_Text->Text(), " 1");
  EXPECT_EQ(p.Load_Combo->Text(), "集中力载荷");
  EXPECT_EQ(p.ValLoad_Text->Text(), " 10");
  EXPECT_EQ(p.ValLoad_Label2->Caption(), "kN");
  EXPECT_EQ(DirectionEntries(p), (std::vector<std::string>{"向左", "向右"}));
  EXPECT_EQ(p.Load_Dir_Combo->Text(), "向左");
  EXPECT_EQ(p.X1Load_Label1->Caption(), "载荷作用位置");
  EXPECT_EQ(p.X1Load_Label2->Caption(), "X=");
  EXPECT_EQ(p.X1Load_Text->Text(), " 1500");
  EXPECT_FALSE(p.X2Load_Text->Visible());
  EXPECT_FALSE(p.X2Load_Label1->Visible());
  EXPECT_EQ(p.NewLoad_Com->Caption(), "增加");
  EXPECT_EQ(p.DelLoad_Com->Caption(), "删除");
  EXPECT_TRUE(p.LoadPole_Text->HasFocus());
  EXPECT_FALSE(Model.LoadEdited);
  QTest::qWait(20);
  ASSERT_TRUE(platform::testing::SavePng(f, QString::fromStdString(PicturePath("dvq10_load_panel.png"))));

  // "确定" stores what the boxes hold and closes.
  p.ValLoad_Text->SetText("12.5");
  p.X1Load_Text->SetText("1000");
  f.Load_Com->Press();
  EXPECT_FALSE(f.Load_Frame->Visible());
  EXPECT_EQ(f.Load_Com->Caption(), "载荷数据");
  EXPECT_EQ(Model.loads[1].value, 12.5);
  EXPECT_EQ(Model.loads[1].x1, 1000);
  EXPECT_EQ(Model.loads[1].x2, 0);
  EXPECT_FALSE(Model.LoadEdited);
  for (auto* b : {f.Sec_Com, f.Mat_Com, f.Node_Com, f.Pole_Com, f.Load_Com, f.Cal_Com}) EXPECT_TRUE(b->Enabled());
}

TEST_F(LoadPanelTest, StatesFromOpeningToClosing) {
  Stiff_Frame& f = Editor();
  Model.LoadCount = 2;
  Model.loads[2] = {2, kDistributed, 3, 0, 3000, 1};
  LoadPanel& p = P(f);
  const struct {
    const char* action;
    std::function<void()> act;
    bool shown;
    const char *load_com, *new_com, *del_com;
    bool load_on, prev_on, next_on, table_on;
    int current;
    const char* label;
  } steps[] = {
      {"open", [&] { f.Load_Com->Press(); }, true, "确定", "增加", "删除", true, true, true, true, 1, "载荷 1"},
      {">>", [&] { p.LoadN_Com->Press(); }, true, "确定", "增加", "删除", true, true, false, true, 2, "载荷 2"},
      {"增加", [&] { p.NewLoad_Com->Press(); }, true, "确定", "确定", "取消", false, false, false, true, 3, "新载荷"},
      {"取消", [&] { p.DelLoad_Com->Press(); }, true, "确定", "增加", "删除", true, true, true, true, 1, "载荷 1"},
      {"增加 again", [&] { p.NewLoad_Com->Press(); }, true, "确定", "确定", "取消", false, false, false, true, 3,
       "新载荷"},
      // Esc closes without resetting the panel's own buttons.
      {"Esc", [&] { Type(f, *p.ValLoad_Text, "5", Qt::Key_Escape); }, false, "载荷数据", "确定", "取消", true, false,
       false, true, 3, "新载荷"},
      {"open again", [&] { f.Load_Com->Press(); }, true, "确定", "增加", "删除", true, false, true, true, 1,
       "载荷 1"},
      {"close", [&] { f.Load_Com->Press(); }, false, "载荷数据", "增加", "删除", true, false, true, true, 1, "载荷 1"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.action);
    s.act();
    EXPECT_EQ(f.Load_Frame->Visible(), s.shown);
    EXPECT_EQ(f.Load_Com->Caption(), s.load_com);
    EXPECT_EQ(p.NewLoad_Com->Caption(), s.new_com);
    EXPECT_EQ(p.DelLoad_Com->Caption(), s.del_com);
    EXPECT_EQ(f.Load_Com->Enabled(), s.load_on);
    EXPECT_EQ(p.LoadP_Com->Enabled(), s.prev_on);
    EXPECT_EQ(p.LoadN_Com->Enabled(), s.next_on);
    EXPECT_EQ(p.LoadRec_Com->Enabled(), s.table_on);
    EXPECT_EQ(Model.CurrentLoad, s.current);
    EXPECT_EQ(p.Cur_Load_label->Caption(), s.label);
  }
  EXPECT_EQ(Model.LoadCount, 2);
  // After a commit the panel's own filling counts as a change: ">>" asks.
  f.Load_Com->Press();
  AddLoad(f, "1", 1, "2", "100");
  ASSERT_EQ(Model.LoadCount, 3);
  EXPECT_TRUE(Model.LoadEdited);
  services.answers = {platform::vbCancel};
  p.LoadN_Com->Press();
  EXPECT_EQ(services.LastPrompt(), "载荷已被更改，存储吗?");
  EXPECT_EQ(Model.CurrentLoad, 2);
}

TEST_F(LoadPanelTest, WithNoLoad) {
  Stiff_Frame& f = Editor();
  Model.LoadCount = 0;
  f.Load_Com->Press();
  LoadPanel& p = P(f);
  EXPECT_EQ(Model.CurrentLoad, 0);
  EXPECT_EQ(p.Cur_Load_label->Caption(), "刚架还未加载");
  EXPECT_EQ(p.Cur_Load_label->ForeColor(), RGB(255, 0, 0));
  EXPECT_EQ(p.LoadPole_Text->Text(), " ");
  for (auto* box : {p.ValLoad_Text, p.X1Load_Text, p.X2Load_Text}) EXPECT_EQ(box->Text(), "");
  EXPECT_EQ(p.Load_Combo->Text(), "");
  EXPECT_TRUE(p.X2Load_Text->Visible());
  EXPECT_TRUE(p.X2Load_Label1->Visible());
  // ">>" disables itself; "删除" asks and deletes nothing.
  p.LoadN_Com->Press();
  EXPECT_FALSE(p.LoadN_Com->Enabled());
  services.answers = {platform::vbOK};
  p.DelLoad_Com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "确定删除此载荷吗？");
  EXPECT_EQ(services.boxes[0].buttons, platform::vbOKCancel);
  EXPECT_EQ(Model.LoadCount, 0);
  EXPECT_TRUE(f.Load_Com->Enabled());
  // The boxes of no load write into nothing: the results stay.
  Model.ResultsReady = -1;
  Type(f, *p.X1Load_Text, "300", Qt::Key_Return);
  Type(f, *p.ValLoad_Text, "3", Qt::Key_Return);
  EXPECT_EQ(Model.ResultsReady, -1);
  // "增加" then "取消" with no load goes back to the empty panel.
  p.NewLoad_Com->Press();
  EXPECT_EQ(p.Cur_Load_label->Caption(), "新载荷");
  p.DelLoad_Com->Press();
  EXPECT_EQ(Model.CurrentLoad, 0);
  EXPECT_EQ(p.Cur_Load_label->Caption(), "刚架还未加载");
  EXPECT_EQ(p.NewLoad_Com->Caption(), "增加");
}

TEST_F(LoadPanelTest, ValueAndDirection) {
  Stiff_Frame& f = Open();
  LoadPanel& p = P(f);
  // Load 1 moved onto the beam (member 2, 0°): up and down.
  Model.loads[1].member = 2;
  p.ShowLoad(1);
  EXPECT_EQ(DirectionEntries(p), (std::vector<std::string>{"向上", "向下"}));
  EXPECT_EQ(p.Load_Dir_Combo->Text(), "向上");
  // -5 typed with "向上": stored -5, shown again as 5 "向下".
  p.ValLoad_Text->SetText("-5");
  p.StoreLoad();
  EXPECT_EQ(Model.loads[1].value, -5);
  EXPECT_EQ(Model.loads[1].direction, 1);
  p.ShowLoad(1);
  EXPECT_EQ(p.ValLoad_Text->Text(), " 5");
  EXPECT_EQ(p.Load_Dir_Combo->Text(), "向下");
  // Choosing a word turns the stored value at once and redraws.
  f.Main_Pic->ClearDrawLog();
  ChooseDirection(p, "向上");
  EXPECT_EQ(Model.loads[1].value, 5);
  EXPECT_EQ(p.ValLoad_Text->Text(), " 5");
  EXPECT_FALSE(f.Main_Pic->draw_log.empty());
  // Enter in the value box stores the value with the word shown.
  ChooseDirection(p, "向下");
  Type(f, *p.ValLoad_Text, "7", Qt::Key_Return);
  EXPECT_EQ(Model.loads[1].value, -7);
  EXPECT_TRUE(p.X1Load_Text->HasFocus());
  // A stored 0 shows the second word.
  Model.loads[1].value = 0;
  p.ShowLoad(1);
  EXPECT_EQ(p.Load_Dir_Combo->Text(), "向下");
  // Enter in a position box stores it and redraws.
  Type(f, *p.X1Load_Text, "2500", Qt::Key_Return);
  EXPECT_EQ(Model.loads[1].x1, 2500);
}

TEST_F(LoadPanelTest, DirectionWordsAsTheMemberLies) {
  Stiff_Frame& f = Open();
  LoadPanel& p = P(f);
  // Member 1 from node 1 at the origin towards the angle; a load of 5 on it.
  const struct {
    double x2, y2;
    int kind;
    const char *plus, *minus;  // the words of +5 and -5
  } cases[] = {
      {3000, 0, kConcentrated, "向上", "向下"},    // 0°
      {0, 3000, kConcentrated, "向左", "向右"},    // 90°
      {-3000, 0, kDistributed, "向下", "向上"},    // 180°
      {0, -3000, kConcentrated, "向右", "向左"},   // 270°
      {3000, 3000, kDistributed, "向左", "向右"},  // 45°
      {3000, -3000, kConcentrated, "向右", "向左"},  // -45°
      {3000, 0, kAxial, "向右", "向左"},
      {0, 3000, kAxial, "向上", "向下"},
      {-3000, 0, kAxial, "向左", "向右"},
      {0, -3000, kAxial, "向下", "向上"},
      {3000, 3000, kAxial, "向上", "向下"},
      {3000, -3000, kAxial, "向下", "向上"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x2 << "," << c.y2 << " kind " << c.kind);
    Model.nodes[2].X = c.x2, Model.nodes[2].Y = c.y2;
    Model.loads[1] = {1, static_cast<std::int16_t>(c.kind), 5, 100, 200, 1};
    p.ShowLoad(1);
    EXPECT_EQ(p.Load_Dir_Combo->Text(), c.plus);
    Model.loads[1].value = -5;
    p.ShowLoad(1);
    EXPECT_EQ(p.Load_Dir_Combo->Text(), c.minus);
    // The other word chosen gives the other sign.
    ChooseDirection(p, c.plus);
    EXPECT_EQ(Model.loads[1].value, 5);
  }
}

TEST_F(LoadPanelTest, BrowsingAsksAboutChanges) {
  Stiff_Frame& f = Editor();
  Model.LoadCount = 3;
  Model.loads[2] = {2, kDistributed, -4, 0, 3000, -1};
  Model.loads[3] = {2, kConcentrated, 6, 1000, 0, 1};
  f.Load_Com->Press();
  LoadPanel& p = P(f);
  const struct {
    LoadPanel* panel;
    platform::CommandButton* LoadPanel::*button;
    int current;
    bool prev_enabled, next_enabled;
  } steps[] = {
      {&p, &LoadPanel::LoadN_Com, 2, true, true},
      {&p, &LoadPanel::LoadN_Com, 3, true, false},
      {&p, &LoadPanel::LoadP_Com, 2, true, true},
      {&p, &LoadPanel::LoadP_Com, 1, false, true},
  };
  for (const auto& s : steps) {
    (p.*s.button)->Press();
    SCOPED_TRACE(s.current);
    EXPECT_EQ(Model.CurrentLoad, s.current);
    EXPECT_EQ(p.LoadP_Com->Enabled(), s.prev_enabled);
    EXPECT_EQ(p.LoadN_Com->Enabled(), s.next_enabled);
    EXPECT_FALSE(Model.LoadEdited);
  }
  // The distributed load: two positions, kN/m.
  p.LoadN_Com->Press();
  EXPECT_EQ(p.Load_Combo->Text(), "均布力载荷");
  EXPECT_EQ(p.ValLoad_Label2->Caption(), "kN/m");
  EXPECT_EQ(p.X1Load_Label2->Caption(), "X1=");
  EXPECT_EQ(p.X1Load_Label1->Caption(), "载荷作用开始位置");
  EXPECT_TRUE(p.X2Load_Text->Visible());
  EXPECT_EQ(p.X2Load_Text->Text(), " 3000");
  EXPECT_EQ(p.ValLoad_Text->Text(), " 4");
  EXPECT_EQ(p.Load_Dir_Combo->Text(), "向下");
  services.boxes.clear();

  // A change asks at ">>" and at "<<": Cancel drops it, OK stores it.
  p.ValLoad_Text->SetText("9");
  services.answers = {platform::vbCancel};
  p.LoadN_Com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "载荷已被更改，存储吗?");
  EXPECT_EQ(services.boxes[0].buttons, platform::vbOKCancel);
  EXPECT_EQ(Model.loads[2].value, -4);
  EXPECT_EQ(Model.CurrentLoad, 3);
  p.X1Load_Text->SetText("250");
  services.answers = {platform::vbOK};
  p.LoadP_Com->Press();
  ASSERT_EQ(services.boxes.size(), 2u);
  EXPECT_EQ(services.boxes[1].prompt, "载荷已被更改，存储吗?");
  EXPECT_EQ(Model.loads[3].x1, 250);
  EXPECT_EQ(Model.CurrentLoad, 2);
  // Stepping without a change asks nothing.
  p.LoadP_Com->Press();
  EXPECT_EQ(services.boxes.size(), 2u);
}

TEST_F(LoadPanelTest, AddingALoad) {
  Stiff_Frame& f = Open();
  LoadPanel& p = P(f);
  p.NewLoad_Com->Press();
  EXPECT_EQ(p.NewLoad_Com->Caption(), "确定");
  EXPECT_EQ(p.DelLoad_Com->Caption(), "取消");
  EXPECT_EQ(p.Cur_Load_label->Caption(), "新载荷");
  EXPECT_EQ(Model.CurrentLoad, 2);
  for (auto* b : {f.Load_Com, p.LoadP_Com, p.LoadN_Com}) EXPECT_FALSE(b->Enabled());
  EXPECT_TRUE(p.LoadRec_Com->Enabled());
  EXPECT_EQ(p.LoadPole_Text->Text(), " 1");  // the member box keeps its text
  for (auto* box : {p.ValLoad_Text, p.X1Load_Text, p.X2Load_Text}) EXPECT_EQ(box->Text(), "");
  EXPECT_EQ(p.Load_Combo->Text(), "");

  // Typing the member lights it and offers its words, the second shown;
  // Enter shows the first and moves on to the kind.
  p.LoadPole_Text->SetText("2");
  EXPECT_EQ(Model.CurrentMember, 2);
  EXPECT_EQ(DirectionEntries(p), (std::vector<std::string>{"向上", "向下"}));
  EXPECT_EQ(p.Load_Dir_Combo->Text(), "向下");
  Type(f, *p.LoadPole_Text, "2", Qt::Key_Return);
  EXPECT_EQ(p.Load_Dir_Combo->Text(), "向上");
  EXPECT_TRUE(p.Load_Combo->HasFocus());

  // A kind from the list lays the panel out and empties value and positions.
  p.ValLoad_Text->SetText("3");
  ChooseKind(p, 0);
  EXPECT_EQ(Model.loads[2].LoadKind, kDistributed);  // the scratch slot
  EXPECT_EQ(p.ValLoad_Text->Text(), "");
  EXPECT_EQ(p.ValLoad_Label2->Caption(), "kN/m");
  EXPECT_EQ(p.X1Load_Label2->Caption(), "X1=");
  EXPECT_TRUE(p.X2Load_Text->Visible());
  EXPECT_EQ(p.Load_Dir_Combo->Text(), "向上");
  ChooseKind(p, 1);
  EXPECT_EQ(p.ValLoad_Label2->Caption(), "kN");
  EXPECT_EQ(p.X1Load_Label2->Caption(), "X=");
  EXPECT_FALSE(p.X2Load_Text->Visible());
  ChooseKind(p, 0);

  // Value, x1 and x2 by Enter; x2's Enter goes on to "确定".
  Type(f, *p.ValLoad_Text, "4", Qt::Key_Return);
  EXPECT_TRUE(p.X1Load_Text->HasFocus());
  EXPECT_EQ(Model.LoadCount, 1);
  Type(f, *p.X1Load_Text, "500", Qt::Key_Return);
  EXPECT_EQ(Model.NewLoadDraft.x1, 500);
  EXPECT_TRUE(p.X2Load_Text->HasFocus());
  Type(f, *p.X2Load_Text, "2500", Qt::Key_Return);
  EXPECT_EQ(Model.NewLoadDraft.x2, 2500);
  EXPECT_TRUE(p.NewLoad_Com->HasFocus());
  ChooseDirection(p, "向下");
  QTest::qWait(20);
  ASSERT_TRUE(platform::testing::SavePng(f, QString::fromStdString(PicturePath("dvq10_load_panel_new.png"))));
  Model.ResultsReady = -1;
  f.Main_Pic->ClearDrawLog();
  p.NewLoad_Com->Press();
  ASSERT_EQ(Model.LoadCount, 2);
  EXPECT_EQ(Model.loads[2], (MemberLoad{2, kDistributed, -4, 500, 2500, -1}));
  EXPECT_EQ(Model.ResultsReady, 0);
  // Back in browse mode on load 1, drawn at once.
  EXPECT_EQ(Model.CurrentLoad, 1);
  EXPECT_EQ(p.NewLoad_Com->Caption(), "增加");
  EXPECT_EQ(p.DelLoad_Com->Caption(), "删除");
  for (auto* b : {f.Load_Com, p.LoadP_Com, p.LoadN_Com, p.LoadRec_Com}) EXPECT_TRUE(b->Enabled());
  int red = 0;
  for (const auto& c : f.Main_Pic->draw_log) red += c.color == RGB(255, 0, 0);
  EXPECT_GT(red, 20);

  // A concentrated load takes x1 from its box and carries the draft's x2.
  AddLoad(f, "1", 1, "8", "750");
  ASSERT_EQ(Model.LoadCount, 3);
  EXPECT_EQ(Model.loads[3].LoadKind, kConcentrated);
  EXPECT_EQ(Model.loads[3].x1, 750);
  EXPECT_EQ(Model.loads[3].x2, 2500);
  EXPECT_EQ(Model.loads[3].value, 8);  // "向左" on the vertical member after Enter
}

TEST_F(LoadPanelTest, TheKindBox) {
  Stiff_Frame& f = Open();
  LoadPanel& p = P(f);
  // Commits whose kind text names no kind are refused and add nothing.
  for (const char* text : {"", "线性载荷", "均布力", "集中力载荷x"}) {
    SCOPED_TRACE(text);
    services.boxes.clear();
    p.NewLoad_Com->Press();
    Type(f, *p.LoadPole_Text, "2", Qt::Key_Return);
    p.Load_Combo->SetText(text);
    p.ValLoad_Text->SetText("5");
    p.NewLoad_Com->Press();
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, "请选择载荷类型");
    EXPECT_EQ(Model.LoadCount, 1);
    EXPECT_EQ(p.NewLoad_Com->Caption(), "确定");
    p.DelLoad_Com->Press();
  }
  // A typed whole kind is taken: the axial point load, with its own words.
  p.NewLoad_Com->Press();
  Type(f, *p.LoadPole_Text, "2", Qt::Key_Return);
  TypeKind(f, p, "集中轴力载荷");
  EXPECT_EQ(p.Load_Combo->Text(), "集中轴力载荷");
  EXPECT_EQ(DirectionEntries(p), (std::vector<std::string>{"向右", "向左"}));
  EXPECT_EQ(p.X1Load_Label2->Caption(), "X=");
  EXPECT_FALSE(p.X2Load_Text->Visible());
  Type(f, *p.ValLoad_Text, "3", Qt::Key_Return);
  Type(f, *p.X1Load_Text, "1200", Qt::Key_Return);
  ChooseDirection(p, "向左");
  p.NewLoad_Com->Press();
  ASSERT_EQ(Model.LoadCount, 2);
  EXPECT_EQ(Model.loads[2].LoadKind, kAxial);
  EXPECT_EQ(Model.loads[2].value, -3);
  EXPECT_EQ(Model.loads[2].x1, 1200);
  // Shown again it keeps its kind text.
  p.LoadN_Com->Press();
  EXPECT_EQ(p.Load_Combo->Text(), "集中轴力载荷");
  EXPECT_EQ(p.Load_Dir_Combo->Text(), "向左");

  // Keys typed after a kind's text in a shown load never mark it removed.
  p.LoadP_Com->Press();
  ChooseKind(p, 0);
  EXPECT_EQ(Model.loads[1].LoadKind, kDistributed);
  p.Load_Combo->SetFocus();
  p.Load_Combo->lineEdit()->end(false);
  KeyIn(p, "xy");
  EXPECT_EQ(p.Load_Combo->Text(), "均布力载荷xy");
  EXPECT_EQ(Model.loads[1].LoadKind, kDistributed);
  EXPECT_TRUE(Model.LoadEdited);
  // Back to a whole kind by typing: taken, laid out at once.
  p.Load_Combo->SetText("");
  TypeKind(f, p, "集中力载荷");
  EXPECT_EQ(Model.loads[1].LoadKind, kConcentrated);
  EXPECT_FALSE(p.X2Load_Text->Visible());
  PackLoads(Model);
  EXPECT_EQ(Model.LoadCount, 2);
}

TEST_F(LoadPanelTest, RefusalsAndLimits) {
  Stiff_Frame& f = Open();
  LoadPanel& p = P(f);
  // A value of 0 is refused: still adding, nothing added.
  p.NewLoad_Com->Press();
  Type(f, *p.LoadPole_Text, "2", Qt::Key_Return);
  ChooseKind(p, 1);
  Type(f, *p.ValLoad_Text, "0", Qt::Key_Return);
  p.NewLoad_Com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "载荷值不能为零");
  EXPECT_EQ(services.boxes[0].buttons, platform::vbOKOnly);
  EXPECT_EQ(Model.LoadCount, 1);
  EXPECT_EQ(p.NewLoad_Com->Caption(), "确定");
  p.DelLoad_Com->Press();

  // A member number that names no member: left and right, never indexed;
  // the load is added and the calculation refuses it.
  for (const char* member : {"7", "-3", "99999"}) {
    SCOPED_TRACE(member);
    p.NewLoad_Com->Press();
    Type(f, *p.LoadPole_Text, member, Qt::Key_Return);
    EXPECT_EQ(DirectionEntries(p), (std::vector<std::string>{"向左", "向右"}));
    p.DelLoad_Com->Press();
  }
  AddLoad(f, "7", 1, "5", "100");
  ASSERT_EQ(Model.LoadCount, 2);
  EXPECT_EQ(Model.loads[2].member, 7);
  services.boxes.clear();
  f.Load_Com->Press();
  f.Cal_Com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "载荷作用杆件号有误");

  // 100 loads at most.
  Model.LoadCount = kMaxLoads;
  for (int k = 2; k <= kMaxLoads; ++k) Model.loads[k] = {2, kConcentrated, 1, 100, 0, 1};
  f.Load_Com->Press();
  services.boxes.clear();
  p.NewLoad_Com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "载荷数已达上限");
  EXPECT_EQ(p.NewLoad_Com->Caption(), "增加");
  EXPECT_EQ(Model.CurrentLoad, 1);
  EXPECT_TRUE(f.Load_Com->Enabled());
}

// A load edited to 0, or to a value that is 0 as a single, is refused as a
// new one is, whichever way the edit is stored: "载荷值不能为零", nothing
// stored, the panel open on the value box.
TEST_F(LoadPanelTest, ALoadEditedToZeroIsRefused) {
  Stiff_Frame& f = Open();
  LoadPanel& p = P(f);
  Model.LoadCount = 2;
  Model.loads[2] = Model.loads[1];
  const MemberLoad before = Model.loads[1];
  const struct {
    const char* what;
    std::function<void(const char*)> act;
  } ways[] = {
      {"Enter in the value", [&](const char* v) { Type(f, *p.ValLoad_Text, v, Qt::Key_Return); }},
      {"确定",
       [&](const char* v) {
         p.ValLoad_Text->SetText(v);
         f.Load_Com->Press();
       }},
      {">> with OK",
       [&](const char* v) {
         p.ValLoad_Text->SetText(v);
         services.answers = {platform::vbOK};
         p.LoadN_Com->Press();
       }},
      {"Enter on the form",
       [&](const char* v) {
         p.ValLoad_Text->SetText(v);
         int enter = 13;
         f.Form_KeyDown(enter, 0);
       }},
  };
  for (const auto& way : ways)
    for (const char* value : {"0", "-0", "1e-46", "abc"}) {
      SCOPED_TRACE(std::string(way.what) + ": " + value);
      p.ShowLoad(1);
      Model.CurrentLoad = 1;
      services.boxes.clear();
      way.act(value);
      EXPECT_EQ(services.LastPrompt(), "载荷值不能为零");
      EXPECT_EQ(services.boxes.size(), way.what == std::string(">> with OK") ? 2u : 1u) << "after the question";
      EXPECT_EQ(Model.loads[1], before);
      EXPECT_EQ(Model.CurrentLoad, 1);
      EXPECT_TRUE(f.Load_Frame->Visible());
      EXPECT_TRUE(p.ValLoad_Text->HasFocus());
    }
  // The smallest single is no 0: stored.
  services.boxes.clear();
  p.ShowLoad(1);
  Type(f, *p.ValLoad_Text, "1.5e-45", Qt::Key_Return);
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(Model.loads[1].value, 1.5e-45);
  // Nor is a new load of 1e-46 added.
  p.NewLoad_Com->Press();
  Type(f, *p.LoadPole_Text, "2", Qt::Key_Return);
  ChooseKind(p, 1);
  p.ValLoad_Text->SetText("1e-46");
  p.X1Load_Text->SetText("100");
  p.NewLoad_Com->Press();
  EXPECT_EQ(services.LastPrompt(), "载荷值不能为零");
  EXPECT_EQ(Model.LoadCount, 2);
  EXPECT_EQ(p.NewLoad_Com->Caption(), "确定");
}

TEST_F(LoadPanelTest, ALoadTypedToTheShownLengthIsSolved) {
  // A cantilever whose free end was typed with a calculator's 15 digits for
  // 2500 mm at 233°: its length comes out 2499.999999999998.
  Stiff_Frame& f = Editor();
  Model.NodeCount = 2, Model.MemberCount = 1, Model.LoadCount = 0;
  Model.nodes[2] = FrameNode{};
  Model.nodes[2].X = -1504.53755788012, Model.nodes[2].Y = -1996.58877511823;
  f.FrameDraw();
  f.Pole_Com->Press();
  EXPECT_EQ(f.PoleLen_Label->Caption(), "长度L=2500mm");
  f.Pole_Com->Press();

  // A uniform load over the length shown is taken and solved to the end:
  // q·L²/2 at the fixed end, to the three digits of the solver's results.
  f.Load_Com->Press();
  LoadPanel& p = P(f);
  AddLoad(f, "1", 0, "5", "0", "2500");
  f.Load_Com->Press();
  f.Cal_Com->Press();
  ASSERT_EQ(services.LastPrompt(), "计算完毕!");
  EXPECT_EQ(Model.loads[1].x2, 2500);
  EXPECT_NEAR(std::fabs(Model.MomentTable[1][0]), 5 * 2.5 * 2.5 / 2, 0.05);

  // 0.01 mm beyond is refused.
  f.Load_Com->Press();
  Type(f, *p.X2Load_Text, "2500.01", Qt::Key_Return);
  f.Load_Com->Press();
  services.boxes.clear();
  f.Cal_Com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "载荷作用位置有误");
}

TEST_F(LoadPanelTest, AMemberNumberOutsideTheSlotsIsRefused) {
  Stiff_Frame& f = Open();
  LoadPanel& p = P(f);
  const MemberLoad before = Model.loads[1];
  // Adding: refused at "确定", nothing added, still adding on the member box.
  for (const char* member : {"51", "0", "-3", "99999", "", "x"}) {
    SCOPED_TRACE(member);
    p.NewLoad_Com->Press();
    Type(f, *p.LoadPole_Text, member, Qt::Key_Return);
    ChooseKind(p, 1);
    p.ValLoad_Text->SetText("5");
    p.X1Load_Text->SetText("100");
    services.boxes.clear();
    p.NewLoad_Com->Press();
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, "载荷作用杆件号有误");
    EXPECT_EQ(Model.LoadCount, 1);
    EXPECT_EQ(p.NewLoad_Com->Caption(), "确定");
    EXPECT_TRUE(p.LoadPole_Text->HasFocus());
    EXPECT_EQ(p.LoadPole_Text->SelLength(), static_cast<int>(p.LoadPole_Text->Text().size()));
    p.DelLoad_Com->Press();
  }
  // Browsing: the closing "确定" stores nothing of the load and the panel stays.
  p.LoadPole_Text->SetText("51");
  p.ValLoad_Text->SetText("8");
  services.boxes.clear();
  f.Load_Com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "载荷作用杆件号有误");
  EXPECT_EQ(Model.loads[1], before);
  EXPECT_TRUE(f.Load_Frame->Visible());
  EXPECT_TRUE(p.LoadPole_Text->HasFocus());
  // Member 50 is a slot, though no member is there: stored, the calculation refuses it.
  p.LoadPole_Text->SetText("50");
  f.Load_Com->Press();
  EXPECT_EQ(Model.loads[1].member, 50);
  EXPECT_FALSE(f.Load_Frame->Visible());
}

TEST_F(LoadPanelTest, NumbersTooLargeAreRefused) {
  Stiff_Frame& f = Open();
  LoadPanel& p = P(f);
  const MemberLoad before = Model.loads[1];
  // Enter in a box, the closing "确定", ">>" with OK, and Enter on the form:
  // "数值太大！", nothing stored, the panel open on the box.
  const struct {
    const char* what;
    platform::TextBox* LoadPanel::*box;
    std::function<void()> act;
  } cases[] = {
      {"Enter in the value", &LoadPanel::ValLoad_Text, [&] { Type(f, *p.ValLoad_Text, "1e999", Qt::Key_Return); }},
      {"Enter in x1", &LoadPanel::X1Load_Text, [&] { Type(f, *p.X1Load_Text, "2e400", Qt::Key_Return); }},
      {"确定", &LoadPanel::ValLoad_Text,
       [&] {
         p.ValLoad_Text->SetText("1e999");
         f.Load_Com->Press();
       }},
      {">>", &LoadPanel::X1Load_Text,
       [&] {
         p.X1Load_Text->SetText("-1e999");
         services.answers = {platform::vbOK};
         p.LoadN_Com->Press();
       }},
      {"Enter on the form", &LoadPanel::ValLoad_Text,
       [&] {
         p.ValLoad_Text->SetText("9e9999");
         int enter = 13;
         f.Form_KeyDown(enter, 0);
       }},
  };
  Model.LoadCount = 2;
  Model.loads[2] = Model.loads[1];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    p.ShowLoad(1);
    Model.CurrentLoad = 1;
    services.boxes.clear();
    c.act();
    EXPECT_EQ(services.LastPrompt(), "数值太大！");
    EXPECT_EQ(Model.loads[1], before);
    EXPECT_EQ(Model.CurrentLoad, 1);
    EXPECT_TRUE(f.Load_Frame->Visible());
    EXPECT_TRUE((p.*c.box)->HasFocus());
  }
  // Nor is a new load added with one.
  p.ShowLoad(1);
  p.NewLoad_Com->Press();
  Type(f, *p.LoadPole_Text, "2", Qt::Key_Return);
  ChooseKind(p, 0);
  p.ValLoad_Text->SetText("3");
  p.X1Load_Text->SetText("0");
  p.X2Load_Text->SetText("1e999");
  services.boxes.clear();
  p.NewLoad_Com->Press();
  EXPECT_EQ(services.LastPrompt(), "数值太大！");
  EXPECT_EQ(Model.LoadCount, 2);
  EXPECT_EQ(p.NewLoad_Com->Caption(), "确定");
}

TEST_F(LoadPanelTest, Deleting) {
  Stiff_Frame& f = Editor();
  Model.LoadCount = 2;
  Model.loads[2] = {2, kConcentrated, 6, 1000, 0, 1};
  f.Load_Com->Press();
  LoadPanel& p = P(f);
  p.LoadN_Com->Press();
  services.answers = {platform::vbCancel};
  p.DelLoad_Com->Press();
  EXPECT_EQ(Model.LoadCount, 2);
  for (auto* b : {f.Load_Com, p.LoadP_Com, p.LoadN_Com, p.LoadRec_Com}) EXPECT_TRUE(b->Enabled());
  services.answers = {platform::vbOK};
  p.DelLoad_Com->Press();
  EXPECT_EQ(Model.LoadCount, 1);
  EXPECT_EQ(Model.CurrentLoad, 1);
  EXPECT_EQ(p.Cur_Load_label->Caption(), "载荷 1");
  services.answers = {platform::vbOK};
  p.DelLoad_Com->Press();
  EXPECT_EQ(Model.LoadCount, 0);
  EXPECT_EQ(Model.CurrentLoad, 0);
  EXPECT_EQ(p.Cur_Load_label->Caption(), "刚架还未加载");
  // The point load's layout gives way: the x2 box stands with its labels.
  EXPECT_TRUE(p.X2Load_Text->Visible());
  EXPECT_TRUE(p.X2Load_Label1->Visible());
  EXPECT_EQ(p.X1Load_Text->Text(), "");
}

TEST_F(LoadPanelTest, EscAndEnter) {
  Stiff_Frame& f = Open();
  LoadPanel& p = P(f);
  // Esc in a box hides the table first, then closes without storing.
  p.LoadRec_Com->Press();
  ASSERT_TRUE(f.PoleRec_Frame->Visible());
  Type(f, *p.ValLoad_Text, "77", Qt::Key_Escape);
  EXPECT_FALSE(f.PoleRec_Frame->Visible());
  EXPECT_TRUE(f.Load_Frame->Visible());
  p.LoadP_Com->SetEnabled(true);
  p.LoadP_Com->SetFocus();
  QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(f.Load_Frame->Visible());
  EXPECT_EQ(f.Load_Com->Caption(), "载荷数据");
  EXPECT_EQ(Model.loads[1].value, 10);
  EXPECT_TRUE(f.Node_Com->Enabled());

  // Esc on the form while adding: back to browsing load 1.
  f.Load_Com->Press();
  p.NewLoad_Com->Press();
  int esc = 27;
  f.Form_KeyDown(esc, 0);
  EXPECT_TRUE(f.Load_Frame->Visible());
  EXPECT_EQ(Model.CurrentLoad, 1);
  EXPECT_EQ(p.NewLoad_Com->Caption(), "增加");
  EXPECT_EQ(p.DelLoad_Com->Caption(), "删除");
  EXPECT_TRUE(f.Load_Com->Enabled());
  EXPECT_TRUE(p.LoadN_Com->Enabled());
  EXPECT_EQ(p.Cur_Load_label->Caption(), "载荷 1");
  // Enter on the form stores and closes.
  p.X1Load_Text->SetText("900");
  int enter = 13;
  f.Form_KeyDown(enter, 0);
  EXPECT_FALSE(f.Load_Frame->Visible());
  EXPECT_EQ(Model.loads[1].x1, 900);
  // Esc on the form in browse mode closes the table and the panel at once.
  f.Load_Com->Press();
  p.LoadRec_Com->Press();
  f.Form_KeyDown(esc, 0);
  EXPECT_FALSE(f.PoleRec_Frame->Visible());
  EXPECT_FALSE(f.Load_Frame->Visible());
  EXPECT_EQ(f.Load_Com->Caption(), "载荷数据");

  // Enter in the member box of a shown load puts its member back.
  f.Load_Com->Press();
  Type(f, *p.LoadPole_Text, "2", Qt::Key_Return);
  EXPECT_EQ(p.LoadPole_Text->Text(), " 1");
  EXPECT_EQ(Model.loads[1].member, 1);
}

}  // namespace
}  // namespace frame
