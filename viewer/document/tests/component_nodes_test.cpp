#include <gtest/gtest.h>

#include "common/archive/archive.hpp"
#include "document/component_nodes.hpp"
#include "document/plot_document.hpp"

namespace viewer {
namespace {

struct Parts {
  CPlot3DDoc doc;
  std::unique_ptr<CGrid> grid = std::make_unique<CGrid>();
  CObjManComp* node = nullptr;

  Parts() {
    for (int a = 0; a < 3; ++a) grid->SetAxis(a, {0, 1, 2, 3});
    doc.component_root = std::make_unique<CObjManGroupComp>();
    doc.component_root->name = "Model";
    auto* group = doc.component_root->Append(std::make_unique<CObjManGroupComp>());
    group->name = "Board";
    node = static_cast<CObjManComp*>(group->Append(std::make_unique<CObjManComp>()));
    node->name = "U1";
    doc.current_frame = 0;
  }
  void Part(int kind, std::array<int, 6> range, std::initializer_list<std::pair<std::int32_t, double>> results) {
    auto c = std::make_unique<CPlotComponent>();
    ASSERT_EQ(c->Init(kind, 0, "U1", range, grid.get()), 1);
    c->SetFrameCount(1);
    c->PrepareFrame(0, 0, results.size());  // sizes the list: volume and measure
    for (const auto& [code, value] : results) c->GetFrameData(0)->SetByCode(doc.quantities, code, value, true);
    node->components.push_back(c.get());
    c->node = node;
    doc.components.push_back(std::move(c));
  }
  std::vector<std::pair<std::int32_t, double>> Results(int frame = -1) {
    QuantityValueList list;
    GetResults(*node, doc, list, frame);
    std::vector<std::pair<std::int32_t, double>> out;
    for (const QuantityValue& v : list.entries()) out.emplace_back(v.info->code, v.value);
    return out;
  }
};

using Values = std::vector<std::pair<std::int32_t, double>>;

TEST(ComponentNodes, ResultsMergeThePartsAndLeaveHeatSourcesOutUnlessTheNodeIsOne) {
  Parts p;
  p.Part(kSolidBlock, {0, 1, 0, 1, 0, 1}, {{3, 300}, {2, 310}, {24, 2}});   // volume 1
  p.Part(kSolidBlock, {1, 3, 0, 1, 0, 1}, {{3, 330}, {2, 305}, {24, 1}});   // volume 2
  p.Part(kHeatSource, {0, 1, 0, 1, 0, 1}, {{24, 4}});
  EXPECT_EQ(p.Results(), (Values{{3, 320}, {2, 310}, {24, 3}}));
  p.node->type_code = 3;  // a heat source: its part counts, and only the power is in every list
  EXPECT_EQ(p.Results(), (Values{{24, 7}}));
  EXPECT_EQ(p.Results(5), Values{});  // no such frame

  // The node's power stands in when the parts have none.
  Parts q;
  q.Part(kSolidBlock, {0, 1, 0, 1, 0, 1}, {{3, 300}});
  q.node->value = 9;
  EXPECT_EQ(q.Results(), (Values{{3, 300}, {24, 9}}));

  // A monitor point shows the sample of the frame shown.
  Parts m;
  m.node->type_code = 50;
  m.node->monitor_index = 0;
  m.doc.monitors.push_back({"M1", {1, 2, 3}, m.node, {{0.f, {5.f, 300.f, 0.5f}}}});
  EXPECT_EQ(m.Results(), (Values{{57, 300}, {56, 5}, {58, 0.5}}));
  MonitorHistory h;
  ASSERT_TRUE(GetMonitorRecord(*m.node, m.doc, h));
  EXPECT_EQ(h.name, "M1");
  m.node->monitor_index = 1;
  EXPECT_FALSE(GetMonitorRecord(*m.node, m.doc, h));
}

TEST(ComponentNodes, PathsLeaveTheRootOutAndFindMatchesWholeNames) {
  Parts p;
  CObjManNode* root = p.doc.component_root.get();
  EXPECT_EQ(GetPathName(*root), "");
  EXPECT_EQ(GetPathName(*root->children[0]), "/Board");
  EXPECT_EQ(GetPathName(*p.node), "/Board/U1");
  CObjManNode* board = root->children[0].get();
  EXPECT_EQ(FindComponentByPath(board, "Board/U1"), p.node);
  EXPECT_EQ(FindComponentByPath(board, "Board"), board);
  EXPECT_EQ(FindComponentByPath(board, "U1"), nullptr);  // one name: the node itself only
  EXPECT_EQ(FindComponentByPath(board, "Boar/U1"), nullptr);
  EXPECT_EQ(FindComponentByPath(board, "Board/u1"), nullptr);
  EXPECT_EQ(FindComponentByPath(p.node, "U1/x"), nullptr);  // not a group
}

// A result file names its top nodes by their whole paths: the modeller's paths (its report
// markers) take them as they are, and the others as GetPathName does.
TEST(ComponentNodes, ModelPathsAreTheModellersWhetherTopNodesAreNamesOrPaths) {
  Parts p;
  EXPECT_EQ(GetModelPathName(*p.node), "/Board/U1");
  auto* side = p.doc.component_root->Append(std::make_unique<CObjManComp>());
  side->name = "/Enclosure/Z min/[Enclosure Fan]";
  EXPECT_EQ(GetPathName(*side), "//Enclosure/Z min/[Enclosure Fan]");
  EXPECT_EQ(GetModelPathName(*side), "/Enclosure/Z min/[Enclosure Fan]");
  auto* group = p.doc.component_root->Append(std::make_unique<CObjManGroupComp>());
  group->name = "/Interior/Box";
  auto* part = group->Append(std::make_unique<CObjManComp>());
  part->name = "Lid";
  EXPECT_EQ(GetModelPathName(*part), "/Interior/Box/Lid");
}

TEST(ComponentNodes, VariableRangeWidensOverTheParts) {
  Parts p;
  CSVarDescriptor t;
  t.SetName("T", 14);
  p.Part(kSolidBlock, {0, 1, 0, 1, 0, 1}, {});
  p.Part(kSolidBlock, {1, 3, 0, 1, 0, 1}, {});
  const double values[2] = {5, 9};
  for (std::size_t i = 0; i < 2; ++i) {
    ComponentValueSet* s = p.doc.components[i]->CreateValueSet(&t);
    s->values.assign(p.doc.components[i]->ValueCount(), values[i]);
    s->values[1] = values[i] + 1;
    p.doc.components[i]->ComputeSummary(&t, nullptr);
  }
  double lo = 7, hi = 7;
  GetVariableRange(*p.node, &t, lo, hi);
  EXPECT_EQ(lo, 5);
  EXPECT_EQ(hi, 10);
}

TEST(ComponentNodes, ResultsTablesTakeTheFirstFreeNameAndKeepColumnsUnique) {
  CObjManGroupTable tables;
  for (const char* n : {"Table-2"}) tables.Append(std::make_unique<CObjManTable>())->name = n;
  EXPECT_EQ(MakeResultsTable(tables)->name, "Table-1");
  tables.Append(std::make_unique<CObjManTable>())->name = "Table-1";
  auto t = MakeResultsTable(tables);
  EXPECT_EQ(t->name, "Table-3");
  EXPECT_EQ(t->GetRowCount(), 1);
  EXPECT_EQ(t->GetRowCode(0), 2);
  EXPECT_EQ(t->GetRowCode(1), 0);
  EXPECT_EQ(t->GetColumnCount(), 0);
  t->AddColumn("/Board/U1");
  t->AddColumn("/Board/U1");
  t->AddColumn("/board/U1");
  EXPECT_EQ(t->GetColumnCount(), 2);
  EXPECT_EQ(t->GetColumnName(1), "/board/U1");
  EXPECT_EQ(t->GetColumnName(2), "");
  EXPECT_EQ(t->GetColumnName(-1), "");
}

TEST(ComponentNodes, PowerAndBoundsOfANode) {
  Parts p;
  double watts = 0;
  EXPECT_FALSE(p.node->GetPower(watts));  // no parts
  p.Part(kSolidBlock, {0, 1, 0, 1, 0, 1}, {{3, 300}});
  p.Part(kSolidBlock, {2, 3, 1, 2, 0, 1}, {{3, 310}});
  EXPECT_FALSE(p.node->GetPower(watts));  // parts without a power: none stays none
  p.doc.SumComponentPowers();
  EXPECT_FALSE(p.node->HasPower());
  EXPECT_EQ(p.Results(), (Values{{3, 305}}));  // no power entry made up
  p.node->value = 0;  // a block's own 0 W is a power
  ASSERT_TRUE(p.node->GetPower(watts));
  EXPECT_EQ(watts, 0);

  Point3 lo, hi;
  ASSERT_TRUE(GetBounds(*p.node, p.doc, lo, hi));
  EXPECT_EQ(lo, (Point3{0, 0, 0}));
  EXPECT_EQ(hi, (Point3{3, 2, 1}));
  ASSERT_TRUE(GetBounds(*p.doc.component_root, p.doc, lo, hi));  // a group: its members'
  EXPECT_EQ(hi, (Point3{3, 2, 1}));

  // A monitor point is where its history says; an index naming no history bounds nothing.
  CObjManComp probe;
  probe.type_code = 50;
  probe.monitor_index = 0;
  EXPECT_FALSE(GetBounds(probe, p.doc, lo, hi));
  p.doc.monitors.push_back({"M1", {1, 2, 3}, &probe, {}});
  ASSERT_TRUE(GetBounds(probe, p.doc, lo, hi));
  EXPECT_EQ(lo, (Point3{1, 2, 3}));
  EXPECT_EQ(hi, lo);
}

TEST(ComponentNodes, TheBoardTableMeasuresInTheBoardsAndTheComponentsAxes) {
  Parts p;  // the node U1 sits in the group "Board"
  auto* board_group = static_cast<CObjManGroupComp*>(p.doc.component_root->children[0].get());
  board_group->circuit_board = true;
  p.node->image_index = 47;
  p.node->value = 1.5;
  // U1: x 1..3, y 0..1, z 1..2; turned so that its length runs along y, its width along x.
  p.Part(kSolidBlock, {1, 3, 0, 1, 1, 2}, {{1, 300}, {2, 320}, {3, 310}, {31, 315}, {34, 4}});
  p.node->orientation.axis = {1, 0, 2};
  // A heat-source part of a component with two parts stays out of the table's values.
  p.Part(kHeatSource, {1, 3, 0, 1, 1, 2}, {{2, 900}});
  // The board: x 0..3, y 0..1, z 0..3, its first axis running down z, its second along x.
  auto* board = static_cast<CObjManComp*>(board_group->Append(std::make_unique<CObjManComp>()));
  board->name = "Board";
  auto plate = std::make_unique<CPlotComponent>();
  ASSERT_EQ(plate->Init(kSolidBlock, 0, "Board", {0, 3, 0, 1, 0, 3}, p.grid.get()), 1);
  board->components.push_back(plate.get());
  p.doc.components.push_back(std::move(plate));
  board->orientation.axis = {2, 0, 1};
  board->orientation.sign = {-1, 1, 1};
  // A second board component without a power of its own and without results.
  auto* u2 = static_cast<CObjManComp*>(board_group->Append(std::make_unique<CObjManComp>()));
  u2->name = "U2";
  u2->image_index = 47;

  BoardComponents b;
  CollectBoardComponents(*board_group, p.doc, b);
  ASSERT_EQ(b.components.size(), 2u);
  ASSERT_TRUE(b.has_board);
  const std::string unit = "(<span class=\"unit\">SI</span>)";
  EXPECT_EQ(FormatBoardComponentsHtml(b, p.doc),
            "<h3>PCB Components</h3><table class=\"pcb\" bgcolor=\"#000000\" border=\"0\" cellspacing=\"1\" "
            "cellpadding=\"2\">\n<tr bgcolor=\"#EEEEDD\"><td>Name</td><td>Power " + unit + "</td><td>x_pcb " + unit +
                "</td><td>y_pcb " + unit + "</td><td>Length " + unit + "</td><td>Width " + unit +
                "</td><td>Height " + unit + "</td><td>Resistor Type</td><td>Rjb " + unit + "</td><td>Rjc " + unit +
                "</td><td>T min " + unit + "</td><td>T max " + unit + "</td><td>T avg " + unit + "</td><td>T case " +
                unit + "</td><td>T junction " + unit + "</td><td>T bottom/leads " + unit +
                "</td></tr>\n"
                "<tr bgcolor=\"#FFFFFF\"><td> <span class=\"value\">U1</span></td>"
                "<td> <span class=\"value\">1.5</span></td>"
                "<td> <span class=\"value\">1</span></td>"  // board z runs down from 3: 3 - 2
                "<td> <span class=\"value\">1</span></td>"  // along x from 0
                "<td> <span class=\"value\">1</span></td><td> <span class=\"value\">2</span></td>"
                "<td> <span class=\"value\">1</span></td>"
                "<td> <span class=\"value\">3-Resistor</span></td>"
                "<td> <span class=\"value\">4</span></td><td> </td>"
                "<td> <span class=\"value\">300</span></td><td> <span class=\"value\">320</span></td>"
                "<td> <span class=\"value\">310</span></td><td> <span class=\"value\">315</span></td>"
                "<td> </td><td> </td></tr>\n"
                "<tr bgcolor=\"#FFFFFF\"><td> <span class=\"value\">U2</span></td>"
                "<td> <span class=\"value\">Table defined</span></td><td> </td><td> </td><td> </td><td> </td><td> </td>"
                "<td> <span class=\"value\">0-Resistor</span></td>"
                "<td> </td><td> </td><td> </td><td> </td><td> </td><td> </td><td> </td><td> </td></tr>\n"
                "</table><br>\n");

  BoardComponents none;
  CollectBoardComponents(*p.doc.component_root->children[0]->children[1], p.doc, none);
  EXPECT_EQ(FormatBoardComponentsHtml(none, p.doc), "");
}

TEST(ComponentNodes, TheFindDialogsTypesStartAtSolidBlockAndMatchByCode) {
  EXPECT_EQ(ObjectTypeNames().size(), 25u);
  std::size_t initial = 99;
  const auto sorted = SortedObjectTypeNames(initial);
  EXPECT_EQ(initial, 22u);  // the 23rd of the sorted list
  EXPECT_STREQ(sorted[initial].name, "Solid Block");
  EXPECT_STREQ(sorted.front().name, "Baffle");
  EXPECT_STREQ(sorted.back().name, "Thermoelectric Cooler");

  Parts p;  // U1 in the group "Board"; a second block at the top
  p.node->type_code = 1;
  auto* top = static_cast<CObjManComp*>(p.doc.component_root->Append(std::make_unique<CObjManComp>()));
  top->type_code = 1;
  auto* fan = static_cast<CObjManComp*>(p.doc.component_root->Append(std::make_unique<CObjManComp>()));
  fan->type_code = 6;
  EXPECT_EQ(FindComponentsOfType(*p.doc.component_root, 1), (std::vector<const CObjManComp*>{p.node, top}));
  EXPECT_EQ(FindComponentsOfType(*p.doc.component_root, 6), std::vector<const CObjManComp*>{fan});
  EXPECT_TRUE(FindComponentsOfType(*p.doc.component_root, 50).empty());
}

}  // namespace
}  // namespace viewer
