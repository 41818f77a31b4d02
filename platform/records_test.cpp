#include "records.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "runtime_error.h"

namespace platform {
namespace {

class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("records_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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

}  // namespace
}  // namespace platform
