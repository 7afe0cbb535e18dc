#include "modeller/forms/props/prop_dlg_rgn_form.hpp"

#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/model/materials/material_obj.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"

namespace modeller {

namespace rgn = rgn_controls;
namespace u = unit_categories;

namespace {
constexpr int kDynamicViscosity = 26, kMolecularMassCategory = 12;  // the units table's categories
}  // namespace

CPropDlgRGNForm::CPropDlgRGNForm(FormHost host, CProps_RGN& set) : CPropDlgBaseForm(std::move(host)), set_(set) {
  type_ = set.fluidType >= CProps_RGN::kLiquid && set.fluidType <= CProps_RGN::kGas ? set.fluidType : CProps_RGN::kLiquid;
  viscosity_ = set.viscosity;
  density_ = set.liquidDensity;
  viscosityValue_ = viscosity_.GetIndependentValue();
  densityValue_ = density_.GetIndependentValue();
  conductivity_ = set.liquidConductivity;
  heatCapacity_ = set.liquidHeatCapacity;
  molecularMass_ = set.molarMass;
  gasHeatCapacity_ = set.gasHeatCapacity;
  energy_ = set.characteristicEnergy;
  diameter_ = set.collisionDiameter;
  monatomic_ = set.monoatomic != 0 ? 1 : 0;
  humidity_ = set.relativeHumidity;
  initialTemperature_ = set.initialTemperature;

  AddChoice(rgn::kFluidType, &type_, {"&Liquid", "&Water", "&Gas"});
  AddField(rgn::kInitialTemperature, FieldRow(set, "initialTemperature"), &initialTemperature_);
  const int liquid = rgn::kLiquidPanel, gas = rgn::kGasPanel;
  const EnableRule all = EnableRule::kAlways;
  AddField(rgn::kViscosity, FieldRow(set, "viscosity"), &viscosityValue_, all, liquid);
  AddCheck(rgn::kViscosityTable, nullptr, all, liquid).text = "T Curve";
  AddField(rgn::kConductivity, FieldRow(set, "liquidConductivity"), &conductivity_, all, liquid);
  AddField(rgn::kHeatCapacity, FieldRow(set, "liquidHeatCapacity"), &heatCapacity_, all, liquid);
  AddField(rgn::kDensity, FieldRow(set, "liquidDensity"), &densityValue_, all, liquid);
  AddCheck(rgn::kDensityTable, nullptr, all, liquid).text = "T Curve";
  AddField(rgn::kHumidity, FieldRow(set, "relativeHumidity"), &humidity_, all, gas);
  AddField(rgn::kMolecularMass, FieldRow(set, "molarMass"), &molecularMass_, all, gas);
  AddField(rgn::kGasHeatCapacity, FieldRow(set, "gasHeatCapacity"), &gasHeatCapacity_, all, gas);
  AddCheck(rgn::kMonatomic, &monatomic_, all, gas).text = "M&onatomic Gas";
  AddField(rgn::kCollisionDiameter, FieldRow(set, "collisionDiameter"), &diameter_, all, gas);
  AddField(rgn::kCharacteristicEnergy, FieldRow(set, "characteristicEnergy"), &energy_, all, gas);
  AddButton(rgn::kMaterial);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  AddButton(form_buttons::kApply);
  AddButton(form_buttons::kUnits);
  SetCaption(GetPropsKindName(set.GetKind()));
  ShowTypePanel();
  openingRefusal_ = Validate();
}

void CPropDlgRGNForm::ShowTypePanel() {
  ShowPanel(type_ == CProps_RGN::kLiquid ? rgn::kLiquidPanel : type_ == CProps_RGN::kGas ? rgn::kGasPanel : kDialogItself);
}

void CPropDlgRGNForm::AfterLoad() {
  // The initial state and the heat it stores matter to a transient run only.
  const bool transient = Physics().transient;
  Enable(rgn::kInitialTemperature, transient);
  Enable(rgn::kHeatCapacity, transient, rgn::kLiquidPanel);
  Enable(rgn::kMaterial, type_ != CProps_RGN::kWater);
  struct Row {
    int edit, box;
    const CDependentPropImpl& value;
  };
  for (const Row& row : {Row{rgn::kViscosity, rgn::kViscosityTable, viscosity_}, Row{rgn::kDensity, rgn::kDensityTable, density_}}) {
    Controls().FindIn(row.box, rgn::kLiquidPanel)->value = row.value.IsDependent() ? 1 : 0;
    Enable(row.edit, !row.value.IsDependent(), rgn::kLiquidPanel);
  }
  ShowTypePanel();
}

std::optional<ValueTable> CPropDlgRGNForm::TableOf(int id) {
  if (ShownPanel() != rgn::kLiquidPanel) return std::nullopt;
  if (id == rgn::kViscosity)
    return ValueTable{&viscosity_, "Temperature Dependent Dynamic Viscosity", {"T", u::kTemperature},
                      {"mu", kDynamicViscosity}, false, false, CheckArgumentNotNegativeValuePositive};
  if (id == rgn::kDensity)
    return ValueTable{&density_, "Temperature Dependent Density", {"T", u::kTemperature}, {"rho", u::kDensity}, false,
                      false, CheckArgumentNotNegativeValuePositive};
  return std::nullopt;
}

PressOutcome CPropDlgRGNForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.TableChanged()) {
    AfterLoad();
    return std::nullopt;
  }
  if (id == rgn::kViscosityTable || id == rgn::kDensityTable) {
    // Cleared, the value is constant; a table is made in the table dialog.
    const bool viscosity = id == rgn::kViscosityTable;
    FollowTableBox(id, viscosity ? viscosity_ : density_, viscosity ? rgn::kViscosity : rgn::kDensity);
    return std::nullopt;
  }
  if (id == rgn::kFluidType) {
    FormControl& choice = *Controls().FindIn(rgn::kFluidType, kDialogItself);
    const std::int32_t chosen = choice.value;
    if (Check refused = SaveBeforeChoiceChange(choice, type_)) return refused;
    type_ = chosen;
    AfterLoad();
    return std::nullopt;
  }
  if (id != rgn::kMaterial) return PressOutcome::Unknown();
  if (Check refused = SaveAndCheck()) return PressOutcome::Refused(*refused);
  if (Host().materials == nullptr) return PressOutcome::Done(false);
  if (type_ == CProps_RGN::kLiquid ? PickLiquid() : type_ == CProps_RGN::kGas && PickGas()) Load();
  return PressOutcome::Done(false);
}

