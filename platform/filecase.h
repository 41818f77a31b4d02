// File names matched without regard to case: the programs and the solver
// libraries name their exchange files in whatever case they were written with.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// The entry of `dir` whose name equals `name` ignoring ASCII case; an exact
// match wins over others. When there is none, dir / name.
std::filesystem::path resolve_nocase(const std::filesystem::path& dir, std::string_view name);

// Whether `a` and `b` are equal ignoring ASCII case.
bool equal_nocase(std::string_view a, std::string_view b);

}  // namespace platform
