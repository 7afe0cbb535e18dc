// The local time step: the Courant ramp of a steady run, the time step of a transient run cut at
// output times and at the stop time, the table step at the model time and the step factor of a
// perforated plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "codes/code_word.hpp"
#include "core/run_module.hpp"
#include "elements/element_store.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/porous.hpp"
#include "media/moist_air.hpp"
#include "properties/time_step.hpp"
#include "state/array_pools.hpp"
#include "state/control_table.hpp"
#include "state/fixed_codes.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "stores/bnd_deriv.hpp"
#include "stores/output_sections.hpp"
#include "testing/pool_tolerance.hpp"
#include "testing/test_model.hpp"

using namespace solver;

namespace {

void steady_block() {
  reset_task();
  reset_run_state();
  TaskParams& t = task();
  t.steady = true;
  t.tauLocal = true;
  t.CurNum_0 = 2.0;
  t.CurNum_1 = 6.0;
  t.CurItr_0 = 10;
  t.CurItr_1 = 20;
  t.V_scale = 0.5;
  t.Rho_ref = 1.2;
  moist_air().Mu_ref = 1.8e-5;  // air: the viscous limit of the step lies far above these cells' Courant step
  solver::testing::TestModel({{{0, 0.1, 0.3}, {0, 0.2, 0.4}, {0, 0.05, 0.1}}}).count(&GridBlock::N_PERF, 1, 1).build();
  time_step_state() = TimeStepState{};
}

// A steady block of the given faces whose local step a test reads; air's viscosity.
void viscous_block(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z,
                   int porous_bodies = 0) {
  reset_task();
  reset_run_state();
  TaskParams& t = task();
  t.steady = true;
  t.tauLocal = true;
  t.ThreeDim = true;
  t.CurNum_0 = t.CurNum_1 = 2.0;
  t.V_scale = 0.5;
  t.Rho_ref = 1.2;
  moist_air().Mu_ref = 1.8e-5;
  solver::testing::TestModel model({{x, y, z}});
  if (porous_bodies > 0) model.count(&GridBlock::N_POROUS, 1, porous_bodies);
  model.build();
  time_step_state() = TimeStepState{};
}

}  // namespace

TEST(TimeStep, CourantRampOfASteadyRun) {
  struct Case {
    int iteration;
    double courant;
  };
  const Case cases[] = {{1, 2.0}, {9, 2.0}, {10, 2.0}, {11, 2.4}, {15, 4.0}, {17, 4.8}, {20, 6.0}, {500, 6.0}};
  for (const Case& c : cases) {
    steady_block();
    run_state().IterCount = c.iteration;
    Calc_TimeStep();
    EXPECT_DOUBLE_EQ(time_step_state().CurNumNow, c.courant) << c.iteration;
    // tau = Courant / V times the cell's width (0.1 m long, 0.05 m thin: its length over 1.5),
    // formed in doubles and rounded once to the pool's width; the step's Courant number stops at
    // 2.113.
    const double courant = std::min(time_step_state().CurNumNow, 2.113);
    EXPECT_EQ(Field(DoubleArray::tau)(1, 1, 1), solver::testing::as_stored(courant / 0.5 * (0.1 / 1.5))) << c.iteration;
  }
  // From boundary data, with one Courant number: 1 at the first pass, the full value from the tenth.
  steady_block();
  task().ReadSbdFile = true;
  task().CurNum_0 = task().CurNum_1 = 5.0;
  for (int pass : {1, 2, 9, 10}) {
    run_state().RunPass = pass;
    Calc_TimeStep();
    const double expected = pass >= 10 ? 5.0 : 1.0 + 4.0 * (pass - 1) / 9.0;
    EXPECT_NEAR(time_step_state().CurNumNow, expected, 1e-12) << pass;
  }
}

