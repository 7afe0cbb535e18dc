// The block Krylov solvers on Poisson problems with a manufactured solution: one block, two
// blocks joined by a zonal interface, and a periodic block; each with 4-byte and with 8-byte
// arrays, as the pools of `solver` and `vadizu8` store them.
#include <gtest/gtest.h>

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "errors/console.hpp"
#include "linear/block_krylov.hpp"
#include "linear/krylov_workspace.hpp"
#include "numkit/team_size.hpp"

namespace lin = solver::linear;
using lin::Grid3;

namespace {

// The seven-point Laplacian (conductance A/h per face) on n cells per axis of width h, with
// faces held at 0 through half a cell unless the axis is periodic, and the arrays of both
// solvers. `cut_x_low` / `cut_x_high` leave the x faces of a zonal interface open.
template <class Real>
struct Block : lin::SevenPointArrays<Real>, lin::KrylovWorkspace<Real> {
  using Arrays = lin::SevenPointArrays<Real>;
  using Work = lin::KrylovWorkspace<Real>;
  using Arrays::ap, Arrays::aw, Arrays::as, Arrays::ab, Arrays::ae, Arrays::an, Arrays::at;
  int ni, nj, nk;
  double h;
  Grid3<Real> b;
  std::vector<double> dx, dy, dz;

  Block(int ni_, int nj_, int nk_, double h_)
      : Arrays(ni_, nj_, nk_), Work(ni_, nj_, nk_), ni(ni_), nj(nj_), nk(nk_), h(h_), b(ni, nj, nk), dx(ni + 2, h),
        dy(nj + 2, h), dz(nk + 2, h) {}

  // Couplings and diagonal; `open_low`/`open_high` x faces carry no boundary term (zonal) and
  // `periodic_x` couples cell 1 and cell N through the wrap coefficients.
  void laplacian(bool open_low, bool open_high, bool periodic_x) {
    const double g = h;  // A / h with A = h^2
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) {
          aw(i, j, k) = i > 1 ? -g : 0.0;
          as(i, j, k) = j > 1 ? -g : 0.0;
          ab(i, j, k) = k > 1 ? -g : 0.0;
        }
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) {
          double diag = 0.0;
          diag += (i > 1 || open_low || periodic_x) ? g : 2 * g;
          diag += (i < ni || open_high || periodic_x) ? g : 2 * g;
          diag += j > 1 ? g : 2 * g;
          diag += j < nj ? g : 2 * g;
          diag += k > 1 ? g : 2 * g;
          diag += k < nk ? g : 2 * g;
          ap(i, j, k) = diag;
          ae(i, j, k) = i < ni ? -g : 0.0;
          an(i, j, k) = j < nj ? -g : 0.0;
          at(i, j, k) = k < nk ? -g : 0.0;
        }
    this->factor_ic(*this);
    this->factor_ilu(*this);
    if (periodic_x)
      for (int k = 1; k <= nk; ++k)
        for (int j = 1; j <= nj; ++j) {
          // Added after the factorisation, which leaves the wrap-around couplings out.
          aw(1, j, k) = aw(ni + 1, j, k) = -g;
          ae(ni, j, k) = -g;
          aw(1, j, k) = -g;
        }
  }
  lin::IccgBlock<Real> iccg() { return Work::iccg(*this, b, dx, dy, dz); }
  lin::BicgBlock<Real> bicg() { return Work::bicg(*this, b); }
  // The solution of method 0 (ICCG, in the stored type) or 1 (BiCGStab, always 8-byte).
  double x(int method, int i, int j, int k) const {
    return method == 0 ? static_cast<double>(Work::x(i, j, k)) : Work::x8(i, j, k);
  }
};

// Largest relative error of a solution that stored reals of type Real allow: the rounding of the
// stored matrix, right-hand side and (for ICCG) solution, about 6e-8 with 4-byte reals, grows by
// the condition of these small systems (4-byte solves reach 2.5e-7, 8-byte ones 1e-9 at their
// 1e-9 to 1e-11 tolerances).
template <class Real>
constexpr double solution_tolerance() {
  return std::is_same_v<Real, float> ? 1e-6 : 1e-7;
}

double manufactured(double x, double y, double z) { return std::sin(3 * x + 1) * std::cos(2 * y) + z * z; }

// Largest error of the blocks' solutions (of `method`) against the manufactured values,
// relative to their size.
template <class Real>
double relative_error(const std::vector<Block<Real>*>& blocks, const std::vector<int>& x_offset, int method) {
  double err = 0, size = 0;
  for (std::size_t n = 0; n < blocks.size(); ++n) {
    Block<Real>& B = *blocks[n];
    for (int k = 1; k <= B.nk; ++k)
      for (int j = 1; j <= B.nj; ++j)
        for (int i = 1; i <= B.ni; ++i) {
          const double u = manufactured((i + x_offset[n] - 0.5) * B.h, (j - 0.5) * B.h, (k - 0.5) * B.h);
          err = std::max(err, std::abs(B.x(method, i, j, k) - u));
          size = std::max(size, std::abs(u));
        }
  }
  return err / size;
}

template <class Real, class U>
void set_exact(Block<Real>& B, int x_offset, Grid3<U>& u) {
  for (int k = 1; k <= B.nk; ++k)
    for (int j = 1; j <= B.nj; ++j)
      for (int i = 1; i <= B.ni; ++i)
        u(i, j, k) = static_cast<U>(manufactured((i + x_offset - 0.5) * B.h, (j - 0.5) * B.h, (k - 0.5) * B.h));
}

