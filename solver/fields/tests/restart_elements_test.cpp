#include "fields/restart_elements.hpp"

#include <gtest/gtest.h>

#include "elements/element_store.hpp"
#include "errors/error_stop.hpp"
#include "fields/field_file_state.hpp"
#include "fields/field_gather.hpp"
#include "media/moist_air.hpp"
#include "state/grid_block.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

class RestartElementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_grid();
    reset_task();
    reset_error_context();
    reset_element_store();
    reset_field_files();
    reset_run_state();
    // One block with two fans (the second created from sub-domain data), one opening, two heat
    // sources; fan curves of three points.
    GridBlock& g = grid();
    g.NBlocks = 1;
    AllocateNumbers();
    g.Ni[1] = g.Nj[1] = g.Nk[1] = 2;
    g.N_FAN[1] = g.MaxN_FAN = 2;
    g.N_OPEN[1] = g.MaxN_OPEN = 1;
    g.N_HSRC[1] = g.MaxN_HSRC = 2;
    g.N_MSRC[1] = g.MaxN_MSRC = 2;
    g.N_TEC[1] = g.MaxN_TEC = 2;
    g.N_RADSRF[1] = g.MaxN_RADSRF = 2;
    g.N_FACEEL[1] = g.MaxN_FACEEL = 3;
    g.N_VOLEL[1] = g.MaxN_VOLEL = 1;
    g.MaxTableSize = 3;
    Allocate_ElementStore();
    radiation_tables().RadBlockValues = {0.9, 0.35};
    auto face = [](std::int32_t orient, std::int32_t plane, std::int32_t kind, std::int32_t elem,
                   std::string_view name, std::string_view id) {
      FaceElem f{orient, plane, 1, 2, 1, 2, kind, elem, {}, {}};
      f.name = name;
      f.jexId = id;
      return f;
    };
    FaceElemList(1, 1) = face(1, 0, kFaceFan, 1, "inlet fan", "A1");
    FaceElemList(2, 1) = face(1, 2, kFaceFan, 2, kSbdFanName, kSbdFanName);
    FaceElemList(3, 1) = face(-2, 2, kFaceOpen, 1, "vent", "B");
    VolElemList(1, 1) = VolElem{1, 2, 1, 2, 1, 2, kVolBlock, 1, {}, {}};
    FanStore& f = fans();
    for (int n = 1; n <= 2; ++n) {
      f.velocity_FAN(n, 1) = 1.5 * n;
      for (int k = 1; k <= 3; ++k) {
        f.Table_FAN(n, 1, k, 1) = 10.0 * n + k;   // flow rate
        f.Table_FAN(n, 2, k, 1) = -10.0 * n - k;  // pressure
      }
    }
    heat_sources().Q_HSRC(1, 1) = 7.0;
    heat_sources().Q_HSRC(2, 1) = 9.0;
  }
  void TearDown() override {
    reset_element_store();
    reset_radiation_tables();
  }
};

TEST_F(RestartElementsTest, CreatedFansAndOpeningsAreLeftOutOfTheStoredSection) {
  const StoredElements el = Gather_StoredElements(1);
  EXPECT_EQ(el.count(kFAN), 1);
  EXPECT_EQ(el.count(kOPEN), 1);
  EXPECT_EQ(el.count(kHSRC), 2);
  EXPECT_EQ(el.NFace, 2);
  EXPECT_EQ(el.face[6], (std::vector<std::int32_t>{0, kFaceFan, kFaceOpen})) << "kinds, entry 0 first";
  EXPECT_EQ(el.face[0], (std::vector<std::int32_t>{0, 1, -2}));
  EXPECT_EQ(el.MaxTable, 3);
  // Fan curve: points outermost, then the columns, the fan fastest.
  EXPECT_EQ(el.values[kFAN][0], (std::vector<double>{11, -11, 12, -12, 13, -13}));
  EXPECT_EQ(el.values[kFAN][7], (std::vector<double>{1.5}));
  EXPECT_EQ(el.values[kHSRC][0], (std::vector<double>{7, 9}));
}

