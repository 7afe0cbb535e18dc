#include "modeller/ui/dialogs/datacentre/dc_unit_layouts.hpp"

#include "modeller/forms/datacentre/cool_device_dlg_form.hpp"
#include "modeller/forms/datacentre/crac_dlg_form.hpp"
#include "modeller/forms/datacentre/rack_dlg_form.hpp"
#include "modeller/forms/datacentre/tile_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller::dc_unit_layouts {

namespace u = unit_categories;
namespace t = dc_thermal_controls;

namespace {
void AddThermal(std::vector<FrameItem>& items, int p) {
  items.insert(items.end(), {
      {t::kSupplyMode, p, "Supply Temperature"},
      {t::kSupplyT, p, "Tsupply (%s)", 14042, u::kTemperature},
      {t::kThermostat, p, "Thermostatic control"},
      {t::kThermostatT, p, "Thermostat T (%s)", 14032, u::kTemperature},
      {t::kLawMode, p, "Variable Supply"},
      {t::kOpReturnT, p, "Treturn (%s)", 14027, u::kTemperature},
      {t::kOpSupplyT, p, "Tsupply (%s)", 14028, u::kTemperature},
      {t::kRisePer5, p, "Tsupply Rise per 5 deg Treturn Rise", 14029},
      {t::kReturnT1, p, "Point 1 Treturn (%s)", 14030, u::kTemperature},
      {t::kHeat1, p, "Point 1 Sensible Heat (%s)", 14031, u::kPower},
      {t::kReturnT2, p, "Point 2 Treturn (%s)", wxID_ANY, u::kTemperature},
      {t::kHeat2, p, "Point 2 Sensible Heat (%s)", wxID_ANY, u::kPower},
  });
}

void AddButtons(std::vector<FrameItem>& items) {
  items.push_back({dc_unit_controls::kLibrary, kDialogItself, "Library"});
  for (int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply}) items.push_back({id});
}
}  // namespace

std::vector<FrameItem> Rack() {
  namespace c = rack_controls;
  std::vector<FrameItem> items{
      {kPanelSlot},
      {c::kFailed, 0, "Turned off / Failed"},
      {c::kName, 0, "Name"},
      {c::kNameplate, 0, "Nameplate"},
      {dc_unit_controls::kColour, 0, "Color"},
      {c::kWidth, 0, "Width (%s)", 14080, u::kLength},
      {c::kHeight, 0, "Height (%s)", 14081, u::kLength},
      {c::kDepth, 0, "Depth (%s)", 14082, u::kLength},
      {c::kMaxInlet, 0, "T Max Inlet (%s)", 14084, u::kTemperature},
      {c::kRearDoor, 0, "Rear Door Heat Exchanger Installed"},
      {c::kHeatRemoval, 0, "Percent Heat Removal", 14164},
      {c::kDoorThickness, 0, "Thickness (%s)", 14186, u::kLength},
  };
  static constexpr const char* kFaces[8] = {"From Front", "From Rear", "From Top", "From Bottom",
                                            "To Front",   "To Rear",   "To Top",   "To Bottom"};
  for (int i = 0; i < 8; ++i) items.push_back({c::kFaceFirst + i, 1, kFaces[i]});
  items.insert(items.end(), {
      {c::kExhaustDuct, 1, "Top Exhaust Duct"},
      {c::kDuctA, 1, "A (%s)", 14086, u::kLength},
      {c::kDuctB, 1, "B (%s)", 14087, u::kLength},
      {c::kDuctC, 1, "C (%s)", 14091, u::kLength},
      {c::kDuctD, 1, "D (%s)", 14093, u::kLength},
      {c::kDuctHeight, 1, "Height (%s)", 14095, u::kLength},
      {c::kCableCutout, 1, "Cable Cutout"},
      {c::kCutoutArea, 1, "Area (%s)", 14176, u::kArea},
      {c::kCutoutOpen, 1, "Percent Open", 14189},
      {c::kAdd, 2, "&Add"},
      {c::kUp, 2, "&Up"},
      {c::kDown, 2, "&Down"},
      {c::kRemove, 2, "&Remove"},
      {c::kRemoveAll, 2, "Remove A&ll"},
  });
  AddButtons(items);
  return items;
}

std::vector<FrameItem> Crac() {
  namespace c = crac_controls;
  std::vector<FrameItem> items{
      {kPanelSlot},
      {c::kFailed, 0, "Turned off / Failed"},
      {c::kName, 0, "Name"},
      {c::kNameplate, 0, "Nameplate"},
      {dc_unit_controls::kColour, 0, "Color"},
      {c::kWidth, 0, "Width (%s)", 14012, u::kLength},
      {c::kHeight, 0, "Height (%s)", 14013, u::kLength},
      {c::kDepth, 0, "Depth (%s)", 14014, u::kLength},
      {c::kDuctHeight, 0, "Duct Height (%s)", 14015, u::kLength},
      {c::kAutoDuct, 0, "Auto"},
      {c::kTurningVane, 0, "Turning Vane Installed"},
      {c::kFlowRate, 1, "Flow Rate (%s)", 14034, u::kVolumetricFlowRate},
      {c::kAlpha, 1, "Alpha (%s)", 14035, u::kAngle},
  };
  AddThermal(items, CCRACDlgForm::kThermal);
  items.insert(items.end(), {{c::kAdd, 3, "&Add"}, {c::kRemove, 3, "&Remove"}, {c::kRemoveAll, 3, "Remove A&ll"}});
  AddButtons(items);
  return items;
}

std::vector<FrameItem> CoolDevice() {
  namespace c = cool_device_controls;
  std::vector<FrameItem> items{
      {kPanelSlot},
      {c::kName, 0, "Name"},
      {c::kNameplate, 0, "Nameplate"},
      {dc_unit_controls::kColour, 0, "Color"},
      {c::kStatus, 0, "Status"},
      {c::kFlowRate, 0, "Flow Rate (%s)", 14051, u::kVolumetricFlowRate},
  };
  AddThermal(items, CCoolDeviceDlgForm::kThermal);
  items.push_back({c::kResetDevice, kDialogItself, "Reset Device"});
  AddButtons(items);
  return items;
}

std::vector<FrameItem> Tile() {
  namespace c = tile_controls;
  std::vector<FrameItem> items{
      {c::kName, kDialogItself, "Name"},
      {dc_unit_controls::kColour, kDialogItself, "Color"},
      {c::kType, kDialogItself, "Type"},
      {c::kPercentOpen, kDialogItself, "Tile Percent Open", 14152},
      {c::kDamper, kDialogItself, "Damper"},
      {c::kDamperOpen, kDialogItself, "Damper Percent Open", 14160},
      {c::kCutoutArea, kDialogItself, "Area (%s)", 14157, u::kArea},
      {c::kFlow, kDialogItself, "Flow Rate (%s)", 14148, u::kVolumetricFlowRate},
      {.id = c::kCurve, .caption = "Curve", .toggle = true, .beside = true},
      {c::kPressureDrop, kDialogItself, "Pressure Drop (%s)", 14150, u::kPressure},
      {c::kPlacement, kDialogItself, "Placement"},
  };
  AddButtons(items);
  return items;
}

}  // namespace modeller::dc_unit_layouts
