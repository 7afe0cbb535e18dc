#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "components/plot_component.hpp"

namespace viewer {
namespace {

std::unique_ptr<CGrid> Grid(int ni, int nj, int nk) {
  auto g = std::make_unique<CGrid>();
  for (int a = 0; a < 3; ++a) {
    std::vector<double> nodes;
    for (int n = 0; n < (a == 0 ? ni : a == 1 ? nj : nk); ++n) nodes.push_back(n);
    g->SetAxis(a, nodes);
  }
  return g;
}

using Node = std::array<int, 3>;

std::vector<Node> Nodes(const CPlotComponent& c) {
  std::vector<Node> out;
  for (std::size_t n = 0; n < c.ValueCount(); ++n) out.push_back(c.IteratorNode(n));
  return out;
}

TEST(PlotComponent, BoxListsItsFiftyTwoSurfaceNodesInFileOrder) {
  auto g = Grid(4, 5, 6);
  CPlotComponent c;
  ASSERT_EQ(c.Init(kSolidBlock, 0, "a/b/box", {1, 2, 0, 2, 1, 4}, g.get()), 1);
  ASSERT_EQ(c.GetSurfaceNodeCount(), 52);
  std::vector<Node> expect;
  for (int side : {1, 2})  // x-low, x-high: columns y, rows z
    for (int k = 1; k <= 4; ++k)
      for (int j = 0; j <= 2; ++j) expect.push_back({side, j, k});
  for (int side : {0, 2})  // y-low, y-high: columns z, rows x
    for (int i = 1; i <= 2; ++i)
      for (int k = 1; k <= 4; ++k) expect.push_back({i, side, k});
  for (int side : {1, 4})  // z-low, z-high: columns x, rows y
    for (int j = 0; j <= 2; ++j)
      for (int i = 1; i <= 2; ++i) expect.push_back({i, j, side});
  EXPECT_EQ(Nodes(c), expect);
  EXPECT_DOUBLE_EQ(c.measure(), 1 * 2 * 3);
  EXPECT_EQ(c.planar(), 0);
}

TEST(PlotComponent, PrismAlongZOverFiveNodesHasThirtySixValues) {
  auto g = Grid(3, 3, 6);
  CPlotComponent c;
  ASSERT_EQ(c.Init(kPrism, 3 * 16 + 1, "prism", {0, 1, 0, 1, 0, 4}, g.get()), 1);
  EXPECT_EQ(c.axis(), 2);
  EXPECT_EQ(c.orientation(), 0);
  ASSERT_EQ(c.GetSurfaceNodeCount(), 36);
  const auto nodes = Nodes(c);
  ASSERT_EQ(nodes.size(), 36u);
  // Orientation 0 keeps x-low and y-low whole (10 each), the two end triangles leave out node 3
  // (row 1, column 1: (1, 1)), and the slope runs from (1, 0) to (0, 1) up the five z nodes.
  EXPECT_EQ(nodes[0], (Node{0, 0, 0}));
  EXPECT_EQ(nodes[10], (Node{0, 0, 0}));  // y-low starts: row x 0, column z 0
  EXPECT_EQ(nodes[20], (Node{0, 0, 0}));  // z-low: (0,0), (1,0), (0,1)
  EXPECT_EQ(nodes[22], (Node{0, 1, 0}));
  EXPECT_EQ(nodes[23], (Node{0, 0, 4}));
  EXPECT_EQ(nodes[26], (Node{1, 0, 0}));  // the slope: columns (1, 0) and (0, 1), rows z
  EXPECT_EQ(nodes[27], (Node{0, 1, 0}));
  EXPECT_EQ(nodes[35], (Node{0, 1, 4}));
  EXPECT_DOUBLE_EQ(c.measure(), 0.5 * 4);
}

TEST(PlotComponent, TetrahedronHasTwelveValuesEndingWithItsSlopedTriangle) {
  auto g = Grid(2, 2, 2);
  CPlotComponent c;
  ASSERT_EQ(c.Init(kTetrahedron, 1, "tet", {0, 1, 0, 1, 0, 1}, g.get()), 1);
  const auto nodes = Nodes(c);
  ASSERT_EQ(nodes.size(), 12u);
  // Corner 0 and its neighbours: faces x-low, y-low, z-low without their far node, then the
  // triangle of corners 1, 2, 4.
  EXPECT_EQ(nodes[0], (Node{0, 0, 0}));
  EXPECT_EQ(nodes[1], (Node{0, 1, 0}));
  EXPECT_EQ(nodes[2], (Node{0, 0, 1}));
  EXPECT_EQ(nodes[9], (Node{1, 0, 0}));
  EXPECT_EQ(nodes[10], (Node{0, 1, 0}));
  EXPECT_EQ(nodes[11], (Node{0, 0, 1}));
  EXPECT_NEAR(c.measure(), 1.0 / 6, 1e-15);
  CPlotComponent h;
  ASSERT_EQ(h.Init(kHeptahedron, 8, "hep", {0, 1, 0, 1, 0, 1}, g.get()), 1);
  EXPECT_EQ(Nodes(h).size(), 24u);
  EXPECT_NEAR(h.measure(), 5.0 / 6, 1e-15);
  CPlotComponent p;
  ASSERT_EQ(p.Init(kPyramid, 16 + 8, "pyr", {0, 1, 0, 1, 0, 1}, g.get()), 1);
  EXPECT_EQ(Nodes(p).size(), 16u);
}

TEST(PlotComponent, InitRefusesBadCodesAndRanges) {
  auto g = Grid(3, 3, 3);
  struct Case {
    int kind;
    std::int32_t code;
    std::array<int, 6> range;
    int valid;
  } cases[] = {
      {kPrism, 17, {0, 1, 0, 1, 0, 1}, 1},   {kPrism, 15, {0, 1, 0, 1, 0, 1}, 0},
      {kPrism, 64, {0, 1, 0, 1, 0, 1}, 0},   {kPrism, 21, {0, 1, 0, 1, 0, 1}, 0},
      {kPyramid, 24, {0, 1, 0, 1, 0, 1}, 1}, {kPyramid, 25, {0, 1, 0, 1, 0, 1}, 0},
      {kTetrahedron, 0, {0, 1, 0, 1, 0, 1}, 0}, {kTetrahedron, 9, {0, 1, 0, 1, 0, 1}, 0},
      {kTetrahedron, 1, {0, 1, 0, 0, 0, 1}, 0},  // spans no cell in y
      {kTetrahedron, 1, {0, 2, 0, 1, 0, 1}, 0},  // wider than a cell
      {kPrism, 17, {0, 2, 0, 1, 0, 1}, 1},       // along its axis it may be longer
      {kSolidBlock, 0, {0, 3, 0, 1, 0, 1}, 0},   // past the block's last node
      {kSolidBlock, 0, {-1, 1, 0, 1, 0, 1}, 0},  {kSolidBlock, 0, {1, 0, 0, 1, 0, 1}, 0},
      {kSolidBlock, 0, {0, 2, 0, 2, 0, 2}, 1},
  };
  for (const Case& k : cases) {
    CPlotComponent c;
    EXPECT_EQ(c.Init(k.kind, k.code, "c", k.range, g.get()), k.valid) << k.kind << " code " << k.code;
  }
}

TEST(PlotComponent, PlanarMeasuresAndDomainBoundary) {
  auto main = Grid(4, 4, 4);
  CPlotComponent plate;
  ASSERT_EQ(plate.Init(kPlate, 0, "plate", {0, 0, 0, 2, 0, 3}, main.get()), 1);
  EXPECT_EQ(plate.planar(), 1);
  EXPECT_EQ(plate.axis(), 0);
  EXPECT_EQ(plate.on_domain_boundary(), 1);
  EXPECT_DOUBLE_EQ(plate.measure(), 6);
  auto child = std::make_unique<CGrid>();
  child->SetAxis(0, {1, 1.5, 2});
  child->SetAxis(1, {0, 1, 2});
  child->SetAxis(2, {0, 3});
  const CGrid* inner = child.get();
  ASSERT_TRUE(main->AttachChild(child));
  CPlotComponent nested;
  ASSERT_EQ(nested.Init(kPlate, 0, "nested", {0, 0, 0, 2, 0, 1}, inner), 1);
  EXPECT_EQ(nested.on_domain_boundary(), 0);
  CPlotComponent cyl;
  ASSERT_EQ(cyl.Init(kCylinder, 2, "cyl", {0, 2, 0, 2, 0, 1}, main.get()), 1);
  EXPECT_DOUBLE_EQ(cyl.measure(), std::numbers::pi);
  EXPECT_EQ(cyl.axis(), 2);
}

TEST(PlotComponent, ExtremesSkipNaNAndLeaveIt) {
  auto g = Grid(2, 2, 2);
  CPlotComponent c;
  ASSERT_EQ(c.Init(kSolidBlock, 0, "b", {0, 1, 0, 1, 0, 1}, g.get()), 1);
  CSVarDescriptor t;
  t.SetName("T", 14);
  c.PrepareFrame(0, 1, 0);
  ComponentValueSet* s = c.CreateValueSet(&t);
  ASSERT_EQ(s->values.size(), 24u);
  for (std::size_t n = 0; n < 24; ++n) s->values[n] = static_cast<double>(n % 5);
  s->values[0] = std::numeric_limits<double>::quiet_NaN();
  const Extremes e = c.FindExtremes(&t);
  EXPECT_EQ(e.min, 0.0);
  EXPECT_EQ(e.min_pos, 5u);  // the first valid node holding the minimum
  EXPECT_EQ(e.max, 4.0);
  EXPECT_EQ(e.max_pos, 4u);
  EXPECT_TRUE(std::isnan(s->values[0]));
  const ComponentSummary* sum = c.ComputeSummary(&t, nullptr);
  EXPECT_EQ(sum->max_at, g->GetNodePoint(c.IteratorNode(4)[0], c.IteratorNode(4)[1], c.IteratorNode(4)[2]));
}

TEST(PlotComponent, VerticesAndQuantityLists) {
  auto g = Grid(2, 2, 2);
  CVerticeContainer vertices;
  CPlotComponent c;
  ASSERT_EQ(c.Init(kTetrahedron, 1, "group/tet", {0, 1, 0, 1, 0, 1}, g.get(), &vertices), 1);
  ASSERT_EQ(vertices.items().size(), 4u);
  EXPECT_EQ(vertices.items()[3].name, "tet");
  EXPECT_EQ(vertices.items()[3].index, 3);
  QuantityTable table;
  ASSERT_EQ(table.entries().size(), 63u);
  EXPECT_EQ(table.FindByCode(24)->caption, "Power");
  EXPECT_EQ(table.FindByCode(60), nullptr);
  c.SetFrameCount(2);
  c.PrepareFrame(1, 0, 2);
  c.GetFrameData(1)->Set(table.FindByCode(24), 5);
  c.GetFrameData(1)->Set(table.FindByCode(52), 7);
  c.GetFrameData(1)->Set(table.FindByCode(24), 6);
  const auto& e = c.GetFrameData(1)->entries();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].info->code, 52);  // rank order
  EXPECT_EQ(e[1].value, 6);
  EXPECT_NEAR(c.GetFrameData(1)->volume, 1.0 / 6, 1e-15);
}

