// The parts the Krylov drivers share: the per-plane sums, the zonal and wrap-around terms
// of the products, the ghost fill and the summary lines. Internal to solver/linear.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "errors/console.hpp"
#include "linear/block_krylov.hpp"
#include "numkit/fortran_format.hpp"
#include "numkit/team_size.hpp"

namespace solver::linear::krylov_parts {
inline constexpr double kGuard = std::numeric_limits<double>::min();

// Per-plane partial sums for the reductions, sized for the largest block: `sets` of them, for
// sweeps that form several sums at once. The storage outlives the solve and only grows, so the
// solves of a run allocate it once.
class PlaneScratch {
 public:
  template <class Blocks>
  explicit PlaneScratch(const Blocks& blocks, int sets = 1) {
    int nk = 0;
    for (const auto& b : blocks) nk = std::max(nk, b.x.nk());
    std::vector<double>& sums = storage();
    set_ = static_cast<std::size_t>(nk) + 2;
    const std::size_t n = set_ * static_cast<std::size_t>(sets);
    if (sums.size() < n) sums.resize(n);
    std::fill_n(sums.begin(), n, 0.0);
    data_ = sums.data();
  }
  std::span<double> span(int set = 0) const { return std::span<double>(data_ + set_ * static_cast<std::size_t>(set), set_); }

 private:
  static std::vector<double>& storage() {
    thread_local std::vector<double> sums;
    return sums;
  }
  double* data_ = nullptr;
  std::size_t set_ = 0;
};

// Cyclic wrap-around terms of block 1 for a product with the lower coefficients `lo` (the
// coupling of cell 1 with cell N) and `hi` (the coupling of cell N with cell 1), per axis.
template <class Real>
struct WrapCoefs {
  Field3<const Real> lo_x, hi_x, lo_y, hi_y, lo_z, hi_z;
};

// y += the wrap terms of x; each term formed in doubles (`+=` rounds once when y is 4-byte).
template <class Real, class X, class Y>
void add_cyclic(const CyclicWrap& c, const WrapCoefs<Real>& w, Field3<X> x, Field3<Y> y) {
  const auto in = [](auto v) { return static_cast<double>(v); };
  const int ni = x.ni(), nj = x.nj(), nk = x.nk();
  if (c.x)
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j) {
        y(1, j, k) += in(w.lo_x(1, j, k)) * in(x(ni, j, k));
        y(ni, j, k) += in(w.hi_x(ni, j, k)) * in(x(1, j, k));
      }
  if (c.y)
    for (int k = 1; k <= nk; ++k)
      for (int i = 1; i <= ni; ++i) {
        y(i, 1, k) += in(w.lo_y(i, 1, k)) * in(x(i, nj, k));
        y(i, nj, k) += in(w.hi_y(i, nj, k)) * in(x(i, 1, k));
      }
  if (c.z)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        y(i, j, 1) += in(w.lo_z(i, j, 1)) * in(x(i, j, nk));
        y(i, j, nk) += in(w.hi_z(i, j, nk)) * in(x(i, j, 1));
      }
}

// Adds the zonal couplings of block ib's face entries: y(cell) += sum of coef x_neighbour.
template <class Block, class X, class Y>
void add_zonal(std::span<Block> blocks, const Block& self, Field3<X> Block::*role, Field3<Y> y) {
  for (const ZonalFace& f : self.zonal) {
    if (f.skip) continue;
    double sum = 0.0;
    for (const ZonalLink& l : f.links)
      sum += l.coef * static_cast<double>((blocks[static_cast<std::size_t>(l.block - 1)].*role)(l.i, l.j, l.k));
    y(f.i, f.j, f.k) += sum;
  }
}

// Ghost fill before a block's preconditioner solve: the area-weighted neighbour values.
template <class Block, class T>
void fill_ghosts(std::span<Block> blocks, const Block& self, Field3<T> Block::*role) {
  const Field3<T> target = self.*role;
  for (const ZonalFace& f : self.zonal) {
    if (f.skip || !f.fill_ghost) continue;
    double sum = 0.0;
    for (const ZonalLink& l : f.links)
      sum += l.weight * static_cast<double>((blocks[static_cast<std::size_t>(l.block - 1)].*role)(l.i, l.j, l.k));
    target(f.gi, f.gj, f.gk) = static_cast<T>(sum);
  }
}

template <class T>
double max_abs(Field3<T> x) {
  double m = 0.0;
  for (const T v : x.span()) m = std::max(m, std::abs(static_cast<double>(v)));
  return m;
}

template <class Real>
double residual_sum(Field3<const Real> b, Field3<Real> work, std::span<double> partial) {
  // work = b - work on the interior, then its squared norm.
  axpy<Real>(-1.0, work, b, work);
  return dot<Real, double>(work, work, partial);
}

// Whether any active block is large enough for the kernels to run in parallel.
template <class Block>
bool any_parallel(std::span<Block> blocks) {
  return std::any_of(blocks.begin(), blocks.end(), [](const Block& b) { return b.active && worth_parallel(b.x); });
}

// One line per iteration. Written piece by piece: each piece fits a short string, so a solve
// allocates nothing for its lines.
inline void print_iteration(int outer, int it, double l2, double r2, bool with_r2) {
  std::ostream& out = console();
  out << ' ' << textio::I(outer, 8) << " iter=" << textio::I(it, 8) << " L2:" << textio::E(l2, 9, 2);
  if (with_r2) out << " R2:" << textio::E(r2, 9, 2);
  out << '\n';
}

inline void write_summary(std::ostream& out, std::string_view name, const KrylovResult& r) {
  out << name << ":  R2 =" << textio::E(r.r2, 9, 2) << ", L2 =" << textio::E(r.l2, 9, 2)
      << ", Niter = " << textio::I(r.iterations, 5) << '\n';
}

// The closing line of a solve, on the console and, when asked, in the listing.
inline void print_summary(std::string_view name, const KrylovResult& r, std::ostream* listing) {
  write_summary(console(), name, r);
  if (listing) write_summary(*listing, name, r);
}

}  // namespace solver::linear::krylov_parts
