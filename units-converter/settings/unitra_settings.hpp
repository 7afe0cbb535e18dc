// The converter's settings: the layout switches and window position of the main window, and the
// active units (units file, current quantity, every quantity's source and target unit), read
// once before the main window exists and written once after it is gone. The units table itself
// is never written here.
#pragma once

#include <string_view>

#include "settings/settings_store.hpp"
#include "table/active_units.hpp"

namespace unitra {

// Sections (of the initialisation file) and value names, as stored files hold them.
namespace setting {
inline constexpr std::string_view kUnits = "Units";
inline constexpr std::string_view kLayout = "Layout";

inline constexpr std::string_view kUnitsFile = "UnitsFile";
inline constexpr std::string_view kCurrentValue = "CurrentValue";
inline constexpr std::string_view kCurrentUnits = "CurrentUnits";
inline constexpr std::string_view kPrecision = "Precision";
inline constexpr std::string_view kAlwaysOnTop = "AlwaysOnTop";
inline constexpr std::string_view kCopyToClipboard = "CopyToClipboard";
inline constexpr std::string_view kHideLogo = "HodeLogo";  // spelled so in every stored profile
inline constexpr std::string_view kWindowX = "WindowX";
inline constexpr std::string_view kWindowY = "WindowY";
inline constexpr std::string_view kScreenRes = "ScreenRes";
}  // namespace setting

struct UnitraSettings {
  int precision = 6;  // significant digits of a converted value
  bool always_on_top = false;
  bool copy_to_clipboard = false;
  bool hide_logo = false;
  int window_x = 0;  // the main window's top-left corner on the screen
  int window_y = 0;
  bool use_default_position = true;  // open centred instead of at window_x, window_y
};

// Reads the settings and the active units; a missing value keeps its default. The table comes
// from the stored units file when it loads, else it is the built-in one (and the path is then
// empty). The window opens at its stored place only when the stored screen size is `screen`
// and the place lies on it. Every stored index is brought into range of the table.
void LoadUnitraSettings(const SettingsStore& store, ScreenSize screen, UnitraSettings& settings,
                        ActiveUnits& units);

// Writes the settings, the units file path, the current quantity, the screen size and every
// quantity's source and target unit (two int32 a quantity, in table order).
void SaveUnitraSettings(SettingsStore& store, ScreenSize screen, const UnitraSettings& settings,
                        const ActiveUnits& units);

}  // namespace unitra