// b = A u with the block's stored matrix, formed in doubles and rounded once into b.
template <class Real>
void set_rhs(Block<Real>& B, const Grid3<double>& u, Grid3<Real>& b) {
  for (int k = 1; k <= B.nk; ++k)
    for (int j = 1; j <= B.nj; ++j)
      for (int i = 1; i <= B.ni; ++i) {
        const auto c = [](Real v) { return static_cast<double>(v); };
        b(i, j, k) = static_cast<Real>(
            c(B.ap(i, j, k)) * u(i, j, k) + c(B.aw(i, j, k)) * u(i - 1, j, k) + c(B.aw(i + 1, j, k)) * u(i + 1, j, k) +
            c(B.as(i, j, k)) * u(i, j - 1, k) + c(B.as(i, j + 1, k)) * u(i, j + 1, k) +
            c(B.ab(i, j, k)) * u(i, j, k - 1) + c(B.ab(i, j, k + 1)) * u(i, j, k + 1));
      }
}

// Settings that make R2 the residual relative to the right-hand side.
template <class Real>
lin::IccgSettings relative_settings(const std::vector<Block<Real>*>& blocks, double tol) {
  lin::IccgSettings s;
  s.tol = tol;
  double bb = 0;
  for (Block<Real>* B : blocks) {
    s.total_cells += static_cast<std::int64_t>(B->ni) * B->nj * B->nk;
    for (Real v : B->b.values()) bb += static_cast<double>(v) * v;
  }
  const double volume = std::pow(blocks[0]->h, 3);
  s.r2_factor = volume * std::sqrt(static_cast<double>(s.total_cells)) / std::sqrt(bb);
  return s;
}

struct Quiet {
  std::ostringstream out;
  solver::ConsoleRedirect redirect{out};
};

template <class Real>
class BlockKrylov : public ::testing::Test {};
using PoolWidths = ::testing::Types<float, double>;
TYPED_TEST_SUITE(BlockKrylov, PoolWidths);

}  // namespace

TYPED_TEST(BlockKrylov, IccgAndBicgstabSolveOneBlock) {
  using Real = TypeParam;
  for (int method = 0; method < 2; ++method) {
    Block<Real> B(10, 8, 9, 0.1);
    B.laplacian(false, false, false);
    Grid3<double> u(10, 8, 9);
    set_exact(B, 0, u);
    set_rhs(B, u, B.b);
    lin::LineLocks locks(8, 9);
    Quiet quiet;
    if (method == 0) {
      std::vector<lin::IccgBlock<Real>> blocks{B.iccg()};
      const auto r = lin::iccg_blocks(blocks, relative_settings<Real>({&B}, 1e-9), locks);
      EXPECT_TRUE(r.converged);
      EXPECT_LT(r.iterations, 60);
      EXPECT_NE(quiet.out.str().find("  ICCG:  R2 ="), std::string::npos);
    } else {
      std::vector<lin::BicgBlock<Real>> blocks{B.bicg()};
      lin::BicgSettings s;
      s.tol = 1e-10;
      s.total_cells = 720;
      const auto r = lin::bicgstab_blocks(blocks, s, locks);
      EXPECT_TRUE(r.converged);
      EXPECT_NE(quiet.out.str().find("   BCG:  R2 ="), std::string::npos);
    }
    EXPECT_LT(relative_error<Real>({&B}, {0}, method), solution_tolerance<Real>()) << "method " << method;
  }
}

// A tolerance below what the stored reals can carry: the solve stops once its true residual is
// down to their round-off, with the solution it had there, instead of iterating on and spoiling
// it by amplified rounding.
TYPED_TEST(BlockKrylov, IccgStopsAtTheRoundOffOfItsVectors) {
  using Real = TypeParam;
  Block<Real> B(2, 2, 2, 0.5);
  B.laplacian(false, false, false);
  Grid3<double> u(2, 2, 2);
  set_exact(B, 0, u);
  set_rhs(B, u, B.b);
  lin::LineLocks locks(2, 2);
  Quiet quiet;
  std::vector<lin::IccgBlock<Real>> blocks{B.iccg()};
  const auto r = lin::iccg_blocks(blocks, relative_settings<Real>({&B}, 1e-30), locks);
  EXPECT_TRUE(r.converged);
  EXPECT_LE(r.iterations, 8);  // at most one per unknown
  EXPECT_LT(r.l2, std::numeric_limits<Real>::epsilon());
  EXPECT_LT(relative_error<Real>({&B}, {0}, 0), solution_tolerance<Real>());
}

