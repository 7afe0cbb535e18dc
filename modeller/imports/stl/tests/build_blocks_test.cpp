#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <mutex>

#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/imports/stl/stl_object.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"

namespace modeller::stl_build_blocks_tests {

using namespace stl_testing;

std::unique_ptr<CStlImportData> Data(const StlFacetArray& facets, double step) {
  CStlObject object;
  object.facets = facets;
  for (const StlFacet& f : facets)
    for (int c = 0; c < 3; ++c) object.bounds.Extend(f.Corner(c));
  for (double& s : object.step) s = step;
  auto data = std::make_unique<CStlImportData>();
  data->CopyFromObject(object, 0);
  return data;
}

void Lines(CStlImportData& data, double lo, double hi, int n) {
  std::vector<double> l;
  for (int i = 0; i <= n; ++i) l.push_back(lo + (hi - lo) * i / n);
  data.SetGridLines(l, l, l);
}

double BlocksVolume(const CStlImportData& data) {
  double v = 0;
  for (const ApproxBlock& b : data.blocks) v += (b.max[0] - b.min[0]) * (b.max[1] - b.min[1]) * (b.max[2] - b.min[2]);
  return v;
}

TEST(StlBuildBlocks, AUnionOfGridCellsEndsAfterOnePassWithoutError) {
  auto data = Data(Box({0, 0, 0}, {2, 1, 3}), 0.01);
  Lines(*data, 0, 4, 4);
  double error = -1;
  std::int32_t direction = -1;
  ASSERT_TRUE(data->BuildBlocks(error, direction, {}));
  EXPECT_EQ(error, 0.0);
  EXPECT_EQ(direction, 0);  // all three are exact: x wins the tie
  ASSERT_EQ(data->blocks.size(), 1u);
  EXPECT_EQ(data->blocks[0].max[0], 2);
  EXPECT_EQ(data->blocks[0].max[2], 3);
  EXPECT_DOUBLE_EQ(data->blockVolume, 6.0);
  EXPECT_EQ(data->lines[0].size(), 5u);  // no line added
  EXPECT_EQ(data->mesh, nullptr);
}

TEST(StlBuildBlocks, ASphereConvergesAsTheStepShrinks) {
  const StlFacetArray sphere = Icosphere(3, 1);
  double previous = 1e30;
  for (double step : {0.2, 0.08, 0.04}) {
    auto data = Data(sphere, step);
    Lines(*data, -1, 1, 8);
    double error = 0;
    std::int32_t direction = -1;
    ASSERT_TRUE(data->BuildBlocks(error, direction, {})) << step;
    const double blocksError = std::fabs(BlocksVolume(*data) - data->meshVolume) / data->meshVolume;
    EXPECT_LT(blocksError, previous) << step;
    previous = blocksError;
    EXPECT_GE(direction, 0);
    EXPECT_LT(error, 0.05) << step;
    EXPECT_DOUBLE_EQ(data->blockVolume, BlocksVolume(*data));
    for (const GridLineList& l : data->lines)
      for (std::size_t i = 1; i < l.size(); ++i) ASSERT_GT(l[i].coordinate - l[i - 1].coordinate, step * (1 - 1e-9)) << step;
  }
  EXPECT_LT(previous, 0.05);
}

TEST(StlBuildBlocks, SameBoxesForEveryRunAndThreadCount) {
  const StlFacetArray torus = Torus(0.7, 0.25, 24, 12);
  std::vector<std::vector<double>> runs;
  const int before = omp_get_max_threads();
  for (int threads : {1, 8, 8, 3}) {
    omp_set_num_threads(threads);
    auto data = Data(torus, 0.1);
    Lines(*data, -1, 1, 10);
    double error = 0;
    std::int32_t direction = -1;
    ASSERT_TRUE(data->BuildBlocks(error, direction, {}));
    std::vector<double> flat;
    for (const ApproxBlock& b : data->blocks) flat.insert(flat.end(), {b.min[0], b.min[1], b.min[2], b.max[0], b.max[1], b.max[2]});
    runs.push_back(flat);
  }
  omp_set_num_threads(before);
  ASSERT_FALSE(runs[0].empty());
  for (const auto& r : runs) EXPECT_EQ(r, runs[0]);
}

struct Recorder : IBatchProgress {
  void SetProgress(const std::string& text, std::int32_t percent) override {
    std::lock_guard<std::mutex> lock(m);
    texts.push_back(text);
    percents.push_back(percent);
  }
  bool IsCancelled() const override { return false; }
  std::mutex m;
  std::vector<std::string> texts;
  std::vector<std::int32_t> percents;
};

TEST(StlBuildBlocks, TwoBodiesShareOneProgressWindow) {
  Recorder shared;
  for (std::int32_t index = 0; index < 2; ++index) {
    auto data = Data(Box({0, 0, 0}, {1, 1, 1}), 0.1);
    Lines(*data, 0, 2, 8);
    ImportProgress progress;
    progress.ownDialog = false;
    progress.index = index;
    progress.count = 2;
    progress.shared = &shared;
    progress.format = "Updating imported geometry - %d%%";
    double error = 0;
    std::int32_t direction = -1;
    ASSERT_TRUE(data->BuildBlocks(error, direction, progress));
    ASSERT_FALSE(shared.percents.empty());
    for (std::int32_t p : shared.percents) {
      EXPECT_GE(p, 50 * index);
      EXPECT_LE(p, 50 * index + 50);
    }
    EXPECT_GE(shared.percents.back(), 50 * index + 45);
    EXPECT_EQ(shared.texts.back(), "Updating imported geometry - " + std::to_string(shared.percents.back()) + "%");
    shared.percents.clear();
    shared.texts.clear();
  }
}

TEST(StlBuildBlocks, OwnWindowRunsThePassAndEndsDone) {
  Recorder own;
  int opened = 0;
  ImportProgress progress;
  progress.runner = [&](const std::string& title, const std::function<void(IBatchProgress&)>& worker) {
    EXPECT_EQ(title, "Please Wait..");
    ++opened;
    worker(own);
  };
  auto data = Data(Box({0, 0, 0}, {1, 1, 1}), 0.1);
  Lines(*data, 0, 2, 4);
  double error = 0;
  std::int32_t direction = -1;
  ASSERT_TRUE(data->BuildBlocks(error, direction, progress));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(own.texts.front(), "Processing imported geometry - 0%");
  EXPECT_EQ(own.texts.back(), "Done.");
  EXPECT_EQ(own.percents.back(), 100);
}

TEST(StlBuildBlocks, FailuresLeaveTheOutputs) {
  const StlFacetArray flatSquare = {Facet({0, 0, 0}, {1, 0, 0}, {1, 1, 0}), Facet({0, 0, 0}, {1, 1, 0}, {0, 1, 0})};
  const struct {
    const char* name;
    StlFacetArray facets;
    bool giveLines;
    double maxCells;
    BuildBlocksFailure failure;
  } cases[] = {
      {"flat body, grid from facets", flatSquare, false, 1e9, BuildBlocksFailure::kGrid},
      {"flat body, grid given", flatSquare, true, 1e9, BuildBlocksFailure::kFlatBody},
      {"too many cells", Box({0, 0, 0}, {1, 1, 1}), true, 10, BuildBlocksFailure::kMemory},
  };
  for (const auto& c : cases) {
    auto data = Data(c.facets, 0.1);
    if (c.giveLines) Lines(*data, 0, 1, 4);
    std::string told;
    ImportProgress progress;
    progress.maxCells = c.maxCells;
    progress.tell = [&](const std::string& t) { told = t; };
    double error = 7;
    std::int32_t direction = 9;
    EXPECT_FALSE(data->BuildBlocks(error, direction, progress)) << c.name;
    EXPECT_EQ(data->lastFailure(), c.failure) << c.name;
    EXPECT_EQ(error, 7) << c.name;
    EXPECT_EQ(direction, 9) << c.name;
    EXPECT_EQ(told, c.failure == BuildBlocksFailure::kMemory ? kStlMemoryMessage : "") << c.name;
    EXPECT_EQ(data->mesh, nullptr) << c.name;
  }
}

TEST(StlBuildBlocks, InwardFacetsApproximateTheSameBody) {
  StlFacetArray inward = Icosphere(2, 1);
  for (StlFacet& f : inward) std::swap(f.b, f.c);
  auto data = Data(inward, 0.1);
  ASSERT_LT(data->meshVolume, 0);
  Lines(*data, -1, 1, 8);
  double error = 1;
  std::int32_t direction = -1;
  ASSERT_TRUE(data->BuildBlocks(error, direction, {}));
  EXPECT_LT(std::fabs(BlocksVolume(*data) + data->meshVolume) / -data->meshVolume, 0.1);
  EXPECT_LT(error, 2.5);  // the magnitude's error; with the sign it would pass 2
}

}  // namespace modeller::stl_build_blocks_tests
