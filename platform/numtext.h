// Numbers and their texts as the programs read and write them: the leading
// number of a text, the plain number text, format patterns, and the stores
// into single precision and 16-bit integers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The number at the start of `text`: blanks, tabs and line ends skipped, then
// an optional sign, digits with "." as the decimal point and an optional
// exponent (E or D, optional sign, digits). 0 when the text does not start
// with a number. A magnitude beyond double range raises RuntimeError 6.
double Val(std::string_view text);

// Whether `text` (blanks around it allowed) is one whole number as Val reads it.
bool IsNumber(std::string_view text);

// `text` without the blanks and tabs around it.
std::string_view Trim(std::string_view text);

// The plain number text: a leading blank for a value >= 0, "-" for a negative
// one, no zero before the point (" .5", "-.25"), no trailing zeros, at most 7
// significant digits for a single and 15 for a double, integers as digits.
// The exponent form ("1.234568E+07", "1.5E-04") is used when the value rounded
// to those digits is 10^7 (single) or 10^15 (double) or more, or below 0.001.
std::string Str(float value);
std::string Str(double value);
std::string Str(int value);

// The same without the leading blank: numbers as the record files write them.
std::string NumberText(float value);
std::string NumberText(double value);
std::string NumberText(int value);

// The shortest text of the value in its own type that reads back as the same
// value (through Val, then CSng for a single): plain decimals from 1E-05 to
// below 1E+15 ("0.7", "210000000", "12345678848"), the exponent form beyond
// ("1E-06", "2.5E+20"). An infinity or NaN, which no reader takes back,
// raises RuntimeError 6.
std::string ShortestText(float value);
std::string ShortestText(double value);

// The fewest significant digits, at most 9, that read back as the same single,
// in the same notation ("25016.365", "12345679000", "1.7453292E+36"), "0" for
// either zero; an infinity or NaN raises RuntimeError 6.
std::string SignificantText(float value);

// A value formatted by a pattern: "0" is a digit always shown, "#" a digit
// shown when significant, "." the decimal point (kept even when no decimals
// follow), "E+"/"E-" (or "e+"/"e-") the exponent with its sign always / only
// when negative; other characters are copied. Halves round away from zero on
// the value's 15-digit decimal text. Examples: Format(3, "#0.####") = "3.",
// Format(50, "###0.0") = "50.0", Format(-22.5, "0.000") = "-22.500",
// Format(348921.3, "0.####E+##") = "3.4892E+5".
std::string Format(double value, std::string_view pattern);

// A double stored into a single: rounded to nearest; a magnitude beyond single
// range raises RuntimeError 6.
float CSng(double value);
// Whether a double rounds to a finite single: CSng takes it, and it is no NaN.
bool FitsSingle(double value);

// A number stored into a 16-bit integer: halves to even; outside -32768..32767
// raises RuntimeError 6.
std::int16_t CInt(double value);

// The same for a 32-bit integer.
std::int32_t CLng(double value);

// The uniform random number generator on [0, 1) of the old runtime: the same
// sequence in every run (0.7055475 first) unless reseeded.
float Rnd();
// Restarts the sequence (tests).
void ResetRnd();

}  // namespace platform
