#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "filecase.h"

namespace platform {

int CreateAnew(const std::filesystem::path& path) {
  // Removed rather than truncated: a link or a FIFO goes, and a file
  // truncated and written again is flushed to the disk when it is closed.
  bool removed = ::unlink(path.c_str()) == 0 || errno == ENOENT;
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  const std::string name = path.filename().string();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path other = it->path();
    if (equal_nocase(other.filename().string(), name) && ::unlink(other.c_str()) != 0 && errno != ENOENT)
      removed = false;
  }
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0 && !removed) {
    fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd);
      fd = -1;
    }
    // Writes block as they would on a file made anew.
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  return fd;
}

ReadFault ReadWhole(const std::filesystem::path& path, std::string& text, std::size_t limit) {
  text.clear();
  struct stat st;
  if (::stat(path.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? ReadFault::kMissing : ReadFault::kUnreadable;
  if (!S_ISREG(st.st_mode)) return ReadFault::kNotAFile;
  if (static_cast<unsigned long long>(st.st_size) > limit) return ReadFault::kTooLarge;
  // Opened without blocking, in case a FIFO took the file's place meanwhile.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadFault::kMissing : ReadFault::kUnreadable;
  ReadFault fault = ReadFault::kNone;
  if (::fstat(fd, &st) != 0) {
    fault = ReadFault::kUnreadable;
  } else if (!S_ISREG(st.st_mode)) {
    fault = ReadFault::kNotAFile;
  } else if (static_cast<unsigned long long>(st.st_size) > limit) {
    fault = ReadFault::kTooLarge;
  } else {
    // A file that grows meanwhile is read to one byte past the limit at most.
    text.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    while (got <= limit) {
      if (got == text.size()) text.resize(std::min(2 * text.size(), limit + 1));
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        fault = ReadFault::kUnreadable;
        break;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (fault == ReadFault::kNone && got > limit) fault = ReadFault::kTooLarge;
    text.resize(fault == ReadFault::kNone ? got : 0);
  }
  ::close(fd);
  return fault;
}

}  // namespace platform
