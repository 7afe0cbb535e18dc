#include <gtest/gtest.h>

#include "document/report_texts.hpp"
#include "common/units/units_table.hpp"
#include "document/component_nodes.hpp"
#include "document/plot_document.hpp"

namespace viewer {
namespace {

// A board group [B] holding a two-part component (a block and a heat source) and a plain one.
struct ReportModel {
  CPlot3DDoc doc;
  std::unique_ptr<CGrid> grid = std::make_unique<CGrid>();
  CObjManNode* board = nullptr;

  ReportModel() {
    for (int a = 0; a < 3; ++a) grid->SetAxis(a, {0, 1, 2});
    doc.component_root = std::make_unique<CObjManGroupComp>();
    doc.component_root->name = "Model";
    board = doc.component_root->Append(std::make_unique<CObjManGroupComp>());
    board->name = "[B]";
    doc.current_frame = 0;
  }
  CObjManComp* Comp(const char* name) {
    auto* n = static_cast<CObjManComp*>(board->Append(std::make_unique<CObjManComp>()));
    n->name = name;
    return n;
  }
  void Part(CObjManComp* node, int kind, std::initializer_list<std::pair<std::int32_t, double>> results) {
    auto c = std::make_unique<CPlotComponent>();
    ASSERT_EQ(c->Init(kind, 0, node->name, {0, 1, 0, 1, 0, 1}, grid.get()), 1);
    c->SetFrameCount(1);
    c->PrepareFrame(0, 0, results.size());
    for (const auto& [code, value] : results) c->GetFrameData(0)->SetByCode(doc.quantities, code, value, true);
    node->components.push_back(c.get());
    doc.components.push_back(std::move(c));
  }
};


TEST(ReportTexts, ComponentsMergeTheirPartsAndGroupsTheirChildren) {
  ReportModel m;
  CObjManComp* u1 = m.Comp("U1");
  m.Part(u1, kSolidBlock, {{1, 300}, {2, 340}, {24, 1}});
  m.Part(u1, kHeatSource, {{24, 5}});
  CObjManComp* u2 = m.Comp("U2");
  m.Part(u2, kSolidBlock, {{1, 290}, {2, 330}, {24, 2}, {3, 310}});
  m.Comp("empty");
  ReportTexts texts;
  AppendFrameReportTexts(m.doc, false, texts);

  // The heat source's power replaces the merged one; the group takes the lowest minimum, the
  // highest maximum and the sum of the powers (its empty child keeps nothing in common).
  EXPECT_EQ(texts.components.count("/&91;B&93;/empty"), 0u);
  ASSERT_EQ(texts.components.count("/&91;B&93;/U1"), 1u);
  CPlot3DDoc& d = m.doc;
  QuantityValueList u1_list;
  u1_list.SetByCode(d.quantities, 1, 300, true);
  u1_list.SetByCode(d.quantities, 2, 340, true);
  u1_list.SetByCode(d.quantities, 24, 5, true);
  EXPECT_EQ(texts.components.at("/&91;B&93;/U1"), u1_list.Format(d.quantities, [] {
    static common::CUnitsTable t;
    t.SetDefaults();
    return &t;
  }(), false));
  EXPECT_EQ(texts.components.count("/&91;B&93;"), 0u);  // "empty" shares nothing with the others

  // Without the empty component the group has its merged list.
  m.board->RemoveChild(m.board->children.back().get());
  ReportTexts again;
  AppendFrameReportTexts(m.doc, true, again);
  ASSERT_EQ(again.components.count("/&91;B&93;"), 1u);
  const std::string& g = again.components.at("/&91;B&93;");
  EXPECT_EQ(g.rfind("<h3>Time (<span class=\"unit\">", 0), 0u) << g;
  EXPECT_NE(g.find("Min Temperature"), std::string::npos);
  EXPECT_EQ(g.find("Average Temperature"), std::string::npos);  // U1 has none
  EXPECT_NE(g.find("Power (<span class=\"unit\">"), std::string::npos);
  EXPECT_NE(g.find("\">7</span>"), std::string::npos) << g;  // 5 + 2 in watts
}

TEST(ReportTexts, ABoardGroupCarriesItsComponentsTableWithoutATimeHeading) {
  ReportModel m;
  static_cast<CObjManGroupComp*>(m.board)->circuit_board = true;
  CObjManComp* u1 = m.Comp("U1");
  u1->image_index = 47;
  u1->value = 2;
  m.Part(u1, kSolidBlock, {{2, 340}});
  ReportTexts texts;
  AppendFrameReportTexts(m.doc, true, texts);
  ASSERT_EQ(texts.components.count("/&91;B&93;"), 1u);
  BoardComponents board;
  CollectBoardComponents(*m.board, m.doc, board);
  const std::string table = FormatBoardComponentsHtml(board, m.doc);
  ASSERT_NE(table.find("<span class=\"value\">U1</span>"), std::string::npos);
  const std::string& g = texts.components.at("/&91;B&93;");
  EXPECT_EQ(g.rfind(table, 0), 0u) << "the table first, outside the time heading";
  EXPECT_NE(g.find("<h3>Time (<span class=\"unit\">", table.size()), std::string::npos);
}

}  // namespace
}  // namespace viewer
