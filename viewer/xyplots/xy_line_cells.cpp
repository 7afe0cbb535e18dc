#include "xyplots/xy_line_cells.hpp"

#include <algorithm>
#include <cmath>

#include "xyplots/xy_plot.hpp"

namespace viewer {
namespace {

// The smallest step along the line (as a fraction of it) from one cell face of `block` to the
// next on the part of the line inside the block; lowered into `step`.
void LowerStep(const CGrid& block, const Point3& a, const Point3& b, double& step) {
  // The part of the line inside the block's box: [t0, t1].
  double t0 = 0, t1 = 1;
  for (int axis = 0; axis < 3; ++axis) {
    const double d = b[axis] - a[axis], lo = block.GetMinCorner()[axis], hi = block.GetMaxCorner()[axis];
    if (d == 0) {
      if (a[axis] < lo || a[axis] > hi) return;
      continue;
    }
    double enter = (lo - a[axis]) / d, leave = (hi - a[axis]) / d;
    if (enter > leave) std::swap(enter, leave);
    t0 = std::max(t0, enter), t1 = std::min(t1, leave);
  }
  if (t0 > t1) return;
  for (int axis = 0; axis < 3; ++axis) {
    const double d = std::fabs(b[axis] - a[axis]);
    if (d == 0) continue;
    const double from = std::min(a[axis] + t0 * (b[axis] - a[axis]), a[axis] + t1 * (b[axis] - a[axis]));
    const double to = std::max(a[axis] + t0 * (b[axis] - a[axis]), a[axis] + t1 * (b[axis] - a[axis]));
    for (int cell = 0; cell < block.GetCellCount(axis); ++cell) {
      // Only the cells the line's part in the block reaches.
      if (block.Node(axis, cell + 1) < from || block.Node(axis, cell) > to) continue;
      const double size = block.GetCellSize(axis, cell);
      if (size > 0) step = std::min(step, size / d);
    }
  }
  for (const auto& child : block.GetChildren()) LowerStep(*child, a, b, step);
}

}  // namespace

int IntermediateCountForCells(const CGrid& main, const Point3& a, const Point3& b) {
  double step = 1;  // the whole line
  LowerStep(main, a, b, step);
  if (step >= 1) return 0;
  const double segments = std::ceil(1 / step - 1e-9);
  return static_cast<int>(std::min<double>(segments - 1, CXyPlot::kMaxIntermediate));
}

}  // namespace viewer
