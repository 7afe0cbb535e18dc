// One pass of the block approximation over a fixed grid: inside cells merged into boxes along
// one sweep order, the volume they stand for sampled finely at the runs' ends, and the lines
// that would resolve the cells the surface cuts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modeller/imports/stl/grid_lines.hpp"

namespace modeller {

struct CFacetTreeNode;
class IBatchProgress;

struct CellBox {
  std::int32_t first[3] = {};
  std::int32_t last[3] = {};
  bool merged = false;
};

// Joins boxes that meet along `axis` and share their cells on the two other axes (merged ones
// stay in the list, marked).
void MergeAdjacentBoxes(int axis, std::vector<CellBox>& boxes);

// A line a sweep asks for: where, and on which axis.
struct LineRequest {
  int axis;
  double coordinate;
};

// What one pass reads: the grid as the pass began (never changed while the sweeps run), the
// cell flags and the tree. Only read, by any number of threads.
struct PassGrid {
  const GridLineList* lines[3];
  std::int32_t n[3];  // cells per axis
  const std::vector<std::uint8_t>* cells;
  const CFacetTreeNode* tree;
  std::size_t Cell(std::int32_t i, std::int32_t j, std::int32_t k) const {
    return static_cast<std::size_t>(i) +
           (static_cast<std::size_t>(j) + static_cast<std::size_t>(k) * static_cast<std::size_t>(n[1])) *
               static_cast<std::size_t>(n[0]);
  }
};

// How the reporting sweep shows its progress: a percentage (already placed in the body's share)
// whenever it grows; `cancelled` stops it after a layer.
struct SweepReport {
  std::function<void(std::int32_t layersDone, std::int32_t layers)> progress;
  std::function<bool()> cancelled;
};

// One direction's sweep (0: runs along x, layers in z; 1: along y, layers in x; 2: along z,
// layers in y). Its lines go to `requests` in the order it asks for them; `changed` says whether
// one of them adds a line to the pass's grid.
struct SweepResult {
  std::vector<CellBox> boxes;
  double volume = 0.0;
  bool changed = false;
  std::vector<LineRequest> requests;
};
void SweepDirection(const PassGrid& grid, int direction, const SweepReport* report, SweepResult& out);

// The reporting sweep: the one whose outer loop is longest.
int ReportingDirection(const std::int32_t n[3]);

}  // namespace modeller
