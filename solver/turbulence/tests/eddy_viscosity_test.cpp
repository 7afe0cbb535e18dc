// The eddy-viscosity transport model: its damping function, the cell gradients and velocity
// invariants on analytic fields, the line solves against a dense solve of the same rows, one
// step on a channel with wall functions, and the independence of the thread count of both
// one-equation models.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <omp.h>
#include <sstream>

#include "errors/console.hpp"
#include "state/task_params.hpp"
#include "state/work_arrays.hpp"
#include "stores/bnd_deriv.hpp"
#include "turbulence/eddy_viscosity_model.hpp"
#include "turbulence/sec_sweeps.hpp"
#include "turbulence/sec_terms.hpp"
#include "turbulence/solid_face_values.hpp"
#include "turbulence/spalart_allmaras.hpp"
#include "turbulence/tests/dense_solve.hpp"
#include "turbulence/tests/turb_model.hpp"

namespace solver {
namespace {

using testing::Build_TurbModel;
using testing::Faces;
using testing::TurbBlock;

TEST(EddyViscosity, DampingFunction) {
  EXPECT_DOUBLE_EQ(Sec_Damping(0.0), 0.2);
  EXPECT_NEAR(Sec_Damping(1e6), 1.0, 1e-5);
  EXPECT_GT(Sec_Damping(2.0), Sec_Damping(0.5));
}

TEST(EddyViscosity, GradientOfALinearEddyViscosity) {
  TurbBlock b = testing::Cube(5);
  b.bodies = {{kCellSolid, 1, 1, 1, 5, 1, 5}};
  for (bool held : {false, true}) {
    Build_TurbModel({b}, 4);
    // nu_t = 0.02 (x - 0.1): zero at the solid's face x = 0.1, and a slope in y.
    testing::Set_CellField(DoubleArray::mu, [](double x, double y, double) { return 0.02 * (x - 0.1) + 0.01 * y; });
    if (held) IntField(IntArray::Flags)(2, 3, 3) = 1;
    const turb::BlockGeometry g = turb::Current_Geometry();
    const turb::TurbFields f = turb::Current_Fields();
    EXPECT_NEAR(turb::Grad_NuT(g, f, 3, 3, 3), std::hypot(0.02, 0.01), 1e-7);
    // Beside the solid the one-sided derivative sees nu_t = 0.01 y at the wall: exact only for
    // the part that vanishes there.
    testing::Set_CellField(DoubleArray::mu, [](double x, double, double) { return 0.02 * (x - 0.1); });
    EXPECT_NEAR(turb::Grad_NuT(g, f, 2, 3, 3), 0.02, 1e-7) << held;
  }
}

TEST(EddyViscosity, VelocityInvariants) {
  Build_TurbModel({testing::Cube(5)}, 3);
  const turb::BlockGeometry g = turb::Current_Geometry();
  const turb::TurbFields f = turb::Current_Fields();
  double S = 0, W = 0;
  testing::Set_FaceField(DoubleArray::u, 0, [](double, double y, double) { return 4.0 * y; });
  turb::Vel_Invariants(g, f, 3, 3, 3, S, W);
  EXPECT_NEAR(S, 4.0, 1e-5);
  EXPECT_NEAR(W, 0.0, 1e-4);
  testing::Set_FaceField(DoubleArray::u, 0, [](double, double y, double) { return 3.0 * y * y; });
  turb::Vel_Invariants(g, f, 3, 3, 3, S, W);
  EXPECT_NEAR(W, 6.0, 1e-4) << "the laplacian of u = 3 y^2";
  testing::Set_FaceField(DoubleArray::u, 0, [](double, double y, double) { return -2.0 * (y - 0.25); });
  testing::Set_FaceField(DoubleArray::v, 1, [](double x, double, double) { return 2.0 * (x - 0.25); });
  turb::Vel_Invariants(g, f, 3, 3, 3, S, W);
  EXPECT_NEAR(S, 0.0, 1e-5) << "solid-body rotation has no strain";
}

// A shear flow beside a solid, both tangential components vanishing at its face x = 0.1: the
// one-sided derivatives at the wall face are exact for a linear profile, so the wall cell's
// strain is the analytic one, as is an interior cell's, and the profile has no Laplacian. Both
// components pass the same face, and the face gives one rule to both.
TEST(EddyViscosity, VelocityInvariantsOfAShearFlowBesideAWall) {
  TurbBlock b = testing::Cube(5);
  b.bodies = {{kCellSolid, 1, 1, 1, 5, 1, 5}};
  for (bool second_order : {false, true}) {
    Build_TurbModel({b}, 3);
    testing::Set_BoundaryOrder(second_order);
    const turb::BlockGeometry g = turb::Current_Geometry();
    const turb::TurbFields f = turb::Current_Fields();
    testing::Set_FaceField(DoubleArray::v, 1, [](double x, double, double) { return 3.0 * (x - 0.1); });
    testing::Set_FaceField(DoubleArray::w, 2, [](double x, double, double) { return -2.0 * (x - 0.1); });
    for (int i : {2, 3}) {
      double S = 0, W = 0;
      turb::Vel_Invariants(g, f, i, 3, 3, S, W);
      EXPECT_NEAR(S, std::sqrt(13.0), 1e-5) << "cell " << i << ", second order " << second_order;
      EXPECT_NEAR(W, 0.0, 1e-3) << "cell " << i << ", second order " << second_order;
    }
  }
}

// Linear nu_t and nu and a linear ln rho, a different slope along each axis: inside the block
// the products of their gradients are exact, and the Laplacian of ln rho vanishes. Each cell
// function forms the values at a cell and its six neighbours once, so a neighbour taken from the
// wrong side or axis shows in the sign or size of a product.
TEST(EddyViscosity, GradientProductsOfLinearProfiles) {
  Build_TurbModel({testing::Cube(6)}, 3);
  const turb::BlockGeometry g = turb::Current_Geometry();
  const turb::TurbFields f = turb::Current_Fields();
  const double nut[3] = {0.02, 0.01, -0.03}, nu[3] = {1.0, 2.0, -3.0}, ln_rho[3] = {0.5, -0.25, 0.75};
  testing::Set_CellField(DoubleArray::mu,
                         [&](double x, double y, double z) { return 0.1 + nut[0] * x + nut[1] * y + nut[2] * z; });
  testing::Set_CellField(DoubleArray::rho, [&](double x, double y, double z) {
    return 1.2 * std::exp(ln_rho[0] * x + ln_rho[1] * y + ln_rho[2] * z);
  });
  // mu_GAS = rho nu with nu linear.
  testing::Set_CellField(DoubleArray::mu_GAS, [&](double x, double y, double z) {
    return 1.2 * std::exp(ln_rho[0] * x + ln_rho[1] * y + ln_rho[2] * z) *
           (1e-5 + 1e-6 * (nu[0] * x + nu[1] * y + nu[2] * z));
  });
  double dot_nu = 0.0, dot_rho = 0.0;
  for (int a = 0; a < 3; ++a) dot_nu += nut[a] * 1e-6 * nu[a], dot_rho += nut[a] * ln_rho[a];
  for (const auto& [i, j, k] : {std::array{3, 3, 3}, std::array{2, 4, 3}, std::array{4, 2, 5}}) {
    EXPECT_NEAR(turb::Dot_GradNuT_GradNu(g, f, i, j, k), dot_nu, 1e-3 * std::fabs(dot_nu)) << i << j << k;
    double Z = 0.0, D = 0.0;
    turb::NuT_RhoTerms(g, f, i, j, k, Z, D);
    EXPECT_NEAR(Z, dot_rho, 1e-4 * std::fabs(dot_rho)) << i << j << k;
    EXPECT_NEAR(D, 0.0, 1e-3) << i << j << k;
  }
}

// The geometry's own lines of one-sided derivative weights give the store's weights at every
// cell and side of the block.
TEST(EddyViscosity, GeometryWeightsAreTheStoresWeights) {
  TurbBlock b = testing::Cube(5);
  b.bodies = {{kCellSolid, 1, 1, 1, 5, 1, 5}};
  Build_TurbModel({b}, 3);
  testing::Set_BoundaryOrder(true);
  const turb::BlockGeometry g = turb::Current_Geometry();
  int graded = 0;
  for (int a = 0; a < 3; ++a)
    for (int p = 0; p <= g.n(a) + 1; ++p)
      for (bool high : {false, true}) {
        const turb::SideWeights want = turb::Side_Weights(a, p, high), got = g.weights(a, p, high);
        EXPECT_EQ(got.face, want.face) << a << p << high;
        EXPECT_EQ(got.near, want.near) << a << p << high;
        EXPECT_EQ(got.far, want.far) << a << p << high;
        graded += want.far != 0.0;
      }
  EXPECT_GT(graded, 0) << "second-order weights have a far term";
}

TEST(EddyViscosity, LineSolvesMatchADenseSolveOfTheSameRows) {
  for (bool second_order : {false, true}) {
    Build_TurbModel({testing::RunKindsLine()}, 3);
    testing::Set_BoundaryOrder(second_order);
    testing::Set_Everywhere(DoubleArray::rho, 1.2);
    testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
    testing::Set_CellField(DoubleArray::mu, [](double x, double, double) { return 1e-3 * (1.5 + std::sin(7 * x)); });
    testing::Set_CellField(DoubleArray::tau, [](double x, double, double) { return 0.02 * (1.2 + std::cos(5 * x)); });
    testing::Set_CellField(DoubleArray::delta, [](double x, double, double) { return std::sin(11 * x) + 0.3; });
    testing::Set_FaceField(DoubleArray::u, 0, [](double x, double, double) { return 0.8 * std::cos(3 * x) + 0.1; });
    testing::Set_Everywhere(DoubleArray::delta_u, 1.0);
    STEPNUDD_Axis(0);
    const turb::BlockGeometry g = turb::Current_Geometry();
    const turb::TurbFields f = turb::Current_Fields();
    for (int i = 1; i <= 12; ++i) EXPECT_GE(f.delta_u(i, 1, 1), 1.0) << i;
    struct Expected {
      int first, last;
      std::vector<double> x;
    };
    std::vector<Expected> expected;
    std::vector<double> U(16), D(16), A(16), B(16), C(16), X(16);
    turb::For_Runs_Serial(g, 0, 1, 2, [&](const turb::Run& run) {
      turb::Assemble_NuRun(g, f, run, U.data(), D.data(), A.data(), B.data(), C.data(), X.data());
      const auto lo = static_cast<std::ptrdiff_t>(run.first - 1), hi = static_cast<std::ptrdiff_t>(run.last + 2);
      expected.push_back({run.first, run.last,
                          testing::Dense_LineSolve({A.begin() + lo, A.begin() + hi}, {B.begin() + lo, B.begin() + hi},
                                                   {C.begin() + lo, C.begin() + hi}, {X.begin() + lo, X.begin() + hi})});
    });
    ASSERT_EQ(expected.size(), 4u);
    STEPNU_Axis(0);
    for (const Expected& e : expected)
      for (int i = e.first; i <= e.last; ++i) {
        const double want = e.x[static_cast<std::size_t>(i - e.first + 1)] * f.delta_u(i, 1, 1);
        ASSERT_TRUE(std::isfinite(f.delta(i, 1, 1)));
        EXPECT_NEAR(f.delta(i, 1, 1), want, 1e-6 * (std::abs(want) + 1e-3)) << second_order << " cell " << i;
      }
  }
}

TurbBlock channel() {
  TurbBlock b{Faces(8, 0, 0.8), Faces(6, 0, 0.06), Faces(2, 0, 0.1), {}, {}};
  b.faces = {{kFaceOpen, 1, 0, 1, 6, 1, 2, 1e-4}, {kFaceOpen, 1, 8, 1, 6, 1, 2, 1e-4}, {kFaceWall, 2, 0, 1, 2, 1, 8},
             {kFaceWall, 2, 6, 1, 2, 1, 8},       {kFaceSymm, 3, 0, 1, 8, 1, 6},       {kFaceSymm, 3, 2, 1, 8, 1, 6}};
  return b;
}

void channel_fields(double mu_t) {
  task().BlockDiag = std::sqrt(0.64 + 0.0036 + 0.01);
  testing::Set_Everywhere(DoubleArray::rho, 1.2);
  testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
  testing::Set_Everywhere(DoubleArray::tau, 1e-3);
  testing::Set_Everywhere(DoubleArray::tu, mu_t / 1.2);
  testing::Set_CellField(DoubleArray::distance, [](double, double y, double) { return std::min(y, 0.06 - y); });
  testing::Set_FaceField(DoubleArray::u, 0, [](double, double y, double) { return 60.0 * y * (0.06 - y) / 0.0009; });
  testing::Set_CellField(DoubleArray::mu, [&](double x, double, double) { return 1.8e-5 + mu_t * (1 + x); });
}

TEST(EddyViscosity, ChannelStepWithWallFunctions) {
  Build_TurbModel({channel()}, 4);
  channel_fields(2e-4);
  const auto mu = Field(DoubleArray::mu), tau = Field(DoubleArray::tau);
  const std::vector<PoolReal> mu_before(mu.data(), mu.data() + mu.size()), tau_before(tau.data(), tau.data() + tau.size());
  std::ostringstream out;
  {
    ConsoleRedirect redirect(out);
    SOLV_TURB_SEC(work_arrays());
  }
  EXPECT_TRUE(std::equal(tau_before.begin(), tau_before.end(), tau.data())) << "tau comes back exactly";
  // Away from the walls mu comes back; the wall cells take their wall-function value.
  for (int k = 0; k <= 3; ++k)
    for (int j = 2; j <= 5; ++j)
      for (int i = 0; i <= 9; ++i) {
        const std::size_t n = static_cast<std::size_t>(mu.index(i, j, k));
        ASSERT_NEAR(mu.data()[n], mu_before[n], 1e-6 * mu_before[n]) << i << " " << j << " " << k;
      }
  const auto tu = Field(DoubleArray::tu);
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 8; ++i) {
      ASSERT_TRUE(std::isfinite(tu(i, j, 1)));
      EXPECT_GE(tu(i, j, 1), 0.0);
    }
  // The wall cells carry the wall-function value of their stress.
  const double U = 0.5 * (Field(DoubleArray::u)(3, 1, 1) + Field(DoubleArray::u)(4, 1, 1));
  const double nut = WallFunction_NuT(U, 0.01, 1.2, 1.8e-5, Field(DoubleArray::stressY)(4, 1, 1));
  EXPECT_NEAR(tu(4, 1, 1), nut, 1e-6 * nut);
  EXPECT_NE(out.str().find("  nNeg nAll %: "), std::string::npos);
}

// Bit-identical increments and new values with one, two and eight threads.
template <typename Step>
void expect_thread_independence(std::int32_t model, Step step) {
  std::vector<PoolReal> reference_delta, reference_tu;
  const testing::ExactTeams exact;
  for (int threads : {1, 2, 8}) {
    TurbBlock b = channel();
    b.bodies = {{kCellSolid, 4, 5, 2, 3, 1, 1}};
    Build_TurbModel({b}, model, 8);
    task().implPredict = true;
    task().second = true;
    channel_fields(model >= 5 ? 3e-4 : 2e-4);
    omp_set_num_threads(threads);
    std::ostringstream out;
    {
      ConsoleRedirect redirect(out);
      step();
    }
    const auto delta = Field(DoubleArray::delta), tu = Field(DoubleArray::tu);
    for (std::int64_t n = 0; n < tu.size(); ++n) ASSERT_TRUE(std::isfinite(tu.data()[n]) && std::isfinite(delta.data()[n]));
    if (threads == 1) {
      reference_delta.assign(delta.data(), delta.data() + delta.size());
      reference_tu.assign(tu.data(), tu.data() + tu.size());
    } else {
      EXPECT_TRUE(std::equal(reference_delta.begin(), reference_delta.end(), delta.data())) << model << " " << threads;
      EXPECT_TRUE(std::equal(reference_tu.begin(), reference_tu.end(), tu.data())) << model << " " << threads;
    }
  }
}

TEST(OneEquationModels, SameStepWithOneTwoAndEightThreads) {
  ASSERT_NO_FATAL_FAILURE(expect_thread_independence(3, [] { SOLV_TURB_SEC(work_arrays()); }));
  ASSERT_NO_FATAL_FAILURE(expect_thread_independence(4, [] { SOLV_TURB_SEC(work_arrays()); }));
  ASSERT_NO_FATAL_FAILURE(expect_thread_independence(6, [] { Solv_Turb_SA(); }));
}

}  // namespace
}  // namespace solver

