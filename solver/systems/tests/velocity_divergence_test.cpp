// The velocity divergence of a block's cells: a linear field's divergence on whole cells of a
// graded grid, and the open fractions of a tri-cell's faces in its neighbours' sums.
#include <gtest/gtest.h>

#include <cmath>

#include "codes/code_word.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "systems/flow_faces.hpp"
#include "systems/tests/flow_fixture.hpp"
#include "systems/tri_face_tables.hpp"
#include "systems/velocity_divergence.hpp"

using namespace solver;
namespace fx = solver::testing;

namespace velocity_divergence_test {

// Graded faces along each axis, so that no two widths are alike.
std::vector<double> graded(int cells, double first, double growth) {
  std::vector<double> f{0.0};
  double h = first;
  for (int n = 0; n < cells; ++n, h *= growth) f.push_back(f.back() + h);
  return f;
}

// u = 2 x, v = -3 y, w = 0.5 z on the faces of a 5 x 4 x 3 block: a divergence of -0.5.
void linear_field() {
  fx::make_flow_blocks({fx::AxisFaces{graded(5, 0.1, 1.3), graded(4, 0.2, 0.8), graded(3, 0.05, 1.5)}});
  const BlockMetrics& m = grid().metrics[1];
  PoolView u = Field(DoubleArray::u), v = Field(DoubleArray::v), w = Field(DoubleArray::w);
  for (int k = 0; k <= 4; ++k)
    for (int j = 0; j <= 5; ++j)
      for (int i = 0; i <= 6; ++i) {
        if (i <= 5) u(i, j, k) = static_cast<PoolReal>(2.0 * m.x[i]);
        if (j <= 4) v(i, j, k) = static_cast<PoolReal>(-3.0 * m.y[j]);
        if (k <= 3) w(i, j, k) = static_cast<PoolReal>(0.5 * m.z[k]);
      }
}

double divergence_of(int i, int j, int k, const BlockMetrics& m, double open_x_high = 1.0) {
  const ConstPoolView u = Field(DoubleArray::u), v = Field(DoubleArray::v), w = Field(DoubleArray::w);
  return (open_x_high * u(i, j, k) - u(i - 1, j, k)) * m.rdx[i] + (v(i, j, k) - v(i, j - 1, k)) * m.rdy[j] +
         (w(i, j, k) - w(i, j, k - 1)) * m.rdz[k];
}

}  // namespace velocity_divergence_test

namespace vd = velocity_divergence_test;

TEST(VelocityDivergence, LinearFieldOnWholeCellsAndBesideATriCell) {
  vd::linear_field();
  const BlockMetrics& m = grid().metrics[1];
  auto tri = IntField(IntArray::idTri);
  auto cell = IntField(IntArray::idCell);
  // A tri-cell at (4, 2, 2) (code 1: half open across x, closed on its low y side) and a solid cell.
  constexpr std::int32_t kCut = 1;
  ASSERT_EQ(TriFaceOpen[0][kCut], 0.5);
  tri(4, 2, 2) = kCut;
  cell(2, 3, 1) = Make_Code(kCellSolid, 1);
  PoolView div = Field(DoubleArray::delta);
  CALC_DIVV(Flow_Faces(1), div);
  // Whole cells among whole neighbours: the field's divergence, to the velocities' rounding.
  for (const auto& [i, j, k] : {std::array{1, 1, 1}, std::array{5, 4, 3}, std::array{2, 2, 2}, std::array{3, 3, 3}})
    EXPECT_NEAR(div(i, j, k), -0.5, 2e-5) << i << ", " << j << ", " << k;
  EXPECT_EQ(div(2, 3, 1), 0.0f) << "a solid cell carries no divergence";
  // The tri-cell's low x neighbour sees half its high face open: the outflow there halved.
  const double beside = vd::divergence_of(3, 2, 2, m, TriFaceOpen[0][kCut]);
  EXPECT_NEAR(div(3, 2, 2), beside, 1e-6 * std::fabs(beside));
  EXPECT_GT(std::fabs(div(3, 2, 2) + 0.5), 0.1) << "not the whole cells' value";
  // Its neighbours across its other part-open faces (x high, y low) take those fractions too.
  for (const auto& [i, j, k] : {std::array{5, 2, 2}, std::array{4, 1, 2}})
    EXPECT_GT(std::fabs(div(i, j, k) - vd::divergence_of(i, j, k, m)), 1e-3) << i << ", " << j << ", " << k;
}

namespace velocity_divergence_test {

// The divergence of a 300 x 4 x 3 block (rows longer than the row loop's stretch of 256 cells)
// with velocities that vary from face to face, tri-cells at a row's start, at the stretch's edge
// and at its end, a solid, a porous and a covered cell; every value first set to 7 so that a
// cell left out shows. With the rows' loop or one by one (Set_DivergenceRows).
std::vector<PoolReal> divergence(bool rows) {
  fx::make_flow_blocks({fx::AxisFaces{graded(300, 1e-3, 1.004), graded(4, 0.2, 0.8), graded(3, 0.05, 1.5)}});
  auto tri = IntField(IntArray::idTri);
  auto cell = IntField(IntArray::idCell);
  for (const auto& [i, j, k] : {std::array{1, 2, 2}, std::array{256, 1, 1}, std::array{257, 4, 3},
                                std::array{300, 3, 2}, std::array{120, 2, 3}})
    tri(i, j, k) = 1;
  cell(40, 2, 2) = Make_Code(kCellSolid, 1);
  cell(41, 3, 1) = Make_Code(kCellPorous, 1);
  cell(255, 2, 2) = Make_Code(kCellCovered, 1);
  PoolView u = Field(DoubleArray::u), v = Field(DoubleArray::v), w = Field(DoubleArray::w);
  for (std::int64_t n = 0; n < u.size(); ++n) {
    u.data()[n] = static_cast<PoolReal>(std::sin(0.37 * n));
    v.data()[n] = static_cast<PoolReal>(std::cos(0.23 * n));
    w.data()[n] = static_cast<PoolReal>(std::sin(0.11 * n + 1.0));
  }
  PoolView div = Field(DoubleArray::delta);
  std::fill_n(div.data(), div.size(), PoolReal{7});
  Set_DivergenceRows(rows);
  CALC_DIVV(Flow_Faces(1), div);
  Set_DivergenceRows(true);
  return std::vector<PoolReal>(div.data(), div.data() + div.size());
}

}  // namespace velocity_divergence_test

TEST(VelocityDivergence, RowsGiveTheOneByOneValuesToTheBit) {
  const std::vector<PoolReal> rows = vd::divergence(true), one = vd::divergence(false);
  ASSERT_EQ(rows.size(), one.size());
  int set = 0;
  for (std::size_t n = 0; n < rows.size(); ++n) {
    EXPECT_EQ(rows[n], one[n]) << n;
    set += rows[n] != 7.0f && rows[n] != 0.0f ? 1 : 0;
  }
  EXPECT_GT(set, 3500);  // nearly all of the block's 3,600 cells
  const ConstPoolView div = Field(DoubleArray::delta);
  EXPECT_EQ(div(40, 2, 2), 0.0f) << "a solid cell carries no divergence";
  EXPECT_EQ(div(255, 2, 2), 0.0f) << "nor a covered one";
}
