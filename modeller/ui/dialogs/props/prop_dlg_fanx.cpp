#include "modeller/ui/dialogs/props/prop_dlg_fanx.hpp"

#include <wx/menu.h>

#include "common/text/user_prompt.hpp"
#include "common/ui/foo_button.hpp"
#include "modeller/forms/props/prop_dlg_fanx_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "platform/gui/app.hpp"

namespace modeller {

namespace {

namespace fc = fan_controls;
namespace u = unit_categories;

std::vector<FrameItem> FanLayout() {
  return {
      {fc::kFailed, kDialogItself, "Faile&d Fan"},
      {fc::kFlowSpec, kDialogItself, "Flow given by"},
      {fc::kFlow, kDialogItself, "&Flow Rate (%s)", 10397, u::kVolumetricFlowRate},
      {fc::kFlowCurve, kDialogItself, "Curve"},
      {.id = fc::kMenuButton, .dropDown = true},
      {fc::kDerivedVelocity, kDialogItself, "&Velocity Magnitude (%s)", 10495, u::kVelocity},
      {fc::kVelocity, kDialogItself, "&Velocity Magnitude (%s)", 10496, u::kVelocity},
      {fc::kDirection, kDialogItself, "Flow Direction", 11571},
      {fc::kReverse, kDialogItself, "Reverse"},
      {fc::kAngle, kDialogItself, "Angle (around x axis) (%s)", 11563, u::kAngle},
      {fc::kAngularVelocity, kDialogItself, "An&gular Velocity (%s)", 10468, u::kAngularVelocity},
      {fc::kSlipFactor, kDialogItself, "&Slip Factor (%)", 11002},
      {fc::kTurbulence, kDialogItself, "&Turbulence Level", 10490},
      {fc::kUseSolar, kDialogItself, "Solar"},
      {fc::kSolarAbsorptivity, kDialogItself, "S&olar Absorptivity", 11240},
      {fc::kPower, kDialogItself, "&Power (%s)", 10451, u::kPower},
      {fc::kPowerTable, kDialogItself, "Transient"},
      {fc::kGaugePressure, kDialogItself, "Gauge Pressure (%s)", 10353, u::kPressure},
      {fc::kGaugeTable, kDialogItself, "Transient"},
      {fc::kTemperature, kDialogItself, "Temperature (%s)", 10359, u::kTemperature},
      {fc::kTemperatureTable, kDialogItself, "Transient"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
      {form_buttons::kUnits},
  };
}

}  // namespace

CPropDlgFANx::CPropDlgFANx(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), FanLayout(), 0, prompt) {
  SetHelpContext(0x20000 + 238);
  auto* fan = dynamic_cast<CPropDlgFANxForm*>(&Form());
  if (fan == nullptr || !fan->OpeningRefusal()) return;
  common::ShowWarningMessage(prompt, fan->OpeningRefusal()->text);
  // Ended as Cancel once it runs, modal or modeless.
  CallAfter([this] {
    wxWindow* cancel = Item(form_buttons::kCancel);
    if (cancel == nullptr) return;
    wxCommandEvent pressed(wxEVT_BUTTON, form_buttons::kCancel);
    pressed.SetEventObject(cancel);
    cancel->GetEventHandler()->ProcessEvent(pressed);
  });
}

int SelectFlowRateType(wxWindow* button, int current_kind, bool transient) {
  if (button == nullptr) return 0;
  wxMenu menu;
  const struct {
    int command;
    const char* text;
  } items[] = {{fc::kConstantItem, "&Constant"},
               {fc::kPressureCurveItem, "d&P Curve"},
               {fc::kTemperatureCurveItem, "&T Curve "},
               {fc::kTransientItem, "T&ransient"}};
  for (int kind = 0; kind < 4; ++kind) {
    wxMenuItem* item = menu.AppendCheckItem(FlowRateTypeItemId(kind), items[kind].text);
    item->Check(kind == current_kind);
  }
  menu.Enable(FlowRateTypeItemId(1), !transient);
  menu.Enable(FlowRateTypeItemId(3), transient);
  auto* foo = dynamic_cast<common::FooButton*>(button);
  const wxPoint at = foo != nullptr ? foo->PopupPoint() : wxPoint(0, button->GetSize().GetHeight());
  const int chosen = gui::TheApp().GetPrompt().ChooseMenuItem(button, menu, at);
  for (int kind = 0; kind < 4; ++kind)
    if (chosen == FlowRateTypeItemId(kind)) return items[kind].command;
  return 0;
}

int FlowRateTypeItemId(int kind) { return wxID_HIGHEST + 11 + kind; }

}  // namespace modeller
