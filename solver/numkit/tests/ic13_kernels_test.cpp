#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "numkit/ic13_kernels.hpp"
#include "numkit_testing/thread_counts.hpp"

namespace lin = solver::linear;

namespace {

// A symmetric, diagonally dominant seven-point matrix with random couplings (no couplings to
// the ghost layer), in the real type T.
template <class T>
struct TestSystem {
  lin::Grid3<T> ap, aw, as, ab;
  lin::Grid3<T> d, w, s, b, nb, eb, es;
  TestSystem(int ni, int nj, int nk, unsigned seed)
      : ap(ni, nj, nk), aw(ni, nj, nk), as(ni, nj, nk), ab(ni, nj, nk), d(ni, nj, nk), w(ni, nj, nk),
        s(ni, nj, nk), b(ni, nj, nk), nb(ni, nj, nk), eb(ni, nj, nk), es(ni, nj, nk) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> coupling(0.1, 2.0);
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) {
          if (i > 1) aw(i, j, k) = static_cast<T>(-coupling(gen));
          if (j > 1) as(i, j, k) = static_cast<T>(-coupling(gen));
          if (k > 1) ab(i, j, k) = static_cast<T>(-coupling(gen));
        }
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i)
          ap(i, j, k) = static_cast<T>(0.01 - (aw(i, j, k) + aw(i + 1, j, k) + as(i, j, k) + as(i, j + 1, k) +
                                               ab(i, j, k) + ab(i, j, k + 1)));
    lin::factor_ic13<T>(matrix(), factor());
  }
  lin::SevenPointMatrix<T> matrix() const { return {ap.view(), aw.view(), as.view(), ab.view()}; }
  lin::IcFactor<T> factor() { return {d.view(), w.view(), s.view(), b.view(), nb.view(), eb.view(), es.view()}; }
};

template <class T>
lin::Grid3<T> random_field(int ni, int nj, int nk, unsigned seed) {
  lin::Grid3<T> f(ni, nj, nk);
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) f(i, j, k) = static_cast<T>(value(gen));
  return f;
}

// M z with M = (I + L) D (I + L)^T, from the stored entries, with no sweep involved.
lin::Grid3<double> apply_factor_product(TestSystem<double>& t, const lin::Grid3<double>& z) {
  const int ni = z.ni(), nj = z.nj(), nk = z.nk();
  lin::Grid3<double> y(ni, nj, nk), out(ni, nj, nk);
  // Lower neighbours n of cell c, with the array holding L(c, n).
  struct Lower {
    int di, dj, dk;
    lin::Grid3<double>* l;
  };
  const Lower lower[6] = {{-1, 0, 0, &t.w},  {0, -1, 0, &t.s},  {0, 0, -1, &t.b},
                          {0, 1, -1, &t.nb}, {1, 0, -1, &t.eb}, {1, -1, 0, &t.es}};
  auto inside = [&](int i, int j, int k) { return i >= 1 && i <= ni && j >= 1 && j <= nj && k >= 1 && k <= nk; };
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) y(i, j, k) = z(i, j, k);
  // y = (I + L)^T z: every L(c, n) carries z(c) to row n.
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i)
        for (const Lower& n : lower)
          if (inside(i + n.di, j + n.dj, k + n.dk)) y(i + n.di, j + n.dj, k + n.dk) += (*n.l)(i, j, k) * z(i, j, k);
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) y(i, j, k) *= t.d(i, j, k);
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        double sum = y(i, j, k);
        for (const Lower& n : lower)
          if (inside(i + n.di, j + n.dj, k + n.dk)) sum += (*n.l)(i, j, k) * y(i + n.di, j + n.dj, k + n.dk);
        out(i, j, k) = sum;
      }
  return out;
}

using lin::testing::Shape;

}  // namespace

// The sweeps invert exactly the product of the stored factors (to round-off).
TEST(Solvm13, InvertsTheStoredFactorProduct) {
  for (const Shape& shape : {Shape{5, 4, 3}, Shape{7, 1, 4}, Shape{3, 5, 1}, Shape{1, 1, 1}}) {
    TestSystem<double> t(shape.ni, shape.nj, shape.nk, 7);
    const auto r = random_field<double>(shape.ni, shape.nj, shape.nk, 11);
    lin::Grid3<double> z(shape.ni, shape.nj, shape.nk, 123.0);  // ghost garbage must not matter
    lin::LineLocks locks(shape.nj, shape.nk);
    lin::solvm13<double>(t.factor(), r.view(), z.view(), locks);
    const auto back = apply_factor_product(t, z);
    for (int k = 1; k <= shape.nk; ++k)
      for (int j = 1; j <= shape.nj; ++j)
        for (int i = 1; i <= shape.ni; ++i) ASSERT_NEAR(back(i, j, k), r(i, j, k), 1e-11);
    EXPECT_EQ(z(0, 1, 1), 0.0);
    EXPECT_EQ(z(shape.ni + 1, shape.nj + 1, shape.nk + 1), 0.0);
  }
}

