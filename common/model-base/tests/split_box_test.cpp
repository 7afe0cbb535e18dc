#include <gtest/gtest.h>

#include <vector>

#include "common/model-base/split_box.hpp"

using namespace common;

namespace {
TBox3D BoxOf(double x0, double y0, double z0, double x1, double y1, double z1) { return {x0, y0, z0, x1, y1, z1}; }
// A rectangle in the plane z = 0.
TBox3D Face(double x0, double y0, double x1, double y1) { return {x0, y0, 0, x1, y1, 0}; }

std::uint32_t Bits(std::initializer_list<int> bits) {
  std::uint32_t v = 0;
  for (int b : bits) v |= 1u << b;
  return v;
}

void ExpectBox(const TBox3D& got, const TBox3D& want) {
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(got.min(a), want.min(a), 1e-12) << "axis " << a;
    EXPECT_NEAR(got.max(a), want.max(a), 1e-12) << "axis " << a;
  }
}

void ExpectPieces(const TBoxRing& ring, const std::vector<TBox3D>& want) {
  ASSERT_EQ(BoxRingCount(ring), static_cast<int>(want.size()));
  for (std::size_t i = 0; i < want.size(); ++i) ExpectBox(ring.nodes[i].box, want[i]);
}

constexpr double kTol = 1e-6;
constexpr std::uint32_t kAll = 0xFFF3F;
const std::uint32_t kXminFace = Bits({0, 12, 13, 16, 19}), kXmaxFace = Bits({1, 14, 15, 17, 18});
const std::uint32_t kYmaxFace = Bits({3, 9, 10, 18, 19}), kZmaxFace = Bits({5, 10, 11, 13, 14});
}  // namespace

TEST(BoxRing, SumsVolumesAndFaceAreas) {
  TBoxRing ring;
  BoxRingAppend(ring, BoxOf(0, 0, 0, 1, 2, 3), kAll);
  BoxRingAppend(ring, BoxOf(0, 0, 0, 2, 2, 2), 0x3);
  EXPECT_DOUBLE_EQ(BoxRingSumVolumes(ring), 6 + 8);
  EXPECT_DOUBLE_EQ(BoxRingSumFaceAreas(ring, 0, 2), 1 * 3 + 2 * 2);
  std::vector<std::uint32_t> painted;
  MarkBoxRingFaces(ring, 0x5, 7, [&](const TBoxNode&, std::uint32_t faces, int side) {
    EXPECT_EQ(side, 7);
    painted.push_back(faces);
  });
  EXPECT_EQ(painted, (std::vector<std::uint32_t>{0x5, 0x1}));
  FreeBoxRing(ring);
  EXPECT_EQ(BoxRingCount(ring), 0);
}

TEST(SubtractBox, BoxWithinTheGrownCutterLeavesNothing) {
  TBoxRing outside, middle;
  EXPECT_EQ(BoxOf(0, 0, 0, 1, 1, 1).SubtractBox(kAll, BoxOf(0, 0, 0, 1 - 1e-7, 1, 1), outside, middle, kTol, false), 0);
  EXPECT_TRUE(outside.empty());
  EXPECT_TRUE(middle.empty());
}

TEST(SubtractBox, MissedBoxGoesOutWholeWithItsFlags) {
  TBoxRing outside, middle;
  EXPECT_EQ(BoxOf(0, 0, 0, 1, 1, 1).SubtractBox(0x1234, BoxOf(2, 0, 0, 3, 1, 1), outside, middle, kTol, false), 1);
  ASSERT_NO_FATAL_FAILURE(ExpectPieces(outside, {BoxOf(0, 0, 0, 1, 1, 1)}));
  EXPECT_EQ(outside.nodes[0].flags, 0x1234u);
  EXPECT_TRUE(middle.empty());
}

TEST(SubtractBox, MiddleThirdInXLeavesTwoSidesAndAFlaggedMiddle) {
  TBoxRing outside, middle;
  const double third = 1.0 / 3;
  EXPECT_EQ(BoxOf(0, 0, 0, 1, 1, 1).SubtractBox(kAll, BoxOf(third, 0, 0, 2 * third, 1, 1), outside, middle, kTol, false),
            2);
  ASSERT_NO_FATAL_FAILURE(ExpectPieces(outside, {BoxOf(0, 0, 0, third, 1, 1), BoxOf(2 * third, 0, 0, 1, 1, 1)}));
  EXPECT_EQ(outside.nodes[0].flags, kAll & ~kXmaxFace);
  EXPECT_EQ(outside.nodes[1].flags, kAll & ~kXminFace);
  ASSERT_NO_FATAL_FAILURE(ExpectPieces(middle, {BoxOf(third, 0, 0, 2 * third, 1, 1)}));
  EXPECT_EQ(middle.nodes[0].flags, 0x80000003u);
}

