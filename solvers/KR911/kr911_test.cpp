/*
 * Tests KR911 through its exported routine: each call writes the input exchange file
 * "^kr911t.dat", calls the library, and reads back the results file and the report from a fresh
 * ScratchDir. The results file has five lines: maximum and minimum stress, Nt, the required
 * factor, and Nt in exponent form. Cases cover worked results, report fixtures, class factors, the
 * verdict at the required factor, mirrored cycles, failed calls, replaced files, links and name
 * case.
 */
#include <gtest/gtest.h>

#include <string>

#include "fatigue_test_support.h"
#include "frame.h"
#include "scratch.h"

namespace {

using solver::testing::ScratchDir;
using solver::testing::spit;
using namespace fatigue::testing;

// The routine is looked up again on each call; its status is compared with solver::kDone, kStop,
// kFloatFault or kInputError.
int kr911() { return solver::testing::solver_routine<int()>("KR911.DLL", "_KR911@2")(); }

// Writes the input line as the shaft fatigue program does and calls KR911.
// D, d, r, Tmax, Tmin, class, surface, TAUr, SIGMAs, SIGMAb, n.
int run(const std::string& line) {
  // The whole input is one CRLF-ended line of eleven values; a missing or malformed value gives
  // kInputError, as the failure cases show.
  spit("^kr911t.dat", line + "\r\n");
  return kr911();
}

// After a failed call these are expected to give the empty string, the routine having discarded
// both files before reading its input.
std::string results() { return exchange_file("kr911t.dat"); }
std::string report() { return exchange_file("kr911.dat"); }

// kReversed has Tmax = -Tmin, so R = -1 with class 1 and surface 1; kPulsating has R = 500/1500 >
// 0 with class 6 and surface 2.
const char* const kReversed = "0.06,0.05,0.0025,1000,-1000,1,1,1.55E8,3.55E8,6.0E8,1.5";
const char* const kPulsating = "0.06,0.05,0.003,1500,500,6,2,1.55E8,3.55E8,8.5E8,1.5";

// The stress lines agree with 16T/(pi d^3): 16*1000/(pi*0.05^3) is about 4.0744E7. Nt is printed
// in F8.4 on the third results line and F6.3 in the report: 221.4425 still fits F8.4 but shows
// "******" in F6.3, and 2214.4 overflows both, while the last line keeps the value in exponent
// form.
TEST(KR911, WorkedCasesGiveTheirResultsLines) {
  struct Case {
    const char* what;
    const char* input;
    const char* results;
    const char* nt;  // report field
  };
  const Case cases[] = {
      {"R = -1", kReversed, "       40743700.0000\r\n    -40743700.0000\r\n    2.2144\r\n  1.5000\r\n  .221442533E+01\r\n", " 2.214"},
      {"R > 0, static load governs", kPulsating,
       "       61115540.0000\r\n     20371850.0000\r\n    3.2238\r\n  1.5000\r\n  .322381163E+01\r\n", " 3.224"},
      {"R = 0 takes n1", "0.06,0.05,0.003,1500,0,6,2,1.55E8,3.55E8,8.5E8,1.5",
       "       61115540.0000\r\n             .0000\r\n    2.5524\r\n  1.5000\r\n  .255235887E+01\r\n", " 2.552"},
      {"Nt 19.4120617 shows as 19.4121, as does n 19.41207", "0.11,0.1,0.019,3000,0,6,2,2.5E8,6.0E8,8.5E8,19.41207",
       "       15278890.0000\r\n             .0000\r\n   19.4121\r\n 19.4121\r\n  .194120617E+02\r\n", "19.412"},
      {"Nt of 100 or more", "0.06,0.05,0.0025,10,-10,1,1,1.55E8,3.55E8,6.0E8,1.5",
       "         407437.0000\r\n      -407437.0000\r\n  221.4425\r\n  1.5000\r\n  .221442535E+03\r\n", "******"},
      {"Nt of 1000 or more", "0.06,0.05,0.0025,1,-1,1,1,1.55E8,3.55E8,6.0E8,1.5",
       "          40743.7000\r\n       -40743.7000\r\n  ********\r\n  1.5000\r\n  .221442554E+04\r\n", "******"},
  };
  ScratchDir dir;
  // Running the list twice shows that a call does not depend on the ones before it.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      ASSERT_EQ(run(c.input), solver::kDone);
      EXPECT_EQ(results(), c.results);
      EXPECT_EQ(field(report(), "     TOTAL WORK SAFE FACTOR OF FATIGUE Nst"), c.nt);
    }
  }
}