// Two blocks side by side in x, coupled only through zonal connections, solve the same
// problem as one block spanning both.
TYPED_TEST(BlockKrylov, TwoBlocksJoinedByAZonalInterface) {
  using Real = TypeParam;
  const int n1 = 6, n2 = 5, nj = 7, nk = 6;
  const double h = 0.1;
  Block<Real> whole(n1 + n2, nj, nk, h);
  whole.laplacian(false, false, false);
  Grid3<double> u(n1 + n2, nj, nk);
  Grid3<Real> bw(n1 + n2, nj, nk);
  set_exact(whole, 0, u);
  set_rhs(whole, u, bw);
  for (int method = 0; method < 2; ++method) {
    Block<Real> b1(n1, nj, nk, h), b2(n2, nj, nk, h);
    b1.laplacian(false, true, false);
    b2.laplacian(true, false, false);
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j) {
        for (int i = 1; i <= n1; ++i) b1.b(i, j, k) = bw(i, j, k);
        for (int i = 1; i <= n2; ++i) b2.b(i, j, k) = bw(n1 + i, j, k);
      }
    std::vector<lin::ZonalFace> z1, z2;
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j) {
        z1.push_back({n1, j, k, n1 + 1, j, k, false, true, {{2, 1, j, k, -h, 1.0}}});
        z2.push_back({1, j, k, 0, j, k, false, true, {{1, n1, j, k, -h, 1.0}}});
      }
    lin::LineLocks locks(nj, nk);
    Quiet quiet;
    if (method == 0) {
      std::vector<lin::IccgBlock<Real>> blocks{b1.iccg(), b2.iccg()};
      blocks[0].zonal = z1;
      blocks[1].zonal = z2;
      EXPECT_TRUE(lin::iccg_blocks(blocks, relative_settings<Real>({&b1, &b2}, 1e-10), locks).converged);
    } else {
      std::vector<lin::BicgBlock<Real>> blocks{b1.bicg(), b2.bicg()};
      blocks[0].zonal = z1;
      blocks[1].zonal = z2;
      lin::BicgSettings s;
      s.tol = 1e-11;
      s.total_cells = (n1 + n2) * nj * nk;
      EXPECT_TRUE(lin::bicgstab_blocks(blocks, s, locks).converged);
    }
    EXPECT_LT(relative_error<Real>({&b1, &b2}, {0, n1}, method), solution_tolerance<Real>()) << "method " << method;
  }
}

// A block periodic in x: cell 1 and cell N are neighbours through block 1's wrap terms.
TYPED_TEST(BlockKrylov, PeriodicBlock) {
  using Real = TypeParam;
  for (int method = 0; method < 2; ++method) {
    const int n = 8;
    Block<Real> B(n, 6, 5, 0.1);
    B.laplacian(false, false, true);
    Grid3<double> u(n, 6, 5);
    for (int k = 1; k <= 5; ++k)
      for (int j = 1; j <= 6; ++j)
        for (int i = 1; i <= n; ++i) u(i, j, k) = std::cos(2 * M_PI * (i - 0.5) / n) * (j + k);
    // b = A u with the wrap terms.
    set_rhs(B, u, B.b);
    for (int k = 1; k <= 5; ++k)
      for (int j = 1; j <= 6; ++j) {
        B.b(1, j, k) += -B.h * u(n, j, k);
        B.b(n, j, k) += -B.h * u(1, j, k);
      }
    lin::LineLocks locks(6, 5);
    Quiet quiet;
    if (method == 0) {
      std::vector<lin::IccgBlock<Real>> blocks{B.iccg()};
      auto s = relative_settings<Real>({&B}, 1e-11);
      s.cyclic.x = true;
      EXPECT_TRUE(lin::iccg_blocks(blocks, s, locks).converged);
    } else {
      std::vector<lin::BicgBlock<Real>> blocks{B.bicg()};
      lin::BicgSettings s;
      s.tol = 1e-11;
      s.total_cells = n * 30;
      s.cyclic.x = true;
      EXPECT_TRUE(lin::bicgstab_blocks(blocks, s, locks).converged);
    }
    double err = 0, size = 0;
    for (int k = 1; k <= 5; ++k)
      for (int j = 1; j <= 6; ++j)
        for (int i = 1; i <= n; ++i) {
          err = std::max(err, std::abs(B.x(method, i, j, k) - u(i, j, k)));
          size = std::max(size, std::abs(u(i, j, k)));
        }
    EXPECT_LT(err / size, solution_tolerance<Real>()) << "method " << method;
  }
}

// With an exact preconditioner of a diagonal system the first half step solves it exactly:
// s = 0 and t = 0. The solver must take that half step into x and stop, not loop with a stale x.
// x is then b / 2 to the bit: the manufactured values as the stored type holds them.
TYPED_TEST(BlockKrylov, BicgstabTakesAnExactHalfStep) {
  using Real = TypeParam;
  Block<Real> B(6, 5, 4, 0.1);
  B.laplacian(false, false, false);
  for (auto* a : {&B.aw, &B.ae, &B.as, &B.an, &B.ab, &B.at}) a->fill(Real(0));
  B.ap.fill(Real(2));
  B.factor_ilu(B);
  Grid3<Real> u(6, 5, 4);
  set_exact(B, 0, u);
  for (int k = 1; k <= 4; ++k)
    for (int j = 1; j <= 5; ++j)
      for (int i = 1; i <= 6; ++i) B.b(i, j, k) = 2 * u(i, j, k);
  std::vector<lin::BicgBlock<Real>> blocks{B.bicg()};
  lin::BicgSettings s;
  s.tol = 1e-8;
  s.total_cells = 120;
  s.verbose = true;
  lin::LineLocks locks(5, 4);
  Quiet quiet;
  const auto r = lin::bicgstab_blocks(blocks, s, locks);
  EXPECT_TRUE(r.converged);
  EXPECT_EQ(r.iterations, 1);
  EXPECT_NE(quiet.out.str().find("  BiCGStab: wd = 0.0."), std::string::npos);
  for (int k = 1; k <= 4; ++k)
    for (int j = 1; j <= 5; ++j)
      for (int i = 1; i <= 6; ++i) ASSERT_EQ(B.x8(i, j, k), static_cast<double>(u(i, j, k)));
}

