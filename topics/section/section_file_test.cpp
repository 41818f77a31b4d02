/*
 * Tests for writing a section problem to a file and reading it back through SaveProblem and
 * OpenProblem. They check the exact bytes written, that a reopened model solves to the same shown
 * results, that every malformed or out-of-range file is refused with kOpenMessage and leaves the
 * model untouched, and that a failed save leaves any existing file whole. Each test builds its
 * model through the Add functions in the shared globals FigureSize, ElementLists, DataPresent and
 * SectionResults. The file is CRLF text: a size line, a counts line (rectangles, upper and lower
 * halves, left and right halves, triangles, rolled shapes), then the element records.
 */
#include <gtest/gtest.h>


#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/numtext.h"
#include "platform/size_limit_testing.h"
#include "topics/section/core_test_support.h"
#include "topics/section/section_core.h"

namespace section {
namespace {

class ProblemFileTest : public SectionModelTest {
 protected:
  // Each test gets an empty folder of its own, so files left by an earlier run cannot count in the
  // checks that expect exactly one file in the folder.
  void SetUp() override {
    SectionModelTest::SetUp();
    dir_ = std::filesystem::path(::testing::TempDir()) / "sdt" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Binary mode keeps the bytes exactly as given, with no newline translation. The temporary
  // stream is flushed and closed at the end of its statement, before the path is returned.
  std::string WriteFile(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }

  // Reads the whole file in binary mode, so a CR or a mark at the start is kept and compared byte
  // for byte.
  std::string ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }

