// The frame problem file: ExampleFrame byte for byte, a round trip of every
// field, the files an open refuses (the model untouched), and a failed save
// that keeps the earlier file.
#include "topics/frame/frame_problem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include "platform/size_limit_testing.h"
#include "topics/frame/test_support.h"

namespace frame {
namespace {

namespace fs = std::filesystem;

class FrameProblemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per process: test runs of other work trees may run beside this one.
    dir_ = fs::path(::testing::TempDir()) / ("sd3_" + std::to_string(::getpid())) /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Con_SubPro::ClearModel(m);
    LoadExample(m);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
    fs::remove(dir_.parent_path(), ec);  // when it is empty
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }
  FrameModel m;
  fs::path dir_;
};

using testing::ExampleWith;
using testing::kExampleFile;
using testing::ReadAll;

TEST_F(FrameProblemTest, ExampleFrameByteForByte) {
  ASSERT_TRUE(SaveProblem(m, Path("example.sd3")));
  EXPECT_EQ(ReadAll(Path("example.sd3")), kExampleFile);
}

// A frame that uses every field of the file.
void EveryField(FrameModel& f) {
  Con_SubPro::ClearModel(f);
  f.FrameSectionType = 1;
  f.FrameModulus = 205.5;
  f.NodeCount = 5, f.MemberCount = 4, f.LoadCount = 4;
  const double xy[][2] = {{0, 0}, {0, 4200.5}, {6000, 4200.5}, {6000, 0}, {-1.25, 0.001}};
  for (int j = 1; j <= 5; ++j) f.nodes[j].X = xy[j - 1][0], f.nodes[j].Y = xy[j - 1][1];
  f.nodes[1].SupportKind = kFixedEnd, f.nodes[1].SupportAngle = 90;
  f.nodes[4].SupportKind = kRoller, f.nodes[4].SupportAngle = 270;
  f.nodes[5].SupportKind = kPin, f.nodes[5].SupportAngle = -45;
  f.nodes[2].Fx = 12.5, f.nodes[2].Fy = -3;
  f.nodes[3].M = -7.25;  // a moment only
  const int ends[][2] = {{1, 2}, {2, 3}, {4, 3}, {5, 1}};
  for (int i = 1; i <= 4; ++i) {
    f.members[i].node1 = static_cast<std::int16_t>(ends[i - 1][0]);
    f.members[i].node2 = static_cast<std::int16_t>(ends[i - 1][1]);
    f.members[i].W = 20 + i, f.members[i].H = 40.5 + i;
  }
  f.loads[1] = {2, kDistributed, -4.5, 1000, 5000, -1};
  f.loads[2] = {1, kConcentrated, 10, 2100.25, 0, 1};
  f.loads[3] = {3, kAxial, -2, 300, 77, -1};
  f.loads[4] = {4, kConcentrated, 1e-7, 0.5, 0, 1};
}

TEST_F(FrameProblemTest, SaveAndOpenGiveTheSameFrame) {
  EveryField(m);
  ASSERT_TRUE(SaveProblem(m, Path("all.sd3")));
  EXPECT_EQ(ReadAll(Path("all.sd3")),
            "1\r\n4,5,2,3,4\r\n"
            "1,2\r\n2,3\r\n4,3\r\n5,1\r\n"
            "0,0\r\n0,4200.5\r\n6000,4200.5\r\n6000,0\r\n-1.25,.001\r\n"
            "2,12.5,-3,0\r\n3,0,0,-7.25\r\n"
            "1,3,90\r\n2,0,0\r\n3,0,0\r\n4,2,270\r\n5,1,-45\r\n"
            "2,1,-4.5,1000,5000\r\n1,2,10,2100.25,0\r\n3,3,-2,300,77\r\n4,2,1E-07,.5,0\r\n"
            "205.5\r\n"
            "21,41.5\r\n22,42.5\r\n23,43.5\r\n24,44.5\r\n");
  FrameModel back;
  LoadExample(back);
  ASSERT_TRUE(OpenProblem(back, Path("all.sd3")));
  EXPECT_TRUE(back.nodes == m.nodes);
  EXPECT_TRUE(back.members == m.members);
  EXPECT_TRUE(back.loads == m.loads);
  EXPECT_EQ(back.FrameSectionType, 1);
  EXPECT_EQ(back.FrameModulus, 205.5);
  EXPECT_EQ((std::array{back.NodeCount, back.MemberCount, back.LoadCount}), (std::array<std::int16_t, 3>{5, 4, 4}));

  // A circle frame keeps its diameters.
  m.FrameSectionType = 2;
  for (int i = 1; i <= 4; ++i) m.members[i].W = 0, m.members[i].H = 0, m.members[i].D = 30 + i;
  ASSERT_TRUE(SaveProblem(m, Path("circle.sd3")));
  EXPECT_NE(ReadAll(Path("circle.sd3")).find("205.5\r\n31\r\n32\r\n33\r\n34\r\n"), std::string::npos);
  ASSERT_TRUE(OpenProblem(back, Path("circle.sd3")));
  EXPECT_TRUE(back.members == m.members);
  EXPECT_EQ(back.FrameSectionType, 2);
}

