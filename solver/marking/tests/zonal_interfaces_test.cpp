#include "marking/zonal_interfaces.hpp"
#include "marking/interface_check.hpp"

#include <gtest/gtest.h>

#include <array>

#include "codes/code_word.hpp"
#include "marking/tests/synthetic_grid.hpp"
#include "testing/capture.hpp"

namespace solver {
namespace {

using namespace testing_grid;

using solver::testing::stop_status;

// Parent of 4 x 4 x 4 unit cells; nested block over parent cells 2..3 on every axis with
// cells of half the width, no overlap layer.
void Start_FourChildren() {
  Start_HalfCellNest();
  Prepare_Nested(2);
}

TEST(ZonalInterfaces, ParentFaceWithFourChildren) {
  Start_FourChildren();
  std::string text;
  ASSERT_EQ(stop_status([] { Zonal_Interfaces(1); }, &text), -1) << text;
  EXPECT_EQ(text, "");
  const ZonalIfaceList& parent = zonal().ZonalIfaces[1];
  const ZonalIfaceList& child = zonal().ZonalIfaces[2];
  ASSERT_EQ(parent.nFaces, 6 * 4);
  EXPECT_EQ(parent.nConn, 6 * 4 * 4);
  ASSERT_EQ(child.nFaces, 6 * 16);
  EXPECT_EQ(child.nConn, 6 * 16);
  // The first parent face: x-low side of the box, cell (1, 2, 2), four children of weight 1/4
  // in the neighbour's loop order (j' outer, k' inner).
  const ZonalFace& f = parent.face(1);
  EXPECT_EQ(f.i, 1);
  EXPECT_EQ(f.j, 2);
  EXPECT_EQ(f.k, 2);
  EXPECT_EQ(f.count, 4);
  EXPECT_EQ(f.first, 1);
  EXPECT_EQ(f.axisCode, kAxisCodeX);
  EXPECT_EQ(f.side, -1);
  EXPECT_EQ(f.role, 2);
  EXPECT_EQ(f.nbFaceCode, kBlockInterfaceWord);
  const int expected[4][3] = {{1, 1, 1}, {1, 1, 2}, {1, 2, 1}, {1, 2, 2}};
  for (int c = 0; c < 4; ++c) {
    const ZonalConn& conn = parent.conn(1 + c);
    EXPECT_EQ(conn.nb, 2);
    EXPECT_EQ(conn.i, expected[c][0]);
    EXPECT_EQ(conn.j, expected[c][1]);
    EXPECT_EQ(conn.k, expected[c][2]);
    EXPECT_DOUBLE_EQ(conn.weight, 0.25);
  }
  // Each child face has one connection of weight 1 back to its parent cell.
  const ZonalFace& back = child.face(1);
  EXPECT_EQ(back.i, 1);
  EXPECT_EQ(back.side, +1);
  EXPECT_EQ(back.role, 1);
  EXPECT_EQ(back.count, 1);
  EXPECT_EQ(child.conn(back.first).nb, 1);
  EXPECT_EQ(child.conn(back.first).i, 1);
  EXPECT_DOUBLE_EQ(child.conn(back.first).weight, 1.0);
  // Interface cells know their entry.
  EXPECT_EQ(IntField(IntArray::idGrdBlk, 1)(1, 2, 2), 1);
  EXPECT_EQ(grid().CurBlock, 3);
}

TEST(ZonalInterfaces, OneSidedConnectionStopsWith999) {
  Start_FourChildren();
  ASSERT_EQ(stop_status([] { Zonal_Interfaces(1); }), -1);
  zonal().ZonalIfaces[2].conn(1).weight = 0.5;  // break one reverse
  std::string text;
  EXPECT_EQ(stop_status([] { Check_IfaceCells(); }, &text), 255);  // code 999, exit status capped
  EXPECT_EQ(text,
            "   1   1   2   2       2   1   1   1      2.50000E-01\n"
            " >>>>> Internal solver error # 999\n");
}

// The mirror search on the lists of a built nest: the reverse of the parent's first connection
// is found; a changed area, another cell, a block without entries or outside the grid is not.
TEST(ZonalInterfaces, MirrorSearch) {
  Start_FourChildren();
  ASSERT_EQ(stop_status([] { Zonal_Interfaces(1); }), -1);
  const ZonalFace& f = zonal().ZonalIfaces[1].face(1);
  const ZonalConn& c = zonal().ZonalIfaces[1].conn(f.first);
  const double area = Iface_FaceArea(1, 1) * c.weight;
  struct Case {
    std::int32_t nb, ni;
    double area;
    bool found;
  };
  const Case cases[] = {
      {c.nb, c.i, area, true},
      {c.nb, c.i, area + 1e-13, false},
      {c.nb, c.i, area + 1e-15, true},  // within the coordinate tolerance
      {c.nb, c.i + 1, area, false},
      {3, c.i, area, false},
      {0, c.i, area, false},
  };
  for (const Case& t : cases)
    EXPECT_EQ(Find_IfaceMirror(1, f.i, f.j, f.k, t.nb, t.ni, c.j, c.k, t.area), t.found) << t.nb << " " << t.ni;
  // A block whose list is empty mirrors nothing: the check stops on the first connection to it.
  zonal().ZonalIfaces[2] = ZonalIfaceList{};
  EXPECT_FALSE(Find_IfaceMirror(1, f.i, f.j, f.k, c.nb, c.i, c.j, c.k, area));
  std::string text;
  EXPECT_EQ(stop_status([] { Check_IfaceCells(); }, &text), 255);
  EXPECT_EQ(text.substr(0, 37), "   1   1   2   2       2   1   1   1 ");
}

// Mirrored lists pass silently and leave the current block past the last; an inactive entry
// is not checked however its partners look.
TEST(ZonalInterfaces, CheckSkipsInactiveEntries) {
  Start_FourChildren();
  ASSERT_EQ(stop_status([] { Zonal_Interfaces(1); }), -1);
  std::string text;
  EXPECT_EQ(stop_status([] { Check_IfaceCells(); }, &text), -1);
  EXPECT_EQ(text, "");
  EXPECT_EQ(grid().CurBlock, 3);
  ZonalIfaceList& parent = zonal().ZonalIfaces[1];
  parent.conn(parent.face(1).first).weight = 0.9;
  parent.face(1).flags |= 1;
  // The children still point back at weight 1/4: only their side fails now.
  EXPECT_EQ(stop_status([] { Check_IfaceCells(); }, &text), 255);
  EXPECT_EQ(text.substr(0, 4), "   2");
}

// A partner in the neighbour's ghost layer is the boundary beyond a nested side that lies on
// its parent's boundary: no list names it back, and the check passes over it. A partner one
// cell inside is checked as before.
TEST(ZonalInterfaces, CheckPassesOverPartnersInTheGhostLayer) {
  Start_FourChildren();
  ASSERT_EQ(stop_status([] { Zonal_Interfaces(1); }), -1);
  ZonalConn& c = zonal().ZonalIfaces[2].conn(1);
  const ZonalConn saved = c;
  // The parent's entry that names the nested cell back is set aside, so only this partner counts.
  ZonalIfaceList& parent = zonal().ZonalIfaces[1];
  for (std::int32_t f = 1; f <= parent.nFaces; ++f)
    if (parent.face(f).i == saved.i && parent.face(f).j == saved.j && parent.face(f).k == saved.k) parent.face(f).flags |= 1;
  for (const auto& [i, j, k] : {std::array{0, 1, 1}, std::array{5, 2, 2}, std::array{2, 0, 3}, std::array{3, 3, 5}}) {
    c.i = i;
    c.j = j;
    c.k = k;
    EXPECT_TRUE(Is_GhostCell(1, i, j, k));
    EXPECT_EQ(stop_status([] { Check_IfaceCells(); }), -1) << i << " " << j << " " << k;
  }
  c = saved;
  c.i = saved.i == 1 ? 4 : 1;  // an own cell without the mirror
  EXPECT_FALSE(Is_GhostCell(1, c.i, c.j, c.k));
  EXPECT_EQ(stop_status([] { Check_IfaceCells(); }), 255);
}

TEST(ZonalInterfaces, AreaMismatchStopsWithCode1) {
  Start_FourChildren();
  // Widths that no longer match the coordinates: the face area differs from its overlaps.
  grid().metrics[1].dy[2] = 1.002;
  std::string text;
  EXPECT_EQ(stop_status([] { Zonal_Interfaces(1); }, &text), 1);
  EXPECT_EQ(text,
            " Error: areas are not equal\n"
            "  1.00200E+00  1.00000E+00\n"
            " >>>>> Internal solver error #   1\n");
  Start_FourChildren();
  grid().metrics[1].dy[2] = 1.001;  // 0.1 %: accepted
  EXPECT_EQ(stop_status([] { Zonal_Interfaces(1); }), -1);
}

// A zonal block with an overlap layer on every side, refined twice over parent cells 3..4 of
// a 6-cell parent; its first and last cells are the parent cells 2 and 5.
void Start_Overlap() {
  Start_OverlapNest();
  Prepare_Nested(2);
}

TEST(ZonalInterfaces, OverlapLayersMoveTheNestedSideOfTheSeam) {
  Start_Overlap();
  EXPECT_EQ(marking().BlkSideOverlap[2], (SideFlags{1, 1, 1, 1, 1, 1}));
  ASSERT_EQ(stop_status([] { Zonal_Interfaces(1); }), -1);
  ASSERT_EQ(stop_status([] { Zonal_Interfaces(2); }), -1);
  // Inner list: the nested x-low faces sit at i = 2 against parent cells iMin - 1 = 2.
  const ZonalIfaceList& inner = zonal().ZonalIfaces[2];
  ASSERT_GT(inner.nFaces, 0);
  EXPECT_EQ(inner.face(1).i, 2);
  EXPECT_EQ(inner.conn(inner.face(1).first).i, 2);
  EXPECT_EQ(inner.nFaces, 6 * 16);
  // Outer list: at i = 1 against parent cells iMin - 2 = 1, over the whole face with the
  // overlap rows.
  const ZonalIfaceList& outer = zonal().ZonalIfacesOuter[2];
  EXPECT_EQ(outer.face(1).i, 1);
  EXPECT_EQ(outer.conn(outer.face(1).first).i, 1);
  EXPECT_EQ(outer.nFaces, 6 * 36);
  // The parent lists of both passes agree.
  EXPECT_EQ(zonal().ZonalIfaces[1].nFaces, zonal().ZonalIfacesOuter[1].nFaces);
  EXPECT_EQ(zonal().ZonalIfaces[1].nFaces, 6 * 4);
}

TEST(ZonalInterfaces, ExcludedCellsAreCoveredCellsAndOverlapLayers) {
  Start_Overlap();
  ASSERT_EQ(stop_status([] { Zonal_Interfaces(1); }), -1);
  for (std::int32_t b = 1; b <= 2; ++b) {
    grid().CurBlock = b;
    Select_Block(b);
    Mark_ExcludedCells(IntField(IntArray::idCell, b), IntField(IntArray::idFaceX, b), IntField(IntArray::idFaceY, b),
                       IntField(IntArray::idFaceZ, b), IntField(IntArray::idGrdBlk, b));
  }
  const FieldView<std::int32_t> g1 = IntField(IntArray::idGrdBlk, 1), g2 = IntField(IntArray::idGrdBlk, 2);
  EXPECT_EQ(g1(3, 3, 3), -1);  // covered by the nested block
  EXPECT_GT(g1(2, 3, 3), 0);   // interface entry of the parent
  EXPECT_EQ(g2(1, 3, 3), -1);  // overlap layer
  EXPECT_EQ(g2(6, 1, 1), -1);
  EXPECT_GT(g2(2, 3, 3), 0);   // first own cell keeps its interface entry
  EXPECT_EQ(g2(3, 3, 3), 0);
}

TEST(ZonalInterfaces, SnapMovesOnlyBoundaryFacesOfNonZonalBlocks) {
  Start_Grid(2);
  Set_Block(1, Uniform(0, 4, 4), Uniform(0, 4, 4), Uniform(0, 4, 4));
  Set_Block(2, Uniform(1 + 1e-9, 3 - 1e-9, 4), Uniform(0, 3, 6), Uniform(1, 3, 4));
  Start_Pools();
  Set_Record(2, 1, {2, 3, 1, 3, 2, 3}, 4);
  marking().BlkSideOverlap[2] = {1, 1, 1, 1, 1, 1};
  grid().CurBlock = 2;
  Snap_BlockBounds();
  EXPECT_EQ(marking().BlkSideOverlap[2], SideFlags{});
  EXPECT_EQ(grid().metrics[2].x[0], 1.0);
  EXPECT_EQ(grid().metrics[2].x[4], 3.0);
  EXPECT_DOUBLE_EQ(grid().metrics[2].x[1], 1 + 1e-9 + (2 - 2e-9) / 4);  // inner faces as read
  // A zonal block on the parent's low y side: on-parent flag, nothing moved there.
  Set_Record(2, 1, {2, 3, 1, 3, 2, 3}, 1);
  marking().BlkSideOverlap[2] = SideFlags{};
  Snap_BlockBounds();
  EXPECT_EQ(marking().BlkSideOnParent[2][kYLow], -1);
  EXPECT_EQ(marking().BlkSideOverlap[2][kYLow], 0);
  EXPECT_EQ(marking().BlkSideOverlap[2][kXLow], 1);
  EXPECT_EQ(grid().metrics[2].x[0], 0.0);  // parent face iMin - 2
  EXPECT_EQ(grid().metrics[2].x[1], 1.0);
  EXPECT_EQ(grid().metrics[2].xc[1], 0.5);
}

// A zonal box one parent cell from the parent's boundary carries an overlap layer whose outer
// face lies on that boundary: the box, not the coordinate, makes it an overlap side. A box at
// the parent's first or last cell is on the parent's side.
TEST(ZonalInterfaces, SnapTellsOverlapSidesByTheBox) {
  Start_Grid(2);
  Set_Block(1, Uniform(0, 4, 4), Uniform(0, 4, 4), Uniform(0, 4, 4));
  // x: box 2..3 widened by one parent cell on each side, both ends on the parent's boundary;
  // y: box 1..4, the whole parent; z: box 2..3 widened, strictly inside.
  Set_Block(2, Uniform(0, 4, 8), Uniform(0, 4, 8), Uniform(0, 4, 8));
  Start_Pools();
  Set_Record(2, 1, {2, 3, 1, 4, 2, 3}, 1);
  grid().CurBlock = 2;
  Snap_BlockBounds();
  EXPECT_EQ(marking().BlkSideOverlap[2], (SideFlags{1, 1, 0, 0, 1, 1}));
  EXPECT_EQ(marking().BlkSideOnParent[2], (SideFlags{0, 0, -1, -1, 0, 0}));
  EXPECT_EQ(grid().metrics[2].x[0], 0.0);
  EXPECT_EQ(grid().metrics[2].x[1], 1.0);  // the overlap cell is parent cell 1
  EXPECT_EQ(grid().metrics[2].xc[1], 0.5);
  EXPECT_EQ(grid().metrics[2].x[7], 3.0);
  EXPECT_EQ(grid().metrics[2].x[8], 4.0);
}

TEST(ZonalInterfaces, WarningAboveThirtyThousandCells) {
  Start_Grid(1);
  Set_Block(1, Uniform(0, 1, 2), Uniform(0, 1, 2), Uniform(0, 1, 2));
  Start_Pools();
  Set_Record(1, 0, {1, 30000, 1, 1, 1, 1}, 1);
  EXPECT_EQ(Zonal_CellEstimate(), 30000);
  std::string text;
  stop_status([] { Zonal_Interfaces(1); }, &text);
  EXPECT_EQ(text, "");
  Set_Record(1, 0, {1, 30001, 1, 1, 1, 1}, 1);
  stop_status([] { Zonal_Interfaces(1); }, &text);
  EXPECT_EQ(text,
            "\n WARNING! Zonal girds interfaces have too many cells (   30001).\n"
            " Initialization may take a long time.\n\n");
}

}  // namespace
}  // namespace solver
