// The buoyancy factor of a gas: a gas at its reference density feels no force, whatever width
// the pool stores densities in; a lighter gas rises by (rho - rho_ref) / rho. A gas is measured
// against its buoyancy reference, a density table against its value at the reference state.
#include <gtest/gtest.h>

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
