#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/imports/pcb-layout/pcb_layout.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/solid_block.hpp"

namespace modeller {
namespace {

const char* const kHeader = "KELVIA-PCB-LAYOUT(1)\nUNITS(\"Length\"=\"mm\", \"Power\"=\"W\", \"Thermal Conductivity\"=\"W/m*K\")\n";

TEST(PcbLayoutReader, Grammar) {
  struct Case {
    const char* what;
    std::string text;
    int result;
  };
  const std::string board = "BOARD(\"B\", SOLID, 100, 80, 1.6, 2, 0.3, 0.3, 0.3)\n";
  const std::string component = "COMPONENT(\"U1\", 0, 10, 0, 5, 2, 1.5, 20, 20, 20, 0)\n";
  const Case cases[] = {
      {"complete", kHeader + board + component, 0},
      {"keywords in lower and mixed case", "kelvia-pcb-layout(1) units(\"Length\"=\"MM\") board(\"B\", plate, 1,2,3,4,5,6,7) Component(\"c\",1,2,3,4,5,6,7,8,9,10)", 0},
      {"comments between and inside sections", std::string(kHeader) + "// a board\nBOARD(\"B\", // kind next\n SOLID, 1,2,3,4,5,6,7)", 0},
      {"negative exponent number", kHeader + std::string("BOARD(\"B\", SOLID, -1.5e-3,2,3,4,5,6,7)"), 0},
      {"ends after the units", kHeader, 2},
      {"component with nine numbers", kHeader + board + "COMPONENT(\"U1\", 0, 10, 0, 5, 2, 1.5, 20, 20, 20)", 2},
      {"string over a line end", kHeader + std::string("BOARD(\"B\nx\", SOLID, 1,2,3,4,5,6,7)"), 2},
      {"string to the end", kHeader + std::string("BOARD(\"B"), 2},
      {"unknown section", kHeader + board + "HOLE(1)", 2},
      {"units without a pair", "KELVIA-PCB-LAYOUT(1) UNITS() " + board, 2},
      {"no header", "UNITS(\"Length\"=\"mm\") " + board, 2},
      {"single slash", kHeader + std::string("/ ") + board, 2},
      {"board kind unknown", kHeader + std::string("BOARD(\"B\", FOAM, 1,2,3,4,5,6,7)"), 2},
      {"number out of range", kHeader + std::string("BOARD(\"B\", SOLID, 1e999,2,3,4,5,6,7)"), 2},
      {"empty", "", 2},
  };
  for (const Case& c : cases) {
    PcbLayoutFileData data;
    EXPECT_EQ(ReadPcbLayoutText(c.text, data), c.result) << c.what;
    if (c.result != 0) {
      EXPECT_TRUE(data.unitPairs.empty()) << c.what;
    }
  }
  PcbLayoutFileData data;
  ASSERT_EQ(ReadPcbLayoutText(std::string(kHeader) + "BOARD(\"first\", SOLID, 1,2,3,4,5,6,7) BOARD(\"B \\\"2\\\"\", PLATE, 9,8,7,6,5,4,3)", data), 0);
  EXPECT_EQ(data.boardRecord.name, "B \"2\"");
  EXPECT_EQ(data.boardRecord.kind, 1);
  EXPECT_EQ(data.boardRecord.values[0], 9);
  EXPECT_EQ(data.unitPairs.size(), 3u);
}

struct LayoutFixture {
  CAppContext app;
  common::ScriptedPrompt prompt;
  CKelviaDoc doc{app};
  LayoutFixture() {
    app.SetPrompt(&prompt);
    doc.InitNewDocument();
  }
  bool Import(const std::string& text) {
    const std::string path = app.TempFolder() + "board.pcbl";
    std::ofstream(path) << text;
    return BuildPcbLayoutGroup(doc, path);
  }
  CGroupObj* Group() {
    CContainerObj* o = doc.GetProjectObjects();
    return o->GetChildCount() == 0 ? nullptr : o->GetChildAt(o->GetChildCount() - 1)->AsGroupObj();
  }
};

TEST(PcbLayoutImport, BoardAndComponentsInSi) {
  LayoutFixture f;
  ASSERT_TRUE(f.Import(std::string(kHeader) +
                       "BOARD(\"B\", SOLID, 100, 80, 1.6, 2, 0.3, 0.3, 0.3)\n"
                       "COMPONENT(\"U1\", 0, 10, 0, 5, 2, 1.5, 20, 20, 20, 0)\n"
                       "COMPONENT(\"U2\", 20, 30, 0, 5, -2, 1, 20, 20, 20, 5)\n"));
  CGroupObj* g = f.Group();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetName(), "board.pcbl");
  ASSERT_EQ(g->GetChildCount(), 3);
  double size[3];
  g->GetChildAt(0)->GetSize(size);
  EXPECT_DOUBLE_EQ(size[2], 0.0016);
  CNodeObj* u1 = g->GetChildAt(1);
  u1->GetSize(size);
  EXPECT_DOUBLE_EQ(size[0], 0.01);
  EXPECT_DOUBLE_EQ(u1->GetTransform().Trans[2], 0.0016);
  // Below a solid board with an attachment plate: "Component" from z = -0.002 to 0, "Plate" at 0.
  CGroupObj* u2 = g->GetChildAt(2)->AsGroupObj();
  ASSERT_NE(u2, nullptr);
  EXPECT_EQ(u2->GetName(), "U2");
  ASSERT_EQ(u2->GetChildCount(), 2);
  EXPECT_EQ(u2->GetChildAt(0)->GetName(), "Component");
  EXPECT_DOUBLE_EQ(u2->GetChildAt(0)->GetTransform().Trans[2], -0.002);
  u2->GetChildAt(0)->GetSize(size);
  EXPECT_DOUBLE_EQ(size[2], 0.002);
  EXPECT_EQ(u2->GetChildAt(1)->GetName(), "Plate");
  EXPECT_EQ(u2->GetChildAt(1)->GetTransform().Trans[2], 0.0);
  auto* plate = dynamic_cast<CProps_PLT*>(u2->GetChildAt(1)->AsCompObj()->GetProps());
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->conductivity[1], 5.0);
  EXPECT_EQ(f.doc.GetCurrentObject(), g);
}

