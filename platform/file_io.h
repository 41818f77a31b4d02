// Whole files in and out, whatever may stand under a name. A file a program
// or a solver library makes for itself is made anew in its folder, never
// through a link; a file taken in is read only when it is a regular file (a
// link to one is fine) of bounded size, and never blocks. In a folder others
// may write, nothing another user put there is taken for one's own file.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The most a file taken in may hold: far above every problem file, solver
// input and result the programs make (the largest frame the frame solver
// takes, 500 nodes and 1,000 members with their loads, is about 53 KB).
inline constexpr std::size_t kInputLimit = std::size_t{1} << 20;

// The kernel's guards for sticky folders that others may write, applied here
// whatever the kernel is set to: a link there is followed (fs.protected_symlinks,
// world-writable folders) and a file that stands there is written over or
// taken in (fs.protected_regular, world- or group-writable folders) only when
// it belongs to the user or to the folder's owner.
enum class Guard { kLink, kFile };

// Whether the guard lets the user take `entry` (its own status, not that of
// what a link leads to), which stands in the folder of status `folder`.
bool SharedFolderAllows(const struct stat& entry, const struct stat& folder, Guard guard);

// Makes `path` anew and opens it for writing: every entry of its folder whose
// name equals its name without regard to case (a file, a link, a FIFO) is
// removed first, never truncated in place, and the file is created with
// O_CREAT | O_EXCL | O_NOFOLLOW, so that nothing is written where a link
// points. When an entry under another case of the name stands and cannot be
// removed, the file is not made: a reader could take that entry for it. When
// the entry under the name itself cannot be removed (a folder the user may
// not write, with the file made ready), it is emptied and written in place
// only when it is a regular file with no other name that the guard for files
// lets the user take. The descriptor, or -1 when the file is not made, with
// errno saying why (ENOSPC or EDQUOT: no room for another file).
int CreateAnew(const std::filesystem::path& path);

// While one lives on a thread, CreateAnew there walks each folder once for
// all the files it makes in it, and keeps what it found up to date with what
// it removes and makes itself. Entries that others make meanwhile are not
// seen, as they are not after any walk: an exchange file is therefore taken
// in through ReadExchange. A solver library holds one for each call.
class FolderNames {
 public:
  FolderNames();
  ~FolderNames();
  FolderNames(const FolderNames&) = delete;
  FolderNames& operator=(const FolderNames&) = delete;

 private:
  friend int CreateAnew(const std::filesystem::path& path);
  struct Folder;
  std::vector<Folder> folders_;
  FolderNames* outer_;
};

// Why a file could not be taken in.
enum class ReadFault { kNone, kMissing, kNotAFile, kTooLarge, kUnreadable };

// Reads the whole of `path` into `text` when it is a regular file of at most
// `limit` bytes; a FIFO, a device or a folder is refused without being read,
// a larger file before any of it is read.
ReadFault ReadWhole(const std::filesystem::path& path, std::string& text, std::size_t limit = kInputLimit);

// Reads a file a program or a solver library made for itself, as ReadWhole
// does; in a sticky folder others may write (the guard for files), another
// user may put an entry under the name after the file was made, so the entry
// must be a file of the user's or of the folder's owner with no other name,
// or a link of theirs to such a file, and no entry may stand under another
// case of the name (CreateAnew removed them all, and one put there since
// could be the file read); else it is refused (kUnreadable). A hard link
// keeps its file's owner: one to a file of the user's from another problem
// has two names, or one only once the user's own name of it is gone. Judged
// after the open, of the file opened and of the folder's entries then.
ReadFault ReadExchange(const std::filesystem::path& path, std::string& text);

// Whether `error` (an errno) says the disk, or the user's quota on it, is full.
bool NoSpace(int error);

// Whether `error` (an errno) says a write passed the file-size limit set for
// the user (ulimit -f): EFBIG, once SIGXFSZ is ignored (SetUpProcess).
bool PastSizeLimit(int error);

