// The multigrid velocity stage on one block: implicit diffusion along a line against a direct
// solve and the analytic discrete solution, identity rows, the velocity update, both solver
// modes, an iteration limit that is too low, the report line, and the stops.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "codes/code_word.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "linear/amg_hypre.hpp"
#include "linear/amg_params.hpp"
#include "systems/tests/flow_fixture.hpp"
#include "state/control_table.hpp"
#include "testing/pool_tolerance.hpp"

using namespace solver;
namespace fx = solver::testing;
using fx::AxisFaces;
using fx::pool_tolerance;
using fx::solve_tolerance;

namespace {

PoolView F(DoubleArray a) { return Field(a, 1); }
FieldView<std::int32_t> I(IntArray a) { return IntField(a, 1); }

amg::AmgParamSet& velocity_set(bool as_precond = false) {
  amg::reset_amg_params();
  amg::AmgParamSet& p = amg::amg_params().set[3];
  p.use = true;
  p.as_precond = as_precond;
  p.tol = 1e-12;
  p.max_iters = 200;
  return p;
}

// A line of cells along x whose y and z faces are symmetry planes: the u system couples only
// along x (no transverse terms with v = w = 0).
void make_line(const std::vector<double>& xfaces, const fx::FlowFieldValues& values) {
  fx::make_flow_blocks({AxisFaces{xfaces, {0.0, 1.0}, {0.0, 1.0}}}, values);
  const int ni = static_cast<int>(xfaces.size()) - 1;
  for (int i = 0; i <= ni + 1; ++i)
    for (int s = 0; s <= 1; ++s) {
      I(IntArray::idFaceY)(i, s, 1) = Make_Code(kFaceSymm, 1);
      I(IntArray::idFaceZ)(i, 1, s) = Make_Code(kFaceSymm, 1);
    }
}

// Thomas algorithm for -lo x(f-1) + d x(f) - hi x(f+1) = b.
std::vector<double> solve_tridiagonal(std::vector<double> lo, std::vector<double> d, std::vector<double> hi,
                                      std::vector<double> b) {
  const std::size_t n = d.size();
  for (std::size_t f = 1; f < n; ++f) {
    const double m = -lo[f] / d[f - 1];
    d[f] -= m * -hi[f - 1];
    b[f] -= m * b[f - 1];
  }
  std::vector<double> x(n);
  x[n - 1] = b[n - 1] / d[n - 1];
  for (std::size_t f = n - 1; f-- > 0;) x[f] = (b[f] + hi[f] * x[f + 1]) / d[f];
  return x;
}

std::vector<double> stretched(int n, double h, double ratio) {
  std::vector<double> f{0.0};
  for (int i = 0; i < n; ++i, h *= ratio) f.push_back(f.back() + h);
  return f;
}

// Smooth velocities and increments over the whole block.
void fill_smooth_fields() {
  const GridBlock& g = grid();
  for (int k = 0; k <= g.Nk[1] + 1; ++k)
    for (int j = 0; j <= g.Nj[1] + 1; ++j)
      for (int i = 0; i <= g.Ni[1] + 1; ++i) {
        F(DoubleArray::u)(i, j, k) = 0.3 + 0.1 * std::sin(i + 0.5 * j);
        F(DoubleArray::v)(i, j, k) = -0.2 + 0.05 * k;
        F(DoubleArray::w)(i, j, k) = 0.1 * std::cos(j + k);
        F(DoubleArray::delta_u)(i, j, k) = std::sin(1.3 * i + 0.7 * j + 0.2 * k);
        F(DoubleArray::delta_v)(i, j, k) = std::cos(0.4 * i - 0.9 * j + k);
        F(DoubleArray::delta_w)(i, j, k) = 0.5 - 0.1 * i * j + 0.05 * k;
      }
}

void make_box() {
  fx::make_flow_blocks(
      {AxisFaces{stretched(5, 0.1, 1.2), stretched(4, 0.2, 0.9), stretched(4, 0.15, 1.1)}});
  fill_smooth_fields();
}

std::vector<double> copy_of(DoubleArray a) {
  const PoolView f = F(a);
  return {f.data(), f.data() + f.size()};
}

std::string run_stage() {
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  Amg_SolveFlow(Flow_StageArrays(1));
  return out.str();
}

}  // namespace

