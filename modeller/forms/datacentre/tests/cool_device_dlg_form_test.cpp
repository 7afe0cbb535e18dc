#include <gtest/gtest.h>

#include "common/units/number_text.hpp"
#include "modeller/forms/datacentre/cool_device_dlg_form.hpp"
#include "modeller/forms/datacentre/tests/dc_form_world.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"

namespace modeller {
namespace cool_device_dlg_form_test {

using dc_form_world::World;
namespace c = cool_device_controls;

CCoolDeviceDlgForm& Device(const std::unique_ptr<CPropDlgBaseForm>& form) { return dynamic_cast<CCoolDeviceDlgForm&>(*form); }

TEST(CoolDeviceDlgForm, ResetDeviceShowsTheTypesDefaultsAndCancelGivesTheOpeningLayoutBack) {
  World<CCoolDevice> w;
  w.unit->Layout()->deviceType = 3;
  w.unit->Layout()->SetTypeDefaults();
  CCoolDeviceLayout defaults = w.Layout();
  w.unit->Layout()->flowRate = 0.123;
  w.unit->Rebuild();
  CObjLayout* opening = w.unit->GetLayout();
  auto form = w.Open();
  EXPECT_EQ(form->Control(c::kFlowRate)->text, "0.123");
  ASSERT_TRUE(form->SetText(c::kFlowRate, "0.5"));
  EXPECT_FALSE(form->Press(c::kResetDevice).refusal);
  EXPECT_EQ(form->Control(c::kFlowRate)->text, common::FormatDouble(defaults.flowRate));
  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.unit->GetLayout(), opening);
  EXPECT_DOUBLE_EQ(w.Layout().flowRate, 0.123);
}

TEST(CoolDeviceDlgForm, CancelAfterAPickOfEqualBaseValuesPutsNameAndOpeningsBack) {
  World<CCoolDevice> w;
  const CFlowArray inlets = w.Layout().inlets;
  // The library's device differs only in its type and openings (the base values are alike).
  Ref<CCoolDevice> chosen(static_cast<CCoolDevice*>(w.unit->Clone()));
  chosen->SetName("In-Row 42");
  auto* picked = chosen->Layout();
  picked->deviceType = 5;
  picked->inlets.assign(3, CFlow(0, dc_sides::kFront, 0, 0, 0.1, 0.1));
  auto form = w.Open();
  ASSERT_TRUE(Device(form).PickFromLibrary(*chosen));
  EXPECT_EQ(w.unit->GetName(), "In-Row 42");
  EXPECT_EQ(form->Control(c::kName)->text, "In-Row 42");
  EXPECT_EQ(w.Layout().deviceType, 5);
  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.unit->GetName(), "U1");
  EXPECT_EQ(w.Layout().deviceType, 0);
  EXPECT_EQ(w.Layout().inlets, inlets);
}

TEST(CoolDeviceDlgForm, StatusIsStoredByItsIndexAndAThermalErrorStoresNothing) {
  World<CCoolDevice> w;
  auto form = w.Open();
  ASSERT_FALSE(form->Choose(c::kStatus, 2));
  Device(form).SelectPage(CCoolDeviceDlgForm::kThermal);
  form->Choose(dc_thermal_controls::kSupplyMode, 0);
  ASSERT_TRUE(form->SetText(dc_thermal_controls::kSupplyT, "-1"));
  Device(form).SelectPage(CCoolDeviceDlgForm::kGeneral);
  const PressOutcome refused = form->Press(form_buttons::kApply);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->control, dc_thermal_controls::kSupplyT);
  EXPECT_EQ(Device(form).Page(), CCoolDeviceDlgForm::kThermal);
  EXPECT_EQ(w.Layout().status, CCoolDeviceLayout::kOperational);  // the general page waits too
  ASSERT_TRUE(form->SetText(dc_thermal_controls::kSupplyT, "290"));
  ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
  EXPECT_EQ(w.Layout().status, CCoolDeviceLayout::kAllFailed);
  EXPECT_TRUE(w.Layout().constantSupplyT);
  auto again = w.Open();
  EXPECT_EQ(again->Control(c::kStatus)->value, 2);
  again->Press(form_buttons::kCancel);
}

}  // namespace cool_device_dlg_form_test
}  // namespace modeller
