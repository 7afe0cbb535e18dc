#include "modeller/forms/parametric/axial_fan_dlg_form.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/model/materials/material_obj.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/forms/frame/select_object_form.hpp"
#include "modeller/model/libraries/obj_lib.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"

namespace modeller {

namespace af = axial_fan_controls;
namespace u = unit_categories;

namespace axial_fan_dlg_form {
constexpr int kKinematicViscosity = 27;  // the units table's category
constexpr const char* kKindTexts[4] = {"Constant", "dP Curve", "T Curve", "Transient"};
constexpr int kKindItems[4] = {cmd::kFlowRateConstant, cmd::kFlowRatePressureCurve, cmd::kFlowRateTemperatureCurve,
                               cmd::kFlowRateTransient};
// What a failed fan leaves usable: its switch, the tabs, the second page and the buttons.
constexpr int kLayoutControls[] = {af::kFlowSpec,     af::kFlow,      af::kFlowCurve,  af::kMenuButton,
                                   af::kVelocity,     af::kDirection, af::kAngularVelocity, af::kSlipFactor,
                                   af::kTurbulence,   af::kPower,     af::kPowerTable, af::kSolar};
constexpr int kShroudControls[] = {af::kShroudDepth, af::kShroudConductivity, af::kShroudMaterial,
                                   af::kHubDiameter, af::kHubConductivity,    af::kHubMaterial};

bool ParseShown(const FormControl* control, double& out) {
  return control != nullptr && common::ParseDouble(control->text.substr(0, 63).c_str(), out);
}

double PlateConductivity(const CModelProps* set) {
  const auto* plate = dynamic_cast<const CProps_PLT*>(set);  // the hub plate's conductivity
  return plate != nullptr ? plate->conductivity[2] : 0.0;
}

void SetPlateConductivity(CModelProps* set, double k) {
  if (auto* plate = dynamic_cast<CProps_PLT*>(set))  // the hub plate's conductivity
    for (double& c : plate->conductivity) c = k;
}
}  // namespace axial_fan_dlg_form

namespace afd = axial_fan_dlg_form;

int CFanHubShroudDlgForm::LastPage() const { return RememberedPage(kMemoryName, af::kPageCount); }
void CFanHubShroudDlgForm::SetLastPage(int page) const { RememberPage(kMemoryName, std::clamp(page, 0, af::kPageCount - 1)); }
const char* CFanHubShroudDlgForm::PageTitle(int page) {
  static const char* const kTitles[af::kPageCount] = {"Layout", "Angle, Shroud, Hub"};
  return page >= 0 && page < af::kPageCount ? kTitles[page] : "";
}

CFanHubShroudDlgForm::CFanHubShroudDlgForm(FormHost host, CFanHubShroudObj& object)
    : CLayoutCopyForm(std::move(host), object) {
  if (const CGlobalSettings* g = Host().doc != nullptr ? Host().doc->GetGlobalSettings() : nullptr) {
    intensity_ = g->nTurbModel == 1;
    turbulence_ = g->nFlowMode == 1 && g->nTurbModel != 0;
  }
  const int layout = af::kLayoutPage, shroud = af::kShroudPage;
  const EnableRule all = EnableRule::kAlways;
  AddChoice(af::kPages, &page_, {PageTitle(0), PageTitle(1)});
  AddCheck(af::kFailed, &failed_, all, layout).text = "Failed Fan";
  AddChoice(af::kFlowSpec, &spec_, {"Flow Rate", "Velocity Magnitude", " Get from Restart File"}, all, layout);
  AddField(af::kFlow, u::kVolumetricFlowRate, &flowValue_, all, layout);
  AddButton(af::kFlowCurve, all, layout);
  AddButton(af::kMenuButton, all, layout);
  Controls().Add(af::kDerivedVelocity, ControlKind::kEdit, layout);
  AddField(af::kVelocity, u::kVelocity, &velocity_, all, layout);
  AddChoice(af::kDirection, &direction_, {"Forward (+z)", "Backward (-z)"}, all, layout);
  AddField(af::kAngularVelocity, u::kAngularVelocity, &angularVelocity_, all, layout);
  AddField(af::kSlipFactor, -1, &slip_, all, layout);
  AddField(af::kTurbulence, intensity_ ? -1 : afd::kKinematicViscosity, &turbulenceValue_, all, layout);
  AddField(af::kPower, u::kPower, &powerValue_, EnableRule::kHeatTransfer, layout);
  AddButton(af::kPowerTable, EnableRule::kHeatTransfer, layout).text = "Transient";
  AddField(af::kSolar, -1, &solar_, EnableRule::kSolar, layout);
  AddCheck(af::kInclined, &inclined_, all, shroud).text = "&Inclined Fan";
  AddField(af::kAngle, u::kAngle, &angle_, all, shroud);
  AddField(af::kShroudDepth, u::kLength, &shroudDepth_, all, shroud);
  AddField(af::kShroudConductivity, u::kThermalConductivity, &shroudConductivity_, all, shroud);
  AddButton(af::kShroudMaterial, all, shroud).text = "Material...";
  AddField(af::kHubDiameter, u::kLength, &hubDiameter_, all, shroud);
  AddField(af::kHubConductivity, u::kThermalConductivity, &hubConductivity_, all, shroud);
  AddButton(af::kHubMaterial, all, shroud).text = "Material...";
  AddButton(af::kReverse).text = "&Reverse";
  // Offered only when the shipped file is there (no enabling rule: loading keeps it as it is).
  FormControl& library = Controls().Add(af::kLibrary, ControlKind::kButton);
  library.text = "&Library";
  const std::shared_ptr<CObjLib> shipped = Host().shippedLibrary ? Host().shippedLibrary("Fans.hdb") : nullptr;
  library.enabled = shipped && shipped->GetRoot() != nullptr;
  for (int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply}) AddButton(id);
  SetCaption("Axial Fan");
}

