#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/views/decor_3d.hpp"

namespace modeller {
namespace {

TEST(Decor3D, LabelsGoOnTheKindsThatCarryThem) {
  struct Case {
    std::int32_t props, geom;
    bool labelled;
  } cases[] = {
      {kPropsSBL, kGeomBox, true},        {kPropsSBL, kGeomFlatBox, true},   {kPropsSBL, kGeomCylinder, false},
      {kPropsSBL, kGeomCap, false},       {kPropsPVR, kGeomBox, true},       {kPropsFAN, kGeomRect, true},
      {kPropsEFN, kGeomBaffle, true},     {kPropsFSR, kGeomRect, true},      {kPropsPLT, kGeomRect, true},
      {kPropsPLT, kGeomDisk, false},      {kPropsPLT, kGeomBaffle, false},   {kPropsEVT, kGeomRect, true},
      {kPropsEOP, kGeomRect, true},       {kPropsRGN, kGeomBox, true},       {kPropsMPO, kGeomPoint, false},
      {kPropsCLP, kGeomBox, false},       {kPropsCUT, kGeomBox, false},      {kPropsESW, kGeomRect, false},
      {kPropsNUL, kGeomArbitrary, true},  {kPropsHS3, kGeomArbitrary, false}, {kPropsTEC, kGeomBox, true},
  };
  for (const Case& c : cases) EXPECT_EQ(DrawsLabel3D(c.props, c.geom), c.labelled) << c.props << " " << c.geom;
}

TEST(Decor3D, ALabelSpansNoMoreThanItsObjectAndSitsJustAboveItsTopFace) {
  // A flat plate 0.2 wide: five letters of advance 10 give 0.004 a font unit, whatever the line.
  const double plate[3] = {0.2, 0.1, 0};
  const auto flat = PlaceLabel3D(plate, 5, 10, 12);
  ASSERT_TRUE(flat);
  EXPECT_DOUBLE_EQ(flat->scale, 0.004);
  EXPECT_DOUBLE_EQ(flat->baseline.x, 0);
  EXPECT_DOUBLE_EQ(flat->baseline.y, 0.1 - 0.8 * 0.004 * 12);
  EXPECT_DOUBLE_EQ(flat->baseline.z, 0.01 * 0.004);
  // On a thin box the height limits it: 0.006 / 12 = 0.0005 a unit, a quarter of the width.
  const double slab[3] = {-0.2, 0.1, 0.006};  // sizes count by their length
  const auto thin = PlaceLabel3D(slab, 5, 10, 12);
  ASSERT_TRUE(thin);
  EXPECT_DOUBLE_EQ(thin->scale, 0.0005);
  EXPECT_LE(5 * 10 * thin->scale, 0.2);
  EXPECT_DOUBLE_EQ(thin->baseline.z, 0.006 + 0.01 * 0.0005);
  // Nothing to show: no letters, a font without size, an object without width.
  EXPECT_FALSE(PlaceLabel3D(plate, 0, 10, 12));
  EXPECT_FALSE(PlaceLabel3D(plate, 5, 0, 12));
  EXPECT_FALSE(PlaceLabel3D(plate, 5, 10, 0));
  const double no_width[3] = {0, 0.1, 0.1};
  EXPECT_FALSE(PlaceLabel3D(no_width, 5, 10, 12));
}

TEST(Decor3D, TheCurrentObjectsAxesFollowZoomReferenceSizeAndViewportHeight) {
  // At 400 pixels the head's radius is zoom x 0.95 x f / 50; the shaft half of it, the length five.
  const auto axes = SizeGroupAxes(1, 0.1, 1, 400);
  ASSERT_TRUE(axes);
  EXPECT_DOUBLE_EQ(axes->head, 0.0019);
  EXPECT_DOUBLE_EQ(axes->shaft, 0.00095);
  EXPECT_DOUBLE_EQ(axes->length, 0.0095);
  // Twice the pixels, half the size (the same on screen); no height known, as at 400.
  EXPECT_DOUBLE_EQ(SizeGroupAxes(1, 0.1, 1, 800)->head, 0.00095);
  EXPECT_DOUBLE_EQ(SizeGroupAxes(1, 0.1, 1, 0)->head, 0.0019);
  // No reference size: the largest enclosure size stands in.
  EXPECT_DOUBLE_EQ(SizeGroupAxes(0.5, 0, 2, 400)->head, 0.5 * 0.95 * 2 / 50);
  // Zoomed too far in or out: none.
  EXPECT_FALSE(SizeGroupAxes(1e-7, 0.1, 1, 400));
  EXPECT_FALSE(SizeGroupAxes(10.5, 0.1, 1, 400));
  EXPECT_FALSE(SizeGroupAxes(std::nan(""), 0.1, 1, 400));
}

TEST(Decor3D, TheRoomsGridLevelsAreItsShownFloorAndCeiling) {
  struct Case {
    RoomLevelsInput room;
    std::vector<double> levels;
  } cases[] = {
      {{true, true, 0.5, false, false, 2.25}, {0.5}},
      {{true, false, 0.5, true, true, 2.25}, {2.75}},  // the floor hidden, the ceiling above it
      {{false, false, 0.5, true, true, 2.25}, {2.25}},
      {{true, true, 0.5, true, true, 2.25}, {0.5, 2.75}},
      {{false, true, 0.5, true, false, 2.25}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RoomGridLevels(c.room), c.levels);
}

TEST(Decor3D, TheRoomGridHasATileAStepBelowTheFarEdgesAndNoneWithoutATileSize) {
  const common::TBox3D room{0, 0, 0, 0.1, 0.05, 0.08};
  const std::vector<Segment3D> lines = RoomGridLines(room, {0.01}, 0.03);
  // z = 0, 0.03, 0.06 along x; x = 0, 0.03, 0.06, 0.09 along z.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_DOUBLE_EQ(lines[2].from.z, 0.06);
  EXPECT_DOUBLE_EQ(lines[2].to.x, 0.1);
  EXPECT_DOUBLE_EQ(lines[6].from.x, 0.09);
  EXPECT_DOUBLE_EQ(lines[6].to.z, 0.08);
  for (const Segment3D& s : lines) EXPECT_EQ(s.from.y, 0.01);
  // A tile as wide as the room: the lines at its low edges only; two levels, twice the lines.
  EXPECT_EQ(RoomGridLines(room, {0.0}, 0.1).size(), 2u);
  EXPECT_EQ(RoomGridLines(room, {0.0, 0.04}, 0.03).size(), 14u);
  for (double tile : {0.0, -0.01, std::nan(""), std::numeric_limits<double>::infinity()})
    EXPECT_TRUE(RoomGridLines(room, {0.01}, tile).empty()) << tile;
  // A tile far below a pixel gives a bounded number of lines from the low edges.
  const std::vector<Segment3D> fine = RoomGridLines(room, {0.01}, 1e-12);
  EXPECT_LE(fine.size(), 2 * kMostRoomLinesPerAxis);
  EXPECT_GT(fine.size(), kMostRoomLinesPerAxis);
  EXPECT_EQ(fine.front().from.z, 0);
}

TEST(Decor3D, TheSunMarkerStandsOutsideTheEnclosureInTheSunsDirection) {
  const double size[3] = {0.1, 0.2, 0.1};
  const auto sun = PlaceSunMarker({0, 3, 4}, size, 1);
  ASSERT_TRUE(sun);
  // 0.9 x 0.2 from the centre (0.05, 0.1, 0.05) along (0, 0.6, 0.8).
  EXPECT_NEAR(sun->centre.x, 0.05, 1e-15);
  EXPECT_NEAR(sun->centre.y, 0.1 + 0.18 * 0.6, 1e-15);
  EXPECT_NEAR(sun->centre.z, 0.05 + 0.18 * 0.8, 1e-15);
  EXPECT_NEAR(sun->radius, 2 * 0.2 / 100 / 1.3 * 3, 1e-15);
  EXPECT_NEAR(PlaceSunMarker({0, 3, 4}, size, 0.25)->radius, sun->radius / 4, 1e-15);
  const double none[3] = {0, 0, 0};
  EXPECT_FALSE(PlaceSunMarker({0, 0, 0}, size, 1));
  EXPECT_FALSE(PlaceSunMarker({std::nan(""), 0, 1}, size, 1));
  EXPECT_FALSE(PlaceSunMarker({0, 0, 1}, none, 1));
}

TEST(Decor3D, ARayEntersTheSphereWhereTheGeometrySaysOrMissesIt) {
  const common::TPoint3D centre{1, 2, 3};
  // Along -z from above: enters at z = 3 + 0.5.
  EXPECT_DOUBLE_EQ(*RayHitsSphere({1, 2, 10}, {0, 0, -1}, centre, 0.5), 6.5);
  // Off by 0.3 across: the chord's near end at sqrt(0.25 - 0.09) = 0.4 above the centre.
  EXPECT_NEAR(*RayHitsSphere({1.3, 2, 10}, {0, 0, -1}, centre, 0.5), 6.6, 1e-12);
  EXPECT_FALSE(RayHitsSphere({1.6, 2, 10}, {0, 0, -1}, centre, 0.5));
  EXPECT_FALSE(RayHitsSphere({1, 2, 10}, {0, 0, 1}, centre, 0.5));  // behind the eye
  EXPECT_FALSE(RayHitsSphere({1, 2, 10}, {0, 0, -1}, centre, 0));
}

TEST(Decor3D, TheReferencePointsLinesCrossTheBoundsThroughIt) {
  const common::TBox3D bounds{-1, 0, 2, 1, 4, 3};
  const auto lines = ReferencePointLines({0.5, 1, 2.5}, bounds);
  const double from[3][3] = {{-1, 1, 2.5}, {0.5, 0, 2.5}, {0.5, 1, 2}}, to[3][3] = {{1, 1, 2.5}, {0.5, 4, 2.5}, {0.5, 1, 3}};
  for (int a = 0; a < 3; ++a)
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(lines[static_cast<std::size_t>(a)].from[i], from[a][i]) << a << " " << i;
      EXPECT_EQ(lines[static_cast<std::size_t>(a)].to[i], to[a][i]) << a << " " << i;
    }
}

}  // namespace
}  // namespace modeller
