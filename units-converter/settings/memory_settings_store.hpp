// A settings store held in memory: the store of tests, and of a run whose settings cannot be
// kept anywhere else.
#pragma once

#include <map>
#include <utility>
#include <variant>

#include "settings/settings_store.hpp"

namespace unitra {

class MemorySettingsStore : public SettingsStore {
 public:
  std::optional<std::string> ReadText(std::string_view section, std::string_view name) const override;
  std::optional<std::uint32_t> ReadNumber(std::string_view section, std::string_view name) const override;
  std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view section,
                                                     std::string_view name) const override;
  void WriteText(std::string_view section, std::string_view name, std::string_view text) override;
  void WriteNumber(std::string_view section, std::string_view name, std::uint32_t value) override;
  void WriteBytes(std::string_view section, std::string_view name, std::span<const std::uint8_t> bytes) override;

  bool Has(std::string_view section, std::string_view name) const;
  std::size_t Size() const { return values_.size(); }

 private:
  using Value = std::variant<std::string, std::uint32_t, std::vector<std::uint8_t>>;
  using Key = std::pair<std::string, std::string>;
  template <typename T>
  std::optional<T> Read(std::string_view section, std::string_view name) const;

  std::map<Key, Value> values_;
};

}  // namespace unitra
