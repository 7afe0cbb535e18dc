#include "modeller/ui/dialogs/props/kind_layouts.hpp"

#include "modeller/forms/props/prop_dlg_clp_form.hpp"
#include "modeller/forms/props/prop_dlg_cpl_form.hpp"
#include "modeller/forms/props/prop_dlg_ctr_form.hpp"
#include "modeller/forms/props/prop_dlg_eop_form.hpp"
#include "modeller/forms/props/prop_dlg_ewp_form.hpp"
#include "modeller/forms/props/prop_dlg_fsr_form.hpp"
#include "modeller/forms/props/prop_dlg_pcm_form.hpp"
#include "modeller/forms/props/prop_dlg_res_form.hpp"
#include "modeller/forms/props/prop_dlg_rgn_form.hpp"
#include "modeller/forms/props/prop_dlg_small_forms.hpp"
#include "modeller/forms/props/prop_dlg_thv_form.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/frame/colour_button.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_hsx.hpp"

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

std::vector<FrameItem> ContactLayout() {
  namespace c = ctr_controls;
  return {
      {c::kModel, kDialogItself, "Modeled object"},
      {kPanelSlot},
      {c::kLeadsArea, c::kLeadsPanel, "Leads/Pins/&Balls Area (%s)", 10910, u::kArea},
      {c::kConductivity, c::kLeadsPanel, "&Thermal Conductivity (%s) ", 10470, u::kThermalConductivity},
      {c::kConductivity, c::kInterfacePanel, "&Thermal Conductivity (%s) ", 10470, u::kThermalConductivity},
      {c::kResistivity, c::kResistivityPanel, "&Resistivity (%s)", 10908, u::kResistivity},
      {c::kMaterial, kDialogItself, "Material..."},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kUnits},
  };
}

