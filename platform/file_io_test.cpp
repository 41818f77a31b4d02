#include "file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/exchange_lock_testing.h"
#include "platform/filecase.h"
#include "platform/shared_folder_testing.h"
#include "platform/small_disk_testing.h"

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

  // A folder's entries, sorted: a file with its text, a link with where it
  // leads, anything else by its kind.
  static std::string FolderState(const fs::path& dir) {
    std::vector<std::string> entries;
    for (const auto& e : fs::directory_iterator(dir)) {
      const fs::file_status st = e.symlink_status();
      std::string entry = e.path().filename().string();
      if (fs::is_symlink(st))
        entry += " -> " + fs::read_symlink(e.path()).string();
      else if (fs::is_regular_file(st))
        entry += ": " + ReadAll(e.path());
      else
        entry += " (" + std::to_string(static_cast<int>(st.type())) + ")";
      entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end());
    std::string s;
    for (const auto& e : entries) s += (s.empty() ? "" : "; ") + e;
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

// The same files come out of the same steps whether each CreateAnew walks the
// folder or one walk serves them all: entries of other cases found at the
// walk go, also those of names made later, and a file made in one case goes
// when the name is made again in another.
TEST_F(FileIoTest, OneWalkForManyFilesMakesWhatAWalkForEachMakes) {
  const auto run = [&](bool one_walk) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* old : {"KR403A.rsl", "kr403b.RSL", "Kr403B.rsl", "other.dat"}) WriteAll(dir_ / old, "old\r\n");
    std::optional<FolderNames> names;
    if (one_walk) names.emplace();
    std::string made;
    for (const char* name : {"KR403A.RSL", "KR403B.RSL", "kr403a.rsl", "KR403A.RSL", "kr403b.rsl"})
      made += MakeAnew(dir_ / name, name) ? "+" : "-";
    return made + " " + Listing(dir_);
  };
  const std::string walked_each_time = run(false);
  EXPECT_EQ(walked_each_time, "+++++ KR403A.RSL:10 kr403b.rsl:10 other.dat:5 ");
  EXPECT_EQ(run(true), walked_each_time);
}

