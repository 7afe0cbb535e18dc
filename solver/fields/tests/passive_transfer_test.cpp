#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "elements/twins.hpp"
#include "fields/tests/diagnostic_text.hpp"
#include "fields/tests/passive_model.hpp"
#include "heat/passive_blocks.hpp"
#include "heat/passive_grid.hpp"
#include "heat/passive_transfer.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "testing/capture.hpp"
#include "testing/pool_tolerance.hpp"

namespace solver {
namespace {

using testing::Linear;

using testing::diagnostics;

class PassiveTransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Diag_Close();
    folder_.emplace("passive-transfer");
    testing::Build_PassiveModel(testing::Twin_Model());
  }
  void TearDown() override {
    Diag_Close();
    folder_.reset();
    reset_element_store();
    reset_wall_table();
  }
  std::optional<numkit::testing::WorkingFolder> folder_;
};

// Interpolation weights and sums round at the last bits of values of order 10; the values
// read and the values stored each round once more in a 4-byte pool.
const double kRoundOff = testing::pool_tolerance(30.0, 1e-12, 3.0);

TEST_F(PassiveTransferTest, LinearFieldsOfBlock1AreReproducedInThePassiveBlock) {
  const Linear p{1.0, 2.0, -3.0, 0.5}, u{0.3, -1.0, 0.25, 2.0}, v{-2.0, 0.5, 1.5, -0.75}, w{4.0, 0.1, -0.2, 0.3},
      th{20.0, 1.5, -0.5, 2.0};
  testing::Fill_Linear(DoubleArray::p, 1, 0, p);
  testing::Fill_Linear(DoubleArray::u, 1, 1, u);
  testing::Fill_Linear(DoubleArray::v, 1, 2, v);
  testing::Fill_Linear(DoubleArray::w, 1, 3, w);
  testing::Fill_Linear(DoubleArray::th, 1, 0, th);
  for (DoubleArray a : {DoubleArray::p, DoubleArray::u, DoubleArray::v, DoubleArray::w, DoubleArray::th})
    for (PoolReal& x : Field(a, 2).span()) x = -999.0;
  task().HeatOnlyNow = true;

  const auto run = testing::capture([] { Solv_PassiveBlocks(); });
  ASSERT_FALSE(run.stopped) << run.out;
  EXPECT_NE(run.out.find("  Q    :"), std::string::npos) << "one heat step is run: " << run.out;
  EXPECT_EQ(task().SolvePass, 2);
  EXPECT_FALSE(task().HeatOnlyNow);
  EXPECT_EQ(twins().N_Twin, 3);
  EXPECT_EQ(diagnostics().find("Error:"), std::string::npos) << "every twin face lies on its solid's face";

  const BlockMetrics& m = grid().metrics[2];
  const int ni = grid().Ni[2], nj = grid().Nj[2], nk = grid().Nk[2];
  for (int k = 0; k <= nk; ++k)
    for (int j = 0; j <= nj; ++j)
      for (int i = 0; i <= ni; ++i) {
        const bool ci = i >= 1, cj = j >= 1, ck = k >= 1;
        if (ci && cj && ck) {
          // th next to the solids was zeroed by the wall transfer and set again afterwards.
          EXPECT_NEAR(Field(DoubleArray::p, 2)(i, j, k), p(m.xc[i], m.yc[j], m.zc[k]), kRoundOff);
          EXPECT_NEAR(Field(DoubleArray::th, 2)(i, j, k), th(m.xc[i], m.yc[j], m.zc[k]), kRoundOff)
              << i << ' ' << j << ' ' << k;
        }
        if (cj && ck) {
          EXPECT_NEAR(Field(DoubleArray::u, 2)(i, j, k), u(m.x[i], m.yc[j], m.zc[k]), kRoundOff);
        }
        if (ci && ck) {
          EXPECT_NEAR(Field(DoubleArray::v, 2)(i, j, k), v(m.xc[i], m.y[j], m.zc[k]), kRoundOff);
        }
        if (ci && cj) {
          EXPECT_NEAR(Field(DoubleArray::w, 2)(i, j, k), w(m.xc[i], m.yc[j], m.z[k]), kRoundOff);
        }
      }

  // The outer faces' wall temperatures: block 1's th at the face centres.
  grid().CurBlock = 2;
  for (int a = 1; a <= nj; ++a)
    for (int b = 1; b <= nk; ++b) {
      EXPECT_NEAR(Get_Tw(1, a, b, kFaceMinusX), th(m.x[0], m.yc[a], m.zc[b]), kRoundOff);
      EXPECT_NEAR(Get_Tw(ni, a, b, kFacePlusX), th(m.x[ni], m.yc[a], m.zc[b]), kRoundOff);
      EXPECT_NEAR(Get_Tw(a, 1, b, kFaceMinusY), th(m.xc[a], m.y[0], m.zc[b]), kRoundOff);
      EXPECT_NEAR(Get_Tw(a, nj, b, kFacePlusY), th(m.xc[a], m.y[nj], m.zc[b]), kRoundOff);
      EXPECT_NEAR(Get_Tw(a, b, 1, kFaceMinusZ), th(m.xc[a], m.yc[b], m.z[0]), kRoundOff);
      EXPECT_NEAR(Get_Tw(a, b, nk, kFacePlusZ), th(m.xc[a], m.yc[b], m.z[nk]), kRoundOff);
    }
}

