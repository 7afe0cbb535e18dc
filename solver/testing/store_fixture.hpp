// Fixture of the element-store tests: a fresh process state and a small test model of blocks with
// given face coordinates.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/run_module.hpp"
#include "elements/element_store.hpp"
#include "errors/error_stop.hpp"
#include "media/moist_air.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/test_model.hpp"

namespace solver::testing {

// Writes a two-column table of element n of block ib.
inline void set_table(PointTable& t, int n, int ib, const std::vector<std::pair<double, double>>& points) {
  for (std::size_t k = 0; k < points.size(); ++k) {
    t(n, 1, static_cast<long>(k + 1), ib) = points[k].first;
    t(n, 2, static_cast<long>(k + 1), ib) = points[k].second;
  }
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh run, as a run's start makes it: module data an earlier test of the process left
    // (a block's region map, say) would answer for this test's model.
    Renew_RunModules();
    reset_grid();
    reset_task();
    reset_error_context();
    reset_element_store();
    moist_air() = MoistAirState{};
  }
  void TearDown() override { reset_element_store(); }

  // Sets up the blocks with their face coordinates, metrics allocated and filled, pools ready;
  // block 1 current. The tests set their element counts and allocate the store themselves.
  void make_blocks(const std::vector<AxisFaces>& blocks) {
    TestModel(blocks).build();
    grid().MaxTableSize = 8;
  }

  // One block of 4 x 4 x 4 unit cells.
  void one_block() { make_blocks({{even_faces(4, 1), even_faces(4, 1), even_faces(4, 1)}}); }
};

}  // namespace solver::testing
