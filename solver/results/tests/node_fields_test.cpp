// Node values and frame results read back against what the fields set directly imply.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "elements/zonal_lists.hpp"
#include "marking/marking_data.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "radiation/radiation_state.hpp"
#include "results/frame_parts.hpp"
#include "results/node_common.hpp"
#include "results/node_flow.hpp"
#include "results/node_temperature.hpp"
#include "results/plot_aux.hpp"
#include "results/result_frame.hpp"
#include "results/tests/plot_walker.hpp"
#include "results/tests/result_model.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_trackers.hpp"
#include "stores/hybrid_cells.hpp"
#include "testing/capture.hpp"
#include "testing/test_model.hpp"

namespace solver {
namespace {

using testing::fill;

double tol(double v) { return 2e-6 * std::max(1.0, std::fabs(v)); }

void plain_block(int n = 4) {
  testing::start_run();
  testing::TestModel().box({n, n, n}).count(&GridBlock::N_VOLEL, 1, 1).build();
  testing::block_entries();
  testing::walls(testing::kTref);
  grid().CurBlock = 1;
  Select_Block(1);
  trackers().maximum = {testing::kTref, -10.0, -10.0, -10.0};  // the frame's maximum lies elsewhere
}

// A temperature linear in x, y and z in plain fluid on a uniform grid is exact at every
// interior node: each pair of cells across a face through the node averages to the node.
TEST(NodeTemperature, LinearFieldIsExactAtInteriorNodes) {
  plain_block();
  const BlockMetrics& m = grid().metrics[1];
  auto T = [&](double x, double y, double z) { return 2.0 * x - 3.0 * y + 5.0 * z; };
  fill(Field(DoubleArray::delta), [&](int i, int j, int k) { return T(m.xc[i], m.yc[j], m.zc[k]); });
  PoolView node = Node_Array(DoubleArray::th);
  Calc_NodeTemp(node, Field(DoubleArray::delta));
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 3; ++i) {
        const double expected = T(m.x[i], m.y[j], m.z[k]) + testing::kTref;
        EXPECT_NEAR(node(i, j, k), expected, tol(expected)) << i << j << k;
      }
  // Boundary nodes take the wall temperatures.
  EXPECT_NEAR(node(0, 0, 0), testing::kTref, tol(300));
  EXPECT_NEAR(node(0, 2, 2), testing::kTref, tol(300));
}

// A prescribed-temperature solid decides every node it touches; nodes strictly inside an
// insulating solid have no value.
TEST(NodeTemperature, PrescribedSolidWinsAndInsulatingSolidIsBlank) {
  testing::start_run();
  testing::TestModel().box({4, 4, 4}).count(&GridBlock::N_VOLEL, 1, 3).count(&GridBlock::N_SOLID, 1, 2).build();
  testing::block_entries();
  testing::add_volume(1, 2, kVolSolid, 1, {1, 1, 1, 1, 1, 1}, "fixed", "");
  solids().type_SOLID(1, 1) = 1;
  solids().T_SOLID(1, 1) = 25.0;
  testing::add_volume(1, 3, kVolSolid, 2, {2, 4, 2, 4, 2, 4}, "insulator", "");
  solids().type_SOLID(2, 1) = static_cast<std::int32_t>(0xE0000002u);
  testing::walls(testing::kTref);
  grid().CurBlock = 1;
  Select_Block(1);
  PoolView node = Node_Array(DoubleArray::th);
  Calc_NodeTemp(node, Field(DoubleArray::delta));
  EXPECT_NEAR(node(1, 1, 1), testing::kTref + 25.0, tol(325));
  EXPECT_TRUE(std::isnan(node(2, 2, 2)));
  EXPECT_TRUE(std::isnan(node(3, 3, 3)));
  EXPECT_FALSE(std::isnan(node(1, 3, 3)));
}

// One prescribed-temperature solid cell decides exactly the interior nodes at its corners; every
// other node of the still fluid keeps the reference. The cell sits at the box's ends and inside,
// different along each axis, so a node that took a neighbour's cell for its own would show.
TEST(NodeTemperature, PrescribedCellDecidesOnlyItsCornerNodes) {
  const int cells[][3] = {{1, 1, 1}, {2, 3, 1}, {3, 1, 2}, {4, 2, 3}, {1, 4, 4}, {4, 4, 2}};
  for (const auto& c : cells) {
    testing::start_run();
    testing::TestModel().box({4, 4, 4}).count(&GridBlock::N_VOLEL, 1, 2).count(&GridBlock::N_SOLID, 1, 1).build();
    testing::block_entries();
    testing::add_volume(1, 2, kVolSolid, 1, {c[0], c[0], c[1], c[1], c[2], c[2]}, "fixed", "");
    solids().type_SOLID(1, 1) = 1;
    solids().T_SOLID(1, 1) = 25.0;
    testing::walls(testing::kTref);
    grid().CurBlock = 1;
    Select_Block(1);
    trackers().maximum = {testing::kTref, -10.0, -10.0, -10.0};
    PoolView node = Node_Array(DoubleArray::th);
    Calc_NodeTemp(node, Field(DoubleArray::delta));
    for (int k = 1; k <= 3; ++k)
      for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) {
          const bool corner =
              (i == c[0] || i == c[0] - 1) && (j == c[1] || j == c[1] - 1) && (k == c[2] || k == c[2] - 1);
          const double expected = testing::kTref + (corner ? 25.0 : 0.0);
          EXPECT_NEAR(node(i, j, k), expected, tol(expected))
              << "cell " << c[0] << c[1] << c[2] << " node " << i << j << k;
        }
  }
}

