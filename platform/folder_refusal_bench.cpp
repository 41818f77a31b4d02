// Times finding the folder's refusal against a bare walk of the same folder:
//   folder_refusal_bench DIR ENTRIES find|walk [REPEATS]
// makes DIR with ENTRIES empty files when it is missing (a folder under the
// results' name last, so the walk goes to its end), then finds or walks
// REPEATS times (100 by default). Run each under a process timer.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/file_io.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s DIR ENTRIES find|walk [REPEATS]\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path dir = argv[1];
  const int entries = std::atoi(argv[2]);
  const bool find = std::string(argv[3]) == "find";
  const int repeats = argc > 4 ? std::atoi(argv[4]) : 100;
  if (!fs::exists(dir)) {
    fs::create_directories(dir);
    for (int i = 0; i < entries; ++i) ::close(::open((dir / ("note" + std::to_string(i) + ".txt")).c_str(), O_WRONLY | O_CREAT, 0644));
    fs::create_directory(dir / "kr403b.rsl");
  }
  if (::chdir(dir.c_str()) != 0) return 1;
  long seen = 0;
  for (int r = 0; r < repeats; ++r) {
    if (find) {
      seen += platform::FindFolderRefusal({"kr403.dat", "KR403A.RSL", "KR403B.RSL"}).has_value();
    } else {
      DIR* d = ::opendir(".");
      while (const dirent* e = ::readdir(d)) seen += e->d_name[0] != 0;
      ::closedir(d);
    }
  }
  std::printf("%ld\n", seen);
  return 0;
}