// R2 measures the residual against the largest temperature of the block, its ghost cells (the
// boundary values, which the product here does not read) included: a hot wall's value in one
// ghost cell sets the scale. The measure is formed in the same sweep as the step; a sweep over
// the interior alone would divide by the interior's largest value, a thousand times smaller.
TYPED_TEST(BlockKrylov, BicgstabMeasuresAgainstTheLargestValueGhostsIncluded) {
  using Real = TypeParam;
  const int ni = 6, nj = 5, nk = 4;
  Block<Real> B(ni, nj, nk, 0.1);
  B.laplacian(false, false, false);
  Grid3<double> u(ni, nj, nk);
  set_exact(B, 0, u);
  set_rhs(B, u, B.b);
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) B.scale(i, j, k) = static_cast<Real>(1.0 + 0.1 * i);
  const double hot = 1000.0;
  B.x8(0, 2, 3) = hot;
  std::vector<lin::BicgBlock<Real>> blocks{B.bicg()};
  lin::BicgSettings s;
  s.tol = 1e-30;  // three iterations, stopped at the limit
  s.limit = 3;
  s.total_cells = ni * nj * nk;
  s.temp_scale = 4.0;
  lin::LineLocks locks(nj, nk);
  Quiet quiet;
  const auto r = lin::bicgstab_blocks(blocks, s, locks);
  ASSERT_TRUE(r.exhausted);
  double squares = 0.0, largest = 0.0;
  for (const double v : B.x8.values()) largest = std::max(largest, std::abs(v));
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const double v = static_cast<double>(B.r(i, j, k)) * static_cast<double>(B.scale(i, j, k));
        squares += v * v;
      }
  ASSERT_EQ(largest, hot);
  EXPECT_GT(squares, 0.0);
  EXPECT_NEAR(r.r2, std::sqrt(squares / s.total_cells) / (hot / s.temp_scale), 1e-12 * r.r2);
}

// A one-layer system that couples nothing across its layer, made non-symmetric as convection
// makes the heat system: its five-point solve gives the seven-point solve's iterates to the bit
// and reads nothing beyond the layer (the planes beyond it hold NaN there, which any term across
// the layer would carry into the solution).
TYPED_TEST(BlockKrylov, BicgstabOnOneLayerIsFivePointWithTheSameBits) {
  using Real = TypeParam;
  const int ni = 12, nj = 9;
  auto one_layer = [&] {
    auto B = std::make_unique<Block<Real>>(ni, nj, 1, 0.1);
    B->laplacian(false, false, false);
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const Real drift = static_cast<Real>(0.03 * (1 + (i + 2 * j) % 5));
        if (i > 1) B->aw(i, j, 1) -= drift;
        B->ap(i, j, 1) += drift;
        B->b(i, j, 1) = static_cast<Real>(manufactured(0.1 * i, 0.1 * j, 0.0));
      }
    B->factor_ilu(*B);
    return B;
  };
  auto seven = one_layer(), five = one_layer();
  ASSERT_TRUE(lin::couples_nothing_across_layer<Real>(five->ab.view(), five->at.view()));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int k : {0, 2})
    for (int j = 0; j <= nj + 1; ++j)
      for (int i = 0; i <= ni + 1; ++i) {
        five->x8(i, j, k) = nan;
        for (Grid3<Real>* w : {&five->r, &five->rb, &five->p, &five->ph, &five->v, &five->sh, &five->t})
          (*w)(i, j, k) = static_cast<Real>(nan);
      }
  std::vector<lin::BicgBlock<Real>> a{seven->bicg()}, b{five->bicg()};
  b[0].across_layer = false;
  lin::BicgSettings s;
  s.tol = 1e-9;
  s.total_cells = ni * nj;
  lin::LineLocks locks(nj, 1);
  Quiet quiet;
  const auto ra = lin::bicgstab_blocks(a, s, locks);
  const auto rb = lin::bicgstab_blocks(b, s, locks);
  ASSERT_TRUE(ra.converged);
  EXPECT_TRUE(rb.converged);
  EXPECT_EQ(rb.iterations, ra.iterations);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) ASSERT_EQ(five->x8(i, j, 1), seven->x8(i, j, 1)) << i << ", " << j;
}

// The symmetric solve on one layer likewise: five-point products and sweeps, the seven-point
// solve's iterates to the bit, nothing read beyond the layer (its planes hold NaN in x).
TYPED_TEST(BlockKrylov, IccgOnOneLayerIsFivePointWithTheSameBits) {
  using Real = TypeParam;
  const int ni = 14, nj = 11;
  auto one_layer = [&] {
    auto B = std::make_unique<Block<Real>>(ni, nj, 1, 0.1);
    B->laplacian(false, false, false);
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) B->b(i, j, 1) = static_cast<Real>(manufactured(0.1 * i, 0.1 * j, 0.0));
    return B;
  };
  auto seven = one_layer(), five = one_layer();
  ASSERT_TRUE(lin::couples_nothing_across<Real>(five->matrix()));
  Grid3<Real>& start = static_cast<lin::KrylovWorkspace<Real>&>(*five).x;
  for (int k : {0, 2})
    for (int j = 0; j <= nj + 1; ++j)
      for (int i = 0; i <= ni + 1; ++i) start(i, j, k) = std::numeric_limits<Real>::quiet_NaN();
  std::vector<lin::IccgBlock<Real>> a{seven->iccg()}, b{five->iccg()};
  b[0].across_layer = false;
  lin::LineLocks locks(nj, 1);
  Quiet quiet;
  const auto ra = lin::iccg_blocks(a, relative_settings<Real>({seven.get()}, 1e-9), locks);
  const auto rb = lin::iccg_blocks(b, relative_settings<Real>({five.get()}, 1e-9), locks);
  ASSERT_TRUE(ra.converged);
  EXPECT_TRUE(rb.converged);
  EXPECT_EQ(rb.iterations, ra.iterations);
  EXPECT_EQ(rb.r2, ra.r2);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) ASSERT_EQ(five->x(0, i, j, 1), seven->x(0, i, j, 1)) << i << ", " << j;
}

