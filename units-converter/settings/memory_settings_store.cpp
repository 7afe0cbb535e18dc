#include "settings/memory_settings_store.hpp"

namespace unitra {

template <typename T>
std::optional<T> MemorySettingsStore::Read(std::string_view section, std::string_view name) const {
  const auto it = values_.find(Key(section, name));
  if (it == values_.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
  return std::get<T>(it->second);
}

std::optional<std::string> MemorySettingsStore::ReadText(std::string_view section, std::string_view name) const {
  return Read<std::string>(section, name);
}

std::optional<std::uint32_t> MemorySettingsStore::ReadNumber(std::string_view section,
                                                              std::string_view name) const {
  return Read<std::uint32_t>(section, name);
}

std::optional<std::vector<std::uint8_t>> MemorySettingsStore::ReadBytes(std::string_view section,
                                                                         std::string_view name) const {
  return Read<std::vector<std::uint8_t>>(section, name);
}

void MemorySettingsStore::WriteText(std::string_view section, std::string_view name, std::string_view text) {
  values_[Key(section, name)] = std::string(text);
}

void MemorySettingsStore::WriteNumber(std::string_view section, std::string_view name, std::uint32_t value) {
  values_[Key(section, name)] = value;
}

void MemorySettingsStore::WriteBytes(std::string_view section, std::string_view name,
                                     std::span<const std::uint8_t> bytes) {
  values_[Key(section, name)] = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool MemorySettingsStore::Has(std::string_view section, std::string_view name) const {
  return values_.count(Key(section, name)) != 0;
}

}  // namespace unitra
