// The residual measure: the first largest magnitude in storage order (ghost layer included),
// normalised by a V / L with L the diagonal of block 1 (3 x 4 x 12: 13, or 3 x 12 in a 2-D
// model: sqrt(153)).
#include <gtest/gtest.h>
#include <omp.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "properties/residual_measure.hpp"
#include "state/control_table.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/pool_tolerance.hpp"
#include "testing/test_model.hpp"

using namespace solver;

namespace {

void make_block() {
  solver::testing::TestModel({{{0.0, 1.0, 2.0, 3.0}, {0.0, 2.0, 4.0}, {0.0, 6.0, 12.0}}}).build();
  reset_task();
  task().V_scale = 2.0;
  task().ThreeDim = true;
  AllocateControl();
}

PoolView field() { return Field(DoubleArray::delta_u, 1); }

}  // namespace

TEST(ResidualMeasure, MaximumNormOfMomentum) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    double value;  // stored measure
    std::array<int, 3> cell;
  };
  const Case cases[] = {
      {"zero field", [] {}, 0.0, {0, 0, 0}},
      // -5.2 is rounded when stored in the pool; the measure is exact from the value it holds.
      {"negative maximum", [] { field()(2, 1, 1) = -5.2; }, solver::testing::as_stored(5.2) * 13.0 / 4.0, {2, 1, 1}},
      {"in the ghost layer", [] { field()(1, 1, 1) = 1.0, field()(4, 3, 3) = 2.0; }, 2.0 * 13.0 / 4.0, {4, 3, 3}},
      {"tie: first in storage order", [] { field()(3, 1, 2) = 1.5, field()(1, 2, 2) = -1.5; }, 1.5 * 13.0 / 4.0,
       {3, 1, 2}},
      {"tie within a row: the first cell", [] { field()(1, 2, 2) = -1.5, field()(3, 2, 2) = 1.5; }, 1.5 * 13.0 / 4.0,
       {1, 2, 2}},
      {"a row's later, larger value over its first", [] { field()(1, 1, 1) = 1.0, field()(3, 1, 1) = 2.0; },
       2.0 * 13.0 / 4.0, {3, 1, 1}},
      {"an earlier row's peak kept over a smaller one", [] { field()(2, 0, 1) = 3.0, field()(1, 3, 3) = 2.5; },
       3.0 * 13.0 / 4.0, {2, 0, 1}},
      {"2-D model", [] { task().ThreeDim = false, field()(1, 1, 1) = 4.0; }, 4.0 * std::sqrt(153.0) / 4.0, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make_block();
    c.setup();
    Calc_MaxRHS(field(), 2, 2);
    const ControlTable& t = control();
    EXPECT_NEAR(t.MaxRHS(2, 2, 1), c.value, 1e-14 * (1.0 + c.value));
    EXPECT_EQ(t.MaxRHS_I(2, 2, 1), c.cell[0]);
    EXPECT_EQ(t.MaxRHS_J(2, 2, 1), c.cell[1]);
    EXPECT_EQ(t.MaxRHS_K(2, 2, 1), c.cell[2]);
    EXPECT_EQ(t.MaxRHS(2, 1, 1), 0.0);  // the other stage untouched
    EXPECT_EQ(t.MaxRHS(3, 2, 1), 0.0);  // and the other equations
  }
}

// A NaN anywhere in the field is a diverged solution: it measures NaN, never the largest finite
// value (the termination test then stops the run as diverged).
TEST(ResidualMeasure, NaNFieldMeasuresNaN) {
  make_block();
  field()(0, 0, 0) = std::numeric_limits<double>::quiet_NaN();
  field()(2, 2, 2) = 0.5;
  Calc_MaxRHS(field(), 2, 1);
  EXPECT_TRUE(std::isnan(control().MaxRHS(2, 1, 1)));
  EXPECT_TRUE(std::isnan(control().MaxRHS_Model[2]));
  // A whole row of NaNs, and a field of nothing else.
  for (double nan_share : {0.5, 1.0}) {
    make_block();
    const auto f = field();
    for (int k = 0; k <= 3; ++k)
      for (int j = 0; j <= 3; ++j)
        for (int i = 0; i <= 4; ++i)
          if (nan_share == 1.0 || j == 1) f(i, j, k) = std::numeric_limits<double>::quiet_NaN();
    Calc_MaxRHS(field(), 2, 1);
    EXPECT_TRUE(std::isnan(control().MaxRHS(2, 1, 1))) << nan_share;
  }
}

