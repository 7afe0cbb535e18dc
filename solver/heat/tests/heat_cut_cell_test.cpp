// Cut cells in the multigrid heat system: the link conductances of a record's node (to the grid
// cells across its faces and to a neighbouring record), the stop on a negative conductance, and
// end to end a conducting bar whose middle cell is a closed cut cell: the profile and the heat
// flow are those of the bar without it, or of the series resistance when the cell's material
// conducts differently.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "elements/medium_density.hpp"
#include "elements/solids.hpp"
#include "heat/hybrid_rows.hpp"
#include "marking/diagnostic_file.hpp"
#include "marking/marking_data.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "stores/hybrid_cells.hpp"
#include "systems/cut_cell_rows.hpp"
#include "systems/pool_systems.hpp"
#include "testing/amg_input.hpp"
#include "testing/heat_case.hpp"

namespace solver::testing {
namespace {

void write_amg_in() { std::ofstream("amg.in") << amg_set("F", "F") + amg_set("T", "T") + amg_set("F", "F"); }

// A cube record in cell (i, j, k) of a uniform grid of cells of width h from the origin.
HybridCellSpec cube(int i, int j, int k, double h) {
  return closed_box_cell(1, i, j, k, {(i - 1) * h, (j - 1) * h, (k - 1) * h}, {i * h, j * h, k * h});
}

const HybridNeighbours& links(int r) { return marking().HybridLinks[static_cast<std::size_t>(r - 1)]; }

// A heat-only case of 3 x 3 x 3 fluid cells of 1 cm with the given records, started up; the
// heat matrix is left empty so that what the rows add shows alone.
class HybridRows : public ::testing::Test {
 protected:
  static constexpr double kH = 0.01;
  void SetUp() override { Diag_Close(); }
  void TearDown() override {
    Amg_Destroy();
    Diag_Close();
  }
  std::string start_text_;
  void Start(std::vector<HybridCellSpec> cells, bool solid_west = false) {
    write_amg_in();
    HeatCase c({3, 3, 3}, {3 * kH, 3 * kH, 3 * kH});
    if (solid_west) c.solid({1, 1, 2, 2, 2, 2});
    c.description().task.Only_Heat = true;
    c.description().hybrid = HybridSpec{std::move(cells), {}, {}};
    c.symmetry(1, false).symmetry(1, true).adiabatic_sides();
    const Captured started = c.start(folder_);
    ASSERT_FALSE(started.stopped) << started.out;
    ASSERT_TRUE(Amg_HeatOn());
    start_text_ = started.out;
    const PoolView aph = Field(DoubleArray::aph, 1);
    std::fill_n(aph.data(), aph.size(), PoolReal(0));
  }
  static double aph(int i, int j, int k) { return Field(DoubleArray::aph, 1)(i, j, k); }

