#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "modeller/grid/elements/board_roles.hpp"
#include "modeller/grid/elements/tests/body_fixture.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/thermal_via.hpp"

namespace modeller {
namespace {

using elements_testing::BodyFixture;
using grid_testing::AddBlock;
using grid_testing::Box;

// A layered board as the board-cell code sees it.
struct FakeBoard : ILayeredBoard {
  std::int32_t GetDetailMode() const override { return detail; }
  void UpdateLayers() override { ++updates; }
  std::int32_t GetViaMode() const override { return via_mode; }
  void GetSize(double out[3]) const override { std::copy(size, size + 3, out); }
  double GetBaseConductivity() const override { return base; }
  const CProps_THV* GetViaProps() const override { return &via; }
  std::int32_t GetViaCount() const override { return static_cast<std::int32_t>(vias.size()); }
  void GetVia(std::int32_t i, double& x, double& y, double& d) const override {
    x = vias[static_cast<std::size_t>(i)][0], y = vias[static_cast<std::size_t>(i)][1], d = vias[static_cast<std::size_t>(i)][2];
  }
  bool HasLayerStack() const override { return stack; }
  std::int32_t GetLayerCount() const override { return static_cast<std::int32_t>(layers.size()); }
  void GetLayer(std::int32_t i, BoardLayer& out) const override { out = layers[static_cast<std::size_t>(i)]; }
  double GetMetalCoverage(std::int32_t, double, double, double, double) const override { return coverage; }

