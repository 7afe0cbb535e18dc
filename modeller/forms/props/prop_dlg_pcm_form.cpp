#include "modeller/forms/props/prop_dlg_pcm_form.hpp"

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/pcm_region.hpp"
#include "modeller/forms/props/temperature_curves.hpp"

namespace modeller {

namespace pcm = pcm_controls;
namespace u = unit_categories;

CPropDlgPCMForm::CPropDlgPCMForm(FormHost host, CProps_PCM& pcm) : CPropDlgBaseForm(std::move(host)), pcm_(pcm) {
  conductivity_ = pcm.conductivityTable;
  density_ = pcm.density;
  heatCapacity_ = pcm.heatCapacity;
  conductivityShown_ = conductivity_.GetIndependentValue();
  densityShown_ = density_.GetIndependentValue();
  heatCapacityShown_ = heatCapacity_.GetIndependentValue();
  initialTemp_ = pcm.initialTemperature;
  meltingTemp_ = pcm.meltingTemperature;
  meltingRange_ = pcm.meltingRange;
  latentHeat_ = pcm.latentHeat;
  maxTemp_ = pcm.maxTemperature;
  enableEmissivity_ = pcm.radiationEnabled != 0 ? 1 : 0;
  emissivity_ = pcm.emissivity;
  solar_ = pcm.solarAbsorptivity;
  AddField(pcm::kConductivity, FieldRow(pcm, "conductivityTable"), &conductivityShown_, EnableRule::kHeatTransfer);
  AddField(pcm::kDensity, FieldRow(pcm, "density"), &densityShown_, EnableRule::kTransientHeat);
  AddField(pcm::kHeatCapacity, FieldRow(pcm, "heatCapacity"), &heatCapacityShown_, EnableRule::kTransientHeat);
  AddField(pcm::kInitialTemp, FieldRow(pcm, "initialTemperature"), &initialTemp_, EnableRule::kTransientHeat);
  AddField(pcm::kMeltingTemp, FieldRow(pcm, "meltingTemperature"), &meltingTemp_, EnableRule::kTransientHeat);
  Controls().Add(pcm::kMeltingRange, ControlKind::kEdit);
  AddField(pcm::kLatentHeat, FieldRow(pcm, "latentHeat"), &latentHeat_, EnableRule::kTransientHeat);
  AddField(pcm::kMaxTemp, FieldRow(pcm, "maxTemperature"), &maxTemp_);
  AddCheck(pcm::kEnableEmissivity, &enableEmissivity_);
  AddField(pcm::kEmissivity, FieldRow(pcm, "emissivity"), &emissivity_);
  AddField(pcm::kSolar, FieldRow(pcm, "solarAbsorptivity"), &solar_, EnableRule::kSolar);
  AddButton(pcm::kMaterial);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  SetCaption("PCM Block Properties");
}

bool CPropDlgPCMForm::EmissivityApplies() const {
  return Physics().radiation && (enableEmissivity_ != 0 || !Physics().emissivitySwitch);
}

void CPropDlgPCMForm::AfterLoad() {
  const PhysicsSwitches& p = Physics();
  FormControl& range = *Control(pcm::kMeltingRange);
  range.text = common::FormatDouble(Host().units->FromSICurrent(u::kTemperature, meltingRange_, true));
  meltingRangeTyped_ = true;
  range.enabled = RuleHolds(EnableRule::kTransientHeat, p);
  Enable(pcm::kEnableEmissivity, p.radiation && p.emissivitySwitch);
  Enable(pcm::kEmissivity, EmissivityApplies());
  // A table's constant is not what the solver uses: its edit is shown, not editable.
  if (conductivity_.IsDependent()) Enable(pcm::kConductivity, false);
  if (density_.IsDependent()) Enable(pcm::kDensity, false);
  if (heatCapacity_.IsDependent()) Enable(pcm::kHeatCapacity, false);
}

void CPropDlgPCMForm::KeepMeltingRange(int id) {
  if (id != pcm::kMeltingRange) return;
  double typed = 0;
  meltingRangeTyped_ = common::ParseDouble(Control(id)->text.substr(0, 63).c_str(), typed);
  if (meltingRangeTyped_) meltingRange_ = Host().units->ToSICurrent(u::kTemperature, typed, true);
}

PressOutcome CPropDlgPCMForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.TableChanged()) {
    AfterLoad();
    return std::nullopt;
  }
  if (event.Typed()) {
    KeepMeltingRange(id);
    return std::nullopt;
  }
  if (id == pcm::kEnableEmissivity) return Switched(enableEmissivity_, id);
  // "Material...": a library PCM and surface finish; the bulk values become the material's
  // constants (a table gives way to them).
  if (id != pcm::kMaterial) return PressOutcome::Unknown();
  if (Check refused = SaveAndCheck()) return PressOutcome::Refused(*refused);
  if (Host().materials == nullptr) return PressOutcome::Done(false);
  CMaterialPCM material;
  material.Init({}, conductivityShown_, densityShown_, heatCapacityShown_, latentHeat_, meltingTemp_, meltingRange_);
  CMaterialSurface surface;
  surface.Init({}, emissivity_, solar_);
  const std::optional<MaterialChoice> choice =
      Host().materials->SelectMaterial({&material, &surface, 127, true, {&CMaterialPCM::kClass}});
  if (!choice) return PressOutcome::Done(false);
  double v = 0;
  if (const CMaterialObj* m = choice->material) {
    const struct {
      std::int32_t param;
      CDependentPropImpl* table;
      double* shown;
    } bulk[] = {{kMatConductivity, &conductivity_, &conductivityShown_},
                {kMatDensity, &density_, &densityShown_},
                {kMatHeatCapacity, &heatCapacity_, &heatCapacityShown_}};
    for (const auto& row : bulk)
      if (m->GetParamDouble(row.param, v, nullptr)) row.table->SetValue(*row.shown = v);
    if (m->GetParamDouble(kMatLatentHeat, v, nullptr)) latentHeat_ = v;
    if (m->GetParamDouble(kMatMeltingTemperature, v, nullptr)) meltingTemp_ = v;
    if (m->GetParamDouble(kMatMeltingRange, v, nullptr)) meltingRange_ = v;
  }
  choice->TakeFinish(emissivity_, solar_);
  Load();
  return PressOutcome::Done(false);
}

