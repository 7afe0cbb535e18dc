#include <gtest/gtest.h>

#include <string>

#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/packages/chip_obj_props_dlg_form.hpp"
#include "modeller/forms/packages/package_sheets.hpp"
#include "modeller/forms/packages/rjb_calculator_form.hpp"
#include "modeller/forms/packages/register_package_forms.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/model/materials/material_obj.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/register_packages.hpp"
#include "modeller/objects/packages/resistor_layout.hpp"

namespace modeller {
namespace res_sheet_test {

using doc_testing::DocFixture;
namespace r = res_model_controls;
namespace j = rjb_controls;

struct World {
  World() {
    RegisterPackageKinds();
    f.doc.InitNewDocument();
    package.reset(new CChipObj(package_kinds::kResistor));
    package->SetName("R1");
    f.doc.GetRoot()->GetInterior()->AddChild(package.get());
    package->Layout()->SetDefaults(&f.doc);
    package->Rebuild();
    for (std::int32_t kind = 0; kind < 6; ++kind) CChipPropsTabs::LastPage(kind) = 0;
  }
  std::unique_ptr<CPropDlgBaseForm> Open() {
    RegisterPackageForms(f.app.Services());
    FormHost host{.doc = &f.doc, .units = &f.app.Units(), .materials = materials};
    host.selectPowerType = [this](int, bool transient) {
      offeredTransient = transient;
      return chosen;
    };
    auto form = GetParametricKindForm(f.app.Services(), CChipObj::kClass.name)(*package, host);
    form->Open();
    return form;
  }
  const CProps_RES& Set() const {
    return static_cast<const CProps_RES&>(*static_cast<const CChipObjLayout_RES&>(*package->Layout()).resistorProps);
  }
  DocFixture f;
  Ref<CChipObj> package;
  int chosen = 0;
  bool offeredTransient = true;
  IMaterialSelector* materials = nullptr;
};

TEST(ResSheet, ChecksRefuseNegativeResistancesAndAnEmissivityOfZeroOrOne) {
  struct Case {
    int control;
    const char* text;
    int message;
    int page;
  };
  const Case cases[] = {
      {r::kRjc, "-1", 441, 0},          {r::kRjs, "-0.1", 441, 0},         {r::kEmissivity, "1", 447, 1},
      {r::kEmissivity, "0", 443, 1},    {r::kMaxTemperature, "-274", 441, 1}, {r::kRjb, "five", 515, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.control) + " " + c.text);
    World w;
    w.f.doc.GetGlobalSettings()->bEnableRadiation = 1;
    auto form = w.Open();
    if (c.page == 1) ASSERT_FALSE(form->Choose(kSheetTabs, 1));
    ASSERT_TRUE(form->SetText(c.control, c.text));
    ASSERT_FALSE(form->Choose(kSheetTabs, 1 - c.page));
    const PressOutcome out = form->Press(form_buttons::kOk);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->message, c.message);
    EXPECT_EQ(out.refusal->control, c.control);
    EXPECT_EQ(form->ShownPanel(), c.page);
  }
}

TEST(ResSheet, TheEstimateFollowsItsInputsAndOkFillsRJunctionBoard) {
  World w;
  auto form = w.Open();
  PressOutcome out = form->Press(r::kEstimate);
  ASSERT_TRUE(out.child);
  CPropDlgBaseForm& rjb = *out.child;
  EXPECT_EQ(rjb.Caption(), "Rjb Estimate");
  EXPECT_EQ(rjb.Control(j::kResult)->text, "0.78125");  // 256 leads, 1 mm cubes, 5 W/(m K)
  ASSERT_TRUE(rjb.SetText(j::kCount, "2.9"));
  EXPECT_EQ(rjb.Control(j::kResult)->text, "100");  // counted 2
  EXPECT_EQ(rjb.Press(form_buttons::kOk).refusal->message, 61712);
  ASSERT_TRUE(rjb.SetText(j::kCount, "0.5"));
  EXPECT_EQ(rjb.Control(j::kResult)->text, "");
  ASSERT_TRUE(rjb.SetText(j::kCount, "256"));
  ASSERT_TRUE(rjb.SetText(j::kLength, ""));
  EXPECT_EQ(rjb.Control(j::kResult)->text, "");
  ASSERT_TRUE(rjb.SetText(j::kLength, "2"));  // mm
  ASSERT_TRUE(rjb.Press(form_buttons::kCancel).closed);
  EXPECT_EQ(form->Control(r::kRjb)->text, "5");  // Cancel leaves the page

  // The inputs typed are there at the next opening; OK fills the page with the estimate.
  out = form->Press(r::kEstimate);
  EXPECT_EQ(out.child->Control(j::kLength)->text, "2");
  ASSERT_TRUE(out.child->Press(form_buttons::kOk).closed);
  EXPECT_EQ(form->Control(r::kRjb)->text, "1.5625");
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_DOUBLE_EQ(w.Set().rJunctionBoard, 1.5625);
}

