/*
 * Checks the Recordset and the data control against a throwaway SQLite file. Each test gets its
 * own folder under the temporary directory, which SetUp fills with a four-row table and an empty
 * one. Recordset tests read, move and search directly, and check the RuntimeError numbers that
 * failures raise. Form tests load a small form whose Load handler points its data control at that
 * folder, click the navigator buttons, and read both the bound boxes and the file itself, with
 * Services recording any message box.
 */
#include "platform/qt/tables.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <sqlite3.h>

#include <filesystem>

#include <QPushButton>

#include "platform/qt/form.h"
#include "platform/qt/testing.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApp();
    // The test name and the process id in the folder name keep tests, and runs side by side, from
    // sharing one database file.
    dir = fs::temp_directory_path() /
          ("tables_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(getpid()));
    fs::create_directories(dir);
    db = (dir / "ian.mdb").string();
    // "index" is quoted because INDEX is an SQL keyword; No_I is TEXT so values like "63 c" keep
    // their blanks.
    Exec("CREATE TABLE ian_new (No_I TEXT, I_min REAL, area_i REAL, \"index\" INTEGER);"
         "INSERT INTO ian_new VALUES ('10', 1.52, 14.3, 1);"
         "INSERT INTO ian_new VALUES ('12.6', 1.61, 18.1, 2);"
         "INSERT INTO ian_new VALUES ('20a', 2.12, 35.5, 7);"
         "INSERT INTO ian_new VALUES ('63 c', 3.31, 179.8, 34);"
         "CREATE TABLE empty_tab (a TEXT);");
  }
  // Forms are unloaded before the folder is removed, so the next test starts with no form loaded.
  void TearDown() override {
    testing::UnloadAll();
    fs::remove_all(dir);
  }
  void Exec(const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
  }
  // Returns the number of the RuntimeError that f throws, or 0 when f returns normally; any other
  // exception passes through.
  int ErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const RuntimeError& e) {
      return e.number();
    }
    return 0;
  }
  fs::path dir;
  std::string db;
};

TEST_F(TablesTest, RowsInTableOrderFieldsWithoutCase) {
  // The table name is given in other case than in the file and still opens.
  Recordset rs(db, "IAN_new");
  EXPECT_EQ(rs.RecordCount(), 4);
  EXPECT_EQ(rs.Text("No_I"), "10");
  EXPECT_EQ(rs.Text("NO_I"), "10");
  EXPECT_EQ(rs.Text("I_min"), "1.52");
  EXPECT_EQ(rs.Number("index"), 1);
  rs.MoveNext();
  EXPECT_EQ(rs.Text("No_I"), "12.6");
  rs.MoveLast();
  EXPECT_EQ(rs.Text("No_I"), "63 c") << "names keep their blanks";
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  // After MoveNext past the last row there is no current row, so reading a field raises 3021.
  EXPECT_EQ(ErrorOf([&] { rs.Text("No_I"); }), 3021);
  EXPECT_TRUE(rs.FindFirst("index", 7.0));
  EXPECT_EQ(rs.Text("NO_I"), "20a");
  // No row has index 35, so the search fails and leaves no current row.
  EXPECT_FALSE(rs.FindFirst("index", 35.0));
  EXPECT_TRUE(rs.NoMatch());
  // A text search ignores case: "20A" finds the row holding "20a".
  EXPECT_TRUE(rs.FindFirst("no_i", std::string("20A")));
}

TEST_F(TablesTest, OpeningFailures) {
  EXPECT_EQ(ErrorOf([&] { Recordset rs((dir / "none.mdb").string(), "ian_new"); }), 3024);
  EXPECT_EQ(ErrorOf([&] { Recordset rs(db, "cao_tab"); }), 3078);
  // The table opens, but Height is not one of its fields.
  EXPECT_EQ(ErrorOf([&] { Recordset(db, "ian_new").Text("Height"); }), 3265);
  Recordset empty(db, "empty_tab");
  EXPECT_TRUE(empty.Bof());
  EXPECT_TRUE(empty.Eof());
  EXPECT_EQ(ErrorOf([&] { empty.MoveFirst(); }), 3021);
}

class Picker : public Form {
 public:
  Picker() {
    Text1 = new TextBox(this);
    Text4 = new TextBox(this);
    Text4->SetVisible(false);
    Data1 = new DataControl(this);
    Data1->SetCaption("工字钢型号及参数");
    Data1->SetRecordSource("ian_new");
    Data1->Bind(Text1, "No_I");
    Data1->Bind(Text4, "index");
    Load = [this] {
      // The control opens only after Load, so this path is in place by then; Text1's "0" is
      // replaced by the first row, or kept when the open fails.
      Data1->SetDatabaseName(app_dir + "\\ian.mdb");
      Text1->SetText("0");
    };
  }
  // Static so each test can pick the folder before FormSlot builds and loads the form.
  static inline std::string app_dir;
  TextBox* Text1;
  TextBox* Text4;
  DataControl* Data1;
};

TEST_F(TablesTest, TheDataControlOpensAfterLoadAndBrowses) {
  testing::Services services;
  Picker::app_dir = dir.string();
  FormSlot<Picker> picker;
  EXPECT_EQ(picker->Text1->Text(), "10") << "the first row, once the load is done";
  EXPECT_EQ(picker->Text4->Text(), "1");
  // The navigator's buttons in order: first, previous, next, last.
  auto buttons = picker->Data1->Widget()->findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 4);
  buttons[3]->click();  // last
  EXPECT_EQ(picker->Text1->Text(), "63 c");
  EXPECT_EQ(picker->Text4->Text(), "34");
  buttons[2]->click();  // next at the last row stays there
  EXPECT_EQ(picker->Text4->Text(), "34");
  buttons[1]->click();
  EXPECT_EQ(picker->Text4->Text(), "7");
  // A name typed into a bound box is written back when the row changes.
  picker->Text1->SetText("20b");
  // Leaving row 7 writes the edited box back, which both fresh Recordsets below read from the
  // file.
  buttons[0]->click();
  EXPECT_EQ(Recordset(db, "ian_new").Text("No_I"), "10");
  Recordset rs(db, "ian_new");
  rs.FindFirst("index", 7.0);
  EXPECT_EQ(rs.Text("No_I"), "20b");
  // No message box was shown anywhere on this path.
  EXPECT_TRUE(services.boxes.empty());
}

TEST_F(TablesTest, AMissingDatabaseIsReportedAndTheBoxesKeepTheirText) {
  testing::Services services;
  Picker::app_dir = (dir / "elsewhere").string();
  FormSlot<Picker> picker;
  EXPECT_EQ(picker->Text1->Text(), "0");
  // Exactly one box reports the failed open, and it names the file.
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_NE(services.LastPrompt().find("ian.mdb"), std::string::npos);
  EXPECT_FALSE(picker->Data1->IsOpen());
}

}  // namespace
}  // namespace platform