// A node that a cut-cell triangle touches takes the volume mean of the plain cells around it
// and of the touching record.
TEST(NodeTemperature, HybridCellVertexTakesTheVolumeMean) {
  plain_block();
  solver::HybridCells& hc = hybrid_cells();
  HybridCell rec;
  rec.kind = 1;
  rec.volume = 0.01;
  rec.temperature = 20.0;
  rec.tris.push_back({{0, 0, 1}, {0.25, 0.25, 0.25}, {0.5, 0.25, 0.25}, {0.25, 0.5, 0.25}});
  hc.records = {rec};
  const GridBlock& g = grid();
  marking().HybridChain.assign(static_cast<std::size_t>((g.cNi + 2) * (g.cNj + 2) * (g.cNk + 2)), 0);
  FieldView<std::int32_t>(marking().HybridChain.data(), g.cNi, g.cNj, g.cNk)(2, 2, 2) = 1;
  PoolView node = Node_Array(DoubleArray::th);
  Calc_NodeTemp(node, Field(DoubleArray::delta));
  const double expected = 20.0 * 0.01 / (7.0 / 64 + 0.01) + testing::kTref;
  EXPECT_NEAR(node(1, 1, 1), expected, tol(expected));
  EXPECT_NEAR(node(3, 3, 3), testing::kTref, tol(300));  // untouched nodes as before
}

// At a zonal interface the ghost cell takes the weighted cells of the neighbouring block.
TEST(NodeTemperature, ZonalGhostsTakeTheNeighbourBlock) {
  testing::start_run();
  testing::TestModel().box({4, 4, 4}).box({4, 4, 4}, {0.25, 0.25, 0.25}, {0.75, 0.75, 0.75}).build();
  auto& lists = zonal().ZonalIfaces;
  lists.assign(1, 2);
  ZonalIfaceList& l = lists[2];
  l.nFaces = 1, l.nConn = 2;
  ZonalFace face;
  face.i = 1, face.j = 2, face.k = 2, face.count = 2, face.first = 1, face.axisCode = kAxisCodeX, face.side = 1;
  l.faces = {face};
  l.conns = {ZonalConn{1, 1, 2, 2, 0.25}, ZonalConn{1, 1, 3, 2, 0.75}};
  testing::fill(Field(DoubleArray::delta, 1), [](int, int j, int) { return 4.0 * j; });
  grid().CurBlock = 2;
  Select_Block(2);
  Fill_ZonalGhosts(DoubleArray::delta);
  EXPECT_DOUBLE_EQ(Field(DoubleArray::delta, 2)(0, 2, 2), 0.25 * 8 + 0.75 * 12);
  EXPECT_EQ(Field(DoubleArray::delta, 2)(0, 3, 2), 0.0);
}

