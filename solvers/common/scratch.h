// Test helpers for the solver libraries: a scratch current folder and whole
// files as text.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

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

// Links under the names of the files a call writes, each into a folder
// outside the current one: dangling links, or links to empty files there.
class LinksOutside {
 public:
  LinksOutside(std::initializer_list<std::string> names, bool to_empty_files) : names_(names) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "outsideXXXXXX").string();
    outside_ = mkdtemp(tmpl.data());
    for (const std::string& name : names_) {
      if (to_empty_files) spit(outside_ / name, "");
      std::filesystem::create_symlink(outside_ / name, name);
    }
    before_ = listing();
  }
  ~LinksOutside() {
    std::error_code ec;
    std::filesystem::remove_all(outside_, ec);
  }
  LinksOutside(const LinksOutside&) = delete;
  LinksOutside& operator=(const LinksOutside&) = delete;

  // Whether nothing was made or written outside.
  bool untouched() const { return listing() == before_; }
  // Whether every name is now a file of its own in the current folder.
  bool made_in_folder() const {
    for (const std::string& name : names_)
      if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(name))) return false;
    return true;
  }

 private:
  std::string listing() const {
    std::string s;
    for (const auto& e : std::filesystem::directory_iterator(outside_))
      s += e.path().filename().string() + ":" + std::to_string(std::filesystem::file_size(e.path())) + " ";
    return s;
  }
  std::vector<std::string> names_;
  std::filesystem::path outside_;
  std::string before_;
};

// The routine `routine` of the built library `file_name`, loaded as the
// programs load it.
template <class Fn>
Fn* solver_routine(std::string_view file_name, std::string_view routine) {
  static bool added = (platform::add_library_folder(SOLVER_DIR), true);
  (void)added;
  return platform::bind<Fn>(file_name, routine);
}

}  // namespace solver::testing
