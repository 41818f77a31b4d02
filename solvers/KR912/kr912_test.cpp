#include <gtest/gtest.h>

#include <string>

#include "fatigue_test_support.h"
#include "frame.h"
#include "scratch.h"

namespace {

using solver::testing::ScratchDir;
using solver::testing::spit;
using namespace fatigue::testing;

int kr912() { return solver::testing::solver_routine<int()>("kr912.dll", "_KR912@2")(); }

// Writes the two input lines as the shaft fatigue program does and calls
// KR912. Line 1: D, d, r, Mmax, Mmin, Tmax, Tmin, bending class, torsion
// class. Line 2: surface, SIGMAr, SIGMAs, SIGMAb, TAUr, n.
int run(const std::string& line1, const std::string& line2) {
  spit("^kr912t.dat", line1 + "\r\n" + line2 + "\r\n");
  return kr912();
}

std::string results() { return exchange_file("kr912t.dat"); }
std::string report() { return exchange_file("kr912.dat"); }

const char* const kReversed = "0.06,0.05,0.0025,1000,-1000,1000,-1000,2,1";
const char* const kMaterial = "2,2.7E8,3.55E8,6.0E8,1.55E8,1.5";
const char* const kWorkedResults =
    "       81487390.0000\r\n    -81487390.0000\r\n       40743700.0000\r\n    -40743700.0000\r\n"
    "    1.2044\r\n  1.5000\r\n  .120438361E+01\r\n";

TEST(KR912, CasesGiveTheirResultsLines) {
  struct Case {
    const char* what;
    const char *line1, *line2, *results;
  };
  const Case cases[] = {
      {"worked case", kReversed, kMaterial, kWorkedResults},
      {"reversed bending, pulsating torque", "0.06,0.05,0.003,1000,-1000,1500,500,2,6",
       "2,2.7E8,3.55E8,8.5E8,1.55E8,1.5",
       "       81487390.0000\r\n    -81487390.0000\r\n       61115540.0000\r\n     20371850.0000\r\n"
       "    1.4008\r\n  1.5000\r\n  .140083623E+01\r\n"},
      {"pulsating bending, reversed torque", "0.06,0.05,0.003,1500,500,1000,-1000,2,6",
       "2,2.7E8,3.55E8,8.5E8,1.55E8,1.5",
       "      122231100.0000\r\n     40743700.0000\r\n       40743700.0000\r\n    -40743700.0000\r\n"
       "    1.6267\r\n  1.5000\r\n  .162674463E+01\r\n"},
      {"Nst 4.1199722 shows as 4.1200, as does n 4.119985", "0.088,0.08,0.0016,2000,0,1500,0,9,5",
       "3,3.6E8,5.2E8,7.5E8,2.1E8,4.119985",
       "       39788770.0000\r\n             .0000\r\n       14920790.0000\r\n             .0000\r\n"
       "    4.1200\r\n  4.1200\r\n  .411997223E+01\r\n"},
      {"Nst of 1000 or more", "0.06,0.05,0.0025,1,-1,1,-1,2,1", kMaterial,
       "          81487.3900\r\n       -81487.3900\r\n          40743.7000\r\n       -40743.7000\r\n"
       "  ********\r\n  1.5000\r\n  .120438354E+04\r\n"},
  };
  ScratchDir dir;
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      ASSERT_EQ(run(c.line1, c.line2), solver::kDone);
      EXPECT_EQ(results(), c.results);
    }
  }
  EXPECT_EQ(field(report(), "     TOTAL WORK SAFE FACTOR OF FATIGUE Nst"), "******");
}

// The worked case (both reversed) and a reversed moment with a pulsating
// torque: one-line bending factor, five-value torsion block.
TEST(KR912, ReportsMatchTheirFixtures) {
  struct Case {
    const char *line1, *line2, *fixture;
  };
  const Case cases[] = {
      {kReversed, kMaterial, "dangerous_report.txt"},
      {"0.06,0.05,0.003,1000,-1000,1500,500,2,6", "2,2.7E8,3.55E8,8.5E8,1.55E8,1.5", "mixed_report.txt"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    ASSERT_EQ(run(c.line1, c.line2), solver::kDone);
    expect_lines(report(), std::string(FIXTURE_DIR) + "/" + c.fixture);
  }
}

TEST(KR912, VerdictAtTheRequiredFactor) {
  struct Case {
    const char* n;
    const char* verdict;
  };
  // Nst = 1.2043836 (single precision) for the worked case.
  const Case cases[] = {{"1.2043836", "SAFE! OK!"}, {"1.2044", "DANGEROUS!!"}};
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    ASSERT_EQ(run(kReversed, std::string("2,2.7E8,3.55E8,6.0E8,1.55E8,") + c.n), solver::kDone);
    const auto lines = crlf_lines(report());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], std::string("0    THIS SHAFT IS ") + c.verdict);
    EXPECT_EQ(lines[lines.size() - 2], std::string("+    THIS SHAFT IS ") + c.verdict);
  }
}