  std::filesystem::path dir_;
};

// One of each kind, solid and hollow, turned and upright.
void EnterEveryKind() {
  // Gives two rectangles, two upper and lower halves (orientations 0 and 1), two left and right
  // halves (2 and 3), two triangles and three rolled shapes, with signs mixed. The round trip
  // below checks these counts.
  FigureSize = {200, 150};
  AddRect(80, 60, 60, 50, 1);
  AddRect(20, 10, 50, 40, -1);
  AddSemi(40, 0, 60, 80, 1);
  AddSemi(20, 1, 120, 30, -1);
  AddSemi(30, 2, 40, 100, 1);
  AddSemi(30, 3, 100, 100, 1);
  AddTri(40, 30, 30, 140, 60, 1);
  AddTri(10, 8, -75.5f, 140, 62, -1);
  // The braces hold the rolled shape's table row; the numbers after them are its position and the
  // two factors that the second saved line is scaled by.
  AddIBeam({200, 100, 7, 4.5f, 9, 35.578f, 2370, 158}, 150, 100, 11.5f, 9.25f);
  AddChannel({100, 48, 5.3f, 8.5f, 8.5f, 4.2f, 12.748f, 198, 25.6f, 1.52f}, 20, 20, 30, 11.5f, 9.25f);
  AddAngle({50, 5, 5.5f, 4.803f, 11.21f, 4.64f, 17.79f, 1.42f}, 170, 10, 90, 11.5f, 9.25f);
}

TEST_F(ProblemFileTest, RectangleSavesAsThreeLines) {
  FigureSize = {100, 100};
  // The record line has the values w, h, xc, yc and sign, then Ix0 = 40·20³/12 = 26666.666, Iy0 =
  // 20·40³/12 = 106666.664, A = 800, Ayc = 800·50 = 40000 and Axc = 800·30 = 24000. Nine
  // significant digits are written, enough to restore the exact single.
  ASSERT_EQ(AddRect(40, 20, 30, 50, 1), "");
  ASSERT_EQ(SaveProblem(Path("one.sdt")), "");
  EXPECT_EQ(ReadFile(Path("one.sdt")),
            "100,100\r\n"
            "1,0,0,0,0\r\n"
            "40,20,30,50,1,26666.666,106666.664,800,40000,24000\r\n");
}

TEST_F(ProblemFileTest, RolledShapesSaveAsTwoLinesEach) {
  FigureSize = {300, 300};
  AddTri(30, 30, 0, 50, 0, 1);
  AddIBeam({200, 100, 7, 4.5f, 9, 35.5f, 2370, 158}, 40, 60, 10, 8);
  AddIBeam({200, 100, 7, 4.5f, 9, 35.5f, 2370, 158}, 140, 60, 10, 8);
  ASSERT_EQ(SaveProblem(Path("two.sdt")), "");
  const std::string text = ReadFile(Path("two.sdt"));
  // Triangle: xc 50, yc 10 (h/3), b 30, h 30, Ayc 450·10, Axc 450·50, sign 1, A 450, angle 0, Ix0
  // 30·30³/36 = 22500, Iy0 16875, Ixy0 0. Each I-beam has a line of moments, area and centroid
  // (2370 → 23700000, 158 → 1580000, 35.5 → 3550; Axc 3550·140 = 497000) ending with kind 1, and a
  // second line scaled by 10 and 8 (100·10 = 1000, 200·8 = 1600, anchor 40·10 = 400 and 60·8 =
  // 480).
  EXPECT_EQ(text,
            "300,300\r\n"
            "0,0,0,1,2\r\n"
            "50,10,30,30,4500,22500,1,450,0,22500,16875,0\r\n"
            "23700000,0,1580000,0,3550,213000,142000,40,60,1\r\n"
            "1000,0,70,1600,0,45,90,0,400,480\r\n"
            "23700000,0,1580000,0,3550,213000,497000,140,60,1\r\n"
            "1000,0,70,1600,0,45,90,0,1400,480\r\n");
}

TEST_F(ProblemFileTest, RoundTripKeepsTheSectionAndWhatASolveShows) {
  EnterEveryKind();
  ASSERT_EQ(Solve(), "");
  const std::vector<std::string> shown = Shown();
  // A copy of the lists as they were saved, so the floats read back can be compared with them.
  const Lists saved = ElementLists;
  ASSERT_EQ(SaveProblem(Path("all.sdt")), "");

  Function::ClearCounts();
  // The size and results are set to other values, so the checks below pass only if the open
  // restores the size and the new solve rebuilds the results.
  FigureSize = {10, 10};
  SectionResults = {};
  ASSERT_EQ(OpenProblem(Path("all.sdt")), "");
  // A successful open sets DataPresent to -1; a refused open leaves it as it was.
  EXPECT_EQ(DataPresent, -1);
  EXPECT_EQ(FigureSize.maxW, 200);
  EXPECT_EQ(FigureSize.maxH, 150);
  const Lists& l = ElementLists;
  EXPECT_EQ(l.RectCount, 2);
  EXPECT_EQ(l.SemiUDCount, 2);
  EXPECT_EQ(l.SemiLRCount, 2);
  EXPECT_EQ(l.TriCount, 2);
  EXPECT_EQ(l.SteelCount, 3);
  // The lists are indexed from 1, so index 2 is the second half of that list: the one entered with
  // orientation 1 and sign -1.
  EXPECT_EQ(l.semi_ud[2].SemiOrientation, 1);
  EXPECT_EQ(l.semi_ud[2].ElementSign, -1);
  EXPECT_EQ(l.tri[2].ElementSign, -1);
  EXPECT_EQ(l.steel[2].kind, kChannel);
  EXPECT_EQ(l.steel[3].kind, kAngle);
  EXPECT_FLOAT_EQ(l.steel[3].second_leg, saved.steel[3].second_leg);
  EXPECT_FLOAT_EQ(l.steel[2].flange_thickness, saved.steel[2].flange_thickness);
  EXPECT_FLOAT_EQ(l.steel[1].anchor_x, saved.steel[1].anchor_x);
  ASSERT_EQ(Solve(), "");
  EXPECT_EQ(Shown(), shown);

  // Saved again, the file is the same.
  ASSERT_EQ(SaveProblem(Path("again.sdt")), "");
  // A second save of the reopened model must give the same bytes, so writing then reading loses
  // nothing.
  EXPECT_EQ(ReadFile(Path("again.sdt")), ReadFile(Path("all.sdt")));
}

// Every single of the records in use, in the file's order.
std::vector<float> Singles(const Lists& l) {
  // The fields follow the file's order, but the sign, orientation and kind integers are left out,
  // so only float values are compared.
  std::vector<float> v;
  for (int i = 1; i <= l.RectCount; ++i) {
    const RectElement& e = l.rect[i];
    v.insert(v.end(), {e.w, e.h, e.xc, e.yc, e.Ix0, e.Iy0, e.A, e.Ayc, e.Axc});
  }
  const auto semi = [&v](const SemiElement& e) {
    v.insert(v.end(), {e.d, e.xc, e.yc, e.Ix0, e.Iy0, e.A, e.Ayc, e.Axc});
  };
  for (int i = 1; i <= l.SemiUDCount; ++i) semi(l.semi_ud[i]);
  for (int i = 1; i <= l.SemiLRCount; ++i) semi(l.semi_lr[i]);
  for (int i = 1; i <= l.TriCount; ++i) {
    const TriElement& e = l.tri[i];
    v.insert(v.end(), {e.xc, e.yc, e.b, e.h, e.Ayc, e.Axc, e.A, e.angle, e.Ix0, e.Iy0, e.Ixy0});
  }
  for (int i = 1; i <= l.SteelCount; ++i) {
    const SteelElement& e = l.steel[i];
    v.insert(v.end(), {e.Ix, e.Ixy, e.Iy, e.angle, e.A, e.Ayc, e.Axc, e.xc, e.yc, e.width, e.second_leg,
                       e.web_thickness, e.height, e.radius, e.radius1, e.radius2, e.flange_thickness, e.anchor_x,
                       e.anchor_y});
  }
  return v;
}

// Singles that need more than 7 digits: a section far from the origin, a
// triangle turned by 1e38°. Reopened, the records hold the very singles
// saved, a solve prints the same, and a second save is the same file.
TEST_F(ProblemFileTest, ReopenedSectionHoldsTheSavedSingles) {
  struct Case {
    const char* name;
    std::function<void()> enter;
  } cases[] = {
      {"far from the origin",
       [] {
         // Near 25000 the step between singles is about 0.002, so a value written with too few
         // digits would reopen as a different single.
         FigureSize = {30000, 30000};
         ASSERT_EQ(AddRect(400, 20, 25000, 25000, 1), "");
         ASSERT_EQ(AddRect(20, 300, 24810, 24840, 1), "");
         ASSERT_EQ(AddSemi(30, 0, 25150, 25010, 1), "");
         ASSERT_EQ(AddTri(40, 30, 30, 25100, 24900, 1), "");
       }},
      {"turned by 1e38 degrees",
       [] {
         FigureSize = {100, 100};
         ASSERT_EQ(AddRect(40, 20, 30, 50, 1), "");
         // The angle is kept as given, not reduced, so it must survive the file exactly as 1e38.
         ASSERT_EQ(AddTri(30, 20, 1e38f, 50, 50, 1), "");
       }},
  };
  for (const auto& c : cases) {
    // The fixture's reset runs again for each case and again before the open, so the reopened
    // model and its results come only from the file.
    SectionModelTest::SetUp();
    c.enter();
    ASSERT_EQ(Solve(), "") << c.name;
    const std::vector<std::string> shown = Shown();
    const std::vector<float> saved = Singles(ElementLists);
    ASSERT_EQ(SaveProblem(Path("far.sdt")), "") << c.name;

    SectionModelTest::SetUp();
    ASSERT_EQ(OpenProblem(Path("far.sdt")), "") << c.name;
    EXPECT_EQ(Singles(ElementLists), saved) << c.name;
    ASSERT_EQ(Solve(), "") << c.name;
    EXPECT_EQ(Shown(), shown) << c.name;
    ASSERT_EQ(SaveProblem(Path("again.sdt")), "") << c.name;
    EXPECT_EQ(ReadFile(Path("again.sdt")), ReadFile(Path("far.sdt"))) << c.name;
  }
}

// The Z of three rectangles with a 10 x 40 hole in its web. Its file with
// the hole's width -10 would count the hole as material (-15.745 度, Imax
// 3.5343E+7); it is refused and the section stays.
TEST_F(ProblemFileTest, TheHoleOfAZKeepsItsWidth) {
  FigureSize = {150, 200};
  // The Z is built from two flanges and a web of 20 × 160, with a 10 × 40 hollow rectangle cut
  // from the web.
  ASSERT_EQ(AddRect(80, 20, 110, 190, 1), "");
  ASSERT_EQ(AddRect(20, 160, 80, 100, 1), "");
  ASSERT_EQ(AddRect(80, 20, 50, 10, 1), "");
  ASSERT_EQ(AddRect(10, 40, 80, 100, -1), "");
  ASSERT_EQ(Solve(), "");
  const std::vector<std::string> shown = Shown();
  EXPECT_EQ(shown[0], "-15.790");
  EXPECT_EQ(shown[3], "3.5243E+7");
  ASSERT_EQ(SaveProblem(Path("z.sdt")), "");
  const std::string text = ReadFile(Path("z.sdt"));
  // The leading CRLF makes the search match the start of the hole's record, not a value in the
  // middle of another line.
  const std::string hole = "\r\n10,40,80,100,-1,";
  ASSERT_NE(text.find(hole), std::string::npos);
  std::string edited = text;
  edited.replace(edited.find(hole), hole.size(), "\r\n-10,40,80,100,-1,");
  // DataPresent is cleared first, so the test can see that the refused open did not set it.
  DataPresent = 0;
  EXPECT_EQ(OpenProblem(WriteFile("hole -10.sdt", edited)), kOpenMessage);
  EXPECT_EQ(DataPresent, 0);
  // The fourth rectangle is still the hole with width 10, so the earlier model is kept whole.
  EXPECT_EQ(ElementLists.rect[4].w, 10);
  ASSERT_EQ(Solve(), "");
  EXPECT_EQ(Shown(), shown);
}

// Elements at the limits of their panels: on the edges of the figure, with
// the centre or the base on an axis, triangles turned every way. Each is
// stored, and the file opens with every one of them: a half circle's and a
// triangle's position is judged at the typed points its kept centroid comes
// from, however the centroid rounded.
TEST_F(ProblemFileTest, ElementsAtTheirLimitsAreStoredAndReopen) {
  // Sizes from well under one unit to above ten thousand, so the edge positions are tested at many
  // scales of rounding.
  const float sizes[][2] = {{100, 100}, {100, 50}, {0.7f, 3.3f}, {12345.6f, 789.1f}};
  const float diameters[] = {40, 100, 33.3f, 3.7f, 3.8f, 28.1f, 0.7f, 1.9e-3f, 777.7f};
  const float heights[] = {30, 0.1f, 33.3f, 1000, 7e-4f};
  for (const auto& size : sizes) {
    const float W = size[0], H = size[1];
    SCOPED_TRACE(std::to_string(W) + " x " + std::to_string(H));
    SectionModelTest::SetUp();
    FigureSize = {W, H};
    int stored = 0;
    const auto add = [&](const std::string& got, const std::string& what) {
      EXPECT_EQ(got, "") << what;
      // Only successful adds are counted. Each time kMaxElements elements are stored the list is
      // full, so it is saved, reopened and cleared before the next element.
      if (got.empty() && ++stored % kMaxElements == 0) {
        // A full list: saved, opened, and a fresh start at this size.
        EXPECT_EQ(SaveProblem(Path("limits.sdt")), "");
        EXPECT_EQ(OpenProblem(Path("limits.sdt")), "") << "up to " << what;
        SectionModelTest::SetUp();
        FigureSize = {W, H};
      }
    };
    // Each rectangle's centre is (W − w/2, H − h/2), which puts its top right corner exactly on
    // the figure's corner.
    for (const float w : {W, W / 3, 0.3f})
      for (const float h : {H, H / 7, 0.3f})
        if (w <= W && h <= H) add(AddRect(w, h, W - w / 2, H - h / 2, 1), "rectangle at the top right corner");
    for (const float d : diameters) {
      const float r = d / 2;
      // A diameter wider or taller than the figure cannot be placed, so it is skipped.
      if (d > W || d > H) continue;
      add(AddSemi(d, 0, r, 0, 1), "upper half on the x axis, d " + std::to_string(d));
      add(AddSemi(d, 0, W - r, H - r, -1), "upper half at the top right, d " + std::to_string(d));
      add(AddSemi(d, 1, r, r, 1), "lower half on the x axis, d " + std::to_string(d));
      add(AddSemi(d, 1, W - r, H, 1), "lower half at the top right, d " + std::to_string(d));
      add(AddSemi(d, 2, r, r, 1), "left half on the y axis, d " + std::to_string(d));
      add(AddSemi(d, 2, W, H - r, -1), "left half at the top right, d " + std::to_string(d));
      add(AddSemi(d, 3, 0, r, 1), "right half on the y axis, d " + std::to_string(d));
      add(AddSemi(d, 3, W - r, H - r, 1), "right half at the top right, d " + std::to_string(d));
    }
    for (const float h : heights)
      for (int step = -24; step <= 24; ++step) {
        const float alpha = 7.5f * step;
        add(AddTri(h, h, alpha, 0, 0, step % 2 ? 1 : -1),
            "triangle at the origin, h " + std::to_string(h) + ", " + std::to_string(alpha) + "°");
      }
    // Saves and reopens whatever is left after the last full list.
    EXPECT_EQ(SaveProblem(Path("limits.sdt")), "");
    EXPECT_EQ(OpenProblem(Path("limits.sdt")), "");
  }
}

TEST_F(ProblemFileTest, EmptySectionOpensAndIsRefusedBySolve) {
  FigureSize = {100, 50};
  ASSERT_EQ(SaveProblem(Path("empty.sdt")), "");
  // An empty section is still written with its size line and five zero counts.
  EXPECT_EQ(ReadFile(Path("empty.sdt")), "100,50\r\n0,0,0,0,0\r\n");
  AddRect(10, 10, 20, 20, 1);
  // Opening the empty file replaces the rectangle added after the save.
  ASSERT_EQ(OpenProblem(Path("empty.sdt")), "");
  EXPECT_EQ(ElementLists.RectCount, 0);
  EXPECT_EQ(DataPresent, -1);
  EXPECT_EQ(Solve(), kAreaMessage);
}

TEST_F(ProblemFileTest, TrailingBlankLinesAndLooseSeparatorsAreRead) {
  // The first line ends in LF only, the rectangle's record is split over two lines, and blank
  // lines follow. The reader accepts a line break wherever a comma could stand, and ignores blank
  // lines at the end.
  const std::string path = WriteFile("loose.sdt",
                                     "100,100\n1,0,0,0,0\r\n40,20,30,50,1\r\n26666.67,106666.7,800,40000,24000\r\n\r\n\n");
  ASSERT_EQ(OpenProblem(path), "");
  EXPECT_EQ(ElementLists.RectCount, 1);
  // 24000 is the last value of the split record, so all ten values were read.
  EXPECT_EQ(ElementLists.rect[1].Axc, 24000);
}

TEST_F(ProblemFileTest, BrokenFilesChangeNothing) {
  const std::string head = "100,100\r\n";
  const std::string rect = "40,20,30,50,1,26666.67,106666.7,800,40000,24000\r\n";
  // A hollow half's record carries negative moments and area (A −628.3185 for d 40). Its
  // orientation is appended by each case.
  const std::string semi = "40,50,58.48826,-1,-17568,-62831.85,-628.3185,-36749.9,-31415.93,";
  const std::string tri = "50,10,30,30,4500,22500,1,450,0,22500,16875,0\r\n";
  // The kind is left off so each case can append its own.
  const std::string steel = "23700000,0,1580000,0,3550,213000,142000,40,60,";
  const std::string steel2 = "1000,0,70,1600,0,45,90,0,400,480\r\n";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"an empty file", ""},
      {"cut short in a record", head + "1,0,0,0,0\r\n40,20,30,50,1,26666.67\r\n"},
      {"cut short before a record", head + "2,0,0,0,0\r\n" + rect},
      {"cut short after the counts", head + "0,0,0,0,1\r\n" + steel + "1\r\n"},
      {"count 21", head + "21,0,0,0,0\r\n"},
      {"count -1", head + "0,0,-1,0,0\r\n"},
      {"count 1.5", head + "1.5,0,0,0,0\r\n" + rect},
      {"sign 2", head + "1,0,0,0,0\r\n40,20,30,50,2,26666.67,106666.7,800,40000,24000\r\n"},
      {"sign 0", head + "0,0,0,1,0\r\n50,10,30,30,4500,22500,0,450,0,22500,16875,0\r\n"},
      {"orientation 2", head + "0,1,0,0,0\r\n" + semi + "2\r\n"},
      {"orientation -1", head + "0,0,1,0,0\r\n" + semi + "-1\r\n"},
      {"kind 4", head + "0,0,0,0,1\r\n" + steel + "4\r\n" + steel2},
      {"kind 0", head + "0,0,0,0,1\r\n" + steel + "0\r\n" + steel2},
      {"size 0,0", "0,0\r\n0,0,0,0,0\r\n"},
      {"size -5", "-5,100\r\n0,0,0,0,0\r\n"},
      {"an extra value", head + "1,0,0,0,0\r\n" + rect.substr(0, rect.size() - 2) + ",7\r\n"},
      {"an extra line", head + "0,0,0,1,0\r\n" + tri + tri},
      {"a word", head + "1,0,0,0,0\r\n40,20,abc,50,1,26666.67,106666.7,800,40000,24000\r\n"},
      {"a word for a count", head + "one,0,0,0,0\r\n"},
      {"a value left out", head + "1,0,0,0,0\r\n40,20,,50,1,26666.67,106666.7,800,40000,24000\r\n"},
      {"a number too large", "1E+39,100\r\n0,0,0,0,0\r\n"},
  };
  for (const auto& c : cases) {
    SectionModelTest::SetUp();
    FigureSize = {80, 60};
    // The model to be kept: two rectangles (the fixture's model and this one) and a hollow
    // triangle, with no halves or rolled shapes.
    AddRect(10, 10, 20, 20, 1);
    AddTri(10, 10, 15, 20, 20, -1);
    const Lists before = ElementLists;
    DataPresent = 0;  // as after the title form's load
    EXPECT_EQ(OpenProblem(WriteFile("broken.sdt", c.text)), kOpenMessage) << c.what;
    EXPECT_EQ(FigureSize.maxW, 80) << c.what;
    EXPECT_EQ(FigureSize.maxH, 60) << c.what;
    EXPECT_EQ(DataPresent, 0) << c.what;
    EXPECT_EQ(ElementLists.RectCount, before.RectCount) << c.what;
    EXPECT_EQ(ElementLists.SemiUDCount, 0) << c.what;
    EXPECT_EQ(ElementLists.TriCount, 1) << c.what;
    EXPECT_EQ(ElementLists.SteelCount, 0) << c.what;
    EXPECT_EQ(ElementLists.rect[1].w, 10) << c.what;
    EXPECT_EQ(ElementLists.rect[2].w, before.rect[2].w) << c.what;
    EXPECT_EQ(ElementLists.tri[1].ElementSign, -1) << c.what;
  }
  // A missing file and a folder path are refused in the same way.
  EXPECT_EQ(OpenProblem(Path("no such file.sdt")), kOpenMessage);
  EXPECT_EQ(OpenProblem(dir_.string()), kOpenMessage);
}

