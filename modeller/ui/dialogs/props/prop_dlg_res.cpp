#include "modeller/ui/dialogs/props/prop_dlg_res.hpp"

#include "modeller/forms/props/prop_dlg_res_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_hsx.hpp"

namespace modeller {

namespace {

std::vector<FrameItem> ResistorLayout() {
  namespace c = res_controls;
  namespace hsx = hsx_controls;
  namespace u = unit_categories;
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

}  // namespace

CPropDlgRES1Page::CPropDlgRES1Page(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form,
                                   common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), ResistorLayout(), 0, prompt) {
  SetHelpContext(kResistorHelpContext);
}

void CPropDlgRES1Page::RunAbove(std::shared_ptr<CPropDlgBaseForm> form) {
  CPropDlgJoule joule(this, std::move(form), Prompt());
  joule.ShowModal();
}

}  // namespace modeller
