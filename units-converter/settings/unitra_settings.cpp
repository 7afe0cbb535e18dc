#include "settings/unitra_settings.hpp"

#include "table/default_units_table.hpp"

namespace unitra {

namespace {

constexpr std::size_t kBytesPerQuantity = 8;

int AsInt(std::uint32_t value) { return static_cast<std::int32_t>(value); }

void ReadInt(const SettingsStore& store, std::string_view section, std::string_view name, int& value) {
  if (const auto stored = store.ReadNumber(section, name)) value = AsInt(*stored);
}

void ReadSwitch(const SettingsStore& store, std::string_view name, bool& value) {
  if (const auto stored = store.ReadNumber(setting::kLayout, name)) value = *stored != 0;
}

void LoadTable(const SettingsStore& store, ActiveUnits& units) {
  units.path = store.ReadText(setting::kUnits, setting::kUnitsFile).value_or("");
  units.fallback_note.clear();
  std::string problem;
  if (!units.path.empty() && units.table.LoadFile(units.path, &problem)) return;
  if (!units.path.empty())
    units.fallback_note = "The units file " + units.path + " was not loaded (" + problem + "); the built-in units table is used.";
  // The built-in table has no file: a path left to a file that did not load would let a later
  // Save overwrite that file with the built-in table.
  units.path.clear();
  LoadDefaultUnitsTable(units.table);
}

bool OpensAtStoredPlace(const SettingsStore& store, ScreenSize screen, const UnitraSettings& settings) {
  const std::optional<ScreenSize> stored = store.ReadScreenSize(setting::kLayout, setting::kScreenRes);
  return stored && *stored == screen && settings.window_x >= 0 && settings.window_x <= screen.width &&
         settings.window_y >= 0 && settings.window_y <= screen.height;
}



void LoadUnitChoices(const SettingsStore& store, TUnitsTable& table) {
  const auto stored = store.ReadBytes(setting::kUnits, setting::kCurrentUnits);
  const std::size_t expected = kBytesPerQuantity * static_cast<std::size_t>(table.QuantityCount());
  if (stored && stored->size() == expected) {
    for (int q = 0; q < table.QuantityCount(); ++q) {
      const std::size_t at = kBytesPerQuantity * static_cast<std::size_t>(q);
      table.Quantity(q).SetSourceUnit(Int32At(*stored, at));
      table.Quantity(q).SetTargetUnit(Int32At(*stored, at + 4));
    }
    return;
  }
  const int length = table.FindQuantity("Length");
  if (length < 0) return;
  TUnitQuantity& quantity = table.Quantity(length);
  quantity.SetSourceUnit(quantity.FindUnit("in"));
  quantity.SetTargetUnit(quantity.FindUnit("mm"));
}

}  // namespace

void LoadUnitraSettings(const SettingsStore& store, ScreenSize screen, UnitraSettings& settings,
                        ActiveUnits& units) {
  settings = UnitraSettings{};
  units = ActiveUnits{};
  LoadTable(store, units);

  ReadInt(store, setting::kLayout, setting::kPrecision, settings.precision);
  ReadSwitch(store, setting::kAlwaysOnTop, settings.always_on_top);
  ReadSwitch(store, setting::kCopyToClipboard, settings.copy_to_clipboard);
  ReadSwitch(store, setting::kHideLogo, settings.hide_logo);
  ReadInt(store, setting::kLayout, setting::kWindowX, settings.window_x);
  ReadInt(store, setting::kLayout, setting::kWindowY, settings.window_y);
  settings.use_default_position = !OpensAtStoredPlace(store, screen, settings);

  units.current_quantity = units.table.FindQuantity("Length");
  ReadInt(store, setting::kUnits, setting::kCurrentValue, units.current_quantity);
  LoadUnitChoices(store, units.table);
  units.BringIntoRange();
}

void SaveUnitraSettings(SettingsStore& store, ScreenSize screen, const UnitraSettings& settings,
                        const ActiveUnits& units) {
  store.WriteText(setting::kUnits, setting::kUnitsFile, units.path);
  store.WriteNumber(setting::kLayout, setting::kPrecision, static_cast<std::uint32_t>(settings.precision));
  store.WriteNumber(setting::kLayout, setting::kAlwaysOnTop, settings.always_on_top ? 1 : 0);
  store.WriteNumber(setting::kLayout, setting::kCopyToClipboard, settings.copy_to_clipboard ? 1 : 0);
  store.WriteNumber(setting::kLayout, setting::kHideLogo, settings.hide_logo ? 1 : 0);
  store.WriteNumber(setting::kLayout, setting::kWindowX, static_cast<std::uint32_t>(settings.window_x));
  store.WriteNumber(setting::kLayout, setting::kWindowY, static_cast<std::uint32_t>(settings.window_y));
  store.WriteNumber(setting::kUnits, setting::kCurrentValue, static_cast<std::uint32_t>(units.current_quantity));
  store.WriteScreenSize(setting::kLayout, setting::kScreenRes, screen);

  std::vector<std::uint8_t> choices;
  choices.reserve(kBytesPerQuantity * static_cast<std::size_t>(units.table.QuantityCount()));
  for (int q = 0; q < units.table.QuantityCount(); ++q) {
    PutInt32(choices, units.table.Quantity(q).SourceUnit());
    PutInt32(choices, units.table.Quantity(q).TargetUnit());
  }
  store.WriteBytes(setting::kUnits, setting::kCurrentUnits, choices);
}

}  // namespace unitra
