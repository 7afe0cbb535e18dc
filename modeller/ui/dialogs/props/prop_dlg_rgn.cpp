#include "modeller/ui/dialogs/props/prop_dlg_rgn.hpp"

#include "common/text/user_prompt.hpp"
#include "modeller/forms/props/prop_dlg_rgn_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {

std::vector<FrameItem> FluidRegionLayout() {
  namespace r = rgn_controls;
  namespace u = unit_categories;
  const int liquid = r::kLiquidPanel, gas = r::kGasPanel;
  return {
      {r::kFluidType, kDialogItself, "Fluid Type"},
      {kPanelSlot},
      {r::kViscosity, liquid, "&Dynamic Viscosity (%s)", 10167, 26},
      {r::kViscosityTable, liquid, "T Curve"},
      {r::kConductivity, liquid, "Thermal &Conductivity (%s)", 10201, u::kThermalConductivity},
      {r::kHeatCapacity, liquid, "&Heat Capacity (%s)", 10176, u::kHeatCapacity},
      {r::kDensity, liquid, "D&ensity (%s)", 10165, u::kDensity},
      {r::kDensityTable, liquid, "T Curve"},
      {r::kHumidity, gas, "&Relative Humidity (%)", 10703},
      {r::kMolecularMass, gas, "&Molecular Mass (%s)", 10188, 12},
      {r::kGasHeatCapacity, gas, "&Heat Capacity (%s)", 10178, u::kHeatCapacity},
      {r::kMonatomic, gas, "M&onatomic Gas"},
      {r::kCollisionDiameter, gas, "&Collision Diameter  (A)", 10161},
      {r::kCharacteristicEnergy, gas, "C&haracteristic Energy/K (K)", 10159},
      {r::kInitialTemperature, kDialogItself, "&Initial Temperature (%s)", 11350, u::kTemperature},
      {r::kMaterial, kDialogItself, "Material..."},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
      {form_buttons::kUnits},
  };
}

}  // namespace

CPropDlgRGN::CPropDlgRGN(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), FluidRegionLayout(), 2, prompt) {
  if (auto* region = dynamic_cast<CPropDlgRGNForm*>(&Form()); region != nullptr && region->OpeningRefusal())
    common::ShowWarningMessage(prompt, region->OpeningRefusal()->text);
}

}  // namespace modeller
