#include "grids/grid.hpp"

#include <algorithm>
#include <cmath>

namespace viewer {

bool CGrid::SetAxis(int axis, std::vector<double> nodes) {
  if (nodes.size() < 2) return false;
  // NaN fails every comparison; an infinite last node would pass the order alone.
  if (!std::isfinite(nodes.front()) || !std::isfinite(nodes.back())) return false;
  for (std::size_t n = 1; n < nodes.size(); ++n)
    if (!(nodes[n] > nodes[n - 1])) return false;
  GridAxis& a = axes_[static_cast<std::size_t>(axis)];
  min_[axis] = nodes.front();
  max_[axis] = nodes.back();
  a.count = static_cast<int>(nodes.size());
  a.stride = 1;
  a.nodes = std::make_shared<const std::vector<double>>(std::move(nodes));
  return true;
}

int NearestNode(const GridAxis& axis, double x) {
  const auto& p = *axis.nodes;
  const auto it = std::lower_bound(p.begin(), p.end(), x);
  if (it == p.end()) return axis.count - 1;
  const int n = static_cast<int>(it - p.begin());
  if (*it == x || n == 0) return n;
  return (x - p[static_cast<std::size_t>(n - 1)]) <= (*it - x) ? n - 1 : n;
}

bool CGrid::AttachChild(std::unique_ptr<CGrid>& child) {
  std::array<int, 6> range{};
  for (int a = 0; a < 3; ++a) {
    const GridAxis& P = GetAxis(a);
    const GridAxis& C = child->GetAxis(a);
    const int lo = NearestNode(P, C[0]), hi = NearestNode(P, C[C.count - 1]);
    if (lo >= hi) return false;
    // Moving the child's end nodes onto ours must not pass its inner nodes.
    if (P[hi] < C[C.count - 2] || P[lo] > C[1]) return false;
    range[static_cast<std::size_t>(a)] = lo;
    range[static_cast<std::size_t>(a + 3)] = hi;
  }
  CGrid& c = *child;
  c.parent_ = this;
  c.range_ = range;
  for (int a = 0; a < 3; ++a) {
    std::vector<double> nodes(*c.axes_[static_cast<std::size_t>(a)].nodes);
    nodes.front() = Node(a, range[static_cast<std::size_t>(a)]);
    nodes.back() = Node(a, range[static_cast<std::size_t>(a + 3)]);
    c.min_[a] = nodes.front();
    c.max_[a] = nodes.back();
    c.axes_[static_cast<std::size_t>(a)].nodes = std::make_shared<const std::vector<double>>(std::move(nodes));
  }
  children_.push_back(std::move(child));
  return true;
}

const CGrid* CGrid::FindChildAt(int i, int j, int k) const {
  for (const auto& c : children_) {
    const auto& r = c->range_;
    if (r[0] <= i && i < r[3] && r[1] <= j && j < r[4] && r[2] <= k && k < r[5]) return c.get();
  }
  return nullptr;
}

bool CGrid::TouchesLowBoundary(int axis) const {
  for (const CGrid* g = this; g->parent_; g = g->parent_)
    if (g->range_[static_cast<std::size_t>(axis)] != 0) return false;
  return true;
}

bool CGrid::TouchesHighBoundary(int axis) const {
  for (const CGrid* g = this; g->parent_; g = g->parent_)
    if (g->range_[static_cast<std::size_t>(axis + 3)] != g->parent_->GetNodeCount(axis) - 1) return false;
  return true;
}

std::vector<std::uint8_t> CGrid::BuildOwnNodeMask() const {
  const int ni = GetNodeCount(0), nj = GetNodeCount(1);
  std::vector<std::uint8_t> mask(NodeTotal(), 1);
  for (const auto& c : children_) {
    const auto& r = c->range_;
    for (int k = r[2] + 1; k < r[5]; ++k)
      for (int j = r[1] + 1; j < r[4]; ++j)
        for (int i = r[0] + 1; i < r[3]; ++i)
          mask[static_cast<std::size_t>(i) + static_cast<std::size_t>(ni) * (static_cast<std::size_t>(j) + static_cast<std::size_t>(nj) * static_cast<std::size_t>(k))] = 0;
  }
  return mask;
}

std::array<double, 6> GridLocation::GetWeights() const {
  if (weights_given) return weights;
  std::array<double, 6> w{};
  for (int a = 0; a < 3; ++a) {
    const auto [lower, upper] =
        AxisWeights(*block, a, cell[static_cast<std::size_t>(a)], offset[static_cast<std::size_t>(a)]);
    w[static_cast<std::size_t>(2 * a)] = lower;
    w[static_cast<std::size_t>(2 * a + 1)] = upper;
  }
  return w;
}

std::array<double, 2> AxisWeights(const CGrid& block, int axis, int cell, double offset) {
  const double size = block.GetCellSize(axis, cell);
  const double t = size > 0 ? offset / size : 0.0;
  return {1 - t, t};
}

bool LocateOnAxis(const CGrid& block, int axis, double x, bool allow_outside, int& cell, double& offset) {
  const GridAxis& A = block.GetAxis(axis);
  const auto& p = *A.nodes;
  const auto it = std::upper_bound(p.begin(), p.end(), x);
  if (it == p.begin()) {
    if (!allow_outside) return false;
    cell = 0;
    offset = 0;
    return true;
  }
  if (it == p.end()) {
    if (!allow_outside && x > p.back()) return false;
    cell = A.count - 2;
    offset = p[static_cast<std::size_t>(A.count - 1)] - p[static_cast<std::size_t>(A.count - 2)];
    return true;
  }
  cell = static_cast<int>(it - p.begin()) - 1;
  offset = x - p[static_cast<std::size_t>(cell)];
  return true;
}

bool LocatePointInGrid(const CGrid& start, const Point3& p, GridLocation& out, bool allow_outside) {
  const CGrid* block = &start;
  for (;;) {
    std::array<int, 3> cell{};
    std::array<double, 3> offset{};
    for (int a = 0; a < 3; ++a)
      if (!LocateOnAxis(*block, a, p[a], allow_outside, cell[static_cast<std::size_t>(a)], offset[static_cast<std::size_t>(a)]))
        return false;
    if (const CGrid* child = block->FindChildAt(cell[0], cell[1], cell[2])) {
      block = child;
      allow_outside = false;
      continue;
    }
    out.block = block;
    out.cell = cell;
    out.offset = offset;
    out.weights_given = false;
    out.valid = true;
    return true;
  }
}

}  // namespace viewer
