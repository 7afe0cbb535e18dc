#include "descriptions/object_descriptions.hpp"

#include <gtest/gtest.h>

#include "common/units/units_table.hpp"
#include "document/xy_plot_nodes.hpp"
#include "common/text/rich_text.hpp"
#include "document/tests/doc_fixture.hpp"
#include "document/update_hints.hpp"

namespace viewer::descriptions {
namespace {

using common::RichTextToPlain;

// Colour 0 of every text: red 17, green 34, blue 51.
constexpr std::uint32_t kTextColour = 0x332211;

const std::string kHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
    "{\\f2\\froman\\fprq2 Times New Roman;}{\\f3\\froman Times New Roman;}}\n"
    "{\\colortbl\\red17\\green34\\blue51;\\red128\\green0\\blue0;\\red128\\green0\\blue0;}\n"
    "\\deflang1033\\horzdoc{\\*\\fchars }{\\*\\lchars }";
const std::string kEnd = "\\par\\plain\\f2\\fs2\\cf0\\par}";

std::string Row(const char* axis, const char* min, const char* max, const char* size) {
  return std::string("\\par \\plain\\f2\\fs20\\cf0 ") + axis + "\\tab \\plain\\f2\\fs20\\cf1 " + min + "\\plain\\f2\\fs20 \\tab \\plain\\f2\\fs20\\cf1 " +
         max + "\\plain\\f2\\fs20 \\tab \\plain\\f2\\fs20\\cf1 " + size;
}

std::string PositionTable(const char* unit, const std::string& rows) {
  return "\\par\\pard\\li300\\tx1080\\tx2340\\tx3600\\plain\\f2\\fs20\\par\\plain\\f2\\fs20\\cf0 Object position and size "
         "(\\plain\\f2\\fs20\\cf2{\\v www.}" +
         std::string(unit) + "\\plain\\f2\\fs20\\cf0 )" + DescriptionRule() + "\\par \\plain\\f2\\fs20\\cf0 \\tab Min\\tab Max\\tab Size" +
         DescriptionRule() + rows;
}

int CategoryNamed(const common::CUnitsTable& units, const char* name) {
  for (int c = 0; c < units.CategoryCount(); ++c)
    if (units.Category(c).name == name) return c;
  return -1;
}

// The fixture's result (4 x 2 x 1 m, T = x + 2y, V = (1, 0, 0)) with lengths in mm and
// temperatures in C.
struct Described : ::testing::Test {
  void SetUp() override {
    testing::BuildResult(doc);
    units.SetDefaults();
    units.Category(CategoryNamed(units, "Length")).current = 0;       // mm
    units.Category(CategoryNamed(units, "Temperature")).current = 1;  // C
    doc.units = &units;
  }
  CObjManComp& Component(int index) { return static_cast<CObjManComp&>(*doc.component_root->children[static_cast<std::size_t>(index)]); }
  // A solid block over cells x 1..2, y 0..1, z 0..1 (nodes 2..4, 0..2, 0..4).
  CPlotComponent* AddBlock(CObjManComp& node) {
    auto c = std::make_unique<CPlotComponent>();
    c->Init(kSolidBlock, 1, node.name, {2, 4, 0, 2, 0, 4}, doc.main_grid.get());
    node.AddPlotComponent(c.get());
    doc.components.push_back(std::move(c));
    return doc.components.back().get();
  }
  CPlot3DDoc doc;
  common::CUnitsTable units;
};

TEST_F(Described, ComponentWithGeometry) {
  CObjManComp& a = Component(0);
  a.type_code = 1;
  AddBlock(a);
  const CObjectDescriber describer(doc, kTextColour);
  const std::string expected = kHeader + "\\pard\\li300\\plain\\f2\\fs20\\par\\plain\\f2\\fs20\\cf0 Name:\\tab \\plain\\f2\\fs20\\cf1 A" +
                               "\\par\\plain\\f2\\fs20\\cf0 Type:\\tab \\plain\\f2\\fs20\\cf1 Solid Block" +
                               PositionTable("mm", Row("X", "1000", "2000", "1000") + Row("Y", "0", "1000", "1000") +
                                                       Row("Z", "0", "1000", "1000")) +
                               kEnd;
  EXPECT_EQ(describer.Describe(&a), expected);
}

TEST_F(Described, NodeWithoutGeometryIsDisabledAndUnknownKind) {
  CObjManComp& b = Component(1);
  b.type_code = 44;  // a code without a name
  b.label = "U7";
  const std::string expected =
      kHeader + "\\pard\\li300\\plain\\f2\\fs20\\par\\plain\\f2\\fs20 \\cf0 Name:\\tab \\plain\\f2\\fs20\\cf1 B (Disabled)" +
      "\\pard\\li300\\plain\\f2\\fs20\\par\\plain\\f2\\fs20\\cf0 Nameplate:\\tab \\plain\\f2\\fs20\\cf1 U7" +
      "\\par\\plain\\f2\\fs20\\cf0 Type:\\tab \\plain\\f2\\fs20\\cf1 Unknown" +
      PositionTable("mm", Row("X", "N/A", "N/A", "N/A") + Row("Y", "N/A", "N/A", "N/A") + Row("Z", "N/A", "N/A", "N/A")) + kEnd;
  EXPECT_EQ(CObjectDescriber(doc, kTextColour).Describe(&b), expected);
}

TEST_F(Described, GroupShowsItsTotalPower) {
  auto group = std::make_unique<CObjManGroupComp>();
  group->name = "G";
  group->type_code = 18;
  for (const auto& [name, watts] : {std::pair{"g1", 1.5}, std::pair{"g2", 2.0}}) {
    auto c = std::make_unique<CObjManComp>();
    c->name = name;
    c->type_code = 1;
    c->value = watts;
    CObjManComp* leaf = static_cast<CObjManComp*>(group->Append(std::move(c)));
    AddBlock(*leaf);
  }
  CObjManNode* g = doc.component_root->Append(std::move(group));
  const std::string text = CObjectDescriber(doc, kTextColour).Describe(g);
  const std::string expected_start =
      kHeader + "\\pard\\li300\\plain\\f2\\fs20\\par\\plain\\f2\\fs20\\cf0 Name:\\tab \\plain\\f2\\fs20\\cf1 G" +
      "\\par\\plain\\f2\\fs20\\cf0 Type:\\tab \\plain\\f2\\fs20\\cf1 Complex object" +
      "\\par\\plain\\f2\\fs20\\cf0 Total Power (\\plain\\f2\\fs20\\cf2 {\\v www.}W\\plain\\f2\\fs20\\cf0 ) :\\tab \\plain\\f2\\fs20\\cf2 "
      "3.5\\plain\\f2\\fs20\\cf0 \n" +
      PositionTable("mm", Row("X", "1000", "2000", "1000") + Row("Y", "0", "1000", "1000") + Row("Z", "0", "1000", "1000"));
  ASSERT_EQ(text.substr(0, expected_start.size()), expected_start);
  // The values: the leaves' powers summed by the group rule.
  EXPECT_NE(RichTextToPlain(text).find("Power (W) :\t3.5"), std::string::npos) << RichTextToPlain(text);
  EXPECT_EQ(text.substr(text.size() - kEnd.size()), kEnd);
}

TEST_F(Described, ProbeInsideAndOutsideTheBlocks) {
  const auto probe_text = [&](const Point3& at, const char* x, const std::string& values) {
    CObjManProbe probe(at);
    probe.name = "P1";
    const std::string rows = Row("X", x, x, "0") + Row("Y", "500", "500", "0") + Row("Z", "500", "500", "0");
    return std::pair{CObjectDescriber(doc, kTextColour).FormatProbe(probe),
                     kHeader + "\\pard\\li300\\plain\\f2\\fs20\\par\\plain\\f2\\fs20\\cf0 Name:\\tab \\plain\\f2\\fs20\\cf1 P1" +
                         "\\par\\plain\\f2\\fs20\\cf0 Type:\\tab \\plain\\f2\\fs20\\cf1 Probe" + PositionTable("mm", rows) + values + kEnd};
  };
  // T = x + 2y = 2 K = -271.15 C; |V| = 1 m/sec.
  const std::string values =
      "\\par\\pard\\li300\\tx3500\\plain\\f2\\fs20\\cf0 \\par\\plain\\f2\\fs20\\cf0\\b\\ul Probe values \\plain\\f2\\fs20\\cf0\n"
      "\\par Temperature (\\plain\\f2\\fs20\\cf2 {\\v www.}C\\plain\\f2\\fs20\\cf0 ) :\\tab \\plain\\f2\\fs20\\cf2 -271.15\\plain\\f2\\fs20\\cf0 \n"
      "\\par Velocity (\\plain\\f2\\fs20\\cf2 {\\v www.}m/sec\\plain\\f2\\fs20\\cf0 ) :\\tab \\plain\\f2\\fs20\\cf2 1\\plain\\f2\\fs20\\cf0 \n";
  const auto inside = probe_text({1, 0.5, 0.5}, "1000", values);
  EXPECT_EQ(inside.first, inside.second);
  const auto outside = probe_text({10, 0.5, 0.5}, "10000", "");
  EXPECT_EQ(outside.first, outside.second);
}

TEST_F(Described, Section) {
  CPlotSection* s = doc.GetCurrentSection();
  ASSERT_NE(s, nullptr);
  doc.SetSectionScalarVariable(doc.scalars[0].get(), s);
  doc.SetSectionVectorVariable(doc.vectors[0].get(), s);
  doc.MoveSectionTo(2, 1.5, s);
  const std::string expected =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
      "{\\f2\\froman\\fprq2 Times New Roman;}{\\f3\\froman Times New Roman;}{\\f4\\froman Times New Roman;}}"
      "{\\colortbl\\red17\\green34\\blue51;\\red128\\green0\\blue0;\\red128\\green0\\blue0;}\\deflang1033\\horzdoc{\\*\\fchars }{\\*\\lchars }"
      "\\pard\\li300\\tx1890\\plain\\f2\\fs20\\par\\plain\\f2\\fs20\\cf0 Cross-section:\\tab \\plain\\f2\\fs20\\cf2 S1\\plain\\f2\\fs20"
      "\\par \\plain\\f2\\fs12\\cf0 ---------------------------------------------------------------------------------\\plain\\f2\\fs8"
      "\\par \\plain\\f2\\fs20\\cf0 Scalar variable:\\tab \\plain\\f2\\fs20\\cf2 Temperature"
      "\\par \\plain\\f2\\fs20\\cf0 Vector variable:\\tab \\plain\\f2\\fs20\\cf2 Velocity"
      "\\par \\plain\\f2\\fs12\\cf0 ---------------------------------------------------------------------------------\\plain\\f2\\fs8"
      "\\par \\plain\\f2\\fs20\\cf0 Normal direction:\\tab\\cf2 X"
      "\\par\\cf0 Position (\\plain\\f2\\fs20\\cf1 {\\v www.}mm\\plain\\f2\\fs20 ):\\tab \\plain\\f2\\fs20\\cf1 1500\\plain\\f4\\fs20"
      "\\par }";
  EXPECT_EQ(CObjectDescriber(doc, kTextColour).Describe(doc.current_section_node), expected);
}

TEST_F(Described, StreamlineOfEachInjectorType) {
  doc.streamline_settings.strVariable = "T";
  struct Case {
    int mode;
    const char* injector;
    const char* position;
    const char* z_line;
  };
  const char* z = "\\par \\plain\\f4\\fs20\\cf0 \\tab Z:\\tab ";
  const Case cases[] = {
      {0, "Source", "Starting position", z},
      {1, "Sink", "Ending position", "\\par \\plain\\f4\\fs20 \\cf0\\tab Z:\\tab "},
      {2, "Source+Sink", "Intermediate position", z},
  };
  for (const Case& c : cases) {
    CObjManStreamtrace node;
    node.name = "L1";
    node.Adopt(std::make_unique<CPlotStreamtrace>());
    node.streamtrace->SetStartPoint({0.25, 1, 0.125});
    node.streamtrace->mode = c.mode;
    const std::string sep = "\\par \\plain\\f4\\fs12\\cf0 ---------------------------------------------------------------------------------";
    const std::string expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
        "{\\f2\\froman Times New Roman;}{\\f3\\froman Times New Roman;}{\\f4\\froman\\fprq2 Times New Roman;}}"
        "{\\colortbl\\red17\\green34\\blue51;\\red128\\green0\\blue0;\\red128\\green0\\blue0;}\\deflang1033\\horzdoc{\\*\\fchars }{\\*\\lchars }"
        "\\pard\\li300\\plain\\f4\\fs20\\par\\plain\\f4\\fs20\\cf0 Streamline: \\plain\\f4\\fs20\\cf1 L1\\plain\\f4\\fs20" +
        sep + "\\par \\plain\\f4\\fs20\\cf0 Painted by variable: \\plain\\f4\\fs20\\cf1 Temperature" + sep +
        "\\par \\plain\\f4\\fs20\\cf0 Injector Type: \\plain\\f4\\fs20\\cf1 " + c.injector + sep + "\\par \\plain\\f4\\fs20\\cf0 " +
        c.position +
        " (\\plain\\f4\\fs20\\cf2 {\\v www.}mm\\plain\\f4\\fs20 )\\par \\pard\\li300\\tx900\\tx1260\\plain\\f4\\fs20\\cf0 \\tab X:\\tab "
        "\\plain\\f4\\fs20\\cf1 250\\par \\plain\\f4\\fs20\\cf0 \\tab Y:\\tab \\plain\\f4\\fs20\\cf1 1000" +
        c.z_line + "\\plain\\f4\\fs20\\cf1 125\\plain\\f3\\fs20\\par }";
    EXPECT_EQ(CObjectDescriber(doc, kTextColour).Describe(&node), expected) << c.mode;
  }
  // A colouring variable the result lacks.
  doc.streamline_settings.strVariable = "Q";
  CObjManStreamtrace node;
  node.Adopt(std::make_unique<CPlotStreamtrace>());
  EXPECT_NE(CObjectDescriber(doc, kTextColour).Describe(&node).find("Painted by variable: \\plain\\f4\\fs20\\cf1 Unknown"), std::string::npos);
}

// A results table over component B (3 W) and the group G holding C (no power): Max
// Temperature and Power.
struct TableDescribed : Described {
  void SetUp() override {
    Described::SetUp();
    Component(1).value = 3;
    auto group = std::make_unique<CObjManGroupComp>();
    group->name = "G";
    auto c = std::make_unique<CObjManComp>();
    c->name = "Cee";
    group->Append(std::move(c));
    doc.component_root->Append(std::move(group));
    table.name = "Table-1";
    table.SetColumns({"/B", "/G", "/Gone"});
    table.SetRows({2, 24, 9999});
  }
  std::string Title() const {
    return kHeader + "\\pard\\li300\\plain\\f2\\fs20\\par\\plain\\f2\\fs20\\cf0 Name:\\tab \\plain\\f2\\fs20\\cf1 Table-1";
  }
  CObjManTable table;
};

const std::string kMaxT = "Max T (\\plain\\f2\\fs20\\cf2 {\\v www.}C\\plain\\f2\\fs20\\cf0 )";
const std::string kPower = "Power (\\plain\\f2\\fs20\\cf2 {\\v www.}W\\plain\\f2\\fs20\\cf0 )";
const std::string kTime = "Time (\\plain\\f2\\fs20\\cf2 {\\v www.}sec\\plain\\f2\\fs20\\cf0 )";
std::string Text(const std::string& s) { return "\\intbl\\plain\\f2\\fs20\\cf0\\tab " + s + "\\cell"; }
std::string Value(const char* v) { return std::string("\\intbl\\plain\\f2\\fs20\\cf1\\tab ") + v + "\\cell"; }
const std::string kNA = "\\intbl\\tab N/A \\cell";

TEST_F(TableDescribed, SteadyResult) {
  // Widths: names max(3, 5) x 120; both titles of 56 characters with their formatting, less 47.
  const std::string expected = Title() + "\\par\\par \\trowd\\cellx600\\cellx1680\\cellx2760" + Text("Object Name") + Text(kMaxT) +
                               Text(kPower) + "\\row" + Text("B") + kNA + Value("3") + "\\row" + Text("Cee") + kNA + kNA + "\\row" + kEnd;
  ASSERT_EQ(kMaxT.size(), 56u);
  ASSERT_EQ(kPower.size(), 56u);
  EXPECT_EQ(CObjectDescriber(doc, kTextColour).Describe(&table), expected);
}

TEST_F(TableDescribed, TransientResultBothWays) {
  doc.frames = {{0, 0.0f}, {0, 60.0f}};
  units.Category(CategoryNamed(units, "Time")).current = 2;  // min
  const std::string time = "Time (\\plain\\f2\\fs20\\cf2 {\\v www.}min\\plain\\f2\\fs20\\cf0 )";
  const std::string start = "\\par\\par \\trowd";
  const auto time_cell = [](const char* t) { return std::string("\\intbl\\plain\\f2\\fs20\\cf0\\tab ") + t + "\\cell"; };
  const std::string by_object =
      Title() + start + "\\pard\\li300\\plain\\f2\\fs20\\par\\plain\\f2\\fs20\\cf0 Object : \\tab \\plain\\f2\\fs20\\cf1 B" + start +
      "\\cellx960\\cellx2040\\cellx3120" + Text(time) + Text(kMaxT) + Text(kPower) + "\\row" + time_cell("0") + kNA + Value("3") + "\\row" +
      time_cell("1") + kNA + Value("3") + "\\row" + start +
      "\\pard\\li300\\plain\\f2\\fs20\\par\\plain\\f2\\fs20\\cf0 Object : \\tab \\plain\\f2\\fs20\\cf1 Cee" + start +
      "\\cellx960\\cellx2040\\cellx3120" + Text(time) + Text(kMaxT) + Text(kPower) + "\\row" + time_cell("0") + kNA + kNA + "\\row" +
      time_cell("1") + kNA + kNA + "\\row" + kEnd;
  EXPECT_EQ(CObjectDescriber(doc, kTextColour).Describe(&table), by_object);

  table.grouping = 1;
  std::string by_parameter = Title();
  for (const auto& [title, b] : {std::pair{kMaxT, kNA}, std::pair{kPower, Value("3")}}) {
    by_parameter += start + "\\pard\\li300\\plain\\f2\\fs20\\par\\plain\\f2\\fs20\\cf0 Parameter : \\tab \\plain\\f2\\fs20\\cf1 " + title + start +
                    "\\cellx960\\cellx1560\\cellx2160" + Text(time) + Text("B") + Text("Cee") + "\\row";
    for (const char* t : {"0", "1"}) by_parameter += time_cell(t) + b + kNA + "\\row";
  }
  EXPECT_EQ(CObjectDescriber(doc, kTextColour).Describe(&table), by_parameter + kEnd);
}

TEST_F(TableDescribed, PathsThatFindNothing) {
  table.SetColumns({"/Gone"});
  // Steady: the header row only; over time steps by object: no table at all.
  EXPECT_EQ(CObjectDescriber(doc, kTextColour).Describe(&table),
            Title() + "\\par\\par \\trowd\\cellx600\\cellx1680\\cellx2760" + Text("Object Name") + Text(kMaxT) + Text(kPower) + "\\row" + kEnd);
  doc.frames = {{0, 0.0f}, {0, 1.0f}};
  EXPECT_EQ(CObjectDescriber(doc, kTextColour).Describe(&table), Title() + kEnd);
  // Without objects or variables there is no text.
  table.SetColumns({});
  EXPECT_EQ(CObjectDescriber(doc, kTextColour).Describe(&table), "");
}

TEST_F(Described, NamesCannotBreakTheText) {
  CObjManComp& a = Component(0);
  a.name = "a{b\\c}\xC3\xA9";
  const std::string text = CObjectDescriber(doc, kTextColour).Describe(&a);
  EXPECT_NE(text.find("\\cf1 a\\{b\\\\c\\}\\'e9 (Disabled)"), std::string::npos);
  EXPECT_EQ(RichTextToPlain(text).find("Name:\ta{b\\c}\xC3\xA9 (Disabled)"), 1u);
}

TEST_F(Described, AnXyPlotAndItsPoint) {
  CXyPlotSingleGraph* plot = doc.AddXyPlot("Plot-1", nullptr, true);
  ASSERT_NE(plot, nullptr);
  ASSERT_TRUE(plot->plot->SetVariable(doc.FindVariable("T")) || plot->plot->variable() == doc.FindVariable("T"));
  ASSERT_EQ(plot->children.size(), 2u);
  auto& point = static_cast<CXyPlotPoint&>(*plot->children[1]);
  point.name = "P{2}";
  point.at = {1.5, 0.25, 0.125};
  const std::string header =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
      "{\\f2\\froman Times New Roman;}{\\f3\\froman Times New Roman;}{\\f4\\froman\\fprq2 Times New Roman;}}"
      "{\\colortbl\\red17\\green34\\blue51;\\red128\\green0\\blue0;\\red128\\green0\\blue0;}\\deflang1033\\horzdoc{\\*\\fchars }{\\*\\lchars }";
  const std::string rule = "\\par \\plain\\f4\\fs12\\cf0 ---------------------------------------------------------------------------------";
  const CObjectDescriber describer(doc, kTextColour);
  EXPECT_EQ(describer.Describe(plot),
            header + "\\pard\\li300\\plain\\f4\\fs20\\par\\plain\\f4\\fs20\\cf0 XY plot: \\plain\\f4\\fs20\\cf1 Plot-1\\plain\\f4\\fs20" +
                rule + "\\par \\plain\\f4\\fs20\\cf0 Plot variable: \\plain\\f4\\fs20\\cf1 Temperature" +
                "\\par \\plain\\f4\\fs20\\cf0 Number of user defined points: \\plain\\f4\\fs20\\cf1 2\\par }");
  EXPECT_EQ(describer.Describe(&point),
            header + "\\pard\\li300\\plain\\f4\\fs20\\par\\plain\\f4\\fs20\\cf0 Point of XY plot: \\plain\\f4\\fs20\\cf2 P\\{2\\}\\plain\\f4\\fs20" +
                rule + "\\par \\plain\\f4\\fs20\\cf0 Position (\\plain\\f4\\fs20\\cf2 {\\v www.}mm\\plain\\f4\\fs20 )" +
                "\\par \\pard\\li300\\tx900\\tx1260\\plain\\f4\\fs20\\cf0 \\tab X:\\tab \\plain\\f4\\fs20\\cf2 1500" +
                "\\par \\plain\\f4\\fs20\\cf0 \\tab Y:\\tab \\plain\\f4\\fs20\\cf2 250" +
                "\\par \\plain\\f4\\fs20\\cf0 \\tab Z:\\tab \\plain\\f4\\fs20\\cf2 125\\plain\\f3\\fs20\\par }");
  // Both go stale with the plots, not with the probes.
  EXPECT_NE(StaleHintMask(plot) & hints::kXyPlot, 0u);
  EXPECT_NE(StaleHintMask(&point) & hints::kXyPlot, 0u);
  EXPECT_EQ(StaleHintMask(&point) & hints::kProbes, 0u);
}

TEST_F(Described, KindsWithoutADescription) {
  const CObjectDescriber describer(doc, kTextColour);
  EXPECT_EQ(describer.Describe(nullptr), "");
  EXPECT_EQ(describer.Describe(doc.sections.get()), "");
  CObjManLabel label;
  EXPECT_EQ(describer.Describe(&label), "");
  EXPECT_EQ(StaleHintMask(&label), 0u);
  // A probe's text goes stale with the probes, not with the sections.
  CObjManProbe probe;
  EXPECT_NE(StaleHintMask(&probe) & hints::kProbes, 0u);
  EXPECT_EQ(StaleHintMask(&probe) & hints::kSections, 0u);
  EXPECT_NE(StaleHintMask(doc.current_section_node) & hints::kSections, 0u);
}

TEST(DescriptionRule, IsOneEnhancedMetafileOfALine) {
  const std::string& rule = DescriptionRule();
  const std::string head = "\\par\\plain\\f2\\fs2 {\\pict\\emfblip\\picw100\\pich2\\picwgoal4498\\pichgoal13 ";
  ASSERT_EQ(rule.substr(0, head.size()), head);
  const std::string hex = rule.substr(head.size(), rule.size() - head.size() - 1);
  EXPECT_EQ(rule.back(), '}');
  // 140 bytes: a header record of 88 whose byte count says 140, then move, line and end.
  ASSERT_EQ(hex.size(), 280u);
  EXPECT_EQ(hex.substr(0, 16), "0100000058000000");
  EXPECT_EQ(hex.substr(2 * 48, 8), "8c000000");
  EXPECT_EQ(hex.substr(2 * 120, 8), "0e000000");
}

TEST(ComponentKindName, NamedAndUnknownCodes) {
  EXPECT_STREQ(ComponentKindName(1), "Solid Block");
  EXPECT_STREQ(ComponentKindName(59), "Inclined Fan");
  for (int code : {0, 28, 44, 55, 60, -1}) EXPECT_STREQ(ComponentKindName(code), "Unknown") << code;
}

}  // namespace
}  // namespace viewer::descriptions
