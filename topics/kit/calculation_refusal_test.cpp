#include "topics/kit/calculation_refusal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace kit {
namespace {

using Cause = platform::FolderRefusal::Cause;

// Each refusal names its entry, says what it is and that nothing was
// calculated, and what resolves it.
TEST(CalculationRefusalTest, EachRefusalSaysWhatStandsThatNothingWasCalculatedAndWhatResolvesIt) {
  const struct {
    platform::FolderRefusal refusal;
    std::vector<std::string> says;
  } rows[] = {
      {{Cause::kOtherUser, "KR403.DAT", S_IFREG}, {"“KR403.DAT”", "另一用户", "请该用户删除“KR403.DAT”"}},
      {{Cause::kNotAFile, "kr403b.rsl", S_IFDIR}, {"“kr403b.rsl”", "不是文件", "文件夹", "请删除“kr403b.rsl”"}},
      {{Cause::kNotAFile, "exchange.lock", S_IFLNK}, {"“exchange.lock”", "不是文件", "链接"}},
      {{Cause::kNotAFile, "exchange.lock", S_IFIFO}, {"“exchange.lock”", "不是文件", "管道"}},
      {{Cause::kSecondName, "kr403.dat", S_IFREG}, {"“kr403.dat”", "另有一个名称", "硬链接"}},
      {{Cause::kOtherSpelling, "kr91t.dat", S_IFREG}, {"“kr91t.dat”", "只差大小写", "请删除“kr91t.dat”"}},
      {{Cause::kReadOnly, "kr403.dat", 0}, {"文件夹不能写入", "“kr403.dat”"}},
      {{Cause::kReadOnly, "kr403.dat", S_IFREG}, {"“kr403.dat”", "不能删除，也不能改写"}},
      {{Cause::kLockHeld, "exchange.lock", S_IFREG}, {"另一个程序正在求解", "“exchange.lock”", "请等它求解完毕"}},
  };
  for (const auto& r : rows) {
    const std::string text = FolderRefusalText(r.refusal);
    SCOPED_TRACE(text);
    for (const std::string& part : r.says) EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_NE(text.find("未进行计算"), std::string::npos);
    EXPECT_NE(text.find("在自己的文件夹中运行本程序"), std::string::npos);
  }
}

}  // namespace
}  // namespace kit
