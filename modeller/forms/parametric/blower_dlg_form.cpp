#include "modeller/forms/parametric/blower_dlg_form.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "common/archive/value_range.hpp"
#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/parametric/blower.hpp"

namespace modeller {

namespace bc = blower_controls;
namespace u = unit_categories;

namespace blower_dlg_form {
constexpr int kKinematicViscosity = 27;  // the units table's category
// What a failed fan leaves usable: the restart choice and the flow edit of a given flow.
constexpr int kDisabledWhenFailed[] = {bc::kFlowSpec, bc::kTurbulence, bc::kPower, bc::kPowerTable};

bool ParseShown(const FormControl* control, double& out) {
  return control != nullptr && common::ParseDouble(control->text.substr(0, 63).c_str(), out);
}
}  // namespace blower_dlg_form

namespace bdf = blower_dlg_form;

CBlowerObjDlgForm::CBlowerObjDlgForm(FormHost host, CBlowerObj& object)
    : CPropDlgBaseForm(std::move(host)), working_(object) {
  if (const CGlobalSettings* g = Host().doc != nullptr ? Host().doc->GetGlobalSettings() : nullptr) {
    intensity_ = g->nTurbModel == 1;
    turbulence_ = g->nFlowMode == 1 && g->nTurbModel != 0;
  }
  for (const auto& [id, member] : {std::pair{bc::kLength, &length_}, {bc::kWidth, &width_},
                                   {bc::kInletDiameter, &inletDiameter_}, {bc::kOutletHeight, &outletHeight_},
                                   {bc::kThickness, &thickness_}})
    AddField(id, u::kLength, member);
  AddCheck(bc::kInletZMin, &inletZMin_).text = "zMin";
  AddCheck(bc::kInletZMax, &inletZMax_).text = "zMax";
  AddCheck(bc::kFailed, &failed_).text = "Failed Fan";
  AddChoice(bc::kFlowSpec, &spec_, {"Flow Rate", "Velocity", " Get from Restart File"});
  AddField(bc::kFlow, u::kVolumetricFlowRate, &flowValue_);
  AddButton(bc::kFlowCurve).text = "Curve";
  Controls().Add(bc::kDerivedVelocity, ControlKind::kEdit);
  AddField(bc::kVelocity, u::kVelocity, &velocity_);
  AddField(bc::kTurbulence, intensity_ ? -1 : bdf::kKinematicViscosity, &turbulenceValue_);
  AddField(bc::kPower, u::kPower, &powerValue_, EnableRule::kHeatTransfer);
  AddButton(bc::kPowerTable, EnableRule::kHeatTransfer).text = "Transient";
  for (int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply}) AddButton(id);
  SetCaption("Blower Fan Properties");
}

CBlowerObjLayout& CBlowerObjDlgForm::Working() const { return static_cast<CBlowerObjLayout&>(working_.Copy()); }

CProps_FAN* CBlowerObjDlgForm::Fan() const { return dynamic_cast<CProps_FAN*>(Working().fanProps.get()); }

std::uint64_t CBlowerObjDlgForm::AcceptedHints() const {
  return doc_hints::kTree | doc_hints::kObjects | doc_hints::kObjectProps;
}

void CBlowerObjDlgForm::OnOpen() {
  working_.Install();
  const BlowerShape& s = Working().shape;
  length_ = s.length;
  width_ = s.width;
  inletDiameter_ = s.inletDiameter;
  outletHeight_ = s.outletHeight;
  thickness_ = s.thickness;
  inletZMin_ = s.inletZMin ? 1 : 0;
  inletZMax_ = s.inletZMax ? 1 : 0;
  if (const CProps_FAN* fan = Fan()) {
    failed_ = fan->failedFan != 0 ? 1 : 0;
    spec_ = std::clamp(fan->flowSpec, 0, 2);
    velocity_ = fan->velocity;
    turbulenceValue_ = intensity_ ? fan->turbulenceLevel : fan->turbulentViscosity;
    flow_ = fan->flowRate;
    power_ = fan->power;
  }
  flowValue_ = flow_.GetIndependentValue();
  powerValue_ = power_.GetIndependentValue();
}

