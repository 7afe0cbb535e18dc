#include <gtest/gtest.h>

#include <sstream>

#include "modeller/imports/board-drawing/dxf_drawing_reader.hpp"
#include "modeller/imports/board-drawing/tests/test_paths.hpp"

namespace modeller {
namespace dxf_drawing_reader_test {

// Every call the reader makes, as one line of text.
struct RecordingSink : IDxfDrawingSink {
  std::vector<std::string> calls;
  void Add(std::ostringstream& s) { calls.push_back(s.str()); }
  void addLayer(const DxfLayerEntry& l) override {
    std::ostringstream s;
    s << "layer " << l.name << " " << l.colour;
    Add(s);
  }
  void addBlock(const DxfBlockEntry& b) override {
    std::ostringstream s;
    s << "block " << b.name << " " << b.x << " " << b.y;
    Add(s);
  }
  void endBlock() override { calls.push_back("endblock"); }
  void addPolyline(const DxfPolylineEntry& p) override {
    std::ostringstream s;
    s << "polyline " << p.startWidth << " " << p.endWidth;
    Add(s);
  }
  void addVertex(const DxfVertexEntry& v, const std::string& layer) override {
    std::ostringstream s;
    s << "vertex " << v.x << " " << v.y << " " << v.startWidth << " " << v.endWidth << " " << layer;
    Add(s);
  }
  void endEntity() override { calls.push_back("end"); }
  void addSolid(const DxfSolidEntry& q, const std::string& layer) override {
    std::ostringstream s;
    s << "solid";
    for (int i = 0; i < 4; ++i) s << " " << q.x[i] << "," << q.y[i];
    s << " " << layer;
    Add(s);
  }
  void addInsert(const DxfInsertEntry& in, const std::string& layer) override {
    std::ostringstream s;
    s << "insert " << in.block << " " << in.x << " " << in.y << " " << in.scaleX << " " << in.scaleY << " " << in.angle
      << " " << layer;
    Add(s);
  }
};

std::string Dxf(std::initializer_list<std::pair<int, const char*>> groups) {
  std::string text;
  for (const auto& [code, value] : groups) text += std::to_string(code) + "\n" + value + "\n";
  return text;
}

std::vector<std::string> Read(const std::string& text) {
  std::istringstream in(text);
  RecordingSink sink;
  EXPECT_TRUE(ReadDxfDrawing(in, sink));
  return sink.calls;
}

std::vector<std::string> ReadFile(const std::string& name) {
  RecordingSink sink;
  EXPECT_TRUE(ReadDxfDrawing(std::string(SUITE_SOURCE_DIR) + "/modeller/imports/board-drawing/tests/fixtures/" + name, sink));
  return sink.calls;
}

TEST(DxfDrawingReader, PassesOverHandlesOwnersAndSubclassMarkers) {
  const std::vector<std::string> expected = {"layer TOP 1",
                                             "layer PADS 5",
                                             "block PAD 1 1",
                                             "solid 0.5,0.5 1.5,0.5 0.5,1.5 1.5,1.5 0",
                                             "endblock",
                                             "polyline 0.2 0.2",
                                             "vertex 0 0 0 0 TOP",
                                             "vertex 10 0 0 0 TOP",
                                             "vertex 10 5 0 0 TOP",
                                             "end",
                                             "insert PAD 20 30 2 2 90 PADS"};
  EXPECT_EQ(ReadFile("pads-r12.dxf"), expected);
  EXPECT_EQ(ReadFile("pads-handles.dxf"), expected);
}

TEST(DxfDrawingReader, LightweightPolylineGivesItsVerticesInOrderWithItsConstantWidth) {
  const auto calls = Read(Dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LWPOLYLINE"}, {8, "Top"}, {90, "3"}, {43, "0.5"},
                               {10, "0"}, {20, "1"}, {40, "0.7"}, {41, "0.9"}, {10, "2"}, {20, "3"}, {42, "1"},
                               {10, "4"}, {20, "5"}, {0, "ENDSEC"}, {0, "EOF"}}));
  // The vertices' own widths and bulges are not used.
  EXPECT_EQ(calls, (std::vector<std::string>{"polyline 0.5 0.5", "vertex 0 1 0 0 Top", "vertex 2 3 0 0 Top",
                                             "vertex 4 5 0 0 Top", "end"}));
}

TEST(DxfDrawingReader, ReadsOnlyTheLayerTableAndTheDrawingSections) {
  const auto calls = Read(Dxf({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "STYLE"}, {0, "LAYER"}, {2, "NOT"},
                               {0, "ENDTAB"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "A"}, {0, "LAYER"},
                               {2, "B"}, {62, "-3"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"},
                               {0, "SOLID"}, {8, "A"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "POLYLINE"},
                               {0, "VERTEX"}, {10, "1"}, {40, "0.2"}, {41, "0.4"}, {0, "SOLID"}, {8, "A"},
                               {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}, {12, "5"}, {22, "6"}, {0, "ENDSEC"}}));
  // A polyline ends when any other entity begins; a solid of three corners repeats its third;
  // an entity without a layer is on "0".
  EXPECT_EQ(calls, (std::vector<std::string>{"layer A 256", "layer B -3", "polyline 0 0", "vertex 1 0 0.2 0.4 0",
                                             "end", "solid 1,2 3,4 5,6 5,6 A"}));
}

TEST(DxfDrawingReader, KeepsWhatCameBeforeAMalformedPairAndPassesOverBadNumbers) {
  const auto calls = Read(Dxf({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "A"},
                               {62, "red"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "INSERT"},
                               {2, "P"}, {10, "1e999"}, {20, "2"}}) +
                          "not a code\n");
  EXPECT_EQ(calls, (std::vector<std::string>{"layer A 256", "insert P 0 2 1 1 0 0"}));
}

TEST(DxfDrawingReader, RefusesBinaryDrawingsAndMissingFiles) {
  std::istringstream binary(std::string("AutoCAD Binary DXF\r\n\x1a\0", 22));
  RecordingSink sink;
  EXPECT_FALSE(ReadDxfDrawing(binary, sink));
  EXPECT_FALSE(ReadDxfDrawing("/nonexistent/drawing.dxf", sink));
  EXPECT_TRUE(sink.calls.empty());
}

}  // namespace dxf_drawing_reader_test
}  // namespace modeller
