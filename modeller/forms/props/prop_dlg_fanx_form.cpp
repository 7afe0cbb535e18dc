#include "modeller/forms/props/prop_dlg_fanx_form.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

namespace fc = fan_controls;
namespace u = unit_categories;

namespace {
constexpr int kAngularVelocityCategory = u::kAngularVelocity;
constexpr const char* kKindTexts[4] = {"Constant", "dP Curve", "T Curve", "Transient"};
constexpr int kKindItems[4] = {fc::kConstantItem, fc::kPressureCurveItem, fc::kTemperatureCurveItem, fc::kTransientItem};
// What a failed fan leaves usable.
constexpr int kAlwaysUsable[] = {fc::kFailed, form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply,
                                 form_buttons::kUnits};
}  // namespace

CPropDlgFANxForm::CPropDlgFANxForm(FormHost host, CProps_FANx& set, CCompObj* comp)
    : CPropDlgBaseForm(std::move(host)),
      set_(set),
      interior_(dynamic_cast<CProps_FAN*>(&set)),  // the interior fan's pages
      enclosure_(dynamic_cast<CProps_EFN*>(&set)),  // the enclosure fan's pages
      comp_(comp) {
  settings_ = ReadSideSettings(Host().doc);
  flowRate_ = set.flowRate;
  objectFlow_ = set.objectFlow;
  timeFlow_ = set.timeFlow;
  kind_ = set.curveKind >= 0 && set.curveKind <= 3 ? set.curveKind : 0;
  flowValue_ = FlowOfKind(kind_).GetIndependentValue();
  spec_ = set.flowSpec >= 0 && set.flowSpec <= 2 ? set.flowSpec : 0;
  direction_ = set.flowDirection[2] > 0 ? 0 : 1;
  failed_ = set.failedFan != 0 ? 1 : 0;
  densityCorrection_ = set.densityCorrection != 0 ? 1 : 0;
  velocity_ = set.velocity;
  angularVelocity_ = set.angularVelocity;
  slip_ = set.slipFactor;
  turbulence_ = settings_.intensity ? set.turbulenceLevel : set.turbulentViscosity;
  solar_ = set.solarAbsorptivity;
  ReadGeometry();
  if (comp_ != nullptr) {
    double size[3] = {0, 0, 0};
    comp_->GetSize(size);
    angle_ = std::atan2(size[2], size[1]);
  }
  if (std::fabs(set.flowDirection[0]) > DBL_EPSILON || std::fabs(set.flowDirection[1]) > DBL_EPSILON)
    openingRefusal_ = Refusal{fc::kOldDirectionMessage,
                              "This Fan cannot be edited. It was created in an older version of Kelvia and contains the "
                              "Flow Direction property which is no longer available.",
                              0};

  AddCheck(fc::kFailed, &failed_).text = "Faile&d Fan";
  AddChoice(fc::kFlowSpec, &spec_, {"Flow Rate", "Velocity", " Get from Restart File"});
  AddField(fc::kFlow, FieldRow(set, kind_ == 2 ? "objectFlow" : kind_ == 3 ? "timeFlow" : "flowRate"), &flowValue_);
  AddCheck(fc::kFlowCurve, nullptr);
  AddButton(fc::kMenuButton);
  Controls().Add(fc::kDerivedVelocity, ControlKind::kEdit);
  AddField(fc::kVelocity, FieldRow(set, "velocity"), &velocity_);
  AddChoice(fc::kDirection, &direction_, {"Forward (+z)", "Backward (-z)"});
  AddButton(fc::kReverse);
  AddField(fc::kAngle, u::kAngle, &angle_);
  AddField(fc::kAngularVelocity, FieldRow(set, "angularVelocity"), &angularVelocity_);
  AddField(fc::kSlipFactor, FieldRow(set, "slipFactor"), &slip_);
  AddField(fc::kTurbulence, FieldRow(set, settings_.intensity ? "turbulenceLevel" : "turbulentViscosity"),
           &turbulence_);
  AddField(fc::kSolarAbsorptivity, FieldRow(set, "solarAbsorptivity"), &solar_, EnableRule::kSolar);
  if (interior_ != nullptr) {
    power_ = interior_->power;
    powerValue_ = power_.GetIndependentValue();
    AddField(fc::kPower, FieldRow(*interior_, "power"), &powerValue_, EnableRule::kHeatTransfer);
    AddCheck(fc::kPowerTable, nullptr, EnableRule::kHeatTransfer).text = "Transient";
  }
  if (enclosure_ != nullptr) {
    gauge_ = enclosure_->gaugePressure;
    temperature_ = enclosure_->ambientTemperature;
    gaugeValue_ = gauge_.GetIndependentValue();
    temperatureValue_ = temperature_.GetIndependentValue();
    useSolar_ = enclosure_->solarEnabled != 0 ? 1 : 0;
    AddCheck(fc::kUseSolar, &useSolar_, EnableRule::kSolar);
    AddField(fc::kGaugePressure, FieldRow(*enclosure_, "gaugePressure"), &gaugeValue_);
    AddCheck(fc::kGaugeTable, nullptr).text = "Transient";
    AddField(fc::kTemperature, FieldRow(*enclosure_, "ambientTemperature"), &temperatureValue_,
             EnableRule::kHeatTransfer);
    AddCheck(fc::kTemperatureTable, nullptr, EnableRule::kHeatTransfer).text = "Transient";
  }
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  AddButton(form_buttons::kApply);
  AddButton(form_buttons::kUnits);
  SetCaption(GetPropsKindName(set.GetKind()));
  if (Host().doc != nullptr && comp_ != nullptr) {
    Host().doc->DocListeners().Add(this);
    listening_ = true;
  }
}