// Along a single line the incomplete factor is the exact one: the preconditioner solves A z = r.
TEST(Solvm13, SingleLineIsAnExactSolve) {
  TestSystem<double> t(9, 1, 1, 3);
  const auto r = random_field<double>(9, 1, 1, 5);
  lin::Grid3<double> z(9, 1, 1), az(9, 1, 1);
  lin::LineLocks locks(1, 1);
  lin::solvm13<double>(t.factor(), r.view(), z.view(), locks);
  lin::amult7<double>(t.matrix(), z.view(), az.view());
  for (int i = 1; i <= 9; ++i) EXPECT_NEAR(az(i, 1, 1), r(i, 1, 1), 1e-12);
}

TEST(FactorIc13, DiagonalMatrixGivesPivotsOnly) {
  lin::Grid3<double> ap(3, 2, 2), zero(3, 2, 2);
  lin::Grid3<double> d(3, 2, 2), w(3, 2, 2), s(3, 2, 2), b(3, 2, 2), nb(3, 2, 2), eb(3, 2, 2), es(3, 2, 2);
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= 3; ++i) ap(i, j, k) = i + 10 * j + 100 * k;
  ap(2, 2, 2) = 0.0;  // a vanishing pivot becomes 1
  lin::factor_ic13<double>({ap.view(), zero.view(), zero.view(), zero.view()},
                           {d.view(), w.view(), s.view(), b.view(), nb.view(), eb.view(), es.view()});
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(d(i, j, k), (i == 2 && j == 2 && k == 2) ? 1.0 : ap(i, j, k));
        for (auto* l : {&w, &s, &b, &nb, &eb, &es}) EXPECT_EQ((*l)(i, j, k), 0.0);
      }
  EXPECT_EQ(d(0, 0, 0), 1.0);
  EXPECT_EQ(d(4, 3, 3), 1.0);
}

// The pipelined sweeps give bit-identical results for any thread count, in both real types,
// including one-line and one-plane blocks and more threads than planes. One thread runs the
// lines of grids this small in an order of its own (two planes side by side); r's ghost layer
// holds garbage, which no line may read.
template <class T>
void expect_thread_independent(const Shape& shape) {
  TestSystem<T> t(shape.ni, shape.nj, shape.nk, 17);
  auto r = random_field<T>(shape.ni, shape.nj, shape.nk, 19);
  for (int k = 0; k <= shape.nk + 1; ++k)
    for (int j = 0; j <= shape.nj + 1; ++j)
      for (int i = 0; i <= shape.ni + 1; ++i)
        if (i == 0 || j == 0 || k == 0 || i > shape.ni || j > shape.nj || k > shape.nk) r(i, j, k) = T(1e3);
  lin::LineLocks locks(shape.nj, shape.nk);
  lin::testing::expect_thread_independent<T>(
      shape, [&](lin::Grid3<T>& z) { lin::solvm13<T>(t.factor(), r.view(), z.view(), locks); });
}

TEST(Solvm13, BitIdenticalForOneTwoAndEightThreads) {
  for (const Shape& shape : {Shape{21, 9, 17}, Shape{12, 1, 20}, Shape{8, 9, 1}, Shape{6, 5, 3}, Shape{70, 2, 2}}) {
    expect_thread_independent<double>(shape);
    expect_thread_independent<float>(shape);
  }
}