// Continuity is divided by the density and normalised by V / L under projection, by V^3 / L
// under artificial compressibility; the turbulence scalar by kMax V / L.
TEST(ResidualMeasure, ScaleOfEachEquation) {
  struct Case {
    const char* name;
    int equation;
    bool project;
    double expected;  // for a largest magnitude of 3
  };
  const double L = 13.0, V = 2.0, rho = 1.5, kmax = 0.25;
  const Case cases[] = {
      {"continuity, projection", 1, true, 3.0 / rho / (V / L)},
      {"continuity, artificial compressibility", 1, false, 3.0 / rho / (V * V * V / L)},
      {"momentum", 3, true, 3.0 / (V * V / L)},
      {"turbulence", 6, true, 3.0 / (kmax * V / L)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make_block();
    task().Project = c.project;
    task().Rho_ref = rho;
    Residual_TurbulenceScale() = kmax;
    field()(1, 2, 1) = -3.0;
    Calc_MaxRHS(field(), c.equation, 1);
    EXPECT_NEAR(control().MaxRHS(c.equation, 1, 1), c.expected, 1e-12 * c.expected);
  }
}

// The region mean (CheckMethod 1) of a block without REGIONs is the volume-weighted mean
// magnitude over the faces of the component (x faces 0..Ni for u, weights dxc dy dz), and the
// peak still records the cell of the largest value.
TEST(ResidualMeasure, RegionMeanWeightsTheFacesOfTheComponent) {
  make_block();
  task().CheckMethod = 1;
  // x faces 0..3 of a 3 x 2 x 2 block of unit widths (the ghost cells as wide), dy = 2, dz = 6:
  // every face weighs 1 * 2 * 6 = 12; the ghost layers in y and z are left out.
  field()(0, 1, 1) = 4.0;
  field()(1, 2, 2) = -2.0;
  field()(1, 0, 1) = 100.0;  // a ghost row: outside the mean, but the largest magnitude
  Calc_MaxRHS(field(), 2, 1);
  double total_weight = 0.0;
  const BlockMetrics& m = grid().metrics[1];
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j)
      for (int i = 0; i <= 3; ++i) total_weight += m.dxc[i] * m.dy[j] * m.dz[k];
  EXPECT_NEAR(total_weight, 16 * 12.0, 1e-12);
  const double mean = (4.0 * 12.0 + 2.0 * 12.0) / total_weight;
  EXPECT_NEAR(control().MaxRHS(2, 1, 1), mean / (4.0 / 13.0), 1e-12);
  EXPECT_EQ(control().MaxRHS_I(2, 1, 1), 0);  // the mean records no cell
  EXPECT_NEAR(control().MaxRHS_Model[2], 100.0 / (4.0 / 13.0), 1e-9);
  EXPECT_EQ(control().MaxRHS_CellI[2], 1);
  EXPECT_EQ(control().MaxRHS_CellJ[2], 0);
}

// Each equation's mean weighs its own nodes by their control volumes: the cell's widths for
// continuity, the centre distance along the component's axis for a velocity component (its
// faces from 0), on a graded block where the two differ.
TEST(ResidualMeasure, RegionMeanOfEachEquationWeighsItsOwnNodes) {
  const int equations[] = {1, 2, 3, 4};
  for (const int e : equations) {
    SCOPED_TRACE(e);
    solver::testing::TestModel({{{0.0, 1.0, 3.0, 7.0}, {0.0, 2.0, 5.0}, {0.0, 6.0, 8.0}}}).build();
    reset_task();
    task().V_scale = 1.0;
    task().ThreeDim = true;
    task().CheckMethod = 1;
    task().Project = true;
    task().Rho_ref = 1.2;
    AllocateControl();
    const auto f = field();
    for (int k = 0; k <= 3; ++k)
      for (int j = 0; j <= 3; ++j)
        for (int i = 0; i <= 4; ++i) f(i, j, k) = static_cast<PoolReal>(i + 10 * j + 100 * k);
    Calc_MaxRHS(field(), e, 1);
    const BlockMetrics& m = grid().metrics[1];
    double sum = 0.0, weight = 0.0;
    for (int k = e == 4 ? 0 : 1; k <= 2; ++k)
      for (int j = e == 3 ? 0 : 1; j <= 2; ++j)
        for (int i = e == 2 ? 0 : 1; i <= 3; ++i) {
          const double w = (e == 2 ? m.dxc[i] : m.dx[i]) * (e == 3 ? m.dyc[j] : m.dy[j]) * (e == 4 ? m.dzc[k] : m.dz[k]);
          sum += w * (i + 10 * j + 100 * k);
          weight += w;
        }
    const double length = std::sqrt(7.0 * 7.0 + 5.0 * 5.0 + 8.0 * 8.0);
    const double density = e == 1 ? task().Rho_ref : 1.0;
    EXPECT_NEAR(control().MaxRHS(e, 1, 1), sum / weight / density * length, 1e-9 * sum / weight * length);
  }
}