// The dialog's own fan.
CProps_FAN* CFanHubShroudDlgForm::Fan() const { return dynamic_cast<CProps_FAN*>(Working().fanProps.get()); }

void CFanHubShroudDlgForm::OnOpen() {
  working_.Install();
  name_ = working_.OpeningName();
  const CFanHubShroudLayout& w = Working();
  if (const CProps_FAN* fan = Fan()) {
    if (std::fabs(fan->flowDirection[0]) > DBL_EPSILON || std::fabs(fan->flowDirection[1]) > DBL_EPSILON)
      openingRefusal_ = Refusal{af::kOldDirectionMessage,
                                "This Fan cannot be edited. It was created in an older version of Kelvia and "
                                "contains the Flow Direction property which is no longer available.",
                                0};
    failed_ = fan->failedFan != 0 ? 1 : 0;
    spec_ = std::clamp(fan->flowSpec, 0, 2);
    direction_ = fan->flowDirection[2] > 0 ? 0 : 1;
    kind_ = fan->curveKind >= 0 && fan->curveKind <= 3 ? fan->curveKind : 0;
    flowRate_ = fan->flowRate;
    objectFlow_ = fan->objectFlow;
    timeFlow_ = fan->timeFlow;
    velocity_ = fan->velocity;
    angularVelocity_ = fan->angularVelocity;
    slip_ = fan->slipFactor;
    turbulenceValue_ = intensity_ ? fan->turbulenceLevel : fan->turbulentViscosity;
    power_ = fan->power;
    solar_ = fan->solarAbsorptivity;
    densityCorrection_ = fan->densityCorrection != 0 ? 1 : 0;
  }
  flowValue_ = FlowOfKind(kind_).GetIndependentValue();
  powerValue_ = power_.GetIndependentValue();
  inclined_ = w.inclined != 0 ? 1 : 0;
  angle_ = w.inclineAngle;
  shroudDepth_ = w.shroudDepth;
  hubDiameter_ = w.hubDiameter;
  shroudConductivity_ = afd::PlateConductivity(w.shroudProps.get());
  hubConductivity_ = afd::PlateConductivity(w.hubProps.get());
  page_ = LastPage();
  UpdateFlowArea();
}

