#include "topics/section/forms/pickers.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWindow>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "platform/qt/fonts.h"
#include "platform/qt/services.h"
#include "platform/qt/tables.h"
#include "topics/section/forms/test_support.h"

namespace section {
namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::RGB;

void Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

// Three small tables of three rows each in a folder of their own.
class PickerTest : public testing::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("dvq1_pickers_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    AppDir = dir.string() + "/";
    MakeTables();
  }
  void MakeTables() {
    Make("IAN.mdb",
         "CREATE TABLE IAN_new (No_I TEXT, Height REAL, Width REAL, Thick REAL, Radius1 REAL, Radius2 REAL, "
         "AREA_I REAL, Ix REAL, Iy REAL);"
         "INSERT INTO IAN_new VALUES ('10', 100, 68, 4.5, 3.3, 6.5, 14.345, 245, 33);"
         "INSERT INTO IAN_new VALUES ('12.6', 126, 74, 5, 3.5, 7, 18.118, 488, 46.9);"
         "INSERT INTO IAN_new VALUES ('14', 140, 80, 5.5, 3.8, 7.5, 21.516, 712, 64.4);");
    Make("cao_steel.mdb",
         "CREATE TABLE cao_tab (No_typ TEXT, height REAL, width REAL, thick REAL, thick2 REAL, radius REAL, "
         "radius2 REAL, area REAL, Ix REAL, Iy REAL, Dis_Z REAL);"
         "INSERT INTO cao_tab VALUES ('5', 50, 37, 4.5, 7, 7, 3.5, 6.928, 26, 8.3, 1.35);"
         "INSERT INTO cao_tab VALUES ('6.3', 63, 40, 4.8, 7.5, 7.5, 3.75, 8.451, 50.8, 11.9, 1.36);"
         "INSERT INTO cao_tab VALUES ('8', 80, 43, 5, 8, 8, 4, 10.248, 101, 16.6, 1.43);");
    Make("ANGLE_STEEL.MDB",
         "CREATE TABLE angle_steel (No_typ TEXT, Width REAL, Thick REAL, Radius REAL, Area REAL, Ix REAL, Ix0 REAL, "
         "Iy0 REAL, Z_dis REAL);"
         "INSERT INTO angle_steel VALUES ('2', 20, 3, 3.5, 1.132, 0.4, 0.17, 0.63, 0.6);"
         "INSERT INTO angle_steel VALUES ('4', 40, 4, 5, 3.086, 4.6, 1.91, 7.29, 1.13);"
         "INSERT INTO angle_steel VALUES ('5', 50, 5, 5.5, 4.803, 11.21, 4.64, 17.79, 1.42);");
  }
  void TearDown() override {
    FormTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  void Make(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / file).string().c_str(), &db), SQLITE_OK);
    Exec(db, sql);
    sqlite3_close(db);
  }
  jmxz_form& Ready() {
    jmxz_form& f = Work();
    Size(f, "100", "100");
    f.pic2->ClearDrawLog();
    return f;
  }
  // The list's row chosen; `in_picker` runs while the picker is up: a modal
  // one from inside its Show, the modeless angle picker after it.
  void Pick(jmxz_form& f, int row, const std::function<void(RolledPicker&)>& in_picker) {
    services.on_modal = [&](platform::Form& form) { in_picker(dynamic_cast<RolledPicker&>(form)); };
    f.sty_com->Press();
    f.steel_list->SetListIndex(row);
    services.on_modal = nullptr;
    if (row == 2) in_picker(forms::angle_steel.Get());
  }
  static void Fill(RolledPicker& p, const char* x, const char* y, const char* alpha = nullptr) {
    p.x_box->SetText(x);
    p.y_box->SetText(y);
    if (alpha) p.alfa_text->SetText(alpha);
  }
  static bool Idle(const jmxz_form& f) {
    return f.sty_com->Enabled() && f.cal_com->Enabled() && !f.steel_list->Visible() && !f.back_lab->Visible();
  }

  std::filesystem::path dir;
};

