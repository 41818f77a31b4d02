/*
 * Keeps the rolled I-beam sizes as a fixed table of blank-padded names and section moduli in cm^3,
 * rising in modulus, and hands out a row by its number counted from 1.
 */
#include "ibeam_table.h"

namespace kr261 {
namespace {

// The rows must stay in rising Wx, because the design's first-fit search stops at the first row
// that is strong enough.
const IBeamSize kTable[kIBeamRows] = {
    {"10  ", 49.0f},     {"12B ", 77.529f},   {"14  ", 102.0f},    {"16  ", 141.0f},
    {"18  ", 185.0f},    {"20A ", 237.0f},    {"20B ", 250.0f},    {"22A ", 309.0f},
    {"22B ", 325.0f},    {"25A ", 401.88f},   {"25B ", 422.72f},   {"28A ", 508.15f},
    {"28B ", 534.29f},   {"32A ", 692.2f},    {"32B ", 726.33f},   {"32C ", 760.47f},
    {"36A ", 875.0f},    {"36B ", 919.0f},    {"36C ", 962.0f},    {"40A ", 1090.0f},
    {"40B ", 1140.0f},   {"40C ", 1190.0f},   {"45A ", 1430.0f},   {"45B ", 1500.0f},
    {"45C ", 1570.0f},   {"50A ", 1860.0f},   {"50B ", 1940.0f},   {"50C ", 2080.0f},
    {"56A ", 2342.31f},  {"56B ", 2446.69f},  {"56C ", 2551.41f},  {"63A ", 2981.47f},
    {"63B ", 3163.98f},  {"63C ", 3298.42f},
};

}  // namespace

// Rows count from 1, as in the input, so row 1 is kTable[0].
const IBeamSize* ibeam_size(int row) {
  if (row < 1 || row > kIBeamRows) return nullptr;
  return &kTable[row - 1];
}

}  // namespace kr261