// A field of several chunks (the peak is searched chunk by chunk, a chunk's largest first): the
// first cell of the largest magnitude in storage order wherever the chunks' edges fall, a NaN
// in a chunk of its own still measured NaN.
TEST(ResidualMeasure, PeakOfAFieldOfSeveralChunks) {
  struct Case {
    const char* name;
    std::function<void(const PoolView&)> setup;
    bool nan;
    std::array<int, 3> cell;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"signed zeros only", [](const PoolView& f) { f(7, 3, 2) = -0.0; }, false, {0, 0, 0}},
      {"a later chunk's larger value",
       [](const PoolView& f) { f(1, 1, 1) = 2.0, f(5, 9, 6) = -3.0; },
       false,
       {5, 9, 6}},
      {"a tie across chunks: the first",
       [](const PoolView& f) { f(3, 2, 1) = -4.0, f(9, 8, 5) = 4.0; },
       false,
       {3, 2, 1}},
      {"a tie within the peak's chunk after a smaller value",
       [](const PoolView& f) { f(2, 4, 3) = 1.0, f(4, 4, 3) = -6.0, f(8, 4, 3) = 6.0; },
       false,
       {4, 4, 3}},
      {"a chunk of NaNs alone",
       [nan](const PoolView& f) {
         // Planes 1 to 4 (entries 144 to 719) hold the second chunk whole.
         for (int k = 1; k <= 4; ++k)
           for (int j = 0; j <= 11; ++j)
             for (int i = 0; i <= 11; ++i) f(i, j, k) = static_cast<PoolReal>(nan);
         f(6, 6, 5) = 1.0;
       },
       true,
       {6, 6, 5}},
      {"NaNs in every other entry around the peak, in its chunk and the next",
       [nan](const PoolView& f) {
         // A NaN taken into the chunk's largest would hide the peak's cell.
         for (int k = 0; k <= 2; ++k)
           for (int j = 0; j <= 11; ++j)
             for (int i = 0; i <= 11; i += 2) f(i, j, k) = static_cast<PoolReal>(nan);
         f(5, 1, 0) = -7.0, f(7, 3, 0) = 2.0, f(3, 1, 2) = 5.0;
       },
       true,
       {5, 1, 0}},
      {"an infinity over the numbers",
       [](const PoolView& f) { f(2, 2, 2) = 1e30f, f(10, 1, 4) = -std::numeric_limits<PoolReal>::infinity(); },
       false,
       {10, 1, 4}},
  };
  std::vector<double> lines(11);
  for (std::size_t n = 0; n < lines.size(); ++n) lines[n] = 0.1 * static_cast<double>(n);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    solver::testing::TestModel({{lines, lines, {0.0, 0.1, 0.2, 0.3, 0.4, 0.5}}}).build();  // 12 x 12 x 7 entries
    reset_task();
    task().V_scale = 1.0;
    task().ThreeDim = true;
    AllocateControl();
    c.setup(field());
    Calc_MaxRHS(field(), 2, 2);
    const ControlTable& t = control();
    EXPECT_EQ(std::isnan(t.MaxRHS(2, 2, 1)), c.nan);
    EXPECT_EQ(t.MaxRHS_I(2, 2, 1), c.cell[0]);
    EXPECT_EQ(t.MaxRHS_J(2, 2, 1), c.cell[1]);
    EXPECT_EQ(t.MaxRHS_K(2, 2, 1), c.cell[2]);
  }
}

namespace residual_measure_test {

// A block that takes teams (30 x 30 x 20 cells): its chunks are scanned in shares on a team.
void make_team_block() {
  solver::testing::TestModel().box({30, 30, 20}).build();
  reset_task();
  task().V_scale = 2.0;
  task().ThreeDim = true;
  AllocateControl();
}

}  // namespace residual_measure_test

// On four threads each share of the field finds its own peak; the shares' peaks taken in order
// give the one scan's cell: the first of equal magnitudes across shares, a later larger one, a
// NaN in the last share alone.
TEST(ResidualMeasure, TheTeamsSharesFindTheOneScansCell) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::array<int, 3> cell;
    bool nan;
  };
  const Case cases[] = {
      {"a tie across shares: the first", [] { field()(3, 4, 2) = -1.5, field()(7, 8, 19) = 1.5; }, {3, 4, 2}, false},
      {"a later share's larger value", [] { field()(3, 4, 2) = 1.0, field()(7, 8, 19) = -2.0; }, {7, 8, 19}, false},
      {"the last ghost plane", [] { field()(3, 4, 2) = 1.0, field()(31, 31, 21) = 2.0; }, {31, 31, 21}, false},
      {"a NaN in the last share", [] { field()(3, 4, 2) = 1.0, field()(5, 5, 20) = std::nan(""); }, {3, 4, 2}, true},
  };
  const int saved = omp_get_max_threads();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int threads : {1, 4}) {
      omp_set_num_threads(threads);
      residual_measure_test::make_team_block();
      c.setup();
      Calc_MaxRHS(field(), 2, 2);
      const ControlTable& t = control();
      EXPECT_EQ(std::isnan(t.MaxRHS(2, 2, 1)), c.nan) << threads;
      EXPECT_EQ(t.MaxRHS_I(2, 2, 1), c.cell[0]) << threads;
      EXPECT_EQ(t.MaxRHS_J(2, 2, 1), c.cell[1]) << threads;
      EXPECT_EQ(t.MaxRHS_K(2, 2, 1), c.cell[2]) << threads;
    }
  }
  omp_set_num_threads(saved);
}
