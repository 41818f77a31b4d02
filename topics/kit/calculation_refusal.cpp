#include "topics/kit/calculation_refusal.h"

#include <sys/stat.h>

#include "platform/exchange_lock.h"
#include "platform/qt/services.h"

namespace kit {

namespace {

constexpr const char* kNotDone = "，未进行计算。";

std::string Quoted(const std::string& name) { return "“" + name + "”"; }

const char* TypeName(mode_t type) {
  switch (type) {
    case S_IFREG: return "文件";
    case S_IFDIR: return "文件夹";
    case S_IFLNK: return "链接";
    case S_IFIFO: return "管道";
    default: return "特殊文件";
  }
}

// What stands in the way.
std::string Reason(const platform::FolderRefusal& r) {
  using Cause = platform::FolderRefusal::Cause;
  const std::string entry = "文件夹中的" + Quoted(r.entry);
  const bool lock = r.entry == platform::kLockName;
  switch (r.cause) {
    case Cause::kOtherUser:
      return entry + "是另一用户的" + TypeName(r.type) + "，本程序既不能删除它，也不能把它当作" +
             (lock ? "锁文件" : "本次求解的文件");
    case Cause::kNotAFile:
      return entry + "是你自己的" + TypeName(r.type) + "，不是文件，不能当作" + (lock ? "锁文件" : "求解文件");
    case Cause::kSecondName:
      return entry + "是你自己的文件，但另有一个名称（硬链接），不能当作本次求解的文件";
    case Cause::kOtherSpelling:
      return entry + "是你自己的文件，与本次求解的文件名称只差大小写，不能确定哪一个是本次求解写出的";
    case Cause::kReadOnly:
      return r.type ? entry + "是你自己的" + TypeName(r.type) + "，本程序不能删除或改写它"
                    : "文件夹不能写入，不能在其中生成" + Quoted(r.entry);
    case Cause::kUnlistable:
      return "文件夹不能读取（不能列出其中的文件），不能确认其中没有与求解文件同名的文件";
    case Cause::kNoSpace:
      return "磁盘已满（或你的磁盘配额已用完），求解文件写不下";
    case Cause::kLockHeld:
      return "同一文件夹中另一个程序正在求解，等候 5 秒仍未结束（锁文件" + Quoted(r.entry) + "被占用）";
    case Cause::kFileTooLarge:
      return "求解文件超过了为你设置的文件大小限制（ulimit -f），写不下";
    case Cause::kFolderGone:
      return "本程序运行所在的文件夹已不存在（已被删除）";
  }
  return {};
}

// What the user can do about it.
std::string Remedy(const platform::FolderRefusal& r) {
  using Remedy = platform::FolderRefusal::Remedy;
  switch (r.remedy) {
    case Remedy::kRemove: return "请删除" + Quoted(r.entry) + "后再求解。";
    case Remedy::kAskOwner: return "请在自己的文件夹中运行本程序，或请该用户删除" + Quoted(r.entry) + "。";
    case Remedy::kAllowWriting: return "请修改本文件夹的权限，允许写入，或在另一个文件夹中运行本程序。";
    case Remedy::kAllowWritingAndRemove:
      return "请修改本文件夹的权限，允许写入，再删除" + Quoted(r.entry) + "，或在另一个文件夹中运行本程序。";
    case Remedy::kAllowListing: return "请修改本文件夹的权限，允许读取，或在另一个文件夹中运行本程序。";
    case Remedy::kOwnFolder: return "请在自己的文件夹中运行本程序。";
    case Remedy::kFreeSpace: return "请删除不需要的文件，腾出磁盘空间后再求解，或在另一个磁盘上的文件夹中运行本程序。";
    case Remedy::kWait: return "请等它求解完毕后再求解，或在自己的文件夹中运行本程序。";
    case Remedy::kRename: return "请将" + Quoted(r.entry) + "改名（空文件夹也可删除）后再求解。";
    case Remedy::kAllowWritingAndRename:
      return "请修改本文件夹的权限，允许写入，再将" + Quoted(r.entry) +
             "改名（空文件夹也可删除），或在另一个文件夹中运行本程序。";
    case Remedy::kRaiseSizeLimit:
      return "请设置这一限制的人放宽它，或在没有这一限制的环境中启动本程序。";
    case Remedy::kSaveAndStartElsewhere:
      return "请先把题目保存到一个存在的文件夹中，再在一个存在的文件夹中重新启动本程序。";
  }
  return {};
}

}  // namespace

std::string FolderRefusalText(const platform::FolderRefusal& r) { return Reason(r) + kNotDone + Remedy(r); }

void CalculationFailed(const std::optional<platform::FolderRefusal>& refusal, const char* bad_data) {
  platform::MsgBox(refusal ? FolderRefusalText(*refusal) : std::string(bad_data), platform::vbCritical, "运行错误");
}

}  // namespace kit