TEST_F(RestartElementsTest, RunningStateIsTakenOverForTheElementsBothHave) {
  StoredElements stored = Gather_StoredElements(1);
  stored.values[kFAN][7] = {4.0};
  stored.counts[kHSRC] = 3;  // one more than the model: ignored
  stored.values[kHSRC][0] = {1.0, 2.0, 3.0};
  fans().type_FAN(1, 1) = 1;  // a fan of type 1 keeps its own velocity
  Take_StoredElemData(stored, 1);
  EXPECT_EQ(fans().velocity_FAN(1, 1), 1.5);
  fans().type_FAN(1, 1) = 0;
  Take_StoredElemData(stored, 1);
  EXPECT_EQ(fans().velocity_FAN(1, 1), 4.0);
  EXPECT_EQ(fans().velocity_FAN(2, 1), 3.0) << "beyond the stored count";
  EXPECT_EQ(heat_sources().Q_HSRC(1, 1), 1.0);
  EXPECT_EQ(heat_sources().Q_HSRC(2, 1), 2.0);
}

TEST_F(RestartElementsTest, ParameterBlockCarriesTheRunsClockAndLevels) {
  TaskParams& t = task();
  t.TurbModel = 4;
  t.P_gas = 101000;
  t.T_ref = 300;
  t.HeatTauFactor = 0.25;
  t.Rad_Model = 2;
  t.steady = true;
  run_state().IterCount = 42;
  run_state().ModelTime = 3.5;
  const StoredParams p = Gather_StoredParams();
  EXPECT_EQ(p.entry[1], 27);
  EXPECT_EQ(p.entry[kP_TurbModel], 4);
  EXPECT_EQ(p.entry[kP_PLevel], 101000);
  EXPECT_EQ(p.entry[kP_TLevel], 300);
  EXPECT_EQ(p.entry[kP_HeatStepFactor], 0.25);
  EXPECT_EQ(p.entry[kP_RadModel], 2);
  EXPECT_EQ(p.entry[25], 1) << "steady";
  EXPECT_EQ(p.entry[kP_IterNo], 42);
  EXPECT_EQ(p.entry[kP_ModelTime], 3.5);
}

// Entry 48 is the specific heat of the medium the run works with, not the task's gas value.
TEST_F(RestartElementsTest, ParameterBlockCarriesTheSpecificHeatOfTheMediumInForce) {
  struct Case {
    int medium;
    double expected;
  } cases[] = {{2, 1800.0}, {3, 4200.0}, {4, 1.0}};
  for (const Case& c : cases) {
    TaskParams& t = task();
    t.mediumType = c.medium;
    t.Cp_GAS = 1800.0;
    t.T_ref = 300;
    t.P_gas = 101325;
    t.Rho_FLUID = t.mu_FLUID = t.lam_FLUID = {300.0, 1.0};
    t.Nrho_FLUID = t.Nmu_FLUID = t.Nlam_FLUID = 1;
    Calc_MoistAir();
    EXPECT_FLOAT_EQ(static_cast<float>(Gather_StoredParams().entry[48]), static_cast<float>(c.expected))
        << "medium " << c.medium;
  }
}

}  // namespace
}  // namespace solver

