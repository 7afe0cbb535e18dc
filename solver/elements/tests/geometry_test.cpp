#include <cmath>

#include "testing/store_fixture.hpp"

namespace solver::testing {
namespace {

Box unit_box(double x0) { return {x0, x0 + 1, 0, 1, 0, 1}; }

TEST(BoxHelpers, OverlapCases) {
  const Box a = unit_box(0);
  const Box inner{0.25, 0.75, 0.5, 1.0, 0.2, 0.4};
  struct Case {
    const char* what;
    Box b;
    double volume;
  } cases[] = {
      {"side by side", unit_box(1), 0.0},
      {"inside", inner, 0.5 * 0.5 * 0.2},
      {"half over", unit_box(0.5), 0.5},
      {"zero thickness", {0.2, 0.8, 0.2, 0.8, 0.5, 0.5}, 0.0},
      {"apart", unit_box(3), 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Box_Overlap(a, c.b), c.volume) << c.what;
    EXPECT_DOUBLE_EQ(Box_Overlap(c.b, a), c.volume) << c.what;
  }
  // Cross-sections of the inner box along z: inclusive at both ends, 0 outside.
  for (double v : {0.2, 0.3, 0.4}) EXPECT_DOUBLE_EQ(Box_OverlapArea(a, inner, 3, v), 0.5 * 0.5) << v;
  for (double v : {0.1, 0.41}) EXPECT_EQ(Box_OverlapArea(a, inner, 3, v), 0.0) << v;
  EXPECT_DOUBLE_EQ(Box_OverlapArea(a, inner, 1, 0.5), 0.5 * 0.2);
  EXPECT_DOUBLE_EQ(Box_OverlapArea(a, inner, 2, 1.0), 0.5 * 0.2);
  for (int d : {1, 2, 3}) EXPECT_EQ(Box_OverlapArea(a, unit_box(1), d, 1.0), 0.0);
  // The flat box lies in the plane z = 0.5 yet overlaps nothing.
  EXPECT_EQ(Box_OverlapArea(a, {0.2, 0.8, 0.2, 0.8, 0.5, 0.5}, 3, 0.5), 0.0);
}

TEST(BoxHelpers, SizeAndConstruction) {
  Box b;
  Make_Box(b, 1, 4, 2, 7, 3, 13);
  EXPECT_EQ(Box_Size(b, 1), 3);
  EXPECT_EQ(Box_Size(b, 2), 5);
  for (int d : {0, 3, 7}) EXPECT_EQ(Box_Size(b, d), 10);
}

class Geometry : public StoreTest {};

TEST_F(Geometry, CellBoxFromFaceCoordinates) {
  make_blocks({{{0, 0.5, 2.0}, {1, 2}, {-1, 0, 3}}});
  Box b;
  Cell_Box(b, 1, 1, 1, 1);
  EXPECT_EQ(b.xmin, 0);
  EXPECT_EQ(b.xmax, 0.5);
  EXPECT_EQ(b.ymin, 1);
  EXPECT_EQ(b.ymax, 2);
  EXPECT_EQ(b.zmin, -1);
  EXPECT_EQ(b.zmax, 0);
  Cell_Box(b, 1, 2, 1, 2);
  EXPECT_DOUBLE_EQ(Box_Overlap(b, b), 1.5 * 1 * 3);
}

TEST_F(Geometry, TriangularCellOrientationCodes) {
  one_block();
  grid().N_TRICELL[1] = 1;
  grid().MaxN_TRICELL = 1;
  AllocateTricells();
  TricellStore& t = tricells();
  struct Case {
    int type, id, id2, code;
  } cases[] = {{1, 3, 4, 12}, {7, 3, 4, 12}, {1, 1, 1, 1}, {2, 0, 8, 20}, {2, 0, 1, 13}, {3, 3, 8, 44},
               {3, 1, 1, 21}, {4, 0, 1, 45}, {4, 0, 8, 52}, {5, 2, 0, 0}};
  for (const Case& c : cases) {
    t.type_TRICELL(1, 1) = c.type;
    t.id_TRICELL(1, 1) = c.id;
    t.id2_TRICELL(1, 1) = c.id2;
    Tricell_Orient(1, 1);
    EXPECT_EQ(t.orient_TRICELL(1, 1), c.code) << c.type << " " << c.id << " " << c.id2;
  }
  EXPECT_EQ(Tricell_TypeName(5), "Cylinder");
}

SurfaceTriangle flat_triangle() {
  SurfaceTriangle t;
  t.NormalZ = 1;
  t.CoordX2 = 1;
  t.CoordY3 = 1;
  return t;  // (0,0,0), (1,0,0), (0,1,0)
}

TEST(Triangles, PointOnTriangle) {
  const SurfaceTriangle t = flat_triangle();
  EXPECT_DOUBLE_EQ(Tri_Area(t), 0.5);
  struct Case {
    double p[3];
    bool on;
  } cases[] = {{{0.25, 0.25, 0}, true},  {{0.5, 0, 0}, true},    {{0.5, 0.5, 0}, true},
               {{0, 0, 0}, false},       {{1, 1, 0}, false},     {{0.25, 0.25, 0.001}, true},
               {{0.25, 0.25, 0.01}, false}};
  for (const Case& c : cases) EXPECT_EQ(Tri_HasPoint(t, c.p), c.on) << c.p[0] << " " << c.p[1] << " " << c.p[2];

  SurfaceTriangle tiny = t;  // area 5e-9: only exact sums pass
  tiny.CoordX2 = 1e-4;
  tiny.CoordY3 = 1e-4;
  const double inside[3] = {2e-5, 2e-5, 0}, outside[3] = {2e-4, 2e-5, 0};
  EXPECT_TRUE(Tri_HasPoint(tiny, inside));
  EXPECT_FALSE(Tri_HasPoint(tiny, outside));
}

TEST(Triangles, SameFaceSeenFromTheOtherSide) {
  const SurfaceTriangle a = flat_triangle();
  SurfaceTriangle b;
  b.NormalZ = -1;
  b.CoordX1 = 0, b.CoordY1 = 1;  // same vertices, another order
  b.CoordX3 = 1;
  EXPECT_TRUE(Tri_SameFace(a, b));
  SurfaceTriangle same_side = b;
  same_side.NormalZ = 1;
  EXPECT_FALSE(Tri_SameFace(a, same_side));
  SurfaceTriangle moved = b;
  moved.CoordX3 = 1.0001;
  EXPECT_FALSE(Tri_SameFace(a, moved));
}

TEST(Cylinders, SegmentCountsBySection) {
  struct Case {
    long A;
    int nSeg;
  } cases[] = {{25, 8}, {26, 12}, {49, 12}, {50, 16}, {81, 16}, {82, 20}, {121, 20}, {122, 24}, {1, 8}};
  for (const Case& c : cases) EXPECT_EQ(Cylinder_Segments(c.A), c.nSeg) << c.A;
}

class CylinderGrids : public StoreTest {
 protected:
  // Block 1 of 6 x 5 x 3 unit cells; one cylinder along z over the whole block.
  void SetUp() override {
    StoreTest::SetUp();
    make_blocks({{uniform_faces(6, 1), uniform_faces(5, 1), uniform_faces(3, 0.5)},
                 {uniform_faces(2, 1), uniform_faces(2, 1), uniform_faces(2, 1)}});
    GridBlock& g = grid();
    g.N_TRICELL[1] = 2;
    g.N_SOLID[1] = 2;
    g.N_HSRC[1] = 1;
    g.N_SOLID[2] = 1;
    g.MaxN_TRICELL = g.MaxN_TRIEL = 2;
    g.MaxN_SOLID = 2;
    g.MaxN_HSRC = 1;
    AllocateTricells();
    AllocateSolids();
    AllocateHSRCs();
    AllocateTriElems();
    tricells().type_TRICELL(1, 1) = 5;
    tricells().id_TRICELL(1, 1) = 2;  // axis z
    tricells().linkId(1, 1) = 17;
    TriElemList(1, 1) = {1, 6, 1, 5, 1, 3, 4, 1, {}, {}};
    tricells().type_TRICELL(2, 1) = 1;
    tricells().linkId(2, 1) = 17;
    solids().linkId(1, 1) = 17;
    solids().linkId(2, 1) = 3;
    heat_sources().linkId(1, 1) = 17;
    solids().linkId(1, 2) = 17;  // another block: never flagged
  }
};

TEST_F(CylinderGrids, GridOfASixByFiveSection) {
  task().T_level = 293.15;
  Build_Cylinders();
  const CylinderStore& c = cylinders();
  ASSERT_EQ(c.NCylinders, 1);
  const CylinderGrid& cg = c.CylinderGrids[0];
  EXPECT_EQ(cg.axis, 3);
  EXPECT_EQ(cg.nSeg, 12);
  EXPECT_EQ(cg.nPieces, 16);
  EXPECT_EQ(cg.nx, 7);
  EXPECT_EQ(cg.ny, 7);
  EXPECT_EQ(cg.nz, 4);
  EXPECT_DOUBLE_EQ(cg.semiU, 3.0);
  EXPECT_DOUBLE_EQ(cg.semiV, 2.5);
  EXPECT_DOUBLE_EQ(cg.xc, 3.0);
  EXPECT_DOUBLE_EQ(cg.yc, 2.5);
  EXPECT_DOUBLE_EQ(cg.zs[3], 1.5);
  // The diamond nodes (C + s, M - s) lie on the ellipse.
  const int q = 3, C = q + 1, M = 2 * q + 1;
  for (int s = 0; s <= q; ++s) {
    const double u = (cg.xs[C + s - 1] - cg.xc) / cg.semiU, v = (cg.ys[M - s - 1] - cg.yc) / cg.semiV;
    EXPECT_NEAR(u * u + v * v, 1.0, 1e-7) << s;
  }
  for (const CylinderPiece& p : cg.pieces) {
    EXPECT_EQ(p.kLo, 1);
    EXPECT_EQ(p.kHi, 4);
  }
  EXPECT_DOUBLE_EQ(cg.fields[4][0], 293.15);
  EXPECT_EQ(cg.fields[1][0], 0.0);
  // Parts with the cylinder's link id in block 1 are flagged once.
  EXPECT_TRUE(solids().inComposite(1, 1));
  EXPECT_FALSE(solids().inComposite(2, 1));
  EXPECT_TRUE(heat_sources().inComposite(1, 1));
  EXPECT_TRUE(tricells().inComposite(2, 1));
  EXPECT_FALSE(tricells().inComposite(1, 1));
  EXPECT_FALSE(solids().inComposite(1, 2));
  EXPECT_EQ(grid().NInComposite[1], 3);
  EXPECT_EQ(grid().NInComposite[2], 0);
}

TEST_F(CylinderGrids, EightSegmentPiecesAndCoordinates) {
  TriElemList(1, 1) = {1, 4, 2, 5, 1, 1, 4, 1, {}, {}};  // 4 x 4 section
  Build_Cylinders();
  const CylinderGrid& cg = cylinders().CylinderGrids[0];
  ASSERT_EQ(cg.nSeg, 8);
  const int expected[10][5] = {{2, 3, 4, 5, 2}, {3, 4, 4, 5, 1}, {2, 3, 1, 2, 4}, {3, 4, 1, 2, 3}, {1, 2, 3, 4, 2},
                               {4, 5, 3, 4, 1}, {1, 2, 2, 3, 4}, {4, 5, 2, 3, 3}, {2, 4, 3, 4, 0}, {2, 4, 2, 3, 0}};
  for (int p = 0; p < 10; ++p) {
    const CylinderPiece& piece = cg.pieces[p];
    EXPECT_EQ(piece.iLo, expected[p][0]) << p;
    EXPECT_EQ(piece.iHi, expected[p][1]) << p;
    EXPECT_EQ(piece.jLo, expected[p][2]) << p;
    EXPECT_EQ(piece.jHi, expected[p][3]) << p;
    EXPECT_EQ(piece.shape, expected[p][4]) << p;
  }
  const double factors[5] = {0, 0.29289, 1, 1.70711, 2};
  for (int m = 0; m < 5; ++m) EXPECT_NEAR(cg.xs[m], 0 + 2.0 * factors[m], 1e-5) << m;
  for (int m = 0; m < 5; ++m) EXPECT_NEAR(cg.ys[m], 1 + 2.0 * factors[m], 1e-5) << m;
}

TEST_F(CylinderGrids, OnlyBlockOneBuildsCylinders) {
  grid().CurBlock = 2;
  Build_Cylinders();
  EXPECT_EQ(cylinders().NCylinders, 0);
  EXPECT_FALSE(solids().inComposite(1, 1));
}

TEST_F(CylinderGrids, VolumetricSolidFlagsItsPartsOnce) {
  GridBlock& g = grid();
  g.N_VSOLID[1] = 2;
  g.MaxN_VSOLID = 2;
  AllocateVSolids();
  vsolids().linkId_VSOLID(1, 1) = 17;
  vsolids().linkId_VSOLID(2, 1) = 17;
  Build_VSolid();
  EXPECT_TRUE(solids().inComposite(1, 1));
  EXPECT_TRUE(heat_sources().inComposite(1, 1));
  EXPECT_EQ(g.NInComposite[1], 2);
  Build_Cylinders();  // already flagged parts are not counted again
  EXPECT_EQ(g.NInComposite[1], 3);
}

class CompactModels : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    make_blocks({{uniform_faces(5, 1), uniform_faces(5, 1), uniform_faces(5, 1)}});
    grid().N_DELPHI[1] = 1;
    grid().MaxN_DELPHI = 2;
    AllocateDelphi();
    DelphiRecord& rec = delphi()(1, 1);
    rec.i1_DELPHI = rec.j1_DELPHI = rec.k1_DELPHI = 2;
    rec.i2_DELPHI = rec.j2_DELPHI = rec.k2_DELPHI = 4;
    rec.npq_DELPHI = 1;
    rec.nRes_DELPHI = 3;
    Delphi_CreateArrays(rec);
  }
};

