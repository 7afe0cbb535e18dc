// The converter's settings in its per-user profile ("Vornholt/Unitra"): the sections of the
// initialisation file, 32-bit numbers as int32, the units file path as text, the unit choices
// as bytes, the screen size packed into one number.
#pragma once

#include "platform/gui/profile.hpp"
#include "settings/settings_store.hpp"

namespace unitra::window {

class ProfileSettingsStore : public SettingsStore {
 public:
  explicit ProfileSettingsStore(gui::Profile& profile) : profile_(profile) {}

  std::optional<std::string> ReadText(std::string_view section, std::string_view name) const override;
  std::optional<std::uint32_t> ReadNumber(std::string_view section, std::string_view name) const override;
  std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view section,
                                                     std::string_view name) const override;
  void WriteText(std::string_view section, std::string_view name, std::string_view text) override;
  void WriteNumber(std::string_view section, std::string_view name, std::uint32_t value) override;
  void WriteBytes(std::string_view section, std::string_view name, std::span<const std::uint8_t> bytes) override;

 private:
  gui::Profile& profile_;
};

}  // namespace unitra::window
