#include "marking/closed_regions.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "codes/code_word.hpp"
#include "errors/console.hpp"
#include "marking/tests/synthetic_grid.hpp"
#include "marking/zonal_interfaces.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "state/file_table.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"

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

// An 8x6x6 channel open at both ends with a pocket shut in by a solid shell (2x2x2 fluid
// cells from (4, 3, 3)).
void Start_ChannelWithPocket() {
  Start_Box(8, 6, 6);
  FieldView<std::int32_t> fx = IntField(IntArray::idFaceX, 1);
  for (int k = 1; k <= 6; ++k)
    for (int j = 1; j <= 6; ++j) fx(0, j, k) = fx(8, j, k) = Make_Code(kFaceOpen, 1);
  Fill_Cells(1, {3, 6, 2, 5, 2, 5}, Make_Code(kCellSolid, 1));  // shell ...
  Fill_Cells(1, {4, 5, 3, 4, 3, 4}, 0);                         // ... around a pocket
}

TEST(ClosedRegions, PocketShutInBySolidShellInAnOpenChannel) {
  Start_ChannelWithPocket();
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
  Start_OverlapNest();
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

// The check: skipped for heat-only runs; otherwise the search, ClosedFlow, one set-up progress
// record in the monitor-data file (stage 3: the share left for the wall distances) and the lines.
TEST(ClosedRegions, CheckWritesTheProgressRecordAndTheLines) {
  namespace fs = std::filesystem;
  const numkit::testing::TempFolder folder("closed-regions");
  const fs::path path = folder.file("closed_regions.dat");
  struct Case {
    const char* name;
    bool only_heat, pocket;
    std::int32_t turb_model;
    bool record;
    float progress;
    bool closed_flow;
    const char* out;
  } cases[] = {
      {"pocket", false, true, 0, true, 1.0f, true,
       "  Number of closed regions:    2\n  Check of the closed regions: done.\n\n"},
      {"one region, wall distances follow", false, false, 3, true, 0.5f, false,
       "  Check of the closed regions: done.\n\n"},
      {"heat only", true, true, 0, false, 0.0f, false, ""},
  };
  for (const Case& c : cases) {
    fs::remove(path);
    reset_task();
    reset_file_table();
    files().names[kMonitorFile] = path.string();
    files().monitor_file_ok = true;
    task().Only_Heat = c.only_heat;
    task().TurbModel = c.turb_model;
    if (c.pocket) {
      Start_ChannelWithPocket();
    } else {
      Start_Box(8, 6, 6);
      IntField(IntArray::idFaceX, 1)(0, 1, 1) = Make_Code(kFaceOpen, 1);
    }
    const std::int32_t regions_before = marking().NClosedRegions;
    const auto run = solver::testing::capture([] { Check_ClosedRegions(); });
    ASSERT_FALSE(run.stopped) << c.name << run.out;
    EXPECT_EQ(run.out, c.out) << c.name;
    EXPECT_EQ(marking().ClosedFlow, c.closed_flow) << c.name;
    EXPECT_EQ(marking().NClosedRegions, c.only_heat ? regions_before : c.pocket ? 2 : 1) << c.name;
    ASSERT_EQ(fs::exists(path), c.record) << c.name;
    if (!c.record) continue;
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string record = bytes.str();
    ASSERT_EQ(record.size(), 32u) << c.name;
    std::int32_t first = 0;
    float progress = -1.0f;
    std::memcpy(&first, record.data(), 4);
    std::memcpy(&progress, record.data() + 8, 4);
    EXPECT_EQ(first, -1) << c.name;
    EXPECT_FLOAT_EQ(progress, c.progress) << c.name;
  }
  fs::remove(path);
  reset_file_table();
  reset_task();
}

}  // namespace
}  // namespace solver
