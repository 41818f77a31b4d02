#include "records.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "runtime_error.h"
#include "shared_folder_testing.h"
#include "size_limit_testing.h"
#include "small_disk_testing.h"

namespace platform {
namespace {

class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("records_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteAll(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  // A folder apart from the files written, holding the file "victim".
  std::filesystem::path Outside() {
    const auto outside = dir_ / "outside";
    std::filesystem::create_directories(outside);
    WriteAll(outside / "victim", "victim\r\n");
    return outside;
  }
  int ErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const RuntimeError& e) {
      return e.number();
    }
    return 0;
  }

  // What ReadBack gives for `written` is `back`, and what the reader takes
  // from a file the writer made of it.
  template <class T>
  void ExpectReadBack(T written, double back) {
    EXPECT_EQ(ReadBack(written), back);
    const auto path = dir_ / "back.dat";
    {
      auto out = RecordWriter::Save(path);
      out.Write(written);
      out.Close();
    }
    RecordReader in(path);
    EXPECT_EQ(in.InputDouble(), ReadBack(written)) << "as the reader reads the file";
  }

  std::filesystem::path dir_;
};

TEST_F(RecordsTest, WritesCommaSeparatedLinesWithCrLf) {
  auto path = dir_ / "p.sd1";
  {
    auto out = RecordWriter::Save(path);
    std::optional<double> empty, mu = 0.7;
    out.Write(mu, 0.05f, empty, 2.1e8, std::int16_t{3}, -1500.0, 1e-5f);
    out.Write(std::string("No. 20a"), true, 7);
    out.Close();
  }
  EXPECT_EQ(ReadAll(path), ".7,.05,,210000000,3,-1500,1E-05\r\n\"No. 20a\",#TRUE#,7\r\n");
}

TEST_F(RecordsTest, ReadsBackWhatWasWritten) {
  auto path = dir_ / "p.sd2";
  {
    auto out = RecordWriter::Save(path);
    std::optional<double> empty, mu = 0.7;
    out.Write(1.0f, mu, 0.05f, empty, 3.04e5, std::int16_t{-4}, std::string("a, b"), 1e-5f);
    out.Close();
  }
  RecordReader in(path);
  float a, c, h;
  std::optional<double> b, d;
  double e;
  std::int16_t f;
  std::string g;
  in.Input(a, b, c, d, e, f, g, h);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 0.7);
  EXPECT_EQ(c, 0.05f);
  EXPECT_FALSE(d.has_value());
  EXPECT_EQ(e, 3.04e5);
  EXPECT_EQ(f, -4);
  EXPECT_EQ(g, "a, b");
  EXPECT_EQ(h, 1e-5f);
  EXPECT_TRUE(in.Eof());
}

// A single comes back from a file with seven significant digits: ReadBack
// gives what the reader reads of what the writer wrote.
TEST_F(RecordsTest, ASingleReadsBackWithSevenDigits) {
  struct Case {
    float written;
    double back;
  };
  const Case cases[] = {
      {100.00001f, 100},         {0.10000001f, 0.1},      {0.0600000024f, 0.06},
      {300.0000305f, 300},       {3.0000003e8f, 3e8},     {1000.0001f, 1000},
      {1234.5676f, 1234.568},    {0.04f, 0.04},           {-1500, -1500},
      {1e-5f, 1e-5},             {3.4028235e38f, 3.402823e38}, {0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    ExpectReadBack(c.written, c.back);
  }
}

// A double comes back with fifteen significant digits: typed with sixteen or
// seventeen, it is another number once saved.
TEST_F(RecordsTest, ADoubleReadsBackWithFifteenDigits) {
  struct Case {
    double written;
    double back;
  };
  const Case cases[] = {
      {3000.0049999999997, 3000.005},
      {3.4028235677973362e38, 3.40282356779734e38},
      {3.4028235677973362e32, 3.40282356779734e32},
      {0.30000000000000004, 0.3},
      {1234.5678901234567, 1234.56789012346},
      {-40.000000000000007, -40},
      {999999999999999.9, 1e15},
      {1.0000000000000002e-40, 1e-40},
      {123456.789, 123456.789},
      {1.0 / 3, 0.333333333333333},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    ExpectReadBack(c.written, c.back);
  }
  // The largest double's text passes double range, as the reader finds.
  try {
    ReadBack(std::numeric_limits<double>::max());
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), 6);
  }
}

