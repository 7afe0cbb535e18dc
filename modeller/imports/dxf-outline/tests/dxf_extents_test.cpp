#include <gtest/gtest.h>

#include <sstream>

#include "modeller/imports/dxf-outline/dxf_extents.hpp"

namespace modeller {
namespace dxf_extents_test {

// A drawing written pair by pair; `handles` adds what newer files carry after each type: a
// handle, an owner and subclass markers.
struct Drawing {
  bool handles = false;
  std::string text;
  int handle = 0x20;
  Drawing& G(int code, const std::string& value) {
    text += std::to_string(code) + "\n" + value + "\n";
    return *this;
  }
  Drawing& Type(const std::string& type, const char* subclass) {
    G(0, type);
    if (handles) {
      std::ostringstream h;
      h << std::hex << ++handle;
      G(5, h.str()).G(330, "1F").G(100, subclass);
    }
    return *this;
  }
  Drawing& Layers(std::initializer_list<std::pair<const char*, int>> layers, int declared) {
    G(0, "SECTION").G(2, "TABLES").G(0, "TABLE").G(2, "LAYER");
    if (handles) G(5, "2").G(330, "0").G(100, "AcDbSymbolTable");
    G(70, std::to_string(declared));
    for (const auto& [name, colour] : layers) {
      Type("LAYER", "AcDbSymbolTableRecord").G(2, name).G(70, "0");
      if (colour != -1) G(62, std::to_string(colour));
      G(6, "CONTINUOUS");
    }
    return G(0, "ENDTAB").G(0, "ENDSEC").G(0, "SECTION").G(2, "ENTITIES");
  }
  Drawing& Line(const char* layer, double x1, double y1, double z1, double x2, double y2, double z2) {
    Type("LINE", "AcDbEntity").G(8, layer);
    return G(10, Num(x1)).G(20, Num(y1)).G(30, Num(z1)).G(11, Num(x2)).G(21, Num(y2)).G(31, Num(z2));
  }
  std::string End() { return text + "0\nENDSEC\n0\nEOF\n"; }
  static std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
};

struct Read {
  bool ok = false;
  std::vector<DxfOutline> outlines;
  common::ScriptedPrompt prompt;
  Read(const std::string& text, std::int32_t method) {
    std::istringstream in(text);
    ok = ReadDxfExtents(in, method, prompt, outlines);
  }
};

void ExpectBox(const DxfOutline& o, std::array<double, 3> min, std::array<double, 3> max) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(o.min[i], min[i], 1e-12) << o.name << " axis " << i;
    EXPECT_NEAR(o.max[i], max[i], 1e-12) << o.name << " axis " << i;
  }
}

TEST(DxfExtents, LayersGatherTheirEntitiesAlikeWithOrWithoutHandles) {
  for (bool handles : {false, true}) {
    Drawing d;
    d.handles = handles;
    d.Layers({{"A", 1}, {"B", 2}}, 2).Line("A", 1, 1, 0, 5, 1, 0).Line("A", 2, 3, 0, 2, 8, 0).Line("B", 0, 0, 0, 0, 0, 0);
    Read r(d.End(), kDxfByLayer);
    ASSERT_TRUE(r.ok) << handles;
    ASSERT_EQ(r.outlines.size(), 2u);
    EXPECT_EQ(r.outlines[0].name, "A");
    ExpectBox(r.outlines[0], {1, 1, 0}, {5, 8, 0});
    EXPECT_TRUE(DxfExtentsOutOfRange(r.outlines[1]));  // its one line lies at the origin
    EXPECT_TRUE(r.prompt.shown().empty());
  }
}

TEST(DxfExtents, LayersBeyondTheDeclaredCountOrOutsideTheTableAreRead) {
  Drawing d;
  d.Layers({{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}}, 1).Line("D", 1, 1, 0, 2, 3, 0).Line("E", 4, 4, 0, 5, 6, 0);
  Read r(d.End(), kDxfByLayer);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.prompt.shown().empty());
  ASSERT_EQ(r.outlines.size(), 5u);  // the four entries, then the layer only an entity names
  EXPECT_EQ(r.outlines[3].name, "D");
  ExpectBox(r.outlines[3], {1, 1, 0}, {2, 3, 0});
  EXPECT_EQ(r.outlines[4].name, "E");
  ExpectBox(r.outlines[4], {4, 4, 0}, {5, 6, 0});
  // A drawing without a table at all.
  Drawing bare;
  bare.G(0, "SECTION").G(2, "ENTITIES").Line("0", 1, 2, 0, 3, 4, 0);
  Read alone(bare.End(), kDxfByLayer);
  ASSERT_TRUE(alone.ok);
  ASSERT_EQ(alone.outlines.size(), 1u);
  EXPECT_EQ(alone.outlines[0].name, "0");
  ExpectBox(alone.outlines[0], {1, 2, 0}, {3, 4, 0});
  // A count far above the entries allocates nothing for it.
  Drawing many;
  many.Layers({{"A", 1}}, 2000000000);
  EXPECT_TRUE(Read(many.End(), kDxfByLayer).ok);
}

