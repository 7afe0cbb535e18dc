#include <gtest/gtest.h>

#include "modeller/imports/stl/grid_lines.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/imports/stl/stl_progress.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"

namespace modeller::stl_grid_line_tests {

using namespace stl_testing;

std::vector<double> Coordinates(const GridLineList& l) { return l.Coordinates(); }

TEST(StlGridLines, InsertMergesWithinTheToleranceAndKeepsHardLines) {
  GridLineList l;
  EXPECT_TRUE(l.Insert(1.0, true));
  EXPECT_FALSE(l.Insert(1.0000005, true));
  EXPECT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].soft, 1);
  EXPECT_FALSE(l.Insert(1.0000005, false));  // a hard coordinate hardens the soft line
  EXPECT_EQ(l[0].soft, 0);
  EXPECT_FALSE(l.Insert(0.9999995, true));   // and a soft one leaves it hard
  EXPECT_EQ(l[0].soft, 0);
  EXPECT_TRUE(l.Insert(1.000002, true));
  EXPECT_TRUE(l.Insert(-3, false));
  EXPECT_TRUE(l.Insert(0.5, false, 0.4));
  EXPECT_FALSE(l.Insert(0.8, false, 0.4));  // the first line within 0.4 is 0.5
  EXPECT_EQ(Coordinates(l), (std::vector<double>{-3, 0.5, 1.0, 1.000002}));

  // A coordinate a rounding's width farther than the tolerance from its lower neighbour (here
  // |-1 - -0.95| is 0.05 and a little more) goes after it, not before: the list stays sorted.
  GridLineList r(1e-6, 0.05);
  for (double v : {-1.0, -0.5}) r.Insert(v, false);
  EXPECT_TRUE(r.Insert(-0.95, false, 0.05));
  EXPECT_EQ(Coordinates(r), (std::vector<double>{-1.0, -0.95, -0.5}));
}

TEST(StlGridLines, SubdivisionAndMergingOfAUnitGap) {
  GridLineList fine;
  fine.Insert(0, false);
  fine.Insert(1, false);
  fine.Subdivide();
  ASSERT_EQ(fine.size(), 21u);  // 19 new soft lines; the twentieth meets 1
  for (std::size_t i = 0; i < fine.size(); ++i) EXPECT_NEAR(fine[i].coordinate, 0.05 * static_cast<double>(i), 1e-12);
  EXPECT_EQ(fine[10].soft, 1);
  fine.MergeClose();  // the default step merges nothing
  EXPECT_EQ(fine.size(), 21u);

  GridLineList coarse(1e-6, 0.3);
  coarse.Insert(0, false);
  coarse.Insert(1, false);
  coarse.Subdivide();
  EXPECT_EQ(coarse.size(), 5u);
  coarse.MergeClose();
  const auto got = Coordinates(coarse);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_NEAR(got[1], 0.3, 1e-12);
  EXPECT_NEAR(got[2], 0.6, 1e-12);
  EXPECT_EQ(got[3], 1.0);
}

TEST(StlGridLines, GridFromFacetsAndGivenLines) {
  CStlImportData cube;
  cube.facets = Box({0, 0, 0}, {1, 2, 3});
  ASSERT_TRUE(cube.CreateGridFromFacets());
  for (const GridLineList& l : cube.lines) {
    EXPECT_EQ(l[0].soft, 0);
    EXPECT_EQ(l[l.size() - 1].soft, 0);
    EXPECT_EQ(l.size(), 21u);
  }
  EXPECT_EQ(cube.lines[2][20].coordinate, 3);

  CStlImportData flat;
  flat.facets = {Facet({0, 0, 0}, {1, 0, 0}, {1, 1, 0}), Facet({0, 0, 0}, {1, 1, 0}, {0, 1, 0})};
  EXPECT_FALSE(flat.CreateGridFromFacets());

  CStlImportData given;
  given.SetGridLines({3, 1, 2, 1, 1.0000001}, {0}, {5, -5});
  EXPECT_TRUE(given.gridGiven);
  EXPECT_EQ(Coordinates(given.lines[0]), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(Coordinates(given.lines[2]), (std::vector<double>{-5, 5}));
  EXPECT_EQ(given.lines[0][1].soft, 0);
  given.Reset();
  EXPECT_FALSE(given.gridGiven);
  EXPECT_EQ(given.lines[0].size(), 0u);
}

// A progress window whose user stops at the given step.
struct StoppingLegend : IStlProgress {
  explicit StoppingLegend(int stopAt) : stopAt(stopAt) {}
  void SetObjectName(const std::string&) override {}
  void SetStageCount(std::int32_t) override {}
  void SetStage(std::int32_t s) override { stage = s; }
  void SetStageText(const std::string& t) override { text = t; }
  void SetStepCount(std::int32_t c) override { steps = c; }
  void SetStep(std::int32_t) override {}
  void SetDetailText(const std::string&) override {}
  bool QueryContinue() override { return ++asked < stopAt; }
  int stopAt, asked = 0;
  std::int32_t stage = 0, steps = 0;
  std::string text;
};

TEST(StlGridLines, TheLegendFollowsTheGridAndAStopDetachesIt) {
  for (int stopAt : {1, 13, 1000}) {
    StoppingLegend legend(stopAt);
    CStlImportData cube;
    cube.facets = Box({0, 0, 0}, {1, 1, 1});
    cube.legend = &legend;
    const bool made = cube.CreateGridFromFacets();
    EXPECT_EQ(made, stopAt == 1000) << stopAt;
    EXPECT_EQ(cube.legend == nullptr, stopAt != 1000) << stopAt;
    EXPECT_EQ(legend.stage, 1);
    EXPECT_EQ(legend.text, "Creating Grid From Triangle Coordinates");
    EXPECT_EQ(legend.steps, 15);  // 1.3 times the 12 facets
  }
}

}  // namespace modeller::stl_grid_line_tests