// A folder the user may not write, with its files made ready by its owner:
// only a regular file with no other name under the name is written in place.
// An entry under another case of the name, which the user cannot remove,
// keeps the file from being made. As root the user is another one.
TEST_F(FileIoTest, InAFolderTheUserMayNotWriteOnlyAFileMadeReadyIsWrittenInPlace) {
  const auto ready = [](const fs::path& p, const std::string& text) {
    WriteAll(p, text);
    shared_testing::SetMode(p, 0666);
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path& dir, const fs::path& outside)> plant;
    bool made;
  };
  const Case cases[] = {
      {"a file made ready", [&](const fs::path& d, const fs::path&) { ready(d / "kr403.dat", "old\r\n"); }, true},
      {"nothing", [](const fs::path&, const fs::path&) {}, false},
      {"a hard link to a file outside",
       [&](const fs::path& d, const fs::path& o) {
         ready(o / "notes.txt", "notes\r\n");
         fs::create_hard_link(o / "notes.txt", d / "kr403.dat");
       },
       false},
      {"a link to a file outside",
       [&](const fs::path& d, const fs::path& o) {
         ready(o / "notes.txt", "notes\r\n");
         fs::create_symlink(o / "notes.txt", d / "kr403.dat");
       },
       false},
      {"a FIFO",
       [](const fs::path& d, const fs::path&) {
         ::mkfifo((d / "kr403.dat").c_str(), 0666);
         shared_testing::SetMode(d / "kr403.dat", 0666);
       },
       false},
      {"the file made ready and another under another case",
       [&](const fs::path& d, const fs::path&) {
         ready(d / "kr403.dat", "old\r\n");
         ready(d / "KR403.DAT", "other\r\n");
       },
       false},
      {"a file made ready under another case only",
       [&](const fs::path& d, const fs::path&) { ready(d / "KR403.DAT", "other\r\n"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.plant(dir_, outside_);
    const std::string outside_before = FolderState(outside_), before = FolderState(dir_);
    shared_testing::SetMode(dir_, 0555);
    bool made;
    {
      shared_testing::ActingAs user(shared_testing::kUser);
      made = MakeAnew(dir_ / "kr403.dat", "new\r\n");
    }
    shared_testing::SetMode(dir_, 0755);
    EXPECT_EQ(made, c.made);
    EXPECT_EQ(FolderState(outside_), outside_before);
    if (c.made)
      EXPECT_EQ(FolderState(dir_), "kr403.dat: new\r\n");
    else
      EXPECT_EQ(FolderState(dir_), before);
    fs::remove_all(dir_);
    fs::remove_all(outside_);
    fs::create_directories(dir_);
    fs::create_directories(outside_);
  }
}

// A sticky folder others may write: an entry another user put under the name
// or under another case of it keeps the file from being made, also when it is
// a file the user could write (the other user could write it again after the
// user). An entry of the user's own, or a file of the folder's owner, does not.
TEST_F(FileIoTest, InAStickyFolderNoOtherUsersEntryIsTakenForTheFile) {
  if (!shared_testing::Root()) GTEST_SKIP() << "acting as two users needs root";
  using shared_testing::kOther;
  using shared_testing::kUser;
  struct Case {
    const char* what;
    mode_t folder_mode;
    gid_t folder_group;
    uid_t owner;  // of the entries planted
    std::vector<const char*> planted;
    bool made;
  };
  const Case cases[] = {
      {"another user's file under another case", 01777, 0, kOther, {"KR403.DAT"}, false},
      {"another user's file under the name", 01777, 0, kOther, {"kr403.dat"}, false},
      {"another user's file, in a sticky folder writable by its group", 01775, kOther, kOther, {"kr403.dat"}, false},
      {"the folder owner's file under the name", 01777, 0, 0, {"kr403.dat"}, true},
      {"the user's own files under the name and another case", 01777, 0, kUser, {"kr403.dat", "KR403.DAT"}, true},
      {"another user's file in a folder without the sticky bit", 0777, 0, kOther, {"kr403.dat", "KR403.DAT"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(::chown(dir_.c_str(), 0, c.folder_group), 0);
    shared_testing::SetMode(dir_, c.folder_mode);
    const auto plant = [&] {
      for (const char* name : c.planted) {
        WriteAll(dir_ / name, "theirs\r\n");
        if (::chmod((dir_ / name).c_str(), 0666) != 0) return false;
      }
      return true;
    };
    ASSERT_TRUE(shared_testing::As(c.owner, plant));
    const std::string before = FolderState(dir_);
    bool made;
    {
      shared_testing::ActingAs user(kUser);
      made = MakeAnew(dir_ / "kr403.dat", "new\r\n");
    }
    EXPECT_EQ(made, c.made);
    EXPECT_EQ(FolderState(dir_), c.made ? "kr403.dat: new\r\n" : before);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
}

// An exchange file is taken in from a sticky folder others may write only when
// the entry under its name is the user's or the folder owner's: another user
// may put one there after the user made the file. Elsewhere anyone's is read.
TEST_F(FileIoTest, AnExchangeFileIsTakenInOnlyWhereNoOtherUserCouldHavePutIt) {
  if (!shared_testing::Root()) GTEST_SKIP() << "acting as two users needs root";
  using shared_testing::kOther;
  using shared_testing::kUser;
  WriteAll(outside_ / "mine.rsl", "mine\r\n");
  shared_testing::SetMode(outside_ / "mine.rsl", 0644);
  struct Case {
    const char* what;
    mode_t folder_mode;
    uid_t owner;  // of the entry under the name
    bool link;    // a link to outside/mine.rsl, else a file
    ReadFault fault;
  };
  const Case cases[] = {
      {"the user's own file", 01777, kUser, false, ReadFault::kNone},
      {"the folder owner's file", 01777, 0, false, ReadFault::kNone},
      {"another user's file", 01777, kOther, false, ReadFault::kUnreadable},
      {"another user's link to the user's file", 01777, kOther, true, ReadFault::kUnreadable},
      {"the user's own link", 01777, kUser, true, ReadFault::kNone},
      {"another user's file, in a folder without the sticky bit", 0777, kOther, false, ReadFault::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shared_testing::SetMode(dir_, c.folder_mode);
    const auto plant = [&] {
      if (c.link) return ::symlink((outside_ / "mine.rsl").c_str(), (dir_ / "kr403b.rsl").c_str()) == 0;
      WriteAll(dir_ / "kr403b.rsl", "theirs\r\n");
      return fs::exists(dir_ / "kr403b.rsl");
    };
    ASSERT_TRUE(shared_testing::As(c.owner, plant));
    std::string text;
    ReadFault fault;
    {
      shared_testing::ActingAs user(kUser);
      fault = ReadExchange(dir_ / "kr403b.rsl", text);
    }
    EXPECT_EQ(fault, c.fault);
    EXPECT_EQ(text, c.fault != ReadFault::kNone ? "" : c.link ? "mine\r\n" : "theirs\r\n");
    std::string whole;
    EXPECT_EQ(ReadWhole(dir_ / "kr403b.rsl", whole), ReadFault::kNone) << "any file the user names is read";
    fs::remove(dir_ / "kr403b.rsl");
  }
}

// A hard link has the owner of its file, whoever made it: in a sticky folder
// others may write, another user may put under the name a second name of a
// file of the user's from another problem. There a file with more than one
// name is not taken in, whoever owns it, nor one a link of the user's leads
// to; in any other folder it is.
TEST_F(FileIoTest, AnExchangeFileWithASecondNameIsTakenInOnlyOutsideASharedStickyFolder) {
  if (!shared_testing::Root()) GTEST_SKIP() << "acting as two users needs root";
  using shared_testing::kOther;
  using shared_testing::kUser;
  const fs::path mine = outside_ / "mine.rsl";
  struct Case {
    const char* what;
    mode_t folder_mode;
    uid_t file_owner;
    // Puts under the name the file `mine`, or another name of it.
    std::function<bool(const fs::path& name)> plant;
    ReadFault fault;
  };
  const auto moved = [&](const fs::path& name) { return ::rename(mine.c_str(), name.c_str()) == 0; };
  const auto linked_by_the_other_user = [&](const fs::path& name) {
    return shared_testing::InChildAs(kOther, [&] { return ::link(mine.c_str(), name.c_str()) == 0; });
  };
  const auto linked_beside_it = [&](const fs::path& name) {
    return moved(name) && ::link(name.c_str(), (name.parent_path() / "kr403b.old").c_str()) == 0;
  };
  const auto the_users_link = [&](const fs::path& name) {
    return shared_testing::InChildAs(kUser, [&] { return ::symlink(mine.c_str(), name.c_str()) == 0; });
  };
  const auto the_users_link_to_a_second_name = [&](const fs::path& name) {
    return ::link(mine.c_str(), (outside_ / "mine.old").c_str()) == 0 && the_users_link(name);
  };
  const Case cases[] = {
      {"one name, sticky folder", 01777, kUser, moved, ReadFault::kNone},
      {"one name, the folder owner's file", 01777, 0, moved, ReadFault::kNone},
      {"a second name by another user, sticky folder", 01777, kUser, linked_by_the_other_user, ReadFault::kUnreadable},
      {"a second name by another user, sticky folder its group may write", 01775, kUser, linked_by_the_other_user,
       ReadFault::kUnreadable},
      {"a second name beside it, sticky folder", 01777, kUser, linked_beside_it, ReadFault::kUnreadable},
      {"a second name of the folder owner's file, sticky folder", 01777, 0, linked_by_the_other_user,
       ReadFault::kUnreadable},
      {"the user's link to a file of one name, sticky folder", 01777, kUser, the_users_link, ReadFault::kNone},
      {"the user's link to a file of two names, sticky folder", 01777, kUser, the_users_link_to_a_second_name,
       ReadFault::kUnreadable},
      {"a second name by another user, folder without the sticky bit", 0777, kUser, linked_by_the_other_user,
       ReadFault::kNone},
      {"a second name beside it, ordinary folder", 0755, kUser, linked_beside_it, ReadFault::kNone},
      {"the user's link to a file of two names, ordinary folder", 0755, kUser, the_users_link_to_a_second_name,
       ReadFault::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(mine, "mine\r\n");
    ASSERT_EQ(::chown(mine.c_str(), c.file_owner, c.file_owner), 0);
    // Another user may make a second name of a file they may read and write.
    shared_testing::SetMode(mine, 0666);
    shared_testing::SetMode(dir_, 01777);
    ASSERT_TRUE(c.plant(dir_ / "kr403b.rsl"));
    shared_testing::SetMode(dir_, c.folder_mode);
    std::string text = "left over";
    ReadFault fault;
    {
      shared_testing::ActingAs user(kUser);
      fault = ReadExchange(dir_ / "kr403b.rsl", text);
    }
    EXPECT_EQ(fault, c.fault);
    EXPECT_EQ(text, c.fault == ReadFault::kNone ? "mine\r\n" : "");
    shared_testing::SetMode(dir_, 0755);
    for (const fs::path& d : {dir_, outside_}) {
      fs::remove_all(d);
      fs::create_directories(d);
    }
  }
}

// In a sticky folder others may write, another user keeps a second name of
// the user's file from an earlier calculation; the next one makes the file
// anew, which takes the user's own name of the old file away, and the other
// user then puts the old file, now of one name, under another spelling of
// the name. Neither spelling is taken in there, since either could be the old
// file; elsewhere both are read as the names say.
TEST_F(FileIoTest, AnExchangeFileBesideAnotherSpellingOfItsNameIsTakenInOnlyOutsideASharedStickyFolder) {
  if (!shared_testing::Root()) GTEST_SKIP() << "acting as two users needs root";
  using shared_testing::kOther;
  using shared_testing::kUser;
  struct Case {
    const char* what;
    mode_t folder_mode;  // once the old file is put back
    ReadFault fault;
  };
  const Case cases[] = {
      {"sticky folder everyone may write", 01777, ReadFault::kUnreadable},
      {"sticky folder its group may write", 01775, ReadFault::kUnreadable},
      {"folder without the sticky bit", 0777, ReadFault::kNone},
      {"ordinary folder", 0755, ReadFault::kNone},
  };
  const fs::path kept = outside_ / "kept";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shared_testing::SetMode(dir_, 01777);
    shared_testing::SetMode(outside_, 0777);  // the other user's own
    {
      // Made under umask 0: the other user may read and write it.
      shared_testing::ActingAs user(kUser);
      const mode_t mask = ::umask(0);
      ASSERT_TRUE(MakeAnew(dir_ / "KR403B.RSL", "old\r\n"));
      ::umask(mask);
    }
    ASSERT_TRUE(shared_testing::InChildAs(kOther, [&] { return ::link((dir_ / "KR403B.RSL").c_str(), kept.c_str()) == 0; }));
    {
      shared_testing::ActingAs user(kUser);
      ASSERT_TRUE(MakeAnew(dir_ / "KR403B.RSL", "new\r\n"));
    }
    ASSERT_TRUE(shared_testing::InChildAs(kOther, [&] {
      return ::link(kept.c_str(), (dir_ / "kr403b.rsl").c_str()) == 0 && ::unlink(kept.c_str()) == 0;
    }));
    ASSERT_EQ(fs::hard_link_count(dir_ / "kr403b.rsl"), 1u);
    shared_testing::SetMode(dir_, c.folder_mode);
    for (const char* name : {"kr403b.rsl", "KR403B.RSL"}) {
      SCOPED_TRACE(name);
      std::string text = "left over";
      ReadFault fault;
      {
        shared_testing::ActingAs user(kUser);
        fault = ReadExchange(dir_ / name, text);
      }
      EXPECT_EQ(fault, c.fault);
      EXPECT_EQ(text, c.fault != ReadFault::kNone ? "" : name[0] == 'k' ? "old\r\n" : "new\r\n");
    }
    shared_testing::SetMode(dir_, 0755);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
}

// Another user changes what stands under the name while the user reads it
// again and again: their file comes and goes, or their link to a file of the
// user's from another problem takes turns with a file of theirs. The check
// holds for what is read, whenever the entry changed: neither their text nor
// the other problem's is taken in.
TEST_F(FileIoTest, AnExchangeFileIsJudgedAsItIsRead) {
  if (!shared_testing::Root()) GTEST_SKIP() << "acting as two users needs root";
  const fs::path name = dir_ / "kr403b.rsl", mine = outside_ / "mine.rsl";
  const std::string theirs = (dir_ / "theirs.rsl").string(), made = (dir_ / "made.rsl").string();
  struct Case {
    const char* what;
    std::function<void()> change;  // once, as the other user
  };
  const Case cases[] = {
      {"their file comes and goes",
       [&] {
         (void)::link(theirs.c_str(), name.c_str());
         (void)::unlink(name.c_str());
       }},
      {"their link to the user's file takes turns with their file",
       [&] {
         (void)::symlink(mine.c_str(), made.c_str());
         (void)::rename(made.c_str(), name.c_str());
         (void)::link(theirs.c_str(), made.c_str());
         (void)::rename(made.c_str(), name.c_str());
       }},
  };
  WriteAll(mine, "mine\r\n");
  ASSERT_EQ(::chown(mine.c_str(), shared_testing::kUser, shared_testing::kUser), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shared_testing::SetMode(dir_, 01777);
    WriteAll(theirs, "theirs\r\n");
    ASSERT_EQ(::chown(theirs.c_str(), shared_testing::kOther, shared_testing::kOther), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    if (other == 0) {
      const gid_t gid = shared_testing::kOther;
      if (::setgroups(1, &gid) != 0 || ::setgid(gid) != 0 || ::setuid(shared_testing::kOther) != 0) ::_exit(2);
      ::close(ready[0]);
      ::close(ready[1]);  // under way
      for (;;) c.change();
    }
    ASSERT_GT(other, 0);
    ::close(ready[1]);
    char byte;
    (void)::read(ready[0], &byte, 1);
    ::close(ready[0]);
    int read = 0, taken = 0;
    {
      shared_testing::ActingAs user(shared_testing::kUser);
      // 20,000 reads, and on a busy machine more until one met an entry, for
      // a minute at most.
      const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
      for (int i = 0; i < 20000 || (read == 0 && std::chrono::steady_clock::now() < until); ++i) {
        std::string text;
        read += ReadExchange(name, text) != ReadFault::kMissing;
        taken += !text.empty();
      }
    }
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    EXPECT_GT(read, 0) << "nothing stood under the name when read";
    EXPECT_EQ(taken, 0);
    for (const char* n : {"kr403b.rsl", "made.rsl"}) fs::remove(dir_ / n);
  }
}

// What keeps a calculation's file from being made anew, as its writers make
// it (under the spelling that stands), or from being taken in, is what the
// folder's refusal names: the entry, what it is, whose, and what the user can
// do. Where it names nothing, the file is made or taken in. Another user's
// entry is theirs to remove; the user's own is the user's, at once where the
// user may remove it, once the user's own folder is made writable (what is
// no folder the writer then removes itself), or not at all in another's
// folder the user cannot change.
TEST_F(FileIoTest, TheFoldersRefusalNamesWhatKeepsAFileFromBeingMadeOrTakenIn) {
  using shared_testing::kOther;
  using shared_testing::kUser;
  using Cause = FolderRefusal::Cause;
  using Remedy = FolderRefusal::Remedy;
  const fs::path d = dir_, o = outside_;
  const auto file = [](const fs::path& p, mode_t mode) {
    WriteAll(p, "old\r\n");
    shared_testing::SetMode(p, mode);
    return true;
  };
  const auto nothing = [] { return true; };
  const auto folder = [&](const char* name) { return [&d, name] { return fs::create_directory(d / name); }; };
  const auto fifo = [&] { return ::mkfifo((d / "kr403.dat").c_str(), 0666) == 0; };
  const auto link = [&] {
    return file(o / "notes", 0666) && ::symlink((o / "notes").c_str(), (d / "kr403.dat").c_str()) == 0;
  };
  const auto second_name = [&] {
    return file(o / "notes", 0666) && ::link((o / "notes").c_str(), (d / "kr403.dat").c_str()) == 0;
  };
  struct Row {
    const char* what;
    uid_t folder_owner;  // kUser: the user's own folder
    mode_t folder_mode;
    uid_t planter;  // who puts the entries there
    std::function<bool()> plant;
    const char* name;
    bool made_by_a_writer;  // else taken in by the reader
    std::optional<FolderRefusal> refusal;
  };
  const Row rows[] = {
      // The user's own folder.
      {"nothing", kUser, 0755, kUser, nothing, "kr403.dat", true, std::nullopt},
      {"a file", kUser, 0755, kUser, [&] { return file(d / "kr403.dat", 0644); }, "kr403.dat", true, std::nullopt},
      {"a file with a second name", kUser, 0755, kUser, second_name, "kr403.dat", true, std::nullopt},
      {"a folder under the name", kUser, 0755, kUser, folder("kr403.dat"), "kr403.dat", true,
       FolderRefusal{Cause::kNotAFile, "kr403.dat", S_IFDIR, Remedy::kRemove}},
      {"a folder under another case of it", kUser, 0755, kUser, folder("KR403.DAT"), "kr403.dat", true,
       FolderRefusal{Cause::kNotAFile, "KR403.DAT", S_IFDIR, Remedy::kRemove}},
      // The user's own folder, made read-only.
      {"nothing, read-only folder", kUser, 0555, kUser, nothing, "kr403.dat", true,
       FolderRefusal{Cause::kReadOnly, "kr403.dat", 0, Remedy::kAllowWriting}},
      {"a file made ready", kUser, 0555, kUser, [&] { return file(d / "kr403.dat", 0666); }, "kr403.dat", true,
       std::nullopt},
      {"a file made ready under another case", kUser, 0555, kUser, [&] { return file(d / "KR403.DAT", 0666); },
       "kr403.dat", true, std::nullopt},
      {"a file made ready and another under another case", kUser, 0555, kUser,
       [&] { return file(d / "kr403.dat", 0666) && file(d / "KR403.DAT", 0666); }, "kr403.dat", true,
       FolderRefusal{Cause::kReadOnly, "KR403.DAT", S_IFREG, Remedy::kAllowWriting}},
      {"a file the user may not write", kUser, 0555, kUser, [&] { return file(d / "kr403.dat", 0444); },
       "kr403.dat", true, FolderRefusal{Cause::kReadOnly, "kr403.dat", S_IFREG, Remedy::kAllowWriting}},
      {"a second name of a file outside", kUser, 0555, kUser, second_name, "kr403.dat", true,
       FolderRefusal{Cause::kSecondName, "kr403.dat", S_IFREG, Remedy::kAllowWriting}},
      {"a link to a file outside", kUser, 0555, kUser, link, "kr403.dat", true,
       FolderRefusal{Cause::kNotAFile, "kr403.dat", S_IFLNK, Remedy::kAllowWriting}},
      {"a FIFO", kUser, 0555, kUser, fifo, "kr403.dat", true,
       FolderRefusal{Cause::kNotAFile, "kr403.dat", S_IFIFO, Remedy::kAllowWriting}},
      {"a folder, read-only folder", kUser, 0555, kUser, folder("kr403.dat"), "kr403.dat", true,
       FolderRefusal{Cause::kNotAFile, "kr403.dat", S_IFDIR, Remedy::kAllowWritingAndRemove}},
      // A read-only folder that is not the user's.
      {"nothing, someone else's read-only folder", 0, 0555, kUser, nothing, "kr403.dat", true,
       FolderRefusal{Cause::kReadOnly, "kr403.dat", 0, Remedy::kOwnFolder}},
      {"the user's file the user may not write, someone else's read-only folder", 0, 0555, kUser,
       [&] { return file(d / "kr403.dat", 0444); }, "kr403.dat", true,
       FolderRefusal{Cause::kReadOnly, "kr403.dat", S_IFREG, Remedy::kOwnFolder}},
      {"the user's FIFO, someone else's read-only folder", 0, 0555, kUser, fifo, "kr403.dat", true,
       FolderRefusal{Cause::kNotAFile, "kr403.dat", S_IFIFO, Remedy::kOwnFolder}},
      {"a second name of the user's file, someone else's read-only folder", 0, 0555, kUser, second_name,
       "kr403.dat", true, FolderRefusal{Cause::kSecondName, "kr403.dat", S_IFREG, Remedy::kOwnFolder}},
      // Another user's entries left in the user's own folder from a time it
      // was open to others: the user removes them, or renames a folder of
      // theirs, which may hold what the user may not remove; where the user
      // cannot change the folder and the other user cannot either, a folder
      // of one's own.
      {"another user's file, the user's own folder", kUser, 0755, kOther, [&] { return file(d / "KR403.DAT", 0644); },
       "kr403.dat", true, std::nullopt},
      {"another user's folder, the user's own folder", kUser, 0755, kOther, folder("KR403.DAT"), "kr403.dat", true,
       FolderRefusal{Cause::kOtherUser, "KR403.DAT", S_IFDIR, Remedy::kRename}},
      {"another user's folder, the user's own sticky folder", kUser, 01777, kOther, folder("Kr403.dat"), "kr403.dat",
       true, FolderRefusal{Cause::kOtherUser, "Kr403.dat", S_IFDIR, Remedy::kRename}},
      {"another user's file, the user's own folder made read-only", kUser, 0555, kOther,
       [&] { return file(d / "kr403.dat", 0644); }, "kr403.dat", true,
       FolderRefusal{Cause::kOtherUser, "kr403.dat", S_IFREG, Remedy::kAllowWriting}},
      {"another user's folder, the user's own folder made read-only", kUser, 0555, kOther, folder("kr403.dat"),
       "kr403.dat", true, FolderRefusal{Cause::kOtherUser, "kr403.dat", S_IFDIR, Remedy::kAllowWritingAndRename}},
      {"another user's file, a folder of someone else's neither may write", 0, 0755, kOther,
       [&] { return file(d / "kr403.dat", 0644); }, "kr403.dat", true,
       FolderRefusal{Cause::kOtherUser, "kr403.dat", S_IFREG, Remedy::kOwnFolder}},
      // A folder the user may write but not list: no other spelling of the
      // name can be ruled out.
      {"the user's own folder of mode 0333", kUser, 0333, kUser, nothing, "kr403.dat", true,
       FolderRefusal{Cause::kUnlistable, "", 0, Remedy::kAllowListing}},
      {"someone else's sticky folder of mode 1733", 0, 01733, kUser, nothing, "kr403.dat", true,
       FolderRefusal{Cause::kUnlistable, "", 0, Remedy::kOwnFolder}},
      // A sticky folder everyone may write.
      {"another user's file under the name", 0, 01777, kOther, [&] { return file(d / "kr403.dat", 0666); },
       "kr403.dat", true, FolderRefusal{Cause::kOtherUser, "kr403.dat", S_IFREG, Remedy::kAskOwner}},
      {"another user's file under another case", 0, 01777, kOther, [&] { return file(d / "KR403.DAT", 0666); },
       "kr403.dat", true, FolderRefusal{Cause::kOtherUser, "KR403.DAT", S_IFREG, Remedy::kAskOwner}},
      {"another user's folder", 0, 01777, kOther, folder("Kr403.dat"), "kr403.dat", true,
       FolderRefusal{Cause::kOtherUser, "Kr403.dat", S_IFDIR, Remedy::kAskOwner}},
      {"another user's FIFO", 0, 01777, kOther, fifo, "kr403.dat", true,
       FolderRefusal{Cause::kOtherUser, "kr403.dat", S_IFIFO, Remedy::kAskOwner}},
      {"another user's link", 0, 01777, kOther,
       [&] { return ::symlink((o / "notes").c_str(), (d / "kr403.dat").c_str()) == 0; }, "kr403.dat", true,
       FolderRefusal{Cause::kOtherUser, "kr403.dat", S_IFLNK, Remedy::kAskOwner}},
      {"the folder owner's file the user may write", 0, 01777, 0, [&] { return file(d / "kr403.dat", 0666); },
       "kr403.dat", true, std::nullopt},
      {"the folder owner's file the user may not write", 0, 01777, 0, [&] { return file(d / "kr403.dat", 0644); },
       "kr403.dat", true, FolderRefusal{Cause::kOtherUser, "kr403.dat", S_IFREG, Remedy::kAskOwner}},
      {"another user's file, no sticky bit", 0, 0777, kOther, [&] { return file(d / "KR403.DAT", 0644); },
       "kr403.dat", true, std::nullopt},
      // What the reader refuses there, put beside the file the user made.
      {"the user's file beside another spelling of its name", 0, 01777, kUser,
       [&] { return file(d / "KR403B.RSL", 0644) && file(d / "kr403b.rsl", 0644); }, "KR403B.RSL", false,
       FolderRefusal{Cause::kOtherSpelling, "kr403b.rsl", S_IFREG, Remedy::kRemove}},
      {"the user's file with a second name", 0, 01777, kUser,
       [&] {
         return file(d / "KR403B.RSL", 0644) && ::link((d / "KR403B.RSL").c_str(), (o / "kept").c_str()) == 0;
       },
       "KR403B.RSL", false, FolderRefusal{Cause::kSecondName, "KR403B.RSL", S_IFREG, Remedy::kRemove}},
      {"the user's file, one name, one spelling", 0, 01777, kUser, [&] { return file(d / "KR403B.RSL", 0644); },
       "KR403B.RSL", false, std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    if ((r.folder_owner != kUser || r.planter != kUser) && !shared_testing::Root()) continue;
    for (const fs::path& p : {dir_, outside_}) {
      fs::remove_all(p);
      fs::create_directories(p);
    }
    if (shared_testing::Root()) {
      ASSERT_EQ(::chown(dir_.c_str(), r.folder_owner, r.folder_owner), 0);
      ASSERT_EQ(::chown(outside_.c_str(), kUser, kUser), 0);
    }
    shared_testing::SetMode(dir_, r.folder_mode | 0777);
    ASSERT_TRUE(shared_testing::As(r.planter, r.plant));
    const std::string before = FolderState(dir_);
    shared_testing::SetMode(dir_, r.folder_mode);
    std::optional<FolderRefusal> refusal;
    bool done;
    {
      const shared_testing::InFolder in(dir_);
      shared_testing::ActingAs user(kUser);
      refusal = FindFolderRefusal({r.name});
      std::string text;
      done = r.made_by_a_writer ? MakeAnew(resolve_nocase(dir_, r.name), "new\r\n")
                                : ReadExchange(resolve_nocase(dir_, r.name), text) == ReadFault::kNone;
    }
    shared_testing::SetMode(dir_, 0755);
    EXPECT_EQ(refusal, r.refusal);
    EXPECT_EQ(done, !r.refusal);
    if (!done) {
      EXPECT_EQ(FolderState(dir_), before);
    }
  }
}

// A folder removed while the process works in it, whatever its mode and
// whoever it belonged to: it still opens, and may still be listed, but
// nothing can be made there, and the refusal says the folder is gone.
TEST_F(FileIoTest, AFolderRemovedWhileTheProcessWorksInItIsRefusedAsGone) {
  using Cause = FolderRefusal::Cause;
  using Remedy = FolderRefusal::Remedy;
  const FolderRefusal gone{Cause::kFolderGone, "", 0, Remedy::kSaveAndStartElsewhere};
  const struct {
    const char* what;
    uid_t owner;
    mode_t mode;
  } folders[] = {{"the user's own", shared_testing::kUser, 0755},
                 {"the user's own, read-only", shared_testing::kUser, 0555},
                 {"the user's own, not listable", shared_testing::kUser, 0333},
                 {"a sticky folder everyone may write", 0, 01777}};
  const fs::path dir = dir_ / "gone";
  for (const auto& f : folders) {
    SCOPED_TRACE(f.what);
    if (f.owner != shared_testing::kUser && !shared_testing::Root()) continue;
    fs::create_directory(dir);
    if (shared_testing::Root()) {
      ASSERT_EQ(::chown(dir.c_str(), f.owner, f.owner), 0);
    }
    shared_testing::SetMode(dir, f.mode);
    const shared_testing::InFolder in(dir);
    fs::remove(dir);
    const shared_testing::ActingAs user(shared_testing::kUser);
    EXPECT_EQ(FindFolderRefusal({"kr403.dat", "KR403B.RSL"}), gone);
    EXPECT_EQ(NotMadeRefusal("exchange.lock", ENOENT), gone);
    EXPECT_EQ(CreateAnew("kr403.dat"), -1);
  }
}

// A disk with no entry left: no file is made anew, and errno says why; a
// file that stands under the name is still made anew, in the entry it frees.
TEST_F(FileIoTest, NoFileIsMadeOnADiskWithNoEntryLeftAndErrnoSaysWhy) {
  const fs::path disk_dir = dir_ / "disk";
  disk_testing::SmallDisk disk(disk_dir, 16 * disk_testing::kPage, ::geteuid(), 0755, 8);
  if (!disk.mounted()) GTEST_SKIP() << "a disk of its own needs root";
  WriteAll(disk_dir / "kr403.dat", "old\r\n");
  ASSERT_TRUE(disk.FillEntries());
  errno = 0;
  EXPECT_EQ(CreateAnew(disk_dir / "kr403b.rsl"), -1);
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_FALSE(fs::exists(fs::symlink_status(disk_dir / "kr403b.rsl")));
  EXPECT_TRUE(MakeAnew(disk_dir / "KR403.DAT", "new\r\n"));
  EXPECT_EQ(ReadAll(disk_dir / "KR403.DAT"), "new\r\n");
  EXPECT_FALSE(fs::exists(disk_dir / "kr403.dat"));
  disk.Free();
  EXPECT_TRUE(MakeAnew(disk_dir / "kr403b.rsl", "new\r\n"));
}

}  // namespace
}  // namespace platform
