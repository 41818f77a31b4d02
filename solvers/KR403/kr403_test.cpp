// KR403 through the loaded library: closed-form frames, the exact text of the
// report and results files, and the frames the routine refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "frame.h"
#include "kr403.h"
#include "platform/file_io.h"
#include "platform/shared_folder_testing.h"
#include "scratch.h"

namespace {

using solver::testing::ScratchDir;
using solver::testing::slurp;
using solver::testing::spit;

using Disp = std::array<double, 3>;   // ux, uy, rotation
using Force = std::array<double, 6>;  // N1, V1, M1, N2, V2, M2

// The routine, bound on its first use.
auto* kr403() {
  static auto* routine = solver::testing::solver_routine<int()>("Kr403.dll", "_Kr403@0");
  return routine;
}

int call_kr403() { return kr403()(); }

std::string num(double v) {
  std::ostringstream s;
  s << std::setprecision(17) << v;
  return s.str();
}

// One member of a frame given with EI and EA (rigidity flag 1). `loads` is
// its record 7 and load records, lines separated by ';'.
struct Member {
  int n1, n2;
  double degrees, length, ei, ea;
  std::string loads = "0,0,0,0";
};

struct Frame {
  int nodes;
  std::vector<Member> members;
  std::vector<std::string> node_loads;  // "n,Fx,Fy,M"
  std::vector<std::string> supports;    // "n,flag,flag,flag"

  std::string input() const {
    std::ostringstream s;
    s << "1,1\r\n"
      << members.size() << ',' << nodes << ',' << node_loads.size() << ',' << supports.size()
      << "\r\n";
    for (const Member& m : members) s << m.n1 << ',' << m.n2 << "\r\n";
    for (const Member& m : members) s << num(m.degrees) << ',' << num(m.length) << "\r\n";
    for (const std::string& l : node_loads) s << l << "\r\n";
    for (const std::string& f : supports) s << f << "\r\n";
    for (const Member& m : members) {
      std::string loads = m.loads;
      for (char& c : loads)
        if (c == ';') c = '\n';
      std::istringstream lines(loads);
      for (std::string line; std::getline(lines, line);) s << line << "\r\n";
    }
    for (const Member& m : members) s << num(m.ei) << ',' << num(m.ea) << "\r\n";
    return s.str();
  }
};

// Direction of the member from (x1, y1) to (x2, y2), in degrees.
double degrees(double x1, double y1, double x2, double y2) {
  return std::atan2(y2 - y1, x2 - x1) * 180.0 / M_PI;
}

struct Solved {
  int status = -1;
  std::vector<Disp> disp;
  std::vector<Force> force;
};

// Runs the routine on `input` and reads the results file back as the frame
// program does.
Solved solve(const std::string& input, int nodes, int members) {
  spit("KR403.DAT", input);
  Solved out;
  out.status = call_kr403();
  std::istringstream in(slurp("KR403B.RSL"));
  out.disp.resize(nodes);
  out.force.resize(members);
  for (Disp& d : out.disp)
    for (double& v : d) in >> v;
  for (Force& f : out.force)
    for (double& v : f) in >> v;
  EXPECT_FALSE(in.fail()) << "results file short or not numbers:\n" << slurp("KR403B.RSL");
  std::string rest;
  EXPECT_FALSE(in >> rest) << "results file holds more than the frame: " << rest;
  return out;
}

// Whether a value read back from an E10.3 field is the closed form `want`:
// within half a unit of its third digit, plus a little for single-precision
// arithmetic, plus `floor` for closed forms that are zero.
::testing::AssertionResult printed_as(double got, double want, double floor) {
  double half = 0.0;
  if (want != 0.0) half = 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(want))) + 1 - 3);
  double tol = half + 2e-4 * std::fabs(want) + floor;
  if (std::fabs(got - want) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " is not " << want << " (tolerance " << tol << ")";
}

void expect_force(const Force& got, const Force& want, double floor, const std::string& what) {
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(printed_as(got[i], want[i], floor)) << what << ", end force " << i + 1;
}

void expect_disp(const Disp& got, const Disp& want, double floor, const std::string& what) {
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(printed_as(got[i], want[i], floor)) << what << ", component " << i + 1;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "line without CR LF: " << text.substr(at);
      break;
    }
    std::string line = text.substr(at, end - at);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    at = end + 2;
  }
  return lines;
}

std::string blanks(int n) { return std::string(n, ' '); }

class Kr403Test : public ::testing::Test {
 protected:
  ScratchDir dir_;
};

// ---- fixed-end forces -------------------------------------------------------

// A member held at both ends does not move: its end forces are the clamped
// reactions of its span loads.
TEST_F(Kr403Test, FixedEndForcesOfEachLoadKind) {
  struct Case {
    const char* name;
    double length;
    std::string loads;
    Force want;
  };
  const double q = -12, P = -20, Pa = 8;
  const double L = 4, c = 1.5, a = 1, b = 3;
  const std::vector<Case> cases = {
      {"uniform, whole span", L, "1,0,0,0;-12,4",
       {0, -q * L / 2, -q * L * L / 12, 0, -q * L / 2, q * L * L / 12}},
      {"uniform, part of the span", L, "1,0,0,0;-12,1.5",
       {0, -q * c * (2 * L * L * L - 2 * c * c * L + c * c * c) / (2 * L * L * L),
        -q * c * c * (6 * L * L - 8 * c * L + 3 * c * c) / (12 * L * L), 0,
        -q * c * c * c * (2 * L - c) / (2 * L * L * L),
        q * c * c * c * (4 * L - 3 * c) / (12 * L * L)}},
      {"uniform over no length", L, "1,0,0,0;-12,0", {0, 0, 0, 0, 0, 0}},
      {"point at midspan", L, "0,1,0,0;-20,2,2", {0, -P / 2, -P * L / 8, 0, -P / 2, P * L / 8}},
      {"point off centre", L, "0,1,0,0;-20,1,3",
       {0, -P * b * b * (3 * a + b) / (L * L * L), -P * a * b * b / (L * L), 0,
        -P * a * a * (a + 3 * b) / (L * L * L), P * a * a * b / (L * L)}},
      {"point at end 1", L, "0,1,0,0;-20,0,4", {0, -P, 0, 0, 0, 0}},
      {"axial point", L, "0,0,1,0;8,1,3", {-Pa * b / L, 0, 0, -Pa * a / L, 0, 0}},
      {"triangular", 3, "0,0,0,1;10", {0, -10.5, -4.5, 0, -4.5, 3}},
  };
  Force mixed{};
  for (int i : {0, 4, 6}) {
    for (int k = 0; k < 6; ++k) mixed[k] += cases[i].want[k];
  }
  std::vector<Case> all = cases;
  all.push_back({"one of several kinds", L, "1,1,1,0;-12,4;-20,1,3;8,1,3", mixed});

  for (const Case& tc : all) {
    Frame f{2, {{1, 2, 0, tc.length, 1e4, 1e6, tc.loads}}, {}, {"1,1,1,1", "2,1,1,1"}};
    Solved s = solve(f.input(), 2, 1);
    ASSERT_EQ(s.status, 0) << tc.name;
    expect_force(s.force[0], tc.want, 1e-6, tc.name);
  }
}

