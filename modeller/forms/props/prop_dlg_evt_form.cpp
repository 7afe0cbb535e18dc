#include "modeller/forms/props/prop_dlg_evt_form.hpp"

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace evt = evt_controls;
namespace u = unit_categories;

namespace {
constexpr int kKinematicViscosity = 27;  // the units table's category
}  // namespace

CPropDlgEVTForm::CPropDlgEVTForm(FormHost host, CProps_EVT& set, double area)
    : CResistanceKindForm<CProps_EVT>(std::move(host), set, area) {
  if (const CGlobalSettings* g = Host().doc != nullptr ? Host().doc->GetGlobalSettings() : nullptr) {
    refPressure_ = g->fPressure;
    turbulenceOn_ = g->nFlowMode == 1 && g->nTurbModel != 0;
    turbulenceIntensity_ = g->nTurbModel == 1;
  }
  gauge_ = set.gaugePressure;
  temperature_ = set.ambientTemperature;
  gaugeValue_ = gauge_.GetIndependentValue();
  temperatureValue_ = temperature_.GetIndependentValue();
  conductivity_ = set.conductivity;
  emissivity_ = emissivityAtOpen_ = set.emissivity;
  solarAbsorptivity_ = set.solarAbsorptivity;
  solarTransmissivity_ = set.solarTransmissivity;
  solarSpecified_ = set.solarEnabled != 0 ? 1 : 0;
  turbulence_ = turbulenceIntensity_ ? set.turbulenceLevel : set.turbulentViscosity;
  thicknessAtOpen_ = set.thickness;

  AddField(evt::kGaugePressure, u::kPressure, &gaugeValue_);
  AddCheck(evt::kGaugeTable, nullptr).text = "Transient";
  AddField(evt::kTemperature, u::kTemperature, &temperatureValue_, EnableRule::kHeatTransfer);
  AddCheck(evt::kTemperatureTable, nullptr, EnableRule::kHeatTransfer).text = "Transient";
  AddField(evt::kConductivity, u::kThermalConductivity, &conductivity_, EnableRule::kHeatTransfer);
  AddField(evt::kTurbulence, turbulenceIntensity_ ? -1 : kKinematicViscosity, &turbulence_);
  AddField(evt::kEmissivity, -1, &emissivity_, EnableRule::kRadiation);
  AddCheck(evt::kSolarSpecified, &solarSpecified_, EnableRule::kSolar);
  AddField(evt::kSolarAbsorptivity, -1, &solarAbsorptivity_, EnableRule::kSolar);
  AddField(evt::kSolarTransmissivity, -1, &solarTransmissivity_, EnableRule::kSolar);
  AddKindFields();
  AddButton(evt::kMaterial);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  AddButton(form_buttons::kApply);
  AddButton(form_buttons::kUnits);
  SetCaption(GetPropsKindName(set.GetKind()));
  CheckOpeningKind();
}

CPropDlgEVTForm::~CPropDlgEVTForm() {
  if (Host().doc != nullptr && Closed() && set_.thickness != thicknessAtOpen_)
    Host().doc->NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
}

void CPropDlgEVTForm::AfterLoad() {
  const PhysicsSwitches& p = Physics();
  Enable(evt::kTurbulence, turbulenceOn_);
  Enable(evt::kSolarAbsorptivity, p.solar && solarSpecified_ != 0);
  Enable(evt::kSolarTransmissivity, p.solar && solarSpecified_ != 0);
  // Tables of time belong to a transient run; a table's constant is not edited.
  struct Row {
    int edit, box;
    const CDependentPropImpl& value;
    bool enabled;
  };
  for (const Row& row : {Row{evt::kGaugePressure, evt::kGaugeTable, gauge_, true},
                         Row{evt::kTemperature, evt::kTemperatureTable, temperature_, p.heatTransfer}}) {
    FormControl& box = *Controls().FindIn(row.box, kDialogItself);
    const bool table = p.transient && row.value.IsDependent();
    box.shown = p.transient;
    box.enabled = p.transient && row.enabled;
    box.value = table ? 1 : 0;
    Enable(row.edit, row.enabled && !table);
  }
  ShowKindControls();
}

std::optional<ValueTable> CPropDlgEVTForm::TableOf(int id) {
  if (id == evt::kGaugePressure && Physics().transient)
    return ValueTable{&gauge_, "Transient Pressure", {"Time", u::kTime}, {"P", u::kPressure}, false, false, {}};
  if (id == evt::kTemperature && Physics().transient && Physics().heatTransfer)
    return ValueTable{&temperature_, "Transient Temperature", {"Time", u::kTime}, {"T", u::kTemperature}, false, false, {}};
  return CResistanceKindForm<CProps_EVT>::TableOf(id);
}

