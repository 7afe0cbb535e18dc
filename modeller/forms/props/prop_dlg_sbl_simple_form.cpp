#include "modeller/forms/props/prop_dlg_sbl_simple_form.hpp"

#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/solid_block.hpp"

namespace modeller {

namespace sbs = sbl_simple_controls;
namespace u = unit_categories;

namespace {
// The typical electrolytic capacitor's material.
constexpr double kCapacitorLam = 2.0, kCapacitorDensity = 1900.0, kCapacitorHeatCapacity = 2500.0;
}  // namespace

CPropDlgSBLSimpleForm::CPropDlgSBLSimpleForm(FormHost host, CProps_SBL& block)
    : CPropDlgBaseForm(std::move(host)), block_(block) {
  lam_ = block.conductivity[0];
  power_ = block.heatSource->timePower.GetIndependentValue();
  emissivity_ = block.emissivity;
  density_ = block.density.GetIndependentValue();
  heatCapacity_ = block.heatCapacity.GetIndependentValue();
  initialTemp_ = block.initialTemperature;
  AddChoice(sbs::kType, &type_, {});
  AddField(sbs::kLam, FieldRow(block, "conductivity[0]"), &lam_);
  AddField(sbs::kPower, FieldRow(*block.heatSource, "timePower"), &power_, EnableRule::kHeatTransfer);
  AddField(sbs::kEmissivity, FieldRow(block, "emissivity"), &emissivity_);
  AddField(sbs::kDensity, FieldRow(block, "density"), &density_, EnableRule::kTransientHeat);
  AddField(sbs::kHeatCapacity, FieldRow(block, "heatCapacity"), &heatCapacity_, EnableRule::kTransientHeat);
  AddField(sbs::kInitialTemp, FieldRow(block, "initialTemperature"), &initialTemp_, EnableRule::kTransientHeat);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  AddButton(form_buttons::kApply);
  AddButton(form_buttons::kUnits);
  SetCaption("Properties");
}

void CPropDlgSBLSimpleForm::OnOpen() {
  FormControl& type = *Controls().FindIn(sbs::kType, kDialogItself);
  if (IsModeless()) {
    type.items = {"Typical Electrolytic Capacitor", "Custom"};
    type_ = block_.IsDefaultMaterial() ? 0 : 1;
  } else {
    type.items = {"Custom"};
    type_ = 0;  // the only item
  }
}

void CPropDlgSBLSimpleForm::AfterLoad() {
  if (!IsModeless()) Enable(sbs::kType, false);
  if (Typical())
    for (int id : {sbs::kLam, sbs::kDensity, sbs::kHeatCapacity}) Enable(id, false);
}

PressOutcome CPropDlgSBLSimpleForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (id != sbs::kType) return PressOutcome::Unknown();
  type_ = Control(id)->value;
  if (Typical()) {
    (void)Save();  // the other typed values stay
    lam_ = kCapacitorLam;
    density_ = kCapacitorDensity;
    heatCapacity_ = kCapacitorHeatCapacity;
  }
  Load();
  return std::nullopt;
}

Check CPropDlgSBLSimpleForm::Validate() {
  if (!Typical())
    if (Check r = ValidateAbove(lam_, 0, Limit(u::kThermalConductivity, sbs::kLam))) return r;
  // The emissivity is held to its row's range by the frame.
  const struct {
    double value;
    int control;
  } positive[] = {{density_, sbs::kDensity}, {heatCapacity_, sbs::kHeatCapacity}, {initialTemp_, sbs::kInitialTemp}};
  for (const auto& p : positive)
    if (!(p.value > 0)) return WarnAndFocus(form_messages::kGreaterThanZero, p.control);
  return std::nullopt;
}

void CPropDlgSBLSimpleForm::StoreProperties() {
  // The transient power takes the value; the temperature power's constant follows it.
  block_.heatSource->timePower.SetIndependentValue(power_);
  block_.heatSource->tempPower.SetIndependentValue(power_);
  for (double& k : block_.conductivity) k = lam_;
  block_.conductivityCurve.SetIndependentValue(lam_);
  block_.emissivity = emissivity_;
  block_.density.SetValue(density_);
  block_.heatCapacity.SetValue(heatCapacity_);
  block_.initialTemperature = initialTemp_;
}

}  // namespace modeller
