#include "modeller/ui/dialogs/props/prop_dlg_sbl.hpp"

#include "modeller/model/props/solid_block.hpp"

#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/forms/props/prop_dlg_sbl_form.hpp"
#include "modeller/forms/props/prop_dlg_sbl_simple_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_hsx.hpp"
#include "modeller/ui/dialogs/props/spread_power_edit.hpp"

namespace modeller {

namespace {

std::vector<FrameItem> SolidBlockLayout() {
  namespace c = sbl_controls;
  namespace u = unit_categories;
  const int temperature = c::kTemperaturePanel, heat = c::kHeatTransferPanel, cold = c::kColdPlatePanel;
  return {
      {c::kModel, kDialogItself, "Thermal Model"},
      {kPanelSlot},
      {c::kTemperature, temperature, "&Temperature (%s)", 10484, u::kTemperature},
      {c::kIsotropic, heat, "&Isotropic"},
      {c::kLamX, heat, "Thermal Conductivity (%s) ", 10470, u::kThermalConductivity},
      {.id = c::kLamTCurve, .panel = heat, .caption = "T Curve", .toggle = true, .beside = true},
      {.id = c::kLamCurve + kTableButtonOffset, .panel = heat, .caption = "Edit Table...", .beside = true},
      {c::kLamY, heat, "In  &y  direction", 10475},
      {c::kLamZ, heat, "In  &z  direction", 10477},
      {c::kPower, heat, "&Power (%s)", 10451, u::kPower},
      {.id = hsx_controls::kPower + kTableButtonOffset, .panel = heat, .caption = "Edit Table...", .beside = true},
      {hsx_controls::kDependence, heat, "Transient"},
      {.id = hsx_controls::kMenuButton, .panel = heat, .dropDown = true, .beside = true},
      {hsx_controls::kEditJoule, heat, "Edit..."},
      {hsx_controls::kJoule, heat, "Joule"},
      {c::kDensity, heat, "&Density (%s)", 10364, u::kDensity},
      {.id = c::kDensityTCurve, .panel = heat, .caption = "T Curve", .toggle = true, .beside = true},
      {.id = c::kDensity + kTableButtonOffset, .panel = heat, .caption = "Edit Table...", .beside = true},
      {c::kHeatCapacity, heat, "&Heat Capacity (%s)", 10399, u::kHeatCapacity},
      {.id = c::kHeatCapacityTCurve, .panel = heat, .caption = "T Curve", .toggle = true, .beside = true},
      {.id = c::kHeatCapacity + kTableButtonOffset, .panel = heat, .caption = "Edit Table...", .beside = true},
      {c::kInitialTemp, heat, "I&nitial Temperature (%s)", 10409, u::kTemperature},
      {c::kMaxTemp, heat, "&Max Temperature (%s)", 11348, u::kTemperature},
      {c::kDistributePower, heat, "Distribute Power &among selected components"},
      {c::kInletTemp, cold, "&Inlet Temperature (%s)", 10484, u::kTemperature},
      {c::kThermalResistance, cold, "&Thermal Resistance (%s)", 10486, u::kThermalResistance},
      {c::kFlowRate, cold, "&Liquid Flow Rate (%s)", 10397, u::kVolumetricFlowRate},
      {c::kEnableEmissivity, kDialogItself, "Enable Emissivity"},
      {c::kEmissivity, kDialogItself, "&Emissivity", 10378},
      {c::kSolar, kDialogItself, "&Solar Absorptivity", 11240},
      {c::kMaterial, kDialogItself, "Material..."},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
      {form_buttons::kUnits},
  };
}

std::vector<FrameItem> SimpleBlockLayout() {
  namespace s = sbl_simple_controls;
  namespace u = unit_categories;
  return {
      {s::kType, kDialogItself, "Component Type"},
      {s::kLam, kDialogItself, "Thermal Conductivity (%s)", 11092, u::kThermalConductivity},
      {s::kPower, kDialogItself, "Power (%s)", 10451, u::kPower},
      {s::kEmissivity, kDialogItself, "Emissivity", 10378},
      {s::kDensity, kDialogItself, "Density (%s)", 10364, u::kDensity},
      {s::kHeatCapacity, kDialogItself, "Heat Capacity (%s)", 10399, u::kHeatCapacity},
      {s::kInitialTemp, kDialogItself, "Initial Temperature (%s)", 10409, u::kTemperature},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
      {form_buttons::kUnits},
  };
}

}  // namespace

CPropDlgSBLSimple::CPropDlgSBLSimple(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form,
                                     common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), SimpleBlockLayout(), 0, prompt) {
  SetHelpContext(kSolidBlockHelpContext);
}

CPropDlgSBL::CPropDlgSBL(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CJoulePowerPanel(parent, std::move(form), SolidBlockLayout(), 3, prompt) {
  SetHelpContext(kSolidBlockHelpContext);
}

void RegisterSolidBlockEditSelected(CAppObj& app) {
  RegisterSpreadPowerEditSelected<CProps_SBL, CPropDlgSBLForm, CPropDlgSBL>(
      app, kPropsSBL, sbl_controls::kHeatTransferPanel, [](FormHost host, CProps_SBL& block) {
        return std::make_shared<CPropDlgSBLForm>(std::move(host), block, true);
      });
}

void UnregisterSolidBlockEditSelected() { UnregisterEditSelected(kPropsSBL); }

}  // namespace modeller
