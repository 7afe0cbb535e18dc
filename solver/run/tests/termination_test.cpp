#include "run/termination.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "binio/console_key.hpp"
#include "run/monitor.hpp"
#include "state/control_table.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"

using namespace solver;

namespace {

class Termination : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_task();
    reset_grid();
    reset_run_state();
    reset_file_table();
    reset_error_context();
    reset_monitor();
    grid().NBlocks = 2;
    AllocateNumbers();
    AllocateControl();
    for (std::int32_t ib = 1; ib <= 2; ++ib)
      for (int e = 1; e <= 6; ++e) control().MaxRHS(e, 1, ib) = 0.0;
    set_console_key_source([] { return 0; });
    TaskParams& t = task();
    t.steady = true;
    t.ConvergPrec = 1e-3;
    t.MIter = 100;
  }
  void TearDown() override { set_console_key_source({}); }
  static void residual(int e, std::int32_t ib, double v) { control().MaxRHS(e, 1, ib) = v; }
};

TEST_F(Termination, SteadyRunMovesThroughItsSolutionStates) {
  TaskParams& t = task();
  RunState& run = run_state();
  residual(5, 1, 0.5);  // temperature not converged yet
  t.SolState = 0;
  run.RunPass = 1;
  EXPECT_EQ(Check_StopCrit(), kGoOn);
  EXPECT_EQ(t.SolState, 1);  // pressure residual 0 <= precision
  EXPECT_EQ(Check_StopCrit(), kGoOn);
  EXPECT_EQ(t.SolState, 1);  // temperature still above
  residual(5, 1, 1e-3);
  EXPECT_EQ(Check_StopCrit(), kConverged);  // exactly the precision converges in state 1
  EXPECT_EQ(run.ClosingText, " >>>>>  Case converged");
}

TEST_F(Termination, StateStepsByTable) {
  struct Case {
    int state;
    bool const_density;
    int pass;
    double p, u, T;
    int next_state;
    bool flow_after;
  };
  const Case cases[] = {
      {0, false, 1, 2e-3, 0, 0, 0, true},      // pressure above: stays
      {0, false, 6, 2e-3, 0, 0, 1, true},      // after five passes anyway
      {0, false, 1, -5.0, 0, 0, 1, true},      // the pressure value is taken as stored
      {1, false, 1, 0, 0, 2e-3, 1, true},
      {1, true, 6, 0, 0, 2e-3, 2, true},       // constant density: by passes only
      {1, true, 5, 0, 0, 2e-3, 1, true},
      {2, false, 1, 0, 1.5e-3, 5, 3, true},    // below twice the precision
      {2, true, 1, 0, 1.5e-3, 5, 2, true},     // constant density: below the precision
      {2, true, 1, 0, 0.5e-3, 5, 3, false},    // ... and the flow is no longer solved
      {3, false, 1, 0, 0, 5, 3, true},
  };
  for (const auto& c : cases) {
    SetUp();
    TaskParams& t = task();
    t.SolState = c.state;
    t.ConstDensity = c.const_density;
    t.SolveFlow = true;
    run_state().RunPass = c.pass;
    residual(1, 1, c.p);
    residual(1, 2, c.p);
    residual(2, 1, c.u);
    residual(5, 2, c.T);
    SCOPED_TRACE(::testing::Message() << "state " << c.state << " pass " << c.pass);
    EXPECT_EQ(Check_StopCrit(), kGoOn);
    EXPECT_EQ(t.SolState, c.next_state);
    EXPECT_EQ(t.SolveFlow, c.flow_after);
  }
}

TEST_F(Termination, FlowOnlyRunConvergesInStateZero) {
  task().Only_Dyn = true;
  task().SolState = 0;
  EXPECT_EQ(Check_StopCrit(), kConverged);
}

TEST_F(Termination, IterationLimitCountsThePassesOfThisRun) {
  task().SolState = 2;
  residual(3, 1, 1.0);
  run_state().RunPass = 99;
  run_state().IterCount = 500;
  EXPECT_EQ(Check_StopCrit(), kGoOn);
  run_state().RunPass = 100;
  EXPECT_EQ(Check_StopCrit(), kLimitReached);
  EXPECT_EQ(run_state().ClosingText, " >>>>>  Not converged: Max iterations reached");
}

