#include "modeller/forms/props/prop_dlg_pvr2_form.hpp"

#include <algorithm>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/forms/props/resistance_pages.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/materials/material_obj.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/forms/props/temperature_curves.hpp"

namespace modeller {

namespace pvr = pvr_controls;
namespace u = unit_categories;

namespace prop_dlg_pvr2_form {
constexpr int kInertialResistanceFactor = 8, kPermeabilityCoefficient = 13;  // the units table's categories
// What a built-in filter pad is made of.
constexpr double kFilterDensity = 70.0, kFilterHeatCapacity = 1045.0;

std::int32_t Direction(std::int32_t stored) { return stored >= 0 && stored <= 2 ? stored : 0; }
}  // namespace prop_dlg_pvr2_form
namespace local = prop_dlg_pvr2_form;

int CPropDlgPVR2Form::LastPage() const { return RememberedPage(kMemoryName, pvr::kPageCount); }
void CPropDlgPVR2Form::SetLastPage(int page) const { RememberPage(kMemoryName, std::clamp(page, 0, pvr::kPageCount - 1)); }

const char* CPropDlgPVR2Form::PageTitle(int page) {
  static const char* const kTitles[pvr::kPageCount] = {"Modeled Object", "Flow Properties", "Heat Properties"};
  return page >= 0 && page < pvr::kPageCount ? kTitles[page] : "";
}

int CPropDlgPVR2Form::PageOf(int id) {
  switch (id) {
    case pvr::kKind: return pvr::kModelPage;
    case pvr::kThermalModel:
    case pvr::kPercentOpen:
    case pvr::kEnableEmissivity:
    case pvr::kEmissivity:
    case pvr::kSolar: return pvr::kHeatPage;
    default: return -1;
  }
}

CPropDlgPVR2Form::CPropDlgPVR2Form(FormHost host, CProps_PVR& set, CCompObj* comp)
    : CPowerKindsForm(std::move(host), *set.heatSource, kDialogItself, EnableRule::kHeatTransfer), set_(set), comp_(comp) {
  if (comp != nullptr) comp->GetSize(size_.data());
  kind_ = set.objectType >= CProps_PVR::kLibraryFilter && set.objectType <= CProps_PVR::kCustom ? set.objectType
                                                                                                : CProps_PVR::kCustom;
  model_ = set.thermalModel == 0 ? 0 : 1;
  // A row outside the table opens on the first one, which is then what is stored.
  filterRow_ = set.libraryFilter >= 0 && set.libraryFilter < kFilterMediaCount ? set.libraryFilter : 0;
  filterDirection_ = local::Direction(set.libraryFlowDirection);
  mode_ = set.flowSpec == 1 ? 1 : 0;
  direction_ = local::Direction(set.flowDirection);
  flowCurve_ = set.pressureDropTable;
  flow_ = flowCurve_.GetIndependentValue();
  velocity_ = set.customFilterVelocity;
  pressureDrop_ = set.customFilterPressureDrop;
  // The velocity row shows the flow over the cross-section while the flow is what is given.
  if (mode_ == 0 && !flowCurve_.IsDependent()) velocity_ = flow_ / Area(direction_);
  inertial_ = set.inertialResistance;
  permeability_ = set.permeability;
  temperature_ = set.specifiedTemperature.GetIndependentValue();
  temperatureTable_ = set.specifiedTemperature.IsDependent();
  std::copy(std::begin(set.conductivity), std::end(set.conductivity), lam_);
  isotropic_ = lam_[0] == lam_[1] && lam_[1] == lam_[2] ? 1 : 0;
  lamCurve_ = set.conductivityTable;
  densityCurve_ = set.density;
  heatCapacityCurve_ = set.heatCapacity;
  density_ = densityCurve_.GetIndependentValue();
  heatCapacity_ = heatCapacityCurve_.GetIndependentValue();
  initialTemperature_ = filterInitialTemperature_ = set.initialTemperature;
  percentOpen_ = StoredRatio(kind_) * 100.0;
  enableEmissivity_ = !Physics().emissivitySwitch || set.radiationEnabled != 0 ? 1 : 0;
  enableEmissivityAtOpen_ = set.radiationEnabled;
  emissivity_ = emissivityAtOpen_ = set.emissivity;
  solar_ = set.solarAbsorptivity;
  page_ = LastPage();

  const EnableRule all = EnableRule::kAlways, heat = EnableRule::kHeatTransfer;
  AddChoice(pvr::kPages, &page_, {PageTitle(0), PageTitle(1), PageTitle(2)});
  AddChoice(pvr::kKind, &kind_, {"&UAF Filter", "Custom Filter/&Flow Resistance", "&Custom"});
  AddChoice(pvr::kThermalModel, &model_, {"Specified Temperature", "Conjugate Heat Transfer"}, heat);
  AddField(pvr::kPercentOpen, -1, &percentOpen_);
  AddCheck(pvr::kEnableEmissivity, &enableEmissivity_).text = "Enable Emissivity";
  AddField(pvr::kEmissivity, FieldRow(set, "emissivity"), &emissivity_);
  AddField(pvr::kSolar, FieldRow(set, "solarAbsorptivity"), &solar_, EnableRule::kSolar);
  AddChoice(pvr::kFilter, &filterRow_, FilterMediumNames(), all, pvr::kFilterPanel);
  AddChoice(pvr::kDirection, &filterDirection_, {"x", "y", "z"}, all, pvr::kFilterPanel);
  const int cf = pvr::kCustomFilterPanel;
  AddChoice(pvr::kMode, &mode_, {"Flow Rate", "Approach Velocity"}, all, cf);
  AddField(pvr::kFlow, u::kVolumetricFlowRate, &flow_, all, cf);
  AddCheck(pvr::kCurve, nullptr, all, cf).text = "Curve";
  AddField(pvr::kVelocity, FieldRow(set, "customFilterVelocity"), &velocity_, all, cf);
  AddField(pvr::kPressureDrop, FieldRow(set, "customFilterPressureDrop"), &pressureDrop_, all, cf);
  AddChoice(pvr::kDirection, &direction_, {"x", "y", "z"}, all, cf);
  AddField(pvr::kInertial, FieldRow(set, "inertialResistance"), &inertial_, all, pvr::kExpertPanel);
  AddField(pvr::kPermeability, FieldRow(set, "permeability"), &permeability_, all, pvr::kExpertPanel);
  AddField(pvr::kTemperature, FieldRow(set, "specifiedTemperature"), &temperature_, heat, pvr::kTemperaturePanel);
  const int ch = pvr::kConjugatePanel;
  AddCheck(pvr::kIsotropic, &isotropic_, heat, ch);
  AddField(pvr::kLamX, FieldRow(set, "conductivity[0]"), &lam_[0], heat, ch);
  AddField(pvr::kLamY, FieldRow(set, "conductivity[1]"), &lam_[1], heat, ch);
  AddField(pvr::kLamZ, FieldRow(set, "conductivity[2]"), &lam_[2], heat, ch);
  AddField(pvr::kDensity, FieldRow(set, "density"), &density_, heat, ch);
  AddField(pvr::kHeatCapacity, FieldRow(set, "heatCapacity"), &heatCapacity_, heat, ch);
  AddField(pvr::kInitialTemperature, FieldRow(set, "initialTemperature"), &initialTemperature_, heat, ch);
  AddField(pvr::kMaxTemperature, u::kTemperature, &maxTemperature_, heat, ch);
  for (const CurveRow& row : CurveRows()) {
    AddButton(row.box, row.kind->rule, ch);
    AddButton(row.editor + kTableButtonOffset, row.kind->rule, ch);
  }
  AddField(pvr::kInitialTemperature, FieldRow(set, "initialTemperature"), &filterInitialTemperature_, heat,
           pvr::kFilterHeatPanel);
  AddButton(pvr::kMaterial);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  AddButton(form_buttons::kApply);
  AddButton(form_buttons::kUnits);
  SetCaption(GetPropsKindName(set.GetKind()));
}

CPropDlgPVR2Form::~CPropDlgPVR2Form() {
  // The views and the grid follow a pad made as thick as its medium, once the dialog is gone.
  if (Host().doc != nullptr && Closed() && Accepted() && resized_)
    Host().doc->Tell(Change::kResized);
}

double CPropDlgPVR2Form::StoredRatio(std::int32_t kind) const {
  if (kind == CProps_PVR::kLibraryFilter) return set_.filterOpenRatio;
  return kind == CProps_PVR::kCustomFilter ? set_.customFilterOpenRatio : set_.customOpenRatio;
}

double CPropDlgPVR2Form::Area(std::int32_t direction) const {
  const double area = direction == 0 ? size_[1] * size_[2] : direction == 1 ? size_[0] * size_[2] : size_[0] * size_[1];
  return area > 0 ? area : 1.0;
}

int CPropDlgPVR2Form::HeatPanel() const {
  if (model_ == 0) return pvr::kTemperaturePanel;
  return kind_ == CProps_PVR::kLibraryFilter ? pvr::kFilterHeatPanel : pvr::kConjugatePanel;
}

bool CPropDlgPVR2Form::EmissivityApplies() const {
  return Physics().radiation && (enableEmissivity_ != 0 || !Physics().emissivitySwitch);
}

void CPropDlgPVR2Form::SelectPage(int page) {
  if (page < 0 || page >= pvr::kPageCount) return;
  page_ = page;
  Controls().FindIn(pvr::kPages, kDialogItself)->value = page;
  AfterLoad();
}

std::vector<CPropDlgPVR2Form::CurveRow> CPropDlgPVR2Form::CurveRows() {
  namespace tc = temperature_curves;
  return {{pvr::kLamTCurve, pvr::kLamCurve, &lamCurve_, &tc::kConductivity},
          {pvr::kDensityTCurve, pvr::kDensity, &densityCurve_, &tc::kDensity},
          {pvr::kHeatCapacityTCurve, pvr::kHeatCapacity, &heatCapacityCurve_, &tc::kHeatCapacity}};
}

bool CPropDlgPVR2Form::PowerShown() const { return page_ == pvr::kHeatPage && HeatPanel() != pvr::kTemperaturePanel; }

void CPropDlgPVR2Form::ShowPowerControls() {
  // The kinds chose what of the power is shown; only the two heat panels with a power show it.
  const bool shown = PowerShown();
  namespace hsx = hsx_controls;
  // The edit and "Joule" have their state from the kinds; the buttons only from the heat switch.
  for (int id : {hsx::kPower, hsx::kJoule}) {
    FormControl* c = Controls().FindIn(id, kDialogItself);
    c->shown = c->shown && shown;
    c->enabled = c->enabled && shown;
  }
  for (int id : {hsx::kDependence, hsx::kEditJoule, hsx::kPower + kTableButtonOffset, hsx::kMenuButton}) {
    FormControl* c = Controls().FindIn(id, kDialogItself);
    c->shown = (id == hsx::kMenuButton || c->shown) && shown;
    c->enabled = shown && PowerEnabled();
  }
}

void CPropDlgPVR2Form::CopyXToOtherAxes() {
  const FormControl* x = Controls().FindIn(pvr::kLamX, pvr::kConjugatePanel);
  for (int id : {pvr::kLamY, pvr::kLamZ}) Controls().FindIn(id, pvr::kConjugatePanel)->text = x->text;
}

void CPropDlgPVR2Form::AfterLoad() {
  CPowerKindsForm::AfterLoad();
  ShowPowerControls();
  const PhysicsSwitches& p = Physics();
  for (FormControl& c : Controls().All())
    if (c.panel == kDialogItself && PageOf(c.id) >= 0) c.shown = PageOf(c.id) == page_;
  // A filter pad's open area comes with its row.
  if (FormControl* percent = Controls().FindIn(pvr::kPercentOpen, kDialogItself))
    percent->shown = page_ == pvr::kHeatPage && kind_ != CProps_PVR::kLibraryFilter;
  ShowPanel(page_ == pvr::kFlowPage ? FlowPanel() : page_ == pvr::kHeatPage ? HeatPanel() : kDialogItself);
  Enable(pvr::kEnableEmissivity, p.radiation && p.emissivitySwitch);
  Enable(pvr::kEmissivity, EmissivityApplies());
  Enable(pvr::kMaterial, page_ == pvr::kHeatPage && HeatPanel() == pvr::kConjugatePanel);
  const int cf = pvr::kCustomFilterPanel;
  const bool curve = flowCurve_.IsDependent(), flow_row = mode_ == 0;
  Controls().FindIn(pvr::kCurve, cf)->value = curve ? 1 : 0;
  // A curve's constant is not what the solver uses: its edit stays shown, not editable.
  Enable(pvr::kFlow, flow_row && !curve, cf);
  Enable(pvr::kCurve, flow_row, cf);
  Enable(pvr::kVelocity, !flow_row, cf);
  Enable(pvr::kPressureDrop, !flow_row || !curve, cf);
  const int ch = pvr::kConjugatePanel;
  Enable(pvr::kTemperature, p.heatTransfer && !temperatureTable_, pvr::kTemperaturePanel);
  Enable(pvr::kDensity, p.heatTransfer && !densityCurve_.IsDependent(), ch);
  Enable(pvr::kHeatCapacity, p.heatTransfer && !heatCapacityCurve_.IsDependent(), ch);
  // A table of temperature is one for all three directions: only an isotropic medium has one.
  Enable(pvr::kLamX, p.heatTransfer && !lamCurve_.IsDependent(), ch);
  Enable(pvr::kLamY, p.heatTransfer && isotropic_ == 0, ch);
  Enable(pvr::kLamZ, p.heatTransfer && isotropic_ == 0, ch);
  Enable(pvr::kLamTCurve, p.heatTransfer && isotropic_ != 0, ch);
  Enable(pvr::kMaxTemperature, false, ch);  // shown, not kept by a porous volume
  for (const CurveRow& row : CurveRows()) {
    Controls().FindIn(row.box, ch)->value = row.value->IsDependent() ? 1 : 0;
    Controls().FindIn(row.editor + kTableButtonOffset, ch)->shown = row.value->IsDependent();
  }
}

void CPropDlgPVR2Form::ShowVelocityOfFlow() {
  const FormControl* flow = Controls().FindIn(pvr::kFlow, pvr::kCustomFilterPanel);
  FormControl* velocity = Controls().FindIn(pvr::kVelocity, pvr::kCustomFilterPanel);
  double typed = 0;
  if (!common::ParseDouble(flow->text.substr(0, 63).c_str(), typed)) return;
  const common::CUnitsTable& units = *Host().units;
  const double q = units.ToSICurrent(u::kVolumetricFlowRate, typed, false);
  velocity->text = common::FormatDouble(units.FromSICurrent(u::kVelocity, q / Area(direction_), false));
}

void CPropDlgPVR2Form::FollowTyped(int id) {
  // An isotropic medium: y and z follow x as it is typed.
  if (id == pvr::kLamX && ShownPanel() == pvr::kConjugatePanel && isotropic_ != 0) CopyXToOtherAxes();
  const int cf = pvr::kCustomFilterPanel;
  if (id == pvr::kFlow && ShownPanel() == cf) {
    ShowVelocityOfFlow();
  } else if (id == pvr::kVelocity && ShownPanel() == cf) {
    // The velocity row given: the flow follows over the cross-section.
    double typed = 0;
    if (!common::ParseDouble(Control(id)->text.substr(0, 63).c_str(), typed)) return;
    const common::CUnitsTable& units = *Host().units;
    const double q = units.ToSICurrent(u::kVelocity, typed, false) * Area(direction_);
    Controls().FindIn(pvr::kFlow, cf)->text = common::FormatDouble(units.FromSICurrent(u::kVolumetricFlowRate, q, false));
  }
}

PressOutcome CPropDlgPVR2Form::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.TableChanged()) {
    if (id == hsx_controls::kPower) (void)CPowerKindsForm::OnControl(event);
    // Only the enabling follows: every text stays as typed, a bad one to be refused at OK.
    AfterLoad();
    return std::nullopt;
  }
  if (event.Typed()) {
    FollowTyped(id);
    return std::nullopt;
  }
  if (id == hsx_controls::kJoule || id == hsx_controls::kDependence) return CPowerKindsForm::OnControl(event);
  if (event.Checked()) {
    if (id == pvr::kIsotropic && ShownPanel() == pvr::kConjugatePanel) {
      isotropic_ = Controls().FindIn(id, pvr::kConjugatePanel)->value;
      if (isotropic_ != 0) CopyXToOtherAxes();
      // An anisotropic medium leaves the conductivity's table (it keeps it for later).
      if (isotropic_ == 0) lamCurve_.SetDependent(false);
      AfterLoad();
    } else if (id == pvr::kCurve && ShownPanel() == pvr::kCustomFilterPanel) {
      // A curve is made in the table dialog; clearing the box makes the flow constant again.
      const bool on = Controls().FindIn(pvr::kCurve, pvr::kCustomFilterPanel)->value != 0;
      (void)Save();
      flowCurve_.SetDependent(on);
      Load();
    } else if (id == pvr::kEnableEmissivity) {
      enableEmissivity_ = Control(id)->value;
      AfterLoad();
    }
    return std::nullopt;
  }
  if (event.Chosen()) {
    // Neither a kind nor a model switch is checked or stores anything: they choose the panels.
    if (id == pvr::kPages) {
      SelectPage(Controls().FindIn(pvr::kPages, kDialogItself)->value);
    } else if (id == pvr::kKind) {
      kind_ = Controls().FindIn(pvr::kKind, kDialogItself)->value;
      // The percent open shown is the one stored for the new kind, not one typed before.
      percentOpen_ = StoredRatio(kind_) * 100.0;
      Controls().FindIn(pvr::kPercentOpen, kDialogItself)->text = common::FormatDouble(percentOpen_);
      AfterLoad();
    } else if (id == pvr::kThermalModel) {
      model_ = Controls().FindIn(pvr::kThermalModel, kDialogItself)->value;
      AfterLoad();
    } else if (id == pvr::kMode) {
      mode_ = Controls().FindIn(pvr::kMode, pvr::kCustomFilterPanel)->value;
      AfterLoad();
    } else if (id == pvr::kDirection && ShownPanel() == pvr::kCustomFilterPanel) {
      // The cross-section changed: the row given stays, the other follows.
      direction_ = Controls().FindIn(pvr::kDirection, pvr::kCustomFilterPanel)->value;
      FollowTyped(mode_ == 0 ? pvr::kFlow : pvr::kVelocity);
    }
    return std::nullopt;
  }
  if (PowerShown())
    if (PressOutcome power = CPowerKindsForm::OnControl(event); power.known) return power;
  if (ShownPanel() == pvr::kConjugatePanel)
    for (const CurveRow& row : CurveRows()) {
      if (row.box != id) continue;
      if (!row.value->IsDependent()) return OpenTable(row.editor);
      // Back to the constant; the table stays with the value, so the box opens it again.
      row.value->SetDependent(false);
      AfterLoad();
      return PressOutcome::Done(false);
    }
  // "Material...": only beside the conductivities of a custom medium. A chosen solid gives the
  // conductivities; in a transient run also its density and heat capacity, replacing any table.
  if (id != pvr::kMaterial || page_ != pvr::kHeatPage || HeatPanel() != pvr::kConjugatePanel)
    return PressOutcome::Unknown();
  if (Check refused = Save()) return PressOutcome::Refused(*refused);
  if (Check refused = ValidateHeat()) return PressOutcome::Refused(*refused);
  if (Host().materials == nullptr) return PressOutcome::Done(false);
  CMaterialSolid solid;
  solid.Init({}, lam_[0], lam_[1], lam_[2], density_, heatCapacity_, kSolidOthers);
  CMaterialSurface surface;
  surface.Init({}, emissivity_, solar_);
  constexpr std::uint32_t kCompared = 1 | 2 | 4 | 32 | 64;
  const std::optional<MaterialChoice> choice =
      Host().materials->SelectMaterial({&solid, &surface, kCompared, true, {&CMaterialSolid::kClass}});
  if (!choice) return PressOutcome::Done(false);
  double v = 0;
  if (const CMaterialObj* m = choice->material) {
    for (int axis = 0; axis < 3; ++axis)
      if (m->GetParamDouble(kMatConductivityX + axis, v, nullptr)) lam_[axis] = v;
    if (Physics().transient) {
      if (m->GetParamDouble(kMatDensity, v, nullptr)) densityCurve_.SetValue(density_ = v);
      if (m->GetParamDouble(kMatHeatCapacity, v, nullptr)) heatCapacityCurve_.SetValue(heatCapacity_ = v);
    }
  }
  choice->TakeFinish(emissivity_, solar_);
  Load();
  return PressOutcome::Done(false);
}

