#include "settings/settings_store.hpp"

namespace unitra {

std::optional<ScreenSize> SettingsStore::ReadScreenSize(std::string_view section, std::string_view name) const {
  const std::optional<std::uint32_t> packed = ReadNumber(section, name);
  if (!packed) return std::nullopt;
  return ScreenSize{static_cast<int>(*packed & 0xFFFFu), static_cast<int>(*packed >> 16)};
}

void SettingsStore::WriteScreenSize(std::string_view section, std::string_view name, ScreenSize size) {
  const auto width = static_cast<std::uint32_t>(size.width) & 0xFFFFu;
  const auto height = static_cast<std::uint32_t>(size.height) & 0xFFFFu;
  WriteNumber(section, name, width | (height << 16));
}

}  // namespace unitra