// Uniform face velocity 1 with every code 0 gives 1 at every node, boundary nodes included;
// a wall face makes the nodes around it 0.
TEST(NodeVelocity, UniformFaceVelocityGivesOneEverywhereAndWallsZero) {
  plain_block(3);
  const DoubleArray faces[3] = {DoubleArray::delta_u, DoubleArray::delta_v, DoubleArray::delta_w};
  const DoubleArray nodes[3] = {DoubleArray::u, DoubleArray::v, DoubleArray::w};
  for (int c = 0; c < 3; ++c) {
    fill(Field(faces[c]), [](int, int, int) { return 1.0; });
    Calc_NodeVel(c, Node_Array(nodes[c]), Field(faces[c]));
    PoolView N = Node_Array(nodes[c]);
    for (int k = 0; k <= 3; ++k)
      for (int j = 0; j <= 3; ++j)
        for (int i = 0; i <= 3; ++i) EXPECT_EQ(N(i, j, k), 1.0) << c << ": " << i << j << k;
  }
  IntField(IntArray::idFaceX)(1, 2, 2) = Make_Code(kFaceWall, 1);
  Calc_NodeVel(0, Node_Array(DoubleArray::u), Field(DoubleArray::delta_u));
  EXPECT_EQ(Node_Array(DoubleArray::u)(1, 1, 1), 0.0);
  EXPECT_EQ(Node_Array(DoubleArray::u)(1, 2, 2), 0.0);
  EXPECT_EQ(Node_Array(DoubleArray::u)(1, 1, 0), 1.0);
}

// A fan with a tangential projection: the normal component is the face velocity, the first
// tangent its projection.
TEST(NodeVelocity, FanNodesTakeTheFanDirection) {
  testing::start_run();
  testing::TestModel().box({3, 3, 3}).count(&GridBlock::N_VOLEL, 1, 1).count(&GridBlock::N_FACEEL, 1, 1)
      .count(&GridBlock::N_FAN, 1, 1).build();
  testing::block_entries();
  testing::add_face(1, 1, kFaceFan, 1, 1, 1, {1, 3, 1, 3}, "fan", "");
  fans().iProject_FAN(1, 1) = 1.0;
  fans().jProject_FAN(1, 1) = 0.5;
  grid().CurBlock = 1;
  Select_Block(1);
  fill(Field(DoubleArray::delta_u), [](int, int, int) { return 2.0; });
  Set_NodeVelPlateFan(Node_Array(DoubleArray::u), Node_Array(DoubleArray::v), Node_Array(DoubleArray::w),
                      Field(DoubleArray::delta_u), Field(DoubleArray::delta_v), Field(DoubleArray::delta_w));
  EXPECT_EQ(Node_Array(DoubleArray::u)(1, 2, 2), 2.0);
  EXPECT_EQ(Node_Array(DoubleArray::v)(1, 2, 2), 1.0);
  EXPECT_EQ(Node_Array(DoubleArray::w)(1, 2, 2), 0.0);
}

