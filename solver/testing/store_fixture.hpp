// Fixture of the element-store tests: a fresh process state and a small grid of blocks with
// given face coordinates, metrics filled as the grid reader fills them.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "elements/element_store.hpp"
#include "errors/error_stop.hpp"
#include "media/moist_air.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver::testing {

struct BlockFaces {
  std::vector<double> x, y, z;  // face coordinates 0..N
};

inline std::vector<double> uniform_faces(int cells, double width, double start = 0.0) {
  std::vector<double> f;
  for (int i = 0; i <= cells; ++i) f.push_back(start + width * i);
  return f;
}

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
    reset_grid();
    reset_task();
    reset_error_context();
    reset_element_store();
    moist_air() = MoistAirState{};
  }
  void TearDown() override { reset_element_store(); }

  // Sets up the blocks with their face coordinates, metrics allocated and filled; block 1 current.
  void make_blocks(const std::vector<BlockFaces>& blocks) {
    GridBlock& g = grid();
    g.NBlocks = static_cast<std::int32_t>(blocks.size());
    AllocateNumbers();
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      const auto ib = static_cast<std::int32_t>(b + 1);
      g.Ni[ib] = static_cast<std::int32_t>(blocks[b].x.size()) - 1;
      g.Nj[ib] = static_cast<std::int32_t>(blocks[b].y.size()) - 1;
      g.Nk[ib] = static_cast<std::int32_t>(blocks[b].z.size()) - 1;
    }
    AllocateMetrics();
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      const auto ib = static_cast<std::int32_t>(b + 1);
      BlockMetrics& m = g.metrics[ib];
      for (std::size_t i = 0; i < blocks[b].x.size(); ++i) m.x[static_cast<long>(i)] = blocks[b].x[i];
      for (std::size_t i = 0; i < blocks[b].y.size(); ++i) m.y[static_cast<long>(i)] = blocks[b].y[i];
      for (std::size_t i = 0; i < blocks[b].z.size(); ++i) m.z[static_cast<long>(i)] = blocks[b].z[i];
      Fill_BlockMetrics(ib);
    }
    g.MaxTableSize = 8;
    g.CurBlock = 1;
  }

  // One block of 4 x 4 x 4 unit cells.
  void one_block() { make_blocks({{uniform_faces(4, 1), uniform_faces(4, 1), uniform_faces(4, 1)}}); }
};

}  // namespace solver::testing