// The dangerous fixture uses n = 2.5, above the Nt of 2.2144 for this input.
TEST(KR911, ReportsOfTheWorkedCasesMatchTheirFixtures) {
  struct Case {
    std::string input;
    const char* fixture;
  };
  const Case cases[] = {
      {kPulsating, "safe_report.txt"},
      {"0.06,0.05,0.0025,1000,-1000,1,1,1.55E8,3.55E8,6.0E8,2.5", "dangerous_report.txt"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    ASSERT_EQ(run(c.input), solver::kDone);
    expect_lines(report(), std::string(FIXTURE_DIR) + "/" + c.fixture);
  }
}

// D/d = 2 and r/d on the grid point 0.05 read the third rows' fourth column:
// 1.45, 1.52, 1.58, 1.62 for the sets 700 .. 1000 MPa; classes 5 to 7
// interpolate on sigma_b.
TEST(KR911, StrengthClassesTakeTheirFactors) {
  struct Case {
    int cls;
    const char* sigma_b;
    const char *beta, *k, *psi, *nt;
  };
  // d = 0.05 in every case, so the size factor stays .780. Classes 5 to 7 interpolate K on
  // sigma_b, e.g. class 7: 1.58 + 0.2*(1.62 - 1.58) = 1.588.
  const Case cases[] = {
      {1, "7.0E8", "  .850", " 1.450", "  .000", "    1.7395"},
      {2, "8.0E8", "  .800", " 1.520", "  .050", "    1.5618"},
      {3, "9.0E8", "  .800", " 1.580", "  .050", "    1.5024"},
      {4, "1.0E9", "  .650", " 1.620", "  .100", "    1.1906"},
      {5, "7.5E8", "  .850", " 1.485", "  .050", "    1.6985"},  // 1/2 of 1.45 .. 1.52
      {6, "8.5E8", "  .800", " 1.550", "  .050", "    1.5315"},  // 1/2 of 1.52 .. 1.58
      {7, "9.2E8", "  .800", " 1.588", "  .050", "    1.4949"},  // 2/10 of 1.58 .. 1.62
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    // D = 0.1 and r = 0.0025 with d = 0.05 put D/d at 2 and r/d at 0.05, the grid point named
    // above.
    ASSERT_EQ(run("0.1,0.05,0.0025,1000,-1000," + std::to_string(c.cls) + ",3,1.55E8,3.55E8," + c.sigma_b + ",1.5"),
              solver::kDone);
    const std::string rep = report();
    EXPECT_EQ(field(rep, "     FACTOR OF SIZE EFFECT"), "  .780");
    EXPECT_EQ(field(rep, "     FACTOR OF SURFACE"), c.beta);
    EXPECT_EQ(field(rep, "     FACTOR OF STRESS CONCENTRATION"), c.k);
    EXPECT_EQ(field(rep, "     FACTOR OF PUSI "), c.psi);
    ASSERT_EQ(crlf_lines(results()).size(), 5u);
    // Index 2 is the Nt line of the five results lines.
    EXPECT_EQ(crlf_lines(results())[2], c.nt);
  }
}

TEST(KR911, VerdictAtTheRequiredFactor) {
  struct Case {
    const char* n;
    const char* verdict;
  };
  // Nt = 2.2144253 (single precision) for the reversed case.
  const Case cases[] = {{"2.2144253", "SAFE! OK!"}, {"2.2145", "DANGEROUS!!"}};
  // An n equal to Nt counts as safe, while 2.2145, just above it, is dangerous.
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    ASSERT_EQ(run(std::string("0.06,0.05,0.0025,1000,-1000,1,1,1.55E8,3.55E8,6.0E8,") + c.n), solver::kDone);
    const auto lines = crlf_lines(report());
    ASSERT_GE(lines.size(), 3u);
    // The report ends with the verdict twice, the second line marked '+' to print over the first,
    // and then a lone "0" line.
    EXPECT_EQ(lines[lines.size() - 3], std::string("0    THIS SHAFT IS ") + c.verdict);
    EXPECT_EQ(lines[lines.size() - 2], std::string("+    THIS SHAFT IS ") + c.verdict);
    EXPECT_EQ(lines.back(), "0");
  }
}

// A torque cycle with a compressive mean is analysed at the opposite fibre:
// results and report are those of the mirrored cycle (-Tmin, -Tmax).
TEST(KR911, CompressiveMeanAnalysedAsTheMirroredCycle) {
  struct Case {
    const char *torques, *mirrored;
    const char* results;
  };
  const Case cases[] = {
      {"-500,-1500", "1500,500", "       61115540.0000\r\n     20371850.0000\r\n    3.2238\r\n  1.5000\r\n  .322381163E+01\r\n"},
      {"500,-1500", "1500,-500", "       61115540.0000\r\n    -20371850.0000\r\n    1.9387\r\n  1.5000\r\n  .193865705E+01\r\n"},
      {"0,-1000", "1000,0", "       40743700.0000\r\n             .0000\r\n    3.8285\r\n  1.5000\r\n  .382853842E+01\r\n"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.torques);
    // Only the two torques change between the mirrored input and the tested one.
    auto input = [](const char* torques) {
      return std::string("0.06,0.05,0.003,") + torques + ",6,2,1.55E8,3.55E8,8.5E8,1.5";
    };
    // The mirrored cycle runs first, so its report becomes the expected report for the
    // compressive-mean input.
    ASSERT_EQ(run(input(c.mirrored)), solver::kDone);
    const std::string want_report = report();
    EXPECT_EQ(results(), c.results);
    ASSERT_EQ(run(input(c.torques)), solver::kDone);
    EXPECT_EQ(results(), c.results);
    EXPECT_EQ(report(), want_report);
  }
}

