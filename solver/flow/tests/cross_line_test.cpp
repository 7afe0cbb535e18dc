// The cross-stream sweeps of the implicit stage (x velocity swept along y) on a graded column
// against the same column mirrored top to bottom: the rows are taken from the low end upward,
// and a row reuses what the row below it formed for the face between them, so a coupling taken
// from the wrong face, the wrong column or across a face that is not a plain interior face
// shows as a difference between the two orientations. The column has walls at both ends, cell
// values that vary in both columns, a plate face in the west column only and a plate between
// the two columns at one row, whose node the sweeps skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "codes/code_word.hpp"
#include "core/thread_count.hpp"
#include "elements/element_lists.hpp"
#include "flow/flow_arrays.hpp"
#include "flow/implicit_stage.hpp"
#include "state/task_params.hpp"
#include "state/work_arrays.hpp"
#include "testing/pool_tolerance.hpp"
#include "testing/test_model.hpp"

namespace solver::flow {
namespace {

constexpr int kRows = 6;  // cells along y
const std::vector<double> kRowFaces = {0.0, 0.02, 0.05, 0.09, 0.14, 0.2, 0.27};

struct CrossResult {
  std::vector<double> du, dd;  // rows 0..kRows + 1 of the x-velocity node between the two cells
};

// Builds the two-cell-wide column (mirrored top to bottom when `mirror`), runs the diagonal and
// the line sweep of u along y and returns the node's increments and diagonal factors in the
// column's own row order.
CrossResult sweep_column(bool mirror) {
  reset_task();
  std::vector<double> y(kRowFaces);
  if (mirror)
    for (std::size_t q = 0; q < y.size(); ++q) y[q] = kRowFaces.back() - kRowFaces[kRowFaces.size() - 1 - q];
  const std::vector<double> x = {0.0, 0.1, 0.22}, z = {0.0, 0.1};
  testing::TestModel({{x, y, z}}).count(&GridBlock::N_VOLEL, 1, 1).build();
  GridBlock& g = grid();
  g.MaxN1 = std::max(g.MaxN1, kRows + 2);
  threads().NThreads = 1;
  Allocate_MainWorkArrays();
  VolElem& block = VolElemList(1, 1);
  block.kind = kVolBlock;
  block.iBeg = 1, block.iEnd = 2, block.jBeg = 1, block.jEnd = kRows, block.kBeg = block.kEnd = 1;

  // Row j of the unmirrored column is row R(j) of the built one; face j (above cell j) is face F(j).
  auto R = [&](int j) { return mirror ? kRows + 1 - j : j; };
  auto F = [&](int j) { return mirror ? kRows - j : j; };
  auto cell = IntField(IntArray::idCell, 1);
  std::fill_n(cell.data(), cell.size(), kGhostCellWord);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= kRows; ++j) cell(i, j, 1) = 0;
  auto faceY = IntField(IntArray::idFaceY, 1);
  for (int i = 1; i <= 2; ++i) {
    faceY(i, F(0), 1) = Make_Code(kFaceWall, 1);
    faceY(i, F(kRows), 1) = Make_Code(kFaceWall, 1);
  }
  faceY(1, F(2), 1) = Make_Code(kFacePlate, 1);  // west column only
  // A plate between the two cells at one row: the sweeps skip that row's node.
  IntField(IntArray::idFaceX, 1)(1, R(4), 1) = Make_Code(kFacePlate, 1);

  PoolView rho = Field(DoubleArray::rho), mu = Field(DoubleArray::mu), muG = Field(DoubleArray::mu_GAS),
           tau = Field(DoubleArray::tau), v = Field(DoubleArray::v), du = Field(DoubleArray::delta_u),
           dd = Field(DoubleArray::dd_u);
  std::fill_n(dd.data(), dd.size(), PoolReal{1});
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j <= kRows + 1; ++j) {
      rho(i, R(j), 1) = static_cast<PoolReal>(1.1 + 0.05 * j + 0.02 * i);
      mu(i, R(j), 1) = static_cast<PoolReal>(0.02 + 0.004 * j * j + 0.003 * i);
      muG(i, R(j), 1) = static_cast<PoolReal>(0.018 + 0.001 * j);
      tau(i, R(j), 1) = static_cast<PoolReal>(0.05 + 0.01 * ((i + j) % 3));
    }
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j <= kRows; ++j) {
      const double up = 0.3 * std::sin(1.3 * j + 0.7 * i) + 0.05;  // both signs along the column
      v(i, F(j), 1) = static_cast<PoolReal>(mirror ? -up : up);
    }
  for (int j = 1; j <= kRows; ++j) du(1, R(j), 1) = static_cast<PoolReal>(0.01 * j * (j % 2 == 0 ? 1.0 : -0.6));

  const BlockArrays A = Block_Arrays(1);
  CrossStream_DiagonalSweep(A, 0, 1);
  CrossStream_LineSweep(A, 0, 1);
  CrossResult r;
  for (int j = 0; j <= kRows + 1; ++j) {
    r.du.push_back(static_cast<double>(du(1, R(j), 1)));
    r.dd.push_back(static_cast<double>(dd(1, R(j), 1)));
  }
  return r;
}

TEST(CrossStreamLine, MirroredColumnGivesTheMirroredIncrements) {
  const CrossResult up = sweep_column(false), down = sweep_column(true);
  double moved = 0.0;
  for (int j = 1; j <= kRows; ++j) {
    SCOPED_TRACE(j);
    const std::size_t q = static_cast<std::size_t>(j);
    // The sweeps did something: a diagonal factor above one and an increment changed (the
    // skipped node keeps a factor of one).
    if (j == 4) EXPECT_EQ(up.dd[q], 1.0);
    else EXPECT_GT(up.dd[q], 1.0);
    moved = std::max(moved, std::fabs(up.du[q] - static_cast<double>(static_cast<PoolReal>(0.01 * j * (j % 2 == 0 ? 1.0 : -0.6)))));
    EXPECT_NEAR(down.dd[q], up.dd[q], testing::pool_tolerance(up.dd[q], 1e-13 * up.dd[q], 4.0));
    EXPECT_NEAR(down.du[q], up.du[q], testing::pool_tolerance(std::fabs(up.du[q]), 1e-13, 8.0));
  }
  EXPECT_GT(moved, 1e-4);
}

}  // namespace
}  // namespace solver::flow
