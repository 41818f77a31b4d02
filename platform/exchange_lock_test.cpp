#include "platform/exchange_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

class ExchangeLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("exchange_lock_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  fs::path home_, dir_;
};

// Writes its own id into the shared file and reads it back, 200 times; the
// number of times it read another's.
int Exchanges(const std::string& id) {
  int foreign = 0;
  for (int i = 0; i < 200; ++i) {
    ExchangeLock lock;
    std::ofstream("shared.dat", std::ios::trunc) << id << i;
    ::usleep(100);
    std::string back;
    std::ifstream("shared.dat") >> back;
    if (back != id + std::to_string(i)) ++foreign;
  }
  return foreign;
}

TEST_F(ExchangeLockTest, TwoProcessesNeverReadEachOthersFiles) {
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) _Exit(Exchanges(c ? "b" : "a") == 0 ? 0 : 1);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_TRUE(fs::exists(dir_ / "exchange.lock"));
}

TEST_F(ExchangeLockTest, HeldWhereTheFileCanBeMadeAndGoesOnWithout) {
  {
    ExchangeLock lock;
    EXPECT_TRUE(lock.held());
  }
  ExchangeLock again;
  EXPECT_TRUE(again.held());

  // A folder where the lock file cannot be made: no hold, no failure.
  fs::create_directories(dir_ / "gone");
  fs::current_path(dir_ / "gone");
  fs::remove(dir_ / "gone");
  ExchangeLock none;
  EXPECT_FALSE(none.held());
}

}  // namespace
}  // namespace platform