// Why the folder, or the machine, refused a calculation: what stops its
// exchange files from being made anew (CreateAnew) or taken in
// (ReadExchange), or its lock from being had, where the cause lies in the
// folder or in a limit of the machine, not in the problem; and what the user
// can do about it.
struct FolderRefusal {
  enum class Cause {
    kOtherUser,      // another user's entry, of any kind, the calculation may neither remove nor take
    kNotAFile,       // the user's own folder, or link, FIFO or device the calculation may not remove
    kSecondName,     // the user's own file with another name (a hard link), not to be replaced or taken in
    kOtherSpelling,  // the user's own file beside the file, in a sticky folder others may write
    kReadOnly,       // the user's own file that cannot be removed or written; with no entry, a name
                     // that cannot be made in a folder the user cannot write
    kUnlistable,     // the folder cannot be listed, so no other spelling of a name can be ruled out
    kNoSpace,        // the disk, or the user's quota on it, is full
    kLockHeld,       // another running copy keeps the folder's exchange lock past the wait
    kFileTooLarge,   // a file passed the file-size limit set for the user (ulimit -f)
    kFolderGone,     // the folder the program works in was removed while it runs
  };
  enum class Remedy {
    kRemove,                  // the user may remove the entry
    kAskOwner,                // a folder of one's own, or the entry's owner removes it
    kAllowWriting,            // the user's own folder: allow writing it, or use another folder
    kAllowWritingAndRemove,   // the same, and the entry removed
    kAllowListing,            // the user's own folder: allow reading it, or use another folder
    kOwnFolder,               // another's folder the user cannot change: a folder of one's own
    kFreeSpace,               // room made on the disk, or a folder on another disk
    kWait,                    // the other copy finishes, or a folder of one's own
    kRename,                  // another user's folder the user may rename (and remove, when empty)
    kAllowWritingAndRename,   // the user's own folder: allow writing it, and rename the entry
    kRaiseSizeLimit,          // whoever set the limit raises it, or the program starts where none is set
    kSaveAndStartElsewhere,   // the problem saved in a folder that exists, the program started in one
  };
  Cause cause;
  std::string entry;  // the name as it stands in the folder, or the name that cannot be made; "" for the folder
  mode_t type = 0;    // the entry's file type (S_IFMT bits); 0 when none stands
  Remedy remedy = Remedy::kOwnFolder;

  bool operator==(const FolderRefusal&) const = default;
};

// The refusal for the entry `name` of the current folder, of status `entry`,
// that keeps a calculation from its file. The user's own is named by
// `cause`, another user's as such; the remedy is one that the user, or the
// entry's owner, can carry out where it stands: the user removes it where
// the user may (another user's folder, which may hold what the user may not
// remove, is renamed), or once the user's own folder is made writable; else
// its owner removes it where the owner may change the folder; else a folder
// of one's own. `removed_when_writable`: the calculation removes it itself
// once the folder lets it (the entry is no folder, and the one asking
// removes what stands), so a folder made writable is the whole remedy.
FolderRefusal EntryRefusal(FolderRefusal::Cause cause, const std::string& name, const struct stat& entry,
                           bool removed_when_writable);

// Why `name`, with nothing under it, could not be made in the current
// folder, failing with `error` (an errno): the folder is gone, the disk or
// the quota is full, or the user cannot write the folder. Nothing when none
// of these holds: what stood under the name when it was tried is gone since.
std::optional<FolderRefusal> NotMadeRefusal(const std::string& name, int error);

// The refusal for a disk, or a quota, that is full.
FolderRefusal NoSpaceRefusal();

// The refusal for a file that passed the file-size limit set for the user.
FolderRefusal FileTooLargeRefusal();

// The first entry of the current folder, under one of `names` in any case of
// its letters, that the calculation may neither remove nor take for its own
// file, by the rules CreateAnew and ReadExchange keep; in a folder the user
// cannot write, also a name with nothing under it, which cannot be made; a
// folder the user cannot list; a folder that is gone. Nothing when the
// folder lets every one of them be made and taken in. The folder is walked
// once; an entry gone by the time it is looked at, or whose status cannot be
// read, is passed over as if it never stood. Asked after a calculation
// failed, to tell a refusal of the folder's from a fault of the problem's.
std::optional<FolderRefusal> FindFolderRefusal(const std::vector<std::string>& names);

// Tests only: `seam` runs as FindFolderRefusal is about to look at an entry
// it listed, with the entry's name. An empty function removes it.
void SetFolderLookSeamForTesting(std::function<void(const std::string& entry)> seam);

}  // namespace platform
