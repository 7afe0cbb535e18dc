#include "modeller/ui/dialogs/props/prop_dlg_plt.hpp"

#include "modeller/forms/props/prop_dlg_plt_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_hsx.hpp"
#include "modeller/ui/dialogs/props/spread_power_edit.hpp"

namespace modeller {

namespace {

std::vector<FrameItem> PlateLayout() {
  namespace c = plt_controls;
  namespace u = unit_categories;
  const int temperature = c::kTemperaturePanel, heat = c::kHeatTransferPanel, cold = c::kColdPlatePanel;
  const int roughness = c::kSurfaceRoughnessCategory;
  return {
      {c::kModel, kDialogItself, "Thermal Model"},
      {kPanelSlot},
      {c::kTemperature, temperature, "&Temperature (%s)", 10484, u::kTemperature},
      {c::kDistributePower, heat, "&Distribute Power among selected components"},
      {c::kIsotropic, heat, "&Isotropic"},
      {c::kInPlane, heat, "&In-plane (%s)", 10470, u::kThermalConductivity},
      {c::kThroughPlane, heat, "&Through-plane", 10477},
      {c::kPower, heat, "&Power (%s)", 10451, u::kPower},
      {.id = hsx_controls::kPower + kTableButtonOffset, .panel = heat, .caption = "Edit Table...", .beside = true},
      {hsx_controls::kDependence, heat, "Transient"},
      {.id = hsx_controls::kMenuButton, .panel = heat, .dropDown = true, .beside = true},
      {hsx_controls::kEditJoule, heat, "Edit..."},
      {hsx_controls::kJoule, heat, "Joule"},
      {c::kInletTemp, cold, "&Inlet Temperature (%s)", 10484, u::kTemperature},
      {c::kThermalResistance, cold, "&Thermal Resistance (%s)", 10486, u::kThermalResistance},
      {c::kFlowRate, cold, "&Liquid Flow Rate (%s)", 10397, u::kVolumetricFlowRate},
      {c::kRoughnessPlus, kDialogItself, "&Roughness + (%s)", 10461, roughness},
      {c::kRoughnessMinus, kDialogItself, "R&oughness -- (%s)", 10459, roughness},
      {c::kEnableEmissivity, kDialogItself, "&Enable Emissivity"},
      {c::kEmissivityPlus, kDialogItself, "E&missivity +", 10377},
      {c::kEmissivityMinus, kDialogItself, "Em&issivity --", 10375},
      {c::kSolar, kDialogItself, "&Solar Absorptivity", 11240},
      {c::kAngle, kDialogItself, "Angle (around x axis) (%s)", 11563, u::kAngle},
      {c::kMaterial, kDialogItself, "Material..."},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
      {form_buttons::kUnits},
  };
}

}  // namespace

CPropDlgPLT::CPropDlgPLT(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CJoulePowerPanel(parent, std::move(form), PlateLayout(), 3, prompt) {
  SetHelpContext(kPlateHelpContext);
}

void RegisterPlateEditSelected(CAppObj& app) {
  RegisterSpreadPowerEditSelected<CProps_PLT, CPropDlgPLTForm, CPropDlgPLT>(
      app, kPropsPLT, plt_controls::kHeatTransferPanel, [](FormHost host, CProps_PLT& plate) {
        return std::make_shared<CPropDlgPLTForm>(std::move(host), plate, nullptr, true);
      });
}

void UnregisterPlateEditSelected() { UnregisterEditSelected(kPropsPLT); }

}  // namespace modeller