namespace solver {
namespace {

// Explicit fluxes of nu_t on linear profiles: phi = b x carried by a uniform stream U with
// nu_t = c x gives -U b + 4.8 c b in every inner cell; at a wall end where phi vanishes the
// one-sided laminar flux is exact too.
TEST(EddyViscosity, FluxesOfLinearProfiles) {
  TurbBlock b{Faces(6, 0, 0.6), Faces(1, 0, 0.1), Faces(1, 0, 0.1), {}, {}};
  b.faces = {{kFaceWall, 1, 0, 1, 1, 1, 1}, {kFaceWall, 1, 6, 1, 1, 1, 1}};
  Build_TurbModel({b}, 3);
  const double slope = 0.02, c = 3e-3, U = 0.4, nu = 1.5e-5;
  testing::Set_Everywhere(DoubleArray::rho, 1.2);
  testing::Set_Everywhere(DoubleArray::mu_GAS, 1.2 * nu);
  testing::Set_CellField(DoubleArray::tu, [&](double x, double, double) { return slope * x; });
  testing::Set_CellField(DoubleArray::mu, [&](double x, double, double) { return c * x; });
  testing::Set_Everywhere(DoubleArray::u, U);
  Field(DoubleArray::u)(0, 1, 1) = Field(DoubleArray::u)(6, 1, 1) = 0;
  RHSNU_Axis(0);
  const auto delta = Field(DoubleArray::delta);
  for (int i = 2; i <= 5; ++i) EXPECT_NEAR(delta(i, 1, 1), -U * slope + 4.8 * c * slope, 1e-6 * U * slope) << i;
  // Cell 1: inflow U phi(1) through nothing, outflow U phi(1) at face 1, diffusion in at the
  // wall (nu b) and through face 1.
  const double phi1 = slope * 0.05, face_nu = nu + 4.8 * c * 0.1;
  const double expected = -(U * phi1 - face_nu * slope - (-nu * slope)) / 0.1;
  EXPECT_NEAR(delta(1, 1, 1), expected, 1e-6 * std::abs(expected));
}

// Wall-function values along x: a plate inside the run gives both neighbours their value, a
// plate on the run's first inner face only through the run's end, an open perforated plate
// none; cells without the wall-law bit keep theirs.
TEST(EddyViscosity, WallFunctionValuesAlongX) {
  TurbBlock b{Faces(8, 0, 0.8), Faces(1, 0, 0.1), Faces(1, 0, 0.1), {}, {}};
  b.faces = {{kFaceOpen, 1, 0, 1, 1, 1, 1}, {kFacePlate, 1, 1, 1, 1, 1, 1}, {kFacePlate, 1, 4, 1, 1, 1, 1},
             {kFacePerf, 1, 6, 1, 1, 1, 1, 0, 0, false}, {kFaceWall, 1, 8, 1, 1, 1, 1}};
  Build_TurbModel({b}, 4);
  testing::Set_Everywhere(DoubleArray::rho, 1.2);
  testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
  testing::Set_Everywhere(DoubleArray::w, 2.0);
  testing::Set_Everywhere(DoubleArray::stressX, 0.05);
  testing::Set_Everywhere(DoubleArray::tu, -1.0);
  testing::Set_Everywhere(DoubleArray::delta, 7.0);
  auto flags = IntField(IntArray::Flags);
  for (int i = 1; i <= 8; ++i) flags(i, 1, 1) = i == 5 ? 0 : 1;
  Turb_SolidBC_Axis(0);
  const double value = WallFunction_NuT(2.0, 0.1, 1.2, 1.8e-5, 0.05);
  const auto tu = Field(DoubleArray::tu), delta = Field(DoubleArray::delta);
  const bool expected[9] = {false, false, false, false, true, false, false, false, true};
  for (int i = 1; i <= 8; ++i) {
    if (expected[i]) {
      EXPECT_NEAR(tu(i, 1, 1), value, 1e-6 * value) << i;
      EXPECT_EQ(delta(i, 1, 1), 0.0) << i;
    } else {
      EXPECT_EQ(tu(i, 1, 1), -1.0) << i;
      EXPECT_EQ(delta(i, 1, 1), 7.0) << i;
    }
  }
}

}  // namespace
}  // namespace solver

