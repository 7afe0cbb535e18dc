// The pressure matrix built from the pools' codes and geometry: discrete fluxes exact for
// linear fields on a stretched grid, the element face rules, blocked and enclosed cells, cyclic
// faces, tri-cells, overlap layers, zonal couplings, an ICCG solve of the finished system,
// and the REGION hand-over of factor and matrix.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>
#include <sstream>

#include "codes/code_word.hpp"
#include "core/run_module.hpp"
#include "elements/fans.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/regions.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "marking/marking_data.hpp"
#include "marking/region_groups.hpp"
#include "media/moist_air.hpp"
#include "stores/hybrid_cells.hpp"
#include "systems/pool_systems.hpp"
#include "systems/pressure_matrix.hpp"
#include "systems/region_cg.hpp"
#include "systems/region_handover.hpp"
#include "testing/pool_tolerance.hpp"
#include "testing/test_model.hpp"

using namespace solver;
using solver::testing::pool_tolerance;
using solver::testing::solve_tolerance;
using solver::testing::stored_tolerance;

namespace {

std::vector<double> stretched(int n, double start, double h, double ratio) {
  std::vector<double> f{start};
  for (int i = 0; i < n; ++i) {
    f.push_back(f.back() + h);
    h *= ratio;
  }
  return f;
}

PoolView F(DoubleArray a, int ib = 1) { return Field(a, ib); }
FieldView<std::int32_t> I(IntArray a, int ib = 1) { return IntField(a, ib); }

// Blocks with all codes 0 (plain fluid, free faces), tau = 1, no elements, no cut cells, in a
// fresh run (a region map an earlier test built would answer for these blocks' cells).
void make_blocks(const std::vector<solver::testing::AxisFaces>& blocks) {
  Renew_RunModules();
  solver::testing::TestModel(blocks).build();
  reset_task();
  reset_hybrid_cells();
  reset_zonal();
  Allocate_ZonalTables(grid().NBlocks);
  AllocateGrdblks();
  reset_marking();
  Allocate_MarkingData();
  for (int ib = 1; ib <= grid().NBlocks; ++ib) {
    Block_Record(ib).gType = 1;
    const PoolView tau = F(DoubleArray::tau, ib);
    std::fill_n(tau.data(), tau.size(), 1.0);
  }
}

void make_box(int ni, int nj, int nk) {
  make_blocks({{stretched(ni, 0.0, 0.1, 1.3), stretched(nj, 0.0, 0.2, 0.8), stretched(nk, 0.0, 0.15, 1.1)}});
}

void setup_current(int ib = 1) {
  grid().CurBlock = ib;
  Select_Block(ib);
  Setup_FaceCoefs();
}

double plain_x_coef(int i, int j, int k, int ib = 1) {
  const BlockMetrics& m = grid().metrics[ib];
  return m.dy[j] * m.dz[k] / (0.5 * m.dx[i - 1] + 0.5 * m.dx[i]);
}

// REGIONs of block 1 over the given cell boxes (i1, i2, j1, j2, k1, k2), in that order.
void make_regions(const std::vector<CellBox>& boxes) {
  const auto n = static_cast<std::int32_t>(boxes.size());
  grid().MaxN_REGION = n;
  grid().N_REGION[1] = n;
  AllocateRegions();
  RegionStore& r = regions();
  for (std::int32_t m = 1; m <= n; ++m) {
    const CellBox& box = boxes[static_cast<std::size_t>(m - 1)];
    r.iMin(m, 1) = box[0], r.iMax(m, 1) = box[1], r.jMin(m, 1) = box[2], r.jMax(m, 1) = box[3];
    r.kMin(m, 1) = box[4], r.kMax(m, 1) = box[5];
  }
}

}  // namespace

