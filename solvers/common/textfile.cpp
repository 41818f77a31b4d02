#include "textfile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>

#include "frame.h"
#include "platform/file_io.h"
#include "platform/filecase.h"

namespace solver {
namespace {

// The text layer runs with the traps off: its own arithmetic never faults a
// call. Only the trap mask is saved and restored (a whole environment costs
// more than a line's formatting); a trapped flag raised meanwhile is cleared
// first, so that it does not fault at the next operation.
class TrapsOff {
 public:
  TrapsOff() : traps_(fegetexcept()) {
    if (traps_ != 0) fedisableexcept(traps_);
  }
  ~TrapsOff() {
    if (traps_ == 0) return;
    if (fetestexcept(traps_) != 0) feclearexcept(traps_);
    feenableexcept(traps_);
  }
  TrapsOff(const TrapsOff&) = delete;
  TrapsOff& operator=(const TrapsOff&) = delete;

 private:
  int traps_;
};

// ---------------------------------------------------------------- units

struct Unit {
  std::string path;
  std::vector<std::string> lines;  // contents as read at open
  size_t next_line = 0;
  std::FILE* out = nullptr;  // opened, empty, at the first write
};

std::map<int, Unit>& units() {
  static std::map<int, Unit> table;
  return table;
}

Unit& unit_or_fail(int unit) {
  auto it = units().find(unit);
  if (it == units().end()) fatal("unit " + std::to_string(unit) + " is not open");
  return it->second;
}

// A file the library writes, made anew in the folder (platform::CreateAnew);
// null when it cannot be made.
std::FILE* create_anew(const std::filesystem::path& path) {
  const int fd = platform::CreateAnew(path);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) ::close(fd);
  return f;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// ---------------------------------------------------------------- decimals

// value = 0.d1d2d3... x 10^exp; at most seven digits for a single and
// seventeen for a double, without leading or trailing zeros, none for zero.
struct Decimal {
  bool negative = false;
  char digits[17] = {};
  int count = 0;
  int exp = 0;
};

int exponent_of(const char* from, const char* to) {
  if (from < to && *from == '+') ++from;
  int e = 0;
  std::from_chars(from, to, e);
  return e;
}

// Rounds the significant digits `text` (count of them, with the decimal
// exponent `exp` of the first) to n of them, a first dropped digit of 5 or
// more rounding up in magnitude. Trailing zeros are dropped.
void round_into(Decimal& d, const char* text, int count, int n, int exp) {
  d.exp = exp;
  if (count <= n) {
    d.count = count;
    std::copy(text, text + count, d.digits);
  } else if (n < 0) {
    d.count = 0;
  } else {
    const bool up = text[n] >= '5';
    std::copy(text, text + n, d.digits);
    d.count = n;
    if (up) {
      int i = n - 1;
      while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
      if (i >= 0) {
        ++d.digits[i];
      } else {
        // All nines (or none kept): 1, one place up.
        d.digits[0] = '1';
        d.count = 1;
        ++d.exp;
      }
    }
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
}

// `v` (finite, above 0) rounded to n significant digits from its exact
// decimal expansion, of at most `exact` significant digits (a true tie rounds
// up).
void round_exact(Decimal& d, double v, int n, int exact) {
  char text[800];
  const auto res = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, exact);
  const char* const first = text;
  const char* const e = std::find(first, static_cast<const char*>(res.ptr), 'e');
  // "d.ddd...e±x": the digits without the point.
  char all[800];
  all[0] = first[0];
  std::copy(first + 2, e, all + 1);
  round_into(d, all, static_cast<int>(e - first) - 1, n, exponent_of(e + 1, res.ptr) + 1);
}

// The value rounded to seven significant digits from its exact decimal
// expansion. Nine digits from std::to_chars settle the rounding, unless the
// eighth is a 5 and the ninth a 0: a 4 followed by nines may have been carried
// up to it, so the exact expansion decides there.
Decimal seven_digits(float value) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0) return d;
  const double v = std::fabs(static_cast<double>(value));
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 8);
  // "d.dddddddde±x": the digits without the point.
  char digits[9];
  digits[0] = buf[0];
  std::copy(buf + 2, buf + 10, digits + 1);
  if (digits[7] != '5' || digits[8] != '0') {
    round_into(d, digits, 9, 7, exponent_of(buf + 11, res.ptr) + 1);
    return d;
  }
  // A float's exact expansion has at most 112 significant digits.
  round_exact(d, v, 7, 120);
  return d;
}

