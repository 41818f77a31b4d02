// Rolled I-beam sizes of the beam solver, rising in section modulus.
#pragma once

namespace kr261 {

inline constexpr int kIBeamRows = 34;

struct IBeamSize {
  char name[5];  // 4-character slot, blank-padded ("12B ")
  float wx;      // section modulus Wx in cm^3
};

// Row 1 to kIBeamRows of the table; nullptr for any other row.
const IBeamSize* ibeam_size(int row);

}  // namespace kr261
