// The gas pressure level: a sealed enclosure keeps its mass, an open one follows its reference
// opening, and the enclosure verdict of the cell marking decides which is which.
#include "properties/gas_state.hpp"

#include <gtest/gtest.h>

#include "codes/code_word.hpp"
#include "core/run_module.hpp"
#include "elements/element_lists.hpp"
#include "elements/mass_sources.hpp"
#include "elements/openings.hpp"
#include "elements/porous.hpp"
#include "marking/enclosure.hpp"
#include "marking/marking_data.hpp"
#include "media/medium_properties.hpp"
#include "media/moist_air.hpp"
#include "state/task_params.hpp"
#include "testing/test_model.hpp"

namespace solver {
namespace {

constexpr double kR = 8314.34;

class GasState : public ::testing::Test {
 protected:
  void SetUp() override {
    Renew_RunModules();
    TaskParams& t = task();
    t.mediumType = code_of(MediumType::gas);
    t.MM_GAS = 28.96, t.Cp_GAS = 1005.0, t.param_pf = 97.0, t.d_stolk = 3.617;
    t.P_gas = t.P_gas0 = 101325.0;
    t.T_ref = 300.0;
    t.MinAllowT_cur = 1.0;
    t.steady = true;
  }
  void TearDown() override { Renew_RunModules(); }

  // 3 x 2 x 2 cells over a 3 x 2 x 2 box (volumes 1), one porous body with porosity 0.25 in
  // cell (3, 1, 1), and `sources` mass sources.
  void model(int sources = 0) {
    testing::TestModel m;
    m.box({3, 2, 2}, {0, 0, 0}, {3, 2, 2}).count(&GridBlock::N_POROUS, 1, 1);
    if (sources > 0) m.count(&GridBlock::N_MSRC, 1, sources).count(&GridBlock::N_FACEEL, 1, sources);
    m.build();
    porous().kpp_POROUS(1, 1) = 0.25;
    IntField(IntArray::idCell)(3, 1, 1) = Make_Code(kCellPorous, 1);
    IntField(IntArray::idCell)(3, 2, 2) = Make_Code(kCellSolid, 1);  // does not count
    Calc_MoistAir();
  }

  // V/T of the gas cells at the present temperatures.
  static double sum_v_over_t() {
    const auto th = Field(DoubleArray::th);
    double s = 0.0;
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= 2; ++j)
        for (int i = 1; i <= 3; ++i) {
          if (i == 3 && j == 2 && k == 2) continue;
          s += (i == 3 && j == 1 && k == 1 ? 0.25 : 1.0) / (300.0 + th(i, j, k));
        }
    return s;
  }

