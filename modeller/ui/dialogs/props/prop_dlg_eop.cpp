#include "modeller/ui/dialogs/props/prop_dlg_eop.hpp"

#include "modeller/forms/props/prop_dlg_eop_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {

std::vector<FrameItem> OpeningLayout() {
  namespace e = eop_controls;
  namespace u = unit_categories;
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

}  // namespace

CPropDlgEOP::CPropDlgEOP(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), OpeningLayout(), 0, prompt) {
  SetHelpContext(0x20000 + 235);
}

}  // namespace modeller