// Browsing, then OK takes the current row: the shape stored through the
// engine and drawn at once in red, the form idle again.
TEST_F(PickerTest, IBeamTakesTheCurrentRow) {
  jmxz_form& f = Ready();
  Pick(f, 0, [&](RolledPicker& p) {
    EXPECT_EQ(p.Width(), 3120);
    EXPECT_DOUBLE_EQ(p.Left(), f.steel_list->Left() + 1.2 * f.steel_list->Width());
    EXPECT_DOUBLE_EQ(p.Top(), f.steel_list->Top());
    const double k = 500 / f.pic2->Width();
    EXPECT_NEAR(f.back_lab->Left(), (p.Left() - f.pic2->Left()) * k + 10, 1e-6);
    EXPECT_NEAR(f.back_lab->Top(), (p.Top() - f.pic2->Top()) * k + 10, 1e-6);
    EXPECT_TRUE(f.back_lab->Visible());
    EXPECT_FALSE(f.cal_com->Enabled());
    EXPECT_EQ(p.name_box->Text(), "10");
    EXPECT_EQ(p.x_box->Text(), "0");
    p.Data1->MoveNext();
    p.Data1->MoveNext();
    p.Data1->MovePrevious();
    EXPECT_EQ(p.name_box->Text(), "12.6");
    Fill(p, "50", "40");
    p.ok_com->Press();
  });
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
  ASSERT_EQ(ElementLists.SteelCount, 1);
  const SteelElement& s = ElementLists.steel[1];
  EXPECT_EQ(s.kind, kIBeam);
  EXPECT_FLOAT_EQ(s.A, 1811.8f);
  EXPECT_FLOAT_EQ(s.Ix, 4880000);
  EXPECT_FLOAT_EQ(s.xc, 50);
  EXPECT_FLOAT_EQ(s.height, 126 * f.cha_height);
  EXPECT_EQ(DataPresent, -1);
  EXPECT_TRUE(Idle(f));
  platform::DestroyUnloadedForms();
  EXPECT_FALSE(forms::I_form.Loaded());
  const auto& log = f.pic2->draw_log;
  ASSERT_EQ(log.size(), 12u);
  for (const DrawCall& c : log) EXPECT_EQ(c.color, RGB(255, 0, 0));
  // The redraw draws it the same way.
  f.pic2->ClearDrawLog();
  f.SteelListDraw(*f.pic2);
  ASSERT_EQ(f.pic2->draw_log.size(), 12u);
  EXPECT_DOUBLE_EQ(f.pic2->draw_log[0].x1, log[0].x1);
}

// The turned shapes of the table's edge cases, through the pickers.
TEST_F(PickerTest, ChannelAndAngleAtTheirAngles) {
  struct Case {
    int row;
    const char* alpha;
    float xc, yc, Ix, Iy, Ixy;
  };
  const float s60 = static_cast<float>(std::sin(60 * 3.1415926 / 180));
  const float P = (1700 - 6300) / 2.0f;  // angle "2": (Ix0 - Iy0)/2 in mm⁴
  for (const Case c : {Case{1, "0", 63.5f, 40, 260000, 83000, 0},
                       Case{1, "30", 50 + 13.5f * static_cast<float>(std::cos(3.1415926 / 6)), 40 + 6.75f, 0, 0,
                            (83000 - 260000) / 2.0f * s60},
                       Case{1, "90", 50, 53.5f, 83000, 260000, 0}, Case{2, "45", 56, 46, 4000, 4000, P},
                       Case{2, "90", 50, 40 + 6 * std::sqrt(2.0f), 4000 + P, 4000 - P, 0}}) {
    SCOPED_TRACE(std::string(c.row == 1 ? "channel " : "angle ") + c.alpha);
    ElementLists.SteelCount = 0;
    jmxz_form& f = Ready();
    bool modal = false;
    if (c.row == 1) {
      Pick(f, 1, [&](RolledPicker& p) {
        modal = true;
        Fill(p, "50", "40", c.alpha);
        p.ok_com->Press();
      });
    } else {
      f.sty_com->Press();
      f.steel_list->SetListIndex(2);
      RolledPicker& p = forms::angle_steel.Get();
      EXPECT_TRUE(p.Visible());
      Fill(p, "50", "40", c.alpha);
      p.ok_com->Press();
    }
    EXPECT_EQ(modal, c.row == 1);
    ASSERT_EQ(ElementLists.SteelCount, 1);
    const SteelElement& s = ElementLists.steel[1];
    EXPECT_NEAR(s.xc, c.xc, 1e-3);
    EXPECT_NEAR(s.yc, c.yc, 1e-3);
    if (c.Ix != 0) {
      EXPECT_NEAR(s.Ix, c.Ix, 0.5);
      EXPECT_NEAR(s.Iy, c.Iy, 0.5);
    }
    EXPECT_NEAR(s.Ixy, c.Ixy, 0.5);
    EXPECT_TRUE(Idle(f));
    // Drawn in red at once: the channel's 8 pieces, the angle's 7.
    EXPECT_EQ(f.pic2->draw_log.size(), c.row == 1 ? 8u : 7u);
    platform::testing::UnloadAll();
  }
}