// ---- beams -------------------------------------------------------------------

TEST_F(Kr403Test, ProppedCantilever) {
  const double L = 5, EI = 2e4, q = -8;
  Frame f{2, {{1, 2, 0, L, EI, 1e7, "1,0,0,0;-8,5"}}, {}, {"1,1,1,1", "2,0,1,0"}};
  Solved s = solve(f.input(), 2, 1);
  ASSERT_EQ(s.status, 0);
  expect_disp(s.disp[1], {0, 0, -q * L * L * L / (48 * EI)}, 1e-9, "prop");
  expect_force(s.force[0], {0, -5 * q * L / 8, -q * L * L / 8, 0, -3 * q * L / 8, 0}, 1e-4,
               "member");
}

TEST_F(Kr403Test, ContinuousTwoSpanBeam) {
  // Spans 1-2 and 2-3 of length L on three simple supports, q on span 1 and
  // on span 2 or not.
  const double L = 4, EI = 1e4, q = -10, r = q * L * L * L / EI;
  struct Case {
    const char* name;
    std::string span2_loads;
    double rot1, rot2, rot3;
    Force m1, m2;
  };
  const Case cases[] = {
      {"both spans loaded", "1,0,0,0;-10,4", r / 48, 0, -r / 48,
       {0, -3 * q * L / 8, 0, 0, -5 * q * L / 8, q * L * L / 8},
       {0, -5 * q * L / 8, -q * L * L / 8, 0, -3 * q * L / 8, 0}},
      {"first span loaded", "0,0,0,0", r / 32, -r / 48, r / 96,
       {0, -7 * q * L / 16, 0, 0, -9 * q * L / 16, q * L * L / 16},
       {0, -q * L / 16, -q * L * L / 16, 0, q * L / 16, 0}},
  };
  for (const Case& tc : cases) {
    Frame f{3,
            {{1, 2, 0, L, EI, 1e7, "1,0,0,0;-10,4"}, {2, 3, 0, L, EI, 1e7, tc.span2_loads}},
            {},
            {"1,1,1,0", "2,0,1,0", "3,0,1,0"}};
    Solved s = solve(f.input(), 3, 2);
    ASSERT_EQ(s.status, 0) << tc.name;
    expect_disp(s.disp[0], {0, 0, tc.rot1}, 1e-7, std::string(tc.name) + ", node 1");
    expect_disp(s.disp[1], {0, 0, tc.rot2}, 1e-7, std::string(tc.name) + ", node 2");
    expect_disp(s.disp[2], {0, 0, tc.rot3}, 1e-7, std::string(tc.name) + ", node 3");
    expect_force(s.force[0], tc.m1, 1e-4, std::string(tc.name) + ", span 1");
    expect_force(s.force[1], tc.m2, 1e-4, std::string(tc.name) + ", span 2");
  }
}

// ---- portal frames -------------------------------------------------------------

// Columns 1-2 and 4-3 of height h, beam 2-3 of span L; EA large enough that
// the inextensible closed forms hold to the printed digits.
TEST_F(Kr403Test, PortalFrames) {
  const double h = 4, L = 6, EIc = 1e4, EIb = 2e4, EA = 1e8, H = 10, w = 12;
  const double k = (EIb / L) / (EIc / h);
  struct Case {
    const char* name;
    bool fixed_base;
    bool side_load;
    Disp node2, node3;
    Force m1, m2, m3;
  };
  // Side load H at node 2.
  const double Mb = H * h / 2 * (3 * k + 1) / (6 * k + 1), Mt = H * h / 2 * 3 * k / (6 * k + 1);
  const double sway_f = H * h * h * h * (3 * k + 2) / (12 * EIc * (6 * k + 1));
  const double rot_f = -3 * sway_f / (h * (2 + 3 * k));
  const double Mp = H * h / 2, sway_p = H * h * h * h * (2 * k + 1) / (12 * EIc * k);
  const double rot_p = -sway_p / (h * (1 + 2 * k));
  // Uniform load w downwards on the beam.
  const double MB = w * L * L / (6 * (k + 2)), MA = MB / 2, T = (MA + MB) / h;
  const double MBp = w * L * L / (4 * (2 * k + 3)), Tp = MBp / h;
  const double R = w * L / 2;
  const Case cases[] = {
      {"fixed base, side load", true, true, {sway_f, 0, rot_f}, {sway_f, 0, rot_f},
       {-2 * Mt / L, H / 2, Mb, 2 * Mt / L, -H / 2, Mt},
       {H / 2, -2 * Mt / L, -Mt, -H / 2, 2 * Mt / L, -Mt},
       {2 * Mt / L, H / 2, Mb, -2 * Mt / L, -H / 2, Mt}},
      {"pinned base, side load", false, true, {sway_p, 0, rot_p}, {sway_p, 0, rot_p},
       {-2 * Mp / L, H / 2, 0, 2 * Mp / L, -H / 2, Mp},
       {H / 2, -2 * Mp / L, -Mp, -H / 2, 2 * Mp / L, -Mp},
       {2 * Mp / L, H / 2, 0, -2 * Mp / L, -H / 2, Mp}},
      {"fixed base, beam load", true, false, {0, 0, -MB / (4 * EIc / h)}, {0, 0, MB / (4 * EIc / h)},
       {R, -T, -MA, -R, T, -MB}, {T, R, MB, -T, R, -MB}, {R, T, MA, -R, -T, MB}},
      {"pinned base, beam load", false, false, {0, 0, -MBp / (3 * EIc / h)},
       {0, 0, MBp / (3 * EIc / h)}, {R, -Tp, 0, -R, Tp, -MBp}, {Tp, R, MBp, -Tp, R, -MBp},
       {R, Tp, 0, -R, -Tp, MBp}},
  };
  for (const Case& tc : cases) {
    std::string base = tc.fixed_base ? ",1,1,1" : ",1,1,0";
    Frame f{4,
            {{1, 2, 90, h, EIc, EA},
             {2, 3, 0, L, EIb, EA, tc.side_load ? "0,0,0,0" : "1,0,0,0;-12,6"},
             {4, 3, 90, h, EIc, EA}},
            {},
            {"1" + base, "4" + base}};
    if (tc.side_load) f.node_loads = {"2,10,0,0"};
    Solved s = solve(f.input(), 4, 3);
    ASSERT_EQ(s.status, 0) << tc.name;
    double dfloor = 1e-3 * std::fabs(tc.node2[0] != 0 ? tc.node2[0] : tc.node2[2]);
    expect_disp(s.disp[1], tc.node2, dfloor, std::string(tc.name) + ", node 2");
    expect_disp(s.disp[2], tc.node3, dfloor, std::string(tc.name) + ", node 3");
    expect_force(s.force[0], tc.m1, 1e-3, std::string(tc.name) + ", left column");
    expect_force(s.force[1], tc.m2, 1e-3, std::string(tc.name) + ", beam");
    expect_force(s.force[2], tc.m3, 1e-3, std::string(tc.name) + ", right column");
  }
}