std::optional<ValueTable> CPropDlgPVR2Form::TableOf(int id) {
  if (PowerShown())
    if (std::optional<ValueTable> power = CPowerKindsForm::TableOf(id)) return power;
  if (ShownPanel() == pvr::kConjugatePanel)
    for (const CurveRow& row : CurveRows())
      if (row.editor == id && RuleHolds(row.kind->rule, Physics())) return TemperatureTable(row.value, *row.kind);
  if (id != pvr::kFlow || ShownPanel() != pvr::kCustomFilterPanel || mode_ != 0) return std::nullopt;
  return ValueTable{&flowCurve_, "Porous Volume Resistance Curve", {"dP", u::kPressure},
                    {"Q", u::kVolumetricFlowRate}, true, false, {}};
}

Check CPropDlgPVR2Form::ValidateFlow() const {
  if (kind_ == CProps_PVR::kCustomFilter) {
    if (mode_ == 0 && flowCurve_.IsDependent()) {
      if (Check r = ValidateAbove(GetDependentPropMin(flowCurve_, false), 0, Limit(u::kVolumetricFlowRate, pvr::kFlow)))
        return r;
      // The solver refuses a curve point without a pressure drop.
      return ValidateAbove(GetDependentPropMinArgument(flowCurve_), 0, Limit(u::kPressure, pvr::kFlow));
    }
    if (mode_ == 0) {
      if (Check r = ValidateAbove(flow_, 0, Limit(u::kVolumetricFlowRate, pvr::kFlow))) return r;
    } else if (Check r = ValidateAbove(velocity_, 0, Limit(u::kVelocity, pvr::kVelocity))) {
      return r;
    }
    return ValidateAbove(pressureDrop_, 0, Limit(u::kPressure, pvr::kPressureDrop));
  }
  if (kind_ == CProps_PVR::kCustom) {
    if (Check r = ValidateNotBelow(inertial_, 0, Limit(local::kInertialResistanceFactor, pvr::kInertial))) return r;
    return ValidateAbove(permeability_, 0, Limit(local::kPermeabilityCoefficient, pvr::kPermeability));
  }
  return std::nullopt;
}

