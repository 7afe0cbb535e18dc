#include "modeller/forms/parametric/fan_face_dlg_form.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace ff = fan_face_controls;
namespace u = unit_categories;

namespace fan_face_dlg_form {
constexpr int kKinematicViscosity = 27;  // the units table's category

bool ParseShown(const FormControl* control, double& out) {
  return control != nullptr && common::ParseDouble(control->text.substr(0, 63).c_str(), out);
}
}  // namespace fan_face_dlg_form

namespace ffd = fan_face_dlg_form;

CFanFaceDlgForm::CFanFaceDlgForm(FormHost host, CParametricObj& object)
    : CPropDlgBaseForm(std::move(host)), working_(object) {
  if (const CGlobalSettings* g = Host().doc != nullptr ? Host().doc->GetGlobalSettings() : nullptr) {
    intensity_ = g->nTurbModel == 1;
    turbulence_ = g->nFlowMode == 1 && g->nTurbModel != 0;
  }
}

std::uint64_t CFanFaceDlgForm::AcceptedHints() const {
  return doc_hints::kTree | doc_hints::kObjects | doc_hints::kObjectProps;
}

void CFanFaceDlgForm::AddFanFaceFields(const char* curve) {
  AddCheck(ff::kFailed, &failed_).text = "Failed Fan";
  AddChoice(ff::kFlowSpec, &spec_, {"Flow Rate", "Velocity", " Get from Restart File"});
  AddField(ff::kFlow, u::kVolumetricFlowRate, &flowValue_);
  AddButton(ff::kFlowCurve).text = curve;
  Controls().Add(ff::kDerivedVelocity, ControlKind::kEdit);
  AddField(ff::kVelocity, u::kVelocity, &velocity_);
  AddField(ff::kTurbulence, intensity_ ? -1 : ffd::kKinematicViscosity, &turbulenceValue_);
  AddField(ff::kPower, u::kPower, &powerValue_, EnableRule::kHeatTransfer);
  AddButton(ff::kPowerTable, EnableRule::kHeatTransfer).text = "Transient";
}

void CFanFaceDlgForm::LoadFanFace() {
  if (const CProps_FAN* fan = Fan()) {
    failed_ = fan->failedFan != 0 ? 1 : 0;
    spec_ = std::clamp(fan->flowSpec, 0, 2);
    velocity_ = fan->velocity;
    turbulenceValue_ = intensity_ ? fan->turbulenceLevel : fan->turbulentViscosity;
    flow_ = fan->flowRate;
    power_ = fan->power;
    densityCorrection_ = fan->densityCorrection != 0 ? 1 : 0;
  }
  flowValue_ = flow_.GetIndependentValue();
  powerValue_ = power_.GetIndependentValue();
}

void CFanFaceDlgForm::TakeFlowAndPower(const CProps_FAN& from) {
  flow_ = from.flowRate;
  power_ = from.power;
  flowValue_ = flow_.GetIndependentValue();
  powerValue_ = power_.GetIndependentValue();
  spec_ = 0;
}

void CFanFaceDlgForm::StoreFanFace() {
  CProps_FAN* fan = Fan();
  if (fan == nullptr) return;
  fan->failedFan = failed_;
  fan->flowSpec = spec_;
  fan->velocity = velocity_;
  (intensity_ ? fan->turbulenceLevel : fan->turbulentViscosity) = turbulenceValue_;
  flow_.SetIndependentValue(flowValue_);
  power_.SetIndependentValue(powerValue_);
  fan->flowRate = flow_;
  fan->power = power_;
  fan->curveKind = flow_.IsDependent() ? 1 : 0;
  fan->densityCorrection = densityCorrection_;
}

Check CFanFaceDlgForm::ValidateFanFace() {
  if (turbulence_) {
    const LimitField field = Limit(intensity_ ? -1 : ffd::kKinematicViscosity, ff::kTurbulence);
    if (Check r = ValidateNotBelow(turbulenceValue_, 0, field)) return r;
    if (intensity_)
      if (Check r = ValidateBelow(turbulenceValue_, 1, field)) return r;
  }
  power_.SetIndependentValue(powerValue_);
  const double smallest = Physics().transient && power_.IsDependent() ? GetDependentPropMin(power_, false) : powerValue_;
  return ValidateNotBelow(smallest, 0, Limit(u::kPower, ff::kPower));
}