void CPropDlgEVTForm::OnTableChanged(int /*id*/) { AfterLoad(); }

void CPropDlgEVTForm::OnText(int id) { KindText(id); }

Check CPropDlgEVTForm::OnCheck(int id) {
  if (id == evt::kSolarSpecified) {
    solarSpecified_ = Control(id)->value;
    AfterLoad();
  } else if (id == evt::kGaugeTable || id == evt::kTemperatureTable) {
    // Clearing the box makes the value constant; a table is made in the table dialog.
    (void)Save();
    (id == evt::kGaugeTable ? gauge_ : temperature_).SetDependent(Control(id)->value != 0);
    Load();
  } else {
    KindCheck(id);
  }
  return std::nullopt;
}

Check CPropDlgEVTForm::OnChoice(int id) {
  Check refused;
  KindChoice(id, refused);
  return refused;
}

PressOutcome CPropDlgEVTForm::OnButton(int id) {
  if (id != evt::kMaterial) return PressOutcome::Unknown();
  if (Check refused = Save()) return PressOutcome::Refused(*refused);
  if (Check refused = Validate()) return PressOutcome::Refused(*refused);
  if (PickResistanceMaterial(Host().materials, conductivity_, emissivity_, solarAbsorptivity_)) Load();
  return PressOutcome::Done(false);
}

Check CPropDlgEVTForm::Validate() {
  const PhysicsSwitches& p = Physics();
  gauge_.SetIndependentValue(gaugeValue_);
  temperature_.SetIndependentValue(temperatureValue_);
  // The absolute pressure outside stays above 0.
  const double gauge = p.transient ? GetDependentPropMin(gauge_, false) : gaugeValue_;
  if (Check r = ValidateAbove(gauge, -refPressure_, Limit(u::kPressure, evt::kGaugePressure))) return r;
  // Whatever the kind and the physics: the solver divides by it.
  if (Check r = ValidateAbove(conductivity_, 0, Limit(u::kThermalConductivity, evt::kConductivity))) return r;
  if (p.radiation)
    if (Check r = ValidateInOpenRange(emissivity_, 0, 1, Limit(-1, evt::kEmissivity))) return r;
  if (p.solar) {
    if (Check r = ValidateInRange(solarAbsorptivity_, 0, 1, Limit(-1, evt::kSolarAbsorptivity))) return r;
    if (Check r = ValidateInRange(solarTransmissivity_, 0, 1, Limit(-1, evt::kSolarTransmissivity))) return r;
  }
  if (p.heatTransfer) {
    const double t = p.transient ? GetDependentPropMin(temperature_, false) : temperatureValue_;
    if (Check r = ValidateNotBelow(t, 0, Limit(u::kTemperature, evt::kTemperature))) return r;
  }
  if (turbulenceOn_ && turbulenceIntensity_) {
    if (Check r = ValidateNotBelow(turbulence_, 0, Limit(-1, evt::kTurbulence))) return r;
    if (Check r = ValidateBelow(turbulence_, 1, Limit(-1, evt::kTurbulence))) return r;
  } else if (turbulenceOn_) {
    if (Check r = ValidateNotBelow(turbulence_, 0, Limit(kKinematicViscosity, evt::kTurbulence))) return r;
  }
  return ValidatePage(KindIndex());
}

void CPropDlgEVTForm::StoreProperties() {
  gauge_.SetIndependentValue(gaugeValue_);
  temperature_.SetIndependentValue(temperatureValue_);
  set_.ambientTemperature = temperature_;
  set_.gaugePressure = gauge_;
  (turbulenceIntensity_ ? set_.turbulenceLevel : set_.turbulentViscosity) = turbulence_;
  set_.emissivity = emissivity_;
  set_.solarAbsorptivity = solarAbsorptivity_;
  set_.solarTransmissivity = solarTransmissivity_;
  set_.solarEnabled = solarSpecified_;
  set_.conductivity = conductivity_;
  if (const std::optional<FilterGiven> filter = StorePage()) {
    set_.conductivity = filter->conductivity;
    set_.thickness = filter->thickness;
  }
}

std::uint64_t CPropDlgEVTForm::AcceptedHints() const {
  // The radiation data are made again from an emissivity that changed.
  return emissivity_ != emissivityAtOpen_ ? doc_hints::kElementSettings : 0;
}

}  // namespace modeller
