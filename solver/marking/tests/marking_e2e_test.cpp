// End-to-end: the solver's start-up over small run folders through to the cell marking, its
// enclosure verdict, its marking errors and the closed-region check.
#include <gtest/gtest.h>

#include <string>

#include "element-input/input_state.hpp"
#include "run/solver_run.hpp"
#include "testing/capture.hpp"
#include "testing/case_writer.hpp"
#include "testing/element_records.hpp"

namespace solver::testing {
namespace {

// A 4 x 4 x 4 block over the unit cube; walls on every side except `open_side` (0..5), where
// an opening over the whole side stands instead (-1: walls everywhere).
CaseSpec box_case(const Lines& extra, ElementCounts counts, int open_side = -1) {
  CaseSpec spec = minimal_case();
  spec.grid.blocks = {uniform_block(1, {0, 0, 0}, {1, 1, 1}, {4, 4, 4})};
  ElementBlockSpec block;
  block.number = 1;
  int wall = 0, open = 0;
  for (int side = 0; side < 6; ++side) {
    const int orient = side / 2 + 1, plane = side % 2 == 0 ? 0 : 4;
    if (side == open_side) {
      append(block.records, open_record(++open, "outlet", {orient, plane, 1, 4, 1, 4}));
    } else {
      append(block.records, wall_record(++wall, "wall", {orient, plane, 1, 4, 1, 4}));
    }
  }
  append(block.records, extra);
  counts.wall += wall;
  counts.open += open;
  counts.max_table_size = 5;
  block.counts = counts;
  spec.elements.blocks = {block};
  return spec;
}

Captured start(const CaseSpec& spec) {
  Reset_SolverState();
  element_input::reset_input_state();
  RunFolder folder;
  const auto batch = folder.write(spec);
  const std::string inp = "-inp:" + batch.string();
  const char* argv[] = {"solver", inp.c_str()};
  return capture([&] { Run_StartUp(2, argv); });
}

TEST(MarkingE2E, EnclosureVerdicts) {
  ElementCounts none;
  const Captured sealed = start(box_case({}, none));
  EXPECT_FALSE(sealed.stopped) << sealed.out;
  EXPECT_NE(sealed.out.find("Enclosure is sealed.\n"), std::string::npos) << sealed.out;
  const Captured open = start(box_case({}, none, 1));
  EXPECT_FALSE(open.stopped) << open.out;
  EXPECT_NE(open.out.find("Enclosure is permeable.\n"), std::string::npos) << open.out;
  // An opening in front of a solid layer keeps the enclosure sealed.
  ElementCounts solid;
  solid.solid = 1;
  const Captured behind = start(box_case(solid_record(1, "plate", {4, 4, 1, 4, 1, 4}), solid, 1));
  EXPECT_FALSE(behind.stopped) << behind.out;
  EXPECT_NE(behind.out.find("Enclosure is sealed.\n"), std::string::npos) << behind.out;
}

TEST(MarkingE2E, WallInsideTheBlockStops13) {
  ElementCounts walls;
  walls.wall = 1;
  const Captured r = start(box_case(wall_record(7, "mid", {3, 2, 1, 4, 1, 4}), walls));
  EXPECT_TRUE(r.stopped);
  EXPECT_NE(r.out.find(" ERR 0003 (Sbr add_WALL):\nIs not on ENCLOS: WALL "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" >>>>> Internal solver error #  13\n"), std::string::npos) << r.out;
}

TEST(MarkingE2E, FluidPocketInsideASolidShellIsASecondRegion) {
  // Six solid slabs shut in the fluid cell (2, 2, 2) of a channel open at its x-low side.
  const Box6 slabs[6] = {{1, 1, 1, 3, 1, 3}, {3, 3, 1, 3, 1, 3}, {2, 2, 1, 1, 1, 3},
                         {2, 2, 3, 3, 1, 3}, {2, 2, 2, 2, 1, 1}, {2, 2, 2, 2, 3, 3}};
  Lines shell;
  for (int s = 0; s < 6; ++s) append(shell, solid_record(s + 1, "shell", slabs[s]));
  ElementCounts solids;
  solids.solid = 6;
  const Captured r = start(box_case(shell, solids, 0));
  EXPECT_FALSE(r.stopped) << r.out;
  EXPECT_NE(r.out.find("Enclosure is permeable.\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  Number of closed regions:    2\n  Check of the closed regions: done.\n\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace solver::testing
