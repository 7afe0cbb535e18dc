// The block Krylov solvers on Poisson problems with a manufactured solution: one block, two
// blocks joined by a zonal interface, and a periodic block.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "errors/console.hpp"
#include "linear/block_krylov.hpp"

namespace lin = solver::linear;
using lin::Grid3;

namespace {

// The seven-point Laplacian (conductance A/h per face) on n cells per axis of width h, with
// faces held at 0 through half a cell unless the axis is periodic, and the arrays of both
// solvers. `cut_x_low` / `cut_x_high` leave the x faces of a zonal interface open.
struct Block {
  int ni, nj, nk;
  double h;
  Grid3<double> ap, aw, as, ab, ae, an, at;
  Grid3<double> d, fw, fs, fb, fnb, feb, fes;  // incomplete Cholesky
  Grid3<double> ld, lw, ls, lb;                // incomplete LU
  Grid3<double> x, b, r, z, p, q, rb, ph, v, sh, t, scale;
  std::vector<double> dx, dy, dz;

  Block(int ni_, int nj_, int nk_, double h_)
      : ni(ni_), nj(nj_), nk(nk_), h(h_), ap(ni, nj, nk), aw(ni, nj, nk), as(ni, nj, nk), ab(ni, nj, nk),
        ae(ni, nj, nk), an(ni, nj, nk), at(ni, nj, nk), d(ni, nj, nk), fw(ni, nj, nk), fs(ni, nj, nk),
        fb(ni, nj, nk), fnb(ni, nj, nk), feb(ni, nj, nk), fes(ni, nj, nk), ld(ni, nj, nk), lw(ni, nj, nk),
        ls(ni, nj, nk), lb(ni, nj, nk), x(ni, nj, nk), b(ni, nj, nk), r(ni, nj, nk), z(ni, nj, nk), p(ni, nj, nk),
        q(ni, nj, nk), rb(ni, nj, nk), ph(ni, nj, nk), v(ni, nj, nk), sh(ni, nj, nk), t(ni, nj, nk),
        scale(ni, nj, nk, 1.0), dx(ni + 2, h), dy(nj + 2, h), dz(nk + 2, h) {}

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
    lin::factor_ic13<double>(matrix(), ic());
    lin::ilu0_factor<double>(ap.view(), aw.view(), ae.view(), as.view(), an.view(), ab.view(), at.view(), ld.view(),
                             lw.view(), ls.view(), lb.view());
    if (periodic_x)
      for (int k = 1; k <= nk; ++k)
        for (int j = 1; j <= nj; ++j) {
          // Added after the factorisation, which leaves the wrap-around couplings out.
          aw(1, j, k) = aw(ni + 1, j, k) = -g;
          ae(ni, j, k) = -g;
          aw(1, j, k) = -g;
        }
  }
  lin::SevenPointMatrix<double> matrix() const { return {ap.view(), aw.view(), as.view(), ab.view()}; }
  lin::IcFactor<double> ic() { return {d.view(), fw.view(), fs.view(), fb.view(), fnb.view(), feb.view(), fes.view()}; }

  lin::IccgBlock iccg() {
    lin::IccgBlock blk;
    blk.a = matrix();
    blk.factor = ic();
    blk.x = x.view();
    blk.b = b.view();
    blk.r = r.view();
    blk.z = z.view();
    blk.p = p.view();
    blk.q = q.view();
    blk.dx = dx;
    blk.dy = dy;
    blk.dz = dz;
    return blk;
  }
  lin::BicgBlock bicg() {
    lin::BicgBlock blk;
    blk.ap = ap.view();
    blk.aw = aw.view();
    blk.ae = ae.view();
    blk.as = as.view();
    blk.an = an.view();
    blk.ab = ab.view();
    blk.at = at.view();
    blk.factor = {ld.view(), lw.view(), ls.view(), lb.view(), ae.view(), an.view(), at.view()};
    blk.x = x.view();
    blk.b = b.view();
    blk.r = r.view();
    blk.rb = rb.view();
    blk.p = p.view();
    blk.ph = ph.view();
    blk.v = v.view();
    blk.sh = sh.view();
    blk.t = t.view();
    blk.scale = scale.view();
    return blk;
  }
};

double manufactured(double x, double y, double z) { return std::sin(3 * x + 1) * std::cos(2 * y) + z * z; }