// The flux between two centres is exact for a linear field, whatever the stretching, so A x
// vanishes at every cell whose faces are all open: the discrete Laplacian of a linear field.
// The block whose flow step runs the projection: the last one whose grid-block element is of grid
// type 1 (zonal), 1 when there is none. A later block of grid type 0, a passive block or a stub
// record does not move it.
TEST(PressureMatrix, ProjectionBlockIsTheLastZonalGridBlock) {
  struct Case {
    std::int32_t type2, type3, last;
  };
  const std::vector<double> faces = {0.0, 1.0, 2.0};
  for (const Case& c : {Case{1, 1, 3}, Case{1, 0, 2}, Case{1, 2, 2}, Case{1, 3, 2}, Case{0, 0, 1}, Case{2, 1, 3}}) {
    make_blocks({{faces, faces, faces}, {faces, faces, faces}, {faces, faces, faces}});
    Block_Record(1).gType = 0;
    Block_Record(2).gType = c.type2;
    Block_Record(3).gType = c.type3;
    EXPECT_EQ(Last_GridBlock(), c.last) << c.type2 << " " << c.type3;
  }
}

TEST(PressureMatrix, LinearFieldHasZeroLaplacianOnStretchedGrid) {
  make_box(5, 4, 4);
  setup_current();
  const BlockMetrics& m = grid().metrics[1];
  auto phi = [&](int i, int j, int k) { return 2.0 * m.xc[i] - 3.0 * m.yc[j] + 0.5 * m.zc[k] + 1.0; };
  const auto ap = F(DoubleArray::ap), aw = F(DoubleArray::aw), as = F(DoubleArray::as), au = F(DoubleArray::au);
  for (int k = 1; k <= 4; ++k)
    for (int j = 1; j <= 4; ++j)
      for (int i = 1; i <= 5; ++i) {
        // Boundary cells couple to the ghost layer, which holds the same linear field.
        const double terms[] = {ap(i, j, k) * phi(i, j, k),         aw(i, j, k) * phi(i - 1, j, k),
                                aw(i + 1, j, k) * phi(i + 1, j, k), as(i, j, k) * phi(i, j - 1, k),
                                as(i, j + 1, k) * phi(i, j + 1, k), au(i, j, k) * phi(i, j, k - 1),
                                au(i, j, k + 1) * phi(i, j, k + 1)};
        double r = 0, size = 0;
        for (double t : terms) r += t, size += std::abs(t);
        // Each coefficient is rounded once to the pool's width.
        EXPECT_NEAR(r, 0.0, pool_tolerance(size, 1e-11)) << i << " " << j << " " << k;
        EXPECT_LT(ap(i, j, k), 0.0);
      }
  EXPECT_NEAR(aw(3, 2, 2), plain_x_coef(3, 2, 2), stored_tolerance(plain_x_coef(3, 2, 2)));
  EXPECT_EQ(aw(0, 2, 2), 0.0);  // ghost layer untouched
}