CPropDlgFANxForm::~CPropDlgFANxForm() {
  if (listening_) Host().doc->DocListeners().Remove(this);
}

CDependentPropImpl& CPropDlgFANxForm::FlowOfKind(std::int32_t kind) {
  if (kind == 2) return objectFlow_;
  if (kind == 3) return timeFlow_;
  return flowRate_;
}

void CPropDlgFANxForm::ReadGeometry() {
  axisSign_ = 1;
  sideSign_ = 1;
  if (comp_ == nullptr) return;
  if (const CCompGeom* g = comp_->GetGeometry()) area_ = g->GetSurfaceArea() / 2;
  // Which way the fan's own z (its flow axis) runs in the model.
  CTransform placement;
  if (GetRelativeTransform(placement, comp_, comp_->GetRoot())) {
    const double local[3] = {0, 0, 1};
    double world[3];
    common::ApplyAxisRotation(local, placement.Rot, world);
    for (const double w : world)
      if (std::fabs(w) > 0.5) axisSign_ = w > 0 ? 1 : -1;
  }
  // Sides alternate minimum and maximum among the enclosure's children.
  if (const CGroupObj* side = comp_->FindAncestorOfClass(CESideObj::kClass); side != nullptr && side->GetParent())
    sideSign_ = side->GetParent()->IndexOfChild(side) % 2 != 0 ? -1 : 1;
}

void CPropDlgFANxForm::OnUpdate(const void* /*sender*/, std::uint64_t hint, CNodeObj* /*object*/) {
  if ((hint & doc_hints::kGeometry) == 0 || comp_ == nullptr || Closed()) return;
  ReadGeometry();
  FollowVelocity();
  AfterLoad();
}

void CPropDlgFANxForm::KeepTypedFlow() {
  if (!Save()) FlowOfKind(kind_).SetIndependentValue(flowValue_);
}

void CPropDlgFANxForm::SwitchKind(std::int32_t kind) {
  KeepTypedFlow();
  // Kinds 0 and 1 share one value: its constant is what the constant kind shows.
  kind_ = kind;
  // The constant shares its value with the pressure curve, which the copy keeps for a way back.
  if (kind_ == 0) flowRate_.SetDependent(false);
  flowValue_ = FlowOfKind(kind_).GetIndependentValue();
  Load();
}

