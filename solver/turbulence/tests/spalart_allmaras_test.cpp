// The Spalart-Allmaras model: its working variable, the velocity invariants of its production,
// the fluxes of its equation on analytic profiles, one step on a small channel, and the
// statistics line of the turbulence steps.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

#include "errors/console.hpp"
#include "linear/line_lanes.hpp"
#include "marking/saved_fields.hpp"
#include "properties/residual_measure.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "stores/output_sections.hpp"
#include "turbulence/sa_cell_faces.hpp"
#include "turbulence/sa_terms.hpp"
#include "turbulence/spalart_allmaras.hpp"
#include "turbulence/tests/dense_solve.hpp"
#include "turbulence/tests/turb_model.hpp"
#include "turbulence/turbulence_record.hpp"

namespace solver {
namespace {

using testing::Build_TurbModel;
using testing::Faces;
using testing::TurbBlock;

TEST(SaNuTilde, InvertsTheDampedEddyViscosity) {
  const double nu = 1.5e-5;
  for (double chi : {1e-3, 0.1, 1.0, 7.1, 100.0, 1e4}) {
    const double fv1 = chi * chi * chi / (chi * chi * chi + 357.911);
    EXPECT_NEAR(SA_NuTilde(chi * nu * fv1, nu), chi * nu, 1e-6 * chi * nu) << chi;
  }
  EXPECT_EQ(SA_NuTilde(0.0, nu), 0.0);
}


TEST(SaVortShear, ShearAndSolidBodyRotation) {
  Build_TurbModel({testing::Cube(5)}, 5);
  const double g = 2.5;
  testing::Set_FaceField(DoubleArray::u, 0, [&](double, double y, double) { return g * y; });
  double omega = 0, shear = 0;
  SA_VortShear(3, 3, 3, omega, shear);
  EXPECT_NEAR(shear, g, 1e-5);
  EXPECT_NEAR(omega, g, 1e-5);
  // Rotation about z through the block's centre: u = -w y', v = w x'.
  testing::Set_FaceField(DoubleArray::u, 0, [&](double, double y, double) { return -g * (y - 0.25); });
  testing::Set_FaceField(DoubleArray::v, 1, [&](double x, double, double) { return g * (x - 0.25); });
  SA_VortShear(3, 3, 3, omega, shear);
  EXPECT_NEAR(shear, 0.0, 1e-5);
  EXPECT_NEAR(omega, 2.0 * g, 1e-5);
}

// A linear profile nu~ = a + b x at rest: the discrete diffusion gives (1 + cb2)/sigma b^2
// exactly in every inner cell; a uniform stream U along +x adds -U b.
TEST(SaFlux, DiffusionAndConvectionOfALinearProfile) {
  for (double U : {0.0, 0.7, -0.4}) {
    Build_TurbModel({testing::Cube(6)}, 5);
    const double a = 2e-4, b = 3e-3;
    testing::Set_CellField(DoubleArray::tu, [&](double x, double, double) { return a + b * x; });
    testing::Set_CellField(DoubleArray::mu, [&](double x, double, double) { return 1.5e-5 + a + b * x; });
    testing::Set_Everywhere(DoubleArray::rho, 1.2);
    testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
    testing::Set_Everywhere(DoubleArray::u, U);
    SA_Flux(0);
    for (int i = 2; i <= 5; ++i)
      EXPECT_NEAR(Field(DoubleArray::delta)(i, 3, 3), 2.433 * b * b - U * b, 1e-5 * (2.433 * b * b + std::abs(U * b)))
          << U << " " << i;
  }
}

TEST(TurbulenceStatLine, Layout) {
  EXPECT_EQ(Turbulence_StatLine(1.23456e-3, 1.23456e-4, 0, 1000),
            "    1  1.23456E-03  1.23456E-04  nNeg nAll %:            0        1000    0.000");
  EXPECT_EQ(Turbulence_StatLine(0.0, 0.0, 3, 8),
            "    1  0.00000E+00  0.00000E+00  nNeg nAll %:            3           8   37.500");
  // A block without fluid cells reads 0.000, not a division by zero.
  EXPECT_EQ(Turbulence_StatLine(0.0, 0.0, 0, 0),
            "    1  0.00000E+00  0.00000E+00  nNeg nAll %:            0           0    0.000");
}

// One step of model 6 on a channel between two walls (y), periodic-free along x with an
// opening at each end: no NaN, mu as it came, a positive working variable and one line.
TEST(SaStep, ChannelStepIsFiniteAndRestoresMu) {
  for (bool implicit : {false, true}) {
    TurbBlock b{Faces(8, 0, 0.8), Faces(6, 0, 0.06), Faces(1, 0, 0.1), {}, {}};
    b.faces = {{kFaceOpen, 1, 0, 1, 6, 1, 1, 1e-4}, {kFaceOpen, 1, 8, 1, 6, 1, 1, 1e-4},
               {kFaceWall, 2, 0, 1, 1, 1, 8},       {kFaceWall, 2, 6, 1, 1, 1, 8},
               {kFaceSymm, 3, 0, 1, 8, 1, 6},       {kFaceSymm, 3, 1, 1, 8, 1, 6}};
    Build_TurbModel({b}, 6);
    task().implPredict = implicit;
    task().BlockDiag = std::sqrt(0.64 + 0.0036 + 0.01);
    testing::Set_Everywhere(DoubleArray::rho, 1.2);
    testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
    testing::Set_Everywhere(DoubleArray::tau, 1e-3);
    testing::Set_Everywhere(DoubleArray::tu, 1e-4);
    testing::Set_CellField(DoubleArray::distance, [](double, double y, double) { return std::min(y, 0.06 - y); });
    testing::Set_FaceField(DoubleArray::u, 0, [](double, double y, double) { return 60.0 * y * (0.06 - y) / 0.0009; });
    testing::Set_CellField(DoubleArray::mu, [](double x, double, double) { return 2e-5 + 1e-6 * x; });
    const auto mu = Field(DoubleArray::mu);
    const std::vector<PoolReal> before(mu.data(), mu.data() + mu.size());
    std::ostringstream out;
    {
      ConsoleRedirect redirect(out);
      Solv_Turb_SA();
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), mu.data()));
    const auto tu = Field(DoubleArray::tu);
    for (int k = 1; k <= 1; ++k)
      for (int j = 1; j <= 6; ++j)
        for (int i = 1; i <= 8; ++i) {
          EXPECT_TRUE(std::isfinite(tu(i, j, k))) << i << " " << j;
          EXPECT_GT(tu(i, j, k), 0.0);
        }
    const std::string text = out.str();
    const std::size_t line = text.rfind("    1  ");
    ASSERT_NE(line, std::string::npos) << text;
    EXPECT_EQ(text.find("  nNeg nAll %: ", line), line + 31) << text;
    EXPECT_NE(text.find("          48    0.000\n", line), std::string::npos) << text;
    EXPECT_NEAR(turbulence_record().scale, (2e-5 + 0.75e-6) / 1.2, 1e-6 * 2e-5);
    EXPECT_NE(IntField(IntArray::Flags)(4, 1, 1) & 2, 0) << "the wall law ran along y";
  }
}

}  // namespace
}  // namespace solver

