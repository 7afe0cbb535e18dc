// Per-cell viscosity and conductivity of a tabulated fluid, with a REGION of its own fluid, and
// the laminar effective coefficients built from them.
#include <gtest/gtest.h>

#include <array>

#include "codes/code_word.hpp"
#include "elements/arb_props.hpp"
#include "elements/element_store.hpp"
#include "elements/regions.hpp"
#include "media/moist_air.hpp"
#include "properties/density.hpp"
#include "properties/fluid_properties.hpp"
#include "media/medium_properties.hpp"
#include "state/array_pools.hpp"
#include "state/task_params.hpp"
#include "stores/hybrid_cells.hpp"
#include "testing/pool_tolerance.hpp"
#include "testing/test_model.hpp"
#include "turbulence/effective_transport.hpp"

using namespace solver;
using solver::testing::stored_tolerance;

namespace {

void fluid_block() {
  reset_task();
  TaskParams& t = task();
  t.mediumType = 2;
  t.T_ref = 300.0;
  t.MinAllowT = 250.0;
  t.Nmu_FLUID = 2;
  t.mu_FLUID = {300.0, 1e-3, 400.0, 3e-3};
  t.Nlam_FLUID = 1;
  t.lam_FLUID = {300.0, 0.6};
  solver::testing::TestModel().box({3, 3, 3}).count(&GridBlock::N_REGION, 1, 1).build();
}

}  // namespace

TEST(FluidProperties, TablesAtTheCellTemperatureAndRegionsOverThem) {
  fluid_block();
  PoolView th = Field(DoubleArray::th);
  th(1, 1, 1) = 50.0;    // 350 K: half way along the viscosity table
  th(2, 1, 1) = -100.0;  // 200 K: raised to the lowest allowed 250 K, below the table
  th(3, 3, 3) = 200.0;   // 500 K: above the table
  // A REGION of its own fluid over cell (3, 3, 3).
  RegionStore& r = regions();
  r.iMin(1, 1) = r.iMax(1, 1) = 3;
  r.jMin(1, 1) = r.jMax(1, 1) = 3;
  r.kMin(1, 1) = r.kMax(1, 1) = 3;
  r.mType_REGION(1, 1) = 2;
  r.NmuTbl_REGION(1, 1) = 1;
  r.mu_REGION(1, 1, 1, 1) = 300.0;
  r.mu_REGION(1, 2, 1, 1) = 7e-3;
  r.lam_REGION(1, 1) = 0.1;
  Calc_FluidProps();
  const ConstPoolView mu = Field(DoubleArray::mu_GAS), lam = Field(DoubleArray::lam_GAS);
  // Each property is interpolated in doubles and stored once: one rounding to the pool's width.
  EXPECT_NEAR(mu(1, 1, 1), 2e-3, stored_tolerance(2e-3));
  EXPECT_NEAR(mu(2, 1, 1), 1e-3, stored_tolerance(1e-3));
  EXPECT_NEAR(mu(2, 2, 2), 1e-3, stored_tolerance(1e-3));  // th = 0: the reference temperature
  EXPECT_NEAR(mu(0, 0, 0), 1e-3, stored_tolerance(1e-3));  // the ghost layer too
  EXPECT_NEAR(mu(3, 3, 3), 7e-3, stored_tolerance(7e-3));
  EXPECT_NEAR(lam(3, 3, 3), 0.1, stored_tolerance(0.1));
  EXPECT_NEAR(lam(1, 1, 1), 0.6, stored_tolerance(0.6));
  // A flow-only run leaves the conductivity alone.
  task().Only_Dyn = true;
  Field(DoubleArray::lam_GAS)(1, 2, 1) = 5.0;
  Calc_FluidProps();
  EXPECT_EQ(Field(DoubleArray::lam_GAS)(1, 2, 1), 5.0);
}

// A ghost plane's cell takes the properties of the cell inside beside it only where their
// temperatures are equal; elsewhere the law at its own temperature. Both ghost planes, each beside
// its own plane inside, and the conductivity with the viscosity.
TEST(FluidProperties, GhostPlanesTakeTheLawAtTheirOwnTemperature) {
  fluid_block();
  task().Nlam_FLUID = 2;
  task().lam_FLUID = {300.0, 0.6, 400.0, 0.8};
  PoolView th = Field(DoubleArray::th);
  th(1, 1, 3) = th(1, 1, 4) = 50.0;  // the top ghost as the plane inside it
  th(2, 1, 4) = 50.0;                // beside a cell at the reference temperature
  th(2, 2, 0) = 100.0;               // the bottom ghost, beside plane 1 at 0
  th(3, 2, 1) = 100.0;               // plane 1 beside a bottom ghost at 0
  Calc_FluidProps();
  const ConstPoolView mu = Field(DoubleArray::mu_GAS), lam = Field(DoubleArray::lam_GAS);
  struct Cell {
    int i, j, k;
    double mu, lam;
  };
  const Cell cells[] = {{1, 1, 4, 2e-3, 0.7}, {2, 1, 4, 2e-3, 0.7}, {2, 1, 3, 1e-3, 0.6},
                        {2, 2, 0, 3e-3, 0.8}, {2, 2, 1, 1e-3, 0.6}, {3, 2, 0, 1e-3, 0.6},
                        {3, 2, 1, 3e-3, 0.8}, {0, 0, 4, 1e-3, 0.6}};
  for (const Cell& c : cells) {
    SCOPED_TRACE(::testing::Message() << c.i << ", " << c.j << ", " << c.k);
    EXPECT_NEAR(mu(c.i, c.j, c.k), c.mu, stored_tolerance(c.mu));
    EXPECT_NEAR(lam(c.i, c.j, c.k), c.lam, stored_tolerance(c.lam));
  }
  // Equal temperatures give the same stored values to the bit, inside or not.
  EXPECT_EQ(mu(1, 1, 4), mu(1, 1, 3));
  EXPECT_EQ(mu(2, 2, 0), mu(3, 2, 1));
  // A flow-only run leaves a ghost's conductivity alone too.
  task().Only_Dyn = true;
  Field(DoubleArray::lam_GAS)(1, 2, 0) = 5.0;
  Calc_FluidProps();
  EXPECT_EQ(Field(DoubleArray::lam_GAS)(1, 2, 0), 5.0);
}

