// Pieces of the beam-strength solver shared between its sources.
#pragma once

#include <cstdint>
#include <vector>

namespace kr261 {

inline constexpr int kInputUnit = 91;     // ST1.DAT
inline constexpr int kReportUnit = 92;    // KR261.DAT
inline constexpr int kMomentUnit = 93;    // ~KR261.DAT
inline constexpr int kPositionUnit = 94;  // ~KR261X.DAT
inline constexpr int kResultUnit = 95;    // ~KR261Y.DAT

// Reads the beam type, lengths and loads from the input unit, writes the
// station positions, the beam part of the report and the moment table, fills
// m(1..n) (m[0..n-1]) and returns the largest absolute station moment.
void beam_moments(const int64_t& n, std::vector<float>& m, float& mmax);

}  // namespace kr261
