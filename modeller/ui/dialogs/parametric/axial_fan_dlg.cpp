#include "modeller/ui/dialogs/parametric/axial_fan_dlg.hpp"

#include <wx/sizer.h>

#include "common/text/user_prompt.hpp"
#include "modeller/forms/parametric/axial_fan_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/parametric/length_sketches.hpp"
#include "modeller/ui/dialogs/parametric/select_object_run.hpp"

namespace modeller {

namespace axial_fan_dlg {

namespace c = axial_fan_controls;
namespace u = unit_categories;

std::vector<FrameItem> AxialFanLayout() {
  const int layout = c::kLayoutPage, shroud = c::kShroudPage;
  return {
      {kPanelSlot},
      {c::kFailed, layout, "Failed Fan"},
      {c::kFlowSpec, layout, "Given"},
      {c::kFlow, layout, "&Flow Rate (%s)", 10397, u::kVolumetricFlowRate},
      {.id = c::kFlowCurve, .panel = layout, .caption = "Constant", .toggle = true, .beside = true},
      {.id = c::kMenuButton, .panel = layout, .dropDown = true, .beside = true},
      {c::kDerivedVelocity, layout, "&Velocity Magnitude (%s)", 10495, u::kVelocity},
      {c::kVelocity, layout, "Velocity (%s)", wxID_ANY, u::kVelocity},
      {c::kDirection, layout, "Flow Direction", 11571},
      {c::kAngularVelocity, layout, "&Angular Velocity (%s)", 10468, u::kAngularVelocity},
      {c::kSlipFactor, layout, "&Slip Factor (%)", 11002},
      {c::kTurbulence, layout, "&Turbulence Level", 10490},
      {c::kPower, layout, "&Power (%s)", 10451, u::kPower},
      {.id = c::kPowerTable, .panel = layout, .caption = "Transient", .toggle = true, .beside = true},
      {c::kSolar, layout, "Solar A&bsorptivity", 11240},
      {c::kInclined, shroud, "&Inclined Fan"},
      {c::kAngle, shroud, "Angle (around x axis) (%s)", 11563, u::kAngle},
      {c::kShroudDepth, shroud, "&Shroud Depth (%s)", 11164, u::kLength},
      {c::kShroudConductivity, shroud, "&Thermal Conductivity (%s)", 11171, u::kThermalConductivity},
      {.id = c::kShroudMaterial, .panel = shroud, .caption = "Material...", .beside = true},
      {c::kHubDiameter, shroud, "&Hub Diameter (%s)", 11162, u::kLength},
      {c::kHubConductivity, shroud, "Thermal &Conductivity (%s)", 11169, u::kThermalConductivity},
      {.id = c::kHubMaterial, .panel = shroud, .caption = "Material...", .beside = true},
      {c::kReverse},  // the form names it
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
      {.id = c::kLibrary, .caption = "&Library"},
  };
}

}  // namespace axial_fan_dlg

CFanHubShroudDlg::CFanHubShroudDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form,
                                   common::IUserPrompt& prompt)
    : CTabbedPropertyPanel(parent, std::move(form), axial_fan_dlg::AxialFanLayout(), axial_fan_controls::kPageCount,
                           prompt, axial_fan_controls::kPages, PageTitles(axial_fan_controls::kPageCount)) {
  SetHelpContext(0x20000 + 453);
  AddSketch(axial_fan_controls::kShroudPage, length_sketches::kAxialFan, length_sketches::AxialFan(), {220, 140});
  ShowFirst();
  const Check refused = Form().OpeningRefusal();
  if (!refused) return;
  common::ShowWarningMessage(prompt, refused->text);
  // Ended as Cancel once it runs (the modeless one is not made at all).
  CallAfter([this] {
    wxWindow* cancel = Item(form_buttons::kCancel);
    if (cancel == nullptr) return;
    wxCommandEvent pressed(wxEVT_BUTTON, form_buttons::kCancel);
    pressed.SetEventObject(cancel);
    cancel->GetEventHandler()->ProcessEvent(pressed);
  });
}

void CFanHubShroudDlg::RunAbove(std::shared_ptr<CPropDlgBaseForm> form) {
  if (!RunSelectObject(this, form)) CPropertyPanel::RunAbove(std::move(form));
}

}  // namespace modeller
