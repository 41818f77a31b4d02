// The load-moment scale of a frame, the frame too little bent against it to
// carry bending, and the displacements its supports restrain.
#include "topics/frame/frame_results.h"

#include <gtest/gtest.h>

namespace frame {
namespace {

// Two nodes 3 m apart in x and 2 m in y (D = 3 m), one member, no loads.
FrameModel Bay() {
  FrameModel m;
  m.NodeCount = 2, m.MemberCount = 1;
  m.nodes[1] = FrameNode{0, -1000, 500};
  m.nodes[2] = FrameNode{0, 2000, 2500};
  m.members[1].node1 = 1, m.members[1].node2 = 2;
  return m;
}

TEST(FrameResultsTest, LoadMomentScale) {
  struct Case {
    const char* what;
    void (*load)(FrameModel&);
    double scale;
  };
  const Case cases[] = {
      {"no load", [](FrameModel&) {}, 0},
      {"a nodal moment", [](FrameModel& m) { m.nodes[2].M = -7; }, 7},
      {"a nodal force of 5 kN", [](FrameModel& m) { m.nodes[2].Fx = 3, m.nodes[2].Fy = -4; }, 15},
      {"a transverse point load", [](FrameModel& m) { m.loads[1] = {1, kConcentrated, -2, 100, 0, -1}; }, 6},
      {"an axial point load", [](FrameModel& m) { m.loads[1] = {1, kAxial, 4, 100, 0, 1}; }, 12},
      {"a distributed load", [](FrameModel& m) { m.loads[1] = {1, kDistributed, -1.5, 0, 100, -1}; }, 13.5},
      {"the largest of several",
       [](FrameModel& m) {
         m.nodes[1].M = 20;
         m.nodes[2].Fy = 1;
         m.loads[1] = {1, kDistributed, 3, 0, 100, 1};
         m.loads[2] = {1, kConcentrated, 8, 0, 100, 1};
       },
       27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameModel m = Bay();
    c.load(m);
    m.LoadCount = 0;
    for (int k = 1; k <= kMaxLoads && m.loads[k].member != 0; ++k) m.LoadCount = static_cast<std::int16_t>(k);
    EXPECT_DOUBLE_EQ(LoadMomentScale(m), c.scale);
  }
}

// Moments are kept as computed, the smallest too, unless the frame's largest
// is not above 1e-6 of its load-moment scale: then it carries no bending.
TEST(FrameResultsTest, OnlyAFrameWithoutBendingLosesItsMoments) {
  struct Case {
    const char* what;
    double node_moment;  // the load: the scale in kN·m
    double largest;      // at station 50; every other station and end 1.01e-6
    bool kept;
  };
  const Case cases[] = {
      {"moments far below the largest", 10, 2, true},
      {"the largest just above 1e-6 of the scale", 10, 1.1e-5, true},
      {"the largest below 1e-6 of the scale", 10, 0.9e-5, false},
      {"no load", 0, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameModel m = Bay();
    m.nodes[2].M = c.node_moment;
    m.members[1].M1 = 1.01e-6, m.members[1].M2 = -1.01e-6;
    m.MomentTable[1].fill(-1.01e-6);
    m.MomentTable[1][50] = c.largest;
    const FrameModel before = m;
    DropRoundOff(m);
    if (c.kept) {
      EXPECT_TRUE(m.members == before.members);
      EXPECT_TRUE(m.MomentTable == before.MomentTable);
    } else {
      EXPECT_EQ(m.members[1].M1, 0);
      EXPECT_EQ(m.members[1].M2, 0);
      for (double v : m.MomentTable[1]) EXPECT_EQ(v, 0);
    }
  }
}

TEST(FrameResultsTest, RestrainedDisplacementsAreNone) {
  struct Case {
    std::int16_t kind, angle;
    bool ux, uy, rotation;  // kept
  };
  const Case cases[] = {
      {kNoSupport, 0, true, true, true},     {kPin, 90, false, false, true},
      {kFixedEnd, 0, false, false, false},   {kRoller, 90, true, false, true},
      {kRoller, -90, true, false, true},     {kRoller, 180, false, true, true},
      {kRoller, 0, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " at " << c.angle);
    FrameModel m = Bay();
    m.nodes[1].Fx = 1;
    m.nodes[2].SupportKind = c.kind, m.nodes[2].SupportAngle = c.angle;
    m.nodes[2].ux = -1e-29, m.nodes[2].uy = 2e-3, m.nodes[2].rotation = 1e-30;
    DropRoundOff(m);
    EXPECT_EQ(m.nodes[2].ux, c.ux ? -1e-29 : 0);
    EXPECT_EQ(m.nodes[2].uy, c.uy ? 2e-3 : 0);
    EXPECT_EQ(m.nodes[2].rotation, c.rotation ? 1e-30 : 0);
  }
}

}  // namespace
}  // namespace frame
