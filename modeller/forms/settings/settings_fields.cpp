#include "modeller/forms/settings/settings_fields.hpp"

#include <charconv>
#include <string>

namespace modeller::settings_fields {

bool PeekInt(const CSettingsSheetForm& sheet, int id, std::int32_t& out) {
  const FormControl* c = sheet.Controls().Find(id, sheet.ShownPanel());
  if (c == nullptr) return false;
  std::string text = c->text;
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

Check ReadInt(const CSettingsSheetForm& sheet, int id, std::int32_t& out) {
  if (PeekInt(sheet, id, out)) return std::nullopt;
  return Refusal{0, "Please enter an integer.", id};
}

}  // namespace modeller::settings_fields