TEST(PlotComponent, PressureGradientUsesHalfTheNeighbourSpacing) {
  auto g = std::make_unique<CGrid>();
  g->SetAxis(0, {0, 1, 3, 7});
  g->SetAxis(1, {0, 1});
  g->SetAxis(2, {0, 1});
  QuantityTable table;
  const struct {
    int node;
    double gradient;
  } cases[] = {{0, 12 / 0.5}, {2, 12 / 3.0}, {3, 12 / 2.0}};
  for (const auto& c : cases) {
    CPlotComponent fan;
    ASSERT_EQ(fan.Init(kFan, 0, "fan", {c.node, c.node, 0, 1, 0, 1}, g.get()), 1);
    fan.SetFrameCount(1);
    fan.GetFrameData(0)->SetByCode(table, 11, 12, true);
    fan.DerivePressureGradient(0, table);
    double v = 0;
    ASSERT_TRUE(fan.GetFrameData(0)->Find(12, v)) << c.node;
    EXPECT_DOUBLE_EQ(v, c.gradient) << c.node;
  }
  CPlotComponent box;  // not planar: nothing
  ASSERT_EQ(box.Init(kSolidBlock, 0, "box", {0, 1, 0, 1, 0, 1}, g.get()), 1);
  box.SetFrameCount(1);
  box.GetFrameData(0)->SetByCode(table, 11, 12, true);
  box.DerivePressureGradient(0, table);
  EXPECT_EQ(box.GetFrameData(0)->IndexOfCode(12), -1);
}

