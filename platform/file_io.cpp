#include "file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "filecase.h"

namespace platform {

namespace {

// Whether the guard applies in the folder of status `folder`.
bool Guarded(const struct stat& folder, Guard guard) {
  const mode_t others_write = guard == Guard::kLink ? S_IWOTH : S_IWOTH | S_IWGRP;
  return (folder.st_mode & S_ISVTX) && (folder.st_mode & others_write);
}

}  // namespace

bool SharedFolderAllows(const struct stat& entry, const struct stat& folder, Guard guard) {
  return !Guarded(folder, guard) || entry.st_uid == ::geteuid() || entry.st_uid == folder.st_uid;
}

struct FolderNames::Folder {
  dev_t dev;
  ino_t ino;
  std::vector<std::string> names;
};

namespace {

// Initial-exec, so that a solver library loaded at run time keeps it in the
// static TLS block too: the leak checker of a sanitized build could crash at
// exit reading a dynamic one.
__attribute__((tls_model("initial-exec"))) thread_local FolderNames* current_names = nullptr;

// Calls `take` with the name of every entry of the folder open as `dir`.
template <class F>
void ForEachName(int dir, F take) {
  const int fd = ::dup(dir);
  DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (!d) {
    if (fd >= 0) ::close(fd);
    return;
  }
  ::rewinddir(d);
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (name != "." && name != "..") take(name);
  }
  ::closedir(d);
}

bool OtherCase(std::string_view a, const std::string& name) { return a != name && equal_nocase(a, name); }

// The entry that stands under `name` and cannot be removed, opened to be
// written over and emptied: only a regular file with no other name, which the
// guard for files lets the user take; -1 for anything else.
int OpenInPlace(int dir, const struct stat& folder, const char* name) {
  struct stat st;
  // Checked before it is opened: opening a device may do something.
  if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return -1;
  const int fd = ::openat(dir, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
      !SharedFolderAllows(st, folder, Guard::kFile) || ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return -1;
  }
  // Writes block as they would on a file made anew.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

FolderNames::FolderNames() : outer_(current_names) { current_names = this; }

FolderNames::~FolderNames() { current_names = outer_; }

int CreateAnew(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (name.empty()) return -1;
  const int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".",
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return -1;
  struct stat folder;
  if (::fstat(dir, &folder) != 0) {
    ::close(dir);
    return -1;
  }
  // The folder's names as walked once while a FolderNames lives, or nothing.
  std::vector<std::string>* listed = nullptr;
  if (current_names) {
    auto& folders = current_names->folders_;
    auto it = std::find_if(folders.begin(), folders.end(),
                           [&](const auto& f) { return f.dev == folder.st_dev && f.ino == folder.st_ino; });
    if (it == folders.end()) {
      it = folders.insert(folders.end(), {folder.st_dev, folder.st_ino, {}});
      ForEachName(dir, [&](std::string_view n) { it->names.emplace_back(n); });
    }
    listed = &it->names;
  }
  const auto unlisted = [&](const std::string& n) {
    if (listed) std::erase(*listed, n);
  };

  // Removed rather than truncated: a link or a FIFO goes, and a file
  // truncated and written again is flushed to the disk when it is closed.
  const bool stands = ::unlinkat(dir, name.c_str(), 0) != 0 && errno != ENOENT;
  std::vector<std::string> others;
  if (listed) {
    for (const std::string& n : *listed)
      if (OtherCase(n, name)) others.push_back(n);
  } else {
    ForEachName(dir, [&](std::string_view n) {
      if (OtherCase(n, name)) others.emplace_back(n);
    });
  }
  bool other_stands = false;
  for (const std::string& n : others) {
    if (::unlinkat(dir, n.c_str(), 0) != 0 && errno != ENOENT)
      other_stands = true;
    else
      unlisted(n);
  }

  int fd = -1;
  if (!other_stands) {
    fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && stands) fd = OpenInPlace(dir, folder, name.c_str());
    if (fd >= 0 && listed && std::find(listed->begin(), listed->end(), name) == listed->end())
      listed->push_back(name);
  }
  ::close(dir);
  return fd;
}

namespace {

// Whether an entry of the folder open as `dir` has `name` in another case.
bool OtherCaseStands(int dir, const std::string& name) {
  bool found = false;
  ForEachName(dir, [&](std::string_view n) { found = found || OtherCase(n, name); });
  return found;
}

// Whether the regular file of status `file`, opened through `path`, may be
// taken for one the user made: in a folder the guard for files applies, it
// belongs to the user or to the folder's owner and has no other name (a hard
// link keeps its file's owner, whoever made it), the entry under the name is
// that file, or a link belonging to the user or to the folder's owner, and no
// entry stands under another case of the name. The writer removed every such
// entry when it made the file, and no one else may remove the file it made:
// a second spelling there was put beside it afterwards, and which of the two
// the writer made cannot be told. Judged after the open, so that it holds
// for what is read.
bool OwnExchangeFile(const std::filesystem::path& path, const struct stat& file) {
  const int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  struct stat folder, entry;
  bool own = ::fstat(dir, &folder) == 0;
  if (own && Guarded(folder, Guard::kFile)) {
    const std::string name = path.filename().string();
    own = ::fstatat(dir, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
    own = own && (S_ISLNK(entry.st_mode) ? SharedFolderAllows(entry, folder, Guard::kFile)
                                         : entry.st_dev == file.st_dev && entry.st_ino == file.st_ino);
    own = own && file.st_nlink == 1 && SharedFolderAllows(file, folder, Guard::kFile) && !OtherCaseStands(dir, name);
  }
  ::close(dir);
  return own;
}

ReadFault Read(const std::filesystem::path& path, std::string& text, std::size_t limit, bool exchange) {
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
  } else if (exchange && !OwnExchangeFile(path, st)) {
    fault = ReadFault::kUnreadable;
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

}  // namespace

std::optional<FolderRefusal> FindFolderRefusal(const std::vector<std::string>& names) {
  using Cause = FolderRefusal::Cause;
  const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return std::nullopt;
  struct stat folder;
  if (::fstat(dir, &folder) != 0) {
    ::close(dir);
    return std::nullopt;
  }
  std::vector<std::string> listed;
  ForEachName(dir, [&](std::string_view n) { listed.emplace_back(n); });
  const bool writable = ::faccessat(dir, ".", W_OK | X_OK, AT_EACCESS) == 0;
  const bool guarded = Guarded(folder, Guard::kFile);
  const uid_t me = ::geteuid();
  // Whether the user may unlink the entry of status `e` (as unlink(2) judges).
  const auto removable = [&](const struct stat& e) {
    if (S_ISDIR(e.st_mode) || !writable) return false;
    return !(folder.st_mode & S_ISVTX) || me == 0 || e.st_uid == me || folder.st_uid == me;
  };

  std::optional<FolderRefusal> found;
  for (const std::string& name : names) {
    // The spellings that stand, the one a writer or reader takes first.
    std::vector<std::string> spellings;
    for (const std::string& n : listed)
      if (equal_nocase(n, name)) spellings.insert(n == name ? spellings.begin() : spellings.end(), n);
    if (spellings.empty() && !writable) found = FolderRefusal{Cause::kReadOnly, name};
    std::vector<struct stat> status(spellings.size());
    for (size_t i = 0; i < spellings.size() && !found; ++i) {
      const std::string& n = spellings[i];
      struct stat& e = status[i];
      if (::fstatat(dir, n.c_str(), &e, AT_SYMLINK_NOFOLLOW) != 0) {
        e.st_mode = 0;
        continue;
      }
      const mode_t type = e.st_mode & S_IFMT;
      if (S_ISDIR(e.st_mode)) {
        found = FolderRefusal{Cause::kNotAFile, n, type};
      } else if (guarded && !SharedFolderAllows(e, folder, Guard::kFile)) {
        found = FolderRefusal{Cause::kOtherUser, n, type};
      } else if (removable(e)) {
        continue;
      } else if (i > 0) {
        found = FolderRefusal{Cause::kReadOnly, n, type};  // the writer must remove it
      } else if (!S_ISREG(e.st_mode)) {
        found = FolderRefusal{Cause::kNotAFile, n, type};
      } else if (e.st_nlink > 1) {
        found = FolderRefusal{Cause::kSecondName, n, type};
      } else if (::faccessat(dir, n.c_str(), W_OK, AT_EACCESS) != 0) {
        found = FolderRefusal{Cause::kReadOnly, n, type};
      }
    }
    // What the reader refuses in a guarded folder, though the user could
    // remove it: a second name, or a second spelling, put there since the
    // file was made.
    for (size_t i = 0; guarded && i < spellings.size() && !found; ++i) {
      if (S_ISREG(status[i].st_mode) && status[i].st_nlink > 1)
        found = FolderRefusal{Cause::kSecondName, spellings[i], S_IFREG};
    }
    if (guarded && !found && spellings.size() > 1)
      found = FolderRefusal{Cause::kOtherSpelling, spellings[1], status[1].st_mode & S_IFMT};
    if (found) break;
  }
  ::close(dir);
  return found;
}

ReadFault ReadWhole(const std::filesystem::path& path, std::string& text, std::size_t limit) {
  return Read(path, text, limit, false);
}

ReadFault ReadExchange(const std::filesystem::path& path, std::string& text) {
  return Read(path, text, kInputLimit, true);
}

}  // namespace platform
