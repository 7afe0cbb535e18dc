#include "modeller/forms/props/prop_dlg_sbl_form.hpp"

#include "modeller/forms/materials/select_material_form.hpp"

#include "common/units/units_table.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/forms/props/temperature_curves.hpp"

namespace modeller {

namespace sbl = sbl_controls;
namespace u = unit_categories;

CPropDlgSBLForm::CPropDlgSBLForm(FormHost host, CProps_SBL& block, bool several)
    : CPowerKindsForm(std::move(host), *block.heatSource, sbl::kHeatTransferPanel, EnableRule::kHeatTransfer),
      block_(block),
      several_(several) {
  // A model from a file outside the three opens as the conjugate heat transfer.
  model_ = block.blockType >= CProps_SBL::kSpecifiedTemperature && block.blockType <= CProps_SBL::kLiquidCooled
               ? block.blockType
               : CProps_SBL::kConducting;
  enableEmissivity_ = !Physics().emissivitySwitch || block.radiationEnabled != 0 ? 1 : 0;
  enableEmissivityAtOpen_ = block.radiationEnabled;
  emissivity_ = emissivityAtOpen_ = block.emissivity;
  solar_ = block.solarAbsorptivity;
  temperature_ = block.specifiedTemperature.GetIndependentValue();
  temperatureTable_ = block.specifiedTemperature.IsDependent();
  for (int axis = 0; axis < 3; ++axis) lam_[axis] = block.conductivity[axis];
  lamCurve_ = block.conductivityCurve;
  densityCurve_ = block.density;
  heatCapacityCurve_ = block.heatCapacity;
  lamTable_ = block.conductivityCurve.IsDependent();
  isotropic_ = lam_[0] == lam_[1] && lam_[1] == lam_[2] ? 1 : 0;
  density_ = block.density.GetIndependentValue();
  densityTable_ = block.density.IsDependent();
  heatCapacity_ = block.heatCapacity.GetIndependentValue();
  heatCapacityTable_ = block.heatCapacity.IsDependent();
  initialTemp_ = block.initialTemperature;
  maxTemp_ = block.maxTemperature;
  inletTemp_ = block.inletTemperature;
  resistance_ = block.thermalResistance;
  flowRate_ = block.liquidFlowRate;

  std::vector<std::string> models = {"Specified Temperature", "Conjugate Heat Transfer"};
  // A cold-plate block keeps an item for its model, else OK could not read it back.
  if (model_ == CProps_SBL::kLiquidCooled) models.emplace_back("Cold Plate");
  AddChoice(sbl::kModel, &model_, std::move(models), EnableRule::kHeatTransfer);
  AddCheck(sbl::kEnableEmissivity, &enableEmissivity_);
  AddField(sbl::kEmissivity, FieldRow(block, "emissivity"), &emissivity_);
  AddField(sbl::kSolar, FieldRow(block, "solarAbsorptivity"), &solar_, EnableRule::kSolar);
  AddField(sbl::kTemperature, FieldRow(block, "specifiedTemperature"), &temperature_, EnableRule::kHeatTransfer,
           sbl::kTemperaturePanel);
  AddCheck(sbl::kIsotropic, &isotropic_, EnableRule::kHeatTransfer, sbl::kHeatTransferPanel);
  AddField(sbl::kLamX, FieldRow(block, "conductivity[0]"), &lam_[0], EnableRule::kHeatTransfer,
           sbl::kHeatTransferPanel);
  AddField(sbl::kLamY, FieldRow(block, "conductivity[1]"), &lam_[1], EnableRule::kHeatTransfer,
           sbl::kHeatTransferPanel);
  AddField(sbl::kLamZ, FieldRow(block, "conductivity[2]"), &lam_[2], EnableRule::kHeatTransfer,
           sbl::kHeatTransferPanel);
  AddField(sbl::kDensity, FieldRow(block, "density"), &density_, EnableRule::kTransientHeat, sbl::kHeatTransferPanel);
  AddField(sbl::kHeatCapacity, FieldRow(block, "heatCapacity"), &heatCapacity_, EnableRule::kTransientHeat,
           sbl::kHeatTransferPanel);
  AddField(sbl::kInitialTemp, FieldRow(block, "initialTemperature"), &initialTemp_, EnableRule::kTransientHeat,
           sbl::kHeatTransferPanel);
  if (several_)
    AddCheck(sbl::kDistributePower, &distributePower_, EnableRule::kHeatTransfer, sbl::kHeatTransferPanel);
  else
    AddField(sbl::kMaxTemp, FieldRow(block, "maxTemperature"), &maxTemp_, EnableRule::kHeatTransfer,
             sbl::kHeatTransferPanel);
  AddField(sbl::kInletTemp, FieldRow(block, "inletTemperature"), &inletTemp_, EnableRule::kHeatTransfer,
           sbl::kColdPlatePanel);
  AddField(sbl::kThermalResistance, FieldRow(block, "thermalResistance"), &resistance_, EnableRule::kHeatTransfer,
           sbl::kColdPlatePanel);
  AddField(sbl::kFlowRate, FieldRow(block, "liquidFlowRate"), &flowRate_, EnableRule::kHeatTransfer,
           sbl::kColdPlatePanel);
  for (const CurveRow& row : CurveRows()) {
    AddButton(row.box, row.kind->rule, sbl::kHeatTransferPanel);
    AddButton(row.editor + kTableButtonOffset, row.kind->rule, sbl::kHeatTransferPanel);
  }
  AddButton(sbl::kMaterial);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  AddButton(form_buttons::kApply);
  AddButton(form_buttons::kUnits);
  SetCaption(GetPropsKindName(block.GetKind()));
  ShowPanel(model_);
}

bool CPropDlgSBLForm::EmissivityApplies() const {
  return Physics().radiation && (enableEmissivity_ != 0 || !Physics().emissivitySwitch);
}

void CPropDlgSBLForm::AfterLoad() {
  CPowerKindsForm::AfterLoad();
  const PhysicsSwitches& p = Physics();
  Enable(sbl::kEnableEmissivity, p.radiation && p.emissivitySwitch);
  Enable(sbl::kEmissivity, EmissivityApplies());
  const bool heat = p.heatTransfer;
  const int ht = sbl::kHeatTransferPanel;
  Enable(sbl::kLamY, heat && isotropic_ == 0, ht);
  Enable(sbl::kLamZ, heat && isotropic_ == 0, ht);
  // A table's constant is not what the solver uses: its edit stays shown, not editable.
  const bool transient_heat = RuleHolds(EnableRule::kTransientHeat, p);
  Enable(sbl::kLamX, heat && !lamTable_, ht);
  Enable(sbl::kDensity, transient_heat && !densityTable_, ht);
  Enable(sbl::kHeatCapacity, transient_heat && !heatCapacityTable_, ht);
  if (temperatureTable_) Enable(sbl::kTemperature, false, sbl::kTemperaturePanel);
  Enable(sbl::kLamTCurve, heat && isotropic_ != 0, ht);
  if (isotropyLocked_) Enable(sbl::kIsotropic, false, ht);
  for (const CurveRow& row : CurveRows()) {
    Controls().FindIn(row.box, ht)->value = *row.table ? 1 : 0;
    Controls().FindIn(row.editor + kTableButtonOffset, ht)->shown = *row.table;
  }
  ShowPanel(model_);
}

void CPropDlgSBLForm::LockIsotropy() { isotropyLocked_ = lam_[0] == lam_[1] && lam_[1] == lam_[2]; }

std::vector<CPropDlgSBLForm::CurveRow> CPropDlgSBLForm::CurveRows() {
  namespace tc = temperature_curves;
  return {{sbl::kLamTCurve, sbl::kLamCurve, &lamCurve_, &lamTable_, &tc::kConductivity},
          {sbl::kDensityTCurve, sbl::kDensity, &densityCurve_, &densityTable_, &tc::kDensity},
          {sbl::kHeatCapacityTCurve, sbl::kHeatCapacity, &heatCapacityCurve_, &heatCapacityTable_, &tc::kHeatCapacity}};
}

std::optional<ValueTable> CPropDlgSBLForm::TableOf(int id) {
  if (ShownPanel() != sbl::kHeatTransferPanel) return std::nullopt;
  if (std::optional<ValueTable> power = CPowerKindsForm::TableOf(id)) return power;
  std::vector<TemperatureCurveRow> rows;
  for (const CurveRow& row : CurveRows()) rows.push_back({row.editor, row.value, row.kind});
  return TemperatureCurveTable(rows, id, Physics());
}

void CPropDlgSBLForm::CurvesChanged(int id) {
  (void)CPowerKindsForm::OnControl({id, ControlEvent::Act::kTableChanged});
  lamTable_ = lamCurve_.IsDependent();
  densityTable_ = densityCurve_.IsDependent();
  heatCapacityTable_ = heatCapacityCurve_.IsDependent();
  // Only the enabling follows: every text stays as typed, a bad one to be refused at OK.
  AfterLoad();
}

void CPropDlgSBLForm::CopyXToOtherAxes() {
  FormControl* x = Controls().FindIn(sbl::kLamX, sbl::kHeatTransferPanel);
  for (int id : {sbl::kLamY, sbl::kLamZ})
    if (FormControl* other = Controls().FindIn(id, sbl::kHeatTransferPanel)) other->text = x->text;
}

PressOutcome CPropDlgSBLForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.TableChanged()) {
    CurvesChanged(id);
    return std::nullopt;
  }
  if (event.Typed()) {
    // An isotropic block: y and z follow x as it is typed.
    if (id == sbl::kLamX && isotropic_ != 0) CopyXToOtherAxes();
    return std::nullopt;
  }
  if (id == sbl::kIsotropic) {
    isotropic_ = Controls().FindIn(sbl::kIsotropic, sbl::kHeatTransferPanel)->value;
    if (isotropic_ != 0) CopyXToOtherAxes();
    // A conductivity table is one for all three directions: a block made anisotropic leaves it.
    if (isotropic_ == 0 && lamTable_) lamCurve_.SetDependent(false), lamTable_ = false;
    AfterLoad();
    return std::nullopt;
  }
  if (id == sbl::kEnableEmissivity) return Switched(enableEmissivity_, id);
  if (id == sbl::kDistributePower) {
    distributePower_ = Controls().FindIn(id, sbl::kHeatTransferPanel)->value;
    return std::nullopt;
  }
  if (id == sbl::kModel) {
    if (Check refused = SaveBeforeModelChange(model_)) return refused;
    ShowPanel(model_);
    AfterLoad();
    return std::nullopt;
  }
  for (const CurveRow& row : CurveRows()) {
    if (row.box != id) continue;
    if (!*row.table) return OpenTable(row.editor);
    // Back to the constant; the table stays with the value, so the box opens it again.
    row.value->SetDependent(false);
    CurvesChanged(row.editor);
    return PressOutcome::Done(false);
  }
  if (id != sbl::kMaterial) return CPowerKindsForm::OnControl(event);
  // "Material...": the catalogue's or library's solid and surface finish closest to the values
  // typed (conductivities, emissivity and solar absorptivity compared) take their places; a
  // material's density and heat capacity replace any table.
  if (Check refused = SaveAndCheck()) return PressOutcome::Refused(*refused);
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
    if (m->GetParamDouble(kMatDensity, v, nullptr)) densityCurve_.SetValue(density_ = v), densityTable_ = false;
    if (m->GetParamDouble(kMatHeatCapacity, v, nullptr))
      heatCapacityCurve_.SetValue(heatCapacity_ = v), heatCapacityTable_ = false;
  }
  choice->TakeFinish(emissivity_, solar_);
  Load();
  return PressOutcome::Done(false);
}