TEST_F(ProblemFileTest, FailedSaveLeavesTheExistingFileWhole) {
  const std::string old_text = "100,100\r\n0,0,0,0,0\r\n";
  const std::string path = WriteFile("kept.sdt", old_text);
  FigureSize = {100, 100};
  // kMaxElements rectangles with fractional values and alternating signs make a file of more than
  // 512 bytes.
  for (int i = 0; i < kMaxElements; ++i) AddRect(1.5f, 1.25f, 10.125f + i, 20.375f, i % 2 ? 1 : -1);
  // The file may hold no more than 512 bytes (a file-size limit, in a child
  // process set up as the program).
  EXPECT_EQ(platform::limit_testing::UnderFileSizeLimit(512, [&] { return SaveProblem(path); }), kSaveMessage);
  EXPECT_EQ(ReadFile(path), old_text);
  // One entry in the folder means the failed save left no other file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);

  EXPECT_EQ(SaveProblem(Path("no folder/x.sdt")), kSaveMessage);
  std::filesystem::create_directory(Path("folder.sdt"));
  // A save aimed at a folder fails and the folder is left as it was.
  EXPECT_EQ(SaveProblem(Path("folder.sdt")), kSaveMessage);
  EXPECT_TRUE(std::filesystem::is_directory(Path("folder.sdt")));
}

