#include "modeller/forms/props/prop_dlg_ppr_form.hpp"

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace ppr = ppr_controls;
namespace rc = resistance_controls;
namespace u = unit_categories;

CPropDlgPPRForm::CPropDlgPPRForm(FormHost host, CProps_PPR& set, double area)
    : CResistanceKindForm<CProps_PPR>(set, area, std::move(host), *set.heatSource, kDialogItself,
                                      EnableRule::kHeatTransfer) {
  if (const CGlobalSettings* g = Host().doc != nullptr ? Host().doc->GetGlobalSettings() : nullptr)
    turbulenceOn_ = g->nFlowMode != 0 && g->nTurbModel != 0;
  conductivity_ = set.conductivity;
  airFilter_ = set.airFilter != 0 ? 1 : 0;
  enableEmissivity_ = !Physics().emissivitySwitch || set.radiationEnabled != 0 ? 1 : 0;
  enableEmissivityAtOpen_ = enableEmissivity_;
  emissivity_ = emissivityAtOpen_ = set.emissivity;
  solarAbsorptivity_ = set.solarAbsorptivity;
  thicknessAtOpen_ = set.thickness;

  AddField(ppr::kConductivity, FieldRow(set, "conductivity"), &conductivity_, EnableRule::kHeatTransfer);
  AddCheck(ppr::kAirFilter, &airFilter_).text = "Air Filter";
  AddCheck(ppr::kEnableEmissivity, &enableEmissivity_).text = "&Enable Emissivity";
  AddField(ppr::kEmissivity, FieldRow(set, "emissivity"), &emissivity_);
  AddField(ppr::kSolarAbsorptivity, FieldRow(set, "solarAbsorptivity"), &solarAbsorptivity_, EnableRule::kSolar);
  AddKindFields();
  AddButton(ppr::kMaterial);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  AddButton(form_buttons::kApply);
  AddButton(form_buttons::kUnits);
  SetCaption(GetPropsKindName(set.GetKind()));
  CheckOpeningKind();
}

CPropDlgPPRForm::~CPropDlgPPRForm() {
  if (Host().doc != nullptr && Closed() && set_.thickness != thicknessAtOpen_)
    Host().doc->Tell(Change::kResized);
}

bool CPropDlgPPRForm::EmissivityApplies() const {
  return Physics().radiation && (enableEmissivity_ != 0 || !Physics().emissivitySwitch);
}

void CPropDlgPPRForm::AfterLoad() {
  const PhysicsSwitches& p = Physics();
  Enable(ppr::kEnableEmissivity, p.radiation && p.emissivitySwitch);
  Enable(ppr::kEmissivity, EmissivityApplies());
  CPowerKindsForm::AfterLoad();
  // Only given coefficients leave it to the user whether the sheet is an air filter.
  FormControl& filter = *Controls().FindIn(ppr::kAirFilter, kDialogItself);
  filter.shown = KindIndex() == rc::kExpertPage;
  filter.enabled = turbulenceOn_ && KindIndex() == rc::kExpertPage;
  ShowKindControls();
}

PressOutcome CPropDlgPPRForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (id == ppr::kEnableEmissivity) return Switched(enableEmissivity_, id);
  if (id == ppr::kMaterial) {
    if (Check refused = SaveAndCheck()) return PressOutcome::Refused(*refused);
    if (PickResistanceMaterial(Host().materials, conductivity_, emissivity_, solarAbsorptivity_)) Load();
    return PressOutcome::Done(false);
  }
  // The kind's controls, then the power's below them.
  return CResistanceKindForm<CProps_PPR>::OnControl(event);
}

std::optional<ValueTable> CPropDlgPPRForm::TableOf(int id) {
  if (id == hsx_controls::kPower) return CPowerKindsForm::TableOf(id);
  return CResistanceKindForm<CProps_PPR>::TableOf(id);
}

Check CPropDlgPPRForm::Validate() {
  // The emissivity and the solar absorptivity are held to their rows' ranges by the frame.
  // Whatever the physics (the row holds it only while heat is solved).
  if (Check r = ValidateAbove(conductivity_, 0, Limit(u::kThermalConductivity, ppr::kConductivity))) return r;
  return ValidatePage(KindIndex());
}

void CPropDlgPPRForm::StoreProperties() {
  StorePower(*set_.heatSource);
  if (Physics().emissivitySwitch) set_.radiationEnabled = enableEmissivity_;
  set_.emissivity = emissivity_;
  set_.solarAbsorptivity = solarAbsorptivity_;
  set_.conductivity = conductivity_;
  const std::optional<FilterGiven> filter = StorePage();
  if (filter) {
    set_.conductivity = filter->conductivity;
    set_.thickness = filter->thickness;
  }
  // Filters are air filters, slats and holes are not; given coefficients say so themselves.
  static constexpr std::int32_t kAirFilterOfType[5] = {1, 1, 0, 0, -1};
  const std::int32_t type = set_.objectType >= 0 && set_.objectType <= 4 ? set_.objectType : 0;
  set_.airFilter = kAirFilterOfType[type] >= 0 ? kAirFilterOfType[type] : airFilter_;
}

std::uint64_t CPropDlgPPRForm::AcceptedHints() const {
  const bool changed = emissivity_ != emissivityAtOpen_ ||
                       (Physics().emissivitySwitch && enableEmissivity_ != enableEmissivityAtOpen_);
  return changed ? doc_hints::kElementSettings : 0;
}

}  // namespace modeller
