// A nested block's side that lies on the parent's boundary takes the parent's boundary element
// there: a wall of set flux or film coefficient at the end of a bar that crosses the nested block
// acts on the block's cells as on the parent's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "heat/heat_state.hpp"
#include "marking/wall_table.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/element_records.hpp"
#include "testing/heat_case.hpp"
#include "testing/program_run.hpp"

namespace solver::testing {
namespace {

// An aluminium bar of 6 x 6 x 6 cells of 0.25 m, its long sides symmetry planes, a wall at a set
// temperature at x = 0 (wall 1) and the wall under test at x = 1.5 (wall 2). A nested block,
// three times as fine across the bar, takes parent cells 5..6 along the bar and lies on wall 2:
// across the whole section (and twice as fine along the bar), or across its middle (parent cells
// 3..4) with overlap layers on its four long sides and cells as long as the parent's (the cells
// it pairs across its long sides share their centres along the bar, so the linear profile is
// the discrete answer).
constexpr double kAluminiumLam = 200.0, kCoarseCell = 0.25, kSlabLen = 1.5, kSlabArea = kSlabLen * kSlabLen,
                 kFilmCoeff = 50.0;

std::vector<double> refined(int lo, int hi, int refine, bool overlap_lo, bool overlap_hi) {
  std::vector<double> f = uniform_faces((lo - 1) * kCoarseCell, hi * kCoarseCell, (hi - lo + 1) * refine);
  if (overlap_lo) f.insert(f.begin(), (lo - 2) * kCoarseCell);
  if (overlap_hi) f.push_back((hi + 1) * kCoarseCell);
  return f;
}

CaseSpec bar(int wall_type, bool whole_section) {
  CaseSpec desc = minimal_case();
  desc.task.Only_Heat = true;
  desc.grid.blocks = {uniform_block(1, {0, 0, 0}, {kSlabLen, kSlabLen, kSlabLen}, {6, 6, 6})};
  GridBlockSpec nested;
  nested.number = 2;
  nested.x = refined(5, 6, whole_section ? 2 : 1, true, false);
  nested.y = nested.z = whole_section ? refined(1, 6, 3, false, false) : refined(3, 4, 3, true, true);
  desc.grid.blocks.push_back(nested);
  ElementBlockSpec parent;
  int id = 0;
  append(parent.records, wall_record(++id, "held", {1, 0, 1, 6, 1, 6}));
  Lines far = wall_record(++id, "far", {1, 6, 1, 6, 1, 6}, wall_type);
  replace_item(far, "alfa_WALL", std::to_string(kFilmCoeff), 0);
  replace_item(far, "alfa_WALL", std::to_string(kFilmCoeff), 1);
  append(parent.records, far);
  for (int plane : {0, 6}) append(parent.records, symm_record(++id, "side", {2, plane, 1, 6, 1, 6}));
  for (int plane : {0, 6}) append(parent.records, symm_record(++id, "side", {3, plane, 1, 6, 1, 6}));
  // The bar around the nested block's place.
  std::vector<Box6> around = {{1, 4, 1, 6, 1, 6}};
  if (!whole_section)
    for (const Box6& b : {Box6{5, 6, 1, 2, 1, 6}, Box6{5, 6, 5, 6, 1, 6}, Box6{5, 6, 3, 4, 1, 2}, Box6{5, 6, 3, 4, 5, 6}})
      around.push_back(b);
  for (const Box6& b : around) append(parent.records, solid_record(++id, "bar", b));
  append(parent.records, grdblk_record(2, 1, whole_section ? Box6{5, 6, 1, 6, 1, 6} : Box6{5, 6, 3, 4, 3, 4}));
  parent.counts.wall = 2;
  parent.counts.symm = 4;
  parent.counts.solid = static_cast<int>(around.size());
  parent.counts.grdblk = 1;
  parent.counts.max_table_size = 5;
  ElementBlockSpec child;
  child.number = 2;
  child.counts.max_table_size = 5;
  append(child.records, solid_record(1, "core", {1, static_cast<int>(nested.x.size()) - 1, 1,
                                                 static_cast<int>(nested.y.size()) - 1, 1,
                                                 static_cast<int>(nested.z.size()) - 1}));
  child.counts.solid = 1;
  desc.elements.blocks = {parent, child};
  return desc;
}

// Heat flow (W) along +x through the x faces of index `face` of block ib, over the cells
// j0..j1, k0..k1 (all of them when j1 is 0).
double flow_x(std::int32_t ib, int face, int j0 = 1, int j1 = 0, int k0 = 1, int k1 = 0) {
  const ConstPoolView q = Field(DoubleArray::cond_X, ib);
  const BlockMetrics& m = grid().metrics[ib];
  if (j1 == 0) {
    j1 = grid().Nj[ib];
    k1 = grid().Nk[ib];
  }
  double sum = 0.0;
  for (int k = k0; k <= k1; ++k)
    for (int j = j0; j <= j1; ++j) sum += double(q(face, j, k)) * m.dy[j] * m.dz[k];
  return sum;
}

// The balance line's imbalance in watts: its eQ is relative to the load (the sources and the
// flux walls), or absolute where there is none (a film wall carries no load).
double imbalance_watts() {
  const heat::HeatState& st = heat::heat_state();
  return 10.0 * st.last_eQ * (st.last_Q > 0.001 ? st.last_Q : 1.0);
}

struct FarWall {
  const char* name;
  int type;           // 2: heat flux into the bar, 3: film to an ambient
  bool whole_section;
};

class FlushSide : public ::testing::TestWithParam<FarWall> {};

// The bar carries the far wall's heat to the held end: a flux wall's q raises the far end by
// q L / k; a film wall at an ambient Ta passes Q = Ta A / (L / k + 1 / h), its face lying
// Q / (h A) below the ambient. The far end is the same on the nested block's face as on the
// parent's, every plane of both blocks carries Q, and the balance line closes.
TEST_P(FlushSide, FarWallActsOnTheNestedBlock) {
  const FarWall& p = GetParam();
  RunFolder folder;
  const Captured started = start_up(folder, bar(p.type, p.whole_section));
  ASSERT_FALSE(started.stopped) << started.out;
  const double q = 2000.0, ambient = 20.0;
  set_wall(1, 1, 0.0);
  set_wall(2, p.type, p.type == 2 ? -q : ambient);
  const Captured run = capture([] { run_heat(6); });
  ASSERT_FALSE(run.stopped) << run.out;
  const double Q =
      p.type == 2 ? q * kSlabArea : ambient * kSlabArea / (kSlabLen / kAluminiumLam + 1.0 / kFilmCoeff);  // against +x
  const double T_end = p.type == 2 ? q * kSlabLen / kAluminiumLam : ambient - Q / (kFilmCoeff * kSlabArea);
  for (int face = 0; face <= 4; ++face) EXPECT_NEAR(flow_x(1, face), -Q, 0.005 * Q) << "parent face " << face;
  const int nx = grid().Ni[2], ny = grid().Nj[2];
  const int j0 = p.whole_section ? 1 : 2, j1 = p.whole_section ? ny : ny - 1;  // inside the overlap
  const double share = p.whole_section ? 1.0 : 1.0 / 9.0;
  for (int face = 1; face <= nx; ++face)
    EXPECT_NEAR(flow_x(2, face, j0, j1, j0, j1), -share * Q, 0.005 * share * Q) << "nested face " << face;
  grid().CurBlock = 2;
  Select_Block(2);
  for (int j = j0; j <= j1; ++j)
    for (int k = j0; k <= j1; ++k) EXPECT_NEAR(Get_Tw(nx, j, k, 1), T_end, 0.005 * T_end) << j << "," << k;
  if (!p.whole_section) {
    grid().CurBlock = 1;
    Select_Block(1);
    EXPECT_NEAR(Get_Tw(6, 1, 1, 1), T_end, 0.005 * T_end) << "the parent's own far face";
  }
  EXPECT_LT(imbalance_watts(), 1e-4 * Q) << run.out;
}

INSTANTIATE_TEST_SUITE_P(HeatStep, FlushSide,
                         ::testing::Values(FarWall{"FluxWallAcrossTheSection", 2, true},
                                           FarWall{"FluxWallAcrossTheMiddle", 2, false},
                                           FarWall{"FilmWallAcrossTheSection", 3, true},
                                           FarWall{"FilmWallAcrossTheMiddle", 3, false}),
                         [](const ::testing::TestParamInfo<FarWall>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solver::testing
