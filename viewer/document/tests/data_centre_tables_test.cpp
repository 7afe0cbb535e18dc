#include <gtest/gtest.h>

#include "document/component_nodes.hpp"
#include "document/plot_document.hpp"

namespace viewer {
namespace {

// A hand-made room: a cooling unit, two racks, a floor tile and the floor, their openings'
// results set directly.
struct Room {
  CPlot3DDoc doc;
  std::unique_ptr<CGrid> grid = std::make_unique<CGrid>();

  Room() {
    std::vector<double> nodes;
    for (int n = 0; n <= 10; ++n) nodes.push_back(n);
    for (int a = 0; a < 3; ++a) grid->SetAxis(a, nodes);
    doc.component_root = std::make_unique<CObjManGroupComp>();
    doc.component_root->name = "Room";
    doc.current_frame = 0;
  }
  CObjManNode* Unit(const std::string& name, int kind, double max_t = -DBL_MAX) {
    auto g = std::make_unique<CObjManGroupComp>();
    g->name = name;
    g->type_code = kind;
    g->max_temperature = max_t;
    return doc.component_root->Append(std::move(g));
  }
  void Leaf(CObjManNode* group, const std::string& name, int at,
            std::initializer_list<std::pair<std::int32_t, double>> results) {
    auto c = std::make_unique<CPlotComponent>();
    c->Init(kVent, 0, name, {at, at, at, at + 1, 1, 2}, grid.get());
    c->SetFrameCount(1);
    c->PrepareFrame(0, 0, results.size());
    for (const auto& [code, value] : results) c->GetFrameData(0)->Set(doc.quantities.FindByCode(code), value);
    auto node = std::make_unique<CObjManComp>();
    node->name = name;
    node->components.push_back(c.get());
    c->node = node.get();
    group->Append(std::move(node));
    doc.components.push_back(std::move(c));
  }
};

TEST(DataCentreTables, ACoolingUnitTwoRacksAndATileGiveTheThreeTables) {
  Room room;
  CObjManNode* crac = room.Unit("CRAC-1", 46);
  room.Leaf(crac, "Inlet-1", 1, {{13, 1.2}, {3, 300}});
  room.Leaf(crac, "Outlet-1", 2, {{13, -2.4}, {3, 290}});
  CObjManNode* a = room.Unit("Rack A", 48, 298);
  room.Leaf(a, "Inlet-A", 3, {{13, 0.6}, {3, 295}, {2, 299}});
  room.Leaf(a, "outlet-A", 4, {{13, -0.6}, {3, 305}, {2, 310}});
  room.Leaf(a, "cable cutout", 5, {{13, 0.12}});
  CObjManNode* b = room.Unit("Rack B", 48, 320);
  room.Leaf(b, "Inlet-B", 6, {{13, 1.2}, {3, 296}, {2, 300}});
  room.Leaf(b, "Outlet-B", 7, {{13, -1.2}, {3, 306}, {2, 308}});
  CObjManNode* tile = room.Unit("Tile 1", 49);
  room.Leaf(tile, "perforation", 8, {{13, -0.24}, {3, 291}, {10, 5}, {11, 2}});
  room.Leaf(room.doc.component_root.get(), "Floor", 0, {{14, 0.05}});
  room.doc.BuildModelStatistics();
  const CPlot3DDoc& d = room.doc;

  ASSERT_EQ(d.cracs->GetRowCount(), 1);
  const auto& c = d.cracs->rows[0].values;
  EXPECT_EQ(c[0], 1.0);  // the group's minimum x and z
  EXPECT_EQ(c[1], 1.0);
  EXPECT_DOUBLE_EQ(c[2], 2.0);  // |outlet mass flow| / 1.2
  EXPECT_DOUBLE_EQ(c[3], 300);
  EXPECT_DOUBLE_EQ(c[4], 290);
  EXPECT_DOUBLE_EQ(c[5], (290 - 300) * 2.4 * 1007);
  std::string text;
  std::uint32_t colour = 1;
  ASSERT_TRUE(d.cracs->GetCell(0, 1, text, colour));
  EXPECT_EQ(text, "CRAC");
  EXPECT_FALSE(d.cracs->GetCell(1, 0, text, colour));

  ASSERT_EQ(d.racks->GetRowCount(), 2);
  const auto& r = d.racks->rows[0].values;
  EXPECT_DOUBLE_EQ(r[2], 0.6 * 1007 * 10);
  EXPECT_DOUBLE_EQ(r[3], 0.5);
  EXPECT_DOUBLE_EQ(r[4], 299);
  EXPECT_DOUBLE_EQ(r[5], 310);
  EXPECT_DOUBLE_EQ(r[6], 298);
  EXPECT_DOUBLE_EQ(r[7], 0.1);
  ASSERT_TRUE(d.racks->GetCell(0, 6, text, colour));
  EXPECT_EQ(colour, 255u);  // above its allowed inlet temperature
  EXPECT_EQ(text, "299.0");
  ASSERT_TRUE(d.racks->GetCell(1, 6, text, colour));
  EXPECT_EQ(colour, 0u);
  EXPECT_DOUBLE_EQ(d.racks->total_flow, 1.5);

  ASSERT_EQ(d.tiles->GetRowCount(), 1);
  EXPECT_DOUBLE_EQ(d.tiles->rows[0].values[2], 0.2);
  EXPECT_DOUBLE_EQ(d.tiles->rows[0].values[4], 5);
  EXPECT_DOUBLE_EQ(d.tiles->floor_leakage, 0.05);
  EXPECT_DOUBLE_EQ(d.tiles->min_flow, 0.2);

  // The totals follow the separator among the model parameters.
  const auto find = [&](const std::string& name) -> const CModelParam* {
    for (const auto& p : d.parameters)
      if (p->name() == name) return p.get();
    return nullptr;
  };
  ASSERT_TRUE(find("Number of Racks"));
  EXPECT_EQ(dynamic_cast<const CIntModelParam*>(find("Number of Racks"))->value, 2);
  EXPECT_DOUBLE_EQ(dynamic_cast<const CScalarModelParam*>(find("Total Racks Heat Load"))->value,
                   0.6 * 1007 * 10 + 1.2 * 1007 * 10);
  const std::string html = d.racks->WriteHtml();
  EXPECT_EQ(html.rfind("<h3>Rack(s) Information</h3>", 0), 0u);
  EXPECT_NE(html.find("color:rgb(255,0,0)'>299.0<"), std::string::npos);
  EXPECT_EQ(html.substr(html.size() - 13), "</table><br>\n");
}

TEST(DataCentreTables, UnitValuesAsQuantitiesAndInTheParameterText) {
  Room room;
  CObjManNode* crac = room.Unit("CRAC-1", 46);
  room.Leaf(crac, "Inlet-1", 1, {{13, 1.2}, {3, 300}});
  room.Leaf(crac, "Outlet-1", 2, {{13, -2.4}, {3, 290}});
  CObjManNode* rack = room.Unit("Rack A", 48, 298);
  room.Leaf(rack, "Inlet-A", 3, {{13, 0.6}, {3, 295}, {2, 299}});
  room.Leaf(rack, "Outlet-A", 4, {{13, -0.6}, {3, 305}, {2, 310}});
  CObjManNode* cold = room.Unit("Rack B", 48, 298);  // no heat load: nothing tabulated
  room.Leaf(cold, "Inlet-B", 5, {{13, 0.6}, {3, 300}});
  room.Leaf(cold, "Outlet-B", 6, {{13, -0.6}, {3, 300}});
  const CPlot3DDoc& d = room.doc;
  const auto values = [&](const CObjManNode* group) {
    QuantityValueList list;
    EXPECT_TRUE(CollectTableValues(*group, 0, list, d));
    std::vector<std::pair<std::int32_t, double>> out;
    for (const QuantityValue& v : list.entries()) out.emplace_back(v.info->code, v.value);
    return out;
  };
  using V = std::vector<std::pair<std::int32_t, double>>;
  EXPECT_EQ(values(crac), (V{{48, 2.0}, {49, 290}, {50, 300}, {51, (290 - 300) * 2.4 * 1007}}));
  EXPECT_EQ(values(rack), (V{{52, 0.6 * 1007 * 10}, {53, 298}, {54, 299}, {55, 310}}));
  EXPECT_EQ(values(cold), V{});
  QuantityValueList untouched;
  EXPECT_FALSE(CollectTableValues(*room.doc.component_root->children.back()->children.front(), 0, untouched, d));

  room.doc.BuildModelStatistics();
  const std::string html = d.FormatModelParameters(false);
  EXPECT_NE(html.find("<h3>Data Center Summary</h3>"), std::string::npos);
  EXPECT_NE(html.find("<h3>Rack(s) Information</h3>"), std::string::npos);
  EXPECT_NE(html.find("<h3>CRAC(s) Information</h3>"), std::string::npos);
  EXPECT_EQ(d.FormatModelParameters(true).find("Information"), std::string::npos);
  ASSERT_NE(d.FindModelParameter("Number of Racks"), nullptr);
}

TEST(DataCentreTables, AModelWithoutUnitsHasEmptyTablesAndNoTotals) {
  Room room;
  room.Leaf(room.doc.component_root.get(), "floor", 0, {{14, 0.05}});
  room.doc.BuildModelStatistics();
  EXPECT_EQ(room.doc.cracs->GetRowCount() + room.doc.racks->GetRowCount() + room.doc.tiles->GetRowCount(), 0);
  EXPECT_EQ(room.doc.tiles->WriteHtml(), "");
  EXPECT_EQ(room.doc.tiles->floor, nullptr);  // "floor" is not "Floor"
  EXPECT_EQ(room.doc.parameters.size(), 1u);  // the separator alone
}

}  // namespace
}  // namespace viewer
