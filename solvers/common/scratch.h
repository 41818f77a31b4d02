// Test helpers for the solver libraries: a scratch current folder and whole
// files as text.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "platform/loader.h"

namespace solver::testing {

// Makes a fresh folder the current one for the life of the object.
class ScratchDir {
 public:
  ScratchDir() : old_(std::filesystem::current_path()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "solverXXXXXX").string();
    path_ = mkdtemp(tmpl.data());
    std::filesystem::current_path(path_);
  }
  ~ScratchDir() {
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path old_, path_;
};

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void spit(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// Stale files of an earlier call, each with a second name NAME.old. A call
// that deletes a file and makes it anew leaves "stale" under the second
// name; one that truncates the file in place empties it under both.
inline void make_stale_files(std::initializer_list<std::string> names) {
  for (const std::string& name : names) {
    spit(name, "stale\r\n");
    std::filesystem::create_hard_link(name, name + ".old");
  }
}

inline bool stale_files_kept(std::initializer_list<std::string> names) {
  for (const std::string& name : names)
    if (slurp(name + ".old") != "stale\r\n") return false;
  return true;
}

// The routine `routine` of the built library `file_name`, loaded as the
// programs load it.
template <class Fn>
Fn* solver_routine(std::string_view file_name, std::string_view routine) {
  static bool added = (platform::add_library_folder(SOLVER_DIR), true);
  (void)added;
  return platform::bind<Fn>(file_name, routine);
}

}  // namespace solver::testing