// The step's own limits: a cell faster than the velocity scale takes Courant number 1 over its
// own speed, and a velocity scale that lags behind the largest speed gives way to it. Without
// them a fan's jet into a box ran at many times the task's Courant number and diverged.
TEST(TimeStep, HeldToTheCellsOwnSpeedAndTheLargestSpeed) {
  steady_block();
  run_state().IterCount = 1;  // Courant number 2, V_scale 0.5: the plain step is 2 / 0.5 * 0.1 / 1.5
  PoolView u = Field(DoubleArray::u), w = Field(DoubleArray::w);
  u(1, 1, 1) = 10.0;   // the high x face of cell (1,1,1), 0.1 wide: rate 100 / s
  w(2, 2, 0) = -4.0;   // the low z face of cell (2,2,1), 0.05 wide: rate 80 / s
  Calc_TimeStep();
  EXPECT_NEAR(Field(DoubleArray::tau)(1, 1, 1), 1.0 / 100.0, 1e-6);
  EXPECT_NEAR(Field(DoubleArray::tau)(2, 1, 1), 1.0 / 50.0, 1e-6);  // the face's other cell, 0.2 wide
  EXPECT_NEAR(Field(DoubleArray::tau)(2, 2, 1), 1.0 / 80.0, 1e-6);
  EXPECT_NEAR(Field(DoubleArray::tau)(1, 2, 2), 2.0 / 0.5 * 0.1 / 1.5, 1e-6);  // at rest: the plain step
  // The largest speed measured (5 m/s) above the lagging scale sets the model-wide step.
  time_step_state().V_peak = 5.0;
  Calc_TimeStep();
  EXPECT_DOUBLE_EQ(time_step_state().StepFactor, 2.0 / 5.0);
  EXPECT_NEAR(Field(DoubleArray::tau)(1, 2, 2), 2.0 / 5.0 * 0.1 / 1.5, 1e-6);
  // A task Courant number of 20 steps at 2.113.
  time_step_state().V_peak = 0.0;
  task().CurNum_0 = task().CurNum_1 = 20.0;
  Calc_TimeStep();
  EXPECT_DOUBLE_EQ(time_step_state().CurNumNow, 20.0);
  EXPECT_DOUBLE_EQ(time_step_state().StepFactor, 2.113 / 0.5);
}

// The model-wide step's ceiling at a task Courant number of 20: 2.113 in a laminar run, 4 in a
// turbulent one (the fan-cooled box took half as many passes again at 2.113); a cell faster than
// the velocity scale keeps Courant number 1 over its own speed in both.
TEST(TimeStep, ATurbulentRunStepsSlowAirAtTheHigherCeiling) {
  struct Case {
    bool turbulent;
    double ceiling;
  };
  for (const Case c : {Case{false, 2.113}, Case{true, 4.0}, Case{false, 2.113}}) {
    SCOPED_TRACE(c.turbulent ? "turbulent" : "laminar");
    Renew_RunModules();  // the ceiling is the run's: a new run forms it again
    steady_block();
    task().turbul = c.turbulent;
    task().CurNum_0 = task().CurNum_1 = 20.0;
    run_state().IterCount = 1;
    Field(DoubleArray::u)(1, 1, 1) = 10.0;  // the high x face of cell (1,1,1), 0.1 wide: rate 100 / s
    Calc_TimeStep();
    EXPECT_DOUBLE_EQ(time_step_state().StepFactor, c.ceiling / 0.5);
    // At rest: the cell's width, 0.1 m long and 0.05 m thin, its length over 1.5.
    EXPECT_NEAR(Field(DoubleArray::tau)(1, 2, 2), c.ceiling / 0.5 * (0.1 / 1.5), 1e-6);
    EXPECT_NEAR(Field(DoubleArray::tau)(1, 1, 1), 1.0 / 100.0, 1e-6);
  }
}

// The turbulent ceiling's stall watch, fed a residual a pass over windows of 25 passes: a window
// whose smallest residual falls by less than 7 % on the one before, still above the precision,
// takes the run back to 2.113 for good; one that falls faster, or one below the precision, keeps 4.
TEST(TimeStep, ATurbulentRunThatStallsAtTheHigherCeilingGoesBackToTheLaminarOne) {
  struct Case {
    const char* name;
    double second_window;  // the second window's residual, the first's being 1e-2
    double ceiling;        // the ceiling from the third window on
  };
  const Case cases[] = {
      {"falling by 10 % a window", 0.9e-2, 4.0},
      {"falling by 5 %", 0.95e-2, 2.113},
      {"rising (not yet the growth watch's threefold)", 1.2e-2, 2.113},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Renew_RunModules();
    steady_block();
    task().turbul = true;
    task().ConvergPrec = 1e-3;
    task().CurNum_0 = task().CurNum_1 = 20.0;
    AllocateControl();
    for (int pass = 1; pass <= 60; ++pass) {
      const double residual = pass <= 25 ? 1e-2 : (pass <= 50 ? c.second_window : 0.5 * c.second_window);
      Store_MaxRHS(2, 1, 1, residual, 1, 1, 1);
      run_state().IterCount = pass;
      Calc_TimeStep();
      const double ceiling = pass < 50 ? 4.0 : c.ceiling;  // the second window closes at pass 50
      ASSERT_DOUBLE_EQ(time_step_state().StepFactor, ceiling / 0.5) << pass;
    }
  }
  // Below the precision a slow window is the run's end, not a stall.
  Renew_RunModules();
  steady_block();
  task().turbul = true;
  task().ConvergPrec = 1e-3;
  task().CurNum_0 = task().CurNum_1 = 20.0;
  AllocateControl();
  for (int pass = 1; pass <= 60; ++pass) {
    Store_MaxRHS(2, 1, 1, pass <= 25 ? 9e-4 : 8.9e-4, 1, 1, 1);
    run_state().IterCount = pass;
    Calc_TimeStep();
  }
  EXPECT_DOUBLE_EQ(time_step_state().StepFactor, 4.0 / 0.5);
}

