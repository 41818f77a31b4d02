#include "file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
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

  int fd = -1, error = EEXIST;
  if (!other_stands) {
    fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    error = errno;
    if (fd < 0 && stands) fd = OpenInPlace(dir, folder, name.c_str());
    if (fd >= 0 && listed && std::find(listed->begin(), listed->end(), name) == listed->end())
      listed->push_back(name);
  }
  ::close(dir);
  if (fd < 0) errno = error;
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

bool NoSpace(int error) { return error == ENOSPC || error == EDQUOT; }

bool PastSizeLimit(int error) { return error == EFBIG; }

namespace {

using Cause = FolderRefusal::Cause;
using Remedy = FolderRefusal::Remedy;

// The current folder as the user stands to it.
struct Here {
  struct stat st {};
  bool writable = false;  // the user may make and remove entries
  bool own = false;       // the folder is the user's
  bool gone = false;      // removed while the process works in it
};

// The current folder, open as `dir`. One removed while the process works in
// it can still be opened and listed (empty), and its mode still lets the user
// write it, but nothing can be made there; the kernel no longer gives its
// path.
Here Examine(int dir) {
  Here here;
  char path[PATH_MAX];
  here.gone = ::getcwd(path, sizeof path) == nullptr && errno == ENOENT;
  if (::fstat(dir, &here.st) != 0) return here;
  here.writable = ::faccessat(dir, ".", W_OK | X_OK, AT_EACCESS) == 0;
  here.own = here.st.st_uid == ::geteuid();
  return here;
}

Here ExamineCurrent() {
  const int dir = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return {};
  const Here here = Examine(dir);
  ::close(dir);
  return here;
}

FolderRefusal FolderGoneRefusal() { return {Cause::kFolderGone, "", 0, Remedy::kSaveAndStartElsewhere}; }

// Whether the user may remove the entry of status `e` from the folder, or
// rename it there (as unlink(2), rmdir(2) and rename(2) judge, what a folder
// holds aside).
bool UserMayRemove(const struct stat& e, const Here& here) {
  const uid_t me = ::geteuid();
  return here.writable && (!(here.st.st_mode & S_ISVTX) || me == 0 || e.st_uid == me || here.st.st_uid == me);
}

// Whether the owner of the entry of status `e` may remove it from the
// folder, by the folder's mode: as its owner, through the entry's group, or
// as anyone else.
bool OwnerMayRemove(const struct stat& e, const Here& here) {
  const mode_t wx = e.st_uid == here.st.st_uid   ? S_IWUSR | S_IXUSR
                    : e.st_gid == here.st.st_gid ? S_IWGRP | S_IXGRP
                                                 : S_IWOTH | S_IXOTH;
  return e.st_uid == 0 || (here.st.st_mode & wx) == wx;
}

FolderRefusal EntryRefusalIn(const Here& here, Cause cause, const std::string& name, const struct stat& entry,
                             bool removed_when_writable) {
  const mode_t type = entry.st_mode & S_IFMT;
  // Another user's folder may hold what the user may not remove: the user
  // renames it.
  const bool theirs = entry.st_uid != ::geteuid(), renamed = theirs && S_ISDIR(entry.st_mode);
  const Remedy remedy = UserMayRemove(entry, here)   ? (renamed ? Remedy::kRename : Remedy::kRemove)
                        : here.own                   ? (removed_when_writable ? Remedy::kAllowWriting
                                                        : renamed             ? Remedy::kAllowWritingAndRename
                                                                              : Remedy::kAllowWritingAndRemove)
                        : !theirs                    ? Remedy::kOwnFolder
                        : OwnerMayRemove(entry, here) ? Remedy::kAskOwner
                                                      : Remedy::kOwnFolder;
  return {theirs ? Cause::kOtherUser : cause, name, type, remedy};
}

FolderRefusal NotWritableIn(const Here& here, const std::string& name) {
  if (here.gone) return FolderGoneRefusal();
  return {Cause::kReadOnly, name, 0, here.own ? Remedy::kAllowWriting : Remedy::kOwnFolder};
}

std::function<void(const std::string&)>& LookSeam() {
  static std::function<void(const std::string&)> seam;
  return seam;
}

}  // namespace

FolderRefusal EntryRefusal(Cause cause, const std::string& name, const struct stat& entry,
                           bool removed_when_writable) {
  return EntryRefusalIn(ExamineCurrent(), cause, name, entry, removed_when_writable);
}