TEST_F(CompactModels, FluxAccumulatesOnTheRightFace) {
  DelphiRecord& rec = delphi()(1, 1);
  Delphi_AddFlux(1, 1, -1, 2, 3, 4, 1, 2, 3);
  EXPECT_EQ(rec.faceX_DELPHI(1, 3, 4, 2), 2.0);
  EXPECT_EQ(Delphi_AddFlux(1, 1, -1, 2, 3, 4, 5, 0, 0), 6.0);  // adds up
  Delphi_AddFlux(1, 1, 2, 2, 3, 4, 7, 0, 0);
  EXPECT_EQ(rec.faceY_DELPHI(2, 4, 2, 1), 7.0);
  Delphi_AddFlux(1, 1, 3, 2, 3, 4, 8, 0, 0);
  Delphi_AddFlux(1, 1, -3, 2, 3, 4, 9, 0, 0);
  EXPECT_EQ(rec.faceZ_DELPHI(2, 2, 3, 1), 8.0);
  EXPECT_EQ(rec.faceZ_DELPHI(1, 2, 3, 1), 9.0);
  EXPECT_EQ(delphi()(2, 1).nNodes_DELPHI, 0);  // spare slot stays empty
}

TEST_F(CompactModels, SixNodeLayoutAndNegativeDirection) {
  DelphiRecord& rec = delphi()(1, 1);
  rec.dir_DELPHI = 3;
  Delphi_BuildNodes(rec, 1);
  ASSERT_EQ(rec.nNodes_DELPHI, 6);
  EXPECT_EQ(rec.junction_DELPHI, 4);
  // Package spans 1..4 on every axis: the junction is the middle cell 2..3.
  const Box& j = rec.nodes_DELPHI[3].boxes[0];
  EXPECT_EQ(rec.nodes_DELPHI[3].name.str(), "Junction");
  EXPECT_DOUBLE_EQ(j.xmin, 2);
  EXPECT_DOUBLE_EQ(j.xmax, 3);
  EXPECT_DOUBLE_EQ(j.zmin, 2);
  EXPECT_DOUBLE_EQ(j.zmax, 3);
  const Box& bottom = rec.nodes_DELPHI[1].boxes[0];
  EXPECT_DOUBLE_EQ(bottom.zmin, 1);
  EXPECT_DOUBLE_EQ(bottom.zmax, 2);
  EXPECT_DOUBLE_EQ(bottom.xmin, 2);
  // "Top Outer" covers the eight outer cells of the top layer.
  const DelphiNode& top = rec.nodes_DELPHI[4];
  EXPECT_EQ(top.name.str(), "Top Outer");
  double volume = 0;
  for (const Box& b : top.boxes) {
    EXPECT_DOUBLE_EQ(b.zmin, 3);
    volume += Box_Overlap(b, b);
  }
  EXPECT_DOUBLE_EQ(volume, 8.0);

  rec.dir_DELPHI = -3;
  Delphi_BuildNodes(rec, 1);
  EXPECT_EQ(rec.nodes_DELPHI[0].name.str(), "Top Outer");
  EXPECT_DOUBLE_EQ(rec.nodes_DELPHI[0].boxes[0].zmin, 3);
  EXPECT_EQ(rec.nodes_DELPHI[4].name.str(), "Bottom Outer");
  EXPECT_EQ(rec.nodes_DELPHI[1].name.str(), "Top Inner");
}

}  // namespace
}  // namespace solver::testing
