// Terms of the heat equation beyond conduction and convection, each against its physics:
// viscous heating of a Couette flow, heat conduction around a periodic bar, the pressure work
// of an expanding ideal gas and the compression of the gas in a sealed box that is heated.
#include <gtest/gtest.h>

#include <cmath>

#include "elements/medium_density.hpp"
#include "elements/porous.hpp"
#include "heat/assembly.hpp"
#include "heat/heat_state.hpp"
#include "properties/gas_state.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"
#include "testing/heat_case.hpp"

namespace solver::testing {
namespace {

constexpr double kAir = 0.026;  // the case's gas conductivity

class HeatTerms : public ::testing::Test {
 protected:
  void TearDown() override { heat::heat_state().ViscousHeating = false; }
};

// Plane Couette flow of a viscous gas between two walls held at T_level, 20 cells across the
// gap H: the dissipation mu (U/H)^2 is uniform, so the temperature is the parabola
// Phi y (H - y) / (2 k) and the walls together take Phi H per unit area. The wall cells take
// their share from the wall shear stress mu U / H, the others from the velocity gradient.
TEST_F(HeatTerms, CouetteFlowHeatsItselfIntoAParabola) {
  const int n = 20;
  const double H = 0.01, side = 0.01, U = 10.0, mu = 0.01;
  RunFolder folder;
  HeatCase c({2, n, 2}, {side, H, side});
  c.description().task.Only_Heat = false;  // the flow makes the system non-symmetric
  c.wall({2, 0, 1, 2, 1, 2}).wall({2, n, 1, 2, 1, 2});
  c.cyclic(1).symmetry(3, false).symmetry(3, true);
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  set_wall(1, 1, 0.0);
  set_wall(2, 1, 0.0);
  const PoolView u = Field(DoubleArray::u, 1), visc = Field(DoubleArray::mu, 1), stress = Field(DoubleArray::stressY, 1);
  std::fill_n(visc.data(), visc.size(), static_cast<PoolReal>(mu));
  for (int k = 0; k <= 3; ++k)
    for (int j = 0; j <= n + 1; ++j)
      for (int i = 0; i <= 3; ++i) u(i, j, k) = static_cast<PoolReal>(U * (j - 0.5) / n);
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= 2; ++i) stress(i, 1, k) = stress(i, n, k) = static_cast<PoolReal>(mu * U / H);
  heat::heat_state().ViscousHeating = true;
  const Captured run = capture([] { run_heat(80); });
  ASSERT_FALSE(run.stopped) << run.out;

  const double phi = mu * (U / H) * (U / H);
  const double peak = phi * H * H / (8.0 * kAir);
  const ConstPoolView th = Field(DoubleArray::th, 1);
  for (int j = 1; j <= n; ++j) {
    const double y = (j - 0.5) * H / n;
    EXPECT_NEAR(th(2, j, 1), phi * y * (H - y) / (2.0 * kAir), 0.01 * peak) << "cell " << j;
  }
  // The two walls take all the heat released (each cell's face is a quarter of the side^2).
  const ConstPoolView q = Field(DoubleArray::cond_Y, 1);
  double out = 0.0;
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= 2; ++i) out += (double(q(i, n, k)) - q(i, 0, k)) * 0.25 * side * side;
  EXPECT_NEAR(out, phi * H * side * side, 0.005 * phi * H * side * side);
}

// A sine mode of temperature along a periodic bar (CYCLIC ends along x, 32 cells over L)
// decays as exp(-alpha k^2 t) with k = 2 pi / L, keeping its shape and its zero mean; the
// table covers a solid bar on both solver paths, a conjugate porous bar and gas at rest.
enum class BarBody { gas, solid, porous };
struct PeriodicBar {
  const char* name;
  BarBody body;
  bool heat_only;  // ICCG, else BiCGStab
};

class PeriodicDecay : public ::testing::TestWithParam<PeriodicBar> {};

TEST_P(PeriodicDecay, SineModeDecaysAtTheAnalyticRate) {
  const int n = 32;
  const double L = 0.1, side = 0.01, A = 5.0;
  const PeriodicBar& bar = GetParam();
  RunFolder folder;
  HeatCase c({n, 2, 2}, {L, side, side});
  c.description().task.Only_Heat = bar.heat_only;
  c.description().task.steady = false;
  if (bar.body == BarBody::solid) c.solid({1, n, 1, 2, 1, 2});
  if (bar.body == BarBody::porous) c.porous({1, n, 1, 2, 1, 2});
  c.cyclic(1).adiabatic_sides();
  c.description().task.StopTime = 1e6;
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  // The diffusivity of the body as read (air: the case's density and conductivity).
  double alpha = 200.0 / (2700.0 * 900.0);
  if (bar.body == BarBody::gas) alpha = kAir / (1.2 * Medium_CpMain());
  if (bar.body == BarBody::porous) {
    Select_Block(1);  // the element functions read the current block
    grid().CurBlock = 1;
    const double kpp = porous().kpp_POROUS(1, 1);
    alpha = GetLamPorous(1, 1, 0.0) /
            (Porous_Cp(1, 0.0) * (1.0 - kpp) * Porous_Density(1, 0.0) + Medium_CpMain() * kpp * 1.2);
  }
  const double k = 2.0 * M_PI / L, tau = 1.0 / (alpha * k * k);
  const int steps = 50;
  task().Tau = tau / 100.0;
  const PoolView th = Field(DoubleArray::th, 1);
  const FieldView<double> r8 = ThR8Field(1);
  for (int kk = 0; kk <= 3; ++kk)
    for (int j = 0; j <= 3; ++j)
      for (int i = 1; i <= n; ++i) {
        const double T = A * std::sin(k * (i - 0.5) * L / n);
        th(i, j, kk) = static_cast<PoolReal>(T);
        r8(i, j, kk) = T;
      }
  capture([&] { run_heat(steps); });
  const double expected = A * std::exp(-steps * task().Tau / tau);
  double mean = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double x = (i - 0.5) * L / n;
    EXPECT_NEAR(th(i, 1, 1), expected * std::sin(k * x), 0.01 * expected) << "cell " << i;
    mean += th(i, 2, 2) / n;
  }
  EXPECT_NEAR(mean, 0.0, 1e-6 * A);
}