TEST_F(RecordsTest, CommasBlanksAndLineEndsAllSeparate) {
  const char* layouts[] = {
      "1,2,3\r\n4,5\r\n",
      "1 2 3 4 5",
      "1\r\n2\r\n3\r\n4\r\n5\r\n",
      "  1 , 2,3\n4,   5\n",
      "0.1e1,2.,3,+4,5E0\r\n\r\n",
  };
  for (const char* text : layouts) {
    WriteAll(dir_ / "l.dat", text);
    RecordReader in(dir_ / "l.dat");
    for (int want = 1; want <= 5; ++want) EXPECT_EQ(in.InputSingle(), want) << text;
    EXPECT_TRUE(in.Eof()) << text;
  }
}

TEST_F(RecordsTest, EmptyValuesReadAsZeroOrNothing) {
  WriteAll(dir_ / "e.dat", ",,5\r\n");
  RecordReader in(dir_ / "e.dat");
  EXPECT_FALSE(in.InputOptional().has_value());
  EXPECT_EQ(in.InputSingle(), 0.0f);
  EXPECT_EQ(in.InputOptional(), 5.0);
}

TEST_F(RecordsTest, StringItemsEndAtCommaOrLineEnd) {
  WriteAll(dir_ / "r.dat", "  163945000.0000  ,  x y \r\n  ******\r\n");
  RecordReader in(dir_ / "r.dat");
  EXPECT_EQ(in.InputString(), "163945000.0000");
  EXPECT_EQ(in.InputString(), "x y");
  EXPECT_EQ(in.InputString(), "******");
  EXPECT_TRUE(in.Eof());
}

TEST_F(RecordsTest, AByteOrderMarkIsSkippedAtTheStartOnly) {
  WriteAll(dir_ / "b.dat", "\xEF\xBB\xBF" "2.5,\"x\"\r\n");
  RecordReader in(dir_ / "b.dat");
  EXPECT_EQ(in.InputSingle(), 2.5f);
  EXPECT_EQ(in.InputString(), "x");
  EXPECT_TRUE(in.Eof());

  WriteAll(dir_ / "m.dat", "1,\xEF\xBB\xBF" "2\r\n");
  RecordReader mid(dir_ / "m.dat");
  EXPECT_EQ(mid.InputSingle(), 1.0f);
  EXPECT_THROW(mid.InputSingle(), RuntimeError);

  WriteAll(dir_ / "s.dat", "\xEF\xBB\xBF");
  EXPECT_TRUE(RecordReader(dir_ / "s.dat").Eof());
}

// A reader and an exchange writer match names without case; a save writes
// the name as typed and leaves a file under another case of it alone, since
// the save dialog asked about that name only.
TEST_F(RecordsTest, FileNamesMatchWithoutCase) {
  WriteAll(dir_ / "kr91t.DAT", "  163945000.0000\r\n");
  RecordReader in(dir_ / "KR91T.dat");
  EXPECT_EQ(in.InputString(), "163945000.0000");
  const auto files = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  for (const char* name : {"KR91T.DAT", "Kr91t.dat"}) {
    SCOPED_TRACE(name);
    RecordWriter::Save(dir_ / name).Write(1);
    EXPECT_EQ(ReadAll(dir_ / "kr91t.DAT"), "  163945000.0000\r\n");
    EXPECT_EQ(ReadAll(dir_ / name), "1\r\n");
  }
  EXPECT_EQ(files(), (std::vector<std::string>{"KR91T.DAT", "Kr91t.dat", "kr91t.DAT"}));

  RecordWriter::Save(dir_ / "kr91t.DAT").Write(2);
  EXPECT_EQ(ReadAll(dir_ / "kr91t.DAT"), "2\r\n");
  EXPECT_EQ(ReadAll(dir_ / "KR91T.DAT"), "1\r\n");

  RecordWriter::Exchange(dir_ / "kr91T.dat").Write(3);
  EXPECT_EQ(files().size(), 1u) << "an exchange file is made anew, alone under its name";
  EXPECT_EQ(RecordReader(dir_ / "KR91t.DAT").InputInteger(), 3);
}

