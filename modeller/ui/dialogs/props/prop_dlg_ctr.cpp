#include "modeller/ui/dialogs/props/prop_dlg_ctr.hpp"

#include "modeller/forms/props/prop_dlg_ctr_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {

std::vector<FrameItem> ContactLayout() {
  namespace c = ctr_controls;
  namespace u = unit_categories;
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

}  // namespace

CPropDlgCTR::CPropDlgCTR(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), ContactLayout(), 4, prompt) {
  SetHelpContext(kContactResistanceHelpContext);
}

}  // namespace modeller
