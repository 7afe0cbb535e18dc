// The buoyancy factor of a gas: a gas at its reference density feels no force, whatever width
// the pool stores densities in; a lighter gas rises by (rho - rho_ref) / rho. A gas is measured
// against its buoyancy reference, a density table against its value at the reference state.
#include <gtest/gtest.h>

#include "elements/regions.hpp"
#include "properties/buoyancy_factor.hpp"
#include "state/array_pools.hpp"
#include "state/task_params.hpp"
#include "testing/pool_tolerance.hpp"
#include "testing/test_model.hpp"

using namespace solver;

TEST(BuoyancyFactor, GasAtItsReferenceDensityIsNeutralAndALighterGasRises) {
  reset_task();
  task().mediumType = 1;  // gas
  task().Rho_mean = 1.2;  // not a 4-byte number: the pool rounds it
  solver::testing::TestModel().box({2, 2, 2}).field(DoubleArray::rho, 1.2).build();
  const ConstPoolView rho = Field(DoubleArray::rho);
  // The face density as the flow step forms it from the two cells' stored values.
  const double at_rest = 0.5 * (static_cast<double>(rho(1, 1, 1)) + static_cast<double>(rho(2, 1, 1)));
  EXPECT_EQ(GetRhoElem(1, 1, 1, at_rest, 0.0), 0.0);
  const double lighter = solver::testing::as_stored(1.2 * 0.99);
  EXPECT_NEAR(GetRhoElem(1, 1, 1, lighter, 0.0), (lighter - 1.2) / lighter,
              solver::testing::pool_tolerance(1.0, 1e-15, 2.0));
}

// A sealed gas heated to 320 K: the pressure level has risen, so the density at that level and
// T_ref (Rho_ref) lies above every cell's. Only the buoyancy reference (the sealed mean) leaves
// the gas at the mean density neutral.
TEST(BuoyancyFactor, AHeatedSealedGasIsMeasuredAgainstItsBuoyancyReference) {
  reset_task();
  task().mediumType = 1;
  task().Rho_mean = 1.0;
  task().Rho_ref = 1.09;
  solver::testing::TestModel().box({2, 2, 2}).field(DoubleArray::rho, 1.0).build();
  EXPECT_EQ(GetRhoElem(1, 1, 1, 1.0, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(GetRhoElem(1, 1, 1, 0.95, 0.0), (0.95 - 1.0) / 0.95);
}

TEST(BuoyancyFactor, ATableFluidIsMeasuredAgainstItsReferenceStateDensity) {
  reset_task();
  task().mediumType = 2;
  task().T_ref = 300.0;
  task().MinAllowT = 200.0;
  task().Rho_FLUID = {299.0, 1000.0, 301.0, 998.0};
  task().Nrho_FLUID = 2;
  task().Rho_ref = 999.0;
  task().Rho_mean = 500.0;  // a gas's reference; never read for a table
  solver::testing::TestModel().box({2, 2, 2}).field(DoubleArray::rho, 999.0).build();
  EXPECT_EQ(GetRhoElem(1, 1, 1, 999.0, 0.0), 0.0);
  // 1 K warmer: the table gives 998, lighter by 1 kg/m3 against the face density.
  EXPECT_DOUBLE_EQ(GetRhoElem(1, 1, 1, 999.0, 1.0), -1.0 / 999.0);
}

// The block's factor, formed once for its faces, gives GetRhoElem's value to the bit for every
// medium, at the reference, on both sides of it and below the lowest allowed temperature; with a
// REGION in the block its cells take the REGION's medium as before.
TEST(BuoyancyFactor, TheBlocksFactorIsTheFacesOwnToTheBit) {
  struct Case {
    const char* name;
    int medium;
  };
  const double faces[][2] = {{1.2, 0.0}, {1.17, 3.5}, {998.5, -2.0}, {999.0, 1.0}, {1.3, -150.0}, {0.2, 40.0}};
  for (const Case& c : {Case{"gas", 1}, Case{"table", 2}, Case{"water", 3}, Case{"vacuum", 4}}) {
    SCOPED_TRACE(c.name);
    reset_task();
    task().mediumType = c.medium;
    task().T_ref = 300.0;
    task().MinAllowT = 200.0;
    task().Rho_FLUID = {299.0, 1000.0, 301.0, 998.0};
    task().Nrho_FLUID = 2;
    task().Rho_ref = 999.0;
    task().Rho_mean = 1.2;
    solver::testing::TestModel().box({2, 2, 2}).build();
    const BuoyancyFactor factor;
    for (const auto& [rho, th] : faces)
      EXPECT_EQ(factor.at(1, 2, 1, rho, th), GetRhoElem(1, 2, 1, rho, th)) << rho << " kg/m3, " << th << " K";
  }
}

TEST(BuoyancyFactor, TheBlocksFactorTakesAREGIONsMediumInItsCells) {
  reset_task();
  task().mediumType = 2;
  task().T_ref = 300.0;
  task().Rho_FLUID = {299.0, 1000.0, 301.0, 998.0};
  task().Nrho_FLUID = 2;
  task().Rho_ref = 999.0;
  solver::testing::TestModel().box({2, 2, 2}).count(&GridBlock::N_REGION, 1, 1).build();
  RegionStore& r = regions();
  r.iMin(1, 1) = r.iMax(1, 1) = 1;
  r.jMin(1, 1) = r.jMax(1, 1) = 1;
  r.kMin(1, 1) = r.kMax(1, 1) = 1;
  r.mType_REGION(1, 1) = 1;  // a gas: its face density against its own reference
  r.rhoRef_REGION(1, 1) = 0.5;
  const BuoyancyFactor factor;
  EXPECT_DOUBLE_EQ(factor.at(1, 1, 1, 0.4, 1.0), (0.4 - static_cast<double>(static_cast<PoolReal>(0.5))) / 0.4);
  EXPECT_DOUBLE_EQ(factor.at(2, 2, 2, 999.0, 1.0), -1.0 / 999.0) << "the main medium outside the REGION";
}
