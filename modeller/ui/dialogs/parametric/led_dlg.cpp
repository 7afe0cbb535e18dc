#include "modeller/ui/dialogs/parametric/led_dlg.hpp"

#include "modeller/forms/parametric/led_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace led_dlg {

std::vector<FrameItem> LedLayout() {
  namespace c = led_controls;
  namespace u = unit_categories;
  return {
      {c::kName, kDialogItself, "&Name:"},
      {c::kWidth, kDialogItself, "&Width (%s)", 11330, u::kLength},
      {c::kLength, kDialogItself, "&Length (%s)", 11325, u::kLength},
      {c::kThickness, kDialogItself, "&Thickness (%s)", 11331, u::kLength},
      {c::kRjb, kDialogItself, "R &junction-board (%s)", 11335, u::kThermalResistance},
      {c::kRjc, kDialogItself, "R junction-&case (%s)", 11336, u::kThermalResistance},
      {c::kRjs, kDialogItself, "R junction-&side (%s)", 11412, u::kThermalResistance},
      {c::kCurrent, kDialogItself, "&Forward Current (%s)", 11341, u::kCurrent},
      {c::kVoltage, kDialogItself, "Forward &Voltage (%s)", 11342, u::kVoltage},
      {.id = c::kVoltageCurve, .caption = "T Curve", .toggle = true, .beside = true},
      {c::kEfficiency, kDialogItself, "Wall &Plug Efficiency (%)"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
  };
}

}  // namespace led_dlg

CLedDlg::CLedDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), led_dlg::LedLayout(), 0, prompt) {
  SetHelpContext(kLedHelpContext);
}

}  // namespace modeller
