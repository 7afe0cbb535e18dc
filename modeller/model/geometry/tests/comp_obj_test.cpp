#include <gtest/gtest.h>

#include "modeller/model/context/app_colours.hpp"
#include "modeller/model/context/model_strings.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/submodel.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/model/tree/clipboard.hpp"

namespace modeller {
namespace {

using testing::Load;
using testing::Store;

Ref<CCompObj> Source(double power, TPoint3D size, std::int32_t geom = kGeomBox) {
  Ref<CCompObj> c(CreateCompObj(kPropsHS3, geom));
  c->Release();  // CreateCompObj hands over one reference; the Ref holds its own
  c->GetGeometry()->SetSize(size);
  static_cast<CProps_HSx*>(c->GetProps())->SetPower(power);
  return c;
}

TEST(Component, CreatedPartsAndKindAnswers) {
  Ref<CCompObj> c = Source(1, {1, 2, 3});
  EXPECT_EQ(c->refCount(), 1);
  EXPECT_EQ(c->GetImageIndex(), 2);
  EXPECT_EQ(c->GetTypeStringId(), 432);
  EXPECT_TRUE(c->GetVisualProps()->isKindOf(common::CVisualPropsFaced::kClass));
  EXPECT_EQ(c->GetMass(), 0.0);  // a heat source has no density
  EXPECT_FALSE(c->IsConstraintSupported(0));
  Ref<CCompObj> sheet(CreateCompObj(kPropsPPR, kGeomRect));
  sheet->Release();
  EXPECT_EQ(sheet->GetImageIndex(), 4);
  EXPECT_TRUE(c->IsParamSupported(7));
  c->SetFlags(node_flags::kSizeLocked, 0);
  EXPECT_FALSE(c->IsParamSupported(4));
  double y = 0;
  EXPECT_EQ(c->GetParam(4, y), 1);
  EXPECT_EQ(y, 2.0);
}

// Colour settings that tell each colour kind apart.
class TaggedColours : public IAppColours {
 public:
  std::uint32_t GetColor(std::int32_t kind) override { return 0x10000u + static_cast<std::uint32_t>(kind); }
};

TEST(Component, NewVisualsTakeTheirKindsColourFromTheApplication) {
  {
    Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
    block->Release();
    EXPECT_EQ(block->GetVisualProps()->GetColor(), 0xA440A4u);  // the default without settings
  }
  TaggedColours colours;
  SetAppColours(&colours);
  struct Case {
    std::int32_t kind, geom;
    std::uint32_t colour;
  };
  const Case cases[] = {{kPropsSBL, kGeomBox, 0x10000 + 200}, {kPropsRGN, kGeomBox, 0x10000 + 225},
                        {kPropsPLT, kGeomBaffle, 0x10000 + 203}, {kPropsMPO, kGeomPoint, 0x10000 + 217},
                        {kPropsTHV, kGeomBox, 0x10000 + 224}, {kPropsPCM, kGeomBox, 0x10000 + 238}};
  for (const Case& k : cases) {
    Ref<CCompObj> c(CreateCompObj(k.kind, k.geom));
    c->Release();
    EXPECT_EQ(c->GetVisualProps()->GetColor(), k.colour) << k.kind;
  }
  Ref<CCompObj> bare(CreateCompObjWithProps(nullptr, kGeomBox, false));
  bare->Release();
  EXPECT_EQ(bare->GetVisualProps()->GetColor(), 0x10000u + kNewObjectColourKind);
  Ref<CCompObj> black(CreateCompObjWithProps(CreateModelProps(kPropsSBL), kGeomBox, true));
  black->Release();
  EXPECT_EQ(black->GetVisualProps()->GetColor(), 0u);
  // A template's colour wins over the kind's.
  common::CVisualProps templ(0x123456);
  Ref<common::CVisualProps> from_template(CreateVisualProps(kGeomPoint, kPropsMPO, &templ));
  EXPECT_EQ(from_template->GetColor(), 0x123456u);
  SetAppColours(nullptr);
}

// A group whose settings can be copied between selected objects, as an IC package is.
class TitledGroup : public CGroupObj {
 public:
  std::int32_t GetSelectedPropertiesTitleId() const override { return 1606; }
};

TEST(Component, PreprocessedObjectTypeNames) {
  Ref<CGroupObj> package(new TitledGroup);
  Ref<CCompObj> part(CreateCompObj(kPropsSBL, kGeomBox));
  part->Release();
  package->AddChild(part.get());
  struct Case {
    const CNodeObj* node;
    std::int32_t kind, geom;
    const char* name;
  };
  const Case cases[] = {{nullptr, kPropsEVT, kGeomRect, "Enclosure Vent"},
                        {nullptr, kPropsSBL, kGeomBox, "Solid Block"},
                        {nullptr, kPropsSBL, kGeomFlatBox, "Solid Block"},
                        {nullptr, kPropsSBL, kGeomCylinder, "Cylinder"},
                        {nullptr, kPropsSBL, kGeomArbitrary, "Imported Object"},
                        {part.get(), kPropsSBL, kGeomBox, "Solid Block"},  // not internal
                        {nullptr, kPropsKindCount, kGeomBox, ""}};
  for (const Case& k : cases)
    EXPECT_EQ(GetPreprocObjTypeName(k.node, k.kind, k.geom), k.name) << k.kind << "/" << k.geom;

  part->SetFlags(node_flags::kInternal, 0);
  // Without the application's text for the title the kind's name still serves.
  EXPECT_EQ(GetPreprocObjTypeName(part.get(), kPropsSBL, kGeomBox), "Solid Block");
  RegisterModelStrings({{1606, "IC Package"}, {432, "Wärmequelle 3D"}});
  EXPECT_EQ(GetPreprocObjTypeName(part.get(), kPropsSBL, kGeomBox), "IC Package");
  EXPECT_EQ(GetPropsKindName(kPropsHS3), "Wärmequelle 3D");  // the application's string table wins
  EXPECT_EQ(GetPropsKindName(kPropsHS2), "Heat Source 2D");
  ClearModelStrings();
}

TEST(Component, ProbeObjectsAndSubmodelFilesOfATree) {
  Ref<CGroupObj> root(new CGroupObj);
  Ref<CGroupObj> board(new CGroupObj);
  root->AddChild(board.get());
  auto add = [](CGroupObj& g, std::int32_t kind, std::int32_t geom) {
    Ref<CCompObj> c(CreateCompObj(kind, geom));
    c->Release();
    g.AddChild(c.get());
    return c.get();
  };
  CCompObj* probe = add(*root, kPropsMPO, kGeomPoint);
  CCompObj* block = add(*board, kPropsSBL, kGeomBox);
  CCompObj* resistor = add(*board, kPropsRES, kGeomBox);
  CCompObj* source = add(*board, kPropsHS3, kGeomBox);
  CCompObj* out1 = add(*board, kPropsSMO, kGeomBox);
  CCompObj* out2 = add(*root, kPropsSMO, kGeomBox);
  static_cast<CProps_SMO*>(out1->GetProps())->fileName = "inner.hcb";
  static_cast<CProps_SMO*>(out2->GetProps())->fileName = "outer.hcb";

  EXPECT_TRUE(IsProbeObject(probe));
  EXPECT_FALSE(IsProbeObject(block));
  EXPECT_FALSE(IsProbeObject(resistor));
  static_cast<CProps_SBL*>(block->GetProps())->extraSwitch = 1;
  static_cast<CProps_RES*>(resistor->GetProps())->monitorEnabled = 1;
  EXPECT_TRUE(IsProbeObject(block));
  EXPECT_TRUE(IsProbeObject(resistor));
  EXPECT_FALSE(IsProbeObject(source));
  EXPECT_FALSE(IsProbeObject(board.get()));
  EXPECT_FALSE(IsProbeObject(nullptr));

  std::vector<std::string> names;
  CollectSubmodelFileNames(root.get(), names);
  EXPECT_EQ(names, (std::vector<std::string>{"inner.hcb", "outer.hcb"}));
}

TEST(Component, FailedFansShowTheirOwnImage) {
  struct Case {
    std::int32_t kind, geom, failed, image;
  };
  const Case cases[] = {{kPropsFAN, kGeomBaffle, 1, 84}, {kPropsFAN, kGeomRect, 1, 61}, {kPropsEFN, kGeomRect, 1, 62},
                        {kPropsFAN, kGeomBaffle, 0, 5},  {kPropsFAN, kGeomRect, 0, 5},  {kPropsEFN, kGeomRect, 0, 9}};
  for (const Case& k : cases) {
    Ref<CCompObj> fan(CreateCompObj(k.kind, k.geom));
    fan->Release();
    static_cast<CProps_FANx*>(fan->GetProps())->failedFan = k.failed;
    EXPECT_EQ(fan->GetImageIndex(), k.image) << k.kind << " on " << k.geom << " failed " << k.failed;
  }
}

TEST(Component, SplitsAtContactByKindsAndGeometryPair) {
  struct Case {
    std::int32_t later, later_geom, earlier, earlier_geom;
    bool splits;
  };
  const Case cases[] = {
      {kPropsSBL, kGeomBox, kPropsSBL, kGeomBox, true},
      {kPropsSBL, kGeomRect, kPropsSBL, kGeomCylinder, false},  // no matrix for that geometry pair
      {kPropsPLT, kGeomRect, kPropsSBL, kGeomBox, false},       // a plate does not split a solid block
      {kPropsSBL, kGeomBox, kPropsPLT, kGeomRect, false},       // nor a block a plate
      {kPropsPVR, kGeomBox, kPropsPLT, kGeomRect, true},
      {kPropsFSR, kGeomRect, kPropsRGN, kGeomBox, true},
      {kPropsEFN, kGeomRect, kPropsEWP, kGeomRect, true},
      {kPropsEWP, kGeomRect, kPropsEFN, kGeomRect, false},      // an enclosure fan is never split
      {kPropsECY, kGeomRect, kPropsECY, kGeomRect, true},
      {kPropsCTR, kGeomRect, kPropsFAN, kGeomRect, true},
      {kPropsPCM, kGeomFlatBox, kPropsPCM, kGeomPrism, true},
      {kPropsPCM, kGeomPrism, kPropsPCM, kGeomFlatBox, false},  // (flat box, prism) has no matrix
      {kPropsSBL, kGeomBox, -1, kGeomBox, false},
      {kPropsKindCount, kGeomBox, kPropsSBL, kGeomBox, false}};
  for (const Case& k : cases)
    EXPECT_EQ(SplitsAtContact(k.later, k.later_geom, k.earlier, k.earlier_geom), k.splits)
        << k.later << "/" << k.later_geom << " after " << k.earlier << "/" << k.earlier_geom;
  EXPECT_TRUE(IsFlowSourceRegionPair(kPropsFSR, kGeomRect, kPropsRGN, kGeomBox));
  EXPECT_FALSE(IsFlowSourceRegionPair(kPropsRGN, kGeomBox, kPropsFSR, kGeomRect));
  EXPECT_FALSE(IsFlowSourceRegionPair(kPropsFSR, kGeomRect, kPropsRGN, kGeomFlatBox));
  EXPECT_FALSE(IsFlowSourceRegionPair(kPropsFSR, kGeomBaffle, kPropsRGN, kGeomBox));
}

TEST(Component, ActiveBoundsOfADisabledComponentAreEmpty) {
  Ref<CCompObj> c = Source(1, {1, 2, 3});
  c->Transform().Trans = {1, 0, 0};
  c->SetFlags(node_flags::kDisabled, 0);
  TBox3D box;
  c->GetActiveBounds(box, CTransform{});
  EXPECT_TRUE(box.IsEmpty());
  c->GetBounds(box, CTransform{});
  EXPECT_EQ(box.xmax, 2.0);
  Ref<CGroupObj> g(new CGroupObj);
  g->AddChild(c.get());
  g->GetBounds(box, CTransform{});
  EXPECT_EQ(box.xmax, 0.0);  // a disabled component does not widen its group
}

TEST(Component, CopiesShareNothing) {
  Ref<CCompObj> c = Source(1, {1, 2, 3});
  Ref<CNodeObj> copy(c->Clone());
  auto* cc = copy->AsCompObj();
  cc->GetGeometry()->SetSize({5, 5, 5});
  TPoint3D s;
  c->GetGeometry()->GetSize(s);
  EXPECT_EQ(s.x, 1.0);
}

TEST(Component, PowerSharesSumToTheTotalAndSolverCopiesScaleTables) {
  Ref<CGroupObj> g(new CGroupObj);
  const double sizes[3] = {1, 2, 5};
  for (double x : sizes) g->AddChild(Source(10, {x, 1, 1}).get());
  g->AddChild(Ref<CNodeObj>(new CNodeObj).get());
  DistributePowerByVolume(*g);
  double total = 0;
  for (int i = 0; i < 3; ++i) {
    CDependentPropImpl* p = nullptr;
    g->GetChildAt(i)->AsCompObj()->GetProps()->GetPower(p);
    EXPECT_DOUBLE_EQ(p->GetIndependentValue(), 10 * sizes[i] / 8);
    total += p->GetIndependentValue();
  }
  // Each component held 10 W before; the shares of the group's total volume sum to one.
  EXPECT_DOUBLE_EQ(total / 10, 1.0);
}

TEST(Component, AreaSharesOfOneTotal) {
  Ref<CGroupObj> g(new CGroupObj);
  for (double x : {1.0, 3.0}) {
    Ref<CCompObj> c = Source(1, {x, 1, 0}, kGeomRect);
    g->AddChild(c.get());
  }
  DistributePowerByArea(*g);
  double total = 0;
  for (int i = 0; i < 2; ++i) {
    CDependentPropImpl* p = nullptr;
    g->GetChildAt(i)->AsCompObj()->GetProps()->GetPower(p);
    total += p->GetIndependentValue();
  }
  EXPECT_DOUBLE_EQ(total, 1.0);
}

// Components with nothing to share by (flat boxes by volume, no components by area) keep their
// powers: a share over a zero total would be NaN or infinite.
TEST(Component, AZeroTotalGivesNoShares) {
  struct Case {
    TPoint3D size;
    std::int32_t geom;
    void (*distribute)(CGroupObj&);
  };
  for (const Case& k : {Case{{1, 1, 0}, kGeomBox, &DistributePowerByVolume}, Case{{0, 0, 0}, kGeomRect, &DistributePowerByArea}}) {
    Ref<CGroupObj> g(new CGroupObj);
    for (double power : {4.0, 6.0}) g->AddChild(Source(power, k.size, k.geom).get());
    k.distribute(*g);
    for (int i = 0; i < 2; ++i) {
      CDependentPropImpl* p = nullptr;
      g->GetChildAt(i)->AsCompObj()->GetProps()->GetPower(p);
      EXPECT_EQ(p->GetIndependentValue(), i == 0 ? 4.0 : 6.0) << k.geom;
    }
  }
}

TEST(ComponentArchive, TreeOfComponentsRepeatsItsBytesAndRefusesMissingParts) {
  Ref<CGroupObj> g(new CGroupObj);
  g->AddChild(Source(2, {1, 2, 3}).get());
  Ref<CCompObj> sheet(CreateCompObj(kPropsPPR, kGeomRect));
  sheet->Release();
  sheet->SetName("Filter");
  g->AddChild(sheet.get());
  const auto bytes = Store(g.get());
  Ref<CGroupObj> back = Load<CGroupObj>(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsEqual(*g));
  EXPECT_EQ(Store(back.get()), bytes);

  Ref<CCompObj> bare(new CCompObj);
  bare->SetGeometry(CreateCompGeom(kGeomBox));
  try {
    Load<CCompObj>(Store(bare.get()));
    FAIL() << "a component without a set loaded";
  } catch (const common::ArchiveError& e) {
    EXPECT_NE(std::string(e.what()).find("without its geometry or set"), std::string::npos);
  }
  Ref<CCompObj> unpainted = Source(1, {1, 1, 1});
  unpainted->SetVisualProps(nullptr);
  Ref<CCompObj> painted = Load<CCompObj>(Store(unpainted.get()));
  ASSERT_TRUE(painted);
  ASSERT_NE(painted->GetVisualProps(), nullptr);  // the kind's defaults
  EXPECT_TRUE(painted->GetVisualProps()->isKindOf(common::CVisualPropsFaced::kClass));

  Ref<CNodeObj> pasted;
  std::string text;
  PasteNodeFromClipboard(CopyNodeToClipboard(g.get(), "/G"), nullptr, pasted, text);
  ASSERT_TRUE(pasted);
  EXPECT_TRUE(pasted->IsEqual(*g));
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

TEST(Component, ResolveObjectsFindsProbesByPathAcrossTheTree) {
  Ref<CGroupObj> root(new CGroupObj), board(new CGroupObj);
  root->SetName("Model");
  board->SetName("Board");
  root->AddChild(board.get());
  Ref<CCompObj> probe = Source(0, {1, 1, 1});
  probe->SetName("Probe");
  board->AddChild(probe.get());
  Ref<CCompObj> heater = Source(5, {1, 1, 1});
  board->AddChild(heater.get());
  // A temperature-driven power of the first format naming the probe by path.
  const auto old = testing::Hex("00  00 00 00 00 00 00 14 40  00 00  0C 2F 42 6F 61 72 64 2F 50 72 6F 62 65  00"
                                "00 00 00 00 00 00 00 00  00 00 00 00");
  common::MemorySource source(old);
  common::Archive ar(source);
  auto* hs = static_cast<CProps_HSx*>(heater->GetProps());
  hs->tempPower.ReadArchive(ar);
  ASSERT_TRUE(hs->tempPower.ArePathsPending());
  ResolveObjects(root.get(), root.get());
  EXPECT_EQ(hs->tempPower.GetObject(0), probe.get());
}

}  // namespace
}  // namespace modeller