// Implicit diffusion of the normal component: the viscous normal stress 2 mu du/dx gives, on a
// face's control volume of width dxc(f), the couplings tau / dxc(f) * 2 nu / dx(f) and
// tau / dxc(f) * 2 nu / dx(f + 1) with the neighbouring faces; the boundary faces keep their
// predicted increments. The stage must reproduce the direct solve of that tridiagonal system.
TEST(AmgFlow, LineDiffusionMatchesDirectSolve) {
  const fx::FlowFieldValues values{2.0, 0.2, 0.05, 0.3};
  const std::vector<double> xf = stretched(9, 0.05, 1.25);
  make_line(xf, values);
  velocity_set();
  const int ni = 9;
  const BlockMetrics& m = grid().metrics[1];
  std::vector<double> lo(ni + 1, 0.0), d(ni + 1, 1.0), hi(ni + 1, 0.0), b(ni + 1);
  const double two_nu = 2.0 * values.mu / values.rho;
  for (int f = 0; f <= ni; ++f) {
    b[static_cast<std::size_t>(f)] = F(DoubleArray::delta_u)(f, 1, 1) = std::sin(0.7 * f) + 0.2 * f;
    if (f == 0 || f == ni) continue;
    const double face_width = 0.5 * (m.dx[f] + m.dx[f + 1]);
    lo[static_cast<std::size_t>(f)] = values.tau / face_width * two_nu / m.dx[f];
    hi[static_cast<std::size_t>(f)] = values.tau / face_width * two_nu / m.dx[f + 1];
    d[static_cast<std::size_t>(f)] = 1.0 + lo[static_cast<std::size_t>(f)] + hi[static_cast<std::size_t>(f)];
  }
  for (int i = 1; i <= ni; ++i) F(DoubleArray::delta_v)(i, 0, 1) = F(DoubleArray::delta_w)(i, 1, 1) = 0.1 * i;
  const std::vector<double> expected = solve_tridiagonal(lo, d, hi, b);
  run_stage();
  for (int f = 0; f <= ni; ++f)
    EXPECT_NEAR(F(DoubleArray::delta_u)(f, 1, 1), expected[static_cast<std::size_t>(f)], solve_tolerance(2.0, 1e-9));
  // A single cell across y and z: every v and w face is a boundary face with an identity row.
  for (int i = 1; i <= ni; ++i) {
    EXPECT_NEAR(F(DoubleArray::delta_v)(i, 0, 1), 0.1 * i, pool_tolerance(0.1 * i, 1e-12));
    EXPECT_NEAR(F(DoubleArray::delta_w)(i, 1, 1), 0.1 * i, pool_tolerance(0.1 * i, 1e-12));
  }
}

// Uniform faces with k = tau 2 nu / h^2 = 1: with x(0) = 1, x(N) = 0 and no source the
// discrete solution is sinh(lambda (N - f)) / sinh(lambda N), cosh(lambda) = 1 + 1 / (2k); a
// uniform increment is left unchanged, as diffusion of a constant vanishes.
TEST(AmgFlow, LineDiffusionMatchesAnalyticDiscreteSolution) {
  const int n = 10;
  const fx::FlowFieldValues values{2.0, 0.2, 0.05, 0.05};  // nu = 0.1, h = 0.1: k = 1
  for (const bool uniform : {false, true}) {
    SCOPED_TRACE(uniform ? "uniform increment" : "decay from one end");
    make_line(fx::even_faces(n, 0.1), values);
    velocity_set();
    for (int f = 0; f <= n; ++f) F(DoubleArray::delta_u)(f, 1, 1) = uniform ? 1.0 : (f == 0 ? 1.0 : 0.0);
    run_stage();
    const double lambda = std::acosh(1.5);
    for (int f = 0; f <= n; ++f) {
      const double exact = uniform ? 1.0 : std::sinh(lambda * (n - f)) / std::sinh(lambda * n);
      EXPECT_NEAR(F(DoubleArray::delta_u)(f, 1, 1), exact, solve_tolerance(1.0, 1e-9)) << f;
    }
  }
}

