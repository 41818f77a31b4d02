// A fresh section model for each engine test.
#pragma once

#include <gtest/gtest.h>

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

}  // namespace section
