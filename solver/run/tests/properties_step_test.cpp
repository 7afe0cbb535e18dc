// The properties step's team: beside busy programs it takes the team the load leaves, as the
// solves do, instead of every thread.
#include <gtest/gtest.h>
#include <omp.h>
#include <time.h>

#include <chrono>
#include <cstdint>

#include "numkit/team_regions.hpp"
#include "numkit/team_size.hpp"
#include "properties/density.hpp"
#include "run/block_loop.hpp"
#include "run/properties_step.hpp"
#include "testing/capture.hpp"
#include "testing/heat_case.hpp"
#include "testing/laminar_plate.hpp"
#include "testing/program_run.hpp"

namespace solver::testing {
namespace properties_step_test {

double processor_seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Processor seconds of this thread and of the process's other threads together.
struct ProcessorUse {
  double own = processor_seconds(CLOCK_THREAD_CPUTIME_ID);
  double others = processor_seconds(CLOCK_PROCESS_CPUTIME_ID) - own;
};

// A machine whose other programs leave this process one processor.
int one_free_processor(int) { return 1; }

// What the test changes, put back at its end: the threads, the teams' size and their source.
struct BusyMachine {
  int threads = omp_get_max_threads();
  std::int64_t cells = linear::min_parallel_cells();
  bool follows = linear::team_follows_load();
  linear::TeamSource source = linear::team_source();
  BusyMachine() {
    omp_set_num_threads(4);
    // Teams on the test's small block as on a large model.
    linear::min_parallel_cells() = 0;
    linear::team_follows_load() = true;
    linear::team_source() = &one_free_processor;
  }
  ~BusyMachine() {
    omp_set_num_threads(threads);
    linear::min_parallel_cells() = cells;
    linear::team_follows_load() = follows;
    linear::team_source() = source;
  }
  BusyMachine(const BusyMachine&) = delete;
  BusyMachine& operator=(const BusyMachine&) = delete;
};

// Regions entered on a team of more than one thread over a few passes of the laminar plate
// (the peer benchmark's: 5,088 cells in one thin block) on two threads, its teams fixed at two.
std::int64_t plate_regions_in_teams(std::int64_t team_cells) {
  const int threads = omp_get_max_threads();
  const std::int64_t threshold = linear::min_parallel_cells();
  const bool follows = linear::team_follows_load();
  omp_set_num_threads(2);
  linear::team_follows_load() = false;
  linear::min_parallel_cells() = team_cells;
  FlowCase c = laminar_plate_case(LaminarPlate{});
  c.task().MIter = 3;
  const std::int64_t before = linear::regions_in_teams().load();
  const FlowResult r = c.run();
  const std::int64_t regions = linear::regions_in_teams().load() - before;
  omp_set_num_threads(threads);
  linear::min_parallel_cells() = threshold;
  linear::team_follows_load() = follows;
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_LT(static_cast<std::int64_t>(r.n[0]) * r.n[1] * r.n[2], linear::kMinParallelCells);
  return regions;
}

}  // namespace properties_step_test

namespace {

// On four threads with one processor free the step's regions ran on all four: the other three
// took three times the calling thread's processor time, spinning between the regions.
TEST(PropertiesStep, BesideBusyProgramsRunsOnTheTeamTheLoadLeaves) {
  RunFolder folder;
  HeatCase c({16, 16, 16}, {0.1, 0.1, 0.1});
  c.solid({5, 12, 4, 10, 4, 10}).heat_source({4, 12, 3, 10, 3, 10}, 1.0).wall({1, 0, 1, 16, 1, 16}).wall({1, 16, 1, 16, 1, 16}).adiabatic_sides();
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  const properties_step_test::BusyMachine busy;
  // The start-up's own regions leave their threads spinning a while: steps until they sleep.
  for (const auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < std::chrono::milliseconds(200);)
    Update_Properties();
  const properties_step_test::ProcessorUse before;
  for (int n = 0; n < 200; ++n) Update_Properties();
  const properties_step_test::ProcessorUse after;
  const double own = after.own - before.own, others = after.others - before.others;
  EXPECT_GT(own, 0.0);
  EXPECT_LT(others, 0.05 * own + 0.002) << "this thread " << own << " s, the others " << others << " s";
}

// The density after each pass ran on one thread; on the team it must take the team the load
// leaves, as the properties step does, or beside busy programs its regions wait for threads
// that are off their processors.
TEST(PropertiesStep, DensityBesideBusyProgramsRunsOnTheTeamTheLoadLeaves) {
  RunFolder folder;
  HeatCase c({16, 16, 16}, {0.1, 0.1, 0.1});
  c.solid({5, 12, 4, 10, 4, 10}).heat_source({4, 12, 3, 10, 3, 10}, 1.0).wall({1, 0, 1, 16, 1, 16}).wall({1, 16, 1, 16, 1, 16}).adiabatic_sides();
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  const properties_step_test::BusyMachine busy;
  const std::int64_t regions = linear::regions_in_teams().load();
  for (const auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < std::chrono::milliseconds(200);)
    For_Blocks(true, [] { Calc_Density(DoubleArray::delta); });
  const properties_step_test::ProcessorUse before;
  for (int n = 0; n < 200; ++n) For_Blocks(true, [] { Calc_Density(DoubleArray::delta); });
  const properties_step_test::ProcessorUse after;
  const double own = after.own - before.own, others = after.others - before.others;
  EXPECT_GT(own, 0.0);
  EXPECT_LT(others, 0.05 * own + 0.002) << "this thread " << own << " s, the others " << others << " s";
  EXPECT_EQ(linear::regions_in_teams().load(), regions);
}

// A model below the threshold runs its whole pass on the calling thread. The plate's block is
// thin (one cell across the span), so its cells with the outside layer around them (some
// 17,000) lie above the threshold: the properties and time steps counted that layer and ran
// their regions on a team of two every pass while the rest of the pass ran on one thread, the
// second thread spinning between them (4.2 processor seconds in 2.1 s of the plate's run).
TEST(PropertiesStep, ModelBelowTheThresholdEntersNoTeamOverItsPasses) {
  EXPECT_EQ(properties_step_test::plate_regions_in_teams(linear::kMinParallelCells), 0);
  // With teams from 0 cells the same passes do enter them: the count sees a team.
  EXPECT_GT(properties_step_test::plate_regions_in_teams(0), 0);
}

}  // namespace
}  // namespace solver::testing
