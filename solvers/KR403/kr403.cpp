// KR403: stiffness solution of a rigid-jointed plane frame. Reads the frame
// from KR403.DAT, echoes it into the report KR403A.RSL and writes the node
// displacements and member end forces into the report and, bare, into
// KR403B.RSL.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "kr403.h"

#include "frame.h"
#include "textfile.h"

namespace {

// Values read and written are single precision; the member directions, the
// member matrices, the assembly, the elimination and the end forces work in
// double precision (a slender frame of a few hundred members loses every
// digit in single, a stiff member tilted by a rounded angle bends).
using Mat6 = std::array<std::array<double, 6>, 6>;  // [row][column], from 0
using Vec6 = std::array<double, 6>;
using Vec3 = std::array<float, 3>;
using Flags3 = std::array<int16_t, 3>;

enum Unit : int { FrameInput = 65, FrameReport = 66, FrameResults = 67 };
constexpr const char* kReportName = "KR403A.RSL";
constexpr const char* kResultsName = "KR403B.RSL";

// The largest frame taken: ten times the frame program's 50 nodes, twenty
// times its 50 members. The band and the tables are sized only after this.
constexpr int kMostNodes = 500;
constexpr int kMostMembers = 1000;

enum FrameSectionType : int16_t { Rectangle = 1, SolidCircle = 2 };
enum MemberLoadKind { Uniform = 1, Point = 2, Axial = 3, Triangular = 4 };

// The π of the section properties; member directions take π in full.
constexpr double kPi = static_cast<double>(3.14159f);
constexpr double kPenalty = 1.0e30f;
// A pivot below this fraction of the largest member stiffness term is
// rounding noise: the frame cannot carry its loads.
constexpr double kPivotRatio = 1.0e-11;

// Frame data and working tables. Node and member tables are indexed from 1;
// they grow with the input and keep what a bigger earlier frame left beyond
// the current counts.
int16_t section_type, rigidity_flag;
int16_t ne, nn, nload, nfix;
int ndof, nb;
float modulus_e;

std::vector<Vec3> nodal_load;   // P(n, d)
std::vector<Flags3> restraint;  // R(n, d)
std::vector<double> load_vec;   // F(dof)
std::vector<double> disp;       // D(dof)
std::vector<double> band;       // K(i, j), row-major, NB columns

std::vector<int16_t> node1, node2;
std::vector<double> theta;              // radians
std::vector<double> dir_cos, dir_sin;   // of the member's direction
std::vector<float> length;
std::vector<std::array<int16_t, 4>> load_count;  // by MemberLoadKind - 1
std::vector<Vec6> end_load;     // FE(m, i), member axes
std::vector<Vec6> nodal_equiv;  // Q(m, i), global axes
std::vector<float> sec_b, sec_h, sec_d, area, inertia, rigid_ei, rigid_ea;
std::vector<Vec6> end_force;    // S(m, i), member axes

// Working values.
Mat6 t_work, tt_work, k_work, w_work;
Mat6 t_rot, tt_rot, k_loc;
Vec6 fe_one;
float q_load, c_len, p_load, a_len, b_len;
int16_t count1, count2, count3, count4;
int32_t load_node;
float load_fx, load_fy, load_m;
int16_t flag_x, flag_y, flag_r;
float angle_deg;
double factor, pivot_saved;
Vec6 end_disp;

inline double& K(int i, int j) { return band[static_cast<size_t>(i - 1) * nb + (j - 1)]; }

template <class T>
void fit(std::vector<T>& v, int count) {
  size_t n = static_cast<size_t>(std::max(count, 0)) + 1;
  if (v.size() < n) v.resize(n);
}

float f32(double x) { return static_cast<float>(x); }

// ---- member routines -------------------------------------------------------

// cos and sin of a direction in degrees: the nearest whole quarter turn
// taken exactly, so 0, 90, 180 and 270 give exactly 0 and ±1.
void direction(double degrees, double& c, double& s) {
  const double turn = std::remainder(degrees, 360.0);
  const double quarters = std::nearbyint(turn / 90.0);
  const double rest = (turn - 90.0 * quarters) * std::numbers::pi / 180.0;
  const double cr = std::cos(rest), sr = std::sin(rest);
  const int q = std::isfinite(quarters) ? static_cast<int>(quarters) : 0;  // -2..2
  switch ((q + 4) % 4) {
    case 0: c = cr, s = sr; break;
    case 1: c = -sr, s = cr; break;
    case 2: c = -cr, s = -sr; break;
    default: c = sr, s = -cr; break;
  }
}

void ROTATION_MATRIX(int m, Mat6& t) {
  const double c = dir_cos[m], s = dir_sin[m];
  for (auto& row : t) row.fill(0.0);
  for (int o = 0; o < 6; o += 3) {
    t[o][o] = c;
    t[o][o + 1] = s;
    t[o + 1][o] = -s;
    t[o + 1][o + 1] = c;
    t[o + 2][o + 2] = 1.0;
  }
}

void TRANSPOSE_6X6(const Mat6& t, Mat6& tt) {
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) tt[i][j] = t[j][i];
}