// The vectors each solve writes whole before it reads them (ICCG's r, p and q; BiCGStab's r, rb,
// p, v and t) may hold anything when it starts: the heat step leaves them uncleared. NaN in
// every cell of them, ghosts included, gives the zeroed start's iterations and bits. BiCGStab's
// ph is read at the ghosts and must start clear: NaN in it spoils the solve.
TYPED_TEST(BlockKrylov, SolvesIgnoreWhatTheirWrittenVectorsHeld) {
  using Real = TypeParam;
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  auto system = [] {
    auto B = std::make_unique<Block<Real>>(7, 6, 5, 0.1);
    B->laplacian(false, false, false);
    Grid3<double> u(7, 6, 5);
    set_exact(*B, 0, u);
    set_rhs(*B, u, B->b);
    return B;
  };
  using Work = lin::KrylovWorkspace<Real>;
  const std::vector<Grid3<Real> Work::*> iccg_written = {&Work::r, &Work::p, &Work::q};
  const std::vector<Grid3<Real> Work::*> bicg_written = {&Work::r, &Work::rb, &Work::p, &Work::v, &Work::t};
  auto solve = [&](int method, const std::vector<Grid3<Real> Work::*>& spoiled, std::vector<double>& x) {
    auto B = system();
    for (Grid3<Real> Work::*w : spoiled) {
      std::vector<Real>& v = ((*B).*w).values();
      std::fill(v.begin(), v.end(), nan);
    }
    lin::LineLocks locks(6, 5);
    Quiet quiet;
    std::int64_t iterations = 0;
    if (method == 0) {
      std::vector<lin::IccgBlock<Real>> blocks{B->iccg()};
      iterations = lin::iccg_blocks(blocks, relative_settings<Real>({B.get()}, 1e-9), locks).iterations;
    } else {
      std::vector<lin::BicgBlock<Real>> blocks{B->bicg()};
      lin::BicgSettings s;
      s.tol = 1e-10;
      s.total_cells = 210;
      iterations = lin::bicgstab_blocks(blocks, s, locks).iterations;
    }
    x.clear();
    for (int k = 1; k <= 5; ++k)
      for (int j = 1; j <= 6; ++j)
        for (int i = 1; i <= 7; ++i) x.push_back(B->x(method, i, j, k));
    return iterations;
  };
  for (int method = 0; method < 2; ++method) {
    std::vector<double> clean, spoiled;
    const auto n_clean = solve(method, {}, clean);
    const auto n_spoiled = solve(method, method == 0 ? iccg_written : bicg_written, spoiled);
    ASSERT_GT(n_clean, 1) << "method " << method;
    EXPECT_EQ(n_spoiled, n_clean) << "method " << method;
    EXPECT_EQ(std::memcmp(spoiled.data(), clean.data(), clean.size() * sizeof(double)), 0) << "method " << method;
  }
  std::vector<double> x;
  solve(1, {&Work::ph}, x);
  EXPECT_TRUE(std::any_of(x.begin(), x.end(), [](double v) { return !std::isfinite(v); }));
}

// A symmetric layer's couplings across it are ab on the layer and on the plane beyond it.
TEST(OneLayerSystem, SymmetricCouplesNothingAcrossOnlyWithoutLayerCouplings) {
  Grid3<double> ap(5, 4, 1), aw(5, 4, 1), as(5, 4, 1), ab(5, 4, 1);
  const lin::SevenPointMatrix<double> a{ap.view(), aw.view(), as.view(), ab.view()};
  EXPECT_TRUE(lin::couples_nothing_across<double>(a));
  ab(5, 4, 2) = -1.0;  // cell (5, 4)'s coupling with the plane above
  EXPECT_FALSE(lin::couples_nothing_across<double>(a));
  ab(5, 4, 2) = 0.0;
  ab(2, 3, 1) = -1.0;
  EXPECT_FALSE(lin::couples_nothing_across<double>(a));
  Grid3<double> deep(5, 4, 2);
  EXPECT_FALSE(lin::couples_nothing_across<double>({deep.view(), deep.view(), deep.view(), deep.view()}));
}

// Which systems may take the five-point form: one layer, with no coupling across it anywhere.
TEST(OneLayerSystem, CouplesNothingAcrossOnlyWithoutLayerCouplings) {
  Grid3<float> ab(4, 3, 1), at(4, 3, 1);
  EXPECT_TRUE(lin::couples_nothing_across_layer<float>(ab.view(), at.view()));
  at(4, 3, 1) = -1e-30f;
  EXPECT_FALSE(lin::couples_nothing_across_layer<float>(ab.view(), at.view()));
  at(4, 3, 1) = 0.0f;
  ab(1, 1, 1) = 2.0f;
  EXPECT_FALSE(lin::couples_nothing_across_layer<float>(ab.view(), at.view()));
  // The ghost cells beyond the layer's rows and columns are not the layer's couplings.
  ab(1, 1, 1) = 0.0f;
  ab(0, 2, 1) = at(5, 1, 1) = 1.0f;
  EXPECT_TRUE(lin::couples_nothing_across_layer<float>(ab.view(), at.view()));
  Grid3<float> deep_b(4, 3, 2), deep_t(4, 3, 2);
  EXPECT_FALSE(lin::couples_nothing_across_layer<float>(deep_b.view(), deep_t.view()));
}

