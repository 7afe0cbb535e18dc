// Fields of the settings pages: whole numbers read as 32-bit integers or refused, the file
// pages' chooser.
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

// "&Browse..." of a file page: the file chosen through the sheet's prompt into the page's path
// edit, a name chosen without an extension given `extension` (".plt"); a cancelled chooser, or a
// sheet without a prompt, changes nothing.
void BrowseForFile(const CSettingsSheetForm& sheet, FormControl& path, const std::string& filter, const std::string& extension);

}  // namespace modeller::settings_fields