void LOCAL_STIFFNESS(int16_t flag, int m, float e_mod, const std::vector<float>& a_tab,
                     const std::vector<float>& i_tab, const std::vector<float>& ei_tab,
                     const std::vector<float>& ea_tab, const std::vector<float>& l_tab, Mat6& k) {
  double len = l_tab[m];
  double ea = flag == 1 ? static_cast<double>(ea_tab[m]) : static_cast<double>(a_tab[m]) * e_mod;
  double ei = flag == 1 ? static_cast<double>(ei_tab[m]) : static_cast<double>(i_tab[m]) * e_mod;
  const double a = ea / len;
  const double b = 12.0 * ei / std::pow(len, 3.0);
  const double d = 6.0 * ei / std::pow(len, 2.0);
  const double e = 4.0 * ei / len;
  const double f = 2.0 * ei / len;
  for (auto& row : k) row.fill(0.0);
  // Diagonal and lower triangle, then mirrored.
  k[0][0] = a;
  k[1][1] = b;
  k[2][1] = d;
  k[2][2] = e;
  k[3][0] = -a;
  k[3][3] = a;
  k[4][1] = -b;
  k[4][2] = -d;
  k[4][4] = b;
  k[5][1] = d;
  k[5][2] = f;
  k[5][4] = -d;
  k[5][5] = e;
  for (int i = 0; i < 6; ++i)
    for (int j = i + 1; j < 6; ++j) k[i][j] = k[j][i];
}

// c = a·b, each element summed in ascending order.
void multiply_6x6(const Mat6& a, const Mat6& b, Mat6& c) {
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 6; ++k) sum += a[i][k] * b[k][j];
      c[i][j] = sum;
    }
}

void ELEMENT_STIFFNESS(int16_t flag, int m, float e_mod, const std::vector<float>& a_tab,
                       const std::vector<float>& i_tab, const std::vector<float>& ei_tab,
                       const std::vector<float>& ea_tab, const std::vector<float>& l_tab, Mat6& k_global) {
  ROTATION_MATRIX(m, t_work);
  TRANSPOSE_6X6(t_work, tt_work);
  LOCAL_STIFFNESS(flag, m, e_mod, a_tab, i_tab, ei_tab, ea_tab, l_tab, k_work);
  multiply_6x6(k_work, t_work, w_work);
  multiply_6x6(tt_work, w_work, k_global);
}

// Equivalent end loads (member axes) of the four kinds of span load.

void FIXED_END_UNIFORM(float q, float c, float l, Vec6& f) {
  double Q = q, C = c, L = l;
  double c2 = std::pow(C, 2.0), c3 = std::pow(C, 3.0);
  double l2 = std::pow(L, 2.0), l3 = std::pow(L, 3.0);
  f[0] = 0.0;
  f[1] = Q * C * (2.0 - 2.0 * c2 / l2 + c3 / l3) / 2.0;
  f[2] = Q * c2 * (6.0 - 8.0 * C / L + 3.0 * c2 / l2) / 12.0;
  f[3] = 0.0;
  f[4] = Q * c3 * (1.0 - C / (2.0 * L)) / l2;
  f[5] = -Q * c3 * (4.0 - 3.0 * C / L) / (12.0 * L);
}

