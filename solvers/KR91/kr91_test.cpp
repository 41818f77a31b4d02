#include <gtest/gtest.h>

#include <string>

#include "fatigue_test_support.h"
#include "frame.h"
#include "scratch.h"

namespace {

using solver::testing::ScratchDir;
using solver::testing::spit;
using namespace fatigue::testing;

int kr91() { return solver::testing::solver_routine<int()>("KR91.DLL", "_KR91@0")(); }

// Writes the input file as the shaft fatigue program does and calls KR91.
int run(const std::string& reals, const std::string& codes) {
  spit("^kr91t.dat", reals + "\r\n" + codes + "\r\n");
  return kr91();
}

std::string results() { return exchange_file("kr91t.dat"); }
std::string report() { return exchange_file("kr91.dat"); }

// Input lines: D, d, r, Mmax, Mmin, n, SIGMAr, SIGMAs, SIGMAb / class, surface.
const char* const kReversed = "0.06,0.05,0.0025,1000,-1000,1.5,2.7E8,3.55E8,6.0E8";
const char* const kPulsating = "0.06,0.05,0.003,1500,500,1.5,2.7E8,3.55E8,6.5E8";

TEST(KR91, WorkedCasesGiveTheirResultsLines) {
  struct Case {
    const char* what;
    const char* reals;
    const char* codes;
    const char* results;
    const char* verdict;
  };
  const Case cases[] = {
      {"R = -1, dangerous", kReversed, "2,2",
       "       81487390.0000\r\n    -81487390.0000\r\n            1.4689\r\n  .146893883E+01\r\n",
       "     THIS SHAFT IS DANGEROUS !!"},
      {"R > 0, safe", kPulsating, "8,3",
       "      122231100.0000\r\n     40743700.0000\r\n            2.3074\r\n  .230741262E+01\r\n",
       "     THIS SHAFT IS SAFE! OK!"},
      {"R = 0 takes n1", "0.06,0.05,0.003,1500,0,1.5,2.7E8,3.55E8,6.5E8", "8,3",
       "      122231100.0000\r\n             .0000\r\n            1.5655\r\n  .156553054E+01\r\n",
       "     THIS SHAFT IS SAFE! OK!"},
      {"nw 6.3196874 shows as 6.3197, below an n of 6.31969", "0.09,0.075,0.0075,0,-1800,6.31969,3.3E8,5.6E8,8.0E8",
       "4,1", "       43459940.0000\r\n             .0000\r\n            6.3197\r\n  .631968737E+01\r\n",
       "     THIS SHAFT IS DANGEROUS !!"},
      {"nw of 100 or more", "0.06,0.05,0.0025,1,-1,1.5,2.7E8,3.55E8,6.0E8", "2,2",
       "          81487.3900\r\n       -81487.3900\r\n         1468.9390\r\n  .146893884E+04\r\n",
       "     THIS SHAFT IS SAFE! OK!"},
  };
  ScratchDir dir;
  // Twice over: a call does not depend on the ones before it.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      ASSERT_EQ(run(c.reals, c.codes), solver::kDone);
      EXPECT_EQ(results(), c.results);
      EXPECT_TRUE(has_line(report(), c.verdict));
    }
  }
  // The last case's report: R <= 0 form, nw in asterisks, the value in the results.
  EXPECT_EQ(field(report(), "     WORK SAFE FACTOR OF FATIGUE "), "******");
  EXPECT_EQ(field(report(), "     REQUIRED SAFE FACTOR OF FATIGUE "), " 1.500");
  EXPECT_EQ(field(report(), "     CHARACTER OF CYCLE"), "-1.000");
}