  numkit::testing::WorkingFolder work_{"heat-cut-rows"};
  RunFolder folder_;
};

TEST_F(HybridRows, GridLinksJoinTheTwoHalfWidthsInSeries) {
  ASSERT_NO_FATAL_FAILURE(Start({cube(2, 2, 2, kH)}));
  HybridCell& rec = hybrid_cells()(1);
  ASSERT_EQ(rec.row, 28);  // after the 27 cells
  // A node narrower than its cell, off its centre, with other conductivities than its neighbours
  // along each axis: W differs from D and Ln from L on every link.
  rec.box = {0.012, 0.016, 0.011, 0.019, 0.013, 0.018};
  rec.refPoint = {0.0145, 0.0152, 0.0157};
  rec.conductivity = {2.0, 3.0, 5.0};
  const DoubleArray lam[3] = {DoubleArray::lam_lin_X, DoubleArray::lam_lin_Y, DoubleArray::lam_lin_Z};
  const double L[3] = {0.5, 0.7, 0.9};
  for (int a = 0; a < 3; ++a) {
    const PoolView f = Field(lam[a], 1);
    std::fill_n(f.data(), f.size(), static_cast<PoolReal>(L[a]));
  }
  heat::Assemble_HybridRows();
  EXPECT_EQ(start_text_.find("Warning:"), std::string::npos) << start_text_;
  const HybridNeighbours& l = links(1);
  ASSERT_EQ(l.codes, (std::vector<std::int32_t>{-1, -2, -3, -4, -5, -6}));
  struct Target {
    int i, j, k;
  };
  const Target targets[6] = {{1, 2, 2}, {3, 2, 2}, {2, 1, 2}, {2, 3, 2}, {2, 2, 1}, {2, 2, 3}};
  double sum = 0.0;
  for (int m = 1; m <= 6; ++m) {
    const int a = (m - 1) / 2;
    const double sign = m % 2 == 1 ? -1.0 : 1.0;  // low face: outward normal and offset negative
    const double A = sign * kH * kH;
    const double W = rec.box[static_cast<std::size_t>(2 * a + 1)] - rec.box[static_cast<std::size_t>(2 * a)];
    const double D = kH, Ln = rec.conductivity[static_cast<std::size_t>(a)];
    const double s = (1.5 + sign) * kH - rec.refPoint[static_cast<std::size_t>(a)];
    const Target& t = targets[m - 1];
    const double Lt = Field(lam[a], 1)(t.i, t.j, t.k);  // as stored
    const double c = A * (W + D) * Lt * Ln / (W * Lt + D * Ln) / s;
    SCOPED_TRACE("link " + std::to_string(m));
    EXPECT_GT(c, 0.0);
    EXPECT_NEAR(l.coefs[static_cast<std::size_t>(m)], -c, 1e-12 * c);
    EXPECT_NEAR(aph(t.i, t.j, t.k), c, 1e-6 * c);  // the pool may hold floats
    EXPECT_NEAR(l.targetCoefs[static_cast<std::size_t>(m - 1)], -c, 1e-12 * c);
    EXPECT_EQ(l.columns[static_cast<std::size_t>(m - 1)], t.i + 3 * (t.j - 1) + 9 * (t.k - 1));
    sum += c;
  }
  EXPECT_NEAR(l.coefs[0], sum, 1e-12 * sum);
  EXPECT_GT(rec.f1 * rec.f2, 0.0);  // the fluid part's heat capacity for the storage term
}

TEST_F(HybridRows, NeighbouringRecordsLinkAcrossTheirSharedFace) {
  ASSERT_NO_FATAL_FAILURE(Start({cube(2, 2, 2, kH), cube(3, 2, 2, kH)}));
  HybridCell& a = hybrid_cells()(1);
  HybridCell& b = hybrid_cells()(2);
  a.conductivity = {2.0, 2.0, 2.0};
  b.conductivity = {6.0, 6.0, 6.0};
  // The second node lies 1.2 widths along x and 0.3 along y from the first: both axes count.
  b.refPoint = {a.refPoint[0] + 1.2 * kH, a.refPoint[1] + 0.3 * kH, a.refPoint[2]};
  heat::Assemble_HybridRows();
  const HybridNeighbours& la = links(1);
  ASSERT_EQ(la.codes[1], 2);
  EXPECT_NEAR(la.normalSums[1][0], kH * kH, 1e-18);  // the two triangles of the shared face
  // Along x: area h^2 over 1.2 h; along y the link has no area.
  const double cx = kH * kH * (2 * kH) * 2.0 * 6.0 / (kH * 2.0 + kH * 6.0) / (1.2 * kH);
  EXPECT_NEAR(la.coefs[2], -cx, 1e-12 * cx);
  EXPECT_EQ(la.columns[1], b.row);
  EXPECT_EQ(la.targetCoefs[1], 0.0);
  EXPECT_NEAR(links(2).coefs[1], -cx, 1e-12 * cx);  // the same link seen from the second node
  // Neither cut cell is a plain target: only the plain cells around them grew.
  EXPECT_EQ(aph(2, 2, 2), 0.0);
  EXPECT_EQ(aph(3, 2, 2), 0.0);
  EXPECT_GT(aph(1, 2, 2), 0.0);
}

TEST_F(HybridRows, BlockedAndStaggeredRecordsAreLeftAlone) {
  HybridCellSpec staggered = cube(1, 1, 1, kH);
  staggered.kind = 3;
  ASSERT_NO_FATAL_FAILURE(Start({cube(2, 2, 2, kH), staggered}));
  marking().HybridBlocked[0] = 1;  // the cut cell now takes no part
  HybridNeighbours& l = marking().HybridLinks[0];
  l.coefs.assign(l.coefs.size(), 7.0);
  heat::Assemble_HybridRows();
  for (double c : links(1).coefs) EXPECT_EQ(c, 7.0);
  const PoolView a = Field(DoubleArray::aph, 1);
  for (std::int64_t p = 0; p < a.size(); ++p) ASSERT_EQ(a.data()[p], 0.0);
}

TEST_F(HybridRows, ALinkAcrossTheBlockBoundaryCarriesNothing) {
  ASSERT_NO_FATAL_FAILURE(Start({cube(1, 2, 2, kH)}));
  heat::Assemble_HybridRows();
  const HybridNeighbours& l = links(1);
  ASSERT_EQ(l.codes[0], -1);  // toward the ghost cell i = 0
  EXPECT_EQ(l.coefs[1], 0.0);
  EXPECT_EQ(l.columns[0], 0);
  EXPECT_LT(l.coefs[2], 0.0);
  EXPECT_FALSE(Hybrid_LinkHasEntry(-1, 1, 2, 2));
  EXPECT_NE(start_text_.find(" Warning:     1 heat links of cut cells lead across the model's boundary"), std::string::npos)
      << start_text_;
  // Its row: the diagonal and the five links that reach cells of the block.
  const CutCellRows rows = Count_HybridRows(27);
  ASSERT_EQ(rows.rows.rows(), 1);
  EXPECT_EQ(rows.rows.row_start[1], 6);
  EXPECT_EQ(rows.rows.cols[0], 27);  // zero-based: the node's own row
}

TEST_F(HybridRows, AHeldTargetKeepsItsRow) {
  ASSERT_NO_FATAL_FAILURE(Start({cube(2, 2, 2, kH)}, true));
  solids().nonConj_SOLID(1, 1) = true;  // the west neighbour holds its temperature
  heat::Assemble_HybridRows();
  const HybridNeighbours& l = links(1);
  EXPECT_LT(l.coefs[1], 0.0);  // the node still sees the held temperature
  EXPECT_EQ(l.targetCoefs[0], 0.0);
  EXPECT_EQ(aph(1, 2, 2), 0.0);
  EXPECT_GT(aph(3, 2, 2), 0.0);
}

TEST_F(HybridRows, NegativeConductanceStopsNamingTheRecordAndLink) {
  ASSERT_NO_FATAL_FAILURE(Start({cube(2, 2, 2, kH)}));
  HybridCell& rec = hybrid_cells()(1);
  // The node beyond its east neighbour's centre: the west link stays positive, the east one
  // (link 2) comes out negative.
  rec.refPoint[0] = 2.7 * kH;
  rec.conductivity.fill(0.026);
  const double L = Field(DoubleArray::lam_lin_X, 1)(1, 2, 2);
  const Captured run = capture([] { heat::Assemble_HybridRows(); });
  ASSERT_TRUE(run.stopped);
  EXPECT_EQ(run.status, 66);
  EXPECT_NE(run.out.find(" Negative heat conductance of cut cell #1 (cell 2,2,2), link 2 to the grid cell across face 2"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(" >>>>> Internal solver error #  66"), std::string::npos) << run.out;
  const double west = rec.faceOpen[0] * (2 * kH) * L * 0.026 / (kH * L + kH * 0.026) / (0.5 * kH - rec.refPoint[0]);
  EXPECT_GT(west, 0.0);
  EXPECT_NEAR(links(1).coefs[1], west, 1e-9 * west);  // computed before the stop, not negated
  EXPECT_NEAR(aph(1, 2, 2), west, 1e-6 * west);
  Diag_Close();
  std::ifstream diag(folder_.file("fort.555"));
  std::stringstream text;
  text << diag.rdbuf();
  EXPECT_NE(text.str().find(" Hybrid link:       1    2      -2"), std::string::npos) << text.str();
}

// The bar: 11 air cells of 1 cm x 1 cm along x between 0 and 10 K, heat only.
constexpr int kBarCells = 11, kBarCut = 6;
constexpr double kBarL = 0.11, kBarSide = 0.01, kBarLam = 0.026, kBarDT = 10.0;

struct BarCase {
  const char* name;
  bool record;
  double lam_cut;  // conductivity of the cut cell's node
  bool flow;       // the non-symmetric path (flow solved, no velocity)
};

class CutCellBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(CutCellBar, ProfileAndHeatFlowFollowTheSeriesResistance) {
  const BarCase& p = GetParam();
  const numkit::testing::WorkingFolder work("heat-cut-bar");
  write_amg_in();
  RunFolder folder;
  const double dx = kBarL / kBarCells;
  const double h = kBarSide / 2;
  HeatCase c({kBarCells, 2, 2}, {kBarL, kBarSide, kBarSide});
  c.description().task.Only_Heat = !p.flow;
  // The cross-section's four cells at kBarCut are cut cells, each closed by its own cube: they
  // link to each other across their shared faces and to the plain cells along the bar.
  if (p.record) {
    HybridSpec cut;
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= 2; ++j)
        cut.cells.push_back(closed_box_cell(1, kBarCut, j, k, {(kBarCut - 1) * dx, (j - 1) * h, (k - 1) * h},
                                            {kBarCut * dx, j * h, k * h}));
    c.description().hybrid = cut;
  }
  c.wall({1, 0, 1, 2, 1, 2}).wall({1, kBarCells, 1, 2, 1, 2}).adiabatic_sides();
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  ASSERT_TRUE(Amg_HeatOn());
  if (p.record) {
    ASSERT_EQ(hybrid_cells().NHybridCells, 4);
    for (HybridCell& rec : hybrid_cells().records) {
      rec.conductivity.fill(p.lam_cut);  // as the fluid properties would set it
      EXPECT_NEAR(rec.volume, dx * h * h, 1e-12 * dx * h * h);
    }
    EXPECT_EQ(Amg_CellCount(), kBarCells * 4 + 4);
  }
  set_wall(1, 1, 0.0);
  set_wall(2, 1, kBarDT);
  const Captured run = capture([&] { run_heat(p.flow ? 80 : 3); });
  ASSERT_FALSE(run.stopped) << run.out;
  // Resistances per unit area from the cold wall to each cell centre, the cut cell's half widths
  // of its own conductivity.
  const double R = (kBarL - dx) / kBarLam + dx / p.lam_cut;
  auto r_at = [&](int i) {
    const double x = (i - 0.5) * dx;
    if (i < kBarCut) return x / kBarLam;
    if (i == kBarCut) return (x - 0.5 * dx) / kBarLam + 0.5 * dx / p.lam_cut;
    return (x - dx) / kBarLam + dx / p.lam_cut;
  };
  const FieldView<double> th = ThR8Field(1);
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= kBarCells; ++i)
        EXPECT_NEAR(Field(DoubleArray::th, 1)(i, j, k), kBarDT * r_at(i) / R, 1e-3 * kBarDT) << "cell " << i << j << k;
  if (p.record)
    for (const HybridCell& rec : hybrid_cells().records) {
      EXPECT_NEAR(rec.temperature, kBarDT * r_at(kBarCut) / R, 1e-3 * kBarDT);
      EXPECT_NEAR(th(kBarCut, rec.j, rec.k), rec.temperature, 1e-12);
    }
  const double Q = kBarSide * kBarSide * kBarDT / R;
  for (int face : {2, kBarCells - 2}) {
    double q = 0.0;
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= 2; ++j) q -= Field(DoubleArray::cond_X, 1)(face, j, k) * h * h;
    EXPECT_NEAR(q, Q, 0.005 * Q) << "face " << face;
  }
  Amg_Destroy();
}