// Face scales (a porous body's share of a correction) multiply the couplings of their faces, the
// diagonal stays minus the sum of a row's couplings, a later call replaces the earlier scales
// rather than compounding them, and a move of under 1 % leaves the matrix as it is.
TEST(PressureMatrix, FaceScalesReplaceEachOtherAndKeepTheRowSums) {
  make_box(5, 4, 4);
  setup_current();
  const auto ap = F(DoubleArray::ap), aw = F(DoubleArray::aw), as = F(DoubleArray::as), au = F(DoubleArray::au);
  const std::vector<PoolReal> w0(aw.data(), aw.data() + aw.size()), p0(ap.data(), ap.data() + ap.size());
  const std::array<PoolView, 3> scale = {F(DoubleArray::dd_u), F(DoubleArray::dd_v), F(DoubleArray::dd_w)};
  // The x faces between cells 2 and 3 (velocity entries i = 2) take the share s.
  auto apply = [&](double s) {
    for (const PoolView& v : scale) std::fill_n(v.data(), v.size(), PoolReal{1});
    for (int k = 1; k <= 4; ++k)
      for (int j = 1; j <= 4; ++j) scale[0](2, j, k) = static_cast<PoolReal>(s);
    Scale_PressureFaces(scale);
  };
  auto row_sum = [&](int i, int j, int k) {
    return ap(i, j, k) + aw(i, j, k) + aw(i + 1, j, k) + as(i, j, k) + as(i, j + 1, k) + au(i, j, k) + au(i, j, k + 1);
  };
  const auto index = [&](int i, int j, int k) { return static_cast<std::size_t>(&aw(i, j, k) - aw.data()); };
  for (double s : {0.25, 0.5, 0.503}) {
    apply(s);
    const double used = s == 0.503 ? 0.5 : s;  // under 1 % from the last: kept
    for (int k = 1; k <= 4; ++k)
      for (int j = 1; j <= 4; ++j) {
        EXPECT_NEAR(aw(3, j, k), used * w0[index(3, j, k)], stored_tolerance(w0[index(3, j, k)])) << s;
        EXPECT_EQ(aw(2, j, k), w0[index(2, j, k)]) << s;
        EXPECT_EQ(aw(4, j, k), w0[index(4, j, k)]) << s;
        // The diagonal and the coupling are each rounded to the pool's width once per change.
        for (int i : {2, 3, 4})
          EXPECT_NEAR(row_sum(i, j, k), 0.0, pool_tolerance(2.0 * std::abs(ap(i, j, k)), 1e-15, 4.0)) << s;
      }
  }
  apply(1.0);
  for (int k = 1; k <= 4; ++k)
    for (int j = 1; j <= 4; ++j)
      for (int i = 1; i <= 5; ++i) {
        EXPECT_NEAR(aw(i, j, k), w0[index(i, j, k)], stored_tolerance(w0[index(i, j, k)]));
        EXPECT_NEAR(ap(i, j, k), p0[index(i, j, k)], pool_tolerance(p0[index(i, j, k)], 1e-15, 8.0));
      }
}

