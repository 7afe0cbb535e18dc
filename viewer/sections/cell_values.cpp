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

namespace viewer {

namespace {

// One line of n + 1 nodes (n cells) at `node` (step `step`), cells written to `out` (step
// `out_step`). `stopped(i)` tells a wall node besides the ends and the zeros.
template <class Stopped>
void LineCells(const double* node, std::ptrdiff_t step, const std::vector<double>& x, Stopped stopped, double* out,
               std::ptrdiff_t out_step) {
  const int n = static_cast<int>(x.size()) - 1;
  const auto at = [&](int i) { return node[i * step]; };
  const auto stop = [&](int i) { return i == 0 || i == n || at(i) == 0 || at(i) != at(i) || stopped(i); };
  const auto centre = [&](int cell) { return (x[static_cast<std::size_t>(cell)] + x[static_cast<std::size_t>(cell + 1)]) / 2; };
  // From node a, and b beyond it, to the centre of `cell`.
  const auto extrapolated = [&](int cell, int a, int b) {
    const double t = (centre(cell) - x[static_cast<std::size_t>(a)]) / (x[static_cast<std::size_t>(b)] - x[static_cast<std::size_t>(a)]);
    return (1 - t) * at(a) + t * at(b);
  };
  for (int s = 0; s < n;) {
    int e = s + 1;
    while (!stop(e)) ++e;
    const int inner = e - s - 1;  // the nodes of the stretch that are means of its cells
    if (inner == 0) {
      out[s * out_step] = (at(s) + at(e)) / 2;  // NaN when either is none
    } else {
      const double low = inner >= 2 ? extrapolated(s, s + 1, s + 2) : at(s + 1);
      const double high = inner >= 2 ? extrapolated(e - 1, e - 1, e - 2) : at(e - 1);
      // Forward from the low end into `out`, then backward from the high end, averaged in.
      double f = low;
      out[s * out_step] = f;
      for (int j = s + 1; j < e; ++j) out[j * out_step] = f = 2 * at(j) - f;
      double b = high;
      out[(e - 1) * out_step] = (out[(e - 1) * out_step] + b) / 2;
      for (int j = e - 1; j > s; --j) {
        b = 2 * at(j) - b;
        out[(j - 1) * out_step] = (out[(j - 1) * out_step] + b) / 2;
      }
    }
    s = e;
  }
}

}  // namespace

std::vector<double> CellsOfFaceMeans(const std::vector<double>& nodes, int nu, int nv, const std::vector<double>& u,
                                     const std::vector<double>& v, const std::vector<unsigned char>& stop) {
  const int cu = nu - 1, cv = nv - 1;
  const auto index = [](int i, int j, int width) { return static_cast<std::size_t>(i) + static_cast<std::size_t>(width) * static_cast<std::size_t>(j); };
  // Along u on every line of nodes: the means along v of the cells on either side of that line.
  std::vector<double> along_u(static_cast<std::size_t>(cu) * static_cast<std::size_t>(nv));
  for (int iv = 0; iv < nv; ++iv)
    LineCells(&nodes[index(0, iv, nu)], 1, u, [&](int iu) { return stop[index(iu, iv, nu)] != 0; }, &along_u[index(0, iv, cu)], 1);
  // Along v on every line of cells.
  std::vector<double> cells(static_cast<std::size_t>(cu) * static_cast<std::size_t>(cv));
  for (int ju = 0; ju < cu; ++ju)
    LineCells(&along_u[index(ju, 0, cu)], cu, v,
              [&](int iv) { return stop[index(ju, iv, nu)] != 0 || stop[index(ju + 1, iv, nu)] != 0; }, &cells[index(ju, 0, cu)], cu);
  return cells;
}

}  // namespace viewer
