// Whole-number fields of the settings pages: the text read as a 32-bit integer or refused.
#pragma once

#include <cstdint>
#include <string>

#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/forms/settings/settings_sheet_form.hpp"

namespace modeller::settings_fields {

// The largest values the project reader takes back for the solver settings (its own table).
namespace stored_limits = solver_settings_limits;

// The edit's text as an integer; a text that is no whole number in range refuses at the control.
Check ReadInt(const CSettingsSheetForm& sheet, int id, std::int32_t& out);
// The same without a refusal (the coupled edits while typing).
bool PeekInt(const CSettingsSheetForm& sheet, int id, std::int32_t& out);
// A text as a 32-bit integer (blanks around it and a leading '+' allowed).
bool ParseInt(std::string text, std::int32_t& out);
// A page's own control (pages whose ids another page shares): its text as an integer or a real,
// refused at the control.
Check ReadIntOf(const FormControl& control, std::int32_t& out);
Check ReadRealOf(const FormControl& control, double& out);

}  // namespace modeller::settings_fields