// Against the continuous problem delta - tau d/dx (2 nu d delta/dx) = sin(pi x) on [0, 1] with
// delta = 0 at both ends, whose solution is sin(pi x) / (1 + 2 nu tau pi^2): the error of the
// stage falls with the square of the face spacing.
TEST(AmgFlow, LineDiffusionConvergesAtSecondOrder) {
  const fx::FlowFieldValues values{1.0, 0.05, 0.05, 0.2};  // 2 nu tau = 0.02
  const double pi = std::acos(-1.0), gain = 1.0 / (1.0 + 0.02 * pi * pi);
  std::vector<double> errors;
  for (const int n : {8, 16, 32}) {
    make_line(fx::even_faces(n, 1.0 / n), values);
    velocity_set();
    for (int f = 0; f <= n; ++f) F(DoubleArray::delta_u)(f, 1, 1) = std::sin(pi * f / n);
    F(DoubleArray::delta_u)(n, 1, 1) = 0.0;
    run_stage();
    double error = 0.0;
    for (int f = 0; f <= n; ++f)
      error = std::max(error, std::fabs(F(DoubleArray::delta_u)(f, 1, 1) - gain * std::sin(pi * f / n)));
    errors.push_back(error);
  }
  for (std::size_t r = 1; r < errors.size(); ++r) {
    const double order = std::log2(errors[r - 1] / errors[r]);
    EXPECT_GT(order, 1.9) << r;
    EXPECT_LT(order, 2.1) << r;
  }
}

// Identity rows (a WALL face, and a solid cell's faces) keep the predicted increment; every
// face of each component ends with velocity = old velocity + solved increment, faces outside
// the component's ranges keep theirs; both modes give the same increments.
TEST(AmgFlow, IdentityRowsVelocityUpdateAndBothModes) {
  std::vector<double> first_mode;
  for (const bool as_precond : {false, true}) {
    SCOPED_TRACE(as_precond ? "FlexGMRES with BoomerAMG" : "BoomerAMG alone");
    make_box();
    I(IntArray::idFaceX)(2, 2, 2) = Make_Code(kFaceWall, 1);
    I(IntArray::idCell)(3, 3, 3) = Make_Code(kCellSolid, 1);
    velocity_set(as_precond);
    const std::vector<double> u0 = copy_of(DoubleArray::u), v0 = copy_of(DoubleArray::v);
    const std::vector<double> b = copy_of(DoubleArray::delta_u);
    const std::string out = run_stage();
    const PoolView u = F(DoubleArray::u), du = F(DoubleArray::delta_u);
    EXPECT_NEAR(du(2, 2, 2), b[static_cast<std::size_t>(u.index(2, 2, 2))], 1e-9);
    EXPECT_NEAR(du(3, 3, 3), b[static_cast<std::size_t>(u.index(3, 3, 3))], 1e-9);  // low face of solid's neighbour
    EXPECT_GT(std::fabs(du(1, 2, 2) - b[static_cast<std::size_t>(u.index(1, 2, 2))]), 1e-3);  // a coupled face moved
    for (int k = 1; k <= 4; ++k)
      for (int j = 1; j <= 4; ++j)
        for (int i = 0; i <= 5; ++i)
          EXPECT_NEAR(u(i, j, k), u0[static_cast<std::size_t>(u.index(i, j, k))] + du(i, j, k),
                      pool_tolerance(std::fabs(u0[static_cast<std::size_t>(u.index(i, j, k))]) + std::fabs(du(i, j, k)), 1e-14));
    EXPECT_EQ(u(2, 0, 2), u0[static_cast<std::size_t>(u.index(2, 0, 2))]);  // ghost row of u: no face of u
    EXPECT_EQ(F(DoubleArray::v)(0, 2, 2), v0[static_cast<std::size_t>(u.index(0, 2, 2))]);
    EXPECT_EQ(out.find("Hypre Error"), std::string::npos);
    for (bool c : flow_stage_report().converged) EXPECT_TRUE(c);
    const std::vector<double> now = copy_of(DoubleArray::delta_u);
    if (first_mode.empty()) {
      first_mode = now;
    } else {
      // The two modes' increments may fall on either side of a rounding to the pool's width.
      for (std::size_t n = 0; n < now.size(); ++n) EXPECT_NEAR(now[n], first_mode[n], pool_tolerance(first_mode[n], 1e-9, 2.0));
    }
  }
}

