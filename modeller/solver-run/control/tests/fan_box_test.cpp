// The fan-cooled box run as a user runs it, with an opening and with a perforated-plate vent as
// its outlet: the run converges, the heat leaves with the air, no air is colder than the air the
// fan brings in, nothing runs faster than twice the fan's mean, and the outlet's temperature in
// the result file is that of the air that leaves (Q = m cp dT). Long runs: labelled slow.
#include <gtest/gtest.h>

#include <iostream>

#include "modeller/solver-run/testing/fan_box_run.hpp"

namespace modeller {
namespace {

using fan_box::Outlet;

struct BoxCase {
  const char* name;
  fan_box::Grid grid;
  Outlet outlet;
};

fan_box::RunResult RunAndCheck(const BoxCase& c, int max_passes = 2000) {
  const fan_box::RunResult r = fan_box::Run(c.grid, c.outlet, max_passes);
  std::cout << c.name << ": " << r.passes << " passes, U1 " << r.package_c[0] << " U2 " << r.package_c[1] << " U3 "
            << r.package_c[2] << " C, outlet " << r.outlet_c << " C, " << r.outlet_heat << " W, coldest gas "
            << r.min_gas_c << " C, fastest " << r.max_speed << " m/s; means U1 " << r.package_mean_c[0] << " U2 "
            << r.package_mean_c[1] << " U3 " << r.package_mean_c[2] << " board " << r.board_mean_c << " C\n";
  EXPECT_EQ(r.last_line, " >>>>>  Case converged") << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
  EXPECT_LE(r.passes, max_passes);
  // Walls adiabatic: every watt leaves through the outlet with the fan's air.
  EXPECT_NEAR(r.outlet_heat, fan_box::kTotalPower, 0.005 * fan_box::kTotalPower);
  // The fan brings air at 20 C and nothing cools it.
  EXPECT_GE(r.min_gas_c, 20.0 - 0.05);
  EXPECT_GE(r.inner_gas_min_c, 20.0 - 0.05);
  EXPECT_LE(r.max_speed, 2.0 * fan_box::kFanFlow / (0.04 * 0.04));
  // The air leaves warmer by Q / (m cp): the outlet's temperature is the air's that carries it.
  EXPECT_GT(std::abs(r.outlet_mass), 0.0);
  if (r.outlet_mass != 0.0) {
    EXPECT_NEAR(r.outlet_c, 20.0 + r.outlet_heat / (std::abs(r.outlet_mass) * fan_box::kAirCp), 0.05);
  }
  // The 10 W package runs hottest, then the 5 W one, then the 2 W one, all above the leaving air.
  EXPECT_GT(r.package_c[0], r.package_c[1]);
  EXPECT_GT(r.package_c[1], r.package_c[2]);
  EXPECT_GT(r.package_c[2], r.outlet_c);
  return r;
}

// Both presets in one test, so the refinement is read off the same two runs. Their pass budgets
// hold the pace of the turbulent step (78 and 143 passes; 124 and 221 with the laminar runs'
// model-wide Courant ceiling).
TEST(FanBox, BoundedConvergedRunsOnTheCoarseAndDefaultGridsAndTheHottestPackageFallsWithRefinement) {
  const fan_box::RunResult coarse = RunAndCheck({"coarse, opening", {0, 0.0}, Outlet::kOpening}, 100);
  const fan_box::RunResult fine = RunAndCheck({"default, opening", {1, 0.0}, Outlet::kOpening}, 180);
  EXPECT_LT(fine.package_c[0], coarse.package_c[0]);
}

// A perforated plate's face carries the air and its heat out as an opening's does.
TEST(FanBox, APerforatedVentShowsTheAirThatLeavesThroughIt) {
  RunAndCheck({"coarse, perforated vent", {0, 0.0}, Outlet::kPerforatedVent});
}

// The finer grids take minutes each: measurements, run by hand
// (--gtest_also_run_disabled_tests), not part of the suite's check.
TEST(FanBox, DISABLED_ThirtyFiveCellsPerAxis) { RunAndCheck({"35 per axis, opening", {1, 35.0}, Outlet::kOpening}); }
TEST(FanBox, DISABLED_FinePreset) { RunAndCheck({"fine, opening", {2, 0.0}, Outlet::kOpening}, 3000); }
// The air beside the packages as thin as above them: the packages' sides give their heat to
// the air as a plate's first 0.56 mm cell does, not as the generator's 3 to 4 mm cells.
TEST(FanBox, DISABLED_ThirtyFiveCellsPerAxisThinCellsBesideThePackages) {
  RunAndCheck({"35 per axis, thin cells beside the packages", {1, 35.0, true}, Outlet::kOpening}, 3000);
}
// The same with the packages' insides resolved too (89 x 54 x 35 cells). The line at y = 75 mm
// falls 0.013 mm from one the generator placed, on the fan jet's axis: the velocity nodes beside
// that cell once took the mean of its step and its neighbours' and the run stopped at pass 188
// (a negative density by the fan).
TEST(FanBox, DISABLED_ThirtyFiveCellsPerAxisThinCellsBesideAndLinesInsideThePackages) {
  RunAndCheck({"35 per axis, thin cells beside and lines inside the packages", {1, 35.0, true, true}, Outlet::kOpening}, 3000);
}
// The board resolved through its thickness (its conductivity across 50 times lower than along).
TEST(FanBox, DISABLED_ThirtyFiveCellsPerAxisLinesThroughTheBoard) {
  RunAndCheck({"35 per axis, lines through the board", {1, 35.0, false, false, true}, Outlet::kOpening}, 3000);
}
TEST(FanBox, DISABLED_ThirtyFiveCellsPerAxisThinCellsBesideThePackagesLinesThroughTheBoard) {
  RunAndCheck({"35 per axis, thin cells beside the packages, lines through the board", {1, 35.0, true, false, true},
               Outlet::kOpening},
              3000);
}
TEST(FanBox, DISABLED_SeventyCellsPerAxis) { RunAndCheck({"70 per axis, opening", {1, 70.0}, Outlet::kOpening}, 3000); }

}  // namespace
}  // namespace modeller