INSTANTIATE_TEST_SUITE_P(Cases, CutCellBar,
                         ::testing::Values(BarCase{"Plain", false, kBarLam, false},
                                           BarCase{"CutCell", true, kBarLam, false},
                                           BarCase{"CutCellOfOtherMaterial", true, 4 * kBarLam, false},
                                           BarCase{"CutCellWithFlow", true, kBarLam, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without flow, a transient adiabatic bar keeps its heat: the cut cells' storage terms and
// their couplings to the plain cells lose and make none.
TEST(CutCellBarTransient, AdiabaticBarKeepsItsHeat) {
  const numkit::testing::WorkingFolder work("heat-cut-transient");
  write_amg_in();
  RunFolder folder;
  // Cut cells near the cold end, where the temperature moves (the middle's stays at the mean).
  constexpr int kNearEnd = 2;
  const double dx = kBarL / kBarCells, h = kBarSide / 2;
  HeatCase c({kBarCells, 2, 2}, {kBarL, kBarSide, kBarSide});
  c.description().task.Only_Heat = true;
  c.description().task.steady = false;
  c.description().task.tSteps = {{0.0, 20.0}};
  c.description().task.StopTime = 1000.0;
  HybridSpec cut;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j)
      cut.cells.push_back(closed_box_cell(1, kNearEnd, j, k, {(kNearEnd - 1) * dx, (j - 1) * h, (k - 1) * h}, {kNearEnd * dx, j * h, k * h}));
  c.description().hybrid = cut;
  c.symmetry(1, false).symmetry(1, true).adiabatic_sides();
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  for (HybridCell& rec : hybrid_cells().records) rec.conductivity.fill(4 * kBarLam);
  const PoolView th = Field(DoubleArray::th, 1);
  const FieldView<double> r8 = ThR8Field(1);
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= kBarCells; ++i)
        th(i, j, k) = r8(i, j, k) = static_cast<PoolReal>(kBarDT * (i - 0.5) / kBarCells);
  const double start_cut = th(kNearEnd, 1, 1);
  // Heat of the plain cells and of the nodes (the cut cells' own temperatures are their nodes').
  auto plain_heat = [&] {
    double E = 0.0;
    const ConstPoolView rho = Field(DoubleArray::rho, 1);
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= 2; ++j)
        for (int i = 1; i <= kBarCells; ++i)
          if (i != kNearEnd) E += double(rho(i, j, k)) * Medium_CpMain() * dx * h * h * th(i, j, k);
    return E;
  };
  auto node_heat = [&](bool started) {
    double E = 0.0;
    for (const HybridCell& rec : hybrid_cells().records)
      E += rec.f1 * rec.f2 * rec.volume * (started ? rec.temperature : start_cut);
    return E;
  };
  const double plain_before = plain_heat();
  const Captured first = capture([] { run_heat(1); });  // also fixes the nodes' capacity factors
  ASSERT_FALSE(first.stopped) << first.out;
  const double before = plain_before + node_heat(false);
  const double after_first = plain_heat() + node_heat(true);
  const Captured run = capture([] { run_heat(4); });
  ASSERT_FALSE(run.stopped) << run.out;
  const double after = plain_heat() + node_heat(true);
  // The pools hold floats: each pass rounds its storage terms and temperatures, a drift of about
  // 2e-6 a pass that the bar without cut cells shows as well (a node storing half its heat
  // would miss by 2e-2).
  EXPECT_NEAR(after_first, before, 5e-6 * std::abs(before));
  EXPECT_NEAR(after, before, 2e-5 * std::abs(before));
  // Heat did move: the ends came closer together.
  EXPECT_LT(th(kBarCells, 1, 1) - th(1, 1, 1), 0.99 * kBarDT * (kBarCells - 1) / kBarCells);
  Amg_Destroy();
}