PressOutcome CFanHubShroudDlgForm::OpenLibrary() {
  std::shared_ptr<CObjLib> library = Host().shippedLibrary ? Host().shippedLibrary("Fans.hdb") : nullptr;
  if (!library || library->GetRoot() == nullptr) return PressOutcome::Done(false);
  FormHost host = Host();
  host.doc = nullptr;  // choosing changes nothing of the document
  return PressOutcome::Opens(std::make_shared<CSelectObjectForm>(
      std::move(host), *library->GetRoot(), false, nullptr, [this, library](const std::vector<CNodeObj*>& chosen) {
        auto* entry = chosen.empty() ? nullptr : dynamic_cast<CFanHubShroudObj*>(chosen.front());
        const auto* from = entry != nullptr ? dynamic_cast<const CFanHubShroudLayout*>(entry->GetLayout()) : nullptr;
        // The library fan's values.
        const auto* fan = from != nullptr ? dynamic_cast<const CProps_FAN*>(from->fanProps.get()) : nullptr;
        if (fan == nullptr) return;
        (void)Save();
        flowRate_ = fan->flowRate;
        // A library fan's flow of an object's or of time is not taken: its flow rate is.
        kind_ = fan->curveKind == 1 && flowRate_.IsDependent() ? 1 : 0;
        flowValue_ = flowRate_.GetIndependentValue();
        power_ = fan->power;
        powerValue_ = power_.GetIndependentValue();
        spec_ = 0;
        angularVelocity_ = fan->angularVelocity;
        hubDiameter_ = from->hubDiameter;
        shroudDepth_ = from->shroudDepth;
        double size[3] = {0, 0, 0};
        entry->GetSize(size);
        working_.Object().SetSize(size);
        name_ = entry->GetName();
        UpdateFlowArea();
        Load();
        Apply();
      }));
}

CDependentPropImpl& CFanHubShroudDlgForm::FlowOfKind(std::int32_t kind) {
  if (kind == 2) return objectFlow_;
  if (kind == 3) return timeFlow_;
  return flowRate_;
}

void CFanHubShroudDlgForm::UpdateFlowArea() {
  const CFanHubShroudLayout& w = Working();
  const double r = w.hubDiameter / 2;
  area_ = w.fanSize[0] * w.fanSize[1] - std::numbers::pi * r * r;
}

void CFanHubShroudDlgForm::ShowDerivedVelocity() {
  double typed = 0;
  if (!(std::fabs(area_) > DBL_MIN) || !afd::ParseShown(Controls().FindIn(af::kFlow, af::kLayoutPage), typed)) return;
  const common::CUnitsTable& units = *Host().units;
  const double v = units.ToSICurrent(u::kVolumetricFlowRate, typed, false) / area_;
  Controls().FindIn(af::kDerivedVelocity, af::kLayoutPage)->text =
      common::FormatDouble(units.FromSICurrent(u::kVelocity, v, false));
}

void CFanHubShroudDlgForm::FollowVelocity() {
  double typed = 0;
  if (spec_ != 1 || !afd::ParseShown(Controls().FindIn(af::kVelocity, af::kLayoutPage), typed)) return;
  const common::CUnitsTable& units = *Host().units;
  Controls().FindIn(af::kFlow, af::kLayoutPage)->text = common::FormatDouble(
      units.FromSICurrent(u::kVolumetricFlowRate, units.ToSICurrent(u::kVelocity, typed, false) * area_, false));
}

