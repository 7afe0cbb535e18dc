#include <gtest/gtest.h>

#include "marking/tests/synthetic_grid.hpp"
#include "state/array_pools.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

TEST(ZonalTables, ExchangeFlagsFollowTheTask) {
  struct {
    bool only_heat, only_dyn;
    int turb;
    bool p, tu, lam;
  } cases[] = {
      {false, false, 0, true, false, true},
      {false, false, 2, true, true, true},
      {true, false, 3, false, true, true},
      {false, true, 1, true, false, false},
  };
  for (const auto& c : cases) {
    testing_grid::Start_Grid(2);
    grid().NStubBlocks = 1;
    reset_task();
    reset_pools();
    task().Only_Heat = c.only_heat;
    task().Only_Dyn = c.only_dyn;
    task().TurbModel = c.turb;
    Number_FieldArrays();
    AllocateGrdblks();
    const auto& flags = zonal().ZonalExchFlag;
    auto flagged = [&](DoubleArray a) {
      const std::int32_t n = Array_Number(a);
      return n != Array_Number(DoubleArray::zero) && flags[n] == -1;
    };
    SCOPED_TRACE(c.turb);
    EXPECT_TRUE(flagged(DoubleArray::rho) && flagged(DoubleArray::mu) && flagged(DoubleArray::mu_GAS));
    EXPECT_EQ(flagged(DoubleArray::p), c.p);
    EXPECT_EQ(flagged(DoubleArray::tu), c.tu);
    EXPECT_EQ(flagged(DoubleArray::lam_lin_Y), c.lam);
    EXPECT_FALSE(flagged(DoubleArray::u));
    int count = 0;
    for (std::int32_t n = 1; n <= pools().nF; ++n) count += flags[n] == -1;
    EXPECT_EQ(count, 3 + c.p + c.tu + 3 * c.lam);
    EXPECT_EQ(zonal().GrdBlk.upper(), 3);
    EXPECT_EQ(zonal().ZonalIfaces[2].nFaces, 0);
  }
}

}  // namespace
}  // namespace solver
