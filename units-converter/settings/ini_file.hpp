// The initialisation file beside the program, where the settings go when the per-user profile
// cannot hold them. Its form is the one other programs of the platform read and write: lines
// "[section]" and "key=value" (sections and keys matched without case), numbers as decimal
// text, structures as upper-case hexadecimal bytes followed by a checksum byte (the bytes' sum
// modulo 256).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/settings_store.hpp"

namespace unitra {

// A longer file is not read (treated as empty): the settings are a few hundred bytes.
inline constexpr std::uintmax_t kMaxIniFileBytes = 1u << 20;

class IniFile {
 public:
  // Lines that are neither a section nor a key (and keys before the first section) are
  // skipped; blanks around names and values are dropped; CR before LF is dropped.
  static IniFile Parse(std::string_view text);

  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // Replaces the value, or appends the key (and its section) in file order. A value or name
  // holding a line break would break the file's form and is not written (false).
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  std::string Text() const;

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
  };
  Section* Find(std::string_view section);
  const Section* Find(std::string_view section) const;

  std::vector<Section> sections_;
};

// A structure's text: every byte as two upper-case hex digits, then the checksum byte.
std::string EncodeIniStruct(std::span<const std::uint8_t> bytes);
// The bytes, or none when the text is not hex digits in pairs or the checksum does not match.
std::optional<std::vector<std::uint8_t>> DecodeIniStruct(std::string_view text);

// The settings in an initialisation file: numbers as "%d", bytes and the screen size (two
// int32, width then height) as structures. Read when constructed; written by Save only.
class IniSettingsStore : public SettingsStore {
 public:
  // A missing, unreadable or too long file reads as empty.
  explicit IniSettingsStore(std::filesystem::path path);

  std::optional<std::string> ReadText(std::string_view section, std::string_view name) const override;
  std::optional<std::uint32_t> ReadNumber(std::string_view section, std::string_view name) const override;
  std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view section,
                                                     std::string_view name) const override;
  void WriteText(std::string_view section, std::string_view name, std::string_view text) override;
  void WriteNumber(std::string_view section, std::string_view name, std::uint32_t value) override;
  void WriteBytes(std::string_view section, std::string_view name, std::span<const std::uint8_t> bytes) override;
  std::optional<ScreenSize> ReadScreenSize(std::string_view section, std::string_view name) const override;
  void WriteScreenSize(std::string_view section, std::string_view name, ScreenSize size) override;

  // Writes the file under a temporary name and renames it over the old one; false, the old
  // file kept, when that fails.
  bool Save() const;
  const IniFile& File() const { return file_; }

 private:
  std::filesystem::path path_;
  IniFile file_;
};

}  // namespace unitra