  std::int32_t detail = 2, via_mode = 2;
  int updates = 0;
  double size[3] = {0.02, 0.03, 0.04};
  double base = 0.3;
  CProps_THV via;
  std::vector<std::array<double, 3>> vias;
  bool stack = true;
  std::vector<BoardLayer> layers;
  double coverage = 50.0;
};

// The board "PCB" of 2 x 3 x 4 cells, found through the registered lookup while it lives.
struct BoardFixture : BodyFixture {
  BoardFixture() {
    pcb = AddBlock(interior, Box(0.02, 0.02, 0.02, 0.04, 0.05, 0.06), "PCB");
    SetLayeredBoardLookup([this](const CNodeObj* node) -> ILayeredBoard* { return node == pcb ? &board : nullptr; });
  }
  ~BoardFixture() { SetLayeredBoardLookup({}); }
  CCompObj* pcb = nullptr;
  FakeBoard board;
};

std::vector<std::int32_t> NodesOf(const CSolvElem& e) {
  std::int32_t n[6];
  e.GetNodeIndices(n);
  return {n, n + 6};
}

TEST(BoardCells, ABoardBlockSplitsIntoCellsOrCellLayersAndTurnsVirtual) {
  struct Case {
    std::int32_t mode;
    bool turned;  // local z along world x
  };
  for (const Case k : {Case{2, false}, Case{1, false}, Case{1, true}, Case{0, false}}) {
    BoardFixture f;
    f.board.detail = k.mode;
    if (k.turned) {
      CTransform t = f.pcb->GetTransform();
      ASSERT_TRUE(t.SetAxes(3, 1, 2));
      f.pcb->SetTransform(t);
    }
    const std::vector<CSolvElem*> all = f.Of("PCB");
    ASSERT_FALSE(all.empty());
    const CSolvElem& block = *all.front();
    // The block, its (powerless) heat-source companion, then the parts.
    std::vector<CSolvElem*> e{all.front()};
    for (CSolvElem* x : all)
      if (x->needs_preparation != 0) e.push_back(x);
    EXPECT_EQ(all.size(), e.size() + 1);
    const std::vector<std::int32_t> n = NodesOf(block);
    const int c = k.turned ? 0 : 2;  // the world axis of the board's thickness
    const int cells = (n[1] - n[0]) * (n[3] - n[2]) * (n[5] - n[4]);
    const int layers = n[2 * c + 1] - n[2 * c];
    const std::size_t parts = k.mode == 2 ? cells : k.mode == 1 ? layers : 0;
    ASSERT_EQ(e.size(), 1 + parts) << k.mode;
    EXPECT_EQ(block.virtual_solid, k.mode != 0 ? 1 : 0);
    EXPECT_EQ(f.board.updates, k.mode == 2 ? 1 : 0);
    std::set<const CModelProps*> sets{block.props.get()};
    double volume = 0.0;
    for (std::size_t i = 1; i < e.size(); ++i) {
      EXPECT_EQ(e[i]->PropsKind(), kPropsSBL);
      sets.insert(e[i]->props.get());
      const std::vector<std::int32_t> p = NodesOf(*e[i]);
      EXPECT_EQ(p[2 * c + 1] - p[2 * c], 1);
      volume += (p[1] - p[0]) * (p[3] - p[2]) * (p[5] - p[4]);
    }
    // Each part its own copy of the set, together filling the block once.
    EXPECT_EQ(sets.size(), e.size());
    EXPECT_EQ(volume, parts > 0 ? cells : 0);
    // Single cells go with the thickness innermost.
    if (k.mode == 2) {
      EXPECT_EQ(NodesOf(*e[2])[4], NodesOf(*e[1])[4] + 1);
    }
  }
}

// The layer cells of the fixture's board (detail mode 1) after the preparation.
std::vector<CSolvElem*> PreparedLayers(BoardFixture& f, CSolvElemsContainer** container = nullptr) {
  f.board.detail = 1;
  CSolvElemsContainer* c = f.Elements();
  EXPECT_TRUE(c->GetParent()->PrepareElements(ElementPreparation{}));
  if (container != nullptr) *container = c;
  // Leave out the block's powerless heat-source companion.
  std::vector<CSolvElem*> out;
  for (CSolvElem* e : BodyFixture::Named(c, "PCB"))
    if (e->needs_preparation != 0 || e->virtual_solid != 0) out.push_back(e);
  return out;
}

TEST(BoardCells, ALayerActsInSeriesThroughTheBoardAndSideBySideAlongItAndSharesItsHeat) {
  BoardFixture f;
  // A layer 4 mm thick from 8 mm up, half metal, across the whole board: the two 10 mm cells
  // around 10 mm each hold 2 mm of it.
  f.board.layers.push_back({0.008, 0.004, 400.0, 0.02 * 0.03, 2.0});
  CSolvElemsContainer* c = nullptr;
  const std::vector<CSolvElem*> e = PreparedLayers(f, &c);
  ASSERT_EQ(e.size(), 1u + 4u + 2u);  // the virtual block, four layer cells, two heat sources
  const double kb = 0.3, k = 0.5 * kb + 0.5 * 400.0, h = 0.002, height = 0.01;
  const double through = height / (h / k + (height - h) / kb);
  const double along = (k * h + (height - h) * kb) / height;
  double heat = 0.0;
  for (std::size_t i = 1; i <= 4; ++i) {
    const auto* solid = dynamic_cast<const CProps_SBL*>(e[i]->props.get());
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(e[i]->prepared, 1);
    const bool in_layer = i == 1 || i == 2;
    EXPECT_NEAR(solid->conductivity[2], in_layer ? through : kb, 1e-12) << i;
    EXPECT_NEAR(solid->conductivity[0], in_layer ? along : kb, 1e-12) << i;
    EXPECT_EQ(solid->conductivity[1], solid->conductivity[0]);
  }
  for (std::size_t i = 5; i < e.size(); ++i) {
    EXPECT_EQ(e[i]->PropsKind(), kPropsHS3);
    EXPECT_EQ(e[i]->needs_preparation, 1);
    EXPECT_EQ(e[i]->prepared, 1);
    CDependentPropImpl* p = nullptr;
    ASSERT_TRUE(e[i]->props->GetPower(p));
    heat += p->GetIndependentValue();
  }
  // The metal's share of the layer's power, all of it, in the cells that hold the layer.
  EXPECT_NEAR(heat, 0.5 * 2.0, 1e-12);
  EXPECT_EQ(NodesOf(*e[5]), NodesOf(*e[1]));
  // A second preparation finds every cell done and adds no second heat.
  const double kz = dynamic_cast<const CProps_SBL*>(e[1]->props.get())->conductivity[2];
  EXPECT_TRUE(c->GetParent()->PrepareElements(ElementPreparation{}));
  EXPECT_EQ(BodyFixture::Named(c, "PCB").size(), e.size() + 1);
  EXPECT_EQ(dynamic_cast<const CProps_SBL*>(e[1]->props.get())->conductivity[2], kz);
}

TEST(BoardCells, CellsTheBoardCannotPrepareKeepTheirOwnValues) {
  struct Case {
    const char* what;
    std::function<void(FakeBoard&)> set_up;
  };
  const Case cases[] = {
      {"layers adding up to more than the board",
       [](FakeBoard& b) {
         b.size[2] = 0.005;
         b.layers.push_back({0.0, 0.04, 400.0, 1.0, 1.0});
       }},
      {"no preparation", [](FakeBoard& b) { b.via_mode = 3; }},
      {"no layer stack", [](FakeBoard& b) { b.stack = false; }},
      {"no conducting base", [](FakeBoard& b) { b.base = 0.0; }},
  };
  for (const Case& k : cases) {
    BoardFixture f;
    k.set_up(f.board);
    const std::vector<CSolvElem*> e = PreparedLayers(f);
    ASSERT_EQ(e.size(), 5u) << k.what;
    for (std::size_t i = 1; i < e.size(); ++i) {
      EXPECT_EQ(e[i]->prepared, 0) << k.what;
      const auto* solid = dynamic_cast<const CProps_SBL*>(e[i]->props.get());
      EXPECT_EQ(solid->conductivity[2], CProps_SBL{}.conductivity[2]) << k.what;
    }
  }
}

TEST(BoardCells, PlatedViasRaiseTheConductivityThroughTheBoard) {
  const double pi = std::numbers::pi, d = 0.001, t = 0.0001, kp = 398.085, kb = 0.3;
  const double ring = pi * (d / 2) * (d / 2) - pi * (d / 2 - t) * (d / 2 - t);
  const double hole = pi * (d / 2 - t) * (d / 2 - t);
  const double area = 0.02 * 0.03;
  {
    // Listed vias: one on the cell's edge counts, one outside does not (board frame, m).
    BoardFixture f;
    f.board.via_mode = 0;
    f.board.via.diameter = 0.005;  // the listed diameter wins
    f.board.via.platingThickness = t;
    f.board.vias = {{0.02, 0.01, d}, {0.021, 0.01, d}};
    const std::vector<CSolvElem*> e = PreparedLayers(f);
    const auto* solid = dynamic_cast<const CProps_SBL*>(e[1]->props.get());
    const double expected = (ring * kp + (area - ring - hole) * kb + 0.0254 * hole) / area;
    EXPECT_NEAR(solid->conductivity[2], expected, 1e-12);
  }
  {
    // Spread evenly: a cell over the whole board holds all n vias' plating rings.
    BoardFixture f;
    f.board.via_mode = 1;
    f.board.via.viaCount = 16;
    f.board.via.diameter = d;
    f.board.via.platingThickness = t;
    f.board.via.percentFilled = 100.0;
    f.board.via.fill[0] = 50.0;
    const std::vector<CSolvElem*> e = PreparedLayers(f);
    const auto* solid = dynamic_cast<const CProps_SBL*>(e[1]->props.get());
    const double expected = (16 * ring * kp + (area - 16 * (ring + hole)) * kb + 16 * hole * 50.0) / area;
    EXPECT_NEAR(solid->conductivity[2], expected, 1e-9);
    EXPECT_TRUE(std::isfinite(solid->conductivity[0]));
    EXPECT_GT(solid->conductivity[0], kb);
  }
}

}  // namespace
}  // namespace modeller