Check CPropDlgPCMForm::Validate() {
  if (!meltingRangeTyped_) return WarnAndFocus(form_messages::kNotANumber, pcm::kMeltingRange);
  LimitField range = Limit(u::kTemperature, pcm::kMeltingRange);
  range.difference = true;
  if (Check r = ValidateNotBelow(meltingRange_, 0, range)) return r;
  if (Check r = ValidateAbove(meltingTemp_, 0, Limit(u::kTemperature, pcm::kMeltingTemp))) return r;
  if (Check r = ValidateNotBelow(latentHeat_, 0, Limit(u::kLatentHeat, pcm::kLatentHeat))) return r;
  // Checked whether shown or not: a value switched on later must be sound.
  if (Check r = ValidateAbove(emissivity_, 0, Limit(-1, pcm::kEmissivity))) return r;
  if (Check r = ValidateBelow(emissivity_, 1, Limit(-1, pcm::kEmissivity))) return r;
  if (Check r = ValidateAbove(solar_, 0, Limit(-1, pcm::kSolar))) return r;
  return ValidateBelow(solar_, 1, Limit(-1, pcm::kSolar));
}

std::optional<ValueTable> CPropDlgPCMForm::TableOf(int id) {
  namespace tc = temperature_curves;
  const TemperatureCurveRow rows[] = {{pcm::kConductivity, &conductivity_, &tc::kConductivity},
                                      {pcm::kDensity, &density_, &tc::kDensity},
                                      {pcm::kHeatCapacity, &heatCapacity_, &tc::kHeatCapacity}};
  return TemperatureCurveTable(rows, id, Physics());
}

void CPropDlgPCMForm::StoreProperties() {
  pcm_.conductivityTable = conductivity_;
  pcm_.conductivityTable.SetIndependentValue(conductivityShown_);
  pcm_.density = density_;
  pcm_.density.SetIndependentValue(densityShown_);
  pcm_.heatCapacity = heatCapacity_;
  pcm_.heatCapacity.SetIndependentValue(heatCapacityShown_);
  pcm_.initialTemperature = initialTemp_;
  pcm_.maxTemperature = maxTemp_;
  pcm_.meltingRange = meltingRange_;
  pcm_.meltingTemperature = meltingTemp_;
  pcm_.latentHeat = latentHeat_;
  pcm_.radiationEnabled = enableEmissivity_;
  pcm_.emissivity = emissivity_;
  pcm_.solarAbsorptivity = solar_;
}

}  // namespace modeller
