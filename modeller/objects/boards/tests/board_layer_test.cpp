// Board layers: the copper of tracks and copper areas inside rectangles, coverage and Joule
// heat of drawn layers, entities from import records, and the layer's and entities' archives.
#include <gtest/gtest.h>
#include <omp.h>

#include <array>
#include <cmath>
#include <string>

#include "modeller/document/testing/hex_fixture.hpp"
#include "modeller/objects/boards/board_layer.hpp"
#include "modeller/objects/boards/tests/board_archive.hpp"

namespace modeller {
namespace {

using board_testing::Bytes;
using doc_testing::ClassTag;
using doc_testing::F64;
using doc_testing::Hex;
using doc_testing::I32;
using doc_testing::Str;

CNewPcbLayerEntity_Line* Track(float x1, float y1, float x2, float y2, float area) {
  auto* t = new CNewPcbLayerEntity_Line;
  t->x1 = x1, t->y1 = y1, t->x2 = x2, t->y2 = y2, t->area = area;
  return t;
}

// A square copper area with a square hole, both given as (x0, y0, x1, y1).
CNewPcbLayerEntity_Polygon* SquareWithHole(double o0, double o1, double h0, double h1) {
  TDXFPolygon p;
  p.x = {o0, o1, o1, o0, h0, h0, h1, h1};
  p.y = {o0, o0, o1, o1, h0, h1, h1, h0};
  p.contours = {4, 4};
  p.area = (o1 - o0) * (o1 - o0) - (h1 - h0) * (h1 - h0);
  return new CNewPcbLayerEntity_Polygon(p, 1.0, DrawingPlacement{});
}

struct TrackCase {
  const char* name;
  std::array<float, 4> ends;
  BoardRect rect;
  double area;
};

class TrackInRect : public ::testing::TestWithParam<TrackCase> {};

TEST_P(TrackInRect, CountsTheCopperInside) {
  const TrackCase& c = GetParam();
  std::unique_ptr<CNewPcbLayerEntity_Line> t(Track(c.ends[0], c.ends[1], c.ends[2], c.ends[3], 1e-5f));
  EXPECT_NEAR(t->GetAreaInRect(c.rect), c.area, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, TrackInRect,
                         ::testing::Values(TrackCase{"HalfInside", {0, 0, 0.01f, 0}, {0.005, -1, 1, 1}, 5e-6},
                                           TrackCase{"Inside", {0, 0, 0.01f, 0}, {-1, -1, 1, 1}, 1e-5},
                                           TrackCase{"FirstEndInside", {0, 0, 0.01f, 0}, {-1, -1, 0.0025, 1}, 2.5e-6},
                                           // Both ends out: the share between the two crossings.
                                           TrackCase{"Across", {-0.01f, 0.005f, 0.03f, 0.005f}, {0, 0, 0.01, 0.01}, 2.5e-6},
                                           TrackCase{"Beside", {0, 0, 0.01f, 0}, {0, 0.001, 0.01, 0.002}, 0.0}),
                         [](const ::testing::TestParamInfo<TrackCase>& info) { return std::string(info.param.name); });

TEST(CopperArea, HoleIsLeftOutOfTheAreaInside) {
  std::unique_ptr<CNewPcbLayerEntity_Polygon> p(SquareWithHole(0.0, 0.02, 0.005, 0.015));
  EXPECT_NEAR(p->GetAreaInRect({-1, -1, 1, 1}), 3e-4, 1e-12);
  EXPECT_NEAR(p->GetAreaInRect({0, 0, 0.01, 0.02}), 1.5e-4, 1e-12);  // half of it, half of the hole
  EXPECT_NEAR(p->GetAreaInRect({0.006, 0.006, 0.014, 0.014}), 0.0, 1e-15);  // inside the hole
  EXPECT_EQ(p->GetAreaInRect({0.5, 0.5, 0.6, 0.6}), 0.0);
}

// A new copper area gets the triangles its 3D drawing reads: they cover it less its hole with its
// own points, and the archive keeps them; one whose contours cross keeps its metal, drawn by none.
TEST(CopperArea, NewAreasGetTheirTrianglesAndTheArchiveKeepsThem) {
  std::unique_ptr<CNewPcbLayerEntity_Polygon> p(SquareWithHole(0.0, 0.02, 0.005, 0.015));
  ASSERT_EQ(p->triangles.size(), 8u * 3);
  double covered = 0.0;
  for (std::size_t i = 0; i < p->triangles.size(); i += 3) {
    const double* a = &p->points[2 * p->triangles[i]];
    const double* b = &p->points[2 * p->triangles[i + 1]];
    const double* c = &p->points[2 * p->triangles[i + 2]];
    covered += std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2;
  }
  EXPECT_NEAR(covered, 3e-4, 1e-15);
  const auto bytes = Bytes(p.get());
  auto back = board_testing::ReadOwned<CNewPcbLayerEntity_Polygon>(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->triangles, p->triangles);
  EXPECT_EQ(Bytes(back.get()), bytes);

  TDXFPolygon bow;
  bow.x = {0, 0.01, 0.01, 0};
  bow.y = {0, 0.01, 0, 0.01};
  bow.contours = {4};
  bow.area = 5e-5;
  const CNewPcbLayerEntity_Polygon crossed(bow, 1.0, DrawingPlacement{});
  EXPECT_TRUE(crossed.triangles.empty());
  EXPECT_EQ(crossed.GetArea(), 5e-5);
}

TEST(DrawnLayer, CoverageAndItsInverseOverRectangles) {
  CNewPcbLayer layer("Drawn", 0, 3.5e-5, 0.0);
  layer.drawn = 1;
  // Copper over 40 % of the rectangle (0, 0)-(0.01, 0.01): a hole-free area 0.004 wide.
  TDXFPolygon strip;
  strip.x = {0, 0.004, 0.004, 0};
  strip.y = {0, 0, 0.01, 0.01};
  strip.contours = {4};
  strip.area = 4e-5;
  layer.AddEntity(new CNewPcbLayerEntity_Polygon(strip, 1.0, DrawingPlacement{}));
  EXPECT_NEAR(layer.GetCoverage({0, 0, 0.01, 0.01}), 40.0, 1e-9);
  layer.inverted = 1;
  EXPECT_NEAR(layer.GetCoverage({0, 0, 0.01, 0.01}), 60.0, 1e-9);
  EXPECT_NEAR(layer.GetCoverage({0, 0, 0.004, 0.01}), 0.0, 1e-9);
  layer.coverage = 33.0;
  EXPECT_EQ(layer.GetCoverage({0, 0, 0, 0.01}), 33.0);  // no area: the entered value
  layer.drawn = 0;
  EXPECT_EQ(layer.GetCoverage({0, 0, 0.01, 0.01}), 33.0);
}

TEST(DrawnLayer, CoverageIsTheSameForAnyThreadCount) {
  CNewPcbLayer layer("Many", 0, 3.5e-5, 0.0);
  layer.drawn = 1;
  for (int i = 0; i < 3000; ++i) {
    const float x = 0.0001f * static_cast<float>(i % 97), y = 0.0001f * static_cast<float>(i % 89);
    layer.AddEntity(Track(x, y, x + 0.0037f, y + 0.0011f * static_cast<float>(i % 3), 1e-8f * static_cast<float>(1 + i % 7)));
  }
  const BoardRect r{0.001, 0.001, 0.0063, 0.0071};
  const int before = omp_get_max_threads();
  omp_set_num_threads(1);
  const double one = layer.GetCoverage(r);
  omp_set_num_threads(4);
  const double four = layer.GetCoverage(r);
  omp_set_num_threads(before);
  EXPECT_GT(one, 0.0);
  EXPECT_EQ(one, four);
}

TEST(DrawnLayer, JouleHeatOfOneTrackByHand) {
  CNewPcbLayer layer("Drawn", 0, 3.5e-5, 0.0);
  layer.drawn = 1;
  layer.AddEntity(Track(0, 0, 0.01f, 0, 1e-5f));
  layer.UpdateJouleHeat();
  EXPECT_EQ(layer.jouleHeat, 0.0);
  layer.current = 2.0;
  layer.UpdateJouleHeat();
  const double length = static_cast<double>(0.01f), width = static_cast<double>(1e-5f) / length;  // the stored floats
  EXPECT_NEAR(layer.jouleHeat, 4.0 * 1.68e-8 * length / (width * 3.5e-5), 1e-12);
  EXPECT_NEAR(layer.jouleHeat, 0.0192, 1e-6);
}

struct TrackPlacement {
  std::int32_t orientation;
  std::array<double, 4> ends;  // x1, y1, x2, y2 on the board
};

class ImportedTrack : public ::testing::TestWithParam<TrackPlacement> {};

TEST_P(ImportedTrack, LandsInMetresByItsOrientation) {
  // A track from (1, 2) to (5, 2) mm, 1 mm wide, 4 mm2, from a drawing spanning (0, 0)-(10, 20) mm.
  const TDXFLine record{1, 2, 5, 2, 1, 4, 1};
  const DrawingPlacement at{0.0, 0.0, 0.01, 0.02, GetParam().orientation};
  const CNewPcbLayerEntity_Line t(record, 1e-3, at);
  const auto& e = GetParam().ends;
  EXPECT_NEAR(t.x1, e[0], 1e-9);
  EXPECT_NEAR(t.y1, e[1], 1e-9);
  EXPECT_NEAR(t.x2, e[2], 1e-9);
  EXPECT_NEAR(t.y2, e[3], 1e-9);
  EXPECT_NEAR(t.area, 4e-6, 1e-12);
  EXPECT_EQ(t.cap, 1);
}

INSTANTIATE_TEST_SUITE_P(Orientations, ImportedTrack,
                         ::testing::Values(TrackPlacement{0, {0.001, 0.002, 0.005, 0.002}},
                                           TrackPlacement{1, {0.018, 0.001, 0.018, 0.005}},
                                           TrackPlacement{2, {0.009, 0.018, 0.005, 0.018}},
                                           TrackPlacement{3, {0.002, 0.009, 0.002, 0.005}}));

TEST(ImportedCopperArea, InchesConvertPointsAndAreaAndDropContoursPastThePoints) {
  TDXFPolygon p;
  p.x = {0, 1, 1, 0, 9};
  p.y = {0, 0, 1, 1, 9};
  p.contours = {4, 3};  // the second contour has one point: left out
  p.area = 1.0;
  const CNewPcbLayerEntity_Polygon poly(p, 0.0254, DrawingPlacement{});
  ASSERT_EQ(poly.contours.size(), 1u);
  EXPECT_EQ(poly.points.size(), 8u);
  EXPECT_NEAR(poly.area, 0.0254 * 0.0254, 1e-15);
  EXPECT_NEAR(poly.bounds.xmax, 0.0254, 1e-15);
  EXPECT_NEAR(poly.GetAreaInRect({-1, -1, 1, 1}), 0.0254 * 0.0254, 1e-9);
}

TEST(LayerArchive, DrawnLayerRoundTripsByteForByte) {
  CNewPcbLayer layer("Top", 1, 3.5e-5, 25.0);
  layer.drawn = 1;
  layer.current = 1.5;
  layer.AddEntity(Track(0, 0, 0.01f, 0, 1e-5f));
  auto* area = SquareWithHole(0.0, 0.02, 0.005, 0.015);
  area->triangles = {0, 1, 4, 1, 2, 5};
  layer.AddEntity(area);
  board_testing::ExpectStableBytes(&layer);
  auto back = board_testing::ReadOwned<CNewPcbLayer>(Bytes(&layer));
  ASSERT_EQ(back->entities.size(), 2u);
  EXPECT_TRUE(back->IsSameAs(layer));
  EXPECT_STREQ(back->MetalName(), "Copper (Aluminized)");
  EXPECT_NEAR(back->entities[1]->GetAreaInRect({-1, -1, 1, 1}), 3e-4, 1e-12);
}

std::string PackedTrack(float x1, float x2, float y1, float y2, float area) {
  std::string out = "01 ";
  for (float v : {x1, x2, y1, y2, area}) out += doc_testing::HexBytes(&v, 4);
  return out;
}

TEST(LayerArchive, SchemaTwoReadsPackedTracksWithCapZeroAndDefaults) {
  const std::string tracks = PackedTrack(0, 0.01f, 0, 0, 1e-5f) + PackedTrack(0, 0, 0, 0.02f, 2e-5f) + "02 00 00";
  const std::string bytes = ClassTag("CNewPcbLayer", 2) + Str("Old") + F64(3.5e-5) + F64(398.085) + F64(20.0) + I32(1) +
                            I32(1) + I32(0) + I32(3) + I32(45) + tracks;
  auto layer = board_testing::ReadOwned<CNewPcbLayer>(Hex(bytes));
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->entities.size(), 2u);  // the record of another kind ends the list
  auto* t = dynamic_cast<CNewPcbLayerEntity_Line*>(layer->entities[1].get());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->y2, 0.02f);
  EXPECT_EQ(t->cap, 0);
  EXPECT_EQ(layer->metalDensity, 9000.784);
  EXPECT_EQ(layer->position, 0.0);
  EXPECT_EQ(layer->current, 0.0);
  EXPECT_NEAR(layer->metalArea, 3e-5, 1e-12);
  // More tracks than the block holds: the archive's error.
  const std::string short_block = ClassTag("CNewPcbLayer", 2) + Str("Old") + F64(3.5e-5) + F64(398.085) + F64(20.0) +
                                  I32(1) + I32(1) + I32(0) + I32(2) + I32(30) + PackedTrack(0, 1, 0, 0, 1) + "01 00 00 00 00 00 00 00 00";
  EXPECT_THROW(board_testing::ReadOwned<CNewPcbLayer>(Hex(short_block)), common::ArchiveError);
}

// A layer of each older schema, without entities: what each adds, and the defaults before it.
TEST(LayerArchive, EveryOlderSchemaTakesWhatItHasAndDefaultsTheRest) {
  for (std::uint16_t schema = 0; schema <= 6; ++schema) {
    std::string bytes = ClassTag("CNewPcbLayer", schema) + Str("L") + F64(3.5e-5) + F64(83.0) + F64(40.0);
    if (schema >= 1) bytes += I32(1);                                        // drawn
    if (schema >= 2) bytes += I32(0) + I32(1) + I32(0) + (schema <= 5 ? I32(0) : "");  // shown, inverted, entities
    if (schema >= 3) bytes += F64(8000.0) + F64(400.0);
    if (schema >= 4) bytes += F64(1e-4);
    if (schema >= 5) bytes += F64(3.0);
    auto layer = board_testing::ReadOwned<CNewPcbLayer>(Hex(bytes));
    ASSERT_NE(layer, nullptr) << schema;
    EXPECT_EQ(layer->coverage, 40.0);
    EXPECT_EQ(layer->drawn, schema >= 1 ? 1 : 0) << schema;
    EXPECT_EQ(layer->shown, schema >= 2 ? 0 : 1) << schema;
    EXPECT_EQ(layer->inverted, schema >= 2 ? 1 : 0) << schema;
    EXPECT_EQ(layer->metalDensity, schema >= 3 ? 8000.0 : 9000.784) << schema;
    EXPECT_EQ(layer->position, schema >= 4 ? 1e-4 : 0.0) << schema;
    EXPECT_EQ(layer->current, schema >= 5 ? 3.0 : 0.0) << schema;
    EXPECT_EQ(layer->metalArea, 0.0) << schema;
  }
}

std::string U64(std::uint64_t v) { return I32(static_cast<std::int32_t>(v)) + I32(static_cast<std::int32_t>(v >> 32)); }

// A copper area's bytes: points, contour sizes, triangle indices, area and bounds.
std::string PolygonBytes(std::int32_t points, const std::vector<std::int32_t>& sizes, const std::vector<std::int32_t>& indices,
                         std::uint64_t index_count) {
  std::string out = ClassTag("CNewPcbLayerEntity_Polygon", 0) + ClassTag("CNewPcbLayerEntity", 0) + I32(points);
  for (std::int32_t i = 0; i < points; ++i) out += F64(i % 2) + F64(i / 2);
  out += U64(sizes.size());
  for (std::int32_t s : sizes) out += I32(s);
  out += U64(index_count);
  for (std::int32_t i : indices) out += I32(i);
  return out + F64(1.0) + F64(0) + F64(0) + F64(1) + F64(1);
}

TEST(LayerArchive, CopperAreaCountsAndIndicesAreChecked) {
  EXPECT_NO_THROW(board_testing::ReadOwned<CNewPcbLayerEntity>(Hex(PolygonBytes(4, {4}, {0, 1, 2}, 3))));
  const std::string refused[] = {
      PolygonBytes(4, {3}, {0, 1, 2}, 3),         // sizes short of the points
      PolygonBytes(6, {4, 2}, {0, 1, 2}, 3),      // a contour of two points
      PolygonBytes(4, {4}, {0, 1, 4}, 3),         // an index past the points
      PolygonBytes(4, {4}, {0, 1}, 2),            // not whole triangles
      PolygonBytes(4, {4}, {0, 1, 2}, 1ull << 40),  // more indices than bytes
      PolygonBytes(-1, {4}, {}, 0),
  };
  for (const std::string& bytes : refused)
    EXPECT_THROW(board_testing::ReadOwned<CNewPcbLayerEntity>(Hex(bytes)), common::ArchiveError);
}

}  // namespace
}  // namespace modeller