// A file with a value, or a value the program derives from it to draw or
// compute with, beyond single range is refused whole; nothing changes.
TEST_F(ProblemFileTest, ExtremeValuesAreRefusedWhole) {
  const std::string counts = "1,0,0,1,1\r\n";
  const std::string rect = "40,20,30,50,1,26666.67,106666.7,800,40000,24000\r\n";
  const std::string tri = "50,10,30,30,4500,22500,1,450,0,22500,16875,0\r\n";
  const std::string steel = "23700000,0,1580000,0,3550,213000,142000,40,60,1\r\n";
  const std::string steel2 = "1000,0,70,1600,0,45,90,0,400,480\r\n";
  // Builds a file with one record of each of three kinds. Each case replaces one part of it with
  // an extreme value.
  const auto file = [&](const std::string& size, const std::string& r, const std::string& t, const std::string& s1,
                        const std::string& s2) { return size + "\r\n" + counts + r + t + s1 + s2; };
  // The unchanged file must open, so each case is refused only for the value it changes.
  const std::string sound = file("100,100", rect, tri, steel, steel2);
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"size 1E+38 square", file("1E+38,1E+38", rect, tri, steel, steel2)},
      {"size 1E-40 square", file("1E-40,1E-40", rect, tri, steel, steel2)},
      {"width 1E+38", file("1E+38,100", rect, tri, steel, steel2)},
      {"height 1E-45 under a width of 3E+34", file("3E+34,1E-45", rect, tri, steel, steel2)},
      {"width beyond single range", file("3.5E+38,100", rect, tri, steel, steel2)},
      {"rectangle centre 1E+38", file("100,100", "40,20,1E+38,50,1,26666.67,106666.7,800,40000,24000\r\n", tri,
                                      steel, steel2)},
      {"rectangle width 1E+37", file("100,100", "1E+37,20,30,50,1,26666.67,106666.7,800,40000,24000\r\n", tri,
                                     steel, steel2)},
      {"an area beyond single range",
       file("100,100", "40,20,30,50,1,26666.67,106666.7,1E+39,40000,24000\r\n", tri, steel, steel2)},
      {"a moment of 1E+400", file("100,100", "40,20,30,50,1,1E+400,106666.7,800,40000,24000\r\n", tri, steel,
                                  steel2)},
      {"triangle centre -1E+38", file("100,100", rect, "50,-1E+38,30,30,4500,22500,1,450,0,22500,16875,0\r\n",
                                      steel, steel2)},
      {"triangle turned by 1E+38", file("100,100", rect, "50,10,30,30,4500,22500,1,450,1E+38,22500,16875,0\r\n",
                                        steel, steel2)},
      {"rolled shape anchor 1E+38 twips", file("100,100", rect, tri, steel, "1000,0,70,1600,0,45,90,0,1E+38,480\r\n")},
      {"rolled shape 1E+37 twips high", file("100,100", rect, tri, steel, "1000,0,70,1E+37,0,45,90,0,400,480\r\n")},
      {"rolled shape turned by 3E+38", file("100,100", rect, tri, "23700000,0,1580000,3E+38,3550,213000,142000,40,60,1\r\n",
                                            steel2)},
      {"not a number", file("100,100", rect, tri, "NaN,0,1580000,0,3550,213000,142000,40,60,1\r\n", steel2)},
      {"an infinity as written elsewhere", file("100,100", "40,20,30,50,1,1.#INF,106666.7,800,40000,24000\r\n",
                                                tri, steel, steel2)},
      {"Infinity", file("100,100", rect, "50,10,30,30,Infinity,22500,1,450,0,22500,16875,0\r\n", steel, steel2)},
  };
  EnterEveryKind();
  DataPresent = 0;
  // The model saved here is what every refused open must leave behind, as shown by saving again
  // after each case.
  ASSERT_EQ(SaveProblem(Path("before.sdt")), "");
  const std::string before = ReadFile(Path("before.sdt"));
  ASSERT_EQ(OpenProblem(WriteFile("sound.sdt", sound)), "") << "the file the cases break";
  // Restores the full model after the check of the sound file, and DataPresent is cleared so a
  // wrong success would show.
  ASSERT_EQ(OpenProblem(Path("before.sdt")), "");
  DataPresent = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(OpenProblem(WriteFile("extreme.sdt", c.text)), kOpenMessage) << c.what;
    EXPECT_EQ(DataPresent, 0) << c.what;
    ASSERT_EQ(SaveProblem(Path("after.sdt")), "");
    EXPECT_EQ(ReadFile(Path("after.sdt")), before) << c.what;
  }
}

