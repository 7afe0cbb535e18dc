#include "modeller/ui/dialogs/props/prop_dlg_mpo.hpp"

#include <wx/colour.h>

#include <array>
#include <optional>

#include "platform/gui/app.hpp"

#include "modeller/forms/props/prop_dlg_small_forms.hpp"
#include "modeller/model/props/param_table.hpp"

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

// 0x00BBGGRR, as the probe stores it.
wxColour FromStored(std::int32_t c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

CPropDlgMPO::CPropDlgMPO(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), ProbeLayout(), 0, prompt) {
  SetHelpContext(kMonitorProbeHelpContext);
  if (wxWindow* button = Item(mpo_controls::kColor)) {
    // Bound after the frame's handler, so it runs first and the form is not pressed.
    button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseColor(); });
  }
  ShowColor();
}

void CPropDlgMPO::ShowColor() {
  auto* form = dynamic_cast<CPropDlgMPOForm*>(&Form());
  wxWindow* button = Item(mpo_controls::kColor);
  if (form != nullptr && button != nullptr) button->SetBackgroundColour(FromStored(form->Color()));
}

void CPropDlgMPO::ChooseColor() {
  auto* form = dynamic_cast<CPropDlgMPOForm*>(&Form());
  if (form == nullptr) return;
  static std::array<std::uint32_t, 16> custom{};
  const std::optional<std::uint32_t> chosen = gui::TheApp().GetPrompt().ChooseColour(static_cast<std::uint32_t>(form->Color()), custom, this);
  if (!chosen) return;
  form->SetColor(static_cast<std::int32_t>(*chosen));
  ShowColor();
}

}  // namespace modeller
