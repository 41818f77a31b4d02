#include "file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = fs::temp_directory_path() / ("file_io_test_" + test + "_" + std::to_string(::getpid()));
    outside_ = dir_.string() + "_outside";
    fs::remove_all(dir_);
    fs::remove_all(outside_);
    fs::create_directories(dir_);
    fs::create_directories(outside_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    fs::remove_all(outside_);
  }
  static std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void WriteAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  // The names of a folder's entries, sorted, each with its size.
  static std::string Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
      names.push_back(e.path().filename().string() + ":" +
                      std::to_string(fs::is_regular_file(e.symlink_status()) ? e.file_size() : 0));
    std::sort(names.begin(), names.end());
    std::string s;
    for (const auto& n : names) s += n + " ";
    return s;
  }

  fs::path dir_, outside_;
};

// Writes `text` to a file made anew under `name` in the test folder.
bool MakeAnew(const fs::path& path, const std::string& text) {
  const int fd = CreateAnew(path);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return written;
}

// Whatever stands under the name, in any case of its letters, goes; the file
// is made in the folder, and nothing outside is made or written.
TEST_F(FileIoTest, AFileIsMadeAnewInItsFolderWhateverStandsUnderItsName) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& dir, const fs::path& outside)> plant;
  };
  const Case cases[] = {
      {"nothing", [](const fs::path&, const fs::path&) {}},
      {"an old file", [](const fs::path& d, const fs::path&) { WriteAll(d / "kr403.dat", "old\r\n"); }},
      {"a dangling link", [](const fs::path& d, const fs::path& o) { fs::create_symlink(o / "victim", d / "kr403.dat"); }},
      {"a link to a file outside",
       [](const fs::path& d, const fs::path& o) {
         WriteAll(o / "victim", "victim\r\n");
         fs::create_symlink(o / "victim", d / "kr403.dat");
       }},
      {"a link to a problem file beside it",
       [](const fs::path& d, const fs::path&) {
         WriteAll(d / "course.sd3", "problem\r\n");
         fs::create_symlink("course.sd3", d / "kr403.dat");
       }},
      {"a FIFO", [](const fs::path& d, const fs::path&) { ::mkfifo((d / "kr403.dat").c_str(), 0666); }},
      {"a hard link to a file outside",
       [](const fs::path& d, const fs::path& o) {
         WriteAll(o / "victim", "victim\r\n");
         fs::create_hard_link(o / "victim", d / "kr403.dat");
       }},
      {"links under the name in other cases",
       [](const fs::path& d, const fs::path& o) {
         fs::create_symlink(o / "victim", d / "KR403.DAT");
         fs::create_symlink(o / "victim2", d / "Kr403.Dat");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.plant(dir_, outside_);
    const std::string outside_before = Listing(outside_);
    const std::string problem_before = ReadAll(dir_ / "course.sd3");
    ASSERT_TRUE(MakeAnew(dir_ / "kr403.dat", "new\r\n"));
    EXPECT_EQ(Listing(outside_), outside_before);
    for (const auto& e : fs::directory_iterator(outside_)) EXPECT_NE(ReadAll(e.path()), "new\r\n");
    EXPECT_EQ(ReadAll(dir_ / "course.sd3"), problem_before);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "kr403.dat")));
    EXPECT_EQ(ReadAll(dir_ / "kr403.dat"), "new\r\n");
    int named = 0;
    for (const auto& e : fs::directory_iterator(dir_)) named += e.path().filename() != "course.sd3";
    EXPECT_EQ(named, 1) << Listing(dir_);
    fs::remove_all(dir_);
    fs::remove_all(outside_);
    fs::create_directories(dir_);
    fs::create_directories(outside_);
  }
}

TEST_F(FileIoTest, ANewFileHasTheUsualPermissionsAndAFolderUnderTheNameIsNoFile) {
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(MakeAnew(dir_ / "new.dat", ""));
  ::umask(mask);
  EXPECT_EQ(fs::status(dir_ / "new.dat").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

  fs::create_directory(dir_ / "sub.dat");
  EXPECT_EQ(CreateAnew(dir_ / "sub.dat"), -1);
  EXPECT_TRUE(fs::is_directory(dir_ / "sub.dat"));
  EXPECT_EQ(CreateAnew(dir_ / "no" / "such.dat"), -1);
}

// Only a regular file within the limit is read; anything else is refused at
// once, without blocking and without reading it.
TEST_F(FileIoTest, OnlyARegularFileWithinTheLimitIsTakenIn) {
  WriteAll(dir_ / "in.dat", "1,2\r\n");
  WriteAll(dir_ / "limit.dat", std::string(16, '7'));
  WriteAll(dir_ / "over.dat", std::string(17, '7'));
  fs::create_symlink("in.dat", dir_ / "link.dat");
  fs::create_symlink(outside_ / "none", dir_ / "dangling.dat");
  fs::create_symlink("/dev/zero", dir_ / "zero.dat");
  ::mkfifo((dir_ / "fifo.dat").c_str(), 0666);
  fs::create_directory(dir_ / "folder.dat");
  struct Case {
    const char* name;
    ReadFault fault;
    const char* text;
  };
  const Case cases[] = {
      {"in.dat", ReadFault::kNone, "1,2\r\n"},
      {"link.dat", ReadFault::kNone, "1,2\r\n"},
      {"limit.dat", ReadFault::kNone, "7777777777777777"},
      {"over.dat", ReadFault::kTooLarge, ""},
      {"none.dat", ReadFault::kMissing, ""},
      {"dangling.dat", ReadFault::kMissing, ""},
      {"zero.dat", ReadFault::kNotAFile, ""},
      {"fifo.dat", ReadFault::kNotAFile, ""},
      {"folder.dat", ReadFault::kNotAFile, ""},
  };
  for (const Case& c : cases) {
    std::string text = "left over";
    EXPECT_EQ(ReadWhole(dir_ / c.name, text, 16), c.fault) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
  }
}

TEST_F(FileIoTest, AFileOverTheLimitIsRefusedBeforeItIsRead) {
  // A sparse gigabyte: reading it would take seconds and a gigabyte of memory.
  {
    std::ofstream(dir_ / "huge.dat");
  }
  fs::resize_file(dir_ / "huge.dat", std::uintmax_t{1} << 30);
  std::string text;
  EXPECT_EQ(ReadWhole(dir_ / "huge.dat", text), ReadFault::kTooLarge);
  EXPECT_LT(text.capacity(), kInputLimit);

  fs::resize_file(dir_ / "huge.dat", kInputLimit);
  EXPECT_EQ(ReadWhole(dir_ / "huge.dat", text), ReadFault::kNone);
  EXPECT_EQ(text.size(), kInputLimit);
}

}  // namespace
}  // namespace platform