TEST(TimeStep, TransientStepLandsOnOutputAndStopTimes) {
  struct Case {
    const char* name;
    double now, output, stop, expected;
  };
  const Case cases[] = {
      {"no output time in the step", 0.0, 5.0, 10.0, 1.0},
      {"an output time 0.5 % before the step's end does not cut it", 0.0, 0.995, 10.0, 1.0},
      {"one 2 % before it does", 0.0, 0.98, 10.0, 0.98},
      {"the remainder to the stop time", 9.5, 20.0, 10.0, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    steady_block();
    task().steady = false;
    task().TauTable = 1.0;
    task().StopTime = c.stop;
    run_state().ModelTime = c.now;
    reset_output_sections();
    output_sections().NumOutTimes = 1;
    output_sections().OutTime = {-1.0, c.output};
    Calc_TimeStep();
    EXPECT_NEAR(task().Tau, c.expected, 1e-12);
    // The same step in every cell, rounded once to the pool's width.
    EXPECT_EQ(Field(DoubleArray::tau)(2, 2, 2), solver::testing::as_stored(task().Tau));
  }
}

// A step whose fastest cell the air would cross more than once is halved until it does not, then
// cut at an output time inside the halved step: the cells are 0.1 and 0.2 m along x, the face
// between them carries `speed`, so the first cell is crossed at speed / 2 / 0.1 m per second.
TEST(TimeStep, TransientStepIsHalvedUntilTheFastestCellIsCrossedAtMostOnce) {
  struct Case {
    const char* name;
    double speed, now, output, expected;
  };
  const Case cases[] = {
      {"at rest the table step", 0.0, 0.0, 5.0, 1.0},
      {"crossed 10 times a second: halved four times", 2.0, 0.0, 5.0, 0.0625},
      {"crossed 9.6 times a second: 0.125 s is 1.2 crossings", 1.92, 0.0, 5.0, 0.0625},
      {"crossed 7.5 times a second: 0.125 s is 0.94 crossings", 1.5, 0.0, 5.0, 0.125},
      {"an output time inside the halved step cuts it", 2.0, 0.15, 0.2, 0.05},
      {"a speed that is no number keeps the step (the pass reports it)", std::nan(""), 0.0, 5.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    steady_block();
    task().steady = false;
    task().TauTable = 1.0;
    task().StopTime = 10.0;
    run_state().ModelTime = c.now;
    reset_output_sections();
    output_sections().NumOutTimes = 1;
    output_sections().OutTime = {-1.0, c.output};
    Field(DoubleArray::u)(1, 1, 1) = static_cast<PoolReal>(c.speed);
    Calc_TimeStep();
    EXPECT_NEAR(task().Tau, c.expected, 1e-12);
    EXPECT_EQ(Field(DoubleArray::tau)(2, 2, 2), solver::testing::as_stored(task().Tau));
    // The model time advances by the step the pass chose before its flow step, whatever the
    // speeds after it.
    Field(DoubleArray::u)(1, 1, 1) = static_cast<PoolReal>(40.0);
    Calc_TimeStepAfterHeat();
    EXPECT_NEAR(task().Tau, c.expected, 1e-12);
    EXPECT_EQ(Field(DoubleArray::tau)(2, 2, 2), solver::testing::as_stored(task().Tau));
  }
}

TEST(TimeStep, TableStepAtTheModelTime) {
  reset_task();
  reset_run_state();
  task().NtSteps = 3;
  task().tSteps = {0.0, 0.1, 10.0, 0.3, 20.0, 0.5};
  const double times[] = {-1.0, 0.0, 5.0, 10.0, 15.0, 30.0};
  const double steps[] = {0.1, 0.1, 0.2, 0.3, 0.4, 0.5};
  for (int n = 0; n < 6; ++n) {
    run_state().ModelTime = times[n];
    Interp_TimeTable();
    EXPECT_NEAR(task().TauTable, steps[n], 1e-15) << times[n];
  }
}

TEST(TimeStep, PerforatedPlateFactorAtTheClosedLimit) {
  steady_block();
  task().CurNum_1 = 20.0;
  moist_air().Mu_ref = 1e-5;
  PerfStore& p = perfs();
  p.h_PERF(1, 1) = 1.0;
  p.kFlt_PERF(1, 1) = 1e20;
  struct Case {
    double c, factor;
  };
  // Above 20000 the plate counts as closed and keeps the full step; below, 1 / ln X, at least
  // 1 / CurNum_1.
  const Case cases[] = {{20001.0, 1.0}, {19999.0, 1.0 / std::log(19999.0)}, {2.0, 1.0}, {1e6, 1.0}};
  for (const Case& c : cases) {
    p.cFlt_PERF(1, 1) = c.c;
    Calc_VentGeom();
    EXPECT_NEAR(p.resFactor_PERF(1, 1), c.factor, 1e-12) << c.c;
  }
}

// A thin wall row (1e-4 m beside 0.2 m) takes the stable step of the explicit viscous terms,
// below its Courant step; the cells of ordinary width keep the Courant step of their width (their
// largest, 0.1999 m, over 1.5, above their smallest, 0.05 m), and the set-up field, which carries
// no step factor, is the thin cell's width: its largest (0.1 m) over 1.5, not its 1e-4 m.
TEST(TimeStep, ThinCellsKeepTheViscousTermsStable) {
  viscous_block({0, 0.1, 0.3}, {0, 1e-4, 0.2}, {0, 0.05, 0.1});
  const double nu = 1.8e-5 / 1.2;
  run_state().IterCount = 1;
  Calc_TimeStep();
  const double curvature = 1 / (0.1 * 0.1) + 1 / (1e-4 * 1e-4) + 1 / (0.05 * 0.05);
  const double thin = Field(DoubleArray::tau)(1, 1, 1);
  EXPECT_LT(thin, 2.0 / 0.5 * 1e-4);
  // Diffusion number nu tau sum(1/d^2) at 0.4, below the explicit limit of 1/2.
  EXPECT_NEAR(nu * thin * curvature, 0.4, 1e-6);
  EXPECT_EQ(Field(DoubleArray::tau)(1, 2, 1), solver::testing::as_stored(2.0 / 0.5 * (0.2 - 1e-4) / 1.5));
  Init_UnitOrCopy();
  EXPECT_EQ(Field(DoubleArray::tau)(1, 1, 1), solver::testing::as_stored(0.1 / 1.5));
}

// A turbulent cell's viscous limit is that of its effective viscosity (gas and eddy), which the
// explicit cross and transpose stress terms carry, and the eddy part keeps the wider margin of
// a diffusion number of 0.35 (the gas's 0.4): a cell of ordinary width whose eddy viscosity
// (0.01 m2/s) puts its viscous step below its Courant step takes that viscous step; its
// neighbour, whose field holds no viscosity yet (the first pass), keeps the gas's limit and so
// its Courant step. Without turbulence a cell's own viscosity keeps 0.4 whole.
TEST(TimeStep, EddyViscosityHoldsTheViscousLimit) {
  for (const bool turbulent : {true, false}) {
    viscous_block({0, 0.1, 0.3}, {0, 1e-4, 0.2}, {0, 0.05, 0.1});
    task().turbul = turbulent;
    run_state().IterCount = 1;
    const double nu_t = 0.01, dy = 0.2 - 1e-4, curvature = 1 / (0.1 * 0.1) + 1 / (dy * dy) + 1 / (0.05 * 0.05);
    Field(DoubleArray::rho)(1, 2, 1) = static_cast<PoolReal>(1.2);
    Field(DoubleArray::mu_GAS)(1, 2, 1) = static_cast<PoolReal>(1.8e-5);
    Field(DoubleArray::mu)(1, 2, 1) = static_cast<PoolReal>(1.2 * (nu_t + 1.8e-5 / 1.2));
    Calc_TimeStep();
    // The viscosities as the 4-byte fields hold them.
    const double rho = Field(DoubleArray::rho)(1, 2, 1);
    const double nu_gas = static_cast<double>(Field(DoubleArray::mu_GAS)(1, 2, 1)) / rho;
    const double nu_eddy = static_cast<double>(Field(DoubleArray::mu)(1, 2, 1)) / rho - nu_gas;
    const double tau = Field(DoubleArray::tau)(1, 2, 1);
    if (turbulent) {
      EXPECT_NEAR(tau * curvature * (nu_gas / 0.4 + nu_eddy / 0.35), 1.0, 1e-6);
    } else {
      EXPECT_NEAR(tau * curvature * (nu_gas + nu_eddy), 0.4, 1e-6);
    }
    EXPECT_LT(tau, 0.5 * (2.0 / 0.5 * 0.05));
    EXPECT_EQ(Field(DoubleArray::tau)(2, 2, 1), solver::testing::as_stored(2.0 / 0.5 * (0.2 / 1.5)));
  }
  task().turbul = false;
}

// The wider margin of the eddy part covers the explicit stress terms that its change from cell
// to cell leaves: the centre cell of 3 x 3 x 3 cubes of 0.1 m, turbulent (0.01 m2/s) among
// neighbours of the same eddy viscosity, steps at the gas's diffusion number 0.4 for its whole
// viscosity; a neighbour at half its eddy viscosity takes it half way to 0.35, one at three
// times it all the way. A solid neighbour, whose face takes the wall law's stress, changes
// nothing.
TEST(TimeStep, TheEddyMarginFollowsTheEddyViscositysChangeToTheNeighbours) {
  struct Case {
    const char* name;
    double neighbour_eddy;  // of cell (1, 2, 2); negative: cell (2, 2, 3) solid
    double share;           // of the wider margin
  };
  const Case cases[] = {{"even", 0.01, 0.0}, {"half", 0.005, 0.5}, {"three times", 0.03, 1.0}, {"solid", -1.0, 0.0}};
  for (const Case& c : cases) {
    viscous_block({0, 0.1, 0.2, 0.3}, {0, 0.1, 0.2, 0.3}, {0, 0.1, 0.2, 0.3});
    task().turbul = true;
    run_state().IterCount = 1;
    const double nu_gas = 1.8e-5 / 1.2;
    for (int k = 1; k <= 3; ++k)
      for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) {
          const bool near = i == 1 && j == 2 && k == 2;
          const double nu_t = near && c.neighbour_eddy > 0.0 ? c.neighbour_eddy : 0.01;
          Field(DoubleArray::rho)(i, j, k) = static_cast<PoolReal>(1.2);
          Field(DoubleArray::mu_GAS)(i, j, k) = static_cast<PoolReal>(1.8e-5);
          Field(DoubleArray::mu)(i, j, k) = static_cast<PoolReal>(1.2 * (nu_t + nu_gas));
        }
    if (c.neighbour_eddy < 0.0) IntField(IntArray::idCell)(2, 2, 3) = Make_Code(kCellSolid, 1);
    Calc_TimeStep();
    const double rho = Field(DoubleArray::rho)(2, 2, 2);
    const double gas = static_cast<double>(Field(DoubleArray::mu_GAS)(2, 2, 2)) / rho;
    const double eddy = static_cast<double>(Field(DoubleArray::mu)(2, 2, 2)) / rho - gas;
    const double tau = Field(DoubleArray::tau)(2, 2, 2), curvature = 3.0 / (0.1 * 0.1);
    const double per_eddy = 1.0 / 0.4 + c.share * (1.0 / 0.35 - 1.0 / 0.4);
    EXPECT_NEAR(tau * curvature * (gas / 0.4 + eddy * per_eddy), 1.0, 1e-5) << c.name;
    // The viscous step, not the Courant step (the width's 0.1 m at 2 over 0.5 m/s), holds it.
    EXPECT_LT(tau, 0.5 * (2.0 / 0.5 * 0.1)) << c.name;
  }
  task().turbul = false;
}

// The model-wide step's width: a cell's smallest, but no less than its largest over 1.5, so a cell
// long along the flow and thin across it is not stepped as if the velocity scale crossed its
// thin side; a two-dimensional model's y cells do not count as its largest. The set-up field,
// from which the pressure correction's matrix is built, takes the same width as every pass's
// step (a longer momentum step than the correction's made the pressure lag). Cells at rest of
// air: neither the own speed's nor the viscous limit binds, the step is the width times the
// Courant number (2) over the velocity scale (0.5 m/s).
TEST(TimeStep, LongThinCellsStepByTheirLargestWidthOverOneAndAHalf) {
  struct Case {
    const char* name;
    double x, y, z;  // widths of the cells
    bool three_dim;
    double width;  // the step's
  };
  const Case cases[] = {
      {"cube", 0.01, 0.01, 0.01, true, 0.01},
      {"one and a half times as long", 0.015, 0.01, 0.01, true, 0.01},
      {"twice as long", 0.02, 0.01, 0.01, true, 0.02 / 1.5},
      {"ten times as long", 0.1, 0.01, 0.01, true, 0.1 / 1.5},
      {"long along y, thin along z", 0.01, 0.2, 0.008, true, 0.2 / 1.5},
      {"2-D, wide y", 0.01, 1.0, 0.01, false, 0.01},
      {"2-D, thin y", 0.1, 0.001, 0.01, false, 0.1 / 1.5},
  };
  for (const Case& c : cases) {
    viscous_block({0, c.x, 2 * c.x}, {0, c.y, 2 * c.y}, {0, c.z, 2 * c.z});
    task().ThreeDim = c.three_dim;
    run_state().IterCount = 1;
    Calc_TimeStep();
    EXPECT_NEAR(Field(DoubleArray::tau)(1, 1, 1), 2.0 / 0.5 * c.width, 1e-6 * c.width) << c.name;
    Init_UnitOrCopy();
    EXPECT_NEAR(Field(DoubleArray::tau)(1, 1, 1), c.width, 1e-6 * c.width) << c.name;
  }
}

// A porous body's cells keep half their largest width where a fluid cell of the same shape takes
// its largest over 1.5: a duct closed by a stiff filter did not converge when its cells took the
// longer step. Both in every pass's step and in the set-up field.
TEST(TimeStep, PorousCellsKeepHalfTheirLargestWidth) {
  viscous_block({0, 0.02, 0.04}, {0, 0.01, 0.02}, {0, 0.01, 0.02}, 1);
  porous().resFactor_POROUS(1, 1) = 1.0;  // no resistance share: the width alone
  IntField(IntArray::idCell)(1, 1, 1) = Make_Code(kCellPorous, 1);
  run_state().IterCount = 1;
  Calc_TimeStep();
  EXPECT_NEAR(Field(DoubleArray::tau)(1, 1, 1), 2.0 / 0.5 * 0.01, 1e-8);
  EXPECT_NEAR(Field(DoubleArray::tau)(2, 1, 1), 2.0 / 0.5 * 0.02 / 1.5, 1e-8);
  Init_UnitOrCopy();
  EXPECT_NEAR(Field(DoubleArray::tau)(1, 1, 1), 0.01, 1e-9);
  EXPECT_NEAR(Field(DoubleArray::tau)(2, 1, 1), 0.02 / 1.5, 1e-9);
}

// A cell beyond the block's sides forms no speed limit of its own: it steps by its own width
// but no longer than 1.25 times the cell inside beside it, whose speed holds it, on every side
// (an opening's face velocities take the steps of both cells; at 1.6 times a thin layer's outflow
// ran away, at 1 the opening's faces lagged the flow). Long thin cells: by their own width the
// outside cells would step four times as long as the cells inside that carry the flow.
TEST(TimeStep, CellsBeyondTheSidesStepAQuarterLongerThanTheCellInsideBesideThem) {
  viscous_block({0, 0.1, 0.2}, {0, 0.01, 0.02}, {0, 0.01, 0.02});
  run_state().IterCount = 1;
  for (int k = 0; k <= 3; ++k)
    for (int j = 0; j <= 3; ++j)
      for (int i = 0; i <= 2; ++i) Field(DoubleArray::u)(i, j, k) = static_cast<PoolReal>(2.0);
  Calc_TimeStep();
  const ConstPoolView tau = Field(DoubleArray::tau);
  // Inside, a Courant number of 1 at 2 m/s across 0.1 m: a quarter of the model-wide step (2 / 0.5
  // times 0.05 m) the outside cells' own width would give.
  EXPECT_NEAR(tau(1, 1, 1), 0.05, 1e-6);
  for (int k = 0; k <= 3; ++k)
    for (int j = 0; j <= 3; ++j)
      for (int i = 0; i <= 3; ++i) {
        const int ii = std::clamp(i, 1, 2), jj = std::clamp(j, 1, 2), kk = std::clamp(k, 1, 2);
        const int outside = (i != ii) + (j != jj) + (k != kk);
        if (outside == 0) continue;
        // Beside one side 1.25 times the inside cell; on an edge or a corner no longer than
        // 1.25 times the outside cell it was held by.
        if (outside == 1)
          EXPECT_NEAR(tau(i, j, k), 1.25 * tau(ii, jj, kk), 1e-6 * tau(ii, jj, kk)) << i << j << k;
        EXPECT_GT(tau(i, j, k), tau(ii, jj, kk)) << i << j << k;
        EXPECT_LE(tau(i, j, k), std::pow(1.25, outside) * tau(ii, jj, kk) * (1 + 1e-6)) << i << j << k;
      }
}

// The speed and viscous limits hold together where both rates are of one order: a cell whose
// speed rate over its Courant number (1) equals its viscous rate over the diffusion number (0.4)
// takes 1.25 over their sum, 0.625 of the step of either alone; at a fifth of the viscous rate
// (inside the viscous limit's margin) and at rest the viscous step holds. Cubes of 1e-4 m: the
// viscous limit lies below the Courant step.
TEST(TimeStep, SpeedAndViscousRatesOfOneOrderAddUp) {
  const std::vector<double> faces = {0, 1e-4, 2e-4, 3e-4};
  viscous_block(faces, faces, faces);
  run_state().IterCount = 1;
  const double nu = 1.8e-5 / 1.2, viscous_step = 0.4 / (nu * 3.0 / (1e-4 * 1e-4));
  // A cell's own speed is the larger of its two face speeds along an axis.
  Field(DoubleArray::u)(2, 2, 2) = static_cast<PoolReal>(1e-4 / viscous_step);
  Field(DoubleArray::u)(2, 1, 1) = static_cast<PoolReal>(0.2 * 1e-4 / viscous_step);
  Calc_TimeStep();
  const ConstPoolView tau = Field(DoubleArray::tau);
  EXPECT_NEAR(tau(2, 2, 2), 0.625 * viscous_step, 1e-6 * viscous_step);
  EXPECT_NEAR(tau(3, 2, 2), 0.625 * viscous_step, 1e-6 * viscous_step);  // the face's other cell
  EXPECT_EQ(tau(2, 1, 1), solver::testing::as_stored(viscous_step));
  EXPECT_EQ(tau(2, 3, 2), solver::testing::as_stored(viscous_step));
}

// Second-order wall derivatives make a wall row's viscous terms a third stiffer than an interior
// row's (even widths: B = 3, C = -1/3), and the explicit stage's step must stay within that row's
// stable step; the line stage solves those terms along its lines and keeps the interior's limit,
// as do first-order derivatives. Cubes of 1e-4 m: the viscous limit lies below the Courant step.
TEST(TimeStep, WallRowsOfSecondOrderDerivativesHoldTheExplicitStep) {
  struct Case {
    bool second_order, line_stage;
    double diffusion_number;  // nu tau sum(1 / d^2)
  };
  for (const Case c : {Case{true, false, 0.3}, Case{true, true, 0.4}, Case{false, false, 0.4}}) {
    SCOPED_TRACE(::testing::Message() << "second order " << c.second_order << ", line stage " << c.line_stage);
    const std::vector<double> faces = {0, 1e-4, 2e-4, 3e-4};
    viscous_block(faces, faces, faces);
    task().bDerv3 = c.second_order;
    task().implPredict = c.line_stage;
    Fill_BndDeriv(c.second_order);
    run_state().IterCount = 1;
    Calc_TimeStep();
    const double nu = 1.8e-5 / 1.2, curvature = 3.0 / (1e-4 * 1e-4);
    for (int i = 1; i <= 3; ++i) {
      const double tau = Field(DoubleArray::tau)(i, 2, 2);
      EXPECT_LT(tau, 2.0 / 0.5 * 1e-4);
      EXPECT_NEAR(nu * tau * curvature, c.diffusion_number, 1e-6) << i;
    }
  }
}

namespace time_step_test {

// A two-dimensional layer (one cell across z between symmetry planes) of cubes of 0.1 mm with a
// thin cell in the middle of the row, ghost codes around it: the viscous limit holds every step,
// and the thin cell's by its centre spacings, so a code that makes it a wall row shows.
void two_dimensional_layer(int porous_bodies = 0) {
  viscous_block({0, 1e-4, 2e-4, 2.1e-4, 3.1e-4, 4.1e-4}, {0, 1e-4}, {0, 1e-4}, porous_bodies);
  const auto cell = IntField(IntArray::idCell);
  const auto face_z = IntField(IntArray::idFaceZ);
  for (int k = 0; k <= 2; ++k)
    for (int j = 0; j <= 2; ++j)
      for (int i = 0; i <= 6; ++i)
        if (i == 0 || i == 6 || j != 1 || k != 1) cell(i, j, k) = kGhostCellWord;
  for (int i = 1; i <= 5; ++i) face_z(i, 1, 0) = face_z(i, 1, 1) = Make_Code(kFaceSymm, 1);
  run_state().IterCount = 1;
}

// The whole step field after a pass's Calc_TimeStep.
std::vector<PoolReal> steps() {
  Calc_TimeStep();
  const ConstPoolView tau = Field(DoubleArray::tau);
  return std::vector<PoolReal>(tau.data(), tau.data() + tau.size());
}

}  // namespace time_step_test

// While the codes are held the grid's and the codes' parts of the steps are formed once and read
// back: every pass gives the steps formed afresh, after a change of the viscosity within the span
// and of a code between spans (a cell made solid, which turns its neighbours into wall rows).
TEST(TimeStep, StepsWhileTheCodesAreHeldAreThoseFormedAfresh) {
  using time_step_test::steps;
  time_step_test::two_dimensional_layer();
  const std::vector<PoolReal> fresh = steps();
  PoolView mu = Field(DoubleArray::mu);
  std::vector<PoolReal> fresh_mu;
  {
    const FixedCodes held;
    EXPECT_EQ(steps(), fresh);
    EXPECT_EQ(steps(), fresh);
    // Three times the gas's viscosity in one cell: its viscous step a third.
    Field(DoubleArray::rho)(2, 1, 1) = static_cast<PoolReal>(1.2);
    mu(2, 1, 1) = static_cast<PoolReal>(3.0 * 1.8e-5);
    fresh_mu = steps();
  }
  EXPECT_NE(fresh_mu, fresh);
  EXPECT_EQ(steps(), fresh_mu);
  mu(2, 1, 1) = 0.0f;
  IntField(IntArray::idCell)(3, 1, 1) = Make_Code(kCellSolid, 1);
  const std::vector<PoolReal> solid = steps();
  ASSERT_NE(solid, fresh);
  const FixedCodes held;
  EXPECT_EQ(steps(), solid);
  EXPECT_EQ(steps(), solid);
}

// The mirrored ghost plane of a held span takes its steps from the held parts alone: at every
// factor of the pass (three speeds the step follows) they are the steps formed afresh to the bit, for
// its ghost, solid and porous cells, whatever the plane's viscosities and densities hold.
TEST(TimeStep, AMirroredGhostPlaneWhileTheCodesAreHeldStepsAsFormedAfresh) {
  using time_step_test::steps;
  time_step_test::two_dimensional_layer(1);
  porous().resFactor_POROUS(1, 1) = 0.3;
  const auto cell = IntField(IntArray::idCell);
  for (int k : {0, 2}) {
    cell(2, 1, k) = Make_Code(kCellPorous, 1);
    cell(4, 0, k) = Make_Code(kCellSolid, 1);
    for (DoubleArray a : {DoubleArray::mu, DoubleArray::rho, DoubleArray::mu_GAS}) {
      const PoolView f = Field(a);
      std::fill_n(f.data() + k * f.plane_stride(), f.plane_stride(), std::numeric_limits<PoolReal>::quiet_NaN());
    }
  }
  const double speeds[] = {0.5, 20.0, 200.0};  // the viscous limit, then the width, holds most steps
  std::vector<std::vector<PoolReal>> fresh;
  for (double v : speeds) {
    time_step_state().V_dt = v;
    fresh.push_back(steps());
  }
  ASSERT_NE(fresh[0], fresh[1]);
  ASSERT_NE(fresh[1], fresh[2]);
  const FixedCodes held;
  for (int round = 0; round < 2; ++round)
    for (std::size_t n = 0; n < std::size(speeds); ++n) {
      SCOPED_TRACE(n);
      time_step_state().V_dt = speeds[n];
      const std::vector<PoolReal> now = steps();
      for (std::size_t p = 0; p < now.size(); ++p)
        ASSERT_EQ(std::memcmp(&now[p], &fresh[n][p], sizeof(PoolReal)), 0) << p << ' ' << now[p] << ' ' << fresh[n][p];
    }
}

// The ghost planes across a two-dimensional layer step alike where their codes are alike (the
// second is formed as a copy of the first), and each by its own codes where they differ.
TEST(TimeStep, GhostPlanesAcrossATwoDimensionalLayerStepByTheirOwnCodes) {
  time_step_test::two_dimensional_layer();
  Calc_TimeStep();
  const ConstPoolView tau = Field(DoubleArray::tau);
  std::vector<double> plane_lo;
  for (int j = 0; j <= 2; ++j)
    for (int i = 0; i <= 6; ++i) {
      EXPECT_EQ(tau(i, j, 2), tau(i, j, 0)) << i << ' ' << j;
      EXPECT_NE(tau(i, j, 0), 0.0) << i << ' ' << j;
      plane_lo.push_back(tau(i, j, 0));
    }
  // A solid code at the thin cell's place in the upper plane only: the planes differ, and that
  // cell takes the shorter step of its own width's curvature.
  IntField(IntArray::idCell)(3, 1, 2) = Make_Code(kCellSolid, 1);
  Calc_TimeStep();
  EXPECT_LT(tau(3, 1, 2), 0.9 * tau(3, 1, 0));
  for (int j = 0; j <= 2; ++j)
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(tau(i, j, 0), plane_lo[static_cast<std::size_t>(7 * j + i)]) << i << ' ' << j;
}