std::vector<FrameItem> OpeningLayout() {
  namespace e = eop_controls;
  return {
      {e::kGaugePressure, kDialogItself, "Gauge &Pressure (%s)", 10353, u::kPressure},
      {e::kGaugeTable, kDialogItself, "Transient"},
      {e::kTemperature, kDialogItself, "&Temperature (%s)", 10359, u::kTemperature},
      {e::kTemperatureTable, kDialogItself, "Transient"},
      {e::kTurbulence, kDialogItself, "T&urbulence Level", 10490},
      {e::kEmissivity, kDialogItself, "&Emissivity", 10378},
      {e::kSkyTemperature, kDialogItself, "&Sky T (%s)", 11008, u::kTemperature},
      {e::kSkyFromAmbient, kDialogItself, "Sky T follows the ambient"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
      {form_buttons::kUnits},
  };
}

std::vector<FrameItem> WallPatchLayout() {
  namespace e = ewp_controls;
  const int t = e::kTemperaturePanel, q = e::kHeatFluxPanel, p = e::kPowerPanel, h = e::kHtcPanel;
  return {
      {e::kCondition, kDialogItself, "Condition"},
      {kPanelSlot},
      {e::kTemperature, t, "&Temperature (%s)", 10484, u::kTemperature},
      {e::kTemperatureTable, t, "Transient"},
      {e::kHeatFlux, q, "&Heat Flux (%s)", 10402, u::kHeatFlux},
      {e::kHeatFluxTable, q, "Transient"},
      {e::kPower, q, "&Power (%s)", 10451, u::kPower},
      {e::kPower, p, "&Power (%s)", 10451, u::kPower},
      {e::kPowerTable, p, "Transient"},
      {e::kHeatFlux, p, "&Heat Flux (%s)", 10402, u::kHeatFlux},
      {e::kGlobalAmbient, h, "Project's ambient"},
      {e::kTemperature, h, "&Ambient Temperature (%s)", 10484, u::kTemperature},
      {e::kTemperatureTable, h, "Transient"},
      {e::kRadiateToAmbient, h, "Radiate to Ambient"},
      {e::kHtc, h, "&HT Coefficient (%s)", 10404, u::kHeatTransferCoefficient},
      {e::kHtcTable, h, "T Curve"},
      {e::kHtcConstant, h, "Constant"},
      {.id = e::kMenuButton, .panel = h, .dropDown = true},
      {e::kEmissivity, kDialogItself, "&Emissivity", 10378},
      {e::kSolarSpecified, kDialogItself, "Solar"},
      {e::kSolarAbsorptivity, kDialogItself, "&Solar Absorptivity", 11240},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
      {form_buttons::kUnits},
  };
}

std::vector<FrameItem> FlowSourceLayout() {
  namespace f = fsr_controls;
  return {
      {f::kMassFlow, kDialogItself, "&Mass Flow Rate (%s)", 11187, u::kMassFlowRate},
      {f::kSourceType, kDialogItself, "Source or Sink"},
      {f::kX, kDialogItself, "&x component", 10651},
      {f::kY, kDialogItself, "&y component", 10653},
      {f::kZ, kDialogItself, "&z component", 10655},
      {f::kAlpha, kDialogItself, "&Alpha (%s)", 10647, u::kAngle},
      {f::kBeta, kDialogItself, "&Beta (%s)", 10649, u::kAngle},
      {f::kTurbulence, kDialogItself, "&Turbulence Level", 10490},
      {f::kTemperature, kDialogItself, "&Ambient Temperature (%s)", 10359, u::kTemperature},
      {f::kTemperatureTable, kDialogItself, "Transient"},
      {f::kEnableEmissivity, kDialogItself, "&Enable Emissivity"},
      {f::kEmissivity, kDialogItself, "Em&issivity", 10378},
      {f::kSolarAbsorptivity, kDialogItself, "&Solar Absorptivity", 11240},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
      {form_buttons::kUnits},
  };
}

std::vector<FrameItem> PcmLayout() {
  namespace c = pcm_controls;
  // The melting range's label shows the temperature unit; its number is a difference.
  return {
      {c::kConductivity, kDialogItself, "Thermal Conductivity (%s) ", 10470, u::kThermalConductivity},
      {c::kDensity, kDialogItself, "&Density (%s)", 10364, u::kDensity},
      {c::kHeatCapacity, kDialogItself, "&Heat Capacity (%s)", 10399, u::kHeatCapacity},
      {c::kInitialTemp, kDialogItself, "I&nitial Temperature (%s)", 10409, u::kTemperature},
      {c::kMeltingTemp, kDialogItself, "Melting Temperature (%s)", 11498, u::kTemperature},
      {c::kMeltingRange, kDialogItself, "Melting Temperature Range (%s)", 11500, u::kTemperature},
      {c::kLatentHeat, kDialogItself, "Latent Heat (%s)", 11502, u::kLatentHeat},
      {c::kMaxTemp, kDialogItself, "Max Temperature (%s)", 11348, u::kTemperature},
      {c::kEnableEmissivity, kDialogItself, "Enable Emissivity"},
      {c::kEmissivity, kDialogItself, "Emissivity", 10378},
      {c::kSolar, kDialogItself, "&Solar Absorptivity", 11240},
      {c::kMaterial, kDialogItself, "Material..."},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

std::vector<FrameItem> FluidRegionLayout() {
  namespace r = rgn_controls;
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

std::vector<FrameItem> ViaLayout() {
  namespace c = thv_controls;
  return {
      {c::kCount, kDialogItself, "&Number of vias"},
      {c::kDiameter, kDialogItself, "&Diameter (%s)", 11102, u::kLength},
      {c::kPlatingThickness, kDialogItself, "Plating &Thickness (%s)", 11104, u::kLength},
      {c::kPlatingMaterial, kDialogItself, "Plating &Material (%s)", 11356, u::kThermalConductivity},
      {c::kPlatingConductivity, kDialogItself, ""},
      {c::kPercentFilled, kDialogItself, "Percent of &Filled (%)"},
      {c::kFillMaterial, kDialogItself, "Fill M&aterial (%s)", 11358, u::kThermalConductivity},
      {c::kFillConductivity, kDialogItself, ""},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

std::vector<FrameItem> HeatPipeLayout() {
  return {
      {hpp_controls::kResistance, kDialogItself, "&Thermal Resistance (%s)", 11344, u::kThermalResistance},
      {hpp_controls::kMaterial, kDialogItself, "&Pipe Material"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

std::vector<FrameItem> SubmodelLayout() {
  return {
      {smo_controls::kFile, kDialogItself, "Save Submodel to File:"},
      {smo_controls::kBrowse, kDialogItself, "&Browse..."},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

std::vector<FrameItem> ResistorLayout() {
  namespace c = res_controls;
  namespace hsx = hsx_controls;
  // The initial temperature stands where the solar absorptivity, never shown, would.
  return {
      {c::kRjb, kDialogItself, "R junction-&board (%s)", 11092, u::kThermalResistance},
      {c::kRjc, kDialogItself, "R &junction-case (%s)", 11091, u::kThermalResistance},
      {c::kRjs, kDialogItself, "R &junction-side (%s)", 11410, u::kThermalResistance},
      {hsx::kPower, kDialogItself, "&Power (%s)", 10451, u::kPower},
      {hsx::kDependence, kDialogItself, "Transient"},
      {hsx::kJoule, kDialogItself, "Joule"},
      {hsx::kEditJoule, kDialogItself, "Edit..."},
      {.id = hsx::kMenuButton, .dropDown = true},
      {c::kDensity, kDialogItself, "Density (%s)", 10364, u::kDensity},
      {c::kHeatCapacity, kDialogItself, "Heat Capacity (%s)", 11418, u::kHeatCapacity},
      {c::kEmissivity, kDialogItself, "&Emissivity", 10378},
      {c::kInitialTemp, kDialogItself, "&Initial Temperature (%s)", 10409, u::kTemperature},
      {c::kMaxTemp, kDialogItself, "&Max Temperature (%s)", 11348, u::kTemperature},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

std::vector<FrameItem> ProbeLayout() {
  namespace c = mpo_controls;
  return {
      {c::kColor, kDialogItself, "&Line Color"},
      {c::kStyle, kDialogItself, "&Line Style"},
      {c::kTemperature, kDialogItself, "Temperature"},
      {c::kPressure, kDialogItself, "Pressure"},
      {c::kVelocity, kDialogItself, "Velocity"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

void BindProbeColour(CPropertyPanel& dialog) {
  auto* probe = dynamic_cast<CPropDlgMPOForm*>(&dialog.Form());
  if (probe == nullptr) return;
  BindColourButton(dialog, mpo_controls::kColor, kDialogItself,
                   [probe] { return static_cast<std::uint32_t>(probe->Color()); },
                   [probe](std::uint32_t colour) { probe->SetColor(static_cast<std::int32_t>(colour)); });
}

}  // namespace

// The contact resistance's four panels stand over one place (the air gap's is empty), as the
// wall patch's four conditions and the fluid region's liquid and gas.
constexpr int kHelp = 0x20000;
const LaidOutWindow kCoolingPipeWindow{&PipeLayout, 0, kHelp + 234},
    kColdPlateWindow{&ColdPlateLayout, 0, kHelp + 1783}, kContactWindow{&ContactLayout, 4, kHelp + 320},
    kOpeningWindow{&OpeningLayout, 0, kHelp + 235}, kWallPatchWindow{&WallPatchLayout, 4, kHelp + 237},
    kFlowSourceWindow{&FlowSourceLayout, 0, 0}, kPcmWindow{&PcmLayout, 0, kHelp + 1828},
    kFluidRegionWindow{&FluidRegionLayout, 2, 0}, kViaWindow{&ViaLayout, 0, kHelp + 397},
    kHeatPipeWindow{&HeatPipeLayout, 0, kHelp + 1706}, kSubmodelWindow{&SubmodelLayout, 0, kHelp + 245};
// The resistor's Joule heating opens as the heat source's does, its tables as any power's.
const LaidOutWindow kResistorWindow{&ResistorLayout, 0, kHelp + 493, &RunJouleAbove};
const LaidOutWindow kProbeWindow{&ProbeLayout, 0, kHelp + 265, nullptr, &BindProbeColour};

}  // namespace modeller