std::optional<FolderRefusal> NotMadeRefusal(const std::string& name, int error) {
  const Here here = ExamineCurrent();
  if (here.gone) return FolderGoneRefusal();
  if (NoSpace(error)) return NoSpaceRefusal();
  if (!here.writable) return NotWritableIn(here, name);
  return std::nullopt;
}

FolderRefusal NoSpaceRefusal() { return {Cause::kNoSpace, "", 0, Remedy::kFreeSpace}; }

FolderRefusal FileTooLargeRefusal() { return {Cause::kFileTooLarge, "", 0, Remedy::kRaiseSizeLimit}; }

void SetFolderLookSeamForTesting(std::function<void(const std::string& entry)> seam) { LookSeam() = std::move(seam); }

std::optional<FolderRefusal> FindFolderRefusal(const std::vector<std::string>& names) {
  const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    if (errno != EACCES) return std::nullopt;
    const Here here = ExamineCurrent();
    if (here.gone) return FolderGoneRefusal();
    return FolderRefusal{Cause::kUnlistable, "", 0, here.own ? Remedy::kAllowListing : Remedy::kOwnFolder};
  }
  const Here here = Examine(dir);
  if (here.gone) {
    ::close(dir);
    return FolderGoneRefusal();
  }
  // The spellings of each name that stand, the one a writer or reader takes
  // first, found in one walk; an entry of no name's length is passed over.
  std::vector<std::vector<std::string>> listed(names.size());
  std::bitset<NAME_MAX + 1> lengths;
  for (const std::string& name : names)
    if (name.size() <= NAME_MAX) lengths.set(name.size());
  ForEachName(dir, [&](std::string_view n) {
    if (n.size() > NAME_MAX || !lengths.test(n.size())) return;
    for (size_t k = 0; k < names.size(); ++k) {
      if (!equal_nocase(n, names[k])) continue;
      std::vector<std::string>& spellings = listed[k];
      spellings.emplace(n == names[k] ? spellings.begin() : spellings.end(), n);
    }
  });
  const bool guarded = Guarded(here.st, Guard::kFile);

  std::optional<FolderRefusal> found;
  for (size_t k = 0; k < names.size() && !found; ++k) {
    // The spellings still standing as they are looked at, with their status;
    // one gone since the walk, or whose status cannot be read, stands no more.
    struct Standing {
      std::string name;
      struct stat st;
    };
    std::vector<Standing> spellings;
    for (const std::string& n : listed[k]) {
      if (LookSeam()) LookSeam()(n);
      struct stat e;
      if (::fstatat(dir, n.c_str(), &e, AT_SYMLINK_NOFOLLOW) == 0) spellings.push_back({n, e});
    }
    if (spellings.empty() && !here.writable) found = NotWritableIn(here, names[k]);
    for (size_t i = 0; i < spellings.size() && !found; ++i) {
      const std::string& n = spellings[i].name;
      const struct stat& e = spellings[i].st;
      // What keeps the calculation from it, when the user's own; the
      // writer removes anything but a folder where it may.
      const auto refused = [&](Cause cause) { return EntryRefusalIn(here, cause, n, e, !S_ISDIR(e.st_mode)); };
      if (S_ISDIR(e.st_mode)) {
        found = refused(Cause::kNotAFile);
      } else if (guarded && !SharedFolderAllows(e, here.st, Guard::kFile)) {
        found = refused(Cause::kOtherUser);
      } else if (UserMayRemove(e, here)) {
        continue;
      } else if (i > 0) {
        found = refused(Cause::kReadOnly);  // the writer must remove it
      } else if (!S_ISREG(e.st_mode)) {
        found = refused(Cause::kNotAFile);
      } else if (e.st_nlink > 1) {
        found = refused(Cause::kSecondName);
      } else if (::faccessat(dir, n.c_str(), W_OK, AT_EACCESS) != 0) {
        found = refused(Cause::kReadOnly);
      }
    }
    // What the reader refuses in a guarded folder, though the user could
    // remove it: a second name, or a second spelling, put there since the
    // file was made.
    for (size_t i = 0; guarded && i < spellings.size() && !found; ++i) {
      if (S_ISREG(spellings[i].st.st_mode) && spellings[i].st.st_nlink > 1)
        found = EntryRefusalIn(here, Cause::kSecondName, spellings[i].name, spellings[i].st, true);
    }
    if (guarded && !found && spellings.size() > 1)
      found = EntryRefusalIn(here, Cause::kOtherSpelling, spellings[1].name, spellings[1].st, true);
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
