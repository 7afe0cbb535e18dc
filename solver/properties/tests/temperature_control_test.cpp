// Recirculating units on an affine plant set by hand: the return temperature of every supply is
// an affine function of all supply temperatures, written as the wall temperature of its inlet.
#include "properties/temperature_control.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/run_module.hpp"
#include "elements/element_lists.hpp"
#include "elements/mass_sources.hpp"
#include "marking/wall_table.hpp"
#include "media/moist_air.hpp"
#include "properties/tests/wall_fixture.hpp"
#include "properties/thermal_elements.hpp"
#include "state/control_table.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"
#include "testing/test_model.hpp"

namespace solver {
namespace {

constexpr double kJ[3][3] = {{0.6, 0.2, 0.1}, {0.1, 0.5, 0.2}, {0.05, 0.1, 0.7}};

struct UnitData {
  double T_return = 10.0, T_supply = -10.0, slope = 1.0, set_point = 5.0;
};

class TemperatureControl : public ::testing::Test {
 protected:
  void SetUp() override { Renew_RunModules(); }
  void TearDown() override { Renew_RunModules(); }

  // n supplies (sources 1..n, x faces at plane 1, row j = u) with one inlet each (sources
  // n+1..2n, plane 4; their fluid side is cell 5, whose low-x wall carries the return
  // temperature). b is the plant's offset.
  void model(const std::vector<UnitData>& units) {
    n_ = static_cast<int>(units.size());
    testing::TestModel()
        .box({6, 3, 1}, {0, 0, 0}, {6, 3, 1})
        .count(&GridBlock::N_MSRC, 1, 2 * n_)
        .count(&GridBlock::N_FACEEL, 1, 2 * n_)
        .build();
    testing::wall_every_cell();
    AllocateControl();
    TaskParams& t = task();
    t.T_ref = 300.0;
    t.ConvergPrec = 1e-4;
    t.SolveFlow = true;
    t.mediumType = code_of(MediumType::gas);
    t.MM_GAS = 28.96, t.P_gas = 101325.0, t.MinAllowT_cur = 1.0;
    moist_air().M_mix = 28.96, moist_air().Cp_ref = 1005.0;
    MassSourceStore& m = mass_sources();
    for (int u = 1; u <= n_; ++u) {
      for (const int src : {u, n_ + u}) {
        FaceElem& f = FaceElemList(src, 1);
        f.kind = kFaceMsrc, f.elem = src, f.orient = 1, f.plane = src == u ? 1 : 4;
        f.aMin = f.aMax = u, f.bMin = f.bMax = 1;
        m.iFace_MSRC(src, 1) = src;
        m.Side_MSRC(src, 1) = 1;
        m.Area_MSRC(src, 1) = 1.0;
      }
      const UnitData& d = units[static_cast<std::size_t>(u - 1)];
      m.Mass_Rate_MSRC(u, 1) = 0.1, m.Mass_Rate_MSRC(n_ + u, 1) = -0.1;
      m.NInlet_MSRC(u, 1) = 1;
      m.InletRef_MSRC(u, 1, 1, 1) = n_ + u, m.InletRef_MSRC(u, 2, 1, 1) = 1;
      m.T_return_MSRC(u, 1) = d.T_return, m.T_supply_MSRC(u, 1) = d.T_supply;
      m.slope_MSRC(u, 1) = d.slope, m.TControl_MSRC(u, 1) = d.set_point;
      m.Control_MSRC(u, 1) = true;
      m.T_MSRC(u, 1) = d.T_supply;
    }
  }

  // The plant answers the present supplies: Tr = J Tsup + b.
  void plant() {
    for (int u = 1; u <= n_; ++u) {
      double Tr = b_[static_cast<std::size_t>(u - 1)];
      for (int c = 1; c <= n_; ++c) Tr += kJ[u - 1][c - 1] * mass_sources().T_MSRC(c, 1);
      grid().CurBlock = 1;
      Select_Block(1);
      Set_Tw(5, u, 1, kFaceMinusX, Tr);
    }
  }
  double plant_return(int u) const {
    double Tr = b_[static_cast<std::size_t>(u - 1)];
    for (int c = 1; c <= n_; ++c) Tr += kJ[u - 1][c - 1] * mass_sources().T_MSRC(c, 1);
    return Tr;
  }

  // Runs passes; returns the console text.
  std::string run(int passes) {
    std::string out;
    for (int pass = 1; pass <= passes; ++pass) {
      run_state().RunPass = pass;
      plant();
      out += testing::capture([] { Solv_TC_Alg(); }).out;
    }
    return out;
  }

