// Rows of the implicit velocity system against hand-computed values on a uniform block
// (widths 0.5, 0.25, 1.0; rho 2, mu 0.2, mu_GAS 0.05, tau 0.1), face by face: free faces with
// upwinding both ways, identity rows, boundary elements, plates, and each transverse rule.
#include <gtest/gtest.h>

#include <functional>

#include "codes/code_word.hpp"
#include "systems/tests/flow_fixture.hpp"
#include "testing/pool_tolerance.hpp"

using namespace solver;
namespace fx = solver::testing;
using fx::AxisFaces;

namespace {

void make_block() {
  solver::testing::make_flow_blocks(
      {AxisFaces{fx::even_faces(4, 0.5), fx::even_faces(4, 0.25), fx::even_faces(4, 1.0)}});
  PerfStore& p = perfs();
  p.h_PERF(1, 1) = 0.01;
  p.cFlt_PERF(1, 1) = 2.0;
  p.kFlt_PERF(1, 1) = 0.5;
  VentStore& v = vents();
  v.h_VENT(1, 1) = 0.01;
  v.cFlt_VENT(1, 1) = 2.0;
  v.kFlt_VENT(1, 1) = 0.5;
}

PoolReal& U(int i, int j, int k) { return Field(DoubleArray::u)(i, j, k); }
PoolReal& V(int i, int j, int k) { return Field(DoubleArray::v)(i, j, k); }
PoolReal& W(int i, int j, int k) { return Field(DoubleArray::w)(i, j, k); }
std::int32_t& FaceX(int i, int j, int k) { return IntField(IntArray::idFaceX)(i, j, k); }
std::int32_t& FaceY(int i, int j, int k) { return IntField(IntArray::idFaceY)(i, j, k); }
std::int32_t& Cell(int i, int j, int k) { return IntField(IntArray::idCell)(i, j, k); }
void all(DoubleArray a, double value) { fx::fill(Field(a), value); }

struct RowCase {
  const char* name;
  int component;
  FaceIndex face;
  std::function<void()> setup;
  double diagonal;
  std::array<double, 6> c;  // W, E, S, N, B, T
};

constexpr std::array<double, 6> kNone{};
// The u face (2, 2, 2) with u = 1 there: normal coefficients -0.28 / -0.08, transverse y
// -0.16 each (Ht 0.4, c0 -0.4, weights 1/2), transverse z -0.01 each.
constexpr std::array<double, 6> kFreeU{-0.28, -0.08, -0.16, -0.16, -0.01, -0.01};
// The same with the low y face of cell L taken out of the free-face sum.
constexpr std::array<double, 6> kLowYClosed{-0.28, -0.08, -0.08, -0.16, -0.01, -0.01};

const std::vector<RowCase>& row_cases() {
  static const std::vector<RowCase> cases = {
      {"free u, Vd > 0", 0, {2, 2, 2}, [] { U(2, 2, 2) = 1; }, 1.70, kFreeU},
      {"free u, Vd < 0", 0, {2, 2, 2}, [] { U(2, 2, 2) = -1; }, 1.70, {-0.08, -0.28, -0.16, -0.16, -0.01, -0.01}},
      {"free u, Vd = 0", 0, {2, 2, 2}, [] {}, 1.50, {-0.08, -0.08, -0.16, -0.16, -0.01, -0.01}},
      {"free v, Vd > 0", 1, {2, 2, 2}, [] { V(2, 2, 2) = 1; }, 2.14, {-0.04, -0.04, -0.72, -0.32, -0.01, -0.01}},
      {"free w, Vd < 0", 2, {2, 2, 2}, [] { W(2, 2, 2) = -1; }, 1.54, {-0.04, -0.04, -0.16, -0.16, -0.02, -0.12}},
      {"solid low cell", 0, {2, 2, 2}, [] { U(2, 2, 2) = 1, Cell(2, 2, 2) = Make_Code(kCellSolid, 1); }, 1.0, kNone},
      {"solid high cell", 0, {2, 2, 2}, [] { U(2, 2, 2) = 1, Cell(3, 2, 2) = Make_Code(kCellSolid, 1); }, 1.0, kNone},
      {"plate", 0, {2, 2, 2}, [] { FaceX(2, 2, 2) = Make_Code(kFacePlate, 1); }, 1.0, kNone},
      {"wall", 0, {2, 2, 2}, [] { FaceX(2, 2, 2) = Make_Code(kFaceWall, 1); }, 1.0, kNone},
      {"symmetry", 0, {2, 2, 2}, [] { FaceX(2, 2, 2) = Make_Code(kFaceSymm, 1); }, 1.0, kNone},
      {"cyclic", 0, {2, 2, 2}, [] { FaceX(2, 2, 2) = Make_Code(kFaceCyclic, 1); }, 1.0, kNone},
      {"cyclic boundary", 0, {0, 2, 2}, [] { U(0, 2, 2) = 0.5, FaceX(0, 2, 2) = Make_Code(kFaceCyclic, 1); }, 1.0, kNone},
      // Boundary faces: Hn = 0.1 / 0.5 = 0.2; J is the outward velocity.
      {"open inflow low", 0, {0, 2, 2}, [] { U(0, 2, 2) = 0.5, FaceX(0, 2, 2) = Make_Code(kFaceOpen, 1); }, 1.2, kNone},
      {"open outflow low", 0, {0, 2, 2}, [] { U(0, 2, 2) = -0.5, FaceX(0, 2, 2) = Make_Code(kFaceOpen, 1); }, 1.0, kNone},
      {"open outflow high", 0, {4, 2, 2}, [] { U(4, 2, 2) = 0.5, FaceX(4, 2, 2) = Make_Code(kFaceOpen, 1); }, 1.0, kNone},
      {"open inflow high", 0, {4, 2, 2}, [] { U(4, 2, 2) = -0.5, FaceX(4, 2, 2) = Make_Code(kFaceOpen, 1); }, 1.2, kNone},
      {"plain boundary inflow", 0, {0, 2, 2}, [] { U(0, 2, 2) = 0.5; }, 1.0, kNone},
      {"working fan", 0, {0, 2, 2}, [] { U(0, 2, 2) = 0.5, FaceX(0, 2, 2) = Make_Code(kFaceFan, 1); }, 1.0, kNone},
      {"failed fan", 0, {0, 2, 2},
       [] {
         U(0, 2, 2) = 0.5, FaceX(0, 2, 2) = Make_Code(kFaceFan, 1);
         fans().failed_FAN(1, 1) = true;
       },
       1.2, kNone},
      // 1 + 2 Hn h (0.5 cFlt |J| + mu_GAS / (rho kFlt)) = 1 + 0.004 (0.5 + 0.05), plus 2 Hn |J|.
      {"vent inflow", 0, {0, 2, 2}, [] { U(0, 2, 2) = 0.5, FaceX(0, 2, 2) = Make_Code(kFaceVent, 1); }, 1.2022, kNone},
      {"vent still", 0, {0, 2, 2}, [] { FaceX(0, 2, 2) = Make_Code(kFaceVent, 1); }, 1.0002, kNone},
      // q = max(2, 0.05 / 0.5) * 0.01: base 1 + 0.2 * 0.01 * (0.05 / 1 + 0.5 * 2 * 1) = 1.0021.
      {"perforated plate passes", 0, {2, 2, 2},
       [] { U(2, 2, 2) = 1, FaceX(2, 2, 2) = Make_Code(kFacePerf, 1); }, 1.3421,
       {0, 0, -0.16, -0.16, -0.01, -0.01}},
      {"perforated plate at q = 20000", 0, {2, 2, 2},
       [] {
         U(2, 2, 2) = 1, FaceX(2, 2, 2) = Make_Code(kFacePerf, 1);
         perfs().h_PERF(1, 1) = 10000.0;
       },
       1.0, kNone},
      {"perforated plate just below 20000", 0, {2, 2, 2},
       [] {
         U(2, 2, 2) = 1, FaceX(2, 2, 2) = Make_Code(kFacePerf, 1);
         perfs().h_PERF(1, 1) = 9999.999;
       },
       1.0 + 0.2 * 9999.999 * 1.05 + 0.34, {0, 0, -0.16, -0.16, -0.01, -0.01}},
      // Transverse wall: 2 * 0.5 * 0.4 * 4 * 0.05 / 2 = 0.04 on the diagonal.
      {"transverse wall", 0, {2, 2, 2}, [] { U(2, 2, 2) = 1, FaceY(2, 1, 2) = Make_Code(kFaceWall, 1); }, 1.66,
       kLowYClosed},
      {"transverse wall without friction", 0, {2, 2, 2},
       [] {
         U(2, 2, 2) = 1, FaceY(2, 1, 2) = Make_Code(kFaceWall, 1);
         IntField(IntArray::Flags)(2, 1, 2) = 2;
       },
       1.62, kLowYClosed},
      {"transverse wall, x bit set only", 0, {2, 2, 2},
       [] {
         U(2, 2, 2) = 1, FaceY(2, 1, 2) = Make_Code(kFaceWall, 1);
         IntField(IntArray::Flags)(2, 1, 2) = 1;
       },
       1.66, kLowYClosed},
      {"transverse solid neighbour", 0, {2, 2, 2}, [] { U(2, 2, 2) = 1, Cell(2, 1, 2) = Make_Code(kCellSolid, 1); },
       1.66, kLowYClosed},
      // Open: a = -4 * 0.2 / 2 = -0.4, diagonal += 2 * 0.5 * 0.4 * 0.4.
      {"transverse open", 0, {2, 2, 2}, [] { U(2, 2, 2) = 1, FaceY(2, 1, 2) = Make_Code(kFaceOpen, 1); }, 1.78,
       kLowYClosed},
      {"transverse symmetry", 0, {2, 2, 2}, [] { U(2, 2, 2) = 1, FaceY(2, 1, 2) = Make_Code(kFaceSymm, 1); }, 1.62,
       kLowYClosed},
      {"transverse symmetry with Ut = 1", 0, {2, 2, 2},
       [] {
         all(DoubleArray::v, 1.0);
         U(2, 2, 2) = 1, FaceY(2, 1, 2) = Make_Code(kFaceSymm, 1);
       },
       2.22, {-0.28, -0.08, -0.28, -0.16, -0.01, -0.01}},
      {"transverse hole", 0, {2, 2, 2}, [] { U(2, 2, 2) = 1, FaceY(2, 1, 2) = Make_Code(kFaceHole, 1); }, 1.62,
       kLowYClosed},
      {"transverse upwind Ut > 0", 0, {2, 2, 2}, [] { all(DoubleArray::v, 1.0), U(2, 2, 2) = 1; }, 2.10,
       {-0.28, -0.08, -0.56, -0.16, -0.01, -0.01}},
      // Ut averages the cell-centre values of both cells: 0.5 * (0.5 * (2 + 2) + 0.5 * (0 + 0)) = 1.
      {"transverse velocity of both cells", 0, {2, 2, 2},
       [] { V(2, 2, 2) = V(2, 1, 2) = 2, U(2, 2, 2) = 1; }, 2.10, {-0.28, -0.08, -0.56, -0.16, -0.01, -0.01}},
      {"transverse upwind Ut < 0", 0, {2, 2, 2}, [] { all(DoubleArray::v, -1.0), U(2, 2, 2) = 1; }, 2.10,
       {-0.28, -0.08, -0.16, -0.56, -0.01, -0.01}},
  };
  return cases;
}

}  // namespace