namespace solver {
namespace {

// The stored section as a field file gives it back: every value through single precision.
StoredElements through_file(StoredElements el) {
  for (auto& kind : el.values)
    for (auto& array : kind)
      for (double& v : array) v = static_cast<float>(v);
  return el;
}

TEST_F(RestartElementsTest, RadiatingSurfacesOfAnUnchangedModelFitTheirStoredEmissivities) {
  const StoredFaceGeometry same_grid;
  const StoredElements stored = through_file(Gather_StoredElements(1));
  ASSERT_EQ(stored.count(kRADSRF), 2);
  EXPECT_EQ(stored.values[kRADSRF][0], (std::vector<double>{static_cast<float>(0.9), static_cast<float>(0.35)}));
  struct Case {
    const char* name;
    std::vector<double> model_emissivity;
    std::int32_t model_count;
    bool fits;
  } cases[] = {
      {"unchanged, 0.9 not exact in single precision", {0.9, 0.35}, 2, true},
      {"second surface changed", {0.9, 0.4}, 2, false},
      {"first surface changed in the last digits a float keeps", {0.9001, 0.35}, 2, false},
      {"a stored surface the model no longer has", {0.9, 0.35}, 1, false},
  };
  for (const Case& c : cases) {
    radiation_tables().RadBlockValues = c.model_emissivity;
    grid().N_RADSRF[1] = c.model_count;
    EXPECT_EQ(Stored_RadiationFits(stored, 1, same_grid), c.fits) << c.name;
  }
}

TEST_F(RestartElementsTest, OutflowTemperatureOfAMassSourceWithInletsComesOntoTheRunsLevel) {
  task().T_ref = 300.0;
  task().P_gas = 100000.0;
  task().mediumType = 1;
  task().MinAllowT_cur = 200.0;
  moist_air().M_mix = 28.96;
  MassSourceStore& m = mass_sources();
  m.NInlet_MSRC(1, 1) = 1;  // takes the stored temperature over
  m.NInlet_MSRC(2, 1) = 0;  // keeps its own
  m.T_MSRC(2, 1) = 4.0;
  m.rho_MSRC(2, 1) = 1.25;
  StoredElements stored = Gather_StoredElements(1);
  stored.values[kMSRC][4] = {15.0, 99.0};  // on a file level 10 K above the run's
  Take_StoredElemData(stored, 1, 10.0);
  EXPECT_DOUBLE_EQ(m.T_MSRC(1, 1), 25.0);
  EXPECT_NEAR(m.rho_MSRC(1, 1), 100000.0 * 28.96 / (8314.34 * 325.0), 1e-12) << "the density goes with it";
  EXPECT_DOUBLE_EQ(m.T_MSRC(2, 1), 4.0);
  EXPECT_DOUBLE_EQ(m.rho_MSRC(2, 1), 1.25);
}

TEST_F(RestartElementsTest, OnlySimpleCoolersTakeTheirStoredControlStateOver) {
  CoolerStore& c = coolers();
  c.type_TEC(1, 1) = 1;
  c.type_TEC(2, 1) = 2;
  for (int n = 1; n <= 2; ++n) {
    c.I_TEC(n, 1) = 0.5;
    c.TDesired_TEC(n, 1) = 310.0;
    c.stage_TEC(n, 1) = 0;
  }
  StoredElements stored = Gather_StoredElements(1);
  stored.values[kTEC][0] = {2.5, 3.5};
  stored.values[kTEC][1] = {305.0, 306.0};
  stored.values[kTEC][2] = {2, 3};
  Take_StoredElemData(stored, 1);
  EXPECT_EQ(c.I_TEC(1, 1), 2.5);
  EXPECT_EQ(c.TDesired_TEC(1, 1), 305.0);
  EXPECT_EQ(c.stage_TEC(1, 1), 2);
  EXPECT_EQ(c.I_TEC(2, 1), 0.5) << "not a simple cooler: keeps its own state";
  EXPECT_EQ(c.TDesired_TEC(2, 1), 310.0);
  EXPECT_EQ(c.stage_TEC(2, 1), 0);
}

TEST_F(RestartElementsTest, StoredHoleMustMatchTheModelsToReuseRadiationData) {
  FaceElemList(3, 1) = FaceElem{2, 1, 1, 2, 1, 2, kFaceHole, 1, {}, {}};
  auto stored_hole = [](std::int32_t plane) {
    StoredElements st;
    st.NFace = 1;
    const std::int32_t entry[8] = {2, plane, 1, 2, 1, 2, kFaceHole, 1};
    for (int a = 0; a < 8; ++a) st.face[static_cast<std::size_t>(a)] = {0, entry[a]};
    return st;
  };
  const StoredFaceGeometry same_grid;
  EXPECT_TRUE(Stored_RadiationFits(stored_hole(1), 1, same_grid));
  EXPECT_FALSE(Stored_RadiationFits(stored_hole(2), 1, same_grid)) << "shifted by one cell";
  StoredElements with_radsrf = stored_hole(1);
  with_radsrf.counts[kRADSRF] = 1;
  EXPECT_FALSE(Stored_RadiationFits(with_radsrf, 1, same_grid)) << "a surface without its stored emissivity";
}

}  // namespace
}  // namespace solver
