// Test helpers for folders shared with other users. Run as root, a test acts
// as two ordinary users: the program's user (kUser) for a while in this
// process, another user (kOther) in a child process. Run as anyone else, it
// has one user, who owns the folders it makes.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/fork_testing.h"

namespace platform::shared_testing {

inline constexpr uid_t kUser = 65534;
inline constexpr uid_t kOther = 65533;

// Whether the test may act as other users.
inline bool Root() { return ::geteuid() == 0; }

// Runs `act` in a child process as `uid`, whose group is the same number and
// who has no other groups; whether it returned true. Also from a process
// acting as the user for the time (ActingAs).
inline bool InChildAs(uid_t uid, const std::function<bool()>& act) {
  const pid_t pid = fork_testing::ForkAlone();
  if (pid == 0) {
    const gid_t gid = uid;
    if (::seteuid(0) != 0 || ::setgroups(1, &gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(2);
    ::_exit(act() ? 0 : 1);
  }
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `act` as `uid`: as root, in a child process (root's own, uid 0, in
// this one); run as anyone else, as the test's own user, who stands for every
// user. Whether it returned true.
inline bool As(uid_t uid, const std::function<bool()>& act) {
  return uid == 0 || !Root() ? act() : InChildAs(uid, act);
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

// While it lives, the process works in `dir`; then it returns to the folder
// it worked in before, through a descriptor opened first, so that a user who
// may not reach that folder by its path (a checkout in a private folder)
// still returns there. Made before an ActingAs, it leaves and returns as the
// test's own user.
class [[nodiscard]] InFolder {
 public:
  explicit InFolder(const std::filesystem::path& dir) : home_(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    if (home_ < 0 || ::chdir(dir.c_str()) != 0) std::abort();
  }
  ~InFolder() {
    if (::fchdir(home_) != 0) std::abort();
    ::close(home_);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  int home_;
};

// While it lives, the process works in a folder removed after it entered it,
// as a program works on in a folder removed meanwhile (in a file manager,
// say): "removed" in `parent`, the user's (kUser's, as root). Then it
// returns where it worked before.
class [[nodiscard]] InRemovedFolder {
 public:
  explicit InRemovedFolder(const std::filesystem::path& parent) : dir_(Made(parent / "removed")), in_(dir_) {
    std::filesystem::remove(dir_);
  }

 private:
  static std::filesystem::path Made(const std::filesystem::path& dir) {
    std::filesystem::create_directory(dir);
    if (Root() && ::chown(dir.c_str(), kUser, kUser) != 0) std::abort();
    return dir;
  }
  std::filesystem::path dir_;
  InFolder in_;
};

// Sets the mode of `path`; chmod's mode bits, the sticky bit included.
inline void SetMode(const std::filesystem::path& path, mode_t mode) {
  if (::chmod(path.c_str(), mode) != 0) std::abort();
}

// A folder whose mode a test changed, given back the usual mode (0755) when
// this goes, so that it can be removed.
class [[nodiscard]] ModeBack {
 public:
  explicit ModeBack(std::filesystem::path dir) : dir_(std::move(dir)) {}
  ~ModeBack() { ::chmod(dir_.c_str(), 0755); }
  ModeBack(const ModeBack&) = delete;
  ModeBack& operator=(const ModeBack&) = delete;

 private:
  std::filesystem::path dir_;
};

// Makes `dir` a folder the user of the program may not write (mode 0555),
// with the files `ready` made ready in it first (empty, mode 0666).
inline ModeBack MakeReadOnly(const std::filesystem::path& dir, const std::vector<std::string>& ready) {
  for (const std::string& name : ready) {
    const std::filesystem::path path = dir / name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) std::abort();
    ::close(fd);
    SetMode(path, 0666);
  }
  SetMode(dir, 0555);
  return ModeBack(dir);
}

// Makes `dir` a folder shared with another user, whose entries there the
// user cannot remove: as root, one everyone may write with the sticky bit
// (mode 1777), the user kUser and the other user kOther; otherwise a folder
// the user may not write, with the files `ready` made ready, whose owner (the
// test's user) is the other user.
inline ModeBack MakeShared(const std::filesystem::path& dir, const std::vector<std::string>& ready) {
  if (!Root()) return MakeReadOnly(dir, ready);
  SetMode(dir, 01777);
  return ModeBack(dir);
}

// Runs `act` as the other user of a folder made by MakeShared: as root as
// kOther, in a child process; otherwise as the folder's owner, with the
// folder writable for the time. Whether `act` returned true.
inline bool AsTheOtherUser(const std::filesystem::path& dir, const std::function<bool()>& act) {
  if (Root()) return InChildAs(kOther, act);
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0) return false;
  SetMode(dir, (st.st_mode & 07777) | 0700);
  const bool done = act();
  SetMode(dir, st.st_mode & 07777);
  return done;
}

// A folder of one's own for a calculation: an ordinary one of the user's, or
// a sticky one everyone may write (the folder owner's).
struct OwnFolder {
  const char* what;
  uid_t owner;
  mode_t mode;
};
inline constexpr OwnFolder kOwnFolders[] = {{"ordinary folder of the user's", kUser, 0755},
                                            {"sticky folder everyone may write", 0, 01777}};

// Empties `dir` and gives it the owner and mode of `folder`.
inline void MakeOwnFolder(const std::filesystem::path& dir, const OwnFolder& folder) {
  std::vector<std::filesystem::path> old;
  for (const auto& e : std::filesystem::directory_iterator(dir)) old.push_back(e.path());
  for (const std::filesystem::path& p : old) std::filesystem::remove(p);
  if (::chown(dir.c_str(), folder.owner, folder.owner) != 0) std::abort();
  SetMode(dir, folder.mode);
}

}  // namespace platform::shared_testing
