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

}  // namespace
}  // namespace viewer
