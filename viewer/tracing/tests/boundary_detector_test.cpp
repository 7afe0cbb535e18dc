#include <gtest/gtest.h>

#include "components/plot_component.hpp"
#include "tracing/tests/flow_fixture.hpp"

namespace viewer {
namespace {

using testing::MakeBlock;
using testing::Spaced;

// A 4 x 4 x 4 box of unit cells.
struct Walls {
  std::unique_ptr<CGrid> grid = MakeBlock(Spaced(0, 4, 4), Spaced(0, 4, 4), Spaced(0, 4, 4));
  std::vector<std::unique_ptr<CPlotComponent>> parts;
  CBoundaryDetector det;
  Walls() { det.Build(*grid); }
  void Add(int kind, std::int32_t code, std::array<int, 6> range, const CGrid* block = nullptr) {
    auto c = std::make_unique<CPlotComponent>();
    ASSERT_EQ(c->Init(kind, code, "c", range, block ? block : grid.get()), 1);
    det.MarkComponent(*c);
    parts.push_back(std::move(c));
  }
  // The crossing fraction, or -1 when the segment meets no wall.
  double Cross(Point3 s, Point3 e) const {
    double t = -2;
    return det.FindWallCrossing(s, e, t) ? t : -1;
  }
};

TEST(BoundaryDetector, OpenCellsPassAndTheDomainFacesStop) {
  Walls w;
  EXPECT_EQ(w.Cross({1.2, 1.2, 1.2}, {1.8, 1.7, 1.1}), -1);
  EXPECT_EQ(w.Cross({0.5, 0.5, 0.5}, {3.5, 3.2, 2.5}), -1);
  EXPECT_DOUBLE_EQ(w.Cross({2, 2, 2}, {6, 2, 2}), 0.5);
  EXPECT_DOUBLE_EQ(w.Cross({2, 2, 2}, {2, -2, 2}), 0.5);
  EXPECT_DOUBLE_EQ(w.Cross({1, 3, 2}, {1, 3, 8}), 1.0 / 3);
}

TEST(BoundaryDetector, SolidBlocksStopAtTheirFacesAndHoldTheirInside) {
  Walls w;
  w.Add(kSolidBlock, 0, {2, 3, 1, 3, 1, 3});  // x 2..3, y 1..3, z 1..3
  EXPECT_DOUBLE_EQ(w.Cross({0.5, 2, 2}, {2.5, 2, 2}), 0.75);
  EXPECT_DOUBLE_EQ(w.Cross({3.5, 1.5, 1.5}, {2.5, 1.5, 1.5}), 0.5);
  EXPECT_EQ(w.Cross({0.5, 0.5, 2}, {3.5, 0.5, 2}), -1);  // beside it
  EXPECT_TRUE(w.det.IsInsideSolid({2.5, 2, 2}));
  EXPECT_FALSE(w.det.IsInsideSolid({1.5, 2, 2}));
  EXPECT_FALSE(w.det.IsInsideSolid({9, 2, 2}));
  // A cylinder counts as its bounding box.
  Walls c;
  c.Add(kCylinder, 2, {1, 3, 1, 3, 0, 4});
  EXPECT_DOUBLE_EQ(c.Cross({0.5, 1.1, 2}, {1.5, 1.1, 2}), 0.5);
}

TEST(BoundaryDetector, PlatesStopInsideTheirRectangleOnly) {
  Walls w;
  w.Add(kPlate, 0, {1, 3, 2, 2, 1, 3});  // y = 2, x 1..3, z 1..3
  EXPECT_DOUBLE_EQ(w.Cross({2, 1.5, 2}, {2, 2.5, 2}), 0.5);
  EXPECT_DOUBLE_EQ(w.Cross({2, 3.5, 2}, {2, 1.5, 2}), 0.75);
  EXPECT_EQ(w.Cross({0.5, 1.5, 2}, {0.5, 2.5, 2}), -1);
  EXPECT_EQ(w.Cross({2, 1.5, 3.5}, {2, 2.5, 3.5}), -1);
}

TEST(BoundaryDetector, AnEdgeCrossingWhoseFirstFaceIsOpenIsNotStoppedByTheSecond) {
  Walls w;
  w.Add(kPlate, 0, {1, 2, 1, 1, 0, 4});  // y = 1 over x 1..2
  // Through the edge x = 1, y = 1: the x face there is open, the y face a plate.
  EXPECT_EQ(w.Cross({0.5, 0.5, 2}, {1.5, 1.5, 2}), -1);
  EXPECT_DOUBLE_EQ(w.Cross({1.5, 0.5, 2}, {1.5, 1.5, 2}), 0.5);
}

TEST(BoundaryDetector, HalfFacesOfCutSolids) {
  Walls w;
  // Tetrahedron at cell (1, 1, 1) with its solid corner at the cell's low corner.
  w.Add(kTetrahedron, 1, {1, 2, 1, 2, 1, 2});
  // Across its x-low face near the right-angle corner: stopped; on the other half: goes on.
  EXPECT_DOUBLE_EQ(w.Cross({0.5, 1.2, 1.2}, {1.5, 1.2, 1.2}), 0.5);
  EXPECT_EQ(w.Cross({0.5, 1.8, 1.8}, {1.5, 1.8, 1.8}), -1);
  // Into the cell past the open half, then onto the sloped face x + y + z = 4 from above.
  const double t = w.Cross({1.2, 1.3, 1.9}, {1.2, 1.3, 0.5});
  EXPECT_NEAR(1.9 - 1.4 * t, 1.5, 1e-12);  // z on the plane x + y + z = 4
  EXPECT_TRUE(w.det.IsInsideSolid({1.1, 1.1, 1.1}));
  EXPECT_FALSE(w.det.IsInsideSolid({1.6, 1.6, 1.6}));
}

TEST(BoundaryDetector, AHeptahedronIsOpenOnlyAtItsCutCorner) {
  Walls w;
  w.Add(kHeptahedron, 1, {1, 2, 1, 2, 1, 2});
  EXPECT_FALSE(w.det.IsInsideSolid({1.05, 1.05, 1.05}));
  EXPECT_TRUE(w.det.IsInsideSolid({1.95, 1.95, 1.95}));
  EXPECT_TRUE(w.det.IsInsideSolid({1.05, 1.95, 1.95}));
}

TEST(BoundaryDetector, APrismStopsSegmentsOnItsSlopeAlongItsLength) {
  Walls w;
  // Along x over three cells; code 16 + orientation 1 = axis x, orientation 0.
  w.Add(kPrism, 17, {0, 3, 1, 2, 1, 2});
  for (double x : {0.5, 1.0, 1.5, 2.0, 2.5}) {  // on the borders between its cells as well
    const double t = w.Cross({x, 1.9, 1.9}, {x, 1.0, 1.0});
    ASSERT_GT(t, 0) << x;
    const double y = 1.9 - 0.9 * t;
    EXPECT_NEAR(2 * y, 3.0, 1e-12) << x;  // the slope y + z = 3 of this cell
  }
  EXPECT_EQ(w.Cross({3.5, 1.5, 1.5}, {3.9, 1.5, 1.5}), -1);
}

TEST(BoundaryDetector, AFaceWithTwoNonComplementaryHalvesStopsEverySegment) {
  Walls w;
  auto* f = const_cast<CBoundaryDetector::BlockFlags*>(w.det.FindFlags(w.grid.get()));
  f->At(2, 1, 1) |= 0xAu;  // halves 1 and 3 of the x face at node 2 of cell (2, 1, 1)
  for (Point3 y : {Point3{0, 1.1, 1.1}, Point3{0, 1.9, 1.1}, Point3{0, 1.1, 1.9}, Point3{0, 1.9, 1.9}})
    EXPECT_DOUBLE_EQ(w.Cross({1.5, y.y, y.z}, {2.5, y.y, y.z}), 0.5);
}

TEST(BoundaryDetector, SegmentsWalkThroughNestedBlocksAndBack) {
  Walls w;
  auto child = MakeBlock(Spaced(1, 3, 8), Spaced(1, 3, 8), Spaced(1, 3, 8));
  const CGrid* c = child.get();
  ASSERT_TRUE(w.grid->AttachChild(child));
  w.det.Build(*w.grid);
  // A plate inside the nested block (x = 2, y 1.5..2.5, z 1.5..2.5) and a solid beyond it.
  w.Add(kPlate, 0, {4, 4, 2, 6, 2, 6}, c);
  w.Add(kSolidBlock, 0, {3, 4, 0, 4, 0, 4});  // x 3..4
  EXPECT_DOUBLE_EQ(w.Cross({0.5, 2, 2}, {2.5, 2, 2}), 0.75);
  // Beside the plate: through the nested block, out of it and onto the solid at x = 3.
  EXPECT_DOUBLE_EQ(w.Cross({0.5, 1.2, 1.2}, {3.5, 1.2, 1.2}), 2.5 / 3);
  EXPECT_EQ(w.Cross({0.5, 1.2, 1.2}, {2.9, 1.3, 1.4}), -1);
  // Leaving the nested block diagonally, through its corner.
  EXPECT_EQ(w.Cross({1.5, 1.5, 1.5}, {0.5, 0.5, 0.5}), -1);
}

}  // namespace
}  // namespace viewer