TEST(PressureMatrix, ElementFaceRules) {
  struct Case {
    const char* name;
    std::int32_t kind;
    bool steady, failed;
    int fan_type;
    double perf_c;  // cFlt of the plate
    double factor;  // stored value / plain coefficient
  };
  // h = 20000 makes P = max(cFlt, mu/kFlt); mu/kFlt = 0.5.
  const Case cases[] = {
      {"open", kFaceOpen, false, false, 1, 0, 2.0},
      {"vent", kFaceVent, true, false, 1, 0, 2.0},
      {"fan transient", kFaceFan, false, false, 1, 0, 0.0},
      {"fan steady", kFaceFan, true, false, 1, 0, 0.025},
      {"fan failed", kFaceFan, false, true, 1, 0, 2.0},
      {"fan type 7", kFaceFan, true, false, 7, 0, 0.0},
      {"perf steady resistive", kFacePerf, true, false, 1, 4.0, 0.05 / 4.0},
      {"perf steady light", kFacePerf, true, false, 1, 0.8, 1.0},
      {"perf transient", kFacePerf, false, false, 1, 4.0, 1.0},
      {"plate", kFacePlate, false, false, 1, 0, 0.0},
      {"wall", kFaceWall, false, false, 1, 0, 0.0},
      {"symmetry", kFaceSymm, false, false, 1, 0, 0.0},
      {"mass source", kFaceMsrc, false, false, 1, 0, 0.0},
      {"block interface", kFaceInterface, false, false, 1, 0, 0.0},
      {"hole", kFaceHole, false, false, 1, 0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make_box(4, 3, 3);
    task().steady = c.steady;
    grid().MaxN_FAN = 1;
    grid().MaxN_PERF = 1;
    AllocateFans();
    AllocatePerfs();
    fans().failed_FAN(1, 1) = c.failed;
    fans().type_FAN(1, 1) = c.fan_type;
    perfs().h_PERF(1, 1) = 20000.0;
    perfs().cFlt_PERF(1, 1) = c.perf_c;
    moist_air().Mu_ref = 1.0;
    perfs().kFlt_PERF(1, 1) = 2.0;
    I(IntArray::idFaceX)(2, 2, 2) = Make_Code(c.kind, 1);  // between cells 2 and 3
    setup_current();
    EXPECT_NEAR(F(DoubleArray::aw)(3, 2, 2), c.factor * plain_x_coef(3, 2, 2),
                pool_tolerance(plain_x_coef(3, 2, 2), 1e-14));
    EXPECT_NEAR(F(DoubleArray::aw)(3, 1, 2), plain_x_coef(3, 1, 2),
                stored_tolerance(plain_x_coef(3, 1, 2)));  // neighbours untouched
  }
}

TEST(PressureMatrix, BlockedAndEnclosedCellsGetIdentityRows) {
  make_box(4, 4, 4);
  I(IntArray::idCell)(2, 2, 2) = Make_Code(kCellSolid, 1);
  I(IntArray::idCell)(3, 3, 3) = Make_Code(kCellCovered, 2);
  // Cell (4, 1, 1) shut by walls on all six faces.
  I(IntArray::idFaceX)(3, 1, 1) = I(IntArray::idFaceX)(4, 1, 1) = Make_Code(kFaceWall, 1);
  I(IntArray::idFaceY)(4, 0, 1) = I(IntArray::idFaceY)(4, 1, 1) = Make_Code(kFaceWall, 1);
  I(IntArray::idFaceZ)(4, 1, 0) = I(IntArray::idFaceZ)(4, 1, 1) = Make_Code(kFaceWall, 1);
  setup_current();
  const auto ap = F(DoubleArray::ap), aw = F(DoubleArray::aw), as = F(DoubleArray::as), au = F(DoubleArray::au);
  for (const auto& c : {std::array{2, 2, 2}, std::array{3, 3, 3}, std::array{4, 1, 1}}) {
    const int i = c[0], j = c[1], k = c[2];
    EXPECT_EQ(ap(i, j, k), 1.0);
    for (double v : {aw(i, j, k), aw(i + 1, j, k), as(i, j, k), as(i, j + 1, k), au(i, j, k), au(i, j, k + 1)})
      EXPECT_EQ(v, 0.0);
  }
  EXPECT_DOUBLE_EQ(F(DoubleArray::bp)(2, 2, 2), 1.0);  // identity pivot
}

TEST(PressureMatrix, CyclicFaceJoinsTheEndsOfItsLine) {
  make_box(4, 3, 3);
  auto face = I(IntArray::idFaceX);
  face(0, 2, 2) = Make_Code(kFaceCyclic, 1);
  face(4, 2, 2) = Make_Code(kFaceCyclic, 1);
  face(0, 1, 1) = Make_Code(kFaceCyclic, 1);
  I(IntArray::idCell)(4, 1, 1) = Make_Code(kCellSolid, 1);
  F(DoubleArray::tau)(1, 2, 2) = 3.0;
  F(DoubleArray::tau)(4, 2, 2) = 5.0;
  setup_current();
  const BlockMetrics& m = grid().metrics[1];
  const double expected = 4.0 / (0.5 * m.dx[4] + 0.5 * m.dx[1]) * m.dy[2] * m.dz[2];
  EXPECT_NEAR(F(DoubleArray::aw)(1, 2, 2), expected, stored_tolerance(expected));
  EXPECT_NEAR(F(DoubleArray::aw)(5, 2, 2), expected, stored_tolerance(expected));
  EXPECT_EQ(F(DoubleArray::aw)(1, 1, 1), 0.0);  // its far end is solid
}

TEST(PressureMatrix, TriCellFaceIsNarrowedByItsOpenFraction) {
  make_box(4, 3, 3);
  I(IntArray::idTri)(2, 2, 2) = 1;  // half-open x faces
  I(IntArray::idTri)(3, 3, 3) = 53;  // fully blocked
  setup_current();
  EXPECT_NEAR(F(DoubleArray::aw)(3, 2, 2), 0.25 * plain_x_coef(3, 2, 2), stored_tolerance(plain_x_coef(3, 2, 2)));
  EXPECT_NEAR(F(DoubleArray::aw)(2, 2, 2), 0.25 * plain_x_coef(2, 2, 2), stored_tolerance(plain_x_coef(2, 2, 2)));
  EXPECT_EQ(F(DoubleArray::aw)(3, 3, 3), 0.0);
  EXPECT_EQ(F(DoubleArray::ap)(3, 3, 3), 1.0);
}

TEST(PressureMatrix, CutCellFaceUsesTheStaggeredVolume) {
  make_box(3, 3, 3);
  solver::HybridCells& h = hybrid_cells();
  h.records.resize(1);
  h.records[0].kind = 2;
  h.records[0].i = 1;
  h.records[0].j = 2;
  h.records[0].k = 2;
  h.records[0].volume = 0.004;
  h.records[0].faceOpen.fill(1.0);  // open faces: no narrowing
  h.NHybridCells = 1;
  MarkingData& md = marking();
  md.HybridChain.assign(static_cast<std::size_t>(5 * 5 * 5), 0);
  md.HybridChain[1 + 5 * (2 + 5 * 2)] = 1;
  setup_current();
  const BlockMetrics& m = grid().metrics[1];
  const double area = m.dy[2] * m.dz[2];
  EXPECT_NEAR(F(DoubleArray::aw)(2, 2, 2), area / (0.004 / area), pool_tolerance(area / (0.004 / area), 1e-12));
}

TEST(PressureMatrix, OverlapLayerBehindInterfaceFacesLeavesTheSystem) {
  make_blocks({{stretched(4, 0.0, 0.1, 1.0), stretched(3, 0.0, 0.1, 1.0), stretched(3, 0.0, 0.1, 1.0)},
               {stretched(4, 0.1, 0.05, 1.0), stretched(3, 0.0, 0.1, 1.0), stretched(3, 0.0, 0.1, 1.0)}});
  Block_Record(2).gType = 2;  // passive: no zonal couplings to build, one active block
  marking().BlkSideOverlap[2][kXLow] = 1;
  auto face = I(IntArray::idFaceX, 2);
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 3; ++j)
      if (j != 3) face(0, j, k) = kBlockInterfaceWord;
  setup_current(2);
  const auto ap = F(DoubleArray::ap, 2), aw = F(DoubleArray::aw, 2);
  EXPECT_EQ(ap(1, 1, 1), 1.0);
  EXPECT_EQ(aw(2, 1, 1), 0.0);
  EXPECT_EQ(F(DoubleArray::as, 2)(1, 2, 1), 0.0);
  EXPECT_LT(ap(1, 3, 1), 0.0);  // its outer face is not an interface
  EXPECT_LT(ap(2, 1, 1), 0.0);
}

