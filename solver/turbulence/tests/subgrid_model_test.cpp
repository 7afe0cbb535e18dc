// The subgrid k model: decay of uniform k in a still sealed box against the exact solution,
// its first-order convergence in the time step, the line solves against a dense solve of the
// same rows for every kind of run end, and the independence of the thread count.
#include <gtest/gtest.h>

#include <cmath>
#include <omp.h>
#include <sstream>

#include "core/thread_count.hpp"
#include "errors/console.hpp"
#include "state/task_params.hpp"
#include "state/work_arrays.hpp"
#include "turbulence/subgrid_model.hpp"
#include "turbulence/tests/dense_solve.hpp"
#include "turbulence/tests/turb_model.hpp"

namespace solver {
namespace {

using testing::Build_TurbModel;
using testing::Faces;
using testing::TurbBlock;

TurbBlock sealed_box() {
  TurbBlock b{Faces(3, 0, 0.3), Faces(3, 0, 0.3), Faces(3, 0, 0.3), {}, {}};
  b.faces = {{kFaceWall, 1, 0, 1, 3, 1, 3}, {kFaceWall, 1, 3, 1, 3, 1, 3}, {kFaceWall, 2, 0, 1, 3, 1, 3},
             {kFaceWall, 2, 3, 1, 3, 1, 3}, {kFaceWall, 3, 0, 1, 3, 1, 3}, {kFaceWall, 3, 3, 1, 3, 1, 3}};
  return b;
}

// Relative error of k at the time k should have fallen to k0 / 4, after `steps` steps.
double decay_error(int steps) {
  Build_TurbModel({sealed_box()}, 2);
  const double k0 = 0.8, D = std::sqrt(3.0) * 0.1;
  const double t_end = 2.0 * D / std::sqrt(k0);
  testing::Set_Everywhere(DoubleArray::rho, 1.2);
  testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
  testing::Set_Everywhere(DoubleArray::mu, 1.8e-5);
  testing::Set_Everywhere(DoubleArray::tu, k0);
  testing::Set_Everywhere(DoubleArray::tau, t_end / steps);
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  for (int n = 0; n < steps; ++n) Solv_Turb_SGS(work_arrays());
  const auto tu = Field(DoubleArray::tu);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(tu(i, 1, 1), tu(2, 2, 2), 1e-6 * tu(2, 2, 2)) << "k stays uniform";
  EXPECT_NEAR(Field(DoubleArray::tau)(2, 2, 2), t_end / steps, 1e-6 * t_end / steps) << "the time step comes back";
  return std::abs(tu(2, 2, 2) - k0 / 4) / (k0 / 4);
}

TEST(SubgridK, DecayInASealedBoxConvergesToTheExactLaw) {
  const double coarse = decay_error(60), fine = decay_error(120);
  EXPECT_LT(fine, 0.01);
  EXPECT_NEAR(coarse / fine, 2.0, 0.2) << coarse << " " << fine;
}

void rough_fields() {
  testing::Set_CellField(DoubleArray::mu, [](double x, double, double) { return 1e-3 * (1.5 + std::sin(7 * x)); });
  testing::Set_CellField(DoubleArray::tau, [](double x, double, double) { return 0.02 * (1.2 + std::cos(5 * x)); });
  testing::Set_CellField(DoubleArray::delta, [](double x, double, double) { return std::sin(11 * x) + 0.3; });
  testing::Set_FaceField(DoubleArray::u, 0, [](double x, double, double) { return 0.8 * std::cos(3 * x) + 0.1; });
}

TEST(SubgridK, LineSolvesMatchADenseSolveOfTheSameRows) {
  for (bool extrapolate : {false, true}) {
    Build_TurbModel({testing::RunKindsLine()}, 2);
    testing::Set_BoundaryOrder(extrapolate);
    task().Rho_mean = 1.2;
    rough_fields();
    const turb::BlockGeometry g = turb::Current_Geometry();
    const turb::TurbFields f = turb::Current_Fields();
    struct Expected {
      int first, last;
      std::vector<double> x;
    };
    std::vector<Expected> expected;
    std::vector<double> D(16), F(16), a(16), b(16), c(16), d(16);
    turb::For_Runs_Serial(g, 0, 1, 2, [&](const turb::Run& run) {
      std::fill(a.begin(), a.end(), std::nan(""));
      turb::Assemble_KRun(g, f, run, D.data(), F.data(), a.data(), b.data(), c.data(), d.data());
      const auto lo = static_cast<std::ptrdiff_t>(run.first - 1), hi = static_cast<std::ptrdiff_t>(run.last + 2);
      const std::vector<double> ra(a.begin() + lo, a.begin() + hi), rb(b.begin() + lo, b.begin() + hi),
          rc(c.begin() + lo, c.begin() + hi), rd(d.begin() + lo, d.begin() + hi);
      for (std::size_t r = 0; r < ra.size(); ++r) ASSERT_TRUE(std::isfinite(ra[r]) && std::isfinite(rb[r])) << run.first;
      expected.push_back({run.first, run.last, testing::Dense_LineSolve(ra, rb, rc, rd)});
    });
    ASSERT_EQ(expected.size(), 4u);
    EXPECT_EQ(expected[1].first, 5);
    EXPECT_EQ(expected[1].last, 5);
    STEPK_Axis(0);
    const auto delta = Field(DoubleArray::delta);
    for (const Expected& e : expected)
      for (int i = e.first; i <= e.last; ++i) {
        const double want = e.x[static_cast<std::size_t>(i - e.first + 1)];
        EXPECT_NEAR(delta(i, 1, 1), want, 1e-6 * (std::abs(want) + 1e-3)) << extrapolate << " cell " << i;
      }
  }
}

TEST(SubgridK, ClosedAndInflowEndsKeepTheirNodeAtZero) {
  // A closed run (walls) with a uniform right-hand side and still fluid: nothing moves the
  // increment away from the explicit one.
  Build_TurbModel({sealed_box()}, 2);
  task().Rho_mean = 1.2;
  testing::Set_Everywhere(DoubleArray::mu, 2e-3);
  testing::Set_Everywhere(DoubleArray::tau, 0.5);
  testing::Set_Everywhere(DoubleArray::delta, 0.25);
  for (int axis = 0; axis < 3; ++axis) STEPK_Axis(axis);
  const auto delta = Field(DoubleArray::delta);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(delta(i, 2, 3), 0.25, 1e-12);
}

TurbBlock busy_block() {
  TurbBlock b{Faces(9, 0, 0.9), Faces(7, 0, 0.7), Faces(6, 0, 0.6), {}, {}};
  b.bodies = {{kCellSolid, 3, 4, 2, 5, 2, 3}, {kCellPorous, 6, 7, 1, 3, 4, 6}, {kCellSolid, 3, 4, 4, 6, 2, 3}};
  b.faces = {{kFaceOpen, 1, 0, 1, 7, 1, 6, 0.05}, {kFaceOpen, 1, 9, 1, 7, 1, 6, 0.05},
             {kFaceWall, 2, 0, 1, 6, 1, 9},       {kFaceFan, 2, 7, 1, 6, 1, 9, 0.02, 0.1},
             {kFacePlate, 3, 2, 6, 8, 1, 7},       {kFaceMsrc, 1, 4, 2, 5, 2, 3, 0.03, 0.0, false, 1}};
  return b;
}

TEST(SubgridK, SameStepWithOneTwoAndEightThreads) {
  std::vector<PoolReal> reference_delta, reference_k;
  const testing::ExactTeams exact;
  for (int threads : {1, 2, 8}) {
    Build_TurbModel({busy_block()}, 2, 8);
    task().Rho_mean = 1.2;
    task().second = true;
    task().g_z = -9.81;
    omp_set_num_threads(threads);
    testing::Set_Everywhere(DoubleArray::rho, 1.2);
    testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
    testing::Set_CellField(DoubleArray::mu, [](double x, double y, double z) { return 2e-5 + 1e-4 * (1 + std::sin(x + 2 * y + 3 * z)); });
    testing::Set_CellField(DoubleArray::tu, [](double x, double y, double z) { return 0.1 * (1.1 + std::cos(3 * x - y + z)); });
    testing::Set_CellField(DoubleArray::th, [](double, double, double z) { return 5.0 * z; });
    testing::Set_CellField(DoubleArray::tau, [](double x, double, double) { return 0.01 * (1 + x); });
    testing::Set_FaceField(DoubleArray::u, 0, [](double, double y, double z) { return std::sin(4 * y) + z; });
    testing::Set_FaceField(DoubleArray::v, 1, [](double x, double, double z) { return 0.5 * std::cos(3 * x + z); });
    testing::Set_FaceField(DoubleArray::w, 2, [](double x, double y, double) { return 0.2 * (x - y); });
    std::ostringstream out;
    {
      ConsoleRedirect redirect(out);
      Solv_Turb_SGS(work_arrays());
    }
    const auto delta = Field(DoubleArray::delta), k = Field(DoubleArray::tu);
    for (std::int64_t n = 0; n < k.size(); ++n) ASSERT_TRUE(std::isfinite(k.data()[n]) && std::isfinite(delta.data()[n]));
    if (threads == 1) {
      reference_delta.assign(delta.data(), delta.data() + delta.size());
      reference_k.assign(k.data(), k.data() + k.size());
    } else {
      EXPECT_TRUE(std::equal(reference_delta.begin(), reference_delta.end(), delta.data())) << threads;
      EXPECT_TRUE(std::equal(reference_k.begin(), reference_k.end(), k.data())) << threads;
    }
  }
}

}  // namespace
}  // namespace solver

