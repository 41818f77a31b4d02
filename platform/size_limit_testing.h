// Test helper: a step of a program's own code run under a real file-size
// limit (RLIMIT_FSIZE), in a child process set up as every program sets up
// its own (SetUpProcess), so that the signal a write past the limit raises
// meets the disposition the programs give it.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/fork_testing.h"
#include "platform/process.h"

namespace platform::limit_testing {

// Runs `step` in a child process under a file-size limit of `bytes`: what it
// returned (a message shown, say), or, when the child did not finish it, how
// the child ended ("ended by signal 25 (File size limit exceeded)").
inline std::string UnderFileSizeLimit(rlim_t bytes, const std::function<std::string()>& step) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t pid = fork_testing::ForkAlone();
  if (pid == 0) {
    ::close(out[0]);
    SetUpProcess();
    const rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    const std::string said = step();
    for (size_t done = 0; done < said.size();) {
      const ssize_t n = ::write(out[1], said.data() + done, said.size() - done);
      if (n <= 0) ::_exit(3);
      done += static_cast<size_t>(n);
    }
    // No exit handlers in a child forked from a process with threads.
    ::_exit(0);
  }
  ::close(out[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return "no child";
  if (WIFSIGNALED(status))
    return "ended by signal " + std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) + ")";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "ended with status " + std::to_string(WEXITSTATUS(status));
  return said;
}

// A save of a program's over an earlier file at `path`, under a file-size
// limit too small for any problem file (`save` shows the save dialog, which
// gives `path`, and returns the message shown): the message is `message`, the
// earlier file stays whole and no temporary is left beside it.
inline ::testing::AssertionResult SaveFailsWholeUnderFileSizeLimit(const std::filesystem::path& path,
                                                                   const std::string& message,
                                                                   const std::function<std::string()>& save) {
  const std::string earlier = "earlier\r\n";
  std::ofstream(path, std::ios::binary) << earlier;
  const std::string said = UnderFileSizeLimit(16, save);
  if (said != message) return ::testing::AssertionFailure() << "the save said \"" << said << "\"";
  std::ifstream in(path, std::ios::binary);
  const std::string now{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (now != earlier) return ::testing::AssertionFailure() << "the earlier file holds \"" << now << "\"";
  const std::string temporary = "." + path.filename().string() + ".tmp";
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
    if (entry.path().filename().string().starts_with(temporary))
      return ::testing::AssertionFailure() << "left " << entry.path().filename();
  return ::testing::AssertionSuccess();
}

}  // namespace platform::limit_testing