namespace solver {
namespace {

// With the result variable "RHS(nu)": the right-hand side goes to scratch slot 6 of the block
// and, for the eddy-viscosity model, a record of its extremes to "turb_rhs.dat".
TEST(TurbulenceRhs, KeptForTheResultFileAndRecorded) {
  numkit::testing::WorkingFolder work("turb-rhs");
  Build_TurbModel({testing::Cube(3)}, 3);
  reset_saved_fields();
  run_state().IterCount = 7;
  testing::Set_CellField(DoubleArray::delta, [](double x, double y, double z) { return x - 2 * y + 0.5 * z; });
  Keep_TurbulenceRHS(Field(DoubleArray::delta), true);
  EXPECT_FALSE(saved_fields().slots.contains(1) && saved_fields().slots[1][5].stored) << "not asked for";
  output_sections().PlotVars[20] = true;
  Keep_TurbulenceRHS(Field(DoubleArray::delta), true);
  const ScratchSlot& slot = saved_fields().slots[1][5];
  ASSERT_TRUE(slot.stored);
  EXPECT_EQ(slot.values.size(), 125u);
  EXPECT_DOUBLE_EQ(slot.values[static_cast<std::size_t>(Field(DoubleArray::delta).index(3, 1, 3))],
                   Field(DoubleArray::delta)(3, 1, 3));
  turbulence_record_close();
  EXPECT_EQ(work.folder().read("turb_rhs.dat"),
            "    7\n    3    1    3  2.75000E-01\n    1    3    1 -4.25000E-01\n");
  output_sections().PlotVars[20] = false;
}

}  // namespace
}  // namespace solver