TEST(DxfExtents, LightPolylinesHaveExtentsAndTextDimensionsAndSplinesNone) {
  Drawing d;
  d.Layers({{"P", 1}, {"T", 2}}, 2);
  d.Type("LWPOLYLINE", "AcDbPolyline").G(8, "P").G(90, "3").G(38, "2").G(39, "1");
  d.G(10, "10").G(20, "0").G(10, "40").G(20, "0").G(10, "40").G(20, "25");
  d.Line("T", 1, 1, 0, 2, 2, 0);
  d.Type("TEXT", "AcDbText").G(8, "T").G(10, "100").G(20, "100").G(30, "0").G(1, "LABEL");
  d.Type("MTEXT", "AcDbMText").G(8, "T").G(10, "-50").G(20, "7").G(30, "0");
  d.Type("DIMENSION", "AcDbDimension")
      .G(8, "T")
      .G(10, "300")
      .G(20, "300")
      .G(30, "0")
      .G(13, "0.5")
      .G(23, "0.5")
      .G(33, "0");
  d.Type("SPLINE", "AcDbSpline").G(8, "T").G(10, "-80").G(20, "-80").G(30, "0");
  d.Type("INSERT", "AcDbBlockReference").G(8, "T").G(2, "B").G(10, "500").G(20, "500").G(30, "0");
  Read r(d.End(), kDxfByLayer);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.outlines.size(), 2u);
  ExpectBox(r.outlines[0], {10, 0, 2}, {40, 25, 3});  // at its elevation, as thick as given
  ExpectBox(r.outlines[1], {1, 1, 0}, {2, 2, 0});     // the line alone
  Read each(d.End(), kDxfByEntity);
  ASSERT_TRUE(each.ok);
  ASSERT_EQ(each.outlines.size(), 2u);
  EXPECT_EQ(each.outlines[0].name, "LWPOLYLINE");
}

TEST(DxfExtents, TheHeaderGivesTheDrawingUnit) {
  struct Case {
    std::string header;  // pairs of the HEADER section
    double metres;
    std::string source;
  };
  for (const Case& c :
       {Case{"9\n$INSUNITS\n70\n4\n", 0.001, "$INSUNITS 4"},
        Case{"9\n$INSUNITS\n70\n1\n9\n$MEASUREMENT\n70\n1\n", 0.0254, "$INSUNITS 1"},
        Case{"9\n$INSUNITS\n70\n6\n", 1, "$INSUNITS 6"},
        Case{"9\n$INSUNITS\n70\n0\n9\n$MEASUREMENT\n70\n1\n", 0.001, "$MEASUREMENT 1"},
        Case{"9\n$MEASUREMENT\n70\n0\n", 0.0254, "$MEASUREMENT 0"}, Case{"9\n$INSUNITS\n70\n0\n", 0, ""},
        Case{"9\n$INSUNITS\n70\n99\n", 0, ""}, Case{"9\n$ACADVER\n1\nAC1015\n", 0, ""}}) {
    Drawing d;
    d.G(0, "SECTION").G(2, "HEADER").text += c.header;
    d.G(0, "ENDSEC").text += Drawing().Layers({{"A", 1}}, 1).text;
    d.Line("A", 1, 1, 0, 2, 2, 1);
    std::istringstream in(d.End());
    common::ScriptedPrompt prompt;
    std::vector<DxfOutline> outlines;
    DxfDrawingFacts facts;
    ASSERT_TRUE(ReadDxfExtents(in, kDxfByLayer, prompt, outlines, &facts)) << c.header;
    EXPECT_DOUBLE_EQ(facts.metresPerUnit, c.metres) << c.header;
    EXPECT_EQ(facts.unitSource, c.source) << c.header;
    EXPECT_EQ(facts.Describe(), "1 LINE");
  }
}

TEST(DxfExtents, AnEntryWithoutANameStopsTheRead) {
  const std::string text = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n70\n0\n62\n1\n0\nENDTAB\n"
                           "0\nENDSEC\n0\nEOF\n";
  Read r(text, kDxfByLayer);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.prompt.last(), "Group #2 expected, Line No 12");
}

