#include "grid/package_grid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/tessar_console.hpp"
#include "core/tessar_error.hpp"
#include "numkit/fortran_format.hpp"

namespace tessar {
namespace {

// Caps the per-direction counts far above any grid the program may build, so their products
// cannot overflow.
constexpr std::int64_t kMaxTotalCells = std::numeric_limits<std::int32_t>::max() / 32;

struct DirectionPlan {
  std::vector<float> values;  // sorted coordinates
  float h = 0.0f;             // target cell size
  std::int64_t cells = 0;
};

// Cells of one interval of length L for the target size h: 1 + trunc(L/h - 1), never below 1.
std::int64_t cells_in_interval(float length, float h) {
  const double ratio = static_cast<double>(length / h - 1.0f);
  if (!(ratio < static_cast<double>(kMaxTotalCells))) return kMaxTotalCells + 1;
  // An interval much shorter than the target size (one beside a very long one) still gets its
  // cell: a zero here made the filling pass write its end line past the counted lines.
  return std::max<std::int64_t>(1, 1 + static_cast<std::int64_t>(std::trunc(ratio)));
}

DirectionPlan plan_direction(const Package& package, int d, float refine) {
  DirectionPlan plan;
  for (const SolidRecord& solid : package.Solids) {
    plan.values.push_back(solid.Origin[d]);
    plan.values.push_back(solid.Shape == d + 1 ? solid.Origin[d] : solid.Corner[d]);
  }
  std::sort(plan.values.begin(), plan.values.end());
  int lines = 1;
  float span = 0.0f;
  float last = plan.values.front();
  for (float v : plan.values)
    if (std::abs(v - last) > kLineTolerance) {
      ++lines;
      span += v - last;
      last = v;
    }
  if (lines < 2) Internal_Error(kErrDegenerateAxis);
  plan.h = (span / static_cast<float>(lines - 1)) / refine;
  last = plan.values.front();
  for (float v : plan.values)
    if (std::abs(v - last) > kLineTolerance) {
      plan.cells = std::min(plan.cells + cells_in_interval(v - last, plan.h), kMaxTotalCells + 1);
      last = v;
    }
  return plan;
}

void fill_direction(const DirectionPlan& plan, std::int64_t count, std::vector<float>& lines) {
  lines.assign(static_cast<std::size_t>(count) + 1, 0.0f);
  std::int64_t index = 0;
  float previous = plan.values.front();
  lines[0] = previous;
  for (float b : plan.values) {
    if (!(std::abs(b - previous) > kLineTolerance)) continue;
    const float length = b - previous;
    const std::int64_t m = cells_in_interval(length, plan.h);
    if (m < 1 || index + m > count) Internal_Error(kErrGridFill);
    const float s = length / static_cast<float>(m);
    for (std::int64_t q = 1; q < m; ++q) lines[static_cast<std::size_t>(++index)] = previous + s * static_cast<float>(q);
    lines[static_cast<std::size_t>(++index)] = b;  // every solid face is a grid line exactly
    previous = b;
  }
  if (index != count) Internal_Error(kErrGridFill);
}

}  // namespace

std::int32_t Find_GridLine(const PackageGrid& grid, int d, float coordinate) {
  const auto& lines = grid.GridLine[static_cast<std::size_t>(d)];
  for (std::size_t m = 0; m < lines.size(); ++m)
    if (std::abs(coordinate - lines[m]) < kLineTolerance) return static_cast<std::int32_t>(m);
  Internal_Error(kErrNoGridLine);
}

PackageGrid Build_Grid(Package& package, const std::array<float, 3>& refine) {
  PackageGrid grid;
  std::array<DirectionPlan, 3> plans;
  for (int d = 0; d < 3; ++d) plans[static_cast<std::size_t>(d)] = plan_direction(package, d, refine[static_cast<std::size_t>(d)]);
  std::int64_t total = 1;
  for (int d = 0; d < 3; ++d) {
    const std::int64_t cells = plans[static_cast<std::size_t>(d)].cells;
    total = std::min(total * cells, kMaxTotalCells + 1);
    grid.CellCount[static_cast<std::size_t>(d)] = static_cast<std::int32_t>(cells);
    grid.LineCount[static_cast<std::size_t>(d)] = static_cast<std::int32_t>(cells + 1);
  }
  grid.TotalCells = total;

  Print_Message("Refine factor:" + Fitted_F(refine[0], 5, 1) + Fitted_F(refine[1], 5, 1) + Fitted_F(refine[2], 5, 1));
  Print_Message("Grid:" + Fitted_I(grid.CellCount[0], 3) + " x " + Fitted_I(grid.CellCount[1], 3) + " x " +
                Fitted_I(grid.CellCount[2], 3));
  Print_Message("Number cells:" + textio::I(grid.TotalCells, 8));
  // Checked before anything of the grid's size is allocated.
  if (total > kMaxGridCells) {
    Print_Message("Grid too large: more than" + textio::I(kMaxGridCells, 8) + " cells; lower the refine factors.");
    Internal_Error(kErrAllocate);
  }

  try {
    for (int d = 0; d < 3; ++d) {
      const auto sd = static_cast<std::size_t>(d);
      fill_direction(plans[sd], grid.CellCount[sd], grid.GridLine[sd]);
      grid.CellWidth[sd].assign(grid.GridLine[sd].size(), 0.0f);
      for (std::size_t i = 1; i < grid.GridLine[sd].size(); ++i)
        grid.CellWidth[sd][i] = grid.GridLine[sd][i] - grid.GridLine[sd][i - 1];
    }
  } catch (const std::bad_alloc&) {
    Internal_Error(kErrAllocate);
  }

  for (int d = 0; d < 3; ++d)
    for (SolidRecord& solid : package.Solids) {
      solid.LoLine[d] = Find_GridLine(grid, d, solid.Origin[d]);
      solid.HiLine[d] = solid.Shape == d + 1 ? solid.LoLine[d] : Find_GridLine(grid, d, solid.Corner[d]);
    }
  return grid;
}

}  // namespace tessar
