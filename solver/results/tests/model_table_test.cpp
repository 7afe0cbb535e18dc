// Every written file of a table of models walks from its first byte to exactly its end under
// the viewer's checks, and each component carries what its list record announces.
#include <gtest/gtest.h>

#include <omp.h>

#include <functional>
#include <string>
#include <vector>

#include "elements/twins.hpp"
#include "elements/zonal_lists.hpp"
#include "marking/marking_data.hpp"
#include "marking/saved_fields.hpp"
#include "numkit/ic13_kernels.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "results/component_table.hpp"
#include "results/result_frame.hpp"
#include "results/tests/model_table.hpp"
#include "results/tests/plot_walker.hpp"
#include "results/tests/result_model.hpp"
#include "state/run_state.hpp"
#include "stores/hybrid_cells.hpp"
#include "testing/capture.hpp"
#include "testing/test_model.hpp"

namespace solver {
namespace {

using testing::every_kind;
using testing::kAllFlags;
using testing::ModelCase;
using testing::nested_blocks;
using testing::tri_cells_and_cylinders;

class ResultModels : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ResultModels, EveryFileWalksToItsEndUnderTheViewerChecks) {
  const ModelCase& c = GetParam();
  numkit::testing::TempFolder dir("results");
  for (const bool transient : {false, true}) {
    SCOPED_TRACE(transient ? "transient" : "steady");
    testing::start_run();
    testing::plot_flags(kAllFlags);
    c.build();
    testing::result_file(dir.file("case.plt").string());
    task().steady = !transient;
    task().TimeSingleFile = transient;
    for (int frame = 1; frame <= (transient ? 2 : 1); ++frame) {
      run_state().ModelTime = frame;
      const auto run = testing::capture([] { Prepare_Graphics_Bin(); });
      ASSERT_FALSE(run.stopped) << run.out;
    }
    walker::PlotFile f;
    try {
      f = walker::Walk_File(dir.file("case.plt").string());
    } catch (const walker::WalkError& e) {
      FAIL() << e.what();
    }
    EXPECT_EQ(f.components.size(), c.components);
    ASSERT_EQ(f.frames.size(), transient ? 2u : 1u);
    EXPECT_EQ(f.frames.back().time, transient ? 2.0f : 0.0f);
    // Every component that is not flat along two axes carries one record per variable.
    for (std::size_t n = 0; n < f.components.size(); ++n) {
      EXPECT_EQ(f.frames[0].values[n].size(), static_cast<std::size_t>(f.components[n].records));
      EXPECT_EQ(f.frames[0].pairs[n].size(), static_cast<std::size_t>(f.components[n].pairs));
    }
  }
}

// The cut solids the viewer can show keep their shape; the others are boxes.
TEST(ResultModelsTriCells, TypesAndShapesFollowTheConfigurationCode) {
  numkit::testing::TempFolder dir("results");
  testing::start_run();
  testing::plot_flags({1, 5});
  tri_cells_and_cylinders();
  testing::result_file(dir.file("case.plt").string());
  ASSERT_FALSE(testing::capture([] { Prepare_Graphics_Bin(); }).stopped);
  const auto f = walker::Walk_File(dir.file("case.plt").string());
  struct Expect {
    std::size_t at;
    std::int32_t type, subkind, records;
    std::size_t values;
  };
  const Expect expect[] = {
      {0, 10, 17, 2, 18},        // code 1: prism along x, variant 1
      {8, 10, 16 * 3 + 1, 2, 18},  // code 9: along z
      {12, 11, 1, 2, 12},        // code 13: tetrahedron
      {20, 12, 16 + 1, 2, 16},   // code 21: pyramid along x
      {44, 13, 1, 2, 24},        // code 45: heptahedron
      {52, 10, 16 * 3 + 1, 2, 6 * 7 + 12},  // the long prism
      {53, 10, 16 + 2, 2, 18},   // type 7 like its prism
      {54, 0, 0, 1, 2 * (2 * 3 + 3 * 2 + 2 * 2)},  // two cells: a box, no temperature record
      {55, -1, 0, 2, 24},        // a code outside 1 to 52: unknown to the viewer, values of a box
      {56, 0, 0, 2, 2 * (2 * 2 + 2 * 4 + 4 * 2)},  // whole-box cylinder piece
      {57, 10, 16 * 3 + 2, 2, 6 * 3 + 12},        // prism piece along z
      {58, 0, 0, 2, 2 * (2 * 4 + 1 * 4 + 1 * 2)},  // flat along x only: the records of a flat box
  };
  for (const Expect& e : expect) {
    SCOPED_TRACE(e.at);
    const auto& c = f.components.at(e.at);
    EXPECT_EQ(c.type, e.type);
    EXPECT_EQ(c.subkind, e.subkind);
    EXPECT_EQ(c.records, e.records);
    if (e.records > 0) {
      EXPECT_EQ(c.value_count, e.values);
    }
  }
  EXPECT_EQ(f.components[58].grid, 1);  // the cylinder's grid follows the block
}

// One trimming rule: every bound is clamped to the trimmed node range and written less the low
// side layer; a face element on a trimmed boundary plane lands on the trimmed boundary node.
TEST(ResultModelsTrimming, BoxesAreClampedToTheTrimmedNodes) {
  numkit::testing::TempFolder dir("results");
  testing::start_run();
  testing::plot_flags({5});
  nested_blocks();
  testing::result_file(dir.file("case.plt").string());
  ASSERT_FALSE(testing::capture([] { Prepare_Graphics_Bin(); }).stopped);
  const auto f = walker::Walk_File(dir.file("case.plt").string());
  ASSERT_EQ(f.grids.size(), 2u);
  EXPECT_EQ(f.grids[1].axes[0].size(), 4u);  // x from x(1): five nodes less one
  EXPECT_EQ(f.grids[1].axes[2].size(), 4u);  // z to x(Nk - 1)
  EXPECT_EQ(f.grids[1].axes[1].size(), 5u);
  ASSERT_EQ(f.components.size(), 2u);
  // The solid over cells 1..2 x 1 x 1..4: nodes 2..3, 1..2, 1..4 of the trimmed block (0-based here).
  EXPECT_EQ(f.components[0].box, (std::array<std::int32_t, 6>{0, 1, 0, 1, 0, 3}));
  // The wall on face 0 lands on the trimmed grid's first x node.
  EXPECT_EQ(f.components[1].box, (std::array<std::int32_t, 6>{0, 0, 0, 2, 0, 2}));
}

// A block-1 solid shown by its twin in a passive block is left out of the list and the frames.
TEST(ResultModelsTwins, TwinnedSolidOfBlockOneIsLeftOut) {
  numkit::testing::TempFolder dir("results");
  testing::start_run();
  testing::plot_flags({5});
  every_kind();
  SolidTwin(1, 1) = 3;
  testing::result_file(dir.file("case.plt").string());
  ASSERT_FALSE(testing::capture([] { Prepare_Graphics_Bin(); }).stopped);
  const auto f = walker::Walk_File(dir.file("case.plt").string());
  ASSERT_EQ(f.components.size(), 24u);
  EXPECT_EQ(f.components[0].name, "cold plate");
  EXPECT_EQ(f.components[0].pairs, 10);
}

// The node passes run their planes in parallel; the file is the same for any thread count.
TEST(ResultModelsThreads, SameBytesForAnyThreadCount) {
  numkit::testing::TempFolder dir("results");
  std::vector<std::vector<std::uint8_t>> files;
  const std::int64_t saved = linear::min_parallel_cells();
  linear::min_parallel_cells() = 0;
  for (int threads : {1, 3, 8}) {
    omp_set_num_threads(threads);
    testing::start_run();
    testing::plot_flags(kAllFlags);
    every_kind();
    testing::result_file(dir.file("case.plt").string());
    ASSERT_FALSE(testing::capture([] { Prepare_Graphics_Bin(); }).stopped);
    files.push_back(walker::Read_Bytes(dir.file("case.plt").string()));
  }
  omp_set_num_threads(omp_get_num_procs());
  linear::min_parallel_cells() = saved;
  EXPECT_EQ(files[0], files[1]);
  EXPECT_EQ(files[0], files[2]);
}

INSTANTIATE_TEST_SUITE_P(Table, ResultModels, ::testing::ValuesIn(testing::ResultModelTable()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solver
