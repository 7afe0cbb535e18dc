// The options dialog's fields without the window: the three switches and the precision as
// typed (0 to 20 on the spin button's arrows, any unsigned number typed; what is not one reads
// as 0). OK applies them; Cancel drops the form.
#pragma once

#include <string>

#include "settings/unitra_settings.hpp"

namespace unitra {

inline constexpr int kSpinPrecisionMin = 0;
inline constexpr int kSpinPrecisionMax = 20;

struct OptionsForm {
  bool always_on_top = false;
  bool copy_to_clipboard = false;
  bool hide_logo = false;
  std::string precision;

  static OptionsForm From(const UnitraSettings& settings);
  void ApplyTo(UnitraSettings& settings) const;
};

}  // namespace unitra