// Esc after browsing stores nothing and draws nothing; an empty table or a
// missing file refuses OK; a typed name is never written back.
TEST_F(PickerTest, EscEmptyMissingAndReadOnly) {
  jmxz_form& f = Ready();
  Pick(f, 1, [&](RolledPicker& p) {
    p.Data1->MoveLast();
    p.alfa_text->SetFocus();
    Type(p, "45");
    Key(p, Qt::Key_Escape);
  });
  EXPECT_EQ(ElementLists.SteelCount, 0);
  EXPECT_EQ(DataPresent, 0);
  EXPECT_TRUE(f.pic2->draw_log.empty());
  EXPECT_TRUE(Idle(f));

  // A name put into the box is not written to the table.
  Pick(f, 0, [&](RolledPicker& p) {
    p.name_box->SetText("99");
    p.Data1->MoveNext();
    p.Cancel();
  });
  platform::Recordset rs((dir / "IAN.mdb").string(), "IAN_new");
  rs.MoveFirst();
  EXPECT_EQ(rs.Text("No_I"), "10");

  // An empty table, then a missing file.
  {
    sqlite3* db = nullptr;
    sqlite3_open((dir / "cao_steel.mdb").string().c_str(), &db);
    Exec(db, "DELETE FROM cao_tab;");
    sqlite3_close(db);
  }
  std::filesystem::remove(dir / "IAN.mdb");
  for (const int row : {1, 0}) {
    SCOPED_TRACE(row);
    services.boxes.clear();
    Pick(f, row, [&](RolledPicker& p) {
      p.ok_com->Press();
      EXPECT_TRUE(p.Visible()) << "stays open";
      p.Cancel();
    });
    ASSERT_FALSE(services.boxes.empty());
    EXPECT_EQ(services.boxes.back().prompt, "没有可用的型钢数据！");
    EXPECT_EQ(services.boxes.back().title, "截面几何性质");
    if (row == 0) {
      EXPECT_EQ(services.boxes.size(), 2u) << "the data control reports the missing file first";
    }
    EXPECT_EQ(ElementLists.SteelCount, 0);
    EXPECT_TRUE(Idle(f));
  }
}

// The tables built beside the program, found as the program names its
// folder (with a trailing backslash): each picker takes a first row whose
// area is above zero.
TEST_F(PickerTest, BuiltTablesBesideTheProgram) {
  AppDir = std::string(DVQ1_DIR) + "\\";
  jmxz_form& f = Ready();
  for (const int row : {0, 1, 2}) {
    SCOPED_TRACE(row);
    f.steel_list->SetListIndex(-1);
    if (row < 2) {
      Pick(f, row, [&](RolledPicker& p) {
        EXPECT_FALSE(p.name_box->Text().empty());
        p.ok_com->Press();
      });
    } else {
      f.sty_com->Press();
      f.steel_list->SetListIndex(2);
      forms::angle_steel->ok_com->Press();
    }
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    ASSERT_EQ(ElementLists.SteelCount, row + 1);
    EXPECT_GT(ElementLists.steel[row + 1].A, 0);
  }
}

TEST_F(PickerTest, TooLargeNumberIsRefused) {
  jmxz_form& f = Ready();
  Pick(f, 1, [&](RolledPicker& p) {
    Fill(p, "10", "10", "1e39");
    p.ok_com->Press();
    EXPECT_TRUE(p.alfa_text->HasFocus());
    EXPECT_EQ(p.alfa_text->SelLength(), 4);
    p.Cancel();
  });
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "数值太大！");
  EXPECT_EQ(ElementLists.SteelCount, 0);
}

TEST_F(PickerTest, TwentyFirstShapeIsRefused) {
  jmxz_form& f = Ready();
  for (int i = 0; i < 20; ++i) ASSERT_EQ(AddIBeam(IBeamRow{100, 68, 4.5, 3.3, 6.5, 14.345, 245, 33}, 50, 50, 1, 1), "");
  Pick(f, 0, [&](RolledPicker& p) {
    p.ok_com->Press();
    EXPECT_TRUE(p.Visible());
    p.Cancel();
  });
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "同一种组合元素最多只能输入20个！");
  EXPECT_EQ(ElementLists.SteelCount, 20);
}

