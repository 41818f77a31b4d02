#include "topics/kit/calculation_refusal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace kit {
namespace {

using Cause = platform::FolderRefusal::Cause;
using Remedy = platform::FolderRefusal::Remedy;

// Each refusal the programs can show, one row for each cause with each
// remedy the folder may give it, names its entry and whose it is, says that
// nothing was calculated, and what the user can do. Only an entry the user
// may remove is the user's to remove ("请删除“X”"); another user's entry
// never is.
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
      // The folder, the disk, another running copy.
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
    if (r.refusal.cause == Cause::kOtherUser) {
      EXPECT_FALSE(has(text, "你自己的"));
    } else {
      EXPECT_FALSE(has(text, "另一用户"));
    }
  }
}

}  // namespace
}  // namespace kit