// ---- members along the axes ------------------------------------------------------

// A line of 9 members of 4, fixed at node 1 and pushed along its axis at node
// 10, in each of the four axis directions: it only shortens, 50·4k/EA at
// node k, with nothing across it and no rotation, to the printed digit.
TEST_F(Kr403Test, MembersAlongTheAxesMoveOnlyAlongThem) {
  const int members = 9;
  const double seg = 4, EI = 1e4, EA = 1e6, P = 50;
  struct Case {
    double degrees, c, s;
  };
  const Case cases[] = {{0, 1, 0}, {90, 0, 1}, {180, -1, 0}, {270, 0, -1}};
  for (const Case& tc : cases) {
    SCOPED_TRACE(testing::Message() << tc.degrees << " degrees");
    Frame f{members + 1, {}, {std::to_string(members + 1) + "," + num(-P * tc.c) + "," + num(-P * tc.s) + ",0"},
            {"1,1,1,1"}};
    for (int n = 1; n <= members; ++n) f.members.push_back({n, n + 1, tc.degrees, seg, EI, EA});
    Solved s = solve(f.input(), members + 1, members);
    ASSERT_EQ(s.status, 0);
    for (int n = 2; n <= members + 1; ++n) {
      const double along = -P * seg * (n - 1) / EA;
      expect_disp(s.disp[n - 1], {along * tc.c, along * tc.s, 0}, 0, "node " + std::to_string(n));
    }
    for (const Force& force : s.force) expect_force(force, {P, 0, 0, -P, 0, 0}, 0, "member");
  }
}

// A continuous beam 1-2-3-4 of three spans of 4, fixed at node 1 and on
// rollers at nodes 3 and 4, under 10 down on every span and 3 along it at
// node 2; drawn left to right, then with its first two members drawn right
// to left. Both give the same displacements and the same end forces (end 1
// of a reversed member is end 2 of the other, its x and y the other's -x
// and -y).
TEST_F(Kr403Test, BeamDrawnRightToLeftGivesTheForcesOfTheBeamDrawnLeftToRight) {
  const double L = 4, EI = 1e4, EA = 1e6;
  // Span k joins nodes k and k + 1; the first `reversed` spans are drawn
  // backwards, and their load down is then along member +y.
  const auto beam = [&](int reversed) {
    Frame f{4, {}, {"2,3,0,0"}, {"1,1,1,1", "3,0,1,0", "4,0,1,0"}};
    for (int k = 1; k <= 3; ++k) {
      const bool back = k <= reversed;
      f.members.push_back({back ? k + 1 : k, back ? k : k + 1, back ? 180.0 : 0.0, L, EI, EA,
                           back ? "1,0,0,0;10,4" : "1,0,0,0;-10,4"});
    }
    return f;
  };
  const Solved a = solve(beam(0).input(), 4, 3);
  const Solved b = solve(beam(2).input(), 4, 3);
  ASSERT_EQ(a.status, 0);
  ASSERT_EQ(b.status, 0);
  // The axial forces: the 3 along the beam goes into the fixed end.
  expect_force({a.force[0][0], 0, 0, a.force[0][3], 0, 0}, {-3, 0, 0, 3, 0, 0}, 0, "member 1 ahead");
  for (int n = 0; n < 4; ++n) expect_disp(b.disp[n], a.disp[n], 0, "node " + std::to_string(n + 1));
  for (int m = 0; m < 2; ++m) {
    const Force& f = a.force[m];
    expect_force(b.force[m], {-f[3], -f[4], f[5], -f[0], -f[1], f[2]}, 0, "reversed member " + std::to_string(m + 1));
  }
  expect_force(b.force[2], a.force[2], 0, "member 3");
}

// ---- inclined member -----------------------------------------------------------

// A cantilever along a 3-4-5 slope: cos = 0.8, sin = 0.6.
TEST_F(Kr403Test, InclinedCantilever) {
  const double L = 5, EI = 1e3, EA = 1e5, c = 0.8, s = 0.6, P = -10, q = -4;
  const double up = degrees(0, 0, 4, 3), down = degrees(4, 3, 0, 0);
  // Tip force P along global y: P·s along the member, P·c across it.
  const double ua = P * s * L / EA, v = P * c * L * L * L / (3 * EI);
  const Disp tip_p = {ua * c - v * s, ua * s + v * c, P * c * L * L / (2 * EI)};
  // Uniform load q across the member.
  const double vq = q * L * L * L * L / (8 * EI);
  const Disp tip_q = {-vq * s, vq * c, q * L * L * L / (6 * EI)};

  struct Case {
    const char* name;
    Frame frame;
    int tip;
    Disp want_tip;
    Force want_force;
  };
  const Case cases[] = {
      {"tip load, member from the support",
       {2, {{1, 2, up, L, EI, EA}}, {"2,0,-10,0"}, {"1,1,1,1"}}, 2, tip_p,
       {-P * s, -P * c, -P * c * L, P * s, P * c, 0}},
      {"tip load, member from the tip",
       {2, {{1, 2, down, L, EI, EA}}, {"1,0,-10,0"}, {"2,1,1,1"}}, 1, tip_p,
       {-P * s, -P * c, 0, P * s, P * c, -P * c * L}},
      {"uniform member load",
       {2, {{1, 2, up, L, EI, EA, "1,0,0,0;-4,5"}}, {}, {"1,1,1,1"}}, 2, tip_q,
       {0, -q * L, -q * L * L / 2, 0, 0, 0}},
  };
  for (const Case& tc : cases) {
    Solved r = solve(tc.frame.input(), 2, 1);
    ASSERT_EQ(r.status, 0) << tc.name;
    expect_disp(r.disp[tc.tip - 1], tc.want_tip, 1e-6, tc.name);
    expect_force(r.force[0], tc.want_force, 1e-3, tc.name);
  }
}

// ---- the files to the character ------------------------------------------------