namespace solver {
namespace {

// Two solids that end at the same x face and overlap in y both start the run behind them on
// the shared line; it is swept once, so that line gets what a line behind one solid gets.
TEST(SubgridK, RunBehindTwoOverlappingSolidsIsSweptOnce) {
  TurbBlock b{Faces(8, 0, 0.8), Faces(3, 0, 0.3), Faces(1, 0, 0.1), {}, {}};
  b.bodies = {{kCellSolid, 2, 3, 1, 2, 1, 1}, {kCellSolid, 1, 3, 2, 3, 1, 1}};
  Build_TurbModel({b}, 2);
  testing::Set_Everywhere(DoubleArray::rho, 1.2);
  testing::Set_Everywhere(DoubleArray::mu, 1e-3);
  testing::Set_Everywhere(DoubleArray::u, 0.3);
  testing::Set_CellField(DoubleArray::tu, [](double x, double, double) { return 0.1 + x * x; });
  RHSK_Axis(0);
  const auto delta = Field(DoubleArray::delta);
  for (int i = 4; i <= 8; ++i) {
    EXPECT_NE(delta(i, 3, 1), 0.0) << i;
    EXPECT_EQ(delta(i, 2, 1), delta(i, 3, 1)) << i;
  }
  testing::Set_CellField(DoubleArray::delta, [](double x, double, double) { return 1.0 + x; });
  testing::Set_Everywhere(DoubleArray::tau, 0.1);
  STEPK_Axis(0);
  for (int i = 4; i <= 8; ++i) EXPECT_EQ(delta(i, 2, 1), delta(i, 3, 1)) << i;
}

}  // namespace
}  // namespace solver

