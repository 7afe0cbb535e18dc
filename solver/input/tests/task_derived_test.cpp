// Values derived from the task items, field-file copy names and boundary-derivative coefficients.
#include <cmath>

#include "input/task_derived.hpp"
#include "input_fixture.hpp"
#include "stores/bnd_deriv.hpp"

namespace solver::testing {
namespace {

class Derived : public ::testing::Test {
 protected:
  void read(const CaseSpec& desc) {
    const Captured r = run_input(folder, desc, Stage::kTask);
    ASSERT_FALSE(r.stopped) << r.out;
  }
  RunFolder folder;
};

TEST_F(Derived, VacuumSolvesHeatOnly) {
  CaseSpec desc = minimal_case();
  desc.task.mediumType = 4;
  desc.task.Only_Dyn = true;
  desc.task.TurbModel = 3;
  desc.task.Rad_Model = 1;
  read(desc);
  const TaskParams& t = task();
  EXPECT_TRUE(t.Vacuum);
  EXPECT_FALSE(t.Only_Dyn);
  EXPECT_TRUE(t.Only_Heat);
  EXPECT_EQ(t.TurbModel, 0);
  EXPECT_FALSE(t.turbul);
  EXPECT_EQ(t.NResid, 5);
  EXPECT_FALSE(t.SolveFlow);
  EXPECT_TRUE(t.SolveHeat);
  EXPECT_FALSE(t.Radiation);  // decided while reading, with Only_Dyn as read
  EXPECT_DOUBLE_EQ(t.DivLimit_P, 1.0e9);
  EXPECT_DOUBLE_EQ(t.Rho_ref, 1.0);
}

TEST_F(Derived, TurbulenceSwitches) {
  struct {
    int model;
    bool only_heat, read_fields;
    int model_after, nresid;
    bool turbul, wall_functions, init_field;
  } cases[] = {
      {4, true, false, 0, 5, false, false, false}, {1, false, false, 1, 5, true, true, false},
      {2, false, false, 2, 6, true, true, false},  {5, false, true, 5, 6, true, false, false},
      {3, false, false, 3, 6, true, false, true},  {6, false, false, 6, 6, true, true, true},
  };
  for (const auto& c : cases) {
    CaseSpec desc = minimal_case();
    desc.task.TurbModel = c.model;
    desc.task.Only_Heat = c.only_heat;
    desc.task.ReadFields = c.read_fields;
    read(desc);
    const TaskParams& t = task();
    EXPECT_EQ(t.TurbModel, c.model_after) << c.model;
    EXPECT_EQ(t.NResid, c.nresid) << c.model;
    EXPECT_EQ(t.NResidBase, 5);
    EXPECT_EQ(t.turbul, c.turbul) << c.model;
    EXPECT_EQ(t.WallFunctions, c.wall_functions) << c.model;
    EXPECT_EQ(t.InitTurbField, c.init_field) << c.model;
  }
}

TEST_F(Derived, ReferenceStateAndBlockSize) {
  CaseSpec desc = minimal_case();
  desc.grid.blocks[0] = uniform_block(1, {0, 0, 0}, {2, 1, 2}, {2, 2, 2});
  desc.task.P_level = 100000.0;
  desc.task.T_level = 300.0;
  desc.task.mediumType = 2;
  desc.task.Rho_FLUID = {{300.0, 998.0}};
  desc.task.bExtr3 = true;
  desc.task.V_scale = 0.0;
  desc.task.steady = false;
  desc.task.Only_Dyn = true;
  desc.task.tSteps = {{0.0, 0.1}, {10.0, 0.5}};
  read(desc);
  const TaskParams& t = task();
  EXPECT_DOUBLE_EQ(t.BlockDiag, 3.0);
  EXPECT_DOUBLE_EQ(t.BlockDiagXZ, std::sqrt(8.0));
  EXPECT_DOUBLE_EQ(t.P_gas, 100000.0);
  EXPECT_DOUBLE_EQ(t.P_gas0, 100000.0);
  EXPECT_DOUBLE_EQ(t.T_ref, 300.0);
  EXPECT_DOUBLE_EQ(t.Rho_ref, 998.0);
  EXPECT_DOUBLE_EQ(t.Rho_mean, 998.0);
  EXPECT_TRUE(t.ConstDensity);
  EXPECT_DOUBLE_EQ(t.Extr_C1, 1.5);
  EXPECT_DOUBLE_EQ(t.Extr_C2, -0.5);
  EXPECT_TRUE(t.AutoVScale);
  EXPECT_DOUBLE_EQ(t.Tau, 0.1);
  EXPECT_DOUBLE_EQ(t.TauTable, 0.1);
  EXPECT_EQ(t.SolState, 0);  // transient flow only: untouched
  EXPECT_EQ(t.TcState, 0);
  EXPECT_DOUBLE_EQ(t.HeatTauFactor, -1.0);
  EXPECT_EQ(t.NClosedRegions, 1);
  EXPECT_DOUBLE_EQ(t.DivLimit_V, 3000.0);
  EXPECT_TRUE(t.ThreeDim);
}

TEST(FieldFileNames, CopiesCarrySixDigitsBeforeTheLastFiveCharacters) {
  EXPECT_EQ(FieldFileNames("C:\\run\\task.fld   ", 3),
            (std::vector<std::string>{"C:\\run\\task.fld", "C:\\run\\tas-000002k.fld", "C:\\run\\tas-000003k.fld"}));
  EXPECT_EQ(FieldFileNames("a.fld", 2), (std::vector<std::string>{"a.fld", "-000002a.fld"}));
  EXPECT_EQ(FieldFileNames("x", 1), (std::vector<std::string>{"x"}));
}

TEST_F(Derived, FieldFileNamesFromTheRunFileList) {
  CaseSpec desc = minimal_case();
  desc.task.FilesKeep = 2;
  read(desc);
  const std::string name = folder.file("task.fld").string();
  ASSERT_EQ(files().FieldFileNames.size(), 2u);
  EXPECT_EQ(files().FieldFileNames[1], name.substr(0, name.size() - 5) + "-000002k.fld");
}

// ---- boundary-derivative coefficients ---------------------------------------------------

double parabola(double x) { return 1.0 + 2.0 * x - 3.0 * x * x; }
double slope(double x) { return 2.0 - 6.0 * x; }

TEST_F(Derived, SecondOrderCoefficientsAreExactForParabolas) {
  CaseSpec desc = minimal_case();
  desc.grid.blocks[0].x = {0.0, 0.1, 0.35, 0.4, 1.0};
  desc.grid.blocks[0].y = {0.0, 0.7, 0.75, 1.0};
  desc.task.bDerv3 = true;
  read(desc);
  const BlockMetrics& m = grid().metrics[1];
  for (int dir : {0, 1}) {
    const auto& x = dir == 0 ? m.x : m.y;
    const auto& xc = dir == 0 ? m.xc : m.yc;
    const auto& h = dir == 0 ? m.dx : m.dy;
    const long n = dir == 0 ? grid().Ni[1] : grid().Nj[1];
    for (long i = 1; i <= n - 1; ++i) {  // low face of cell i, into the domain along +x
      const double d = (BndDerivA(dir, i, 1, 1) * parabola(x[i - 1]) + BndDerivB(dir, i, 1, 1) * parabola(xc[i]) +
                        BndDerivC(dir, i, 1, 1) * parabola(xc[i + 1])) / h[i];
      EXPECT_NEAR(d, slope(x[i - 1]), 1e-12) << dir << " " << i;
    }
    for (long i = 2; i <= n; ++i) {  // high face of cell i, into the domain along -x
      const double d = (BndDerivA(dir, i, 2, 1) * parabola(x[i]) + BndDerivB(dir, i, 2, 1) * parabola(xc[i]) +
                        BndDerivC(dir, i, 2, 1) * parabola(xc[i - 1])) / h[i];
      EXPECT_NEAR(d, -slope(x[i]), 1e-12) << dir << " " << i;
    }
    // Side 1 of the last cell, side 2 of the first and the ghost cells stay zero.
    for (auto [i, s] : {std::pair{n, 1}, std::pair{1L, 2}, std::pair{0L, 1}, std::pair{0L, 2}, std::pair{n + 1, 1}})
      EXPECT_EQ(BndDerivA(dir, i, s, 1), 0.0) << dir << " " << i << " " << s;
  }
  // Widths 1 and 2 on side 1, and equal widths.
  desc.grid.blocks[0].y = {0.0, 1.0, 3.0, 4.0};
  desc.grid.blocks[0].z = {0.0, 0.5, 1.0};
  read(desc);
  EXPECT_DOUBLE_EQ(BndDerivA(1, 1, 1, 1), -2.5);
  EXPECT_DOUBLE_EQ(BndDerivB(1, 1, 1, 1), 8.0 / 3.0);
  EXPECT_DOUBLE_EQ(BndDerivC(1, 1, 1, 1), -1.0 / 6.0);
  EXPECT_DOUBLE_EQ(BndDerivA(2, 1, 1, 1), -8.0 / 3.0);
  EXPECT_DOUBLE_EQ(BndDerivB(2, 1, 1, 1), 3.0);
  EXPECT_DOUBLE_EQ(BndDerivC(2, 1, 1, 1), -1.0 / 3.0);
  EXPECT_DOUBLE_EQ(BndDerivA(2, 2, 2, 1), -8.0 / 3.0);
}

TEST_F(Derived, FirstOrderCoefficientsAreExactForLinearProfiles) {
  CaseSpec desc = minimal_case();
  desc.grid.blocks[0].x = {0.0, 0.1, 0.35, 0.4, 1.0};
  read(desc);
  const BlockMetrics& m = grid().metrics[1];
  for (long i = 1; i <= 4; ++i) {
    for (int s : {1, 2}) {
      EXPECT_EQ(BndDerivA(0, i, s, 1), -2.0);
      EXPECT_EQ(BndDerivB(0, i, s, 1), 2.0);
      EXPECT_EQ(BndDerivC(0, i, s, 1), 0.0);
    }
    const double low = (-2.0 * (3.0 * m.x[i - 1]) + 2.0 * (3.0 * m.xc[i])) / m.dx[i];
    EXPECT_NEAR(low, 3.0, 1e-12);
  }
  EXPECT_EQ(BndDerivA(0, 0, 1, 1), 0.0);
  EXPECT_EQ(BndDerivA(0, 5, 2, 1), 0.0);
}

}  // namespace
}  // namespace solver::testing
