/*
 * Binds solver routines through the loader and turns load failures and returned statuses into
 * RuntimeErrors whose numbers the programs' error traps handle. A single function-local seam, when
 * set, is called with false before each bind and with true before each status check.
 */
#include "platform/qt/solver_call.h"

#include <string>
#include <utility>

#include "platform/runtime_error.h"

namespace platform {

namespace {

// Being a function-local static, the seam exists on first use, whatever the order of static
// initialization.
std::function<void(bool)>& Seam() {
  static std::function<void(bool)> seam;
  return seam;
}

}  // namespace

void SetSolverCallSeamForTesting(std::function<void(bool returned)> seam) { Seam() = std::move(seam); }

void* BindSolverRoutine(std::string_view file_name, std::string_view routine) {
  if (Seam()) Seam()(false);
  try {
    return bind_routine(file_name, routine);
  } catch (const LoadError& e) {
    const std::string what = e.what();
    // A LoadError whose message starts with "routine" means the library loaded but lacks the
    // entry, which raises 453. Any other load failure counts as a missing file, which raises 53.
    if (what.rfind("routine", 0) == 0)
      throw RuntimeError(453, "找不到 DLL 入口点 " + std::string(routine) + " (" + std::string(file_name) + ")");
    throw RuntimeError(53, "文件未找到: " + std::string(file_name));
  }
}

void CheckSolverStatus(int status, std::string_view file_name) {
  if (Seam()) Seam()(true);
  const std::string lib(file_name);
  switch (status) {
    case 0: return;
    case 1: throw RuntimeError(5, "无效的过程调用或参数 (" + lib + " 停止计算)");
    case 2: throw RuntimeError(62, "输入超出文件尾 (" + lib + " 不能读入数据)");
    case 4: throw RuntimeError(kDiskFull, "磁盘已满 (" + lib + " 不能写出文件)");
    case 5: throw RuntimeError(kFileTooLarge, "文件超出大小限制 (" + lib + " 不能写出文件)");
    // Status 3 and any status not listed above end up here, as overflow error 6.
    default: throw RuntimeError(6, "溢出 (" + lib + " 中的浮点运算错误)");
  }
}

}  // namespace platform
