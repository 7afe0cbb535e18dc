// The heat step makes no heap allocation once the first pass has sized its work storage. This
// program replaces the global operator new with a counter that counts only while a test switches
// it on, runs small heated cases in process and counts what the passes after the first allocate.
// The console is a fixed buffer, so its own growth is not counted.
#include <gtest/gtest.h>

#include <omp.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <new>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "linear/amg_library_calls.hpp"
#include "systems/pool_systems.hpp"
#include "numkit/team_regions.hpp"
#include "numkit/team_size.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "state/task_params.hpp"
#include "testing/amg_input.hpp"
#include "testing/counted_passes.hpp"
#include "testing/heat_case.hpp"
#include "testing/program_run.hpp"

namespace {

using solver::testing::allocation_count::allocations;
using solver::testing::allocation_count::counting;

}  // namespace

namespace solver::testing {
namespace {

struct Variant {
  const char* name;
  int threads;
  bool heat_only;          // ICCG on the symmetric heat-only system, else BiCGStab with MILU
  bool steady = true;
  bool multigrid = false;  // the heat system through the multigrid library
  bool compact_model = true;
  bool cyclic = false;  // cyclic along x with a cooler, a timed source and film walls, no openings
  bool cut_cells = false;  // two neighbouring cut cells in the fluid (multigrid rows of their own)
};

void PrintTo(const Variant& v, std::ostream* out) { *out << v.name; }

// A heated channel of 24 x 16 x 12 cells (enough for the parallel kernels): flow along x
// between openings (or around a cyclic loop), a heated solid, a porous body behind it and a
// compact model, walls along the channel at a fixed temperature.
HeatCase heated_channel(const Variant& v) {
  HeatCase c({24, 16, 12}, {0.24, 0.08, 0.06});
  c.solid({6, 10, 5, 11, 4, 9}).heat_source({5, 10, 4, 11, 3, 9}, 20.0).porous({12, 15, 3, 13, 2, 10});
  if (v.compact_model) c.compact_model({18, 20, 6, 8, 5, 7}, 3);
  if (v.cyclic) {
    c.solid({20, 20, 10, 13, 8, 10}).cooler({21, 22, 10, 13, 8, 10}, 1, 1.0).solid({23, 23, 10, 13, 8, 10});
    c.timed_heat_source({2, 4, 2, 4, 2, 4}, {{0.0, 0.0}, {10.0, 2.0}});
    c.film_coefficient(10.0).cyclic(1);
  } else {
    c.open({1, 0, 1, 16, 1, 12}).open({1, 24, 1, 16, 1, 12});
  }
  c.wall({2, 0, 1, 12, 1, 24}).wall({2, 16, 1, 12, 1, 24}).symmetry(3, false).symmetry(3, true);
  if (v.cut_cells) {
    HybridSpec cut;
    for (int i : {3, 4})
      cut.cells.push_back(closed_box_cell(1, i, 3, 3, {(i - 1) * 0.01, 0.01, 0.01}, {i * 0.01, 0.015, 0.015}));
    c.description().hybrid = cut;
  }
  c.description().task.Only_Heat = v.heat_only;
  c.description().task.steady = v.steady;
  if (!v.steady) {
    c.description().task.tSteps = {{0.0, 0.05}};
    c.description().task.StopTime = 1.0;
  }
  return c;
}

// The thread settings of the program, given back when a test ends (a failed assertion included).
// The channel is below the size at which the kernels take teams: the tests drive the parallel
// paths of a large model on it.
struct ThreadsKept {
  int threads = omp_get_max_threads();
  bool follows = linear::team_follows_load();
  std::int64_t team_cells = linear::min_parallel_cells();
  ThreadsKept() { linear::min_parallel_cells() = 0; }
  ~ThreadsKept() {
    omp_set_num_threads(threads);
    linear::team_follows_load() = follows;
    linear::min_parallel_cells() = team_cells;
  }
};

class HeatPasses : public ::testing::TestWithParam<Variant> {};

TEST_P(HeatPasses, AllocateNothingAfterTheFirst) {
  const Variant& v = GetParam();
  const ThreadsKept kept;
  linear::team_follows_load() = false;  // exactly the threads of the variant
  omp_set_num_threads(v.threads);
  const numkit::testing::WorkingFolder work("heat-allocations");
  if (v.multigrid) std::ofstream("amg.in") << amg_set("F", "F", "1.0E-8") + amg_set("T", "T", "1.0E-8") + amg_set("F", "F", "1.0E-8");
  RunFolder folder;
  HeatCase c = heated_channel(v);
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  // The cut cells' nodes follow the grid cells in the multigrid system.
  if (v.cut_cells) {
    EXPECT_EQ(Amg_CellCount(), 24 * 16 * 12 + 2);
  }
  set_wall(1, 1, 0.0);
  set_wall(2, 1, 5.0);
  if (!v.heat_only) set_velocity_x(0.3);  // the heat-only system is symmetric: no flow
  const PassCount run = count_passes([] { run_heat(1); }, [] { run_heat(3); });
  if (v.multigrid) Amg_Destroy();
  const std::string& text = run.console;
  ASSERT_FALSE(run.stopped) << text;
  // The counted passes did the whole step: the solver, the bodies and the balance reached the console.
  EXPECT_NE(text.find(v.multigrid ? "AMG" : v.heat_only ? "ICCG" : "BCG"), std::string::npos) << text;
  EXPECT_NE(text.find(" Heat Trans. in SOLID #"), std::string::npos) << text;
  EXPECT_NE(text.find(" Heat Trans.in POROUS #"), std::string::npos) << text;
  EXPECT_NE(text.find("  Q    : "), std::string::npos) << text;
  EXPECT_EQ(run.allocations, 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, HeatPasses,
                         ::testing::Values(Variant{"BiCGStab_1_thread", 1, false}, Variant{"BiCGStab_2_threads", 2, false},
                                           Variant{"BiCGStab_8_threads", 8, false},
                                           Variant{"ICCG_heat_only", 2, true, true, false, false},
                                           Variant{"transient", 2, false, false},
                                           Variant{"multigrid", 2, false, true, true},
                                           Variant{"multigrid_cut_cells", 2, false, true, true, true, false, true},
                                           Variant{"multigrid_cyclic", 2, false, true, true, true, true},
                                           Variant{"cyclic_cooler_timed_source_film_walls", 2, false, true, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A nested block in an aluminium bar, three times as fine across it, lying on the bar's far
// end (a flux wall) with overlap layers on its other sides, a heater on one of its interfaces:
// the interface terms go through the face kernels (solid pairs, the parent's wall on the flush
// side, the face's heat) in the assembly and in the flows after the solve.
CaseSpec nested_bar() {
  CaseSpec desc = minimal_case();
  desc.task.Only_Heat = true;
  desc.grid.blocks = {uniform_block(1, {0, 0, 0}, {1.5, 1.5, 1.5}, {6, 6, 6})};
  GridBlockSpec nested;
  nested.number = 2;
  nested.x = {0.75, 1.0, 1.25, 1.5};
  nested.y = nested.z = {0.25, 0.5, 0.5 + 0.25 / 3, 0.5 + 0.5 / 3, 0.75, 0.75 + 0.25 / 3, 0.75 + 0.5 / 3, 1.0, 1.25};
  desc.grid.blocks.push_back(nested);
  ElementBlockSpec parent;
  int id = 0;
  append(parent.records, wall_record(++id, "held", {1, 0, 1, 6, 1, 6}));
  append(parent.records, wall_record(++id, "far", {1, 6, 1, 6, 1, 6}, 2, -100.0));
  for (int plane : {0, 6}) append(parent.records, symm_record(++id, "side", {2, plane, 1, 6, 1, 6}));
  for (int plane : {0, 6}) append(parent.records, symm_record(++id, "side", {3, plane, 1, 6, 1, 6}));
  for (const Box6& b : {Box6{1, 4, 1, 6, 1, 6}, Box6{5, 6, 1, 2, 1, 6}, Box6{5, 6, 5, 6, 1, 6}, Box6{5, 6, 3, 4, 1, 2},
                        Box6{5, 6, 3, 4, 5, 6}})
    append(parent.records, solid_record(++id, "bar", b));
  append(parent.records, hsrc_record(++id, "sheet", {4, 4, 2, 4, 2, 4}, 5.0));
  append(parent.records, grdblk_record(2, 1, {5, 6, 3, 4, 3, 4}));
  parent.counts.wall = 2;
  parent.counts.symm = 4;
  parent.counts.solid = 5;
  parent.counts.hsrc = 1;
  parent.counts.grdblk = 1;
  parent.counts.max_table_size = 5;
  ElementBlockSpec child;
  child.number = 2;
  child.counts.max_table_size = 5;
  append(child.records, solid_record(1, "core", {1, 3, 1, 8, 1, 8}));
  child.counts.solid = 1;
  desc.elements.blocks = {parent, child};
  return desc;
}

TEST(HeatNestedPasses, AllocateNothingAfterTheFirst) {
  const ThreadsKept kept;
  linear::team_follows_load() = false;
  omp_set_num_threads(2);
  RunFolder folder;
  const Captured started = start_up(folder, nested_bar());
  ASSERT_FALSE(started.stopped) << started.out;
  const PassCount run = count_passes([] { run_heat(1); }, [] { run_heat(3); });
  ASSERT_FALSE(run.stopped) << run.console;
  EXPECT_NE(run.console.find("  Q    : "), std::string::npos) << run.console;
  EXPECT_EQ(run.allocations, 0);
}

// With the team following the machine's load, the step samples the run queue from /proc when its
// last sample is older than a quarter of a second: a pause before each pass makes every counted
// pass take a fresh sample, as the passes of a large model do.
TEST(HeatLoadSample, AllocatesNothing) {
  const ThreadsKept kept;
  linear::team_follows_load() = true;
  omp_set_num_threads(2);
  RunFolder folder;
  HeatCase c = heated_channel({"load", 2, false});
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  set_velocity_x(0.3);
  const PassCount run = count_passes([] { run_heat(1); }, [] {
    for (int n = 0; n < 2; ++n) {
      counting = false;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      counting = true;
      run_heat(1);
    }
  });
  ASSERT_FALSE(run.stopped) << run.console;
  EXPECT_EQ(run.allocations, 0);
}

// The zero counts above say something only if the counter sees a block at all: ours are counted
// (through operator new and malloc alike), those made inside a multigrid library call are not.
TEST(AllocationCounter, CountsOurBlocksAndLeavesOutTheMultigridLibrarys) {
  const PassCount ours = count_passes([] {}, [] {
    int* volatile array = new int[8];
    delete[] array;
    void* volatile block = std::malloc(32);
    std::free(block);
  });
  EXPECT_EQ(ours.allocations, 2);
  const PassCount library = count_passes([] {}, [] {
    const linear::AmgLibraryCall inside;
    void* volatile block = std::malloc(32);
    std::free(block);
  });
  EXPECT_EQ(library.allocations, 0);
}

}  // namespace
}  // namespace solver::testing
