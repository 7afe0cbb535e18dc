#include "window/profile_store.hpp"

namespace unitra::window {

namespace {
std::string S(std::string_view text) { return std::string(text); }
}  // namespace

std::optional<std::string> ProfileSettingsStore::ReadText(std::string_view section, std::string_view name) const {
  return profile_.ReadText(S(section), S(name));
}

std::optional<std::uint32_t> ProfileSettingsStore::ReadNumber(std::string_view section,
                                                               std::string_view name) const {
  const std::optional<std::int32_t> value = profile_.ReadInt(S(section), S(name));
  if (!value) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

std::optional<std::vector<std::uint8_t>> ProfileSettingsStore::ReadBytes(std::string_view section,
                                                                          std::string_view name) const {
  return profile_.ReadBytes(S(section), S(name));
}

void ProfileSettingsStore::WriteText(std::string_view section, std::string_view name, std::string_view text) {
  profile_.WriteText(S(section), S(name), S(text));
}

void ProfileSettingsStore::WriteNumber(std::string_view section, std::string_view name, std::uint32_t value) {
  profile_.WriteInt(S(section), S(name), static_cast<std::int32_t>(value));
}

void ProfileSettingsStore::WriteBytes(std::string_view section, std::string_view name,
                                      std::span<const std::uint8_t> bytes) {
  profile_.WriteBytes(S(section), S(name), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace unitra::window
