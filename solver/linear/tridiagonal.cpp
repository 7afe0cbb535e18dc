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

namespace {

// Two lanes' values in one vector register: the lanes' operations are the scalar ones, element
// by element, so each rounds as it does alone.
typedef double Pair __attribute__((vector_size(16)));

// Solve_TDMA's steps across L systems. The rows' recurrences go two lanes to a vector (an odd
// last lane twice, its copy never stored): each row's loads first, then the arithmetic, then
// the stores, so no store of one lane stands between the loads of another. The end rows'
// few steps go lane by lane.
template <int L>
void solve_lanes(const TdmaSystem* s, std::size_t n) {
  constexpr int P = (L + 1) / 2;
  double *a[2 * P], *c[2 * P], *d[2 * P];
  double* b[L];
  for (int l = 0; l < 2 * P; ++l) {
    const TdmaSystem& sl = s[l < L ? l : L - 1];
    a[l] = sl.a, c[l] = sl.c, d[l] = sl.d;
    if (l < L) b[l] = sl.b;
  }
  const std::size_t last = n - 1;
  for (int l = 0; l < L; ++l) {
    const double a1 = a[l][0], b1 = b[l][0], c1 = c[l][0];
    b[l][0] = a1;
    c[l][0] = b1;
    a[l][0] = c1;
    const double an = a[l][last], bn = b[l][last], cn = c[l][last];
    a[l][last] = bn;
    b[l][last] = cn;
    c[l][last] = an;
    d[l][0] /= b[l][0];
    c[l][0] /= b[l][0];
    if (n > 2) {
      a[l][0] /= b[l][0];
      c[l][1] -= a[l][1] * a[l][0];
    }
  }
  auto pair = [](double* const* x, int q, std::size_t m) { return Pair{x[2 * q][m], x[2 * q + 1][m]}; };
  auto store = [](double* const* x, int q, std::size_t m, Pair v) {
    x[2 * q][m] = v[0];
    if (2 * q + 1 < L) x[2 * q + 1][m] = v[1];
  };
  Pair c_prev[P], d_prev[P];
  for (int q = 0; q < P; ++q) c_prev[q] = pair(c, q, 0), d_prev[q] = pair(d, q, 0);
  for (std::size_t m = 1; m + 1 < n; ++m) {
    Pair am[P], bm[P], cm[P], dm[P];
    for (int q = 0; q < P; ++q) {
      am[q] = pair(a, q, m);
      bm[q] = Pair{b[2 * q][m], b[2 * q + 1 < L ? 2 * q + 1 : 2 * q][m]};
      cm[q] = pair(c, q, m);
      dm[q] = pair(d, q, m);
    }
    for (int q = 0; q < P; ++q) {
      const Pair pivot = bm[q] - am[q] * c_prev[q];
      c_prev[q] = cm[q] / pivot;
      d_prev[q] = (dm[q] - am[q] * d_prev[q]) / pivot;
    }
    for (int q = 0; q < P; ++q) store(c, q, m, c_prev[q]), store(d, q, m, d_prev[q]);
  }
  for (int l = 0; l < L; ++l) {
    if (n > 2) {
      const double h = c[l][last];
      a[l][last] -= c[l][last - 2] * h;
      if (n == 3) b[l][last] -= a[l][0] * h;
      d[l][last] -= d[l][last - 2] * h;
    }
    b[l][last] -= a[l][last] * c[l][last - 1];
    d[l][last] = (d[l][last] - a[l][last] * d[l][last - 1]) / b[l][last];
  }
  Pair d_next[P];
  for (int q = 0; q < P; ++q) d_next[q] = pair(d, q, last);
  for (std::size_t m = last; m-- > 0;) {
    Pair cm[P], dm[P];
    for (int q = 0; q < P; ++q) cm[q] = pair(c, q, m), dm[q] = pair(d, q, m);
    for (int q = 0; q < P; ++q) d_next[q] = dm[q] - cm[q] * d_next[q];
    for (int q = 0; q < P; ++q) store(d, q, m, d_next[q]);
  }
  if (n > 2)
    for (int l = 0; l < L; ++l) d[l][0] -= a[l][0] * d[l][2];
}

}  // namespace

void Solve_TDMA_Lanes(const TdmaSystem* systems, int count, std::size_t n) {
  assert(n >= 2 && count >= 1 && count <= kTdmaLanes);
  switch (count) {
    case 4: solve_lanes<4>(systems, n); break;
    case 3: solve_lanes<3>(systems, n); break;
    case 2: solve_lanes<2>(systems, n); break;
    default: solve_lanes<1>(systems, n); break;
  }
}

}  // namespace solver
