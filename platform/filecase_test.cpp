/*
 * Checks case-insensitive lookup against a fresh temporary directory, then the name comparison on
 * its own.
 */
#include "platform/filecase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace platform {
namespace {

TEST(FileCase, ResolvesWithoutRegardToCase) {
  // The process id keeps concurrent test runs out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("filecase_test_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "kr91t.DAT") << "x";
  EXPECT_EQ(resolve_nocase(dir, "KR91T.dat"), dir / "kr91t.DAT");
  EXPECT_EQ(resolve_nocase(dir, "kr91t.DAT"), dir / "kr91t.DAT");
  // With no entry matching, the plain joined path comes back even though no such file exists.
  EXPECT_EQ(resolve_nocase(dir, "other.dat"), dir / "other.dat");
  EXPECT_TRUE(equal_nocase("Kr403.dll", "KR403.DLL"));
  EXPECT_FALSE(equal_nocase("KR40", "KR403"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
