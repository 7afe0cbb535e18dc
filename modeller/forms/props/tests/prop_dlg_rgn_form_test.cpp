#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/forms/props/prop_dlg_rgn_form.hpp"
#include "modeller/model/materials/material_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"

namespace modeller {
namespace prop_dlg_rgn_form_test {

using doc_testing::DocFixture;
namespace rc = rgn_controls;

// A selector answering with one material and keeping what it was asked.
struct OneMaterial : IMaterialSelector {
  std::optional<MaterialChoice> SelectMaterial(const SelectMaterialRequest& request) override {
    asked = request.compare;
    if (chosen == nullptr) return std::nullopt;
    return MaterialChoice{chosen, nullptr};
  }
  const CMaterialObj* chosen = nullptr;
  std::uint32_t asked = 0;
};

struct World {
  explicit World(bool transient = false) {
    f.app.Preferences().temporalBehaviour = transient ? 1 : 0;
    f.doc.InitNewDocument();
  }
  std::unique_ptr<CPropDlgRGNForm> Open() {
    auto form = std::make_unique<CPropDlgRGNForm>(FormHost{.doc = &f.doc, .units = &f.app.Units(), .materials = &materials},
                                                  region);
    form->Open();
    return form;
  }
  DocFixture f;
  CProps_RGN region;
  OneMaterial materials;
};

// A region whose stored values fail the check opens on the panel of its stored type (it
// showed both panels over each other), with the message; the type cannot be left until fixed.
TEST(PropDlgRGNFormTest, AFailingRegionOpensOnItsStoredTypesPanelAndKeepsIt) {
  World w;
  w.region.fluidType = CProps_RGN::kGas;
  w.region.initialTemperature = 0;
  auto form = w.Open();
  ASSERT_TRUE(form->OpeningRefusal());
  EXPECT_EQ(form->OpeningRefusal()->control, rc::kInitialTemperature);
  EXPECT_EQ(form->ShownPanel(), rc::kGasPanel);
  const Check refused = form->Choose(rc::kFluidType, CProps_RGN::kLiquid);
  ASSERT_TRUE(refused);
  EXPECT_EQ(form->FluidType(), CProps_RGN::kGas);
  EXPECT_EQ(form->ShownPanel(), rc::kGasPanel);
  form->Control(rc::kInitialTemperature)->text = "300";
  EXPECT_FALSE(form->Choose(rc::kFluidType, CProps_RGN::kWater));
  EXPECT_EQ(form->ShownPanel(), kDialogItself) << "water has no panel";
  EXPECT_FALSE(form->Control(rc::kMaterial)->enabled);
}

// Both panels are checked whatever the type: a water region with a bad gas humidity is
// refused; a humidity of 100 passes and 100.5 does not; a viscosity table passes with a
// constant of 0.
TEST(PropDlgRGNFormTest, HiddenPanelsAreCheckedAndATableNeedsNoConstant) {
  struct Case {
    int control;
    const char* typed;
    int message;
  };
  for (const Case& k : {Case{rc::kHumidity, "100", 0}, Case{rc::kHumidity, "100.5", 445}, Case{rc::kViscosity, "0", 476},
                        Case{rc::kCharacteristicEnergy, "0", 443}}) {
    World w;
    w.region.fluidType = CProps_RGN::kWater;
    auto form = w.Open();
    form->Controls().FindIn(k.control, k.control == rc::kViscosity ? rc::kLiquidPanel : rc::kGasPanel)->text = k.typed;
    const PressOutcome out = form->Press(1);
    EXPECT_EQ(out.refusal ? out.refusal->message : 0, k.message) << k.typed;
  }
  World w;
  auto form = w.Open();
  ASSERT_FALSE(form->SetTable(rc::kViscosity, {290, 1e-3, 350, 4e-4}).refusal);
  EXPECT_FALSE(form->Control(rc::kViscosity)->enabled);
  form->Control(rc::kViscosity)->text = "0";
  EXPECT_TRUE(form->Press(1).closed);
  EXPECT_TRUE(w.region.viscosity.IsDependent());
}

// A liquid's viscosity "T Curve" ticked before it has a curve opens the table dialog that makes
// one (the box did nothing: it fell back unticked); a curve made once comes back without it.
TEST(PropDlgRGNFormTest, ATCurveTickedWithoutACurveOpensItsTable) {
  World w;
  w.region.fluidType = CProps_RGN::kLiquid;
  auto form = w.Open();
  ASSERT_EQ(form->ShownPanel(), rc::kLiquidPanel);
  ASSERT_FALSE(form->SetCheck(rc::kViscosityTable, true));
  const std::shared_ptr<CPropDlgBaseForm> table = form->TakeOpenedDialog();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Caption(), "Temperature Dependent Dynamic Viscosity");
  ASSERT_FALSE(form->SetTable(rc::kViscosity, {290, 1e-3, 350, 4e-4}).refusal);
  ASSERT_FALSE(form->SetCheck(rc::kViscosityTable, false));
  ASSERT_FALSE(form->SetCheck(rc::kViscosityTable, true));
  EXPECT_FALSE(form->TakeOpenedDialog());
  EXPECT_EQ(form->Controls().FindIn(rc::kViscosityTable, rc::kLiquidPanel)->value, 1);
}

// A library liquid with an expansion coefficient gives the density a table over 80 K; its
// viscosity becomes a constant.
TEST(PropDlgRGNFormTest, ALibraryLiquidsExpansionMakesADensityTable) {
  World w;
  CMaterialLiquid liquid;
  liquid.Init("Coolant", 0.4, 1000, 3500, 2e-3, 0.001);
  w.materials.chosen = &liquid;
  auto form = w.Open();
  ASSERT_TRUE(form->Press(rc::kMaterial).known);
  EXPECT_EQ(w.materials.asked, 7u);
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_DOUBLE_EQ(w.region.liquidConductivity, 0.4);
  EXPECT_FALSE(w.region.viscosity.IsDependent());
  EXPECT_DOUBLE_EQ(w.region.viscosity.GetIndependentValue(), 2e-3);
  ASSERT_TRUE(w.region.liquidDensity.IsDependent());
  const CPieceLinearFunc& table = *w.region.liquidDensity.GetFunction();
  ASSERT_EQ(table.GetCount(), 2);
  EXPECT_DOUBLE_EQ(table.At(1).value, 1000 / 1.08);
}

// In a steady run the initial temperature and the liquid's heat capacity are disabled but
// still checked.
TEST(PropDlgRGNFormTest, ASteadyRunDisablesTheInitialTemperatureButStillChecksIt) {
  World w;
  auto form = w.Open();
  EXPECT_FALSE(form->Control(rc::kInitialTemperature)->enabled);
  EXPECT_FALSE(form->Control(rc::kHeatCapacity)->enabled);
  form->Control(rc::kInitialTemperature)->text = "0";
  const PressOutcome out = form->Press(1);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->control, rc::kInitialTemperature);
  World transient(true);
  EXPECT_TRUE(transient.Open()->Control(rc::kInitialTemperature)->enabled);
}

}  // namespace prop_dlg_rgn_form_test
}  // namespace modeller