// Cut cells (block 1's hybrid-cell records) take their properties whichever block is current: a
// fluid part those of the medium at its own temperature (and, for a gas, its own pressure), a full
// cell the conductivities of its material record; other records are left alone.
TEST(FluidProperties, CutCellsTakeTheMediumAtTheirOwnState) {
  struct Case {
    const char* name;
    int medium;
    double th;  // the fluid part's temperature, relative to T_ref = 300 K
    double mu, lam, rho, tolerance;  // expected (rho 0: left as it was)
  };
  constexpr double kR = 8314.34, kM = 28.96, kP = 101325.0, kGauge = 500.0;
  const Case cases[] = {
      // Dry air at 300 K and at 101825 Pa: tabulated viscosity and conductivity, the gas law.
      {"Air", 1, 0.0, 1.846e-5, 0.0263, (kP + kGauge) * kM / (kR * 300.0), 0.05},
      // Water at 20 C: tabulated values.
      {"Water", 3, -6.85, 1.002e-3, 0.598, 998.21, 0.025},
      // The fluid's own tables at 350 K.
      {"Tables", 2, 50.0, 2e-3, 0.6, 0.0, 1e-12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fluid_block();
    TaskParams& t = task();
    t.mediumType = c.medium;
    t.MM_GAS = kM, t.Cp_GAS = 1005.0, t.param_pf = 97.0, t.d_stolk = 3.617, t.Euken = true;
    t.P_gas = t.P_gas0 = kP;
    Calc_MoistAir();
    arb_props().assign(2, {});
    arb_props()[1].lamX = 10, arb_props()[1].lamY = 20,
    arb_props()[1].lamZ = 30;
    HybridCell fluid, full, other;
    fluid.kind = 1, fluid.temperature = c.th, fluid.pressure = kGauge, fluid.density = -1.0;
    full.kind = 5, full.propId = 2;
    other.kind = 3, other.viscosity = 7.0, other.conductivity = {7.0, 7.0, 7.0};
    hybrid_cells().records = {fluid, full, other};
    // A plain cell at the same temperature, for comparison.
    Field(DoubleArray::th)(2, 2, 2) = static_cast<PoolReal>(c.th);
    Calc_FluidProps();
    const HybridCell& f = hybrid_cells()(1);
    EXPECT_NEAR(f.viscosity, c.mu, c.tolerance * c.mu);
    for (double lam : f.conductivity) EXPECT_NEAR(lam, c.lam, c.tolerance * c.lam);
    EXPECT_NEAR(f.viscosity, Field(DoubleArray::mu_GAS)(2, 2, 2), stored_tolerance(f.viscosity));
    EXPECT_NEAR(f.conductivity[0], Field(DoubleArray::lam_GAS)(2, 2, 2), stored_tolerance(f.conductivity[0]));
    if (c.rho > 0) {
      EXPECT_NEAR(f.density, c.rho, (c.medium == 1 ? 1e-12 : 5e-4) * c.rho);
    } else {
      EXPECT_EQ(f.density, -1.0) << "a tabulated fluid keeps the density it has";
    }
    if (c.medium == 1) {
      EXPECT_EQ(f.specificHeat, moist_air().Cp_ref);
    }
    const HybridCell& m = hybrid_cells()(2);
    EXPECT_EQ(m.conductivity, (std::array<double, 3>{10, 20, 30}));
    EXPECT_EQ(hybrid_cells()(3).viscosity, 7.0);
    EXPECT_EQ(hybrid_cells()(3).conductivity[1], 7.0);
  }
  // A flow-only run still refreshes the cut cells' conductivities.
  task().Only_Dyn = true;
  hybrid_cells()(1).conductivity = {};
  Calc_FluidProps();
  EXPECT_NEAR(hybrid_cells()(1).conductivity[2], 0.6, 1e-12);
  hybrid_cells().records.clear();
  arb_props().clear();
}

TEST(EffectiveTransport, LaminarCoefficientsAreTheMolecularOnes) {
  struct Case {
    const char* name;
    int medium;
  };
  for (const Case& c : {Case{"fluid", 2}, Case{"vacuum", 4}}) {
    SCOPED_TRACE(c.name);
    fluid_block();
    task().mediumType = c.medium;
    PoolView muG = Field(DoubleArray::mu_GAS), lamG = Field(DoubleArray::lam_GAS);
    for (std::int64_t n = 0; n < muG.size(); ++n) {
      muG.data()[n] = static_cast<PoolReal>(1e-3 + 1e-6 * n);
      lamG.data()[n] = static_cast<PoolReal>(0.5 + 1e-3 * n);
    }
    std::fill_n(Field(DoubleArray::lam_l_X_p).data(), muG.size(), PoolReal{0.7});
    std::fill_n(Field(DoubleArray::lam_l_Y_p).data(), muG.size(), PoolReal{0.8});
    std::fill_n(Field(DoubleArray::lam_l_Z_p).data(), muG.size(), PoolReal{0.9});
    Field(DoubleArray::lam_lin_Z)(2, 2, 2) = 4.0;
    auto cell = IntField(IntArray::idCell);
    cell(2, 2, 2) = Make_Code(kCellCovered, 1);  // covered by a nested block: keeps its values
    cell(3, 1, 1) = Make_Code(kCellSolid, 1);
    cell(1, 3, 2) = Make_Code(kCellPorous, 1);
    Field(DoubleArray::mu)(2, 2, 2) = 9.0;
    CALC_EFFTRANS();
    const ConstPoolView mu = Field(DoubleArray::mu), lam = Field(DoubleArray::lam), lx = Field(DoubleArray::lam_lin_X);
    EXPECT_EQ(mu(1, 2, 3), muG(1, 2, 3));
    EXPECT_EQ(lam(3, 2, 1), lamG(3, 2, 1));
    EXPECT_EQ(mu(2, 2, 2), 9.0);
    // The directional conductivity of a fluid cell is its laminar one (0 in a vacuum); a solid
    // cell takes its own.
    EXPECT_EQ(lx(1, 1, 1), c.medium == 4 ? PoolReal{0} : PoolReal{0.7});
    EXPECT_EQ(lx(3, 1, 1), PoolReal{0.7});
    // Each axis its own: a solid or porous cell takes its directional values, a covered cell
    // keeps what it had.
    const ConstPoolView ly = Field(DoubleArray::lam_lin_Y), lz = Field(DoubleArray::lam_lin_Z);
    EXPECT_EQ(ly(1, 1, 1), c.medium == 4 ? PoolReal{0} : PoolReal{0.8});
    EXPECT_EQ(lz(3, 3, 3), c.medium == 4 ? PoolReal{0} : PoolReal{0.9});
    EXPECT_EQ(lz(3, 1, 1), PoolReal{0.9});
    EXPECT_EQ(ly(1, 3, 2), PoolReal{0.8});
    EXPECT_EQ(lz(2, 2, 2), PoolReal{4.0});
  }
}

// The main medium's density cell by cell: a gas by the ideal-gas law at its cell's pressure and
// temperature (raised to the lowest allowed), a tabulated liquid at the reference temperature in
// every cell (its buoyancy comes from the law at the faces), whatever the cell's temperature.
TEST(BlockDensity, AGasFollowsItsCellsAndALiquidKeepsItsReferenceDensity) {
  fluid_block();
  TaskParams& t = task();
  t.Rho_FLUID = {299.0, 1000.0, 301.0, 998.0};
  t.Nrho_FLUID = 2;
  t.MinAllowT_cur = 150.0;
  PoolView th = Field(DoubleArray::th), p = Field(DoubleArray::p);
  th(1, 1, 1) = 50.0;
  th(2, 3, 1) = -400.0;  // 100 K below absolute zero: raised to 150 K
  p(1, 1, 1) = 100.0;
  p(3, 2, 2) = -50.0;
  Calc_Density(DoubleArray::delta);
  const ConstPoolView rho = Field(DoubleArray::rho);
  for (const auto& [i, j, k] : {std::array{1, 1, 1}, std::array{2, 3, 1}, std::array{3, 2, 2}})
    EXPECT_NEAR(rho(i, j, k), 999.0, stored_tolerance(999.0)) << i << ", " << j << ", " << k;
  t.mediumType = 1;
  t.P_gas = 101325.0;
  Calc_Density(DoubleArray::delta);
  const double M = Main_GasMolarMass();
  struct Cell {
    int i, j, k;
    double p, T;
  };
  for (const Cell& c : {Cell{1, 1, 1, 100.0, 350.0}, Cell{2, 3, 1, 0.0, 150.0}, Cell{3, 2, 2, -50.0, 300.0}}) {
    const double expected = (101325.0 + c.p) * M / (kGasConstant * c.T);
    EXPECT_NEAR(rho(c.i, c.j, c.k), expected, stored_tolerance(expected)) << c.i << ", " << c.j << ", " << c.k;
  }
}