TEST(KR91, ReportsOfTheWorkedCasesMatchTheirFixtures) {
  struct Case {
    const char* reals;
    const char* codes;
    const char* fixture;
  };
  const Case cases[] = {
      {kPulsating, "8,3", "safe_report.txt"},
      {kReversed, "2,2", "dangerous_report.txt"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    ASSERT_EQ(run(c.reals, c.codes), solver::kDone);
    expect_lines(report(), std::string(FIXTURE_DIR) + "/" + c.fixture);
  }
}

// Each class takes its strength sets, size row, surface row and psi; classes
// 7 to 11 interpolate K on sigma_b between two sets. D/d = 2 and r/d on the
// grid point 0.05 read the third rows' fourth column: 1.90, 1.96, 2.01, 2.05,
// 2.14, 2.19 for the sets 500 .. 1000 MPa.
TEST(KR91, StrengthClassesTakeTheirFactors) {
  struct Case {
    int cls;
    const char* sigma_b;
    const char *eps, *beta, *k, *psi, *nw;
  };
  const Case cases[] = {
      {1, "5.0E8", "  .840", "  .850", " 1.900", "  .000", "            1.2451"},
      {2, "6.0E8", "  .840", "  .850", " 1.960", "  .050", "            1.2070"},
      {3, "7.0E8", "  .730", "  .850", " 2.010", "  .050", "            1.0229"},
      {4, "8.0E8", "  .730", "  .800", " 2.050", "  .100", "             .9439"},
      {5, "9.0E8", "  .730", "  .800", " 2.140", "  .100", "             .9042"},
      {6, "1.0E9", "  .730", "  .650", " 2.190", "  .200", "             .7179"},
      {7, "5.5E8", "  .840", "  .850", " 1.930", "  .050", "            1.2258"},   // 1/2 of 1.90 .. 1.96
      {8, "6.5E8", "  .730", "  .850", " 1.985", "  .050", "            1.0357"},   // 1/2 of 1.96 .. 2.01
      {9, "7.5E8", "  .730", "  .800", " 2.030", "  .100", "             .9532"},   // 1/2 of 2.01 .. 2.05
      {10, "8.2E8", "  .730", "  .800", " 2.068", "  .100", "             .9357"},  // 2/10 of 2.05 .. 2.14
      {11, "9.9E8", "  .730", "  .650", " 2.185", "  .100", "             .7195"},  // 9/10 of 2.14 .. 2.19
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    ASSERT_EQ(run(std::string("0.1,0.05,0.0025,1000,-1000,1.5,2.7E8,3.55E8,") + c.sigma_b,
                  std::to_string(c.cls) + ",3"),
              solver::kDone);
    const std::string rep = report();
    std::string tom = std::to_string(c.cls);
    tom.insert(0, 8 - tom.size(), ' ');
    EXPECT_EQ(field(rep, "  TOM"), tom);
    EXPECT_EQ(field(rep, "     FACTOR OF SIZE EFFECT"), c.eps);
    EXPECT_EQ(field(rep, "     FACTOR OF SURFACE"), c.beta);
    EXPECT_EQ(field(rep, "     FACTOR OF STRESS CONCENTRATION"), c.k);
    EXPECT_EQ(field(rep, "     FACTOR OF PUSI "), c.psi);
    ASSERT_EQ(crlf_lines(results()).size(), 4u);
    EXPECT_EQ(crlf_lines(results())[2], c.nw);
  }
}

// Size columns by d, and input beyond the tables: D/d above 2 reads the third
// row, r/d above 0.19 the 0.20 column, d above 0.5 m the last size column.
TEST(KR91, SizeColumnsAndInputBeyondTheTables) {
  struct Case {
    const char* what;
    const char* reals;
    int cls;
    const char *eps, *k, *nw;
  };
  const Case cases[] = {
      {"d = 0.03 first column", "0.045,0.03,0.0015,1000,-1000,1.5,2.7E8,3.55E8,5.0E8", 1, "  .910", nullptr, nullptr},
      {"d = 0.0301 second column", "0.04515,0.0301,0.001505,1000,-1000,1.5,2.7E8,3.55E8,5.0E8", 1, "  .880", nullptr, nullptr},
      {"d = 0.5 last column", "0.75,0.5,0.025,1000,-1000,1.5,2.7E8,3.55E8,5.0E8", 1, "  .600", nullptr, nullptr},
      {"d = 0.6 last column", "0.9,0.6,0.03,1000,-1000,1.5,2.7E8,3.55E8,5.0E8", 1, "  .600", nullptr, nullptr},
      {"d = 0.6 alloy steel", "0.9,0.6,0.03,1000,-1000,1.5,2.7E8,3.55E8,7.0E8", 3, "  .540", nullptr, nullptr},
      {"D/d = 2", "0.1,0.05,0.0025,1000,-1000,1.5,2.7E8,3.55E8,6.0E8", 2, "  .840", " 1.960", "            1.4200"},
      {"D/d = 3 as 2", "0.15,0.05,0.0025,1000,-1000,1.5,2.7E8,3.55E8,6.0E8", 2, "  .840", " 1.960", "            1.4200"},
      {"r/d = 0.195", "0.05,0.05,0.00975,1000,-1000,1.5,2.7E8,3.55E8,5.0E8", 1, "  .840", " 1.190", "            2.3389"},
      {"r/d = 0.3", "0.05,0.05,0.015,1000,-1000,1.5,2.7E8,3.55E8,5.0E8", 1, "  .840", " 1.190", "            2.3389"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(run(c.reals, std::to_string(c.cls) + ",1"), solver::kDone);
    EXPECT_EQ(field(report(), "     FACTOR OF SIZE EFFECT"), c.eps);
    ASSERT_EQ(crlf_lines(results()).size(), 4u);
    if (c.k) {
      EXPECT_EQ(field(report(), "     FACTOR OF STRESS CONCENTRATION"), c.k);
    }
    if (c.nw) {
      EXPECT_EQ(crlf_lines(results())[2], c.nw);
    }
  }
}

TEST(KR91, VerdictAtTheRequiredFactor) {
  struct Case {
    const char* n;
    bool safe;
  };
  // nw = 1.4689388 (single precision) for the reversed case.
  const Case cases[] = {{"1.46893883", true}, {"1.469", false}, {"1.4", true}};
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    ASSERT_EQ(run(std::string("0.06,0.05,0.0025,1000,-1000,") + c.n + ",2.7E8,3.55E8,6.0E8", "2,2"),
              solver::kDone);
    const std::string rep = report();
    const auto lines = crlf_lines(rep);
    ASSERT_GE(lines.size(), 4u);
    if (c.safe) {
      EXPECT_EQ(lines[lines.size() - 4], "0");
      EXPECT_EQ(lines[lines.size() - 3], "     THIS SHAFT IS SAFE! OK!");
      EXPECT_EQ(lines[lines.size() - 2], "+    THIS SHAFT IS SAFE! OK!");
    } else {
      EXPECT_EQ(lines[lines.size() - 3], "     THIS SHAFT IS DANGEROUS !!");
      EXPECT_EQ(lines[lines.size() - 2], "+    THIS SHAFT IS DANGEROUS !!");
    }
    EXPECT_EQ(lines.back(), "0");
  }
}

// A moment cycle with a compressive mean is analysed at the opposite fibre:
// results and report are those of the mirrored cycle (-Mmin, -Mmax).
TEST(KR91, CompressiveMeanAnalysedAsTheMirroredCycle) {
  struct Case {
    const char *moments, *mirrored;
    const char* results;
  };
  const Case cases[] = {
      {"-500,-1500", "1500,500", "      122231100.0000\r\n     40743700.0000\r\n            2.3074\r\n  .230741262E+01\r\n"},
      {"500,-1500", "1500,-500", "      122231100.0000\r\n    -40743700.0000\r\n            1.1846\r\n  .118464279E+01\r\n"},
      {"0,-1000", "1000,0", "       81487390.0000\r\n             .0000\r\n            2.3483\r\n  .234829569E+01\r\n"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moments);
    auto input = [](const char* moments) {
      return std::string("0.06,0.05,0.003,") + moments + ",1.5,2.7E8,3.55E8,6.5E8";
    };
    ASSERT_EQ(run(input(c.mirrored), "8,3"), solver::kDone);
    const std::string want_report = report();
    EXPECT_EQ(results(), c.results);
    ASSERT_EQ(run(input(c.moments), "8,3"), solver::kDone);
    EXPECT_EQ(results(), c.results);
    EXPECT_EQ(report(), want_report);
  }
}

// A call that does not compute leaves no results line, its own or an earlier
// call's; the report keeps what was written before the stop or fault.
TEST(KR91, FailedCallsLeaveNoResults) {
  struct Case {
    const char* what;
    const char* input;  // nullptr: no input file
    int status;
    const char* report;
  };
  const Case cases[] = {
      {"class 0", "0.06,0.05,0.0025,1000,-1000,1.5,2.7E8,3.55E8,6.0E8\r\n0,2\r\n", solver::kStop, "  TOM=       0\r\n"},
      {"class 12", "0.06,0.05,0.0025,1000,-1000,1.5,2.7E8,3.55E8,6.0E8\r\n12,2\r\n", solver::kStop, "  TOM=      12\r\n"},
      {"surface 0", "0.06,0.05,0.0025,1000,-1000,1.5,2.7E8,3.55E8,6.0E8\r\n2,0\r\n", solver::kStop, "  TOM=       2\r\n"},
      {"surface 5", "0.06,0.05,0.0025,1000,-1000,1.5,2.7E8,3.55E8,6.0E8\r\n11,5\r\n", solver::kStop, "  TOM=      11\r\n"},
      {"Mmax = Mmin = 0", "0.06,0.05,0.0025,0,0,1.5,2.7E8,3.55E8,6.0E8\r\n2,2\r\n", solver::kFloatFault, ""},
      {"d = 0", "0.06,0,0.0025,1000,-1000,1.5,2.7E8,3.55E8,6.0E8\r\n2,2\r\n", solver::kFloatFault, ""},
      {"no input file", nullptr, solver::kInputError, ""},
      {"codes missing", "0.06,0.05,0.0025,1000,-1000,1.5,2.7E8,3.55E8,6.0E8\r\n", solver::kInputError, ""},
      {"not a number", "0.06,0.05,x,1000,-1000,1.5,2.7E8,3.55E8,6.0E8\r\n2,2\r\n", solver::kInputError, ""},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(run(kReversed, "2,2"), solver::kDone);
    ASSERT_NE(results(), "");
    std::filesystem::remove("^kr91t.dat");
    if (c.input) spit("^kr91t.dat", c.input);
    EXPECT_EQ(kr91(), c.status);
    EXPECT_EQ(results(), "");
    EXPECT_EQ(report(), c.report);
  }
  // The library is still usable after a fault.
  ASSERT_EQ(run(kPulsating, "8,3"), solver::kDone);
  EXPECT_EQ(results(), "      122231100.0000\r\n     40743700.0000\r\n            2.3074\r\n  .230741262E+01\r\n");
}

// Exchange files are matched without regard to case: an existing results
// file under another case is the one written, not a second file beside it.
// The files of an earlier call are deleted and made anew, never truncated
// in place (a file system may flush a file truncated and written again).
TEST(KR91, EarlierFilesAreDeletedNotTruncated) {
  ScratchDir dir;
  solver::testing::make_stale_files({"kr91t.DAT", "kr91.DAT"});
  ASSERT_EQ(run(kPulsating, "8,3"), solver::kDone);
  EXPECT_EQ(results(), "      122231100.0000\r\n     40743700.0000\r\n            2.3074\r\n  .230741262E+01\r\n");
  EXPECT_TRUE(solver::testing::stale_files_kept({"kr91t.DAT", "kr91.DAT"}));
  std::filesystem::remove("^kr91t.dat");
  EXPECT_EQ(kr91(), solver::kInputError);
  EXPECT_EQ(results(), "");
}

// Links under the names of the files a call writes, dangling or to empty
// files outside the folder: the results come in the folder, and nothing is
// made or written where the links point.
TEST(KR91, FilesAreWrittenInTheFolderNotThroughLinks) {
  for (bool to_empty : {false, true}) {
    SCOPED_TRACE(to_empty ? "links to empty files" : "dangling links");
    ScratchDir dir;
    solver::testing::LinksOutside links({"kr91t.DAT", "kr91.DAT"}, to_empty);
    ASSERT_EQ(run(kPulsating, "8,3"), solver::kDone);
    EXPECT_TRUE(links.untouched());
    EXPECT_TRUE(links.made_in_folder());
    EXPECT_EQ(results(), "      122231100.0000\r\n     40743700.0000\r\n            2.3074\r\n  .230741262E+01\r\n");
    EXPECT_TRUE(has_line(report(), "     THIS SHAFT IS SAFE! OK!"));
  }
}

TEST(KR91, FileNamesMatchedWithoutCase) {
  ScratchDir dir;
  spit("^KR91T.DAT", std::string(kPulsating) + "\r\n8,3\r\n");
  spit("KR91T.dat", "stale\r\n");
  spit("Kr91.dat", "stale\r\n");
  ASSERT_EQ(kr91(), solver::kDone);
  EXPECT_EQ(files_named("kr91t.dat"), 1);
  EXPECT_EQ(files_named("kr91.dat"), 1);
  EXPECT_EQ(files_named("^kr91t.dat"), 1);
  EXPECT_EQ(solver::testing::slurp("KR91T.dat"),
            "      122231100.0000\r\n     40743700.0000\r\n            2.3074\r\n  .230741262E+01\r\n");
  expect_lines(solver::testing::slurp("Kr91.dat"), std::string(FIXTURE_DIR) + "/safe_report.txt");
}

}  // namespace