TEST(PressureMatrix, ZonalCouplingJoinsTwoBlocks) {
  make_blocks({{stretched(3, 0.0, 0.1, 1.0), stretched(2, 0.0, 0.1, 1.0), stretched(2, 0.0, 0.1, 1.0)},
               {stretched(4, 0.3, 0.05, 1.0), stretched(2, 0.0, 0.1, 1.0), stretched(2, 0.0, 0.1, 1.0)}});
  F(DoubleArray::tau, 2)(1, 1, 1) = 3.0;
  ZonalIfaceList& list = zonal().ZonalIfaces[1];
  ZonalFace f;
  f.i = 3, f.j = 1, f.k = 1, f.count = 2, f.first = 1, f.axisCode = kAxisCodeX, f.side = -1;
  list.faces = {f, f};
  list.faces[1].j = 2, list.faces[1].flags = 1;  // skipped by the readers
  list.nFaces = 2;
  ZonalConn a, b;
  a.nb = 2, a.i = 1, a.j = 1, a.k = 1, a.weight = 0.5;
  b = a;
  b.j = 2;
  list.conns = {a, b};
  list.nConn = 2;
  I(IntArray::idFaceX, 2)(0, 2, 1) = Make_Code(kFaceWall, 1);  // the second neighbour is shut
  // Block 1's outer faces against block 2 carry the interface code.
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j) I(IntArray::idFaceX)(3, j, k) = kBlockInterfaceWord;
  setup_current(1);
  const double area = 0.01, expected = 0.5 * area * (3.0 + 1.0) / (0.05 + 0.1);
  EXPECT_DOUBLE_EQ(list.conn(1).coef1, expected);
  EXPECT_EQ(list.conn(2).coef1, 0.0);
  EXPECT_EQ(F(DoubleArray::aw)(4, 1, 1), 0.0);
  // The diagonal holds the in-block faces plus the coupling.
  const auto ap = F(DoubleArray::ap), aw = F(DoubleArray::aw), as = F(DoubleArray::as), au = F(DoubleArray::au);
  const double in_block = aw(3, 1, 1) + aw(4, 1, 1) + as(3, 1, 1) + as(3, 2, 1) + au(3, 1, 1) + au(3, 1, 2);
  // The diagonal and the six coefficients are each rounded to the pool's width.
  EXPECT_NEAR(ap(3, 1, 1), -in_block - expected, pool_tolerance(std::abs(in_block) + expected, 1e-14, 2.0));
}

