#include "options/options_form.hpp"

#include "editor/field_text.hpp"

namespace unitra {

OptionsForm OptionsForm::From(const UnitraSettings& settings) {
  return {settings.always_on_top, settings.copy_to_clipboard, settings.hide_logo,
          std::to_string(static_cast<std::uint32_t>(settings.precision))};
}

void OptionsForm::ApplyTo(UnitraSettings& settings) const {
  settings.always_on_top = always_on_top;
  settings.copy_to_clipboard = copy_to_clipboard;
  settings.hide_logo = hide_logo;
  // Kept as the stored DWORD keeps it; a count beyond the int range formats at 6 digits.
  settings.precision = static_cast<int>(ReadPrecision(precision));
}

}  // namespace unitra