// The modeless angle picker closes, storing nothing, when the work form goes
// back to the title form.
TEST_F(PickerTest, AnglePickerClosesWithTheWorkForm) {
  jmxz_form& f = Ready();
  f.sty_com->Press();
  f.steel_list->SetListIndex(2);
  ASSERT_TRUE(forms::angle_steel.Loaded());
  EXPECT_TRUE(f.back_com->Enabled() && f.open_com->Enabled());
  // It stays in front of the work form, which is not blocked.
  EXPECT_EQ(forms::angle_steel->windowHandle()->transientParent(), f.windowHandle());
  EXPECT_TRUE(f.isEnabled());
  f.back_com->Press();
  EXPECT_FALSE(forms::angle_steel.Loaded() && forms::angle_steel->Visible());
  EXPECT_EQ(ElementLists.SteelCount, 0);
}

// Each picker's OK button stands under its data control and inside the form,
// and the data control's caption fits between its arrows.
TEST_F(PickerTest, LayoutKeepsEveryTextWhole) {
  RolledPicker* pickers[] = {&forms::I_form.Get(), &forms::Cao_form.Get(), &forms::angle_steel.Get()};
  for (RolledPicker* p : pickers) {
    const platform::DataControl& d = *p->Data1;
    SCOPED_TRACE(d.Caption());
    EXPECT_GE(p->ok_com->Top(), d.Top() + d.Height());
    EXPECT_LE(p->ok_com->Top() + p->ok_com->Height(), p->Height());
    const QFontMetrics metrics(platform::ToQFont(d.Font()));
    const int room = d.width() - 4 * std::max(12, d.height()) - 4;
    EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(d.Caption())), room);
  }
}

// Enter walks x, y, the angle and the OK button; the boxes select their text.
// Each picker opens with the focus in its x box (the size name is read
// only and takes no Tab stop), where Esc cancels.
TEST_F(PickerTest, FocusStartsInTheXBox) {
  jmxz_form& f = Ready();
  for (const int row : {0, 1}) {
    SCOPED_TRACE(row);
    bool focused = false;
    Pick(f, row, [&](RolledPicker& p) {
      focused = p.x_box->HasFocus();
      Key(p, Qt::Key_Escape);
    });
    EXPECT_TRUE(focused);
    EXPECT_TRUE(Idle(f));
  }
  f.sty_com->Press();
  f.steel_list->SetListIndex(2);
  EXPECT_TRUE(forms::angle_steel->x_box->HasFocus());
  Key(*forms::angle_steel, Qt::Key_Escape);
  EXPECT_FALSE(forms::angle_steel.Loaded() && forms::angle_steel->Visible());
  EXPECT_TRUE(Idle(f));
  EXPECT_EQ(ElementLists.SteelCount, 0);
}

TEST_F(PickerTest, EnterOrder) {
  jmxz_form& f = Ready();
  f.sty_com->Press();
  f.steel_list->SetListIndex(2);
  RolledPicker& p = forms::angle_steel.Get();
  p.x_box->SetFocus();
  EXPECT_EQ(p.x_box->SelLength(), 1);
  for (platform::ControlBase* next : std::initializer_list<platform::ControlBase*>{p.y_box, p.alfa_text, p.ok_com}) {
    Key(p, Qt::Key_Return);
    EXPECT_TRUE(next->HasFocus());
  }
  p.Cancel();
}

// One shape of each kind through its picker, solved, kept as a picture.
TEST_F(PickerTest, ShapesPicture) {
  jmxz_form& f = Work();
  Size(f, "200", "160");
  Pick(f, 0, [&](RolledPicker& p) {
    p.Data1->MoveLast();
    Fill(p, "40", "80");
    p.ok_com->Press();
  });
  f.steel_list->SetListIndex(-1);
  Pick(f, 1, [&](RolledPicker& p) {
    p.Data1->MoveLast();
    Fill(p, "90", "80", "0");
    p.ok_com->Press();
  });
  f.steel_list->SetListIndex(-1);
  f.sty_com->Press();
  f.steel_list->SetListIndex(2);
  RolledPicker& a = forms::angle_steel.Get();
  a.Data1->MoveLast();
  Fill(a, "150", "40", "45");
  a.ok_com->Press();
  ASSERT_EQ(ElementLists.SteelCount, 3);
  f.cal_com->Press();
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_TRUE(platform::testing::SavePng(f, QString::fromStdString(platform::testing::PictureFolder() +
                                                                    "/dvq1_pickers.png")));
}