// The finished matrix and factor solve a pressure problem: OPEN ends in x (fixed level
// outside), walls elsewhere; the solution of A p = A p* is p*.
TEST(PressureMatrix, IccgSolvesTheBuiltSystem) {
  make_box(6, 5, 4);
  const GridBlock& g = grid();
  auto fx = I(IntArray::idFaceX), fy = I(IntArray::idFaceY), fz = I(IntArray::idFaceZ);
  for (int k = 1; k <= 4; ++k)
    for (int j = 1; j <= 5; ++j) fx(0, j, k) = fx(6, j, k) = Make_Code(kFaceOpen, 1);
  for (int k = 1; k <= 4; ++k)
    for (int i = 1; i <= 6; ++i) fy(i, 0, k) = fy(i, 5, k) = Make_Code(kFaceWall, 1);
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 6; ++i) fz(i, j, 0) = fz(i, j, 4) = Make_Code(kFaceWall, 1);
  setup_current();
  const auto ap = F(DoubleArray::ap), aw = F(DoubleArray::aw), as = F(DoubleArray::as), au = F(DoubleArray::au);
  const auto rhs = F(DoubleArray::RHS_bb), delta = F(DoubleArray::delta), rho = F(DoubleArray::rho);
  auto exact = [](int i, int j, int k) { return std::sin(0.5 * i) + 0.1 * j * k; };
  for (int k = 1; k <= g.Nk[1]; ++k)
    for (int j = 1; j <= g.Nj[1]; ++j)
      for (int i = 1; i <= g.Ni[1]; ++i) {
        auto x = [&](int a, int b, int c) {
          return a < 1 || a > g.Ni[1] || b < 1 || b > g.Nj[1] || c < 1 || c > g.Nk[1] ? 0.0 : exact(a, b, c);
        };
        rhs(i, j, k) = ap(i, j, k) * x(i, j, k) + aw(i, j, k) * x(i - 1, j, k) + aw(i + 1, j, k) * x(i + 1, j, k) +
                       as(i, j, k) * x(i, j - 1, k) + as(i, j + 1, k) * x(i, j + 1, k) + au(i, j, k) * x(i, j, k - 1) +
                       au(i, j, k + 1) * x(i, j, k + 1);
        rho(i, j, k) = 1.0;
      }
  reset_error_context();
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  Cg13Scales scales;
  scales.tau = 1e-3;
  cg13(1e-13, 2, scales);
  for (int k = 1; k <= g.Nk[1]; ++k)
    for (int j = 1; j <= g.Nj[1]; ++j)
      for (int i = 1; i <= g.Ni[1]; ++i) EXPECT_NEAR(delta(i, j, k), exact(i, j, k), solve_tolerance(3.0, 1e-8));
}

TEST(RegionHandover, BlockWithoutGroupsIsUnchanged) {
  make_box(3, 3, 3);
  setup_current();
  const std::vector<double> before(F(DoubleArray::ap).span().begin(), F(DoubleArray::ap).span().end());
  Setup_RegionMatrix(1);
  Extract_RegionFactors();
  EXPECT_TRUE(std::equal(before.begin(), before.end(), F(DoubleArray::ap).span().begin()));
}

