#include "marking/grid_search.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "marking/block_axes.hpp"
#include "marking/diagnostic_file.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_metrics.hpp"

namespace solver {

using textio::E;
using textio::I;

std::int32_t Find_CellIndex(std::int32_t ib, double c, std::int32_t nb, int axis) {
  const auto& F = Faces_Along(nb, axis);
  const auto& C = Centres_Along(nb, axis);
  const std::int32_t n = Cells_Along(nb, axis);
  if (F[-1] <= c && c < C[1]) return 0;
  if (C[n] <= c && c < F[n + 1]) return n;
  for (std::int32_t i = 1; i <= n - 1; ++i)
    if (C[i] <= c && c < C[i + 1]) return i;
  Diag_Line("Not found cell" + I(-1, 4) + " in blk# " + I(nb, 2) + " for " + E(c, 10, 2) + " in blk# " + I(ib, 2));
  Error_Stop(24);
  return -1;
}

std::int32_t Find_FaceIndex(std::int32_t ib, std::int32_t i, std::int32_t jb, std::int32_t kStart, int axis) {
  const double v = Faces_Along(ib, axis)[i];
  const auto& F = Faces_Along(jb, axis);
  const std::int32_t k = kStart;
  if (F[k] - kCoordTol <= v && v <= F[k] + kCoordTol) return k;
  if (F[k - 1] <= v && v < F[k]) return k - 1;
  if (k - 2 >= 0)
    for (std::int32_t r = 0; r <= k - 2; ++r)
      if (F[r] <= v && v < F[r + 1]) return r;
  Diag_Line("Not found face" + I(-1, 4) + " in blk# " + I(jb, 2) + " for " + E(v, 10, 2) + "(" + I(i, 4) +
            ") in blk# " + I(ib, 2));
  Error_Stop(25);
  return -1;
}

namespace {

// The coordinate clamped into block ib's own centre range along axis; inside the range the
// searched axis takes the probe value.
double clamp_to_own(std::int32_t ib, int axis, double value, double probe, bool searched) {
  const auto& C = Centres_Along(ib, axis);
  const std::int32_t n = Cells_Along(ib, axis);
  const std::int32_t lo = Side_Overlap(ib, Low_Side(axis));
  const std::int32_t hi = n - Side_Overlap(ib, High_Side(axis)) + 1;
  if (value < C[lo]) return C[lo];
  if (value > C[hi]) return C[hi];
  return searched ? probe : value;
}

bool inside_own_region(std::int32_t b, int axis, double p) {
  const auto& F = Faces_Along(b, axis);
  const std::int32_t n = Cells_Along(b, axis);
  return F[Side_Overlap(b, Low_Side(axis))] < p && p < F[n - Side_Overlap(b, High_Side(axis))];
}

}  // namespace

PointBlock Find_PointBlock(std::int32_t ib, double x, double y, double z, int axis, int sign, double c) {
  if (axis != 1 && axis != 2) axis = 3;
  MarkingData& md = marking();
  // The probe steps are the model's smallest cell widths (taken once the grid is read).
  if (!(md.dxMin > 0.0) && !(md.dyMin > 0.0) && !(md.dzMin > 0.0))
    Set_ProbeSteps(cell_stats().dXmin, cell_stats().dYmin, cell_stats().dZmin);
  const double eps = axis == 1 ? md.dxMin : axis == 2 ? md.dyMin : md.dzMin;
  const double p = c - sign * eps;
  const double point[3] = {clamp_to_own(ib, 1, x, p, axis == 1), clamp_to_own(ib, 2, y, p, axis == 2),
                           clamp_to_own(ib, 3, z, p, axis == 3)};
  PointBlock result;
  const std::int32_t nblocks = grid().NBlocks;
  if (nblocks >= 2) {
    auto test = [&](std::int32_t b) {
      if (inside_own_region(b, 1, point[0]) && inside_own_region(b, 2, point[1]) && inside_own_region(b, 3, point[2]))
        result.block = b;
    };
    for (std::int32_t b = 2; b <= ib - 1; ++b) test(b);
    for (std::int32_t b = ib + 1; b <= nblocks; ++b) test(b);
  }
  const std::int32_t b = result.block;
  const std::int32_t lo = Side_Overlap(b, Low_Side(axis));
  const std::int32_t hi = Cells_Along(b, axis) - Side_Overlap(b, High_Side(axis));
  if (hi >= lo) {
    const auto& F = Faces_Along(b, axis);
    double best = std::numeric_limits<double>::max();
    for (std::int32_t face = lo; face <= hi; ++face) {
      const double d = std::fabs(F[face] - c);
      if (d < best) {
        best = d;
        result.face = face;
      }
    }
  }
  if (result.face < 0) {
    console_line("Cannot found point (" + E(x, 13, 5) + "," + E(y, 13, 5) + "," + E(z, 13, 5) + ") in block " +
                 I(b, 3) + " for direction " + I(axis, 2));
    Error_Stop(46);
  }
  return result;
}

void Set_ProbeSteps(double dx_min, double dy_min, double dz_min) {
  MarkingData& md = marking();
  md.dxMin = dx_min;
  md.dyMin = dy_min;
  md.dzMin = dz_min;
}

void Set_ProbeStepsFromGrid() {
  double mins[3] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                    std::numeric_limits<double>::max()};
  for (std::int32_t b = 1; b <= grid().NBlocks; ++b)
    for (int axis = 1; axis <= 3; ++axis) {
      const auto& W = Widths_Along(b, axis);
      for (std::int32_t i = 1; i <= Cells_Along(b, axis); ++i) mins[axis - 1] = std::min(mins[axis - 1], W[i]);
    }
  Set_ProbeSteps(mins[0], mins[1], mins[2]);
}

}  // namespace solver