TEST(FlowRows, HandComputedRows) {
  for (const RowCase& c : row_cases()) {
    SCOPED_TRACE(c.name);
    make_block();
    c.setup();
    FlowRowRecord row;
    Amg_FlowCoefs(c.component, c.face, fx::flow_inputs(), row);
    // Rows are formed in doubles from density, viscosity and time scale as the pool holds them.
    EXPECT_NEAR(row.diagonal(), c.diagonal, solver::testing::pool_tolerance(c.diagonal, 1e-12 * c.diagonal, 3.0));
    for (std::size_t s = 0; s < 6; ++s)
      EXPECT_NEAR(row.c[s], c.c[s], solver::testing::pool_tolerance(c.c[s], 1e-14, 3.0)) << "slot " << s;
  }
}

// The per-component entry points are the component table's rows.
TEST(FlowRows, ComponentEntryPointsMatchTheirAxis) {
  make_block();
  V(2, 2, 2) = 1;
  FlowRowRecord by_axis, by_name;
  Amg_FlowCoefs(kAxisY, {2, 2, 2}, fx::flow_inputs(), by_axis);
  Amg_FlowCoefs_V(2, 2, 2, fx::flow_inputs(), by_name);
  EXPECT_EQ(by_axis.c, by_name.c);
  EXPECT_EQ(by_axis.diagonal(), by_name.diagonal());
}

