// The frame model and its calculation through the real KR403: the input file
// line by line, the refusals, member geometry, and the results read back.
#include "topics/frame/frame_calc.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/exchange_lock_testing.h"
#include "platform/loader.h"
#include "platform/qt/testing.h"
#include "platform/runtime_error.h"
#include "topics/frame/frame_model.h"

namespace frame {
namespace {

namespace fs = std::filesystem;

// Reads a whole file through the platform's test helper, so a test can compare everything the
// calculation wrote as one string.
std::string ReadAll(const fs::path& p) { return platform::testing::ReadFile(p); }

// Each test runs with the example frame loaded, inside a fresh temporary folder that becomes the
// current folder. kFrameInput and the results file are relative names, so they land in that folder
// and one test never sees another test's files.
class FrameCalcTest : public ::testing::Test {
 protected:
  // Order matters here. The solver's library folder is registered first. The current folder is
  // then saved and changed to a new mkdtemp folder. Only after that is the model cleared and given
  // the example frame, so every test starts from the same model.
  void SetUp() override {
    platform::add_library_folder(SOLVER_DIR);
    old_ = fs::current_path();
    // mkdtemp replaces the trailing X's in place, so it needs a writable buffer; tmpl.data() on a
    // local copy provides one.
    std::string tmpl = (fs::temp_directory_path() / "frameXXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    fs::current_path(dir_);
    Con_SubPro::ClearModel(m);
    LoadExample(m);
  }
  // The test returns to the saved folder before deleting the temporary one. The error_code
  // overload keeps a failed removal from throwing out of TearDown.
  void TearDown() override {
    fs::current_path(old_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // kr403.dat as the calculation writes it for `m`.
  std::string Input() {
    // Geometry is stored before the load tables are built and the file is written. The other tests
    // that write kFrameInput use the same order.
    StoreGeometry(m);
    WriteFrameInput(m, LoadTables(m), kFrameInput);
    return ReadAll(kFrameInput);
  }
  // Refills slots 1 onward with the given coordinates and sets NodeCount to their number, for
  // example 3 for three pairs. Only X and Y are written, so supports and loads left in a reused
  // slot stay as they were.
  void SetNodes(std::initializer_list<std::pair<double, double>> xy) {
    m.NodeCount = 0;
    for (auto [x, y] : xy) {
      ++m.NodeCount;
      m.nodes[m.NodeCount].X = x;
      m.nodes[m.NodeCount].Y = y;
    }
  }

  FrameModel m;
  fs::path old_, dir_;
};

TEST_F(FrameCalcTest, ExampleFrameInputLineByLine) {
  // Every line ends in CRLF, and lengths are written in metres. The member line "90,3" is member 1
  // at 90° and 3 m long. The point load "10,1.5,1.5" is 10 at a = 1.5 m with b = L − a = 1.5 m.
  // The modulus 211 is written as 211000000. Each member's 20 × 40 mm section is written as
  // ".02,.04", W then H.
  EXPECT_EQ(Input(),
            "1,0\r\n"
            "2,3,1,2\r\n"
            "1,2\r\n2,3\r\n"
            "90,3\r\n0,3\r\n"
            "2,0,50,0\r\n"
            "1,1,1,1\r\n3,1,1,1\r\n"
            "0,1,0,0\r\n10,1.5,1.5\r\n"
            "0,0,0,0\r\n"
            "211000000\r\n"
            ".02,.04\r\n.02,.04\r\n");
}

// The model is soiled in nodes, members and loads beyond the example's counts, and in the editing
// state. ClearModel followed by LoadExample must then give exactly what LoadExample gives on a
// freshly constructed model.
TEST_F(FrameCalcTest, ExampleFrameAfterAnEarlierVisit) {
  // Whatever an earlier visit left, a new start holds exactly ExampleFrame.
  m.nodes[1].M = 7, m.nodes[3].Fx = 5, m.nodes[2].SupportAngle = 45, m.nodes[4].X = 99;
  m.members[1].D = 30, m.members[3].node1 = 4, m.loads[1].direction = -1, m.loads[2].LoadKind = 1;
  m.NewLoadDraft.value = 8, m.CurrentLoad = 2, m.ResultsReady = -1, m.LoadEdited = true;
  m.NodeCount = 7, m.MemberCount = 5, m.LoadCount = 4;
  Con_SubPro::ClearModel(m);
  LoadExample(m);
  FrameModel fresh;
  LoadExample(fresh);
  // Whole arrays are compared, including slots past the counts, so node 4 and member 3 set above
  // must be cleared as well.
  EXPECT_TRUE(m.nodes == fresh.nodes);
  EXPECT_TRUE(m.members == fresh.members);
  EXPECT_TRUE(m.loads == fresh.loads);
  EXPECT_TRUE(m.NewLoadDraft == fresh.NewLoadDraft);
  EXPECT_EQ(m.CurrentLoad, 0);
  EXPECT_EQ(m.ResultsReady, 0);
  EXPECT_FALSE(m.LoadEdited);
  // The example, field by field.
  EXPECT_EQ(m.FrameModulus, 211);
  EXPECT_EQ(m.FrameSectionType, 1);
  EXPECT_EQ((std::array{m.NodeCount, m.MemberCount, m.LoadCount, m.CurrentNode, m.CurrentMember}),
            (std::array<std::int16_t, 5>{3, 2, 1, 1, 1}));
  EXPECT_EQ(m.nodes[1].SupportKind, kFixedEnd);
  EXPECT_EQ(m.nodes[1].SupportAngle, 90);
  EXPECT_EQ(m.nodes[2].Y, 3000);
  EXPECT_EQ(m.nodes[2].Fy, 50);
  EXPECT_EQ(m.nodes[2].SupportKind, kNoSupport);
  EXPECT_EQ(m.nodes[3].X, 3000);
  EXPECT_EQ(m.nodes[3].Y, 3000);
  EXPECT_EQ(m.nodes[3].SupportKind, kFixedEnd);
  EXPECT_EQ(m.nodes[3].SupportAngle, 0);
  EXPECT_EQ(m.members[2].node1, 2);
  EXPECT_EQ(m.members[2].node2, 3);
  EXPECT_EQ(m.members[2].H, 40);
  EXPECT_EQ(m.members[2].W, 20);
  EXPECT_EQ(m.loads[1].member, 1);
  EXPECT_EQ(m.loads[1].LoadKind, kConcentrated);
  EXPECT_EQ(m.loads[1].value, 10);
  EXPECT_EQ(m.loads[1].x1, 1500);
}

// Each refusal case starts from the example, spoils one thing, and checks the code and message
// CheckInput returns.
TEST_F(FrameCalcTest, RefusalsShowTheirMessageAndWriteNothing) {
  struct Case {
    const char* what;
    std::function<void(FrameModel&)> spoil;
    int code;
    const char* message;
  };
  // The "section type 1.5" case is refused, so a fractional section type is not taken as type 1.
  // The circle case sets only member 1's D, so member 2 still has D 0. The single-precision cases
  // are values that become zero once converted to metres or kN/m². For example, 1e-45 mm is 1e-48
  // m, which is below the smallest positive single (about 1.4e-45) and so rounds to 0.
  const Case cases[] = {
      {"no section type", [](FrameModel& f) { f.FrameSectionType = 0; }, 1, "请先选择连续梁的截面类型"},
      {"section type 1.5", [](FrameModel& f) { f.FrameSectionType = 1.5; }, 1, "请先选择连续梁的截面类型"},
      {"rectangle without W", [](FrameModel& f) { f.members[2].W = 0; }, 2, "矩形截面数据输入不完全"},
      {"circle with D 0", [](FrameModel& f) { f.FrameSectionType = 2, f.members[1].D = 30; }, 3,
       "圆形截面数据输入不完全"},
      {"no modulus", [](FrameModel& f) { f.FrameModulus = 0; }, 4, "请输入材料弹性模量系数"},
      {"member end 0", [](FrameModel& f) { f.members[1].node1 = 0; }, 5, "杆件节点号有误"},
      {"member end beyond", [](FrameModel& f) { f.members[2].node2 = 4; }, 5, "杆件节点号有误"},
      {"member to itself", [](FrameModel& f) { f.members[2].node2 = 2; }, 5, "杆件节点号有误"},
      {"length 0", [](FrameModel& f) { f.nodes[3].X = 0; }, 6, "杆件长度不能为零"},
      {"load on member 3", [](FrameModel& f) { f.loads[1].member = 3; }, 7, "载荷作用杆件号有误"},
      {"load on member 0", [](FrameModel& f) { f.loads[1].member = 0; }, 7, "载荷作用杆件号有误"},
      {"kind 0", [](FrameModel& f) { f.loads[1].LoadKind = 0; }, 8, "载荷类型有误"},
      {"removed kind", [](FrameModel& f) { f.loads[1].LoadKind = -1; }, 8, "载荷类型有误"},
      {"point beyond L", [](FrameModel& f) { f.loads[1].x1 = 3000.5; }, 9, "载荷作用位置有误"},
      {"point before node 1", [](FrameModel& f) { f.loads[1].x1 = -1; }, 9, "载荷作用位置有误"},
      {"axial beyond L", [](FrameModel& f) { f.loads[1].LoadKind = 3, f.loads[1].x1 = 3001; }, 9,
       "载荷作用位置有误"},
      {"distributed x1 = x2",
       [](FrameModel& f) { f.loads[1].LoadKind = 1, f.loads[1].x1 = 1000, f.loads[1].x2 = 1000; }, 9,
       "载荷作用位置有误"},
      {"distributed past L", [](FrameModel& f) { f.loads[1].LoadKind = 1, f.loads[1].x2 = 3100; }, 9,
       "载荷作用位置有误"},
      {"roller at 45", [](FrameModel& f) { f.nodes[3].SupportKind = kRoller, f.nodes[3].SupportAngle = 45; }, 10,
       "活动铰支座角度只能为0、90、180或270"},
      // Tested as the solver reads them: singles in m and kN/m².
      {"H 0 in metres as a single", [](FrameModel& f) { f.members[1].H = 1e-45; }, 2, "矩形截面数据输入不完全"},
      {"D 0 in metres as a single", [](FrameModel& f) { f.FrameSectionType = 2, f.members[1].D = 30, f.members[2].D = 1e-44; },
       3, "圆形截面数据输入不完全"},
      {"modulus 0 in kN/m2 as a single", [](FrameModel& f) { f.FrameModulus = 1e-52; }, 4, "请输入材料弹性模量系数"},
      {"length 0 in metres as a single", [](FrameModel& f) { f.nodes[3].X = 1e-43, f.nodes[3].Y = 3000; }, 6,
       "杆件长度不能为零"},
  };
  // Each case reloads the example, so only the spoiled field is wrong when CheckInput runs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Con_SubPro::ClearModel(m);
    LoadExample(m);
    c.spoil(m);
    const CheckResult r = CheckInput(m);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.message, c.message);
  }
  // The checks run in order: the first fault speaks.
  m.FrameModulus = 0;
  EXPECT_EQ(CheckInput(m).code, 4);
  // The reload also restores the modulus, so the unspoiled example gives code 0 before the end
  // positions are tried.
  Con_SubPro::ClearModel(m);
  LoadExample(m);
  EXPECT_EQ(CheckInput(m).code, 0);
  // Loads at the ends of their member pass.
  m.loads[1].x1 = 3000;
  EXPECT_EQ(CheckInput(m).code, 0);
  // A distributed load from 0 to the full 3000 mm of member 2 covers both member ends and still
  // passes.
  m.loads[1] = {2, kDistributed, 5, 0, 3000, 1};
  EXPECT_EQ(CheckInput(m).code, 0);
  // None of the CheckInput calls above created the input file; checking never writes it.
  EXPECT_FALSE(fs::exists(kFrameInput));
}

TEST_F(FrameCalcTest, ALoadEndingAtTheShownLengthEndsAtTheMemberEnd) {
  // Member ends typed with a calculator's 15 digits: the lengths come out a
  // little short of 2500, 3500 and 3333.33333333333 mm. A load ending at the
  // length shown (or within 0.005 mm beyond) is solved as ending at the
  // member's end, as typed at the exact length; 0.01 mm beyond is refused.
  const auto cantilever = [](double x, double y) {
    // Builds a one-member cantilever: a fixed node 1 at the origin and a free node 2 at (x, y).
    // Every other field comes from ClearModel.
    return [x, y](FrameModel& f) {
      f.NodeCount = 2, f.MemberCount = 1;
      f.nodes[1].SupportKind = kFixedEnd;
      f.nodes[2].X = x, f.nodes[2].Y = y;
      f.members[1].node1 = 1, f.members[1].node2 = 2;
    };
  };
  // Neither coordinate pair gives its labelled length exactly. The hypot of each is slightly below
  // 2500 or 3500 mm, which is what the tolerance being tested depends on.
  const auto at233 = cantilever(-1504.53755788012, -1996.58877511823);  // 2500 mm
  const auto at127 = cantilever(-2106.35258103217, 2795.22428516552);   // 3500 mm
  const auto level = cantilever(3000, 0);                                 // 3000 mm
  // Rafters at 75° on two pins.
  const auto a_frame = [](FrameModel& f) {
    f.NodeCount = 3, f.MemberCount = 2;
    f.nodes[1].SupportKind = f.nodes[3].SupportKind = kPin;
    f.nodes[2].X = 862.730150341735, f.nodes[2].Y = 3219.75275429689;
    f.nodes[3].X = 1725.46030068347;
    f.members[1].node1 = 1, f.members[1].node2 = 2;
    f.members[2].node1 = 2, f.members[2].node2 = 3;
  };
  const double rafter = 3333.33333333333;
  struct Case {
    const char* what;
    std::function<void(FrameModel&)> frame;
    std::vector<MemberLoad> loads;
    double end;     // the typed position meant as the member's end
    bool accepted;  // else refused as a wrong position
  };
  const Case cases[] = {
      {"233°, uniform 0 to 2500", at233, {{1, kDistributed, -5, 0, 2500, -1}}, 2500, true},
      {"233°, uniform 1000 to 2500.004", at233, {{1, kDistributed, 5, 1000, 2500.004, 1}}, 2500.004, true},
      {"233°, point at 2500", at233, {{1, kConcentrated, 10, 2500, 0, 1}}, 2500, true},
      {"233°, axial at 2500", at233, {{1, kAxial, -8, 2500, 0, -1}}, 2500, true},
      {"233°, uniform 0 to 2500.01", at233, {{1, kDistributed, -5, 0, 2500.01, -1}}, 0, false},
      {"233°, point at 2500.01", at233, {{1, kConcentrated, 10, 2500.01, 0, 1}}, 0, false},
      {"233°, uniform 2500 to 2500.004", at233, {{1, kDistributed, -5, 2500, 2500.004, -1}}, 0, false},
      {"127°, point at 3500", at127, {{1, kConcentrated, -12, 3500, 0, -1}}, 3500, true},
      {"127°, point at 3500.01", at127, {{1, kConcentrated, -12, 3500.01, 0, -1}}, 0, false},
      {"level, point at 3000.005", level, {{1, kConcentrated, 10, 3000.005, 0, 1}}, 3000.005, true},
      {"level, uniform 0 to 3000.005", level, {{1, kDistributed, -5, 0, 3000.005, -1}}, 3000.005, true},
      {"level, point at 3000.006", level, {{1, kConcentrated, 10, 3000.006, 0, 1}}, 0, false},
      {"A-frame, both rafters over their length", a_frame,
       {{1, kDistributed, -4, 0, rafter, -1}, {2, kDistributed, -4, 0, rafter, -1}}, rafter, true},
      {"A-frame, a rafter to 3333.34", a_frame,
       {{1, kDistributed, -4, 0, rafter, -1}, {2, kDistributed, -4, 0, 3333.34, -1}}, 0, false},
  };
  // Resets the model, gives every member a 40 × 20 rectangle and the modulus 211, then appends the
  // case's loads in order. As a result, loads[k] always matches c.loads[k - 1].
  const auto build = [](const Case& c, FrameModel& f) {
    Con_SubPro::ClearModel(f);
    f.FrameSectionType = 1, f.FrameModulus = 211;
    c.frame(f);
    for (int i = 1; i <= f.MemberCount; ++i) f.members[i].H = 40, f.members[i].W = 20;
    for (const MemberLoad& l : c.loads) f.loads[++f.LoadCount] = l;
  };
  const auto input = [](FrameModel& f) {
    StoreGeometry(f);
    WriteFrameInput(f, LoadTables(f), kFrameInput);
    return ReadAll(kFrameInput);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build(c, m);
    // Refused cases only have to fail with the position error. Nothing is written or calculated
    // for them.
    if (!c.accepted) {
      const CheckResult r = CheckInput(m);
      EXPECT_EQ(r.code, 9);
      EXPECT_EQ(r.message, "载荷作用位置有误");
      continue;
    }
    // The same loads typed at the members' exact lengths.
    FrameModel exact;
    build(c, exact);
    for (int k = 1; k <= exact.LoadCount; ++k) {
      MemberLoad& l = exact.loads[k];
      const double L = Geometry(exact, l.member).length;
      // If the typed end equalled the computed length, the case would prove nothing, so that is
      // ruled out first.
      ASSERT_NE(L, c.end);
      if (l.x1 == c.end) l.x1 = L;
      if (l.x2 == c.end) l.x2 = L;
    }
    ASSERT_EQ(CheckInput(exact).code, 0);
    EXPECT_EQ(CheckInput(m).code, 0);

    // The solver's rows: c = L, or a = L and b = 0.
    EXPECT_EQ(input(m), input(exact));
    const MemberLoadTables rows = LoadTables(m), exact_rows = LoadTables(exact);
    for (int i = 1; i <= m.MemberCount; ++i) {
      ASSERT_EQ(rows[i].uniform.size(), exact_rows[i].uniform.size());
      for (std::size_t r = 0; r < rows[i].uniform.size(); ++r)
        EXPECT_EQ(rows[i].uniform[r].c, exact_rows[i].uniform[r].c);
      const auto points = [](const MemberLoadRows& t) {
        std::vector<PointRow> all = t.transverse;
        all.insert(all.end(), t.axial.begin(), t.axial.end());
        return all;
      };
      const std::vector<PointRow> p = points(rows[i]), e = points(exact_rows[i]);
      ASSERT_EQ(p.size(), e.size());
      for (std::size_t r = 0; r < p.size(); ++r) {
        EXPECT_EQ(p[r].a, e[r].a);
        // b = 0 means every point load at the typed end is written exactly at the member's end.
        EXPECT_EQ(p[r].b, 0);
      }
    }
    // Both models are solved. End moments and whole moment tables must match exactly, since the
    // solver received identical input.
    ASSERT_TRUE(Calculate(exact));
    ASSERT_TRUE(Calculate(m));
    for (int i = 1; i <= m.MemberCount; ++i) {
      EXPECT_EQ(m.members[i].M1, exact.members[i].M1);
      EXPECT_EQ(m.members[i].M2, exact.members[i].M2);
      EXPECT_EQ(m.MomentTable[i], exact.MomentTable[i]);
    }
    // The problem keeps the positions as typed.
    for (int k = 1; k <= m.LoadCount; ++k) EXPECT_TRUE(m.loads[k] == c.loads[k - 1]);
  }
}

TEST_F(FrameCalcTest, NothingBeyondSingleRangeIsWrittenForTheSolver) {
  // Values no box or file lets in, put into the model directly: the input
  // file is not written, and the calculation fails as a calculation.
  const struct {
    const char* what;
    std::function<void(FrameModel&)> spoil;
  } cases[] = {
      {"an infinite force", [](FrameModel& f) { f.nodes[2].Fy = HUGE_VAL; }},
      {"a NaN moment", [](FrameModel& f) { f.nodes[2].M = std::nan(""); }},
      {"a load of 1e39", [](FrameModel& f) { f.loads[1].value = 1e39; }},
      {"a modulus of 1e33 GPa", [](FrameModel& f) { f.FrameModulus = 1e33; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Con_SubPro::ClearModel(m);
    LoadExample(m);
    c.spoil(m);
    StoreGeometry(m);
    // The writer throws platform::RuntimeError and leaves no partial file behind. Calculate then
    // reports failure through its return value instead of a throw, and leaves ResultsReady at 0.
    EXPECT_THROW(WriteFrameInput(m, LoadTables(m), kFrameInput), platform::RuntimeError);
    EXPECT_FALSE(fs::exists(kFrameInput));
    EXPECT_FALSE(Calculate(m));
    EXPECT_FALSE(fs::exists(kFrameInput));
    EXPECT_EQ(m.ResultsReady, 0);
  }
}

TEST_F(FrameCalcTest, DistributedLoadFromX1ToX2IsTwoUniformLines) {
  m.loads[1] = {2, kDistributed, -4, 500, 2000, -1};
  m.loads[2] = {2, kDistributed, 6, 0, 1500, 1};
  m.LoadCount = 2;
  const std::string text = Input();
  // Member 2's count line shows three uniform rows. Each row is a value spread from the member's
  // start to c metres. The load of −4 from 0.5 to 2 m becomes −4 up to 2 plus +4 up to 0.5. The
  // load of 6 from 0 to 1.5 m needs only one row, 6 up to 1.5.
  EXPECT_NE(text.find("0,0,0,0\r\n3,0,0,0\r\n-4,2\r\n4,.5\r\n6,1.5\r\n211000000"), std::string::npos) << text;
}

TEST_F(FrameCalcTest, AxialLoadAndNodalMoment) {
  m.loads[1] = {1, kAxial, 4, 1000, 0, 1};
  m.nodes[3].M = -2.5;
  m.nodes[2].Fy = 0;
  const std::string text = Input();
  EXPECT_NE(text.find("2,3,1,2\r\n"), std::string::npos) << text;
  // Node 2's Fy is set to 0 so that node 3's moment line, "3,0,0,-2.5", follows directly after the
  // member lines.
  EXPECT_NE(text.find("0,3\r\n3,0,0,-2.5\r\n1,1,1,1\r\n"), std::string::npos) << text;
  // The axial load of 4 at 1000 mm on the 3000 mm member is written as "4,1,2", meaning a = 1 m
  // and b = 2 m. Its count line has the 1 in the third place.
  EXPECT_NE(text.find("0,0,1,0\r\n4,1,2\r\n0,0,0,0\r\n"), std::string::npos) << text;
}

TEST_F(FrameCalcTest, RollerLinesByAngle) {
  const std::pair<int, const char*> cases[] = {
      {0, "3,1,0,0"}, {90, "3,0,1,0"}, {180, "3,1,0,0"}, {270, "3,0,1,0"}, {-90, "3,0,1,0"}, {450, "3,0,1,0"},
  };
  // Angles are read modulo 360. A roller at 0 or 180 writes "3,1,0,0", and one at 90 or 270 writes
  // "3,0,1,0". So −90 is read like 270, and 450 like 90.
  for (auto [angle, line] : cases) {
    SCOPED_TRACE(angle);
    m.nodes[3].SupportKind = kRoller;
    m.nodes[3].SupportAngle = static_cast<std::int16_t>(angle);
    ASSERT_EQ(CheckInput(m).code, 0);
    const std::string text = Input();
    EXPECT_NE(text.find(std::string("1,1,1,1\r\n") + line + "\r\n"), std::string::npos) << text;
  }
  // A pin at node 2 writes "2,1,1,0", between the fixed node 1 ("1,1,1,1") and the roller at node
  // 3.
  m.nodes[2].SupportKind = kPin;
  EXPECT_NE(Input().find("1,1,1,1\r\n2,1,1,0\r\n3,0,1,0\r\n"), std::string::npos);
}

TEST_F(FrameCalcTest, MemberAnglesAndLengths) {
  struct Case {
    double x1, y1, x2, y2, angle, length;
  };
  const Case cases[] = {
      {0, 0, 3000, 0, 0, 3000},
      {3000, 0, 0, 0, 180, 3000},
      {0, 0, 0, 3000, 90, 3000},
      {0, 3000, 0, 0, 270, 3000},
      {0, 0, 3000, -3000, -44.999999994, 4242.640687119285},
      {3000, 0, 0, 3000, 135.000000006, 4242.640687119285},
      {0, 0, 4000, 3000, 36.869897641, 5000},
      {500, 500, 500, 500, 90, 0},
  };
  // Member 1 runs from node 1 to node 2. Angles are in degrees: straight down reads 270, but
  // down-right reads −45, and a member of zero length reads 90. The 4000 × 3000 case gives a 5000
  // mm length and atan(3/4) = 36.87°.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
    m.nodes[1].X = c.x1, m.nodes[1].Y = c.y1, m.nodes[2].X = c.x2, m.nodes[2].Y = c.y2;
    const MemberGeometry g = Geometry(m, 1);
    EXPECT_NEAR(g.angle, c.angle, 5e-10);
    EXPECT_NEAR(g.length, c.length, 1e-9);
  }
}

TEST_F(FrameCalcTest, EndsOutsideTheSlotsReadTheEmptySlot) {
  // A member end never set or typed wrong reads slot 0, never other memory.
  for (int end : {99, -3, 0}) {
    SCOPED_TRACE(end);
    m.members[2].node2 = static_cast<std::int16_t>(end);
    const MemberGeometry g = Geometry(m, 2);
    EXPECT_EQ(g.angle, 270);  // node 2 (0, 3000) down to (0, 0)
    EXPECT_EQ(g.length, 3000);
    // Geometry falls back to slot 0, but CheckInput still refuses the member with code 5.
    EXPECT_EQ(CheckInput(m).code, 5);
  }
}

TEST_F(FrameCalcTest, BeamAlongXIsSolvedWithAngleZero) {
  // A straight beam: every node on one line. The angle comes from the node
  // coordinates, never from a drawing.
  SetNodes({{0, 0}, {3000, 0}, {6000, 0}});
  m.nodes[1].SupportKind = kFixedEnd;
  m.nodes[3].SupportKind = kFixedEnd;
  m.nodes[2].Fy = -10;
  m.loads[1].x1 = 1000;
  // The stale 90 must not reach the file. Input stores geometry again from the nodes, so both
  // members are written as "0,3".
  m.members[1].angle = 90;  // whatever a stale redraw left
  const std::string text = Input();
  EXPECT_NE(text.find("1,2\r\n2,3\r\n0,3\r\n0,3\r\n"), std::string::npos) << text;
}

TEST_F(FrameCalcTest, ExampleFrameThroughKr403) {
  // The example is solved by the real library. The tolerances fit the number of digits the
  // expected values are given to.
  ASSERT_EQ(CheckInput(m).code, 0);
  ASSERT_TRUE(Calculate(m));
  // −1 marks results as present, and 0 marks none.
  EXPECT_EQ(m.ResultsReady, -1);
  EXPECT_NEAR(m.members[1].M1, -4.69, 0.005);
  EXPECT_NEAR(m.members[1].M2, 1.87, 0.005);
  EXPECT_NEAR(m.members[2].M1, -1.87, 0.005);
  EXPECT_NEAR(m.members[2].M2, -0.927, 0.0005);
  EXPECT_NEAR(m.nodes[2].ux, -7.21e-5, 5e-8);
  EXPECT_NEAR(m.nodes[2].uy, 9.05e-4, 5e-7);
  EXPECT_NEAR(m.nodes[1].ux, 0, 1e-20);
  // Stored geometry and the input file belong to the frame calculated.
  EXPECT_EQ(m.members[1].angle, 90);
  EXPECT_EQ(m.members[2].L, 3000);
  // A successful calculation leaves the input file it wrote in the folder.
  EXPECT_TRUE(fs::exists(kFrameInput));
}

TEST_F(FrameCalcTest, FailedCalculationsLeaveNoResults) {
  ASSERT_TRUE(Calculate(m));
  // A portal on two rollers is a mechanism: KR403 refuses it.
  SetNodes({{0, 0}, {0, 3000}, {3000, 3000}, {3000, 0}});
  m.MemberCount = 3;
  // Member 3 is copied from member 2 so it gets a complete section; only its ends are changed
  // afterwards.
  m.members[3] = m.members[2];
  m.members[2].node1 = 2, m.members[2].node2 = 3;
  m.members[3].node1 = 3, m.members[3].node2 = 4;
  m.nodes[1].SupportKind = kRoller, m.nodes[1].SupportAngle = 90;
  m.nodes[4].SupportKind = kRoller, m.nodes[4].SupportAngle = 90;
  m.nodes[3].SupportKind = kNoSupport;
  ASSERT_EQ(CheckInput(m).code, 0);
  int told = 0;
  // The failed calculation must notify the editor exactly once through ResultsCleared.
  m.ResultsCleared = [&] { ++told; };
  EXPECT_FALSE(Calculate(m));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(m.ResultsReady, 0);
  // The results of the earlier successful calculation are wiped: end moments, displacements and
  // moment tables.
  EXPECT_EQ(m.members[1].M1, 0);
  EXPECT_EQ(m.nodes[2].uy, 0);
  EXPECT_EQ(m.MomentTable[1][0], 0);
  // A library that is not there: the platform's run-time error, no results.
  Con_SubPro::ClearModel(m);
  LoadExample(m);
  ASSERT_TRUE(Calculate(m));
  try {
    // Calculate accepts a library name. A library that cannot be found surfaces as a RuntimeError
    // numbered 53, and the results of the previous run are dropped.
    Calculate(m, "Nosuch.dll");
    ADD_FAILURE() << "no error";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.number(), 53);
  }
  EXPECT_EQ(m.ResultsReady, 0);
  EXPECT_EQ(m.members[1].M1, 0);
}

TEST_F(FrameCalcTest, ResultsAreReadOnlyWhole) {
  StoreGeometry(m);
  m.members[1].M1 = 1;
  // One node's result is a single line of three values, and one member's result is two such lines.
  // A complete file for the example is therefore three node lines followed by two member blocks.
  const std::string node = "          0.000E+00   0.000E+00   0.000E+00\r\n";
  const std::string member = "          1.000E+00   2.000E+00   3.000E+00\r\n          4.000E+00   5.000E+00   6.000E+00\r\n";
  const struct {
    const char* what;
    std::string text;
    int error;
  } cases[] = {
      {"short", node + node + node + member, 62},
      {"asterisks", node + node + "          *********   0.000E+00   0.000E+00\r\n" + member + member, 13},
      {"empty", "", 62},
      {"missing", "", 53},
  };
  // On every failure, M1 keeps its planted 1, showing that a partial read changes nothing in the
  // model.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(kFrameResults);
    // The "missing" case writes no file at all, so the read meets an absent file instead of an
    // empty one.
    if (c.error != 53) std::ofstream(kFrameResults, std::ios::binary) << c.text;
    try {
      ReadFrameResults(m, kFrameResults);
      ADD_FAILURE() << "read";
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.number(), c.error);
    }
    EXPECT_EQ(m.members[1].M1, 1);
  }
  // The solver's name for the file is the same file.
  std::ofstream("KR403B.RSL", std::ios::binary) << node + node + node + member + member;
  // Member 2's block holds 1 to 6. M1 takes the third value and V2 the fifth.
  ReadFrameResults(m, kFrameResults);
  EXPECT_EQ(m.members[2].M1, 3);
  EXPECT_EQ(m.members[2].V2, 5);
}

// Calculates `frame` `times` times in the current folder; the number of
// results that are not `expected`'s. Another process's hold is awaited long
// enough for a loaded machine.
int ForeignResults(const FrameModel& frame, const FrameModel& expected, int times) {
  // Keeps the exchange-lock wait at 60 s while this runs, so a slow machine does not turn waiting
  // for the other process into a failure.
  const platform::lock_testing::ScopedWait wait(std::chrono::seconds(60));
  int foreign = 0;
  for (int i = 0; i < times; ++i) {
    // The model is copied fresh on each round, so results from a previous round cannot hide a
    // wrong one.
    FrameModel m = frame;
    // A round counts as foreign if it fails, or if any node or member result differs from the one
    // calculated alone.
    if (!Calculate(m) || !(m.nodes == expected.nodes) || !(m.members == expected.members)) ++foreign;
  }
  return foreign;
}

TEST_F(FrameCalcTest, TwoProcessesInOneFolderEachGetTheirOwnResults) {
  // ExampleFrame, and a portal of four nodes with other loads.
  FrameModel frames[2];
  LoadExample(frames[0]);
  FrameModel& portal = frames[1];
  LoadExample(portal);
  portal.NodeCount = 4, portal.MemberCount = 3;
  portal.nodes[4] = portal.nodes[3];
  portal.nodes[3].SupportKind = kNoSupport, portal.nodes[4].Y = 0, portal.nodes[2].Fx = 20;
  portal.members[3] = portal.members[2];
  portal.members[3].node1 = 3, portal.members[3].node2 = 4;
  portal.loads[1].value = -25;
  // What each gives alone (the library is loaded here, before the fork).
  FrameModel expected[2] = {frames[0], frames[1]};
  // Solving both frames in the parent first loads the library once, before the fork, so both
  // children inherit it loaded.
  for (FrameModel& e : expected) ASSERT_TRUE(Calculate(e));
  // The two frames must give different M1 values, otherwise results swapped between the processes
  // would go unnoticed.
  ASSERT_NE(expected[0].members[1].M1, expected[1].members[1].M1);

  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    // Each child runs 200 rounds in the same folder and exits 0 only if every round matched.
    // std::_Exit skips the child's static teardown and gtest's own exit handling.
    if (children[c] == 0) std::_Exit(ForeignResults(frames[c], expected[c], 200) == 0 ? 0 : 1);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // The lock file the two processes shared remains in the folder after they finish.
  EXPECT_TRUE(fs::exists("exchange.lock"));
}

TEST_F(FrameCalcTest, ChangeRecordDropsResults) {
  int told = 0;
  m.ResultsCleared = [&] { ++told; };
  // With no results present, recording a change does not call ResultsCleared.
  m.RecordChange();
  EXPECT_EQ(told, 0);  // nothing to drop
  m.ResultsReady = -1;
  m.RecordChange();
  EXPECT_EQ(m.ResultsReady, 0);
  EXPECT_EQ(told, 1);
}

TEST_F(FrameCalcTest, PackAndFormat) {
  // Deleting node 2 moves node 3 whole into slot 2.
  m.nodes[2].deleted = -1;
  PackNodes(m);
  EXPECT_EQ(m.NodeCount, 2);
  EXPECT_EQ(m.nodes[2].X, 3000);
  EXPECT_EQ(m.nodes[2].SupportKind, kFixedEnd);
  EXPECT_EQ(m.members[2].node1, 2);
  // Members: the current one steps back; none left gives 0.
  m.MemberCount = 3, m.CurrentMember = 3, m.members[3].deleted = -1;
  PackPoles(m);
  EXPECT_EQ(m.MemberCount, 2);
  EXPECT_EQ(m.CurrentMember, 2);
  m.MemberCount = 1, m.CurrentMember = 1, m.members[1].deleted = -1;
  PackPoles(m);
  EXPECT_EQ(m.MemberCount, 0);
  EXPECT_EQ(m.CurrentMember, 0);
  // Loads marked by a negative kind.
  m.LoadCount = 2, m.CurrentLoad = 1, m.loads[1].LoadKind = -1, m.loads[2] = {1, 1, 3, 0, 100, 1};
  PackLoads(m);
  EXPECT_EQ(m.LoadCount, 1);
  EXPECT_EQ(m.CurrentLoad, 1);
  EXPECT_EQ(m.loads[1].value, 3);

  const struct {
    double x;
    int n;
    const char* text;
  } formats[] = {
      {4242.640687, 5, "4242.64068"}, {1.23456E-04, 3, "1.234E-04"}, {1.23E-04, 3, "1.23E-04"}, {90, 5, "90"},
      {1500, 5, "1500"},              {123456, 5, "123456"},         {0, 3, "0"},                {-0.5, 3, "-.5"},
  };
  // n is the number of places after the point, with trailing zeros and a leading zero dropped. For
  // example, 4242.640687 with 5 places gives 4242.64068, and −0.5 gives −.5. Small values keep E
  // notation with n mantissa places.
  for (const auto& f : formats) EXPECT_EQ(FormatNumber(f.x, static_cast<std::int16_t>(f.n)), f.text) << f.x;
}

}  // namespace
}  // namespace frame
