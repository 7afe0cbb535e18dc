// The converter's stored settings (the registry key or the initialisation file, edited by
// people and other versions): any values load, and what is loaded is in range: the current
// quantity and every quantity's source and target unit index the table.
//
// Input: lines "section|name|kind|value" (kind t text, n number, b bytes as hex digits), then
// optionally a line "--" and the text of the units file the settings name.
#include "fuzz_harness.hpp"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/memory_settings_store.hpp"
#include "settings/unitra_settings.hpp"

namespace fuzz::settings {

namespace {

std::vector<std::uint8_t> FromHex(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
  };
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(digit(text[i]) * 16 + digit(text[i + 1])));
  }
  return bytes;
}

void Store(unitra::MemorySettingsStore& store, std::string_view line) {
  std::string_view field[4];
  for (int i = 0; i < 3; ++i) {
    const auto bar = line.find('|');
    if (bar == std::string_view::npos) return;
    field[i] = line.substr(0, bar);
    line.remove_prefix(bar + 1);
  }
  field[3] = line;
  if (field[2] == "t") store.WriteText(field[0], field[1], field[3]);
  if (field[2] == "n") store.WriteNumber(field[0], field[1], static_cast<std::uint32_t>(std::strtoul(std::string(field[3]).c_str(), nullptr, 0)));
  if (field[2] == "b") store.WriteBytes(field[0], field[1], FromHex(field[3]));
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "settings: %s\n", what);
  std::abort();
}

}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string_view units_text;
  if (const auto split = text.find("\n--\n"); split != std::string_view::npos) {
    units_text = text.substr(split + 4);
    text = text.substr(0, split);
  }
  unitra::MemorySettingsStore store;
  while (!text.empty()) {
    const auto end = text.find('\n');
    Store(store, text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  std::optional<fuzz::TempInputFile> units_file;
  if (!units_text.empty()) {
    units_file.emplace(std::span(reinterpret_cast<const std::uint8_t*>(units_text.data()), units_text.size()), ".var");
    store.WriteText(unitra::setting::kUnits, unitra::setting::kUnitsFile, units_file->path().string());
  }
  unitra::UnitraSettings settings;
  unitra::ActiveUnits units;
  unitra::LoadUnitraSettings(store, {1920, 1080}, settings, units);
  const int quantities = units.table.QuantityCount();
  const bool current_in_range = quantities > 0 ? units.current_quantity >= 0 && units.current_quantity < quantities
                                               : units.current_quantity == -1;
  if (!current_in_range) Fail("the current quantity is outside the table");
  for (int q = 0; q < quantities; ++q) {
    const auto& quantity = units.table.Quantity(q);
    if (quantity.UnitCount() > 0 && (!quantity.HasUnit(quantity.SourceUnit()) || !quantity.HasUnit(quantity.TargetUnit()))) {
      Fail("a quantity's source or target unit is outside its units");
    }
  }
  return 0;
}

}  // namespace fuzz::settings