TEST_F(FrameProblemTest, AnOpenedFrameStartsOnItsFirstRecordsWithoutResults) {
  // Written by hand: blanks, lines split otherwise, a removed load, Fx then
  // overwritten by a later line of the same node.
  const std::string path = Write("hand.SD3",
                                 "1\n2 ,3, 2,1,3\n1,2\n2,3\n0,0\n0,3000\n3000,3000\n"
                                 "2,1,1,1\n2,0,50,0\n"
                                 "1,3,90\n2,0,0\n3,0,0\n"
                                 "1,2,10,1500,0\n9,-1,0,0,0\n2,1,-6,0,3000\n"
                                 "211\n20,40\n20,40\n\n");
  int told = 0;
  m.ResultsReady = -1;
  m.CurrentNode = 3, m.CurrentMember = 2, m.CurrentLoad = 0;
  m.NewLoadDraft.x2 = 800;
  m.ResultsCleared = [&] { ++told; };
  ASSERT_TRUE(OpenProblem(m, path));
  EXPECT_EQ(m.LoadCount, 2);
  EXPECT_EQ(m.loads[2].value, -6);
  EXPECT_EQ(m.loads[2].direction, -1);
  EXPECT_EQ(m.loads[1].direction, 1);
  EXPECT_EQ(m.nodes[2].Fx, 0);
  EXPECT_EQ(m.nodes[2].Fy, 50);
  EXPECT_EQ(m.nodes[3].SupportKind, kNoSupport);
  EXPECT_EQ((std::array{m.CurrentNode, m.CurrentMember, m.CurrentLoad}), (std::array<std::int16_t, 3>{1, 1, 1}));
  EXPECT_EQ(m.ResultsReady, 0);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(m.NewLoadDraft.x2, 800);
  EXPECT_TRUE(m.ResultsCleared);

  // An empty frame (as the program saves one taken apart): no current records.
  ASSERT_TRUE(OpenProblem(m, Write("empty.sd3", "1\r\n0,0,0,0,0\r\n211\r\n")));
  EXPECT_EQ((std::array{m.NodeCount, m.CurrentNode, m.CurrentMember, m.CurrentLoad}),
            (std::array<std::int16_t, 4>{0, 0, 0, 0}));
}

TEST_F(FrameProblemTest, FilesThatFailChangeNothing) {
  const std::string good = kExampleFile;
  const auto with = ExampleWith;
  std::vector<testing::RefusedFile> cases = testing::RefusedFiles();
  cases.insert(cases.end(), {
      {"empty", ""},
      {"not numbers", with("0,3000", "0,abc")},
      {"a count past the list", with("2,3,1,2,1", "2,51,1,2,1")},
      {"a negative count", with("2,3,1,2,1", "-1,3,1,2,1")},
      {"more loaded nodes than nodes", with("2,3,1,2,1", "2,3,4,2,1")},
      {"a loaded node past the count", with("2,0,50,0", "4,0,50,0")},
      {"a node number with decimals", with("1,2\r\n2,3", "1,2.5\r\n2,3")},
      {"support kind 4", with("3,3,0", "3,4,0")},
      {"a support angle past 16 bits", with("3,3,0", "3,3,40000")},
      {"load kind 4", with("1,2,10", "1,4,10")},
      {"a load on member 51", with("1,2,10", "51,2,10")},
      {"a load on member 0", with("1,2,10", "0,2,10")},
      {"section type 3", with("1\r\n2,3", "3\r\n2,3")},
      {"a line after the last record", good + "20,40\r\n"},
      {"no section sizes", with("20,40\r\n20,40\r\n", "")},
      {"an empty field", with("0,3000", "0,")},
  });
  EveryField(m);
  m.ResultsReady = -1;
  const FrameModel before = m;
  int told = 0;
  m.ResultsCleared = [&] { ++told; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(OpenProblem(m, Write("bad.sd3", c.text)));
    EXPECT_TRUE(m.nodes == before.nodes);
    EXPECT_TRUE(m.members == before.members);
    EXPECT_TRUE(m.loads == before.loads);
    EXPECT_EQ(m.NodeCount, before.NodeCount);
    EXPECT_EQ(m.LoadCount, before.LoadCount);
    EXPECT_EQ(m.FrameModulus, before.FrameModulus);
    EXPECT_EQ(m.ResultsReady, -1);
  }
  EXPECT_FALSE(OpenProblem(m, Path("missing.sd3")));
  EXPECT_EQ(told, 0);
  // The good file itself opens, and so do values at the edges of single
  // range and coordinates close together whose scale still fits.
  EXPECT_TRUE(OpenProblem(m, Write("good.sd3", good)));
  for (const std::string& edge : {with("1,2,10", "1,2,3.4E+38"), with("211", "3E+32"),
                                  with("0,3000\r\n3000,3000", "0,1E-30\r\n1E-30,1E-30"),
                                  with("2,0,50,0", "2,1E-45,-3.4028235E+38,1E-300"),
                                  with("1,2,10", "1,2,1.5E-45"), with("211", "1E-51")}) {
    SCOPED_TRACE(edge);
    EXPECT_TRUE(OpenProblem(m, Write("edge.sd3", edge)));
  }
  // So does a load on a member slot the frame does not fill (the
  // calculation refuses it), and it is saved as it was read.
  ASSERT_TRUE(OpenProblem(m, Write("missing.sd3", with("1,2,10", "50,2,10"))));
  EXPECT_EQ(m.loads[1].member, 50);
  ASSERT_TRUE(SaveProblem(m, Path("again.sd3")));
  EXPECT_EQ(ReadAll(Path("again.sd3")), with("1,2,10", "50,2,10"));
}

