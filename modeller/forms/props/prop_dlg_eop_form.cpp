#include "modeller/forms/props/prop_dlg_eop_form.hpp"

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace eop = eop_controls;
namespace u = unit_categories;

CPropDlgEOPForm::CPropDlgEOPForm(FormHost host, CProps_EOP& set) : CPropDlgBaseForm(std::move(host)), set_(set) {
  settings_ = ReadSideSettings(Host().doc);
  gauge_ = set.gaugePressure;
  temperature_ = set.ambientTemperature;
  gaugeValue_ = gauge_.GetIndependentValue();
  temperatureValue_ = temperature_.GetIndependentValue();
  skyFromAmbient_ = set.skyFromAmbient != 0 ? 1 : 0;
  // A sky that follows the ambient shows the ambient's constant.
  skyTemperature_ = skyFromAmbient_ != 0 ? temperatureValue_ : set.skyTemperature;
  emissivity_ = emissivityAtOpen_ = set.emissivity;
  turbulence_ = settings_.intensity ? set.turbulenceLevel : set.turbulentViscosity;

  AddField(eop::kGaugePressure, FieldRow(set, "gaugePressure"), &gaugeValue_);
  AddCheck(eop::kGaugeTable, nullptr).text = "Transient";
  AddField(eop::kTemperature, FieldRow(set, "ambientTemperature"), &temperatureValue_, EnableRule::kHeatTransfer);
  AddCheck(eop::kTemperatureTable, nullptr, EnableRule::kHeatTransfer).text = "Transient";
  AddField(eop::kTurbulence, FieldRow(set, settings_.intensity ? "turbulenceLevel" : "turbulentViscosity"),
           &turbulence_);
  AddField(eop::kEmissivity, FieldRow(set, "emissivity"), &emissivity_, EnableRule::kRadiation);
  AddField(eop::kSkyTemperature, FieldRow(set, "skyTemperature"), &skyTemperature_, EnableRule::kRadiation);
  AddCheck(eop::kSkyFromAmbient, &skyFromAmbient_, EnableRule::kRadiation);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  AddButton(form_buttons::kApply);
  AddButton(form_buttons::kUnits);
  SetCaption(GetPropsKindName(set.GetKind()));
}

void CPropDlgEOPForm::AfterLoad() {
  const PhysicsSwitches& p = Physics();
  Enable(eop::kTurbulence, settings_.turbulence);
  Enable(eop::kSkyTemperature, p.radiation && skyFromAmbient_ == 0);
  ShowTimeTable(Controls(), eop::kGaugePressure, eop::kGaugeTable, gauge_, true, p.transient);
  ShowTimeTable(Controls(), eop::kTemperature, eop::kTemperatureTable, temperature_, p.heatTransfer, p.transient);
}

std::optional<ValueTable> CPropDlgEOPForm::TableOf(int id) { return SideTimeTable(id, gauge_, temperature_, Physics()); }

void CPropDlgEOPForm::SkyFrom(int from) {
  const FormControl* source = Controls().FindIn(from, kDialogItself);
  double typed = 0;
  if (source == nullptr || !common::ParseDouble(source->text.substr(0, 63).c_str(), typed)) return;
  const common::CUnitsTable& units = *Host().units;
  skyTemperature_ = units.ToSICurrent(u::kTemperature, typed, false);
  Controls().FindIn(eop::kSkyTemperature, kDialogItself)->text =
      common::FormatDouble(units.FromSICurrent(u::kTemperature, skyTemperature_, false));
}

PressOutcome CPropDlgEOPForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.TableChanged()) {
    AfterLoad();
  } else if (id == eop::kTemperature) {
    // While the box is checked the sky follows every change of the ambient temperature.
    if (skyFromAmbient_ != 0) SkyFrom(eop::kTemperature);
  } else if (id == eop::kSkyFromAmbient) {
    skyFromAmbient_ = Control(id)->value;
    if (skyFromAmbient_ != 0)
      SkyFrom(eop::kTemperature);
    else if (Physics().radiation)
      SkyFrom(eop::kSkyTemperature);
    AfterLoad();
  } else if (id == eop::kGaugeTable || id == eop::kTemperatureTable) {
    // A table is made in the table dialog, not by the box.
    FollowTableBox(id, id == eop::kGaugeTable ? gauge_ : temperature_);
  } else {
    return PressOutcome::Unknown();
  }
  return std::nullopt;
}

Check CPropDlgEOPForm::Validate() {
  const PhysicsSwitches& p = Physics();
  gauge_.SetIndependentValue(gaugeValue_);
  temperature_.SetIndependentValue(temperatureValue_);
  if (Check r = ValidateSideGauge(gauge_, gaugeValue_, settings_, p, Limit(u::kPressure, eop::kGaugePressure))) return r;
  // The emissivity is held to its row's range by the frame.
  if (p.radiation)
    if (Check r = ValidateAbove(skyTemperature_, 0, Limit(u::kTemperature, eop::kSkyTemperature))) return r;
  if (Check r = ValidateSideTemperature(temperature_, temperatureValue_, p, Limit(u::kTemperature, eop::kTemperature)))
    return r;
  return ValidateSideTurbulence(turbulence_, settings_, Host().units);
}

void CPropDlgEOPForm::StoreProperties() {
  gauge_.SetIndependentValue(gaugeValue_);
  temperature_.SetIndependentValue(temperatureValue_);
  set_.ambientTemperature = temperature_;
  set_.gaugePressure = gauge_;
  set_.emissivity = emissivity_;
  set_.skyFromAmbient = skyFromAmbient_;
  // A sky that follows the ambient keeps the temperature it had of its own.
  if (skyFromAmbient_ == 0) set_.skyTemperature = skyTemperature_;
  (settings_.intensity ? set_.turbulenceLevel : set_.turbulentViscosity) = turbulence_;
}

std::uint64_t CPropDlgEOPForm::AcceptedHints() const {
  return emissivity_ != emissivityAtOpen_ ? doc_hints::kElementSettings : 0;
}

}  // namespace modeller