TEST(ResSheet, ThePowerMenuKeepsAConstantWithoutATableAndOffersTransientOnlyInATransientRun) {
  World w;
  auto form = w.Open();
  ASSERT_FALSE(form->Choose(kSheetTabs, 1));
  // A steady run: no initial temperature, density or heat capacity.
  for (int id : {r::kInitialTemperature, r::kDensity, r::kHeatCapacity}) EXPECT_FALSE(form->Control(id)->enabled) << id;
  ASSERT_TRUE(form->SetText(r::kPower, "2"));
  w.chosen = cmd::kPowerCurve;
  PressOutcome out = form->Press(r::kPowerMenu);
  ASSERT_TRUE(out.child);  // the table dialog for the curve
  EXPECT_FALSE(w.offeredTransient);
  ASSERT_TRUE(out.child->Press(form_buttons::kCancel).closed);
  EXPECT_EQ(form->Control(r::kJoule)->text, "Constant");
  EXPECT_FALSE(form->Control(r::kDependence)->shown);

  w.chosen = cmd::kPowerTransient;
  out = form->Press(r::kPowerMenu);
  EXPECT_FALSE(out.child);
  EXPECT_EQ(form->Control(r::kJoule)->text, "Constant");

  w.chosen = cmd::kPowerJoule;
  ASSERT_FALSE(form->Press(r::kPowerMenu).refusal);
  EXPECT_TRUE(form->Control(r::kEditJoule)->shown);
  EXPECT_FALSE(form->Control(r::kPower)->shown);
  EXPECT_TRUE(form->Press(r::kEditJoule).child);
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.Set().heatSource->powerMode, CProps_HSx::kJoule);
  EXPECT_DOUBLE_EQ(w.Set().heatSource->tempPower.GetIndependentValue(), 2.0);
}

TEST(ResSheet, AResistorLayoutWithoutItsSetGetsOneAtTheFirstStore) {
  Ref<CChipObjLayout_RES> layout(new CChipObjLayout_RES);
  ASSERT_FALSE(layout->resistorProps);
  auto sheet = MakeChipSheet(package_kinds::kResistor);
  ASSERT_TRUE(sheet->Store(*layout));
  const auto* set = dynamic_cast<const CProps_RES*>(layout->resistorProps.get());
  ASSERT_NE(set, nullptr);
  EXPECT_DOUBLE_EQ(set->rJunctionCase, 5.0);
  EXPECT_DOUBLE_EQ(layout->sizeX, 0.04);
}

// "Material..." on the Properties page: density, heat capacity and the surface's emissivity are
// the template; the chosen solid's density and heat capacity and the surface's emissivity and
// solar absorptivity come back, OK stores them; the Package page offers no material.
TEST(ResSheet, MaterialOnThePropertiesPageTakesTheSolidsAndTheSurfacesValues) {
  struct Selector : IMaterialSelector {
    std::optional<MaterialChoice> SelectMaterial(const SelectMaterialRequest& request) override {
      request.material->GetParamDouble(kMatDensity, density, nullptr);
      request.surface->GetParamDouble(kMatEmissivity, emissivity, nullptr);
      surfacePart = request.surfacePart;
      return MaterialChoice{&solid, &surface};
    }
    CMaterialSolid solid;
    CMaterialSurface surface;
    double density = 0, emissivity = 0;
    bool surfacePart = false;
  } selector;
  selector.solid.Init("FR-4", 0.3, 0.3, 0.3, 1850, 1100, kSolidOthers);
  selector.surface.Init("Black paint", 0.95, 0.2);
  World w;
  w.materials = &selector;
  auto form = w.Open();
  EXPECT_FALSE(form->Control(chip_dlg_controls::kMaterial)->enabled);
  form->Choose(kSheetTabs, 1);
  ASSERT_TRUE(form->Control(chip_dlg_controls::kMaterial)->enabled);
  const double density = w.Set().density, emissivity = w.Set().emissivity;
  ASSERT_FALSE(form->Press(chip_dlg_controls::kMaterial).refusal);
  EXPECT_EQ(selector.density, density);
  EXPECT_EQ(selector.emissivity, emissivity);
  EXPECT_TRUE(selector.surfacePart);
  EXPECT_EQ(form->Control(r::kDensity)->text, "1850");
  EXPECT_EQ(form->Control(r::kEmissivity)->text, "0.95");
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.Set().density, 1850);
  EXPECT_EQ(w.Set().heatCapacity, 1100);
  EXPECT_EQ(w.Set().emissivity, 0.95);
  EXPECT_EQ(w.Set().solarAbsorptivity, 0.2);
}

}  // namespace res_sheet_test
}  // namespace modeller
