// The board table's rows from a hand-made model: which components a board lists, where they
// sit in the board's own axes, their results, the order of a heading click and the copy.
#include "forms/board_table.hpp"

#include <gtest/gtest.h>

#include <cfloat>

#include "components/plot_component.hpp"
#include "document/plot_document.hpp"

namespace viewer::forms {
namespace {

struct Model {
  CPlot3DDoc doc;
  std::unique_ptr<CGrid> grid = std::make_unique<CGrid>();

  Model() {
    for (int a = 0; a < 3; ++a) grid->SetAxis(a, {0, 1, 2, 3});
    doc.component_root = std::make_unique<CObjManGroupComp>();
    doc.component_root->name = "Model";
    doc.current_frame = 0;
  }
  CObjManGroupComp* Group(CObjManNode& parent, const std::string& name, bool board) {
    auto* g = static_cast<CObjManGroupComp*>(parent.Append(std::make_unique<CObjManGroupComp>()));
    g->name = name;
    g->circuit_board = board;
    return g;
  }
  CObjManComp* Node(CObjManNode& parent, const std::string& name, int image, double power) {
    auto* n = static_cast<CObjManComp*>(parent.Append(std::make_unique<CObjManComp>()));
    n->name = name;
    n->image_index = image;
    n->value = power;
    return n;
  }
  void Part(CObjManComp& node, std::array<int, 6> range, std::initializer_list<std::pair<std::int32_t, double>> results) {
    auto c = std::make_unique<CPlotComponent>();
    ASSERT_EQ(c->Init(kSolidBlock, 0, node.name, range, grid.get()), 1);
    c->SetFrameCount(1);
    c->PrepareFrame(0, 0, results.size());
    for (const auto& [code, value] : results) c->GetFrameData(0)->SetByCode(doc.quantities, code, value, true);
    node.components.push_back(c.get());
    c->node = &node;
    doc.components.push_back(std::move(c));
  }
};

TEST(BoardTable, ABoardListsItsDissipatingComponentsInItsOwnAxes) {
  Model m;
  CObjManGroupComp* a = m.Group(*m.doc.component_root, "A", true);
  CObjManComp* u1 = m.Node(*a, "U1", 47, 1.5);
  m.Part(*u1, {1, 3, 0, 1, 1, 2}, {{1, 300}, {2, 320}, {3, 310}, {31, 315}, {34, 4}});
  CObjManGroupComp* sub = m.Group(*a, "Sub", false);
  m.Part(*m.Node(*sub, "B1", 1, 2.0), {0, 1, 0, 1, 0, 1}, {{2, 330}});
  m.Part(*m.Node(*sub, "B0", 1, 0.0), {0, 1, 0, 1, 0, 1}, {});   // dissipates nothing
  m.Node(*sub, "BN", 1, 5.0);                                     // no parts: writes no power
  m.Part(*m.Node(*sub, "BT", 1, kNoPower), {0, 1, 0, 1, 0, 1}, {});  // a table gives its power
  m.Group(*a, "Inner", true);                                     // a board in a board
  // The board body: x 0..3, y 0..1, z 0..3, its first axis down z, its second along x.
  CObjManComp* body = m.Node(*a, "Board", 0, kNoPower);
  m.Part(*body, {0, 3, 0, 1, 0, 3}, {});
  body->orientation.axis = {2, 0, 1};
  body->orientation.sign = {-1, 1, 1};
  CObjManGroupComp* d = m.Group(*m.doc.component_root, "D", true);

  const std::vector<CObjManGroupComp*> boards = CollectBoards(*m.doc.component_root);
  EXPECT_EQ(boards, (std::vector<CObjManGroupComp*>{a, d}));

  const CBoardTable table(m.doc, a);
  ASSERT_EQ(table.Rows().size(), 3u);
  const BoardRow& r = table.Rows()[0];
  EXPECT_EQ(r.node, u1);
  // The board's corner is (3, 0, 0) (its first axis negative: the high x); U1's is its low
  // corner (1, 0, 1). The board's x axis is pair 1, its y axis pair 2.
  EXPECT_EQ(r.cells, (std::array<std::string, kBoardColumns>{"U1", "1.5", "0", "1", "2", "1", "1", "3-Resistor", "4", "",
                                                             "300", "320", "310", "315", "", ""}));
  EXPECT_EQ(table.Rows()[1].cells[0], "B1");
  EXPECT_EQ(table.Rows()[1].cells[1], "2");
  EXPECT_EQ(table.Rows()[1].cells[7], "0-Resistor");  // no case temperature
  EXPECT_EQ(table.Rows()[2].cells[0], "BT");
  EXPECT_EQ(table.Rows()[2].cells[1], "Table defined");

  // A turned component: its length along y, its width along x.
  u1->orientation.axis = {1, 0, 2};
  EXPECT_EQ(CBoardTable(m.doc, a).Rows()[0].cells[4], "1");
  EXPECT_EQ(CBoardTable(m.doc, a).Rows()[0].cells[5], "2");
  // Without a "Board" body the world's axes from the origin.
  a->RemoveChild(body);
  EXPECT_EQ(CBoardTable(m.doc, a).Rows()[0].cells[2], "1");
  EXPECT_EQ(CBoardTable(m.doc, a).Rows()[0].cells[3], "0");
}

TEST(BoardTable, HeadingClicksSortNamesPowersAndResultsOnlyAndTheCopyKeepsCellsWhole) {
  Model m;
  CObjManGroupComp* a = m.Group(*m.doc.component_root, "A", true);
  m.Part(*m.Node(*a, "c", 47, 1.5), {0, 1, 0, 1, 0, 1}, {{2, 320}});
  m.Part(*m.Node(*a, "a", 47, kNoPower), {0, 1, 0, 1, 0, 1}, {});
  m.Part(*m.Node(*a, "b", 47, 2.0), {0, 1, 0, 1, 0, 1}, {{2, 310}});
  const CBoardTable table(m.doc, a);
  const auto order = [&](int column, bool ascending) {
    std::vector<BoardRow> rows = table.Rows();
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const BoardRow& x, const BoardRow& y) { return CBoardTable::Compare(x, y, column, ascending) < 0; });
    std::string names;
    for (const BoardRow& r : rows) names += r.node->name;
    return names;
  };
  EXPECT_EQ(order(0, true), "abc");
  EXPECT_EQ(order(0, false), "cba");
  EXPECT_EQ(order(1, true), "acb");   // no power first
  EXPECT_EQ(order(11, true), "abc");  // T max: missing first, then 310, 320
  for (int c = 0; c < kBoardColumns; ++c) EXPECT_EQ(CBoardTable::Sortable(c), c < 2 || c > 7) << c;

  const std::string long_name(300, 'n');
  EXPECT_EQ(TableText({"Name", "Two\nLines"}, {{long_name, "1"}, {"x", ""}}),
            "Name\tTwo-Lines\r\n" + long_name + "\t1\r\nx\t\r\n");
  EXPECT_EQ(TableText({"Name"}, {}), "");
}

}  // namespace
}  // namespace viewer::forms
