// The store the converter keeps its settings in: named values of three kinds (text, 32-bit
// number, bytes) in named sections. The per-user registry key and the initialisation file
// beside the program implement it; a key-value store that keeps no sections ignores them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace unitra {

struct ScreenSize {
  int width = 0;
  int height = 0;
  bool operator==(const ScreenSize&) const = default;
};

// Stored structures hold int32 values as four bytes, the lowest first.
void PutInt32(std::vector<std::uint8_t>& bytes, std::int32_t value);
// The int32 at byte `at`; the caller checks that four bytes are there.
std::int32_t Int32At(std::span<const std::uint8_t> bytes, std::size_t at);

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // None when the value is missing or of another kind.
  virtual std::optional<std::string> ReadText(std::string_view section, std::string_view name) const = 0;
  virtual std::optional<std::uint32_t> ReadNumber(std::string_view section, std::string_view name) const = 0;
  virtual std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view section,
                                                             std::string_view name) const = 0;

  virtual void WriteText(std::string_view section, std::string_view name, std::string_view text) = 0;
  virtual void WriteNumber(std::string_view section, std::string_view name, std::uint32_t value) = 0;
  virtual void WriteBytes(std::string_view section, std::string_view name,
                          std::span<const std::uint8_t> bytes) = 0;

  // The screen size saved with the window position. By default one number with the width in
  // the low and the height in the high 16 bits (the registry's form); the initialisation file
  // keeps it as two int32 instead.
  virtual std::optional<ScreenSize> ReadScreenSize(std::string_view section, std::string_view name) const;
  virtual void WriteScreenSize(std::string_view section, std::string_view name, ScreenSize size);
};

}  // namespace unitra