TYPED_TEST(BlockKrylov, AlreadySolvedSystemReturnsAtOnce) {
  using Real = TypeParam;
  Block<Real> B(4, 4, 4, 0.1);
  B.laplacian(false, false, false);
  std::vector<lin::IccgBlock<Real>> blocks{B.iccg()};
  lin::LineLocks locks(4, 4);
  std::ostringstream out;
  solver::ConsoleRedirect redirect(out);
  const auto r = lin::iccg_blocks(blocks, relative_settings<Real>({&B}, 1e-6), locks);
  EXPECT_EQ(r.iterations, 0);
  EXPECT_EQ(out.str(), "");
}

// Whole solves, not only the kernels, give the same bits whatever team they run with (the team
// of a solve shrinks on a busy machine; here it is held at the count set).
TYPED_TEST(BlockKrylov, SameBitsForAnyThreadCount) {
  using Real = TypeParam;
  const std::int64_t saved = lin::min_parallel_cells();
  lin::min_parallel_cells() = 0;
  lin::team_follows_load() = false;
  for (int method = 0; method < 2; ++method) {
    std::vector<std::vector<double>> solutions;
    std::vector<int> iterations;
    for (int threads : {1, 3, 8}) {
      omp_set_num_threads(threads);
      Block<Real> B(10, 8, 9, 0.1);
      B.laplacian(false, false, false);
      Grid3<double> u(10, 8, 9);
      set_exact(B, 0, u);
      set_rhs(B, u, B.b);
      lin::LineLocks locks(8, 9);
      Quiet quiet;
      if (method == 0) {
        std::vector<lin::IccgBlock<Real>> blocks{B.iccg()};
        iterations.push_back(lin::iccg_blocks(blocks, relative_settings<Real>({&B}, 1e-9), locks).iterations);
      } else {
        std::vector<lin::BicgBlock<Real>> blocks{B.bicg()};
        lin::BicgSettings s;
        s.tol = 1e-10;
        s.total_cells = 720;
        iterations.push_back(lin::bicgstab_blocks(blocks, s, locks).iterations);
      }
      std::vector<double> x;
      for (int k = 0; k <= 10; ++k)
        for (int j = 0; j <= 9; ++j)
          for (int i = 0; i <= 11; ++i) x.push_back(B.x(method, i, j, k));
      solutions.push_back(x);
    }
    for (std::size_t n = 1; n < solutions.size(); ++n) {
      EXPECT_EQ(iterations[n], iterations[0]) << "method " << method;
      EXPECT_EQ(std::memcmp(solutions[n].data(), solutions[0].data(), solutions[0].size() * sizeof(double)), 0)
          << "method " << method << " run " << n;
    }
  }
  lin::min_parallel_cells() = saved;
  lin::team_follows_load() = true;
  omp_set_num_threads(omp_get_num_procs());
}

