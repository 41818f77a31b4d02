#include "platform/fork_testing.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace platform::fork_testing {
namespace {

// A thread still on its way out at a fork may hold a lock of the C library's
// or Qt's, which then stays taken in the child: the child that runs more of
// the program's code hangs. The fork waits until the thread has left.
TEST(ForkAloneTest, ForksOnlyOnceTheOtherThreadsHaveLeft) {
  std::thread([] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); }).detach();
  ASSERT_EQ(ThreadCount(), 2);
  const pid_t pid = ForkAlone();
  if (pid == 0) ::_exit(ThreadCount() == 1 ? 0 : 1);
  EXPECT_EQ(ThreadCount(), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace platform::fork_testing