// A linear pressure is exact at interior nodes; a node between solids only has no value.
TEST(NodePressure, LinearFieldExactInsideAndSolidsLeftOut) {
  plain_block();
  const BlockMetrics& m = grid().metrics[1];
  fill(Field(DoubleArray::p), [&](int i, int j, int k) { return 10.0 * m.xc[i] + 20.0 * m.yc[j] - 4.0 * m.zc[k]; });
  Calc_NodePressure(Field(DoubleArray::p), Node_Array(DoubleArray::work_rb));
  PoolView N = Node_Array(DoubleArray::work_rb);
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 3; ++i) {
        const double expected = 10.0 * m.x[i] + 20.0 * m.y[j] - 4.0 * m.z[k];
        EXPECT_NEAR(N(i, j, k), expected, tol(expected));
      }
  testing::mark_cells(1, {1, 4, 1, 4, 1, 4}, Make_Code(kCellSolid, 1));
  Calc_NodePressure(Field(DoubleArray::p), Node_Array(DoubleArray::work_rb));
  EXPECT_TRUE(std::isnan(N(2, 2, 2)));
}

// A uniform face flux is the node flux; a node on a solid surface takes only the faces that
// touch the solid.
TEST(NodeHeatFlux, UniformFluxAndSolidFacesFirst) {
  plain_block(3);
  PoolView q = Node_Array(DoubleArray::q_x);
  fill(q, [](int, int, int) { return 7.0; });
  Calc_NodeHeatFlux(0, Field(DoubleArray::rho), q, Node_Array(DoubleArray::work_r), Field(DoubleArray::delta_u));
  for (int k = 0; k <= 3; ++k)
    for (int j = 0; j <= 3; ++j)
      for (int i = 0; i <= 3; ++i) EXPECT_EQ(q(i, j, k), 7.0);
  fill(q, [](int i, int, int) { return i == 1 ? 3.0 : 1.0; });
  q(1, 2, 2) = 11.0;
  testing::mark_cells(1, {2, 2, 2, 2, 2, 2}, Make_Code(kCellSolid, 1));
  Calc_NodeHeatFlux(0, Field(DoubleArray::rho), q, Node_Array(DoubleArray::work_r), Field(DoubleArray::delta_u));
  EXPECT_EQ(q(1, 1, 1), 11.0);  // the one face into the solid
  EXPECT_EQ(q(1, 2, 2), 11.0);
  EXPECT_EQ(q(1, 0, 0), 3.0);
}

// Uniform turbulence energy in plain fluid stays itself at the interior and on the edges.
TEST(NodeTurbulence, UniformEnergyInPlainFluidAndZeroAtWalls) {
  plain_block(3);
  fill(Field(DoubleArray::tu), [](int, int, int) { return 0.4; });
  PoolView k = Node_Array(DoubleArray::work_g);
  Calc_NodeTurbulence(false, k);
  EXPECT_NEAR(k(1, 1, 1), 0.4, 1e-7);
  EXPECT_NEAR(k(2, 2, 1), 0.4, 1e-7);
  testing::mark_cells(1, {2, 2, 2, 2, 2, 2}, Make_Code(kCellSolid, 1));
  Calc_NodeTurbulence(false, k);
  EXPECT_EQ(k(1, 1, 1), 0.0);
}

// The two-sided wall fields: one-sided faces of a solid corner give the mean coefficient on
// both sides; y+ is the largest quarter-sum over the three directions.
TEST(WallNodeFields, SolidCornerTakesItsWallFaces) {
  testing::start_run();
  testing::TestModel().box({4, 4, 4}).count(&GridBlock::N_VOLEL, 1, 2).count(&GridBlock::N_SOLID, 1, 1).build();
  testing::block_entries();
  testing::add_volume(1, 2, kVolSolid, 1, {2, 2, 2, 2, 2, 2}, "s", "");
  grid().CurBlock = 1;
  Select_Block(1);
  fill(Field(DoubleArray::bwh), [](int, int, int) { return 6.0; });
  fill(Field(DoubleArray::bsh), [](int, int, int) { return 9.0; });
  fill(Field(DoubleArray::buh), [](int, int, int) { return 12.0; });
  fill(Node_Array(DoubleArray::stressX), [](int, int, int) { return 4.0; });
  fill(Node_Array(DoubleArray::stressY), [](int, int, int) { return 8.0; });
  fill(Node_Array(DoubleArray::stressZ), [](int, int, int) { return 12.0; });
  Calc_WallNodeFields();
  for (DoubleArray a : {DoubleArray::dd_u, DoubleArray::dd_v}) {
    EXPECT_EQ(Node_Array(a)(2, 2, 2), 9.0);
    EXPECT_EQ(Node_Array(a)(1, 1, 1), 9.0);
    EXPECT_EQ(Node_Array(a)(3, 3, 3), 0.0);  // only fluid around
  }
  if (Array_Number(DoubleArray::stressX) != Array_Number(DoubleArray::zero)) {
    EXPECT_EQ(Node_Array(DoubleArray::dd_w)(2, 2, 2), 3.0);
    EXPECT_EQ(Node_Array(DoubleArray::dd_w)(1, 1, 1), 0.0);  // the first inner plane of each axis
  }
}