TEST_F(RecordsTest, Failures) {
  WriteAll(dir_ / "short.dat", "1,2\r\n");
  WriteAll(dir_ / "bad.dat", "1,abc,3\r\n");
  WriteAll(dir_ / "big.dat", "40000\r\n");
  struct Case {
    const char* what;
    std::function<void()> run;
    int number;
  } cases[] = {
      {"missing file", [&] { RecordReader in(dir_ / "none.dat"); }, 53},
      {"past the end",
       [&] {
         RecordReader in(dir_ / "short.dat");
         in.InputSingle(), in.InputSingle(), in.InputSingle();
       },
       62},
      {"not a number",
       [&] {
         RecordReader in(dir_ / "bad.dat");
         in.InputSingle(), in.InputSingle();
       },
       13},
      {"too big for 16 bits",
       [&] {
         RecordReader in(dir_ / "big.dat");
         in.InputInteger();
       },
       6},
      {"folder missing", [&] { auto out = RecordWriter::Save(dir_ / "no" / "such.sd1"); }, 75},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.run), c.number) << c.what;
}

// Nothing but `name` in the folder: no temporary file left behind.
::testing::AssertionResult OnlyFile(const std::filesystem::path& dir, const std::string& name) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  if (names.size() == 1 && names[0] == name) return ::testing::AssertionSuccess();
  std::string all;
  for (const auto& n : names) all += " " + n;
  return ::testing::AssertionFailure() << "the folder holds" << all;
}

