#include "modeller/forms/props/prop_dlg_plt_form.hpp"

#include <cmath>
#include <numbers>

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/materials/materials_container.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/plate.hpp"

namespace modeller {

namespace plt = plt_controls;
namespace u = unit_categories;

namespace {

// Roughness counts only in turbulent flow with a wall-function model.
bool RoughnessApplies(CKelviaDoc* doc) {
  const CGlobalSettings* g = doc != nullptr ? doc->GetGlobalSettings() : nullptr;
  if (g == nullptr) return true;
  return g->nFlowMode == 1 && g->nTurbModel != 2;
}

}  // namespace

CPropDlgPLTForm::CPropDlgPLTForm(FormHost host, CProps_PLT& plate, CCompObj* comp, bool power_variant)
    : CPowerKindsForm(std::move(host), *plate.heatSource, plt_controls::kHeatTransferPanel, EnableRule::kHeatTransfer),
      plate_(plate),
      comp_(comp) {
  roughness_ = RoughnessApplies(Host().doc);
  // A model from a file outside the three opens as the conduction.
  model_ = plate.thermalModel >= CProps_PLT::kSpecifiedTemperature && plate.thermalModel <= CProps_PLT::kColdPlate
               ? plate.thermalModel
               : CProps_PLT::kConjugate;
  enableEmissivity_ = !Physics().emissivitySwitch || plate.radiationEnabled != 0 ? 1 : 0;
  enableEmissivityAtOpen_ = enableEmissivity_;
  emissivityPlus_ = emissivityPlusAtOpen_ = plate.emissivityPlus;
  emissivityMinus_ = emissivityMinusAtOpen_ = plate.emissivityMinus;
  solar_ = plate.solarAbsorptivity;
  roughnessPlus_ = plate.roughnessPlus;
  roughnessMinus_ = plate.roughnessMinus;
  temperature_ = plate.specifiedTemperature.GetIndependentValue();
  temperatureTable_ = plate.specifiedTemperature.IsDependent();
  inPlane_ = plate.conductivity[0];
  throughPlane_ = plate.conductivity[2];
  isotropic_ = inPlane_ == throughPlane_ ? 1 : 0;
  inletTemp_ = plate.inletTemperature;
  resistance_ = plate.thermalResistance;
  flowRate_ = plate.flowRate;
  if (comp != nullptr) {
    double size[3] = {0, 0, 0};
    comp->GetSize(size);
    angle_ = std::atan2(size[2], size[1]);
  }

  std::vector<std::string> models = {"Specified Temperature", "Conjugate Heat Transfer"};
  // A cold-plate plate keeps an item for its model, else OK could not read it back.
  if (model_ == CProps_PLT::kColdPlate) models.emplace_back("Cold Plate");
  AddChoice(plt::kModel, &model_, std::move(models), EnableRule::kHeatTransfer);
  AddField(plt::kRoughnessPlus, plt::kSurfaceRoughnessCategory, &roughnessPlus_);
  AddField(plt::kRoughnessMinus, plt::kSurfaceRoughnessCategory, &roughnessMinus_);
  AddCheck(plt::kEnableEmissivity, &enableEmissivity_);
  AddField(plt::kEmissivityPlus, FieldRow(plate, "emissivityPlus"), &emissivityPlus_);
  AddField(plt::kEmissivityMinus, FieldRow(plate, "emissivityMinus"), &emissivityMinus_);
  AddField(plt::kSolar, FieldRow(plate, "solarAbsorptivity"), &solar_, EnableRule::kSolar);
  AddField(plt::kAngle, u::kAngle, &angle_);
  AddField(plt::kTemperature, FieldRow(plate, "specifiedTemperature"), &temperature_, EnableRule::kHeatTransfer,
           plt::kTemperaturePanel);
  if (power_variant)
    AddCheck(plt::kDistributePower, &distributePower_, EnableRule::kHeatTransfer, plt::kHeatTransferPanel);
  AddCheck(plt::kIsotropic, &isotropic_, EnableRule::kHeatTransfer, plt::kHeatTransferPanel);
  AddField(plt::kInPlane, FieldRow(plate, "conductivity[0]"), &inPlane_, EnableRule::kHeatTransfer,
           plt::kHeatTransferPanel);
  AddField(plt::kThroughPlane, FieldRow(plate, "conductivity[2]"), &throughPlane_, EnableRule::kHeatTransfer,
           plt::kHeatTransferPanel);
  AddField(plt::kInletTemp, FieldRow(plate, "inletTemperature"), &inletTemp_, EnableRule::kHeatTransfer,
           plt::kColdPlatePanel);
  AddField(plt::kThermalResistance, FieldRow(plate, "thermalResistance"), &resistance_, EnableRule::kHeatTransfer,
           plt::kColdPlatePanel);
  AddField(plt::kFlowRate, FieldRow(plate, "flowRate"), &flowRate_, EnableRule::kHeatTransfer, plt::kColdPlatePanel);
  AddButton(plt::kMaterial);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  AddButton(form_buttons::kApply);
  AddButton(form_buttons::kUnits);
  kindName_ = GetPropsKindName(plate.GetKind());
  UpdateCaption();
  ShowPanel(model_);
}

bool CPropDlgPLTForm::EmissivityApplies() const {
  return Physics().radiation && (enableEmissivity_ != 0 || !Physics().emissivitySwitch);
}

// The conduction model names the library solid its conductivities match.
void CPropDlgPLTForm::UpdateCaption() {
  if (model_ != CProps_PLT::kConjugate) {
    SetCaption(kindName_);
    return;
  }
  std::string material = DescribeSolidMaterial(inPlane_, inPlane_, throughPlane_, 0, 0);
  if (material.empty()) material = "Unknown";
  SetCaption(kindName_ + " - " + material);
}

void CPropDlgPLTForm::AfterLoad() {
  CPowerKindsForm::AfterLoad();
  const PhysicsSwitches& p = Physics();
  Enable(plt::kEnableEmissivity, p.radiation && p.emissivitySwitch);
  Enable(plt::kEmissivityPlus, EmissivityApplies());
  Enable(plt::kEmissivityMinus, EmissivityApplies());
  Enable(plt::kRoughnessPlus, roughness_);
  Enable(plt::kRoughnessMinus, roughness_);
  const int ht = plt::kHeatTransferPanel;
  Enable(plt::kThroughPlane, p.heatTransfer && isotropic_ == 0, ht);
  if (temperatureTable_) Enable(plt::kTemperature, false, plt::kTemperaturePanel);
  ShowPanel(model_);
}

void CPropDlgPLTForm::ThroughPlaneFollows(int id) {
  // An isotropic plate: the through-plane value follows the in-plane one as it is typed.
  if (id != plt::kInPlane || isotropic_ == 0) return;
  FormControl* in_plane = Controls().FindIn(plt::kInPlane, plt::kHeatTransferPanel);
  if (FormControl* through = Controls().FindIn(plt::kThroughPlane, plt::kHeatTransferPanel))
    through->text = in_plane->text;
}

PressOutcome CPropDlgPLTForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.Typed()) {
    ThroughPlaneFollows(id);
    return std::nullopt;
  }
  if (id == plt::kIsotropic) {
    isotropic_ = Controls().FindIn(plt::kIsotropic, plt::kHeatTransferPanel)->value;
    if (isotropic_ != 0) ThroughPlaneFollows(plt::kInPlane);
    AfterLoad();
    return std::nullopt;
  }
  if (id == plt::kEnableEmissivity) return Switched(enableEmissivity_, id);
  if (id == plt::kDistributePower) {
    distributePower_ = Controls().FindIn(id, plt::kHeatTransferPanel)->value;
    return std::nullopt;
  }
  if (id == plt::kModel) {
    if (Check refused = SaveBeforeModelChange(model_)) return refused;
    UpdateCaption();
    ShowPanel(model_);
    AfterLoad();
    return std::nullopt;
  }
  // "Material...": the solid and surface finish closest to the typed values (conductivities,
  // emissivity and solar absorptivity compared); the finish sets both sides.
  if (id != plt::kMaterial) return CPowerKindsForm::OnControl(event);
  if (Check refused = SaveAndCheck()) return PressOutcome::Refused(*refused);
  if (Host().materials == nullptr) return PressOutcome::Done(false);
  CMaterialSolid solid;
  solid.Init({}, inPlane_, inPlane_, throughPlane_, 0, 0, kSolidOthers);
  CMaterialSurface surface;
  surface.Init({}, emissivityPlus_, solar_);
  constexpr std::uint32_t kCompared = 1 | 2 | 4 | 32 | 64;
  const std::optional<MaterialChoice> choice =
      Host().materials->SelectMaterial({&solid, &surface, kCompared, true, {&CMaterialSolid::kClass}});
  if (!choice) return PressOutcome::Done(false);
  double v = 0;
  if (const CMaterialObj* m = choice->material) {
    if (m->GetParamDouble(kMatConductivityX, v, nullptr)) inPlane_ = v;
    if (m->GetParamDouble(kMatConductivityX + 2, v, nullptr)) throughPlane_ = v;
    isotropic_ = inPlane_ == throughPlane_ ? 1 : 0;
  }
  if (const CMaterialObj* s = choice->surface) {
    if (s->GetParamDouble(kMatEmissivity, v, nullptr)) emissivityPlus_ = emissivityMinus_ = v;
    if (s->GetParamDouble(kMatAbsorptivity, v, nullptr)) solar_ = v;
  }
  Load();
  UpdateCaption();
  return PressOutcome::Done(false);
}

