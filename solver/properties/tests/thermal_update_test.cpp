// The per-pass update of the heat sources: their powers laid onto the cells, the model's in/out
// heat totals over every block with the model-wide heat records counted once per pass, and the
// relaxation of a tabulated power in steady runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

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

// The four source arrays of a block are cleared only where a source or cooler may have laid into
// them: each pass must still show exactly that pass's laying, as sources come and go, and the
// first pass of a run and of a new allocation of the pools must clear what the arrays held.
TEST_F(ThermalUpdate, SourceArraysHoldExactlyThePassesLayingAsSourcesComeAndGo) {
  const DoubleArray arrays[] = {DoubleArray::heat_src, DoubleArray::heatPL_X, DoubleArray::heatPL_Y,
                                DoubleArray::heatPL_Z};
  const auto spoil = [&] {
    for (std::int32_t ib : {1, 2})
      for (DoubleArray a : arrays) {
        const PoolView f = Field(a, ib);
        std::fill_n(f.data(), f.size(), std::numeric_limits<PoolReal>::quiet_NaN());
      }
  };
  // Entries of block ib's arrays that differ from the one laid value `q` at heat_src(1..i1, 1, 1).
  const auto strays = [&](std::int32_t ib, int i1, double q) {
    int n = 0;
    for (DoubleArray a : arrays) {
      const ConstPoolView f = Field(a, ib);
      for (int k = 0; k <= 3; ++k)
        for (int j = 0; j <= 3; ++j)
          for (int i = 0; i <= 3; ++i) {
            const bool laid = a == DoubleArray::heat_src && j == 1 && k == 1 && i >= 1 && i <= i1;
            if (!(f(i, j, k) == (laid ? q : 0.0))) ++n;
          }
    }
    return n;
  };
  heat_sources().Power_HSRC(1, 1) = 20.0;
  grid().N_HSRC[2] = 0;
  spoil();
  struct Step {
    std::int32_t sources1;  // block 1's source count this pass
    int i1;                 // its source's last cell along x
    bool reallocate;        // the pools allocated anew (and spoiled) before the pass
  };
  const Step steps[] = {{1, 2, false}, {1, 2, false}, {0, 0, false}, {0, 0, false},
                        {1, 1, false}, {0, 0, false}, {0, 0, true},  {1, 2, true}};
  int p = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(++p);
    if (s.reallocate) {
      Allocate_Pools();
      spoil();
    }
    grid().N_HSRC[1] = s.sources1;
    if (s.sources1 > 0) source(1, 1, s.i1, 0.25);
    pass();
    EXPECT_EQ(strays(1, s.sources1 > 0 ? s.i1 : 0, 20.0), 0);
    EXPECT_EQ(strays(2, 0, 0.0), 0);
  }
}

}  // namespace
}  // namespace solver
