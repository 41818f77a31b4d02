#include "textfile.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "frame.h"
#include "platform/filecase.h"

namespace solver {
namespace {

// The text layer runs with the traps off: its own arithmetic never faults a call.
class TrapsOff {
 public:
  TrapsOff() {
    fegetenv(&env_);
    fedisableexcept(FE_ALL_EXCEPT);
  }
  ~TrapsOff() { fesetenv(&env_); }

 private:
  fenv_t env_;
};

// ---------------------------------------------------------------- units

struct Unit {
  std::string path;
  std::vector<std::string> lines;  // contents as read at open
  size_t next_line = 0;
  std::FILE* out = nullptr;  // opened (truncating) at the first write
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

// value = 0.d1d2d3... x 10^exp; digits without leading or trailing zeros,
// empty for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exp = 0;
};

Decimal exact_decimal(double v) {
  Decimal d;
  d.negative = std::signbit(v);
  if (v == 0) return d;
  char buf[200];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 160);
  std::string s(buf, res.ptr);
  size_t e = s.find('e');
  std::string mant = s.substr(0, e);
  int exp10 = std::stoi(s.substr(e + 1));
  for (char c : mant)
    if (c != '.') d.digits += c;
  d.exp = exp10 + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps n significant digits, a dropped part of half or more rounding up in magnitude.
Decimal round_digits(Decimal d, int n) {
  if (static_cast<int>(d.digits.size()) <= n) return d;
  if (n < 0) {
    d.digits.clear();
    return d;
  }
  bool up = d.digits[n] >= '5';
  d.digits.resize(n);
  if (up) {
    int i = n - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      if (d.digits.empty()) d.digits = "1";
      ++d.exp;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps the digits down to 10^-decimals.
Decimal round_decimals(Decimal d, int decimals) {
  if (d.digits.empty()) return d;
  int keep = d.exp + decimals;
  if (keep < 0) {
    d.digits.clear();
    return d;
  }
  if (keep == 0) {
    // Only the rounding of the first digit can leave something.
    bool up = d.digits[0] >= '5';
    d.digits = up ? "1" : "";
    d.exp = up ? d.exp + 1 : d.exp;
    return d;
  }
  return round_digits(d, keep);
}

char digit_at(const Decimal& d, int k) {  // k-th significant digit, 0-based
  return k >= 0 && k < static_cast<int>(d.digits.size()) ? d.digits[k] : '0';
}

std::string stars(int w) { return std::string(w, '*'); }

std::string pad_left(const std::string& s, int w) {
  if (static_cast<int>(s.size()) > w) return stars(w);
  return std::string(w - s.size(), ' ') + s;
}

std::string format_integer(long v, int w) { return pad_left(std::to_string(v), w); }

// A NaN or an infinity fills its field right-aligned: "NaN"; "Infinity" (or
// "Inf" in a field under 8 characters); "-Infinity" (or "-Inf" under 9).
std::string format_not_finite(float value, int w) {
  if (std::isnan(value)) return pad_left("NaN", w);
  const char* sign = value < 0 ? "-" : "";
  std::string full = std::string(sign) + "Infinity";
  if (static_cast<int>(full.size()) <= w) return pad_left(full, w);
  return pad_left(std::string(sign) + "Inf", w);
}

std::string format_fixed(float value, int w, int decimals) {
  if (!std::isfinite(value)) return format_not_finite(value, w);
  Decimal d = round_decimals(round_digits(exact_decimal(value), 7), decimals);
  std::string integer;
  for (int k = 0; k < d.exp; ++k) integer += digit_at(d, k);
  std::string fraction;
  for (int k = 0; k < decimals; ++k) fraction += digit_at(d, d.exp + k);
  std::string text;
  if (d.negative && !d.digits.empty()) text += '-';
  if (integer.empty() && fraction.empty()) integer = "0";
  text += integer + "." + fraction;
  return pad_left(text, w);
}

std::string format_exponent(float value, int w, int decimals) {
  if (!std::isfinite(value)) return format_not_finite(value, w);
  Decimal d = round_digits(round_digits(exact_decimal(value), 7), decimals);
  std::string text;
  if (d.negative && !d.digits.empty()) text += '-';
  text += '.';
  for (int k = 0; k < decimals; ++k) text += digit_at(d, k);
  int e = d.digits.empty() ? 0 : d.exp;
  char sign = e < 0 ? '-' : '+';
  int mag = e < 0 ? -e : e;
  std::string digits = std::to_string(mag);
  if (mag <= 99) {
    if (digits.size() < 2) digits = "0" + digits;
    text += std::string("E") + sign + digits;
  } else {
    text += sign + digits;
  }
  return pad_left(text, w);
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
  explicit Renderer(std::span<const Item> items) : items_(items) {}

  std::string run(const std::vector<Node>& format) {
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
    return out_;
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
          line_ += n.literal;
          break;
        case Node::Skip:
          line_ += std::string(n.w, ' ');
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
        line_ += format_integer(item.integer(), n.w);
        break;
      case Node::Fixed:
      case Node::Exp: {
        if (item.kind() == Item::Kind::Text) throw std::logic_error("F/E descriptor needs a number");
        float v = item.kind() == Item::Kind::Real ? item.real() : static_cast<float>(item.integer());
        line_ += n.type == Node::Fixed ? format_fixed(v, n.w, n.d) : format_exponent(v, n.w, n.d);
        break;
      }
      default:
        if (item.kind() != Item::Kind::Text) throw std::logic_error("A descriptor needs text");
        line_ += format_text(item.text(), n.w);
    }
  }

  void end_line() {
    out_ += line_;
    out_ += "\r\n";
    line_.clear();
  }

  std::span<const Item> items_;
  size_t next_ = 0;
  bool done_ = false;
  std::string line_, out_;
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
  if (std::FILE* f = std::fopen(u.path.c_str(), "rb")) {
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);  // a UTF-8 byte-order mark
    u.lines = split_lines(text);
  } else if (dir == Dir::Read) {
    fatal("cannot open " + trimmed + " for reading");
  } else if (std::FILE* created = std::fopen(u.path.c_str(), "ab")) {
    std::fclose(created);
  } else {
    fatal("cannot create " + trimmed);
  }
  units()[unit] = std::move(u);
}

void close(int unit) {
  TrapsOff traps;
  auto it = units().find(unit);
  if (it == units().end()) return;
  if (it->second.out) std::fclose(it->second.out);
  units().erase(it);
}

void close_all() {
  while (!units().empty()) close(units().begin()->first);
}

std::string render(std::string_view format, std::span<const Item> items) {
  TrapsOff traps;
  return Renderer(items).run(FormatParser(format).parse());
}

std::string render(std::string_view format, std::initializer_list<Item> items) {
  return render(format, std::span<const Item>(items.begin(), items.size()));
}

void write(int unit, std::string_view format, std::span<const Item> items) {
  std::string text = render(format, items);
  TrapsOff traps;
  Unit& u = unit_or_fail(unit);
  if (!u.out) {
    u.out = std::fopen(u.path.c_str(), "wb");
    if (!u.out) fatal("cannot write " + u.path);
  }
  std::fwrite(text.data(), 1, text.size(), u.out);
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