bool CBlowerObjDlgForm::TypedOutletArea(double& area) const {
  double h = 0, t = 0;
  if (!bdf::ParseShown(Controls().Find(bc::kOutletHeight, kDialogItself), h) ||
      !bdf::ParseShown(Controls().Find(bc::kThickness, kDialogItself), t))
    return false;
  const common::CUnitsTable& units = *Host().units;
  area = units.ToSICurrent(u::kLength, h, false) * units.ToSICurrent(u::kLength, t, false);
  return true;
}

void CBlowerObjDlgForm::ShowDerivedVelocity() {
  double area = 0, typed = 0;
  // No area to divide by (H or the thickness 0 or not read): the velocity shown stays.
  if (!TypedOutletArea(area) || !(std::fabs(area) > DBL_MIN)) return;
  if (!bdf::ParseShown(Controls().FindIn(bc::kFlow, kDialogItself), typed)) return;
  const common::CUnitsTable& units = *Host().units;
  const double v = units.ToSICurrent(u::kVolumetricFlowRate, typed, false) / area;
  Controls().FindIn(bc::kDerivedVelocity, kDialogItself)->text =
      common::FormatDouble(units.FromSICurrent(u::kVelocity, v, false));
}

void CBlowerObjDlgForm::FollowVelocity() {
  // In velocity mode the flow is the velocity over the outlet; while H or the thickness does not
  // read, the flow stays as it is.
  double area = 0, typed = 0;
  if (spec_ != 1 || !TypedOutletArea(area)) return;
  if (!bdf::ParseShown(Controls().FindIn(bc::kVelocity, kDialogItself), typed)) return;
  const common::CUnitsTable& units = *Host().units;
  const double flow = units.ToSICurrent(u::kVelocity, typed, false) * area;
  Controls().FindIn(bc::kFlow, kDialogItself)->text =
      common::FormatDouble(units.FromSICurrent(u::kVolumetricFlowRate, flow, false));
}

void CBlowerObjDlgForm::AfterLoad() {
  const PhysicsSwitches& p = Physics();
  const bool given = spec_ == 0, curve = flow_.IsDependent();
  Enable(bc::kFlow, given && !curve);
  Controls().FindIn(bc::kFlowCurve, kDialogItself)->value = curve ? 1 : 0;
  Enable(bc::kFlowCurve, given);
  FormControl& derived = *Controls().FindIn(bc::kDerivedVelocity, kDialogItself);
  derived.enabled = false;
  derived.shown = given;
  ShowDerivedVelocity();
  FormControl& velocity = *Controls().FindIn(bc::kVelocity, kDialogItself);
  velocity.shown = !given;
  velocity.enabled = spec_ == 1;
  Enable(bc::kTurbulence, turbulence_);
  // A table of time only in a transient run; its constant is not what the solver uses.
  FormControl& power_table = *Controls().FindIn(bc::kPowerTable, kDialogItself);
  power_table.shown = p.transient;
  power_table.value = p.transient && power_.IsDependent() ? 1 : 0;
  Enable(bc::kPower, p.heatTransfer && power_table.value == 0);
  Enable(bc::kPowerTable, p.heatTransfer && p.transient);
  if (failed_ != 0)
    for (int id : bdf::kDisabledWhenFailed) Enable(id, false);
}

void CBlowerObjDlgForm::OnText(int id) {
  if (id == bc::kVelocity || id == bc::kOutletHeight || id == bc::kThickness) FollowVelocity();
  if (id == bc::kFlow || id == bc::kVelocity || id == bc::kOutletHeight || id == bc::kThickness) ShowDerivedVelocity();
}

Check CBlowerObjDlgForm::OnCheck(int id) {
  if (id == bc::kFailed) {
    failed_ = Control(id)->value;
    AfterLoad();
  }
  return std::nullopt;
}

Check CBlowerObjDlgForm::OnChoice(int id) {
  if (id != bc::kFlowSpec) return std::nullopt;
  const std::int32_t chosen = Control(id)->value;
  if (chosen == spec_) return std::nullopt;
  (void)Save();
  spec_ = chosen;
  Load();
  FollowVelocity();
  return std::nullopt;
}