// The face density weights each cell by the width of the other: with widths 0.5 and 1.0 and
// densities 1 and 4 the face density is 2 (swapped weights would give 3).
TEST(FlowRows, FaceDensityWeightsFollowTheCellWidths) {
  solver::testing::make_flow_blocks(
      {AxisFaces{{0.0, 0.5, 1.0, 2.0, 3.0}, fx::even_faces(2, 1.0), fx::even_faces(2, 1.0)}});
  Field(DoubleArray::rho)(2, 1, 1) = 1.0;
  Field(DoubleArray::rho)(3, 1, 1) = 4.0;
  FlowRowRecord row;
  Amg_FlowCoefs_U(2, 1, 1, fx::flow_inputs(), row);
  EXPECT_DOUBLE_EQ(row.alphaL, 2.0 / 3.0);
  EXPECT_DOUBLE_EQ(row.alphaH, 1.0 / 3.0);
  // Hn = 0.1 / 0.75; low = Hn * (-2 * 0.2 / 0.5 / 2), high = Hn * (-2 * 0.2 / 1.0 / 2).
  const double Hn = 0.1 / 0.75;
  EXPECT_NEAR(row.c[kW], Hn * -0.4, solver::testing::pool_tolerance(Hn * 0.4, 1e-15, 3.0));
  EXPECT_NEAR(row.c[kE], Hn * -0.2, solver::testing::pool_tolerance(Hn * 0.2, 1e-15, 3.0));
}

// With one cell along z every w face lies on the domain boundary: no w row couples to any
// neighbour, and only the boundary rules touch the diagonal.
TEST(FlowRows, SingleLayerHasNoTransverseTermsInW) {
  solver::testing::make_flow_blocks(
      {AxisFaces{fx::even_faces(3, 0.5), fx::even_faces(3, 0.25), fx::even_faces(1, 1.0)}});
  all(DoubleArray::u, 0.7);
  all(DoubleArray::v, -0.3);
  all(DoubleArray::w, 0.2);
  for (int k = 0; k <= 1; ++k)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 3; ++i) {
        FlowRowRecord row;
        Amg_FlowCoefs_W(i, j, k, fx::flow_inputs(), row);
        EXPECT_TRUE(row.is_identity()) << i << " " << j << " " << k;
      }
}
