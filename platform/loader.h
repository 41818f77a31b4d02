// Binds the one routine of a solver library by the file name a program gives
// ("KR40.DLL" finds KR40.so by its stem, in any case). The program's own
// folder is searched first. A library stays loaded until the process ends.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The folder of the running executable.
std::filesystem::path program_folder();

// Folders searched after the program's own, in order (tests add the build's
// solver folder here).
void add_library_folder(const std::filesystem::path& folder);

// The address of `routine` ("_KR40@46" or "KR40": a leading underscore and an
// @ suffix are dropped) in the library `file_name`. Throws LoadError when the
// library or the routine cannot be found.
void* bind_routine(std::string_view file_name, std::string_view routine);

template <class Fn>
Fn* bind(std::string_view file_name, std::string_view routine) {
  return reinterpret_cast<Fn*>(bind_routine(file_name, routine));
}

}  // namespace platform
