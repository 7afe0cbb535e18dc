#include "modeller/forms/datacentre/cool_device_dlg_form.hpp"

#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"

namespace modeller {

namespace cd = cool_device_controls;
namespace u = unit_categories;

CCoolDeviceDlgForm::CCoolDeviceDlgForm(FormHost host, CCoolDevice& device, bool view_only)
    : CDCUnitFormOf(std::move(host), device,
                    {"Cooling Device", dc_kinds::kCoolingDevice, cd::kTabs, {"General", "Thermal Model"}},
                    view_only),
      device_(device),
      thermal_(*this, kThermal) {
  const EnableRule all = EnableRule::kAlways;
  Controls().Add(cd::kName, ControlKind::kEdit, kGeneral);
  Controls().Add(cd::kNameplate, ControlKind::kEdit, kGeneral);
  AddButton(dc_unit_controls::kColour, all, kGeneral);
  AddChoice(cd::kStatus, &status_,
            {"Fully Operational", "Cooling Failed (Fans work)", "Cooling and Fans Failed (or Turn Off)"}, all, kGeneral);
  AddField(cd::kFlowRate, u::kVolumetricFlowRate, &flowRate_, all, kGeneral);
  AddButton(cd::kResetDevice).text = "Reset Device";
  SetNameControl(cd::kName);
}

void CCoolDeviceDlgForm::LoadPages() {
  const CCoolDeviceLayout& w = Working();
  Controls().FindIn(cd::kNameplate, kGeneral)->text = device_.GetLabel();
  deviceType_ = w.deviceType;
  status_ = w.status;
  flowRate_ = w.flowRate;
  thermal_.Load(w);
}

void CCoolDeviceDlgForm::StorePage(int page) {
  CCoolDeviceLayout& w = Working();
  if (page == kThermal) {
    thermal_.Store(w);
    return;
  }
  device_.SetName(NameText());
  device_.SetLabel(Controls().FindIn(cd::kNameplate, kGeneral)->text);
  w.deviceType = deviceType_;
  w.status = status_;
  w.flowRate = flowRate_;
}

Check CCoolDeviceDlgForm::ValidatePage(int page) {
  if (page == kThermal) return thermal_.Validate();
  return ValidateNotBelow(flowRate_, 0, Limit(u::kVolumetricFlowRate, cd::kFlowRate));
}

void CCoolDeviceDlgForm::ApplyPageRules() {
  SelectPage(Page());
  thermal_.ApplyRules();
}

PressOutcome CCoolDeviceDlgForm::OnControl(const ControlEvent& event) {
  if (event.Checked() || (event.Chosen() && thermal_.OwnsChoice(event.id))) {
    thermal_.ApplyRules();
    return std::nullopt;
  }
  if (event.id != cd::kResetDevice) return CDCUnitForm::OnControl(event);
  if (ViewOnly()) return PressOutcome::Unknown();
  ResetDevice();
  return PressOutcome::Done(false);
}

void CCoolDeviceDlgForm::ResetDevice() {
  Working().SetTypeDefaults();
  ReloadPages();
}

void CCoolDeviceDlgForm::AfterPick() { Working().SetTypeDefaults(); }

}  // namespace modeller
