/*
 * Ignores SIGXFSZ, so oversized writes fail rather than end the process.
 */
#include "platform/process.h"

#include <csignal>

namespace platform {

void SetUpProcess() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace platform