// The same for a double, to seventeen digits: its exact expansion has at
// most 767 significant digits.
Decimal seventeen_digits(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value != 0) round_exact(d, std::fabs(value), 17, 767);
  return d;
}

// Keeps n significant digits, a dropped part of half or more rounding up in magnitude.
Decimal round_digits(const Decimal& d, int n) {
  if (d.count <= n) return d;
  Decimal r;
  r.negative = d.negative;
  round_into(r, d.digits, d.count, n, d.exp);
  return r;
}

// Keeps the digits down to 10^-decimals.
Decimal round_decimals(const Decimal& d, int decimals) {
  if (d.count == 0) return d;
  const int keep = d.exp + decimals;
  Decimal r;
  r.negative = d.negative;
  if (keep < 0) return r;
  if (keep == 0) {
    // Only the rounding of the first digit can leave something.
    r.exp = d.exp;
    if (d.digits[0] >= '5') r.count = 1, r.digits[0] = '1', ++r.exp;
    return r;
  }
  return round_digits(d, keep);
}

char digit_at(const Decimal& d, int k) {  // k-th significant digit, 0-based
  return k >= 0 && k < d.count ? d.digits[k] : '0';
}

// Appends `text` right-aligned in w characters, or w asterisks when it does not fit.
void put_field(std::string& out, std::string_view text, int w) {
  if (static_cast<int>(text.size()) > w) {
    out.append(static_cast<size_t>(w), '*');
    return;
  }
  out.append(static_cast<size_t>(w) - text.size(), ' ');
  out.append(text);
}

void put_integer(std::string& out, long v, int w) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  put_field(out, std::string_view(buf, res.ptr - buf), w);
}

// A NaN or an infinity fills its field right-aligned: "NaN"; "Infinity" (or
// "Inf" in a field under 8 characters); "-Infinity" (or "-Inf" under 9).
void put_not_finite(std::string& out, double value, int w) {
  if (std::isnan(value)) return put_field(out, "NaN", w);
  const bool negative = std::signbit(value);
  const std::string_view full = negative ? "-Infinity" : "Infinity";
  if (static_cast<int>(full.size()) <= w) return put_field(out, full, w);
  put_field(out, negative ? "-Inf" : "Inf", w);
}

// The text of one field, kept on the stack unless it is very long.
class FieldText {
 public:
  explicit FieldText(int w) : w_(w) {}
  void put(char c) {
    if (size_ < kRoom) {
      buf_[size_] = c;
    } else {
      if (size_ == kRoom) spill_.assign(buf_, kRoom);
      spill_ += c;
    }
    ++size_;
  }
  void put(const char* from, const char* to) {
    while (from < to) put(*from++);
  }
  // Right-aligned in the field, or asterisks when it does not fit.
  void append_to(std::string& out) const {
    if (size_ > w_) {
      out.append(static_cast<size_t>(w_), '*');
      return;
    }
    out.append(static_cast<size_t>(w_ - size_), ' ');
    if (size_ <= kRoom) {
      out.append(buf_, static_cast<size_t>(size_));
    } else {
      out.append(spill_);
    }
  }

 private:
  static constexpr int kRoom = 64;
  char buf_[kRoom];
  int size_ = 0;
  int w_;
  std::string spill_;
};

void fixed_field(std::string& out, const Decimal& digits, int w, int decimals) {
  const Decimal d = round_decimals(digits, decimals);
  FieldText text(w);
  if (d.negative && d.count > 0) text.put('-');
  if (d.exp <= 0 && decimals == 0) text.put('0');  // a lone 0 rather than nothing
  for (int k = 0; k < d.exp; ++k) text.put(digit_at(d, k));
  text.put('.');
  for (int k = 0; k < decimals; ++k) text.put(digit_at(d, d.exp + k));
  text.append_to(out);
}