namespace solver {
namespace {

// The line solves of the Spalart-Allmaras model against a dense solve of the same rows on a
// line with an inflow opening, a solid, a filter, a plate, a mass source, a symmetry end and a
// wall-law cell.
TEST(SaSweep, LineSolvesMatchADenseSolveOfTheSameRows) {
  TurbBlock b{Faces(12, 0, 1.2), Faces(1, 0, 0.1), Faces(1, 0, 0.1), {}, {}};
  b.bodies = {{kCellSolid, 4, 4, 1, 1, 1, 1}};
  b.faces = {{kFaceOpen, 1, 0, 1, 1, 1, 1, 1e-4},        {kFacePerf, 1, 6, 1, 1, 1, 1, 0, 0, true},
             {kFacePlate, 1, 8, 1, 1, 1, 1},              {kFaceMsrc, 1, 9, 1, 1, 1, 1, 2e-4, 0.0, false, +1},
             {kFacePerf, 1, 10, 1, 1, 1, 1, 0, 0, false}, {kFaceSymm, 1, 12, 1, 1, 1, 1}};
  Build_TurbModel({b}, 5);
  testing::Set_Everywhere(DoubleArray::rho, 1.2);
  testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
  testing::Set_CellField(DoubleArray::mu, [](double x, double, double) { return 1.5e-5 + 1e-3 * (1.2 + std::sin(7 * x)); });
  testing::Set_CellField(DoubleArray::tu, [](double x, double, double) { return 1e-3 * (1.1 + std::cos(3 * x)); });
  testing::Set_CellField(DoubleArray::tau, [](double x, double, double) { return 0.05 * (1.2 + std::cos(5 * x)); });
  testing::Set_FaceField(DoubleArray::u, 0, [](double x, double, double) { return 0.8 * std::cos(3 * x) + 0.1; });
  SA_Flux(0);  // classes the faces that the line assembly reads
  testing::Set_CellField(DoubleArray::delta, [](double x, double, double) { return std::sin(11 * x) + 0.3; });
  testing::Set_CellField(DoubleArray::delta_u, [](double x, double, double) { return 1.5 + x; });
  IntField(IntArray::Flags)(11, 1, 1) = 2;  // a cell of the wall law along y keeps its value
  const turb::BlockGeometry g = turb::Current_Geometry();
  const turb::TurbFields f = turb::Current_Fields();
  std::vector<double> a(14), bb(14), c(14), d(14);
  ASSERT_TRUE(turb::Assemble_SALine(g, f, turb::Line_Through(g.cell, 0, {1, 1, 1}), a.data(), bb.data(), c.data(), d.data()));
  const std::vector<double> x = testing::Dense_LineSolve(a, bb, c, d);
  SA_Sweep(0);
  for (int i = 1; i <= 12; ++i) {
    const double want = i == 4 ? 0.0 : x[static_cast<std::size_t>(i)] * f.delta_u(i, 1, 1);
    ASSERT_TRUE(std::isfinite(f.delta(i, 1, 1)));
    EXPECT_NEAR(f.delta(i, 1, 1), want, 1e-6 * (std::abs(want) + 1e-3)) << i;
  }
  EXPECT_EQ(f.delta(11, 1, 1), 0.0);
  EXPECT_NEAR(x[13], x[12], 1e-12) << "a symmetry end follows the end cell";
}

}  // namespace
}  // namespace solver

namespace solver {
namespace spalart_allmaras_test {
namespace {

// The increments of SA_Sweep along `axis` on a block of 9 x 5 x 4 cells with a solid inside (its
// lines are solved around it, lines through no fluid are left out) and fields that vary along
// every axis, the lines solved four at once or each on its own.
std::vector<PoolReal> swept(int axis, bool together) {
  TurbBlock b{Faces(9, 0, 0.9), Faces(5, 0, 0.25), Faces(4, 0, 0.2), {}, {}};
  b.bodies = {{kCellSolid, 3, 5, 2, 3, 1, 4}, {kCellSolid, 1, 9, 5, 5, 4, 4}};
  b.faces = {{kFaceOpen, 1, 0, 1, 5, 1, 4, 1e-4}, {kFaceOpen, 1, 9, 1, 5, 1, 4, 1e-4}};
  Build_TurbModel({b}, 5);
  testing::Set_Everywhere(DoubleArray::rho, 1.2);
  testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
  auto wave = [](double x, double y, double z) { return std::sin(7 * x + 13 * y) * std::cos(11 * z); };
  testing::Set_CellField(DoubleArray::mu, [&](double x, double y, double z) { return 1.5e-5 + 1e-3 * (1.2 + wave(x, y, z)); });
  testing::Set_CellField(DoubleArray::tu, [&](double x, double y, double z) { return 1e-3 * (1.1 + wave(z, x, y)); });
  testing::Set_CellField(DoubleArray::tau, [&](double x, double y, double z) { return 0.05 * (1.2 + wave(y, z, x)); });
  for (int a = 0; a < 3; ++a)
    testing::Set_FaceField(a == 0 ? DoubleArray::u : a == 1 ? DoubleArray::v : DoubleArray::w, a,
                           [&](double x, double y, double z) { return 0.8 * wave(x + a, y, z) + 0.1; });
  SA_Flux(axis);
  testing::Set_CellField(DoubleArray::delta, [&](double x, double y, double z) { return wave(2 * x, y, 3 * z) + 0.3; });
  testing::Set_CellField(DoubleArray::delta_u, [](double x, double y, double z) { return 1.5 + x + y * z; });
  Set_LinesTogether(together);
  SA_Sweep(axis);
  Set_LinesTogether(true);
  const auto delta = Field(DoubleArray::delta);
  return std::vector<PoolReal>(delta.data(), delta.data() + delta.size());
}

TEST(SaSweep, LinesSolvedTogetherGiveTheOneByOneBits) {
  for (int axis = 0; axis < 3; ++axis) {
    SCOPED_TRACE(::testing::Message() << "along axis " << axis);
    const std::vector<PoolReal> together = swept(axis, true), alone = swept(axis, false);
    ASSERT_EQ(together.size(), alone.size());
    int solved = 0;
    for (std::size_t n = 0; n < together.size(); ++n) {
      EXPECT_EQ(together[n], alone[n]) << n;
      solved += std::isfinite(together[n]) && together[n] != 0 ? 1 : 0;
    }
    EXPECT_GT(solved, 100);  // most of the 180 cells are fluid
  }
}

}  // namespace
}  // namespace spalart_allmaras_test
}  // namespace solver