void CFanHubShroudDlgForm::SelectPage(int page) {
  if (page < 0 || page >= af::kPageCount) return;
  page_ = page;
  Controls().FindIn(af::kPages, kDialogItself)->value = page;
  AfterLoad();
}

void CFanHubShroudDlgForm::AfterLoad() {
  const PhysicsSwitches& p = Physics();
  const int layout = af::kLayoutPage, shroud = af::kShroudPage;
  ShowPanel(page_);
  const bool given = spec_ == 0, table = FlowOfKind(kind_).IsDependent();
  Enable(af::kFlow, given && !table, layout);
  FormControl& curve = *Controls().FindIn(af::kFlowCurve, layout);
  curve.text = afd::kKindTexts[kind_];
  curve.value = kind_ == 0 || table ? 1 : 0;
  curve.enabled = given && kind_ != 0;
  Enable(af::kMenuButton, given, layout);
  FormControl& derived = *Controls().FindIn(af::kDerivedVelocity, layout);
  derived.enabled = false;
  derived.shown = given;
  ShowDerivedVelocity();
  FormControl& velocity = *Controls().FindIn(af::kVelocity, layout);
  velocity.shown = !given;
  velocity.enabled = spec_ == 1;
  Enable(af::kTurbulence, turbulence_, layout);
  FormControl& power_table = *Controls().FindIn(af::kPowerTable, layout);
  power_table.shown = p.transient;
  power_table.value = p.transient && power_.IsDependent() ? 1 : 0;
  Enable(af::kPower, p.heatTransfer && power_table.value == 0, layout);
  Enable(af::kPowerTable, p.heatTransfer && p.transient, layout);
  if (failed_ != 0)
    for (int id : afd::kLayoutControls) Enable(id, false, layout);
  Enable(af::kReverse, failed_ == 0);
  // An inclined fan is a single tilted plane: no shroud, no hub (their values kept and checked).
  Enable(af::kAngle, inclined_ != 0, shroud);
  for (int id : afd::kShroudControls) Enable(id, inclined_ == 0, shroud);
}

PressOutcome CFanHubShroudDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.TableChanged()) {
    if (id != af::kFlow) {
      Load();
      return std::nullopt;
    }
    const std::int32_t kind = pending_ >= 0 ? pending_ : kind_;
    pending_ = -1;
    // A curve emptied leaves the flow constant.
    SwitchKind(FlowOfKind(kind).IsDependent() ? kind : 0);
    return std::nullopt;
  }
  if (event.Typed()) {
    if (id == af::kVelocity) FollowVelocity();
    if (id == af::kFlow || id == af::kVelocity) ShowDerivedVelocity();
    return std::nullopt;
  }
  switch (id) {
    case af::kFailed: return Switched(failed_, id);
    case af::kInclined: return Switched(inclined_, id);
    case af::kPages: SelectPage(Control(id)->value); return std::nullopt;
    case af::kDirection: direction_ = Control(id)->value; return std::nullopt;
    case af::kFlowSpec: {
      const std::int32_t chosen = Control(id)->value;
      if (chosen == spec_) return std::nullopt;
      (void)Save();
      // Velocity mode starts from the velocity the flow gives.
      if (chosen == 1 && spec_ == 0 && std::fabs(area_) > DBL_MIN) velocity_ = flowValue_ / area_;
      spec_ = chosen;
      Load();
      FollowVelocity();
      return std::nullopt;
    }
    case af::kReverse:
      direction_ = 1 - direction_;
      Controls().FindIn(af::kDirection, af::kLayoutPage)->value = direction_;
      return PressOutcome::Done(false);
    case af::kLibrary: return OpenLibrary();
    case af::kShroudMaterial: return ChooseMaterial(shroudConductivity_);
    case af::kHubMaterial: return ChooseMaterial(hubConductivity_);
    case af::kFlowCurve:
      // Cleared, the flow is constant; a curve is made in the table dialog.
      if (kind_ == 0) return PressOutcome::Done(false);
      if (!FlowOfKind(kind_).IsDependent()) return OpenTable(af::kFlow);
      SwitchKind(0);
      return PressOutcome::Done(false);
    case af::kPowerTable: return ToggleTable(power_, af::kPower, powerValue_);
    case af::kMenuButton: break;
    default: return PressOutcome::Unknown();
  }
  const bool transient = Physics().transient;
  const int chosen = Host().selectPowerType ? Host().selectPowerType(kind_, transient) : 0;
  pending_ = -1;
  for (std::int32_t kind = 0; kind < 4; ++kind) {
    if (afd::kKindItems[kind] != chosen || kind == kind_) continue;
    // A pressure curve has no place in a transient run, a table of time only there.
    if ((kind == 1 && transient) || (kind == 3 && !transient)) break;
    CDependentPropImpl& flow = FlowOfKind(kind);
    if (kind != 0 && !flow.IsDependent()) flow.SetDependent(true);  // a curve the copy still has
    if (kind != 0 && !flow.IsDependent()) {
      // No table yet: the table dialog opens at once; cancelled, the kind stays as it was.
      pending_ = kind;
      return OpenTable(af::kFlow);
    }
    SwitchKind(kind);
    break;
  }
  return PressOutcome::Done(false);
}