// A face whose cell holds a staggered cut record of the component that is not the only record
// of its kind there keeps the identity row; a single record leaves the row alone.
TEST(AmgFlow, CutControlVolumeRule) {
  for (const bool single : {false, true}) {
    SCOPED_TRACE(single ? "single record" : "duplicated record");
    make_box();
    velocity_set();
    solver::HybridCells& h = hybrid_cells();
    h.records.resize(1);
    h.records[0].kind = 2;
    h.records[0].i = h.records[0].j = h.records[0].k = 2;
    h.NHybridCells = 1;
    MarkingData& md = marking();
    md.HybridChain.assign(static_cast<std::size_t>(F(DoubleArray::u).size()), 0);
    md.HybridChain[static_cast<std::size_t>(F(DoubleArray::u).index(2, 2, 2))] = Make_Code(2, 1);
    md.HybridSingle.assign(1, single ? 1 : 0);
    const double b = F(DoubleArray::delta_u)(2, 2, 2);
    run_stage();
    const double moved = std::fabs(F(DoubleArray::delta_u)(2, 2, 2) - b);
    if (single) {
      EXPECT_GT(moved, 1e-3);
    } else {
      EXPECT_LT(moved, 1e-9);
    }
  }
}

// With one cell along z the w increments are only divided by the boundary diagonals: an OPEN
// face with inflow 0.5 has 1 + 2 Hn |J| = 1.1 (Hn = 0.1 / 1), a plain boundary face 1.
TEST(AmgFlow, SingleLayerWIsDividedByBoundaryDiagonals) {
  fx::make_flow_blocks(
      {AxisFaces{fx::even_faces(3, 0.5), fx::even_faces(3, 0.25), fx::even_faces(1, 1.0)}});
  velocity_set();
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) {
      I(IntArray::idFaceZ)(i, j, 0) = Make_Code(kFaceOpen, 1);
      F(DoubleArray::w)(i, j, 0) = 0.5;
      F(DoubleArray::delta_w)(i, j, 0) = 1.1 * (i + j);
      F(DoubleArray::delta_w)(i, j, 1) = 0.3 * i;
    }
  run_stage();
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) {
      // The increments, inflow and diagonal each pass through a rounding to the pool's width.
      EXPECT_NEAR(F(DoubleArray::delta_w)(i, j, 0), i + j, pool_tolerance(i + j, 1e-10, 3.0));
      EXPECT_NEAR(F(DoubleArray::delta_w)(i, j, 1), 0.3 * i, pool_tolerance(0.3 * i, 1e-10, 3.0));
    }
}

// One iteration cannot reach 1e-14: the norms stay above the tolerance, the solves count as
// not converged and the report says so, but no error line is printed and the run goes on.
TEST(AmgFlow, IterationLimitIsReportedAsNotConverged) {
  make_box();
  amg::AmgParamSet& p = velocity_set();
  p.max_iters = 1;
  p.tol = 1e-14;
  const amg::AmgStats before = amg::amg_stats();
  const std::string out = run_stage();
  EXPECT_EQ(out.find("Hypre Error"), std::string::npos);
  EXPECT_EQ(amg::amg_stats().solves - before.solves, 3);
  EXPECT_EQ(amg::amg_stats().not_converged - before.not_converged, 3);
  for (int d = 0; d < 3; ++d) {
    EXPECT_GT(flow_stage_report().residual[static_cast<std::size_t>(d)], p.tol);
    EXPECT_FALSE(flow_stage_report().converged[static_cast<std::size_t>(d)]);
  }
  EXPECT_NE(out.find(",  not converged: u v w"), std::string::npos) << out;
}