TEST(RegionHandover, OneCellRegionRoundTrip) {
  make_box(4, 4, 4);
  make_regions({CellBox{2, 2, 2, 2, 2, 2}});
  Build_RegionGroups(1, {CellBox{2, 2, 2, 2, 2, 2}});
  setup_current();  // hands the factor over as its last step
  RegionGroupRec& rec = marking().groups[1].rec[0];
  const std::size_t centre = 1 + 3 * (1 + 3 * 1);
  EXPECT_LT(rec.arrays[4][centre], 0.0);  // the pivot moved to the group
  EXPECT_EQ(F(DoubleArray::bp)(2, 2, 2), 1.0);
  EXPECT_EQ(F(DoubleArray::bw)(2, 2, 2), 0.0);

  const auto ap = F(DoubleArray::ap), aw = F(DoubleArray::aw), as = F(DoubleArray::as), au = F(DoubleArray::au);
  const auto rhs = F(DoubleArray::RHS_bb), delta = F(DoubleArray::delta);
  rhs(2, 2, 2) = 7.0;
  delta(2, 2, 2) = 3.0;
  auto snapshot = [&] {
    std::vector<double> s;
    for (const auto& f : {ap, aw, as, au, delta}) s.insert(s.end(), f.span().begin(), f.span().end());
    return s;
  };
  const std::vector<double> before = snapshot();
  const double ap0 = ap(2, 2, 2), aw_low = aw(2, 2, 2), aw_high = aw(3, 2, 2), au_high = au(2, 2, 3);
  Setup_RegionMatrix(1);
  EXPECT_EQ(ap(2, 2, 2), 1.0);
  EXPECT_EQ(rhs(2, 2, 2), 0.0);
  EXPECT_EQ(delta(2, 2, 2), 0.0);
  for (double v : {aw(2, 2, 2), aw(3, 2, 2), as(2, 2, 2), as(2, 3, 2), au(2, 2, 2), au(2, 2, 3)}) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(rec.arrays[0][centre], ap0);
  EXPECT_EQ(rec.arrays[1][centre], aw_low);
  EXPECT_EQ(rec.arrays[1][centre + 1], aw_high);  // high face in the ghost layer
  EXPECT_EQ(rec.arrays[3][centre + 9], au_high);
  EXPECT_EQ(rec.arrays[11][centre], 7.0);
  EXPECT_EQ(rec.arrays[12][centre], 3.0);
  EXPECT_GT(aw(2, 3, 2), 0.0);  // a face of another cell stays
  Setup_RegionMatrix(2);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(rhs(2, 2, 2), 0.0);
}

TEST(RegionHandover, FaceBetweenTwoGroupsGoesWithTheUpperGroup) {
  make_box(4, 4, 4);
  make_regions({CellBox{2, 2, 2, 2, 2, 2}, CellBox{2, 2, 2, 2, 3, 3}});
  // Two groups whose boxes touch (the grouping itself would join them).
  RegionGroups& g = marking().groups[1];
  Build_RegionGroups(1, {CellBox{2, 2, 2, 2, 2, 2}, CellBox{2, 2, 2, 2, 5, 5}});
  ASSERT_EQ(g.nGroups, 2);
  g.box[1] = {2, 2, 2, 2, 3, 3};
  setup_current();
  const auto au = F(DoubleArray::au);
  const double shared = au(2, 2, 3);
  ASSERT_GT(shared, 0.0);
  Setup_RegionMatrix(1);
  EXPECT_EQ(g.rec[0].arrays[3][1 + 3 * (1 + 3 * 2)], 0.0);  // group 1's high z ghost entry
  EXPECT_EQ(g.rec[1].arrays[3][1 + 3 * (1 + 3 * 1)], shared);
}

namespace {

// One REGION of 2x3x2 cells inside a 5x5x5 block of walls-free fluid; the group's system is
// handed over by the set-up and by mode 1.
struct RegionBox {
  CellBox box{2, 3, 2, 4, 3, 4};
  RegionGroupRec* rec = nullptr;

