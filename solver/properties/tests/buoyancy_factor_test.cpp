// The buoyancy factor of a gas: a gas at its reference density feels no force, whatever width
// the pool stores densities in; a lighter gas rises by (rho - rho_ref) / rho.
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
  task().Rho_ref = 1.2;   // not a 4-byte number: the pool rounds it
  solver::testing::TestModel().box({2, 2, 2}).field(DoubleArray::rho, 1.2).build();
  const ConstPoolView rho = Field(DoubleArray::rho);
  // The face density as the flow step forms it from the two cells' stored values.
  const double at_rest = 0.5 * (static_cast<double>(rho(1, 1, 1)) + static_cast<double>(rho(2, 1, 1)));
  EXPECT_EQ(GetRhoElem(1, 1, 1, at_rest, 0.0), 0.0);
  const double lighter = solver::testing::as_stored(1.2 * 0.99);
  EXPECT_NEAR(GetRhoElem(1, 1, 1, lighter, 0.0), (lighter - 1.2) / lighter,
              solver::testing::pool_tolerance(1.0, 1e-15, 2.0));
}
