#include "modeller/ui/dialogs/props/prop_dlg_hsx.hpp"

#include <wx/menu.h>

#include "common/ui/foo_button.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/forms/props/prop_dlg_hsx_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "platform/gui/app.hpp"

namespace modeller {

namespace {

namespace hsx = hsx_controls;
namespace u = unit_categories;

std::vector<FrameItem> HeatSourceLayout() {
  return {
      {hsx::kPower, kDialogItself, "&Power (%s)", 10451, u::kPower},
      {.id = hsx::kPower + kTableButtonOffset, .caption = "Edit Table...", .beside = true},
      {hsx::kDependence, kDialogItself, "Transient"},
      {hsx::kJoule, kDialogItself, "Joule"},
      {hsx::kEditJoule, kDialogItself, "Edit..."},
      {.id = hsx::kMenuButton, .dropDown = true, .beside = true},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
      {form_buttons::kUnits},
  };
}

std::vector<FrameItem> JouleLayout() {
  return {
      {hsx::kCurrent, kDialogItself, "&Current (%s)", 11429, u::kCurrent},
      {hsx::kCurrentDir, kDialogItself, "Current Direction"},
      {hsx::kResistivity, kDialogItself, "&Resistivity (%s)", 10908, u::kElectricalResistivity},
      {hsx::kTempCoeff, kDialogItself, "Temperature &Coefficient (%s)", 11431, 21},
      {hsx::kTref, kDialogItself, "Reference &Temperature (%s)", 11433, u::kTemperature},
      {hsx::kTlow, kDialogItself, "Temperature &Low (%s)", 11435, u::kTemperature},
      {hsx::kThigh, kDialogItself, "Temperature &High (%s)", 11437, u::kTemperature},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

}  // namespace

const LaidOutWindow kHeatSourceWindow{&HeatSourceLayout, 0, kHeatSourceHelpContext, &RunJouleAbove};

void CJoulePowerPanel::RunAbove(std::shared_ptr<CPropDlgBaseForm> form) {
  if (!RunJouleAbove(this, form, Prompt())) CPropertyPanel::RunAbove(std::move(form));
}

bool RunJouleAbove(wxWindow* parent, const std::shared_ptr<CPropDlgBaseForm>& form, common::IUserPrompt& prompt) {
  if (!std::dynamic_pointer_cast<CPropDlgJouleForm>(form)) return false;
  CPropDlgJoule joule(parent, form, prompt);
  joule.ShowModal();
  return true;
}

CPropDlgJoule::CPropDlgJoule(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), JouleLayout(), 0, prompt) {}

int SelectPowerType(wxWindow* button, int current_kind, bool transient) {
  if (button == nullptr) return 0;
  wxMenu menu;
  const struct {
    int command;
    const char* text;
  } items[] = {{hsx::kConstantItem, "&Constant"},
               {hsx::kCurveItem, "T C&urve"},
               {hsx::kTransientItem, "&Transient"},
               {hsx::kJouleItem, "&Joule Heating"}};
  for (int kind = 0; kind < 4; ++kind) {
    wxMenuItem* item = menu.AppendCheckItem(PowerTypeItemId(kind), items[kind].text);
    item->Check(kind == current_kind);
  }
  menu.Enable(PowerTypeItemId(2), transient);
  auto* foo = dynamic_cast<common::FooButton*>(button);
  const wxPoint at = foo != nullptr ? foo->PopupPoint() : wxPoint(0, button->GetSize().GetHeight());
  const int chosen = gui::TheApp().GetPrompt().ChooseMenuItem(button, menu, at);
  for (int kind = 0; kind < 4; ++kind)
    if (chosen == PowerTypeItemId(kind)) return items[kind].command;
  return 0;
}

int PowerTypeItemId(int kind) { return wxID_HIGHEST + 1 + kind; }

}  // namespace modeller
