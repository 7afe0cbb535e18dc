// Thermoelectric coolers against their energy balance, the couples' conductance, a model plant
// for target mode, an unreachable target, and the read-only frame evaluation.
#include "properties/thermoelectric_coolers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/run_module.hpp"
#include "elements/coolers.hpp"
#include "elements/element_lists.hpp"
#include "elements/solids.hpp"
#include "marking/wall_table.hpp"
#include "media/moist_air.hpp"
#include "properties/thermal_elements.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"
#include "testing/test_model.hpp"
#include "properties/tests/wall_fixture.hpp"

namespace solver {
namespace {

constexpr int N = 10;
constexpr double G = 0.001, kLam = 1.5, kRes = 1e-5, kSeebeck = 2e-4;

class Coolers : public ::testing::Test {
 protected:
  void SetUp() override {
    Renew_RunModules();
    // 4 x 2 x 2 unit cells; the cooler fills cells 2..3 along x, its cold face at high x.
    testing::TestModel()
        .box({4, 2, 2}, {0, 0, 0}, {4, 2, 2})
        .count(&GridBlock::N_TEC, 1, 1)
        .count(&GridBlock::N_SOLID, 1, 1)
        .count(&GridBlock::N_VOLEL, 1, 2)
        .store(2)
        .build();
    testing::wall_every_cell();
    TaskParams& t = task();
    t.T_ref = 300.0;
    t.ConvergPrec = 1e-4;
    t.set_sol_state(as_solution_state(1));
    moist_air().Lam_ref = 0.026;
    VolElem& e = VolElemList(2, 1);
    e.kind = kVolSolid, e.elem = 1, e.iBeg = 2, e.iEnd = 3, e.jBeg = 1, e.jEnd = 2, e.kBeg = 1, e.kEnd = 2;
    e.name = Text<180>("tec1");
    CoolerStore& c = coolers();
    c.iVol_TEC(1, 1) = 2, c.iSolid_TEC(1, 1) = 1, c.nrmCold_TEC(1, 1) = 1;
    c.NCouples_TEC(1, 1) = N, c.GFactor_TEC(1, 1) = G;
    c.NlamTbl_TEC(1, 1) = c.NElResTbl_TEC(1, 1) = c.NSeebeckTbl_TEC(1, 1) = 1;
    c.lam_TEC(1, 2, 1, 1) = kLam, c.ElRes_TEC(1, 2, 1, 1) = kRes, c.Seebeck_TEC(1, 2, 1, 1) = kSeebeck;
    Tec_Setup(1, 1, 2, 3, 1, 2, 1, 2);
  }
  void TearDown() override { Renew_RunModules(); }