// A plate between two fluid cells is a wall of both: side A takes the cell below it, side B the
// cell above. At the block's boundary y+ is the first cell layer's value, the same on both
// sides, along the first axis on which the node lies on the boundary.
TEST(WallNodeFields, PlateSidesTakeTheirOwnCellsAndBoundaryNodesTheFirstLayer) {
  const int n = 4;
  testing::start_run();
  task().TurbModel = 1;  // a turbulent run keeps the stress arrays of its own
  testing::TestModel().box({n, n, n}).count(&GridBlock::N_VOLEL, 1, 1).build();
  testing::block_entries();
  grid().CurBlock = 1;
  Select_Block(1);
  ASSERT_NE(Array_Number(DoubleArray::stressX), Array_Number(DoubleArray::zero));
  IntField(IntArray::idFaceX)(2, 2, 2) = Make_Code(kFacePlate, 1);  // between cells 2 and 3 along x
  fill(Field(DoubleArray::bwh), [](int i, int, int) { return 1.0 + i; });
  fill(Field(DoubleArray::stressX), [](int i, int, int) { return 10.0 + i; });
  fill(Field(DoubleArray::stressY), [](int, int j, int) { return 20.0 + j; });
  fill(Field(DoubleArray::stressZ), [](int, int, int k) { return 30.0 + k; });
  Calc_WallNodeFields();
  PoolView hA = Node_Array(DoubleArray::dd_u), hB = Node_Array(DoubleArray::dd_v);
  PoolView yA = Node_Array(DoubleArray::dd_w), yB = Node_Array(DoubleArray::RHS_bb);
  for (int k = 1; k < n; ++k)
    for (int j = 1; j < n; ++j)
      for (int i = 1; i < n; ++i) {
        // The four x faces through node (2, j, k) with j, k in 1..2 include the plate's.
        const bool plate = i == 2 && j <= 2 && k <= 2;
        EXPECT_EQ(hA(i, j, k), plate ? 3.0 : 0.0) << i << j << k;
        EXPECT_EQ(hB(i, j, k), plate ? 4.0 : 0.0) << i << j << k;
        EXPECT_EQ(yA(i, j, k), plate ? 0.25 * 12.0 : 0.0) << i << j << k;
        EXPECT_EQ(yB(i, j, k), plate ? 0.25 * 13.0 : 0.0) << i << j << k;
      }
  for (int k = 0; k <= n; ++k)
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        const int node[3] = {i, j, k};
        int a = 0;
        while (a < 3 && node[a] != 0 && node[a] != n) ++a;
        if (a == 3) continue;  // inside
        const double expected = 10.0 * (a + 1) + (node[a] == 0 ? 1 : n);
        EXPECT_EQ(yA(i, j, k), expected) << i << j << k;
        EXPECT_EQ(yB(i, j, k), expected) << i << j << k;
      }
}

