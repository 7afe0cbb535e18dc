#include "marking/closed_regions.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "blocks/run_trackers.hpp"
#include "errors/console.hpp"
#include "marking/code_word.hpp"
#include "marking/tests/synthetic_grid.hpp"
#include "marking/zonal_interfaces.hpp"

namespace solver {
namespace {

using namespace testing_grid;

// Open fractions: every face of an ordinary cell open, every face of a blocked cell shut,
// codes in between half open except code 9, whose x-high face is shut.
FaceOpenTables Test_Tables() {
  FaceOpenTables t;
  for (auto& face : t) {
    face.fill(0.5);
    face[0] = 1.0;
    face[53] = 0.0;
  }
  t[kXHigh][9] = 0.0;
  return t;
}

// Walls on every outer face of block b.
void Wall_Everything(std::int32_t b) {
  const int ni = grid().Ni[b], nj = grid().Nj[b], nk = grid().Nk[b];
  FieldView<std::int32_t> fx = IntField(IntArray::idFaceX, b), fy = IntField(IntArray::idFaceY, b),
                          fz = IntField(IntArray::idFaceZ, b);
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j) fx(0, j, k) = fx(ni, j, k) = Make_Code(kFaceWall, 1);
  for (int k = 1; k <= nk; ++k)
    for (int i = 1; i <= ni; ++i) fy(i, 0, k) = fy(i, nj, k) = Make_Code(kFaceWall, 1);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) fz(i, j, 0) = fz(i, j, nk) = Make_Code(kFaceWall, 1);
}

void Start_Box(int ni, int nj, int nk) {
  Start_Grid(1);
  Set_Block(1, Uniform(0, ni, ni), Uniform(0, nj, nj), Uniform(0, nk, nk));
  Start_Pools();
  Set_Record(1, 0, {1, ni, 1, nj, 1, nk}, 1);
  Wall_Everything(1);
}

std::int32_t region_of(std::int32_t b, int i, int j, int k) {
  const auto& marks = marking().RegionOfCell[b];
  const std::size_t ni = static_cast<std::size_t>(grid().Ni[b]), nj = static_cast<std::size_t>(grid().Nj[b]);
  return marks[static_cast<std::size_t>(i - 1) + ni * (static_cast<std::size_t>(j - 1) + nj * (k - 1))];
}

TEST(ClosedRegions, PocketShutInBySolidShellInAnOpenChannel) {
  Start_Box(8, 6, 6);
  // Open both channel ends.
  FieldView<std::int32_t> fx = IntField(IntArray::idFaceX, 1);
  for (int k = 1; k <= 6; ++k)
    for (int j = 1; j <= 6; ++j) fx(0, j, k) = fx(8, j, k) = Make_Code(kFaceOpen, 1);
  Fill_Cells(1, {3, 6, 2, 5, 2, 5}, Make_Code(kCellSolid, 1));  // shell ...
  Fill_Cells(1, {4, 5, 3, 4, 3, 4}, 0);                         // ... around a pocket
  Find_ClosedRegions(Test_Tables());
  EXPECT_EQ(marking().NClosedRegions, 2);
  EXPECT_EQ(trackers().NRegions, 2);
  EXPECT_EQ(region_of(1, 1, 1, 1), 1);
  EXPECT_EQ(region_of(1, 4, 3, 3), 2);
  EXPECT_EQ(region_of(1, 5, 4, 4), 2);
  EXPECT_EQ(region_of(1, 3, 2, 2), 0);  // solid
}

TEST(ClosedRegions, SealedEnclosureIsOneRegionWithoutCellMap) {
  Start_Box(3, 3, 3);
  Find_ClosedRegions(Test_Tables());
  EXPECT_EQ(marking().NClosedRegions, 1);
  EXPECT_TRUE(marking().RegionOfCell[1].empty());
}