// A row whose used field is beyond single range, text, NULL, not above zero
// where the shape needs it, or missing from a table whose column was renamed
// is refused with the no-data message; a place
// whose drawing value overflows is refused as too large. Nothing is stored.
TEST_F(PickerTest, UnusableRowsAndPlacesBeyondRangeAreRefused) {
  struct Case {
    const char* file;
    const char* update;
    int list_row;
    const char* x;
    const char* message;
  } cases[] = {
      {"IAN.mdb", "UPDATE IAN_new SET Ix = 1e39", 0, "50", "没有可用的型钢数据！"},
      {"IAN.mdb", "UPDATE IAN_new SET Ix = 1e400", 0, "50", "没有可用的型钢数据！"},
      {"IAN.mdb", "UPDATE IAN_new SET AREA_I = 'abc'", 0, "50", "没有可用的型钢数据！"},
      {"IAN.mdb", "UPDATE IAN_new SET Height = NULL", 0, "50", "没有可用的型钢数据！"},
      {"IAN.mdb", "UPDATE IAN_new SET Width = 0", 0, "50", "没有可用的型钢数据！"},
      {"IAN.mdb", "UPDATE IAN_new SET Radius1 = NULL", 0, "50", "没有可用的型钢数据！"},
      {"cao_steel.mdb", "UPDATE cao_tab SET radius = 'r'", 1, "50", "没有可用的型钢数据！"},
      {"cao_steel.mdb", "UPDATE cao_tab SET Dis_Z = -1.35", 1, "50", "没有可用的型钢数据！"},
      {"cao_steel.mdb", "UPDATE cao_tab SET thick2 = ''", 1, "50", "没有可用的型钢数据！"},
      {"ANGLE_STEEL.MDB", "UPDATE angle_steel SET Area = NULL", 2, "50", "没有可用的型钢数据！"},
      {"IAN.mdb", "ALTER TABLE IAN_new RENAME COLUMN AREA_I TO zz", 0, "50", "没有可用的型钢数据！"},
      {"cao_steel.mdb", "ALTER TABLE cao_tab RENAME COLUMN Dis_Z TO zz", 1, "50", "没有可用的型钢数据！"},
      {"ANGLE_STEEL.MDB", "ALTER TABLE angle_steel RENAME COLUMN Ix0 TO zz", 2, "50", "没有可用的型钢数据！"},
      {"IAN.mdb", "UPDATE IAN_new SET Ix = 1e35", 0, "50", "数值太大！"},
      {"IAN.mdb", "", 0, "1e38", "数值太大！"},
      {"cao_steel.mdb", "", 1, "-1e38", "数值太大！"},
  };
  jmxz_form& f = Ready();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.update) + " x " + c.x);
    for (const char* file : {"IAN.mdb", "cao_steel.mdb", "ANGLE_STEEL.MDB"}) std::filesystem::remove(dir / file);
    MakeTables();
    if (*c.update) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open((dir / c.file).string().c_str(), &db), SQLITE_OK);
      Exec(db, c.update);
      sqlite3_close(db);
    }
    services.boxes.clear();
    f.pic2->ClearDrawLog();
    f.steel_list->SetListIndex(-1);  // the list keeps its last choice
    Pick(f, c.list_row, [&](RolledPicker& p) {
      Fill(p, c.x, "50", c.list_row ? "30" : nullptr);
      p.ok_com->Press();
      EXPECT_TRUE(p.Visible()) << "stays open";
      if (std::string(c.message) == "数值太大！") {
        EXPECT_TRUE(p.x_box->HasFocus());
        EXPECT_EQ(p.x_box->SelLength(), static_cast<int>(p.x_box->Text().size()));
      }
      p.Cancel();
    });
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, c.message);
    EXPECT_EQ(services.boxes[0].title, "截面几何性质");
    EXPECT_EQ(ElementLists.SteelCount, 0);
    EXPECT_EQ(DataPresent, 0);
    EXPECT_TRUE(f.pic2->draw_log.empty());
    EXPECT_TRUE(Idle(f));
  }
}

}  // namespace
}  // namespace section
