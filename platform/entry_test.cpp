#include "entry.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(TooLargeTest, TypedNumberAndItsStoredCopies) {
  const std::string digits47(47, '9');
  struct Case {
    std::string text;
    double scale;  // of the stored copy
    EntryField field;
    bool too_large;
  } cases[] = {
      {"3000", 0.001, EntryField::Single, false},
      {digits47, 0.001, EntryField::Single, true},    // 1e47 mm: too large even as m
      {"1e40", 1000, EntryField::Single, true},       // 1e40 kN
      {"1e36", 1000, EntryField::Single, true},       // fits as kN, not as N
      {"1e35", 1000, EntryField::Single, false},
      {"3.4028234e38", 1, EntryField::Single, false},  // the largest single
      {"3.41e38", 1, EntryField::Single, true},
      {"-1e39", 1, EntryField::Single, true},          // a negative one too
      {"1e300", 1, EntryField::Double, false},
      {"1e300", 1e9, EntryField::Double, true},
      {"1e400", 1, EntryField::Double, true},          // beyond what Val reads
      {std::string(400, '9'), 1, EntryField::Single, true},
      {"32767", 1, EntryField::Integer, false},
      {"32767.5", 1, EntryField::Integer, true},       // rounds to 32768
      {"-32768", 1, EntryField::Integer, false},
      {"40000", 1, EntryField::Integer, true},
      {"40000", 1, EntryField::Long, false},
      {"3e9", 1, EntryField::Long, true},
      {"abc", 1000, EntryField::Single, false},       // no number: 0
      {"1e-60", 0.001, EntryField::Single, false},    // too small is not too large
      {" 12mm", 0.001, EntryField::Single, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    EXPECT_EQ(TooLarge(c.text, {c.scale}, c.field), c.too_large);
  }
  // Every copy counts, and no copy at all checks the number alone.
  EXPECT_TRUE(TooLarge("1e36", {0.001, 1000}));
  EXPECT_FALSE(TooLarge("1e36"));
}

}  // namespace
}  // namespace platform