TEST(PlotComponent, SurfaceTemperaturesAreAreaWeightedAndKeepTheFilesValues) {
  auto g = std::make_unique<CGrid>();
  g->SetAxis(0, {0, 1, 3});
  g->SetAxis(1, {0, 2});
  g->SetAxis(2, {0, 1});
  QuantityTable table;
  CSVarDescriptor t;
  t.SetName("T", 14);
  CPlotComponent box;
  ASSERT_EQ(box.Init(kSolidBlock, 0, "box", {0, 2, 0, 1, 0, 1}, g.get()), 1);
  box.SetFrameCount(1);
  ComponentValueSet* set = box.CreateValueSet(&t);
  set->values.resize(box.ValueCount());
  // A linear field: the bilinear faces integrate it exactly, to its value at the box centre
  // (306.5), which an unweighted mean of the uneven nodes misses.
  for (std::size_t n = 0; n < box.ValueCount(); ++n) {
    const Point3 p = box.PositionPoint(n);
    set->values[n] = 300 + p.x + 10 * p.z;
  }
  box.DeriveSurfaceTemperatures(0, &t, table);
  double v = 0;
  ASSERT_TRUE(box.GetFrameData(0)->Find(15, v));
  EXPECT_EQ(v, 300);
  ASSERT_TRUE(box.GetFrameData(0)->Find(16, v));
  EXPECT_EQ(v, 313);
  ASSERT_TRUE(box.GetFrameData(0)->Find(17, v));
  EXPECT_NEAR(v, 306.5, 1e-12);

  // The file's minimum stays; a node without a value takes no part.
  box.GetFrameData(0)->Clear();
  box.GetFrameData(0)->SetByCode(table, 15, 250, true);
  set->values[0] = std::numeric_limits<double>::quiet_NaN();
  box.DeriveSurfaceTemperatures(0, &t, table);
  ASSERT_TRUE(box.GetFrameData(0)->Find(15, v));
  EXPECT_EQ(v, 250);
  ASSERT_TRUE(box.GetFrameData(0)->Find(16, v));
  EXPECT_EQ(v, 313);

  CPlotComponent prism;  // cut solids get nothing
  ASSERT_EQ(prism.Init(kTetrahedron, 1, "tet", {0, 1, 0, 1, 0, 1}, g.get()), 1);
  prism.SetFrameCount(1);
  prism.CreateValueSet(&t)->values.assign(prism.ValueCount(), 300);
  prism.DeriveSurfaceTemperatures(0, &t, table);
  EXPECT_TRUE(prism.GetFrameData(0)->entries().empty());
}

}  // namespace
}  // namespace viewer
