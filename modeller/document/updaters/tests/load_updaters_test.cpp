#include <gtest/gtest.h>

#include "modeller/document/updaters/load_updaters.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/vent.hpp"

namespace modeller {
namespace {

Ref<CCompObj> Comp(std::int32_t kind, std::int32_t geom = kGeomBox) {
  Ref<CCompObj> c(CreateCompObj(kind, geom));
  c->Release();
  return c;
}

// A rack and a heat sink of the object kinds that come later, through their roles.
struct FakeRack : CGroupObj, IRackRole {
  void Rebuild() override { ++rebuilt; }
  double MaxTemperature() const override { return 0.0; }
  int rebuilt = 0;
};
struct FakePins : CGroupObj, IHeatSinkPinsRole {
  void Rebuild() override { ++rebuilt; }
  bool NeedsRebuild() const override { return needs; }
  bool HasCylinderPins() const override { return cylinders; }
  int rebuilt = 0;
  bool needs = true, cylinders = false;
};
struct FakeImport : CGroupObj, IImportObjRole {
  void ApplyResolutionToLayout() override { ++applied; }
  void SetBatchUpdate(const ImportBatch*) override {}
  void Rebuild() override { ++rebuilt; }
  int applied = 0, rebuilt = 0;
};

TEST(LoadUpdaters, VersionsRunExactlyTheirVisitors) {
  Ref<CPackageObj> root(new CPackageObj);
  const double size[3] = {1, 1, 1};
  root->Create(size);
  Ref<CContainerObj> objects(new CContainerObj);
  UpdaterContext c{root.get(), objects.get(), true, 101325.0, 1.2, {}, {}};
  using Names = std::vector<std::string>;
  EXPECT_EQ(RunLoadTimeUpdaters(c, 0x14000000), (Names{"CRackUpdater", "CGrpObjUpdater", "CImpObjResUpdater"}));
  EXPECT_EQ(RunLoadTimeUpdaters(c, 0x0E000000),
            (Names{"CAmbientUpdater", "CFanUpdater", "CHeatsinkUpdater", "CSolidBlockUpdater", "CCutoutUpdater",
                   "CRackUpdater", "CGrpObjUpdater", "CImpObjResUpdater"}));
  // 13.00: the imported bodies are rebuilt, those of the model only.
  Ref<FakeImport> in_model(new FakeImport), in_objects(new FakeImport);
  root->GetInterior()->AddChild(in_model.get());
  objects->AddChild(in_objects.get());
  EXPECT_EQ(RunLoadTimeUpdaters(c, 0x0D000000),
            (Names{"CImpObjUpdater", "CRMUpdater", "CAmbientUpdater", "CFanUpdater", "CHeatsinkUpdater",
                   "CSolidBlockUpdater", "CCutoutUpdater", "CRackUpdater", "CGrpObjUpdater", "CImpObjResUpdater"}));
  EXPECT_EQ(in_model->rebuilt, 1);
  EXPECT_EQ(in_objects->rebuilt, 0);
  EXPECT_EQ(RunLoadTimeUpdaters(c, 0x0D050000),
            (Names{"CRMUpdater", "CAmbientUpdater", "CFanUpdater", "CHeatsinkUpdater", "CSolidBlockUpdater",
                   "CCutoutUpdater", "CRackUpdater", "CGrpObjUpdater", "CImpObjResUpdater"}));
}

TEST(LoadUpdaters, RolesRebuildAndApply) {
  Ref<CGroupObj> tree(new CGroupObj);
  Ref<FakeRack> rack(new FakeRack);
  Ref<FakePins> pins(new FakePins), cylinders(new FakePins);
  Ref<FakeImport> body(new FakeImport);
  cylinders->cylinders = true;
  for (CNodeObj* n : std::initializer_list<CNodeObj*>{rack.get(), pins.get(), cylinders.get(), body.get()})
    tree->AddChild(n);
  UpdaterContext c{tree.get(), nullptr, false, 0, 1, {}, {}};
  RunLoadTimeUpdaters(c, 0x0F000000);  // 15.00: below the heat-sink bound
  EXPECT_EQ(rack->rebuilt, 1);
  EXPECT_EQ(pins->rebuilt, 1);
  EXPECT_EQ(cylinders->rebuilt, 0);
  EXPECT_EQ(body->applied, 1);
}

TEST(LoadUpdaters, GaugePressuresShiftOnce) {
  Ref<CGroupObj> tree(new CGroupObj);
  Ref<CCompObj> vent = Comp(kPropsEVT, kGeomRect);
  auto* set = static_cast<CProps_EVT*>(vent->GetProps());
  set->gaugePressure.SetValue(101400.0);
  tree->AddChild(vent.get());
  RunAmbientUpdater(tree.get(), 101325.0);
  EXPECT_DOUBLE_EQ(set->gaugePressure.GetIndependentValue(), 75.0);
  RunAmbientUpdater(tree.get(), 101325.0);
  EXPECT_DOUBLE_EQ(set->gaugePressure.GetIndependentValue(), 75.0);
  // The sides' stored alternatives too.
  Ref<CPackageObj> root(new CPackageObj);
  const double size[3] = {1, 1, 1};
  root->Create(size);
  auto* side_fan = static_cast<CProps_EFN*>(root->GetEnclosure()->GetSide(4)->FindSideProps(kPropsEFN));
  side_fan->gaugePressure.SetValue(100000.0);
  FixEnclosureSidePressures(root.get(), 100000.0);
  EXPECT_EQ(side_fan->gaugePressure.GetIndependentValue(), 0.0);
}

TEST(LoadUpdaters, FanFlowFollowsItsAxisOncePerSet) {
  struct Case {
    double dz, expected;
  } cases[] = {{1.0, 2.0}, {0.5, 1.0}, {-0.5, 1.0}, {0.0, 2.0}};
  for (const Case& k : cases) {
    Ref<CGroupObj> tree(new CGroupObj);
    Ref<CCompObj> a = Comp(kPropsFAN), b = Comp(kPropsFAN);
    auto* fan = static_cast<CProps_FANx*>(a->GetProps());
    fan->flowRate.SetValue(2.0);
    fan->flowDirection[2] = k.dz;
    b->SetProps(fan);  // one set shared by two fans
    tree->AddChild(a.get());
    tree->AddChild(b.get());
    std::vector<const CModelProps*> handled;
    RunFanUpdater(tree.get(), handled);
    EXPECT_DOUBLE_EQ(fan->flowRate.GetIndependentValue(), k.expected) << k.dz;
  }
}

TEST(LoadUpdaters, CutoutsGetTheSecondBoxKindAndGroupsTheirCorner) {
  Ref<CGroupObj> tree(new CGroupObj);
  Ref<CCompObj> cut = Comp(kPropsCUT, kGeomBox);
  cut->GetGeometry()->SetSize({0.1, 0.2, 0.3});
  tree->AddChild(cut.get());
  RunCutoutUpdater(tree.get());
  ASSERT_EQ(cut->GetGeometry()->GetGeomKind(), kGeomFlatBox);
  TPoint3D size;
  cut->GetGeometry()->GetSize(size);
  EXPECT_EQ(size.y, 0.2);

  Ref<CGroupObj> group(new CGroupObj);
  Ref<CCompObj> chip = Comp(kPropsHS3);
  chip->GetGeometry()->SetSize({0.1, 0.1, 0.1});
  chip->Transform().Trans = {0.5, 0.25, 0};
  group->AddChild(chip.get());
  RunGrpObjUpdater(group.get());
  EXPECT_EQ(group->GetTransform().Trans, (std::array<double, 3>{0.5, 0.25, 0}));
  EXPECT_EQ(chip->GetTransform().Trans, (std::array<double, 3>{0, 0, 0}));
  RunGrpObjUpdater(group.get());  // already at its corner: not moved
  EXPECT_EQ(group->GetTransform().Trans, (std::array<double, 3>{0.5, 0.25, 0}));
}

// A tree with an old volume-flow source, a block-model resistor, a converted resistor and a
// liquid-cooled solid block; each converted only by a run below its bound, and only once.
struct OldKinds {
  OldKinds() {
    source->SetName("FS");
    fsr()->flowType = 0;
    fsr()->volumeFlowRate = 0.01;
    fsr()->legacyVolumeFlow = 1;
    resistor->GetGeometry()->SetSize({0.02, 0.01, 0.004});
    res()->resistorModel = 0;
    res()->packageValue = 2.0;
    converted->GetGeometry()->SetSize({0.02, 0.01, 0.004});
    static_cast<CProps_RES*>(converted->GetProps())->rJunctionCase = 7.0;
    block->GetGeometry()->SetSize({0.1, 0.05, 0.01});
    auto* sbl = static_cast<CProps_SBL*>(block->GetProps());
    sbl->blockType = CProps_SBL::kLiquidCooled;
    sbl->density.SetValue(8900);
    sbl->heatCapacity.SetValue(385);
    sbl->liquidFlowRate = 2e-5;
    sbl->inletTemperature = 300;
    sbl->thermalResistance = 0.1;
    for (CCompObj* c : {source.get(), resistor.get(), converted.get(), block.get()}) tree->AddChild(c);
  }
  CProps_FSR* fsr() { return static_cast<CProps_FSR*>(source->GetProps()); }
  CProps_RES* res() { return static_cast<CProps_RES*>(resistor->GetProps()); }
  Ref<CGroupObj> tree{new CGroupObj};
  Ref<CCompObj> source = Comp(kPropsFSR), resistor = Comp(kPropsRES), converted = Comp(kPropsRES),
                block = Comp(kPropsSBL);
};

TEST(LoadUpdaters, OldFlowSourcesResistorsAndLiquidCooledBlocksAreConverted) {
  {
    OldKinds m;  // 20.00: none of the three runs
    UpdaterContext c{m.tree.get(), nullptr, true, 101325.0, 1.2, {}, {}};
    RunLoadTimeUpdaters(c, 0x14000000);
    EXPECT_EQ(m.fsr()->flowType, 0);
    EXPECT_EQ(m.res()->resistorModel, 0);
    EXPECT_EQ(m.block->GetProps()->GetKind(), kPropsSBL);
  }
  OldKinds m;  // 5.76.0477: every one of them
  UpdaterContext c{m.tree.get(), nullptr, true, 101325.0, 1.2, {}, {}};
  RunLoadTimeUpdaters(c, 0x054C01DD);
  EXPECT_EQ(m.fsr()->flowType, 1);
  EXPECT_DOUBLE_EQ(m.fsr()->massFlowRate, 0.012);  // 0.01 m3/s of air at 1.2 kg/m3
  EXPECT_EQ(m.fsr()->legacyVolumeFlow, 0);
  // A 20 x 10 x 4 mm block of conductivity 2: through its height c/(2abk), across a/(2bck).
  EXPECT_EQ(m.res()->resistorModel, 3);
  EXPECT_EQ(m.res()->componentType, 5);
  EXPECT_DOUBLE_EQ(m.res()->rJunctionCase, 0.004 / (2 * 0.02 * 0.01 * 2.0));
  EXPECT_DOUBLE_EQ(m.res()->rJunctionBoard, m.res()->rJunctionCase);
  EXPECT_DOUBLE_EQ(m.res()->rJunctionSide, 0.02 / (2 * 0.01 * 0.004 * 2.0));
  EXPECT_EQ(static_cast<CProps_RES*>(m.converted->GetProps())->rJunctionCase, 7.0);  // model 3 already
  ASSERT_EQ(m.block->GetProps()->GetKind(), kPropsCPL);
  const auto* plate = static_cast<const CProps_CPL*>(m.block->GetProps());
  EXPECT_EQ(plate->coolant, CProps_CPL::kCustom);
  EXPECT_EQ(plate->density, 8900);
  EXPECT_EQ(plate->heatCapacity, 385);
  EXPECT_EQ(plate->flowRate, 2e-5);
  EXPECT_EQ(plate->inletTemperature, 300);
  EXPECT_DOUBLE_EQ(plate->thermalResistivity, 0.1 * 0.1 * 0.05);  // the largest face
  // A second run changes nothing more.
  m.fsr()->volumeFlowRate = 1.0;
  RunLoadTimeUpdaters(c, 0x054C01DD);
  EXPECT_DOUBLE_EQ(m.fsr()->massFlowRate, 0.012);
  EXPECT_EQ(m.block->GetProps(), plate);
}

// Objects whose layouts hold the sets: an IC package of the resistor model, a fan object.
struct LayoutHolder : CGroupObj, ILayoutPropsRole {
  CProps_RES* ResistorModelProps() override { return static_cast<CProps_RES*>(resistor.get()); }
  CProps_FANx* FanProps() override { return static_cast<CProps_FANx*>(fan.get()); }
  // A package answers its own sizes.
  void GetSize(double size[3]) const override {
    size[0] = 0.02;
    size[1] = 0.01;
    size[2] = 0.004;
  }
  Ref<CModelProps> resistor, fan;
};

TEST(LoadUpdaters, LayoutsOfPackagesAndFanObjectsAreUpdatedLikeComponents) {
  Ref<CGroupObj> tree(new CGroupObj);
  Ref<LayoutHolder> chip(new LayoutHolder), fan_object(new LayoutHolder);
  chip->resistor.reset(CreateModelProps(kPropsRES));
  auto* r = static_cast<CProps_RES*>(chip->resistor.get());
  r->resistorModel = 0;
  r->packageValue = 2.0;
  // A fan object and a fan component sharing one set: scaled once.
  fan_object->fan.reset(CreateModelProps(kPropsFAN));
  auto* set = static_cast<CProps_FANx*>(fan_object->fan.get());
  set->flowRate.SetValue(2.0);
  set->flowDirection[2] = 0.5;
  Ref<CCompObj> fan = Comp(kPropsFAN);
  fan->SetProps(set);
  for (CNodeObj* n : std::initializer_list<CNodeObj*>{chip.get(), fan_object.get(), fan.get()}) tree->AddChild(n);
  RunRMUpdater(tree.get());
  std::vector<const CModelProps*> handled;
  RunFanUpdater(tree.get(), handled);
  EXPECT_EQ(r->resistorModel, 3);
  EXPECT_NEAR(r->rJunctionCase, 0.004 / (2 * 0.02 * 0.01 * 2.0), 1e-9);
  EXPECT_NEAR(r->rJunctionSide, 0.02 / (2 * 0.01 * 0.004 * 2.0), 1e-9);
  EXPECT_DOUBLE_EQ(set->flowRate.GetIndependentValue(), 1.0);
}

}  // namespace
}  // namespace modeller
