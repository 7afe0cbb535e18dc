#include <gtest/gtest.h>

#include <cmath>

#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"

namespace modeller {
namespace {

struct HandGrid {
  explicit HandGrid(std::initializer_list<double> x, std::initializer_list<double> y = {0, 1},
                    std::initializer_list<double> z = {0, 1}) {
    context.log = [this](const std::string& line) { log += line + "\n"; };
    grid.UseSettings(&settings);
    const std::initializer_list<double>* axes[3] = {&x, &y, &z};
    for (int a = 0; a < 3; ++a) {
      for (double v : *axes[a]) grid.Nodes(a).InsertNode(std::make_unique<CAnchorGridNode>(v), 0.0, false);
      grid.Nodes(a).Renumber();
    }
  }
  GridContext context;
  std::string log;
  CGridGenSettings settings;
  CSolverGrid grid{&context};
};

TEST(GridRules, StretchLimitAddsALineTowardsTheLongCell) {
  struct Case {
    std::vector<double> x;
    std::vector<double> expect;
  };
  const Case cases[] = {
      {{0, 1, 11}, {0, 1, 5.75, 11}},   // min(0.95 x 5 x 1, 0.5 x 10)
      {{0, 10, 11}, {0, 5.25, 10, 11}},
      {{0, 1, 4}, {0, 1, 4}},           // within the ratio
  };
  for (const Case& c : cases) {
    HandGrid h({});
    for (double v : c.x) h.grid.Nodes(0).InsertNode(std::make_unique<CAnchorGridNode>(v), 0.0, false);
    h.grid.Nodes(0).Renumber();
    EXPECT_EQ(h.grid.LimitStretchRatio(), c.expect.size() != c.x.size());
    const auto got = h.grid.Nodes(0).GetCoordinates();
    ASSERT_EQ(got.size(), c.expect.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expect[i], 1e-12);
  }
}

TEST(GridRules, AspectLimitSplitsLongCellsAgainstTheSmallestOfTheOthers) {
  HandGrid h({0, 1e-4, 1}, {0, 0.025}, {0, 0.005});
  h.settings.MaxAspectRatio = 100;
  h.grid.LimitAspectRatio();
  // y and z cells longer than 100 x 1e-4 are split; the smallest y or z cell limits x in turn.
  EXPECT_EQ(h.grid.Nodes(1).Count(), 4);
  EXPECT_EQ(h.grid.Nodes(2).Count(), 2);
  EXPECT_NE(h.log.find("Number of inserted lines: "), std::string::npos);
}

TEST(GridRules, ChannelsAndSolidsGetTheirMinimumCells) {
  CGridNodesArray channel;
  for (double v : {0.0, 1.0}) channel.InsertNode(std::make_unique<CAnchorGridNode>(v), 0.0, false);
  channel.AddChannelLines(0, 1, 4, 1.2, 1e-9);
  const double h = 1.0 / 4.4;
  ASSERT_EQ(channel.Count(), 5);
  EXPECT_NEAR(channel.Coord(1), h, 1e-15);
  EXPECT_NEAR(channel.Coord(2), 0.5, 1e-15);
  EXPECT_NEAR(channel.Coord(3), 1 - h, 1e-15);
  CGridNodesArray solid;
  for (double v : {0.0, 1.0, 2.0}) solid.InsertNode(std::make_unique<CAnchorGridNode>(v), 0.0, false);
  solid.SpreadLines(0, 2, 3, 1e-9);
  EXPECT_EQ(solid.GetCoordinates(), (std::vector<double>{0.0, 1.0, 1.5, 2.0}));
}

TEST(GridRules, AllCubesAreInTheFirstBand) {
  HandGrid h({0, 1, 2}, {0, 1}, {0, 1, 2, 3});
  h.grid.WriteAspectRatioStatistics();
  EXPECT_EQ(h.log,
            "Grid aspect ratio statistics for grid '' (percents):\n\tFrom   1 to    5\t100.0\n\tFrom   5 to   10\t 0.0\n"
            "\tFrom  10 to   20\t 0.0\n\tFrom  20 to   50\t 0.0\n\tFrom  50 to  100\t 0.0\n\tFrom 100 to  200\t 0.0\n"
            "\tFrom 200 to  500\t 0.0\n\tFrom 500 to 1000\t 0.0\n");
}

// 5,000 cells an axis (1.25e11 cells, far too many to visit one by one), of two or three sizes
// each: every mix of sizes is a share of the cells known by hand, with equal smallest sizes on
// two axes (1, 1, z), ratios on a band's lower edge (20, 200) and ratios of 1000 and above
// (1200), which no band counts.
TEST(GridRules, StatisticsOfAHugeGridCountEveryCellOnceInItsBand) {
  HandGrid h({}, {}, {});
  struct Run {
    double size;
    int cells;
  };
  const std::vector<Run> axes[3] = {{{1, 3000}, {3, 2000}}, {{1, 2500}, {40, 2500}}, {{2, 4000}, {600, 500}, {1200, 500}}};
  for (int k = 0; k < 3; ++k) {
    CGridNodesArray& nodes = h.grid.Nodes(k);
    double at = 0;  // whole numbers: every size exact
    nodes.InsertNodeAt(0, std::make_unique<CAnchorGridNode>(at));
    for (const Run& run : axes[k])
      for (int i = 0; i < run.cells; ++i) nodes.InsertNodeAt(nodes.Count(), std::make_unique<CAnchorGridNode>(at += run.size));
    nodes.Renumber();
  }
  // Shares: x 1 (0.6), 3 (0.4); y 1 (0.5), 40 (0.5); z 2 (0.8), 600 (0.1), 1200 (0.1).
  // [1, 5): (1,1,2) 0.24 + (3,1,2) 0.16; [20, 50): (1,40,2) 0.24 + (3,40,2) 0.16;
  // [200, 500): (3,40,600) 0.02 + (3,40,1200) 0.02; [500, 1000): (1,1,600) 0.03 + (1,40,600) 0.03 + (3,1,600) 0.02.
  h.grid.WriteAspectRatioStatistics();
  EXPECT_EQ(h.log,
            "Grid aspect ratio statistics for grid '' (percents):\n\tFrom   1 to    5\t40.0\n\tFrom   5 to   10\t 0.0\n"
            "\tFrom  10 to   20\t 0.0\n\tFrom  20 to   50\t40.0\n\tFrom  50 to  100\t 0.0\n\tFrom 100 to  200\t 0.0\n"
            "\tFrom 200 to  500\t 4.0\n\tFrom 500 to 1000\t 8.0\n");
}

}  // namespace
}  // namespace modeller