TEST_F(RecordsTest, AFailedSaveLeavesTheExistingFileWhole) {
  const std::string old_text = "1,2,3\r\n";
  const auto path = dir_ / "p.sd2";
  // A record as long as a page, so that a size limit is met in mid-file.
  const std::string page(4000, '7');
  struct Case {
    const char* what;
    std::function<void()> save;
  } cases[] = {
      {"the caller fails between records",
       [&] {
         auto out = RecordWriter::Save(path);
         out.Write(4, 5);
         throw RuntimeError(6, "溢出");
       }},
      {"the file passes the file-size limit (in a child process, set up as a program)",
       [&] {
         const std::string said = limit_testing::UnderFileSizeLimit(8192, [&] {
           try {
             auto out = RecordWriter::Save(path);
             for (int i = 0; i < 10; ++i) out.Write(page);
             out.Close();
           } catch (const RuntimeError& e) {
             return std::to_string(e.number());
           }
           return std::string("saved");
         });
         EXPECT_EQ(said, std::to_string(kFileTooLarge));
       }},
      {"Close is never reached",
       [&] {
         auto out = RecordWriter::Save(path);
         out.Write(page);
         throw std::runtime_error("stop");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(path, old_text);
    try {
      c.save();
    } catch (const std::exception&) {
    }
    EXPECT_EQ(ReadAll(path), old_text);
    EXPECT_TRUE(OnlyFile(dir_, "p.sd2"));
  }
}

// Writes `path`, as a save or as an exchange file, with one short record
// (`pages` 0) or `pages` records of a page: the number of the error raised
// and where it was met ("75 at open", "61 at write", "60 at close"), or
// "written".
std::string WrittenOrFault(const std::filesystem::path& path, bool save, int pages) {
  const std::string page(4000, '7');
  std::string met = "open";
  try {
    auto out = save ? RecordWriter::Save(path) : RecordWriter::Exchange(path);
    met = "write";
    if (pages == 0) out.Write(4, 5);
    for (int i = 0; i < pages; ++i) out.Write(page);
    met = "close";
    out.Close();
    return "written";
  } catch (const RuntimeError& e) {
    return std::to_string(e.number()) + " at " + met;
  }
}

// Nothing is left of a file that failed at `path`: the earlier saved file,
// of `earlier`, whole with no temporary beside it, or, with no earlier file
// (an exchange file), nothing in its folder.
::testing::AssertionResult NothingOfItLeft(const std::filesystem::path& path, const std::string& earlier) {
  if (earlier.empty()) {
    if (std::filesystem::is_empty(path.parent_path())) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the folder is not empty";
  }
  std::ifstream in(path, std::ios::binary);
  const std::string now{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (now != earlier) return ::testing::AssertionFailure() << "the earlier file holds " << now;
  return OnlyFile(path.parent_path(), path.filename().string());
}

// A full disk, a real one: the writer raises kDiskFull (61) whether the file
// cannot be made (no entry left for it), or written, or flushed at Close (no
// room left), and leaves nothing of it: no exchange file, and the old saved
// file whole with no temporary beside it.
TEST_F(RecordsTest, AFullDiskRaisesDiskFullAndLeavesNoPartOfTheFile) {
  const auto disk_dir = dir_ / "disk";
  const std::string old_text = "1,2,3\r\n", page(4000, '7');
  struct Case {
    const char* what;
    bool save;        // else an exchange file
    bool no_entry;    // the disk's entries used up, else its room
    int pages;        // records of a page written, else one short record
    const char* met;  // where the error is met: "open", "write" or "close"
  };
  const Case cases[] = {
      {"exchange, no entry left", false, true, 0, "open"},
      {"save, no entry left for the temporary", true, true, 0, "open"},
      {"exchange, no room, many records", false, false, 10, "write"},
      {"save, no room, many records", true, false, 10, "write"},
      {"exchange, no room, a short record left for Close", false, false, 0, "close"},
      {"save, no room, a short record left for Close", true, false, 0, "close"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    disk_testing::SmallDisk disk(disk_dir, 16 * disk_testing::kPage, ::geteuid(), 0755, 16);
    if (!disk.mounted()) GTEST_SKIP() << "a disk of its own needs root";
    const auto path = disk_dir / "p.sd2";
    if (c.save) WriteAll(path, old_text);
    ASSERT_TRUE(c.no_entry ? disk.FillEntries() : disk.Fill());
    EXPECT_EQ(WrittenOrFault(path, c.save, c.pages), std::to_string(kDiskFull) + " at " + c.met);
    disk.Free();
    EXPECT_TRUE(NothingOfItLeft(path, c.save ? old_text : ""));
  }
}

// A write past the file-size limit set for the user (ulimit -f), in a
// process set up as a program: the writer raises kFileTooLarge (60) whether
// the limit is met as a record is written or as the file is flushed at
// Close, and leaves nothing of the file: no exchange file, and the old saved
// file whole with no temporary beside it.
TEST_F(RecordsTest, AWritePastTheFileSizeLimitRaisesFileTooLargeAndLeavesNoPartOfTheFile) {
  const std::string old_text = "1,2,3\r\n";
  const struct {
    const char* what;
    bool save;  // else an exchange file
    int pages;  // records of a page written (met as written), else one short record (met at Close)
    const char* met;
  } cases[] = {
      {"save, met at close", true, 0, "close"},
      {"save, met as written", true, 10, "write"},
      {"exchange, met at close", false, 0, "close"},
      {"exchange, met as written", false, 10, "write"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto path = dir_ / "p.sd2";
    if (c.save) WriteAll(path, old_text);
    EXPECT_EQ(limit_testing::UnderFileSizeLimit(4, [&] { return WrittenOrFault(path, c.save, c.pages); }),
              std::to_string(kFileTooLarge) + " at " + c.met);
    EXPECT_TRUE(NothingOfItLeft(path, c.save ? old_text : ""));
    std::filesystem::remove(path);
  }
}

TEST_F(RecordsTest, ASaveReplacesTheFileWholeAndKeepsItsPermissions) {
  const auto path = dir_ / "p.sd3";
  WriteAll(path, "a much longer old text than the new one\r\n");
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  {
    auto out = RecordWriter::Save(path);
    out.Write(1);
    EXPECT_EQ(ReadAll(path), "a much longer old text than the new one\r\n") << "untouched until Close";
    out.Close();
  }
  EXPECT_EQ(ReadAll(path), "1\r\n");
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_TRUE(OnlyFile(dir_, "p.sd3"));

  // Read, write and execute bits only: no set-user-id, set-group-id or sticky bit.
  const struct {
    mode_t before, after;
  } modes[] = {{06777, 0777}, {04755, 0755}, {02640, 0640}, {01644, 0644}, {0600, 0600}};
  for (const auto& m : modes) {
    ASSERT_EQ(::chmod(path.c_str(), m.before), 0);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    ASSERT_EQ(st.st_mode & 07777, m.before) << "the file system keeps the bits";
    RecordWriter::Save(path).Write(3);
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, m.after) << std::oct << m.before;
  }
  EXPECT_EQ(ReadAll(path), "3\r\n");

  // Without Close the file is finished when the writer goes.
  { RecordWriter::Save(path).Write(2); }
  EXPECT_EQ(ReadAll(path), "2\r\n");

  // A folder where the file should be is not replaced.
  std::filesystem::create_directory(dir_ / "d.sd1");
  EXPECT_EQ(ErrorOf([&] { auto out = RecordWriter::Save(dir_ / "d.sd1"); }), 75);
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "d.sd1"));
}

// Saving over a link writes the file it leads to, whole, and keeps the link:
// a chain of links, a relative link, a link to a file not yet made.
TEST_F(RecordsTest, ASaveOverALinkWritesItsTargetAndKeepsTheLink) {
  namespace fs = std::filesystem;
  const fs::path course = dir_ / "course", work = dir_ / "work";
  fs::create_directories(course);
  fs::create_directories(work / "sub");
  struct Case {
    const char* what;
    std::vector<std::pair<fs::path, fs::path>> links;  // name, what it holds
    fs::path target;
  };
  const Case cases[] = {
      {"an absolute link", {{work / "a.sd3", course / "a.sd3"}}, course / "a.sd3"},
      {"a relative link", {{work / "b.sd3", "../course/b.sd3"}}, course / "b.sd3"},
      {"a chain of links",
       {{work / "c.sd3", "sub/c1.sd3"}, {work / "sub" / "c1.sd3", "../../course/c.sd3"}},
       course / "c.sd3"},
      {"a link to a file not yet made", {{work / "d.sd3", course / "d.sd3"}}, course / "d.sd3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) != "a link to a file not yet made") WriteAll(c.target, "old problem\r\n");
    for (const auto& [name, to] : c.links) fs::create_symlink(to, name);
    const fs::path saved = c.links.front().first;
    auto out = RecordWriter::Save(saved);
    out.Write(1, 2.5);
    out.Close();
    EXPECT_EQ(ReadAll(c.target), "1,2.5\r\n");
    for (const auto& [name, to] : c.links) {
      ASSERT_TRUE(fs::is_symlink(name)) << name;
      EXPECT_EQ(fs::read_symlink(name), to);
    }
  }
  // Nothing else left beside the links or the targets.
  EXPECT_EQ(std::distance(fs::directory_iterator(course), fs::directory_iterator()), 4);
  EXPECT_EQ(std::distance(fs::directory_iterator(work), fs::directory_iterator()), 5);
  EXPECT_EQ(std::distance(fs::directory_iterator(work / "sub"), fs::directory_iterator()), 1);

  // A link that leads to itself is no file.
  fs::create_symlink("loop.sd3", work / "loop.sd3");
  EXPECT_EQ(ErrorOf([&] { auto out = RecordWriter::Save(work / "loop.sd3"); }), 75);
}

// The two ways of writing over a link planted under the name: a save writes
// the file it leads to and keeps the link; an exchange file replaces the link
// with a file in the folder and never writes where it points.
TEST_F(RecordsTest, AnExchangeFileNeverFollowsALinkWhereASaveDoes) {
  namespace fs = std::filesystem;
  const fs::path outside = Outside();
  fs::create_symlink(outside / "victim", dir_ / "saved.sd3");
  fs::create_symlink(outside / "victim", dir_ / "KR403.DAT");
  fs::create_symlink(outside / "none", dir_ / "dangling.dat");
  {
    auto out = RecordWriter::Exchange(dir_ / "kr403.dat");
    out.Write(1, 2);
    out.Close();
    auto dangling = RecordWriter::Exchange(dir_ / "dangling.dat");
    dangling.Write(3);
  }
  EXPECT_EQ(ReadAll(outside / "victim"), "victim\r\n");
  EXPECT_FALSE(fs::exists(outside / "none"));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "KR403.DAT"))) << "made under the name as it stood";
  EXPECT_EQ(ReadAll(dir_ / "KR403.DAT"), "1,2\r\n");
  EXPECT_EQ(ReadAll(dir_ / "dangling.dat"), "3\r\n");

  {
    auto out = RecordWriter::Save(dir_ / "saved.sd3");
    out.Write(4);
  }
  EXPECT_EQ(ReadAll(outside / "victim"), "4\r\n");
  EXPECT_TRUE(fs::is_symlink(dir_ / "saved.sd3"));

  // A failed exchange file leaves nothing under its name.
  try {
    auto out = RecordWriter::Exchange(dir_ / "failed.dat");
    out.Write(5);
    throw RuntimeError(6, "溢出");
  } catch (const RuntimeError&) {
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "failed.dat")));
  fs::create_directory(dir_ / "folder.dat");
  EXPECT_EQ(ErrorOf([&] { auto out = RecordWriter::Exchange(dir_ / "folder.dat"); }), 75);
}

