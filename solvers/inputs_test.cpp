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

namespace {

namespace fs = std::filesystem;
using solver::testing::ScratchDir;

struct Library {
  const char* input;
  std::function<int()> call;
};

template <class Fn, class... Args>
std::function<int()> Call(const char* file, const char* routine, Args... args) {
  return [=] { return solver::testing::solver_routine<Fn>(file, routine)(args...); };
}

const Library kLibraries[] = {
    {"KR403.DAT", Call<int()>("KR403.DLL", "_Kr403@0")},
    {"^kr91t.dat", Call<int()>("KR91.DLL", "_KR91@0")},
    {"^kr911t.dat", Call<int()>("KR911.DLL", "_KR911@2")},
    {"^kr912t.dat", Call<int()>("KR912.DLL", "_KR912@2")},
    {"ST1.DAT", Call<int(int32_t)>("KR261.DLL", "_KR261@2", int32_t{10})},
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

}  // namespace