// A team pipelines the triangular sweeps only where both the grid and its planes are large:
// each line is handed on to the next plane's thread, and planes of a few lines make the
// hand-overs the whole cost (a long column of 4 x 4-cell planes ran 3.5 times slower on a team).
TEST(Solvm13, PipelinesOnlyGridsOfLargePlanes) {
  const std::int64_t parallel_cells = lin::min_parallel_cells();
  lin::min_parallel_cells() = 32768;
  struct Case {
    Shape shape;
    bool parallel, pipelined;
  };
  const Case cases[] = {
      {{64, 64, 64}, true, true},
      {{32, 32, 32}, true, true},     // planes of 1,024 cells
      {{4, 4, 30000}, true, false},   // a long column: every kernel but the sweeps in parallel
      {{16, 16, 200}, true, false},   // planes of 256 cells
      {{31, 32, 40}, true, false},
      {{20, 10, 10}, false, false},   // small grids stay on one thread throughout
  };
  for (const Case& c : cases) {
    const lin::Grid3<float> g(c.shape.ni, c.shape.nj, c.shape.nk);
    EXPECT_EQ(lin::worth_parallel(g.view()), c.parallel) << c.shape.ni << " x " << c.shape.nj << " x " << c.shape.nk;
    EXPECT_EQ(lin::worth_pipelining(g.view()), c.pipelined) << c.shape.ni << " x " << c.shape.nj << " x " << c.shape.nk;
  }
  lin::min_parallel_cells() = 0;  // as the tests that drive the parallel paths set it
  EXPECT_TRUE(lin::worth_pipelining(lin::Grid3<float>(6, 5, 3).view()));
  lin::min_parallel_cells() = parallel_cells;
}

TEST(PlaneReductions, DotIsThreadIndependentAndExactOnIntegers) {
  lin::min_parallel_cells() = 0;
  const auto a = random_field<float>(20, 10, 13, 1);
  const auto b = random_field<float>(20, 10, 13, 2);
  std::vector<double> partial(14);
  std::vector<double> sums;
  for (int threads : {1, 2, 8}) {
    omp_set_num_threads(threads);
    sums.push_back(lin::dot<float>(a.view(), b.view(), partial));
  }
  omp_set_num_threads(omp_get_num_procs());
  EXPECT_EQ(sums[0], sums[1]);
  EXPECT_EQ(sums[0], sums[2]);
  lin::Grid3<double> ones(4, 3, 2, 1.0);
  std::vector<double> p3(3);
  EXPECT_EQ(lin::dot<double>(ones.view(), ones.view(), p3), 24.0);  // ghosts left out
}

TEST(VectorKernels, AxpyInPlaceAndCellNorm) {
  lin::Grid3<double> x(2, 2, 2, 2.0), y(2, 2, 2, 1.0);
  lin::axpy<double>(3.0, x.view(), y.view(), y.view());
  EXPECT_EQ(y(1, 1, 1), 7.0);
  EXPECT_EQ(y(0, 1, 1), 1.0);  // ghost untouched
  const std::vector<double> dx{0, 0.5, 0.5, 0}, dy{0, 2.0, 2.0, 0}, dz{0, 1.0, 1.0, 0};
  std::vector<double> partial(3);
  // Every cell has volume 1: the sum is 8 cells of 7^2.
  EXPECT_EQ(lin::dot_cell<double>(y.view(), dx, dy, dz, partial), 8 * 49.0);
}

// Over 4-byte arrays the solver's kernels compute in doubles and round once when they store
// (Acc = double); with Acc = float, as the package-resistance program runs them, the same rows
// lose what 4-byte arithmetic cannot hold.
TEST(MixedPrecision, ProductAndDotComputeInDoublesOverFourByteArrays) {
  lin::Grid3<float> ap(3, 1, 1), aw(3, 1, 1), as(3, 1, 1), ab(3, 1, 1), x(3, 1, 1), y(3, 1, 1);
  // Row 2: 1 * 1 + 1 * 1e8 + 1 * (-1e8), whose terms cancel but for the 1.
  ap(2, 1, 1) = 1.0f;
  aw(2, 1, 1) = aw(3, 1, 1) = 1.0f;
  x(1, 1, 1) = 1e8f;
  x(2, 1, 1) = 1.0f;
  x(3, 1, 1) = -1e8f;
  const lin::SevenPointMatrix<float> a{ap.view(), aw.view(), as.view(), ab.view()};
  lin::amult7<float, double>(a, x.view(), y.view());
  EXPECT_EQ(y(2, 1, 1), 1.0f);
  lin::amult7<float>(a, x.view(), y.view());
  EXPECT_EQ(y(2, 1, 1), 0.0f);

  // (1 + 2^-12)^2 = 1 + 2^-11 + 2^-24: the last term is below a 4-byte real's resolution at 1.
  const float v = 1.0f + std::ldexp(1.0f, -12);
  lin::Grid3<float> u(1, 1, 1, v);
  std::vector<double> partial(2);
  EXPECT_EQ((lin::dot<float, double>(u.view(), u.view(), partial)), 1.0 + std::ldexp(1.0, -11) + std::ldexp(1.0, -24));
  EXPECT_EQ(lin::dot<float>(u.view(), u.view(), partial), 1.0 + std::ldexp(1.0, -11));
}