INSTANTIATE_TEST_SUITE_P(Bars, PeriodicDecay,
                         ::testing::Values(PeriodicBar{"SolidICCG", BarBody::solid, true},
                                           PeriodicBar{"SolidBiCGStab", BarBody::solid, false},
                                           PeriodicBar{"PorousICCG", BarBody::porous, true},
                                           PeriodicBar{"GasICCG", BarBody::gas, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sealed adiabatic box of air at rest heated inside by Q: its gas pressure rises with its
// temperature, and the compression work the pressure rise puts back makes the temperature
// climb at Q / (m cv), cv = cp - R/M, not at Q / (m cp).
TEST_F(HeatTerms, HeatedSealedBoxWarmsAtTheConstantVolumeRate) {
  const double side = 0.1, Q = 0.05, dt = 1.0;
  RunFolder folder;
  HeatCase c({2, 2, 2}, {side, side, side});
  c.description().task.steady = false;
  c.description().task.tSteps = {{0.0, dt}};
  c.description().task.StopTime = 100.0;
  c.heat_source({0, 2, 0, 2, 0, 2}, Q);
  c.symmetry(1, false).symmetry(1, true).adiabatic_sides();
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  const TaskParams& t = task();
  const double R = 8314.34 / t.MM_GAS, cp = Medium_CpMain();
  // The gas's own density at the start, so the pressure and the heat equation agree.
  const double rho = t.P_gas / (R * t.T_ref);
  const PoolView density = Field(DoubleArray::rho, 1);
  std::fill_n(density.data(), density.size(), static_cast<PoolReal>(rho));
  const double V = side * side * side;
  double before = 0.0, after = 0.0;
  const Captured run = capture([&] {
    for (int step = 1; step <= 12; ++step) {
      Select_Block(1);
      grid().CurBlock = 1;
      Calc_GasPressure();
      before = Field(DoubleArray::th, 1)(1, 1, 1);
      run_heat(1);
      after = Field(DoubleArray::th, 1)(1, 1, 1);
    }
  });
  ASSERT_FALSE(run.stopped) << run.out;
  const double rate = (after - before) / dt, expected = Q / (rho * V * (cp - R));
  EXPECT_NEAR(rate, expected, 0.01 * expected) << "the constant-pressure rate would be " << Q / (rho * V * cp);
}

// The pressure work of an expanding ideal gas in a transient run cools it: a cell whose face
// velocities diverge at D gets rho R / M D on its diagonal (per unit heat capacity); a
// compressed cell and a liquid get no such term.
struct ExpansionCase {
  const char* name;
  double D;  // velocity divergence of the middle cell, 1/s
  bool steady;
  int medium;
  bool term;
};

class Expansion : public ::testing::TestWithParam<ExpansionCase> {};

TEST_P(Expansion, DivergingGasGetsItsPressureWorkOnTheDiagonal) {
  const ExpansionCase& e = GetParam();
  const double side = 0.03;
  RunFolder folder;
  HeatCase c({3, 3, 3}, {side, side, side});
  c.description().task.steady = e.steady;
  c.description().task.mediumType = e.medium;
  c.description().task.tSteps = {{0.0, 0.1}};
  c.symmetry(1, false).symmetry(1, true).adiabatic_sides();
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  auto diagonal = [&](double D) {
    const PoolView u = Field(DoubleArray::u, 1);
    std::fill_n(u.data(), u.size(), PoolReal(0));
    for (int i : {1, 2}) u(i, 2, 2) = static_cast<PoolReal>((i == 1 ? -0.5 : 0.5) * D * 0.01);
    const Captured run = capture([] { heat::Assemble_Heat(); });
    EXPECT_FALSE(run.stopped) << run.out;
    return double(Field(DoubleArray::aph, 1)(2, 2, 2));
  };
  const double plain = diagonal(0.0), with = diagonal(e.D);
  const double expected = e.term ? 1.2 * 8314.34 / task().MM_GAS * e.D / Medium_CpMain() : 0.0;
  // The convection of the diverging faces adds its outflow to the diagonal as well.
  const double outflow = 1.2 * std::abs(e.D) * 0.01 / 0.01;
  const double convective = e.D > 0.0 ? outflow : 0.0;
  EXPECT_NEAR(with - plain - convective, expected, 1e-6 * std::max(1.0, expected));
}

INSTANTIATE_TEST_SUITE_P(Cells, Expansion,
                         ::testing::Values(ExpansionCase{"ExpandingGas", 2.0, false, 1, true},
                                           ExpansionCase{"CompressedGas", -2.0, false, 1, false},
                                           ExpansionCase{"Water", 2.0, false, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solver::testing
