#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/frame/form_registry.hpp"
#include "modeller/forms/props/prop_dlg_sbl_simple_form.hpp"
#include "modeller/forms/props/register_forms.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/solid_block.hpp"

namespace modeller {
namespace prop_dlg_sbl_simple_form_test {

using doc_testing::DocFixture;
namespace sbs = sbl_simple_controls;

struct World {
  explicit World(bool transient = true) {
    f.app.Preferences().temporalBehaviour = transient ? 1 : 0;
    f.doc.InitNewDocument();
  }
  std::unique_ptr<CPropDlgSBLSimpleForm> Open(bool modeless) {
    auto form = std::make_unique<CPropDlgSBLSimpleForm>(FormHost{.doc = &f.doc, .units = &f.app.Units()}, block);
    form->SetModeless(modeless);
    form->Open();
    return form;
  }
  DocFixture f;
  CProps_SBL block;
};

TEST(PropDlgSBLSimpleFormTest, TheCapacitorTypeForcesItsMaterialAndABlockHoldingItOpensWithIt) {
  World w;
  w.block.SetDefaultMaterial();
  auto form = w.Open(true);
  const FormControl& type = *form->Control(sbs::kType);
  EXPECT_EQ(type.items, (std::vector<std::string>{"Typical Electrolytic Capacitor", "Custom"}));
  EXPECT_EQ(type.value, 0);
  EXPECT_FALSE(form->Control(sbs::kLam)->enabled);
  EXPECT_FALSE(form->Choose(sbs::kType, 1));
  EXPECT_TRUE(form->Control(sbs::kLam)->enabled);
  ASSERT_TRUE(form->SetText(sbs::kLam, "7"));
  ASSERT_TRUE(form->SetText(sbs::kEmissivity, "0.4"));
  EXPECT_FALSE(form->Choose(sbs::kType, 0));  // back to the capacitor: its values again
  EXPECT_EQ(form->Control(sbs::kLam)->text, "2");
  EXPECT_EQ(form->Control(sbs::kEmissivity)->text, "0.4");
  EXPECT_TRUE(form->Press(1).closed);
  EXPECT_TRUE(w.block.IsDefaultMaterial());
  EXPECT_EQ(w.block.emissivity, 0.4);
}

TEST(PropDlgSBLSimpleFormTest, InModalUseOnlyCustomIsOfferedAndZeroDensityIsRefused) {
  World w;
  w.block.SetDefaultMaterial();
  auto form = w.Open(false);
  EXPECT_EQ(form->Control(sbs::kType)->items, (std::vector<std::string>{"Custom"}));
  EXPECT_FALSE(form->Control(sbs::kType)->enabled);
  EXPECT_TRUE(form->Control(sbs::kLam)->enabled);
  ASSERT_TRUE(form->SetText(sbs::kDensity, "0"));
  const PressOutcome out = form->Press(1);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->message, 476);
  EXPECT_EQ(out.refusal->text, "Please enter a number greater than 0");
  EXPECT_EQ(out.refusal->control, sbs::kDensity);
  ASSERT_TRUE(form->SetText(sbs::kDensity, "1000"));
  ASSERT_TRUE(form->SetText(sbs::kLam, "0"));
  ASSERT_TRUE(form->Press(1).refusal);  // a custom conductivity must be above 0
  ASSERT_TRUE(form->SetText(sbs::kLam, "3"));
  EXPECT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.block.conductivity[2], 3.0);
  EXPECT_EQ(w.block.density.GetIndependentValue(), 1000.0);
}

// The block form registered for kind 0 is the compact one for a cylinder only.
TEST(PropDlgSBLSimpleFormTest, ACylinderOpensTheCompactForm) {
  World w;
  RegisterPropertyForms();
  for (const auto& [geometry, compact] : {std::pair{kGeomCylinder, true}, std::pair{kGeomBox, false}}) {
    Ref<CCompObj> comp(CreateCompObj(kPropsSBL, geometry));
    comp->Release();
    auto form = GetPropsKindForm(kPropsSBL)(*comp->GetProps(), comp.get(), FormHost{.units = &w.f.app.Units()});
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(dynamic_cast<CPropDlgSBLSimpleForm*>(form.get()) != nullptr, compact) << geometry;
  }
}

}  // namespace prop_dlg_sbl_simple_form_test
}  // namespace modeller