// Cantilever 1-2 of length 2, EI 1, EA 100, fixed at node 1, Fy = 3 at node
// 2: tip deflection PL³/3EI = 8 and rotation PL²/2EI = 6, exactly; the fixed
// node shows reaction / 1.0E30.
const char kCantilever[] = "1,1\r\n1,2,1,1\r\n1,2\r\n0,2\r\n2,0,3,0\r\n1,1,1,1\r\n0,0,0,0\r\n1,100\r\n";

TEST_F(Kr403Test, ResultsFileLines) {
  spit("KR403.DAT", kCantilever);
  ASSERT_EQ(call_kr403(), 0);
  const std::string text = slurp("KR403B.RSL");
  const std::vector<std::string> want = {
      blanks(10) + "  .000E+00   " + "  .300E-29   " + "  .600E-29",
      blanks(10) + "  .000E+00   " + "  .800E+01   " + "  .600E+01",
      blanks(10) + "  .000E+00   " + " -.300E+01   " + " -.600E+01",
      blanks(10) + "  .000E+00   " + "  .300E+01   " + "  .000E+00",
  };
  EXPECT_EQ(lines_of(text), want) << text;
}

TEST_F(Kr403Test, ReportLines) {
  spit("KR403.DAT", kCantilever);
  ASSERT_EQ(call_kr403(), 0);
  const std::string text = slurp("KR403A.RSL");
  const std::string z = "  .000E+00";
  const std::vector<std::string> want = {
      "",
      "",
      "     TOTAL NUMBER OF ELEMENTS=    1" + blanks(24) + "NODES=    2",
      blanks(24) + "LOADS=    1",
      blanks(21) + "FIXITIES=    1",
      "",
      "",
      "",
      "     ELEMENT DEFINITIONS:",
      "",
      "              ELEMENT  NODE1   NODE2",
      blanks(13) + "    1   " + "    1   " + "    2",
      "",
      "",
      "",
      "     DIRECTION ANGLE AND LENGTH OF ELEMENT:",
      "",
      "     NODE        THIDA            L",
      "",
      "       1        .000(RAD)    .200E+01(M)",
      "",
      "",
      "",
      "     APPLIED LOADS AND FIXITIES:",
      "",
      "     NODE          APPLIED LOADS          FIXITIES",
      "",
      "       1  " + z + z + z + "   1 1 1",
      "       2  " + z + "  .300E+01" + z + "   0 0 0",
      "",
      "",
      "",
      "     EQUIVALENT LOADS ON JOINT:",
      "",
      "     ELEMENT          EQUIVALENT LOADS",
      "",
      "        1   " + z + "   " + z + "   " + z,
      blanks(9) + "   " + z + "   " + z + "   " + z,
      "",
      "",
      "",
      "     VALUES OF EI & EA",
      "",
      "     ELEMENT   EI(MN.M**2)     EA(MN)",
      "",
      "",
      "",
      "",
      "",
      "        1      .100E+01      .100E+03",
      "",
      "",
      "",
      "     DATA COMPLETE",
      "",
      "",
      blanks(15) + ":::::::::::::::::::::",
      blanks(15) + ": COMPUTING RESULTS :",
      blanks(15) + ":::::::::::::::::::::",
      "",
      "",
      "     NODAL DISPLACEMENTS",
      "       NODE      X-COMP       Y-COMP      XY-COMP",
      "",
      "         1     .000E+00     .300E-29     .600E-29",
      "         2     .000E+00     .800E+01     .600E+01",
      "",
      "     NODAL FORCES",
      "",
      "",
      "       ELEMENT    X-COMP       Y-COMP      XY-COMP",
      "",
      "          1     .000E+00    -.300E+01    -.600E+01",
      "                .000E+00     .300E+01     .000E+00",
      "",
      "",
      "",
  };
  EXPECT_EQ(lines_of(text), want) << text;
}

// E and section sizes instead of EI and EA: a vertical cantilever of length
// 3 with a side load Fx = -10 at its top, E = 2.0E8.
TEST_F(Kr403Test, SectionsFromSizes) {
  struct Case {
    const char* name;
    std::string type, sizes;
    double inertia;
    std::string property_line;
  };
  const double pi = 3.14159;
  const Case cases[] = {
      {"rectangle", "1", ".1,.2", 0.1 * 0.008 / 12, "        1      .200E-01      .667E-04"},
      {"solid circle", "2", ".2", 0.0016 * pi / 64, "        1      .314E-01      .785E-04"},
  };
  for (const Case& tc : cases) {
    spit("KR403.DAT", tc.type + ",0\r\n1,2,1,1\r\n1,2\r\n90,3\r\n2,-10,0,0\r\n1,1,1,1\r\n" +
                          "0,0,0,0\r\n2.0E8\r\n" + tc.sizes + "\r\n");
    ASSERT_EQ(call_kr403(), 0) << tc.name;
    const std::vector<std::string> report = lines_of(slurp("KR403A.RSL"));
    auto has = [&](const std::string& line) {
      return std::find(report.begin(), report.end(), line) != report.end();
    };
    EXPECT_TRUE(has("       1       1.571(RAD)    .300E+01(M)")) << tc.name;
    EXPECT_TRUE(has("     YOUNGS MODULUS FOR MATERIALS=  .200E+09")) << tc.name;
    EXPECT_TRUE(has("     ELEMENT    A(m*m)       Iz(m**4)")) << tc.name;
    EXPECT_TRUE(has(tc.property_line)) << tc.name;
    EXPECT_FALSE(has("     VALUES OF EI & EA")) << tc.name;

    Solved s = solve(slurp("KR403.DAT"), 2, 1);
    ASSERT_EQ(s.status, 0) << tc.name;
    const double EI = 2.0e8 * tc.inertia;
    expect_disp(s.disp[1], {-10 * 27 / (3 * EI), 0, 10 * 9 / (2 * EI)}, 1e-6, tc.name);
  }
}

// ---- records ----------------------------------------------------------------------

TEST_F(Kr403Test, NodalLoadAndRestraintRecords) {
  // The cantilever once more, with records that must not count: a later
  // load record for a node replaces the earlier one, and a restraint drops
  // the load on its degree of freedom (node 1 entirely, ux of node 2).
  spit("KR403.DAT", kCantilever);
  ASSERT_EQ(call_kr403(), 0);
  const std::string plain = slurp("KR403B.RSL");
  spit("KR403.DAT",
       "1,1\r\n1,2,3,2\r\n1,2\r\n0,2\r\n"
       "2,0,100,7\r\n1,50,50,50\r\n2,5,3,0\r\n"
       "1,1,1,1\r\n2,1,0,0\r\n"
       "0,0,0,0\r\n1,100\r\n");
  ASSERT_EQ(call_kr403(), 0);
  EXPECT_EQ(slurp("KR403B.RSL"), plain);
}