TEST(CutCellBarStart, PressureSetRefusesCutCellsWhenTheFlowIsSolved) {
  struct Case {
    const char* name;
    bool heat_only;
    bool stops;
  };
  for (const Case& k : {Case{"flow and heat", false, true}, Case{"heat only", true, false}}) {
    SCOPED_TRACE(k.name);
    const numkit::testing::WorkingFolder work("heat-cut-pressure");
    std::ofstream("amg.in") << amg_set("T", "F") + amg_set("T", "T") + amg_set("F", "F");
    RunFolder folder;
    HeatCase c({4, 2, 2}, {0.04, 0.02, 0.02});
    c.description().task.Only_Heat = k.heat_only;
    c.description().hybrid = HybridSpec{{cube(2, 1, 1, 0.01)}, {}, {}};
    c.symmetry(1, false).symmetry(1, true).adiabatic_sides();
    const Captured started = c.start(folder);
    Amg_Destroy();
    EXPECT_EQ(started.stopped, k.stops) << started.out;
    const bool told = started.out.find(" Cut cells are not supported by the multigrid pressure system (set 1 of "
                                       "\"amg.in\")") != std::string::npos;
    EXPECT_EQ(told, k.stops) << started.out;
    if (k.stops) {
      EXPECT_NE(started.out.find(" >>>>> Internal solver error #  73"), std::string::npos) << started.out;
    }
  }
}

}  // namespace
}  // namespace solver::testing
