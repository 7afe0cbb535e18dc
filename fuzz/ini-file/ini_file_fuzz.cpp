// The converter's initialisation file is edited by people and other programs: any bytes read
// (what is not a section or key is skipped), the settings load from it in range, and what is
// read is stable: written and read again it gives the same text.
#include "fuzz_harness.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "settings/ini_file.hpp"
#include "settings/unitra_settings.hpp"

namespace fuzz::ini_file {

namespace {
// The units file the settings may name is not followed: the harness reads only its input.
class WithoutUnitsFile : public unitra::IniSettingsStore {
 public:
  using IniSettingsStore::IniSettingsStore;
  std::optional<std::string> ReadText(std::string_view section, std::string_view name) const override {
    if (name == unitra::setting::kUnitsFile) return std::nullopt;
    return IniSettingsStore::ReadText(section, name);
  }
};
}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  const fuzz::TempInputFile input(fuzz::AsBytes(data, size), ".ini");
  const WithoutUnitsFile store(input.path());
  const std::string first = store.File().Text();
  if (unitra::IniFile::Parse(first).Text() != first) {
    std::fprintf(stderr, "ini file: what was read does not read back as written\n");
    std::abort();
  }
  unitra::UnitraSettings settings;
  unitra::ActiveUnits units;
  unitra::LoadUnitraSettings(store, unitra::ScreenSize{1280, 1024}, settings, units);
  if (units.table.QuantityCount() > 0 && !units.table.HasQuantity(units.current_quantity)) {
    std::fprintf(stderr, "ini file: the current quantity is out of range\n");
    std::abort();
  }
  for (int q = 0; q < units.table.QuantityCount(); ++q) {
    const unitra::TUnitQuantity& quantity = units.table.Quantity(q);
    if (quantity.UnitCount() > 0 && (!quantity.HasUnit(quantity.SourceUnit()) || !quantity.HasUnit(quantity.TargetUnit()))) {
      std::fprintf(stderr, "ini file: a unit choice is out of range\n");
      std::abort();
    }
  }
  return 0;
}

}  // namespace fuzz::ini_file
