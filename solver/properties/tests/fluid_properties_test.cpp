// Per-cell viscosity and conductivity of a tabulated fluid, with a REGION of its own fluid, and
// the laminar effective coefficients built from them.
#include <gtest/gtest.h>

#include "elements/element_store.hpp"
#include "elements/regions.hpp"
#include "marking/code_word.hpp"
#include "properties/fluid_properties.hpp"
#include "state/array_pools.hpp"
#include "state/task_params.hpp"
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
    auto cell = IntField(IntArray::idCell);
    cell(2, 2, 2) = Make_Code(kCellCovered, 1);  // covered by a nested block: keeps its values
    cell(3, 1, 1) = Make_Code(kCellSolid, 1);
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
  }
}
