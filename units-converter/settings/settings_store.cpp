#include "settings/settings_store.hpp"

namespace unitra {

void PutInt32(std::vector<std::uint8_t>& bytes, std::int32_t value) {
  const auto raw = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(raw >> (8 * i)));
}

std::int32_t Int32At(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
  return static_cast<std::int32_t>(value);
}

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
