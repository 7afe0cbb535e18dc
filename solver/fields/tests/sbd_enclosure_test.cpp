#include "fields/sbd_enclosure.hpp"

#include <gtest/gtest.h>

#include "elements/element_store.hpp"
#include "elements/medium_density.hpp"
#include "errors/error_stop.hpp"
#include "fields/restart_elements.hpp"
#include "fields/sbd_file.hpp"
#include "fields/tests/field_file_fixture.hpp"
#include "media/medium_properties.hpp"
#include "media/moist_air.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"
#include "testing/folder_test.hpp"
#include <optional>

namespace solver {
namespace {

using namespace fieldtest;
namespace fs = std::filesystem;

constexpr std::int32_t kCodeUnit = 16777216;

// Sub-domain data written by a larger run: a box of 2 x 2 x 2 cells inside a block of 4 x 4 x 4
// unit cells with air moving along +x at 1 m/s, 5 K above that run's reference of 293 K.
void write_box_data(const std::string& name) {
  const std::array<std::int32_t, 3> n{4, 4, 4};
  std::array<OffsetVector<double>, 3> faces;
  for (auto& f : faces) {
    f.assign(-1, 5);
    for (long m = -1; m <= 5; ++m) f[m] = static_cast<double>(m);
  }
  const std::size_t size = 6 * 6 * 6;
  static std::vector<std::int32_t> cell, fx, fy, fz;
  static std::vector<PoolReal> u, v, w, p, th, tu;  // pool arrays
  for (auto* a : {&cell, &fx, &fy, &fz}) a->assign(size, 0);
  for (auto* a : {&v, &w}) a->assign(size, 0.0);
  u.assign(size, 1.0);
  p.assign(size, 20.0);
  th.assign(size, 5.0);
  tu.assign(size, 0.01);
  SbdBlockView b;
  b.n = n;
  for (int d = 0; d < 3; ++d) b.faces[d] = &faces[d];
  b.idCell = {cell.data(), 4, 4, 4};
  for (int k = 0; k <= 5; ++k)
    for (int j = 0; j <= 5; ++j)
      for (int i = 0; i <= 5; ++i)
        if (i == 0 || j == 0 || k == 0 || i == 5 || j == 5 || k == 5) b.idCell(i, j, k) = kCodeUnit + 1;
  b.idFace = {FieldView<std::int32_t>{fx.data(), 4, 4, 4}, FieldView<std::int32_t>{fy.data(), 4, 4, 4},
              FieldView<std::int32_t>{fz.data(), 4, 4, 4}};
  b.vel = {PoolView{u.data(), 4, 4, 4}, PoolView{v.data(), 4, 4, 4}, PoolView{w.data(), 4, 4, 4}};
  b.p = {p.data(), 4, 4, 4};
  b.th = {th.data(), 4, 4, 4};
  b.tu = {tu.data(), 4, 4, 4};
  b.P_levelCur = 100000.0;
  b.T_levelCur = 293.0;
  b.TurbModel = 0;
  b.wall_temperature = [](int, int, int, int) { return 0.0; };
  Write_SbdFiles({SbdBox{{2, 2, 2}, {3, 3, 3}, name}}, b);
}

class SbdEnclosureTest : public testing::FolderTest {
 protected:
  SbdEnclosureTest() : FolderTest("fields-test") {}
  void SetUp() override {
    reset_grid();
    reset_task();
    reset_error_context();
    reset_element_store();
    reset_file_table();
    write_box_data((dir_ / "sbd.dat").string());
    files().names[kSbdInputFile] = (dir_ / "sbd.dat").string();
    // The sub-model: one block of 2 x 2 x 2 cells of 1 m, one wall of its own on the x-low face,
    // room for the created elements (2 (NiNj + NjNk + NiNk) = 24 per kind).
    GridBlock& g = grid();
    g.NBlocks = 1;
    AllocateNumbers();
    g.Ni[1] = g.Nj[1] = g.Nk[1] = 2;
    AllocateMetrics();
    for (auto* axis : {&g.metrics[1].x, &g.metrics[1].y, &g.metrics[1].z})
      for (long m = -1; m <= 3; ++m) (*axis)[m] = static_cast<double>(m);
    g.N_WALL[1] = g.MaxN_WALL = 25;
    g.N_FAN[1] = g.MaxN_FAN = 24;
    g.N_OPEN[1] = g.MaxN_OPEN = 24;
    g.N_FACEEL[1] = 1;
    g.MaxN_FACEEL = 25;
    g.N_VOLEL[1] = g.MaxN_VOLEL = 1;
    g.MaxTableSize = 2;
    Allocate_ElementStore();
    FaceElemList(1, 1) = FaceElem{1, 0, 1, 2, 1, 2, kFaceWall, 1, {}, {}};
    walls().emiss_WALL(1, 1) = 0.7;
    TaskParams& t = task();
    t.P_gas = 101000.0;
    t.T_ref = 300.0;
    t.mediumType = 1;
    t.MM_GAS = 28.96;
  }
  void TearDown() override {
    reset_element_store();
  }
};

TEST_F(SbdEnclosureTest, EnclosureFacesBecomeWallsOpeningsAndFans) {
  const auto result = testing::capture([] { Build_SBD_Enclos(); });
  ASSERT_FALSE(result.stopped) << result.out;
  const GridBlock& g = grid();
  EXPECT_EQ(g.N_FACEEL[1], 25);
  EXPECT_EQ(g.N_WALL[1], 5) << "the model's wall and the four face cells it covers";
  EXPECT_EQ(g.N_OPEN[1], 4) << "outflow through the x-high face";
  EXPECT_EQ(g.N_FAN[1], 16) << "no flow through the other faces";
  EXPECT_EQ(sbd_counters().opens, 4);
  EXPECT_EQ(sbd_counters().fans, 16);
  EXPECT_EQ(sbd_counters().faces, 24);
  // The file's values are relative to its own levels: 5 K above 293 K is 2 K below this run's
  // 300 K, and 20 Pa above 100000 Pa is 980 Pa below this run's 101000 Pa.
  EXPECT_NEAR(walls().Value_WALL(2, 1), -2.0, 1e-9);
  EXPECT_DOUBLE_EQ(walls().emiss_WALL(2, 1), 0.7);
  EXPECT_EQ(walls().type_WALL(2, 1), 1);
  EXPECT_NEAR(opens().thOut_OPEN(1, 1), 298.0, 1e-9);
  EXPECT_NEAR(opens().pOut_OPEN(1, 1), -980.0, 1e-6);
  EXPECT_TRUE(opens().sbdFix_OPEN(1, 1));
  EXPECT_EQ(fans().Table_FAN(1, 2, 1, 1), 0.0);
  const FaceElem& last = FaceElemList(25, 1);
  EXPECT_EQ(last.kind, kFaceFan);
  EXPECT_EQ(last.orient, 3);
  EXPECT_EQ(last.plane, 2);
  EXPECT_EQ(last.name.trimmed(), kSbdFanName);

  // The field file leaves the created fans and openings out, the walls in.
  const StoredElements stored = Gather_StoredElements(1);
  EXPECT_EQ(stored.count(kFAN), 0);
  EXPECT_EQ(stored.count(kOPEN), 0);
  EXPECT_EQ(stored.count(kWALL), 5);
  EXPECT_EQ(stored.NFace, 5);
}

// The sub-model's gas is the run's moist mixture: converted quantities at the enclosure use the
// density the rest of the domain has, not that of the dry gas.
TEST_F(SbdEnclosureTest, DensityOfTheEnclosureIsTheMoistMixtures) {
  TaskParams& t = task();
  t.RelHumidity = 50.0;
  t.MinAllowT_cur = 1.0;
  Calc_MoistAir();
  ASSERT_LT(moist_air().M_mix, t.MM_GAS - 0.1);
  EXPECT_DOUBLE_EQ(Sbd_Density(0.0, 0.0), t.Rho_ref);
  EXPECT_NEAR(Sbd_Density(0.0, 0.0), IdealGas_Density(t.P_gas, moist_air().M_mix, t.T_ref), 1e-12);
  EXPECT_DOUBLE_EQ(Sbd_Density(50.0, -3.0), GetRhoFluid(50.0, -3.0, 0.0));
  moist_air() = MoistAirState{};
}

// At start-up the element counts of block 1 already hold the room for the created elements
// (a fan, an opening and a wall per face cell): the model's own entries are those filled.
TEST_F(SbdEnclosureTest, RoomReservedByTheElementCountsIsNotTakenForTheModelsOwnElements) {
  GridBlock& g = grid();
  g.N_FACEEL[1] = g.MaxN_FACEEL = 1 + 3 * 24;
  AllocateFaceElems();
  FaceElemList(1, 1) = FaceElem{1, 0, 1, 2, 1, 2, kFaceWall, 1, {}, {}};
  const auto result = testing::capture([] { Build_SBD_Enclos(); });
  ASSERT_FALSE(result.stopped) << result.out;
  EXPECT_EQ(g.N_FACEEL[1], 25);
  EXPECT_EQ(g.N_WALL[1], 5);
  EXPECT_EQ(g.N_OPEN[1], 4);
  EXPECT_EQ(g.N_FAN[1], 16);
  EXPECT_EQ(FaceElemList(2, 1).name.trimmed(), kSbdWallName) << "created entries follow the model's own";
}

}  // namespace
}  // namespace solver