bool CPropDlgFANxForm::GaugeApplies() {
  if (FlowOfKind(kind_).IsDependent()) return true;
  int sign = 0;
  if (spec_ == 1) {
    double typed = 0;
    const FormControl* v = Controls().FindIn(fc::kVelocity, kDialogItself);
    if (common::ParseDouble(v->text.substr(0, 63).c_str(), typed)) sign = typed > 0 ? 1 : typed < 0 ? -1 : 0;
  } else {
    double typed = 0;
    const FormControl* q = Controls().FindIn(fc::kFlow, kDialogItself);
    sign = common::ParseDouble(q->text.substr(0, 63).c_str(), typed) ? (typed > 0 ? 1 : typed < 0 ? -1 : 0)
                                                                     : FlowOfKind(kind_).GetSign();
  }
  if (direction_ == 1) sign = -sign;
  // Only a fan drawing air in through its wall is given the pressure outside it.
  return sign * axisSign_ * sideSign_ > 0;
}

void CPropDlgFANxForm::ShowDerivedVelocity() {
  FormControl& derived = *Controls().FindIn(fc::kDerivedVelocity, kDialogItself);
  double typed = 0;
  const FormControl& q = *Controls().FindIn(fc::kFlow, kDialogItself);
  if (area_ <= 0 || !common::ParseDouble(q.text.substr(0, 63).c_str(), typed)) return;
  const common::CUnitsTable& units = *Host().units;
  const double v = units.ToSICurrent(u::kVolumetricFlowRate, typed, false) / area_;
  derived.text = common::FormatDouble(units.FromSICurrent(u::kVelocity, v, false));
}

void CPropDlgFANxForm::FollowVelocity() {
  // In velocity mode the flow is the velocity over the face.
  if (spec_ != 1) return;
  double typed = 0;
  const FormControl& v = *Controls().FindIn(fc::kVelocity, kDialogItself);
  if (!common::ParseDouble(v.text.substr(0, 63).c_str(), typed)) return;
  const common::CUnitsTable& units = *Host().units;
  const double flow = units.ToSICurrent(u::kVelocity, typed, false) * area_;
  Controls().FindIn(fc::kFlow, kDialogItself)->text =
      common::FormatDouble(units.FromSICurrent(u::kVolumetricFlowRate, flow, false));
}

void CPropDlgFANxForm::AfterLoad() {
  const PhysicsSwitches& p = Physics();
  const bool flow_mode = spec_ == 0;
  const bool table = FlowOfKind(kind_).IsDependent();
  Enable(fc::kFlow, flow_mode && !table);
  FormControl& curve = *Controls().FindIn(fc::kFlowCurve, kDialogItself);
  curve.text = kKindTexts[kind_];
  curve.value = kind_ == 0 || table ? 1 : 0;
  curve.enabled = flow_mode && kind_ != 0;
  Enable(fc::kMenuButton, flow_mode);
  FormControl& derived = *Controls().FindIn(fc::kDerivedVelocity, kDialogItself);
  derived.enabled = false;
  derived.shown = flow_mode && comp_ != nullptr;
  ShowDerivedVelocity();
  FormControl& velocity = *Controls().FindIn(fc::kVelocity, kDialogItself);
  velocity.shown = !flow_mode;
  velocity.enabled = spec_ == 1;
  Enable(fc::kTurbulence, settings_.turbulence);
  if (interior_ != nullptr) ShowTimeTable(Controls(), fc::kPower, fc::kPowerTable, power_, p.heatTransfer, p.transient);
  if (enclosure_ != nullptr) {
    Enable(fc::kAngle, false);  // a wall fan is not inclined
    Enable(fc::kSolarAbsorptivity, p.solar && useSolar_ != 0);
    ShowTimeTable(Controls(), fc::kTemperature, fc::kTemperatureTable, temperature_, p.heatTransfer, p.transient);
    ShowTimeTable(Controls(), fc::kGaugePressure, fc::kGaugeTable, gauge_, GaugeApplies(), p.transient);
  }
  if (failed_ != 0)
    for (FormControl& c : Controls().All())
      if (std::find(std::begin(kAlwaysUsable), std::end(kAlwaysUsable), c.id) == std::end(kAlwaysUsable)) c.enabled = false;
}

