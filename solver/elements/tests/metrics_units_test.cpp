#include <omp.h>

#include <cmath>

#include "testing/store_fixture.hpp"

namespace solver::testing {
namespace {

class Metrics : public StoreTest {};

TEST_F(Metrics, NonUniformWidthsGiveGhostsCentresSpacingsAndInverses) {
  make_blocks({{{0, 1, 3, 6}, uniform_faces(1, 1), uniform_faces(1, 1)}});  // widths 1, 2, 3
  const BlockMetrics& m = grid().metrics[1];
  EXPECT_EQ(m.x[-1], -1.0);  // x(0) - 1
  EXPECT_EQ(m.x[4], 9.0);    // x(3) + 3
  const double centres[] = {-0.5, 0.5, 2.0, 4.5, 7.5};
  const double widths[] = {1, 1, 2, 3, 3};
  for (int i = 0; i <= 4; ++i) {
    EXPECT_DOUBLE_EQ(m.xc[i], centres[i]) << i;
    EXPECT_DOUBLE_EQ(m.dx[i], widths[i]) << i;
    EXPECT_DOUBLE_EQ(m.rdx[i], 1.0 / widths[i]) << i;
  }
  for (int i = 0; i <= 3; ++i) {
    EXPECT_DOUBLE_EQ(m.dxc[i], centres[i + 1] - centres[i]) << i;
    EXPECT_DOUBLE_EQ(m.rdxc[i], 1.0 / (centres[i + 1] - centres[i])) << i;
  }
  EXPECT_DOUBLE_EQ(m.dxc[1], 1.5);
  // The widths of the inner cells add up to the block's extent.
  EXPECT_DOUBLE_EQ(m.dx[1] + m.dx[2] + m.dx[3], m.x[3] - m.x[0]);
}

TEST_F(Metrics, UniformBlockStatisticsAndGhostCentres) {
  make_blocks({{uniform_faces(10, 0.01), uniform_faces(10, 0.01), uniform_faces(10, 0.01)}});
  Calc_CellStats();
  const CellStats& s = cell_stats();
  EXPECT_NEAR(s.dXmin, 0.01, 1e-15);
  EXPECT_NEAR(s.dYmin, 0.01, 1e-15);
  EXPECT_NEAR(s.dZmin, 0.01, 1e-15);
  EXPECT_NEAR(s.dMean, 0.01, 1e-15);
  const BlockMetrics& m = grid().metrics[1];
  EXPECT_NEAR(m.xc[0], -0.005, 1e-15);
  EXPECT_NEAR(m.xc[11], 0.105, 1e-15);
}

// The mean width over several blocks is the total width over the total number of cells.
TEST_F(Metrics, MeanWidthOverBlocksCombinesPerBlockSums) {
  make_blocks({{uniform_faces(2, 1.0), uniform_faces(3, 1.0), uniform_faces(2, 1.0)},
               {uniform_faces(8, 0.25), uniform_faces(2, 0.5), uniform_faces(8, 0.25)}});
  Calc_CellStats();
  const CellStats& s = cell_stats();
  EXPECT_DOUBLE_EQ(s.dXmin, 0.25);  // from the finer block
  EXPECT_DOUBLE_EQ(s.dZmin, 0.25);
  EXPECT_DOUBLE_EQ(s.dYmin, 0.5);
  const double meanX = (2 * 1.0 + 8 * 0.25) / 10, meanY = (3 * 1.0 + 2 * 0.5) / 5;
  EXPECT_DOUBLE_EQ(s.dMean, (meanX + meanY + meanX) / 3);
  EXPECT_DOUBLE_EQ(s.dMin, 0.25);
}

TEST_F(Metrics, FlatModelLeavesYOut) {
  make_blocks({{uniform_faces(4, 0.1), {0, 5.0}, uniform_faces(2, 0.2)}});
  Calc_CellStats();
  EXPECT_DOUBLE_EQ(cell_stats().dMin, 0.1);
  EXPECT_DOUBLE_EQ(cell_stats().dMean, (0.1 + 0.2) / 2);
}

TEST_F(Metrics, SecondOrderCoefficientsAndSideMarksStartAtZero) {
  make_blocks({{uniform_faces(3, 1), uniform_faces(2, 1), uniform_faces(1, 1)}});
  const MetricsExtra& e = metrics_extra();
  EXPECT_EQ(e.C2X1.lower(0), 0);
  EXPECT_EQ(e.C2X1.upper(0), 4);  // NX = 3 + 1
  EXPECT_EQ(e.C2Z3.upper(0), 2);
  EXPECT_EQ(e.C2Y2.upper(1), 1);
  EXPECT_EQ(e.C2X2(4, 1, 1), 0.0);
  EXPECT_EQ(e.SideOffGrid(6, 1), 0);
  EXPECT_FALSE(e.SideOnGrid(1, 1));
}

TEST(Units, SiAndBritish) {
  Set_Units(true);
  EXPECT_EQ(units().uDensity.label, "[kg/m^3]");
  EXPECT_EQ(units().uDensity.factor, 1.0);
  EXPECT_EQ(units().uHeatTransfer.label, "[W/(K*M^2)]");
  EXPECT_EQ(Temp_Out(true, 300.0), 300.0);

  Set_Units(false);
  const UnitTable& u = units();
  EXPECT_EQ(u.uTime.label, "[s]");
  EXPECT_EQ(u.uDensity.label, "[lb/ft^3]");
  EXPECT_NEAR(1.2 * u.uDensity.factor, 0.0749136, 1e-12);
  EXPECT_EQ(u.uTemperature.label, "[F]");
  EXPECT_NEAR(Temp_Out(false, 300.0), 80.33, 1e-9);
  EXPECT_NEAR(Temp_In(false, 80.33), 300.0, 1e-9);
  EXPECT_EQ(u.uConductivity.label, "[BTU/(ft*hr*F)]");
  EXPECT_EQ(u.uPower.factor, 3.4121308);
  EXPECT_EQ(u.uLength.factor, 3.2808);
  // Every conversion is a pure factor: 1 ft/s is 1/3.2808 m/s, whatever quantity.
  EXPECT_NEAR(u.uVelocity2.factor, u.uVelocity.factor * u.uVelocity.factor, 1e-5);
}

TEST(Threads, CountIsTheParallelRegionsDefault) {
  const int saved = omp_get_max_threads();
  omp_set_num_threads(4);
  GET_NUMBER_THREADS();
  EXPECT_EQ(threads().NThreads, 4);
  omp_set_num_threads(1);
  GET_NUMBER_THREADS();
  EXPECT_EQ(threads().NThreads, 1);
  omp_set_num_threads(saved);
}

}  // namespace
}  // namespace solver::testing

namespace solver::testing {
namespace {

TEST_F(Metrics, ModelBoxSpansAllBlocks) {
  make_blocks({{uniform_faces(2, 1.0), uniform_faces(3, 1.0), uniform_faces(2, 1.0)},
               {uniform_faces(4, 0.25, -1.0), uniform_faces(2, 0.5, 1.0), uniform_faces(4, 0.5, 1.0)}});
  Calc_ModelBox();
  const CellStats& s = cell_stats();
  EXPECT_EQ(s.xMinModel, -1.0);
  EXPECT_EQ(s.xMaxModel, 2.0);
  EXPECT_EQ(s.yMaxModel, 3.0);
  EXPECT_EQ(s.zMaxModel, 3.0);
  EXPECT_DOUBLE_EQ(s.meanSide, (3.0 + 3.0 + 3.0) / 3);
  EXPECT_DOUBLE_EQ(s.dXmin, 0.25);  // the cell statistics come with it
}

}  // namespace
}  // namespace solver::testing