namespace solver {
namespace {

// The log layer of a wall flow is an equilibrium of the model: with u = (u_t / kappa) ln y and
// nu~ = kappa u_t y far above the viscous layer, production, destruction and diffusion cancel
// (cw1 = cb1 / kappa^2 + (1 + cb2) / sigma makes them). The explicit right-hand side, in units
// of one of its terms (cb1 u_t^2), is the discretisation error: second order in dy / y.
double log_layer_residual(int cells) {
  // nu small enough that the damping functions are 1 to 1e-4 in the layer.
  const double kappa = 0.41, ut = 1.0, nu = 1e-8;
  TurbBlock b{Faces(3, 0, 0.03), Faces(cells, 0, 0.2), Faces(1, 0, 0.01), {}, {}};
  b.faces = {{kFaceOpen, 1, 0, 1, cells, 1, 1}, {kFaceOpen, 1, 3, 1, cells, 1, 1},
             {kFaceWall, 2, 0, 1, 1, 1, 3},     {kFaceSymm, 2, cells, 1, 1, 1, 3},
             {kFaceSymm, 3, 0, 1, 3, 1, cells}, {kFaceSymm, 3, 1, 1, 3, 1, cells}};
  Build_TurbModel({b}, 5);
  task().BlockDiag = 0.2;
  testing::Set_Everywhere(DoubleArray::rho, 1.0);
  testing::Set_Everywhere(DoubleArray::mu_GAS, nu);
  testing::Set_Everywhere(DoubleArray::tau, 1e-6);
  auto y_of = [](double y) { return std::max(y, 1e-4); };
  testing::Set_CellField(DoubleArray::tu, [&](double, double y, double) { return kappa * ut * y_of(y); });
  testing::Set_CellField(DoubleArray::distance, [](double, double y, double) { return y; });
  testing::Set_FaceField(DoubleArray::u, 0, [&](double, double y, double) { return ut / kappa * std::log(y_of(y)) + 30.0; });
  testing::Set_CellField(DoubleArray::mu, [&](double, double y, double) { return nu + kappa * ut * y_of(y); });
  std::ostringstream out;
  {
    ConsoleRedirect redirect(out);
    Solv_Turb_SA();  // explicit: delta is the right-hand side times tau
  }
  const auto delta = Field(DoubleArray::delta);
  const double scale = 0.1355 * ut * ut;
  double worst = 0.0;
  for (int j = 1; j <= cells; ++j) {
    const double y = 0.2 * (j - 0.5) / cells;
    if (y < 0.05 || y > 0.15) continue;
    worst = std::max(worst, std::abs(delta(2, j, 1) / 1e-6) / scale);
  }
  return worst;
}

TEST(SaStep, LogLayerIsAnEquilibrium) {
  const double coarse = log_layer_residual(40), fine = log_layer_residual(80);
  EXPECT_LT(fine, 0.02);
  EXPECT_NEAR(coarse / fine, 4.0, 1.0) << coarse << " " << fine;
}

}  // namespace
}  // namespace solver

