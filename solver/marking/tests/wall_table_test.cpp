#include "marking/wall_table.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "elements/element_lists.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"

using namespace solver;

namespace {

struct Box {
  int i1, i2, j1, j2, k1, k2;
};
struct Face {
  int orient, plane, a1, a2, b1, b2;
};

// One block with the given volume elements (entry 1, the block itself, added first) and face
// elements, and its wall table built.
void build_block(int ni, int nj, int nk, std::vector<Box> bodies, std::vector<Face> faces = {}) {
  reset_grid();
  reset_task();
  reset_wall_table();
  grid().NBlocks = 1;
  AllocateNumbers();
  grid().Ni[1] = ni;
  grid().Nj[1] = nj;
  grid().Nk[1] = nk;
  bodies.insert(bodies.begin(), Box{1, ni, 1, nj, 1, nk});
  grid().N_VOLEL[1] = static_cast<int>(bodies.size());
  grid().N_FACEEL[1] = static_cast<int>(faces.size());
  element_lists().VolElemList.create(std::array<long, 2>{0, 1}, std::array<long, 2>{static_cast<long>(bodies.size()) + 1, 1});
  element_lists().FaceElemList.create(std::array<long, 2>{0, 1}, std::array<long, 2>{static_cast<long>(faces.size()) + 1, 1});
  for (std::size_t e = 0; e < bodies.size(); ++e) {
    VolElem& v = VolElemList(static_cast<int>(e) + 1, 1);
    v.iBeg = bodies[e].i1, v.iEnd = bodies[e].i2, v.jBeg = bodies[e].j1, v.jEnd = bodies[e].j2;
    v.kBeg = bodies[e].k1, v.kEnd = bodies[e].k2, v.kind = e == 0 ? 1 : 2;
  }
  for (std::size_t e = 0; e < faces.size(); ++e) {
    FaceElem& f = FaceElemList(static_cast<int>(e) + 1, 1);
    f.orient = faces[e].orient, f.plane = faces[e].plane, f.aMin = faces[e].a1, f.aMax = faces[e].a2;
    f.bMin = faces[e].b1, f.bMax = faces[e].b2, f.kind = 6;
  }
  AllocateWallVars();
  grid().CurBlock = 1;
  Select_Block(1);
}

int cells_with_entries(int ni, int nj, int nk) {
  int count = 0;
  for (int k = 0; k <= nk + 1; ++k)
    for (int j = 0; j <= nj + 1; ++j)
      for (int i = 0; i <= ni + 1; ++i) count += Has_WallEntries(i, j, k);
  return count;
}

TEST(WallTable, SingleCellBlockHasSixEntries) {
  build_block(1, 1, 1, {});
  EXPECT_EQ(grid().NWall[1], 6);
  EXPECT_TRUE(Has_WallEntries(1, 1, 1));
  EXPECT_FALSE(Has_WallEntries(0, 1, 1));  // ghosts never
}

TEST(WallTable, EmptyBlockMarksItsOuterLayerOnly) {
  build_block(4, 3, 5, {});
  const int outer = 4 * 3 * 5 - 2 * 1 * 3;  // all cells minus the interior 2 x 1 x 3
  EXPECT_EQ(cells_with_entries(4, 3, 5), outer);
  EXPECT_EQ(grid().NWall[1], 6 * outer);
  EXPECT_FALSE(Has_WallEntries(2, 2, 2));
}

TEST(WallTable, BodiesMarkTheirInnerAndOuterLayersAndTouchingBodiesShareCells) {
  // 6 x 6 x 6 block; solid A in 2..3 along x, solid B touching it in 4..4; both across y, z 3..4.
  build_block(6, 6, 6, {{2, 3, 3, 4, 3, 4}, {4, 4, 3, 4, 3, 4}});
  // Cells inside A next to its faces, outside A (i = 1, 4), and B's outside layer i = 5.
  for (int i : {1, 2, 3, 4, 5}) EXPECT_TRUE(Has_WallEntries(i, 3, 3)) << i;
  EXPECT_TRUE(Has_WallEntries(3, 2, 3));   // just outside A in -y
  EXPECT_FALSE(Has_WallEntries(3, 2, 2));  // diagonal: not a layer of any box
  // Every marked cell has exactly one set of six consecutive entries.
  EXPECT_EQ(grid().NWall[1] % 6, 0);
  EXPECT_EQ(grid().NWall[1] / 6, cells_with_entries(6, 6, 6));
}

TEST(WallTable, FaceElementsMarkBothNeighboursInsideTheBlock) {
  // y-normal faces: ranges run along z, then x.
  build_block(5, 5, 5, {}, {{2, 0, 2, 3, 2, 4}, {-2, 2, 2, 2, 3, 3}, {2, 5, 3, 3, 3, 3}});
  EXPECT_TRUE(Has_WallEntries(2, 1, 2));   // plane 0: only cells j = 1 (outer layer anyway)
  EXPECT_TRUE(Has_WallEntries(3, 2, 2));   // plane 2: cells j = 2 and j = 3 at x 3, z 2
  EXPECT_TRUE(Has_WallEntries(3, 3, 2));
  EXPECT_FALSE(Has_WallEntries(3, 4, 2));
  EXPECT_TRUE(Has_WallEntries(3, 5, 3));   // last plane: only j = 5
}

TEST(WallTable, FirstEntriesFollowTheMarkingOrder) {
  build_block(3, 3, 3, {});
  // Layer i = 1 first, outer loop j, inner k.
  EXPECT_EQ(wall_table().blocks[1].Index()(1, 1, 1), 1);
  EXPECT_EQ(wall_table().blocks[1].Index()(1, 1, 2), 7);
  EXPECT_EQ(wall_table().blocks[1].Index()(1, 2, 1), 19);
}

TEST(WallTable, SetTwMovesAtMostAThousandKelvinOutsideHeatOnlyRuns) {
  build_block(2, 2, 2, {});
  Set_Tw(1, 1, 1, kFacePlusY, 300);
  Set_Tw(1, 1, 1, kFacePlusY, 2000);
  EXPECT_EQ(Get_Tw(1, 1, 1, kFacePlusY), 1300);
  Set_Tw(1, 1, 1, kFacePlusY, 2000);
  EXPECT_EQ(Get_Tw(1, 1, 1, kFacePlusY), 2000);
  Set_Tw(1, 1, 1, kFacePlusY, -500);
  EXPECT_EQ(Get_Tw(1, 1, 1, kFacePlusY), 1000);
  task().HeatOnlyNow = true;
  Set_Tw(1, 1, 1, kFacePlusY, -500);
  EXPECT_EQ(Get_Tw(1, 1, 1, kFacePlusY), -500);
}

namespace wall_table_test {

// The two ways of storing a face's wall temperature where the cell may have no entries.
using TwSetter = bool (*)(int, int, int, int, double);
bool by_writer(int i, int j, int k, int s, double t) { return TwWriter().set(i, j, k, s, t); }

}  // namespace wall_table_test

TEST(WallTable, TwStoredWhereEntriesHoldsAsSetTwAndLeavesCellsWithoutEntries) {
  for (const wall_table_test::TwSetter set : {&Set_TwWhereEntries, &wall_table_test::by_writer}) {
    for (const bool heat_only : {false, true}) {
      build_block(4, 3, 3, {});
      task().HeatOnlyNow = heat_only;
      // (1, 1, 1) has entries, (2, 2, 2) is interior, the others lie outside the block's cells.
      EXPECT_TRUE(set(1, 1, 1, kFacePlusY, 300));
      EXPECT_TRUE(set(1, 1, 1, kFacePlusY, 2000));
      EXPECT_EQ(Get_Tw(1, 1, 1, kFacePlusY), heat_only ? 2000 : 1300);  // Set_Tw's 1000 K hold
      EXPECT_EQ(Get_Tw(1, 1, 1, kFaceMinusY), 0.0);  // only its own face
      const std::vector<double> before(wall_table().blocks[1].Tw.begin(), wall_table().blocks[1].Tw.end());
      for (const auto& c : std::vector<std::array<int, 3>>{{2, 2, 2}, {0, 1, 1}, {-1, 1, 1}, {6, 1, 1}, {1, 5, 9}})
        EXPECT_FALSE(set(c[0], c[1], c[2], kFacePlusX, 77)) << c[0] << ' ' << c[1] << ' ' << c[2];
      const std::vector<double> after(wall_table().blocks[1].Tw.begin(), wall_table().blocks[1].Tw.end());
      EXPECT_EQ(before, after);
    }
  }
}

// The pair store of a line one cell long: each of the two faces moves as one Set_Tw would move
// it (the 1000 K hold once per face, not twice), the cell's other faces and cells without
// entries left as they were.
TEST(WallTable, TwStoredOnBothFacesMovesEachOnceAndLeavesTheOthers) {
  for (const bool heat_only : {false, true}) {
    build_block(4, 3, 3, {});
    task().HeatOnlyNow = heat_only;
    const TwWriter tw;
    EXPECT_TRUE(tw.set_both(1, 1, 1, kFaceMinusZ, kFacePlusZ, 300));
    EXPECT_TRUE(tw.set_both(1, 1, 1, kFaceMinusZ, kFacePlusZ, 2000));
    for (const int s : {kFaceMinusZ, kFacePlusZ}) EXPECT_EQ(Get_Tw(1, 1, 1, s), heat_only ? 2000 : 1300) << s;
    for (const int s : {kFaceMinusX, kFacePlusX, kFaceMinusY, kFacePlusY}) EXPECT_EQ(Get_Tw(1, 1, 1, s), 0.0) << s;
    const std::vector<double> before(wall_table().blocks[1].Tw.begin(), wall_table().blocks[1].Tw.end());
    EXPECT_FALSE(tw.set_both(2, 2, 2, kFaceMinusZ, kFacePlusZ, 77));  // interior: no entries
    EXPECT_FALSE(tw.set_both(1, 5, 9, kFaceMinusZ, kFacePlusZ, 77));  // outside the block
    const std::vector<double> after(wall_table().blocks[1].Tw.begin(), wall_table().blocks[1].Tw.end());
    EXPECT_EQ(before, after);
  }
}

TEST(WallTable, FluxAndInterfaceCoefficients) {
  build_block(2, 2, 2, {});
  task().T_ref = 300;
  Set_Tw(1, 1, 1, 0, 10);
  Set_Sp(1, 1, 1, 0, 2);
  Set_Sc(1, 1, 1, 0, -5);
  EXPECT_EQ(Get_WallFlux(1, 1, 1, 0), 2 * 310 - 5);
  EXPECT_EQ(Get_Sc(0, 1, 1, 0), 0.0);  // no entries: zero, no stop
  double sp = -1, sc = -1;
  Get_WallIface(1, 1, 1, 1, 2, 1, 1, 1, 0, sp, sc);  // other side holds nothing
  EXPECT_EQ(sp, 2);
  EXPECT_EQ(sc, -5);
  Set_Sp(2, 1, 1, 0, 1);
  const auto both = solver::testing::capture([&] { Get_WallIface(1, 1, 1, 1, 2, 1, 1, 1, 0, sp, sc); });
  EXPECT_TRUE(both.stopped);
  EXPECT_NE(both.out.find("Both Sp and Sc are <> 0 on blk interface"), std::string::npos);
}

TEST(WallTable, InterfaceSideWithoutEntriesHasNoWallSource) {
  build_block(3, 3, 3, {});
  Set_Sp(1, 2, 2, 1, 3);
  Set_Sc(1, 2, 2, 1, -7);
  double sp = -1, sc = -1;
  // Cell (2, 2, 2) holds no wall entries: it reads as zero, on either side of the pair.
  Get_WallIface(2, 2, 2, 1, 1, 2, 2, 1, 1, sp, sc);
  EXPECT_EQ(sp, 3);
  EXPECT_EQ(sc, -7);
  Get_WallIface(1, 2, 2, 1, 2, 2, 2, 1, 1, sp, sc);
  EXPECT_EQ(sp, 3);
  EXPECT_EQ(sc, -7);
  Get_WallIface(2, 2, 2, 1, 2, 2, 2, 1, 5, sp, sc);
  EXPECT_EQ(sp, 0);
  EXPECT_EQ(sc, 0);
}

TEST(WallTable, MissingEntriesStopWithCode48) {
  build_block(3, 3, 3, {});
  const auto read = solver::testing::capture([] { Get_Tw(2, 2, 2, 3); });
  EXPECT_TRUE(read.stopped);
  EXPECT_NE(read.status, 0);
  EXPECT_NE(read.out.find("Element of array Tw is not exist    1    2    2    2    3"), std::string::npos) << read.out;
  EXPECT_NE(read.out.find(" >>>>> Internal solver error #  48"), std::string::npos);
  const auto write = solver::testing::capture([] { Set_Sc(2, 2, 2, 0, 1.0); });
  EXPECT_NE(write.out.find("Set non-existent element of array Sc"), std::string::npos);
}

TEST(WallTable, ShiftAndUnitConversionRoundTrip) {
  build_block(2, 2, 2, {});
  task().T_ref = 290;
  Set_Tw(1, 1, 1, 1, 10);
  Shift_Tw(1.0);
  EXPECT_EQ(Get_Tw(1, 1, 1, 1), 300);
  task().Siunit = true;
  Convert_Tw(1);
  EXPECT_EQ(Get_Tw(1, 1, 1, 1), 300);
  task().Siunit = false;
  Convert_Tw(1);
  EXPECT_NEAR(Get_Tw(1, 1, 1, 1), 80.33, 1e-9);
  Convert_Tw(2);
  EXPECT_NEAR(Get_Tw(1, 1, 1, 1), 300, 1e-9);
  Shift_Tw(-1.0);
  EXPECT_NEAR(Get_Tw(1, 1, 1, 1), 10, 1e-9);
}

TEST(WallTable, RestartTemperaturesGoToFacesBetweenDifferentCells) {
  build_block(3, 1, 1, {});
  const int n = 5 * 3 * 3;
  std::vector<std::int32_t> cell(n, 0), fx(n, 0), fy(n, 0), fz(n, 0);
  std::vector<PoolReal> T(n, 0.0);  // a pool array
  FieldView<std::int32_t> c(cell.data(), 3, 1, 1), x(fx.data(), 3, 1, 1);
  PoolView t(T.data(), 3, 1, 1);
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 2; ++j)
      for (int k = 0; k <= 2; ++k) c(i, j, k) = (j == 1 && k == 1 && i >= 1 && i <= 3) ? 0 : 1 << 24;
  x(1, 1, 1) = 6 << 24;  // a wall between cells 1 and 2
  for (int i = 1; i <= 3; ++i) t(i, 1, 1) = 10.0 * i;
  for (int i = 1; i <= 3; ++i)
    for (int s = 0; s < 6; ++s) Set_Tw(i, 1, 1, s, -1);
  Init_TwFromField(c, x, FieldView<std::int32_t>(fy.data(), 3, 1, 1), FieldView<std::int32_t>(fz.data(), 3, 1, 1), t);
  EXPECT_EQ(Get_Tw(1, 1, 1, kFaceMinusX), 10);  // ghost neighbour
  EXPECT_EQ(Get_Tw(1, 1, 1, kFacePlusX), 10);   // wall face
  EXPECT_EQ(Get_Tw(2, 1, 1, kFaceMinusX), 20);
  EXPECT_EQ(Get_Tw(2, 1, 1, kFacePlusX), -1);   // same code, free face: kept
  EXPECT_EQ(Get_Tw(3, 1, 1, kFacePlusY), 30);
}

}  // namespace
