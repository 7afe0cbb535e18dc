#include <gtest/gtest.h>

#include "modeller/document/updaters/load_updaters.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/fans.hpp"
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
  int applied = 0;
};

TEST(LoadUpdaters, VersionsRunExactlyTheirVisitors) {
  Ref<CPackageObj> root(new CPackageObj);
  const double size[3] = {1, 1, 1};
  root->Create(size);
  Ref<CContainerObj> objects(new CContainerObj);
  UpdaterContext c{root.get(), objects.get(), true, 101325.0, 1.2};
  using Names = std::vector<std::string>;
  EXPECT_EQ(RunLoadTimeUpdaters(c, 0x14000000), (Names{"CRackUpdater", "CGrpObjUpdater", "CImpObjResUpdater"}));
  EXPECT_EQ(RunLoadTimeUpdaters(c, 0x0E000000),
            (Names{"CAmbientUpdater", "CFanUpdater", "CHeatsinkUpdater", "CSolidBlockUpdater", "CCutoutUpdater",
                   "CRackUpdater", "CGrpObjUpdater", "CImpObjResUpdater"}));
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
  UpdaterContext c{tree.get(), nullptr, false, 0, 1};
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

}  // namespace
}  // namespace modeller