Check CPropDlgPLTForm::Validate() {
  if (roughness_) {
    if (Check r = ValidateNotBelow(roughnessPlus_, 0, Limit(plt::kSurfaceRoughnessCategory, plt::kRoughnessPlus)))
      return r;
    if (Check r = ValidateNotBelow(roughnessMinus_, 0, Limit(plt::kSurfaceRoughnessCategory, plt::kRoughnessMinus)))
      return r;
  }
  // Every panel is checked whichever model is chosen; the emissivities, the solar absorptivity,
  // the conductivities, the temperatures above 0 K, the resistance and the flow rate by their
  // rows, in the frame.
  if (Check r = ValidateNotBelow(angle_, 0, Limit(u::kAngle, plt::kAngle))) return r;
  return ValidateBelow(angle_, std::numbers::pi / 2, Limit(u::kAngle, plt::kAngle));
}

// An inclined plate: a rectangle becomes a baffle, its width turned about x by the angle (its
// length in the y-z plane kept). An angle of 0 leaves the shape alone.
void CPropDlgPLTForm::StoreAngle() {
  if (comp_ == nullptr || !(angle_ > 0)) return;
  double size[3] = {0, 0, 0};
  comp_->GetSize(size);
  if (comp_->GetGeometry() != nullptr && comp_->GetGeometry()->GetGeomKind() == kGeomRect)
    comp_->SetGeometry(CreateCompGeom(kGeomBaffle));
  const double length = std::hypot(size[1], size[2]);
  size[1] = std::cos(angle_) * length;
  size[2] = std::sin(angle_) * length;
  comp_->SetSize(size);
}