  static void pass() {
    grid().CurBlock = 1;
    Select_Block(1);
    Calc_GasPressure();
  }
};

TEST_F(GasState, SealedSteadyBoxKeepsItsMass) {
  model();
  marking().EnclosureSealed = true;
  pass();  // the set-up pass only records
  EXPECT_EQ(task().P_gas, 101325.0);
  const double before = sum_v_over_t();
  EXPECT_NEAR(gas_state().VolOverT, before, 1e-15);

  auto th = Field(DoubleArray::th);
  th(1, 1, 1) = 60.0, th(2, 2, 1) = 30.0, th(3, 1, 1) = 90.0;  // the porous cell counts by its porosity
  th(3, 2, 2) = 500.0;  // a solid cell does not count
  for (int repeat = 0; repeat < 2; ++repeat) {  // a steady run compares with the set-up sum each time
    pass();
    EXPECT_NEAR(task().P_gas, 101325.0 * before / sum_v_over_t(), 1e-12 * 101325.0);
  }
  // P V/T of the gas is the same: the mass is kept; the reference state follows the level.
  EXPECT_NEAR(task().P_gas * sum_v_over_t(), 101325.0 * before, 1e-9);
  EXPECT_NEAR(task().Rho_ref, task().P_gas * 28.96 / (kR * 300.0), 1e-12);
  EXPECT_EQ(task().P_gas_rate, 0.0);
}

TEST_F(GasState, SealedTransientBoxGainsTheInjectedMass) {
  model(1);
  TaskParams& t = task();
  t.steady = false;
  t.Tau = 0.5;
  marking().EnclosureSealed = true;
  // A mass source on the inner x face between cells 1 and 2, blowing towards +x.
  FaceElem& fe = FaceElemList(1, 1);
  fe.orient = 1, fe.plane = 1, fe.aMin = 1, fe.aMax = 2, fe.bMin = 1, fe.bMax = 2, fe.kind = kFaceMsrc, fe.elem = 1;
  MassSourceStore& ms = mass_sources();
  ms.iFace_MSRC(1, 1) = 1;
  ms.Side_MSRC(1, 1) = 1;
  ms.rho_MSRC(1, 1) = 1.5;
  pass();
  auto u = Field(DoubleArray::u);
  for (int j = 1; j <= 2; ++j)
    for (int k = 1; k <= 2; ++k) u(1, j, k) = 1.0 / 64;  // 4 faces of area 1 (a value a 4-byte pool keeps exactly)
  const double mdot = 4 * 1.5 / 64, sum = sum_v_over_t();
  pass();
  const double gain = kR * mdot * 0.5 / (sum * 28.96);
  EXPECT_NEAR(t.P_gas, 101325.0 + gain, 1e-9);
  EXPECT_NEAR(t.P_gas_rate, gain / 0.5, 1e-8);
  // Heating by hand next: the transient case compares with the previous pass.
  for (int j = 1; j <= 2; ++j)
    for (int k = 1; k <= 2; ++k) u(1, j, k) = 0.0;
  Field(DoubleArray::th)(2, 1, 2) = 40.0;
  const double level = t.P_gas;
  pass();
  EXPECT_NEAR(t.P_gas, level * sum / sum_v_over_t(), 1e-12 * level);
}

TEST_F(GasState, OpenTransientModelFollowsItsReferenceOpening) {
  testing::TestModel().box({2, 2, 2}).count(&GridBlock::N_OPEN, 1, 1).count(&GridBlock::N_FACEEL, 1, 1).build();
  TaskParams& t = task();
  t.steady = false;
  t.Tau = 2.0;
  FaceElem& fe = FaceElemList(1, 1);
  fe.orient = 1, fe.plane = 0, fe.aMin = fe.bMin = 1, fe.aMax = fe.bMax = 2, fe.kind = kFaceOpen, fe.elem = 1;
  gas_state().RefOpening = 1;
  opens().pOut_OPEN(1, 1) = 40.0;
  opens().thOut_OPEN(1, 1) = -10.0;
  Calc_MoistAir();
  pass();
  EXPECT_EQ(t.P_gas, 101325.0);
  pass();
  EXPECT_DOUBLE_EQ(t.P_gas, 101365.0);
  EXPECT_DOUBLE_EQ(t.P_gas_rate, 20.0);
  EXPECT_DOUBLE_EQ(t.Rho_mean, 101365.0 * 28.96 / (kR * 290.0));
  EXPECT_NEAR(t.Rho_ref, 101365.0 * 28.96 / (kR * 300.0), 1e-12) << "moist-air state at the new level";
}

TEST_F(GasState, AnOpeningOnANestedBlockKeepsTheModelOpen) {
  // Block 2 carries an opening on its outer boundary; block 1 has none. The marking's verdict
  // says permeable, so a steady pass never moves the level even though the gas heats.
  testing::TestModel().box({2, 2, 2}).box({2, 2, 2}, {0.25, 0.25, 0.25}, {0.75, 0.75, 0.75}).build();
  for (std::int32_t ib = 1; ib <= 2; ++ib) {
    grid().CurBlock = ib;
    Select_Block(ib);
    if (ib == 2) IntField(IntArray::idFaceX)(0, 1, 1) = Make_Code(kFaceOpen, 1);
    Check_Enclosure(IntField(IntArray::idCell), IntField(IntArray::idFaceX), IntField(IntArray::idFaceY),
                    IntField(IntArray::idFaceZ), IntField(IntArray::idTri));
  }
  EXPECT_FALSE(Domain_IsClosed());
  grid().MainBlock = 2;
  const auto both = [] {
    for (std::int32_t ib = 1; ib <= 2; ++ib) {
      grid().CurBlock = ib;
      Select_Block(ib);
      Calc_GasPressure();
    }
  };
  both();
  Field(DoubleArray::th, 1)(1, 1, 1) = 50.0;
  both();
  EXPECT_EQ(task().P_gas, 101325.0);
}

TEST_F(GasState, OtherMediaKeepNoGasState) {
  model();
  TaskParams& t = task();
  t.mediumType = code_of(MediumType::water);
  t.P_gas_rate = 7.0;
  t.Rho_ref = 998.0;
  pass();
  EXPECT_EQ(t.P_gas_rate, 0.0);
  EXPECT_EQ(t.Rho_mean, 998.0);
  EXPECT_TRUE(gas_state().GasPressFirst);
}

}  // namespace
}  // namespace solver
