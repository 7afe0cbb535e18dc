#include "modeller/forms/props/prop_dlg_cpl_form.hpp"

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace cpl = cpl_controls;
namespace u = unit_categories;

CPropDlgCPLForm::CPropDlgCPLForm(FormHost host, CProps_CPL& cold) : CPropDlgBaseForm(std::move(host)), cold_(cold) {
  coolant_ = cold.coolant >= CProps_CPL::kWater && cold.coolant <= CProps_CPL::kCustom ? cold.coolant : CProps_CPL::kCustom;
  resistivity_ = cold.thermalResistivity;
  flowRate_ = cold.flowRate;
  inletTemp_ = cold.inletTemperature;
  density_ = cold.density;
  heatCapacity_ = cold.heatCapacity;
  if (coolant_ != CProps_CPL::kCustom) CProps_CPL::GetCoolantProperties(coolant_, density_, heatCapacity_);
  AddField(cpl::kResistivity, FieldRow(cold, "thermalResistivity"), &resistivity_);
  AddChoice(cpl::kCoolant, &coolant_, {"Water", "Glycol", "Custom"});
  AddField(cpl::kFlowRate, FieldRow(cold, "flowRate"), &flowRate_);
  AddField(cpl::kInletTemp, FieldRow(cold, "inletTemperature"), &inletTemp_);
  AddField(cpl::kDensity, FieldRow(cold, "density"), &density_);
  AddField(cpl::kHeatCapacity, FieldRow(cold, "heatCapacity"), &heatCapacity_);
  AddButton(cpl::kMaterial);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  SetCaption(GetPropsKindName(cold.GetKind()));
}

// Water and glycol show their own properties, locked; the members change only when saved.
void CPropDlgCPLForm::AfterLoad() {
  const bool custom = coolant_ == CProps_CPL::kCustom;
  Enable(cpl::kDensity, custom);
  Enable(cpl::kHeatCapacity, custom);
  if (custom) return;
  double density = 0, heat_capacity = 0;
  CProps_CPL::GetCoolantProperties(coolant_, density, heat_capacity);
  Control(cpl::kDensity)->text = common::FormatDouble(Host().units->FromSICurrent(u::kDensity, density, false));
  Control(cpl::kHeatCapacity)->text =
      common::FormatDouble(Host().units->FromSICurrent(u::kHeatCapacity, heat_capacity, false));
}

PressOutcome CPropDlgCPLForm::OnControl(const ControlEvent& event) {
  if (event.id == cpl::kCoolant) return Switched(coolant_, event.id);
  // "Material...": a library liquid's density and heat capacity make the coolant a custom one.
  if (event.id != cpl::kMaterial) return PressOutcome::Unknown();
  if (Check refused = SaveAndCheck()) return PressOutcome::Refused(*refused);
  if (Host().materials == nullptr) return PressOutcome::Done(false);
  CMaterialLiquid liquid;
  liquid.Init({}, 0, density_, heatCapacity_, kMaterialUndefined, kMaterialUndefined);
  const std::optional<MaterialChoice> choice =
      Host().materials->SelectMaterial({&liquid, nullptr, 6, false, {&CMaterialLiquid::kClass}});
  if (choice && choice->material != nullptr) {
    double v = 0;
    if (choice->material->GetParamDouble(kMatHeatCapacity, v, nullptr)) heatCapacity_ = v;
    if (choice->material->GetParamDouble(kMatDensity, v, nullptr)) density_ = v;
    coolant_ = CProps_CPL::kCustom;
  }
  Load();
  return PressOutcome::Done(false);
}

Check CPropDlgCPLForm::Validate() {
  // Every value is held above 0 by its row, in the frame.
  return std::nullopt;
}

void CPropDlgCPLForm::StoreProperties() {
  cold_.coolant = coolant_;
  if (coolant_ != CProps_CPL::kCustom) CProps_CPL::GetCoolantProperties(coolant_, density_, heatCapacity_);
  cold_.thermalResistivity = resistivity_;
  cold_.flowRate = flowRate_;
  cold_.density = density_;
  cold_.heatCapacity = heatCapacity_;
  cold_.inletTemperature = inletTemp_;
}

}  // namespace modeller
