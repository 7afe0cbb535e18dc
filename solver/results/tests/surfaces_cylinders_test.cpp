// Surface vertex values and cylinder local grids from fields set directly.
#include <gtest/gtest.h>

#include <cmath>

#include "results/frame_parts.hpp"
#include "results/node_common.hpp"
#include "results/tests/result_model.hpp"
#include "testing/test_model.hpp"

namespace solver {
namespace {

// A vertex next to a solid of its own component takes that solid cell's temperature; the
// pressure is the mean over the fluid cells of its window; velocities are 0; a vertex beyond
// the block face takes the boundary cells.
TEST(SurfaceValues, VertexTakesItsOwnSolidAndTheFluidPressure) {
  testing::start_run();
  testing::plot_flags({1, 3, 5});
  testing::TestModel().box({4, 4, 4}).count(&GridBlock::N_VOLEL, 1, 2).count(&GridBlock::N_SOLID, 1, 1).build();
  testing::block_entries();
  testing::add_volume(1, 2, kVolSolid, 1, {2, 2, 2, 2, 2, 2}, "body", "7");
  solids().linkId(1, 1) = 7;
  testing::walls(testing::kTref);
  testing::temperature(testing::kTref);
  testing::fill(Field(DoubleArray::delta), [](int i, int j, int k) { return i == 2 && j == 2 && k == 2 ? 10.0 : 0.0; });
  testing::fill(Field(DoubleArray::p), [](int i, int j, int k) { return i == 2 && j == 2 && k == 2 ? 99.0 : 5.0; });
  grid().NSurfaces = 1;
  AllocateSurfaces();
  SurfaceRecord& r = surfaces()(1);
  r.block_SURFACE = 1;
  r.linkId = 7;
  r.iMin = r.jMin = r.kMin = r.iMax = r.jMax = r.kMax = 2;
  r.Triangles_SURFACE = {{0, 0, 1, 0.3, 0.3, 0.3, 0.45, 0.3, 0.3, -0.5, 2.0, 0.3}};
  Init_ObjFncNames();
  Calc_VolumeFields();  // the solids' mean temperatures
  Calc_SurfaceValues();
  EXPECT_EQ(Surface_Values(1, 1), (std::vector<double>{5.0, 5.0, 5.0}));
  EXPECT_EQ(Surface_Values(1, 3), (std::vector<double>{0.0, 0.0, 0.0}));
  const auto& T = Surface_Values(1, 5);
  ASSERT_EQ(T.size(), 3u);
  EXPECT_EQ(T[0], 310.0);  // the own solid cell in the window
  EXPECT_EQ(T[1], 310.0);
  EXPECT_EQ(T[2], 300.0);  // beyond the block: no own cell nearby, the solid's mean
}

// The local grid of a cylinder takes the nearest qualifying node values: uniform fields stay
// uniform, points inside the cross-section get zero velocity, and the block nodes of the box
// get the uniform values back.
TEST(CylinderSurfaces, UniformFieldsStayUniformAndInsideIsStill) {
  testing::start_run();
  testing::TestModel()
      .box({12, 12, 14})
      .count(&GridBlock::N_VOLEL, 1, 1)
      .count(&GridBlock::N_TRIEL, 1, 1)
      .count(&GridBlock::N_TRICELL, 1, 1)
      .build();
  testing::block_entries();
  TriElem& e = TriElemList(1, 1);
  e.iBeg = 8, e.iEnd = 10, e.jBeg = 8, e.jEnd = 10, e.kBeg = 10, e.kEnd = 12;
  e.kind = kVolTricell;
  e.elem = 1;
  tricells().type_TRICELL(1, 1) = 5;
  CylinderStore& cs = cylinders();
  cs.NCylinders = 1;
  CylinderGrid g;
  g.axis = 3, g.elem = 1, g.nx = 4, g.ny = 4, g.nz = 4;
  g.xs = {7.0 / 12, 8.0 / 12, 9.0 / 12, 10.0 / 12};
  g.ys = g.xs;
  g.zs = {9.0 / 14, 10.0 / 14, 11.0 / 14, 12.0 / 14};
  g.semiU = g.semiV = 1.5 / 12, g.xc = g.yc = 8.5 / 12, g.zc = 10.5 / 14;
  cs.CylinderGrids = {g};
  grid().CurBlock = 1;
  Select_Block(1);
  testing::fill(Node_Array(DoubleArray::th), [](int, int, int) { return 333.0; });
  testing::fill(Node_Array(DoubleArray::u), [](int, int, int) { return 2.0; });
  Interp_CylinderGrid();
  const CylinderGrid& c = cs.CylinderGrids[0];
  for (double T : c.fields[4]) EXPECT_EQ(T, 333.0);
  // Point (I, J) = (2, 2) at the centre is inside; the corner (1, 1) is outside the ellipse.
  auto at = [&](int I, int J, int K) { return static_cast<std::size_t>(I - 1 + 4 * ((J - 1) + 4 * (K - 1))); };
  EXPECT_EQ(c.fields[1][at(2, 2, 1)], 0.0);
  EXPECT_EQ(c.fields[1][at(1, 1, 1)], 2.0);
  EXPECT_EQ(Node_Array(DoubleArray::th)(8, 8, 10), 333.0);
  EXPECT_FALSE(std::isnan(Node_Array(DoubleArray::u)(8, 8, 10)));
}

}  // namespace
}  // namespace solver