TEST(SubtractBox, CornerCutMakesStaggeredPiecesThatFillTheBox) {
  TBoxRing outside, middle;
  const TBox3D a = BoxOf(0, 0, 0, 2, 2, 2);
  EXPECT_EQ(a.SubtractBox(kAll, BoxOf(1, 1, 1, 3, 3, 3), outside, middle, kTol, false), 3);
  ASSERT_NO_FATAL_FAILURE(
      ExpectPieces(outside, {BoxOf(0, 0, 0, 1, 2, 2), BoxOf(1, 0, 0, 2, 1, 2), BoxOf(1, 1, 0, 2, 2, 1)}));
  EXPECT_EQ(outside.nodes[1].flags, kAll & ~kXminFace & ~kYmaxFace) << "the y piece lost its cut faces";
  EXPECT_EQ(outside.nodes[2].flags, kAll & ~kXminFace & ~Bits({2, 8, 11, 16, 17}) & ~kZmaxFace);
  ASSERT_NO_FATAL_FAILURE(ExpectPieces(middle, {BoxOf(1, 1, 1, 2, 2, 2)}));
  EXPECT_EQ(middle.nodes[0].flags, 0x80000015u) << "cut at xmin, ymin and zmin";
  EXPECT_DOUBLE_EQ(BoxRingSumVolumes(outside) + BoxRingSumVolumes(middle), 8);
}

TEST(SubtractBox, MiddlePieceCutAgainKeepsOnlyFacesOnTheCutter) {
  TBoxRing outside, middle;
  EXPECT_EQ(BoxOf(1, 1, 1, 2, 2, 2).SubtractBox(0x80000003u, BoxOf(1.5, 0, 0, 3, 3, 3), outside, middle, kTol, false), 1);
  ASSERT_NO_FATAL_FAILURE(ExpectPieces(middle, {BoxOf(1.5, 1, 1, 2, 2, 2)}));
  // xmin was cut off; xmax lies strictly inside the cutter, so no face survives.
  EXPECT_EQ(middle.nodes[0].flags, 0x80000000u);
}

TEST(SplitBox, CoplanarHoleLeavesFourPiecesAndAnOutlineAroundIt) {
  TSplitBox s, hole;
  s.SetBox(Face(0, 0, 3, 2));
  hole.SetBox(Face(1, 0.5, 2, 1.5));
  s.SplitPiecesAtContacts(hole, kTol);
  ASSERT_NO_FATAL_FAILURE(
      ExpectPieces(s.Pieces(), {Face(0, 0, 1, 2), Face(2, 0, 3, 2), Face(1, 0, 2, 0.5), Face(1, 1.5, 2, 2)}));
  ExpectBox(s.Box(), Face(0, 0, 3, 2));
  EXPECT_DOUBLE_EQ(BoxRingSumFaceAreas(s.Pieces(), 0, 1), 6 - 1);

  s.BuildOutlineEdges();
  // x edges: the outer sides in three stretches each and the hole's two sides; y edges: the
  // outer sides and the hole's two sides, the stretches shared by neighbours cancelled.
  struct Want {
    int axis;
    double fixed, from, to;  // fixed: y for x edges, x for y edges
  };
  const std::vector<Want> want = {{0, 0, 0, 1},     {0, 2, 0, 1},     {0, 0, 2, 3},     {0, 2, 2, 3},
                                  {0, 0, 1, 2},     {0, 0.5, 1, 2},   {0, 1.5, 1, 2},   {0, 2, 1, 2},
                                  {1, 0, 0, 2},     {1, 1, 0.5, 1.5}, {1, 2, 0.5, 1.5}, {1, 3, 0, 2}};
  ASSERT_EQ(s.Edges().size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const TBoxEdge& e = s.Edges()[i];
    const int along = want[i].axis, across = 1 - along;
    EXPECT_EQ(e.axis, along) << i;
    EXPECT_DOUBLE_EQ(e.start[across], want[i].fixed) << i;
    EXPECT_DOUBLE_EQ(e.start[along], want[i].from) << i;
    EXPECT_DOUBLE_EQ(e.end[along], want[i].to) << i;
  }
}

TEST(SplitBox, EdgeCoveringAnotherInItsMiddleSplitsInTwo) {
  TSplitBox s, cutters;
  s.SetBox(Face(0, 0, 2, 3));
  TSplitBox notch1, notch2;
  notch1.SetBox(Face(1, 0, 2, 1));
  notch2.SetBox(Face(1, 2, 2, 3));
  s.SplitPiecesAtContacts(notch1, kTol);
  s.SplitPiecesAtContacts(notch2, kTol);
  ASSERT_NO_FATAL_FAILURE(ExpectPieces(s.Pieces(), {Face(0, 0, 1, 3), Face(1, 1, 2, 2)}));

  s.BuildOutlineEdges();
  ASSERT_EQ(s.Edges().size(), 8u);
  // The y edges: x = 0 whole, x = 1 below the tab, x = 2 beside it, x = 1 above it (appended).
  const double want[4][3] = {{0, 0, 3}, {1, 0, 1}, {2, 1, 2}, {1, 2, 3}};
  for (int i = 0; i < 4; ++i) {
    const TBoxEdge& e = s.Edges()[4 + i];
    EXPECT_EQ(e.axis, 1);
    EXPECT_DOUBLE_EQ(e.start.x, want[i][0]) << i;
    EXPECT_DOUBLE_EQ(e.start.y, want[i][1]) << i;
    EXPECT_DOUBLE_EQ(e.end.y, want[i][2]) << i;
  }
}