PressOutcome CPropDlgFANxForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.TableChanged()) {
    if (id == fc::kFlow) {
      const std::int32_t kind = pending_ >= 0 ? pending_ : kind_;
      pending_ = -1;
      // A curve emptied leaves the flow constant.
      SwitchKind(FlowOfKind(kind).IsDependent() ? kind : 0);
      return std::nullopt;
    }
    AfterLoad();
    return std::nullopt;
  }
  if (event.Typed()) {
    if (id == fc::kVelocity) {
      FollowVelocity();
      AfterLoad();
    } else if (id == fc::kFlow) {
      ShowDerivedVelocity();
      if (enclosure_ != nullptr) AfterLoad();
    }
    return std::nullopt;
  }
  if (id == fc::kFailed) {
    // The typed values kept, every control's state made again from the settings.
    (void)Save();
    Load();
  } else if (id == fc::kUseSolar) {
    (void)Switched(useSolar_, id);
  } else if (id == fc::kFlowCurve) {
    // Cleared, the flow is constant; a curve is made in the table dialog, not by the box.
    if (Control(id)->value == 0) SwitchKind(0);
    else AfterLoad();
  } else if (id == fc::kPowerTable || id == fc::kGaugeTable || id == fc::kTemperatureTable) {
    FollowTableBox(id, id == fc::kPowerTable ? power_ : id == fc::kGaugeTable ? gauge_ : temperature_);
  } else if (id == fc::kFlowSpec) {
    const std::int32_t chosen = Control(id)->value;
    if (chosen == spec_) return std::nullopt;
    const std::int32_t before = spec_;
    KeepTypedFlow();
    // Velocity mode starts from the velocity the flow gives.
    if (chosen == 1 && before == 0 && area_ > 0) velocity_ = flowValue_ / area_;
    spec_ = chosen;
    Load();
    FollowVelocity();
    AfterLoad();
  } else if (id == fc::kDirection) {
    (void)Switched(direction_, id);
  } else if (id == fc::kReverse) {
    direction_ = 1 - direction_;
    Controls().FindIn(fc::kDirection, kDialogItself)->value = direction_;
    AfterLoad();
    return PressOutcome::Done(false);
  } else {
    if (id != fc::kMenuButton) return PressOutcome::Unknown();
    const bool transient = Physics().transient;
    const int chosen = Host().selectPowerType ? Host().selectPowerType(kind_, transient) : 0;
    pending_ = -1;  // a kind chosen before and given no table is forgotten
    for (std::int32_t kind = 0; kind < 4; ++kind) {
      if (kKindItems[kind] != chosen) continue;
      // A pressure curve has no place in a transient run, a table of time only there.
      if ((kind == 1 && transient) || (kind == 3 && !transient)) break;
      CDependentPropImpl& flow = FlowOfKind(kind);
      if (kind != 0 && !flow.IsDependent()) flow.SetDependent(true);  // a curve the copy still has
      pending_ = kind != 0 && !flow.IsDependent() ? kind : -1;
      if (pending_ < 0) SwitchKind(kind);
      break;
    }
    return PressOutcome::Done(false);
  }
  return std::nullopt;
}

std::optional<ValueTable> CPropDlgFANxForm::TableOf(int id) {
  if (id == fc::kFlow) {
    const std::int32_t kind = pending_ >= 0 ? pending_ : kind_;
    if (kind == 0 || spec_ != 0) return std::nullopt;
    const TableColumn arguments[4] = {{}, {"dP", u::kPressure}, {"T1 - T2", u::kTemperature}, {"Time", u::kTime}};
    // The pressure curve is kept by its flows (the solver finds its operating point on it); a
    // table of a temperature difference or of time by its argument, which the solver looks up.
    // The table shows its arguments as the solver takes them when corrected for the density.
    return ValueTable{&FlowOfKind(kind), "Fan Curve", arguments[kind], {"Q", u::kVolumetricFlowRate}, kind == 1,
                      kind == 2, {}, set_.GetDensityFactor(), &densityCorrection_};
  }
  if (id == fc::kPower && interior_ != nullptr && Physics().transient && Physics().heatTransfer)
    return ValueTable{&power_, "Transient Power", {"Time", u::kTime}, {"Power", u::kPower}, false, false, {}};
  if (enclosure_ != nullptr) return SideTimeTable(id, gauge_, temperature_, Physics());
  return std::nullopt;
}