TEST_F(Termination, DivergenceAndNaNStopWithCode71) {
  for (const double bad : {1.0001e16, std::numeric_limits<double>::quiet_NaN()}) {
    SetUp();
    task().SolState = 3;
    residual(4, 2, bad);
    const auto run = solver::testing::capture([] { Check_StopCrit(); });
    EXPECT_TRUE(run.stopped) << bad;
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.out.find("Case diverged."), std::string::npos);
    EXPECT_NE(run.out.find(" >>>>> Internal solver error #  71"), std::string::npos);
    EXPECT_EQ(run_state().ClosingText, "");
  }
  SetUp();
  task().SolState = 2;
  residual(4, 2, 1e16);  // exactly 1e16 does not diverge
  EXPECT_EQ(Check_StopCrit(), kGoOn);
}

TEST_F(Termination, NaNInATransientRunIsDivergenceToo) {
  task().steady = false;
  task().StopTime = 10;
  task().Tau = 1;
  residual(5, 1, std::numeric_limits<double>::quiet_NaN());
  const auto run = solver::testing::capture([] { Check_StopCrit(); });
  EXPECT_TRUE(run.stopped);
  EXPECT_NE(run.out.find("error #  71"), std::string::npos);
}

TEST_F(Termination, TransientCriteriaAndTimeLimit) {
  struct Case {
    int criterion;
    double time, max_delta, t_max;
    int result;
    const char* closing;
  };
  const Case cases[] = {
      {0, 5.0, 1.0, 0, kGoOn, ""},
      {0, 9.995, 1.0, 0, kLimitReached, " >>>>>  Assigned time was reached"},
      {2, 3.0, 1e-4, 0, kLimitReached, " >>>>>  Steady state was reached"},
      {2, 9.995, 1.0, 0, kLimitReached, " >>>>>  Steady state was not reached"},
      {1, 3.0, 1.0, 400, kLimitReached, " >>>>>  Maximum temperature was reached"},
      {1, 9.995, 1.0, 300, kLimitReached, " >>>>>  Maximum temperature was not reached"},
      // A criterion outside its values still ends the run with a closing line.
      {7, 9.995, 1.0, 0, kLimitReached, " >>>>>  Assigned time was reached"},
  };
  for (const auto& c : cases) {
    SetUp();
    TaskParams& t = task();
    t.steady = false;
    t.StopCriterion = c.criterion;
    t.StopCriterionValue = c.criterion == 1 ? 350.0 : 1e-3;
    t.StopTime = 10.0;
    t.Tau = 1.0;
    run_state().ModelTime = c.time;
    residual(1, 1, c.max_delta);
    monitor_extremes().value[kTMax] = static_cast<float>(c.t_max);
    SCOPED_TRACE(c.closing);
    EXPECT_EQ(Check_StopCrit(), c.result);
    EXPECT_EQ(run_state().ClosingText, c.closing);
  }
}

TEST_F(Termination, ConsoleKeyXStopsTheRun) {
  set_console_key_source([] { return 'X'; });
  EXPECT_EQ(Check_StopCrit(), kGoOn);
  set_console_key_source([] { return 'x'; });
  EXPECT_EQ(Check_StopCrit(), kStoppedByUser);
  EXPECT_EQ(run_state().ClosingText, " >>>>>  Terminated by user");
}

TEST_F(Termination, TimeTestBeforeTheFirstPass) {
  EXPECT_EQ(Check_StopTime(), kGoOn);  // steady
  TaskParams& t = task();
  t.steady = false;
  t.StopTime = 10.0;
  t.Tau = 1.0;
  run_state().ModelTime = 9.0;
  EXPECT_EQ(Check_StopTime(), kGoOn);  // 9 + 1 is not above 10
  run_state().ModelTime = 9.5;
  const auto run = solver::testing::capture([] { EXPECT_EQ(Check_StopTime(), kLimitReached); });
  EXPECT_TRUE(run.out.ends_with("\n >>>>>  Assigned time was reached\n")) << run.out;
  EXPECT_NE(run.out.find(" Termination because time+tStep > StopTime"), std::string::npos);
}

}  // namespace
