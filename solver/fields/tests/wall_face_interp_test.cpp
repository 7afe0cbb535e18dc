#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/run_module.hpp"
#include "fields/tests/diagnostic_text.hpp"
#include "fields/tests/passive_model.hpp"
#include "heat/passive_grid.hpp"
#include "heat/passive_transfer.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "testing/capture.hpp"

namespace solver {
namespace {

using testing::Linear;

constexpr std::int32_t kTwinEntry = 2;  // solid 101 of block 1: cells 4..5, 3..4, 3..4
constexpr double kInterpRoundOff = 1e-12;

using testing::diagnostics;

// The cell of block 1 with index `normal` along axis and the tangential indices of `at`.
CellIndex with_normal(int axis, int normal, CellIndex at) {
  if (axis == 1) at.i = normal;
  if (axis == 2) at.j = normal;
  if (axis == 3) at.k = normal;
  return at;
}

class WallFaceInterpTest : public ::testing::Test {
 protected:
  // A fresh run names no grid file: the diagnostics go to the test's working folder.
  void SetUp() override {
    Renew_RunModules();
    Diag_Close();
    folder_.emplace("wall-face-interp");
    Build(testing::Twin_Model());
  }
  void TearDown() override {
    Diag_Close();
    folder_.reset();
    reset_element_store();
    reset_wall_table();
  }
  static void Build(const testing::PassiveModel& model) {
    testing::Build_PassiveModel(model);
    task().Radiation = true;
    Make_Current(2);
  }
  // Runs fn with block 1 current and makes block 2 current again.
  template <typename Fn>
  static void in_block1(Fn&& fn) {
    grid().CurBlock = 1;
    fn();
    grid().CurBlock = 2;
  }
  // For every cell of block 1's box: Tw of side s, the conductance at its side-s face and the
  // heat term (Sc, with Sp 0) of the cell across that face on the opposite side.
  static void set_twin_face(const std::array<int, 6>& box, int s, auto Tw, auto Cf, auto Qw) {
    const int axis = s / 2 + 1;
    const bool high = s % 2 == 1;
    const BlockMetrics& m = grid().metrics[1];
    const DoubleArray cond = axis == 1 ? DoubleArray::cond_X : axis == 2 ? DoubleArray::cond_Y : DoubleArray::cond_Z;
    in_block1([&] {
      for (int k = box[4]; k <= box[5]; ++k)
        for (int j = box[2]; j <= box[3]; ++j)
          for (int i = box[0]; i <= box[1]; ++i) {
            const CellIndex c{i, j, k};
            const CellIndex across = with_normal(axis, Index_Along(c, axis) + (high ? 1 : -1), c);
            const CellIndex face = high ? c : across;
            Set_Tw(i, j, k, s, Tw(m.xc[i], m.yc[j], m.zc[k]));
            Field(cond, 1)(face.i, face.j, face.k) = Cf(c);
            Set_Sc(across.i, across.j, across.k, s ^ 1, Qw(c));
          }
    });
  }
  std::optional<numkit::testing::WorkingFolder> folder_;
};

const std::array<int, 6> kTwinBox{4, 5, 3, 4, 3, 4};
const std::array<int, 6> kTargetBox{3, 7, 3, 7, 3, 7};

TEST_F(WallFaceInterpTest, LinearWallValuesAreReproducedBetweenTheTwinsCentres) {
  task().HeatOnlyNow = true;
  const BlockMetrics& m1 = grid().metrics[1];
  const BlockMetrics& m2 = grid().metrics[2];
  for (int s = 0; s < 6; ++s) {
    SCOPED_TRACE("side " + std::to_string(s));
    const Linear T{30.0 + s, 1.5, -2.0, 0.75}, C{2.0, 0.25, 0.5, -0.125}, Q{-1.0, 0.5, 0.25, 1.0};
    const int axis = s / 2 + 1;
    const bool high = s % 2 == 1;
    // Positions of the twin's values: Tw at the twin's cell centres, Cf on the face, Qw at the
    // centre of the cell across.
    auto position = [&](const CellIndex& c, int shift) {
      const OffsetVector<double>* centre[3] = {&m1.xc, &m1.yc, &m1.zc};
      const OffsetVector<double>* faces[3] = {&m1.x, &m1.y, &m1.z};
      double p[3] = {m1.xc[c.i], m1.yc[c.j], m1.zc[c.k]};
      const int n = Index_Along(c, axis);
      if (shift == 0) p[axis - 1] = (*faces[axis - 1])[high ? n : n - 1];
      if (shift == 1) p[axis - 1] = (*centre[axis - 1])[high ? n + 1 : n - 1];
      return std::array<double, 3>{p[0], p[1], p[2]};
    };
    set_twin_face(
        kTwinBox, s, T,
        [&](const CellIndex& c) {
          const auto p = position(c, 0);
          return C(p[0], p[1], p[2]);
        },
        [&](const CellIndex& c) {
          const auto p = position(c, 1);
          return Q(p[0], p[1], p[2]);
        });

    // Every target cell on the same side of the passive solid.
    const int layer = high ? kTargetBox[2 * (axis - 1) + 1] : kTargetBox[2 * (axis - 1)];
    for (int k = kTargetBox[4]; k <= kTargetBox[5]; ++k)
      for (int j = kTargetBox[2]; j <= kTargetBox[3]; ++j)
        for (int i = kTargetBox[0]; i <= kTargetBox[1]; ++i) {
          const CellIndex t{i, j, k};
          if (Index_Along(t, axis) != layer) continue;
          const WallFaceValues w = Interp_WallFace(1, s, i, j, k, kTwinEntry, 0.0);
          // Expected: the linear values at the target centre held inside the twin's first and
          // last centres (beyond them the end cell's value is taken), on the twin's layer.
          double q[3] = {m2.xc[i], m2.yc[j], m2.zc[k]};
          const OffsetVector<double>* c1[3] = {&m1.xc, &m1.yc, &m1.zc};
          for (int a = 0; a < 3; ++a)
            q[a] = std::clamp(q[a], (*c1[a])[kTwinBox[2 * a]], (*c1[a])[kTwinBox[2 * a + 1]]);
          const int a_layer = high ? kTwinBox[2 * (axis - 1) + 1] : kTwinBox[2 * (axis - 1)];
          const CellIndex twin_cell = with_normal(axis, a_layer, CellIndex{4, 3, 3});
          const auto at_cell = position(twin_cell, -1), at_face = position(twin_cell, 0),
                     across = position(twin_cell, 1);
          auto eval = [&](const Linear& f, const std::array<double, 3>& normal_from) {
            double p[3] = {q[0], q[1], q[2]};
            p[axis - 1] = normal_from[static_cast<std::size_t>(axis - 1)];
            return f(p[0], p[1], p[2]);
          };
          EXPECT_NEAR(w.Tw, eval(T, at_cell), kInterpRoundOff) << i << ' ' << j << ' ' << k;
          EXPECT_NEAR(w.Cf, eval(C, at_face), kInterpRoundOff) << i << ' ' << j << ' ' << k;
          EXPECT_NEAR(w.Qw, eval(Q, across), kInterpRoundOff) << i << ' ' << j << ' ' << k;
          EXPECT_NEAR(w.Hw, std::abs(w.Cf) / w.Tw, kInterpRoundOff);
        }
  }
  EXPECT_EQ(diagnostics().find("Error:"), std::string::npos);
  EXPECT_EQ(grid().CurBlock, 2) << "the current block is restored";
}

TEST_F(WallFaceInterpTest, CoincidentAndEndCentresTakeTheSourceCellsValue) {
  // Values that no plane fits: only the picked source cell can produce them exactly.
  task().HeatOnlyNow = true;
  in_block1([] {
    for (int k = 3; k <= 4; ++k)
      for (int j = 3; j <= 4; ++j)
        for (int i = 4; i <= 5; ++i) Set_Tw(i, j, k, kFaceMinusY, 1000.0 * i + 100.0 * j * j + 7.0 * k * k * k);
  });
  struct Row {
    const char* what;
    CellIndex target;
    CellIndex source;
  };
  const Row rows[] = {
      {"x 3.5 and z 2.5 on source centres", {4, 3, 4}, {4, 3, 3}},
      {"x 4.5 and z 3.5 on source centres", {6, 3, 6}, {5, 3, 4}},
      {"beyond the last centres by less than a cell", {7, 3, 7}, {5, 3, 4}},
      {"before the first centres by less than a cell", {3, 3, 3}, {4, 3, 3}},
      {"x before the first centre, z on a centre", {3, 3, 6}, {4, 3, 4}},
  };
  for (const Row& r : rows) {
    const WallFaceValues w = Interp_WallFace(1, kFaceMinusY, r.target.i, r.target.j, r.target.k, kTwinEntry, 0.0);
    const CellIndex& c = r.source;
    EXPECT_EQ(w.Tw, 1000.0 * c.i + 100.0 * c.j * c.j + 7.0 * c.k * c.k * c.k) << r.what;
  }
}

TEST_F(WallFaceInterpTest, ConductanceOverWallTemperatureOrZeroForAVanishingTemperature) {
  struct Row {
    double Tw, Cf, Hw;
  };
  const Row rows[] = {
      {4.0, 2.0, 0.5},
      {4.0, -2.0, 0.5},
      {-4.0, 2.0, -0.5},
      {0.0, 2.0, 0.0},
      {1e-310, 2.0, 0.0},
      {2.2250738585072014e-308, 2.0, 0.0},  // the smallest normal double itself
      {4.450147717014403e-308, 1.0, 1.0 / 4.450147717014403e-308},
  };
  task().HeatOnlyNow = true;
  for (const Row& r : rows) {
    set_twin_face(
        kTwinBox, kFaceMinusY, [&](double, double, double) { return r.Tw; },
        [&](const CellIndex&) { return r.Cf; }, [](const CellIndex&) { return 0.0; });
    // Target (3, 3, 3) lies before the twin's first centres on both axes: one cell's values.
    const WallFaceValues w = Interp_WallFace(1, kFaceMinusY, 3, 3, 3, kTwinEntry, 0.0);
    EXPECT_EQ(w.Tw, r.Tw);
    EXPECT_EQ(w.Cf, r.Cf);
    EXPECT_EQ(w.Hw, r.Hw) << "Tw " << r.Tw << ", Cf " << r.Cf;
  }
  // Relative to a reference level: a wall at that level gives 0, not a division by zero.
  set_twin_face(
      kTwinBox, kFaceMinusY, [](double, double, double) { return 25.0; }, [](const CellIndex&) { return 2.0; },
      [](const CellIndex&) { return 0.0; });
  EXPECT_EQ(Interp_WallFace(1, kFaceMinusY, 3, 3, 3, kTwinEntry, 25.0).Hw, 0.0);
  EXPECT_EQ(Interp_WallFace(1, kFaceMinusY, 3, 3, 3, kTwinEntry, 20.0).Hw, 0.4);
}

TEST_F(WallFaceInterpTest, WallHeatTermOnlyWithRadiation) {
  task().HeatOnlyNow = true;
  set_twin_face(
      kTwinBox, kFaceMinusY, [](double, double, double) { return 10.0; }, [](const CellIndex&) { return 1.0; },
      [](const CellIndex&) { return 0.75; });
  for (bool radiation : {true, false}) {
    task().Radiation = radiation;
    const WallFaceValues w = Interp_WallFace(1, kFaceMinusY, 5, 3, 5, kTwinEntry, 0.0);
    EXPECT_DOUBLE_EQ(w.Qw, radiation ? 0.75 : 0.0) << "radiation " << radiation;
    EXPECT_DOUBLE_EQ(w.Tw, 10.0);
  }
}

TEST_F(WallFaceInterpTest, FaceOffTheTwinsFaceIsReportedAndStillInterpolated) {
  task().HeatOnlyNow = true;
  in_block1([] {
    Set_Tw(4, 3, 3, kFaceMinusX, 61.0);
    Set_Tw(4, 3, 3, kFaceMinusY, 62.0);
  });
  // Cell (4, 3, 3) of block 2 lies one cell inside the passive solid: its -x face is at 3.25,
  // the twin's at 3; its -y face at 2.25, the twin's at 2.
  WallFaceValues x{}, y{};
  const auto run = testing::capture([&] {
    x = Interp_WallFace(1, kFaceMinusX, 4, 3, 3, kTwinEntry, 0.0);
    y = Interp_WallFace(1, kFaceMinusY, 4, 4, 3, kTwinEntry, 0.0);
  });
  ASSERT_FALSE(run.stopped) << run.out;
  EXPECT_EQ(x.Tw, 61.0);
  EXPECT_EQ(y.Tw, 62.0);
  EXPECT_EQ(diagnostics(),
            "Error:    0\n"
            "    4    2    2    2    4    3    3\n"
            "  3.00000E+00  3.25000E+00\n"
            "  4.00000E+00  3.75000E+00\n"
            "  1.50000E+00  2.12500E+00  2.50000E+00\n"
            "  1.50000E+00  2.12500E+00  2.50000E+00\n"
            "\n"
            "Error:    2\n"
            "    4    3    2    2    4    4    3\n"
            "  2.00000E+00\n"
            "  1.50000E+00  2.50000E+00\n"
            "  3.50000E+00  4.50000E+00\n"
            "  2.25000E+00  2.12500E+00  3.50000E+00\n");
}

TEST_F(WallFaceInterpTest, PlanesHalfTheSmallestCellApartStillMatch) {
  task().HeatOnlyNow = true;
  // Cell (4, 3, 3)'s -x face lies 0.25 from the twin's.
  struct Row {
    double min_width;
    bool reported;
  };
  for (const Row& r : {Row{0.5, false}, Row{0.4999, true}}) {
    Diag_Close();
    std::filesystem::remove("fort.555");
    cell_stats().dMin = r.min_width;
    Interp_WallFace(1, kFaceMinusX, 4, 3, 3, kTwinEntry, 0.0);
    EXPECT_EQ(diagnostics().find("Error:") != std::string::npos, r.reported) << "smallest width " << r.min_width;
  }
}

TEST_F(WallFaceInterpTest, TwinFaceOutsideTheTargetBlocksCountStillGivesItsHeatTerm) {
  // A coarse passive block of 2 x 2 x 2 cells over x 4..6, y 2..4, z 2..4 with a one-cell-thick
  // solid whose twin's +x face lies at block 1's x 5: the cell across it (6) is an inner cell of
  // block 1 although 6 exceeds the passive block's cell count.
  testing::PassiveModel m;
  m.blocks = {{testing::Faces(0, 8, 1), testing::Faces(0, 6, 1), testing::Faces(0, 6, 1)},
              {testing::Faces(4, 6, 1), testing::Faces(2, 4, 1), testing::Faces(2, 4, 1)}};
  m.passive = {2};
  m.solids = {{1, 5, {5, 5, 3, 4, 3, 4}}, {2, 5, {1, 1, 1, 2, 1, 2}}};
  Build(m);
  task().HeatOnlyNow = true;
  set_twin_face(
      {5, 5, 3, 4, 3, 4}, kFacePlusX, [](double, double, double) { return 40.0; },
      [](const CellIndex&) { return 3.0; }, [](const CellIndex&) { return 1.25; });
  const WallFaceValues w = Interp_WallFace(1, kFacePlusX, 1, 2, 1, kTwinEntry, 0.0);
  EXPECT_DOUBLE_EQ(w.Tw, 40.0);
  EXPECT_DOUBLE_EQ(w.Qw, 1.25);
  EXPECT_EQ(diagnostics().find("Error:"), std::string::npos);
}

}  // namespace
}  // namespace solver