Check CPropDlgPVR2Form::ValidateHeat() const {
  // The emissivity and the solar absorptivity are held to their rows' ranges by the frame.
  if (kind_ != CProps_PVR::kLibraryFilter)
    if (Check r = ValidateInOpenRange(percentOpen_, 0, 100, Limit(-1, pvr::kPercentOpen))) return r;
  switch (HeatPanel()) {
    case pvr::kTemperaturePanel:
      return temperatureTable_ ? std::nullopt : ValidateAbove(temperature_, 0, Limit(u::kTemperature, pvr::kTemperature));
    case pvr::kConjugatePanel: {
      const int ids[3] = {pvr::kLamX, pvr::kLamY, pvr::kLamZ};
      for (int axis = 0; axis < 3; ++axis)
        if (Check r = ValidateNotBelow(lam_[axis], 0, Limit(u::kThermalConductivity, ids[axis]))) return r;
      if (!densityCurve_.IsDependent())
        if (Check r = ValidateAbove(density_, 0, Limit(u::kDensity, pvr::kDensity))) return r;
      if (!heatCapacityCurve_.IsDependent())
        if (Check r = ValidateAbove(heatCapacity_, 0, Limit(u::kHeatCapacity, pvr::kHeatCapacity))) return r;
      return ValidateNotBelow(initialTemperature_, 0, Limit(u::kTemperature, pvr::kInitialTemperature));
    }
    default: return ValidateNotBelow(filterInitialTemperature_, 0, Limit(u::kTemperature, pvr::kInitialTemperature));
  }
}