TEST_F(Kr403Test, FileWithoutLoadOrRestraintRecordsReadsMemberLoadsNext) {
  // NLOAD = 0 and NFIX = 0: record 7 follows record 4. The frame has no
  // supports, so it is refused, but only after the member loads and EI, EA
  // have been read and reported.
  spit("KR403.DAT", "1,1\r\n1,2,0,0\r\n1,2\r\n0,4\r\n0,0,0,1\r\n10\r\n1,100\r\n");
  EXPECT_EQ(call_kr403(), 1);
  const std::string report = slurp("KR403A.RSL");
  EXPECT_NE(report.find("        1      .100E+01      .100E+03"), std::string::npos) << report;
  EXPECT_NE(report.find("        1     .000E+00     .140E+02     .800E+01"), std::string::npos)
      << report;
  EXPECT_EQ(slurp("KR403B.RSL"), "");
}

// ---- refused frames ------------------------------------------------------------------

TEST_F(Kr403Test, RefusedFramesLeaveNoResults) {
  struct Case {
    const char* name;
    std::string input;  // empty: no input file
    int status;
  };
  const std::string head = "1,1\r\n";
  // A slender chain 1-2-3 up a 30 degree slope, held at node 1 by a pin.
  const std::string chain =
      "1,1\r\n2,3,1,1\r\n1,2\r\n2,3\r\n30,5\r\n30,5\r\n3,0,-10,0\r\n1,1,1,0\r\n"
      "0,0,0,0\r\n0,0,0,0\r\n.175,2.1E4\r\n.175,2.1E4\r\n";
  const Case cases[] = {
      {"member end 0", head + "1,2,0,1\r\n0,2\r\n0,3\r\n1,1,1,1\r\n0,0,0,0\r\n1,1\r\n", 1},
      {"member end beyond the nodes", head + "1,2,0,1\r\n1,3\r\n0,3\r\n1,1,1,1\r\n0,0,0,0\r\n1,1\r\n", 1},
      {"member with both ends on one node",
       head + "2,2,0,1\r\n1,2\r\n2,2\r\n0,3\r\n0,3\r\n1,1,1,1\r\n0,0,0,0\r\n0,0,0,0\r\n1,1\r\n1,1\r\n", 1},
      {"load on node 3 of 2", head + "1,2,1,1\r\n1,2\r\n0,3\r\n3,0,1,0\r\n1,1,1,1\r\n0,0,0,0\r\n1,1\r\n", 1},
      {"restraint on node 0", head + "1,2,0,1\r\n1,2\r\n0,3\r\n0,1,1,1\r\n0,0,0,0\r\n1,1\r\n", 1},
      {"unknown section type", "3,0\r\n1,2,0,1\r\n1,2\r\n0,3\r\n1,1,1,1\r\n0,0,0,0\r\n2E8\r\n.1,.1\r\n", 1},
      {"no supports", head + "1,2,1,0\r\n1,2\r\n0,3\r\n2,0,-10,0\r\n0,0,0,0\r\n100,1E4\r\n", 1},
      {"free chain on one pin", chain, 1},
      {"node that no member reaches",
       head + "1,3,1,1\r\n1,2\r\n0,3\r\n2,0,-10,0\r\n1,1,1,1\r\n0,0,0,0\r\n100,1E4\r\n", 1},
      {"portal on two rollers",
       head + "3,4,1,2\r\n1,2\r\n2,3\r\n4,3\r\n90,4\r\n0,6\r\n90,4\r\n2,5,0,0\r\n1,0,1,0\r\n4,0,1,0\r\n"
              "0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n1E4,1E7\r\n1E4,1E7\r\n1E4,1E7\r\n", 1},
      {"member of zero length", head + "1,2,0,1\r\n1,2\r\n0,0\r\n1,1,1,1\r\n0,0,0,0\r\n1,1\r\n", 3},
      {"no input file", "", 2},
      {"input ends early", head + "1,2,0,1\r\n1,2\r\n0,3\r\n", 2},
      {"value that is not a number", head + "1,2,0,x\r\n", 2},
  };
  for (const Case& tc : cases) {
    std::filesystem::remove("KR403.DAT");
    if (!tc.input.empty()) spit("KR403.DAT", tc.input);
    spit("KR403A.RSL", "  stale report of an earlier call\r\n");
    spit("KR403B.RSL", "  stale results of an earlier call\r\n");
    EXPECT_EQ(call_kr403(), tc.status) << tc.name;
    EXPECT_EQ(slurp("KR403B.RSL"), "") << tc.name;
    EXPECT_EQ(slurp("KR403A.RSL").find("stale"), std::string::npos) << tc.name << ": the report starts afresh";
  }
  EXPECT_EQ(slurp("KR403A.RSL"), "") << "no report line before the unreadable value";

  // The same chain with a roller at its far end carries its load.
  std::string held = chain;
  held.replace(held.find("2,3,1,1"), 7, "2,3,1,2");
  held.replace(held.find("1,1,1,0\r\n"), 9, "1,1,1,0\r\n3,0,1,0\r\n");
  Solved s = solve(held, 3, 2);
  EXPECT_EQ(s.status, 0);
}

// The files of an earlier call are deleted and made anew, never truncated
// in place: ext4 flushes a file truncated and written again to the disk when
// it is closed, which made a call on a disk several times slower.
TEST_F(Kr403Test, EarlierFilesAreDeletedNotTruncated) {
  for (const std::string& input : {std::string(kCantilever), std::string("1,1\r\n0,2,0,1\r\n")}) {
    spit("KR403.DAT", input);
    solver::testing::make_stale_files({"KR403A.RSL", "KR403B.RSL"});
    const int status = call_kr403();
    EXPECT_TRUE(solver::testing::stale_files_kept({"KR403A.RSL", "KR403B.RSL"})) << input;
    EXPECT_EQ(slurp("KR403A.RSL").find("stale"), std::string::npos) << input;
    EXPECT_EQ(slurp("KR403B.RSL").find("stale"), std::string::npos) << input;
    std::filesystem::remove("KR403A.RSL.old");
    std::filesystem::remove("KR403B.RSL.old");
    EXPECT_EQ(status, input == kCantilever ? 0 : 1);
  }
}

// Links under the names of the files a call writes, dangling or to empty
// files outside the folder: the results come in the folder, and nothing is
// made or written where the links point.
TEST_F(Kr403Test, FilesAreWrittenInTheFolderNotThroughLinks) {
  spit("KR403.DAT", kCantilever);
  ASSERT_EQ(call_kr403(), 0);
  const std::string report = slurp("KR403A.RSL"), results = slurp("KR403B.RSL");
  for (bool to_empty : {false, true}) {
    SCOPED_TRACE(to_empty ? "links to empty files" : "dangling links");
    std::filesystem::remove("KR403A.RSL");
    std::filesystem::remove("KR403B.RSL");
    solver::testing::LinksOutside links({"KR403A.RSL", "KR403B.RSL"}, to_empty);
    ASSERT_EQ(call_kr403(), 0);
    EXPECT_TRUE(links.untouched());
    EXPECT_TRUE(links.made_in_folder());
    EXPECT_EQ(slurp("KR403A.RSL"), report);
    EXPECT_EQ(slurp("KR403B.RSL"), results);
  }
}

