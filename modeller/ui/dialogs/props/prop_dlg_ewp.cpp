#include "modeller/ui/dialogs/props/prop_dlg_ewp.hpp"

#include <wx/menu.h>

#include "common/ui/foo_button.hpp"
#include "modeller/forms/props/prop_dlg_ewp_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "platform/gui/app.hpp"

namespace modeller {

namespace {

namespace e = ewp_controls;

std::vector<FrameItem> WallPatchLayout() {
  namespace u = unit_categories;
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

}  // namespace

CPropDlgEWP::CPropDlgEWP(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), WallPatchLayout(), 4, prompt) {
  SetHelpContext(0x20000 + 237);
}

int SelectHtcType(wxWindow* button, int current_mode, bool transient) {
  if (button == nullptr) return 0;
  wxMenu menu;
  const struct {
    int command;
    const char* text;
  } items[] = {{e::kConstantItem, "&Constant"}, {e::kCurveItem, "T C&urve"}, {e::kTransientItem, "&Transient"}};
  for (int mode = 0; mode < 3; ++mode) {
    wxMenuItem* item = menu.AppendCheckItem(HtcTypeItemId(mode), items[mode].text);
    item->Check(mode == current_mode);
  }
  menu.Enable(HtcTypeItemId(2), transient);
  auto* foo = dynamic_cast<common::FooButton*>(button);
  const wxPoint at = foo != nullptr ? foo->PopupPoint() : wxPoint(0, button->GetSize().GetHeight());
  const int chosen = gui::TheApp().GetPrompt().ChooseMenuItem(button, menu, at);
  for (int mode = 0; mode < 3; ++mode)
    if (chosen == HtcTypeItemId(mode)) return items[mode].command;
  return 0;
}

int HtcTypeItemId(int mode) { return wxID_HIGHEST + 21 + mode; }

}  // namespace modeller
