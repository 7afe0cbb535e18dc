// The start of BiCGStab in one sweep: the residual, its two copies and the two sums are those of
// the separate sweeps to the bit, for any thread count.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "numkit/krylov_start.hpp"
#include "numkit_testing/thread_counts.hpp"

namespace lin = solver::linear;

namespace {

using lin::testing::Shape;

// Every value random, the ghost layer's too: a copy that misses a ghost cell shows.
template <class T>
lin::Grid3<T> random_grid(const Shape& n, unsigned seed) {
  lin::Grid3<T> f(n.ni, n.nj, n.nk);
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  for (T& v : f.values()) v = static_cast<T>(value(gen) * std::exp2(value(gen) * 8));
  return f;
}

// Row (j, k) of y = A x for a seven-point A of fixed weights over an 8-byte x, in doubles.
template <class Real>
void product_row(lin::Field3<const double> x, lin::Field3<Real> y, int j, int k) {
  const double* xx = x.row(j, k);
  const std::ptrdiff_t sj = x.row_stride(), sk = x.plane_stride();
  Real* yy = y.row(j, k);
  for (int i = 1; i <= x.ni(); ++i)
    yy[i] = static_cast<Real>(6.5 * xx[i] - 1.1 * xx[i - 1] - 0.9 * xx[i + 1] - 1.3 * xx[i - sj] - 0.7 * xx[i + sj] -
                              1.2 * xx[i - sk] - 0.8 * xx[i + sk]);
}

template <class T>
bool same_bits(const lin::Grid3<T>& a, const lin::Grid3<T>& b) {
  return std::memcmp(a.values().data(), b.values().data(), a.values().size() * sizeof(T)) == 0;
}

// fused: the product formed row by row in the sweep; otherwise r holds A x before the sweep.
template <class Real>
void expect_start_bits(const Shape& shape, bool fused) {
  const lin::Grid3<double> x = random_grid<double>(shape, 11);
  const lin::Grid3<Real> b = random_grid<Real>(shape, 13), r0 = random_grid<Real>(shape, 17),
                         rb0 = random_grid<Real>(shape, 19), p0 = random_grid<Real>(shape, 23);
  std::vector<double> partial(static_cast<std::size_t>(shape.nk) + 2), partial2(partial.size());
  // The separate sweeps: the product, r = b - r, the whole copies, the two sums.
  lin::Grid3<Real> r_want = r0, rb_want = rb0, p_want = p0;
  for (int k = 1; k <= shape.nk; ++k)
    for (int j = 1; j <= shape.nj; ++j) product_row<Real>(x.view(), r_want.view(), j, k);
  lin::Grid3<Real> r_in = fused ? r0 : r_want;
  lin::axpy<Real>(-1.0, r_want.view(), b.view(), r_want.view());
  std::copy_n(r_want.values().data(), r_want.values().size(), rb_want.values().data());
  std::copy_n(r_want.values().data(), r_want.values().size(), p_want.values().data());
  const double rr_want = lin::dot<Real, double>(r_want.view(), r_want.view(), partial);
  const double bb_want = lin::dot<Real, double>(b.view(), b.view(), partial);

  lin::testing::expect_thread_independent<Real>(shape, [&](lin::Grid3<Real>& z) {
    lin::Grid3<Real> r = r_in, rb = rb0, p = p0;
    const lin::Field3<Real> rv = r.view();
    const lin::StartSums sums =
        lin::residual_start<Real>(b.view(), rv, rb.view(), p.view(), partial, partial2, [&](int j, int k) {
          if (fused) product_row<Real>(x.view(), rv, j, k);
        });
    ASSERT_TRUE(same_bits(r, r_want));
    ASSERT_TRUE(same_bits(rb, rb_want));
    ASSERT_TRUE(same_bits(p, p_want));
    ASSERT_EQ(std::bit_cast<std::uint64_t>(sums.rr), std::bit_cast<std::uint64_t>(rr_want));
    ASSERT_EQ(std::bit_cast<std::uint64_t>(sums.bb), std::bit_cast<std::uint64_t>(bb_want));
    z = r;
  });
}

}  // namespace

// More planes than threads, fewer planes than threads, one layer; lines longer than a vector.
TEST(ResidualStart, OneSweepGivesTheSeparateSweepsBits) {
  const Shape shapes[] = {{70, 5, 3}, {9, 6, 11}, {13, 7, 1}};
  for (const Shape& shape : shapes)
    for (const bool fused : {true, false}) {
      SCOPED_TRACE(::testing::Message() << shape.ni << "x" << shape.nj << "x" << shape.nk << " fused " << fused);
      expect_start_bits<float>(shape, fused);
      expect_start_bits<double>(shape, fused);
    }
}
