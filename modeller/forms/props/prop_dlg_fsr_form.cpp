#include "modeller/forms/props/prop_dlg_fsr_form.hpp"

#include <cmath>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace fsr = fsr_controls;
namespace u = unit_categories;

namespace {
// Ours, outside the numbers of the message table, so that a script can expect it.
constexpr int kZeroDirectionMessage = 61001;
}  // namespace

CPropDlgFSRForm::CPropDlgFSRForm(FormHost host, CProps_FSR& set) : CPropDlgBaseForm(std::move(host)), set_(set) {
  if (const CGlobalSettings* g = Host().doc != nullptr ? Host().doc->GetGlobalSettings() : nullptr) {
    turbulenceOn_ = g->nFlowMode == 1;
    intensity_ = g->nTurbModel == 1;
  }
  temperature_ = set.ambientTemperature;
  temperatureValue_ = temperature_.GetIndependentValue();
  massFlow_ = set.massFlowRate;
  sink_ = set.sink != 0 ? 1 : 0;
  for (int i = 0; i < 3; ++i) direction_[i] = set.direction[i];
  turbulence_ = intensity_ ? set.turbulenceIntensity : set.turbulentViscosity;
  enableEmissivity_ = enableEmissivityAtOpen_ = !Physics().emissivitySwitch || set.radiationEnabled != 0 ? 1 : 0;
  emissivity_ = emissivityAtOpen_ = set.emissivity;
  solar_ = set.solarAbsorptivity;

  AddField(fsr::kMassFlow, FieldRow(set, "massFlowRate"), &massFlow_);
  AddChoice(fsr::kSourceType, &sink_, {"Source", "Sink"});
  AddField(fsr::kX, FieldRow(set, "direction[0]"), &direction_[0]);
  AddField(fsr::kY, FieldRow(set, "direction[1]"), &direction_[1]);
  AddField(fsr::kZ, FieldRow(set, "direction[2]"), &direction_[2]);
  // The angles live in the panel only: shown from the components, turned into them as typed.
  Controls().Add(fsr::kAlpha, ControlKind::kEdit);
  Controls().Add(fsr::kBeta, ControlKind::kEdit);
  AddField(fsr::kTurbulence, FieldRow(set, intensity_ ? "turbulenceIntensity" : "turbulentViscosity"), &turbulence_);
  AddField(fsr::kTemperature, FieldRow(set, "ambientTemperature"), &temperatureValue_, EnableRule::kHeatTransfer);
  AddCheck(fsr::kTemperatureTable, nullptr, EnableRule::kHeatTransfer).text = "Transient";
  AddCheck(fsr::kEnableEmissivity, &enableEmissivity_).text = "&Enable Emissivity";
  AddField(fsr::kEmissivity, FieldRow(set, "emissivity"), &emissivity_);
  AddField(fsr::kSolarAbsorptivity, FieldRow(set, "solarAbsorptivity"), &solar_, EnableRule::kSolar);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  AddButton(form_buttons::kApply);
  AddButton(form_buttons::kUnits);
  SetCaption(GetPropsKindName(set.GetKind()));
}

bool CPropDlgFSRForm::EmissivityApplies() const {
  return Physics().radiation && (enableEmissivity_ != 0 || !Physics().emissivitySwitch);
}

void CPropDlgFSRForm::ShowAngles() {
  double c[3];
  for (int i = 0; i < 3; ++i) {
    const FormControl* box = Controls().FindIn(i == 0 ? fsr::kX : i == 1 ? fsr::kY : fsr::kZ, kDialogItself);
    if (!common::ParseDouble(box->text.substr(0, 63).c_str(), c[i])) return;  // a non-number changes nothing
  }
  const DirectionAngles a = AnglesOfComponents(c[0], c[1], c[2]);
  const common::CUnitsTable& units = *Host().units;
  Controls().FindIn(fsr::kAlpha, kDialogItself)->text = common::FormatDouble(units.FromSICurrent(u::kAngle, a.alpha, false));
  Controls().FindIn(fsr::kBeta, kDialogItself)->text = common::FormatDouble(units.FromSICurrent(u::kAngle, a.beta, false));
}

void CPropDlgFSRForm::AfterLoad() {
  const PhysicsSwitches& p = Physics();
  Enable(fsr::kEnableEmissivity, p.radiation && p.emissivitySwitch);
  Enable(fsr::kEmissivity, EmissivityApplies());
  Enable(fsr::kTurbulence, turbulenceOn_);
  // A sink takes the air as it finds it: nothing to give of the air let in.
  const bool source = sink_ == 0;
  ShowTimeTable(Controls(), fsr::kTemperature, fsr::kTemperatureTable, temperature_, p.heatTransfer && source,
                p.transient);
  ShowAngles();
}