void exponent_field(std::string& out, const Decimal& digits, int w, int decimals) {
  const Decimal d = round_digits(digits, decimals);
  FieldText text(w);
  if (d.negative && d.count > 0) text.put('-');
  text.put('.');
  for (int k = 0; k < decimals; ++k) text.put(digit_at(d, k));
  const int e = d.count == 0 ? 0 : d.exp;
  const int mag = e < 0 ? -e : e;
  char buf[8];
  auto res = std::to_chars(buf, buf + sizeof buf, mag);
  if (mag <= 99) text.put('E');
  text.put(e < 0 ? '-' : '+');
  if (mag < 10) text.put('0');
  text.put(buf, res.ptr);
  text.append_to(out);
}

// The F or E field of digits already rounded to a precision.
void put_digits(std::string& out, bool exponent, const Decimal& digits, int w, int decimals) {
  exponent ? exponent_field(out, digits, w, decimals) : fixed_field(out, digits, w, decimals);
}

// A real field, with the last fields kept: a library prints most of its
// results twice, in its report and in its results file, and many values
// (zeros, a frame's one rigidity) over and over.
void put_real(std::string& out, bool exponent, float value, int w, int decimals) {
  if (!std::isfinite(value)) return put_not_finite(out, value, w);
  struct Slot {
    uint64_t key = 0;
    bool used = false;
    char text[32];
  };
  static Slot recent[64];
  if (w > static_cast<int>(sizeof Slot::text) || decimals > 255) {
    return put_digits(out, exponent, seven_digits(value), w, decimals);
  }
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const uint64_t key = uint64_t{bits} | uint64_t{exponent} << 32 | uint64_t(w) << 33 | uint64_t(decimals) << 41;
  Slot& slot = recent[(bits ^ (bits >> 6) ^ (bits >> 12) ^ (bits >> 23) ^ static_cast<uint32_t>(key >> 32)) & 63];
  if (!slot.used || slot.key != key) {
    const size_t at = out.size();
    put_digits(out, exponent, seven_digits(value), w, decimals);
    std::memcpy(slot.text, out.data() + at, static_cast<size_t>(w));
    slot.key = key;
    slot.used = true;
    return;
  }
  out.append(slot.text, static_cast<size_t>(w));
}

void put_double(std::string& out, bool exponent, double value, int w, int decimals) {
  if (!std::isfinite(value)) return put_not_finite(out, value, w);
  put_digits(out, exponent, seventeen_digits(value), w, decimals);
}

std::string format_text(const std::string& s, int w) {
  if (w < 0) return s;
  if (static_cast<int>(s.size()) >= w) return s.substr(0, w);
  return std::string(w - s.size(), ' ') + s;
}

// ---------------------------------------------------------------- formats

struct Node {
  enum Type { Int, Fixed, Exp, Text, Skip, Literal, Slash, Group } type;
  int repeat = 1;
  int w = -1;
  int d = 0;
  std::string literal;
  std::vector<Node> children;
};

class FormatParser {
 public:
  explicit FormatParser(std::string_view f) : f_(f) {}

  std::vector<Node> parse() {
    skip_blanks();
    if (peek() != '(') bad("format must start with (");
    ++pos_;
    return list();
  }

 private:
  std::vector<Node> list() {
    std::vector<Node> nodes;
    for (;;) {
      skip_blanks();
      char c = peek();
      if (c == ')') {
        ++pos_;
        return nodes;
      }
      if (c == ',') {
        ++pos_;
        continue;
      }
      if (c == 0) bad("unclosed parenthesis");
      nodes.push_back(item());
    }
  }

  Node item() {
    Node n{};
    int count = number(-1);
    skip_blanks();
    char c = upper(peek());
    if (c == '\'') {
      n.type = Node::Literal;
      n.literal = quoted();
    } else if (c == '/') {
      ++pos_;
      n.type = Node::Slash;
    } else if (c == '(') {
      ++pos_;
      n.type = Node::Group;
      n.children = list();
    } else if (c == 'X') {
      ++pos_;
      n.type = Node::Skip;
      n.w = count < 0 ? 1 : count;
      return n;
    } else if (c == 'I' || c == 'F' || c == 'E' || c == 'A') {
      ++pos_;
      n.type = c == 'I' ? Node::Int : c == 'F' ? Node::Fixed : c == 'E' ? Node::Exp : Node::Text;
      n.w = number(-1);
      if (n.type != Node::Text && n.w < 0) bad("missing width");
      skip_blanks();
      if (n.type == Node::Fixed || n.type == Node::Exp) {
        if (peek() != '.') bad("missing decimals");
        ++pos_;
        n.d = number(-1);
        if (n.d < 0) bad("missing decimals");
      }
    } else {
      bad(std::string("unknown descriptor ") + c);
    }
    if (count >= 0) n.repeat = count;
    return n;
  }