// A cycle with a compressive mean is analysed at the opposite fibre as the
// mirrored cycle (-min, -max), the moment and the torque each on its own:
// results and report are those of the mirrored input.
TEST(KR912, CompressiveMeanAnalysedAsTheMirroredCycle) {
  struct Case {
    const char *loads, *mirrored;  // Mmax, Mmin, Tmax, Tmin
  };
  const Case cases[] = {
      {"-500,-1500,1500,500", "1500,500,1500,500"},
      {"500,-1500,1500,500", "1500,-500,1500,500"},
      {"0,-1000,1500,500", "1000,0,1500,500"},
      {"1500,500,-500,-1500", "1500,500,1500,500"},
      {"1500,500,500,-1500", "1500,500,1500,-500"},
      {"1500,500,0,-1000", "1500,500,1000,0"},
      {"-500,-1500,0,-1000", "1500,500,1000,0"},
      {"0,-1000,500,-1500", "1000,0,1500,-500"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loads);
    auto line1 = [](const char* loads) { return std::string("0.06,0.05,0.003,") + loads + ",8,6"; };
    const char* material = "3,2.7E8,3.55E8,8.5E8,1.55E8,1.5";
    ASSERT_EQ(run(line1(c.mirrored), material), solver::kDone);
    const std::string want_results = results(), want_report = report();
    ASSERT_EQ(crlf_lines(want_results).size(), 7u);
    ASSERT_EQ(run(line1(c.loads), material), solver::kDone);
    EXPECT_EQ(results(), want_results);
    EXPECT_EQ(report(), want_report);
  }
}

// A class or surface code outside its table writes no results line at all,
// the bending stresses included; a fault keeps only what this call wrote.
TEST(KR912, FailedCallsLeaveNoEarlierResults) {
  struct Case {
    const char* what;
    const char *line1, *line2;  // line1 nullptr: no input file
    int status;
    const char *results, *report;
  };
  const Case cases[] = {
      {"torsion class 8", "0.06,0.05,0.0025,1000,-1000,1000,-1000,2,8", kMaterial, solver::kStop, "", ""},
      {"torsion class 0", "0.06,0.05,0.0025,1000,-1000,1000,-1000,2,0", kMaterial, solver::kStop, "", ""},
      {"bending class 12", "0.06,0.05,0.0025,1000,-1000,1000,-1000,12,1", kMaterial, solver::kStop, "",
       "  TOM=      12\r\n"},
      {"surface 5", kReversed, "5,2.7E8,3.55E8,6.0E8,1.55E8,1.5", solver::kStop, "", "  TOM=       2\r\n"},
      {"Mmax = Mmin = 0", "0.06,0.05,0.0025,0,0,1000,-1000,2,1", kMaterial, solver::kFloatFault, "", ""},
      {"Tmax = Tmin = 0", "0.06,0.05,0.0025,1000,-1000,0,0,2,1", kMaterial, solver::kFloatFault,
       "       81487390.0000\r\n    -81487390.0000\r\n", nullptr},
      {"no input file", nullptr, nullptr, solver::kInputError, "", ""},
      {"second line missing", kReversed, nullptr, solver::kInputError, "", ""},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(run(kReversed, kMaterial), solver::kDone);
    std::filesystem::remove("^kr912t.dat");
    if (c.line1) spit("^kr912t.dat", std::string(c.line1) + "\r\n" + (c.line2 ? std::string(c.line2) + "\r\n" : ""));
    EXPECT_EQ(kr912(), c.status);
    EXPECT_EQ(results(), c.results);
    if (c.report) {
      EXPECT_EQ(report(), c.report);
    }
  }
  ASSERT_EQ(run(kReversed, kMaterial), solver::kDone);
  EXPECT_EQ(results(), kWorkedResults);
}

// The files of an earlier call are deleted and made anew, never truncated
// in place (a file system may flush a file truncated and written again).
TEST(KR912, EarlierFilesAreDeletedNotTruncated) {
  ScratchDir dir;
  solver::testing::make_stale_files({"kr912t.DAT", "kr912.DAT"});
  ASSERT_EQ(run(kReversed, kMaterial), solver::kDone);
  EXPECT_EQ(results(), kWorkedResults);
  EXPECT_TRUE(solver::testing::stale_files_kept({"kr912t.DAT", "kr912.DAT"}));
}

// Links under the names of the files a call writes, dangling or to empty
// files outside the folder: the results come in the folder, and nothing is
// made or written where the links point.
TEST(KR912, FilesAreWrittenInTheFolderNotThroughLinks) {
  for (bool to_empty : {false, true}) {
    SCOPED_TRACE(to_empty ? "links to empty files" : "dangling links");
    ScratchDir dir;
    solver::testing::LinksOutside links({"kr912t.DAT", "kr912.DAT"}, to_empty);
    ASSERT_EQ(run(kReversed, kMaterial), solver::kDone);
    EXPECT_TRUE(links.untouched());
    EXPECT_TRUE(links.made_in_folder());
    EXPECT_EQ(results(), kWorkedResults);
    EXPECT_NE(report(), "");
  }
}

TEST(KR912, FileNamesMatchedWithoutCase) {
  ScratchDir dir;
  spit("^KR912T.DAT", std::string(kReversed) + "\r\n" + kMaterial + "\r\n");
  spit("KR912T.dat", "stale\r\n");
  ASSERT_EQ(kr912(), solver::kDone);
  EXPECT_EQ(files_named("kr912t.dat"), 1);
  EXPECT_EQ(solver::testing::slurp("KR912T.dat"), kWorkedResults);
}

}  // namespace