Check CPropDlgFANxForm::Validate() {
  if (openingRefusal_) return openingRefusal_;
  const PhysicsSwitches& p = Physics();
  if (enclosure_ != nullptr) {
    gauge_.SetIndependentValue(gaugeValue_);
    temperature_.SetIndependentValue(temperatureValue_);
    if (Check r = ValidateSideGauge(gauge_, gaugeValue_, settings_, p, Limit(u::kPressure, fc::kGaugePressure))) return r;
    if (Check r = ValidateSideTemperature(temperature_, temperatureValue_, p, Limit(u::kTemperature, fc::kTemperature)))
      return r;
  }
  if (Check r = ValidateSideTurbulence(turbulence_, settings_, Host().units)) return r;
  if (interior_ != nullptr) {
    power_.SetIndependentValue(powerValue_);
    const double smallest = p.transient && power_.IsDependent() ? GetDependentPropMin(power_, false) : powerValue_;
    if (Check r = ValidateNotBelow(smallest, 0, Limit(u::kPower, fc::kPower))) return r;
  }
  // An inclined fan may turn its flow further than an axial one.
  if (std::fabs(angle_) <= DBL_EPSILON)
    if (Check r = ValidateInRange(slip_, 0, 100, Limit(-1, fc::kSlipFactor))) return r;
  if (p.solar)
    if (Check r = ValidateInRange(solar_, 0, 1, Limit(-1, fc::kSolarAbsorptivity))) return r;
  if (enclosure_ == nullptr) {
    if (Check r = ValidateNotBelow(angle_, 0, Limit(u::kAngle, fc::kAngle))) return r;
    if (Check r = ValidateBelow(angle_, std::numbers::pi / 2, Limit(u::kAngle, fc::kAngle))) return r;
  }
  return std::nullopt;
}

void CPropDlgFANxForm::StoreProperties() {
  FlowOfKind(kind_).SetIndependentValue(flowValue_);
  set_.curveKind = kind_;
  set_.flowRate = flowRate_;
  set_.objectFlow = objectFlow_;
  set_.timeFlow = timeFlow_;
  // The constant kind drops the pressure curve it shares its value with.
  if (kind_ == 0) set_.flowRate.SetFunction(nullptr);
  set_.angularVelocity = angularVelocity_;
  set_.slipFactor = slip_;
  (settings_.intensity ? set_.turbulenceLevel : set_.turbulentViscosity) = turbulence_;
  if (enclosure_ != nullptr) {
    gauge_.SetIndependentValue(gaugeValue_);
    temperature_.SetIndependentValue(temperatureValue_);
    enclosure_->ambientTemperature = temperature_;
    enclosure_->gaugePressure = gauge_;
    enclosure_->solarEnabled = useSolar_;
  }
  if (interior_ != nullptr) {
    power_.SetIndependentValue(powerValue_);
    interior_->power = power_;
  }
  set_.failedFan = failed_;
  set_.densityCorrection = densityCorrection_;
  set_.flowSpec = spec_;
  set_.velocity = velocity_;
  set_.solarAbsorptivity = solar_;
  set_.flowDirection[0] = set_.flowDirection[1] = 0;
  set_.flowDirection[2] = direction_ == 1 ? -1.0 : 1.0;
  // The inclination lives in the geometry: a flat fan becomes a baffle turned about x.
  if (comp_ != nullptr && enclosure_ == nullptr && angle_ > 0) {
    if (comp_->GetGeometry() != nullptr && comp_->GetGeometry()->GetGeomKind() == kGeomRect) {
      double before[3] = {0, 0, 0};
      comp_->GetSize(before);
      comp_->SetGeometry(CreateCompGeom(kGeomBaffle));
      comp_->SetSize(before);
    }
    double size[3] = {0, 0, 0};
    comp_->GetSize(size);
    const double e = std::hypot(size[1], size[2]);
    const double inclined[3] = {size[0], e * std::cos(angle_), e * std::sin(angle_)};
    comp_->SetSize(inclined);
  }
}

}  // namespace modeller