void CPropDlgPLTForm::StoreProperties() {
  plate_.thermalModel = model_;
  plate_.roughnessPlus = roughnessPlus_;
  plate_.roughnessMinus = roughnessMinus_;
  plate_.conductivity[0] = plate_.conductivity[1] = inPlane_;
  plate_.conductivity[2] = throughPlane_;
  StorePower(*plate_.heatSource);
  plate_.inletTemperature = inletTemp_;
  plate_.thermalResistance = resistance_;
  plate_.flowRate = flowRate_;
  plate_.specifiedTemperature.SetIndependentValue(temperature_);
  if (Physics().emissivitySwitch) plate_.radiationEnabled = enableEmissivity_;
  plate_.emissivityPlus = emissivityPlus_;
  plate_.emissivityMinus = emissivityMinus_;
  plate_.solarAbsorptivity = solar_;
  StoreAngle();
}

std::uint64_t CPropDlgPLTForm::AcceptedHints() const {
  // The radiation data are made again from an emissivity that changed.
  const bool changed = emissivityPlus_ != emissivityPlusAtOpen_ || emissivityMinus_ != emissivityMinusAtOpen_ ||
                       enableEmissivity_ != enableEmissivityAtOpen_;
  return changed ? doc_hints::kElementSettings : 0;
}

}  // namespace modeller