TEST(AmgFlow, ReportLineLayout) {
  struct Case {
    FlowStageReport report;
    const char* line;
  };
  const Case cases[] = {
      {{{3, 12, 7}, {0.000451, 1.2e-7, 0.0}, {true, true, true}}, "  u:  3  4.51E-04,  v: 12  1.20E-07,  w:  7  0.00E+00"},
      {{{100, 1, 0}, {2.5, 1.0, 0.0}, {false, true, false}},
       "  u:100  2.50E+00,  v:  1  1.00E+00,  w:  0  0.00E+00,  not converged: u w"},
  };
  for (const Case& c : cases) EXPECT_EQ(Flow_ReportLine(c.report), c.line);
}

// The stage's last console line is its report with the counts and norms of this stage.
TEST(AmgFlow, StageEndsWithItsReportLine) {
  make_box();
  velocity_set();
  task().CheckMethod = 1;
  const std::string out = run_stage();
  const std::string expected = Flow_ReportLine(flow_stage_report()) + "\n";
  ASSERT_GE(out.size(), expected.size());
  EXPECT_EQ(out.substr(out.size() - expected.size()), expected);
  EXPECT_EQ(out.rfind("  u:", std::string::npos), out.size() - expected.size());
  for (int n : flow_stage_report().iterations) EXPECT_GT(n, 0);
}

// The solved increments are the stage's residuals: recorded (column 2 of u, v, w) under the
// maximum norm, not under the region mean; the velocities are updated either way.
TEST(AmgFlow, ResidualMaximaUnderTheMaximumNormOnly) {
  for (const int method : {0, 1}) {
    SCOPED_TRACE(method);
    make_box();
    velocity_set();
    AllocateControl();
    task().CheckMethod = method;
    task().V_scale = 1.0;
    task().ThreeDim = true;
    const std::vector<double> u0 = copy_of(DoubleArray::u);
    run_stage();
    const PoolView du = F(DoubleArray::delta_u);
    double largest = 0.0;
    for (double x : copy_of(DoubleArray::delta_u)) largest = std::max(largest, std::fabs(x));
    const BlockMetrics& m = grid().metrics[1];
    const double L = std::hypot(m.x[5] - m.x[0], m.y[4] - m.y[0], m.z[4] - m.z[0]);
    EXPECT_NEAR(control().MaxRHS(2, 2, 1), method == 0 ? largest * L : 0.0, 1e-12);
    EXPECT_EQ(control().MaxRHS(2, 1, 1), 0.0);
    EXPECT_EQ(method == 0, control().MaxRHS(3, 2, 1) > 0.0);
    EXPECT_EQ(method == 0, control().MaxRHS(4, 2, 1) > 0.0);
    EXPECT_NE(F(DoubleArray::u)(2, 2, 2), u0[static_cast<std::size_t>(du.index(2, 2, 2))]);
  }
}

// Nothing predicted and nothing moving: both modes return zero increments as converged.
TEST(AmgFlow, ZeroIncrementsStayZero) {
  for (const bool as_precond : {false, true}) {
    SCOPED_TRACE(as_precond);
    fx::make_flow_blocks(
        {AxisFaces{fx::even_faces(3, 0.5), fx::even_faces(3, 0.25), fx::even_faces(2, 1.0)}});
    velocity_set(as_precond);
    const std::string out = run_stage();
    for (double x : copy_of(DoubleArray::delta_u)) EXPECT_EQ(x, 0.0);
    for (bool c : flow_stage_report().converged) EXPECT_TRUE(c);
    EXPECT_EQ(out.find("Hypre Error"), std::string::npos);
  }
}

TEST(AmgFlow, RowNumbering) {
  fx::make_flow_blocks(
      {AxisFaces{fx::even_faces(3, 1.0), fx::even_faces(4, 1.0), fx::even_faces(2, 1.0)}});
  struct Case {
    int component, i, j, k, row;
  };
  const Case cases[] = {
      {0, 0, 1, 1, 1}, {0, 3, 1, 1, 4}, {0, 0, 2, 1, 5}, {0, 3, 4, 2, 32},  // u: 4 x 4 x 2 faces
      {1, 1, 0, 1, 1}, {1, 3, 4, 2, 30},                                     // v: 3 x 5 x 2
      {2, 1, 1, 0, 1}, {2, 3, 4, 2, 36},                                     // w: 3 x 4 x 3
  };
  for (const Case& c : cases) EXPECT_EQ(Amg_FlowRow(c.component, c.i, c.j, c.k), c.row) << c.component;
}

