#include "modeller/forms/props/prop_dlg_ctr_form.hpp"

#include <cmath>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace ctr = ctr_controls;
namespace u = unit_categories;

double EffectiveConductivity(std::int32_t model, const ContactValues& v, double face, double fluid) {
  switch (model) {
    case CProps_CTR::kLeads:
      if (face <= v.leadsArea) return v.leadsConductivity;
      return (v.leadsConductivity - fluid) * v.leadsArea / face + fluid;
    case CProps_CTR::kInterface: return v.interfaceConductivity;
    case CProps_CTR::kResistivity: return v.resistivity != 0 ? v.thickness / v.resistivity : NAN;
    default: return fluid;
  }
}

bool TakeEffectiveConductivity(std::int32_t model, double k, ContactValues& v, double face, double fluid) {
  double taken = 0;
  switch (model) {
    case CProps_CTR::kLeads:
      if (face <= v.leadsArea) taken = k;
      else if (v.leadsArea != 0) taken = (k - fluid) * face / v.leadsArea + fluid;
      else return false;
      if (!std::isfinite(taken)) return false;
      v.leadsConductivity = taken;
      return true;
    case CProps_CTR::kInterface:
      if (!std::isfinite(k)) return false;
      v.interfaceConductivity = k;
      return true;
    case CProps_CTR::kResistivity:
      if (k == 0 || !std::isfinite(v.thickness / k)) return false;
      v.resistivity = v.thickness / k;
      return true;
    default: return false;
  }
}

CPropDlgCTRForm::CPropDlgCTRForm(FormHost host, CProps_CTR& contact, CCompObj* comp)
    : CPropDlgBaseForm(std::move(host)), contact_(contact), comp_(comp) {
  model_ = contact.contactType >= CProps_CTR::kLeads && contact.contactType <= CProps_CTR::kAirGap
               ? contact.contactType
               : CProps_CTR::kLeads;
  values_ = {contact.leadsArea, contact.leadsConductivity, contact.interfaceConductivity, contact.resistivity,
             contact.thickness};
  AddChoice(ctr::kModel, &model_, {"Leads/Pins/Balls", "Interface Material", "Specified Resistivity", "Air Gap"});
  AddField(ctr::kLeadsArea, FieldRow(contact, "leadsArea"), &values_.leadsArea, EnableRule::kAlways, ctr::kLeadsPanel);
  AcceptExpression(ctr::kLeadsArea, ctr::kLeadsPanel);  // e.g. the pins' count times one pin's area
  AddField(ctr::kConductivity, FieldRow(contact, "leadsConductivity"), &values_.leadsConductivity, EnableRule::kAlways,
           ctr::kLeadsPanel);
  AddField(ctr::kConductivity, FieldRow(contact, "interfaceConductivity"), &values_.interfaceConductivity,
           EnableRule::kAlways, ctr::kInterfacePanel);
  AddField(ctr::kResistivity, FieldRow(contact, "resistivity"), &values_.resistivity, EnableRule::kAlways,
           ctr::kResistivityPanel);
  AddButton(ctr::kMaterial);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  AddButton(form_buttons::kUnits);
  SetCaption(GetPropsKindName(contact.GetKind()));
  ShowPanel(model_);
}

void CPropDlgCTRForm::AfterLoad() {
  Enable(ctr::kMaterial, model_ == CProps_CTR::kLeads || model_ == CProps_CTR::kInterface);
  ShowPanel(model_);
}

// The conversion works on the face of the edited object: a flat contact's one side. The air gap
// has no value of its own: nothing converts into it, and leaving it keeps what the model had.
void CPropDlgCTRForm::ConvertFrom(std::int32_t previous) {
  if (previous == model_ || model_ == CProps_CTR::kAirGap || previous == CProps_CTR::kAirGap || comp_ == nullptr || comp_->GetGeometry() == nullptr)
    return;
  const CCompGeom& geometry = *comp_->GetGeometry();
  const double face = geometry.IsPlanar() ? geometry.GetSurfaceArea() / 2 : geometry.GetSurfaceArea();
  const CGlobalSettings* g = Host().doc != nullptr ? Host().doc->GetGlobalSettings() : nullptr;
  const double fluid = g != nullptr ? g->GetFluidConductivity() : 0;
  const double k = EffectiveConductivity(previous, values_, face, fluid);
  // A divisor of 0 keeps the new model's value as it was.
  if (std::isfinite(k)) TakeEffectiveConductivity(model_, k, values_, face, fluid);
}

PressOutcome CPropDlgCTRForm::OnControl(const ControlEvent& event) {
  if (event.id == ctr::kModel) {
    const std::int32_t before = model_;
    if (Check refused = SaveBeforeModelChange(model_)) return refused;
    ConvertFrom(before);
    ShowPanel(model_);
    Load();
    return std::nullopt;
  }
  // "Material...": a solid of the model's conductivity is offered; the chosen one's x
  // conductivity is taken.
  if (event.id != ctr::kMaterial) return PressOutcome::Unknown();
  if (Check refused = SaveAndCheck()) return PressOutcome::Refused(*refused);
  if (Host().materials == nullptr) return PressOutcome::Done(false);
  double& conductivity =
      model_ == CProps_CTR::kLeads ? values_.leadsConductivity : values_.interfaceConductivity;
  CMaterialSolid solid;
  solid.Init({}, conductivity, conductivity, conductivity, 0, 0, kSolidOthers);
  constexpr std::uint32_t kCompared = 1 | 2 | 4;
  const std::optional<MaterialChoice> choice =
      Host().materials->SelectMaterial({&solid, nullptr, kCompared, false, {&CMaterialSolid::kClass}});
  double v = 0;
  if (choice && choice->material != nullptr && choice->material->GetParamDouble(kMatConductivityX, v, nullptr))
    conductivity = v;
  Load();
  return PressOutcome::Done(false);
}

Check CPropDlgCTRForm::Validate() {
  // Every panel is checked whichever model is chosen.
  if (!(values_.leadsArea >= 0)) return WarnAndFocus(form_messages::kNotNegative, ctr::kLeadsArea);
  if (!(values_.leadsConductivity >= 0)) return WarnAndFocus(form_messages::kNotNegative, ctr::kConductivity);
  if (!(values_.interfaceConductivity >= 0)) return WarnAndFocus(form_messages::kNotNegative, ctr::kConductivity);
  // A resistivity of 0 would be an infinite conductivity.
  return ValidateAbove(values_.resistivity, 0, Limit(u::kResistivity, ctr::kResistivity));
}

void CPropDlgCTRForm::StoreProperties() {
  contact_.contactType = model_;
  contact_.leadsArea = values_.leadsArea;
  contact_.leadsConductivity = values_.leadsConductivity;
  contact_.interfaceConductivity = values_.interfaceConductivity;
  contact_.resistivity = values_.resistivity;
}

}  // namespace modeller
