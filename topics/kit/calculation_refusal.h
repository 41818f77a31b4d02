// The box of a calculation that did not go through: why the folder, or a
// limit of the machine, refused it, where something there stopped it, or the
// program's own message of a problem or solver at fault.
#pragma once

#include <optional>
#include <string>

#include "platform/file_io.h"

namespace kit {

// The folder's refusal in words: what stands in the way (the entry, what it
// is and whose), that the calculation was not done, and what the user can do
// to resolve it.
std::string FolderRefusalText(const platform::FolderRefusal& refusal);

// Shows the box of a failed calculation (critical, "运行错误"): the folder's
// refusal when there is one, else `bad_data`.
void CalculationFailed(const std::optional<platform::FolderRefusal>& refusal, const char* bad_data);

}  // namespace kit