// BiCGStab's steps one separate sweep each, in the order the solver's fused sweeps must keep:
// every value in the same arithmetic, every sum plane by plane, each plane in memory order.
// Returns the true residual's L2 and R2 after `iterations` steps; x holds the answer.
template <class Real>
std::pair<double, double> bicgstab_step_by_step(const lin::BicgBlock<Real>& b, int iterations) {
  using D = double;
  const int ni = b.x.ni(), nj = b.x.nj(), nk = b.x.nk();
  const auto cells = [&](auto&& f) {
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) f(i, j, k);
  };
  const auto product = [&]<class X>(lin::Field3<X> x, lin::Field3<Real> y) {
    cells([&](int i, int j, int k) {
      y(i, j, k) = static_cast<Real>(D(b.ap(i, j, k)) * D(x(i, j, k)) + D(b.aw(i, j, k)) * D(x(i - 1, j, k)) +
                                     D(b.ae(i, j, k)) * D(x(i + 1, j, k)) + D(b.as(i, j, k)) * D(x(i, j - 1, k)) +
                                     D(b.an(i, j, k)) * D(x(i, j + 1, k)) + D(b.ab(i, j, k)) * D(x(i, j, k - 1)) +
                                     D(b.at(i, j, k)) * D(x(i, j, k + 1)));
    });
  };
  const auto sum = [&](auto&& term) {
    double total = 0.0;
    for (int k = 1; k <= nk; ++k) {
      double plane = 0.0;
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) plane += term(i, j, k);
      total += plane;
    }
    return total;
  };
  // z = (L U)^-1 r, cell by cell: each term in doubles, in the order of the factor's solve,
  // the cell before along the line carried unrounded.
  const auto ilu_solve = [&](lin::Field3<const Real> r, lin::Field3<Real> z) {
    const auto& f = b.factor;
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j) {
        double before = D(z(0, j, k));
        for (int i = 1; i <= ni; ++i) {
          before = D(r(i, j, k)) - D(f.s(i, j, k)) * D(z(i, j - 1, k)) - D(f.b(i, j, k)) * D(z(i, j, k - 1)) -
                   D(f.w(i, j, k)) * before;
          z(i, j, k) = static_cast<Real>(before);
        }
      }
    for (int k = nk; k >= 1; --k)
      for (int j = nj; j >= 1; --j) {
        double after = D(z(ni + 1, j, k));
        for (int i = ni; i >= 1; --i) {
          after = (D(z(i, j, k)) - D(f.n(i, j, k)) * D(z(i, j + 1, k)) - D(f.t(i, j, k)) * D(z(i, j, k + 1)) -
                   D(f.e(i, j, k)) * after) *
                  (1.0 / D(f.d(i, j, k)));
          z(i, j, k) = static_cast<Real>(after);
        }
      }
  };
  const auto dot = [&](lin::Field3<const Real> u, lin::Field3<const Real> w) {
    return sum([&](int i, int j, int k) { return D(u(i, j, k)) * D(w(i, j, k)); });
  };
  const auto axpy = [&](double a, lin::Field3<const Real> u, lin::Field3<Real> y) {
    cells([&](int i, int j, int k) { y(i, j, k) = static_cast<Real>(a * D(u(i, j, k)) + D(y(i, j, k))); });
  };
  product(b.x, b.r);
  cells([&](int i, int j, int k) { b.r(i, j, k) = static_cast<Real>(-1.0 * D(b.r(i, j, k)) + D(b.b(i, j, k))); });
  std::copy(b.r.span().begin(), b.r.span().end(), b.rb.span().begin());
  std::copy(b.r.span().begin(), b.r.span().end(), b.p.span().begin());
  double rho = dot(b.r, b.r);
  const double inv_norm_b = 1.0 / std::sqrt(dot(b.b, b.b));
  double largest_ghost = 0.0;
  for (int k = 0; k <= nk + 1; ++k)
    for (int j = 0; j <= nj + 1; ++j)
      for (int i = 0; i <= ni + 1; ++i)
        if (i < 1 || i > ni || j < 1 || j > nj || k < 1 || k > nk)
          largest_ghost = std::max(largest_ghost, std::abs(b.x(i, j, k)));
  double l2 = 0.0, r2 = 0.0;
  for (int e = 1; e <= iterations; ++e) {
    ilu_solve(b.p, b.ph);
    product(b.ph, b.v);
    const double alpha = rho / dot(b.rb, b.v);
    axpy(-alpha, b.v, b.r);
    ilu_solve(b.r, b.sh);
    product(b.sh, b.t);
    const double omega = dot(b.t, b.r) / dot(b.t, b.t);
    cells([&](int i, int j, int k) { b.x(i, j, k) += alpha * D(b.ph(i, j, k)) + omega * D(b.sh(i, j, k)); });
    axpy(-omega, b.t, b.r);
    double q = largest_ghost;
    cells([&](int i, int j, int k) { q = std::max(q, std::abs(b.x(i, j, k))); });
    const double squares = sum([&](int i, int j, int k) {
      const double v = D(b.r(i, j, k)) * D(b.scale(i, j, k));
      return v * v;
    });
    r2 = std::sqrt(squares / (double(ni) * nj * nk)) / q;
    product(b.x, b.sh);
    cells([&](int i, int j, int k) {
      b.sh(i, j, k) = static_cast<Real>(-1.0 * D(b.sh(i, j, k)) + D(b.b(i, j, k)));
    });
    l2 = std::sqrt(dot(b.sh, b.sh)) * inv_norm_b;
    const double rho_next = dot(b.r, b.rb);
    const double beta = (rho_next * alpha) / (omega * rho);
    rho = rho_next;
    cells([&](int i, int j, int k) {
      b.p(i, j, k) = static_cast<Real>(D(b.r(i, j, k)) + beta * (D(b.p(i, j, k)) - omega * D(b.v(i, j, k))));
    });
  }
  return {l2, r2};
}

