// Numbered text-file units of the solver libraries: free-form reading and the
// formatted writing language (I, F, E, A, X, '...', /, repeat counts and
// groups). Lines end with CR LF. Names are matched in the current folder
// without regard to case.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace solver {

enum class Dir { Any, Read, Write };

// Connects a unit to a file in the current folder. A file is read only when
// it is a regular file (a link to one is fine) of at most
// platform::kInputLimit bytes, without blocking, and in a folder others may
// write not another user's (platform::ReadExchange); anything else under the
// name is a fatal input error for Dir::Read, and is replaced by an empty file
// otherwise, as a missing file is. The first write to a unit starts its file
// afresh. A file the library creates or writes is always made anew in the
// folder (platform::CreateAnew): whatever stands under its name, in any case
// of its letters, is deleted (not truncated) and the file created without
// following a link, so that nothing is written where a link points; a file
// that cannot be made so is a fatal input error. A file that cannot be made
// or written for want of room on the disk (or in the user's quota) abandons
// the call with status kNoSpace, one that passes the file-size limit set for
// the user with kFileTooLarge (write_fault).
void open(int unit, std::string_view name, Dir dir = Dir::Any);
// Clears a file an earlier call left (matched without regard to case), so
// that a call that fails leaves none of its results: the entry is deleted and
// a file made anew, empty, under the name it had; a missing file stays
// missing. An entry that CreateAnew cannot replace so is a fatal input error.
void discard(std::string_view name);
// Flushes and disconnects the unit; the file is kept. Closing a unit that is
// not open does nothing. A file that cannot be written out is a fault of the
// call (write_fault), the unit disconnected all the same.
void close(int unit);
// Closes every open unit (done by run_call on every way out); the first fault
// is raised once all are closed.
void close_all();

// A double-precision value for a write (DBLE of a real): its F and E fields
// show up to 17 significant digits where a real's show 7, so that E16.9 of
// a single reads back as that single.
struct Double {
  double value;
};

// One value of a write statement. Reals are single precision: a double is
// rounded to float when the item is made, unless it comes as a Double.
class Item {
 public:
  enum class Kind { Int, Real, Double, Text };
  Item(int v) : kind_(Kind::Int), i_(v) {}
  Item(short v) : kind_(Kind::Int), i_(v) {}
  Item(long v) : kind_(Kind::Int), i_(v) {}
  Item(float v) : kind_(Kind::Real), r_(v) {}
  Item(double v) : kind_(Kind::Real), r_(static_cast<float>(v)) {}
  Item(Double v) : kind_(Kind::Double), d_(v.value) {}
  Item(const char* v) : kind_(Kind::Text), s_(v) {}
  Item(std::string v) : kind_(Kind::Text), s_(std::move(v)) {}
  Item(std::string_view v) : kind_(Kind::Text), s_(v) {}
  Item(char v) : kind_(Kind::Text), s_(1, v) {}

  Kind kind() const { return kind_; }
  long integer() const { return i_; }
  float real() const { return r_; }
  double double_real() const { return d_; }
  const std::string& text() const { return s_; }

 private:
  Kind kind_;
  long i_ = 0;
  float r_ = 0;
  double d_ = 0;
  std::string s_;
};

// One formatted output statement: renders the items by the format text and
// writes the resulting lines. Values run out at the first value descriptor
// that finds none left; with values left at the end of the format, the format
// is taken again from its last top-level group on a new line.
void write(int unit, std::string_view format, std::span<const Item> items);
void write(int unit, std::string_view format, std::initializer_list<Item> items = {});

// The lines one write statement produces, each ended by CR LF.
std::string render(std::string_view format, std::span<const Item> items);
std::string render(std::string_view format, std::initializer_list<Item> items = {});

// One variable of a free-form read.
class Target {
 public:
  Target(float& v) : kind_(Kind::Real), f_(&v) {}
  Target(int32_t& v) : kind_(Kind::Int32), i32_(&v) {}
  Target(int16_t& v) : kind_(Kind::Int16), i16_(&v) {}
  enum class Kind { Real, Int32, Int16 };
  Kind kind() const { return kind_; }
  float* real() const { return f_; }
  int32_t* int32() const { return i32_; }
  int16_t* int16() const { return i16_; }

 private:
  Kind kind_;
  float* f_ = nullptr;
  int32_t* i32_ = nullptr;
  int16_t* i16_ = nullptr;
};

// One free-form read: starts on the next unread line, takes values separated
// by blanks, tabs, commas or line ends, goes on to further lines as needed,
// skips the rest of its last line. A slash ends the read early. End of file
// or a value that does not fit its variable is a fatal input error.
void read(int unit, std::span<const Target> targets);
void read(int unit, std::initializer_list<Target> targets);
template <class... T>
void read_values(int unit, T&... vars) {
  read(unit, {Target(vars)...});
}

}  // namespace solver