  int n_ = 0;
  std::array<double, 3> b_{};
};

TEST_F(TemperatureControl, UnitsMeetTheirSetPointsOnAnAffinePlant) {
  for (int n = 1; n <= 3; ++n) {
    Renew_RunModules();
    model(std::vector<UnitData>(static_cast<std::size_t>(n)));
    // The supplies that meet a return of 5 K: -5, -8, -3 (inside every unit's range).
    const double wanted[3] = {-5.0, -8.0, -3.0};
    for (int u = 0; u < n; ++u) {
      b_[static_cast<std::size_t>(u)] = 5.0;
      for (int c = 0; c < n; ++c) b_[static_cast<std::size_t>(u)] -= kJ[u][c] * wanted[c];
    }
    const std::string out = run(3 * (n + 1) + 12);
    EXPECT_FALSE(task().SolveFlow) << "the flow is frozen first";
    EXPECT_EQ(task().TcState, 2);
    for (int u = 1; u <= n; ++u) {
      EXPECT_NEAR(plant_return(u), 5.0, 1e-9) << n << " units, unit " << u;
      EXPECT_NEAR(mass_sources().T_MSRC(u, 1), wanted[u - 1], 1e-9);
      EXPECT_NEAR(mass_sources().Hsup_MSRC(u, 1), 1005.0 * 0.1 * wanted[u - 1], 1e-9);
    }
    EXPECT_EQ(TcError(), 0.0);
    EXPECT_NE(out.find("  TC alg: Nii =   3,  T avr err =   0.00E+00"), std::string::npos) << out;
  }
}

TEST_F(TemperatureControl, AUnitBeyondItsDesignDifferenceFollowsItsLaw) {
  std::vector<UnitData> units(3);
  units[1].T_return = -6.0;  // design difference 4 K: cannot bring its return down to 5 K
  model(units);
  const double wanted[3] = {-5.0, -8.0, -3.0};
  for (int u = 0; u < 3; ++u) {
    b_[static_cast<std::size_t>(u)] = 5.0;
    for (int c = 0; c < 3; ++c) b_[static_cast<std::size_t>(u)] -= kJ[u][c] * wanted[c];
  }
  run(40);
  const MassSourceStore& m = mass_sources();
  EXPECT_NEAR(plant_return(1), 5.0, 1e-9);
  EXPECT_NEAR(plant_return(3), 5.0, 1e-9);
  // Unit 2 on its law: Tsup = (Tr + 6) x 1 - 10.
  EXPECT_NEAR(m.T_MSRC(2, 1), plant_return(2) - 4.0, 1e-9);
  EXPECT_GT(plant_return(2), 5.0);
}

TEST_F(TemperatureControl, ASingularExperimentMatrixPutsEveryUnitOnItsLaw) {
  // Unit 1's design supply is the reference temperature: its column of experiments is all zero.
  std::vector<UnitData> units(2);
  units[0].T_supply = 0.0;
  model(units);
  b_ = {6.0, 7.0, 0.0};
  const std::string out = run(120);  // the laws and the plant settle together
  const MassSourceStore& m = mass_sources();
  std::size_t lines = 0;
  for (std::size_t at = out.find("singular"); at != std::string::npos; at = out.find("singular", at + 1)) ++lines;
  EXPECT_EQ(lines, 1u) << out;
  for (int u = 1; u <= 2; ++u) {
    ASSERT_TRUE(std::isfinite(m.T_MSRC(u, 1)));
    const double law = (plant_return(u) - m.T_return_MSRC(u, 1)) * 1.0 + m.T_supply_MSRC(u, 1);
    EXPECT_NEAR(m.T_MSRC(u, 1), std::max(law, 278.15 - 300.0), 1e-6) << u;
  }
  EXPECT_EQ(TcError(), 0.0);
}

TEST_F(TemperatureControl, LinearLawsFloorAndEmptyInlets) {
  model(std::vector<UnitData>(2));
  MassSourceStore& m = mass_sources();
  m.Control_MSRC(1, 1) = m.Control_MSRC(2, 1) = false;
  m.slope_MSRC(1, 1) = 2.0;
  m.Area_MSRC(4, 1) = 0.0;  // unit 2's inlet has no area
  grid().CurBlock = 1;
  Select_Block(1);
  Set_Tw(5, 1, 1, kFaceMinusX, 12.0);
  Set_Tw(5, 2, 1, kFaceMinusX, 40.0);
  Solv_TC_Alg();
  EXPECT_DOUBLE_EQ(m.TFace_MSRC(3, 1), 12.0);
  EXPECT_DOUBLE_EQ(m.T_MSRC(1, 1), (12.0 - 10.0) * 2.0 - 10.0);
  // Unit 2: its return is the bare sum 0 (T_ref), its law would give -20 K: held at 278.15 K.
  EXPECT_DOUBLE_EQ(m.TFace_MSRC(2, 1), 0.0);
  m.T_supply_MSRC(2, 1) = -30.0;
  Solv_TC_Alg();
  EXPECT_DOUBLE_EQ(m.T_MSRC(2, 1), 278.15 - 300.0);
  EXPECT_TRUE(task().SolveFlow) << "no TC unit: the flow is never frozen";
}

TEST(TcLine, Layout) {
  EXPECT_EQ(TC_Line(11, 1.23e-4), "  TC alg: Nii =  11,  T avr err =   1.23E-04");
  EXPECT_EQ(TC_Line(1000, 0.5), "  TC alg: Nii = ***,  T avr err =   5.00E-01");
}

}  // namespace
}  // namespace solver