  RegionBox() {
    make_box(5, 5, 5);
    make_regions({box});
    Build_RegionGroups(1, {box});
    setup_current();
    Setup_RegionMatrix(1);
    rec = &marking().groups[1].rec[0];
  }
  linear::Field3<double> array(int n) const {
    return linear::Field3<double>(rec->arrays[static_cast<std::size_t>(n - 1)].data(), rec->ni, rec->nj, rec->nk);
  }
  std::span<const double> widths(const OffsetVector<double>& w, int first) const {
    return std::span<const double>(&w[first - 1], static_cast<std::size_t>(8));
  }
  void solve(int adv_diag, double eps) const {
    const BlockMetrics& m = grid().metrics[1];
    cg13_FR(1, rec->ni + 1, rec->nj + 1, rec->nk + 1, 1, adv_diag, 12, widths(m.dx, box[0]), widths(m.dy, box[2]),
            widths(m.dz, box[4]), eps, 0.01);
  }
};

double region_exact(int i, int j, int k) { return 1.0 + 0.3 * i - 0.2 * j * k; }

}  // namespace

// With the outer layer of delta fixed, the group's system A x = A x* gives back x*.
TEST(RegionCg, SolvesTheGroupSystemWithFixedBoundaryValues) {
  RegionBox rb;
  auto ap = rb.array(1), aw = rb.array(2), as = rb.array(3), au = rb.array(4), rhs = rb.array(12),
       x = rb.array(13);
  const int ni = rb.rec->ni, nj = rb.rec->nj, nk = rb.rec->nk;
  for (int k = 0; k <= nk + 1; ++k)
    for (int j = 0; j <= nj + 1; ++j)
      for (int i = 0; i <= ni + 1; ++i) {
        const bool outer = i == 0 || j == 0 || k == 0 || i > ni || j > nj || k > nk;
        x(i, j, k) = outer ? region_exact(i, j, k) : 0.0;
      }
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        auto e = region_exact;
        rhs(i, j, k) = ap(i, j, k) * e(i, j, k) + aw(i, j, k) * e(i - 1, j, k) + aw(i + 1, j, k) * e(i + 1, j, k) +
                       as(i, j, k) * e(i, j - 1, k) + as(i, j + 1, k) * e(i, j + 1, k) +
                       au(i, j, k) * e(i, j, k - 1) + au(i, j, k + 1) * e(i, j, k + 1);
      }
  ASSERT_GT(aw(ni + 1, 1, 1), 0.0);  // the box couples to its outer layer
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  rb.solve(2, 1e-12);
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) EXPECT_NEAR(x(i, j, k), region_exact(i, j, k), 1e-9);
  EXPECT_EQ(x(0, 1, 1), region_exact(0, 1, 1));  // outer layer unchanged
  // One line per iteration: "      12 iter=       1 L2: 1.23E-01 R2: ...".
  const std::string text = out.str();
  EXPECT_EQ(text.rfind("      12 iter=       1 L2:", 0), 0u) << text;
  EXPECT_NE(text.find(" R2:"), std::string::npos);
}

TEST(RegionCg, SmallResidualReturnsWithoutIterating) {
  RegionBox rb;
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  rb.solve(2, 1e-3);  // right-hand side and solution are 0: nothing to do
  EXPECT_EQ(out.str(), "");
  for (double v : rb.rec->arrays[12]) EXPECT_EQ(v, 0.0);
}

TEST(RegionCg, IterationLimitStopsWithCode50) {
  RegionBox rb;
  auto rhs = rb.array(12);
  rhs(1, 1, 1) = std::nan("");  // R2 never meets the test
  reset_error_context();
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  try {
    rb.solve(0, 1e-6);
    FAIL() << "no stop";
  } catch (const SolverExit& e) {
    EXPECT_EQ(e.status(), 50);
  }
  EXPECT_NE(out.str().find("(Sbr cg13_FR):"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("ICCG iterations exceed the preset limit,"), std::string::npos);
  EXPECT_NE(out.str().find(" the residual L2 norm ="), std::string::npos);
}