TEST_F(Kr403Test, UnknownSectionTypeStopsAfterGeometricHeading) {
  spit("KR403.DAT", "3,0\r\n1,2,0,1\r\n1,2\r\n0,3\r\n1,1,1,1\r\n0,0,0,0\r\n2E8\r\n.1,.1\r\n");
  EXPECT_EQ(call_kr403(), 1);
  const std::vector<std::string> report = lines_of(slurp("KR403A.RSL"));
  ASSERT_GE(report.size(), 3u);
  EXPECT_EQ(report[report.size() - 3], "     ELEMENT    A(m*m)       Iz(m**4)");
  EXPECT_EQ(report.back(), "");
}

// Counts of 0 or less, and frames beyond 500 nodes or 1,000 members, are
// refused right after the counts: the files below end there, so a routine
// that went on would meet the end of its input (status 2) or size its tables.
TEST_F(Kr403Test, CountsOutsideTheFramesTakenAreRefusedBeforeTheTables) {
  struct Case {
    const char* counts;  // NE, NN, NLOAD, NFIX
    int status;
  };
  const Case cases[] = {
      {"0,2,0,1", 1},    {"1,0,0,1", 1},      {"-5,2,0,1", 1},      {"1,-5,0,1", 1},
      {"1,501,0,1", 1},  {"1001,2,0,1", 1},   {"32767,32767,0,1", 1},
      {"1,500,0,1", 2},  {"1000,2,0,1", 2},  // taken: they go on to read the member ends
  };
  for (const Case& tc : cases) {
    spit("KR403.DAT", std::string("1,1\r\n") + tc.counts + "\r\n");
    EXPECT_EQ(call_kr403(), tc.status) << tc.counts;
    const std::vector<std::string> report = lines_of(slurp("KR403A.RSL"));
    ASSERT_FALSE(report.empty()) << tc.counts;
    if (tc.status == 1) {
      EXPECT_EQ(report.back(), "                     FIXITIES=    1") << tc.counts;
    }
  }
}

// A whole frame of exactly 500 nodes and 1,000 members: a chain of 499
// segments, each of two members side by side (the first two of three), every
// node held but the last, which carries a load.
TEST_F(Kr403Test, FiveHundredNodesAndAThousandMembersAreSolved) {
  const int nodes = 500, members = 1000, segments = nodes - 1;
  const double seg = 2, EI = 1e4, EA = 1e7, P = -4;
  Frame f{nodes, {}, {std::to_string(nodes) + ",0,-4,0"}, {}};
  for (int m = 0; m < members; ++m) {
    const int i = m % segments + 1;
    f.members.push_back({i, i + 1, 0, seg, EI, EA});
  }
  for (int n = 1; n < nodes; ++n) f.supports.push_back(std::to_string(n) + ",1,1,1");
  EXPECT_LT(f.input().size() * 10, platform::kInputLimit) << "the input limit leaves room for the largest frame";
  Solved s = solve(f.input(), nodes, members);
  ASSERT_EQ(s.status, 0);
  // The last segment: a cantilever of two members, each taking half the load.
  expect_disp(s.disp[nodes - 1], {0, P * seg * seg * seg / (3 * 2 * EI), P * seg * seg / (2 * 2 * EI)}, 1e-9,
              "tip");
  for (int m : {segments - 1, 2 * segments - 1})
    expect_force(s.force[m], {0, -P / 2, -P / 2 * seg, 0, P / 2, 0}, 1e-4, "a member of the last segment");
  expect_force(s.force[members - 1], {0, 0, 0, 0, 0, 0}, 1e-4, "a member between held nodes");
}

// One member from node 1 to node 500 makes the band 1,500 columns wide; the
// other nodes are held, so the band is mostly zeros. The frame is solved
// (in well under a second; the time is not asserted).
TEST_F(Kr403Test, BadlyNumberedFrameOfFiveHundredNodesIsSolved) {
  const int nodes = 500;
  const double L = 3, EI = 2e4, EA = 1e7, P = -6;
  Frame f{nodes, {{1, nodes, 0, L, EI, EA}}, {std::to_string(nodes) + ",0,-6,0"}, {}};
  for (int n = 1; n < nodes; ++n) f.supports.push_back(std::to_string(n) + ",1,1,1");
  spit("KR403.DAT", f.input());
  ASSERT_EQ(kr403::solve_files(), 0);
  EXPECT_EQ(kr403::band_columns(), 3 * nodes);
  Solved s = solve(f.input(), nodes, 1);  // and through the library
  ASSERT_EQ(s.status, 0);
  expect_disp(s.disp[nodes - 1], {0, P * L * L * L / (3 * EI), P * L * L / (2 * EI)}, 1e-9, "tip");
  expect_disp(s.disp[nodes / 2], {0, 0, 0}, 1e-20, "a held node");
  expect_force(s.force[0], {0, -P, -P * L, 0, P, 0}, 1e-4, "member");
}

// ---- beyond the old fixed tables --------------------------------------------------

TEST_F(Kr403Test, FramesBeyondTheOldCapacities) {
  // A cantilever of 20 members and 21 nodes (63 degrees of freedom), its
  // nodes numbered 1, 21, 2, 20, ... from the support so that member ends
  // lie up to 19 numbers apart; tip force P.
  const int n = 20;
  const double seg = 0.25, EI = 1e4, EA = 1e7, P = -10, L = n * seg;
  std::vector<int> number(n + 1);
  for (int i = 0; i <= n; ++i) number[i] = i % 2 == 0 ? i / 2 + 1 : n + 1 - i / 2;
  Frame f{n + 1, {}, {std::to_string(number[n]) + ",0,-10,0"}, {std::to_string(number[0]) + ",1,1,1"}};
  for (int i = 0; i < n; ++i) f.members.push_back({number[i], number[i + 1], 0, seg, EI, EA});
  Solved s = solve(f.input(), n + 1, n);
  ASSERT_EQ(s.status, 0);
  expect_disp(s.disp[number[n] - 1], {0, P * L * L * L / (3 * EI), P * L * L / (2 * EI)}, 1e-9, "tip");
  expect_force(s.force[0], {0, -P, -P * L, 0, P, P * (L - seg)}, 1e-4, "member at the support");

  // Seven point loads on one fixed-fixed member: their clamped reactions add.
  std::string loads = "0,7,0,0";
  Force want{};
  const double span = 8;
  for (int i = 1; i <= 7; ++i) {
    double a = i, b = span - i, p = -i;
    loads += ";" + num(p) + "," + num(a) + "," + num(b);
    want[1] -= p * b * b * (3 * a + b) / (span * span * span);
    want[2] -= p * a * b * b / (span * span);
    want[4] -= p * a * a * (a + 3 * b) / (span * span * span);
    want[5] += p * a * a * b / (span * span);
  }
  Frame g{2, {{1, 2, 0, span, 1e4, 1e6, loads}}, {}, {"1,1,1,1", "2,1,1,1"}};
  Solved t = solve(g.input(), 2, 1);
  ASSERT_EQ(t.status, 0);
  expect_force(t.force[0], want, 1e-5, "seven point loads");
}