namespace solver {
namespace spalart_allmaras_test {

using testing::Build_TurbModel;
using testing::TurbBlock;

// A line along x with every face kind the classes tell apart (inflow opening, solid, filter,
// plate, mass source, open perforated plate, symmetry end) and fields that vary cell by cell.
void every_kind_line() {
  TurbBlock b{testing::Faces(12, 0, 1.2), testing::Faces(1, 0, 0.1), testing::Faces(1, 0, 0.1), {}, {}};
  b.bodies = {{kCellSolid, 4, 4, 1, 1, 1, 1}};
  b.faces = {{kFaceOpen, 1, 0, 1, 1, 1, 1, 1e-4},        {kFacePerf, 1, 6, 1, 1, 1, 1, 0, 0, true},
             {kFacePlate, 1, 8, 1, 1, 1, 1},              {kFaceMsrc, 1, 9, 1, 1, 1, 1, 2e-4, 0.0, false, +1},
             {kFacePerf, 1, 10, 1, 1, 1, 1, 0, 0, false}, {kFaceSymm, 1, 12, 1, 1, 1, 1}};
  Build_TurbModel({b}, 6);
  testing::Set_Everywhere(DoubleArray::rho, 1.2);
  testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
  testing::Set_CellField(DoubleArray::mu, [](double x, double, double) { return 1.5e-5 + 1e-3 * (1.2 + std::sin(7 * x)); });
  testing::Set_CellField(DoubleArray::tu, [](double x, double, double) { return 1e-3 * (1.1 + std::cos(3 * x)); });
  testing::Set_CellField(DoubleArray::tau, [](double x, double, double) { return 0.05 * (1.2 + std::cos(5 * x)); });
  testing::Set_FaceField(DoubleArray::u, 0, [](double x, double, double) { return 0.8 * std::cos(3 * x) + 0.1; });
}

struct LineRows {
  std::vector<double> a, b, c, d;
  std::vector<PoolReal> delta, delta_u;
};

LineRows line_rows() {
  const turb::BlockGeometry g = turb::Current_Geometry();
  const turb::TurbFields f = turb::Current_Fields();
  LineRows r{std::vector<double>(14), std::vector<double>(14), std::vector<double>(14), std::vector<double>(14), {}, {}};
  EXPECT_TRUE(turb::Assemble_SALine(g, f, turb::Line_Through(g.cell, 0, {1, 1, 1}), r.a.data(), r.b.data(), r.c.data(),
                                    r.d.data()));
  for (int i = 0; i <= 13; ++i) {
    r.delta.push_back(f.delta(i, 1, 1));
    r.delta_u.push_back(f.delta_u(i, 1, 1));
  }
  return r;
}

void expect_same_bits(const LineRows& x, const LineRows& y) {
  EXPECT_EQ(x.a, y.a);
  EXPECT_EQ(x.b, y.b);
  EXPECT_EQ(x.c, y.c);
  EXPECT_EQ(x.d, y.d);
  EXPECT_EQ(x.delta, y.delta);
  EXPECT_EQ(x.delta_u, y.delta_u);
}

// The fluxes and the diagonal in one pass or in two give the same bits, and so do the line rows
// assembled from the faces either kept.
TEST(SaFaces, FluxAndDiagonalTogetherOrApartGiveTheSameRows) {
  every_kind_line();
  SA_Flux(0);
  SA_Diag(0);
  const LineRows apart = line_rows();
  every_kind_line();
  SA_FluxAndDiag(0);
  const LineRows together = line_rows();
  expect_same_bits(apart, together);
  EXPECT_NE(apart.a[2], 0.0);
  EXPECT_NE(apart.c[11], 0.0);
}

// The wall law sets mu at its cells (those it flags) between the fluxes and the diagonal: the
// diagonal and the line rows are then those of faces classed afresh on the new mu, not the
// fluxes' coefficients, on both sides of each such cell.
TEST(SaFaces, DiagonalAndLineRowsFollowMuSetAfterTheFluxes) {
  auto wall_law_mu = [] {
    auto mu = Field(DoubleArray::mu);
    auto flags = IntField(IntArray::Flags);
    mu(3, 1, 1) = static_cast<PoolReal>(4e-3);
    flags(3, 1, 1) = 2;
    mu(9, 1, 1) = static_cast<PoolReal>(7e-5);
    flags(9, 1, 1) = 4;
  };
  every_kind_line();
  SA_Flux(0);
  const std::vector<PoolReal> flux_delta = line_rows().delta;
  wall_law_mu();
  SA_Diag(0);
  const LineRows kept = line_rows();

  every_kind_line();
  wall_law_mu();
  SA_Flux(0);
  testing::Set_Everywhere(DoubleArray::delta, 0.0);
  auto delta = Field(DoubleArray::delta);
  for (int i = 0; i <= 13; ++i) delta(i, 1, 1) = flux_delta[static_cast<std::size_t>(i)];
  SA_Diag(0);
  expect_same_bits(kept, line_rows());
}

}  // namespace spalart_allmaras_test
}  // namespace solver

