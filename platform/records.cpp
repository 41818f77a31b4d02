#include "records.h"

#include <unistd.h>

#include <exception>
#include <sstream>
#include <system_error>

#include "filecase.h"
#include "numtext.h"
#include "runtime_error.h"

namespace platform {
namespace {

// The file of that name in its folder, whatever the case of its name.
std::filesystem::path Existing(const std::filesystem::path& path) {
  if (!path.has_filename()) return path;
  return resolve_nocase(path.parent_path(), path.filename().string());
}

// The file a link leads to, through a chain of links (a relative one read
// from its link's folder); the path itself when it is no link. Nothing for a
// link that cannot be read or a chain without end.
std::optional<std::filesystem::path> LinkTarget(std::filesystem::path path) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return path;
    const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
    if (ec) return std::nullopt;
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  return std::nullopt;
}

}  // namespace

RecordWriter::RecordWriter(const std::filesystem::path& path)
    : path_(Existing(path)), exceptions_(std::uncaught_exceptions()) {
  const auto failed = [&] { return RuntimeError(75, "路径/文件访问错误: " + path.string()); };
  // A link stays: the file it leads to is the one replaced.
  const auto target = LinkTarget(path_);
  if (!target) throw failed();
  path_ = *target;
  std::error_code ec;
  const auto status = std::filesystem::status(path_, ec);
  const bool exists = std::filesystem::exists(status);
  if (!path_.has_filename() || (exists && !std::filesystem::is_regular_file(status))) throw failed();
  if (exists && ::access(path_.c_str(), W_OK) != 0) throw failed();
  temp_ = path_.parent_path() / ("." + path_.filename().string() + ".tmp" + std::to_string(::getpid()));
  out_.open(temp_, std::ios::binary | std::ios::out | std::ios::trunc);
  if (!out_) throw failed();
  // The new file keeps the permissions of the one it replaces.
  if (exists) std::filesystem::permissions(temp_, status.permissions(), ec);
}

RecordWriter::~RecordWriter() {
  if (!out_.is_open()) return;
  if (std::uncaught_exceptions() > exceptions_) {
    Discard();
    return;
  }
  try {
    Close();
  } catch (...) {
  }
}

void RecordWriter::Discard() {
  out_.close();
  std::error_code ec;
  std::filesystem::remove(temp_, ec);
}

std::string& RecordWriter::Sep(std::string& line, bool& first) {
  if (!first) line += ',';
  first = false;
  return line;
}

std::string RecordWriter::Text(float v) { return NumberText(v); }
std::string RecordWriter::Text(double v) { return NumberText(v); }
std::string RecordWriter::Text(int v) { return NumberText(v); }

void RecordWriter::WriteFields(const std::vector<std::string>& fields) {
  std::string line;
  bool first = true;
  for (const auto& f : fields) Sep(line, first) += f;
  PutLine(line);
}

void RecordWriter::PutLine(const std::string& line) {
  if (!out_.is_open()) throw RuntimeError(57, "设备 I/O 错误: " + path_.string());
  out_ << line << "\r\n";
  if (!out_) {
    Discard();
    throw RuntimeError(57, "设备 I/O 错误: " + path_.string());
  }
}

void RecordWriter::Close() {
  if (!out_.is_open()) return;
  out_.flush();
  out_.close();
  if (!out_) {
    Discard();
    throw RuntimeError(57, "设备 I/O 错误: " + path_.string());
  }
  std::error_code ec;
  std::filesystem::rename(temp_, path_, ec);
  if (ec) {
    Discard();
    throw RuntimeError(75, "路径/文件访问错误: " + path_.string());
  }
}

RecordReader::RecordReader(const std::filesystem::path& given) {
  const std::filesystem::path path = Existing(given);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw RuntimeError(53, "文件未找到: " + path.string());
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RuntimeError(75, "路径/文件访问错误: " + path.string());
  std::ostringstream all;
  all << in.rdbuf();
  data_ = all.str();
  // An editor's UTF-8 byte-order mark, at the very start only.
  if (data_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
}

bool RecordReader::Eof() const {
  for (size_t i = pos_; i < data_.size(); ++i) {
    char c = data_[i];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\x1a') return false;
  }
  return true;
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

std::string RecordReader::NextItem(bool number, bool& empty) {
  while (pos_ < data_.size() && IsBlank(data_[pos_])) ++pos_;
  if (pos_ >= data_.size() || data_[pos_] == '\x1a') throw RuntimeError(62, "输入超出文件尾");
  auto end_line = [this] {
    if (pos_ < data_.size() && data_[pos_] == '\r') ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  };
  std::string item;
  empty = false;
  char c = data_[pos_];
  if (c == ',') {
    ++pos_;
    empty = true;
    return item;
  }
  if (IsLineEnd(c)) {
    end_line();
    empty = true;
    return item;
  }
  if (c == '"') {
    ++pos_;
    while (pos_ < data_.size() && data_[pos_] != '"' && !IsLineEnd(data_[pos_])) item += data_[pos_++];
    if (pos_ < data_.size() && data_[pos_] == '"') ++pos_;
  } else if (number) {
    while (pos_ < data_.size() && data_[pos_] != ',' && !IsBlank(data_[pos_]) && !IsLineEnd(data_[pos_]))
      item += data_[pos_++];
  } else {
    while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) item += data_[pos_++];
    while (!item.empty() && IsBlank(item.back())) item.pop_back();
  }
  // The delimiter after the item: blanks, then one comma or one line end.
  while (pos_ < data_.size() && IsBlank(data_[pos_])) ++pos_;
  if (pos_ < data_.size() && data_[pos_] == ',')
    ++pos_;
  else if (pos_ < data_.size() && IsLineEnd(data_[pos_]))
    end_line();
  return item;
}

std::optional<double> RecordReader::NextNumber() {
  bool empty = false;
  std::string item = NextItem(true, empty);
  if (empty) return std::nullopt;
  if (item == "#TRUE#") return -1.0;
  if (item == "#FALSE#") return 0.0;
  if (!IsNumber(item)) throw RuntimeError(13, "类型不匹配: " + item);
  return Val(item);
}

float RecordReader::InputSingle() { return CSng(NextNumber().value_or(0)); }
double RecordReader::InputDouble() { return NextNumber().value_or(0); }
std::int16_t RecordReader::InputInteger() { return CInt(NextNumber().value_or(0)); }
std::int32_t RecordReader::InputLong() { return CLng(NextNumber().value_or(0)); }
std::optional<double> RecordReader::InputOptional() { return NextNumber(); }

std::string RecordReader::InputString() {
  bool empty = false;
  return NextItem(false, empty);
}

}  // namespace platform
