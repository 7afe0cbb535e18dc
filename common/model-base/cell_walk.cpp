#include <cmath>
#include <cstdlib>

#include "common/model-base/coord_list.hpp"

namespace common {

namespace {

// A cursor walking the staircase; `dir` is +1 from the start and -1 from the end.
struct Cursor {
  int i, j, dir;
};

}  // namespace

void CellLineWalk(int i0, int i1, int j0, int j1, int start_kind, int end_kind, std::span<const double> x,
                  std::span<const double> y, int& first_kind, std::vector<int>& runs) {
  runs.clear();
  first_kind = -1;
  if (i0 == i1) {
    first_kind = 1;
    runs.push_back(j1 - j0);
    return;
  }
  if (j0 == j1) {
    first_kind = 0;
    runs.push_back(i1 - i0);
    return;
  }
  const auto outside = [](int k, std::span<const double> c) { return k < 0 || k >= static_cast<int>(c.size()); };
  if (outside(i0, x) || outside(i1, x) || outside(j0, y) || outside(j1, y)) return;
  start_kind = start_kind != 0 ? 1 : 0;
  end_kind = end_kind != 0 ? 1 : 0;
  const int sx = i1 > i0 ? 1 : -1, sy = j1 > j0 ? 1 : -1;
  const int nx = std::abs(i1 - i0), ny = std::abs(j1 - j0);
  // The two ends never both claim a single step.
  if (nx == 1 && start_kind == 0) end_kind = 1;
  else if (ny == 1 && start_kind == 1) end_kind = 0;

  // The line through both end points as n.q + c = 0 with a unit normal n.
  const double dx = x[i1] - x[i0], dy = y[j1] - y[j0], len = std::hypot(dx, dy);
  const double nxn = -dy / len, nyn = dx / len, c = -(nxn * x[i0] + nyn * y[j0]);
  auto distance = [&](int i, int j) { return std::fabs(nxn * x[i] + nyn * y[j] + c); };

  std::vector<int> steps(static_cast<std::size_t>(nx + ny));
  int front = 0, back = nx + ny - 1;
  Cursor fwd{i0, j0, 1}, bwd{i1, j1, -1};
  int fwd_kind = start_kind, bwd_kind = end_kind;
  auto step = [&](Cursor& cur, int kind, int& slot, int advance) {
    steps[static_cast<std::size_t>(slot)] = kind;
    slot += advance;
    if (kind == 0) cur.i += sx * cur.dir;
    else cur.j += sy * cur.dir;
  };
  // True (the gap filled) once the cursors share a grid line.
  auto met = [&] {
    if (fwd.i != bwd.i && fwd.j != bwd.j) return false;
    const int rest = fwd.i == bwd.i ? 1 : 0;
    for (int k = front; k <= back; ++k) steps[static_cast<std::size_t>(k)] = rest;
    return true;
  };
  auto decide = [&](const Cursor& cur) {
    const double along_x = distance(cur.i + sx * cur.dir, cur.j);
    const double along_y = distance(cur.i, cur.j + sy * cur.dir);
    return along_x > along_y ? 1 : 0;
  };
  for (;;) {
    step(fwd, fwd_kind, front, 1);
    if (met()) break;
    step(bwd, bwd_kind, back, -1);
    if (met()) break;
    fwd_kind = decide(fwd);
    bwd_kind = decide(bwd);
  }

  first_kind = steps.front();
  for (std::size_t k = 0; k < steps.size();) {
    std::size_t end = k;
    while (end < steps.size() && steps[end] == steps[k]) ++end;
    runs.push_back(static_cast<int>(end - k) * (steps[k] == 0 ? sx : sy));
    k = end;
  }
}

}  // namespace common
