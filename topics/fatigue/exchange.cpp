#include "topics/fatigue/exchange.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>

#include "platform/filecase.h"
#include "platform/numtext.h"
#include "platform/records.h"
#include "platform/runtime_error.h"
#include "topics/fatigue/dimension.h"

namespace fatigue {

namespace {

// A value the solver can read: finite and within single range.
void Writable(std::initializer_list<double> values) {
  for (const double v : values)
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
      throw platform::RuntimeError(6, "溢出");
}

}  // namespace

void WriteSolverInput(Task task, const ShaftProblem& p, const std::string& path) {
  const Dimension& m = dimension;
  Writable({p.bigrad1, p.smallrad1, p.circleradius1, p.safenumb, p.longlim1, p.qufulim1, p.stresslim1});
  if (task == Task::Both) Writable({p.Tlonglim1});
  if (task != Task::Torsion) Writable({m.MMAX1, m.MMIN1});
  if (task != Task::Bending) Writable({m.TMAX1, m.TMIN1});
  platform::RecordWriter out(path);
  switch (task) {
    case Task::Bending:
      out.Write(p.bigrad1, p.smallrad1, p.circleradius1, m.MMAX1, m.MMIN1, p.safenumb, p.longlim1, p.qufulim1,
                p.stresslim1);
      out.Write(p.stressnumb, p.surfacenum);
      break;
    case Task::Torsion:
      out.Write(p.bigrad1, p.smallrad1, p.circleradius1, m.TMAX1, m.TMIN1, p.Tstressnumb, p.surfacenum, p.longlim1,
                p.qufulim1, p.stresslim1, p.safenumb);
      break;
    case Task::Both:
      out.Write(p.bigrad1, p.smallrad1, p.circleradius1, m.MMAX1, m.MMIN1, m.TMAX1, m.TMIN1, p.stressnumb,
                p.Tstressnumb);
      out.Write(p.surfacenum, p.longlim1, p.qufulim1, p.stresslim1, p.Tlonglim1, p.safenumb);
      break;
  }
  out.Close();
}

std::vector<std::string> ReadResultItems(const std::string& path) {
  const auto file = platform::resolve_nocase(".", path);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw platform::RuntimeError(53, "文件未找到: " + path);
  const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> items;
  size_t pos = 0;
  while (pos < data.size()) {
    size_t end = data.find('\n', pos);
    if (end == std::string::npos) end = data.size();
    std::string line = data.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos = end + 1;
    size_t start = 0;
    while (true) {
      const size_t comma = line.find(',', start);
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
  text.erase(text.find_last_not_of(" \t") + 1);
  if (!text.empty() && text.find_first_not_of('*') == std::string::npos)
    return {std::pow(10.0, static_cast<double>(text.size()) - 5), text};
  return {platform::Val(text), {}};
}

std::optional<std::vector<ResultValue>> LastGroup(const std::vector<std::string>& items, int size) {
  const size_t groups = items.size() / static_cast<size_t>(size);
  if (groups == 0) return std::nullopt;
  std::vector<ResultValue> out;
  for (size_t i = (groups - 1) * size; i < groups * size; ++i) out.push_back(ItemValue(items[i]));
  return out;
}

}  // namespace fatigue
