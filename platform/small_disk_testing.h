// Test helper: a small disk of its own (tmpfs) mounted over a folder, so that
// a disk that fills up is a real one. Mounting needs root; the mount is made
// in a mount namespace of the test process's own, so nothing stays mounted
// after the process, and it is taken down when the helper goes.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::disk_testing {

inline constexpr std::size_t kPage = 4096;

class SmallDisk {
 public:
  // `bytes` of room (whole pages) and, given `entries`, that many entries at
  // most (the root folder counts as one), owned by `owner` with `mode`,
  // mounted over `dir` (made when missing). mounted() says whether it went.
  SmallDisk(const std::filesystem::path& dir, std::size_t bytes, uid_t owner, mode_t mode, std::size_t entries = 0)
      : dir_(dir) {
    std::filesystem::create_directories(dir_);
    static const bool private_mounts =
        ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    if (!private_mounts) return;
    char mode_text[8];
    std::snprintf(mode_text, sizeof mode_text, "%o", static_cast<unsigned>(mode));
    std::string options = "size=" + std::to_string(bytes) + ",mode=" + mode_text + ",uid=" + std::to_string(owner) +
                          ",gid=" + std::to_string(owner);
    if (entries) options += ",nr_inodes=" + std::to_string(entries);
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }

  // Takes up the room left but `leave` bytes (rounded up to whole pages)
  // with the file "filler" of root's, written until the disk refuses more.
  // Whether it was written so.
  bool Fill(std::size_t leave = 0) {
    const std::filesystem::path path = dir_ / "filler";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::vector<char> page(kPage, 'x');
    ssize_t n;
    while ((n = ::write(fd, page.data(), page.size())) > 0) {
    }
    const bool full = n < 0 && errno == ENOSPC;
    struct stat st;
    bool done = full && ::fstat(fd, &st) == 0;
    if (done && leave) {
      const off_t pages = static_cast<off_t>((leave + kPage - 1) / kPage);
      const off_t size = (st.st_size / static_cast<off_t>(kPage) - pages) * static_cast<off_t>(kPage);
      done = size >= 0 && ::ftruncate(fd, size) == 0;
    }
    ::close(fd);
    return done;
  }

  // Takes up every entry left with empty files of root's ("entry0", ...).
  // Whether the disk then refused another.
  bool FillEntries() {
    for (int i = 0;; ++i) {
      const std::filesystem::path path = dir_ / ("entry" + std::to_string(i));
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd < 0) return errno == ENOSPC;
      ::close(fd);
    }
  }

  // Removes what Fill and FillEntries made.
  void Free() {
    std::vector<std::filesystem::path> made;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      const std::string n = e.path().filename().string();
      if (n == "filler" || n.starts_with("entry")) made.push_back(e.path());
    }
    for (const auto& p : made) std::filesystem::remove(p);
  }

 private:
  std::filesystem::path dir_;
  bool mounted_ = false;
};

}  // namespace platform::disk_testing
