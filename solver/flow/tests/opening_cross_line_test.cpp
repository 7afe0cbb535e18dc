// The cross-stream line sweep at an opening on the block's boundary (x velocity swept along y):
// the explicit stage gives the opening's nodes the shear and convection of their inner half
// cell, so the implicit stage must damp them as it damps the nodes inside. Left out of the
// sweep, their increments passed through untouched, and on the laminar fan box's fine rows at
// its opening's lower edge (55 cells per axis) the opening's velocities swung in a two-pass
// mode, odd rows against even ones, that kept the x-momentum residual at 5e-3 for good.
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
#include "testing/test_model.hpp"

namespace solver::flow {
namespace {

constexpr int kOpenRows = 6;  // cells along y; rows 2..5 of the x-high side are the opening, 1 and 6 wall
const std::vector<double> kOpenRowFaces = {0.0, 0.0004, 0.0007, 0.001, 0.0013, 0.0017, 0.0022};

bool opening_row(int j) { return j >= 2 && j <= 5; }

// The odd-even increment put on the boundary column's nodes before the sweep.
double swing(int j) { return j % 2 == 0 ? 0.1 : -0.1; }

struct Swept {
  std::vector<double> du, dd;  // the x-high boundary column's nodes, rows 0..kOpenRows + 1
};

// A two-cell column whose x-high side is an opening on rows 2..5; the diagonal and the line
// sweep of u along y with the viscosity `mu`.
Swept sweep_opening(double mu) {
  reset_task();
  const std::vector<double> x = {0.0, 0.001, 0.002}, z = {0.0, 0.001};
  testing::TestModel({{x, kOpenRowFaces, z}}).count(&GridBlock::N_VOLEL, 1, 1).build();
  GridBlock& g = grid();
  g.MaxN1 = std::max(g.MaxN1, kOpenRows + 2);
  threads().NThreads = 1;
  Allocate_MainWorkArrays();
  VolElem& block = VolElemList(1, 1);
  block.kind = kVolBlock;
  block.iBeg = 1, block.iEnd = 2, block.jBeg = 1, block.jEnd = kOpenRows, block.kBeg = block.kEnd = 1;
  auto cell = IntField(IntArray::idCell, 1);
  std::fill_n(cell.data(), cell.size(), kGhostCellWord);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= kOpenRows; ++j) cell(i, j, 1) = 0;
  auto faceY = IntField(IntArray::idFaceY, 1);
  for (int i = 1; i <= 2; ++i) faceY(i, 0, 1) = faceY(i, kOpenRows, 1) = Make_Code(kFaceWall, 1);
  auto faceX = IntField(IntArray::idFaceX, 1);
  for (int j = 1; j <= kOpenRows; ++j) {
    faceX(0, j, 1) = Make_Code(kFaceWall, 1);
    faceX(2, j, 1) = opening_row(j) ? Make_Code(kFaceOpen, 1) : Make_Code(kFaceWall, 2);
  }
  PoolView rho = Field(DoubleArray::rho), mu_f = Field(DoubleArray::mu), muG = Field(DoubleArray::mu_GAS),
           tau = Field(DoubleArray::tau), v = Field(DoubleArray::v), du = Field(DoubleArray::delta_u),
           dd = Field(DoubleArray::dd_u);
  std::fill_n(dd.data(), dd.size(), PoolReal{1});
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j <= kOpenRows + 1; ++j) {
      rho(i, j, 1) = static_cast<PoolReal>(1.15);
      mu_f(i, j, 1) = muG(i, j, 1) = static_cast<PoolReal>(mu);
      tau(i, j, 1) = static_cast<PoolReal>(2e-3);
    }
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j <= kOpenRows; ++j) v(i, j, 1) = static_cast<PoolReal>(0.02 * std::sin(1.1 * j + 0.5 * i));
  for (int j = 1; j <= kOpenRows; ++j) du(2, j, 1) = static_cast<PoolReal>(opening_row(j) ? swing(j) : 0.0);
  const BlockArrays A = Block_Arrays(1);
  CrossStream_DiagonalSweep(A, 0, 1);
  CrossStream_LineSweep(A, 0, 1);
  Swept s;
  for (int j = 0; j <= kOpenRows + 1; ++j) {
    s.du.push_back(static_cast<double>(du(2, j, 1)));
    s.dd.push_back(static_cast<double>(dd(2, j, 1)));
  }
  return s;
}

TEST(OpeningCrossLine, OpeningNodesAreDampedAcrossTheStream) {
  // Air at 39 deg C on rows of 0.3 to 0.5 mm, as at the fan box's opening, and a viscosity ten
  // times as large: the stiffer the rows, the more the sweep takes off.
  const Swept air = sweep_opening(1.9e-5), stiff = sweep_opening(1.9e-4);
  for (int j = 1; j <= kOpenRows; ++j) {
    SCOPED_TRACE(j);
    const std::size_t q = static_cast<std::size_t>(j);
    if (!opening_row(j)) {
      // A wall face's node keeps its zero increment.
      EXPECT_EQ(air.du[q], 0.0);
      continue;
    }
    // Damped, never reversed: the same sign, a smaller magnitude.
    EXPECT_GT(air.du[q] * swing(j), 0.0);
    EXPECT_LT(std::fabs(air.du[q]), 0.9 * std::fabs(swing(j)));
    EXPECT_GT(stiff.du[q] * swing(j), 0.0);
    EXPECT_LT(std::fabs(stiff.du[q]), std::fabs(air.du[q]));
    // The diagonal factor of the node stays the x sweep's (this sweep solves its own row).
    EXPECT_EQ(air.dd[q], 1.0);
  }
}

}  // namespace
}  // namespace solver::flow