TEST(PlotAux, GhostRingsCopyTheBoundaryLayers) {
  plain_block(3);
  PoolView h = Field(DoubleArray::bwh);
  fill(h, [](int i, int j, int k) { return (i >= 1 && i <= 3 && j >= 1 && j <= 3 && k >= 1 && k <= 3) ? 100 * i + 10 * j + k : -1; });
  Calc_PlotAux(h, Field(DoubleArray::bsh), Field(DoubleArray::buh), Field(DoubleArray::bwh), Field(DoubleArray::bsh),
               Field(DoubleArray::buh));
  EXPECT_EQ(h(1, 0, 2), h(1, 1, 2));
  EXPECT_EQ(h(3, 4, 4), h(3, 3, 3));
  EXPECT_EQ(h(1, 0, 0), h(1, 1, 1));
  EXPECT_EQ(h(2, 0, 2), -1.0);  // an inner layer's ring is left alone
}

// A frame's statistics and an opening's pairs reproduce the boundary fluxes set by hand.
TEST(FrameResults, StatisticsAndPairsReproduceBoundaryFluxes) {
  numkit::testing::TempFolder dir("results");
  testing::start_run();
  testing::plot_flags({});
  testing::TestModel()
      .box({2, 2, 2})
      .count(&GridBlock::N_VOLEL, 1, 1)
      .count(&GridBlock::N_FACEEL, 1, 1)
      .count(&GridBlock::N_OPEN, 1, 1)
      .field(DoubleArray::rho, 1.25)
      .build();
  testing::block_entries();
  testing::add_face(1, 1, kFaceOpen, 1, 1, 2, {1, 2, 1, 2}, "outlet", "4");
  testing::walls(testing::kTref);
  testing::temperature(testing::kTref);
  // x faces: 2 m/s and 10 W/m2 leave through the high plane, -1 m/s and -4 W/m2 through the low.
  fill(Field(DoubleArray::delta_u), [](int i, int, int) { return i == 2 ? 2.0 : i == 0 ? -1.0 : 0.0; });
  fill(Field(DoubleArray::conv_X), [](int i, int, int) { return i == 2 ? 10.0 : i == 0 ? -4.0 : 0.0; });
  fill(Field(DoubleArray::cond_X), [](int i, int, int) { return i == 2 ? 1.0 : 0.0; });
  // View-factor radiation: 3 W/m2 through the high plane, of which the radiating surfaces'
  // own 2 W is no boundary flow.
  fill(Node_Array(DoubleArray::work_rb), [](int i, int, int) { return i == 2 ? 3.0 : 0.0; });
  task().Rad_Model = 2;
  radiation_tables().RadBalanceTotal = 2.0;
  Init_ObjFncNames();
  testing::result_file(dir.file("case.plt").string());
  ASSERT_FALSE(testing::capture([] { Prepare_Graphics_Bin(); }).stopped);
  const auto f = walker::Walk_File(dir.file("case.plt").string());
  auto param = [&](const char* name) { return f.parameter(0, name).reals.at(0); };
  EXPECT_FLOAT_EQ(param("Convection Heat Transfer Rate"), 14.0f);
  EXPECT_FLOAT_EQ(param("Conduction Heat Transfer Rate"), 1.0f);
  EXPECT_FLOAT_EQ(param("Radiation Heat Transfer Rate"), 1.0f);
  EXPECT_FLOAT_EQ(param("Total Heat Transfer Rate"), 16.0f);
  EXPECT_FLOAT_EQ(param("Volumetric Flow Rate"), 3.0f);
  EXPECT_FLOAT_EQ(param("Mass Flow Rate"), 3.75f);
  EXPECT_FLOAT_EQ(param("Total Gas Mass"), 1.25f);
  ASSERT_EQ(f.components.size(), 1u);
  std::map<std::int32_t, float> pairs;
  for (auto [code, value] : f.frames[0].pairs[0]) pairs[code] = value;
  ASSERT_EQ(f.frames[0].pairs[0].size(), 16u);
  EXPECT_FLOAT_EQ(pairs[13], 2.5f);  // mass flow
  EXPECT_FLOAT_EQ(pairs[14], 2.0f);  // volume flow
  EXPECT_FLOAT_EQ(pairs[6], 10.0f);  // convective heat
  EXPECT_FLOAT_EQ(pairs[5], 1.0f);   // conductive heat
  EXPECT_FLOAT_EQ(pairs[7], 3.0f);   // radiative heat
  EXPECT_FLOAT_EQ(pairs[4], 14.0f);  // total
}

