// The incomplete-LU preconditioner solve: it inverts the product of the stored factors, and its
// pipelined sweeps give the same bits for any thread count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "numkit/ilu_kernels.hpp"
#include "numkit_testing/thread_counts.hpp"

namespace lin = solver::linear;

namespace {

using lin::testing::Shape;

// A diagonally dominant, non-symmetric seven-point matrix with random couplings inside the
// block (none to the ghost layer), and its ILU(0) factor.
struct IluSystem {
  lin::Grid3<double> ap, aw, ae, as, an, ab, at;
  lin::Grid3<double> d, w, s, b;
  IluSystem(const Shape& n, unsigned seed)
      : ap(n.ni, n.nj, n.nk), aw(n.ni, n.nj, n.nk), ae(n.ni, n.nj, n.nk), as(n.ni, n.nj, n.nk),
        an(n.ni, n.nj, n.nk), ab(n.ni, n.nj, n.nk), at(n.ni, n.nj, n.nk), d(n.ni, n.nj, n.nk), w(n.ni, n.nj, n.nk),
        s(n.ni, n.nj, n.nk), b(n.ni, n.nj, n.nk) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> coupling(0.1, 2.0);
    for (int k = 1; k <= n.nk; ++k)
      for (int j = 1; j <= n.nj; ++j)
        for (int i = 1; i <= n.ni; ++i) {
          aw(i, j, k) = i > 1 ? -coupling(gen) : 0.0;
          ae(i, j, k) = i < n.ni ? -coupling(gen) : 0.0;
          as(i, j, k) = j > 1 ? -coupling(gen) : 0.0;
          an(i, j, k) = j < n.nj ? -coupling(gen) : 0.0;
          ab(i, j, k) = k > 1 ? -coupling(gen) : 0.0;
          at(i, j, k) = k < n.nk ? -coupling(gen) : 0.0;
          ap(i, j, k) = 0.5 - (aw(i, j, k) + ae(i, j, k) + as(i, j, k) + an(i, j, k) + ab(i, j, k) + at(i, j, k));
        }
    lin::ilu0_factor<double>(ap.view(), aw.view(), ae.view(), as.view(), an.view(), ab.view(), at.view(), d.view(),
                             w.view(), s.view(), b.view());
  }
  lin::IluFactor<const double> factor() const {
    return {d.view(), w.view(), s.view(), b.view(), ae.view(), an.view(), at.view()};
  }
};

lin::Grid3<double> random_field(const Shape& n, unsigned seed) {
  lin::Grid3<double> f(n.ni, n.nj, n.nk);
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  for (int k = 1; k <= n.nk; ++k)
    for (int j = 1; j <= n.nj; ++j)
      for (int i = 1; i <= n.ni; ++i) f(i, j, k) = value(gen);
  return f;
}

// L U z from the stored entries, with no sweep involved: y = U z (pivots and the matrix's upper
// couplings), then L y with the unit lower factor.
lin::Grid3<double> apply_factor_product(const IluSystem& m, const lin::Grid3<double>& z) {
  const int ni = z.ni(), nj = z.nj(), nk = z.nk();
  lin::Grid3<double> y(ni, nj, nk), out(ni, nj, nk);
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i)
        y(i, j, k) = m.d(i, j, k) * z(i, j, k) + m.ae(i, j, k) * z(i + 1, j, k) + m.an(i, j, k) * z(i, j + 1, k) +
                     m.at(i, j, k) * z(i, j, k + 1);
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i)
        out(i, j, k) = y(i, j, k) + m.w(i, j, k) * y(i - 1, j, k) + m.s(i, j, k) * y(i, j - 1, k) +
                       m.b(i, j, k) * y(i, j, k - 1);
  return out;
}

const Shape kShapes[] = {{5, 4, 3}, {7, 1, 4}, {3, 5, 1}, {1, 1, 1}, {12, 1, 20}, {8, 9, 1}};

}  // namespace