// ExampleFrame's file with each first `from` put as its `to`.
std::string ExampleWithAll(std::initializer_list<std::pair<std::string, std::string>> edits) {
  std::string text = kExampleFile;
  for (const auto& [from, to] : edits) text.replace(text.find(from), from.size(), to);
  return text;
}

// A value written with more digits than a save writes is kept as the save
// will write it, before it is judged: the frame opened saves as it reopens.
TEST_F(FrameProblemTest, AValueIsKeptAsASaveWritesIt) {
  const std::string longer = ExampleWithAll({
      {"0,3000\r\n3000,3000", "0,2999.9999999999995\r\n3000.0000000000005,3000"},
      {"2,0,50,0", "2,0.30000000000000004,50.000000000000007,-7.2500000000000009"},
      {"1,2,10,1500,0", "1,2,10.000000000000002,3000.0049999999997,0"},
      {"211\r\n20,40", "210.99999999999997\r\n19.999999999999996,40.000000000000007"},
  });
  ASSERT_TRUE(OpenProblem(m, Write("longer.sd3", longer)));
  EXPECT_EQ(m.nodes[2].Y, 3000);
  EXPECT_EQ(m.nodes[3].X, 3000);
  EXPECT_EQ((std::array{m.nodes[2].Fx, m.nodes[2].Fy, m.nodes[2].M}), (std::array{0.3, 50.0, -7.25}));
  EXPECT_EQ(m.loads[1].value, 10);
  EXPECT_EQ(m.loads[1].x1, 3000.005);
  EXPECT_EQ(m.FrameModulus, 211);
  EXPECT_EQ(m.members[1].W, 20);
  EXPECT_EQ(m.members[1].H, 40);
  const std::string kept = ExampleWithAll({{"2,0,50,0", "2,.3,50,-7.25"}, {"1,2,10,1500,0", "1,2,10,3000.005,0"}});
  ASSERT_TRUE(SaveProblem(m, Path("saved.sd3")));
  EXPECT_EQ(ReadAll(Path("saved.sd3")), kept);
  // The file saved opens to the same frame.
  const FrameModel opened = m;
  ASSERT_TRUE(OpenProblem(m, Path("saved.sd3")));
  EXPECT_TRUE(m.nodes == opened.nodes);
  EXPECT_TRUE(m.members == opened.members);
  EXPECT_TRUE(m.loads == opened.loads);
  EXPECT_EQ(m.FrameModulus, opened.FrameModulus);
}

TEST_F(FrameProblemTest, AFailedSaveKeepsTheEarlierFile) {
  const std::string path = Write("old.sd3", "old\r\n");
  // The file may hold no more than 40 bytes (a file-size limit, in a child
  // process set up as the program).
  EXPECT_EQ(platform::limit_testing::UnderFileSizeLimit(
                40, [&] { return std::string(SaveProblem(m, path) ? "saved" : "not saved"); }),
            "not saved");
  EXPECT_EQ(ReadAll(path), "old\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  // A folder in the way of the name.
  fs::create_directory(Path("folder.sd3"));
  EXPECT_FALSE(SaveProblem(m, Path("folder.sd3")));
  // And a save that can go through replaces the file whole.
  ASSERT_TRUE(SaveProblem(m, path));
  EXPECT_EQ(ReadAll(path), kExampleFile);
}

}  // namespace
}  // namespace frame
