#include "linear/tridiagonal.hpp"

#include <cassert>

#include "codes/code_word.hpp"

namespace solver {
namespace {

bool plain(std::int32_t word) { return word == 0; }
bool flow(std::int32_t word) {
  const std::int32_t kind = Code_Kind(word);
  return kind == kCellFluid || kind == kCellPorous;
}

template <bool (*Continues)(std::int32_t)>
int walk(int i, int j, int k, int axis, FieldView<const std::int32_t> codes) {
  int idx[3] = {i, j, k};
  const int limit = axis == 0 ? codes.ni() + 1 : axis == 1 ? codes.nj() + 1 : codes.nk() + 1;
  // The outer layer stops every walk in a marked block; the bound keeps an unmarked array safe.
  while (idx[axis] <= limit && Continues(codes(idx[0], idx[1], idx[2]))) ++idx[axis];
  return idx[axis] - 1;
}

}  // namespace

int Find_RunEnd_X(int i, int j, int k, FieldView<const std::int32_t> c) { return walk<plain>(i, j, k, 0, c); }
int Find_RunEnd_Y(int i, int j, int k, FieldView<const std::int32_t> c) { return walk<plain>(i, j, k, 1, c); }
int Find_RunEnd_Z(int i, int j, int k, FieldView<const std::int32_t> c) { return walk<plain>(i, j, k, 2, c); }
int Find_FlowRunEnd_X(int i, int j, int k, FieldView<const std::int32_t> c) { return walk<flow>(i, j, k, 0, c); }
int Find_FlowRunEnd_Y(int i, int j, int k, FieldView<const std::int32_t> c) { return walk<flow>(i, j, k, 1, c); }
int Find_FlowRunEnd_Z(int i, int j, int k, FieldView<const std::int32_t> c) { return walk<flow>(i, j, k, 2, c); }

void Solve_TDMA(std::span<double> a, std::span<double> b, std::span<double> c, std::span<double> d) {
  const std::size_t n = a.size();
  assert(n >= 2 && b.size() == n && c.size() == n && d.size() == n);
  // Index 0-based: m here is row m + 1 of the one-based description.
  const std::size_t last = n - 1;
  // Rotate the end rows so that b holds every diagonal.
  {
    const double a1 = a[0], b1 = b[0], c1 = c[0];
    b[0] = a1;
    c[0] = b1;
    a[0] = c1;
    const double an = a[last], bn = b[last], cn = c[last];
    a[last] = bn;
    b[last] = cn;
    c[last] = an;
  }
  d[0] /= b[0];
  c[0] /= b[0];
  if (n > 2) {
    a[0] /= b[0];
    c[1] -= a[1] * a[0];
  }
  // The previous row's c and d stay in registers: the recurrence does not wait for its own
  // stores to be read back (the same operations, so the same roundings).
  {
    double c_prev = c[0], d_prev = d[0];
    for (std::size_t m = 1; m + 1 < n; ++m) {
      const double bm = b[m] - a[m] * c_prev;
      b[m] = bm;
      c_prev = c[m] / bm;
      d_prev = (d[m] - a[m] * d_prev) / bm;
      c[m] = c_prev;
      d[m] = d_prev;
    }
  }
  if (n > 2) {
    const double h = c[last];
    a[last] -= c[last - 2] * h;
    if (n == 3) b[last] -= a[0] * h;
    d[last] -= d[last - 2] * h;
  }
  b[last] -= a[last] * c[last - 1];
  d[last] = (d[last] - a[last] * d[last - 1]) / b[last];
  {
    double d_next = d[last];
    for (std::size_t m = last; m-- > 0;) {
      d_next = d[m] - c[m] * d_next;
      d[m] = d_next;
    }
  }
  if (n > 2) d[0] -= a[0] * d[2];
}

}  // namespace solver