  std::string quoted() {
    ++pos_;
    std::string s;
    for (;;) {
      if (pos_ >= f_.size()) bad("unclosed text");
      char c = f_[pos_++];
      if (c == '\'') {
        if (pos_ < f_.size() && f_[pos_] == '\'') {
          s += '\'';
          ++pos_;
          continue;
        }
        return s;
      }
      s += c;
    }
  }

  int number(int none) {
    skip_blanks();
    size_t start = pos_;
    int v = 0;
    while (pos_ < f_.size() && f_[pos_] >= '0' && f_[pos_] <= '9') v = v * 10 + (f_[pos_++] - '0');
    return pos_ == start ? none : v;
  }

  void skip_blanks() {
    while (pos_ < f_.size() && (f_[pos_] == ' ' || f_[pos_] == '\t')) ++pos_;
  }
  char peek() const { return pos_ < f_.size() ? f_[pos_] : 0; }
  static char upper(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }
  [[noreturn]] void bad(const std::string& why) const {
    throw std::logic_error("format " + std::string(f_) + ": " + why);
  }

  std::string_view f_;
  size_t pos_ = 0;
};

class Renderer {
 public:
  // Appends the lines to `out`.
  Renderer(std::span<const Item> items, std::string& out) : items_(items), out_(out) {}

  void run(const std::vector<Node>& format) {
    bool has_value = false;
    for_each_value(format, has_value);
    // The format is taken again from its last top-level group (or from its start).
    size_t restart = 0;
    for (size_t i = 0; i < format.size(); ++i)
      if (format[i].type == Node::Group) restart = i;
    bool first = true;
    while (!done_) {
      size_t before = next_;
      for (size_t i = first ? 0 : restart; i < format.size() && !done_; ++i) emit(format[i]);
      first = false;
      if (done_ || next_ >= items_.size()) break;
      if (!has_value || next_ == before) throw std::logic_error("format takes no values");
      end_line();
    }
    end_line();
  }

 private:
  static void for_each_value(const std::vector<Node>& nodes, bool& found) {
    for (const auto& n : nodes) {
      if (n.type == Node::Int || n.type == Node::Fixed || n.type == Node::Exp || n.type == Node::Text) found = true;
      if (n.type == Node::Group) for_each_value(n.children, found);
    }
  }

  void emit(const Node& n) {
    for (int r = 0; r < n.repeat && !done_; ++r) {
      switch (n.type) {
        case Node::Group:
          for (const auto& c : n.children) {
            if (done_) break;
            emit(c);
          }
          break;
        case Node::Literal:
          out_ += n.literal;
          break;
        case Node::Skip:
          out_.append(static_cast<size_t>(n.w), ' ');
          break;
        case Node::Slash:
          end_line();
          break;
        default:
          value(n);
      }
    }
  }

  void value(const Node& n) {
    if (next_ >= items_.size()) {
      done_ = true;
      return;
    }
    const Item& item = items_[next_++];
    switch (n.type) {
      case Node::Int:
        if (item.kind() != Item::Kind::Int) throw std::logic_error("I descriptor needs an integer");
        put_integer(out_, item.integer(), n.w);
        break;
      case Node::Fixed:
      case Node::Exp: {
        if (item.kind() == Item::Kind::Text) throw std::logic_error("F/E descriptor needs a number");
        if (item.kind() == Item::Kind::Double) {
          put_double(out_, n.type == Node::Exp, item.double_real(), n.w, n.d);
          break;
        }
        float v = item.kind() == Item::Kind::Real ? item.real() : static_cast<float>(item.integer());
        put_real(out_, n.type == Node::Exp, v, n.w, n.d);
        break;
      }
      default:
        if (item.kind() != Item::Kind::Text) throw std::logic_error("A descriptor needs text");
        out_ += format_text(item.text(), n.w);
    }
  }

