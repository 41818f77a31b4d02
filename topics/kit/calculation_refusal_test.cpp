#include "topics/kit/calculation_refusal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/shared_folder_testing.h"

namespace kit {
namespace {

using Cause = platform::FolderRefusal::Cause;
using Remedy = platform::FolderRefusal::Remedy;

// Each refusal the programs can show, one row for each cause with each
// remedy the folder may give it, names its entry and whose it is, says that
// nothing was calculated, and what the user can do. Only an entry the user
// may remove is the user's to remove ("请删除“X”"), another user's too; only
// where that user may remove it is the user sent to ask. The lock is named
// as the lock file, never as a file of the calculation.
TEST(CalculationRefusalTest, EachRefusalSaysWhatStandsThatNothingWasCalculatedAndWhatResolvesIt) {
  const struct {
    platform::FolderRefusal refusal;
    std::vector<std::string> says;
  } rows[] = {
      // Another user's entry of each kind.
      {{Cause::kOtherUser, "KR403.DAT", S_IFREG, Remedy::kAskOwner},
       {"“KR403.DAT”是另一用户的文件", "在自己的文件夹中运行本程序", "请该用户删除“KR403.DAT”"}},
      {{Cause::kOtherUser, "kr403b.rsl", S_IFDIR, Remedy::kAskOwner},
       {"“kr403b.rsl”是另一用户的文件夹", "请该用户删除“kr403b.rsl”"}},
      {{Cause::kOtherUser, "exchange.lock", S_IFLNK, Remedy::kAskOwner},
       {"“exchange.lock”是另一用户的链接", "请该用户删除“exchange.lock”"}},
      {{Cause::kOtherUser, "kr403.dat", S_IFIFO, Remedy::kAskOwner},
       {"“kr403.dat”是另一用户的管道", "请该用户删除“kr403.dat”"}},
      // The user's own entry.
      {{Cause::kNotAFile, "kr403b.rsl", S_IFDIR, Remedy::kRemove},
       {"“kr403b.rsl”是你自己的文件夹", "不是文件", "请删除“kr403b.rsl”后再求解"}},
      {{Cause::kNotAFile, "exchange.lock", S_IFIFO, Remedy::kRemove},
       {"“exchange.lock”是你自己的管道", "不是文件", "请删除“exchange.lock”后再求解"}},
      {{Cause::kNotAFile, "kr403.dat", S_IFLNK, Remedy::kAllowWriting},
       {"“kr403.dat”是你自己的链接", "不是文件", "允许写入", "在另一个文件夹中运行本程序"}},
      {{Cause::kNotAFile, "kr403.dat", S_IFDIR, Remedy::kAllowWritingAndRemove},
       {"“kr403.dat”是你自己的文件夹", "允许写入，再删除“kr403.dat”", "在另一个文件夹中运行本程序"}},
      {{Cause::kNotAFile, "kr403.dat", S_IFIFO, Remedy::kOwnFolder},
       {"“kr403.dat”是你自己的管道", "请在自己的文件夹中运行本程序"}},
      {{Cause::kSecondName, "KR403B.RSL", S_IFREG, Remedy::kRemove},
       {"“KR403B.RSL”是你自己的文件", "另有一个名称", "硬链接", "请删除“KR403B.RSL”后再求解"}},
      {{Cause::kSecondName, "kr403.dat", S_IFREG, Remedy::kAllowWriting},
       {"“kr403.dat”是你自己的文件", "硬链接", "允许写入", "在另一个文件夹中运行本程序"}},
      {{Cause::kSecondName, "kr403.dat", S_IFREG, Remedy::kOwnFolder},
       {"“kr403.dat”是你自己的文件", "硬链接", "请在自己的文件夹中运行本程序"}},
      {{Cause::kOtherSpelling, "kr91t.dat", S_IFREG, Remedy::kRemove},
       {"“kr91t.dat”是你自己的文件", "只差大小写", "请删除“kr91t.dat”后再求解"}},
      {{Cause::kReadOnly, "exchange.lock", S_IFREG, Remedy::kRemove},
       {"“exchange.lock”是你自己的文件", "不能删除或改写", "请删除“exchange.lock”后再求解"}},
      {{Cause::kReadOnly, "KR403.DAT", S_IFREG, Remedy::kAllowWriting},
       {"“KR403.DAT”是你自己的文件", "不能删除或改写", "允许写入", "在另一个文件夹中运行本程序"}},
      {{Cause::kReadOnly, "KR403.DAT", S_IFLNK, Remedy::kAllowWriting},
       {"“KR403.DAT”是你自己的链接", "不能删除或改写", "允许写入"}},
      {{Cause::kReadOnly, "exchange.lock", S_IFREG, Remedy::kAllowWritingAndRemove},
       {"“exchange.lock”是你自己的文件", "允许写入，再删除“exchange.lock”", "在另一个文件夹中运行本程序"}},
      {{Cause::kReadOnly, "kr403.dat", S_IFREG, Remedy::kOwnFolder},
       {"“kr403.dat”是你自己的文件", "不能删除或改写", "请在自己的文件夹中运行本程序"}},
      // Another user's entry the user may remove, or rename where it is a
      // folder of theirs, or neither user may remove.
      {{Cause::kOtherUser, "exchange.lock", S_IFIFO, Remedy::kRemove},
       {"“exchange.lock”是另一用户的管道", "不能把它当作锁文件", "请删除“exchange.lock”后再求解"}},
      {{Cause::kOtherUser, "KR403.DAT", S_IFDIR, Remedy::kRename},
       {"“KR403.DAT”是另一用户的文件夹", "不能把它当作本次求解的文件", "请将“KR403.DAT”改名（空文件夹也可删除）后再求解"}},
      {{Cause::kOtherUser, "kr403.dat", S_IFREG, Remedy::kAllowWriting},
       {"“kr403.dat”是另一用户的文件", "允许写入", "在另一个文件夹中运行本程序"}},
      {{Cause::kOtherUser, "kr403.dat", S_IFDIR, Remedy::kAllowWritingAndRename},
       {"“kr403.dat”是另一用户的文件夹", "允许写入，再将“kr403.dat”改名", "在另一个文件夹中运行本程序"}},
      {{Cause::kOtherUser, "exchange.lock", S_IFREG, Remedy::kOwnFolder},
       {"“exchange.lock”是另一用户的文件", "不能把它当作锁文件", "请在自己的文件夹中运行本程序。"}},
      {{Cause::kNotAFile, "exchange.lock", S_IFDIR, Remedy::kAllowWritingAndRemove},
       {"“exchange.lock”是你自己的文件夹", "不是文件，不能当作锁文件", "允许写入，再删除“exchange.lock”"}},
      // The folder, the disk, another running copy, a limit of the machine.
      {{Cause::kReadOnly, "kr403.dat", 0, Remedy::kAllowWriting},
       {"文件夹不能写入", "不能在其中生成“kr403.dat”", "允许写入", "在另一个文件夹中运行本程序"}},
      {{Cause::kReadOnly, "exchange.lock", 0, Remedy::kOwnFolder},
       {"文件夹不能写入", "不能在其中生成“exchange.lock”", "请在自己的文件夹中运行本程序"}},
      {{Cause::kUnlistable, "", 0, Remedy::kAllowListing},
       {"文件夹不能读取", "允许读取", "在另一个文件夹中运行本程序"}},
      {{Cause::kUnlistable, "", 0, Remedy::kOwnFolder}, {"文件夹不能读取", "请在自己的文件夹中运行本程序"}},
      {{Cause::kNoSpace, "", 0, Remedy::kFreeSpace}, {"磁盘已满", "腾出磁盘空间", "另一个磁盘上的文件夹"}},
      {{Cause::kLockHeld, "exchange.lock", S_IFREG, Remedy::kWait},
       {"另一个程序正在求解", "“exchange.lock”", "请等它求解完毕", "在自己的文件夹中运行本程序"}},
      {{Cause::kFileTooLarge, "", 0, Remedy::kRaiseSizeLimit},
       {"求解文件超过了为你设置的文件大小限制（ulimit -f）", "请设置这一限制的人放宽它",
        "在没有这一限制的环境中启动本程序"}},
      {{Cause::kFolderGone, "", 0, Remedy::kSaveAndStartElsewhere},
       {"本程序运行所在的文件夹已不存在", "请先把题目保存到一个存在的文件夹中", "再在一个存在的文件夹中重新启动本程序"}},
  };
  const auto has = [](const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  };
  for (const auto& r : rows) {
    const std::string text = FolderRefusalText(r.refusal);
    SCOPED_TRACE(text);
    for (const std::string& part : r.says) EXPECT_TRUE(has(text, part)) << part;
    EXPECT_TRUE(has(text, "，未进行计算。"));
    EXPECT_TRUE(text.ends_with("。"));
    EXPECT_EQ(has(text, "请删除“"), r.refusal.remedy == Remedy::kRemove);
    EXPECT_EQ(has(text, "请该用户删除"), r.refusal.remedy == Remedy::kAskOwner);
    if (r.refusal.entry == "exchange.lock") {
      EXPECT_FALSE(has(text, "求解的文件") || has(text, "求解文件"));
    }
    if (r.refusal.cause == Cause::kOtherUser) {
      EXPECT_FALSE(has(text, "你自己的"));
    } else {
      EXPECT_FALSE(has(text, "另一用户"));
    }
  }
}

// An entry that goes after the finder listed the folder and before it looks
// at the entry (another program's file of a moment, say) is not named: the
// refusal names only entries seen standing, with the cause and the owner
// each was seen to have, and none when nothing else stands in the way.
TEST(CalculationRefusalTest, AnEntryGoneByTheTimeTheFinderLooksAtItIsNotNamed) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("calculation_refusal_test_" + std::to_string(::getpid()));
  const auto file = [](const char* name) { return [name] { std::ofstream(name) << "x\r\n"; }; };
  const auto folder = [](const char* name) { return [name] { fs::create_directory(name); }; };
  const struct {
    const char* what;
    mode_t mode;  // of the folder, the user's own
    std::vector<std::function<void()>> plant;
    const char* goes;
    std::optional<platform::FolderRefusal> refusal;
  } rows[] = {
      {"the other spelling of a file, sticky folder", 01777, {file("KR403B.RSL"), file("kr403b.rsl")}, "kr403b.rsl",
       std::nullopt},
      {"the spelling of the name itself, sticky folder", 01777, {file("KR403B.RSL"), file("kr403b.rsl")},
       "KR403B.RSL", std::nullopt},
      {"a folder under the name", 0755, {folder("KR403B.RSL")}, "KR403B.RSL", std::nullopt},
      {"one of two folders under the name", 0755, {folder("KR403B.RSL"), folder("kr403b.rsl")}, "KR403B.RSL",
       platform::FolderRefusal{Cause::kNotAFile, "kr403b.rsl", S_IFDIR, Remedy::kRemove}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::optional<platform::FolderRefusal> found;
    {
      const platform::shared_testing::InFolder in(dir);
      for (const auto& plant : r.plant) plant();
      platform::shared_testing::SetMode(dir, r.mode);
      platform::SetFolderLookSeamForTesting([&](const std::string& entry) {
        if (entry == r.goes) fs::remove_all(entry);
      });
      found = platform::FindFolderRefusal({"KR403B.RSL"});
      platform::SetFolderLookSeamForTesting(nullptr);
    }
    EXPECT_FALSE(fs::exists(dir / r.goes));
    EXPECT_EQ(found ? FolderRefusalText(*found) : "", r.refusal ? FolderRefusalText(*r.refusal) : "");
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kit
