// Builds one rolled-shape table beside dvq1 from its data file:
//   section_table ibeam|channel|angle DATA.csv OUT.mdb
// The database is written beside OUT and renamed into place, so a failed
// build leaves no half table. A bad data file stops with its name and line.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "topics/section/rolled_tables.h"

namespace {

// Wraps a table or field name in double quotes, so it is read as an identifier in the SQL built
// below.
std::string Quote(const std::string& name) { return "\"" + name + "\""; }

// Owns the connection. The destructor closes it on every exit, including a throw in the middle of
// Write, which leaves the transaction uncommitted.
struct Database {
  sqlite3* db = nullptr;
  explicit Database(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error(path + ": cannot be created");
  }
  ~Database() { sqlite3_close(db); }
  // Runs SQL with no result rows. The SQLite error text is copied before it is freed, and "?" is
  // used when none was given.
  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string text = error ? error : "?";
      sqlite3_free(error);
      throw std::runtime_error(text);
    }
  }
};

// Creates the table with a TEXT name column and one REAL column per field. The insert has one
// placeholder per column; with three fields it ends in "VALUES (?, ?, ?, ?)".
void Write(const section::RolledTable& t, const section::TableData& data, const std::string& path) {
  Database out(path);
  std::string create = "CREATE TABLE " + Quote(t.table) + " (" + Quote(t.name_field) + " TEXT NOT NULL";
  std::string insert = "INSERT INTO " + Quote(t.table) + " VALUES (?";
  for (const auto& f : t.fields) {
    create += ", " + Quote(f) + " REAL NOT NULL";
    insert += ", ?";
  }
  out.Exec(create + ")");
  // All rows go into one transaction, committed only after the last row is inserted.
  out.Exec("BEGIN");
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(out.db, (insert + ")").c_str(), -1, &stmt, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(out.db));
  for (size_t r = 0; r < data.names.size(); ++r) {
    // The statement is reset before the next row is bound to it.
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, data.names[r].c_str(), -1, SQLITE_TRANSIENT);
    // Parameters count from 1 and the first is the name, so field i binds at position i + 2.
    for (size_t i = 0; i < data.values[r].size(); ++i) sqlite3_bind_double(stmt, static_cast<int>(i + 2), data.values[r][i]);
    if (sqlite3_step(stmt) != SQLITE_DONE) {
      const std::string text = sqlite3_errmsg(out.db);
      // The statement is finalized before the throw, so it is released before the database closes.
      sqlite3_finalize(stmt);
      throw std::runtime_error(text);
    }
  }
  sqlite3_finalize(stmt);
  out.Exec("COMMIT");
}

}  // namespace

// Exit codes: 2 for wrong usage, 1 for a failed build, 0 for success.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: section_table ibeam|channel|angle DATA.csv OUT.mdb\n");
    return 2;
  }
  const std::string kind = argv[1], data_path = argv[2], out_path = argv[3];
  const section::RolledTable* table = kind == "ibeam"     ? &section::IBeamTable()
                                      : kind == "channel" ? &section::ChannelTable()
                                      : kind == "angle"   ? &section::AngleTable()
                                                          : nullptr;
  if (!table) {
    std::fprintf(stderr, "section_table: unknown table kind %s\n", kind.c_str());
    return 2;
  }
  const std::string temp = out_path + ".new";
  try {
    const section::TableData data = section::ReadTableData(data_path, *table);
    try {
      // An old temporary file is removed first, since CREATE TABLE would fail on a table that
      // already exists there.
      std::filesystem::remove(temp);
      Write(*table, data, temp);
      // The table appears at the output path only after a complete build.
      std::filesystem::rename(temp, out_path);
    } catch (const std::exception& e) {
      // Errors while writing get the output path in front of them; errors from reading the data
      // file are passed on as they are.
      throw std::runtime_error(out_path + ": " + e.what());
    }
  } catch (const std::exception& e) {
    std::error_code ec;
    // The error_code form of remove does not throw, so this cleanup cannot hide the first error.
    std::filesystem::remove(temp, ec);
    std::fprintf(stderr, "section_table: %s\n", e.what());
    return 1;
  }
  return 0;
}
