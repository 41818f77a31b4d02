/*
 * Checks the table descriptions against the built sqlite databases and the CSV data files, and
 * exercises ReadTableData, the row builders and AngleRowFault. ReadBuilt reads a built table
 * straight through sqlite in rowid order; several tests compare its rows with ReadTableData's
 * output or pass them through a FieldLookup into the row builders and the shape stores.
 * DataFileTest writes small CSV files into the test temp directory to show how the reader finds
 * columns and names each kind of broken file.
 */
#include "topics/section/rolled_tables.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "topics/section/core_test_support.h"

namespace section {
namespace {

// Order matches the row counts in BuiltTablesHoldTheDataRows: I-beams, channels, angles.
const RolledTable* const kTables[] = {&IBeamTable(), &ChannelTable(), &AngleTable()};

// One built table's rows: size names, sqlite's storage type of each name, and the numeric fields
// in the table's field order.
struct Built {
  std::vector<std::string> names, types;
  std::vector<std::vector<double>> values;
};

// The rows of a built table, in their order, read straight from the file.
Built ReadBuilt(const RolledTable& t) {
  const std::string path = std::string(SECTION_TABLE_DIR) + "/" + t.file;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
  // Selects the name, typeof(name), then each field in RolledTable::fields order, so result column
  // i+2 is field i.
  std::string sql = "SELECT \"" + t.name_field + "\", typeof(\"" + t.name_field + "\")";
  for (const auto& f : t.fields) sql += ", \"" + f + "\"";
  sql += " FROM \"" + t.table + "\" ORDER BY rowid";
  sqlite3_stmt* stmt = nullptr;
  Built b;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // A failed open or prepare is only recorded by EXPECT and leaves stmt null, so the loop reads
  // nothing and the result is empty.
  while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
    b.names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    b.types.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    std::vector<double> v;
    for (size_t i = 0; i < t.fields.size(); ++i) v.push_back(sqlite3_column_double(stmt, static_cast<int>(i + 2)));
    b.values.push_back(v);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return b;
}

TEST(RolledTablesTest, BuiltTablesHoldTheDataRows) {
  // Each data file must give exactly the built table's names and values, in the same order and
  // exactly equal, and every stored name must be text so a size such as "10" is not kept as a
  // number.
  const size_t rows[] = {34, 30, 82};
  for (int k = 0; k < 3; ++k) {
    const RolledTable& t = *kTables[k];
    const TableData data = ReadTableData(std::string(SECTION_DATA_DIR) + "/" + t.data_file, t);
    const Built built = ReadBuilt(t);
    EXPECT_EQ(built.names.size(), rows[k]) << t.file;
    EXPECT_EQ(built.names, data.names) << t.file;
    EXPECT_EQ(built.values, data.values) << t.file;
    for (const auto& type : built.types) EXPECT_EQ(type, "text") << t.file;
  }
}

// A few cells as the data files print them, by field name.
TEST(RolledTablesTest, BuiltCellsByName) {
  struct Case {
    const RolledTable* table;
    const char* size;
    const char* field;
    double value;
  } cases[] = {
      {&IBeamTable(), "12.6", "AREA_I", 18.118},  {&IBeamTable(), "10", "Radius2", 6.5},
      {&IBeamTable(), "10", "Radius1", 3.3},      {&ChannelTable(), "10", "Dis_Z", 1.52},
      {&ChannelTable(), "10", "thick2", 8.5},     {&ChannelTable(), "10", "radius2", 4.2},
      {&AngleTable(), "50x5", "Ix0", 4.64},       {&AngleTable(), "50x5", "Iy0", 17.79},
      {&AngleTable(), "20x3", "Z_dis", 0.6},
  };
  // Finds the row by size name and the column by field name; a missing one stops the case before
  // indexing.
  for (const auto& c : cases) {
    const Built b = ReadBuilt(*c.table);
    size_t row = 0, col = 0;
    while (row < b.names.size() && b.names[row] != c.size) ++row;
    while (col < c.table->fields.size() && c.table->fields[col] != c.field) ++col;
    ASSERT_LT(row, b.names.size()) << c.size;
    ASSERT_LT(col, c.table->fields.size()) << c.field;
    EXPECT_EQ(b.values[row][col], c.value) << c.table->file << ' ' << c.size << ' ' << c.field;
  }
}

TEST(RolledTablesTest, EveryBuiltAngleRowPassesTheCheck) {
  const RolledTable& t = AngleTable();
  const Built b = ReadBuilt(t);
  ASSERT_FALSE(b.names.empty());
  // The lookup covers every angle field, so its -1 fallback is not reached here.
  for (size_t r = 0; r < b.names.size(); ++r) {
    const AngleRow row = AngleRowOf([&](const std::string& f) {
      for (size_t i = 0; i < t.fields.size(); ++i)
        if (t.fields[i] == f) return b.values[r][i];
      return -1.0;
    });
    EXPECT_EQ(AngleRowFault(row), "") << b.names[r];
    EXPECT_LT(row.Ix0, row.Iy0) << b.names[r];
  }
}

// Every row of the built tables, turned every 15°, is a shape its picker
// stores and a file may hold.
using BuiltRowsTest = SectionModelTest;

// Each row goes through its picker's store at 0°, 15°, … 345°, each time in a fresh model so
// exactly one element is stored. AddIBeam takes no angle, so an I-beam row is tried alike 24
// times.
TEST_F(BuiltRowsTest, EveryBuiltRowIsStoredAtEveryAngle) {
  for (const RolledTable* t : kTables) {
    const Built b = ReadBuilt(*t);
    for (size_t r = 0; r < b.names.size(); ++r) {
      const FieldLookup field = [&](const std::string& f) {
        for (size_t i = 0; i < t->fields.size(); ++i)
          if (t->fields[i] == f) return b.values[r][i];
        return -1.0;
      };
      for (int alpha = 0; alpha < 360; alpha += 15) {
        SetUp();
        const float cw = 5.5f, ch = 5.0f;
        const std::string got = t == &IBeamTable()     ? AddIBeam(IBeamRowOf(field), 500, 500, cw, ch)
                                : t == &ChannelTable() ? AddChannel(ChannelRowOf(field), 500, 500, alpha, cw, ch)
                                                       : AddAngle(AngleRowOf(field), 500, 500, alpha, cw, ch);
        EXPECT_EQ(got, "") << t->file << ' ' << b.names[r] << ' ' << alpha << "°";
        EXPECT_EQ(ElementLists.SteelCount, 1);
      }
    }
  }
}

// Each field's lookup value is its one-based position, so a member filled from the wrong name
// shows the wrong number: the I-beam's Thick is third and must come out 3. cells.at throws on a
// name outside the table.
TEST(RolledTablesTest, RowsTakeEachFieldByName) {
  for (const RolledTable* t : kTables) {
    std::map<std::string, double> cells;
    for (size_t i = 0; i < t->fields.size(); ++i) cells[t->fields[i]] = i + 1;
    auto lookup = [&](const std::string& f) { return cells.at(f); };
    std::vector<float> got;
    if (t == &IBeamTable()) {
      const IBeamRow r = IBeamRowOf(lookup);
      got = {r.Height, r.Width, r.Thick, r.Radius1, r.Radius2, r.AREA_I, r.Ix, r.Iy};
    } else if (t == &ChannelTable()) {
      const ChannelRow r = ChannelRowOf(lookup);
      got = {r.height, r.width, r.thick, r.thick2, r.radius, r.radius2, r.area, r.Ix, r.Iy, r.Dis_Z};
    } else {
      const AngleRow r = AngleRowOf(lookup);
      got = {r.Width, r.Thick, r.Radius, r.Area, r.Ix, r.Ix0, r.Iy0, r.Z_dis};
    }
    ASSERT_EQ(got.size(), t->fields.size()) << t->file;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], i + 1) << t->file << ' ' << t->fields[i];
  }
}

