// Sequential text files of comma-separated records, as the problem files and
// the solver input files are written and read: one record per line, values
// separated by commas without blanks, CR LF at the end of each line; numbers
// in their plain text, strings in double quotes, an empty optional number as
// nothing. The reader takes commas, blanks and line ends alike as separators.
// A file read, or an exchange file written, is matched without regard to
// case: an existing "KR91T.DAT" is the file "kr91t.dat". A save writes the
// name as typed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A file of records written whole or not at all, in one of two ways, which
// the caller names:
// - Save: a file the user names (a saved problem). The records go to a
//   temporary file beside it, created new under a name nobody can foresee
//   (".name.tmp" and random letters, the name cut short to fit the folder)
//   and never through a link; Close renames it over the file. A link (or a
//   chain of them) under the name as typed stays: the file it leads to is the
//   one written, its temporary beside it; in a sticky folder everyone may
//   write, only a link of the user's or of the folder owner's is followed
//   (platform::Guard::kLink), any other fails to open. The name is taken as
//   typed, its case too: a file under another case of it is another file,
//   which the save leaves alone (the dialog asked about this name only). A
//   file with a second name (a hard link) is replaced under this name only. The new file keeps the read, write and execute bits of the one
//   it replaces, no set-id or sticky bit.
// - Exchange: a file the program makes for itself (a solver's input). It is
//   made anew in its folder (CreateAnew): whatever stands under the name, in
//   any case of its letters, is removed first, and nothing is written where a
//   link points. Where an entry stands that cannot be removed and must not be
//   written over, the file fails to open.
// A failed write (an error while writing or closing, an exception thrown by
// the caller between records) removes what was written and leaves an existing
// saved file as it was. Failure to open raises RuntimeError 75 (also for a
// file that exists but cannot be written); a failed write or close raises 57,
// a failed rename 75; no room on the disk or in the user's quota, when the
// file is made, written or closed, raises kDiskFull (61), and a write past
// the file-size limit set for the user kFileTooLarge (60). Going out of
// scope without Close finishes the file as Close does (errors unreported)
// unless an exception is on its way, which drops it.
class RecordWriter {
 public:
  static RecordWriter Save(const std::filesystem::path& path) { return RecordWriter(path, Kind::kSave); }
  static RecordWriter Exchange(const std::filesystem::path& path) { return RecordWriter(path, Kind::kExchange); }
  ~RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  // One record of the given values.
  template <class... T>
  void Write(const T&... values) {
    std::string line;
    bool first = true;
    ((Append(line, first, values)), ...);
    PutLine(line);
  }

  // One record of values already in their text.
  void WriteFields(const std::vector<std::string>& fields);

  void Close();

 private:
  enum class Kind { kSave, kExchange };
  RecordWriter(const std::filesystem::path& path, Kind kind);

  static void Append(std::string& line, bool& first, float v) { Sep(line, first) += Text(v); }
  static void Append(std::string& line, bool& first, double v) { Sep(line, first) += Text(v); }
  static void Append(std::string& line, bool& first, int v) { Sep(line, first) += Text(v); }
  static void Append(std::string& line, bool& first, std::int16_t v) { Sep(line, first) += Text(int{v}); }
  static void Append(std::string& line, bool& first, bool v) { Sep(line, first) += v ? "#TRUE#" : "#FALSE#"; }
  static void Append(std::string& line, bool& first, const std::optional<double>& v) {
    Sep(line, first) += v ? Text(*v) : std::string();
  }
  static void Append(std::string& line, bool& first, const std::string& v) { Sep(line, first) += "\"" + v + "\""; }
  static void Append(std::string& line, bool& first, const char* v) { Append(line, first, std::string(v)); }
  static std::string& Sep(std::string& line, bool& first);
  // The number texts; ReadBack reads a single's text as the reader does.
  static std::string Text(float v);
  static std::string Text(double v);
  static std::string Text(int v);
  void PutLine(const std::string& line);
  friend double ReadBack(float written);
  friend double ReadBack(double written);

  // Closes and removes what was written.
  void Discard();

  std::FILE* out_ = nullptr;
  std::filesystem::path path_;  // the file the records end in
  std::filesystem::path temp_;  // a save's temporary; empty for an exchange file
  int exceptions_ = 0;          // in flight when the writer was made
};

// Tests only: the source of the random part of a save's temporary name; an
// empty function restores the random one.
void SetTempSuffixSourceForTesting(std::function<std::string()> next);

// A file opened for reading; a UTF-8 byte-order mark at its very start is
// skipped. A missing file raises RuntimeError 53, an
// unreadable one 75. Reading past the end raises RuntimeError 62; a value
// that is not a number where a number is read raises 13; a number too large
// for its target raises 6.
class RecordReader {
 public:
  explicit RecordReader(const std::filesystem::path& path) : RecordReader(path, false) {}
  // A file a solver made for the program (a solver's results), taken in by
  // platform::ReadExchange: another user's entry in a shared folder raises 75.
  static RecordReader Exchange(const std::filesystem::path& path) { return RecordReader(path, true); }

  // True when nothing but blanks and line ends is left.
  bool Eof() const;
  // What is left to read, as the file holds it (a whole report taken in).
  std::string_view Rest() const { return std::string_view(data_).substr(pos_); }

  float InputSingle();
  double InputDouble();
  std::int16_t InputInteger();
  std::int32_t InputLong();
  // An empty value reads as nothing.
  std::optional<double> InputOptional();
  // A quoted string, or the text up to the next comma or line end.
  std::string InputString();

  void Input(float& v) { v = InputSingle(); }
  void Input(double& v) { v = InputDouble(); }
  void Input(std::int16_t& v) { v = InputInteger(); }
  void Input(std::int32_t& v) { v = InputLong(); }
  void Input(std::optional<double>& v) { v = InputOptional(); }
  void Input(std::string& v) { v = InputString(); }
  template <class A, class B, class... Rest>
  void Input(A& a, B& b, Rest&... rest) {
    Input(a);
    Input(b, rest...);
  }

  void Close() {}

 private:
  RecordReader(const std::filesystem::path& path, bool exchange);

  // The next item: its text, and whether it was empty.
  std::string NextItem(bool number, bool& empty);
  std::optional<double> NextNumber();

  std::string data_;
  size_t pos_ = 0;
};

// The number a record file gives back for a single written to it: the text
// RecordWriter writes, read as RecordReader reads a number (InputDouble;
// InputSingle rounds it to single). Seven significant digits survive:
// 100.00001 comes back as 100.
double ReadBack(float written);
// The same for a double: fifteen significant digits survive, so
// 3000.0049999999997 comes back as 3000.005. A value whose text passes double
// range (near the largest double) raises RuntimeError 6, as the reader would.
double ReadBack(double written);

}  // namespace platform
