#include "modeller/forms/props/prop_dlg_clp_form.hpp"

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace clp = clp_controls;
namespace u = unit_categories;

CPropDlgCLPForm::CPropDlgCLPForm(FormHost host, CProps_CLP& pipe, CCompObj* comp)
    : CPropDlgBaseForm(std::move(host)), pipe_(pipe) {
  if (comp != nullptr) {
    double size[3] = {0, 0, 0};
    comp->GetSize(size);
    // A pipe without a cross-section has no mean velocity to show: the flow rate stands for it.
    if (size[0] * size[1] > 0) inverseArea_ = 1 / (size[0] * size[1]);
  }
  density_ = pipe.density;
  heatCapacity_ = pipe.heatCapacity;
  conductivity_ = pipe.conductivity;
  flowRate_ = pipe.flowRate;
  inletTemp_ = pipe.inletTemperature;
  outletTemp_ = pipe.outletTemperature;
  inletGiven_ = pipe.inletGiven != 0 ? 1 : 0;
  outletGiven_ = pipe.outletGiven != 0 ? 1 : 0;
  AddField(clp::kDensity, FieldRow(pipe, "density"), &density_);
  AddField(clp::kHeatCapacity, FieldRow(pipe, "heatCapacity"), &heatCapacity_);
  AddField(clp::kConductivity, FieldRow(pipe, "conductivity"), &conductivity_);
  AddField(clp::kFlowRate, FieldRow(pipe, "flowRate"), &flowRate_);
  Controls().Add(clp::kVelocity, ControlKind::kEdit);  // shown from the flow rate, never stored
  AddField(clp::kInletTemp, FieldRow(pipe, "inletTemperature"), &inletTemp_);
  AddCheck(clp::kInletGiven, &inletGiven_);
  AddField(clp::kOutletTemp, FieldRow(pipe, "outletTemperature"), &outletTemp_);
  AddCheck(clp::kOutletGiven, &outletGiven_);
  AddButton(clp::kMaterial);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  SetCaption(GetPropsKindName(pipe.GetKind()));
}

void CPropDlgCLPForm::AfterLoad() {
  Control(clp::kVelocity)->text =
      common::FormatDouble(Host().units->FromSICurrent(u::kVelocity, flowRate_ * inverseArea_, false));
  Enable(clp::kInletTemp, inletGiven_ != 0);
  Enable(clp::kOutletTemp, outletGiven_ != 0);
}

PressOutcome CPropDlgCLPForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (id == clp::kFlowRate || id == clp::kVelocity) {
    FollowLinked(id);
  } else if (event.Checked()) {
    if (id == clp::kInletGiven) inletGiven_ = Control(id)->value;
    if (id == clp::kOutletGiven) outletGiven_ = Control(id)->value;
    AfterLoad();
  } else if (id == clp::kMaterial) {
    return PickCoolant();
  } else {
    return PressOutcome::Unknown();
  }
  return std::nullopt;
}

// The box typed in rewrites the other one only, so the two do not echo each other.
void CPropDlgCLPForm::FollowLinked(int id) {
  double typed = 0;
  if (!common::ParseDouble(Control(id)->text.c_str(), typed)) return;
  common::CUnitsTable& units = *Host().units;
  if (id == clp::kFlowRate) {
    const double flow = units.ToSICurrent(u::kVolumetricFlowRate, typed, false);
    Control(clp::kVelocity)->text = common::FormatDouble(units.FromSICurrent(u::kVelocity, flow * inverseArea_, false));
  } else {
    const double flow = units.ToSICurrent(u::kVelocity, typed, false) / inverseArea_;
    Control(clp::kFlowRate)->text = common::FormatDouble(units.FromSICurrent(u::kVolumetricFlowRate, flow, false));
  }
}

// "Material...": the library liquid closest in conductivity, density and heat capacity.
PressOutcome CPropDlgCLPForm::PickCoolant() {
  if (Check refused = SaveAndCheck()) return PressOutcome::Refused(*refused);
  if (Host().materials == nullptr) return PressOutcome::Done(false);
  CMaterialLiquid liquid;
  liquid.Init({}, conductivity_, density_, heatCapacity_, kMaterialUndefined, kMaterialUndefined);
  const std::optional<MaterialChoice> choice =
      Host().materials->SelectMaterial({&liquid, nullptr, 7, false, {&CMaterialLiquid::kClass}});
  double v = 0;
  if (choice && choice->material != nullptr) {
    if (choice->material->GetParamDouble(kMatConductivity, v, nullptr)) conductivity_ = v;
    if (choice->material->GetParamDouble(kMatDensity, v, nullptr)) density_ = v;
    if (choice->material->GetParamDouble(kMatHeatCapacity, v, nullptr)) heatCapacity_ = v;
  }
  Load();
  return PressOutcome::Done(false);
}

Check CPropDlgCLPForm::Validate() {
  if (Check r = ValidateNotBelow(flowRate_, 0, Limit(u::kVolumetricFlowRate, clp::kFlowRate))) return r;
  // The heat capacity, density and conductivity are held above 0 by their rows, in the frame.
  // Both temperatures are checked whether given or not: either may be switched on later.
  if (Check r = ValidateAbove(inletTemp_, 0, Limit(u::kTemperature, clp::kInletTemp))) return r;
  return ValidateAbove(outletTemp_, 0, Limit(u::kTemperature, clp::kOutletTemp));
}

void CPropDlgCLPForm::StoreProperties() {
  pipe_.density = density_;
  pipe_.heatCapacity = heatCapacity_;
  pipe_.conductivity = conductivity_;
  pipe_.flowRate = flowRate_;
  pipe_.inletTemperature = inletTemp_;
  pipe_.outletTemperature = outletTemp_;
  pipe_.inletGiven = inletGiven_;
  pipe_.outletGiven = outletGiven_;
}

}  // namespace modeller