TEST(Lusolve, InvertsTheStoredFactorProduct) {
  for (const Shape& shape : kShapes) {
    const IluSystem m(shape, 7);
    const auto r = random_field(shape, 11);
    lin::Grid3<double> z(shape.ni, shape.nj, shape.nk);
    lin::LineLocks locks(shape.nj, shape.nk);
    lin::lusolve<double>(m.factor(), r.view(), z.view(), locks);
    const auto back = apply_factor_product(m, z);
    for (int k = 1; k <= shape.nk; ++k)
      for (int j = 1; j <= shape.nj; ++j)
        for (int i = 1; i <= shape.ni; ++i)
          ASSERT_NEAR(back(i, j, k), r(i, j, k), 1e-11) << shape.ni << "x" << shape.nj << "x" << shape.nk;
  }
}

// Including one-line and one-plane blocks and more threads than planes.
TEST(Lusolve, BitIdenticalForOneTwoAndEightThreads) {
  for (const Shape& shape : kShapes) {
    const IluSystem m(shape, 17);
    const auto r = random_field(shape, 19);
    lin::LineLocks locks(shape.nj, shape.nk);
    lin::testing::expect_thread_independent<double>(
        shape, [&](lin::Grid3<double>& z) { lin::lusolve<double>(m.factor(), r.view(), z.view(), locks); });
  }
}

// Over 4-byte arrays with 8-byte arithmetic: the solve inverts the stored factor product to the
// resolution of the 4-byte solution, and its sweeps give the same bits for any thread count.
TEST(Lusolve, FourByteArraysWithEightByteArithmetic) {
  for (const Shape& shape : kShapes) {
    const IluSystem m(shape, 7);
    const auto to_float = [](const lin::Grid3<double>& g) {
      lin::Grid3<float> f(g.ni(), g.nj(), g.nk());
      for (std::size_t n = 0; n < g.values().size(); ++n) f.values()[n] = static_cast<float>(g.values()[n]);
      return f;
    };
    const lin::Grid3<float> d = to_float(m.d), w = to_float(m.w), s = to_float(m.s), b = to_float(m.b),
                            ae = to_float(m.ae), an = to_float(m.an), at = to_float(m.at);
    const lin::IluFactor<const float> factor{d.view(), w.view(), s.view(), b.view(), ae.view(), an.view(), at.view()};
    const lin::Grid3<float> r = to_float(random_field(shape, 11));
    lin::Grid3<float> z(shape.ni, shape.nj, shape.nk);
    lin::LineLocks locks(shape.nj, shape.nk);
    lin::lusolve<float, double>(factor, r.view(), z.view(), locks);
    // L U z against r, with the 4-byte factor entries read as doubles.
    IluSystem stored = m;
    for (auto* g : {&stored.d, &stored.w, &stored.s, &stored.b, &stored.ae, &stored.an, &stored.at})
      for (double& v : g->values()) v = static_cast<float>(v);
    lin::Grid3<double> z8(shape.ni, shape.nj, shape.nk);
    for (std::size_t n = 0; n < z.values().size(); ++n) z8.values()[n] = z.values()[n];
    const auto back = apply_factor_product(stored, z8);
    for (int k = 1; k <= shape.nk; ++k)
      for (int j = 1; j <= shape.nj; ++j)
        for (int i = 1; i <= shape.ni; ++i)
          ASSERT_NEAR(back(i, j, k), r(i, j, k), 1e-5) << shape.ni << "x" << shape.nj << "x" << shape.nk;
    lin::testing::expect_thread_independent<float>(
        shape, [&](lin::Grid3<float>& out) { lin::lusolve<float, double>(factor, r.view(), out.view(), locks); });
  }
}