void CFanHubShroudDlgForm::SwitchKind(std::int32_t kind) {
  if (!Save()) FlowOfKind(kind_).SetIndependentValue(flowValue_);
  kind_ = kind;
  // The constant shares its value with the pressure curve, which the copy keeps for a way back.
  if (kind_ == 0) flowRate_.SetDependent(false);
  flowValue_ = FlowOfKind(kind_).GetIndependentValue();
  Load();
}

PressOutcome CFanHubShroudDlgForm::ChooseMaterial(double& conductivity) {
  if (Check refused = Save()) return PressOutcome::Refused(*refused);
  if (Check refused = ValidateShroudPage()) return PressOutcome::Refused(*refused);
  if (Host().materials == nullptr) return PressOutcome::Done(false);
  CMaterialSolid solid;
  solid.Init({}, conductivity, conductivity, conductivity, 0, 0, kSolidOthers);
  constexpr std::uint32_t kCompared = 1 | 2 | 4;
  const std::optional<MaterialChoice> choice =
      Host().materials->SelectMaterial({&solid, nullptr, kCompared, false, {&CMaterialSolid::kClass}});
  double chosen = 0;
  if (choice && choice->material != nullptr && choice->material->GetParamDouble(kMatConductivityX, chosen, nullptr))
    conductivity = chosen;
  Load();
  return PressOutcome::Done(false);
}

std::optional<ValueTable> CFanHubShroudDlgForm::TableOf(int id) {
  if (id == af::kFlow) {
    const std::int32_t kind = pending_ >= 0 ? pending_ : kind_;
    if (kind == 0 || spec_ != 0) return std::nullopt;
    const TableColumn arguments[4] = {{}, {"dP", u::kPressure}, {"T1 - T2", u::kTemperature}, {"Time", u::kTime}};
    return ValueTable{&FlowOfKind(kind), "Fan Curve", arguments[kind], {"Q", u::kVolumetricFlowRate}, true, kind == 2, {},
                      CProps_FAN::DensityFactorIn(Host().doc), &densityCorrection_};
  }
  if (id == af::kPower && Physics().transient && Physics().heatTransfer)
    return ValueTable{&power_, "Transient Power", {"Time", u::kTime}, {"Power", u::kPower}, false, false, {}};
  return std::nullopt;
}