// ---- slender frames ----------------------------------------------------------------

// A vertical cantilever of members of 4, EI 1e4, EA 1e6, held at node 1 at
// its foot, with 10 across it at the top: the tip sways P·H³/(3EI). At a few
// hundred members the elimination needs more than single precision.
TEST_F(Kr403Test, TallCantileversSwayAsTheClosedForm) {
  const double seg = 4, EI = 1e4, EA = 1e6, P = 10;
  for (int nodes : {200, 500}) {
    Frame f{nodes, {}, {std::to_string(nodes) + ",10,0,0"}, {"1,1,1,1"}};
    for (int n = 1; n < nodes; ++n) f.members.push_back({n, n + 1, 90, seg, EI, EA});
    Solved s = solve(f.input(), nodes, nodes - 1);
    ASSERT_EQ(s.status, 0) << nodes << " nodes";
    const double H = seg * (nodes - 1);
    // Pushed along +x, the top turns clockwise; member y is global -x, so
    // the foot's moment in member axes is +P·H.
    const double sway = P * H * H * H / (3 * EI), tilt = -P * H * H / (2 * EI);
    EXPECT_NEAR(s.disp[nodes - 1][0], sway, 0.01 * sway) << nodes << " nodes";
    EXPECT_NEAR(s.disp[nodes - 1][2], tilt, 0.01 * -tilt) << nodes << " nodes";
    EXPECT_NEAR(s.force[0][2], P * H, 0.01 * P * H) << nodes << " nodes";
  }
}

// A tower of 4 bays of 4 and 100 storeys of 4 (500 nodes, 895 members),
// held at its five feet, with 10 sideways at its top left corner.
struct Tower {
  static constexpr int bays = 4, columns = bays + 1, storeys = 100, levels = storeys;
  static constexpr double side = 4, EI = 1e4, EA = 1e6, P = 10;
  struct Bar {
    int level, column;  // end 1
    bool up;            // a column member (to the node above), else a beam (to the right)
  };
  std::vector<Bar> bars;
  Tower() {
    for (int l = 0; l < levels; ++l) {
      for (int c = 0; c < bays; ++c) bars.push_back({l, c, false});
      if (l + 1 < levels)
        for (int c = 0; c < columns; ++c) bars.push_back({l, c, true});
    }
  }
  static int nodes() { return columns * levels; }
  int end2_level(const Bar& b) const { return b.up ? b.level + 1 : b.level; }
  int end2_column(const Bar& b) const { return b.up ? b.column : b.column + 1; }

  // The input file with node (level, column) numbered number(level, column).
  template <class Number>
  std::string input(Number number) const {
    Frame f{nodes(), {}, {std::to_string(number(levels - 1, 0)) + ",10,0,0"}, {}};
    for (const Bar& b : bars)
      f.members.push_back({number(b.level, b.column), number(end2_level(b), end2_column(b)),
                           b.up ? 90.0 : 0.0, side, EI, EA});
    for (int c = 0; c < columns; ++c) f.supports.push_back(std::to_string(number(0, c)) + ",1,1,1");
    return f.input();
  }

  // An independent solve in double precision: the feet's degrees of freedom
  // left out (no penalty), the rest numbered level by level, a banded
  // Cholesky factorisation. Gives the displacements of every node, level by
  // level, and the end forces of every bar in member axes.
  void reference(std::vector<Disp>& disp, std::vector<Force>& force) const {
    const int free_nodes = nodes() - columns, n = 3 * free_nodes, band = 3 * (columns + 1);
    std::vector<double> k(static_cast<size_t>(n) * band, 0.0), f(n, 0.0);
    auto dof = [](int level, int column, int d) { return 3 * ((level - 1) * columns + column) + d; };
    auto local = [](bool up, double km[6][6]) {
      const double a = EA / side, b = 12 * EI / (side * side * side), d = 6 * EI / (side * side),
                   e = 4 * EI / side, g = 2 * EI / side;
      const double kl[6][6] = {{a, 0, 0, -a, 0, 0},   {0, b, d, 0, -b, d},  {0, d, e, 0, -d, g},
                               {-a, 0, 0, a, 0, 0},   {0, -b, -d, 0, b, -d}, {0, d, g, 0, -d, e}};
      // Member axes to global: a column turns x to global y.
      const double c = up ? 0 : 1, s = up ? 1 : 0;
      double t[6][6] = {};
      for (int o = 0; o < 6; o += 3) {
        t[o][o] = c, t[o][o + 1] = s, t[o + 1][o] = -s, t[o + 1][o + 1] = c, t[o + 2][o + 2] = 1;
      }
      for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
          double sum = 0;
          for (int r = 0; r < 6; ++r)
            for (int q = 0; q < 6; ++q) sum += t[r][i] * kl[r][q] * t[q][j];
          km[i][j] = sum;
        }
    };
    for (const Bar& b : bars) {
      double km[6][6];
      local(b.up, km);
      const int lv[2] = {b.level, end2_level(b)}, cl[2] = {b.column, end2_column(b)};
      for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
          if (lv[i / 3] == 0 || lv[j / 3] == 0) continue;  // a held foot
          const int r = dof(lv[i / 3], cl[i / 3], i % 3), c = dof(lv[j / 3], cl[j / 3], j % 3);
          if (c >= r) k[static_cast<size_t>(r) * band + (c - r)] += km[i][j];
        }
    }
    f[dof(levels - 1, 0, 0)] = P;
    // Banded Cholesky: k = Uᵀ·U, U stored over the upper band.
    auto K = [&](int r, int c) -> double& { return k[static_cast<size_t>(r) * band + (c - r)]; };
    for (int i = 0; i < n; ++i) {
      K(i, i) = std::sqrt(K(i, i));
      for (int j = i + 1; j < std::min(n, i + band); ++j) K(i, j) /= K(i, i);
      for (int j = i + 1; j < std::min(n, i + band); ++j)
        for (int c = j; c < std::min(n, i + band); ++c) K(j, c) -= K(i, j) * K(i, c);
    }
    for (int i = 0; i < n; ++i) {  // Uᵀ·y = f
      for (int r = std::max(0, i - band + 1); r < i; ++r) f[i] -= K(r, i) * f[r];
      f[i] /= K(i, i);
    }
    for (int i = n - 1; i >= 0; --i) {  // U·x = y
      for (int c = i + 1; c < std::min(n, i + band); ++c) f[i] -= K(i, c) * f[c];
      f[i] /= K(i, i);
    }
    disp.assign(nodes(), Disp{});
    for (int l = 1; l < levels; ++l)
      for (int c = 0; c < columns; ++c)
        for (int d = 0; d < 3; ++d) disp[l * columns + c][d] = f[dof(l, c, d)];
    force.clear();
    for (const Bar& b : bars) {
      const Disp& d1 = disp[b.level * columns + b.column];
      const Disp& d2 = disp[end2_level(b) * columns + end2_column(b)];
      // Global to member axes: u = c·ux + s·uy, v = -s·ux + c·uy.
      auto axial = [&](const Disp& d) { return b.up ? d[1] : d[0]; };
      auto across = [&](const Disp& d) { return b.up ? -d[0] : d[1]; };
      const double du = axial(d2) - axial(d1), v1 = across(d1), v2 = across(d2);
      const double L = side, b12 = 12 * EI / (L * L * L), d6 = 6 * EI / (L * L);
      const double V1 = b12 * (v1 - v2) + d6 * (d1[2] + d2[2]);
      force.push_back({-EA / L * du, V1, d6 * (v1 - v2) + EI / L * (4 * d1[2] + 2 * d2[2]), EA / L * du,
                       -V1, d6 * (v1 - v2) + EI / L * (2 * d1[2] + 4 * d2[2])});
    }
  }
};