namespace ilu_kernels_test {

// The two triangular solves written plainly, cell after cell in sweep order, each value formed
// in Acc in the order the solve documents: the cell before along the line carried unrounded, the
// line and the plane before read as stored. `five_point` leaves the b and t terms out.
template <class Real, class Acc>
lin::Grid3<Real> plain_solve(const lin::IluFactor<const Real>& f, const lin::Grid3<Real>& r, bool five_point) {
  const int ni = r.ni(), nj = r.nj(), nk = r.nk();
  lin::Grid3<Real> z(ni, nj, nk);
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j) {
      Acc before = Acc(z(0, j, k));
      for (int i = 1; i <= ni; ++i) {
        Acc v = Acc(r(i, j, k)) - Acc(f.s(i, j, k)) * Acc(z(i, j - 1, k));
        if (!five_point) v = v - Acc(f.b(i, j, k)) * Acc(z(i, j, k - 1));
        v = v - Acc(f.w(i, j, k)) * before;
        z(i, j, k) = static_cast<Real>(v);
        before = v;
      }
    }
  for (int k = nk; k >= 1; --k)
    for (int j = nj; j >= 1; --j) {
      Acc after = Acc(z(ni + 1, j, k));
      for (int i = ni; i >= 1; --i) {
        Acc v = Acc(z(i, j, k)) - Acc(f.n(i, j, k)) * Acc(z(i, j + 1, k));
        if (!five_point) v = v - Acc(f.t(i, j, k)) * Acc(z(i, j, k + 1));
        v = (v - Acc(f.e(i, j, k)) * after) * (Acc(1) / Acc(f.d(i, j, k)));
        z(i, j, k) = static_cast<Real>(v);
        after = v;
      }
    }
  return z;
}

template <class Real>
lin::Grid3<Real> stored_as(const lin::Grid3<double>& g) {
  lin::Grid3<Real> f(g.ni(), g.nj(), g.nk());
  for (std::size_t n = 0; n < g.values().size(); ++n) f.values()[n] = static_cast<Real>(g.values()[n]);
  return f;
}

// `kept`: the solve reads the pivots' reciprocals from ilu_pivot_inverses(), formed into an array
// whose every entry was a NaN before, so a reciprocal read from a cell it was not formed for (a
// ghost, the neighbouring line, the next cell) spoils the answer.
template <class Real>
void expect_plain_solve_bits(const Shape& shape, bool five_point, bool kept = false) {
  const IluSystem m(shape, 23);
  const lin::Grid3<Real> d = stored_as<Real>(m.d), w = stored_as<Real>(m.w), s = stored_as<Real>(m.s),
                         b = stored_as<Real>(m.b), ae = stored_as<Real>(m.ae), an = stored_as<Real>(m.an),
                         at = stored_as<Real>(m.at);
  const lin::IluFactor<const Real> factor{d.view(), w.view(), s.view(), b.view(), ae.view(), an.view(), at.view()};
  const lin::Grid3<Real> r = stored_as<Real>(random_field(shape, 29));
  const lin::Grid3<Real> want = plain_solve<Real, double>(factor, r, five_point);
  lin::Grid3<double> inverse(shape.ni, shape.nj, shape.nk);
  std::fill(inverse.values().begin(), inverse.values().end(), std::numeric_limits<double>::quiet_NaN());
  if (kept) lin::ilu_pivot_inverses<Real, double>(d.view(), inverse.view());
  const solver::FieldView<const double> kept_inverse = kept ? inverse.view() : solver::FieldView<const double>{};
  lin::LineLocks locks(shape.nj, shape.nk);
  lin::testing::expect_thread_independent<Real>(shape, [&](lin::Grid3<Real>& z) {
    lin::lusolve<Real, double>(factor, r.view(), z.view(), locks, !five_point, lin::NoLineUpdate{}, kept_inverse);
    for (int k = 1; k <= shape.nk; ++k)
      for (int j = 1; j <= shape.nj; ++j)
        for (int i = 1; i <= shape.ni; ++i)
          ASSERT_EQ(z(i, j, k), want(i, j, k)) << shape.ni << "x" << shape.nj << "x" << shape.nk << " at " << i << ","
                                               << j << "," << k;
  });
}