TEST_F(PassiveTransferTest, SolidWallsGoToTheFacesThatLookAtFluidOrHalo) {
  Pair_PassiveTwins();
  task().Radiation = true;
  task().HeatOnlyNow = true;
  // Block 1: every wall entry of side s holds Tw 5 + s and the heat term 0.5 + 0.1 s (Sp 0);
  // conductances 2 everywhere.
  BlockWalls& w1 = wall_table().blocks[1];
  for (std::int32_t e = 1; e <= grid().NWall[1]; ++e) {
    const int side = (e - 1) % 6;
    w1.Tw[e] = 5.0 + side;
    w1.Sc[e] = 0.5 + 0.1 * side;
  }
  for (DoubleArray a : {DoubleArray::cond_X, DoubleArray::cond_Y, DoubleArray::cond_Z})
    for (PoolReal& x : Field(a, 1).span()) x = 2.0;
  // Block 2: sentinels everywhere.
  BlockWalls& w2 = wall_table().blocks[2];
  for (std::int32_t e = 1; e <= grid().NWall[2]; ++e) {
    w2.Tw[e] = -7.0;
    w2.Sp[e] = -8.0;
    w2.Sc[e] = -9.0;
  }
  for (PoolReal& x : Field(DoubleArray::th, 2).span()) x = 33.0;

  Make_Current(2);
  const auto run =
      testing::capture([] { Transfer_SolidWalls(1, IntField(IntArray::idCell, 2), Field(DoubleArray::th, 2)); });
  ASSERT_FALSE(run.stopped) << run.out;

  enum Across { kFluid, kHalo, kUntouched };
  struct Row {
    const char* what;
    CellIndex cell;
    int side;
    CellIndex nb;
    Across across;
  };
  const Row rows[] = {
      {"101 against fluid, -x", {3, 4, 4}, kFaceMinusX, {2, 4, 4}, kFluid},
      {"101 against fluid, +z", {5, 5, 7}, kFacePlusZ, {5, 5, 8}, kFluid},
      {"101 against fluid, -y", {6, 3, 5}, kFaceMinusY, {6, 2, 5}, kFluid},
      {"202 against the -x halo", {1, 1, 1}, kFaceMinusX, {0, 1, 1}, kHalo},
      {"202 against the -z halo", {2, 2, 1}, kFaceMinusZ, {2, 2, 0}, kHalo},
      {"202 against fluid, +y", {2, 2, 1}, kFacePlusY, {2, 3, 1}, kFluid},
      {"303 against the +x halo", {9, 4, 4}, kFacePlusX, {10, 4, 4}, kHalo},
      {"101 against solid 303", {7, 4, 4}, kFacePlusX, {8, 4, 4}, kUntouched},
      {"303 against solid 101", {8, 6, 6}, kFaceMinusX, {7, 6, 6}, kUntouched},
      {"a solid without twin", {2, 8, 8}, kFacePlusX, {3, 8, 8}, kUntouched},
      {"a solid without twin at the halo", {1, 9, 9}, kFaceMinusX, {0, 9, 9}, kUntouched},
  };
  const PoolView th = Field(DoubleArray::th, 2);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const int s = r.side, s_across = s ^ 1;
    const double Tw = 5.0 + s, Hw = 2.0 / Tw, Qw = 0.5 + 0.1 * s_across;
    const CellIndex& c = r.cell;
    const CellIndex& n = r.nb;
    switch (r.across) {
      case kFluid:
        EXPECT_DOUBLE_EQ(Get_Tw(c.i, c.j, c.k, s), Tw);
        EXPECT_EQ(Get_Sp(c.i, c.j, c.k, s), -8.0) << "the solid's own face keeps its coefficients";
        EXPECT_EQ(Get_Sc(c.i, c.j, c.k, s), -9.0);
        EXPECT_DOUBLE_EQ(Get_Tw(n.i, n.j, n.k, s_across), Tw);
        EXPECT_DOUBLE_EQ(Get_Sp(n.i, n.j, n.k, s_across), Hw);
        EXPECT_DOUBLE_EQ(Get_Sc(n.i, n.j, n.k, s_across), Qw);
        EXPECT_EQ(th(n.i, n.j, n.k), 0.0);
        break;
      case kHalo:
        EXPECT_DOUBLE_EQ(Get_Tw(c.i, c.j, c.k, s), Tw);
        EXPECT_DOUBLE_EQ(Get_Sp(c.i, c.j, c.k, s), Hw);
        EXPECT_DOUBLE_EQ(Get_Sc(c.i, c.j, c.k, s), Qw);
        EXPECT_EQ(th(n.i, n.j, n.k), 0.0);
        break;
      case kUntouched:
        EXPECT_EQ(Get_Tw(c.i, c.j, c.k, s), -7.0);
        EXPECT_EQ(Get_Sp(c.i, c.j, c.k, s), -8.0);
        EXPECT_EQ(Get_Sc(c.i, c.j, c.k, s), -9.0);
        EXPECT_EQ(th(n.i, n.j, n.k), 33.0);
        if (Has_WallEntries(n.i, n.j, n.k)) {
          EXPECT_EQ(Get_Tw(n.i, n.j, n.k, s_across), -7.0);
        }
        break;
    }
  }
  EXPECT_EQ(th(4, 4, 4), 33.0) << "cells inside the solids keep th";
  EXPECT_EQ(th(1, 5, 5), 33.0) << "fluid away from the solids keeps th";
}

