// Whole files in and out, whatever may stand under a name. A file a program
// or a solver library makes for itself is made anew in its folder, never
// through a link; a file taken in is read only when it is a regular file (a
// link to one is fine) of bounded size, and never blocks.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

// The most a file taken in may hold: far above every problem file, solver
// input and result the programs make (the largest frame the frame solver
// takes, 500 nodes and 1,000 members with their loads, is about 53 KB).
inline constexpr std::size_t kInputLimit = std::size_t{1} << 20;

// Makes `path` anew and opens it for writing: every entry of its folder whose
// name equals its name without regard to case (a file, a link, a FIFO) is
// removed first, never truncated in place, and the file is created with
// O_CREAT | O_EXCL | O_NOFOLLOW, so that nothing is written where a link
// points. Where an entry cannot be removed (a folder the user may not write),
// `path` is emptied in place when it is a regular file. The descriptor, or -1
// when the file cannot be made.
int CreateAnew(const std::filesystem::path& path);

// Why a file could not be taken in.
enum class ReadFault { kNone, kMissing, kNotAFile, kTooLarge, kUnreadable };

// Reads the whole of `path` into `text` when it is a regular file of at most
// `limit` bytes; a FIFO, a device or a folder is refused without being read,
// a larger file before any of it is read.
ReadFault ReadWhole(const std::filesystem::path& path, std::string& text, std::size_t limit = kInputLimit);

}  // namespace platform
