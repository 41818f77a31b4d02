// Test helpers for folders shared with other users. Run as root, a test acts
// as two ordinary users: the program's user (kUser) for a while in this
// process, another user (kOther) in a child process. Run as anyone else, it
// has one user, who owns the folders it makes.
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace platform::shared_testing {

inline constexpr uid_t kUser = 65534;
inline constexpr uid_t kOther = 65533;

// Whether the test may act as other users.
inline bool Root() { return ::geteuid() == 0; }

// Runs `act` in a child process as `uid`, whose group is the same number and
// who has no other groups; whether it returned true.
inline bool InChildAs(uid_t uid, const std::function<bool()>& act) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const gid_t gid = uid;
    if (::setgroups(1, &gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(2);
    ::_exit(act() ? 0 : 1);
  }
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// While it lives, this process acts on files as `uid` (its effective user and
// group ids, and that group alone), and as root again after. Nothing when the
// test runs without root.
class ActingAs {
 public:
  explicit ActingAs(uid_t uid) : acting_(Root()) {
    if (!acting_) return;
    groups_.resize(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
    groups_.resize(static_cast<size_t>(std::max(::getgroups(static_cast<int>(groups_.size()), groups_.data()), 0)));
    const gid_t gid = uid;
    if (::setgroups(1, &gid) != 0 || ::setegid(gid) != 0 || ::seteuid(uid) != 0) std::abort();
  }
  ~ActingAs() {
    if (!acting_) return;
    if (::seteuid(0) != 0 || ::setegid(0) != 0 || ::setgroups(groups_.size(), groups_.data()) != 0) std::abort();
  }
  ActingAs(const ActingAs&) = delete;
  ActingAs& operator=(const ActingAs&) = delete;

 private:
  bool acting_;
  std::vector<gid_t> groups_;
};

// Sets the mode of `path`; chmod's mode bits, the sticky bit included.
inline void SetMode(const std::filesystem::path& path, mode_t mode) {
  if (::chmod(path.c_str(), mode) != 0) std::abort();
}

}  // namespace platform::shared_testing