TEST(PcbLayoutImport, RefusedFiles) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"syntax", "KELVIA-PCB-LAYOUT(", "Invalid PCB layout file"},
      {"no power unit", "KELVIA-PCB-LAYOUT(1) UNITS(\"Length\"=\"mm\", \"Thermal Conductivity\"=\"W/m*K\") "
                        "BOARD(\"B\", PLATE, 1,2,3,4,5,6,7)", kMsgInvalidLayoutUnits},
      {"unknown length unit", "KELVIA-PCB-LAYOUT(1) UNITS(\"Length\"=\"furlong\", \"Power\"=\"W\", "
                              "\"Thermal Conductivity\"=\"W/m*K\") BOARD(\"B\", PLATE, 1,2,3,4,5,6,7)",
       kMsgInvalidLayoutUnits},
      {"x1 = x2", std::string(kHeader) + "BOARD(\"B\", PLATE, 1,2,3,4,5,6,7) COMPONENT(\"c\",1,2,3,4,5,6,7,8,9,0) "
                  "COMPONENT(\"d\",5,5,0,1,1,1,1,1,1,0)", "Invalid component position"},
  };
  for (const Case& c : cases) {
    LayoutFixture f;
    EXPECT_FALSE(f.Import(c.text)) << c.what;
    EXPECT_EQ(f.prompt.last(), c.message) << c.what;
    EXPECT_EQ(f.doc.GetProjectObjects()->GetChildCount(), 0) << c.what;
  }
}

// Each number of the board and of a component at the edge of its field's range imports, and
// just past it refuses the file naming the item, the field and the value (in SI); nothing is
// added. Lengths here are in mm: 10 m is 10000.
TEST(PcbLayoutImport, NumbersOutsideTheirRangeAreRefusedNamingTheItem) {
  const std::array<std::string, 7> board{"100", "80", "1.6", "2", "0.3", "0.3", "0.3"};
  const std::array<std::string, 10> part{"0", "10", "0", "5", "2", "1.5", "20", "20", "20", "0"};
  auto file = [&](std::size_t at, const std::string& value) {
    std::array<std::string, 7> b = board;
    std::array<std::string, 10> c = part;
    if (at < 7) b[at] = value;
    else c[at - 7] = value;
    std::string text = std::string(kHeader) + "BOARD(\"B\", SOLID";
    for (const std::string& v : b) text += ", " + v;
    text += ")\nCOMPONENT(\"U1\"";
    for (const std::string& v : c) text += ", " + v;
    return text + ")\n";
  };
  struct Case {
    std::size_t at;
    const char *inside, *outside, *message;
  };
  const Case cases[] = {
      {0, "10000", "10001", "board 'B', size x 10.001 m is outside 0 (excluded) to 10 m"},
      {1, "0.001", "-80", "board 'B', size y -0.08 m is outside 0 (excluded) to 10 m"},
      {2, "10000", "0", "board 'B', thickness 0 m is outside 0 (excluded) to 10 m"},
      {3, "0", "-2", "board 'B', power -2 W is outside 0 to 1000000 W"},
      {4, "1000000", "-0.3", "board 'B', conductivity x -0.3 W/(m K) is outside 0 (excluded) to 1000000 W/(m K)"},
      {6, "1e-9", "1e300", "board 'B', conductivity z 1e+300 W/(m K) is outside 0 (excluded) to 1000000 W/(m K)"},
      {7, "-10000", "-10001", "component 'U1', x1 -10.001 m is outside -10 to 10 m"},
      {10, "10000", "1e300", "component 'U1', y2 1e+297 m is outside -10 to 10 m"},
      {11, "-10000", "-10001", "component 'U1', height -10.001 m is outside -10 to 10 m"},
      {12, "1000000", "-1.5", "component 'U1', power -1.5 W is outside 0 to 1000000 W"},
      {14, "1e-9", "0", "component 'U1', conductivity y 0 W/(m K) is outside 0 (excluded) to 1000000 W/(m K)"},
      {16, "1000000", "-1", "component 'U1', attachment plate conductivity -1 W/(m K) is outside 0 to 1000000 W/(m K)"},
  };
  for (const Case& c : cases) {
    LayoutFixture inside;
    EXPECT_TRUE(inside.Import(file(c.at, c.inside))) << c.at << " " << inside.prompt.last();
    LayoutFixture outside;
    EXPECT_FALSE(outside.Import(file(c.at, c.outside))) << c.at;
    EXPECT_EQ(outside.prompt.last(), std::string(kMsgLayoutValueOutOfRange) + ": " + c.message) << c.at;
    EXPECT_EQ(outside.doc.GetProjectObjects()->GetChildCount(), 0) << c.at;
  }
}

}  // namespace
}  // namespace modeller
