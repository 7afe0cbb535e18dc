#include <gtest/gtest.h>

#include <algorithm>

#include "grids/grid.hpp"

namespace viewer {
namespace {

std::unique_ptr<CGrid> Box(std::vector<double> x, std::vector<double> y, std::vector<double> z) {
  auto g = std::make_unique<CGrid>();
  EXPECT_TRUE(g->SetAxis(0, std::move(x)));
  EXPECT_TRUE(g->SetAxis(1, std::move(y)));
  EXPECT_TRUE(g->SetAxis(2, std::move(z)));
  return g;
}

TEST(Grid, SetAxisRefusesShortOrNonIncreasingAxes) {
  CGrid g;
  EXPECT_FALSE(g.SetAxis(0, {1.0}));
  EXPECT_FALSE(g.SetAxis(0, {0.0, 1.0, 1.0}));
  EXPECT_FALSE(g.SetAxis(0, {0.0, 2.0, 1.0}));
  EXPECT_TRUE(g.SetAxis(0, {0.0, 1.0, 3.0}));
  EXPECT_EQ(g.GetMaxCorner().x, 3.0);
  EXPECT_EQ(g.GetCellSize(0, 1), 2.0);
}

TEST(Grid, ChildSnapsOntoParentNodesOrIsRefused) {
  auto main = Box({0, 1, 2, 3}, {0, 1, 2}, {0, 1});
  // One parent cell on every axis, ends slightly off the parent's nodes: accepted and moved.
  auto child = Box({1.1, 1.5, 1.95}, {0.02, 0.5, 1.0}, {0.0, 0.5, 1.0});
  CGrid* c = child.get();
  ASSERT_TRUE(main->AttachChild(child));
  EXPECT_EQ(c->GetRangeInParent(), (std::array<int, 6>{1, 0, 0, 2, 1, 1}));
  EXPECT_EQ(c->Node(0, 0), 1.0);
  EXPECT_EQ(c->Node(0, 2), 2.0);
  EXPECT_EQ(c->GetMinCorner().y, 0.0);
  EXPECT_EQ(c->GetParent(), main.get());
  // Both ends round to the same parent node.
  auto thin = Box({1.1, 1.2, 1.3}, {0, 1}, {0, 1});
  EXPECT_FALSE(main->AttachChild(thin));
  EXPECT_TRUE(thin);
  // Snapping the end nodes would pass the inner nodes.
  auto crossing = Box({0.6, 0.9, 2.0}, {0, 1}, {0, 1});
  EXPECT_FALSE(main->AttachChild(crossing));
}

TEST(Grid, LocatesPointsDownTheTreeAndAtTheEdges) {
  auto main = Box({0, 1, 2, 3}, {0, 1, 2}, {0, 2});
  auto child = Box({1, 1.5, 2}, {0, 0.5, 1}, {0, 1, 2});
  const CGrid* c = child.get();
  ASSERT_TRUE(main->AttachChild(child));
  GridLocation loc;
  ASSERT_TRUE(LocatePointInGrid(*main, {1.75, 0.25, 1.5}, loc, false));
  EXPECT_EQ(loc.block, c);
  EXPECT_EQ(loc.cell, (std::array<int, 3>{1, 0, 1}));
  EXPECT_DOUBLE_EQ(loc.GetWeights()[1], 0.5);
  // Exactly on the last node: last cell, full width, even without allow-outside.
  ASSERT_TRUE(LocatePointInGrid(*main, {3, 2, 2}, loc, false));
  EXPECT_EQ(loc.block, main.get());
  EXPECT_EQ(loc.cell, (std::array<int, 3>{2, 1, 0}));
  EXPECT_EQ(loc.offset[0], 1.0);
  EXPECT_FALSE(LocatePointInGrid(*main, {-0.1, 1, 1}, loc, false));
  ASSERT_TRUE(LocatePointInGrid(*main, {-0.1, 0.5, 1}, loc, true));
  EXPECT_EQ(loc.cell[0], 0);
  EXPECT_EQ(loc.offset[0], 0.0);
}

TEST(Grid, BoundaryTouchAndOwnNodeMask) {
  auto main = Box({0, 1, 2, 3}, {0, 1, 2}, {0, 1, 2});
  auto child = Box({1, 1.5, 3}, {0, 1, 2}, {0, 1, 2});
  const CGrid* c = child.get();
  ASSERT_TRUE(main->AttachChild(child));
  for (int a = 0; a < 3; ++a) EXPECT_TRUE(main->TouchesLowBoundary(a) && main->TouchesHighBoundary(a));
  EXPECT_FALSE(c->TouchesLowBoundary(0));
  EXPECT_TRUE(c->TouchesHighBoundary(0));
  EXPECT_TRUE(c->TouchesLowBoundary(1));
  const auto mask = main->BuildOwnNodeMask();
  ASSERT_EQ(mask.size(), 36u);
  // The child's range is x 1..3, y 0..2, z 0..2: node (2, 1, 1) alone lies strictly inside.
  EXPECT_EQ(std::count(mask.begin(), mask.end(), 0), 1);
  EXPECT_EQ(mask[2 + 4 * (1 + 3 * 1)], 0);
}

}  // namespace
}  // namespace viewer