Check CPropDlgPVR2Form::Validate() {
  // Page by page as the user would go through them: a refusal leaves its page shown. The page
  // remembered is the one the user was on.
  pageConfirmed_ = page_;
  if (Check r = ValidateFlow()) {
    SelectPage(pvr::kFlowPage);
    return r;
  }
  SelectPage(pvr::kHeatPage);
  return ValidateHeat();
}

void CPropDlgPVR2Form::StoreProperties() {
  SetLastPage(pageConfirmed_);
  set_.objectType = kind_;
  if (kind_ == CProps_PVR::kLibraryFilter) {
    const TFilterMedium& medium = GetFilterMedium(filterRow_);
    set_.libraryFilter = filterRow_;
    set_.filterRatedVelocity = kFilterRatedVelocity;
    set_.filterRatedPressureDrop = medium.pressure_drop;
    set_.filterOpenRatio = medium.open_ratio;
    set_.libraryFlowDirection = filterDirection_;
    for (double& lam : set_.conductivity) lam = kFilterConductivity;
    set_.density.SetValue(local::kFilterDensity);
    set_.heatCapacity.SetValue(local::kFilterHeatCapacity);
    // The pad is as thick as the medium along the flow.
    if (comp_ != nullptr) {
      double size[3] = {0, 0, 0};
      comp_->GetSize(size);
      size[filterDirection_] = medium.thickness;
      comp_->SetSize(size);
      comp_->GetSize(size_.data());
      resized_ = true;
    }
  } else if (kind_ == CProps_PVR::kCustomFilter) {
    if (mode_ == 1) flow_ = velocity_ * Area(direction_);
    set_.flowSpec = mode_;
    flowCurve_.SetIndependentValue(flow_);
    set_.pressureDropTable = flowCurve_;
    set_.customFilterVelocity = mode_ == 0 && !flowCurve_.IsDependent() ? flow_ / Area(direction_) : velocity_;
    set_.customFilterPressureDrop = pressureDrop_;
    set_.flowDirection = direction_;
    set_.customFilterOpenRatio = percentOpen_ * 0.01;
  } else {
    set_.inertialResistance = inertial_;
    set_.permeability = permeability_;
    set_.customOpenRatio = percentOpen_ * 0.01;
  }
  switch (HeatPanel()) {
    case pvr::kTemperaturePanel: set_.specifiedTemperature.SetIndependentValue(temperature_); break;
    case pvr::kConjugatePanel:
      std::copy(std::begin(lam_), std::end(lam_), set_.conductivity);
      lamCurve_.SetIndependentValue(lam_[0]);
      set_.conductivityTable = lamCurve_;
      densityCurve_.SetIndependentValue(density_);
      heatCapacityCurve_.SetIndependentValue(heatCapacity_);
      set_.density = densityCurve_;
      set_.heatCapacity = heatCapacityCurve_;
      set_.initialTemperature = initialTemperature_;
      StorePower(*set_.heatSource);
      break;
    default:
      set_.initialTemperature = filterInitialTemperature_;
      StorePower(*set_.heatSource);
      break;
  }
  set_.thermalModel = model_;
  if (Physics().emissivitySwitch) set_.radiationEnabled = enableEmissivity_;
  set_.emissivity = emissivity_;
  set_.solarAbsorptivity = solar_;
}

std::uint64_t CPropDlgPVR2Form::AcceptedHints() const {
  std::uint64_t hints = 0;
  if (emissivity_ != emissivityAtOpen_ || (Physics().emissivitySwitch && enableEmissivity_ != enableEmissivityAtOpen_))
    hints |= doc_hints::kElementSettings;
  return hints;
}

}  // namespace modeller
