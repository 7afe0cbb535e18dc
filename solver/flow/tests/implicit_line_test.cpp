// The streamwise line solve of the implicit stage against a dense solve of the same run: the
// face rows (convection and normal stress between open faces), the end rows of openings, vents,
// working and failed fans and walls, and with artificial compressibility the continuity rows of
// the run's cells, assembled here with the pressure increments as unknowns of their own and
// solved by Gaussian elimination, where the sweep eliminates them and solves a tridiagonal system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "codes/code_word.hpp"
#include "core/thread_count.hpp"
#include "elements/element_lists.hpp"
#include "elements/fans.hpp"
#include "elements/vents.hpp"
#include "flow/flow_arrays.hpp"
#include "flow/implicit_stage.hpp"
#include "properties/time_step.hpp"
#include "state/task_params.hpp"
#include "state/work_arrays.hpp"
#include "testing/pool_tolerance.hpp"
#include "testing/test_model.hpp"

namespace solver::flow {
namespace {

using Matrix = std::vector<std::vector<double>>;

// Gaussian elimination with partial pivoting.
std::vector<double> dense_solve(Matrix a, std::vector<double> b) {
  const std::size_t n = b.size();
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t p = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    std::swap(a[c], a[p]);
    std::swap(b[c], b[p]);
    for (std::size_t r = c + 1; r < n; ++r) {
      const double f = a[r][c] / a[c][c];
      for (std::size_t k = c; k < n; ++k) a[r][k] -= f * a[c][k];
      b[r] -= f * b[c];
    }
  }
  std::vector<double> x(n);
  for (std::size_t c = n; c-- > 0;) {
    double s = b[c];
    for (std::size_t k = c + 1; k < n; ++k) s -= a[c][k] * x[k];
    x[c] = s / a[c][c];
  }
  return x;
}

enum class End { kOpen, kVent, kFan, kFailedFan, kWall };

struct Case {
  const char* name;
  End west, east;
  double flow;  // sign and size of the face velocities (positive along +x)
  bool project;
};

constexpr int kN = 5;  // cells of the line; faces 0..5 are the unknowns
const std::vector<double> kFaces = {0.0, 0.1, 0.25, 0.35, 0.5, 0.6};
constexpr double kVentH = 0.004, kVentC = 30.0, kVentK = 2e-7, kBeta = 3.0;

std::int32_t end_code(End e) {
  switch (e) {
    case End::kOpen: return Make_Code(kFaceOpen, 1);
    case End::kVent: return Make_Code(kFaceVent, 1);
    case End::kFan:
    case End::kFailedFan: return Make_Code(kFaceFan, 1);
    case End::kWall: return Make_Code(kFaceWall, 1);
  }
  return 0;
}

TEST(ImplicitLine, StreamwiseRunMatchesADenseSolve) {
  const Case cases[] = {
      {"inflow opening, outflow vent", End::kOpen, End::kVent, 0.3, true},
      {"working fan, outflow opening", End::kFan, End::kOpen, 0.2, true},
      {"failed fan (inflow), wall", End::kFailedFan, End::kWall, 0.25, true},
      {"inflow vent, inflow opening", End::kVent, End::kOpen, -0.3, true},
      {"inflow opening, outflow vent, compressible", End::kOpen, End::kVent, 0.3, false},
      {"working fan, outflow opening, compressible", End::kFan, End::kOpen, 0.2, false},
      {"failed fan (inflow), wall, compressible", End::kFailedFan, End::kWall, 0.25, false},
      {"inflow vent, inflow opening, compressible", End::kVent, End::kOpen, -0.3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_task();
    TaskParams& t = task();
    t.Project = c.project;
    t.AdvOpenBC = true;  // an outflow opening couples its face with the next one inward
    const std::vector<double> yz = {0.0, 0.1};
    testing::TestModel({{kFaces, yz, yz}})
        .count(&GridBlock::N_VOLEL, 1, 1)
        .count(&GridBlock::N_FAN, 1, 1)
        .count(&GridBlock::N_VENT, 1, 1)
        .count(&GridBlock::N_OPEN, 1, 1)
        .build();
    GridBlock& g = grid();
    g.MaxN1 = std::max(g.MaxN1, kN + 1);
    threads().NThreads = 1;
    Allocate_MainWorkArrays();
    time_step_state().BetaAC = kBeta;
    VolElem& block = VolElemList(1, 1);
    block.kind = kVolBlock;
    block.iBeg = 1, block.iEnd = kN, block.jBeg = block.jEnd = block.kBeg = block.kEnd = 1;
    vents().h_VENT(1, 1) = kVentH;
    vents().cFlt_VENT(1, 1) = kVentC;
    vents().kFlt_VENT(1, 1) = kVentK;
    fans().failed_FAN(1, 1) = c.west == End::kFailedFan;

    auto cell = IntField(IntArray::idCell, 1);
    std::fill_n(cell.data(), cell.size(), kGhostCellWord);
    for (int i = 1; i <= kN; ++i) cell(i, 1, 1) = 0;
    auto faceX = IntField(IntArray::idFaceX, 1);
    faceX(0, 1, 1) = end_code(c.west);
    faceX(kN, 1, 1) = end_code(c.east);
    // Cell and face values that differ from place to place, so every coefficient counts.
    PoolView rho = Field(DoubleArray::rho), mu = Field(DoubleArray::mu), muG = Field(DoubleArray::mu_GAS),
             tau = Field(DoubleArray::tau), delta = Field(DoubleArray::delta), u = Field(DoubleArray::u),
             du = Field(DoubleArray::delta_u), dd = Field(DoubleArray::dd_u);
    for (int i = 0; i <= kN + 1; ++i) {
      rho(i, 1, 1) = static_cast<PoolReal>(1.1 + 0.05 * i);
      mu(i, 1, 1) = static_cast<PoolReal>(0.02 + 0.004 * i);
      muG(i, 1, 1) = static_cast<PoolReal>(1.8e-5);
      tau(i, 1, 1) = static_cast<PoolReal>(0.05 + 0.01 * (i % 3));
      delta(i, 1, 1) = static_cast<PoolReal>(0.4 - 0.07 * i);
    }
    for (int m = 0; m <= kN; ++m) {
      u(m, 1, 1) = static_cast<PoolReal>(c.flow * (1.0 + 0.1 * m));
      du(m, 1, 1) = static_cast<PoolReal>(0.01 * (m + 1) * (m % 2 == 0 ? 1.0 : -0.5));
      dd(m, 1, 1) = static_cast<PoolReal>(1.0 + 0.2 * m);
    }

    // The run's system, read from the same pool values: faces 0..N, then cells 1..N.
    auto v = [](const PoolView& f, int i) { return static_cast<double>(f(i, 1, 1)); };
    const int nx = kN + 1, n = c.project ? nx : nx + kN;
    auto dp = [&](int i) { return nx + i - 1; };  // column of cell i's pressure increment
    Matrix M(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n), 0.0));
    std::vector<double> r(static_cast<std::size_t>(n), 0.0);
    auto at = [&](int row, int col) -> double& { return M[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; };
    auto pressure = [&](int row, int i, double coef) {
      if (!c.project) at(row, dp(i)) += coef;
    };
    auto width = [&](int i) { return kFaces[static_cast<std::size_t>(i)] - kFaces[static_cast<std::size_t>(i - 1)]; };
    auto centre_gap = [&](int m) { return 0.5 * (width(m) + width(m + 1)); };
    for (int m = 1; m < kN; ++m) {
      const double tf = 0.5 * (v(tau, m) + v(tau, m + 1)), A = tf / centre_gap(m);
      const double rf = (width(m) * v(rho, m) + width(m + 1) * v(rho, m + 1)) / (width(m) + width(m + 1));
      at(m, m - 1) = -A * (2.0 * v(mu, m) / width(m) / rf + std::max(v(u, m), 0.0));
      at(m, m + 1) = -A * (2.0 * v(mu, m + 1) / width(m + 1) / rf + std::max(-v(u, m), 0.0));
      at(m, m) = v(dd, m);
      r[static_cast<std::size_t>(m)] = v(du, m);
      pressure(m, m, -A / rf);
      pressure(m, m + 1, A / rf);
    }
    for (const int s : {-1, 1}) {
      const int K = s < 0 ? 0 : kN, I = s < 0 ? 1 : kN, O = s < 0 ? 0 : kN + 1, next = K - s;
      const End kind = s < 0 ? c.west : c.east;
      const double tf = 0.5 * (v(tau, O) + v(tau, I)), e = s * v(u, K);
      const double gap = 1.0 / (*Block_Arrays(1).rhc[0])[K];  // the end face's centre distance
      if (kind == End::kOpen || kind == End::kFailedFan) {
        const double phi = tf / gap;
        at(K, K) = e < 0.0 ? 1.0 - e * phi : 1.0 + 2.0 * phi * e;
        if (e >= 0.0) at(K, next) = -phi * e;
        pressure(K, I, -2.0 * s * phi / v(rho, I));
        r[static_cast<std::size_t>(K)] = v(du, K);
      } else if (kind == End::kVent) {
        const double Q = v(rho, I) * kVentH;
        const double R = 0.5 * kVentC * std::fabs(e) + v(muG, I) / (kVentK * v(rho, I));
        const double W = (e >= 0.0 ? R : R - e / Q) * tf;
        at(K, K) = 1.0 + 2.0 * kVentH / gap * W;
        pressure(K, I, -s * tf / Q);
        r[static_cast<std::size_t>(K)] = v(du, K);
      } else {
        at(K, K) = 1.0;  // a working fan or a wall keeps its face: no increment
      }
    }
    if (!c.project)
      for (int i = 1; i <= kN; ++i) {
        const double kappa = kBeta * v(tau, i) / width(i);
        at(dp(i), dp(i)) = 1.0;
        at(dp(i), i) = kappa;
        at(dp(i), i - 1) = -kappa;
        r[static_cast<std::size_t>(dp(i))] = v(delta, i);
      }
    const std::vector<double> x = dense_solve(M, r);
    std::vector<double> dd_before(static_cast<std::size_t>(nx));
    for (int m = 0; m <= kN; ++m) dd_before[static_cast<std::size_t>(m)] = v(dd, m);
    const double outside[2] = {v(delta, 0), v(delta, kN + 1)};

    Streamwise_LineSweep(Block_Arrays(1), 0);

    double size = 0.0;
    for (double value : x) size = std::max(size, std::fabs(value));
    const double tol = testing::solve_tolerance(size * 2.0, 1e-12 * size);
    for (int m = 0; m <= kN; ++m)
      EXPECT_NEAR(v(du, m), x[static_cast<std::size_t>(m)] * dd_before[static_cast<std::size_t>(m)], tol) << "face " << m;
    if (c.west == End::kFan || c.west == End::kWall) {
      EXPECT_EQ(v(du, 0), 0.0);
    }
    if (c.east == End::kWall) {
      EXPECT_EQ(v(du, kN), 0.0);
    }
    for (int i = 1; i <= kN; ++i) {
      const double expected = c.project ? static_cast<double>(static_cast<PoolReal>(0.4 - 0.07 * i))
                                        : x[static_cast<std::size_t>(dp(i))];
      EXPECT_NEAR(v(delta, i), expected, tol) << "cell " << i;
    }
    // The cells beyond the run keep their pressure increments.
    EXPECT_EQ(v(delta, 0), outside[0]);
    EXPECT_EQ(v(delta, kN + 1), outside[1]);
  }
}

}  // namespace
}  // namespace solver::flow
