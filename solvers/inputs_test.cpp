// What may stand under a solver's input name in place of its input file: a
// FIFO nobody writes, a link to a device that never ends, a file far too
// large. Every library that reads an input refuses each at once with its
// fatal-input status, and reads nothing of it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/frame.h"
#include "common/scratch.h"
#include "platform/file_io.h"
#include "platform/shared_folder_testing.h"

namespace {

namespace fs = std::filesystem;
using solver::testing::ScratchDir;

struct Library {
  const char* input;
  const char* solved;  // an input it solves
  std::function<int()> call;
  std::function<void()> bind;  // the routine bound, not called
};

template <class Fn, class... Args>
Library Lib(const char* input, const char* solved, const char* file, const char* routine, Args... args) {
  return {input, solved, [=] { return solver::testing::solver_routine<Fn>(file, routine)(args...); },
          [=] { solver::testing::solver_routine<Fn>(file, routine); }};
}

const Library kLibraries[] = {
    Lib<int()>("KR403.DAT", "1,1\r\n1,2,1,1\r\n1,2\r\n0,2\r\n2,0,3,0\r\n1,1,1,1\r\n0,0,0,0\r\n1,100\r\n", "KR403.DLL",
               "_Kr403@0"),
    Lib<int()>("^kr91t.dat", "0.06,0.05,0.0025,1000,-1000,1.5,2.7E8,3.55E8,6.0E8\r\n2,2\r\n", "KR91.DLL", "_KR91@0"),
    Lib<int()>("^kr911t.dat", "0.06,0.05,0.0025,1000,-1000,1,1,1.55E8,3.55E8,6.0E8,1.5\r\n", "KR911.DLL",
               "_KR911@2"),
    Lib<int()>("^kr912t.dat", "0.06,0.05,0.0025,1000,-1000,1000,-1000,2,1\r\n2,2.7E8,3.55E8,6.0E8,1.55E8,1.5\r\n",
               "KR912.DLL", "_KR912@2"),
    Lib<int(int32_t)>("ST1.DAT", "1,1,1.0E+12,1.0E+12\r\n0.1,0.2\r\n1\r\n3.0,1,0,0\r\n2.0,10.0\r\n", "KR261.DLL",
                      "_KR261@2", int32_t{10}),
};

struct Planted {
  const char* what;
  std::function<void(const fs::path& name)> make;
};

const Planted kPlanted[] = {
    {"a FIFO", [](const fs::path& name) { ::mkfifo(name.c_str(), 0666); }},
    {"a link to /dev/zero", [](const fs::path& name) { fs::create_symlink("/dev/zero", name); }},
    {"a gigabyte of digits' room",
     [](const fs::path& name) {
       std::ofstream(name) << "1,1\r\n";
       fs::resize_file(name, std::uintmax_t{1} << 30);
     }},
    {"a file one byte over the limit",
     [](const fs::path& name) { std::ofstream(name) << std::string(platform::kInputLimit + 1, '\n'); }},
    {"a folder", [](const fs::path& name) { fs::create_directory(name); }},
};

TEST(SolverInputs, WhatIsNoRegularFileOrTooLargeIsAFatalInputAtOnce) {
  for (const Library& lib : kLibraries) {
    for (const Planted& p : kPlanted) {
      SCOPED_TRACE(std::string(lib.input) + ", " + p.what);
      ScratchDir dir;
      p.make(lib.input);
      EXPECT_EQ(lib.call(), solver::kInputError);
    }
  }
}

// In a sticky folder everyone may write, another user may put under the input's
// name, after the caller wrote its own, a second name of a file of the
// caller's from another problem: a file with more than one name there is a
// fatal input. With one name the same file is solved.
TEST(SolverInputs, AFileWithASecondNameInAStickyFolderIsAFatalInput) {
  namespace shared = platform::shared_testing;
  if (!shared::Root()) GTEST_SKIP() << "acting as two users needs root";
  for (const Library& lib : kLibraries) {
    SCOPED_TRACE(lib.input);
    ScratchDir dir;
    lib.bind();  // the user may not read the build's folders
    const fs::path other = dir.path() / "other";
    fs::create_directory(other);
    solver::testing::spit(other / "input", lib.solved);
    ASSERT_EQ(::chown((other / "input").c_str(), shared::kUser, shared::kUser), 0);
    shared::SetMode(other / "input", 0666);
    shared::SetMode(dir.path(), 01777);
    ASSERT_TRUE(shared::InChildAs(shared::kOther, [&] { return ::link((other / "input").c_str(), lib.input) == 0; }));
    {
      shared::ActingAs user(shared::kUser);
      EXPECT_EQ(lib.call(), solver::kInputError);
    }
    fs::remove(lib.input);
    fs::rename(other / "input", lib.input);
    shared::ActingAs user(shared::kUser);
    EXPECT_EQ(lib.call(), solver::kDone);
  }
}

}  // namespace