  // Face temperatures (relative to T_ref): the low-x face of the cooler and its high-x face.
  static void faces(double low, double high) {
    for (int j = 1; j <= 2; ++j)
      for (int k = 1; k <= 2; ++k) {
        Set_Tw(2, j, k, kFaceMinusX, low);
        Set_Tw(3, j, k, kFacePlusX, high);
      }
  }
  static void cold_face_flux(double q) {
    for (int j = 1; j <= 2; ++j)
      for (int k = 1; k <= 2; ++k) Field(DoubleArray::cond_X)(3, j, k) = static_cast<PoolReal>(q);
  }
};

TEST_F(Coolers, VoltageModeConservesEnergyAndConductsThroughItsCouples) {
  CoolerStore& c = coolers();
  c.type_TEC(1, 1) = 3;
  c.V_TEC(1, 1) = 2.0;
  faces(10.0, -5.0);  // hot side (low x) 310 K, cold side (high x) 295 K
  Calc_TEC();
  const double I = c.I_TEC(1, 1);
  EXPECT_NEAR(I, (2.0 / (2 * N) - 15.0 * kSeebeck) * G / kRes, 1e-12);
  const double electric = 2.0 * I, heat = c.QJoule_TEC(1, 1) + c.QPeltCold_TEC(1, 1) + c.QPeltHot_TEC(1, 1);
  EXPECT_NEAR(heat, electric, 1e-12 * electric);
  EXPECT_LT(c.QPeltCold_TEC(1, 1), 0.0) << "the cold face gives up heat";
  EXPECT_DOUBLE_EQ(c.QPeltCold_TEC(1, 1), -2.0 * N * kSeebeck * 295.0 * I);
  EXPECT_DOUBLE_EQ(c.Thot_TEC(1, 1), 310.0);
  // Conductance along the couples: 2 N G lam; across them the series path through the gaps.
  const SolidStore& s = solids();
  EXPECT_NEAR(s.lam_SOLID_X(1, 1) * c.area_TEC(1, 1) / c.h_TEC(1, 1), 2 * N * G * kLam, 1e-15);
  EXPECT_EQ(s.lam_SOLID_Y(1, 1), s.lam_SOLID_Z(1, 1));
  EXPECT_GT(s.lam_SOLID_Y(1, 1), 0.026);
  EXPECT_LT(s.lam_SOLID_Y(1, 1), kLam);
  // A second pass at the same state changes nothing.
  Calc_TEC();
  EXPECT_EQ(cooler_pass().TecChange, 0.0);
}

TEST_F(Coolers, CurrentModeHeatsAndNothingRunsWithoutTheHeatStep) {
  CoolerStore& c = coolers();
  c.type_TEC(1, 1) = 2;
  c.I_TEC(1, 1) = 1.5;
  faces(0.0, 0.0);
  task().set_sol_state(as_solution_state(0));
  Calc_TEC();
  EXPECT_EQ(c.QJoule_TEC(1, 1), 0.0);
  task().set_sol_state(as_solution_state(3));
  Calc_TEC();
  EXPECT_NEAR(c.QJoule_TEC(1, 1), 2.0 * N / G * kRes * 1.5 * 1.5, 1e-12);
  EXPECT_NEAR(c.QPeltCold_TEC(1, 1) + c.QPeltHot_TEC(1, 1), 0.0, 1e-12) << "no temperature difference";
  EXPECT_EQ(cooler_pass().TecChange, 1.0) << "from nothing to its heats";
}

TEST_F(Coolers, TargetModeProbesFitsAndReachesTheTarget) {
  // The plant: the cold face sits at 300 + 20 I^2 - 60 I (K); the target 278 K.
  CoolerStore& c = coolers();
  c.type_TEC(1, 1) = 1;
  c.TDesired_TEC(1, 1) = 278.0;
  const auto plant = [](double I) { return 20.0 * I * I - 60.0 * I; };
  std::vector<double> probed;
  for (int pass = 1; pass <= 40; ++pass) {
    run_state().RunPass = pass;
    faces(20.0, plant(c.I_TEC(1, 1)));
    const std::int32_t before = c.stage_TEC(1, 1);
    Calc_TEC();
    if (c.stage_TEC(1, 1) != before && before >= 1) probed.push_back(c.startI_TEC(before, 1, 1));
  }
  ASSERT_GE(probed.size(), 3u);
  EXPECT_DOUBLE_EQ(probed[0], 0.2);
  EXPECT_DOUBLE_EQ(probed[1], 0.3);
  EXPECT_DOUBLE_EQ(probed[2], 0.4);
  EXPECT_NEAR(c.fitCoef_TEC(1, 1, 1), 20.0, 1e-9);
  EXPECT_NEAR(c.fitCoef_TEC(2, 1, 1), -60.0, 1e-9);
  EXPECT_NEAR(c.fitCoef_TEC(3, 1, 1), 300.0, 1e-9);
  EXPECT_EQ(c.type_TEC(1, 1), 1) << "probing has ended";
  EXPECT_NEAR(300.0 + plant(c.I_TEC(1, 1)), 278.0, 0.01);
  EXPECT_LT(c.I_TEC(1, 1), 1.0) << "the root nearer zero";
  EXPECT_LT(cooler_pass().TecChange, 1e-3);
}

TEST_F(Coolers, UnreachableTargetStopsOnTheFourthEvaluation) {
  CoolerStore& c = coolers();
  c.type_TEC(1, 1) = 1;
  c.stage_TEC(1, 1) = 5;  // probing done
  c.I_TEC(1, 1) = 1.0;
  c.TDesired_TEC(1, 1) = 250.0;
  faces(10.0, -20.0);
  cold_face_flux(1000.0);  // 4 kW through the cold face: far beyond what the couples can pump
  for (int evaluation = 1; evaluation <= 3; ++evaluation) {
    const auto run = testing::capture([] { Calc_TEC(); });
    EXPECT_FALSE(run.stopped) << evaluation;
  }
  EXPECT_EQ(c.nFail_TEC(1, 1), 3);
  const auto run = testing::capture([] { Calc_TEC(); });
  EXPECT_TRUE(run.stopped);
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.out, "\n  Specified Cold Side Temperature ( 250.00 K) for TEC \"tec1\" is unachievable.\n");
}

TEST_F(Coolers, AFailedFitAfterARestartProbesAgain) {
  // Restored while probing: counter at the third probe, the earlier slots empty.
  CoolerStore& c = coolers();
  c.type_TEC(1, 1) = 2;
  c.stage_TEC(1, 1) = 3;
  c.I_TEC(1, 1) = 0.4;
  c.TDesired_TEC(1, 1) = 290.0;
  faces(5.0, -5.0);
  run_state().RunPass = 10;
  testing::capture([] { Calc_TEC(); });
  const auto run = testing::capture([] { Calc_TEC(); });
  EXPECT_NE(run.out.find("Matrix is singular"), std::string::npos);
  EXPECT_EQ(c.stage_TEC(1, 1), 1);
  EXPECT_DOUBLE_EQ(c.I_TEC(1, 1), 0.2);
  EXPECT_TRUE(std::isfinite(c.I_TEC(1, 1)));
}

TEST_F(Coolers, AFrameEvaluationChangesNothing) {
  CoolerStore& c = coolers();
  c.type_TEC(1, 1) = 1;
  c.TDesired_TEC(1, 1) = 280.0;
  faces(10.0, -5.0);
  cold_face_flux(3.0);
  for (int pass = 1; pass <= 3; ++pass) Calc_TEC();
  // The bytes of every cooler and solid field before and after.
  const auto snapshot = [] {
    std::vector<unsigned char> bytes;
    const auto add = [&](auto& field, auto&&...) {
      const auto* p = reinterpret_cast<const unsigned char*>(field.data());
      bytes.insert(bytes.end(), p, p + field.size() * sizeof(*field.data()));
    };
    coolers().fields(add);
    solids().fields(add);
    bytes.push_back(static_cast<unsigned char>(cooler_pass().TecChange * 100));
    return bytes;
  };
  const auto before = snapshot();
  const CoolerEvaluation e =
      Evaluate_TEC(1, Field(DoubleArray::cond_X), Field(DoubleArray::cond_Y), Field(DoubleArray::cond_Z), false);
  EXPECT_EQ(snapshot(), before);
  EXPECT_DOUBLE_EQ(e.Tcold, -5.0) << "relative without the reference";
  EXPECT_DOUBLE_EQ(e.Qcold, 12.0);
  EXPECT_DOUBLE_EQ(e.I, c.I_TEC(1, 1));
}

TEST(SolveDenseSmall, InvertsAndReportsASingularMatrix) {
  std::vector<double> a{4, 2, 1, 3, 5, 2, 1, 1, 6};  // column-major, diagonally dominant
  const std::vector<double> original = a;
  EXPECT_EQ(Solve_Dense_Small(a, 3), 0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = 0;
      for (int k = 0; k < 3; ++k) s += original[static_cast<std::size_t>(i + 3 * k)] * a[static_cast<std::size_t>(k + 3 * j)];
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-14);
    }
  std::vector<double> singular{1, 2, 3, 2, 4, 6, 0, 1, 1};
  const auto run = testing::capture([&] { EXPECT_NE(Solve_Dense_Small(singular, 3), 0); });
  EXPECT_EQ(run.out, " >>> ERROR!!! Matrix is singular!\n");
}

}  // namespace
}  // namespace solver