// Entries planted where a save's temporary could go (links to a file outside,
// FIFOs, under the names the process id gave once and under names of the
// current pattern): the save takes another name, or fails at once when every
// name it tries is taken; nothing outside is written and the old file stays.
TEST_F(RecordsTest, ASavesTemporaryCannotBePlanted) {
  namespace fs = std::filesystem;
  const fs::path outside = Outside();
  const fs::path path = dir_ / "prob.sdt";
  WriteAll(path, "old\r\n");
  for (int pid = ::getpid(); pid < ::getpid() + 20; ++pid) {
    fs::create_symlink(outside / "victim", dir_ / (".prob.sdt.tmp" + std::to_string(pid)));
    ::mkfifo((dir_ / (".prob.sdt.tmp" + std::to_string(pid + 20))).c_str(), 0666);
  }
  const auto victim_untouched = [&] {
    EXPECT_EQ(ReadAll(outside / "victim"), "victim\r\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << "the planted link was not moved over the file";
  };
  {
    auto out = RecordWriter::Save(path);
    out.Write(1);
  }
  EXPECT_EQ(ReadAll(path), "1\r\n");
  victim_untouched();

  // The names the save would take next, planted: a link, then a FIFO.
  std::vector<std::string> suffixes = {"A", "B", "C"};
  size_t next = 0;
  SetTempSuffixSourceForTesting([&] { return suffixes[std::min(next++, suffixes.size() - 1)]; });
  fs::create_symlink(outside / "victim", dir_ / ".prob.sdt.tmpA");
  ::mkfifo((dir_ / ".prob.sdt.tmpB").c_str(), 0666);
  {
    auto out = RecordWriter::Save(path);
    out.Write(2);
  }
  EXPECT_EQ(ReadAll(path), "2\r\n");
  victim_untouched();
  EXPECT_FALSE(fs::exists(dir_ / ".prob.sdt.tmpC"));

  // Every name taken: refused, the file as it was.
  suffixes = {"A"};
  next = 0;
  EXPECT_EQ(ErrorOf([&] { auto out = RecordWriter::Save(path); }), 75);
  SetTempSuffixSourceForTesting(nullptr);
  EXPECT_EQ(ReadAll(path), "2\r\n");
  victim_untouched();
  EXPECT_TRUE(fs::is_fifo(dir_ / ".prob.sdt.tmpB"));
}

TEST_F(RecordsTest, ANewSavedFileHasTheUsualPermissions) {
  const mode_t mask = ::umask(022);
  {
    auto out = RecordWriter::Save(dir_ / "new.sd1");
    out.Write(1);
  }
  ::umask(mask);
  namespace fs = std::filesystem;
  EXPECT_EQ(fs::status(dir_ / "new.sd1").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// What is no regular file, or is too large, is refused at once: a FIFO
// without a writer would block, a gigabyte would take seconds to read.
TEST_F(RecordsTest, OpeningAFifoOrAHugeFileIsRefusedAtOnce) {
  namespace fs = std::filesystem;
  ::mkfifo((dir_ / "fifo.sd1").c_str(), 0666);
  fs::create_symlink("/dev/zero", dir_ / "zero.sd1");
  { std::ofstream(dir_ / "huge.sd1"); }
  fs::resize_file(dir_ / "huge.sd1", std::uintmax_t{1} << 30);
  EXPECT_EQ(ErrorOf([&] { RecordReader in(dir_ / "fifo.sd1"); }), 53);
  EXPECT_EQ(ErrorOf([&] { RecordReader in(dir_ / "zero.sd1"); }), 53);
  EXPECT_EQ(ErrorOf([&] { RecordReader in(dir_ / "huge.sd1"); }), 75);
}

// A link under another case of a name that does not stand is no file the
// user chose: the save makes the name as typed and the link's target stays.
// Under the name as typed the link is followed.
TEST_F(RecordsTest, ASaveFollowsNoLinkUnderAnotherCaseOfANewName) {
  namespace fs = std::filesystem;
  const fs::path outside = Outside();
  WriteAll(outside / "notes.txt", "notes\r\n");
  fs::create_symlink(outside / "notes.txt", dir_ / "ANSWER.SD3");
  RecordWriter::Save(dir_ / "answer.sd3").Write(1);
  EXPECT_EQ(ReadAll(outside / "notes.txt"), "notes\r\n");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "answer.sd3")));
  EXPECT_EQ(ReadAll(dir_ / "answer.sd3"), "1\r\n");
  EXPECT_TRUE(fs::is_symlink(dir_ / "ANSWER.SD3"));

  RecordWriter::Save(dir_ / "ANSWER.SD3").Write(2);
  EXPECT_EQ(ReadAll(outside / "notes.txt"), "2\r\n");
  EXPECT_EQ(ReadAll(dir_ / "answer.sd3"), "1\r\n");
}

