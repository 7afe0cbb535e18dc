// The solver's passes make no heap allocation once the first pass has sized their work storage.
// This program replaces the global operator new with a counter that counts only while a test
// switches it on, runs small channels in process and counts what the passes after the first
// allocate. The console is a fixed buffer, so its own growth is not counted.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <cstdlib>
#include <new>
#include <ostream>
#include <string>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "flow/element_flows.hpp"
#include "flow/flow_step.hpp"
#include "systems/pool_systems.hpp"
#include "numkit/team_size.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "properties/density.hpp"
#include "properties/element_coefficients.hpp"
#include "properties/fluid_properties.hpp"
#include "properties/time_step.hpp"
#include "run/solver_run.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/work_arrays.hpp"
#include "testing/amg_input.hpp"
#include "testing/counted_passes.hpp"
#include "testing/flow_case.hpp"
#include "testing/program_run.hpp"
#include "turbulence/effective_transport.hpp"

namespace {

using solver::testing::allocation_count::allocations;
using solver::testing::allocation_count::counting;

}  // namespace

namespace solver::testing {
namespace {

struct Variant {
  const char* name;
  bool implicit;  // the implicit line stage after the predictor
  bool project;   // projection (pressure equation) or artificial compressibility
  bool steady;
  int predictor_passes;
  bool multigrid = false;  // pressure and velocity systems through the multigrid library
};

FlowCase channel(const Variant& v) {
  FlowCase c({0.1, 0.02, 0.008}, {16, 6, 3});
  c.fluid(1.2, 3e-5);
  c.side(kSideXLow, fan_velocity(0.05)).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, wall()).side(kSideYHigh, wall());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.solid({0.03, 0.0, 0.0}, {0.04, 0.008, 0.008});
  c.perforated_plate(0, 0.07, 0.002, 100.0, 1e-6);
  c.task().V_scale = 0.05;
  c.task().MIter = 1000;
  c.task().implPredict = v.implicit;
  c.task().Project = v.project;
  c.task().steady = v.steady;
  c.task().NIterADI = v.predictor_passes;
  c.task().PrecADI = 1e-30;  // every predictor pass runs
  c.task().CurNum_0 = c.task().CurNum_1 = 0.5;
  return c;
}

// One pass of the block's flow and properties, as the outer loop calls them for a flow run.
void flow_pass() {
  GridBlock& g = grid();
  g.CurBlock = 1;
  Select_Block(1);
  Calc_ElemFlows();
  Calc_TimeStep();
  Solv_Dynamics(work_arrays());
  Calc_FluidProps();
  Calc_ResistCoef();
  CALC_EFFTRANS();
  Calc_Density(DoubleArray::delta_r);
}

TEST(FlowPasses, AllocateNothingAfterTheFirst) {
  const Variant variants[] = {
      {"line stage, projection", true, true, true, 2},
      {"explicit, projection", false, true, true, 1},
      {"line stage, artificial compressibility", true, false, true, 2},
      {"transient", true, true, false, 1},
      {"multigrid pressure and velocity", true, true, true, 1, true},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    FlowCase c = channel(v);
    const numkit::testing::WorkingFolder work("flow-allocations");
    if (v.multigrid) std::ofstream("amg.in") << amg_set("T", "T", "1.0E-8") + amg_set("F", "F", "1.0E-8") + amg_set("T", "F", "1.0E-8");
    RunFolder folder;
    const Captured up = start_up(folder, c.description());
    ASSERT_FALSE(up.stopped) << up.out;
    const PassCount run = count_passes([] { flow_pass(); }, [] {
      for (int n = 0; n < 4; ++n) flow_pass();
    });
    const std::string& text = run.console;
    ASSERT_FALSE(run.stopped) << text;
    // The passes did work: their predictor lines (and pressure solves) reached the console.
    EXPECT_NE(text.find("E-"), std::string::npos) << text;
    if (v.multigrid) {
      EXPECT_NE(text.find("AMG"), std::string::npos) << text;
    } else if (v.project) {
      EXPECT_NE(text.find("ICCG"), std::string::npos) << text;
    }
    EXPECT_EQ(run.allocations, 0);
    Amg_Destroy();
  }
}

// The teams follow the machine's load: the run-queue sample between passes reads /proc
// without allocating, and finds at least this thread running.
TEST(FlowPasses, LoadSampleAllocatesNothing) {
  allocations = 0;
  counting = true;
  const linear::RunQueue q = linear::sample_run_queue();
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_GE(q.running, 1);
  EXPECT_GE(q.own, 1);
}

}  // namespace
}  // namespace solver::testing
