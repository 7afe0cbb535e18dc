// Test support: the test-model builder. A model of pooled blocks over boxes with their metrics
// filled as the grid reader fills them, element counts with the element store allocated for
// them, and chosen fields set; block 1 current. Tests and the physics issues' case builders
// start from it and change the few things they care about:
//
//   TestModel().box({4, 4, 4}).field(DoubleArray::rho, 1.2).build();
//   TestModel({{x_faces, y_faces, z_faces}}).count(&GridBlock::N_SOLID, 1, 2).store().build();
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"  // the task decides which arrays the pools hold

namespace solver::testing {

struct AxisFaces {
  std::vector<double> x, y, z;  // faces 0..N per axis
};

// Evenly spaced faces: `cells` cells of `width` from `start`.
std::vector<double> even_faces(int cells, double width, double start = 0.0);

class TestModel {
 public:
  TestModel() = default;
  explicit TestModel(std::vector<AxisFaces> blocks) : blocks_(std::move(blocks)) {}

  // Adds a block with the given faces, or evenly spaced ones over the box low..high.
  TestModel& block(AxisFaces faces);
  TestModel& box(std::array<int, 3> cells, std::array<double, 3> low = {0, 0, 0},
                 std::array<double, 3> high = {1, 1, 1});
  // Element count of one kind in block ib (a count table of the grid, e.g. &GridBlock::N_SOLID);
  // the model-wide maximum follows. Counts imply store().
  TestModel& count(BlockTable<std::int32_t> GridBlock::*table, std::int32_t ib, std::int32_t n);
  // The element store allocated for the counts (and the largest table size).
  TestModel& store(std::int32_t max_table_size = 8);
  // Every value of the array in every block, halo included.
  TestModel& field(DoubleArray array, double value);

  // Builds the model from a fresh grid, pools, element store and error context (the task is
  // left as the test set it: it decides which arrays the pools hold).
  void build() const;

 private:
  struct Count {
    BlockTable<std::int32_t> GridBlock::*table;
    std::int32_t ib, n;
  };
  std::vector<AxisFaces> blocks_;
  std::vector<Count> counts_;
  std::vector<std::pair<DoubleArray, double>> fields_;
  bool store_ = false;
  std::int32_t max_table_size_ = 8;
};

}  // namespace solver::testing
