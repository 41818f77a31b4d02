#include "topics/kit/calculation_refusal.h"

#include <sys/stat.h>

#include "platform/qt/services.h"

namespace kit {

namespace {

constexpr const char* kNotDone = "，未进行计算。";
constexpr const char* kOwnFolder = "在自己的文件夹中运行本程序";

std::string Quoted(const std::string& name) { return "“" + name + "”"; }

const char* TypeName(mode_t type) {
  switch (type) {
    case S_IFDIR: return "文件夹";
    case S_IFLNK: return "链接";
    case S_IFIFO: return "管道";
    default: return "特殊文件";
  }
}

}  // namespace

std::string FolderRefusalText(const platform::FolderRefusal& r) {
  using Cause = platform::FolderRefusal::Cause;
  const std::string entry = "文件夹中的" + Quoted(r.entry);
  switch (r.cause) {
    case Cause::kOtherUser:
      return entry + "属于另一用户，本程序既不能删除它，也不能把它当作本次求解的文件" + kNotDone + "请" + kOwnFolder +
             "，或请该用户删除" + Quoted(r.entry) + "。";
    case Cause::kNotAFile:
      return entry + "不是文件，而是一个" + TypeName(r.type) + "，不能当作求解文件" + kNotDone + "请删除" +
             Quoted(r.entry) + "，或" + kOwnFolder + "。";
    case Cause::kSecondName:
      return entry + "另有一个名称（硬链接），不能当作本次求解的文件" + kNotDone + "请删除" + Quoted(r.entry) +
             "或它的另一个名称，或" + kOwnFolder + "。";
    case Cause::kOtherSpelling:
      return entry + "与本次求解的文件名称只差大小写，不能确定哪一个是本次求解写出的" + kNotDone + "请删除" +
             Quoted(r.entry) + "，或" + kOwnFolder + "。";
    case Cause::kReadOnly:
      return (r.type ? entry + "不能删除，也不能改写" : "文件夹不能写入，不能在其中生成" + Quoted(r.entry)) +
             kNotDone + "请" + kOwnFolder + "。";
    case Cause::kLockHeld:
      return "同一文件夹中另一个程序正在求解，等候 5 秒仍未结束（锁文件" + Quoted(r.entry) + "被占用）" + kNotDone +
             "请等它求解完毕后再求解，或" + kOwnFolder + "。";
  }
  return {};
}

void CalculationFailed(const std::optional<platform::FolderRefusal>& refusal, const char* bad_data) {
  platform::MsgBox(refusal ? FolderRefusalText(*refusal) : std::string(bad_data), platform::vbCritical, "运行错误");
}

}  // namespace kit
