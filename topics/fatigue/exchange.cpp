/*
 * Writes the fatigue solver's input and the user's saved problem through one record writer that
 * differs only in how the file is made. Reads the solver's results back as comma-separated text
 * items. ItemValue turns each item into a number, and LastGroup picks the final complete group of
 * items.
 */
#include "topics/fatigue/exchange.h"

#include <cmath>

#include "platform/file_io.h"
#include "platform/filecase.h"
#include "platform/numtext.h"
#include "platform/records.h"
#include "platform/runtime_error.h"
#include "topics/fatigue/dimension.h"

namespace fatigue {

namespace {

// A value as the solver stores it: the nearest single, which must be finite
// (RuntimeError 6 otherwise). What entry and open take always passes.
float Stored(double v) {
  if (!platform::FitsSingle(v)) throw platform::RuntimeError(6, "溢出");
  return static_cast<float>(v);
}

// The task's records, in a file `made` under `path`.
void WriteRecords(Task task, const ShaftProblem& p, platform::RecordWriter (*made)(const std::filesystem::path&),
                  const std::string& path) {
  // The moments and torques come from the shared dimension state, not from p.
  const Dimension& m = dimension;
  // Every value is tested before the file is opened.
  const float D = Stored(p.bigrad1), d = Stored(p.smallrad1), r = Stored(p.circleradius1);
  const float n = Stored(p.safenumb), endurance = Stored(p.longlim1), yield = Stored(p.qufulim1),
              ultimate = Stored(p.stresslim1);
  const float torsional = task == Task::Both ? Stored(p.Tlonglim1) : 0;
  // Bending writes moments only, Torsion writes torques only, and Both writes both; unused values
  // stay zero and are never written.
  const bool moments = task != Task::Torsion, torques = task != Task::Bending;
  const float mmax = moments ? Stored(m.MMAX1) : 0, mmin = moments ? Stored(m.MMIN1) : 0;
  const float tmax = torques ? Stored(m.TMAX1) : 0, tmin = torques ? Stored(m.TMIN1) : 0;
  auto out = made(path);
  // Each task's record layout is the file format its solver reads, so reordering the values
  // misaligns every field after the change.
  switch (task) {
    case Task::Bending:
      out.Write(D, d, r, mmax, mmin, n, endurance, yield, ultimate);
      out.Write(p.stressnumb, p.surfacenum);
      break;
    case Task::Torsion:
      out.Write(D, d, r, tmax, tmin, p.Tstressnumb, p.surfacenum, endurance, yield, ultimate, n);
      break;
    case Task::Both:
      out.Write(D, d, r, mmax, mmin, tmax, tmin, p.stressnumb, p.Tstressnumb);
      out.Write(p.surfacenum, endurance, yield, ultimate, torsional, n);
      break;
  }
  out.Close();
}

}  // namespace

void WriteSolverInput(Task task, const ShaftProblem& p, const std::string& path) {
  WriteRecords(task, p, &platform::RecordWriter::Exchange, path);
}

void SaveProblemFile(Task task, const ShaftProblem& p, const std::string& path) {
  WriteRecords(task, p, &platform::RecordWriter::Save, path);
}

std::vector<std::string> ReadResultItems(const std::string& path) {
  std::string data;
  // Any read fault becomes error 53.
  if (platform::ReadExchange(platform::resolve_nocase(".", path), data) != platform::ReadFault::kNone)
    throw platform::RuntimeError(53, "文件未找到: " + path);
  std::vector<std::string> items;
  size_t pos = 0;
  while (pos < data.size()) {
    size_t end = data.find('\n', pos);
    // A last line with no newline is still taken whole.
    if (end == std::string::npos) end = data.size();
    std::string line = data.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos = end + 1;
    size_t start = 0;
    while (true) {
      const size_t comma = line.find(',', start);
      // The line "1.5, 2,,3" gives the items "1.5", "2", "" and "3"; trailing blanks stay for
      // ItemValue to trim.
      std::string item = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      item.erase(0, item.find_first_not_of(" \t"));
      items.push_back(item);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  // Blank lines at the end are the end of the file.
  while (!items.empty() && items.back().empty()) items.pop_back();
  return items;
}

ResultValue ItemValue(const std::string& item) {
  std::string text = item;
  // For an all-blank item, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
  // is erased.
  text.erase(text.find_last_not_of(" \t") + 1);
  // A field of 9 asterisks gives 10^(9-5) = 10000, one more than the 9999.9999 it could hold, and
  // the asterisk text is kept with the value.
  if (!text.empty() && text.find_first_not_of('*') == std::string::npos)
    return {std::pow(10.0, static_cast<double>(text.size()) - 5), text};
  return {platform::Val(text), {}};
}

std::optional<std::vector<ResultValue>> LastGroup(const std::vector<std::string>& items, int size) {
  // Integer division drops a partial trailing group: 23 items of size 10 give 2 groups, so items
  // 10 to 19 are used. size must be positive.
  const size_t groups = items.size() / static_cast<size_t>(size);
  if (groups == 0) return std::nullopt;
  std::vector<ResultValue> out;
  for (size_t i = (groups - 1) * size; i < groups * size; ++i) out.push_back(ItemValue(items[i]));
  return out;
}

}  // namespace fatigue