  void end_line() {
    out_ += "\r\n";
  }

  std::span<const Item> items_;
  size_t next_ = 0;
  bool done_ = false;
  std::string& out_;
};

// ---------------------------------------------------------------- reading

bool is_separator(char c) { return c == ' ' || c == '\t' || c == ','; }

bool valid_integer(std::string_view s) {
  size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  if (i >= s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Optional sign, digits with an optional point (at least one digit), optional
// exponent introduced by E or D with an optional sign.
bool valid_real(std::string_view s, std::string& normal) {
  size_t i = 0;
  normal.clear();
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') normal += '-';
    ++i;
  }
  int digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') normal += s[i++], ++digits;
  if (i < s.size() && s[i] == '.') {
    normal += s[i++];
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') normal += s[i++], ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    normal += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) normal += s[i++];
    int exp_digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') normal += s[i++], ++exp_digits;
    if (exp_digits == 0) return false;
  }
  return i == s.size();
}

// The power of ten of the first nonzero digit of a number valid_real made
// (0.05 gives -2, 1e-50 gives -50); 0 for a number without one.
long leading_power(const std::string& normal) {
  const size_t e = std::min(normal.find('e'), normal.size());
  const std::string_view mantissa = std::string_view(normal).substr(0, e);
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return 0;
  long power = first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
  if (e < normal.size()) {
    const char* from = normal.data() + e + 1;
    if (*from == '+') ++from;
    long exp = 0;
    if (std::from_chars(from, normal.data() + normal.size(), exp).ec != std::errc())
      exp = *from == '-' ? -100000 : 100000;  // beyond any range either way
    power += exp;
  }
  return power;
}

void assign(const Target& t, std::string_view token, const std::string& where) {
  auto bad = [&] { fatal("bad value '" + std::string(token) + "' in " + where); };
  if (t.kind() == Target::Kind::Real) {
    std::string normal;
    if (!valid_real(token, normal)) bad();
    float v = 0;
    auto res = std::from_chars(normal.data(), normal.data() + normal.size(), v);
    if (res.ec == std::errc::result_out_of_range && leading_power(normal) < 0) {
      v = 0;  // below the single range; a number above it stays refused
    } else if (res.ec != std::errc() || res.ptr != normal.data() + normal.size()) {
      bad();
    }
    *t.real() = v;
    return;
  }
  if (!valid_integer(token)) bad();
  std::string_view digits = token[0] == '+' ? token.substr(1) : token;
  long long v = 0;
  auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (res.ec != std::errc()) bad();
  if (t.kind() == Target::Kind::Int32) {
    if (v < INT32_MIN || v > INT32_MAX) bad();
    *t.int32() = static_cast<int32_t>(v);
  } else {
    if (v < INT16_MIN || v > INT16_MAX) bad();
    *t.int16() = static_cast<int16_t>(v);
  }
}

}  // namespace

void open(int unit, std::string_view name, Dir dir) {
  TrapsOff traps;
  std::string trimmed(name);
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
  close(unit);
  Unit u;
  u.path = platform::resolve_nocase({}, trimmed).string();
  std::string text;
  if (platform::ReadExchange(u.path, text) == platform::ReadFault::kNone) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);  // a UTF-8 byte-order mark
    u.lines = split_lines(text);
  } else if (dir == Dir::Read) {
    fatal("cannot read " + trimmed + ": no regular file of at most " + std::to_string(platform::kInputLimit) +
          " bytes");
  } else if (std::FILE* created = create_anew(u.path)) {
    std::fclose(created);
  } else {
    const int error = errno;
    write_fault("cannot create " + trimmed, error);
  }
  units()[unit] = std::move(u);
}

