// End-to-end: the solver's start-up over small run folders through to the cell marking, its
// enclosure verdict, its marking errors and the closed-region check.
#include <gtest/gtest.h>

#include <string>

#include "element-input/input_state.hpp"
#include "elements/zonal_lists.hpp"
#include "run/solver_run.hpp"
#include "testing/capture.hpp"
#include "testing/case_writer.hpp"
#include "testing/element_records.hpp"

namespace solver::testing {
namespace {

// A 4 x 4 x 4 block over the unit cube; walls on every side except `open_side` (0..5), where
// an opening over the whole side stands instead, and `fan_side`, where a fan does (-1: none).
CaseSpec box_case(const Lines& extra, ElementCounts counts, int open_side = -1, int fan_side = -1,
                  bool fan_failed = false) {
  CaseSpec desc = minimal_case();
  desc.grid.blocks = {uniform_block(1, {0, 0, 0}, {1, 1, 1}, {4, 4, 4})};
  ElementBlockSpec block;
  block.number = 1;
  int wall = 0, open = 0;
  for (int side = 0; side < 6; ++side) {
    const int orient = side / 2 + 1, plane = side % 2 == 0 ? 0 : 4;
    if (side == fan_side) {
      Lines fan = fan_record(1, "blower", {orient, plane, 1, 4, 1, 4});
      replace_item(fan, "failed_FAN", fan_failed ? "T" : "F");
      // No HOLE in this box to name: the second probe is a cell probe and there are no gauges.
      for (std::size_t l = 0; l + 1 < fan.size(); ++l)
        if (fan[l].find("TypeProbe2_FAN") != std::string::npos) fan[l + 1] = item_line("0", "iProbe2_FAN");
      replace_item(fan, "TypeProbe2_FAN", "1");
      replace_item(fan, "NGauges_FAN", "0");
      fan.pop_back();  // the gauge name
      append(block.records, fan);
      ++counts.fan;
    } else if (side == open_side) {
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
  desc.elements.blocks = {block};
  return desc;
}

Captured start(const CaseSpec& desc) {
  Reset_SolverState();
  element_input::reset_input_state();
  RunFolder folder;
  const auto batch = folder.write(desc);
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

TEST(MarkingE2E, EnclosureFanSealsWhileItWorksAndOpensWhenFailed) {
  // The fan on the x-high side is the enclosure's only way out besides the walls.
  struct {
    bool failed;
    const char* verdict;
  } cases[] = {{false, "Enclosure is sealed.\n"}, {true, "Enclosure is permeable.\n"}};
  for (const auto& c : cases) {
    const Captured r = start(box_case({}, ElementCounts{}, -1, 1, c.failed));
    EXPECT_FALSE(r.stopped) << r.out;
    EXPECT_NE(r.out.find(c.verdict), std::string::npos) << c.failed << "\n" << r.out;
  }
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

namespace solver::testing {
namespace {

TEST(MarkingE2E, NestedBlockRefinedTwiceJoinsWithoutAreaOrReciprocityError) {
  // Parent of 6^3 cells over [0, 1.5]^3; a zonal block over parent cells 3..4 with cells of
  // half the width and one overlap layer of parent cells on every side.
  CaseSpec desc = box_case({}, ElementCounts{});
  desc.grid.blocks = {uniform_block(1, {0, 0, 0}, {1.5, 1.5, 1.5}, {6, 6, 6})};
  const std::vector<double> faces = {0.25, 0.5, 0.625, 0.75, 0.875, 1.0, 1.25};
  GridBlockSpec nested;
  nested.number = 2;
  nested.x = nested.y = nested.z = faces;
  desc.grid.blocks.push_back(nested);
  ElementBlockSpec& parent = desc.elements.blocks[0];
  parent.records.clear();
  int wall = 0;
  for (int side = 0; side < 6; ++side)
    append(parent.records, wall_record(++wall, "wall", {side / 2 + 1, side % 2 == 0 ? 0 : 6, 1, 6, 1, 6}));
  append(parent.records, grdblk_record(2, 1, {3, 4, 3, 4, 3, 4}));
  parent.counts = ElementCounts{};
  parent.counts.wall = 6;
  parent.counts.grdblk = 1;
  parent.counts.max_table_size = 5;
  ElementBlockSpec child;
  child.number = 2;
  child.counts.max_table_size = 5;
  desc.elements.blocks.push_back(child);
  const Captured r = start(desc);
  EXPECT_FALSE(r.stopped) << r.out;
  EXPECT_EQ(r.out.find("Error: areas are not equal"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("error # 999"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Enclosure is sealed.\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  Check of the closed regions: done.\n"), std::string::npos) << r.out;
  // The seam was built: the nested block's first own cells face the parent cells around its box.
  EXPECT_EQ(zonal().ZonalIfaces[2].nFaces, 6 * 16);
  EXPECT_EQ(zonal().ZonalIfaces[1].nFaces, 6 * 4);
  EXPECT_EQ(zonal().ZonalIfaces[1].nConn, 6 * 4 * 4);
}

}  // namespace
}  // namespace solver::testing
