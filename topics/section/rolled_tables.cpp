/*
 * Describes the three rolled-shape tables and builds typed rows from them. Each field array pairs
 * a field name with the float member it fills, so Describe gives a table its field names in that
 * order and RowOf fills a row by asking a lookup for each name. ReadTableData maps header names to
 * column positions, reads each row's numeric cells in the table's field order, and for the angle
 * table runs AngleRowFault on the row before keeping it.
 */
#include "topics/section/rolled_tables.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/numtext.h"
#include "topics/section/single.h"

namespace section {
namespace {

// The order of a Field array fixes the order of RolledTable::fields and of each TableData value
// row.
template <class Row>
struct Field {
  const char* name;
  float Row::*member;
};

const Field<IBeamRow> kIBeamFields[] = {
    {"Height", &IBeamRow::Height},   {"Width", &IBeamRow::Width},   {"Thick", &IBeamRow::Thick},
    {"Radius1", &IBeamRow::Radius1}, {"Radius2", &IBeamRow::Radius2}, {"AREA_I", &IBeamRow::AREA_I},
    {"Ix", &IBeamRow::Ix},           {"Iy", &IBeamRow::Iy},
};

const Field<ChannelRow> kChannelFields[] = {
    {"height", &ChannelRow::height}, {"width", &ChannelRow::width},   {"thick", &ChannelRow::thick},
    {"thick2", &ChannelRow::thick2}, {"radius", &ChannelRow::radius}, {"radius2", &ChannelRow::radius2},
    {"area", &ChannelRow::area},     {"Ix", &ChannelRow::Ix},         {"Iy", &ChannelRow::Iy},
    {"Dis_Z", &ChannelRow::Dis_Z},
};

const Field<AngleRow> kAngleFields[] = {
    {"Width", &AngleRow::Width}, {"Thick", &AngleRow::Thick}, {"Radius", &AngleRow::Radius},
    {"Area", &AngleRow::Area},   {"Ix", &AngleRow::Ix},       {"Ix0", &AngleRow::Ix0},
    {"Iy0", &AngleRow::Iy0},     {"Z_dis", &AngleRow::Z_dis},
};

template <class Row, size_t N>
RolledTable Describe(const char* file, const char* table, const char* name_field, const Field<Row> (&fields)[N],
                     const char* data_file) {
  RolledTable t{file, table, name_field, {}, data_file};
  for (const auto& f : fields) t.fields.push_back(f.name);
  return t;
}

// Asks the lookup once per field, by name, and narrows each double through ToSingle into its
// member.
template <class Row, size_t N>
Row RowOf(const Field<Row> (&fields)[N], const FieldLookup& value) {
  Row row;
  for (const auto& f : fields) row.*f.member = ToSingle(value(f.name));
  return row;
}

// getline yields no piece after a final comma, so one is added: "a,b," gives three cells, the last
// empty. An empty line gives no cells at all. Spaces and tabs are trimmed from both ends of each
// cell.
std::vector<std::string> SplitCells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, ',')) cells.push_back(cell);
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  for (auto& c : cells) {
    while (!c.empty() && (c.back() == ' ' || c.back() == '\t')) c.pop_back();
    while (!c.empty() && (c.front() == ' ' || c.front() == '\t')) c.erase(c.begin());
  }
  return cells;
}

}  // namespace

// Built on first call; every call returns the same object, so callers may compare tables by
// address.
const RolledTable& IBeamTable() {
  static const RolledTable t = Describe("IAN.mdb", "IAN_new", "No_I", kIBeamFields, "ibeams.csv");
  return t;
}

const RolledTable& ChannelTable() {
  static const RolledTable t = Describe("cao_steel.mdb", "cao_tab", "No_typ", kChannelFields, "channels.csv");
  return t;
}

const RolledTable& AngleTable() {
  static const RolledTable t = Describe("ANGLE_STEEL.MDB", "angle_steel", "No_typ", kAngleFields, "equal_angles.csv");
  return t;
}

IBeamRow IBeamRowOf(const FieldLookup& field) { return RowOf(kIBeamFields, field); }
ChannelRow ChannelRowOf(const FieldLookup& field) { return RowOf(kChannelFields, field); }
AngleRow AngleRowOf(const FieldLookup& field) { return RowOf(kAngleFields, field); }

// The comparisons are negated so a NaN moment also counts as a fault. Example: Ix0 4.64 and Iy0
// 17.79 give mean 11.215 and tolerance 0.11215; Ix 11.21 is 0.005 off and passes.
std::string AngleRowFault(const AngleRow& r) {
  if (!(r.Ix0 < r.Iy0)) return "Ix0 (the smaller principal moment) is not below Iy0";
  const double mean = (double(r.Ix0) + r.Iy0) / 2;
  if (!(std::abs(r.Ix - mean) <= 0.01 * mean)) return "Ix is not within 1 % of (Ix0 + Iy0)/2";
  return "";
}

TableData ReadTableData(const std::string& path, const RolledTable& table) {
  auto fail = [&path](int line, const std::string& what) {
    throw std::runtime_error(path + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what);
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(0, "cannot be read");

  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // Trailing blank lines are dropped first, so a file of only blank lines is empty; a blank line
  // between rows stays and fails the cell count.
  if (lines.empty()) fail(0, "is empty");
  // A UTF-8 byte order mark is removed so the first column name matches.
  if (lines[0].rfind("\xEF\xBB\xBF", 0) == 0) lines[0].erase(0, 3);

  const std::vector<std::string> header = SplitCells(lines[0]);
  std::map<std::string, size_t> column;
  for (size_t i = 0; i < header.size(); ++i)
    if (!column.emplace(header[i], i).second) fail(1, "column " + header[i] + " appears twice");
  auto column_of = [&](const std::string& name) {
    auto it = column.find(name);
    if (it == column.end()) fail(1, "no column " + name);
    return it->second;
  };
  // Positions follow the table's field order, so file columns may come in any order and unlisted
  // ones are skipped.
  const size_t name_column = column_of(table.name_field);
  std::vector<size_t> value_columns;
  for (const auto& f : table.fields) value_columns.push_back(column_of(f));

  TableData data;
  for (size_t n = 1; n < lines.size(); ++n) {
    const int line = static_cast<int>(n + 1);
    const std::vector<std::string> cells = SplitCells(lines[n]);
    if (cells.size() != header.size())
      fail(line, std::to_string(cells.size()) + " cells, the header names " + std::to_string(header.size()));
    if (cells[name_column].empty()) fail(line, "no size name");
    std::vector<double> values;
    for (size_t i = 0; i < value_columns.size(); ++i) {
      const std::string& cell = cells[value_columns[i]];
      if (!platform::IsNumber(cell)) fail(line, table.fields[i] + " is not a number: \"" + cell + "\"");
      values.push_back(platform::Val(cell));
    }
    // The angle table is recognised by its table name. The lookup hands AngleRowOf the values just
    // parsed, so the check sees the row as it would be stored.
    if (table.table == AngleTable().table) {
      const std::string fault = AngleRowFault(AngleRowOf([&](const std::string& f) {
        for (size_t i = 0; i < table.fields.size(); ++i)
          if (table.fields[i] == f) return values[i];
        return 0.0;
      }));
      if (!fault.empty()) fail(line, cells[name_column] + ": " + fault);
    }
    data.names.push_back(cells[name_column]);
    data.values.push_back(std::move(values));
  }
  if (data.names.empty()) fail(0, "holds no rows");
  return data;
}

}  // namespace section
