/*
 * Finds a file in a directory by name regardless of ASCII case, trying the exact path first and
 * then scanning the directory's entries.
 */
#include "filecase.h"

#include <system_error>

namespace platform {

bool equal_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    // Only ASCII letters are folded, so bytes above 127 must match exactly.
    if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
    if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
    if (x != y) return false;
  }
  return true;
}

std::filesystem::path resolve_nocase(const std::filesystem::path& dir, std::string_view name) {
  std::filesystem::path exact = dir / std::filesystem::path(std::string(name));
  std::error_code ec;
  if (std::filesystem::exists(exact, ec)) return exact;
  // An empty dir scans the current directory, yet the returned path stays relative as dir /
  // filename.
  std::filesystem::directory_iterator it(dir.empty() ? std::filesystem::path(".") : dir, ec);
  if (ec) return exact;
  for (const auto& entry : it) {
    if (equal_nocase(entry.path().filename().string(), name)) return dir / entry.path().filename();
  }
  return exact;
}

}  // namespace platform