// Read back from the file: each velocity component linear along its own axis (u = 1 + x,
// v = 3 + y, w = 5 + z on the faces, disjoint ranges) is exact at every node, a linear
// temperature is exact at the interior nodes but the one nearest the frame's maximum, which
// carries that maximum, and the maximum's place moves to that node. Every written field differs
// from every other at every node, so a swap of two of them (or of the gas extremes) fails.
TEST(FrameResults, NodeValuesReadBackFromTheFile) {
  numkit::testing::TempFolder dir("results");
  testing::start_run();
  testing::plot_flags({2, 3, 4, 5});
  testing::TestModel().box({4, 4, 4}).count(&GridBlock::N_VOLEL, 1, 1).build();
  testing::block_entries();
  testing::walls(testing::kTref);
  const BlockMetrics& m = grid().metrics[1];
  auto T = [&](double x, double y, double z) { return 4.0 * x + 2.0 * y - 6.0 * z; };
  testing::fill(Field(DoubleArray::delta), [&](int i, int j, int k) { return T(m.xc[i], m.yc[j], m.zc[k]); });
  testing::fill(Field(DoubleArray::th), [&](int i, int j, int k) { return T(m.xc[i], m.yc[j], m.zc[k]) + testing::kTref; });
  // Face (i, j, k) of a component lies at face coordinate i (x), j (y) or k (z) of its axis.
  testing::fill(Field(DoubleArray::delta_u), [&](int i, int, int) { return 1.0 + m.x[i]; });
  testing::fill(Field(DoubleArray::delta_v), [&](int, int j, int) { return 3.0 + m.y[j]; });
  testing::fill(Field(DoubleArray::delta_w), [&](int, int, int k) { return 5.0 + m.z[k]; });
  Init_ObjFncNames();
  testing::result_file(dir.file("case.plt").string());
  ASSERT_FALSE(testing::capture([] { Prepare_Graphics_Bin(); }).stopped);
  const auto f = walker::Walk_File(dir.file("case.plt").string());
  const double offset[3] = {1.0, 3.0, 5.0};
  const OffsetVector<double>* axis[3] = {&m.x, &m.y, &m.z};
  for (int c = 0; c < 3; ++c) {
    const auto& values = f.frames[0].fields.at(c + 1).at(0);
    ASSERT_EQ(values.size(), 125u);
    for (int k = 0; k <= 4; ++k)
      for (int j = 0; j <= 4; ++j)
        for (int i = 0; i <= 4; ++i) {
          const int along[3] = {i, j, k};
          const double expected = offset[c] + (*axis[c])[along[c]];
          ASSERT_FLOAT_EQ(values[static_cast<std::size_t>(i + 5 * (j + 5 * k))], static_cast<float>(expected))
              << "component " << c << " at node " << i << j << k;
        }
  }
  const auto& nodes = f.frames[0].fields.at(4).at(0);
  ASSERT_EQ(nodes.size(), 125u);
  // The hottest cell (4, 4, 1) holds 304.5 K; its nearest interior node is (3, 3, 1).
  const double hottest = T(m.xc[4], m.yc[4], m.zc[1]) + testing::kTref;
  const double coldest = T(m.xc[1], m.yc[1], m.zc[4]) + testing::kTref;  // 295.5 K
  EXPECT_FLOAT_EQ(f.parameter(0, "Max Temperature").reals[0], static_cast<float>(hottest));
  EXPECT_FLOAT_EQ(f.parameter(0, "x Max Temperature").reals[0], 0.75f);
  EXPECT_FLOAT_EQ(f.parameter(0, "z Max Temperature").reals[0], 0.25f);
  // The gas extremes are the coldest and hottest cells (the walls, at 300 K, lie between); the
  // linear field averages to its value at the centre, 300 K.
  EXPECT_FLOAT_EQ(f.parameter(0, "Min Gas Temperature").reals[0], static_cast<float>(coldest));
  EXPECT_FLOAT_EQ(f.parameter(0, "Max Gas Temperature").reals[0], static_cast<float>(hottest));
  EXPECT_NEAR(f.parameter(0, "Average Gas Temperature").reals[0], testing::kTref, 1e-4);
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 3; ++i) {
        const bool maximum = i == 3 && j == 3 && k == 1;
        const double expected = maximum ? hottest : T(m.x[i], m.y[j], m.z[k]) + testing::kTref;
        EXPECT_NEAR(nodes[static_cast<std::size_t>(i + 5 * (j + 5 * k))], expected, 2e-5 * expected);
      }
}