TEST_F(Kr403Test, TowerOfFiveHundredNodesInThreeNumberings) {
  const Tower tower;
  std::vector<Disp> want_disp;
  std::vector<Force> want_force;
  tower.reference(want_disp, want_force);
  const int C = Tower::columns, L = Tower::levels;
  struct Numbering {
    const char* name;
    std::function<int(int, int)> number;  // (level, column) to node number
  };
  const Numbering numberings[] = {
      {"level by level from the feet", [C](int l, int c) { return l * C + c + 1; }},
      {"column by column", [L](int l, int c) { return c * L + l + 1; }},
      {"level by level from the top, right to left",
       [C, L](int l, int c) { return (L - 1 - l) * C + (C - 1 - c) + 1; }},
  };
  // The top corner's sway and turn, and the moments at the feet of the five
  // columns, each within 1 % of the double-precision solve.
  const double sway = want_disp[(L - 1) * C][0];
  ASSERT_GT(sway, 0);
  for (const Numbering& nb : numberings) {
    Solved s = solve(tower.input(nb.number), Tower::nodes(), static_cast<int>(tower.bars.size()));
    ASSERT_EQ(s.status, 0) << nb.name;
    for (int c = 0; c < C; ++c) {
      const Disp& got = s.disp[nb.number(L - 1, c) - 1];
      const Disp& want = want_disp[(L - 1) * C + c];
      EXPECT_NEAR(got[0], want[0], 0.01 * std::fabs(want[0])) << nb.name << ", top node " << c;
      EXPECT_NEAR(got[2], want[2], 0.01 * std::fabs(want[2])) << nb.name << ", top node " << c;
    }
    for (size_t m = 0; m < tower.bars.size(); ++m) {
      if (tower.bars[m].level != 0 || !tower.bars[m].up) continue;
      EXPECT_NEAR(s.force[m][2], want_force[m][2], 0.01 * std::fabs(want_force[m][2]))
          << nb.name << ", foot of column " << tower.bars[m].column;
    }
  }
}

// ---- calls after calls -------------------------------------------------------------

TEST_F(Kr403Test, EachCallComputesAfresh) {
  // A small frame gives the same files before and after a bigger one, and
  // the results file holds only the lines of the last call.
  Frame big{4,
            {{1, 2, 90, 4, 1e4, 1e8, "0,1,0,1;5,2,2;3"},
             {2, 3, 0, 6, 2e4, 1e8, "1,0,0,0;-12,6"},
             {4, 3, 90, 4, 1e4, 1e8}},
            {"2,10,0,5", "3,0,-4,0"},
            {"1,1,1,1", "4,1,1,0"}};
  spit("KR403.DAT", kCantilever);
  ASSERT_EQ(call_kr403(), 0);
  const std::string report = slurp("KR403A.RSL"), results = slurp("KR403B.RSL");
  Solved b = solve(big.input(), 4, 3);
  ASSERT_EQ(b.status, 0);
  spit("KR403.DAT", kCantilever);
  ASSERT_EQ(call_kr403(), 0);
  EXPECT_EQ(slurp("KR403A.RSL"), report);
  EXPECT_EQ(slurp("KR403B.RSL"), results);
}

// ---- a folder the user may not write -------------------------------------------------

// Its files made ready, the call writes them in place; an entry under another
// case of a file's name, which the user cannot remove either, would be taken
// by a reader for the file: the call refuses with its fatal-input status.
TEST_F(Kr403Test, AnEntryUnderAnotherCaseOfAFilesNameThatCannotBeRemovedRefusesTheCall) {
  namespace shared = platform::shared_testing;
  for (const char* other : {"", "kr403a.rsl", "kr403b.rsl"}) {
    SCOPED_TRACE(other);
    std::vector<std::string> ready = {"KR403A.RSL", "KR403B.RSL"};
    if (*other) ready.push_back(other);
    spit("KR403.DAT", kCantilever);
    kr403();  // bound first: the user may not read the build's folders
    int status;
    {
      const shared::ModeBack back = shared::MakeReadOnly(dir_.path(), ready);
      shared::ActingAs user(shared::kUser);
      status = call_kr403();
    }
    EXPECT_EQ(status, *other ? solver::kInputError : solver::kDone);
    EXPECT_EQ(lines_of(slurp("KR403B.RSL")).size(), *other ? 0u : 4u);
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) std::filesystem::remove(e.path());
  }
}

// In a sticky folder everyone may write, another user's input (one that may
// have been put there after the caller made its own) is not taken in.
TEST_F(Kr403Test, AnotherUsersInputInAStickyFolderIsAFatalInput) {
  namespace shared = platform::shared_testing;
  if (!shared::Root()) GTEST_SKIP() << "acting as two users needs root";
  shared::SetMode(dir_.path(), 01777);
  ASSERT_TRUE(shared::InChildAs(shared::kOther, [] {
    spit("KR403.DAT", kCantilever);
    return true;
  }));
  kr403();  // bound first: the user may not read the build's folders
  shared::ActingAs user(shared::kUser);
  EXPECT_EQ(call_kr403(), solver::kInputError);
  EXPECT_EQ(slurp("KR403B.RSL"), "");
}

}  // namespace