TEST_F(PassiveTransferTest, SolidWallsPassTheChangeLimitAsTheRunLeftIt) {
  // The heat-only working copy is switched off only after the walls are transferred: a run that
  // was not heat-only moves a wall temperature by at most 1000 per store.
  struct Row {
    bool heat_only;
    double expected;
  };
  for (const Row& r : {Row{false, 1000.0}, Row{true, 5000.0}}) {
    testing::Build_PassiveModel(testing::Twin_Model());
    for (double& t : wall_table().blocks[1].Tw) t = 5000.0;
    task().HeatOnlyNow = r.heat_only;
    const auto run = testing::capture([] { Solv_PassiveBlocks(); });
    ASSERT_FALSE(run.stopped) << run.out;
    grid().CurBlock = 2;
    EXPECT_EQ(Get_Tw(3, 4, 4, kFaceMinusX), r.expected) << "heat only " << r.heat_only;
    EXPECT_EQ(Get_Tw(2, 4, 4, kFacePlusX), r.expected) << "heat only " << r.heat_only;
    EXPECT_FALSE(task().HeatOnlyNow);
  }
}

// True when a face neighbour of (i, j, k) is a solid cell of block b.
bool next_to_solid(std::int32_t b, int i, int j, int k) {
  const FieldView<std::int32_t> id = IntField(IntArray::idCell, b);
  const int n[3] = {grid().Ni[b], grid().Nj[b], grid().Nk[b]};
  const int steps[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
  for (const auto& d : steps) {
    const int a = i + d[0], c = j + d[1], e = k + d[2];
    if (a < 0 || c < 0 || e < 0 || a > n[0] + 1 || c > n[1] + 1 || e > n[2] + 1) continue;
    const CodeWord own = id(i, j, k), other = id(a, c, e);
    if (Code_Kind(other) == kCellSolid && other != own) return true;
  }
  return false;
}

TEST_F(PassiveTransferTest, TemperaturesAroundTheSolidsComeFromBlock1) {
  const Linear th{12.0, -0.5, 2.5, 1.25};
  testing::Fill_Linear(DoubleArray::th, 1, 0, th);
  for (PoolReal& x : Field(DoubleArray::th, 2).span()) x = -1.0;
  Make_Current(2);
  const auto run = testing::capture([] { Interp_NearSolidTh(1, Field(DoubleArray::th, 2)); });
  ASSERT_FALSE(run.stopped) << run.out;

  const BlockMetrics& m = grid().metrics[2];
  const PoolView t = Field(DoubleArray::th, 2);
  int set = 0;
  for (int k = 0; k <= grid().Nk[2] + 1; ++k)
    for (int j = 0; j <= grid().Nj[2] + 1; ++j)
      for (int i = 0; i <= grid().Ni[2] + 1; ++i) {
        if (next_to_solid(2, i, j, k)) {
          EXPECT_NEAR(t(i, j, k), th(m.xc[i], m.yc[j], m.zc[k]), kRoundOff) << i << ' ' << j << ' ' << k;
          ++set;
        } else {
          EXPECT_EQ(t(i, j, k), -1.0) << i << ' ' << j << ' ' << k;
        }
      }
  EXPECT_GT(set, 100) << "the fixture has four solids with many faces";
}

}  // namespace
}  // namespace solver
