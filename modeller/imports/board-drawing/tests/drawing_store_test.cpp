#include <gtest/gtest.h>

#include <cfloat>
#include <sstream>

#include "modeller/imports/board-drawing/drawing_store.hpp"
#include "modeller/imports/board-drawing/tests/test_paths.hpp"

namespace modeller {
namespace drawing_store_test {

// A text drawing from its groups: a LAYER table of `layers` (name, colour), then `entities`.
std::string Drawing(const std::vector<std::pair<std::string, int>>& layers, const std::string& entities) {
  std::string t = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
  for (const auto& [name, colour] : layers) t += "0\nLAYER\n2\n" + name + "\n62\n" + std::to_string(colour) + "\n";
  return t + "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

std::string Polyline(const std::string& layer, double width, std::initializer_list<std::pair<double, double>> points) {
  std::ostringstream t;
  t.precision(17);
  t << "0\nPOLYLINE\n8\n" << layer << "\n40\n" << width << "\n41\n" << width << "\n";
  for (const auto& [x, y] : points) t << "0\nVERTEX\n8\n" << layer << "\n10\n" << x << "\n20\n" << y << "\n";
  t << "0\nSEQEND\n";
  return t.str();
}

void Load(CDXFCreationClass& store, const std::string& text) {
  std::istringstream in(text);
  store.Clear();
  ASSERT_TRUE(ReadDxfDrawing(in, store));
}

const TDXFLine& Segment(const CDXFCreationClass& store, std::size_t i, const char* layer = "L") {
  const TDXFLayer* l = store.FindLayer(layer);
  EXPECT_NE(l, nullptr);
  EXPECT_LT(i, l->segments.size());
  return l->segments.at(i);
}

TEST(DrawingStore, LayersKeepTheirFirstColourAndWhiteOrNoneIsBlack) {
  CDXFCreationClass store;
  Load(store, Drawing({{"L", 1}, {"L", 3}, {"W", 7}, {"G", 255}, {"N", 256}, {"Off", -5}, {"Dim", 12}}, ""));
  ASSERT_EQ(store.GetLayerCount(), 6);
  struct Case {
    const char* name;
    std::uint32_t colour;
  };
  // 12 is red at level 0.65: 165 in the low byte; a layer switched off keeps its colour.
  for (const Case& c : {Case{"L", 0x0000FF}, Case{"W", 0}, Case{"G", 0}, Case{"N", 0}, Case{"Off", 0xFF0000},
                        Case{"Dim", 0x0000A5}})
    EXPECT_EQ(store.FindLayer(c.name)->colour, c.colour) << c.name;
  EXPECT_EQ(store.GetLayer(0)->name, "L");
  EXPECT_EQ(store.GetLayer(6), nullptr);
  EXPECT_EQ(store.GetLayer(-1), nullptr);
  EXPECT_EQ(store.FindLayer("l"), nullptr);  // names match exactly
}

TEST(DrawingStore, LayersTheTableDoesNotDeclareAreReadAsLayers) {
  CDXFCreationClass store;
  Load(store, "0\nSECTION\n2\nENTITIES\n" + Polyline("L", 1, {{0, 0}, {1, 0}}) +
                  "0\nSOLID\n8\nS\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n0\nENDSEC\n0\nEOF\n");
  ASSERT_EQ(store.GetLayerCount(), 2);
  EXPECT_EQ(store.GetLayer(0)->name, "L");
  EXPECT_EQ(store.GetLayer(0)->segments.size(), 1u);
  EXPECT_EQ(store.GetLayer(1)->name, "S");
  EXPECT_EQ(store.GetLayer(1)->colour, 0u);  // drawn black
  ASSERT_EQ(store.GetLayer(1)->segments.size(), 1u);
  EXPECT_DOUBLE_EQ(store.GetLayer(1)->segments[0].area, 1);
}

TEST(DrawingStore, PolylineEndsAreExtendedWhereSegmentsMeetOnly) {
  struct Case {
    std::vector<std::pair<double, double>> points;
    std::vector<std::int32_t> caps;
  };
  for (const Case& c : {Case{{{0, 0}, {1, 0}}, {3}}, Case{{{0, 0}, {1, 0}, {1, 1}}, {1, 2}},
                        Case{{{0, 0}, {1, 0}, {1, 1}, {2, 1}}, {1, 0, 2}}}) {
    std::string entities = "0\nPOLYLINE\n8\nL\n43\n0.5\n";
    for (const auto& [x, y] : c.points)
      entities += "0\nVERTEX\n8\nL\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n";
    CDXFCreationClass store;
    Load(store, Drawing({{"L", 1}}, entities + "0\nSEQEND\n"));
    const TDXFLayer* l = store.FindLayer("L");
    ASSERT_EQ(l->segments.size(), c.caps.size());
    for (std::size_t i = 0; i < c.caps.size(); ++i) {
      EXPECT_EQ(l->segments[i].cap, c.caps[i]) << c.points.size() << " points, segment " << i;
      EXPECT_DOUBLE_EQ(l->segments[i].width, 0.5);
      EXPECT_DOUBLE_EQ(l->segments[i].area, 0.5);
    }
  }
}

TEST(DrawingStore, AVertexOnAnotherLayerPutsItsSegmentThere) {
  CDXFCreationClass store;
  Load(store, Drawing({{"L", 1}}, "0\nPOLYLINE\n8\nL\n0\nVERTEX\n8\nL\n10\n0\n20\n0\n0\nVERTEX\n8\nX\n10\n5\n20\n5\n"
                                  "0\nVERTEX\n8\nL\n10\n3\n20\n4\n41\n0.4\n40\n0.2\n0\nSEQEND\n"));
  ASSERT_EQ(store.FindLayer("X")->segments.size(), 1u);  // the one the table leaves out is a layer
  ASSERT_EQ(store.FindLayer("L")->segments.size(), 1u);
  const TDXFLine& s = store.FindLayer("L")->segments[0];
  EXPECT_EQ(s.x1, 5);
  EXPECT_EQ(s.x2, 3);
  EXPECT_EQ(s.y2, 4);
  EXPECT_DOUBLE_EQ(s.width, 0.3);  // no polyline width: the end vertex's mean
  EXPECT_DOUBLE_EQ(s.cap, 2);      // the last of the chain, which ran over two layers
}

TEST(DrawingStore, SolidBecomesOneSegmentAlongItsLongerSides) {
  struct Case {
    std::string corners;  // groups 10-13, 20-23
    double x1, y1, x2, y2, width;
  };
  for (const Case& c : {Case{"10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n", 0, 0.5, 1, 0.5, 1},
                        Case{"10\n0\n20\n0\n11\n4\n21\n0\n12\n0\n22\n1\n13\n4\n23\n1\n", 0, 0.5, 4, 0.5, 1},
                        Case{"10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n4\n13\n1\n23\n4\n", 0.5, 0, 0.5, 4, 1}}) {
    CDXFCreationClass store;
    Load(store, Drawing({{"L", 1}}, "0\nSOLID\n8\nL\n" + c.corners));
    const TDXFLine& s = Segment(store, 0);
    EXPECT_DOUBLE_EQ(s.x1, c.x1);
    EXPECT_DOUBLE_EQ(s.y1, c.y1);
    EXPECT_DOUBLE_EQ(s.x2, c.x2);
    EXPECT_DOUBLE_EQ(s.y2, c.y2);
    EXPECT_DOUBLE_EQ(s.width, c.width);
    EXPECT_DOUBLE_EQ(s.area, std::hypot(c.x2 - c.x1, c.y2 - c.y1) * c.width);
    EXPECT_EQ(s.cap, 3);  // its outline is the solid's, not extended
  }
}

TEST(DrawingStore, BlockContentIsPlacedByEachInsertOnly) {
  // PAD: a unit square about its base point (1, 1); inserted at (20, 30), scaled by 2, turned 90.
  CDXFCreationClass store;
  ASSERT_TRUE(ReadDxfDrawing(std::string(SUITE_SOURCE_DIR) + "/modeller/imports/board-drawing/tests/fixtures/pads-r12.dxf",
                             store));
  EXPECT_TRUE(store.FindLayer("PADS") != nullptr);
  ASSERT_EQ(store.FindLayer("PADS")->segments.size(), 1u);
  const TDXFLine& pad = Segment(store, 0, "PADS");
  EXPECT_NEAR(pad.x1, 20, 1e-12);
  EXPECT_NEAR(pad.y1, 29, 1e-12);
  EXPECT_NEAR(pad.x2, 20, 1e-12);
  EXPECT_NEAR(pad.y2, 31, 1e-12);
  EXPECT_DOUBLE_EQ(pad.width, 2);
  EXPECT_NEAR(pad.area, 4, 1e-12);
  ASSERT_NE(store.FindBlock("PAD"), nullptr);
  EXPECT_EQ(store.FindBlock("PAD")->segments.size(), 1u);
  EXPECT_EQ(store.FindLayer("TOP")->segments.size(), 2u);  // the polyline; LINE carries no copper
}

TEST(DrawingStore, InsertScalesTheWidthAcrossTheSegment) {
  // A block trace along x, 0.2 wide: a scale of 3 in y widens it, one of 5 in x lengthens it.
  CDXFCreationClass store;
  std::istringstream in("0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nL\n0\nENDTAB\n0\nENDSEC\n"
                        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n" +
                        Polyline("0", 0.2, {{0, 0}, {1, 0}}) +
                        "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nL\n2\nB\n10\n1\n20\n1\n41\n5\n42\n3\n"
                        "0\nINSERT\n8\nL\n2\nNONE\n0\nENDSEC\n0\nEOF\n");
  ASSERT_TRUE(ReadDxfDrawing(in, store));
  ASSERT_EQ(store.FindLayer("L")->segments.size(), 1u);
  const TDXFLine& s = Segment(store, 0);
  EXPECT_DOUBLE_EQ(s.x2 - s.x1, 5);
  EXPECT_NEAR(s.width, 0.6, 1e-12);
  EXPECT_NEAR(s.area, 3, 1e-12);
  EXPECT_EQ(s.cap, 3);
}

TEST(DrawingStore, CopperOfCrossingTracesCountsOnce) {
  // Two 10 x 1 traces crossing at right angles: 19; far from the origin the same.
  for (double at : {0.0, 1e7}) {
    CDXFCreationClass store;
    Load(store, Drawing({{"L", 1}}, Polyline("L", 1, {{at, at + 5}, {at + 10, at + 5}}) +
                                        Polyline("L", 1, {{at + 5, at}, {at + 5, at + 10}})));
    double bounds = 0, copper = 0;
    ASSERT_TRUE(ComputeLayerAreas(store.FindLayer("L"), bounds, copper)) << at;
    EXPECT_NEAR(bounds, 100, 1e-6) << at;
    EXPECT_NEAR(copper, 19, 1e-6) << at;
  }
}

TEST(DrawingStore, LayerAreasRefuseFlatOrEmptyLayers) {
  CDXFCreationClass store;
  Load(store, Drawing({{"Flat", 1}, {"Empty", 1}, {"Thin", 1}},
                      Polyline("Flat", 1, {{0, 2}, {10, 2}}) + Polyline("Thin", 0, {{0, 0}, {2, 3}}) +
                          "0\nSOLID\n8\nThin\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n"));
  double bounds = -1, copper = -1;
  EXPECT_FALSE(ComputeLayerAreas(store.FindLayer("Flat"), bounds, copper));
  EXPECT_EQ(bounds, 0);
  EXPECT_EQ(copper, 0);
  EXPECT_FALSE(ComputeLayerAreas(store.FindLayer("Empty"), bounds, copper));
  EXPECT_FALSE(ComputeLayerAreas(nullptr, bounds, copper));
  // A trace of no width is listed and bounded but adds no copper.
  std::vector<DXFEntityRef> list;
  DrawingBounds b;
  ASSERT_TRUE(store.FindLayer("Thin")->CollectEntities(list, b));
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(b.xmax, 2);
  EXPECT_EQ(b.ymax, 3);
  ASSERT_TRUE(ComputeLayerAreas(store.FindLayer("Thin"), bounds, copper));
  EXPECT_DOUBLE_EQ(bounds, 6);
  EXPECT_NEAR(copper, 1, 1e-6);  // the unit square solid's, once
}

TEST(DrawingStore, GerberPolygonsBecomeLayer0InMillimetres) {
  auto square = [](ClipperLib::cInt at, ClipperLib::cInt side) {
    return ClipperLib::Path{{at, at}, {at + side, at}, {at + side, at + side}, {at, at + side}};
  };
  // 10 x 10 mm with a 5 x 5 mm hole (units of 1e-5 mm), the hole wound either way.
  std::vector<Gerber::Polygon> image = {{square(0, 1000000), square(200000, 500000)}};
  ClipperLib::ReversePath(image[0][1]);
  CDXFCreationClass store;
  store.AddGerberPolygons(image);
  EXPECT_TRUE(image.empty());
  const TDXFLayer* l = store.GetLayer(0);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->name, "Layer 0");
  EXPECT_EQ(l->colour, 0x505050u);
  ASSERT_EQ(l->polygons.size(), 1u);
  EXPECT_NEAR(l->polygons[0].area, 75, 1e-9);
  EXPECT_EQ(l->polygons[0].contours, (std::vector<std::int32_t>{4, 4}));
  EXPECT_DOUBLE_EQ(l->polygons[0].x[1], 10);
  double bounds = 0, copper = 0;
  ASSERT_TRUE(ComputeLayerAreas(l, bounds, copper));
  EXPECT_NEAR(bounds, 100, 1e-9);
  EXPECT_NEAR(copper, 75, 1e-9);

  std::vector<Gerber::Polygon> none;
  store.Clear();
  store.AddGerberPolygons(none);
  ASSERT_EQ(store.GetLayerCount(), 1);
  EXPECT_TRUE(store.GetLayer(0)->polygons.empty());
}

TEST(DrawingStore, SegmentCornersFollowTheEndStyle) {
  struct Case {
    std::int32_t cap;
    double startX, endX;  // where the outline begins and ends along x
  };
  for (const Case& c : {Case{0, -0.5, 4.5}, Case{1, 0, 4.5}, Case{2, -0.5, 4}, Case{3, 0, 4}}) {
    const TDXFLine s{0, 0, 4, 0, 1, 4, c.cap};
    double k[8];
    s.GetCorners(k);
    EXPECT_DOUBLE_EQ(k[0], c.startX);
    EXPECT_DOUBLE_EQ(k[1], 0.5);
    EXPECT_DOUBLE_EQ(k[2], c.startX);
    EXPECT_DOUBLE_EQ(k[3], -0.5);
    EXPECT_DOUBLE_EQ(k[4], c.endX);
    EXPECT_DOUBLE_EQ(k[5], -0.5);
    EXPECT_DOUBLE_EQ(k[6], c.endX);
    EXPECT_DOUBLE_EQ(k[7], 0.5);
  }
}

TEST(DrawingStore, InsertsOfInsertsStopAtTheSegmentLimit) {
  // Ten blocks each inserting the one before ten times: 10^10 segments asked, 10^6 kept.
  std::string blocks = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB0\n" + Polyline("0", 1, {{0, 0}, {1, 0}}) + "0\nENDBLK\n";
  for (int b = 1; b <= 10; ++b) {
    blocks += "0\nBLOCK\n2\nB" + std::to_string(b) + "\n";
    for (int i = 0; i < 10; ++i) blocks += "0\nINSERT\n2\nB" + std::to_string(b - 1) + "\n10\n" + std::to_string(i) + "\n";
    blocks += "0\nENDBLK\n";
  }
  std::istringstream in("0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nL\n0\nENDTAB\n0\nENDSEC\n" + blocks +
                        "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nL\n2\nB10\n0\nENDSEC\n0\nEOF\n");
  CDXFCreationClass store;
  ASSERT_TRUE(ReadDxfDrawing(in, store));
  EXPECT_EQ(store.FindBlock("B5")->segments.size(), 100000u);
  EXPECT_TRUE(store.FindLayer("L")->segments.empty());  // B10 alone would pass the limit
}

}  // namespace drawing_store_test
}  // namespace modeller
