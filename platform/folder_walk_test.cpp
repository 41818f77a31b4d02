// What finding the folder's refusal keeps of the folder: one walk, holding
// nothing of the entries that are not the calculation's files, so that a
// folder of many entries costs no more memory than a folder of a few. The
// allocations are counted by this binary's own operator new.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "platform/file_io.h"
#include "platform/shared_folder_testing.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> allocated{0};

}  // namespace

void* operator new(std::size_t n) {
  if (counting) allocated += n;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Not inlined: the compiler would take the free of a block from this new for
// a mismatch.
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace platform {
namespace {

namespace fs = std::filesystem;

// The bytes FindFolderRefusal allocates in `dir`, and its answer.
std::size_t AllocatedFinding(const fs::path& dir, std::optional<FolderRefusal>& found) {
  const shared_testing::InFolder in(dir);
  allocated = 0;
  counting = true;
  found = FindFolderRefusal({"kr403.dat", "KR403A.RSL", "KR403B.RSL"});
  counting = false;
  return allocated;
}

TEST(FolderWalkTest, AFolderOfManyEntriesCostsTheFinderNoMoreThanAFolderOfAFew) {
  const fs::path base = fs::temp_directory_path() / ("folder_walk_test_" + std::to_string(::getpid()));
  fs::remove_all(base);
  std::size_t bytes[2];
  for (const int entries : {10, 20000}) {
    const fs::path dir = base / std::to_string(entries);
    fs::create_directories(dir);
    for (int i = 0; i < entries; ++i) {
      const int fd = ::open((dir / ("note" + std::to_string(i) + ".txt")).c_str(), O_WRONLY | O_CREAT, 0644);
      ASSERT_GE(fd, 0);
      ::close(fd);
    }
    // A folder under the results' name, found once the walk is over.
    fs::create_directory(dir / "kr403b.rsl");
    std::optional<FolderRefusal> found;
    bytes[entries > 10] = AllocatedFinding(dir, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->entry, "kr403b.rsl");
  }
  fs::remove_all(base);
  EXPECT_LE(bytes[1], bytes[0] + 1024) << "a folder of 10 entries: " << bytes[0] << " bytes";
}

}  // namespace
}  // namespace platform
