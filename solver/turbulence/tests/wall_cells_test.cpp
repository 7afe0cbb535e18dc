// The wall cells of the runs along x, as the wall-function values (filtering perforated plates
// count, a porous body beyond a bare end does not) and the subgrid damping (the other way
// round) find them: one table of lines with a face or body each.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "turbulence/tests/turb_model.hpp"
#include "turbulence/turb_block.hpp"
#include "turbulence/wall_cells.hpp"

namespace solver {
namespace {

using testing::Faces;
using testing::TurbBlock;
using testing::TurbBody;
using testing::TurbFace;

std::vector<int> wall_cells(const TurbBlock& b, turb::WallCellRule rule) {
  testing::Build_TurbModel({b}, 4);
  const turb::BlockGeometry g = turb::Current_Geometry();
  std::vector<int> cells;
  turb::For_Runs_Serial(g, 0, 1, 2, [&](const turb::Run& run) {
    turb::For_WallCells(g, run, rule, [&](int p) { cells.push_back(p); });
  });
  std::sort(cells.begin(), cells.end());
  return cells;
}

TEST(WallCells, AlongALineByRule) {
  const turb::WallCellRule values{.filter_plates = true, .porous_open = true};
  const turb::WallCellRule damping{.filter_plates = false, .porous_open = false};
  struct Case {
    const char* name;
    std::vector<TurbFace> faces;
    std::vector<TurbBody> bodies;
    std::vector<int> for_values, for_damping;
  };
  const TurbFace open_low{kFaceOpen, 1, 0, 1, 1, 1, 1}, symm_high{kFaceSymm, 1, 10, 1, 1, 1, 1};
  const Case cases[] = {
      {"bare block ends are walls", {}, {}, {1, 10}, {1, 10}},
      {"open and symmetry ends are not", {open_low, symm_high}, {}, {}, {}},
      {"a plate inside: both neighbours", {open_low, symm_high, {kFacePlate, 1, 3, 1, 1, 1, 1}}, {}, {3, 4}, {3, 4}},
      {"a plate on the first inner face is not an inner wall",
       {open_low, symm_high, {kFacePlate, 1, 1, 1, 1, 1, 1}}, {}, {}, {}},
      {"a filtering perforated plate",
       {open_low, symm_high, {kFacePerf, 1, 5, 1, 1, 1, 1, 0, 0, true}}, {}, {5, 6}, {}},
      {"an open perforated plate", {open_low, symm_high, {kFacePerf, 1, 5, 1, 1, 1, 1, 0, 0, false}}, {}, {}, {}},
      {"a mass source blowing up: the cell below",
       {open_low, symm_high, {kFaceMsrc, 1, 4, 1, 1, 1, 1, 0, 0, false, 1}}, {}, {4}, {4}},
      {"a mass source blowing down: the cell above",
       {open_low, symm_high, {kFaceMsrc, 1, 4, 1, 1, 1, 1, 0, 0, false, -1}}, {}, {5}, {5}},
      {"a porous body beyond a bare end", {open_low}, {{kCellPorous, 10, 10, 1, 1, 1, 1}}, {}, {9}},
      {"a solid body beyond a bare end", {open_low}, {{kCellSolid, 10, 10, 1, 1, 1, 1}}, {9}, {9}},
      {"a nested block beyond a bare end", {open_low}, {{kCellCovered, 10, 10, 1, 1, 1, 1}}, {}, {}},
      {"a run of two cells: both ends; of one cell: none",
       {},
       {{kCellSolid, 3, 3, 1, 1, 1, 1}, {kCellSolid, 5, 5, 1, 1, 1, 1}},
       {1, 2, 6, 10},
       {1, 2, 6, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TurbBlock b{Faces(10, 0, 1.0), Faces(1, 0, 0.1), Faces(1, 0, 0.1), c.faces, c.bodies};
    EXPECT_EQ(wall_cells(b, values), c.for_values);
    EXPECT_EQ(wall_cells(b, damping), c.for_damping);
  }
}

}  // namespace
}  // namespace solver
