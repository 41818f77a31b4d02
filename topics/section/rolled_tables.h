// The three rolled-shape tables beside the program: which file, table and
// fields each is, a row read through any field lookup (a picker's current
// record), the data files they are built from, and the checks a row passes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "topics/section/section_core.h"

namespace section {

struct RolledTable {
  std::string file;        // the database file in the program folder
  std::string table;
  std::string name_field;  // the size name, text
  std::vector<std::string> fields;  // the numeric fields, in the row's order
  std::string data_file;   // the data file it is built from
};

const RolledTable& IBeamTable();    // "IAN.mdb", IAN_new
const RolledTable& ChannelTable();  // "cao_steel.mdb", cao_tab
const RolledTable& AngleTable();    // "ANGLE_STEEL.MDB", angle_steel

// A row from the values of its fields, looked up by field name; a value
// beyond single range becomes an infinity, NaN stays (a cell that is not a
// number), so the stores refuse the row.
using FieldLookup = std::function<double(const std::string& field)>;
IBeamRow IBeamRowOf(const FieldLookup& field);
ChannelRow ChannelRowOf(const FieldLookup& field);
AngleRow AngleRowOf(const FieldLookup& field);

// "" for a sound angle row: Ix0 the smaller principal moment, below Iy0, and
// Ix within 1 % of their mean. Otherwise what is wrong.
std::string AngleRowFault(const AngleRow& r);

// A data file's rows: the size names and, per row, the numeric fields in the
// table's order.
struct TableData {
  std::vector<std::string> names;
  std::vector<std::vector<double>> values;
};

// Reads a comma-separated data file with one header line naming its columns
// (any order, other columns ignored) and one row per size. A missing file, a
// missing column, a row of another length, an empty name, a cell that is not
// a number, no rows at all, or (for the angle table) a row failing
// AngleRowFault raises std::runtime_error, its text starting with the path.
TableData ReadTableData(const std::string& path, const RolledTable& table);

}  // namespace section