TEST(RolledTablesTest, AngleRowCheck) {
  struct Case {
    float Ix, Ix0, Iy0;
    bool sound;
  } cases[] = {
      {11.21f, 4.64f, 17.79f, true},
      {11.21f, 17.79f, 4.64f, false},  // principal moments swapped
      {10, 10, 10, false},
      {10.09f, 5, 15, true},           // just inside 1 % of the mean
      {10.11f, 5, 15, false},
      {9.91f, 5, 15, true},
      {9.89f, 5, 15, false},
  };
  for (const auto& c : cases) {
    AngleRow r;
    r.Ix = c.Ix;
    r.Ix0 = c.Ix0;
    r.Iy0 = c.Iy0;
    EXPECT_EQ(AngleRowFault(r).empty(), c.sound) << c.Ix << ' ' << c.Ix0 << ' ' << c.Iy0;
  }
}

class DataFileTest : public ::testing::Test {
 protected:
  // Written in binary under TempDir/section_tables, so CRLF endings and a byte order mark reach
  // the reader unchanged.
  std::string Write(const std::string& name, const std::string& text) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "section_tables";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

TEST_F(DataFileTest, ColumnsAreFoundByTheirHeaderNames) {
  // A byte order mark, reordered columns, an extra note column, CRLF endings, a trailing blank
  // line and a padded size name; values still come back in the angle table's field order.
  const std::string path = Write("angles.csv",
                                 "\xEF\xBB\xBFZ_dis,No_typ,Iy0,Ix0,Ix,Area,Radius,Thick,Width,note\r\n"
                                 "1.42, 50x5 ,17.79,4.64,11.21,4.803,5.5,5,50,x\r\n\r\n");
  const TableData d = ReadTableData(path, AngleTable());
  ASSERT_EQ(d.names, std::vector<std::string>{"50x5"});
  EXPECT_EQ(d.values[0], (std::vector<double>{50, 5, 5.5, 4.803, 11.21, 4.64, 17.79, 1.42}));
}

TEST_F(DataFileTest, BrokenDataFilesAreNamed) {
  const std::string angle_header = "No_typ,Width,Thick,Radius,Area,Ix,Ix0,Iy0,Z_dis\n";
  struct Case {
    const char* name;
    std::string text;  // empty: no file at all
    const char* says;
  } cases[] = {
      {"missing.csv", "", "cannot be read"},
      {"empty.csv", "\n\n", "is empty"},
      {"no_rows.csv", angle_header, "holds no rows"},
      {"no_column.csv", "No_typ,Width,Thick,Radius,Area,Ix,Iy0,Z_dis\n50x5,50,5,5.5,4.803,11.21,17.79,1.42\n",
       "no column Ix0"},
      {"twice.csv", "No_typ,Width,Width,Thick,Radius,Area,Ix,Ix0,Iy0,Z_dis\n", "appears twice"},
      {"short_row.csv", angle_header + "50x5,50,5,5.5,4.803,11.21,4.64,17.79\n", ":2: 8 cells"},
      {"long_row.csv", angle_header + "50x5,50,5,5.5,4.803,11.21,4.64,17.79,1.42,9\n", ":2: 10 cells"},
      {"word.csv", angle_header + "50x5,50,5,5.5,4.803,11.21,4.64,17.79,1.42\n63x5,63,5,7,6.143,abc,9.57,36.3,1.74\n",
       ":3: Ix is not a number"},
      {"blank_cell.csv", angle_header + "50x5,50,5,,4.803,11.21,4.64,17.79,1.42\n", "Radius is not a number"},
      {"no_name.csv", angle_header + ",50,5,5.5,4.803,11.21,4.64,17.79,1.42\n", "no size name"},
      {"swapped.csv", angle_header + "50x5,50,5,5.5,4.803,11.21,17.79,4.64,1.42\n", "50x5: Ix0"},
      {"off_mean.csv", angle_header + "50x5,50,5,5.5,4.803,11.5,4.64,17.79,1.42\n", "within 1 %"},
  };
  // Empty text writes no file, so missing.csv names a path never created. Each case must throw
  // std::runtime_error whose message starts with the path and contains the expected phrase.
  for (const auto& c : cases) {
    std::string path = (std::filesystem::path(::testing::TempDir()) / "section_tables" / c.name).string();
    if (!c.text.empty()) path = Write(c.name, c.text);
    try {
      ReadTableData(path, AngleTable());
      ADD_FAILURE() << c.name << " read";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind(path, 0), 0u) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << c.name << ": " << what;
    }
  }
}

}  // namespace
}  // namespace section