// A right-hand side formed line by line as the forward sweep reads it (r -= alpha v, the
// BiCGStab residual update) gives the bits of that update as a sweep of its own followed by
// the solve: the updated r and z alike, on any thread count.
template <class Real>
void expect_update_in_sweep_bits(const Shape& shape) {
  const IluSystem m(shape, 41);
  const lin::Grid3<Real> d = stored_as<Real>(m.d), w = stored_as<Real>(m.w), s = stored_as<Real>(m.s),
                         b = stored_as<Real>(m.b), ae = stored_as<Real>(m.ae), an = stored_as<Real>(m.an),
                         at = stored_as<Real>(m.at);
  const lin::IluFactor<const Real> factor{d.view(), w.view(), s.view(), b.view(), ae.view(), an.view(), at.view()};
  const lin::Grid3<Real> r0 = stored_as<Real>(random_field(shape, 43)), v = stored_as<Real>(random_field(shape, 47));
  const double alpha = 0.3711;
  lin::LineLocks locks(shape.nj, shape.nk);
  lin::Grid3<Real> r_want = r0, z_want(shape.ni, shape.nj, shape.nk);
  lin::axpy<Real>(-alpha, v.view(), r_want.view(), r_want.view());
  lin::lusolve<Real, double>(factor, r_want.view(), z_want.view(), locks);
  lin::testing::expect_thread_independent<Real>(shape, [&](lin::Grid3<Real>& z) {
    lin::Grid3<Real> r = r0;
    const auto update = [rv = r.view(), vv = v.view(), alpha](int j, int k) {
      Real* rr = rv.row(j, k);
      const Real* x = vv.row(j, k);
      for (int i = 1; i <= rv.ni(); ++i)
        rr[i] = static_cast<Real>(-alpha * static_cast<double>(x[i]) + static_cast<double>(rr[i]));
    };
    lin::lusolve<Real, double>(factor, r.view(), z.view(), locks, true, update);
    ASSERT_EQ(0, std::memcmp(r.values().data(), r_want.values().data(), r.values().size() * sizeof(Real)));
    for (int k = 1; k <= shape.nk; ++k)
      for (int j = 1; j <= shape.nj; ++j)
        for (int i = 1; i <= shape.ni; ++i) ASSERT_EQ(z(i, j, k), z_want(i, j, k)) << i << "," << j << "," << k;
  });
}

}  // namespace ilu_kernels_test

// Odd and even line counts: the sweep takes its lines two by two, each must be updated once.
TEST(Lusolve, RightHandSideFormedInTheForwardSweepGivesTheSeparateUpdatesBits) {
  using namespace ilu_kernels_test;
  for (const Shape& shape : {Shape{70, 5, 3}, Shape{9, 6, 2}}) {
    expect_update_in_sweep_bits<float>(shape);
    expect_update_in_sweep_bits<double>(shape);
  }
}

// The sweeps take their lines two by two (each line's recurrence beside its neighbour's) and
// their cells in stretches: every value must still be the plain solve's to the bit, for an odd
// and an even number of lines, lines longer than a stretch, and the five-point form of one layer
// (whose b and t vanish: IluSystem couples nothing across a single plane); with the pivots'
// reciprocals formed by the solve or kept from ilu_pivot_inverses() alike.
TEST(Lusolve, EveryValueIsThePlainTriangularSolvesToTheBit) {
  using namespace ilu_kernels_test;
  const Shape three_d[] = {{70, 5, 3}, {70, 6, 2}, {3, 2, 4}};
  const Shape one_layer[] = {{130, 4, 1}, {9, 7, 1}};
  for (const bool kept : {false, true}) {
    for (const Shape& shape : three_d) {
      expect_plain_solve_bits<float>(shape, false, kept);
      expect_plain_solve_bits<double>(shape, false, kept);
    }
    for (const Shape& shape : one_layer) {
      expect_plain_solve_bits<float>(shape, true, kept);
      expect_plain_solve_bits<double>(shape, true, kept);
    }
  }
}
