#include "fields/field_repairs.hpp"

#include <gtest/gtest.h>

#include "elements/element_store.hpp"
#include "errors/error_stop.hpp"
#include "marking/wall_table.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"

namespace solver {
namespace {

// One block of 4 x 3 x 3 cells with one solid box (cells 2..3 along x, all of y and z), a
// plate whose normal is stored with a negative sign, and wall entries at one cell only.
class FieldRepairsTest : public ::testing::Test {
 protected:
  static constexpr int ni = 4, nj = 3, nk = 3;
  std::vector<std::int32_t> codes[4];
  std::vector<PoolReal> values[kFileFieldCount];  // pool arrays
  RestartBlockArrays a;

  void SetUp() override {
    reset_grid();
    reset_task();
    reset_error_context();
    reset_element_store();
    reset_wall_table();
    GridBlock& g = grid();
    g.NBlocks = 1;
    AllocateNumbers();
    g.Ni[1] = ni;
    g.Nj[1] = nj;
    g.Nk[1] = nk;
    g.CurBlock = 1;
    g.N_SOLID[1] = g.MaxN_SOLID = 1;
    g.N_PLATE[1] = g.MaxN_PLATE = 1;
    g.N_VOLEL[1] = g.MaxN_VOLEL = 2;
    g.N_FACEEL[1] = g.MaxN_FACEEL = 1;
    g.MaxTableSize = 1;
    Allocate_ElementStore();
    VolElemList(1, 1) = VolElem{1, ni, 1, nj, 1, nk, kVolBlock, 1, {}, {}};
    VolElemList(2, 1) = VolElem{2, 3, 1, nj, 1, nk, kVolSolid, 1, {}, {}};
    FaceElemList(1, 1) = FaceElem{-1, 1, 1, nj, 1, nk, kFacePlate, 1, {}, {}};
    solids().type_SOLID(1, 1) = 1;
    solids().T_SOLID(1, 1) = -5.0;  // below the reference level

    const std::size_t n = (ni + 2) * (nj + 2) * (nk + 2);
    for (auto& c : codes) c.assign(n, 0);
    for (auto& v : values) v.assign(n, 1.0);
    a.idCell = {codes[0].data(), ni, nj, nk};
    a.idFaceX = {codes[1].data(), ni, nj, nk};
    a.idFaceY = {codes[2].data(), ni, nj, nk};
    a.idFaceZ = {codes[3].data(), ni, nj, nk};
    for (int f = 0; f < kFileFieldCount; ++f) a.fields[f] = {values[f].data(), ni, nj, nk};

    // Wall entries at cell (1, 2, 2) only.
    WallTable& wt = wall_table();
    wt.blocks.assign(1, 1);
    BlockWalls& w = wt.blocks[1];
    w.ni = ni;
    w.nj = nj;
    w.nk = nk;
    w.index.assign(n, 0);
    w.Index()(1, 2, 2) = 1;
    w.Tw.assign(1, 6, 0.0);
    w.Sc.assign(1, 6, 0.0);
    w.Sp.assign(1, 6, 0.0);
    task().HeatOnlyNow = true;  // stores go in unchanged
  }
  void TearDown() override {
    reset_element_store();
    reset_wall_table();
  }
};

TEST_F(FieldRepairsTest, PrescribedBodyBelowTheReferenceLevelIsStillApplied) {
  const auto result = testing::capture([&] { Set_FixedBodyT(a, 1); });
  ASSERT_FALSE(result.stopped) << "neighbours without wall entries are skipped, not a stop: " << result.out;
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j) {
      EXPECT_EQ(a.fields[kF_th](2, j, k), -5.0);
      EXPECT_EQ(a.fields[kF_th](3, j, k), -5.0);
      EXPECT_EQ(a.fields[kF_th](1, j, k), 1.0);
    }
  EXPECT_EQ(wall_table().blocks[1].Tw[1 + kFacePlusX], -5.0) << "the +x face of cell (1,2,2) looks at the body";
  EXPECT_EQ(wall_table().blocks[1].Tw[1 + kFaceMinusX], 0.0);
}

TEST_F(FieldRepairsTest, BodyAndPlateFacesCarryNoVelocity) {
  Zero_BodyVel(a, 1);
  const auto& u = a.fields[kF_u];
  const auto& v = a.fields[kF_v];
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j) {
      EXPECT_EQ(u(1, j, k), 0.0) << "the plate at x face 1, whatever the sign of its normal";
      EXPECT_EQ(u(2, j, k), 0.0);
      EXPECT_EQ(u(3, j, k), 0.0);
      EXPECT_EQ(u(4, j, k), 1.0);
      EXPECT_EQ(u(0, j, k), 1.0);
      EXPECT_EQ(a.fields[kF_p](2, j, k), 0.0);
      EXPECT_EQ(a.fields[kF_p](4, j, k), 1.0);
    }
  EXPECT_EQ(v(2, 0, 1), 0.0) << "the face below the box's first layer";
  EXPECT_EQ(v(1, 1, 1), 1.0);
}

TEST_F(FieldRepairsTest, HeatOnlyRunStartsFromStillAir) {
  task().Only_Heat = true;
  Zero_BodyVel(a, 1);
  for (int f : {kF_u, kF_v, kF_w})
    for (double x : values[f]) ASSERT_EQ(x, 0.0);
  EXPECT_EQ(a.fields[kF_p](4, 1, 1), 1.0);
}

TEST_F(FieldRepairsTest, WallHaloTakesTheWallTemperatureExceptType3) {
  grid().N_WALL[1] = grid().MaxN_WALL = 2;
  AllocateWalls();
  walls().Value_WALL(1, 1) = 40.0;
  walls().Value_WALL(2, 1) = 50.0;
  walls().type_WALL(2, 1) = 3;
  a.idFaceX(0, 1, 1) = kFaceWall * 16777216 + 1;
  a.idFaceX(ni, 2, 2) = kFaceWall * 16777216 + 2;
  Set_WallHaloT(a, 1);
  EXPECT_EQ(a.fields[kF_th](0, 1, 1), 40.0);
  EXPECT_EQ(a.fields[kF_th](ni + 1, 2, 2), 1.0);
}

}  // namespace
}  // namespace solver