TEST(ClosedRegions, SeparatingFacesTriCellsAndCyclicPartners) {
  struct Case {
    const char* name;
    void (*setup)();
    std::int32_t regions;
  } cases[] = {
      {"plate face splits", [] { IntField(IntArray::idFaceX, 1)(2, 1, 1) = Make_Code(kFacePlate, 1); }, 2},
      {"msrc face splits", [] { IntField(IntArray::idFaceX, 1)(2, 1, 1) = Make_Code(kFaceMsrc, 1); }, 2},
      {"perf face joins", [] { IntField(IntArray::idFaceX, 1)(2, 1, 1) = Make_Code(kFacePerf, 1); }, 1},
      {"shut tri-cell face splits", [] { IntField(IntArray::idTri, 1)(2, 1, 1) = 9; }, 2},
      {"half-open tri-cell joins", [] { IntField(IntArray::idTri, 1)(2, 1, 1) = 5; }, 1},
      {"solid cell splits", [] { Fill_Cells(1, {2, 2, 1, 1, 1, 1}, Make_Code(kCellSolid, 1)); }, 2},
      {"cyclic ends join around a solid",
       [] {
         Fill_Cells(1, {2, 2, 1, 1, 1, 1}, Make_Code(kCellSolid, 1));
         FieldView<std::int32_t> fx = IntField(IntArray::idFaceX, 1);
         fx(0, 1, 1) = fx(4, 1, 1) = Make_Code(kFaceCyclic, 1);
       },
       1},
  };
  for (const Case& c : cases) {
    Start_Box(4, 1, 1);
    c.setup();
    Find_ClosedRegions(Test_Tables());
    EXPECT_EQ(marking().NClosedRegions, c.regions) << c.name;
  }
}

TEST(ClosedRegions, UnreachedPocketBehindTheSeedsGetsItsOwnRegion) {
  Start_Box(3, 1, 1);
  IntField(IntArray::idFaceX, 1)(3, 1, 1) = Make_Code(kFaceOpen, 1);
  Fill_Cells(1, {2, 2, 1, 1, 1, 1}, Make_Code(kCellSolid, 1));
  Find_ClosedRegions(Test_Tables());
  EXPECT_EQ(marking().NClosedRegions, 2);
  EXPECT_EQ(region_of(1, 3, 1, 1), 1);
  EXPECT_EQ(region_of(1, 1, 1, 1), 2);
}

// Parent 6^3 with an open x-low side and a sealed pocket; zonal nested block with overlap
// layers over parent cells 3..4.
void Start_NestedWithPocket() {
  Start_Grid(2);
  Set_Block(1, Uniform(0, 6, 6), Uniform(0, 6, 6), Uniform(0, 6, 6));
  const std::vector<double> faces = {1, 2, 2.5, 3, 3.5, 4, 5};
  Set_Block(2, faces, faces, faces);
  Start_Pools();
  Set_Record(1, 0, {1, 6, 1, 6, 1, 6}, 1);
  Set_Record(2, 1, {3, 4, 3, 4, 3, 4}, 1);
  Wall_Everything(1);
  FieldView<std::int32_t> fx = IntField(IntArray::idFaceX, 1);
  for (int k = 1; k <= 6; ++k)
    for (int j = 1; j <= 6; ++j) fx(0, j, k) = Make_Code(kFaceOpen, 1);
  Prepare_Nested(2);
  // A one-cell pocket in the parent's far corner behind solid cells.
  Fill_Cells(1, {5, 6, 5, 6, 5, 6}, Make_Code(kCellSolid, 1));
  Fill_Cells(1, {6, 6, 6, 6, 6, 6}, 0);
}

TEST(ClosedRegions, NestedCellsJoinTheirParentAndOverlapCellsGetARealRegion) {
  Start_NestedWithPocket();
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  Zonal_Interfaces(1);
  Find_ClosedRegions(Test_Tables());
  EXPECT_EQ(marking().NClosedRegions, 2);
  EXPECT_EQ(region_of(1, 6, 6, 6), 2);
  EXPECT_EQ(region_of(2, 3, 3, 3), 1);  // reached through the interface
  // The overlap layer is never crossed by the search but never indexes region 0 either.
  EXPECT_EQ(region_of(2, 1, 3, 3), 1);
  EXPECT_EQ(region_of(2, 6, 6, 6), 1);
  EXPECT_EQ(region_of(1, 3, 3, 3), 0);  // covered by the nested block
}

}  // namespace
}  // namespace solver
