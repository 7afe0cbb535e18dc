#include "sections/cell_values.hpp"

#include <limits>

namespace viewer {

CellStencil CellStencilAlong(const std::vector<double>& x, int cell, bool boundary_low, bool boundary_high) {
  const int last = static_cast<int>(x.size()) - 1;
  const bool low_on_boundary = cell == 0 && boundary_low;
  const bool high_on_boundary = cell + 1 == last && boundary_high;
  const double centre = (x[static_cast<std::size_t>(cell)] + x[static_cast<std::size_t>(cell + 1)]) / 2;
  // From node a (off the boundary) and node b beyond it, to the cell's centre.
  const auto extrapolated = [&](int a, int b) {
    const double t = (centre - x[static_cast<std::size_t>(a)]) / (x[static_cast<std::size_t>(b)] - x[static_cast<std::size_t>(a)]);
    return CellStencil{{a, b}, {1 - t, t}};
  };
  if (low_on_boundary == high_on_boundary) return {{cell, cell + 1}, {0.5, 0.5}};  // no wall, or walls on both sides
  if (low_on_boundary) {
    const int a = cell + 1, b = cell + 2;
    if (b > last || (b == last && boundary_high)) return {{a, a}, {1, 0}};
    return extrapolated(a, b);
  }
  const int a = cell, b = cell - 1;
  if (b < 0 || (b == 0 && boundary_low)) return {{a, a}, {1, 0}};
  return extrapolated(a, b);
}

double CellOwnValue(const std::vector<double>& values, int nu, const CellStencil& su, const CellStencil& sv) {
  double sum = 0;
  for (int q = 0; q < 2; ++q)
    for (int p = 0; p < 2; ++p) {
      const double w = su.weight[static_cast<std::size_t>(p)] * sv.weight[static_cast<std::size_t>(q)];
      if (w == 0) continue;
      const double f = values[static_cast<std::size_t>(su.node[static_cast<std::size_t>(p)]) +
                              static_cast<std::size_t>(nu) * static_cast<std::size_t>(sv.node[static_cast<std::size_t>(q)])];
      if (f != f) return std::numeric_limits<double>::quiet_NaN();
      sum += w * f;
    }
  return sum;
}

}  // namespace viewer