// A call that does not compute leaves no results line, its own or an earlier
// call's.
TEST(KR911, FailedCallsLeaveNoResults) {
  struct Case {
    const char* what;
    const char* input;  // nullptr: no input file
    int status;
  };
  const Case cases[] = {
      {"class 0", "0.06,0.05,0.0025,1000,-1000,0,1,1.55E8,3.55E8,6.0E8,1.5\r\n", solver::kStop},
      {"class 8", "0.06,0.05,0.0025,1000,-1000,8,1,1.55E8,3.55E8,6.0E8,1.5\r\n", solver::kStop},
      {"surface 0", "0.06,0.05,0.0025,1000,-1000,1,0,1.55E8,3.55E8,6.0E8,1.5\r\n", solver::kStop},
      {"surface 5", "0.06,0.05,0.0025,1000,-1000,7,5,1.55E8,3.55E8,9.2E8,1.5\r\n", solver::kStop},
      {"Tmax = Tmin = 0", "0.06,0.05,0.0025,0,0,1,1,1.55E8,3.55E8,6.0E8,1.5\r\n", solver::kFloatFault},
      {"no input file", nullptr, solver::kInputError},
      {"n missing", "0.06,0.05,0.0025,1000,-1000,1,1,1.55E8,3.55E8,6.0E8\r\n", solver::kInputError},
      {"real for a class", "0.06,0.05,0.0025,1000,-1000,1.5,1,1.55E8,3.55E8,6.0E8,1.5\r\n", solver::kInputError},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A good call first leaves earlier results and a report, so the failing call must remove them,
    // not merely leave them unwritten.
    ASSERT_EQ(run(kReversed), solver::kDone);
    ASSERT_NE(results(), "");
    std::filesystem::remove("^kr911t.dat");
    if (c.input) spit("^kr911t.dat", c.input);
    EXPECT_EQ(kr911(), c.status);
    EXPECT_EQ(results(), "");
    // Unlike KR91, a class or surface stop here leaves an empty report as well.
    EXPECT_EQ(report(), "");
  }
  // A run after the faults still computes, so the library is still usable after a fault.
  ASSERT_EQ(run(kPulsating), solver::kDone);
  EXPECT_EQ(results(), "       61115540.0000\r\n     20371850.0000\r\n    3.2238\r\n  1.5000\r\n  .322381163E+01\r\n");
}

// The files of an earlier call are deleted and made anew, never truncated
// in place (a file system may flush a file truncated and written again).
TEST(KR911, EarlierFilesAreDeletedNotTruncated) {
  ScratchDir dir;
  solver::testing::make_stale_files({"kr911t.DAT", "kr911.DAT"});
  // The stale files stand in the names this call writes; stale_files_kept then checks that they
  // were replaced rather than rewritten in place.
  ASSERT_EQ(run(kPulsating), solver::kDone);
  EXPECT_NE(results(), "");
  EXPECT_TRUE(solver::testing::stale_files_kept({"kr911t.DAT", "kr911.DAT"}));
}

// Links under the names of the files a call writes, dangling or to empty
// files outside the folder: the results come in the folder, and nothing is
// made or written where the links point.
TEST(KR911, FilesAreWrittenInTheFolderNotThroughLinks) {
  for (bool to_empty : {false, true}) {
    SCOPED_TRACE(to_empty ? "links to empty files" : "dangling links");
    ScratchDir dir;
    // The links are made inside this round's ScratchDir, so each round starts without files from
    // the one before.
    solver::testing::LinksOutside links({"kr911t.DAT", "kr911.DAT"}, to_empty);
    ASSERT_EQ(run(kPulsating), solver::kDone);
    EXPECT_TRUE(links.untouched());
    EXPECT_TRUE(links.made_in_folder());
    EXPECT_EQ(results(), "       61115540.0000\r\n     20371850.0000\r\n    3.2238\r\n  1.5000\r\n  .322381163E+01\r\n");
    EXPECT_NE(report(), "");
  }
}

TEST(KR911, FileNamesMatchedWithoutCase) {
  ScratchDir dir;
  // The input is found under an upper-case name, and the stale "KR911T.dat" is the file written,
  // so only one results file of that name remains.
  spit("^KR911T.DAT", std::string(kPulsating) + "\r\n");
  spit("KR911T.dat", "stale\r\n");
  ASSERT_EQ(kr911(), solver::kDone);
  EXPECT_EQ(files_named("kr911t.dat"), 1);
  EXPECT_EQ(solver::testing::slurp("KR911T.dat"),
            "       61115540.0000\r\n     20371850.0000\r\n    3.2238\r\n  1.5000\r\n  .322381163E+01\r\n");
}

}  // namespace
