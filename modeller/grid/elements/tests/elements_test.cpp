#include <gtest/gtest.h>

#include <cmath>

#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/elements/tests/body_fixture.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/thermal_via.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"

namespace modeller {
namespace {

using grid_testing::AddBlock;
using grid_testing::AddZone;
using grid_testing::Box;

// The body tests' model of 0.1 m a side, lines every 0.01 m (node index = coordinate / 0.01);
// these tests name the container they search.
struct ElementsFixture : elements_testing::BodyFixture {
  using BodyFixture::Of;
  static std::vector<CSolvElem*> Of(CSolvElemsContainer* c, const char* name) { return Named(c, name); }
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

namespace modeller {
namespace {

// The model block's container emptied, for elements placed by hand.
struct HandFixture : ElementsFixture {
  HandFixture() {
    c = Elements();
    c->Clear(false);
  }
  ElementNodes Nodes(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1, std::int32_t z0, std::int32_t z1) {
    return {c->Node(0, x0), c->Node(0, x1), c->Node(1, y0), c->Node(1, y1), c->Node(2, z0), c->Node(2, z1)};
  }
  CSolvElemsContainer* c = nullptr;
  Ref<CModelProps> solid{new CProps_SBL};
};

class FakeProgress : public IPrepareProgress {
 public:
  bool Cancelled() const override { return cancel; }
  void SetText(const std::string& text) override { texts.push_back(text); }
  void SetBar(std::int32_t p) override { bars.push_back(p); }
  bool cancel = false;
  std::vector<std::string> texts;
  std::vector<std::int32_t> bars;
};

TEST(ElementsContainer, PreparationUsesTheDialogAboveTenWaitingCellsAndStopsWhenCancelled) {
  struct Case {
    int waiting;
    bool cancel;
    bool dialog, result;
  } cases[] = {{10, false, false, true}, {11, false, true, true}, {11, true, true, false}, {0, false, false, true}};
  for (const Case& k : cases) {
    HandFixture f;
    for (int i = 0; i < 12; ++i) f.c->Append<CSolvElemBox>(nullptr, f.solid.get(), f.Nodes(0, 1, 0, 1, 0, 1))->needs_preparation = i < k.waiting;
    std::vector<std::int32_t> prepared;
    FakeProgress progress;
    progress.cancel = k.cancel;
    std::string title;
    ElementPreparation prep;
    prep.prepare_cell = [&](CSolvElemsContainer&, std::int32_t i) { prepared.push_back(i); };
    prep.run_dialog = [&](const std::string& t, const std::function<bool(IPrepareProgress&)>& worker) {
      title = t;
      worker(progress);
      return !progress.cancel;
    };
    EXPECT_EQ(f.c->PrepareElements(prep), k.result) << k.waiting;
    EXPECT_EQ(!title.empty(), k.dialog) << k.waiting;
    if (k.dialog && !k.cancel) {
      EXPECT_EQ(title, "Please Wait..");
      EXPECT_EQ(progress.texts.front(), "Processing PCB - 0%");
      EXPECT_EQ(progress.texts.back(), "Done.");
      EXPECT_EQ(progress.bars.back(), 100);
    }
    // Every element index is offered once unless the user cancelled at the start.
    EXPECT_EQ(prepared.size(), k.cancel ? 0u : 12u) << k.waiting;
  }
}

TEST(ElementsContainer, MarkedElementsGoAndTheOthersKeepTheirOrder) {
  HandFixture f;
  std::vector<CSolvElem*> kept;
  for (int i = 0; i < 6; ++i) {
    CSolvElem* e = f.c->Append<CSolvElemBox>(nullptr, f.solid.get(), f.Nodes(0, 1, 0, 1, 0, 1));
    e->remove_mark = i % 2;
    if (i % 2 == 0) kept.push_back(e);
  }
  f.c->RemoveMarkedElements();
  ASSERT_EQ(f.c->Elements().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(f.c->Elements()[i].get(), kept[i]);
}

TEST(ElementsContainer, TableSizeIsTheLongestTableAndZeroWithoutElements) {
  HandFixture f;
  EXPECT_EQ(f.c->GetMaxTableSize(), 0);
  f.c->Append<CSolvElemBox>(nullptr, f.solid.get(), f.Nodes(0, 1, 0, 1, 0, 1));
  EXPECT_EQ(f.c->GetMaxTableSize(), 1);
  Ref<CProps_FAN> fan(new CProps_FAN);
  Ref<CPieceLinearFunc> table(new CPieceLinearFunc);
  for (int i = 0; i < 12; ++i) table->Add(i, 0.001 * i);
  fan->flowRate.SetDependenceFunc(table.get());
  f.c->Append<CSolvElemPlate>(nullptr, fan.get(), f.Nodes(0, 1, 0, 1, 0, 0), 2);
  EXPECT_EQ(f.c->GetMaxTableSize(), 12);
  EXPECT_TRUE(f.c->GetParent()->HasDependentFan());
}

TEST(ElementsContainer, CountsLeaveOutVirtualSolidsAndCutCells) {
  HandFixture f;
  f.c->Append<CSolvElemBox>(nullptr, f.solid.get(), f.Nodes(0, 1, 0, 1, 0, 1));
  f.c->Append<CSolvElemBox>(nullptr, f.solid.get(), f.Nodes(0, 1, 0, 1, 0, 1))->virtual_solid = 1;
  f.c->Append<CSolvElemPrism>(nullptr, f.solid.get(), f.Nodes(0, 1, 0, 1, 0, 1), std::array<double, 3>{1, 1, 0});
  EXPECT_EQ(f.c->CountOwnElementsOfKind(kPropsSBL), 1);
  EXPECT_EQ(f.c->GetParent()->CountElementsOfKind(kPropsSBL), 1);
  EXPECT_EQ(f.c->CountNonRectElements(), 1);
}

TEST(ElementsContainer, MemoryOfAHundredLinesAnAxisWithAThousandElements) {
  ElementsFixture f;
  const double size[3] = {0.099, 0.099, 0.099};
  f.doc.ResizeModel(size, nullptr, false);
  CObjectGrid* g = f.doc.GetRoot()->GetObjectGrid();
  for (int a = 0; a < 3; ++a) {
    g->GetAxis(a)->RemoveAllNodes();
    for (int i = 1; i < 99; ++i) g->GetAxis(a)->AddPosition(0.001 * i);
  }
  CSolvElemsContainer* c = f.Elements();
  ASSERT_EQ(c->GetGrid()->Nodes(0).Count(), 100);
  c->Clear(false);
  Ref<CModelProps> solid(new CProps_SBL);
  const ElementNodes n{c->Node(0, 0), c->Node(0, 1), c->Node(1, 0), c->Node(1, 1), c->Node(2, 0), c->Node(2, 1)};
  for (int i = 0; i < 1000; ++i) c->Append<CSolvElemBox>(nullptr, solid.get(), n);
  EXPECT_EQ(c->GetParent()->EstimateMemory(), 380);
  std::int64_t nodes = 0, cells = 0;
  c->GetParent()->CountCells(nodes, cells);
  EXPECT_EQ(nodes, 1000000);
  EXPECT_EQ(cells, 99 * 99 * 99);
}

TEST(ElementsContainer, CutCellsReadTheirAxisAndBitsWithTheTieRules) {
  struct Case {
    const char* what;
    std::unique_ptr<CSolvElemNonRect> e;
    std::int32_t axis, bits, type;
  };
  const ElementNodes none{};
  Case cases[] = {
      {"pyramid |x| = |z| > |y|: x", std::make_unique<CSolvElemPyramid>(nullptr, nullptr, none, std::array<double, 3>{2, 1, -2}), 0, 2, 3},
      {"prism |y| = |z| < |x|: z", std::make_unique<CSolvElemPrism>(nullptr, nullptr, none, std::array<double, 3>{-2, 1, 1}), 2, 1, 1},
      {"baffle smallest x", std::make_unique<CSolvElemBaffle>(nullptr, nullptr, none, std::array<double, 3>{0, -1, -2}), 0, 3, 6},
      {"pyramid negative principal", std::make_unique<CSolvElemPyramid>(nullptr, nullptr, none, std::array<double, 3>{0, -2, 1}), 1, 4, 3},
      {"tetrahedron", std::make_unique<CSolvElemTetrahedron>(nullptr, nullptr, none, std::array<double, 3>{-1, 1, -1}), 0, 5, 2},
      {"heptahedron", std::make_unique<CSolvElemHeptahedron>(nullptr, nullptr, none, std::array<double, 3>{-1, 1, 0}), 0, 6, 4},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(k.e->PrincipalAxis(), k.axis) << k.what;
    EXPECT_EQ(k.e->OrientationBits(), k.bits) << k.what;
    EXPECT_EQ(k.e->WriterType(), k.type) << k.what;
  }
}

TEST(ElementsContainer, UnfitCutCellsBecomeBoxesAndUnfitBafflesGo) {
  HandFixture f;
  const std::array<double, 3> cut_xy{1, -1, 0};
  f.c->Append<CSolvElemPrism>(nullptr, f.solid.get(), f.Nodes(0, 2, 0, 1, 0, 1), cut_xy);  // two cells where cut
  f.c->Append<CSolvElemPrism>(nullptr, f.solid.get(), f.Nodes(0, 1, 0, 1, 0, 3), cut_xy);  // long only along z
  f.c->Append<CSolvElemBaffle>(nullptr, f.solid.get(), f.Nodes(0, 1, 0, 2, 0, 1), cut_xy);
  f.c->Append<CSolvElemPyramid>(nullptr, f.solid.get(), f.Nodes(0, 1, 0, 1, 0, 2), cut_xy);
  f.c->ReplaceUnfitNonRectElements();
  const auto& e = f.c->Elements();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_NE(dynamic_cast<CSolvElemBox*>(e[0].get()), nullptr);
  EXPECT_EQ(Indices(*e[0]), (std::vector<std::int32_t>{0, 2, 0, 1, 0, 1}));
  EXPECT_EQ(e[0]->props.get(), f.solid.get());
  EXPECT_NE(dynamic_cast<CSolvElemPrism*>(e[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<CSolvElemBox*>(e[2].get()), nullptr);
  // The root holds no elements and replaces nothing.
  f.c->GetParent()->ReplaceUnfitNonRectElements();
}

TEST(ElementsContainer, SpansShareTheBodyByAreaAndPutCutCellsAtTheirEnds) {
  ElementsFixture f;
  CCompObj* block = AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.04, 0.06, 0.03), "S");
  static_cast<CProps_SBL*>(block->GetProps())->heatSource->SetPower(6.0);
  CSolvElemsContainer* c = f.Elements();
  CApproxFragmentObj* fragment = f.Of(c, "S")[0]->owner;
  c->Clear(false);
  const std::int32_t range[6] = {2, 4, 2, 6, 2, 3};
  // u = x (two cells), v = y: the first run 1..3 with cut cells at both ends, the second 0..4.
  std::vector<ElementSpan> spans(2);
  spans[0] = {1, 2, -1, 3, -2, 1, 0.0};
  spans[1] = {0, 0, 0, 4, 0, 0, 0.0};
  c->FillSpans(fragment, range, 0, 1, 2, spans, false, false);
  EXPECT_NEAR(spans[0].share, 2.0 / 6.0, 1e-12);
  EXPECT_NEAR(spans[1].share, 4.0 / 6.0, 1e-12);
  double power = 0.0;
  std::vector<std::vector<std::int32_t>> prisms;
  for (const auto& e : c->Elements()) {
    if (e->PropsKind() == kPropsHS3) power += PowerOf(e->props.get());
    if (auto* p = dynamic_cast<CSolvElemPrism*>(e.get())) {
      prisms.push_back(Indices(*p));
      EXPECT_EQ(p->orientation[2], 0.0);
    }
  }
  EXPECT_NEAR(power, 6.0, 1e-12);
  ASSERT_EQ(prisms.size(), 2u);
  EXPECT_EQ(prisms[0], (std::vector<std::int32_t>{2, 3, 2, 3, 2, 3}));  // below the run
  EXPECT_EQ(prisms[1], (std::vector<std::int32_t>{2, 3, 5, 6, 2, 3}));  // above it
  // Plates: one per non-empty run on the thickness axis, no cut cells; baffles: cut cells only.
  c->Clear(false);
  c->FillSpans(fragment, range, 0, 1, 2, spans, false, true);
  EXPECT_EQ(c->CountNonRectElements(), 0);
  EXPECT_EQ(c->Elements()[0]->GetPlateAxis(), 2);
  c->Clear(false);
  c->FillSpans(fragment, range, 0, 1, 2, spans, true, false);
  ASSERT_EQ(c->Elements().size(), 2u);
  EXPECT_NE(dynamic_cast<CSolvElemBaffle*>(c->Elements()[0].get()), nullptr);
}

TEST(Elements, TouchingFluidRegionsCancelTheirPlatesWhereTheyOverlap) {
  ElementsFixture f;
  for (auto [name, box] : {std::pair{"A", Box(0.02, 0.02, 0.02, 0.05, 0.06, 0.06)},
                           std::pair{"B", Box(0.05, 0.03, 0.02, 0.08, 0.05, 0.06)}}) {
    CCompObj* r = AddBlock(f.interior, box, name);
    r->SetProps(CreateModelProps(kPropsRGN));
  }
  CSolvElemsContainer* c = f.Elements();
  // Plate area in cells on the shared face x = 0.05 (index 5), by object.
  auto face_cells = [&](const char* name) {
    std::int32_t cells = 0, blocks = 0;
    for (CSolvElem* e : f.Of(c, name)) {
      const auto n = Indices(*e);
      if (e->GetPlateAxis() < 0) ++blocks;
      if (e->GetPlateAxis() == 0 && n[0] == 5) cells += (n[3] - n[2]) * (n[5] - n[4]);
    }
    EXPECT_EQ(blocks, 1) << name;
    return cells;
  };
  EXPECT_EQ(face_cells("A"), 4 * 4 - 2 * 4);
  EXPECT_EQ(face_cells("B"), 0);
  std::int32_t plates_b = 0;
  for (CSolvElem* e : f.Of(c, "B")) plates_b += e->GetPlateAxis() >= 0 ? 1 : 0;
  EXPECT_EQ(plates_b, 5);  // its other five faces
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

TEST(Elements, ASecondUpdateOfAnUnchangedModelChangesNothing) {
  ElementsFixture f;
  AddBlock(f.interior, Box(0.02, 0.03, 0.04, 0.05, 0.07, 0.09), "B");
  CSolvElemsContainer* c = f.Elements();
  std::vector<const CSolvElem*> first;
  for (const auto& e : c->Elements()) first.push_back(e.get());
  // Asked again without an edit: the same elements.
  CSolvElemsContainer* again = f.grid.Pipeline().GetElements(true)->Children()[0].get();
  ASSERT_EQ(again, c);
  ASSERT_EQ(again->Elements().size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(again->Elements()[i].get(), first[i]);
  // Rebuilt after a notification that changed nothing: the same kinds on the same nodes, and
  // each object's element list names only the new elements.
  std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> before;
  for (const CSolvElem* e : first) before.emplace_back(e->PropsKind(), Indices(*e));
  CSolvElemsContainer* rebuilt = f.Elements();
  ASSERT_EQ(rebuilt->Elements().size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(rebuilt->Elements()[i]->PropsKind(), before[i].first);
    EXPECT_EQ(Indices(*rebuilt->Elements()[i]), before[i].second);
  }
  CSolvElem* block = ElementsFixture::Of(rebuilt, "B")[0];
  ASSERT_EQ(block->Object()->Elements().size(), 1u);
  EXPECT_EQ(block->Object()->Elements()[0].element, block);
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

struct PipeCase {
  const char* what;
  TBox3D second;
  std::vector<std::vector<std::int32_t>> joints;
};

TEST(Elements, HeatPipesConductAlongTheirLengthAndJoinWhereTheyMeet) {
  const PipeCase cases[] = {
      // End to end along x: the joint spans the thinner pipe's whole length across the contact.
      {"end to end", Box(0.05, 0.02, 0.02, 0.09, 0.03, 0.03), {{5, 9, 2, 3, 2, 3}}},
      {"overlapping", Box(0.04, 0.02, 0.02, 0.09, 0.04, 0.04), {{4, 5, 2, 4, 2, 4}}},
      {"along an edge only", Box(0.05, 0.04, 0.02, 0.09, 0.06, 0.04), {}},
  };
  for (const PipeCase& k : cases) {
    ElementsFixture f;
    for (auto [name, box] : {std::pair{"P1", Box(0.01, 0.02, 0.02, 0.05, 0.04, 0.04)}, std::pair{"P2", k.second}}) {
      CCompObj* pipe = AddBlock(f.interior, box, name);
      pipe->SetProps(CreateModelProps(kPropsHPP));
    }
    CSolvElemsContainer* c = f.Elements();
    const auto p1 = f.Of(c, "P1");
    const auto* set = dynamic_cast<const CProps_SBL*>(p1[0]->props.get());
    ASSERT_NE(set, nullptr) << k.what;
    // 0.04 m long, 0.02 x 0.02 across, 0.5 K/W: 0.04 / 0.0004 / 0.5; copper across.
    EXPECT_NEAR(set->conductivity[0], 200.0, 1e-9) << k.what;
    EXPECT_DOUBLE_EQ(set->conductivity[1], 198.1) << k.what;
    std::vector<std::vector<std::int32_t>> joints;
    for (std::size_t i = 1; i < p1.size(); ++i) joints.push_back(Indices(*p1[i]));
    EXPECT_EQ(joints, k.joints) << k.what;
  }
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

TEST(Elements, ACoolingPipeTurnedAgainstItsAxisTakesItsInletAtTheHighEnd) {
  for (int sign : {1, -1}) {
    ElementsFixture f;
    CCompObj* pipe = AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.04, 0.04, 0.08), "L");
    auto* set = static_cast<CProps_CLP*>(CreateModelProps(kPropsCLP));
    pipe->SetProps(set);
    set->inletTemperature = 300.0;
    set->outletTemperature = 320.0;
    if (sign < 0) {
      // Local z along world -z: the placement's corner moves to the top.
      CTransform t = pipe->GetTransform();
      t.Rot.sign = {1, -1, -1};
      t.Trans = {0.02, 0.04, 0.08};
      pipe->SetTransform(t);
    }
    CSolvElemsContainer* c = f.Elements();
    const auto e = f.Of(c, "L");
    ASSERT_EQ(e.size(), 3u) << sign;
    const auto* block = dynamic_cast<const CProps_SBL*>(e[0]->props.get());
    ASSERT_NE(block, nullptr);
    // Along the pipe: length x rho c flow / cross-section.
    EXPECT_NEAR(block->conductivity[2], 0.06 * set->density * set->heatCapacity * set->flowRate / 0.0004, 1e-6);
    EXPECT_DOUBLE_EQ(block->conductivity[0], set->conductivity);
    const auto* inlet = dynamic_cast<const CProps_PLT*>(e[1]->props.get());
    ASSERT_NE(inlet, nullptr);
    EXPECT_EQ(inlet->specifiedTemperature.GetIndependentValue(), 300.0);
    EXPECT_EQ(e[1]->GetPlateAxis(), 2);
    EXPECT_EQ(Indices(*e[1])[4], sign > 0 ? 2 : 8) << sign;
    EXPECT_EQ(Indices(*e[2])[4], sign > 0 ? 8 : 2) << sign;
  }
}

TEST(Elements, AThermalViaTurnedOnItsSideCarriesItsConductivitiesOnTheWorldAxes) {
  ElementsFixture f;
  CCompObj* via = AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.04, 0.06, 0.03), "H");
  auto* set = static_cast<CProps_THV*>(CreateModelProps(kPropsTHV));
  via->SetProps(set);
  set->effectiveConductivity[0] = 10.0;
  set->effectiveConductivity[1] = 20.0;
  set->effectiveConductivity[2] = 300.0;
  CTransform t = via->GetTransform();
  ASSERT_TRUE(t.SetAxes(3, 1, 2));  // local z along world x
  via->SetTransform(t);
  const auto e = f.Of(f.Elements(), "H");
  ASSERT_FALSE(e.empty());
  const auto* block = dynamic_cast<const CProps_SBL*>(e[0]->props.get());
  ASSERT_NE(block, nullptr);
  const int zw = t.InverseAxisIndex(2), xw = t.InverseAxisIndex(0);
  EXPECT_EQ(block->conductivity[zw], 300.0);
  EXPECT_EQ(block->conductivity[xw], 10.0);
  EXPECT_EQ(block->density.GetIndependentValue(), set->effectiveDensity);
  CSolvElem3DDraw draw;
  EXPECT_TRUE(e[0]->GetDrawInfo(draw));  // drawn although its set is a solid's
}

TEST(Elements, AResistorIsASolidWithItsNetworkValuesAndItsPowerBeside) {
  struct Case {
    std::int32_t model, component_type;
    int z_sign;                       // local z along world +z or -z
    double along_z, across;           // conductivities of the block
    std::int32_t type, orientation;   // written resistor type and orientation
  };
  const Case cases[] = {
      {3, 5, 1, 30.0, 0.0, 3, -3},   // current model: conducts through its height only
      {3, 3, 1, 30.0, 0.0, 4, -3},   // "Vornholt 2R+"
      {3, 4, -1, 30.0, 0.0, 5, 3},   // "Vornholt 14R", upside down
      {0, 1, 1, 2.5, 2.5, 3, -3},    // old conductivity model: its one value every way
  };
  for (const Case& k : cases) {
    ElementsFixture f;
    CCompObj* part = AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.05, 0.04, 0.03), "R");
    auto* set = static_cast<CProps_RES*>(CreateModelProps(kPropsRES));
    part->SetProps(set);
    set->resistorModel = k.model;
    set->componentType = k.component_type;
    set->packageValue = 2.5;
    set->rJunctionBoard = 7.0;
    set->rJunctionCase = 11.0;
    set->rJunctionSide = 13.0;
    set->density = 1500.0;
    set->heatCapacity = 900.0;
    set->initialTemperature = 310.0;
    set->emissivity = 0.35;
    ASSERT_NE(set->SetParam(7, 4.0), 0);
    if (k.z_sign < 0) {
      CTransform t = part->GetTransform();
      t.Rot.sign = {1, -1, -1};
      t.Trans = {0.02, 0.04, 0.03};
      part->SetTransform(t);
    }
    const auto e = f.Of(f.Elements(), "R");
    ASSERT_EQ(e.size(), 2u) << k.model << " " << k.component_type;
    const auto* block = dynamic_cast<const CProps_SBL*>(e[0]->props.get());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->blockType, CProps_SBL::kConducting);
    EXPECT_EQ(block->conductivity[2], k.along_z);
    EXPECT_EQ(block->conductivity[0], k.across);
    EXPECT_EQ(block->conductivity[1], k.across);
    EXPECT_EQ(block->resistorType, k.type);
    EXPECT_EQ(block->resistorOrientation, k.orientation);
    EXPECT_EQ(block->junctionBoard, 7.0);
    EXPECT_EQ(block->junctionCase, 11.0);
    EXPECT_EQ(block->junctionSide, 13.0);
    EXPECT_EQ(block->initialTemperature, 310.0);
    EXPECT_EQ(block->density.GetIndependentValue(), 1500.0);
    EXPECT_EQ(block->heatCapacity.GetIndependentValue(), 900.0);
    EXPECT_EQ(block->emissivity, 0.35);  // not the solid's default 0.9
    // The package's power on the same cells.
    EXPECT_EQ(Indices(*e[1]), Indices(*e[0]));
    EXPECT_DOUBLE_EQ(PowerOf(e[1]->props.get()), 4.0);
    CSolvElem3DDraw draw;
    EXPECT_TRUE(e[0]->GetDrawInfo(draw));  // drawn although its set is a solid's
  }
}

TEST(Elements, AColdPlateIsALiquidCooledBlockOverItsLargestFace) {
  ElementsFixture f;
  CCompObj* cold = AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.06, 0.05, 0.03), "K");
  auto* set = static_cast<CProps_CPL*>(CreateModelProps(kPropsCPL));
  cold->SetProps(set);
  const auto e = f.Of(f.Elements(), "K");
  ASSERT_EQ(e.size(), 1u);
  const auto* block = dynamic_cast<const CProps_SBL*>(e[0]->props.get());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->blockType, CProps_SBL::kLiquidCooled);
  EXPECT_NEAR(block->thermalResistance, set->thermalResistivity / (0.04 * 0.03), 1e-9);
  EXPECT_EQ(block->liquidFlowRate, set->flowRate);
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

TEST(Elements, DrawingFollowsTheObjectsDisplayFlagsAndWallPatchesTheirNames) {
  struct Case {
    std::uint32_t flags;
    bool drawn, wireframe;
  } cases[] = {{0, true, false}, {2, false, false}, {0x20000, true, true}};
  for (const Case& k : cases) {
    ElementsFixture f;
    AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.04, 0.04, 0.04), "D")->SetFlags(k.flags, 0);
    CSolvElem* e = ElementsFixture::Of(f.Elements(), "D")[0];
    CSolvElem3DDraw draw;
    EXPECT_EQ(e->GetDrawInfo(draw), k.drawn) << k.flags;
    if (k.drawn) {
      EXPECT_EQ(draw.wireframe, k.wireframe) << k.flags;
    }
    // Waiting board cells are not drawn.
    e->needs_preparation = 1;
    EXPECT_FALSE(e->GetDrawInfo(draw));
  }
  // The new project's walls carry the kind's default name and are left out; a renamed one is not.
  ElementsFixture f;
  CSolvElemsContainer* c = f.Elements();
  std::vector<CSolvElem*> walls;
  EXPECT_EQ(c->CollectWallPatches(walls), 0);
  ASSERT_GT(c->CountOwnElementsOfKind(kPropsEWP), 0);
  for (const auto& e : c->Elements())
    if (e->PropsKind() == kPropsEWP) {
      e->Object()->GetNode()->SetName("Door");
      break;
    }
  EXPECT_EQ(c->CollectWallPatches(walls), 1);
}

}  // namespace
}  // namespace modeller
