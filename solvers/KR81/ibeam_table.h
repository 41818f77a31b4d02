// Rolled I-beam sizes by index 1 to 34: minimum radius of gyration and area.
#pragma once

namespace kr81 {

// One rolled I-beam size, held in centimetre units; ibeam() scales both fields to metres.
struct IBeamRow {
  // Minimum radius of gyration in cm; ibeam() multiplies by 0.01, so 2.0 becomes 0.02 m.
  float i_min_cm;
  // Area in cm²; ibeam() multiplies by 0.0001, so 30.6 becomes 0.00306 m².
  float area_cm2;
};

// check() stops on indexes outside 1 to 34; design() reports 35 when no row is enough.
inline constexpr int kIBeamRows = 34;

// Size k sits at row k - 1. design() tries the rows in order and keeps the first that reaches Nst.
inline constexpr IBeamRow kColumnIBeamTable[kIBeamRows] = {
    {1.52f, 14.3f},    {1.609f, 18.1f},   {1.73f, 21.5f},    {1.89f, 26.1f},   {2.0f, 30.6f},
    {2.12f, 35.5f},    {2.06f, 39.5f},    {2.31f, 42.0f},    {2.27f, 46.4f},   {2.403f, 48.5f},
    {2.404f, 53.5f},   {2.495f, 55.45f},  {2.493f, 61.05f},  {2.619f, 67.05f}, {2.614f, 73.45f},
    {2.608f, 79.95f},  {2.69f, 76.3f},    {2.64f, 83.5f},    {2.6f, 90.7f},    {2.77f, 86.1f},
    {2.71f, 94.1f},    {2.65f, 102.0f},   {2.89f, 102.0f},   {2.84f, 111.0f},  {2.79f, 120.0f},
    {3.07f, 119.0f},   {3.01f, 129.0f},   {2.96f, 139.0f},   {3.182f, 135.25f}, {3.162f, 146.45f},
    {3.158f, 157.85f}, {3.314f, 154.9f},  {3.289f, 167.5f},  {3.268f, 180.1f},
};

}  // namespace kr81