namespace solver {
namespace sa_cell_faces_test {

using testing::Build_TurbModel;
using testing::Faces;
using testing::TurbBlock;

// A channel between walls along y with an opening at each x end and symmetry planes in z.
void channel() {
  TurbBlock b{Faces(8, 0, 0.8), Faces(6, 0, 0.06), Faces(2, 0, 0.2), {}, {}};
  b.faces = {{kFaceOpen, 1, 0, 1, 6, 1, 2, 1e-4}, {kFaceOpen, 1, 8, 1, 6, 1, 2, 1e-4},
             {kFaceWall, 2, 0, 1, 2, 1, 8},       {kFaceWall, 2, 6, 1, 2, 1, 8},
             {kFaceSymm, 3, 0, 1, 8, 1, 6},       {kFaceSymm, 3, 2, 1, 8, 1, 6}};
  Build_TurbModel({b}, 6);
  testing::Set_FaceField(DoubleArray::u, 0, [](double x, double y, double) { return 40.0 * y * (0.06 - y) * (1 + x); });
  testing::Set_FaceField(DoubleArray::v, 1, [](double x, double y, double z) { return 0.3 * x * y + z; });
  testing::Set_FaceField(DoubleArray::w, 2, [](double x, double y, double) { return 0.2 * x - y; });
}

std::array<double, 2> vort_shear(const turb::BlockGeometry& g, int i, int j, int k, std::uint32_t word) {
  double omega = 0, shear = 0;
  turb::SA_VortShear(g, turb::Current_Fields(), i, j, k, word, omega, shear);
  return {omega, shear};
}

// How the derivatives and the flux pass take each kind of face, read from the words formed once.
TEST(SaCellFaces, WordsTellTheFaceKindsApart) {
  channel();
  const turb::BlockGeometry g = turb::Current_Geometry();
  const std::uint32_t* words = turb::Cell_FaceWords(g);
  struct Case {
    int i, j, k, axis;
    bool high;
    turb::DerivFace deriv;
    bool interior;
  };
  const Case cases[] = {
      {4, 3, 1, 0, true, turb::DerivFace::central, true},         // fluid beyond
      {4, 6, 1, 1, true, turb::DerivFace::one_sided, false},      // wall
      {4, 1, 1, 1, false, turb::DerivFace::one_sided, false},     // wall
      {1, 3, 1, 0, false, turb::DerivFace::extrapolated, false},  // opening
      {8, 3, 2, 0, true, turb::DerivFace::extrapolated, false},   // opening
      {4, 3, 2, 2, true, turb::DerivFace::skipped, false},        // symmetry plane
      {4, 3, 1, 2, true, turb::DerivFace::central, true},         // fluid beyond, across z
  };
  for (const Case& c : cases) {
    const std::uint32_t word = words[g.cell.index(c.i, c.j, c.k)];
    EXPECT_EQ(word, turb::Cell_FaceWord(g, c.i, c.j, c.k));
    EXPECT_EQ(turb::Deriv_Face(word, c.axis, c.high), c.deriv) << c.i << " " << c.j << " " << c.k << " " << c.axis;
    EXPECT_EQ(turb::Interior_Face(word, c.axis, c.high), c.interior) << c.i << " " << c.j << " " << c.k << " " << c.axis;
  }
}

// The words are kept until the codes may have changed: a solid cell put in the channel leaves
// them as they were (and the vorticity they give beside it that of the channel without it) until
// Forget_CellFaces, and a new model forms them again by itself.
TEST(SaCellFaces, KeptUntilTheCodesMayHaveChanged) {
  channel();
  const turb::BlockGeometry g = turb::Current_Geometry();
  const std::uint32_t before = turb::Cell_FaceWords(g)[g.cell.index(4, 3, 1)];
  const std::array<double, 2> open_channel = vort_shear(g, 4, 3, 1, before);
  IntField(IntArray::idCell)(4, 4, 1) = Make_Code(kCellSolid, 1);
  EXPECT_EQ(turb::Cell_FaceWords(g)[g.cell.index(4, 3, 1)], before) << "kept while the codes are said to hold";
  turb::Forget_CellFaces();
  const std::uint32_t after = turb::Cell_FaceWords(g)[g.cell.index(4, 3, 1)];
  EXPECT_NE(after, before);
  EXPECT_EQ(turb::Deriv_Face(after, 1, true), turb::DerivFace::one_sided);
  EXPECT_FALSE(turb::Interior_Face(after, 1, true));
  EXPECT_TRUE(turb::Interior_Face(after, 1, false));
  const std::array<double, 2> walled = vort_shear(g, 4, 3, 1, after);
  EXPECT_NE(walled, open_channel);
  double omega = 0, shear = 0;
  SA_VortShear(4, 3, 1, omega, shear);  // the codes tested afresh
  EXPECT_EQ(walled, (std::array<double, 2>{omega, shear}));

  Build_TurbModel({testing::Cube(5)}, 6);
  const turb::BlockGeometry cube = turb::Current_Geometry();
  const std::uint32_t* words = turb::Cell_FaceWords(cube);
  for (int k = 1; k <= 5; ++k)
    for (int j = 1; j <= 5; ++j)
      for (int i = 1; i <= 5; ++i) ASSERT_EQ(words[cube.cell.index(i, j, k)], turb::Cell_FaceWord(cube, i, j, k));
}

// A linear profile nu~ = a + b s along each axis s at rest and in a stream along it: the flux
// pass gives (1 + cb2)/sigma b^2 - U b in every inner cell, its faces read by the axis's offsets.
TEST(SaFlux, LinearProfileAlongEveryAxis) {
  const DoubleArray velocity[3] = {DoubleArray::u, DoubleArray::v, DoubleArray::w};
  for (int axis = 0; axis < 3; ++axis)
    for (double U : {0.0, 0.6}) {
      Build_TurbModel({testing::Cube(6)}, 5);
      const double a = 2e-4, b = 3e-3;
      auto along = [axis](double x, double y, double z) { return axis == 0 ? x : axis == 1 ? y : z; };
      testing::Set_CellField(DoubleArray::tu, [&](double x, double y, double z) { return a + b * along(x, y, z); });
      testing::Set_CellField(DoubleArray::mu, [&](double x, double y, double z) { return 1.5e-5 + a + b * along(x, y, z); });
      testing::Set_Everywhere(DoubleArray::rho, 1.2);
      testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
      testing::Set_Everywhere(velocity[axis], U);
      SA_Flux(axis);
      const auto delta = Field(DoubleArray::delta);
      for (int p = 2; p <= 5; ++p) {
        const int i = axis == 0 ? p : 3, j = axis == 1 ? p : 3, k = axis == 2 ? p : 3;
        EXPECT_NEAR(delta(i, j, k), 2.433 * b * b - U * b, 1e-5 * (2.433 * b * b + U * b)) << axis << " " << U << " " << p;
      }
    }
}

// The diagonal formed with the fluxes and again after the wall law at its cells gives the bits of
// the fluxes, the wall law and the diagonal of every axis formed after it, in delta_u and in the
// line rows of every axis, on a channel whose wall law flags cells beside both walls.
TEST(SaFaces, DiagonalWithTheFluxesAndAgainAtTheWallLawGivesTheBitsOfTheDiagonalAfterIt) {
  auto start = [] {
    channel();
    testing::Set_Everywhere(DoubleArray::rho, 1.2);
    testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
    testing::Set_CellField(DoubleArray::mu, [](double x, double y, double z) { return 2e-5 + 1e-3 * (1.2 + std::sin(7 * x + 50 * y + z)); });
    testing::Set_CellField(DoubleArray::tu, [](double x, double y, double) { return 1e-3 * (1.1 + std::cos(3 * x + 90 * y)); });
    testing::Set_CellField(DoubleArray::tau, [](double x, double, double z) { return 0.05 * (1.2 + std::cos(5 * x + z)); });
    testing::Set_CellField(DoubleArray::delta_u, [](double x, double y, double) { return 0.2 + x + 10 * y; });
    testing::Set_Everywhere(DoubleArray::delta, 0.0);
  };
  auto wall_law = [] {
    auto mu = Field(DoubleArray::mu);
    auto flags = IntField(IntArray::Flags);
    for (int i = 1; i <= 8; i += 3) {
      mu(i, 1, 1) = static_cast<PoolReal>(3e-3 + 1e-4 * i);
      flags(i, 1, 1) = 2;
      mu(i, 6, 2) = static_cast<PoolReal>(5e-5 * i);
      flags(i, 6, 2) = 2;
    }
  };
  auto rows = [] {
    const turb::BlockGeometry g = turb::Current_Geometry();
    const turb::TurbFields f = turb::Current_Fields();
    std::vector<double> all;
    std::vector<double> a(10), b(10), c(10), d(10);
    for (int axis = 0; axis < 3; ++axis)
      for (const std::array<int, 3> at : {std::array<int, 3>{1, 1, 1}, {4, 6, 2}, {7, 2, 1}, {2, 1, 2}}) {
        turb::Assemble_SALine(g, f, turb::Line_Through(g.cell, axis, at), a.data(), b.data(), c.data(), d.data());
        for (const auto* v : {&a, &b, &c, &d}) all.insert(all.end(), v->begin(), v->begin() + g.n(axis) + 2);
      }
    const auto du = Field(DoubleArray::delta_u), delta = Field(DoubleArray::delta);
    all.insert(all.end(), du.data(), du.data() + du.size());
    all.insert(all.end(), delta.data(), delta.data() + delta.size());
    return all;
  };
  start();
  for (int axis = 0; axis < 3; ++axis) SA_Flux(axis);
  wall_law();
  for (int axis = 0; axis < 3; ++axis) SA_Diag(axis);
  const std::vector<double> after = rows();
  start();
  SA_KeepSourceDiagonal();
  for (int axis = 0; axis < 3; ++axis) SA_FluxAndDiag(axis);
  const std::vector<double> before_wall_law = rows();
  wall_law();
  SA_DiagAtWallLaw();
  EXPECT_EQ(rows(), after);
  EXPECT_NE(before_wall_law, after) << "the wall law's mu changes the diagonal";
}

}  // namespace sa_cell_faces_test
}  // namespace solver

