#include "modeller/ui/dialogs/props/prop_dlg_mpo.hpp"

#include "modeller/forms/props/prop_dlg_small_forms.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/frame/colour_button.hpp"

namespace modeller {

namespace {

std::vector<FrameItem> ProbeLayout() {
  namespace c = mpo_controls;
  return {
      {c::kColor, kDialogItself, "&Line Color"},
      {c::kStyle, kDialogItself, "&Line Style"},
      {c::kTemperature, kDialogItself, "Temperature"},
      {c::kPressure, kDialogItself, "Pressure"},
      {c::kVelocity, kDialogItself, "Velocity"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

}  // namespace

CPropDlgMPO::CPropDlgMPO(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), ProbeLayout(), 0, prompt) {
  SetHelpContext(kMonitorProbeHelpContext);
  if (auto* probe = dynamic_cast<CPropDlgMPOForm*>(&Form()))
    BindColourButton(*this, mpo_controls::kColor, kDialogItself,
                     [probe] { return static_cast<std::uint32_t>(probe->Color()); },
                     [probe](std::uint32_t colour) { probe->SetColor(static_cast<std::int32_t>(colour)); });
}

}  // namespace modeller