void CPropDlgFSRForm::FollowDirection(int id) {
  if (id == fsr::kX || id == fsr::kY || id == fsr::kZ) {
    ShowAngles();
    return;
  }
  if (id != fsr::kAlpha && id != fsr::kBeta) return;
  double typed[2];
  const common::CUnitsTable& units = *Host().units;
  for (int i = 0; i < 2; ++i) {
    const FormControl* box = Controls().FindIn(i == 0 ? fsr::kAlpha : fsr::kBeta, kDialogItself);
    if (!common::ParseDouble(box->text.substr(0, 63).c_str(), typed[i])) return;
    typed[i] = units.ToSICurrent(u::kAngle, typed[i], false);
  }
  double c[3];
  ComponentsOfAngles({typed[0], typed[1]}, c);
  for (int i = 0; i < 3; ++i)
    Controls().FindIn(i == 0 ? fsr::kX : i == 1 ? fsr::kY : fsr::kZ, kDialogItself)->text = common::FormatDouble(c[i]);
}

PressOutcome CPropDlgFSRForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.TableChanged()) {
    AfterLoad();
  } else if (event.Typed()) {
    FollowDirection(id);
  } else if (id == fsr::kEnableEmissivity) {
    (void)Switched(enableEmissivity_, id);
  } else if (id == fsr::kTemperatureTable) {
    FollowTableBox(id, temperature_, fsr::kTemperature);
  } else if (id == fsr::kSourceType) {
    (void)Switched(sink_, id);
  } else {
    return PressOutcome::Unknown();
  }
  return std::nullopt;
}

std::optional<ValueTable> CPropDlgFSRForm::TableOf(int id) {
  if (id != fsr::kTemperature || !Physics().transient || !Physics().heatTransfer || sink_ != 0) return std::nullopt;
  return ValueTable{&temperature_, "Transient Temperature", {"Time", u::kTime}, {"T", u::kTemperature}, false, false, {}};
}

Check CPropDlgFSRForm::Validate() {
  // The emissivity and the solar absorptivity are held to their rows' ranges by the frame.
  if (Check r = ValidateNotBelow(massFlow_, 0, Limit(u::kMassFlowRate, fsr::kMassFlow))) return r;
  temperature_.SetIndependentValue(temperatureValue_);
  const double t = Physics().transient && temperature_.IsDependent() ? GetDependentPropMin(temperature_, false)
                                                                      : temperatureValue_;
  if (Check r = ValidateNotBelow(t, 0, Limit(u::kTemperature, fsr::kTemperature))) return r;
  if (turbulenceOn_ && intensity_) {
    if (Check r = ValidateNotBelow(turbulence_, 0, Limit(-1, fsr::kTurbulence))) return r;
    if (Check r = ValidateBelow(turbulence_, 1, Limit(-1, fsr::kTurbulence))) return r;
  } else if (turbulenceOn_) {
    if (Check r = ValidateNotBelow(turbulence_, 0, Limit(kKinematicViscosityCategory, fsr::kTurbulence))) return r;
  }
  // A direction of no length has no direction: normalised it would reach the solver as NaN.
  if (std::hypot(direction_[0], direction_[1], direction_[2]) == 0)
    return Refusal{kZeroDirectionMessage, "Please specify a non-zero flow direction.", fsr::kX};
  return std::nullopt;
}

void CPropDlgFSRForm::StoreProperties() {
  const double length = std::hypot(direction_[0], direction_[1], direction_[2]);
  for (int i = 0; i < 3; ++i) set_.direction[i] = direction_[i] / length;
  set_.massFlowRate = massFlow_;
  temperature_.SetIndependentValue(temperatureValue_);
  set_.ambientTemperature = temperature_;
  set_.sink = sink_;
  (intensity_ ? set_.turbulenceIntensity : set_.turbulentViscosity) = turbulence_;
  if (Physics().emissivitySwitch) set_.radiationEnabled = enableEmissivity_;
  set_.emissivity = emissivity_;
  set_.solarAbsorptivity = solar_;
}

std::uint64_t CPropDlgFSRForm::AcceptedHints() const {
  const bool changed = emissivity_ != emissivityAtOpen_ ||
                       (Physics().emissivitySwitch && enableEmissivity_ != enableEmissivityAtOpen_);
  return changed ? doc_hints::kElementSettings : 0;
}

}  // namespace modeller
