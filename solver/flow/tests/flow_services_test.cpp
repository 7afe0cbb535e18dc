// The flow step's small services: the face shear twins, fan operating points on their curves,
// the periodic copy, the predictor's norm line and stop test, the choked-flow stop and the
// fluid fractions of tri-cells.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/run_module.hpp"
#include "elements/element_store.hpp"
#include "elements/fans.hpp"
#include "elements/gauges.hpp"
#include "elements/mass_sources.hpp"
#include "flow/cyclic_copy.hpp"
#include "flow/element_flows.hpp"
#include "flow/predictor.hpp"
#include "flow/predictor_kernels.hpp"
#include "flow/pressure_low_part.hpp"
#include "flow/shear_services.hpp"
#include "media/moist_air.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"
#include "testing/test_model.hpp"

namespace solver::flow {
namespace {

using testing::TestModel;

void model_with_elements() {
  reset_task();
  task().Extr_C1 = 1.5;
  task().Extr_C2 = -0.5;
  TestModel().box({3, 3, 3}).count(&GridBlock::N_FAN, 1, 1).count(&GridBlock::N_MSRC, 1, 1).build();
}

// The implicit twin of every face whose flux is linear in the values: the explicit flux equals
// -(o1 W + o2 vA + o3 vB) at the face value W that the explicit twin assumed, and W satisfies the
// face relation f0 W + f1 vA + f2 vB = f3.
TEST(ShearServices, ImplicitTwinReproducesTheExplicitFlux) {
  model_with_elements();
  fans().iProject_FAN(1, 1) = 0.8;
  fans().velocity_FAN(1, 1) = 2.0;
  mass_sources().Side_MSRC(1, 1) = 1;
  mass_sources().jProject_MSRC(1, 1) = 0.6;
  mass_sources().MassFlux_MSRC(1, 1) = 0.3;
  const WallWeights w{4.0, -2.4, 2.6, -0.2};  // second-order weights of some cell
  const double vA = 0.7, vB = -0.3, mu = 2e-3, muG = 1.5e-3;
  struct Case {
    const char* name;
    ShearFlux f;
    ShearCoef c;
    bool relation;
  };
  const Case cases[] = {
      {"wall", Shear_Wall(w, vA, vB, 0.1, 0.2, 5.0, muG, false), ShearCoef_Wall(w, muG, false), true},
      {"fan", Shear_FAN(1, 0.0, 0.0, w, 1.2, vA, vB, mu, 0.5), ShearCoef_FAN(w, mu), false},
      {"mass source blowing", Shear_MSRC(1, w, vA, vB, 0, 0, 0, mu, muG, 0.6, 1, false),
       ShearCoef_MSRC(1, w, mu, muG, 1, false), false},
      {"mass source from behind", Shear_MSRC(1, w, vA, vB, 0, 0, 0, mu, muG, 0.6, -1, false),
       ShearCoef_MSRC(1, w, mu, muG, -1, false), true},
      {"opening, outflow", Shear_OPEN(w, vA, vB, mu, 0.0), ShearCoef_OPEN(w, mu), true},
      {"opening, inflow", Shear_OPEN(w, vA, vB, -mu, 0.0), ShearCoef_OPEN(w, -mu), true},
      {"periodic", Shear_CYCLIC(w, vA, vB, mu, 0.4), ShearCoef_CYCLIC(w, mu), false},
      {"nested block", Shear_GRDBLK(0, w, vA, vB, 0.25, mu, muG, 0, 0, 0, false), ShearCoef_GRDBLK(0, w, mu, muG, false), false},
      {"symmetry", Shear_SYMM(w, vA, vB), ShearCoef_SYMM(w), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double implicit = -(c.c.o1 * c.f.W + c.c.o2 * vA + c.c.o3 * vB);
    EXPECT_NEAR(c.f.F, implicit, 1e-15 * (1.0 + std::fabs(implicit)));
    // The face relation that closes a line holds for the explicit face value where that value
    // follows from the cell values (not where the element prescribes it).
    if (c.relation) {
      EXPECT_NEAR(c.c.f0 * c.f.W + c.c.f1 * vA + c.c.f2 * vB, c.c.f3, 1e-15);
    }
  }
}

TEST(ShearServices, FaceValuesOfTheElements) {
  model_with_elements();
  const WallWeights w{10.0, -2.0, 2.0, 0.0};
  // Wall law: the stress in the direction of the tangential velocity.
  EXPECT_NEAR(Shear_WALL(w, 1, 1, 3.0, 4.0, 0.5, 1e-3, true).F, 0.5 * 3.0 / 5.0, 1e-15);
  EXPECT_EQ(Shear_WALL(w, 1, 1, 0.0, 0.0, 0.5, 1e-3, true).F, 0.0);
  // A swirling fan: omega d1 inside its radius, 0 outside; its projections do not matter.
  fans().omega_FAN(1, 1) = 10.0;
  fans().rad_FAN(1, 1) = 0.1;
  EXPECT_DOUBLE_EQ(Shear_FAN(1, 0.05, 0.02, w, 1, 0, 0, 1e-3, 0.7).W, 0.5);
  EXPECT_EQ(Shear_FAN(1, 0.09, 0.09, w, 1, 0, 0, 1e-3, 0.7).W, 0.0);
  // Without swirl the tangential share of the normal velocity, or of the fan's velocity when its
  // direction lies in the face.
  fans().omega_FAN(1, 1) = 0.0;
  fans().iProject_FAN(1, 1) = 0.5;
  fans().velocity_FAN(1, 1) = 3.0;
  EXPECT_DOUBLE_EQ(Shear_FAN(1, 0, 0, w, 2.0, 0, 0, 1e-3, 0.6).W, 2.0 / 0.5 * 0.6);
  fans().iProject_FAN(1, 1) = 0.0;
  EXPECT_DOUBLE_EQ(Shear_FAN(1, 0, 0, w, 2.0, 0, 0, 1e-3, 0.6).W, 3.0 * 0.6);
  EXPECT_EQ(Shear_FAN(1, 0, 0, w, 2.0, 0, 0, 1e-3, 0.0).W, 0.0);
  // An outflow opening extrapolates (here linearly), an inflow one takes 0.
  EXPECT_DOUBLE_EQ(Shear_OPEN(w, 1.0, 0.6, 1e-3, 9.0).W, 1.5 * 1.0 - 0.5 * 0.6);
  EXPECT_EQ(Shear_OPEN(w, 1.0, 0.6, -1e-3, 9.0).W, 0.0);
  // Symmetry: the value that makes the one-sided derivative vanish.
  EXPECT_DOUBLE_EQ(Shear_SYMM(w, 0.8, 0.1).W, 0.8);
  // Fluid next to a porous cell: the porous value weighted by the fluid width, plus kpp times the
  // fluid value weighted by the porous width.
  const ShearFlux porous_side = Shear_Iface(3, 0.25, 1.0, 3.0, 1e-3, 2.0, 4.0);
  EXPECT_DOUBLE_EQ(porous_side.W, (3.0 * 2.0 + 0.25 * 4.0 * 1.0) / 4.0);
}

// Operating points of a fan curve against the pressure it works against.
TEST(FanCurve, OperatingPoints) {
  const std::vector<double> d = {0.0, 50.0, 100.0}, q = {2.0, 1.5, 0.0};
  struct Case {
    const char* name;
    std::vector<double> d, q;
    double dP, v, expected;
  };
  // The segment 0..50 as the line q = 2 - 0.01 d against dP = K v^2 with K = 20 / 1^2:
  // 0.01 K q^2 ... solved: S K q^2 - q + q0 = 0 with S = -0.01, q0 = 2.
  const double K = 20.0, S = -0.01, q0 = 2.0;
  const double root = (1.0 - std::sqrt(1.0 - 4.0 * K * S * q0)) / (2.0 * K * S);
  const double Kr = 20.0 / 1e-6, Sr = -1.5 / 50.0, q0r = 3.0;
  const double rest_root = std::max((1.0 + std::sqrt(1.0 - 4.0 * Kr * Sr * q0r)) / (2.0 * Kr * Sr),
                                    (1.0 - std::sqrt(1.0 - 4.0 * Kr * Sr * q0r)) / (2.0 * Kr * Sr));
  const Case cases[] = {
      {"one point", {30.0}, {1.2}, 500.0, 0.4, 1.2},
      {"at or below the smallest pressure", d, q, -5.0, 1.0, 2.0},
      {"at or above the largest pressure", d, q, 100.0, 1.0, 0.0},
      {"first point of a repeated largest pressure", {0.0, 80.0, 80.0}, {2.0, 1.0, 0.5}, 90.0, 1.0, 1.0},
      {"crossing of the curve and the system line", d, q, 20.0, 1.0, root},
      // A flat segment (equal flows): K S = 0, the limiting root q0 instead of a division by zero.
      {"flat segment", {0.0, 50.0, 100.0}, {1.5, 1.5, 0.0}, 20.0, 1.0, 1.5},
      // A fan at rest measures the system at 0.001 m/s: the steep last segment takes it.
      {"fan at rest", d, q, 20.0, 0.0, rest_root},
      // No segment brackets the system resistance (a curve that falls below zero pressure).
      {"no bracketing segment keeps the velocity", {0.0, 50.0, -10.0}, {2.0, 1.9, 1.8}, 20.0, 0.5, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double target = Fan_CurveTarget(c.d, c.q, c.dP, c.v);
    EXPECT_TRUE(std::isfinite(target));
    EXPECT_NEAR(target, c.expected, 1e-12);
  }
  // The crossing lies on the curve and on the system line.
  EXPECT_NEAR(root, q0 + S * K * root * root, 1e-12);
}

TEST(PeriodicCopy, WrapsTheBlockOntoItselfAlongItsPeriodicAxes) {
  reset_task();
  // Block 2 spans block 1 along x but not along y.
  testing::AxisFaces b1{{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2}};
  testing::AxisFaces b2{{0, 0.5, 1, 1.5, 2, 2.5, 3}, {1, 1.5, 2}, {0, 0.5, 1}};
  TestModel({b1, b2}).store().build();
  cyclics().periodicX = true;
  cyclics().periodicY = true;
  for (std::int32_t ib = 1; ib <= 2; ++ib) {
    Select_Block(ib);
    grid().CurBlock = ib;
    PoolView rho = Field(DoubleArray::rho), u = Field(DoubleArray::u), v = Field(DoubleArray::v);
    for (std::int64_t n = 0; n < rho.size(); ++n) {
      rho.data()[n] = static_cast<PoolReal>(n);
      u.data()[n] = static_cast<PoolReal>(1000 + n);
      v.data()[n] = static_cast<PoolReal>(2000 + n);
    }
    const std::vector<PoolReal> rho0(rho.data(), rho.data() + rho.size()), v0(v.data(), v.data() + v.size());
    Copy_Cyclic();
    const int ni = rho.ni(), nj = rho.nj();
    // x: both ghost layers of the cells, the low face of u, in every block that spans x.
    EXPECT_EQ(rho(0, 1, 1), rho(ni, 1, 1));
    EXPECT_EQ(rho(ni + 1, 1, 1), rho(1, 1, 1));
    EXPECT_EQ(u(0, 1, 1), u(ni, 1, 1));
    // Edge ghosts stay.
    EXPECT_EQ(rho(0, 0, 1), rho0[static_cast<std::size_t>(rho.index(0, 0, 1))]);
    if (ib == 1) {
      EXPECT_EQ(v(1, 0, 1), v(1, nj, 1));
      EXPECT_EQ(rho(1, nj + 1, 1), rho(1, 1, 1));
    } else {
      // The nested block does not span y: its y ghosts hold its neighbours' values.
      EXPECT_EQ(v(1, 0, 1), v0[static_cast<std::size_t>(v.index(1, 0, 1))]);
      EXPECT_EQ(rho(1, nj + 1, 1), rho0[static_cast<std::size_t>(rho.index(1, nj + 1, 1))]);
    }
  }
  // A heat-only run copies nothing.
  task().Only_Heat = true;
  Select_Block(1);
  grid().CurBlock = 1;
  PoolView rho = Field(DoubleArray::rho);
  rho(0, 1, 1) = -7;
  Copy_Cyclic();
  EXPECT_EQ(rho(0, 1, 1), -7);
}

TEST(Predictor, NormLineAndStopTest) {
  EXPECT_EQ(Predictor_NormLine(12, 1, {0.00123457, 1.0, 2.5e-10}), "   12    1  1.23457E-03  1.00000E+00  2.50000E-10");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::array<double, 3> norms;
    double prec;
    bool converged;
  };
  const Case cases[] = {
      {{1e-4, 2e-4, 3e-4}, 1e-3, true},
      {{1e-4, 2e-4, 1e-3}, 1e-3, false},  // the precision must exceed the largest norm
      {{1e-4, nan, 1e-5}, 1e-3, false},   // a NaN increment is divergence, not convergence
      {{nan, nan, nan}, 1e-3, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Predictor_Converged(c.norms, c.prec), c.converged);
}

TEST(ChokedFlow, StopsAGasBelowTheCriticalPressureRatio) {
  reset_task();
  task().mediumType = 1;
  task().P_gas = 101325.0;
  moist_air().M_mix = 28.96;
  moist_air().Cp_ref = 1005.0;
  struct Case {
    double p_b, p_t;
    bool stops;
  };
  const Case cases[] = {{100000.0, 0.0, true}, {-60000.0, 0.0, false}, {1000.0, 0.0, false}};
  for (const Case& c : cases) {
    const testing::Captured run = testing::capture([&] { Check_ChokedFlow(c.p_b, c.p_t); });
    EXPECT_EQ(run.stopped, c.stops) << c.p_b;
    if (c.stops) {
      EXPECT_NE(run.out.find(" >>>>> Internal solver error #  60"), std::string::npos) << run.out;
    }
  }
  task().mediumType = 2;  // only a gas chokes
  EXPECT_FALSE(testing::capture([] { Check_ChokedFlow(100000.0, 0.0); }).stopped);
}

// The fluid fraction of a tri-cell's volume: whole 1, halves 1/2, blocked 0, and for the
// corner-cut codes what their half volumes hold (5/6, 2/3, 1/6).
TEST(TriCells, FluidVolumeFractions) {
  // The tables as the kernels read them: the half volumes of code 13 along x, the mid-section of
  // code 1.
  EXPECT_NEAR(Tri_HalfVolume(0, false, 13), 17.0 / 48.0, 1e-15);
  EXPECT_NEAR(Tri_HalfVolume(0, true, 13), 23.0 / 48.0, 1e-15);
  EXPECT_NEAR(Tri_HalfVolume(1, false, 1), 1.0 / 8.0, 1e-15);
  EXPECT_NEAR(Tri_MidOpen(0, 1), 0.5, 1e-15);
  EXPECT_EQ(Tri_VolOpen(0), 1.0);
  EXPECT_EQ(Tri_VolOpen(5), 0.5);
  EXPECT_EQ(Tri_VolOpen(53), 0.0);
  EXPECT_NEAR(Tri_VolOpen(13), 5.0 / 6.0, 1e-15);
  EXPECT_NEAR(Tri_VolOpen(30), 2.0 / 3.0, 1e-15);
  EXPECT_NEAR(Tri_VolOpen(47), 1.0 / 6.0, 1e-15);
  // The half volumes of every axis sum to the same fraction.
  for (int code = 13; code <= 52; ++code)
    for (int a = 1; a < 3; ++a)
      EXPECT_NEAR(Tri_HalfVolume(a, false, code) + Tri_HalfVolume(a, true, code), Tri_VolOpen(code), 1e-15) << code;
}

// Corrections far below a unit in the last place of a 4-byte pressure add up instead of being
// dropped, and the momentum step's differences see them: a thousand corrections of 1e-9 Pa on
// 0.7 Pa (whose unit in the last place in 4 bytes is 6e-8 Pa) give 1e-6 Pa. A pressure written
// directly (a level reset) keeps at most a stale low part below half a unit of its own.
TEST(PressureLowPart, SmallCorrectionsAddUpAndTheirDifferencesAreSeen) {
  Renew_RunModules();
  reset_task();
  testing::AxisFaces b{{0, 1, 2, 3}, {0, 1, 2}, {0, 1, 2}};
  TestModel({b}).store().build();
  Select_Block(1);
  grid().CurBlock = 1;
  // Until the residuals are seen to stand at the pressure's rounding the pressure is the pool's.
  EXPECT_EQ(Block_Arrays(1).p_lo, nullptr);
  Engage_PressureLowPart();
  const BlockArrays A = Block_Arrays(1);
  EXPECT_EQ(A.p_lo != nullptr, kPressureLowPart);
  const std::int64_t c = A.at(1, 1, 1), n = A.at(2, 1, 1);
  put(A.p, c, 0.7);
  put(A.p, n, 0.7);
  const double start = pressure_at(A, c);
  for (int pass = 0; pass < 1000; ++pass) add_to_pressure(A, c, 1e-9);
  EXPECT_NEAR(pressure_at(A, c) - start, 1e-6, 1e-11);
  EXPECT_NEAR(pressure_at(A, c) - pressure_at(A, n), 1e-6, 1e-11);
  // The stored pressure is the sum rounded to the pool's real.
  EXPECT_EQ(A.p(1, 1, 1), static_cast<PoolReal>(pressure_at(A, c)));
  // The low part is laid out as the pool arrays and is zero in the ghosts the projection leaves.
  EXPECT_EQ(pressure_at(A, A.at(0, 1, 1)), val(A.p, A.at(0, 1, 1)));
  // Formed once a run: the same storage on the next call.
  EXPECT_EQ(Block_Arrays(1).p_lo, A.p_lo);
  Renew_RunModules();
}

}  // namespace
}  // namespace solver::flow