void CFanFaceDlgForm::ShowDerivedVelocity() {
  double area = 0, typed = 0;
  // No area to divide by (0, or a length not read): the velocity shown stays.
  if (!TypedOutletArea(area) || !(std::fabs(area) > DBL_MIN)) return;
  if (!ffd::ParseShown(Controls().FindIn(ff::kFlow, kDialogItself), typed)) return;
  const common::CUnitsTable& units = *Host().units;
  const double v = units.ToSICurrent(u::kVolumetricFlowRate, typed, false) / area;
  Controls().FindIn(ff::kDerivedVelocity, kDialogItself)->text =
      common::FormatDouble(units.FromSICurrent(u::kVelocity, v, false));
}

void CFanFaceDlgForm::FollowVelocity() {
  // In velocity mode the flow is the velocity over the outlet; while a length does not read,
  // the flow stays as it is.
  double area = 0, typed = 0;
  if (spec_ != 1 || !TypedOutletArea(area)) return;
  if (!ffd::ParseShown(Controls().FindIn(ff::kVelocity, kDialogItself), typed)) return;
  const common::CUnitsTable& units = *Host().units;
  const double flow = units.ToSICurrent(u::kVelocity, typed, false) * area;
  Controls().FindIn(ff::kFlow, kDialogItself)->text =
      common::FormatDouble(units.FromSICurrent(u::kVolumetricFlowRate, flow, false));
}

void CFanFaceDlgForm::OutletChanged() {
  FollowVelocity();
  ShowDerivedVelocity();
}

void CFanFaceDlgForm::FanFaceAfterLoad(bool page_shown) {
  const PhysicsSwitches& p = Physics();
  const bool given = spec_ == 0, curve = flow_.IsDependent();
  // A fan no longer failed gets back what the rules below give each control.
  for (int id : DisabledWhenFailed()) Enable(id, true);
  Enable(ff::kFlow, given && !curve);
  Controls().FindIn(ff::kFlowCurve, kDialogItself)->value = curve ? 1 : 0;
  Enable(ff::kFlowCurve, given);
  FormControl& derived = *Controls().FindIn(ff::kDerivedVelocity, kDialogItself);
  derived.enabled = false;
  derived.shown = page_shown && given;
  ShowDerivedVelocity();
  FormControl& velocity = *Controls().FindIn(ff::kVelocity, kDialogItself);
  velocity.shown = page_shown && !given;
  velocity.enabled = spec_ == 1;
  Enable(ff::kTurbulence, turbulence_);
  // A table of time only in a transient run; its constant is not what the solver uses.
  FormControl& power_table = *Controls().FindIn(ff::kPowerTable, kDialogItself);
  power_table.shown = page_shown && p.transient;
  power_table.value = p.transient && power_.IsDependent() ? 1 : 0;
  Enable(ff::kPower, p.heatTransfer && power_table.value == 0);
  Enable(ff::kPowerTable, p.heatTransfer && p.transient);
  if (failed_ != 0)
    for (int id : DisabledWhenFailed()) Enable(id, false);
}

PressOutcome CFanFaceDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.TableChanged()) {
    Load();
    return std::nullopt;
  }
  if (event.Typed()) {
    if (id == ff::kVelocity) FollowVelocity();
    if (id == ff::kFlow || id == ff::kVelocity) ShowDerivedVelocity();
    return std::nullopt;
  }
  if (id == ff::kFailed) return Switched(failed_, id);
  if (id == ff::kFlowSpec) {
    const std::int32_t chosen = Control(id)->value;
    if (chosen == spec_) return std::nullopt;
    (void)Save();
    spec_ = chosen;
    Load();
    FollowVelocity();
    return std::nullopt;
  }
  // The curve's and "Transient" buttons.
  if (id == ff::kFlowCurve) return ToggleTable(flow_, ff::kFlow, flowValue_);
  if (id == ff::kPowerTable) return ToggleTable(power_, ff::kPower, powerValue_);
  return PressOutcome::Unknown();
}

std::optional<ValueTable> CFanFaceDlgForm::TableOf(int id) {
  if (id == ff::kFlow && spec_ == 0)
    return ValueTable{&flow_, "Fan Curve", {"dP", u::kPressure}, {"Q", u::kVolumetricFlowRate}, true, false, {},
                      CProps_FAN::DensityFactorIn(Host().doc), &densityCorrection_};
  if (id == ff::kPower && Physics().transient && Physics().heatTransfer)
    return ValueTable{&power_, "Transient Power", {"Time", u::kTime}, {"Power", u::kPower}, false, false, {}};
  return std::nullopt;
}

bool CFanFaceDlgForm::RevertChanges() { return working_.Revert(Host().doc); }

}  // namespace modeller