TEST(DxfExtents, ColoursMergeTheirLayers) {
  Drawing d;
  d.Layers({{"A", 1}, {"B", 1}, {"C", 3}, {"N", -1}}, 4)
      .Line("A", 1, 1, 1, 2, 2, 1)
      .Line("B", 5, 5, 1, 6, 7, 1)
      .Line("C", 1, 1, 1, 1, 2, 3)
      .Line("N", 1, 1, 1, 3, 3, 3);
  Read r(d.End(), kDxfByColour);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.outlines.size(), 4u);
  EXPECT_EQ(r.outlines[0].name, "COLOR #1");
  ExpectBox(r.outlines[0], {1, 1, 1}, {6, 7, 1});
  EXPECT_TRUE(DxfExtentsOutOfRange(r.outlines[1]));
  EXPECT_EQ(r.outlines[2].name, "COLOR #3");
  EXPECT_EQ(r.outlines[3].name, "COLOR #-1");
}

TEST(DxfExtents, EntitiesFlatInTwoAxesAreLeftOutAndTextGrowsNothing) {
  Drawing d;
  d.Layers({{"A", 1}}, 1).Line("A", 1, 1, 1, 5, 1, 1).Line("A", 1, 1, 1, 2, 2, 1);
  d.Type("TEXT", "AcDbText").G(8, "A").G(10, "4").G(20, "6").G(30, "1");
  Read r(d.End(), kDxfByEntity);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.outlines.size(), 2u);  // the text starts no record
  EXPECT_EQ(r.outlines[0].name, "LINE");
  EXPECT_TRUE(DxfExtentsOutOfRange(r.outlines[0]));
  ExpectBox(r.outlines[1], {1, 1, 1}, {2, 2, 1});
}

TEST(DxfExtents, ArcsAndCirclesGiveTheirBoxesAndTheDrawingMovesOutOfTheNegative) {
  Drawing d;
  d.Layers({{"A", 1}, {"C", 1}, {"L", 1}}, 3);
  d.Type("ARC", "AcDbEntity").G(8, "A").G(10, "0").G(20, "0").G(30, "0").G(40, "2").G(50, "0").G(51, "90");
  d.Type("CIRCLE", "AcDbEntity").G(8, "C").G(10, "3").G(20, "4").G(30, "1").G(39, "2").G(40, "1");
  d.Line("L", -10, 0, 0, 10, 1, 1);
  Read r(d.End(), kDxfByLayer);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.outlines.size(), 3u);
  // Shifted by the line's -10 in x.
  ExpectBox(r.outlines[0], {10, 0, 0}, {12, 2, 0});
  ExpectBox(r.outlines[1], {12, 3, 1}, {14, 5, 3});
  ExpectBox(r.outlines[2], {0, 0, 0}, {20, 1, 1});
}

TEST(DxfExtents, MalformedFilesAreRefused) {
  for (const std::string& text : {std::string("0\nSECTION\n2\nENTITIES\n"),               // no EOF
                                  std::string("0\nSECTION\nx\nENTITIES\n0\nEOF\n"),       // bad code
                                  "0\nSECTION\n999\n" + std::string(5000, 'A') + "\n0\nEOF\n"}) {  // long word
    Read r(text, kDxfByLayer);
    EXPECT_FALSE(r.ok) << text.substr(0, 30);
  }
}

// An entity's value beyond the largest model refuses the drawing with its line named; the same
// value in the header's extents (an empty drawing's are 1e20) and values at the limit are read.
TEST(DxfExtents, AValueBeyondTheLargestModelRefusesTheDrawingWithItsLine) {
  const auto with = [](double x2, double radius) {
    Drawing d;
    d.G(0, "SECTION").G(2, "HEADER").G(9, "$EXTMIN").G(10, "1e20").G(20, "1e20").G(30, "1e20");
    d.G(0, "ENDSEC").text += Drawing().Layers({{"A", 1}}, 1).text;
    d.Line("A", 1, 1, 0, x2, 1, 2);
    d.Type("CIRCLE", "AcDbEntity").G(8, "A").G(10, "2").G(20, "2").G(30, "0").G(40, Drawing::Num(radius));
    return d.End();
  };
  const struct {
    double x2, radius;
    const char* refusal;  // null: read
  } cases[] = {
      {10000, 1, nullptr},
      {-1e9, 1, "Coordinate -1e+09 is outside -10000 .. 10000, Line No 54"},
      {5, 2e4, "Coordinate 20000 is outside -10000 .. 10000, Line No 70"},
  };
  for (const auto& c : cases) {
    const std::string text = with(c.x2, c.radius);
    Read r(text, kDxfByLayer);
    EXPECT_EQ(r.ok, c.refusal == nullptr) << c.x2 << " " << c.radius;
    if (c.refusal == nullptr) continue;
    EXPECT_EQ(r.prompt.last(), c.refusal);
    // The named line holds the value.
    std::istringstream lines(text);
    std::string line;
    const std::string last = r.prompt.last();
    for (long n = std::stol(last.substr(last.rfind(' ') + 1)); n > 0; --n) std::getline(lines, line);
    EXPECT_EQ(std::stod(line), c.radius > 1 ? c.radius : c.x2);
  }
}

}  // namespace dxf_extents_test
}  // namespace modeller
