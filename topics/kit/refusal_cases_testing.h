// Test table of the ways a folder or the machine refuses a calculation, as a
// user meets them, for every program that calculates through exchange files:
// each case makes the folder the calculation runs in, says the refusal
// expected, and takes the cause away again as its owner would. Run as root,
// the program's user is shared_testing::kUser and the other user kOther;
// cases that need them (or a disk of their own) are skipped otherwise.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/shared_folder_testing.h"
#include "platform/small_disk_testing.h"

namespace kit::refusal_testing {

namespace fs = std::filesystem;
namespace shared = platform::shared_testing;

// The program's user: kUser as root, else the test's own.
inline uid_t User() { return shared::Root() ? shared::kUser : ::geteuid(); }

// The folder a case's calculation runs in, made afresh: the user's, mode
// 0755. Taken down, with its disk, when this goes.
class CaseFolder {
 public:
  explicit CaseFolder(fs::path dir) : dir_(std::move(dir)) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Own(User(), 0755);
  }
  ~CaseFolder() {
    disk_.reset();
    ::chmod(dir_.c_str(), 0755);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  CaseFolder(const CaseFolder&) = delete;
  CaseFolder& operator=(const CaseFolder&) = delete;

  const fs::path& dir() const { return dir_; }
  void Own(uid_t owner, mode_t mode) {
    if (shared::Root() && ::chown(dir_.c_str(), owner, owner) != 0) std::abort();
    shared::SetMode(dir_, mode);
  }
  // A small disk of the user's mounted over the folder.
  platform::disk_testing::SmallDisk& Disk(std::size_t entries = 0) {
    disk_ = std::make_unique<platform::disk_testing::SmallDisk>(dir_, 64 * platform::disk_testing::kPage, User(),
                                                               0755, entries);
    return *disk_;
  }
  platform::disk_testing::SmallDisk& disk() { return *disk_; }
  // Runs a case's `make` or `clear` with the folder current. A disk mounted
  // meanwhile is entered only by the next who enters the folder.
  bool Do(const std::function<bool(CaseFolder&)>& step) {
    const shared::InFolder in(dir_);
    return step(*this);
  }

 private:
  fs::path dir_;
  std::unique_ptr<platform::disk_testing::SmallDisk> disk_;
};

// One way of refusal. `make` and `clear` run through CaseFolder::Do, as root
// (or the test's user); entries are named relative to the folder.
struct RefusalCase {
  const char* what;
  bool root_only;  // another user, a folder not the user's, a disk of its own
  std::function<bool(CaseFolder&)> make;
  platform::FolderRefusal refusal;
  std::function<bool(CaseFolder&)> clear;
  bool input_written = false;  // the program's input is made, the solver's writes are refused
};

// The cases, where `input` is the name of the calculation's input file in the
// spelling an entry under it is to have.
inline std::vector<RefusalCase> RefusalCases(const std::string& input) {
  using Cause = platform::FolderRefusal::Cause;
  using Remedy = platform::FolderRefusal::Remedy;
  const std::string lock = "exchange.lock";
  const auto user = [](const std::function<bool()>& act) { return shared::As(User(), act); };
  const auto other = [](const std::function<bool()>& act) { return shared::As(shared::kOther, act); };
  const auto folder = [](const std::string& name) { return [name] { return ::mkdir(name.c_str(), 0755) == 0; }; };
  const auto removed = [](const std::string& name) { return [name] { return ::remove(name.c_str()) == 0; }; };
  const auto renamed = [](const std::string& name) {
    return [name] { return ::rename(name.c_str(), ("old " + name).c_str()) == 0; };
  };
  const auto file = [](const std::string& name, mode_t mode) {
    return [name, mode] {
      const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
      return fd >= 0 && ::close(fd) == 0 && ::chmod(name.c_str(), mode) == 0;
    };
  };
  const auto mode = [](uid_t owner, mode_t m) {
    return [owner, m](CaseFolder& f) {
      f.Own(owner, m);
      return true;
    };
  };
  const auto shared_folder = [](CaseFolder& f) {
    f.Own(0, 01777);
    return true;
  };
  // What another user left in the user's folder (owned by `owner`, of mode
  // `m` after) at a time it was open to others.
  const auto left = [](const std::function<bool()>& act, uid_t owner = User(), mode_t m = 0755) {
    return [=](CaseFolder& f) {
      f.Own(owner, 0777);
      const bool done = shared::As(shared::kOther, act);
      f.Own(owner, m);
      return done;
    };
  };
  const auto in_folder = [](const std::string& name, const std::function<bool()>& act) {
    return [=] { return ::mkdir(name.c_str(), 0755) == 0 && act(); };
  };
  const auto fifo = [](const std::string& name) { return [name] { return ::mkfifo(name.c_str(), 0666) == 0; }; };
  const auto link = [](const std::string& name) {
    return [name] { return ::symlink("/dev/null", name.c_str()) == 0; };
  };
  const auto socket = [](const std::string& name) {
    return [name] {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      name.copy(address.sun_path, sizeof address.sun_path - 1);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
      if (fd >= 0) ::close(fd);
      return bound;
    };
  };
  return {
      // The user's own folder.
      {"the user's own folder under the input's name", false, [=](CaseFolder&) { return user(folder(input)); },
       {Cause::kNotAFile, input, S_IFDIR, Remedy::kRemove}, [=](CaseFolder&) { return user(removed(input)); }},
      {"the user's own lock file, mode 000", false, [=](CaseFolder&) { return user(file(lock, 0)); },
       {Cause::kReadOnly, lock, S_IFREG, Remedy::kRemove}, [=](CaseFolder&) { return user(removed(lock)); }},
      {"the user's own folder, read-only", false, mode(User(), 0555), {Cause::kReadOnly, lock, 0, Remedy::kAllowWriting},
       mode(User(), 0755)},
      {"the user's own folder under the input's name, the folder read-only", false,
       [=](CaseFolder& f) { return user(file(lock, 0644)) && user(folder(input)) && mode(User(), 0555)(f); },
       {Cause::kNotAFile, input, S_IFDIR, Remedy::kAllowWritingAndRemove},
       [=](CaseFolder& f) { return mode(User(), 0755)(f) && user(removed(input)); }},
      {"the user's own folder that cannot be listed", false, mode(User(), 0333),
       {Cause::kUnlistable, "", 0, Remedy::kAllowListing}, mode(User(), 0755)},
      // A folder that is not the user's.
      {"a read-only folder of another's", true, mode(0, 0755), {Cause::kReadOnly, lock, 0, Remedy::kOwnFolder},
       mode(User(), 0755)},
      {"a drop-box folder, written but not listed", true, mode(0, 01733),
       {Cause::kUnlistable, "", 0, Remedy::kOwnFolder}, mode(0, 01777)},
      // Another user's entries in a sticky folder everyone may write.
      {"another user's file under the input's name", true,
       [=](CaseFolder& f) { return shared_folder(f) && other(file(input, 0644)); },
       {Cause::kOtherUser, input, S_IFREG, Remedy::kAskOwner}, [=](CaseFolder&) { return other(removed(input)); }},
      {"another user's folder under the input's name", true,
       [=](CaseFolder& f) { return shared_folder(f) && other(folder(input)); },
       {Cause::kOtherUser, input, S_IFDIR, Remedy::kAskOwner}, [=](CaseFolder&) { return other(removed(input)); }},
      {"another user's folder under the lock's name", true,
       [=](CaseFolder& f) { return shared_folder(f) && other(folder(lock)); },
       {Cause::kOtherUser, lock, S_IFDIR, Remedy::kAskOwner}, [=](CaseFolder&) { return other(removed(lock)); }},
      {"another user's FIFO under the lock's name", true,
       [=](CaseFolder& f) { return shared_folder(f) && other(fifo(lock)); },
       {Cause::kOtherUser, lock, S_IFIFO, Remedy::kAskOwner}, [=](CaseFolder&) { return other(removed(lock)); }},
      {"another user's link under the lock's name", true,
       [=](CaseFolder& f) { return shared_folder(f) && other(link(lock)); },
       {Cause::kOtherUser, lock, S_IFLNK, Remedy::kAskOwner}, [=](CaseFolder&) { return other(removed(lock)); }},
      // Another user's entries left in the user's own folder, which the user
      // removes, or renames where it is a folder of theirs (it may hold what
      // the user may not remove); the other user may change nothing there.
      {"another user's folder with a file in it under the input's name, the user's own folder", true,
       left(in_folder(input, file(input + "/notes", 0644))), {Cause::kOtherUser, input, S_IFDIR, Remedy::kRename},
       [=](CaseFolder&) { return user(renamed(input)); }},
      {"another user's empty folder under the lock's name, the user's own folder", true, left(folder(lock)),
       {Cause::kOtherUser, lock, S_IFDIR, Remedy::kRename}, [=](CaseFolder&) { return user(removed(lock)); }},
      {"another user's FIFO under the lock's name, the user's own folder", true, left(fifo(lock)),
       {Cause::kOtherUser, lock, S_IFIFO, Remedy::kRemove}, [=](CaseFolder&) { return user(removed(lock)); }},
      {"another user's socket under the lock's name, the user's own folder", true, left(socket(lock)),
       {Cause::kOtherUser, lock, S_IFSOCK, Remedy::kRemove}, [=](CaseFolder&) { return user(removed(lock)); }},
      {"another user's link under the lock's name, the user's own folder", true, left(link(lock)),
       {Cause::kOtherUser, lock, S_IFLNK, Remedy::kRemove}, [=](CaseFolder&) { return user(removed(lock)); }},
      {"another user's file of mode 0600 under the lock's name, the user's own folder", true, left(file(lock, 0600)),
       {Cause::kOtherUser, lock, S_IFREG, Remedy::kRemove}, [=](CaseFolder&) { return user(removed(lock)); }},
      {"another user's folder under the input's name, the user's own sticky folder everyone may write", true,
       left(folder(input), User(), 01777), {Cause::kOtherUser, input, S_IFDIR, Remedy::kRename},
       [=](CaseFolder&) { return user(renamed(input)); }},
      {"another user's folder under the input's name, the user's own folder read-only", true,
       [=](CaseFolder& f) { return user(file(lock, 0644)) && left(folder(input), User(), 0555)(f); },
       {Cause::kOtherUser, input, S_IFDIR, Remedy::kAllowWritingAndRename},
       [=](CaseFolder& f) { return mode(User(), 0755)(f) && user(renamed(input)); }},
      // Another user's entry in a folder neither user may change.
      {"another user's file of mode 0600 under the lock's name, a folder of another's neither may write", true,
       left(file(lock, 0600), 0, 0755), {Cause::kOtherUser, lock, S_IFREG, Remedy::kOwnFolder},
       [=](CaseFolder& f) { return removed(lock)() && mode(User(), 0755)(f); }},
      // A disk that is full.
      {"a disk with no room left", true, [](CaseFolder& f) { return f.Disk().mounted() && f.disk().Fill(); },
       {Cause::kNoSpace, "", 0, Remedy::kFreeSpace},
       [](CaseFolder& f) {
         f.disk().Free();
         return true;
       }},
      {"a disk with room for the input alone", true,
       [](CaseFolder& f) { return f.Disk().mounted() && f.disk().Fill(platform::disk_testing::kPage); },
       {Cause::kNoSpace, "", 0, Remedy::kFreeSpace},
       [](CaseFolder& f) {
         f.disk().Free();
         return true;
       },
       true},
      {"a disk with no entry left", true, [](CaseFolder& f) { return f.Disk(16).mounted() && f.disk().FillEntries(); },
       {Cause::kNoSpace, "", 0, Remedy::kFreeSpace},
       [](CaseFolder& f) {
         f.disk().Free();
         return true;
       }},
  };
}

}  // namespace kit::refusal_testing
