#include "records.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <system_error>

#include "file_io.h"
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
// link that cannot be read, a chain without end, or a link the guard for
// links does not let the user follow.
std::optional<std::filesystem::path> LinkTarget(std::filesystem::path path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat link, folder;
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    const std::filesystem::path dir = path.parent_path();
    if (::stat(dir.empty() ? "." : dir.c_str(), &folder) != 0 || !SharedFolderAllows(link, folder, Guard::kLink))
      return std::nullopt;
    std::error_code ec;
    const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
    if (ec) return std::nullopt;
    path = to.is_absolute() ? to : dir / to;
  }
  return std::nullopt;
}

std::function<std::string()>& TempSuffixSource() {
  static std::function<std::string()> source;
  return source;
}

// Eight random letters and digits.
std::string RandomSuffix() {
  static constexpr char kChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  unsigned char bytes[8] = {};
  for (size_t got = 0; got < sizeof bytes;) {
    const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n > 0) got += static_cast<size_t>(n);
  }
  std::string s;
  for (unsigned char b : bytes) s += kChars[b % (sizeof kChars - 1)];
  return s;
}

// ".name.tmp" and `suffix`, within the longest name a folder takes: the
// target's name is cut short as far as needed, at the start of a character.
std::string TemporaryName(const std::string& target, const std::string& suffix) {
  constexpr std::size_t kNameMax = 255;
  const std::size_t room = kNameMax - std::min(kNameMax, suffix.size() + 5);
  std::size_t keep = std::min(target.size(), room);
  while (keep > 0 && keep < target.size() && (static_cast<unsigned char>(target[keep]) & 0xC0) == 0x80) --keep;
  return "." + target.substr(0, keep) + ".tmp" + suffix;
}

// A save's temporary beside `target`, created new under a name nobody can
// foresee, never through a link and never opening what stands there (a FIFO
// would block). An entry planted under the name makes it try another.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temp) {
  for (int tries = 0; tries < 100; ++tries) {
    const std::string suffix = TempSuffixSource() ? TempSuffixSource()() : RandomSuffix();
    temp = target.parent_path() / TemporaryName(target.filename().string(), suffix);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

void SetTempSuffixSourceForTesting(std::function<std::string()> next) { TempSuffixSource() = std::move(next); }

namespace {

// The error of `path` when it cannot be made (`number` 75) or written or
// closed (57), failing with `error` (an errno): kDiskFull for want of room,
// kFileTooLarge past the file-size limit.
RuntimeError FileFault(int number, int error, const std::filesystem::path& path) {
  if (NoSpace(error)) return RuntimeError(kDiskFull, "磁盘已满: " + path.string());
  if (PastSizeLimit(error)) return RuntimeError(kFileTooLarge, "文件超出大小限制: " + path.string());
  return RuntimeError(number, (number == 57 ? "设备 I/O 错误: " : "路径/文件访问错误: ") + path.string());
}

}  // namespace

RecordWriter::RecordWriter(const std::filesystem::path& path, Kind kind)
    : path_(kind == Kind::kSave ? path : Existing(path)), exceptions_(std::uncaught_exceptions()) {
  // `error`: the errno of a file that could not be made.
  const auto failed = [&](int error = 0) { return FileFault(75, error, path); };
  int fd = -1;
  if (kind == Kind::kExchange) {
    fd = CreateAnew(path_);
  } else {
    // A link stays: the file it leads to is the one replaced.
    const auto target = LinkTarget(path_);
    if (!target) throw failed();
    path_ = *target;
    struct stat st;
    const bool exists = ::stat(path_.c_str(), &st) == 0;
    if (!path_.has_filename() || (exists && !S_ISREG(st.st_mode))) throw failed();
    if (exists && ::access(path_.c_str(), W_OK) != 0) throw failed();
    fd = CreateTemporary(path_, temp_);
    if (fd < 0) temp_.clear();
    // The new file keeps the read, write and execute bits of the one it
    // replaces; no set-id or sticky bit is handed on.
    if (fd >= 0 && exists) ::fchmod(fd, st.st_mode & 0777);
  }
  if (fd < 0) throw failed(errno);
  out_ = ::fdopen(fd, "wb");
  if (!out_) {
    ::close(fd);
    Discard();
    throw failed();
  }
}

RecordWriter::~RecordWriter() {
  if (!out_) return;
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
  if (out_) std::fclose(out_);
  out_ = nullptr;
  ::unlink(temp_.empty() ? path_.c_str() : temp_.c_str());
}

std::string& RecordWriter::Sep(std::string& line, bool& first) {
  if (!first) line += ',';
  first = false;
  return line;
}

std::string RecordWriter::Text(float v) { return NumberText(v); }
std::string RecordWriter::Text(double v) { return NumberText(v); }
std::string RecordWriter::Text(int v) { return NumberText(v); }

double ReadBack(float written) { return Val(RecordWriter::Text(written)); }
double ReadBack(double written) { return Val(RecordWriter::Text(written)); }

void RecordWriter::WriteFields(const std::vector<std::string>& fields) {
  std::string line;
  bool first = true;
  for (const auto& f : fields) Sep(line, first) += f;
  PutLine(line);
}

void RecordWriter::PutLine(const std::string& line) {
  if (!out_) throw RuntimeError(57, "设备 I/O 错误: " + path_.string());
  const std::string text = line + "\r\n";
  if (std::fwrite(text.data(), 1, text.size(), out_) != text.size()) {
    const int error = errno;
    Discard();
    throw FileFault(57, error, path_);
  }
}

void RecordWriter::Close() {
  if (!out_) return;
  int error = 0;
  if (std::fflush(out_) != 0 || std::ferror(out_)) error = errno;
  if (std::fclose(out_) != 0 && !error) error = errno;
  out_ = nullptr;
  if (error) {
    Discard();
    throw FileFault(57, error, path_);
  }
  if (!temp_.empty() && ::rename(temp_.c_str(), path_.c_str()) != 0) {
    Discard();
    throw RuntimeError(75, "路径/文件访问错误: " + path_.string());
  }
}

RecordReader::RecordReader(const std::filesystem::path& given, bool exchange) {
  const std::filesystem::path path = Existing(given);
  switch (exchange ? ReadExchange(path, data_) : ReadWhole(path, data_)) {
    case ReadFault::kNone:
      break;
    case ReadFault::kMissing:
    case ReadFault::kNotAFile:
      throw RuntimeError(53, "文件未找到: " + path.string());
    case ReadFault::kTooLarge:
    case ReadFault::kUnreadable:
      throw RuntimeError(75, "路径/文件访问错误: " + path.string());
  }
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
