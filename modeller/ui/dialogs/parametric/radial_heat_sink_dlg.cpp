#include "modeller/ui/dialogs/parametric/radial_heat_sink_dlg.hpp"

#include "modeller/forms/parametric/radial_heat_sink_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace radial_heat_sink_dlg {

std::vector<FrameItem> RadialSinkLayout() {
  namespace c = radial_sink_controls;
  namespace u = unit_categories;
  return {
      {c::kName, kDialogItself, "&Name"},
      {c::kFinCount, kDialogItself, "Number of &Fins"},
      {c::kHeight, kDialogItself, "Heat &Sink Height (%s)", 11044, u::kLength},
      {c::kProperties, kDialogItself, "Properties..."},
      {c::kFinDiameter, kDialogItself, "Fin &Diameter (%s)", 11023, u::kLength},
      {c::kFinThickness, kDialogItself, "Fin &Thickness (%s)", 11024, u::kLength},
      {c::kCentrePost, kDialogItself, "&Center Post Diameter (%s)", 11046, u::kLength},
      {c::kContactPost, kDialogItself, "Contact &Post"},
      {c::kPostDiameter, kDialogItself, "Post D&iameter (%s)", 11018, u::kLength},
      {c::kPostHeight, kDialogItself, "Post &Height (%s)", 11019, u::kLength},
      {c::kCellsBetween, kDialogItself, "Minimum Grid Cells Bet&ween Fins", 11272},
      {c::kCellsAlong, kDialogItself, "Alon&g Fin Diameter", 11273},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
  };
}

}  // namespace radial_heat_sink_dlg

CRadialHeatSinkDlg::CRadialHeatSinkDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form,
                                       common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), radial_heat_sink_dlg::RadialSinkLayout(), 0, prompt) {
  SetHelpContext(0x20000 + 345);
}

}  // namespace modeller