// Values a file holds as finite singles whose sums overflow: the file opens,
// the computation is refused and the results stay.
TEST_F(ProblemFileTest, SumsBeyondSingleRangeOpenButDoNotSolve) {
  // Each value fits a single, but the sums do not: the Axc values 2E+38 + 3E+38 = 5E+38 are above
  // the largest single, about 3.4E+38.
  const std::string path = WriteFile(
      "sums.sdt", "1E+21,1E+21\r\n2,0,0,0,0\r\n"
                  "1E+09,1E+09,2E+20,2E+20,1,8.333333E+34,8.333333E+34,1E+18,2E+38,2E+38\r\n"
                  "1E+09,1E+09,3E+20,2E+20,1,8.333333E+34,8.333333E+34,1E+18,2E+38,3E+38\r\n");
  ASSERT_EQ(OpenProblem(path), "");
  // A marker value, to show that the refused solve writes no results.
  SectionResults.xc = 7;
  EXPECT_EQ(Solve(), "数值太大！");
  EXPECT_EQ(SectionResults.xc, 7);
  EXPECT_EQ(SectionResults.A, 0);
}

// No infinity or NaN is ever written: such a model is not saved, and an
// existing file stays as it was.
TEST_F(ProblemFileTest, NonFiniteValuesAreNeverWritten) {
  const std::string old_text = "100,100\r\n0,0,0,0,0\r\n";
  // The three cases put an infinity in the figure height, a negative infinity in a rectangle's
  // Ix0, and a NaN in a left or right half's Axc.
  for (const int field : {0, 1, 2}) {
    SCOPED_TRACE(field);
    const std::string path = WriteFile("kept.sdt", old_text);
    SectionModelTest::SetUp();
    FigureSize = {100, 100};
    ASSERT_EQ(AddRect(40, 20, 30, 50, 1), "");
    ASSERT_EQ(AddSemi(20, 2, 50, 50, 1), "");
    if (field == 0) FigureSize.maxH = std::numeric_limits<float>::infinity();
    if (field == 1) ElementLists.rect[1].Ix0 = -std::numeric_limits<float>::infinity();
    if (field == 2) ElementLists.semi_lr[1].Axc = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(SaveProblem(path), kSaveMessage);
    EXPECT_EQ(ReadFile(path), old_text);
    // A refused save must not create a new file either; the folder count confirms that nothing
    // else was left.
    EXPECT_FALSE(std::filesystem::exists(Path("new.sdt")));
    EXPECT_EQ(SaveProblem(Path("new.sdt")), kSaveMessage);
    EXPECT_FALSE(std::filesystem::exists(Path("new.sdt")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);
  }
}

// A file an editor saved as UTF-8 with a byte-order mark opens as the same
// file without it.
TEST_F(ProblemFileTest, ByteOrderMarkOpensLikeTheFileWithoutIt) {
  EnterEveryKind();
  ASSERT_EQ(SaveProblem(Path("plain.sdt")), "");
  const std::string plain = ReadFile(Path("plain.sdt"));
  // The UTF-8 byte-order mark is put before the saved text.
  WriteFile("marked.sdt", "\xEF\xBB\xBF" + plain);
  SectionModelTest::SetUp();
  ASSERT_EQ(OpenProblem(Path("marked.sdt")), "");
  EXPECT_EQ(DataPresent, -1);
  EXPECT_EQ(FigureSize.maxW, 200);
  EXPECT_EQ(ElementLists.SteelCount, 3);
  ASSERT_EQ(SaveProblem(Path("again.sdt")), "");
  // Saving again writes no mark.
  EXPECT_EQ(ReadFile(Path("again.sdt")), plain);
  // Only at the very start.
  WriteFile("inside.sdt", "200,150\r\n\xEF\xBB\xBF" + plain.substr(plain.find('\n') + 1));
  EXPECT_EQ(OpenProblem(Path("inside.sdt")), kOpenMessage);
}

}  // namespace
}  // namespace section
