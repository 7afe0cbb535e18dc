// The outer loop makes no heap allocation once its first pass has opened its files and sized
// its buffers. This program replaces the global operator new with a counter that counts only
// from the second pass on while a test switches it on, and runs small channels through the
// whole loop in process (monitor file, listing, history and probe lines on). The console is a
// fixed buffer, so its own growth is not counted.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "systems/pool_systems.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "run/solver_run.hpp"
#include "state/file_table.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "testing/counted_passes.hpp"
#include "testing/flow_case.hpp"
#include "testing/program_run.hpp"

using solver::testing::allocation_count::only_when;

namespace solver::testing {
namespace {

struct Variant {
  const char* name;
  bool steady;
  int check_method;  // 0: largest residual and its cell; 1: mean over the regions
  bool history;      // "-hist" file
  bool probes;       // "-outprobe" lines
  bool porous = false;  // a filter across the channel: its share of the pressure correction
};

FlowCase channel(const Variant& v) {
  FlowCase c({0.1, 0.02, 0.008}, {12, 5, 2});
  c.fluid(1.2, 3e-5);
  c.side(kSideXLow, fan_velocity(0.05)).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, wall()).side(kSideYHigh, wall());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  if (v.porous) c.porous({0.04, 0.0, 0.0}, {0.06, 0.02, 0.008}, 1e-7, 100.0, 1);
  c.task().V_scale = 0.05;
  c.task().steady = v.steady;
  c.task().Only_Dyn = true;
  c.task().printFields = true;
  c.task().CheckMethod = v.check_method;
  c.task().ConvergPrec = 1e-30;  // every pass runs
  c.task().MIter = 24;           // past the listing's title repeat at pass 21
  c.task().tSteps = {{0.0, 0.01}};
  c.task().StopTime = 0.24;
  return c;
}

TEST(RunLoop, AllocatesNothingAfterTheFirstPass) {
  const Variant variants[] = {
      {"steady, history and probe lines", true, 0, true, true},
      {"steady, residuals by regions", true, 1, false, false},
      {"transient", false, 0, true, true},
      {"transient, residuals by regions", false, 1, false, false},
      {"steady, a filter across the channel", true, 0, false, false, true},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    FlowCase c = channel(v);
    const numkit::testing::WorkingFolder work("run-allocations");
    RunFolder folder;
    const Captured up = start_up(folder, c.description());
    ASSERT_FALSE(up.stopped) << up.out;
    ASSERT_TRUE(files().monitor_file_ok);
    task().cmd.hist = v.history;
    task().cmd.hist_file = (folder.path() / "hist.dat").string();
    task().cmd.outprobe = v.probes;
    // The whole loop runs counted; only its passes from the second on count.
    only_when = [] { return run_state().RunPass >= 2; };
    const PassCount run = count_passes([] {}, [] { Run_Loop(); });
    only_when = nullptr;
    ASSERT_FALSE(run.stopped) << run.console;
    EXPECT_EQ(run_state().RunPass, 24);
    // The passes reported: their statistics and extremes lines reached the console.
    EXPECT_NE(run.console.find(" Maximum RHS:"), std::string::npos);
    EXPECT_NE(run.console.find("vMax:"), std::string::npos);
    EXPECT_EQ(run.allocations, 0);
    Amg_Destroy();
  }
}

}  // namespace
}  // namespace solver::testing
