// Whole-number fields of the settings pages: the text read as a 32-bit integer or refused.
#pragma once

#include <cstdint>

#include "modeller/forms/settings/settings_sheet_form.hpp"

namespace modeller::settings_fields {

// The largest values the project reader takes back for the solver settings: a sheet that stored
// more would save a project that no longer opens.
namespace stored_limits {
inline constexpr double kCount = 1e9;  // iterations, save frequency
inline constexpr double kTime = 1e10;  // s
inline constexpr double kCourant = 1e6, kTemperature = 1e5;
inline constexpr double kMomentumIterations = 1e4, kCores = 1e5, kFilesToKeep = 1e4;
}  // namespace stored_limits

// The edit's text as an integer; a text that is no whole number in range refuses at the control.
Check ReadInt(const CSettingsSheetForm& sheet, int id, std::int32_t& out);
// The same without a refusal (the coupled edits while typing).
bool PeekInt(const CSettingsSheetForm& sheet, int id, std::int32_t& out);

}  // namespace modeller::settings_fields
