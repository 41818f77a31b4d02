// The too-large rule of the entry boxes. Every box that takes a typed number
// checks it with TooLarge before storing anything: the number must fit the
// field it is stored in, and so must each copy the program keeps in other
// units (mm typed, m stored: scale 0.001; kN typed, N stored: scale 1000).
// A box refuses such a value with kTooLarge, with the icon and title it uses
// for its other refusals (an information box with an empty title where it
// refuses nothing else), and stores nothing.
#pragma once

#include <initializer_list>
#include <string_view>

namespace platform {

inline constexpr const char* kTooLarge = "数值太大！";

// What a typed number is stored in.
enum class EntryField { Single, Double, Integer, Long };

// Whether the number at the start of `text` (as Val reads it), or that number
// times any of `scales`, does not fit `field`. A number beyond double range
// ("1e400", 400 digits) is too large for every field; one too small for the
// field is not too large.
bool TooLarge(std::string_view text, std::initializer_list<double> scales = {},
              EntryField field = EntryField::Single);
// The same for a number already read.
bool TooLarge(double value, std::initializer_list<double> scales = {}, EntryField field = EntryField::Single);

}  // namespace platform