// Largest error of the blocks' solutions against the manufactured values, relative to their size.
double relative_error(const std::vector<Block*>& blocks, const std::vector<int>& x_offset) {
  double err = 0, size = 0;
  for (std::size_t n = 0; n < blocks.size(); ++n) {
    Block& B = *blocks[n];
    for (int k = 1; k <= B.nk; ++k)
      for (int j = 1; j <= B.nj; ++j)
        for (int i = 1; i <= B.ni; ++i) {
          const double u = manufactured((i + x_offset[n] - 0.5) * B.h, (j - 0.5) * B.h, (k - 0.5) * B.h);
          err = std::max(err, std::abs(B.x(i, j, k) - u));
          size = std::max(size, std::abs(u));
        }
  }
  return err / size;
}

void set_exact(Block& B, int x_offset, Grid3<double>& u) {
  for (int k = 1; k <= B.nk; ++k)
    for (int j = 1; j <= B.nj; ++j)
      for (int i = 1; i <= B.ni; ++i) u(i, j, k) = manufactured((i + x_offset - 0.5) * B.h, (j - 0.5) * B.h, (k - 0.5) * B.h);
}

// Settings that make R2 the residual relative to the right-hand side.
lin::IccgSettings relative_settings(const std::vector<Block*>& blocks, double tol) {
  lin::IccgSettings s;
  s.tol = tol;
  double bb = 0;
  for (Block* B : blocks) {
    s.total_cells += static_cast<std::int64_t>(B->ni) * B->nj * B->nk;
    for (double v : B->b.values()) bb += v * v;
  }
  const double volume = std::pow(blocks[0]->h, 3);
  s.r2_factor = volume * std::sqrt(static_cast<double>(s.total_cells)) / std::sqrt(bb);
  return s;
}

struct Quiet {
  std::ostringstream out;
  solver::ConsoleRedirect redirect{out};
};

}  // namespace

TEST(BlockKrylov, IccgAndBicgstabSolveOneBlock) {
  for (int method = 0; method < 2; ++method) {
    Block B(10, 8, 9, 0.1);
    B.laplacian(false, false, false);
    Grid3<double> u(10, 8, 9);
    set_exact(B, 0, u);
    lin::amult7<double>(B.matrix(), u.view(), B.b.view());
    lin::LineLocks locks(8, 9);
    Quiet quiet;
    if (method == 0) {
      std::vector<lin::IccgBlock> blocks{B.iccg()};
      const auto r = lin::iccg_blocks(blocks, relative_settings({&B}, 1e-9), locks);
      EXPECT_TRUE(r.converged);
      EXPECT_LT(r.iterations, 60);
      EXPECT_NE(quiet.out.str().find("  ICCG:  R2 ="), std::string::npos);
    } else {
      std::vector<lin::BicgBlock> blocks{B.bicg()};
      lin::BicgSettings s;
      s.tol = 1e-10;
      s.total_cells = 720;
      const auto r = lin::bicgstab_blocks(blocks, s, locks);
      EXPECT_TRUE(r.converged);
      EXPECT_NE(quiet.out.str().find("   BCG:  R2 ="), std::string::npos);
    }
    EXPECT_LT(relative_error({&B}, {0}), 1e-7) << "method " << method;
  }
}

// Two blocks side by side in x, coupled only through zonal connections, solve the same
// problem as one block spanning both.
TEST(BlockKrylov, TwoBlocksJoinedByAZonalInterface) {
  const int n1 = 6, n2 = 5, nj = 7, nk = 6;
  const double h = 0.1;
  Block whole(n1 + n2, nj, nk, h);
  whole.laplacian(false, false, false);
  Grid3<double> u(n1 + n2, nj, nk), bw(n1 + n2, nj, nk);
  set_exact(whole, 0, u);
  lin::amult7<double>(whole.matrix(), u.view(), bw.view());
  for (int method = 0; method < 2; ++method) {
    Block b1(n1, nj, nk, h), b2(n2, nj, nk, h);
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
      std::vector<lin::IccgBlock> blocks{b1.iccg(), b2.iccg()};
      blocks[0].zonal = z1;
      blocks[1].zonal = z2;
      EXPECT_TRUE(lin::iccg_blocks(blocks, relative_settings({&b1, &b2}, 1e-10), locks).converged);
    } else {
      std::vector<lin::BicgBlock> blocks{b1.bicg(), b2.bicg()};
      blocks[0].zonal = z1;
      blocks[1].zonal = z2;
      lin::BicgSettings s;
      s.tol = 1e-11;
      s.total_cells = (n1 + n2) * nj * nk;
      EXPECT_TRUE(lin::bicgstab_blocks(blocks, s, locks).converged);
    }
    EXPECT_LT(relative_error({&b1, &b2}, {0, n1}), 1e-7) << "method " << method;
  }
}

