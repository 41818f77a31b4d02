/*
 * Turns a program's library file name into a loaded shared object and finds a routine in it.
 * bind_routine trims the routine name and calls load, which first looks in a process-wide cache of
 * handles, then searches the program's folder and after it each folder given to
 * add_library_folder, in that order, passing each folder and name through resolve_nocase. The
 * cache and the folder list are function-local statics, built on first use; entries are only ever
 * added.
 */
#include "loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <map>
#include <vector>

#include "filecase.h"

namespace platform {
namespace {

std::vector<std::filesystem::path>& extra_folders() {
  static std::vector<std::filesystem::path> folders;
  return folders;
}

std::map<std::string, void*>& handles() {
  static std::map<std::string, void*> loaded;
  return loaded;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  return out;
}

// Keeps the stem up to the last dot: "KR40.DLL" becomes "KR40.so".
std::string library_file(std::string_view file_name) {
  std::string stem(std::filesystem::path(std::string(file_name)).filename().string());
  auto dot = stem.rfind('.');
  if (dot != std::string::npos) stem.erase(dot);
  return stem + ".so";
}

void* load(std::string_view file_name) {
  std::string so = library_file(file_name);
  // Lower-casing the key lets "KR40.DLL" and "kr40.dll" share one handle.
  std::string key = lower(so);
  auto found = handles().find(key);
  if (found != handles().end()) return found->second;

  std::vector<std::filesystem::path> folders{program_folder()};
  folders.insert(folders.end(), extra_folders().begin(), extra_folders().end());
  std::string errors;
  for (const auto& folder : folders) {
    auto path = resolve_nocase(folder, so);
    std::error_code ec;
    // An absent file adds nothing to errors, so a library found nowhere reports only its name.
    if (!std::filesystem::exists(path, ec)) continue;
    if (void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      handles()[key] = h;
      return h;
    }
    errors += dlerror();
    errors += "; ";
  }
  throw LoadError("cannot load " + std::string(file_name) + (errors.empty() ? "" : ": " + errors));
}

}  // namespace

std::filesystem::path program_folder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

void add_library_folder(const std::filesystem::path& folder) { extra_folders().push_back(folder); }

void* bind_routine(std::string_view file_name, std::string_view routine) {
  std::string name(routine);
  // "_KR40@46" becomes "KR40".
  if (!name.empty() && name.front() == '_') name.erase(0, 1);
  if (auto at = name.find('@'); at != std::string::npos) name.erase(at);
  void* h = load(file_name);
  void* fn = dlsym(h, name.c_str());
  if (!fn) throw LoadError("routine " + name + " not found in " + std::string(file_name));
  return fn;
}

}  // namespace platform
