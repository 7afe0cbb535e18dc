#include "modeller/ui/dialogs/boards/new_pcb_props_dlg.hpp"

#include <wx/choice.h>
#include <wx/sizer.h>

#include "modeller/forms/boards/new_pcb_props_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/forms/props/prop_dlg_thv_form.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_hsx.hpp"
#include "modeller/ui/dialogs/props/register_dialogs.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace new_pcb_props_dlg {

namespace nc = new_pcb_controls;
namespace u = unit_categories;

std::vector<FrameItem> BoardLayout() {
  const int props = nc::kPropertiesPage, comps = nc::kComponentsPage;
  return {
      {kPanelSlot},
      {nc::kShape, props, "Board Shape"},
      {.id = nc::kMode, .panel = props, .caption = "Thermal Conductivity", .greyable = true},
      {nc::kInPlane, props, "I&n-plane (%s)", 11126, u::kThermalConductivity},
      {nc::kThrough, props, "Throu&gh-plane (%s)", 11127, u::kThermalConductivity},
      {nc::kDielectric, props, "&Dielectric Material"},
      {nc::kDielectricK, props, "Dielectric k (%s)", 11401, u::kThermalConductivity},
      {nc::kInPlaneMaterial, props, "&Material..."},
      {nc::kVias, props, "&Vias Properties"},
      {nc::kPower, props, "&Power (%s)", 10451, u::kPower},
      {.id = nc::kPower + kTableButtonOffset, .panel = props, .caption = "Edit Table...", .beside = true},
      {nc::kPowerDependence, props, "Transient"},
      {.id = hsx_controls::kMenuButton, .panel = props, .dropDown = true, .beside = true},
      {hsx_controls::kEditJoule, props, "Edit..."},
      {hsx_controls::kJoule, props, "Joule"},
      {nc::kEmissivity, props, "&Emissivity", 10378},
      {nc::kHeatCapacity, props, "&Heat Capacity (%s)", 10399, u::kHeatCapacity},
      {nc::kDensity, props, "Densit&y (%s)", 10364, u::kDensity},
      {nc::kInitialTemperature, props, "Initial Tempe&rature (%s)", 10409, u::kTemperature},
      {nc::kLayers, props, "Layers"},
      {nc::kLayerCell[0], props, "Layer Name"},
      {nc::kLayerCell[1], props, "Material"},
      {nc::kLayerCell[2], props, "Thermal Conductivity (%s)", wxID_ANY, u::kThermalConductivity},
      {nc::kLayerCell[3], props, "Thickness (%s)", wxID_ANY, u::kLength},
      {nc::kLayerCell[4], props, "Position, z (%s)", wxID_ANY, u::kLength},
      {nc::kLayerCell[5], props, "% Coverage"},
      {nc::kLayerCell[6], props, "Current (A)"},
      {nc::kLayerEnter, props, "&Set"},
      {nc::kAddLayer, props, "&Add layer"},
      {nc::kImport, props, "&Import..."},
      {nc::kRemoveLayer, props, "&Remove"},
      {nc::kRemoveAllLayers, props, "Remove A&ll"},
      {nc::kResistors, comps, "Components"},
      {nc::kResistorCell[0], comps, "Power (%s)", wxID_ANY, u::kPower},
      {nc::kResistorCell[1], comps, "x_pcb (%s)", wxID_ANY, u::kLength},
      {nc::kResistorCell[2], comps, "y_pcb (%s)", wxID_ANY, u::kLength},
      {nc::kResistorCell[3], comps, "Length (%s)", wxID_ANY, u::kLength},
      {nc::kResistorCell[4], comps, "Width (%s)", wxID_ANY, u::kLength},
      {nc::kResistorCell[5], comps, "Height (%s)", wxID_ANY, u::kLength},
      {nc::kResistorCell[6], comps, "Rjb (%s)", wxID_ANY, u::kThermalResistance},
      {nc::kResistorCell[7], comps, "Rjc (%s)", wxID_ANY, u::kThermalResistance},
      {nc::kResistorCell[8], comps, "Rjs (%s)", wxID_ANY, u::kThermalResistance},
      {nc::kResistorEnter, comps, "&Set"},
      {nc::kAddResistor, comps, "&Add resistor"},
      {nc::kRemoveResistor, comps, "&Remove"},
      {nc::kRemoveAllResistors, comps, "Remove A&ll"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
  };
}

}  // namespace new_pcb_props_dlg

CNewPcbPropsDlg::CNewPcbPropsDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CTabbedPropertyPanel(parent, std::move(form), new_pcb_props_dlg::BoardLayout(), new_pcb_controls::kPageCount,
                           prompt, new_pcb_controls::kPages, PageTitles(new_pcb_controls::kPageCount)) {
  SetHelpContext(0x20000 + 405);
  ShowFirst();
}

wxWindow* CNewPcbPropsDlg::PowerMenuButton() const { return Item(hsx_controls::kMenuButton, new_pcb_controls::kPropertiesPage); }

void CNewPcbPropsDlg::RunAbove(std::shared_ptr<CPropDlgBaseForm> form) {
  if (RunJouleAbove(this, form, Prompt())) return;
  if (std::dynamic_pointer_cast<CPropDlgTHVForm>(form) && RunPropertySetDialog(this, form, kPropsTHV, Prompt())) return;
  CTabbedPropertyPanel<CNewPcbPropsDlgForm>::RunAbove(std::move(form));
}

}  // namespace modeller
