#include "modeller/forms/settings/settings_fields.hpp"

#include <charconv>
#include <optional>
#include <string>

#include "common/units/number_text.hpp"

namespace modeller::settings_fields {

bool ParseInt(std::string text, std::int32_t& out) {
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t");
  if (first == std::string::npos) return false;
  text = text.substr(first, last - first + 1);
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

bool PeekInt(const CSettingsSheetForm& sheet, int id, std::int32_t& out) {
  const FormControl* c = sheet.Controls().Find(id, sheet.ShownPanel());
  return c != nullptr && ParseInt(c->text, out);
}

Check ReadInt(const CSettingsSheetForm& sheet, int id, std::int32_t& out) {
  if (PeekInt(sheet, id, out)) return std::nullopt;
  return Refusal{0, "Please enter an integer.", id};
}

}  // namespace modeller::settings_fields

namespace modeller::settings_fields {

Check ReadIntOf(const FormControl& control, std::int32_t& out) {
  if (ParseInt(control.text, out)) return std::nullopt;
  return Refusal{0, "Please enter an integer.", control.id};
}

Check ReadRealOf(const FormControl& control, double& out) {
  const std::string text = control.text.substr(0, 63);
  if (text.find('\0') == std::string::npos && common::ParseDouble(text.c_str(), out)) return std::nullopt;
  return WarnAndFocus(form_messages::kNotANumber, control.id);
}

void BrowseForFile(const CSettingsSheetForm& sheet, FormControl& path, const std::string& filter, const std::string& extension) {
  if (sheet.Sheet().prompt == nullptr) return;
  // The chooser proposes the file the edit names.
  common::OpenFileRequest request;
  request.filter = filter;
  request.extension = extension.empty() || extension[0] != '.' ? extension : extension.substr(1);
  request.initialName = path.text;
  std::optional<std::string> chosen = sheet.Sheet().prompt->ChooseNamedSaveFile(request);
  if (!chosen || chosen->empty()) return;
  const std::size_t name = chosen->find_last_of("/\\");
  const std::size_t dot = chosen->rfind('.');
  if (dot == std::string::npos || (name != std::string::npos && dot < name)) *chosen += extension;
  path.text = *chosen;
}

}  // namespace modeller::settings_fields
