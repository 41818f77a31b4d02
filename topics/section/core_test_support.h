// A fresh section model for each engine test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/numtext.h"
#include "topics/section/section_core.h"

namespace section {

class SectionModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ElementLists = {};
    SectionResults = {};
    DrawRegion = {};
    DataPresent = 0;
    FigureSize = {1000, 1000};
  }
};

// The texts a solve shows: the angle, the centroid, Imax and Imin.
inline std::vector<std::string> Shown() {
  const Results& r = SectionResults;
  return {platform::Format(r.a0_deg, "0.000"), platform::Format(r.xc, "0.000"), platform::Format(r.yc, "0.000"),
          platform::Format(r.Imax, "0.####E+##"), platform::Format(r.Imin, "0.####E+##")};
}

}  // namespace section
