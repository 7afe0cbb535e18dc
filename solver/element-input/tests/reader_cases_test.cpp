// Values that single readers derive and store, and the run settings derived after the file.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "element-input/input_state.hpp"
#include "elements/element_store.hpp"
#include "model_fixture.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver::element_input {
namespace {

using namespace solver::testing;
using testing::ModelSetup;
using testing::run_model;

ModelSetup one_block(const Lines& records) {
  ModelSetup m;
  m.printFields = false;
  m.blocks[0].records = records;
  return m;
}

TEST(ReaderValues, HeatSourceTypesAndDensities) {
  Lines r = hsrc_record(1, "Constant", {1, 2, 1, 2, 1, 2}, 10.0);
  // A T1-driven source whose probe is missing falls back to a constant source.
  Lines t1 = hsrc_record(2, "Driven", {1, 1, 1, 4, 1, 4}, -3.0);
  replace_item(t1, " Type HSRC", "2");
  append(r, t1);
  const auto result = run_model(one_block(r));
  ASSERT_EQ(result.status, -1) << result.console;
  const auto& h = heat_sources();
  EXPECT_EQ(h.type_HSRC(1, 1), 1);
  EXPECT_DOUBLE_EQ(h.Power_HSRC(1, 1), 10.0 / 0.015625);
  EXPECT_FALSE(h.isPlane_HSRC(1, 1));
  EXPECT_EQ(h.type_HSRC(2, 1), 1);
  EXPECT_TRUE(h.isPlane_HSRC(2, 1));  // i1 = i2: a plane normal to x over grid lines 1..4 in y and z
  EXPECT_DOUBLE_EQ(h.size_HSRC(2, 1), 0.75 * 0.75);
  EXPECT_TRUE(h.inComposite(2, 1));
  EXPECT_EQ(grid().NInComposite[1], 1);
  EXPECT_DOUBLE_EQ(trackers().SumIn, 10.0);
  EXPECT_DOUBLE_EQ(trackers().SumOut, -3.0);
}

TEST(ReaderValues, PlateTypesAndResistance) {
  Lines r = plate_record(1, "Conjugate", {1, 2, 1, 4, 1, 4}, 2);
  Lines no_lam = plate_record(2, "No conduction", {1, 3, 1, 4, 1, 4}, 2);
  replace_item(no_lam, "lam_PLATE", "0");
  replace_item(no_lam, "hRes_PLATE", "0.7");
  append(r, no_lam);
  const auto result = run_model(one_block(r));
  ASSERT_EQ(result.status, -1) << result.console;
  const auto& p = plates();
  EXPECT_EQ(p.type_PLATE(1, 1), 2);
  EXPECT_DOUBLE_EQ(p.hRes_PLATE(1, 1), 0.002 / 4);
  EXPECT_EQ(p.type_PLATE(2, 1), 4);
  EXPECT_TRUE(p.nonConj_PLATE(2, 1));
  EXPECT_DOUBLE_EQ(p.hRes_PLATE(2, 1), 0.7);
}

TEST(ReaderValues, PerforatedPlateLossFromItsCurveAndEffectiveConductivity) {
  ModelSetup m = one_block(perf_record(1, "Tile", {3, 2, 1, 4, 1, 4}));
  const auto result = run_model(m);
  ASSERT_EQ(result.status, -1) << result.console;
  const auto& p = perfs();
  // Laminar: the one-point curve (10 Pa at 2 m/s) clamps 1 m/s to 2 m/s.
  EXPECT_DOUBLE_EQ(p.kFlt_PERF(1, 1), 1.8e-5 * 2 * 0.002 / 10);
  EXPECT_DOUBLE_EQ(p.cFlt_PERF(1, 1), 0.0);
  EXPECT_DOUBLE_EQ(p.lamEff_PERF(1, 1), 0.026 * 0.5 + 0.5 * 16);
  EXPECT_DOUBLE_EQ(p.hRes_PERF(1, 1), 0.002 / (0.026 * 0.5 + 0.5 * 16));
}

// A vent shares the plate items of perforated plates: its curve type sets the loss at once, and
// its thermal resistance uses the conductivity with the open fraction filled by the medium.
TEST(ReaderValues, VentLossFromItsCurveAndThermalResistance) {
  const auto result = run_model(one_block(vent_record(1, "Grille", {3, 2, 1, 4, 1, 4})));
  ASSERT_EQ(result.status, -1) << result.console;
  const auto& v = vents();
  EXPECT_DOUBLE_EQ(v.kFlt_VENT(1, 1), 1.8e-5 * 2 * 0.002 / 10);
  EXPECT_DOUBLE_EQ(v.cFlt_VENT(1, 1), 0.0);
  EXPECT_DOUBLE_EQ(v.emiss_VENT(1, 1), 0.9);
  EXPECT_DOUBLE_EQ(v.hRes_VENT(1, 1), 0.002 / (0.026 * 0.5 + 0.5 * 0.2));
  EXPECT_DOUBLE_EQ(v.thOut_VENT(1, 1), 293.15);
}

TEST(ReaderValues, WallCountsAsVariableWithTwoCoefficientPoints) {
  const auto result = run_model(one_block(wall_record(1, "Floor", {3, 0, 1, 4, 1, 4}, 3)));
  ASSERT_EQ(result.status, -1) << result.console;
  const auto& w = walls();
  EXPECT_DOUBLE_EQ(w.Area_WALL(1, 1), 1.0);
  EXPECT_DOUBLE_EQ(w.alfa_WALL(1, 2, 2, 1), 0.1);  // stored as 1/alfa
  EXPECT_EQ(grid().N_Extra2[1], 1);                 // the block's variable thermal conditions
}

TEST(ReaderValues, CoolerGeometryAndBody) {
  ModelSetup m = one_block(tec_record(1, "Cooler", {1, 4, 1, 4, 4, 4}));
  m.blocks[0].high = {0.04, 0.04, 0.016};  // 10 x 10 mm cells, 4 mm thick
  const auto result = run_model(m);
  ASSERT_EQ(result.status, -1) << result.console;
  const auto& c = coolers();
  EXPECT_NEAR(c.area_TEC(1, 1), 0.0016, 1e-15);
  EXPECT_NEAR(c.fill_TEC(1, 1), 0.3175, 1e-12);
  const auto& s = solids();
  EXPECT_EQ(s.type_SOLID(1, 1), 2);
  EXPECT_NEAR(s.lam_SOLID_Z(1, 1), 0.47625, 1e-12);
  EXPECT_EQ(VolElemList(2, 1).kind, kVolSolid);
}

TEST(ReaderValues, RadiatingSurfaceSignOnTheBoundary) {
  Lines r = radsrf_record("In", {-1, 4, 1, 4, 1, 4});
  append(r, radsrf_record("Out", {1, 4, 1, 4, 1, 4}));
  const auto result = run_model(one_block(r));
  EXPECT_EQ(result.status, 39);
  EXPECT_NE(result.console.find(" RADSRF #      -2  Out\nIncorrect sign of the normal\n"), std::string::npos)
      << result.console;
  EXPECT_EQ(result.console.find("  In\nIncorrect sign"), std::string::npos);
}

// Boxes stored axis by axis as read (each axis has its own values here, so a swap shows).
TEST(ReaderValues, StoredBoxesKeepTheirAxes) {
  Lines r = region_record(1, "Pocket", {1, 2, 2, 3, 3, 4});
  append(r, sbdout_record(2, "Sub", {1, 1, 1, 3, 2, 4}));
  append(r, surface_record(3, "Skin", {1, 2, 2, 3, 3, 4}));
  const auto result = run_model(one_block(r));
  ASSERT_EQ(result.status, -1) << result.console;
  const auto& reg = regions();
  const auto& sub = sbdouts();
  const SurfaceRecord& skin = surfaces()(1);
  struct Case {
    const char* kind;
    std::array<std::int32_t, 6> stored, read;
  } cases[] = {
      {"REGION",
       {reg.iMin(1, 1), reg.iMax(1, 1), reg.jMin(1, 1), reg.jMax(1, 1), reg.kMin(1, 1), reg.kMax(1, 1)},
       {1, 2, 2, 3, 3, 4}},
      {"SBDOUT",
       {sub.iMin(1, 1), sub.iMax(1, 1), sub.jMin(1, 1), sub.jMax(1, 1), sub.kMin(1, 1), sub.kMax(1, 1)},
       {1, 1, 1, 3, 2, 4}},
      {"SURFACE", {skin.iMin, skin.iMax, skin.jMin, skin.jMax, skin.kMin, skin.kMax}, {1, 2, 2, 3, 3, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.stored, c.read) << c.kind;
}

// The last wall of block 1 read from the file: the walls a sub-domain run creates come after it.
TEST(ReaderValues, LastFileWallIsTheLastWallOfBlockOne) {
  Lines r = wall_record(1, "Floor", {2, 0, 1, 4, 1, 4});
  append(r, wall_record(2, "Roof", {2, 4, 1, 4, 1, 4}));
  const auto result = run_model(one_block(r));
  ASSERT_EQ(result.status, -1) << result.console;
  EXPECT_EQ(walls().LastFileWall, 2);
}

// A liquid REGION in a gas model lifts the projection's pressure limit from the gas's 1 MPa to
// 1 GPa; a gas REGION leaves it.
TEST(ReaderValues, LiquidRegionLiftsThePressureLimit) {
  for (int medium : {1, 2, 3}) {
    const auto result = run_model(one_block(region_record(1, "Pocket", {1, 2, 2, 3, 3, 4}, medium)));
    ASSERT_EQ(result.status, -1) << result.console;
    if (medium == 1)
      EXPECT_NE(task().DivLimit_P, 1.0e9) << medium;
    else
      EXPECT_EQ(task().DivLimit_P, 1.0e9) << medium;
  }
}

// Temperature references as fans and heat sources keep them: a probe by its number, stored
// one-based, or a gauge by its name.
TEST(ReaderValues, SensorReferencesKeepTheirKindNumberOrName) {
  Lines r = fan_record(1, "Fan 1", {1, 0, 1, 4, 1, 4}, 3);  // probe 0, then gauge "Gauge A"
  Lines source = hsrc_record(2, "Chip", {1, 2, 1, 2, 1, 2});
  ASSERT_TRUE(replace_item(source, " TypeProbe2_HSRC", "2"));
  for (std::string& line : source)
    if (line.find(" iProbe2_HSRC") != std::string::npos) line = "Cold plate";
  ASSERT_TRUE(replace_item(source, " iProbe1_HSRC", "1"));
  append(r, source);
  const auto result = run_model(one_block(r));
  ASSERT_EQ(result.status, -1) << result.console;
  const auto& f = fans();
  const auto& h = heat_sources();
  auto text = [](std::string_view stored) { return std::string(textio::trim_right(stored)); };
  EXPECT_EQ(f.TypeProbe1_FAN(1, 1), 1);
  EXPECT_EQ(f.iProbe1_FAN(1, 1), 1);
  EXPECT_EQ(f.TypeProbe2_FAN(1, 1), 2);
  EXPECT_EQ(text(f.NameProbe2_FAN(1, 1).view()), "Gauge A");
  EXPECT_EQ(h.TypeProbe1_HSRC(1, 1), 1);
  EXPECT_EQ(h.iProbe1_HSRC(1, 1), 2);
  EXPECT_EQ(h.TypeProbe2_HSRC(1, 1), 2);
  EXPECT_EQ(text(h.NameProbe2_HSRC(1, 1).view()), "Cold plate");
}

TEST(RunSettings, FanCurvesAndMassSourcesSetTheConvergenceMode) {
  struct Case {
    const char* name;
    Lines records;
    double demp_fan;
    int conv_mode;
  } cases[] = {
      {"no fan", {}, 0.5, 1},
      {"working constant fan", fan_record(1, "F", {1, 2, 1, 4, 1, 4}, 1), 0.5, 2},
      {"mass source", msrc_record(1, "M", {3, 4, 1, 1, 1, 1}), 0.5, 2},
  };
  for (const Case& c : cases) {
    const auto result = run_model(one_block(c.records));
    ASSERT_EQ(result.status, -1) << c.name << result.console;
    EXPECT_DOUBLE_EQ(task().Demp_Fan, c.demp_fan) << c.name;
    EXPECT_EQ(task().ConvMode, c.conv_mode) << c.name;
    EXPECT_EQ(input_state().BicgIterLimit, 400) << c.name;
  }
  // Every fan curve of one point: the fan relaxation becomes 1.
  Lines curve = fan_record(1, "F", {1, 2, 1, 4, 1, 4}, 6);
  for (std::size_t k = 0; k < curve.size(); ++k)
    if (curve[k].find("Num_p_Q") != std::string::npos) {
      curve[k] = item_line("1", "Num_p_Q");
      curve.insert(curve.begin() + static_cast<long>(k) + 1, {item_line("0", "<Table of Fan>"), item_line("0.01", "<Table of Fan>")});
      break;
    }
  const auto result = run_model(one_block(curve));
  ASSERT_EQ(result.status, -1) << result.console;
  EXPECT_DOUBLE_EQ(task().Demp_Fan, 1.0);
}

}  // namespace
}  // namespace solver::element_input