// A block periodic in x: cell 1 and cell N are neighbours through block 1's wrap terms.
TEST(BlockKrylov, PeriodicBlock) {
  for (int method = 0; method < 2; ++method) {
    const int n = 8;
    Block B(n, 6, 5, 0.1);
    B.laplacian(false, false, true);
    Grid3<double> u(n, 6, 5);
    for (int k = 1; k <= 5; ++k)
      for (int j = 1; j <= 6; ++j)
        for (int i = 1; i <= n; ++i) u(i, j, k) = std::cos(2 * M_PI * (i - 0.5) / n) * (j + k);
    // b = A u with the wrap terms.
    lin::amult7<double>(B.matrix(), u.view(), B.b.view());
    for (int k = 1; k <= 5; ++k)
      for (int j = 1; j <= 6; ++j) {
        B.b(1, j, k) += -B.h * u(n, j, k);
        B.b(n, j, k) += -B.h * u(1, j, k);
      }
    lin::LineLocks locks(6, 5);
    Quiet quiet;
    if (method == 0) {
      std::vector<lin::IccgBlock> blocks{B.iccg()};
      auto s = relative_settings({&B}, 1e-11);
      s.cyclic.x = true;
      EXPECT_TRUE(lin::iccg_blocks(blocks, s, locks).converged);
    } else {
      std::vector<lin::BicgBlock> blocks{B.bicg()};
      lin::BicgSettings s;
      s.tol = 1e-11;
      s.total_cells = n * 30;
      s.cyclic.x = true;
      EXPECT_TRUE(lin::bicgstab_blocks(blocks, s, locks).converged);
    }
    double err = 0;
    for (int k = 1; k <= 5; ++k)
      for (int j = 1; j <= 6; ++j)
        for (int i = 1; i <= n; ++i) err = std::max(err, std::abs(B.x(i, j, k) - u(i, j, k)));
    EXPECT_LT(err, 1e-7) << "method " << method;
  }
}

// With an exact preconditioner of a diagonal system the first half step solves it exactly:
// s = 0 and t = 0. The solver must take that half step into x and stop, not loop with a stale x.
TEST(BlockKrylov, BicgstabTakesAnExactHalfStep) {
  Block B(6, 5, 4, 0.1);
  B.laplacian(false, false, false);
  for (auto* a : {&B.aw, &B.ae, &B.as, &B.an, &B.ab, &B.at}) a->fill(0.0);
  B.ap.fill(2.0);
  lin::ilu0_factor<double>(B.ap.view(), B.aw.view(), B.ae.view(), B.as.view(), B.an.view(), B.ab.view(), B.at.view(),
                           B.ld.view(), B.lw.view(), B.ls.view(), B.lb.view());
  Grid3<double> u(6, 5, 4);
  set_exact(B, 0, u);
  for (int k = 1; k <= 4; ++k)
    for (int j = 1; j <= 5; ++j)
      for (int i = 1; i <= 6; ++i) B.b(i, j, k) = 2.0 * u(i, j, k);
  std::vector<lin::BicgBlock> blocks{B.bicg()};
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
  EXPECT_EQ(relative_error({&B}, {0}), 0.0);
}

TEST(BlockKrylov, AlreadySolvedSystemReturnsAtOnce) {
  Block B(4, 4, 4, 0.1);
  B.laplacian(false, false, false);
  std::vector<lin::IccgBlock> blocks{B.iccg()};
  lin::LineLocks locks(4, 4);
  std::ostringstream out;
  solver::ConsoleRedirect redirect(out);
  const auto r = lin::iccg_blocks(blocks, relative_settings({&B}, 1e-6), locks);
  EXPECT_EQ(r.iterations, 0);
  EXPECT_EQ(out.str(), "");
}

TEST(BlockKrylov, IterationLimitGrowsWithTheModel) {
  EXPECT_EQ(lin::krylov_iteration_limit(1999999), 5000);
  EXPECT_EQ(lin::krylov_iteration_limit(2000000), 10000);
  EXPECT_EQ(lin::krylov_iteration_limit(3000000), 15000);
}