Check CFanHubShroudDlgForm::ValidateLayoutPage() {
  if (turbulence_) {
    const LimitField field = Limit(intensity_ ? -1 : afd::kKinematicViscosity, af::kTurbulence);
    if (Check r = ValidateNotBelow(turbulenceValue_, 0, field)) return r;
    if (intensity_)
      if (Check r = ValidateBelow(turbulenceValue_, 1, field)) return r;
  }
  power_.SetIndependentValue(powerValue_);
  const double smallest = Physics().transient && power_.IsDependent() ? GetDependentPropMin(power_, false) : powerValue_;
  if (Check r = ValidateNotBelow(smallest, 0, Limit(u::kPower, af::kPower))) return r;
  if (Check r = ValidateInRange(slip_, 0, 100, Limit(-1, af::kSlipFactor))) return r;
  if (Physics().solar) return ValidateInRange(solar_, 0, 1, Limit(-1, af::kSolar));
  return std::nullopt;
}

Check CFanHubShroudDlgForm::ValidateShroudPage() {
  if (Check r = ValidateNotBelow(hubConductivity_, 0, Limit(u::kThermalConductivity, af::kHubConductivity))) return r;
  if (Check r = ValidateNotBelow(shroudConductivity_, 0, Limit(u::kThermalConductivity, af::kShroudConductivity)))
    return r;
  if (Check r = ValidateNotBelow(hubDiameter_, 0, Limit(u::kLength, af::kHubDiameter))) return r;
  if (Check r = ValidateNotBelow(shroudDepth_, 0, Limit(u::kLength, af::kShroudDepth))) return r;
  const CFanHubShroudLayout& w = Working();
  if (Check r = ValidateNotAbove(hubDiameter_, std::min(w.fanSize[0], w.fanSize[1]), Limit(u::kLength, af::kHubDiameter)))
    return r;
  if (Check r = ValidateNotBelow(angle_, 0, Limit(u::kAngle, af::kAngle))) return r;
  return ValidateBelow(angle_, std::numbers::pi / 2, Limit(u::kAngle, af::kAngle));
}

Check CFanHubShroudDlgForm::Validate() {
  if (openingRefusal_) return openingRefusal_;
  pageConfirmed_ = page_;
  if (Check r = ValidateLayoutPage()) {
    SelectPage(af::kLayoutPage);
    return r;
  }
  if (Check r = ValidateShroudPage()) {
    SelectPage(af::kShroudPage);
    return r;
  }
  SelectPage(pageConfirmed_);
  return std::nullopt;
}

void CFanHubShroudDlgForm::StoreProperties() {
  SetLastPage(pageConfirmed_);
  if (CProps_FAN* fan = Fan()) {
    FlowOfKind(kind_).SetIndependentValue(flowValue_);
    fan->curveKind = kind_;
    fan->flowRate = flowRate_;
    fan->objectFlow = objectFlow_;
    fan->timeFlow = timeFlow_;
    // The constant kind drops the pressure curve it shares its value with.
    if (kind_ == 0) fan->flowRate.SetFunction(nullptr);
    fan->angularVelocity = angularVelocity_;
    fan->slipFactor = slip_;
    (intensity_ ? fan->turbulenceLevel : fan->turbulentViscosity) = turbulenceValue_;
    power_.SetIndependentValue(powerValue_);
    fan->power = power_;
    fan->failedFan = failed_;
    fan->flowSpec = spec_;
    fan->velocity = velocity_;
    fan->solarAbsorptivity = solar_;
    fan->densityCorrection = densityCorrection_;
    fan->flowDirection[0] = fan->flowDirection[1] = 0;
    fan->flowDirection[2] = direction_ == 1 ? -1.0 : 1.0;
  }
  CFanHubShroudLayout& w = Working();
  w.inclined = inclined_ != 0 ? 1 : 0;
  w.inclineAngle = angle_;
  w.shroudDepth = shroudDepth_;
  w.hubDiameter = hubDiameter_;
  afd::SetPlateConductivity(w.shroudProps.get(), shroudConductivity_);
  afd::SetPlateConductivity(w.hubProps.get(), hubConductivity_);
  working_.Store(name_, Host().doc);
  UpdateFlowArea();
}

}  // namespace modeller
