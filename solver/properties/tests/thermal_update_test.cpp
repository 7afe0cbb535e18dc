// The per-pass update of the heat sources: their powers laid onto the cells, the model's in/out
// heat totals over every block with the model-wide heat records counted once per pass, and the
// relaxation of a tabulated power in steady runs.
#include <gtest/gtest.h>

#include "core/run_module.hpp"
#include "elements/arb_props.hpp"
#include "elements/heat_sources.hpp"
#include "properties/thermal_elements.hpp"
#include "state/array_pools.hpp"
#include "state/run_state.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"
#include "testing/test_model.hpp"

namespace solver {
namespace {

class ThermalUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    Renew_RunModules();
    task().steady = true;
    // Two blocks of 2 x 2 x 2 cells of 1/8 m^3 each, one heat source each.
    testing::TestModel()
        .box({2, 2, 2}, {0, 0, 0}, {1, 1, 1})
        .box({2, 2, 2}, {1, 0, 0}, {2, 1, 1})
        .count(&GridBlock::N_HSRC, 1, 1)
        .count(&GridBlock::N_HSRC, 2, 1)
        .build();
    for (std::int32_t ib : {1, 2}) source(1, ib, 2, 0.25);  // cells 1..2 x 1 x 1: 0.25 m^3
  }
  void TearDown() override {
    arb_props().clear();
    Renew_RunModules();
  }

  // Volume source n of block ib over cells 1..i1 x 1 x 1 with power density q (W/m^3).
  static void source(std::int32_t n, std::int32_t ib, int i1, double volume) {
    HeatSourceStore& h = heat_sources();
    h.type_HSRC(n, ib) = 1;
    h.iMin_HSRC(n, ib) = 0, h.iMax_HSRC(n, ib) = i1;
    h.jMin_HSRC(n, ib) = 0, h.jMax_HSRC(n, ib) = 1;
    h.kMin_HSRC(n, ib) = 0, h.kMax_HSRC(n, ib) = 1;
    h.size_HSRC(n, ib) = volume;
  }
  static void pass() {
    ++run_state().RunPass;
    for (std::int32_t ib : {1, 2}) {
      grid().CurBlock = ib;
      Select_Block(ib);
      Update_ThermElems();
    }
  }
};

TEST_F(ThermalUpdate, InOutSumsCoverEveryBlockAndCountModelWideRecordsOncePerPass) {
  heat_sources().Power_HSRC(1, 1) = 20.0;   // 5 W in
  heat_sources().Power_HSRC(1, 2) = -12.0;  // 3 W out
  arb_props().assign(1, {});
  arb_props()[0].Power = 7.0;
  for (int p = 1; p <= 2; ++p) {
    SCOPED_TRACE(p);
    pass();
    EXPECT_DOUBLE_EQ(trackers().SumIn, 5.0 + 7.0);
    EXPECT_DOUBLE_EQ(trackers().SumOut, -3.0);
  }
  // Each block's source sits in its own cells (the source array is the current block's).
  for (std::int32_t ib : {1, 2}) {
    grid().CurBlock = ib;
    Select_Block(ib);
    Update_ThermElems();
    const ConstPoolView src = Field(DoubleArray::heat_src);
    EXPECT_DOUBLE_EQ(src(2, 1, 1), ib == 1 ? 20.0 : -12.0);
    EXPECT_DOUBLE_EQ(src(1, 2, 1), 0.0);
  }
}

TEST_F(ThermalUpdate, SteadyTablePowerIsRelaxedTowardsTheTableAfterTheFirstPass) {
  HeatSourceStore& h = heat_sources();
  h.type_HSRC(1, 1) = 5;  // power against model time: one point
  h.NPowerTbl_HSRC(1, 1) = 1;
  h.PowerTbl_HSRC(1, 1, 1, 1) = 0.0, h.PowerTbl_HSRC(1, 2, 1, 1) = 100.0;
  task().Demp_HSRC = 0.5;
  pass();
  EXPECT_DOUBLE_EQ(h.qSpec_HSRC(1, 1), 100.0) << "the first pass takes the table";
  EXPECT_DOUBLE_EQ(HsrcPowerChange(), 0.0);
  h.PowerTbl_HSRC(1, 2, 1, 1) = 200.0;
  const double expected[] = {150.0, 175.0, 187.5};
  for (double q : expected) {
    pass();
    EXPECT_DOUBLE_EQ(h.qSpec_HSRC(1, 1), q);
    EXPECT_DOUBLE_EQ(h.Q_HSRC(1, 1), q * 0.25);
    EXPECT_DOUBLE_EQ(HsrcPowerChange(), 0.1 * (200.0 - q) / q);
  }
  // A transient run takes the table as it stands.
  task().steady = false;
  pass();
  EXPECT_DOUBLE_EQ(h.qSpec_HSRC(1, 1), 200.0);
}

}  // namespace
}  // namespace solver
