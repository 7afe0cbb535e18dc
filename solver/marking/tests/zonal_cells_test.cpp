#include "marking/zonal_cells.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "errors/console.hpp"
#include "marking/tests/synthetic_grid.hpp"
#include "marking/zonal_interfaces.hpp"
#include "testing/pool_tolerance.hpp"

namespace solver {
namespace {

using namespace testing_grid;

double linear(double x, double y, double z) { return 1.0 + x + 2.0 * y + 3.0 * z; }

// Fills array a of block b with the linear field at its cell centres, ghosts included.
void Fill_Linear(DoubleArray a, std::int32_t b) {
  PoolView f = Field(a, b);
  const BlockMetrics& m = grid().metrics[b];
  for (int k = 0; k <= grid().Nk[b] + 1; ++k)
    for (int j = 0; j <= grid().Nj[b] + 1; ++j)
      for (int i = 0; i <= grid().Ni[b] + 1; ++i) f(i, j, k) = linear(m.xc[i], m.yc[j], m.zc[k]);
}

// Parent of 4 x 4 x 4 unit cells with a nested block of half-width cells over parent cells 2..3.
void Start_Nested() {
  reset_task();
  Start_HalfCellNest();
  Prepare_Nested(2);
}

TEST(ZonalCells, LinkCountsOfFootprintsAndGhostLayers) {
  Start_Nested();
  Build_ZonalCells();
  const ZonalCellList& parent = zonal().ZonalCells[1];
  const ZonalCellList& child = zonal().ZonalCells[2];
  EXPECT_EQ(parent.nOverlap, 0);
  EXPECT_EQ(parent.nCellLinks, 2 * (4 + 4 + 4));
  EXPECT_EQ(parent.nFaceLinks, 6 * (1 * 2 + 2 * 1));
  EXPECT_EQ(child.nOverlap, 0);  // no overlap layers on a non-zonal block
  EXPECT_EQ(child.nCellLinks, 6 * 36);
  EXPECT_EQ(child.nFaceLinks, 6 * (3 * 6 + 6 * 3));
  for (const ZonalLink& link : parent.cellLinks) EXPECT_EQ(link.nb, 2);
  for (const ZonalLink& link : child.cellLinks) EXPECT_EQ(link.nb, 1);
  // First parent link: x-low side, target cell (2, 2, 2), blending with cell (1, 2, 2).
  const ZonalLink& first = parent.cellLinks[0];
  EXPECT_EQ(first.i, 2);
  EXPECT_EQ(first.sign, -1);
  EXPECT_EQ(first.boxB[0], 1);  // the nested block's cell next to the box boundary
  EXPECT_EQ(first.boxB[1], 1);
  EXPECT_DOUBLE_EQ(first.wOwn, 1.0);
  EXPECT_DOUBLE_EQ(first.wNb, 0.5);
}

TEST(ZonalCells, ExchangeReproducesALinearFieldExactly) {
  Start_Nested();
  Build_ZonalCells();
  Fill_Linear(DoubleArray::p, 2);
  Fill_Linear(DoubleArray::p, 1);
  PoolView p1 = Field(DoubleArray::p, 1), p2 = Field(DoubleArray::p, 2);
  p1(2, 2, 2) = p1(3, 3, 2) = -99.0;  // footprint cells to be refreshed
  p2(0, 1, 1) = p2(5, 4, 3) = -99.0;  // ghost cells to be refreshed
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  grid().CurBlock = 1;
  Select_Block(1);
  Zonal_Exchange();
  grid().CurBlock = 2;
  Select_Block(2);
  Zonal_Exchange();
  EXPECT_EQ(out.str(), "");  // every point lies inside its stencil
  EXPECT_NEAR(p1(2, 2, 2), linear(1.5, 1.5, 1.5), 1e-12);
  EXPECT_NEAR(p1(3, 3, 2), linear(2.5, 2.5, 1.5), 1e-12);
  EXPECT_NEAR(p2(0, 1, 1), linear(0.75, 1.25, 1.25), 1e-12);
  EXPECT_NEAR(p2(5, 4, 3), linear(3.25, 2.75, 2.25), 1e-12);
}

TEST(ZonalCells, BlendWeighsTheNeighbourByTheOwnWidth) {
  Start_Nested();
  Build_ZonalCells();
  PoolView rho1 = Field(DoubleArray::rho, 1), rho2 = Field(DoubleArray::rho, 2);
  for (auto& v : rho2.span()) v = 3.0;
  for (auto& v : rho1.span()) v = 1.0;
  grid().CurBlock = 1;
  Select_Block(1);
  Zonal_Exchange();
  // Own cell width 1 beside a neighbour cell of width 0.5: (3 * 1 + 1 * 0.5) / 1.5.
  EXPECT_NEAR(rho1(2, 2, 2), (3.0 * 1.0 + 1.0 * 0.5) / 1.5, testing::stored_tolerance(7.0 / 3.0));
}

TEST(ZonalCells, OnlyHeatLeavesFaceLinksEmptyAndVelocitiesAlone) {
  Start_Nested();
  task().Only_Heat = true;
  Build_ZonalCells();
  const ZonalCellList& parent = zonal().ZonalCells[1];
  EXPECT_EQ(parent.nFaceLinks, 24);
  for (const ZonalLink& link : parent.faceLinks) EXPECT_EQ(link.nb, 0);
  grid().CurBlock = 1;
  Select_Block(1);
  Zonal_ExchangeFaces();  // nothing to do, nothing read
}

TEST(ZonalCells, OverlapLinksPairLayerCellsWithTheirParentCells) {
  reset_task();
  Start_OverlapNest();
  Prepare_Nested(2);
  Build_OverlapLinks();
  const ZonalCellList& list = zonal().ZonalCells[2];
  ASSERT_EQ(list.nOverlap, 2 * 3 * 36);
  const OverlapLink& first = list.overlap[0];
  EXPECT_EQ(first.axisCode, static_cast<std::int32_t>(0x20000000));
  EXPECT_EQ(first.sign, 1);
  EXPECT_EQ(first.i, 1);
  EXPECT_EQ(first.nb, 1);
  EXPECT_EQ(first.inb, 2);  // parent cell iMin - 1
  EXPECT_EQ(first.jnb, 2);  // the parent cell holding the layer cell's centre (1.5)
  const OverlapLink& last = list.overlap.back();
  EXPECT_EQ(last.sign, -1);
  EXPECT_EQ(last.k, 6);
  EXPECT_EQ(last.knb, 5);  // parent cell iMax + 1
  // Every layer cell takes the parent cell that holds its centre, also where a half-width cell
  // lies nearer another parent cell's centre (centre 2.25 lies in parent cell 3, not 2).
  const BlockMetrics& own = grid().metrics[2];
  const BlockMetrics& par = grid().metrics[1];
  for (const OverlapLink& l : list.overlap) {
    EXPECT_TRUE(par.x[l.inb - 1] <= own.xc[l.i] && own.xc[l.i] < par.x[l.inb]) << l.i << " " << l.inb;
    EXPECT_TRUE(par.y[l.jnb - 1] <= own.yc[l.j] && own.yc[l.j] < par.y[l.jnb]) << l.j << " " << l.jnb;
    EXPECT_TRUE(par.z[l.knb - 1] <= own.zc[l.k] && own.zc[l.k] < par.z[l.knb]) << l.k << " " << l.knb;
  }
}

}  // namespace
}  // namespace solver
