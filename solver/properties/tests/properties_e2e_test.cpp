// End-to-end: the solver program on a small transient closed box prints the Courant lines after
// every step, keeps the level of its sealed gas, and writes the gauge report when asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "numkit_testing/temp_folder.hpp"
#include "elements/coolers.hpp"
#include "heat/heat_state.hpp"
#include "properties/thermal_elements.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/heat_case.hpp"
#include "testing/closed_case.hpp"
#include "testing/program_run.hpp"

namespace solver::testing {
namespace {

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(PropertiesEndToEnd, TransientStepsPrintBothCourantLinesAndWriteTheGaugeReport) {
  RunFolder folder;
  const std::string batch = "-inp:" + folder.write(writing_case(3)).string();
  numkit::testing::WorkingFolder here;
  const ProgramRun run = run_program({batch, "-outgauge"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(count(run.out, "\n  CFL (max (x,y,z), avr):"), 3u) << run.out;
  EXPECT_EQ(count(run.out, "\n  CFL (5 distr, %):"), 3u) << run.out;
  // The first step starts from rest; later ones carry the projection's round-off (far below
  // 1e-10 m/s), which spreads over the five bands relative to its own largest value.
  EXPECT_EQ(run.out.find("\n  CFL (5 distr, %):"), run.out.find("\n  CFL (5 distr, %):100.0  0.0  0.0  0.0  0.0\n"))
      << "a box at rest\n" << run.out;
  EXPECT_NE(run.out.find("Enclosure is sealed."), std::string::npos);
  EXPECT_EQ(task().P_gas, task().P_gas0) << "nothing heated the sealed gas";
  std::ifstream report(here.path() / "out_hole.dat");
  std::ostringstream text;
  text << report.rdbuf();
  EXPECT_EQ(text.str(),
            "\n Summ Enclosure:   0.00000E+00  0.00000E+00  0.00000E+00\n"
            " Summ Inside   :   0.00000E+00  0.00000E+00  0.00000E+00\n");
}

// A sealed box heated inside (gravity off, so the gas only conducts): the gas state keeps the
// enclosed mass, P * sum(V/T) as at the start, so the pressure rises by the ratio of the mean
// inverse temperatures.
TEST(PropertiesEndToEnd, ASealedBoxHeatedInsideKeepsItsGasMass) {
  const int n = 4;
  const double side = 0.1;
  HeatCase c({n, n, n}, {side, side, side});
  for (int axis = 1; axis <= 3; ++axis)
    for (int plane : {0, n}) c.wall({axis, plane, 1, n, 1, n}, 1, 293.15);
  c.heat_source({2, 3, 2, 3, 2, 3}, 0.5);
  CaseSpec desc = c.finished_description();
  desc.task.g_y = 0.0;
  desc.task.MIter = 40;
  RunFolder folder;
  const ProgramRun run = run_program(folder, desc);
  ASSERT_EQ(run.status, 0) << run.out;
  ASSERT_NE(run.out.find("Enclosure is sealed."), std::string::npos) << run.out;
  const TaskParams& t = task();
  const ConstPoolView th = Field(DoubleArray::th, 1);
  const BlockMetrics& m = grid().metrics[1];
  double now = 0.0, start = 0.0, hottest = 0.0;
  for (int k = 1; k <= n; ++k)
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) {
        const double V = m.dx[i] * m.dy[j] * m.dz[k], T = t.T_ref + th(i, j, k);
        now += V / T;
        start += V / 293.15;
        hottest = std::max(hottest, T);
      }
  ASSERT_GT(hottest, 293.15 + 1.0) << "the source must heat the gas visibly\n" << run.out;
  EXPECT_NEAR(t.P_gas * now, t.P_gas0 * start, 1e-6 * t.P_gas0 * start);
  EXPECT_GT(t.P_gas, t.P_gas0);
}

// A cooler at a fixed current between two fixed-temperature walls, on thin aluminium plates that
// spread its face heat: it draws from the cold wall the Peltier heat less half its Joule heat less
// the conduction of its couples, 2N(alpha Tc I - rho I^2/(2G) - lambda G dT), through the heat
// step's own conduction, source and face terms; the hot wall takes that plus the electric power.
TEST(PropertiesEndToEnd, CoolerBetweenFixedWallsDrawsItsPeltierBalanceFromTheColdWall) {
  const int n = 6;
  const double L = 0.006, side = 0.04;  // 1 mm cells: plate, 4 mm cooler, plate; 40 x 40 mm
  const double N = 127, G = 0.0005, lam = 1.5, rho = 1e-5, alpha = 2e-4;  // the record's tables
  const double I = 2.0, Tcold_wall = 290.0, Thot_wall = 310.0;
  HeatCase c({n, 2, 2}, {L, side, side});
  c.description().task.Only_Heat = true;
  c.solid({1, 1, 1, 2, 1, 2}).cooler({2, n - 1, 1, 2, 1, 2}, 1, I).solid({n, n, 1, 2, 1, 2});  // cold side at high x
  c.wall({1, 0, 1, 2, 1, 2}).wall({1, n, 1, 2, 1, 2}).adiabatic_sides();
  RunFolder folder;
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  const double Tref = task().T_ref;
  set_wall(1, 1, Thot_wall - Tref);
  set_wall(2, 1, Tcold_wall - Tref);
  capture([] {
    for (int pass = 0; pass < 8; ++pass) {
      grid().CurBlock = 1;
      Select_Block(1);
      Calc_TEC();
      run_heat(1);
    }
  });
  const CoolerStore& t = coolers();
  ASSERT_DOUBLE_EQ(t.I_TEC(1, 1), I) << "a fixed current stays";
  const double Tc = t.Tcold_TEC(1, 1), Th = t.Thot_TEC(1, 1);
  EXPECT_NEAR(Tc, Tcold_wall, 0.2) << "the plates hold the faces near the walls";
  EXPECT_NEAR(Th, Thot_wall, 0.2);
  const double expected = 2 * N * (alpha * Tc * I - rho * I * I / (2 * G) - lam * G * (Th - Tc));
  ASSERT_GT(expected, 1.0);
  // Heat leaving the cold wall runs along -x through its face.
  const ConstPoolView q = Field(DoubleArray::cond_X, 1);
  const BlockMetrics& m = grid().metrics[1];
  double drawn = 0.0, rejected = 0.0;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j) {
      drawn -= q(n, j, k) * m.dy[j] * m.dz[k];
      rejected -= q(0, j, k) * m.dy[j] * m.dz[k];
    }
  EXPECT_NEAR(drawn, expected, 0.01 * expected);
  const double power = 2 * N * (alpha * (Th - Tc) * I + rho * I * I / G);
  EXPECT_NEAR(rejected, drawn + power, 0.01 * (drawn + power));
  EXPECT_LT(heat::heat_state().last_eQ, 1e-3) << "the balance line counts the Peltier heats";
}

// A cooler whose faces lie directly on boundary walls (or one face on a spreader plate): the
// Peltier heat of a face on a wall passes into that wall, so the cold wall gives up
// 2N(alpha Tc I - rho I^2/(2G) - lambda G dT), the hot wall takes that plus the electric power,
// and the heat step's balance line closes.
struct CoolerOnWall {
  const char* name;
  int cold_face;          // +1: cold face at high x, -1: at low x
  bool plate_at_hot;      // a one-cell aluminium plate between the hot face and its wall
  bool plate_at_cold;
  int cold_wall_type;     // 1 fixed temperature, 2 fixed flux (q_in below), 3 film (ambient, h below)
};

class CoolerOnWalls : public ::testing::TestWithParam<CoolerOnWall> {};

TEST_P(CoolerOnWalls, ColdWallGivesUpThePeltierBalanceAndEnergyIsConserved) {
  const CoolerOnWall& p = GetParam();
  const int n = 6;
  const double L = 0.006, side = 0.04, h_film = 2e4;
  const double N = 127, G = 0.0005, lam = 1.5, rho = 1e-5, alpha = 2e-4;  // the record's tables
  const double I = 2.0, Tcold_wall = 290.0, Thot_wall = 310.0, q_in = 10.0 / (side * side);
  const bool cold_high = p.cold_face > 0;
  const bool plate_lo = cold_high ? p.plate_at_hot : p.plate_at_cold;
  const bool plate_hi = cold_high ? p.plate_at_cold : p.plate_at_hot;
  HeatCase c({n, 2, 2}, {L, side, side});
  c.description().task.Only_Heat = true;
  if (plate_lo) c.solid({1, 1, 1, 2, 1, 2});
  c.cooler({plate_lo ? 2 : 1, plate_hi ? n - 1 : n, 1, 2, 1, 2}, p.cold_face, I);
  if (plate_hi) c.solid({n, n, 1, 2, 1, 2});
  // Wall 1 on the low side, wall 2 on the high side; the cold wall may be a film wall.
  const int lo_type = cold_high ? 1 : p.cold_wall_type, hi_type = cold_high ? p.cold_wall_type : 1;
  if (lo_type == 3 || hi_type == 3) c.film_coefficient(h_film);
  c.wall({1, 0, 1, 2, 1, 2}, lo_type).wall({1, n, 1, 2, 1, 2}, hi_type).adiabatic_sides();
  RunFolder folder;
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  const double Tref = task().T_ref;
  const double cold_value = p.cold_wall_type == 2 ? -q_in : Tcold_wall - Tref;  // a flux wall's value leaves the model
  set_wall(1, lo_type, cold_high ? Thot_wall - Tref : cold_value);
  set_wall(2, hi_type, cold_high ? cold_value : Thot_wall - Tref);
  const Captured ran = capture([] {
    for (int pass = 0; pass < 10; ++pass) {
      grid().CurBlock = 1;
      Select_Block(1);
      Calc_TEC();
      run_heat(1);
    }
  });
  ASSERT_FALSE(ran.stopped) << ran.out;
  const CoolerStore& t = coolers();
  const double Tc = t.Tcold_TEC(1, 1), Th = t.Thot_TEC(1, 1);
  if (p.cold_wall_type == 1) { EXPECT_NEAR(Tc, Tcold_wall, 0.2); }
  EXPECT_NEAR(Th, Thot_wall, 0.2);
  const double expected = 2 * N * (alpha * Tc * I - rho * I * I / (2 * G) - lam * G * (Th - Tc));
  ASSERT_GT(expected, 1.0);
  // Heat along +x through the two wall faces; the cold wall's heat runs away from it.
  const ConstPoolView q = Field(DoubleArray::cond_X, 1);
  const BlockMetrics& m = grid().metrics[1];
  double at_lo = 0.0, at_hi = 0.0;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j) {
      at_lo += q(0, j, k) * m.dy[j] * m.dz[k];
      at_hi += q(n, j, k) * m.dy[j] * m.dz[k];
    }
  const double drawn = cold_high ? -at_hi : at_lo, rejected = cold_high ? -at_lo : at_hi;
  EXPECT_NEAR(drawn, expected, 0.01 * expected);
  const double power = 2 * N * (alpha * (Th - Tc) * I + rho * I * I / G);
  EXPECT_NEAR(rejected - drawn, power, 0.01 * power);
  // Through a film the cold face sits below the ambient by what the film carries to it.
  if (p.cold_wall_type == 2) { EXPECT_NEAR(drawn, q_in * side * side, 0.01 * q_in * side * side); }
  const double film_drop = drawn / (h_film * side * side);
  if (p.cold_wall_type == 3) { EXPECT_NEAR(Tcold_wall - Tc, film_drop, 0.02 * film_drop); }
  // The balance line: what leaves the model equals the cooler's electric power.
  EXPECT_LT(heat::heat_state().last_eQ, 1e-3) << ran.out;
}

// A cooler whose hot face lies on a symmetry plane: nothing crosses that side, so its Peltier
// heat stays in the cooler and the cold wall takes the cooler's whole electric power.
TEST(PropertiesEndToEnd, CoolerHotFaceOnASymmetryPlaneKeepsItsPeltierHeat) {
  const int n = 4;
  const double L = 0.004, side = 0.04, I = 0.5, Tcold_wall = 290.0;
  HeatCase c({n, 2, 2}, {L, side, side});
  c.description().task.Only_Heat = true;
  c.cooler({1, n, 1, 2, 1, 2}, 1, I).symmetry(1, false).wall({1, n, 1, 2, 1, 2}).adiabatic_sides();
  RunFolder folder;
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  set_wall(1, 1, Tcold_wall - task().T_ref);
  const Captured ran = capture([] {
    for (int pass = 0; pass < 12; ++pass) {
      grid().CurBlock = 1;
      Select_Block(1);
      Calc_TEC();
      run_heat(1);
    }
  });
  ASSERT_FALSE(ran.stopped) << ran.out;
  const CoolerStore& t = coolers();
  const double electric = t.QJoule_TEC(1, 1) + t.QPeltCold_TEC(1, 1) + t.QPeltHot_TEC(1, 1);
  ASSERT_GT(t.QPeltHot_TEC(1, 1), 2.0 * t.QJoule_TEC(1, 1)) << "the hot face's Peltier heat dominates";
  EXPECT_GT(t.Thot_TEC(1, 1), Tcold_wall + 10.0) << "the insulated hot face heats up";
  const ConstPoolView q = Field(DoubleArray::cond_X, 1);
  const BlockMetrics& m = grid().metrics[1];
  double to_wall = 0.0;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j) {
      to_wall += q(n, j, k) * m.dy[j] * m.dz[k];
      EXPECT_EQ(q(0, j, k), 0) << "nothing crosses the symmetry plane";
    }
  EXPECT_NEAR(to_wall, electric, 0.01 * electric);
  EXPECT_LT(heat::heat_state().last_eQ, 1e-3) << ran.out;
}

INSTANTIATE_TEST_SUITE_P(
    PropertiesEndToEnd, CoolerOnWalls,
    ::testing::Values(CoolerOnWall{"BothFacesOnFixedWalls", 1, false, false, 1},
                      CoolerOnWall{"ColdFaceOnWallHotFaceOnPlate", 1, true, false, 1},
                      CoolerOnWall{"HotFaceOnWallColdFaceOnPlate", -1, false, true, 1},
                      CoolerOnWall{"ColdFaceLowOnFixedWall", -1, false, false, 1},
                      CoolerOnWall{"ColdFaceOnFilmWall", 1, false, false, 3},
                      CoolerOnWall{"ColdFaceOnFixedFluxWall", 1, false, false, 2},
                      CoolerOnWall{"ColdFaceLowOnFixedFluxWallHotOnPlate", -1, true, false, 2},
                      CoolerOnWall{"ColdFaceLowOnFilmWallHotOnPlate", -1, true, false, 3}),
    [](const ::testing::TestParamInfo<CoolerOnWall>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solver::testing
