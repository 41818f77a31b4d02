// The rolled I-beam table beside the program: "ian.mdb", table "ian_new",
// one row per size with its name (No_I), minimum radius of gyration (I_min,
// cm), area (area_i, cm²) and its index 1 to 34 in KR81's size order.
#pragma once

#include <optional>
#include <string>

namespace column::ibeam {

inline constexpr const char* kTable = "ian_new";
inline constexpr int kFirstIndex = 1;
inline constexpr int kLastIndex = 34;
// What the design reports when no size is enough.
inline constexpr int kNoSize = 35;

// The database file in the program's folder (AppDir followed by "\ian.mdb").
std::string DatabasePath();

// Whether `index` names one of the sizes 1 to 34.
bool ValidIndex(double index);

// The name of the size with this index, or nothing when no row has it.
// A database that cannot be read raises RuntimeError.
std::optional<std::string> NameOf(float index);

}  // namespace column::ibeam
