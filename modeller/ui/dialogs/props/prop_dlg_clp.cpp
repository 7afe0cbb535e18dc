#include "modeller/ui/dialogs/props/prop_dlg_clp.hpp"

#include "modeller/forms/props/prop_dlg_clp_form.hpp"
#include "modeller/forms/props/prop_dlg_cpl_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {

namespace u = unit_categories;

std::vector<FrameItem> PipeLayout() {
  namespace c = clp_controls;
  return {
      {c::kDensity, kDialogItself, "&Density (%s)", 10364, u::kDensity},
      {c::kHeatCapacity, kDialogItself, "&Heat Capacity (%s)", 10399, u::kHeatCapacity},
      {c::kConductivity, kDialogItself, "&Thermal Conductivity (%s)", 10470, u::kThermalConductivity},
      {c::kFlowRate, kDialogItself, "&Flow Rate (%s)", 10455, u::kVolumetricFlowRate},
      {c::kVelocity, kDialogItself, "&Mean Velocity (%s)", 10496, u::kVelocity},
      {c::kInletGiven, kDialogItself, "Specify inlet"},
      {c::kInletTemp, kDialogItself, "&Inlet Temperature (%s)", 10480, u::kTemperature},
      {c::kOutletGiven, kDialogItself, "Specify outlet"},
      {c::kOutletTemp, kDialogItself, "&Outlet Temperature (%s)", 10482, u::kTemperature},
      {c::kMaterial, kDialogItself, "Material..."},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

std::vector<FrameItem> ColdPlateLayout() {
  namespace c = cpl_controls;
  return {
      {c::kResistivity, kDialogItself, "&Thermal Resistivity (%s)", 11344, u::kResistivity},
      {c::kCoolant, kDialogItself, "&Coolant"},
      {c::kFlowRate, kDialogItself, "&Flow Rate (%s)", 10717, u::kVolumetricFlowRate},
      {c::kInletTemp, kDialogItself, "&Inlet Temperature (%s)", 11465, u::kTemperature},
      {c::kDensity, kDialogItself, "&Density (%s)", 10364, u::kDensity},
      {c::kHeatCapacity, kDialogItself, "&Heat Capacity (%s)", 11418, u::kHeatCapacity},
      {c::kMaterial, kDialogItself, "Material..."},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

}  // namespace

CPropDlgCLP::CPropDlgCLP(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), PipeLayout(), 0, prompt) {
  SetHelpContext(kCoolingPipeHelpContext);
}

CPropDlgCPL::CPropDlgCPL(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), ColdPlateLayout(), 0, prompt) {
  SetHelpContext(kColdPlateHelpContext);
}

}  // namespace modeller
