#include <gtest/gtest.h>

#include <cmath>

#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/solid_block.hpp"

namespace modeller {
namespace {

using grid_testing::AddBlock;
using grid_testing::AddZone;
using grid_testing::Box;

// A model of 0.1 m a side on hand-made lines every 0.01 m, so node index = coordinate / 0.01.
struct ElementsFixture : doc_testing::DocFixture {
  ElementsFixture() {
    doc.InitNewDocument();
    const double size[3] = {0.1, 0.1, 0.1};
    doc.ResizeModel(size, nullptr, false);
    interior = doc.GetRoot()->GetInterior();
    CObjectGrid* g = doc.GetRoot()->GetObjectGrid();
    g->GetSettings()->AutomaticGrid = 0;
    for (int a = 0; a < 3; ++a) {
      g->GetAxis(a)->RemoveAllNodes();
      for (int i = 1; i < 10; ++i) g->GetAxis(a)->AddPosition(0.01 * i);
    }
  }
  CSolvElemsContainer* Elements() {
    doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
    CSolvElemsContainer* root = grid.Pipeline().GetElements(true);
    return root != nullptr && !root->Children().empty() ? root->Children()[0].get() : nullptr;
  }
  // Elements of the named object in list order.
  static std::vector<CSolvElem*> Of(CSolvElemsContainer* c, const char* name) {
    std::vector<CSolvElem*> out;
    for (const auto& e : c->Elements())
      if (e->Object() != nullptr && e->Object()->GetNode()->GetName() == name) out.push_back(e.get());
    return out;
  }
  CGroupObj* interior = nullptr;
  CDocGrid grid{doc};
};

std::vector<std::int32_t> Indices(const CSolvElem& e) {
  std::int32_t n[6];
  e.GetNodeIndices(n);
  return {n, n + 6};
}

double PowerOf(CModelProps* set) {
  CDependentPropImpl* p = nullptr;
  return set != nullptr && set->GetPower(p) && p != nullptr ? p->GetIndependentValue() : NAN;
}

TEST(Elements, ABlockBetweenKnownLinesIsOneBoxOnItsNodes) {
  ElementsFixture f;
  AddBlock(f.interior, Box(0.02, 0.03, 0.04, 0.05, 0.07, 0.09), "B");
  CSolvElemsContainer* c = f.Elements();
  ASSERT_NE(c, nullptr);
  const auto b = f.Of(c, "B");
  // A conducting block always has a power value: its companion carries 0 W on the same nodes.
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[1]->PropsKind(), kPropsHS3);
  EXPECT_EQ(PowerOf(b[1]->props.get()), 0.0);
  EXPECT_EQ(Indices(*b[1]), Indices(*b[0]));
  EXPECT_NE(dynamic_cast<CSolvElemBox*>(b[0]), nullptr);
  EXPECT_EQ(Indices(*b[0]), (std::vector<std::int32_t>{2, 5, 3, 7, 4, 9}));
  EXPECT_EQ(b[0]->PropsKind(), kPropsSBL);
  CSolvElem3DDraw draw;
  ASSERT_TRUE(b[0]->GetDrawInfo(draw));
  EXPECT_EQ(draw.shape, CSolvElem3DDraw::kBox);
  EXPECT_DOUBLE_EQ(draw.box[3], 0.07);
}

TEST(Elements, APoweredBlockSplitOverTwoGridBlocksKeepsItsPower) {
  ElementsFixture f;
  CCompObj* block = AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.08, 0.06, 0.06), "P");
  static_cast<CProps_SBL*>(block->GetProps())->heatSource->SetPower(12.0);
  AddZone(f.interior, Box(0.05, 0.01, 0.01, 0.09, 0.09, 0.09), false);
  CSolvElemsContainer* c = f.Elements();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Children().size(), 1u);
  double power = 0.0;
  std::int32_t sources = 0, drawn = 0;
  for (CSolvElemsContainer* k : {c, c->Children()[0].get()})
    for (CSolvElem* e : f.Of(k, "P")) {
      CSolvElem3DDraw draw;
      drawn += e->GetDrawInfo(draw) ? 1 : 0;
      if (e->PropsKind() != kPropsHS3) continue;
      ++sources;
      power += PowerOf(e->props.get());
    }
  EXPECT_EQ(sources, 2);
  EXPECT_EQ(drawn, 2);  // the heat-source companions are not drawn
  EXPECT_NEAR(power, 12.0, 1e-12);
  ASSERT_EQ(c->Zones().size(), 1u);
}

}  // namespace
}  // namespace modeller