namespace solver {
namespace {

// An end that no rule names (here the bare block boundary at the high end, a plate on the
// enclosure at the low end) carries no flux, and its line row is closed: the outer entry is 0.
TEST(EddyViscosity, EndsTheRulesLeaveOpenAreClosed) {
  TurbBlock b{Faces(6, 0, 0.6), Faces(1, 0, 0.1), Faces(1, 0, 0.1), {}, {}};
  b.faces = {{kFacePlate, 1, 0, 1, 1, 1, 1}};
  Build_TurbModel({b}, 3);
  const double slope = 0.02, U = 0.4, nu = 1.5e-5;
  testing::Set_Everywhere(DoubleArray::rho, 1.2);
  testing::Set_Everywhere(DoubleArray::mu_GAS, 1.2 * nu);
  testing::Set_CellField(DoubleArray::tu, [&](double x, double, double) { return slope * x; });
  testing::Set_Everywhere(DoubleArray::mu, 0.0);
  testing::Set_Everywhere(DoubleArray::u, U);
  RHSNU_Axis(0);
  const auto delta = Field(DoubleArray::delta);
  const double flux5 = U * slope * 0.45 - nu * slope;  // through face 5, upwind from cell 5
  EXPECT_NEAR(delta(6, 1, 1), flux5 / 0.1, 1e-6 * std::abs(flux5 / 0.1));
  const double flux1 = U * slope * 0.05 - nu * slope;
  EXPECT_NEAR(delta(1, 1, 1), -flux1 / 0.1, 1e-6 * std::abs(flux1 / 0.1));

  testing::Set_Everywhere(DoubleArray::tau, 0.1);
  testing::Set_Everywhere(DoubleArray::delta, 1.0);
  testing::Set_Everywhere(DoubleArray::delta_u, 1.0);
  const turb::BlockGeometry g = turb::Current_Geometry();
  const turb::TurbFields f = turb::Current_Fields();
  std::vector<double> U_(10), D(10), A(10), B(10), C(10), X(10);
  turb::For_Runs_Serial(g, 0, 1, 2, [&](const turb::Run& run) {
    turb::Assemble_NuRun(g, f, run, U_.data(), D.data(), A.data(), B.data(), C.data(), X.data());
  });
  EXPECT_EQ(A[0], 1.0);
  EXPECT_EQ(B[0], 0.0);
  EXPECT_EQ(C[0], 0.0);
  EXPECT_EQ(C[7], 1.0);
  EXPECT_EQ(B[7], 0.0);
  EXPECT_EQ(A[7], 0.0);
  EXPECT_EQ(A[1], 0.0) << "no coupling of the end cell to the closed node";
  EXPECT_EQ(C[6], 0.0);
}

}  // namespace
}  // namespace solver
