#include "modeller/forms/props/prop_dlg_evt_form.hpp"

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace evt = evt_controls;
namespace u = unit_categories;

CPropDlgEVTForm::CPropDlgEVTForm(FormHost host, CProps_EVT& set, double area)
    : CResistanceKindForm<CProps_EVT>(set, area, std::move(host)) {
  settings_ = ReadSideSettings(Host().doc);
  gauge_ = set.gaugePressure;
  temperature_ = set.ambientTemperature;
  gaugeValue_ = gauge_.GetIndependentValue();
  temperatureValue_ = temperature_.GetIndependentValue();
  conductivity_ = set.conductivity;
  emissivity_ = emissivityAtOpen_ = set.emissivity;
  solarAbsorptivity_ = set.solarAbsorptivity;
  solarTransmissivity_ = set.solarTransmissivity;
  solarSpecified_ = set.solarEnabled != 0 ? 1 : 0;
  turbulence_ = settings_.intensity ? set.turbulenceLevel : set.turbulentViscosity;
  thicknessAtOpen_ = set.thickness;

  AddField(evt::kGaugePressure, FieldRow(set, "gaugePressure"), &gaugeValue_);
  AddCheck(evt::kGaugeTable, nullptr).text = "Transient";
  AddField(evt::kTemperature, FieldRow(set, "ambientTemperature"), &temperatureValue_, EnableRule::kHeatTransfer);
  AddCheck(evt::kTemperatureTable, nullptr, EnableRule::kHeatTransfer).text = "Transient";
  AddField(evt::kConductivity, FieldRow(set, "conductivity"), &conductivity_, EnableRule::kHeatTransfer);
  AddField(evt::kTurbulence, FieldRow(set, settings_.intensity ? "turbulenceLevel" : "turbulentViscosity"),
           &turbulence_);
  AddField(evt::kEmissivity, FieldRow(set, "emissivity"), &emissivity_, EnableRule::kRadiation);
  AddCheck(evt::kSolarSpecified, &solarSpecified_, EnableRule::kSolar);
  AddField(evt::kSolarAbsorptivity, FieldRow(set, "solarAbsorptivity"), &solarAbsorptivity_, EnableRule::kSolar);
  AddField(evt::kSolarTransmissivity, FieldRow(set, "solarTransmissivity"), &solarTransmissivity_, EnableRule::kSolar);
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
    Host().doc->Tell(Change::kResized);
}

void CPropDlgEVTForm::AfterLoad() {
  const PhysicsSwitches& p = Physics();
  Enable(evt::kTurbulence, settings_.turbulence);
  Enable(evt::kSolarAbsorptivity, p.solar && solarSpecified_ != 0);
  Enable(evt::kSolarTransmissivity, p.solar && solarSpecified_ != 0);
  ShowTimeTable(Controls(), evt::kGaugePressure, evt::kGaugeTable, gauge_, true, p.transient);
  ShowTimeTable(Controls(), evt::kTemperature, evt::kTemperatureTable, temperature_, p.heatTransfer, p.transient);
  ShowKindControls();
}

std::optional<ValueTable> CPropDlgEVTForm::TableOf(int id) {
  if (std::optional<ValueTable> side = SideTimeTable(id, gauge_, temperature_, Physics())) return side;
  return CResistanceKindForm<CProps_EVT>::TableOf(id);
}

PressOutcome CPropDlgEVTForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.TableChanged()) {
    AfterLoad();
    return std::nullopt;
  }
  if (id == evt::kSolarSpecified) return Switched(solarSpecified_, id);
  if (id == evt::kGaugeTable || id == evt::kTemperatureTable) {
    // A table is made in the table dialog, not by the box.
    FollowTableBox(id, id == evt::kGaugeTable ? gauge_ : temperature_);
    return std::nullopt;
  }
  if (id == evt::kMaterial) {
    if (Check refused = SaveAndCheck()) return PressOutcome::Refused(*refused);
    if (PickResistanceMaterial(Host().materials, conductivity_, emissivity_, solarAbsorptivity_)) Load();
    return PressOutcome::Done(false);
  }
  return CResistanceKindForm<CProps_EVT>::OnControl(event);
}

Check CPropDlgEVTForm::Validate() {
  const PhysicsSwitches& p = Physics();
  gauge_.SetIndependentValue(gaugeValue_);
  temperature_.SetIndependentValue(temperatureValue_);
  if (Check r = ValidateSideGauge(gauge_, gaugeValue_, settings_, p, Limit(u::kPressure, evt::kGaugePressure))) return r;
  // Whatever the kind and the physics: the solver divides by it (the row holds it only while
  // heat is solved).
  if (Check r = ValidateAbove(conductivity_, 0, Limit(u::kThermalConductivity, evt::kConductivity))) return r;
  // The emissivity and the solar values are held to their rows' ranges by the frame.
  if (Check r = ValidateSideTemperature(temperature_, temperatureValue_, p, Limit(u::kTemperature, evt::kTemperature)))
    return r;
  if (Check r = ValidateSideTurbulence(turbulence_, settings_, Host().units)) return r;
  return ValidatePage(KindIndex());
}

void CPropDlgEVTForm::StoreProperties() {
  gauge_.SetIndependentValue(gaugeValue_);
  temperature_.SetIndependentValue(temperatureValue_);
  set_.ambientTemperature = temperature_;
  set_.gaugePressure = gauge_;
  (settings_.intensity ? set_.turbulenceLevel : set_.turbulentViscosity) = turbulence_;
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