void close(int unit) {
  TrapsOff traps;
  auto it = units().find(unit);
  if (it == units().end()) return;
  std::FILE* out = it->second.out;
  const std::string path = it->second.path;
  units().erase(it);
  if (!out) return;
  int error = 0;
  if (std::fflush(out) != 0 || std::ferror(out)) error = errno;
  if (std::fclose(out) != 0 && !error) error = errno;
  if (error) write_fault("cannot write " + path, error);
}

void close_all() {
  std::exception_ptr first;
  while (!units().empty()) {
    try {
      close(units().begin()->first);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

namespace {

// A format parsed once for the life of the library; the libraries write a
// few dozen different formats, many of them once per node or member.
const std::vector<Node>& parsed(std::string_view format) {
  static std::map<std::string, std::vector<Node>, std::less<>> formats;
  auto it = formats.find(format);
  if (it == formats.end()) it = formats.emplace(std::string(format), FormatParser(format).parse()).first;
  return it->second;
}

// Formatting a finite number raises no trapped exception, so the traps are
// turned off only for a statement with a NaN or an infinity: switching them
// costs more than formatting a line.
bool all_finite(std::span<const Item> items) {
  for (const Item& item : items) {
    if (item.kind() == Item::Kind::Double && !std::isfinite(item.double_real())) return false;
    if (item.kind() != Item::Kind::Real) continue;
    uint32_t bits;
    const float v = item.real();
    std::memcpy(&bits, &v, sizeof bits);
    if ((bits & 0x7f800000u) == 0x7f800000u) return false;
  }
  return true;
}

// Appends the lines of one statement to `out`.
void render_into(std::string& out, std::string_view format, std::span<const Item> items) {
  std::optional<TrapsOff> traps;
  if (!all_finite(items)) traps.emplace();
  Renderer(items, out).run(parsed(format));
}

}  // namespace

std::string render(std::string_view format, std::span<const Item> items) {
  std::string out;
  render_into(out, format, items);
  return out;
}

std::string render(std::string_view format, std::initializer_list<Item> items) {
  return render(format, std::span<const Item>(items.begin(), items.size()));
}

void write(int unit, std::string_view format, std::span<const Item> items) {
  static std::string text;  // keeps its room from one statement to the next
  text.clear();
  render_into(text, format, items);
  Unit& u = unit_or_fail(unit);
  if (!u.out) {
    u.out = create_anew(u.path);
    if (!u.out) {
      const int error = errno;
      write_fault("cannot write " + u.path, error);
    }
  }
  if (std::fwrite(text.data(), 1, text.size(), u.out) != text.size()) {
    const int error = errno;
    write_fault("cannot write " + u.path, error);
  }
}

void discard(std::string_view name) {
  TrapsOff traps;
  const std::filesystem::path path = platform::resolve_nocase({}, name);
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
  // Made anew under the name it had, so that callers find the same file.
  if (std::FILE* f = create_anew(path)) {
    std::fclose(f);
    return;
  }
  const int error = errno;
  write_fault("cannot clear " + std::string(name), error);
}

void write(int unit, std::string_view format, std::initializer_list<Item> items) {
  write(unit, format, std::span<const Item>(items.begin(), items.size()));
}

void read(int unit, std::span<const Target> targets) {
  TrapsOff traps;
  Unit& u = unit_or_fail(unit);
  if (targets.empty()) {
    if (u.next_line >= u.lines.size()) fatal("end of file in " + u.path);
    ++u.next_line;
    return;
  }
  size_t filled = 0;
  while (filled < targets.size()) {
    if (u.next_line >= u.lines.size()) fatal("end of file in " + u.path);
    const std::string& line = u.lines[u.next_line++];
    size_t i = 0;
    bool after_comma = false;
    while (filled < targets.size()) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
      if (i >= line.size()) break;
      if (line[i] == '/') return;
      if (line[i] == ',') {
        if (after_comma) ++filled;  // ",," leaves a variable unchanged
        after_comma = true;
        ++i;
        continue;
      }
      size_t start = i;
      while (i < line.size() && !is_separator(line[i]) && line[i] != '/') ++i;
      assign(targets[filled++], std::string_view(line).substr(start, i - start), u.path);
      after_comma = false;
    }
  }
}

void read(int unit, std::initializer_list<Target> targets) {
  read(unit, std::span<const Target>(targets.begin(), targets.size()));
}

}  // namespace solver