void FIXED_END_POINT(float p, float a, float b, float l, Vec6& f) {
  double P = p, A = a, B = b, L = l;
  double a2 = std::pow(A, 2.0), b2 = std::pow(B, 2.0);
  double l2 = std::pow(L, 2.0), l3 = std::pow(L, 3.0);
  f[0] = 0.0;
  f[1] = P * b2 * (L + 2.0 * A) / l3;
  f[2] = P * A * b2 / l2;
  f[3] = 0.0;
  f[4] = P * a2 * (L + 2.0 * B) / l3;
  f[5] = -P * a2 * B / l2;
}

void FIXED_END_AXIAL(float p, float a, float b, float l, Vec6& f) {
  f.fill(0.0);
  f[0] = static_cast<double>(p) * b / l;
  f[3] = static_cast<double>(p) * a / l;
}

void FIXED_END_TRIANGULAR(float q, float l, Vec6& f) {
  double Q = q, L = l;
  f[0] = 0.0;
  f[1] = 7.0 * Q * L / 20.0;
  f[2] = Q * std::pow(L, 2.0) / 20.0;
  f[3] = 0.0;
  f[4] = 3.0 * Q * L / 20.0;
  f[5] = -Q * std::pow(L, 2.0) / 30.0;
}

void add_end_load(int m) {
  for (int i = 0; i < 6; ++i)
    end_load[m][i] += fe_one[i];
}

// ---- input checks ----------------------------------------------------------

void need_node(long n) {
  if (n < 1 || n > nn) solver::stop();
}

// ---- assembly ----------------------------------------------------------------

// Adds the upper half of a member's global stiffness into the band.
void assemble_member(int m, const Mat6& km) {
  const int ends[2] = {node1[m], node2[m]};
  for (int i = 0; i < 2; ++i)
    for (int d = 0; d < 3; ++d) {
      int r = 3 * (ends[i] - 1) + d + 1, p = 3 * i + d;
      for (int j = 0; j < 2; ++j)
        for (int h = 0; h < 3; ++h) {
          int c = 3 * (ends[j] - 1) + h + 1, q = 3 * j + h;
          if (c >= r) K(r, c - r + 1) += km[p][q];
        }
    }
}

// ---- main routine ----------------------------------------------------------

