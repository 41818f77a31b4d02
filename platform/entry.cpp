/*
 * Decides whether a typed number is too large for its field. It reads the text with Val, then runs
 * the value, and each scaled copy, through the same conversion used to store it.
 */
#include "entry.h"

#include <cmath>

#include "numtext.h"
#include "runtime_error.h"

namespace platform {
namespace {

// Stored as the program stores it: the same conversion, the same limits.
bool Fits(double value, EntryField field) {
  // NaN or infinity fits no field, so "1e400" is too large even for Double.
  if (!std::isfinite(value)) return false;
  try {
    switch (field) {
      case EntryField::Single: CSng(value); break;
      case EntryField::Double: break;
      case EntryField::Integer: CInt(value); break;
      case EntryField::Long: CLng(value); break;
    }
  } catch (const RuntimeError&) {
    return false;
  }
  return true;
}

}  // namespace

bool TooLarge(std::string_view text, std::initializer_list<double> scales, EntryField field) {
  double value = 0;
  try {
    value = Val(text);
  } catch (const RuntimeError&) {
    // Text that Val cannot read counts as too large.
    return true;
  }
  return TooLarge(value, scales, field);
}

bool TooLarge(double value, std::initializer_list<double> scales, EntryField field) {
  if (!Fits(value, field)) return true;
  for (double scale : scales)
    if (!Fits(value * scale, field)) return true;
  return false;
}

}  // namespace platform
