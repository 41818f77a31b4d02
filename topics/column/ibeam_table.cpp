/*
 * Reads the I-beam table in the database file in the program's folder. The path is built from
 * Module3.AppDir, so lookups need that folder set first; kr40_form::ProgramLoad sets it.
 */
#include "topics/column/ibeam_table.h"

#include <cmath>

#include "platform/qt/services.h"
#include "platform/qt/tables.h"
#include "topics/column/module3.h"

namespace column::ibeam {

std::string DatabasePath() { return Module3.AppDir + "\\ian.mdb"; }

bool ValidIndex(double index) {
  // Accepts values from 1 up to but not including 35, so 34.5 passes, while kNoSize (35),
  // infinities and NaN fail.
  return std::isfinite(index) && index >= kFirstIndex && index < kLastIndex + 1;
}

std::optional<std::string> NameOf(float index) {
  platform::Recordset rs(platform::NativePath(DatabasePath()), kTable);
  if (!rs.FindFirst("index", static_cast<double>(index))) return std::nullopt;
  return rs.Text("NO_I");
}

}  // namespace column::ibeam
