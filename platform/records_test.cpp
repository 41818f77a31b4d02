#include "records.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "runtime_error.h"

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
  int ErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const RuntimeError& e) {
      return e.number();
    }
    return 0;
  }

  std::filesystem::path dir_;
};

TEST_F(RecordsTest, WritesCommaSeparatedLinesWithCrLf) {
  auto path = dir_ / "p.sd1";
  {
    RecordWriter out(path);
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
    RecordWriter out(path);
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

TEST_F(RecordsTest, FileNamesMatchWithoutCase) {
  WriteAll(dir_ / "kr91t.DAT", "  163945000.0000\r\n");
  RecordReader in(dir_ / "KR91T.dat");
  EXPECT_EQ(in.InputString(), "163945000.0000");
  {
    RecordWriter out(dir_ / "KR91T.DAT");
    out.Write(1);
    out.Close();
  }
  EXPECT_EQ(ReadAll(dir_ / "kr91t.DAT"), "1\r\n");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1) << "the existing file was rewritten, no second one made";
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
      {"folder missing", [&] { RecordWriter out(dir_ / "no" / "such.sd1"); }, 75},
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
         RecordWriter out(path);
         out.Write(4, 5);
         throw RuntimeError(6, "溢出");
       }},
      {"the disk takes no more (file size limit, in a child process)",
       [&] {
         const auto child = [&] {
           std::signal(SIGXFSZ, SIG_IGN);
           const rlimit limit{8192, 8192};
           setrlimit(RLIMIT_FSIZE, &limit);
           int number = 0;
           try {
             RecordWriter out(path);
             for (int i = 0; i < 10; ++i) out.Write(page);
             out.Close();
           } catch (const RuntimeError& e) {
             number = e.number();
           }
           std::exit(number);
         };
         EXPECT_EXIT(child(), ::testing::ExitedWithCode(57), "");
       }},
      {"Close is never reached",
       [&] {
         RecordWriter out(path);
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

TEST_F(RecordsTest, ASaveReplacesTheFileWholeAndKeepsItsPermissions) {
  const auto path = dir_ / "p.sd3";
  WriteAll(path, "a much longer old text than the new one\r\n");
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  {
    RecordWriter out(path);
    out.Write(1);
    EXPECT_EQ(ReadAll(path), "a much longer old text than the new one\r\n") << "untouched until Close";
    out.Close();
  }
  EXPECT_EQ(ReadAll(path), "1\r\n");
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_TRUE(OnlyFile(dir_, "p.sd3"));

  // Without Close the file is finished when the writer goes.
  { RecordWriter(path).Write(2); }
  EXPECT_EQ(ReadAll(path), "2\r\n");

  // A folder where the file should be is not replaced.
  std::filesystem::create_directory(dir_ / "d.sd1");
  EXPECT_EQ(ErrorOf([&] { RecordWriter out(dir_ / "d.sd1"); }), 75);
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
    RecordWriter out(saved);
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
  EXPECT_EQ(ErrorOf([&] { RecordWriter out(work / "loop.sd3"); }), 75);
}

}  // namespace
}  // namespace platform