// A pivot that is not a normal number of the stored type becomes 1, also when it is computed
// in doubles, where it would be a normal number: stored, it would be a 4-byte subnormal that
// the sweeps divide by.
TEST(MixedPrecision, PivotsBelowTheStoredTypesNormalRangeBecomeOne) {
  lin::Grid3<float> ap(2, 1, 1, 2.0f), zero(2, 1, 1);
  lin::Grid3<float> d(2, 1, 1), w(2, 1, 1), s(2, 1, 1), b(2, 1, 1), nb(2, 1, 1), eb(2, 1, 1), es(2, 1, 1);
  ap(2, 1, 1) = 1e-39f;  // a 4-byte subnormal
  lin::factor_ic13<float, double>({ap.view(), zero.view(), zero.view(), zero.view()},
                                  {d.view(), w.view(), s.view(), b.view(), nb.view(), eb.view(), es.view()});
  EXPECT_EQ(d(1, 1, 1), 2.0f);
  EXPECT_EQ(d(2, 1, 1), 1.0f);
}

// The pipelined sweeps over 4-byte arrays with 8-byte arithmetic are as thread independent as
// the others.
TEST(MixedPrecision, Solvm13OverFourByteArraysIsBitIdenticalForAnyThreadCount) {
  for (const Shape& shape : {Shape{21, 9, 17}, Shape{12, 1, 20}, Shape{8, 9, 1}}) {
    TestSystem<float> t(shape.ni, shape.nj, shape.nk, 17);
    const auto r = random_field<float>(shape.ni, shape.nj, shape.nk, 19);
    lin::LineLocks locks(shape.nj, shape.nk);
    lin::testing::expect_thread_independent<float>(
        shape, [&](lin::Grid3<float>& z) { lin::solvm13<float, double>(t.factor(), r.view(), z.view(), locks); });
  }
}

// The product's fused sums are the separate kernels' sums bit for bit: the solve's search
// direction and stop test must not change when the product forms them in its own sweep. Rows
// longer than a residual stretch and thread teams of 1, 2 and 8 included.
TEST(FusedSums, ProductSumsMatchTheSeparateKernelsBitForBit) {
  const std::int64_t parallel_cells = lin::min_parallel_cells();
  lin::min_parallel_cells() = 0;
  for (const Shape& shape : {Shape{300, 3, 4}, Shape{21, 9, 17}, Shape{1, 1, 1}}) {
    TestSystem<float> t(shape.ni, shape.nj, shape.nk, 23);
    const auto x = random_field<float>(shape.ni, shape.nj, shape.nk, 29);
    const auto b = random_field<float>(shape.ni, shape.nj, shape.nk, 31);
    std::vector<double> partial(static_cast<std::size_t>(shape.nk) + 1);
    for (int threads : {1, 2, 8}) {
      omp_set_num_threads(threads);
      lin::Grid3<float> q(shape.ni, shape.nj, shape.nk), w(shape.ni, shape.nj, shape.nk);
      lin::amult7<float, double>(t.matrix(), x.view(), w.view());
      const double qx = lin::dot<float, double>(w.view(), x.view(), partial);
      lin::axpy<float>(-1.0, w.view(), b.view(), w.view());
      const double rr = lin::dot<float, double>(w.view(), w.view(), partial);
      lin::Grid3<float> product(shape.ni, shape.nj, shape.nk);
      lin::amult7<float, double>(t.matrix(), x.view(), product.view());
      EXPECT_EQ((lin::amult7_dot<float, double>(t.matrix(), x.view(), q.view(), partial)), qx) << threads;
      EXPECT_EQ(std::memcmp(q.values().data(), product.values().data(), q.values().size() * sizeof(float)), 0);
      EXPECT_EQ((lin::residual_dot<float, double>(t.matrix(), x.view(), b.view(), partial)), rr) << threads;
    }
  }
  lin::min_parallel_cells() = parallel_cells;
  omp_set_num_threads(omp_get_num_procs());
}
