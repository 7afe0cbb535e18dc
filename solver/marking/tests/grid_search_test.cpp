#include "marking/grid_search.hpp"

#include <gtest/gtest.h>

#include "numkit_testing/temp_folder.hpp"
#include <optional>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "errors/console.hpp"
#include "marking/diagnostic_file.hpp"
#include "marking/tests/synthetic_grid.hpp"
#include "testing/capture.hpp"

namespace solver {
namespace {

using testing_grid::Set_Block;
using testing_grid::Start_Grid;
using testing_grid::Uniform;

using solver::testing::stop_status;

std::string read_diag() {
  Diag_Close();
  std::ifstream in("fort.555");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class GridSearch : public ::testing::Test {
 protected:
  // The diagnostic file lives in the working folder: each test works in a folder of its own.
  void SetUp() override {
    Diag_Close();
    folder_.emplace("grid-search");
  }
  void TearDown() override {
    Diag_Close();
    folder_.reset();
  }
  std::optional<numkit::testing::WorkingFolder> folder_;
};

TEST_F(GridSearch, CellIndexIntervalsAreClosedBelowOpenAbove) {
  Start_Grid(2);
  Set_Block(1, Uniform(0, 1, 4), Uniform(0, 1, 4), Uniform(0, 1, 4));  // centres .125 .. .875
  Set_Block(2, Uniform(0, 1, 1), Uniform(0, 1, 1), Uniform(0, 1, 1));  // N = 1
  struct {
    std::int32_t nb;
    double c;
    std::int32_t index;
  } cases[] = {
      {1, -0.25, 0},  // the ghost face F(-1)
      {1, 0.1, 0},    {1, 0.125, 1}, {1, 0.25, 1},  // an inner face returns the lower cell
      {1, 0.5, 2},    {1, 0.875, 4}, {1, 1.0, 4},   // F(N) returns N
      {2, -0.5, 0},   {2, 0.49, 0},  {2, 0.5, 1},  {2, 1.49, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(Find_CellIndex(1, c.c, c.nb, 1), c.index) << c.nb << " " << c.c;
}

TEST_F(GridSearch, CellIndexBeyondTheGhostFaceStopsWith24) {
  Start_Grid(1);
  Set_Block(1, Uniform(0, 1, 4), Uniform(0, 1, 4), Uniform(0, 1, 4));
  EXPECT_EQ(stop_status([] { Find_CellIndex(3, 1.25, 1, 2); }), 24);
  EXPECT_EQ(read_diag(), "Not found cell  -1 in blk#  1 for   1.25E+00 in blk#  3\n");
}

TEST_F(GridSearch, FaceIndexToleranceOnlyAtTheStartFace) {
  Start_Grid(2);
  Set_Block(1, {0, 0.25, 0.5, 0.75, 1.0, 1.0 + 1e-14, 0.5 - 1e-20}, Uniform(0, 1, 2), Uniform(0, 1, 2));
  Set_Block(2, Uniform(0, 1, 8), Uniform(0, 1, 2), Uniform(0, 1, 2));
  auto& f1 = grid().metrics[1].x;
  f1[5] = 1.0 + 1e-14;
  f1[6] = 0.875;
  EXPECT_EQ(Find_FaceIndex(1, 2, 2, 8, 1), 4);  // 0.5 found by the scan
  EXPECT_EQ(Find_FaceIndex(1, 4, 2, 8, 1), 8);  // equal to F(kStart)
  EXPECT_EQ(Find_FaceIndex(1, 5, 2, 8, 1), 8);  // within the tolerance of F(kStart)
  EXPECT_EQ(Find_FaceIndex(1, 6, 2, 8, 1), 7);  // F(kStart - 1)
  f1[6] = 0.5 - 1e-15;
  EXPECT_EQ(Find_FaceIndex(1, 6, 2, 8, 1), 3);  // just below an inner face: the face below
  f1[6] = -0.1;
  EXPECT_EQ(stop_status([] { Find_FaceIndex(1, 6, 2, 8, 1); }), 25);
  EXPECT_EQ(read_diag(), "Not found face  -1 in blk#  2 for  -1.00E-01(   6) in blk#  1\n");
  f1[6] = 0.1;  // no scan from kStart = 1 below F(0) .. F(1) of a coarse search
  EXPECT_EQ(Find_FaceIndex(1, 6, 2, 1, 1), 0);
  f1[6] = 0.2;
  EXPECT_EQ(stop_status([] { Find_FaceIndex(1, 6, 2, 1, 1); }), 25);
}

class PointSearch : public GridSearch {
 protected:
  void SetUp() override {
    GridSearch::SetUp();
    Start_Grid(3);
    Set_Block(1, Uniform(0, 1, 4), Uniform(0, 1, 4), Uniform(0, 1, 4));
    Set_Block(2, Uniform(0.25, 0.75, 4), Uniform(0.25, 0.75, 4), Uniform(0.25, 0.75, 4));
    Set_Block(3, Uniform(0.5, 0.75, 2), Uniform(0.5, 0.75, 2), Uniform(0.5, 0.75, 2));
    Set_ProbeStepsFromGrid();
  }
};

TEST_F(PointSearch, ProbesAcrossTheFaceIntoTheNestedBlock) {
  EXPECT_DOUBLE_EQ(marking().dxMin, 0.125);
  // From the parent cell beside the nested box, across its high x face.
  PointBlock found = Find_PointBlock(1, 0.125, 0.375, 0.375, 1, -1, 0.25);
  EXPECT_EQ(found.block, 2);
  EXPECT_EQ(found.face, 0);
  // From the nested block back into the parent: block 1 is the answer when nothing else holds it.
  found = Find_PointBlock(2, 0.3125, 0.3125, 0.3125, 1, +1, 0.25);
  EXPECT_EQ(found.block, 1);
  EXPECT_EQ(found.face, 1);
}

TEST_F(PointSearch, HighestNumberedBlockWinsAndBoundariesAreStrict) {
  // Both nested blocks hold (0.625, 0.625, 0.625): block 3 wins.
  EXPECT_EQ(Find_PointBlock(1, 0.875, 0.625, 0.625, 1, +1, 0.75).block, 3);  // probe at x = 0.625
  EXPECT_EQ(Find_PointBlock(1, 0.875, 0.375, 0.375, 1, +1, 0.75).block, 2);  // outside block 3 in y, z
  EXPECT_EQ(Find_PointBlock(1, 0.875, 0.625, 0.625, 1, -1, 0.75).block, 1);  // probe at x = 0.875
  // A probe exactly on the nested block's own boundary does not select it.
  Set_ProbeSteps(0.25, 0.25, 0.25);
  EXPECT_EQ(Find_PointBlock(1, 0.125, 0.375, 0.375, 1, -1, 0.0).block, 1);
}

TEST_F(PointSearch, TiesGoToTheLowerFace) {
  const PointBlock found = Find_PointBlock(1, 0.125, 0.125, 0.125, 2, +1, 0.125);
  EXPECT_EQ(found.block, 1);
  EXPECT_EQ(found.face, 0);
}

TEST_F(PointSearch, SingleBlockReturnsBlockOneForGhostPoints) {
  Start_Grid(1);
  Set_Block(1, Uniform(0, 1, 4), Uniform(0, 1, 4), Uniform(0, 1, 4));
  Set_ProbeStepsFromGrid();
  const PointBlock found = Find_PointBlock(1, -0.125, 0.5, 0.5, 1, +1, 0.0);
  EXPECT_EQ(found.block, 1);
  EXPECT_EQ(found.face, 0);
}

TEST_F(PointSearch, BlockWithoutOwnFaceStopsWith46) {
  Start_Grid(2);
  Set_Block(1, Uniform(0, 1, 4), Uniform(0, 1, 4), Uniform(0, 1, 4));
  Set_Block(2, Uniform(0.25, 0.5, 1), Uniform(0.25, 0.75, 2), Uniform(0.25, 0.75, 2));
  marking().BlkSideOverlap[2] = {1, 1, 0, 0, 0, 0};
  Set_ProbeSteps(0.01, 0.01, 0.01);
  std::string text;
  // The own region of block 2 along x is empty, so no block 2 is ever chosen; block 1 has faces.
  EXPECT_EQ(Find_PointBlock(1, 0.375, 0.375, 0.375, 1, -1, 0.25).block, 1);
  marking().BlkSideOverlap[1] = {1, 4, 0, 0, 0, 0};  // block 1 left without own x faces
  EXPECT_EQ(stop_status([] { Find_PointBlock(2, 0.375, 0.375, 0.375, 1, -1, 0.25); }, &text), 46);
  EXPECT_EQ(text,
            "Cannot found point (  3.75000E-01,  3.75000E-01,  3.75000E-01) in block   1 for direction  1\n"
            " >>>>> Internal solver error #  46\n");
}

}  // namespace
}  // namespace solver