namespace solver {
namespace {

// In a uniform shear u = gamma y with uniform k, a short step changes k by its local balance:
// production gamma^2 nu_t minus dissipation k^1.5 / D.
TEST(SubgridK, ShearProductionAgainstDissipation) {
  TurbBlock b{Faces(6, 0, 0.6), Faces(8, 0, 0.8), Faces(1, 0, 0.1), {}, {}};
  b.faces = {{kFaceOpen, 1, 0, 1, 8, 1, 1}, {kFaceOpen, 1, 6, 1, 8, 1, 1}, {kFaceSymm, 2, 0, 1, 1, 1, 6},
             {kFaceSymm, 2, 8, 1, 1, 1, 6}, {kFaceSymm, 3, 0, 1, 6, 1, 8}, {kFaceSymm, 3, 1, 1, 6, 1, 8}};
  Build_TurbModel({b}, 2);
  const double gamma = 20.0, k0 = 0.05, nu_t = 2e-3, dt = 1e-5;
  testing::Set_Everywhere(DoubleArray::rho, 1.2);
  testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
  testing::Set_Everywhere(DoubleArray::mu, 1.8e-5 + 1.2 * nu_t);
  testing::Set_Everywhere(DoubleArray::tu, k0);
  testing::Set_Everywhere(DoubleArray::tau, dt);
  testing::Set_FaceField(DoubleArray::u, 0, [&](double, double y, double) { return 1.0 + gamma * y; });
  std::ostringstream out;
  {
    ConsoleRedirect redirect(out);
    Solv_Turb_SGS(work_arrays());
  }
  const double D = std::sqrt(0.01 + 0.01 + 0.01);
  const double rate = gamma * gamma * nu_t - std::pow(k0, 1.5) / D;
  for (int j = 3; j <= 6; ++j)
    EXPECT_NEAR((Field(DoubleArray::tu)(3, j, 1) - k0) / dt, rate, 2e-3 * std::abs(rate)) << j;
  EXPECT_GT(rate, 0.0) << "the case is one of growth";
}

}  // namespace
}  // namespace solver
