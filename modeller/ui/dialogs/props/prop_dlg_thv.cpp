#include "modeller/ui/dialogs/props/prop_dlg_thv.hpp"

#include "modeller/forms/props/prop_dlg_thv_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {

std::vector<FrameItem> ViaLayout() {
  namespace c = thv_controls;
  namespace u = unit_categories;
  return {
      {c::kCount, kDialogItself, "&Number of vias"},
      {c::kDiameter, kDialogItself, "&Diameter (%s)", 11102, u::kLength},
      {c::kPlatingThickness, kDialogItself, "Plating &Thickness (%s)", 11104, u::kLength},
      {c::kPlatingMaterial, kDialogItself, "Plating &Material (%s)", 11356, u::kThermalConductivity},
      {c::kPlatingConductivity, kDialogItself, ""},
      {c::kPercentFilled, kDialogItself, "Percent of &Filled (%)"},
      {c::kFillMaterial, kDialogItself, "Fill M&aterial (%s)", 11358, u::kThermalConductivity},
      {c::kFillConductivity, kDialogItself, ""},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

}  // namespace

CPropDlgTHV::CPropDlgTHV(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), ViaLayout(), 0, prompt) {
  SetHelpContext(kThermalViaHelpContext);
}

}  // namespace modeller