Check CPropDlgRGNForm::Validate() {
  if (Check r = ValidateAbove(initialTemperature_, 0, Limit(u::kTemperature, rgn::kInitialTemperature))) return r;
  if (Check r = ValidateNotBelow(conductivity_, 0, Limit(u::kThermalConductivity, rgn::kConductivity))) return r;
  if (Check r = ValidateAbove(heatCapacity_, 0, Limit(u::kHeatCapacity, rgn::kHeatCapacity))) return r;
  // A table is checked point by point as it is given; a constant must be above 0.
  if (!viscosity_.IsDependent() && !(viscosityValue_ > 0)) return WarnAndFocus(form_messages::kGreaterThanZero, rgn::kViscosity);
  if (!density_.IsDependent() && !(densityValue_ > 0)) return WarnAndFocus(form_messages::kGreaterThanZero, rgn::kDensity);
  if (Check r = ValidateAbove(molecularMass_, 0, Limit(kMolecularMassCategory, rgn::kMolecularMass))) return r;
  if (Check r = ValidateAbove(gasHeatCapacity_, 0, Limit(u::kHeatCapacity, rgn::kGasHeatCapacity))) return r;
  if (Check r = ValidateAbove(energy_, 0, Limit(-1, rgn::kCharacteristicEnergy))) return r;
  if (Check r = ValidateAbove(diameter_, 0, Limit(-1, rgn::kCollisionDiameter))) return r;
  return ValidateInRange(humidity_, 0, 100, Limit(-1, rgn::kHumidity));
}

bool CPropDlgRGNForm::PickLiquid() {
  CMaterialLiquid liquid;
  liquid.Init({}, conductivity_, densityValue_, heatCapacity_, 0, 0);
  const std::optional<MaterialChoice> choice =
      Host().materials->SelectMaterial({&liquid, nullptr, 1 | 2 | 4, false, {&CMaterialLiquid::kClass}});
  if (!choice || choice->material == nullptr) return false;
  const CMaterialObj& m = *choice->material;
  double v = 0;
  if (m.GetParamDouble(kMatConductivity, v, nullptr)) conductivity_ = v;
  if (m.GetParamDouble(kMatHeatCapacity, v, nullptr)) heatCapacity_ = v;
  if (m.GetParamDouble(kMatDynamicViscosity, v, nullptr)) viscosity_.SetValue(viscosityValue_ = v);
  double rho = densityValue_, beta = 0;
  m.GetParamDouble(kMatDensity, rho, nullptr);
  densityValue_ = rho;
  if (m.GetParamDouble(kMatExpansion, beta, nullptr)) {
    // The expansion over 80 K from room temperature gives the density a second point.
    auto* table = new CPieceLinearFunc();
    table->Add(293.15, rho);
    table->Add(373.15, rho / (beta * 80 + 1));
    density_.SetDependenceFunc(table);
    density_.SetIndependentValue(rho);
  } else {
    density_.SetValue(rho);
  }
  return true;
}

bool CPropDlgRGNForm::PickGas() {
  CMaterialGas gas;
  gas.Init({}, molecularMass_, gasHeatCapacity_, monatomic_, diameter_, energy_);
  const std::optional<MaterialChoice> choice =
      Host().materials->SelectMaterial({&gas, nullptr, 1 | 2 | 4 | 8 | 16, false, {&CMaterialGas::kClass}});
  if (!choice || choice->material == nullptr) return false;
  const CMaterialObj& m = *choice->material;
  double v = 0;
  if (m.GetParamDouble(kMatMolecularMass, v, nullptr)) molecularMass_ = v;
  if (m.GetParamDouble(kMatHeatCapacity, v, nullptr)) gasHeatCapacity_ = v;
  if (m.GetParamDouble(kMatCollisionDiameter, v, nullptr)) diameter_ = v;
  if (m.GetParamDouble(kMatCharacteristicEnergy, v, nullptr)) energy_ = v;
  if (m.GetParamDouble(kMatMonatomic, v, nullptr)) monatomic_ = v != 0 ? 1 : 0;
  return true;
}

void CPropDlgRGNForm::StoreProperties() {
  set_.fluidType = type_;
  set_.liquidConductivity = conductivity_;
  set_.liquidHeatCapacity = heatCapacity_;
  viscosity_.SetIndependentValue(viscosityValue_);
  density_.SetIndependentValue(densityValue_);
  set_.viscosity = viscosity_;
  set_.liquidDensity = density_;
  set_.molarMass = molecularMass_;
  set_.gasHeatCapacity = gasHeatCapacity_;
  set_.characteristicEnergy = energy_;
  set_.collisionDiameter = diameter_;
  set_.monoatomic = monatomic_;
  set_.relativeHumidity = humidity_;
  set_.initialTemperature = initialTemperature_;
}

}  // namespace modeller