TEST(SplitBox, SolidAndFlatBoxesDrawTheirOwnEdgesOnly) {
  TSplitBox cube, face;
  cube.SetBox(BoxOf(0, 0, 0, 1, 1, 1));
  cube.BuildOutlineEdges();
  EXPECT_EQ(cube.Edges().size(), 12u);
  face.SetBox(Face(0, 0, 1, 1));
  face.BuildOutlineEdges();
  EXPECT_EQ(face.Edges().size(), 4u) << "a flat box has four edges, not eight";
}

TEST(SplitBox, PieceByBoxGatesAndStopsOnceNothingRemains) {
  TBoxRing out;
  EXPECT_EQ(TSplitBox::SplitPieceByBox(Face(0, 0, 1, 1), Face(1, 0.5, 2, 2), out, kTol, false), 1)
      << "side by side is no face-to-face contact";
  ASSERT_NO_FATAL_FAILURE(ExpectPieces(out, {Face(0, 0, 1, 1)}));
  FreeBoxRing(out);
  // Forced: the x cut takes the whole piece, so no sliver is cut along y.
  EXPECT_EQ(TSplitBox::SplitPieceByBox(Face(0, 0, 1, 1), Face(1, 0.5, 2, 2), out, kTol, true), 1);
  ASSERT_NO_FATAL_FAILURE(ExpectPieces(out, {Face(0, 0, 1, 1)}));
  EXPECT_EQ(out.nodes[0].flags, kAll);
}

TEST(SplitBox, PieceByFaceCutsInTheOrderTheFaceChooses) {
  TBoxRing out;
  EXPECT_EQ(TSplitBox::SplitPieceByFace(BoxOf(0, 0, 0, 1, 1, 1), BoxOf(0.2, 0.2, 0.2, 0.8, 0.8, 0.8), out, kTol), 1);
  ASSERT_NO_FATAL_FAILURE(ExpectPieces(out, {BoxOf(0, 0, 0, 1, 1, 1)}));
  FreeBoxRing(out);
  // A face flat in x: y first, then z, then x.
  EXPECT_EQ(TSplitBox::SplitPieceByFace(BoxOf(0, 0, 0, 1, 1, 1), BoxOf(0.5, 0.25, 0, 0.5, 0.75, 1), out, kTol), 4);
  ASSERT_NO_FATAL_FAILURE(ExpectPieces(out, {BoxOf(0, 0, 0, 1, 0.25, 1), BoxOf(0, 0.75, 0, 1, 1, 1),
                                             BoxOf(0, 0.25, 0, 0.5, 0.75, 1), BoxOf(0.5, 0.25, 0, 1, 0.75, 1)}));
  FreeBoxRing(out);
  EXPECT_EQ(TSplitBox::SplitPieceByFace(BoxOf(0, 0, 0, 1, 1, 1), BoxOf(3, 0, 0, 3, 1, 1), out, kTol), 1) << "no contact";
}

TEST(SplitBox, TouchTestsLookAtPiecesNotTheBoundingBox) {
  TSplitBox s, hole;
  s.SetBox(Face(0, 0, 3, 2));
  hole.SetBox(Face(1, 0.5, 2, 1.5));
  s.SplitPiecesAtContacts(hole, kTol);
  EXPECT_FALSE(s.TouchesPiece(Face(1.2, 0.8, 1.8, 1.2), kTol)) << "inside the hole";
  EXPECT_TRUE(s.TouchesPiece(Face(0.5, 0.8, 1.5, 1.2), kTol));
  TSplitBox inner, across;
  inner.SetBox(Face(1.2, 0.8, 1.8, 1.2));
  across.SetBox(Face(0.5, 0.8, 1.5, 1.2));
  EXPECT_FALSE(s.TouchesAnyPieceOf(inner, kTol));
  EXPECT_TRUE(s.TouchesAnyPieceOf(across, kTol));
  EXPECT_FALSE(s.PiecesTouch(inner, kTol));
  EXPECT_TRUE(s.PiecesTouch(across, kTol));
  TSplitBox empty;
  EXPECT_FALSE(empty.TouchesAnyPieceOf(across, kTol));
}
