#include <gtest/gtest.h>

#include <sstream>

#include "blocks/grid_block.hpp"
#include "elements/element_store.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "input/task_params.hpp"

namespace solver {
namespace {

class ElementAllocation : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_grid();
    reset_task();
    reset_error_context();
    reset_element_store();
  }
  void TearDown() override { reset_element_store(); }

  // Two blocks with 3 and 7 solids, table size 4.
  void two_blocks() {
    GridBlock& g = grid();
    g.NBlocks = 2;
    AllocateNumbers();
    g.N_SOLID[1] = 3;
    g.N_SOLID[2] = 7;
    g.MaxN_SOLID = 7;
    g.MaxTableSize = 4;
  }
};

TEST_F(ElementAllocation, SolidSlotsTakeTheirDefaultsInEveryBlock) {
  two_blocks();
  AllocateSolids();
  SolidStore& s = solids();
  EXPECT_EQ(s.id_SOLID.extent(0), 7);
  EXPECT_EQ(s.id_SOLID.extent(1), 2);
  EXPECT_EQ(s.rhoTbl_SOLID.extent(2), 4);
  for (int ib = 1; ib <= 2; ++ib)
    for (int n = 1; n <= 7; ++n) {
      EXPECT_EQ(s.id_SOLID(n, ib), -1);
      EXPECT_EQ(s.linkId(n, ib), -1);
      EXPECT_EQ(s.resType_SOLID(n, ib), -1);
      EXPECT_TRUE(s.nonConj_SOLID(n, ib));
      EXPECT_EQ(s.nonConj_SOLID(n, ib).word, -1);
      EXPECT_EQ(s.lam_SOLID_X(n, ib), 0.0);
      EXPECT_EQ(s.RsA_SOLID(n, ib, 3), 0.0);
    }
}

TEST_F(ElementAllocation, AKindAbsentEverywhereHasEmptyArrays) {
  two_blocks();
  Allocate_ElementStore();
  EXPECT_TRUE(porous().id_POROUS.exists());
  EXPECT_TRUE(porous().id_POROUS.empty());
  EXPECT_TRUE(fans().Table_FAN.empty());
  EXPECT_EQ(element_lists().VolElemList.extent(0), 1);  // entry 0 only
  EXPECT_EQ(probes().T.size(), 0u);
}

TEST_F(ElementAllocation, NotEnoughMemoryStopsWithTheRamText) {
  two_blocks();
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  Set_StoreMemoryLimit(1000);  // far below what seven solids with their tables need
  try {
    AllocateSolids();
    FAIL() << "allocation beyond the limit did not stop";
  } catch (const SolverExit& stop) {
    EXPECT_NE(stop.status(), 0);
  }
  EXPECT_EQ(out.str(), "\nIt is not enough available RAM to run the case.\n");
}

TEST_F(ElementAllocation, SizeOverflowingSixtyFourBitsStops) {
  GridBlock& g = grid();
  g.NBlocks = 1;
  AllocateNumbers();
  g.MaxN_FAN = 16777215;
  g.MaxTableSize = 2147483647;  // points x columns x elements x 8 bytes overflows nothing yet...
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  EXPECT_THROW(AllocateFans(), SolverExit);  // ...but far exceeds any machine's memory
  EXPECT_NE(out.str().find("It is not enough available RAM to run the case."), std::string::npos);
}

}  // namespace
}  // namespace solver