// The kernel's rule for links in sticky folders everyone may write, whatever
// the kernel is set to: a save follows there only a link that belongs to the
// user or to the folder's owner, every link of a chain; another link refuses
// the save and its target stays. Elsewhere every link is followed.
TEST_F(RecordsTest, ASaveFollowsALinkInAStickyFolderOnlyWhereTheKernelWould) {
  if (!shared_testing::Root()) GTEST_SKIP() << "acting as two users needs root";
  namespace fs = std::filesystem;
  using shared_testing::kOther;
  using shared_testing::kUser;
  const fs::path mine = dir_ / "mine", shared = dir_ / "shared";
  fs::create_directories(mine);
  ASSERT_EQ(::chown(mine.c_str(), kUser, kUser), 0);
  struct Case {
    const char* what;
    mode_t folder_mode;
    gid_t folder_group;
    std::vector<uid_t> makers;  // of the links of a chain, the first under the name saved
    bool followed;
  };
  const Case cases[] = {
      {"the user's own link", 01777, 0, {kUser}, true},
      {"the folder owner's link", 01777, 0, {0}, true},
      {"another user's link", 01777, 0, {kOther}, false},
      {"the user's link to another user's link", 01777, 0, {kUser, kOther}, false},
      {"another user's link, in a folder without the sticky bit", 0777, 0, {kOther}, true},
      {"another user's link, in a sticky folder only its group may write", 01775, kOther, {kOther}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(shared);
    ASSERT_EQ(::chown(shared.c_str(), 0, c.folder_group), 0);
    shared_testing::SetMode(shared, c.folder_mode);
    {
      shared_testing::ActingAs user(kUser);
      WriteAll(mine / "notes.txt", "notes\r\n");
    }
    for (size_t i = 0; i < c.makers.size(); ++i) {
      const fs::path name = shared / ("link" + std::to_string(i) + ".sd3");
      const fs::path to = i + 1 < c.makers.size() ? shared / ("link" + std::to_string(i + 1) + ".sd3") : mine / "notes.txt";
      const auto link = [&] { return ::symlink(to.c_str(), name.c_str()) == 0; };
      ASSERT_TRUE(c.makers[i] == 0 ? link() : shared_testing::InChildAs(c.makers[i], link));
    }
    int error;
    {
      shared_testing::ActingAs user(kUser);
      error = ErrorOf([&] { RecordWriter::Save(shared / "link0.sd3").Write(1); });
    }
    EXPECT_EQ(error, c.followed ? 0 : 75);
    EXPECT_EQ(ReadAll(mine / "notes.txt"), c.followed ? "1\r\n" : "notes\r\n");
    EXPECT_TRUE(fs::is_symlink(shared / "link0.sd3"));
    EXPECT_TRUE(OnlyFile(mine, "notes.txt"));
    fs::remove_all(shared);
  }
}

// Any name a folder takes can be saved and opened again: the temporary's name
// stays within 255 bytes, the target's name cut short where it must be, at
// the start of a character.
TEST_F(RecordsTest, ANameOf255BytesSavesAndOpensAgain) {
  std::string chinese;
  for (int i = 0; i < 83; ++i) chinese += "\xE5\x8A\x9B";  // 力
  const std::string names[] = {
      std::string(251, 'p') + ".sd3",
      "ab" + chinese + ".sd3",
      "a" + chinese + ".sd3",
      std::string(242, 'p') + ".sd3",
  };
  std::vector<std::string> temporaries;
  SetTempSuffixSourceForTesting([&] { return "ABCDEFGH"; });
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    ASSERT_LE(name.size(), 255u);
    const auto path = dir_ / name;
    {
      auto out = RecordWriter::Save(path);
      for (const auto& e : std::filesystem::directory_iterator(dir_)) temporaries.push_back(e.path().filename());
      out.Write(static_cast<int>(name.size()), 2.5);
      out.Close();
    }
    RecordReader in(path);
    EXPECT_EQ(in.InputLong(), static_cast<std::int32_t>(name.size()));
    EXPECT_EQ(in.InputDouble(), 2.5);
    EXPECT_TRUE(OnlyFile(dir_, name));
    std::filesystem::remove(path);
  }
  SetTempSuffixSourceForTesting(nullptr);
  for (const std::string& t : temporaries) {
    EXPECT_LE(t.size(), 255u) << t;
    EXPECT_TRUE(t.ends_with(".tmpABCDEFGH")) << t;
  }
  EXPECT_EQ(temporaries.size(), std::size(names));
  EXPECT_EQ(temporaries[1], "." + std::string("ab") + chinese.substr(0, 240) + ".tmpABCDEFGH");
  EXPECT_EQ(temporaries[2], "." + std::string("a") + chinese.substr(0, 240) + ".tmpABCDEFGH");
}

}  // namespace
}  // namespace platform
