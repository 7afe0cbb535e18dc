#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>

#include "elements/element_store.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/store_fixture.hpp"

namespace solver {
namespace {

// The store fixture's fresh state, without its metrics: allocation needs counts only.
class ElementAllocation : public testing::StoreTest {
 protected:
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
  EXPECT_EQ(out.str(), "\nIt is not enough available RAM to run the case.\n\n");
}

// Every allocator, whichever way it stops, ends the run with the RAM text alone.
TEST_F(ElementAllocation, EveryAllocatorStopsWithTheRamTextWhenMemoryRunsOut) {
  GridBlock& g = grid();
  g.NBlocks = 3;
  AllocateNumbers();
  for (std::int32_t* count : {&g.MaxN_SOLID, &g.MaxN_VSOLID, &g.MaxN_DELPHI, &g.MaxN_POROUS, &g.MaxN_TEC,
                              &g.MaxN_PLATE, &g.MaxN_PERF, &g.MaxN_FAN, &g.MaxN_OPEN, &g.MaxN_VENT, &g.MaxN_WALL,
                              &g.MaxN_HSRC, &g.MaxN_MSRC, &g.MaxN_SBDOUT, &g.MaxN_REGION, &g.MaxN_HOLE,
                              &g.MaxN_SYMM, &g.MaxN_CYCLIC, &g.MaxN_TRICELL, &g.MaxN_VOLEL, &g.MaxN_FACEEL,
                              &g.MaxN_TRIEL, &g.NProbes, &g.NSurfaces})
    *count = 50;
  g.MaxTableSize = 10;
  struct Case {
    const char* name;
    void (*allocate)();
  } cases[] = {{"solids", AllocateSolids},     {"vsolids", AllocateVSolids},   {"delphi", AllocateDelphi},
               {"porous", AllocatePorouss},    {"tecs", AllocateTECs},         {"plates", AllocatePlates},
               {"perfs", AllocatePerfs},       {"fans", AllocateFans},         {"opens", AllocateOpens},
               {"vents", AllocateVents},       {"walls", AllocateWalls},       {"hsrcs", AllocateHSRCs},
               {"msrcs", AllocateMSRCs},       {"sbdouts", AllocateSbdouts},   {"regions", AllocateRegions},
               {"holes", AllocateHoles},       {"symms", AllocateSymms},       {"cyclics", AllocateCyclics},
               {"tricells", AllocateTricells}, {"probes", AllocateProbes},     {"control", AllocateControl},
               {"surfaces", AllocateSurfaces}, {"vol list", AllocateVolElems}, {"face list", AllocateFaceElems},
               {"tri list", AllocateTriElems}, {"metrics", AllocateMetrics}};
  for (const Case& c : cases) {
    std::ostringstream out;
    ConsoleRedirect redirect(out);
    Set_StoreMemoryLimit(16);
    EXPECT_THROW(c.allocate(), SolverExit) << c.name;
    EXPECT_EQ(out.str(), "\nIt is not enough available RAM to run the case.\n\n") << c.name;
    Clear_StoreMemoryLimit();
  }
}

TEST_F(ElementAllocation, WholeStoreFitsWithinItsOwnSize) {
  two_blocks();
  grid().MaxN_FAN = 5;
  grid().NProbes = 2;
  task().T_level = 293.15;
  Set_StoreMemoryLimit(10'000'000);
  Allocate_ElementStore();
  EXPECT_EQ(fans().TypeProbe1_FAN(5, 2), 1);
  EXPECT_EQ(fans().iProbe2_FAN(5, 2), -1);
  EXPECT_TRUE(fans().gauges_FAN(5, 2, 2).empty());
  EXPECT_EQ(probes().T(2), 293.15);
  EXPECT_EQ(probes().block(2), 0);
  EXPECT_TRUE(probes().name(1).empty());
  EXPECT_EQ(element_lists().VolElemList.lower(0), 0);
  EXPECT_EQ(element_lists().VolElemList(0, 2).kind, 0);
  EXPECT_TRUE(surfaces().records.empty());
}

TEST_F(ElementAllocation, SurfaceArraysFollowTheirCounts) {
  grid().NBlocks = 1;
  AllocateNumbers();
  grid().NSurfaces = 2;
  AllocateSurfaces();
  ASSERT_EQ(surfaces().records.size(), 2u);
  SurfaceRecord& r = surfaces()(1);
  r.NTriangles_SURFACE = 3;
  r.NEdges_SURFACE = 0;
  Surface_CreateArrays(r);
  EXPECT_EQ(r.Triangles_SURFACE.size(), 3u);
  EXPECT_TRUE(r.Edges_SURFACE.empty());
  EXPECT_EQ(r.Values_SURFACE.extent(0), 14);
  EXPECT_EQ(r.Values_SURFACE.extent(1), 9);
  EXPECT_EQ(r.Values_SURFACE(14, 9), 0.0);
  SurfaceRecord& empty = surfaces()(2);
  Surface_CreateArrays(empty);  // 0 triangles: empty arrays
  EXPECT_TRUE(empty.Values_SURFACE.empty());
}

// Sizes beyond the machine are refused before anything is allocated (Linux would accept them
// and kill the run when the pages are touched).
TEST_F(ElementAllocation, SizeBeyondTheMachineStopsBeforeAllocating) {
  GridBlock& g = grid();
  g.NBlocks = 1;
  AllocateNumbers();
  g.MaxN_FAN = 16777215;
  g.MaxTableSize = 2147483647;  // each fan table would take 2^48 bytes and more
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  EXPECT_THROW(AllocateFans(), SolverExit);
  EXPECT_EQ(out.str(), "\nIt is not enough available RAM to run the case.\n\n");
}

TEST(StoreMemory, ByteCountsOverflowCheckedAndEmptyExtents) {
  const long big = 1L << 40;
  EXPECT_FALSE(Checked_ByteCount(std::array<long, 2>{big, big}, 8).has_value());
  EXPECT_EQ(Checked_ByteCount(std::array<long, 3>{3, 4, 5}, 8).value(), 480u);
  EXPECT_EQ(Checked_ByteCount(std::array<long, 2>{big, 0}, 8).value(), 0u);   // an empty extent
  EXPECT_EQ(Checked_ByteCount(std::array<long, 2>{big, -3}, 8).value(), 0u);  // negative counts as empty
  ASSERT_TRUE(Available_Memory().has_value());
  EXPECT_GT(*Available_Memory(), 0u);
}

}  // namespace
}  // namespace solver