TEST(AmgFlow, SeveralBlocksStopTheStage) {
  fx::make_flow_blocks({AxisFaces{fx::even_faces(3, 1.0), fx::even_faces(2, 1.0),
                                       fx::even_faces(2, 1.0)},
                             AxisFaces{fx::even_faces(2, 0.5), fx::even_faces(2, 0.5),
                                       fx::even_faces(2, 0.5)}});
  velocity_set();
  fill_smooth_fields();
  const std::vector<double> before = copy_of(DoubleArray::delta_u);
  std::ostringstream out;
  {
    ConsoleRedirect redirect(out);
    try {
      Amg_SolveFlow(Flow_StageArrays(1));
      ADD_FAILURE() << "no stop";
    } catch (const SolverExit& e) {
      EXPECT_EQ(e.status(), 74);
    }
  }
  EXPECT_NE(out.str().find("works on models of one block only"), std::string::npos);
  EXPECT_EQ(out.str().find("  u:"), std::string::npos);
  EXPECT_EQ(copy_of(DoubleArray::delta_u), before);
}

// A row the library refuses (a column beyond the system) prints the failure record with the
// row and stops the run with its own code.
TEST(AmgFlow, RefusedRowStopsTheRun) {
  amg::CsrMatrix a;
  a.n = 2;
  a.first = 1;
  a.row_start = {0, 2, 3};
  a.cols = {1, 5, 2};
  a.vals = {2.0, -1.0, 1.0};
  std::vector<double> b{1.0, 1.0}, x{0.0, 0.0};
  std::ostringstream out;
  {
    ConsoleRedirect redirect(out);
    try {
      amg::Solve_VelocitySystem(a, b, x, velocity_set());
      ADD_FAILURE() << "no stop";
    } catch (const SolverExit& e) {
      EXPECT_EQ(e.status(), 76);
    }
  }
  const auto lines = amg::Row_InsertFailure(1, 2, 1, std::vector<int>{1, 5}, std::vector<double>{2.0, -1.0});
  EXPECT_NE(out.str().find(lines[0] + "\n" + lines[1] + "\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("refused a row of the velocity system"), std::string::npos);
  EXPECT_EQ(lines[0], " Error in hypre 1");
  EXPECT_EQ(lines[1], " 2 1 2 1 5 2.00000000E+00 -1.00000000E+00");
}

// Every status of the velocity solver's set-up is looked at: a parameter the library refuses
// is reported with the call that refused it.
TEST(AmgFlow, RefusedParameterIsReported) {
  amg::CsrMatrix a;
  a.n = 2;
  a.first = 1;
  a.row_start = {0, 1, 2};
  a.cols = {1, 2};
  a.vals = {2.0, 4.0};
  std::vector<double> b{1.0, 1.0}, x{0.0, 0.0};
  amg::AmgParamSet& p = velocity_set();
  p.max_levels = 0;  // the library wants at least one level
  std::ostringstream out;
  {
    ConsoleRedirect redirect(out);
    try {
      amg::Solve_VelocitySystem(a, b, x, p);
    } catch (const SolverExit&) {
    }
  }
  EXPECT_NE(out.str().find(" Hypre Error:"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("BoomerAMGSetMaxLevels"), std::string::npos) << out.str();
}

TEST(AmgFlow, CheckErrorReportsOnlyRealErrors) {
  struct Case {
    int code;
    const char* output;
  };
  const Case cases[] = {{0, ""}, {256, ""}, {1, " Hypre Error:  1   in  IJMatrixCreate\n"},
                        {257, " Hypre Error:  257   in  IJMatrixCreate\n"}};
  for (const Case& c : cases) {
    std::ostringstream out;
    ConsoleRedirect redirect(out);
    amg::Amg_CheckError(c.code, "IJMatrixCreate");
    EXPECT_EQ(out.str(), c.output) << c.code;
  }
}
