#include "modeller/ui/dialogs/props/prop_dlg_fsr.hpp"

#include "modeller/forms/props/prop_dlg_fsr_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {

std::vector<FrameItem> FlowSourceLayout() {
  namespace f = fsr_controls;
  namespace u = unit_categories;
  return {
      {f::kMassFlow, kDialogItself, "&Mass Flow Rate (%s)", 11187, u::kMassFlowRate},
      {f::kSourceType, kDialogItself, "Source or Sink"},
      {f::kX, kDialogItself, "&x component", 10651},
      {f::kY, kDialogItself, "&y component", 10653},
      {f::kZ, kDialogItself, "&z component", 10655},
      {f::kAlpha, kDialogItself, "&Alpha (%s)", 10647, u::kAngle},
      {f::kBeta, kDialogItself, "&Beta (%s)", 10649, u::kAngle},
      {f::kTurbulence, kDialogItself, "&Turbulence Level", 10490},
      {f::kTemperature, kDialogItself, "&Ambient Temperature (%s)", 10359, u::kTemperature},
      {f::kTemperatureTable, kDialogItself, "Transient"},
      {f::kEnableEmissivity, kDialogItself, "&Enable Emissivity"},
      {f::kEmissivity, kDialogItself, "Em&issivity", 10378},
      {f::kSolarAbsorptivity, kDialogItself, "&Solar Absorptivity", 11240},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
      {form_buttons::kUnits},
  };
}

}  // namespace

CPropDlgFSR::CPropDlgFSR(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), FlowSourceLayout(), 0, prompt) {}

}  // namespace modeller
