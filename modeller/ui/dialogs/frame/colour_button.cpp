#include "modeller/ui/dialogs/frame/colour_button.hpp"

#include <wx/colour.h>

#include <array>
#include <optional>

#include "modeller/ui/dialogs/frame/property_panel.hpp"
#include "platform/gui/app.hpp"

namespace modeller {

namespace {

wxColour FromStored(std::uint32_t c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The custom colours the user kept, shared by every colour button of the run.
std::array<std::uint32_t, 16>& CustomColours() {
  static std::array<std::uint32_t, 16> custom{};
  return custom;
}

}  // namespace

void BindColourButton(CPropertyPanel& dialog, int id, int panel, std::function<std::uint32_t()> colour,
                      std::function<void(std::uint32_t)> set_colour) {
  wxWindow* button = dialog.Item(id, panel);
  if (button == nullptr) return;
  button->SetBackgroundColour(FromStored(colour()));
  // Bound after the frame's handler, so it runs first and the form is not pressed.
  button->Bind(wxEVT_BUTTON, [&dialog, button, colour, set_colour](wxCommandEvent&) {
    const std::optional<std::uint32_t> chosen =
        gui::TheApp().GetPrompt().ChooseColour(colour(), CustomColours(), &dialog);
    if (!chosen) return;
    set_colour(*chosen);
    button->SetBackgroundColour(FromStored(*chosen));
  });
}

}  // namespace modeller