// "Curve" and "Transient": a value without a table opens the table dialog; one with a table goes
// back to its constant, the table kept for the way back.
PressOutcome CBlowerObjDlgForm::OnButton(int id) {
  if (id != bc::kFlowCurve && id != bc::kPowerTable) return PressOutcome::Unknown();
  CDependentPropImpl& value = id == bc::kFlowCurve ? flow_ : power_;
  const int editor = id == bc::kFlowCurve ? bc::kFlow : bc::kPower;
  if (!value.IsDependent()) return OpenTable(editor);
  (void)Save();
  value.SetIndependentValue(editor == bc::kFlow ? flowValue_ : powerValue_);
  value.SetDependent(false);
  Load();
  return PressOutcome::Done(false);
}

std::optional<ValueTable> CBlowerObjDlgForm::TableOf(int id) {
  if (id == bc::kFlow && spec_ == 0)
    return ValueTable{&flow_, "Fan Curve", {"dP", u::kPressure}, {"Q", u::kVolumetricFlowRate}, true, false, {}};
  if (id == bc::kPower && Physics().transient && Physics().heatTransfer)
    return ValueTable{&power_, "Transient Power", {"Time", u::kTime}, {"Power", u::kPower}, false, false, {}};
  return std::nullopt;
}

void CBlowerObjDlgForm::OnTableChanged(int) { Load(); }

Check CBlowerObjDlgForm::Validate() {
  if (outletHeight_ > width_)
    return Refusal{bc::kHeightAboveWidth, "H should be less or equal than W", bc::kOutletHeight};
  if (inletZMin_ == 0 && inletZMax_ == 0)
    return Refusal{bc::kNoInlet, "At least one Outlet should be cheked", bc::kInletZMin};
  // The sizes the project reader takes back: more would save a file that cannot be opened.
  for (const auto& [value, id] : {std::pair{length_, bc::kLength}, {width_, bc::kWidth},
                                  {inletDiameter_, bc::kInletDiameter}, {outletHeight_, bc::kOutletHeight},
                                  {thickness_, bc::kThickness}})
    if (Check r = ValidateInRange(value, 0, common::kMaxModelLength, Limit(u::kLength, id))) return r;
  if (turbulence_) {
    const LimitField field = Limit(intensity_ ? -1 : bdf::kKinematicViscosity, bc::kTurbulence);
    if (Check r = ValidateNotBelow(turbulenceValue_, 0, field)) return r;
    if (intensity_)
      if (Check r = ValidateBelow(turbulenceValue_, 1, field)) return r;
  }
  power_.SetIndependentValue(powerValue_);
  const double smallest = Physics().transient && power_.IsDependent() ? GetDependentPropMin(power_, false) : powerValue_;
  return ValidateNotBelow(smallest, 0, Limit(u::kPower, bc::kPower));
}

void CBlowerObjDlgForm::StoreProperties() {
  BlowerShape& s = Working().shape;
  s.length = length_;
  s.width = width_;
  s.inletDiameter = inletDiameter_;
  s.outletHeight = outletHeight_;
  s.thickness = thickness_;
  s.inletZMin = inletZMin_ != 0;
  s.inletZMax = inletZMax_ != 0;
  if (CProps_FAN* fan = Fan()) {
    fan->failedFan = failed_;
    fan->flowSpec = spec_;
    fan->velocity = velocity_;
    (intensity_ ? fan->turbulenceLevel : fan->turbulentViscosity) = turbulenceValue_;
    flow_.SetIndependentValue(flowValue_);
    power_.SetIndependentValue(powerValue_);
    fan->flowRate = flow_;
    fan->power = power_;
    fan->curveKind = flow_.IsDependent() ? 1 : 0;
  }
  working_.Store(working_.OpeningName(), Host().doc);
}

bool CBlowerObjDlgForm::RevertChanges() { return working_.Revert(Host().doc); }

}  // namespace modeller