namespace solver {
namespace spalart_allmaras_test {
namespace {

// Face coordinates of `cells` cells from 0, each `ratio` times as wide as the last.
std::vector<double> Graded(int cells, double first, double ratio) {
  std::vector<double> x{0.0};
  double w = first;
  for (int c = 0; c < cells; ++c, w *= ratio) x.push_back(x.back() + w);
  return x;
}

// A graded block with no face elements (every outer face plain, to the ghost layer), whose
// fields vary along every axis and whose velocities change sign.
void graded_block(int ni, int nj, int nk) {
  Build_TurbModel({TurbBlock{Graded(ni, 0.01, 1.15), Graded(nj, 0.02, 0.9), Graded(nk, 0.015, 1.08), {}, {}}}, 6, 3);
  testing::Set_Everywhere(DoubleArray::rho, 1.2);
  testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
  testing::Set_CellField(DoubleArray::mu, [](double x, double y, double z) { return 2e-5 + 1e-3 * (1.3 + std::sin(40 * x + 17 * y - 23 * z)); });
  testing::Set_CellField(DoubleArray::tu, [](double x, double y, double z) { return 1e-3 * (1.2 + std::cos(31 * x - 9 * y + 27 * z)); });
  testing::Set_FaceField(DoubleArray::u, 0, [](double x, double y, double) { return 0.8 * std::sin(20 * x + 30 * y); });
  testing::Set_FaceField(DoubleArray::v, 1, [](double, double y, double z) { return 0.5 * std::cos(25 * y - 11 * z); });
  testing::Set_FaceField(DoubleArray::w, 2, [](double x, double, double z) { return 0.6 * std::sin(13 * x - 35 * z); });
  testing::Set_CellField(DoubleArray::distance, [](double, double y, double) { return 0.002 + y; });
  testing::Set_Everywhere(DoubleArray::tau, 1e-3);
}

// The flux of face (axis, side high) of cell c, every face's diffusion coefficient formed from
// that cell's own side: the model's central diffusion with upwind convection.
double own_side_flux(const turb::BlockGeometry& g, int axis, std::array<int, 3> c, bool high) {
  const PoolView mu = Field(DoubleArray::mu), tu = Field(DoubleArray::tu);
  const PoolView vel = Field(axis == 0 ? DoubleArray::u : axis == 1 ? DoubleArray::v : DoubleArray::w);
  const int p = c[static_cast<std::size_t>(axis)];
  std::array<int, 3> n = c, face = c;
  n[static_cast<std::size_t>(axis)] += high ? 1 : -1;
  face[static_cast<std::size_t>(axis)] = high ? p : p - 1;
  auto at = [](const PoolView& v, const std::array<int, 3>& x) { return static_cast<double>(v(x[0], x[1], x[2])); };
  const double wp = g.width(axis, p), wn = g.width(axis, n[static_cast<std::size_t>(axis)]);
  const double face_mu = (at(mu, c) * wn + at(mu, n) * wp) / (wp + wn);
  const double dc = std::max(0.0, 2.433 * face_mu - 0.933 * at(mu, c));
  const double W = at(vel, face), s = high ? 1.0 : -1.0;
  const double carried = W * s > 0.0 ? at(tu, c) : at(tu, n);
  return W * carried - s * g.inv_spacing(axis, high ? p : p - 1) * (at(tu, n) - at(tu, c)) * dc;
}

// Each interior face's viscosity is formed once a pass for both of its cells: every cell's
// fluxes, those at the ghost layer included, are those of its own side's coefficients, along
// every axis of a block graded differently along each.
TEST(SaFlux, FacesFormedOnceForBothCellsGiveEachCellsOwnFluxes) {
  const int n[3] = {7, 6, 5};
  for (int axis = 0; axis < 3; ++axis) {
    graded_block(n[0], n[1], n[2]);
    testing::Set_Everywhere(DoubleArray::delta, 0.0);
    SA_Flux(axis);
    const turb::BlockGeometry g = turb::Current_Geometry();
    const PoolView delta = Field(DoubleArray::delta);
    for (int k = 1; k <= n[2]; ++k)
      for (int j = 1; j <= n[1]; ++j)
        for (int i = 1; i <= n[0]; ++i) {
          const std::array<int, 3> c{i, j, k};
          const double expected = -(own_side_flux(g, axis, c, true) - own_side_flux(g, axis, c, false)) *
                                  g.inv_width(axis, c[static_cast<std::size_t>(axis)]);
          ASSERT_FLOAT_EQ(delta(i, j, k), static_cast<float>(expected)) << axis << ": " << i << " " << j << " " << k;
        }
  }
}

// The whole step (its start and end shared among the team in pieces of the pool) gives the same
// bits on one and three threads on a block larger than one piece, and puts mu back; its residual
// scale, found plane by plane on the team, is the largest kinematic viscosity of the air.
TEST(SaStep, SameBitsOnOneAndThreeThreadsOverSeveralPiecesOfThePool) {
  const testing::ExactTeams exact;
  std::vector<PoolReal> first_tu, first_delta;
  for (int threads : {1, 3}) {
    graded_block(24, 20, 20);
    task().implPredict = true;
    task().BlockDiag = 0.6;
    const PoolView mu = Field(DoubleArray::mu);
    ASSERT_GT(mu.size(), 8192) << "the block spans more than one piece";
    const std::vector<PoolReal> mu_before(mu.data(), mu.data() + mu.size());
    const FieldView<std::int32_t> cell = IntField(IntArray::idCell);
    const PoolView rho = Field(DoubleArray::rho), mu_gas = Field(DoubleArray::mu_GAS);
    double nu_max = 0.0;
    for (int k = 1; k <= 20; ++k)
      for (int j = 1; j <= 20; ++j)
        for (int i = 1; i <= 24; ++i)
          if (Code_Kind(cell(i, j, k)) == kCellFluid)
            nu_max = std::max(nu_max, std::max<double>(mu(i, j, k), mu_gas(i, j, k)) / rho(i, j, k));
    ASSERT_GT(nu_max, 1e-3);
    omp_set_num_threads(threads);
    std::ostringstream out;
    {
      ConsoleRedirect redirect(out);
      Solv_Turb_SA();
    }
    EXPECT_TRUE(std::equal(mu_before.begin(), mu_before.end(), mu.data())) << threads;
    EXPECT_EQ(Residual_TurbulenceScale(), nu_max) << threads;
    const PoolView tu = Field(DoubleArray::tu), delta = Field(DoubleArray::delta);
    for (std::int64_t q = 0; q < tu.size(); ++q) ASSERT_TRUE(std::isfinite(tu.data()[q]) && std::isfinite(delta.data()[q]));
    if (threads == 1) {
      first_tu.assign(tu.data(), tu.data() + tu.size());
      first_delta.assign(delta.data(), delta.data() + delta.size());
      EXPECT_FALSE(std::equal(first_tu.begin(), first_tu.end(), Field(DoubleArray::delta_w).data())) << "nu~ moved";
    } else {
      EXPECT_TRUE(std::equal(first_tu.begin(), first_tu.end(), tu.data()));
      EXPECT_TRUE(std::equal(first_delta.begin(), first_delta.end(), delta.data()));
    }
  }
}

}  // namespace
}  // namespace spalart_allmaras_test
}  // namespace solver