void CPropDlgSBLForm::StoreProperties() {
  block_.blockType = model_;
  for (int axis = 0; axis < 3; ++axis) block_.conductivity[axis] = lam_[axis];
  block_.conductivityCurve = lamCurve_;
  block_.conductivityCurve.SetIndependentValue(lam_[0]);
  StorePower(*block_.heatSource);
  block_.density = densityCurve_;
  block_.density.SetIndependentValue(density_);
  block_.heatCapacity = heatCapacityCurve_;
  block_.heatCapacity.SetIndependentValue(heatCapacity_);
  block_.initialTemperature = initialTemp_;
  if (!several_) block_.maxTemperature = maxTemp_;
  block_.inletTemperature = inletTemp_;
  block_.thermalResistance = resistance_;
  block_.liquidFlowRate = flowRate_;
  block_.specifiedTemperature.SetIndependentValue(temperature_);
  if (Physics().emissivitySwitch) block_.radiationEnabled = enableEmissivity_;
  block_.emissivity = emissivity_;
  block_.solarAbsorptivity = solar_;
}

std::uint64_t CPropDlgSBLForm::AcceptedHints() const {
  // The radiation data are made again from an emissivity that changed.
  const bool changed = emissivity_ != emissivityAtOpen_ ||
                       (Physics().emissivitySwitch && enableEmissivity_ != enableEmissivityAtOpen_);
  return changed ? doc_hints::kElementSettings : 0;
}

}  // namespace modeller