// Under the view-factor model a measuring plane whose sides see the radiating surfaces reports
// the radiosity exchange through it.
TEST(FrameResults, MeasuringPlaneTakesTheRadiosityExchange) {
  numkit::testing::TempFolder dir("results");
  testing::start_run();
  testing::plot_flags({});
  testing::TestModel()
      .box({2, 2, 2})
      .count(&GridBlock::N_VOLEL, 1, 1)
      .count(&GridBlock::N_FACEEL, 1, 3)
      .count(&GridBlock::N_RADSRF, 1, 2)
      .count(&GridBlock::N_HOLE, 1, 1)
      .build();
  testing::block_entries();
  testing::add_face(1, 1, kFaceRadsrf, 1, 1, 0, {1, 2, 1, 2}, "hot", "");
  testing::add_face(1, 2, kFaceRadsrf, 2, 1, 2, {1, 2, 1, 2}, "cold", "");
  testing::add_face(1, 3, kFaceHole, 1, 1, 1, {1, 2, 1, 2}, "plane", "5");
  testing::walls(testing::kTref);
  testing::temperature(testing::kTref);
  task().Rad_Model = 2;
  RadiationTables& rt = radiation_tables();
  rt.nRad = 2;
  rt.ViewFactorMatrix.assign(4, 0.0);
  rt.ViewFactorMatrix(1, 2) = rt.ViewFactorMatrix(2, 1) = 0.6;
  rt.ViewFactorMatrix(3, 1) = 0.7, rt.ViewFactorMatrix(3, 2) = 0.1;  // the side facing -x
  rt.ViewFactorMatrix(4, 1) = 0.1, rt.ViewFactorMatrix(4, 2) = 0.7;  // the side facing +x
  rt.RadT4.assign(1, 2);
  rt.RadT4[1] = std::pow(400.0, 4), rt.RadT4[2] = std::pow(300.0, 4);
  radiation_state().view_factors_known = true;
  radiation_state().emissivity = {1.0, 1.0};
  radiation_state().mean_gain = {0.0, 0.0};
  Init_ObjFncNames();
  testing::result_file(dir.file("case.plt").string());
  ASSERT_FALSE(testing::capture([] { Prepare_Graphics_Bin(); }).stopped);
  const auto f = walker::Walk_File(dir.file("case.plt").string());
  ASSERT_EQ(f.components.size(), 1u);
  std::map<std::int32_t, float> pairs;
  for (auto [code, value] : f.frames[0].pairs[0]) pairs[code] = value;
  const RadiationResults rr = Rad_Results();
  const double expected = 0.72 * (rr.radiosity(1) - rr.radiosity(2)) * 1.0;  // over 1 m2
  EXPECT_NEAR(pairs[7], expected, 1e-6 * expected);
}

}  // namespace
}  // namespace solver