void kr403_main() {
  using solver::read_values;
  using solver::write;

  // A call that fails leaves nothing of an earlier call behind.
  solver::discard(kReportName);
  solver::discard(kResultsName);
  nb = 0;
  solver::open(FrameInput, "KR403.DAT", solver::Dir::Read);
  solver::open(FrameReport, kReportName, solver::Dir::Write);
  solver::open(FrameResults, kResultsName, solver::Dir::Write);

  read_values(FrameInput, section_type, rigidity_flag);
  read_values(FrameInput, ne, nn, nload, nfix);
  write(FrameReport,
        "(/,/,5X,'TOTAL NUMBER OF ELEMENTS=',I5,24X,'NODES=',I5,/,24X,'LOADS=',I5,/,21X,"
        "'FIXITIES=',I5)",
        {ne, nn, nload, nfix});
  // A frame without members or nodes, or one beyond the capacities, is
  // refused before anything is sized from its counts.
  if (ne <= 0 || nn <= 0 || ne > kMostMembers || nn > kMostNodes) solver::stop();

  // Tables sized from the counts.
  ndof = 3 * nn;
  nodal_load.assign(static_cast<size_t>(std::max<int>(nn, 0)) + 1, Vec3{});
  restraint.assign(static_cast<size_t>(std::max<int>(nn, 0)) + 1, Flags3{});
  load_vec.assign(static_cast<size_t>(std::max(ndof, 0)) + 1, 0.0);
  disp.assign(static_cast<size_t>(std::max(ndof, 0)) + 1, 0.0);
  fit(node1, ne);
  fit(node2, ne);
  fit(theta, ne);
  fit(dir_cos, ne);
  fit(dir_sin, ne);
  fit(length, ne);
  fit(load_count, ne);
  fit(nodal_equiv, ne);
  fit(sec_b, ne);
  fit(sec_h, ne);
  fit(sec_d, ne);
  fit(area, ne);
  fit(inertia, ne);
  fit(rigid_ei, ne);
  fit(rigid_ea, ne);
  fit(end_force, ne);
  end_load.assign(static_cast<size_t>(std::max<int>(ne, 0)) + 1, Vec6{});
  write(FrameReport,
        "(/,/,/,5X,'ELEMENT DEFINITIONS:',/,/,14X,'ELEMENT',2X,'NODE1',3X,'NODE2')");

  for (int m = 1; m <= ne; ++m) {
    read_values(FrameInput, node1[m], node2[m]);
    write(FrameReport, "(13X,I5,2(3X,I5))", {m, node1[m], node2[m]});
    need_node(node1[m]);
    need_node(node2[m]);
    if (node1[m] == node2[m]) solver::stop();
    nb = std::max(nb, std::abs(node1[m] - node2[m]));
  }
  nb = (nb + 1) * 3;
  band.assign(static_cast<size_t>(std::max(ndof, 0)) * nb, 0.0);

  write(FrameReport,
        "(/,/,/,5X,'DIRECTION ANGLE AND LENGTH OF ELEMENT:',/,/,5X,'NODE',8X,'THIDA',7X,"
        "'     L  ',/)");
  for (int m = 1; m <= ne; ++m) {
    read_values(FrameInput, angle_deg, length[m]);
    theta[m] = static_cast<double>(angle_deg) * std::numbers::pi / 180.0;
    direction(angle_deg, dir_cos[m], dir_sin[m]);
    write(FrameReport, "(5X,I3,2X,F10.3,'(RAD)',2X,E10.3,'(M)')", {m, theta[m], length[m]});
  }

  for (int r = 1; r <= nload; ++r) {
    read_values(FrameInput, load_node, load_fx, load_fy, load_m);
    need_node(load_node);
    nodal_load[load_node] = {load_fx, load_fy, load_m};
  }
  for (int r = 1; r <= nfix; ++r) {
    read_values(FrameInput, load_node, flag_x, flag_y, flag_r);
    need_node(load_node);
    restraint[load_node] = {flag_x, flag_y, flag_r};
  }

  write(FrameReport,
        "(/,/,/,5X,'APPLIED LOADS AND FIXITIES:',/,/,5X,'NODE',10X,'APPLIED LOADS',10X,"
        "'FIXITIES',/)");
  for (int n = 1; n <= nn; ++n) {
    const Vec3& p = nodal_load[n];
    const Flags3& r = restraint[n];
    write(FrameReport, "(5X,I3,2X,3E10.3,2X,3I2)", {n, p[0], p[1], p[2], r[0], r[1], r[2]});
  }

  for (int m = 1; m <= ne; ++m) {
    read_values(FrameInput, count1, count2, count3, count4);
    load_count[m] = {count1, count2, count3, count4};
    for (int k = 1; k <= load_count[m][Uniform - 1]; ++k) {
      read_values(FrameInput, q_load, c_len);
      FIXED_END_UNIFORM(q_load, c_len, length[m], fe_one);
      add_end_load(m);
    }
    for (int k = 1; k <= load_count[m][Point - 1]; ++k) {
      read_values(FrameInput, p_load, a_len, b_len);
      FIXED_END_POINT(p_load, a_len, b_len, length[m], fe_one);
      add_end_load(m);
    }
    for (int k = 1; k <= load_count[m][Axial - 1]; ++k) {
      read_values(FrameInput, p_load, a_len, b_len);
      FIXED_END_AXIAL(p_load, a_len, b_len, length[m], fe_one);
      add_end_load(m);
    }
    for (int k = 1; k <= load_count[m][Triangular - 1]; ++k) {
      read_values(FrameInput, q_load);
      FIXED_END_TRIANGULAR(q_load, length[m], fe_one);
      add_end_load(m);
    }
    ROTATION_MATRIX(m, t_rot);
    TRANSPOSE_6X6(t_rot, tt_rot);
    for (int i = 0; i < 6; ++i) {
      double sum = 0.0;
      for (int k = 0; k < 6; ++k) sum += tt_rot[i][k] * end_load[m][k];
      nodal_equiv[m][i] = sum;
    }
  }

  write(FrameReport,
        "(/,/,/,5X,'EQUIVALENT LOADS ON JOINT:',/,/,5X,'ELEMENT',10X,'EQUIVALENT LOADS',/)");
  for (int m = 1; m <= ne; ++m) {
    const Vec6& q = nodal_equiv[m];
    write(FrameReport, "(6X,I3,3(3X,E10.3),/,9X,3(3X,E10.3))", {m, q[0], q[1], q[2], q[3], q[4], q[5]});
  }

  if (rigidity_flag != 1) {
    read_values(FrameInput, modulus_e);
    write(FrameReport,
          "(/,/,/,5X,'MATERIAL PROPERTIES:',/,/,5X,'YOUNGS MODULUS FOR MATERIALS=',E10.3)",
          {modulus_e});
    write(FrameReport,
          "(/,/,/,5X,'GEOMETRIC PROPERTIES:',/,/,5X,'ELEMENT',3X,' A(m*m) ',5X,' Iz(m**4) ',/,/)");
    if (section_type == Rectangle) {
      for (int m = 1; m <= ne; ++m) {
        read_values(FrameInput, sec_b[m], sec_h[m]);
        double b = sec_b[m], h = sec_h[m];
        area[m] = f32(h * b);
        inertia[m] = f32(std::pow(h, 3.0) * b / 12.0);
        write(FrameReport, "(5X,I4,4X,E10.3,4X,E10.3)", {m, area[m], inertia[m]});
      }
    } else if (section_type == SolidCircle) {
      for (int m = 1; m <= ne; ++m) {
        read_values(FrameInput, sec_d[m]);
        double d = sec_d[m];
        area[m] = f32(std::pow(d, 2.0) * kPi / 4.0);
        inertia[m] = f32(std::pow(d, 4.0) * kPi / 64.0);
        write(FrameReport, "(5X,I4,4X,E10.3,4X,E10.3)", {m, area[m], inertia[m]});
      }
    } else {
      solver::stop();
    }
  } else {
    write(FrameReport,
          "(/,/,/,5X,'VALUES OF EI & EA',/,/,5X,'ELEMENT',3X,'EI(MN.M**2)',5X,'EA(MN)',/,/)");
    for (int m = 1; m <= ne; ++m) {
      read_values(FrameInput, rigid_ei[m], rigid_ea[m]);
      write(FrameReport, "(/,/,/,5X,I4,4X,E10.3,4X,E10.3)", {m, rigid_ei[m], rigid_ea[m]});
    }
  }
  write(FrameReport, "(/,/,/,5X,'DATA COMPLETE',/)");

  // Assembly of the upper band.
  static Mat6 k_member;
  for (int m = 1; m <= ne; ++m) {
    ELEMENT_STIFFNESS(rigidity_flag, m, modulus_e, area, inertia, rigid_ei, rigid_ea, length, k_member);
    assemble_member(m, k_member);
  }
  double scale = 0.0;  // the largest diagonal term the members give
  for (int i = 1; i <= ndof; ++i) scale = std::max(scale, std::fabs(K(i, 1)));

  // Load vector: nodal loads, then the members' equivalent loads.
  for (int n = 1; n <= nn; ++n)
    for (int d = 0; d < 3; ++d) load_vec[3 * (n - 1) + d + 1] += nodal_load[n][d];
  for (int m = 1; m <= ne; ++m) {
    const int ends[2] = {node1[m], node2[m]};
    for (int j = 0; j < 2; ++j)
      for (int d = 0; d < 3; ++d) load_vec[3 * ends[j] - 2 + d] += nodal_equiv[m][3 * j + d];
  }

  // Supports by penalty.
  for (int n = 1; n <= nn; ++n)
    for (int d = 0; d < 3; ++d)
      if (restraint[n][d] != 0) {
        int dof = 3 * (n - 1) + d + 1;
        K(dof, 1) += kPenalty;
        load_vec[dof] = 0.0;
      }

  // Forward elimination over the band. The frame is a mechanism (too few
  // supports, a node that no member reaches) when a pivot is down to
  // rounding noise against the largest stiffness term: it is refused.
  for (int i = 1; i <= ndof; ++i) {
    if (!(std::fabs(K(i, 1)) > kPivotRatio * scale)) solver::stop();
    int last = std::min(i + nb - 1, ndof);
    for (int j = i + 1; j <= last; ++j) {
      // A zero factor changes nothing: a badly numbered frame has a wide
      // band of mostly zeros.
      if (K(i, j - i + 1) == 0.0) continue;
      factor = K(i, j - i + 1) / K(i, 1);
      for (int k = 1; k <= nb - (j - i); ++k) K(j, k) -= factor * K(i, j - i + k);
      load_vec[j] -= factor * load_vec[i];
    }
  }

  // Back substitution.
  for (int l = ndof; l >= 1; --l) {
    pivot_saved = K(l, 1);
    K(l, 1) = 0.0;
    for (int k = 1; k <= nb && l + k - 1 <= ndof; ++k) load_vec[l] -= K(l, k) * disp[l + k - 1];
    disp[l] = load_vec[l] / pivot_saved;
  }

  write(FrameReport,
        "(/,15X,':::::::::::::::::::::',/,15X,': COMPUTING RESULTS :',/,15X,"
        "':::::::::::::::::::::',/)");
  write(FrameReport,
        "(/,5X,'NODAL DISPLACEMENTS',/,7X,'NODE',6X,'X-COMP',7X,'Y-COMP',6X,'XY-COMP',/)");
  for (int n = 1; n <= nn; ++n) {
    const double ux = disp[3 * n - 2], uy = disp[3 * n - 1], rz = disp[3 * n];
    write(FrameReport, "(5X,I5,3X,E10.3,3X,E10.3,3X,E10.3)", {n, ux, uy, rz});
    write(FrameResults, "(10X,E10.3,3X,E10.3,3X,E10.3)", {ux, uy, rz});
  }

  write(FrameReport, "(/,5X,'NODAL FORCES',/)");
  write(FrameReport, "(/,7X,'ELEMENT',4X,'X-COMP',7X,'Y-COMP',6X,'XY-COMP',/)");
  for (int m = 1; m <= ne; ++m) {
    for (int d = 0; d < 3; ++d) {
      end_disp[d] = disp[3 * node1[m] - 2 + d];
      end_disp[3 + d] = disp[3 * node2[m] - 2 + d];
    }
    LOCAL_STIFFNESS(rigidity_flag, m, modulus_e, area, inertia, rigid_ei, rigid_ea, length, k_loc);
    ROTATION_MATRIX(m, t_rot);
    Vec6& s = end_force[m];
    for (int i = 0; i < 6; ++i) {
      double sum = 0.0;
      for (int r = 0; r < 6; ++r)
        for (int o = 0; o < 6; ++o) sum += k_loc[i][r] * t_rot[r][o] * end_disp[o];
      s[i] = sum - end_load[m][i];
    }
    write(FrameReport, "(9X,I2,3(3X,E10.3),/,11X,3(3X,E10.3))", {m, s[0], s[1], s[2], s[3], s[4], s[5]});
    write(FrameResults, "(10X,3(E10.3,3X),/,10X,3(E10.3,3X))", {s[0], s[1], s[2], s[3], s[4], s[5]});
  }

  write(FrameReport, "(/,/)");
  solver::close(FrameInput);
  solver::close(FrameReport);
  solver::close(FrameResults);
}

}  // namespace

namespace kr403 {

int solve_files() { return solver::run_call([] { kr403_main(); }); }

int band_columns() { return nb; }

}  // namespace kr403