// The solver forms BiCGStab's steps in fused sweeps (a product with its sums, both updates of
// the step with the next sums and the residual measures, a row's sums in stretches of terms):
// after one, two and seven steps of a non-symmetric system its answer (every cell, ghosts
// too), L2 and R2 are the separate sweeps' to the bit, on short rows and on rows longer than
// two stretches with a few cells over. A sweep that skipped a cell or added a plane's terms in
// another order would move them.
TYPED_TEST(BlockKrylov, BicgstabGivesTheBitsOfItsStepsTakenOneByOne) {
  using Real = TypeParam;
  omp_set_num_threads(1);
  struct Size {
    int ni, nj, nk;
  };
  for (const Size z : {Size{9, 7, 6}, Size{135, 3, 2}})
    for (int steps : {1, 2, 7}) {
      std::vector<std::unique_ptr<Block<Real>>> twins;
      for (int n = 0; n < 2; ++n) {
        auto B = std::make_unique<Block<Real>>(z.ni, z.nj, z.nk, 0.1);
        B->laplacian(false, false, false);
        for (int k = 1; k <= z.nk; ++k)
          for (int j = 1; j <= z.nj; ++j)
            for (int i = 1; i <= z.ni; ++i) {
              // Flow-like upwinding: couplings of unequal size, rows not symmetric.
              B->aw(i, j, k) = static_cast<Real>(B->aw(i, j, k) * (1.3 + 0.2 * std::sin(i + 2.0 * j + 3.0 * k)));
              B->an(i, j, k) = static_cast<Real>(B->an(i, j, k) * (0.7 + 0.1 * std::cos(3.0 * i + j)));
              B->ap(i, j, k) = static_cast<Real>(B->ap(i, j, k) * (1.05 + 0.01 * ((i * 7 + j * 3 + k) % 5)));
              B->scale(i, j, k) = static_cast<Real>(0.5 + 0.25 * ((i + j + k) % 3));
              B->b(i, j, k) = static_cast<Real>(std::sin(0.7 * i) + 0.3 * j - 0.2 * k * k);
              B->x8(i, j, k) = 0.01 * ((i * j + k) % 4);
            }
        for (int k = 0; k <= z.nk + 1; ++k)
          for (int j = 0; j <= z.nj + 1; ++j) B->x8(0, j, k) = B->x8(z.ni + 1, j, k) = 0.25;
        B->factor_ilu(*B);
        twins.push_back(std::move(B));
      }
      lin::LineLocks locks(z.nj, z.nk);
      Quiet quiet;
      std::vector<lin::BicgBlock<Real>> blocks{twins[0]->bicg()};
      lin::BicgSettings s;
      s.tol = 0.0;
      s.total_cells = static_cast<std::int64_t>(z.ni) * z.nj * z.nk;
      s.limit = steps;
      const lin::BicgResult got = lin::bicgstab_blocks(blocks, s, locks);
      const auto [l2, r2] = bicgstab_step_by_step<Real>(twins[1]->bicg(), steps);
      const std::string at = std::to_string(z.ni) + " cells a row, " + std::to_string(steps) + " steps";
      EXPECT_EQ(got.iterations, steps) << at;
      EXPECT_EQ(std::memcmp(&got.l2, &l2, sizeof l2), 0) << at << ": " << got.l2 << " against " << l2;
      EXPECT_EQ(std::memcmp(&got.r2, &r2, sizeof r2), 0) << at << ": " << got.r2 << " against " << r2;
      const auto x = twins[0]->x8.values(), y = twins[1]->x8.values();
      ASSERT_EQ(x.size(), y.size());
      EXPECT_EQ(std::memcmp(x.data(), y.data(), x.size() * sizeof(double)), 0) << at;
    }
  omp_set_num_threads(omp_get_num_procs());
}

// The load changes during a solve: the solve takes the new team between its iterations (a team
// chosen at the start and held throughout ran a solve that busy programs joined at 6.5 times
// its one-thread time), and its answer keeps the same bits.
int g_team_calls = 0;
int three_then_two(int max_threads) { return std::min(max_threads, ++g_team_calls == 1 ? 3 : 2); }

TYPED_TEST(BlockKrylov, SolveTakesTheTeamOfTheLoadBetweenItsIterations) {
  using Real = TypeParam;
  const std::int64_t saved = lin::min_parallel_cells();
  lin::min_parallel_cells() = 0;
  const lin::TeamSource source = lin::team_source();
  for (int method = 0; method < 2; ++method) {
    std::vector<double> x[2];
    for (int follow = 0; follow < 2; ++follow) {
      omp_set_num_threads(3);
      lin::team_follows_load() = follow == 1;
      lin::team_source() = &three_then_two;
      g_team_calls = 0;
      Block<Real> B(10, 8, 9, 0.1);
      B.laplacian(false, false, false);
      Grid3<double> u(10, 8, 9);
      set_exact(B, 0, u);
      set_rhs(B, u, B.b);
      lin::LineLocks locks(8, 9);
      Quiet quiet;
      int team = 0, iterations = 0;
      if (method == 0) {
        std::vector<lin::IccgBlock<Real>> blocks{B.iccg()};
        const lin::KrylovResult r = lin::iccg_blocks(blocks, relative_settings<Real>({&B}, 1e-9), locks);
        team = r.threads, iterations = r.iterations;
      } else {
        std::vector<lin::BicgBlock<Real>> blocks{B.bicg()};
        lin::BicgSettings s;
        s.tol = 1e-10;
        s.total_cells = 720;
        const lin::BicgResult r = lin::bicgstab_blocks(blocks, s, locks);
        team = r.threads, iterations = r.iterations;
      }
      ASSERT_GT(iterations, 2) << "method " << method;
      if (follow == 1) {
        EXPECT_EQ(team, 2) << "method " << method;  // started on three, ended on two
        EXPECT_GE(g_team_calls, iterations) << "method " << method;
        EXPECT_EQ(omp_get_max_threads(), 3);  // the setting before the solve, restored
      } else {
        EXPECT_EQ(team, 3) << "method " << method;
      }
      for (int k = 0; k <= 10; ++k)
        for (int j = 0; j <= 9; ++j)
          for (int i = 0; i <= 11; ++i) x[follow].push_back(B.x(method, i, j, k));
    }
    EXPECT_EQ(std::memcmp(x[0].data(), x[1].data(), x[0].size() * sizeof(double)), 0) << "method " << method;
  }
  lin::team_source() = source;
  lin::min_parallel_cells() = saved;
  lin::team_follows_load() = true;
  omp_set_num_threads(omp_get_num_procs());
}

TEST(KrylovLimit, IterationLimitGrowsWithTheModel) {
  EXPECT_EQ(lin::krylov_iteration_limit(1999999), 5000);
  EXPECT_EQ(lin::krylov_iteration_limit(2000000), 10000);
  EXPECT_EQ(lin::krylov_iteration_limit(3000000), 15000);
}

