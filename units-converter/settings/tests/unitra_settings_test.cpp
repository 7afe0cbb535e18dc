#include <gtest/gtest.h>

#include "settings/memory_settings_store.hpp"
#include "settings/unitra_settings.hpp"
#include "table/default_units_table.hpp"
#include "testing/temp_folder.hpp"

namespace unitra {
namespace {

constexpr ScreenSize kScreen{1920, 1080};
constexpr int kLength = 11;

struct Loaded {
  UnitraSettings settings;
  ActiveUnits units;
};

Loaded Load(const SettingsStore& store, ScreenSize screen = kScreen) {
  Loaded loaded;
  loaded.settings.precision = -99;  // whatever was there before is replaced
  loaded.units.current_quantity = 99;
  LoadUnitraSettings(store, screen, loaded.settings, loaded.units);
  return loaded;
}

std::vector<std::uint8_t> Int32Bytes(std::initializer_list<std::int32_t> values) {
  std::vector<std::uint8_t> bytes;
  for (std::int32_t v : values) {
    const auto raw = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(raw >> (8 * i)));
  }
  return bytes;
}

TEST(UnitraSettings, AnEmptyStoreGivesTheDefaults) {
  const Loaded l = Load(MemorySettingsStore());
  EXPECT_EQ(l.units.table.Name(), "Default units table");
  EXPECT_EQ(l.units.table.QuantityCount(), 26);
  EXPECT_EQ(l.units.path, "");
  EXPECT_FALSE(l.units.modified);
  ASSERT_EQ(l.units.current_quantity, kLength);
  const TUnitQuantity& length = l.units.table.Quantity(kLength);
  EXPECT_EQ(length.Unit(length.SourceUnit()).name, "in");
  EXPECT_EQ(length.Unit(length.TargetUnit()).name, "mm");
  EXPECT_EQ(l.units.table.Quantity(0).SourceUnit(), 0);
  EXPECT_EQ(l.settings.precision, 6);
  EXPECT_FALSE(l.settings.always_on_top);
  EXPECT_FALSE(l.settings.copy_to_clipboard);
  EXPECT_FALSE(l.settings.hide_logo);
  EXPECT_TRUE(l.settings.use_default_position);
}

TEST(UnitraSettings, ASaveAndLoadRestoresEverySetting) {
  Loaded before = Load(MemorySettingsStore());
  before.settings = {9, true, true, true, 640, 480, false};
  before.units.current_quantity = 17;
  for (int q = 0; q < before.units.table.QuantityCount(); ++q) {
    TUnitQuantity& quantity = before.units.table.Quantity(q);
    quantity.SetSourceUnit(quantity.UnitCount() - 1);
    quantity.SetTargetUnit(q % quantity.UnitCount());
  }
  MemorySettingsStore store;
  SaveUnitraSettings(store, kScreen, before.settings, before.units);

  const Loaded after = Load(store);
  EXPECT_EQ(after.settings.precision, 9);
  EXPECT_TRUE(after.settings.always_on_top);
  EXPECT_TRUE(after.settings.copy_to_clipboard);
  EXPECT_TRUE(after.settings.hide_logo);
  EXPECT_EQ(after.settings.window_x, 640);
  EXPECT_EQ(after.settings.window_y, 480);
  EXPECT_FALSE(after.settings.use_default_position);
  EXPECT_EQ(after.units.current_quantity, 17);
  for (int q = 0; q < before.units.table.QuantityCount(); ++q) {
    EXPECT_EQ(after.units.table.Quantity(q).SourceUnit(), before.units.table.Quantity(q).SourceUnit()) << q;
    EXPECT_EQ(after.units.table.Quantity(q).TargetUnit(), before.units.table.Quantity(q).TargetUnit()) << q;
  }
}

// The names, sections and forms existing profiles hold.
TEST(UnitraSettings, ValuesAreStoredUnderTheirKnownNamesAndForms) {
  Loaded l = Load(MemorySettingsStore());
  l.settings.hide_logo = true;
  l.units.table.Quantity(0).SetTargetUnit(2);
  MemorySettingsStore store;
  SaveUnitraSettings(store, {800, 600}, l.settings, l.units);

  EXPECT_EQ(store.Size(), 10u);
  EXPECT_EQ(store.ReadText("Units", "UnitsFile"), "");
  EXPECT_EQ(store.ReadNumber("Units", "CurrentValue"), 11u);
  EXPECT_EQ(store.ReadNumber("Layout", "Precision"), 6u);
  EXPECT_EQ(store.ReadNumber("Layout", "HodeLogo"), 1u);
  for (const char* name : {"AlwaysOnTop", "CopyToClipboard", "WindowX", "WindowY"}) {
    EXPECT_EQ(store.ReadNumber("Layout", name), 0u) << name;
  }
  EXPECT_EQ(store.ReadNumber("Layout", "ScreenRes"), 800u | (600u << 16));
  const auto choices = store.ReadBytes("Units", "CurrentUnits");
  ASSERT_TRUE(choices);
  ASSERT_EQ(choices->size(), 26u * 8u);
  // Acceleration: 0, 2; Length: "in" (2), "mm" (0); little-endian int32 pairs.
  EXPECT_EQ(std::vector<std::uint8_t>(choices->begin(), choices->begin() + 8), Int32Bytes({0, 2}));
  EXPECT_EQ(std::vector<std::uint8_t>(choices->begin() + 88, choices->begin() + 96), Int32Bytes({2, 0}));
}

TEST(UnitraSettings, TheWindowOpensAtItsPlaceOnlyOnTheSameScreen) {
  struct Case {
    bool stored;
    ScreenSize saved_on;
    int x, y;
    bool centred;
  };
  const Case cases[] = {
      {false, kScreen, 10, 10, true},          {true, kScreen, 10, 10, false},
      {true, {1024, 768}, 10, 10, true},       {true, kScreen, -1, 10, true},
      {true, kScreen, 10, -5, true},           {true, kScreen, 1920, 1080, false},
      {true, kScreen, 1921, 10, true},         {true, kScreen, 10, 1081, true},
  };
  for (const Case& c : cases) {
    MemorySettingsStore store;
    store.WriteNumber("Layout", "WindowX", static_cast<std::uint32_t>(c.x));
    store.WriteNumber("Layout", "WindowY", static_cast<std::uint32_t>(c.y));
    if (c.stored) store.WriteScreenSize("Layout", "ScreenRes", c.saved_on);
    const Loaded l = Load(store);
    EXPECT_EQ(l.settings.use_default_position, c.centred) << c.stored << " " << c.x << "," << c.y;
    EXPECT_EQ(l.settings.window_x, c.x);
  }
}

TEST(UnitraSettings, UnitChoicesOfTheWrongSizeAreIgnored) {
  for (std::size_t size : {0u, 25u * 8u, 26u * 8u + 1u, 27u * 8u}) {
    MemorySettingsStore store;
    store.WriteBytes("Units", "CurrentUnits", std::vector<std::uint8_t>(size, 1));
    const Loaded l = Load(store);
    const TUnitQuantity& length = l.units.table.Quantity(kLength);
    EXPECT_EQ(length.SourceUnit(), 2) << size;  // "in"
    EXPECT_EQ(length.TargetUnit(), 0) << size;  // "mm"
    EXPECT_EQ(l.units.table.Quantity(0).SourceUnit(), 0) << size;
  }
}

// A units file smaller than the table the choices were saved with.
TEST(UnitraSettings, StoredIndicesAreBroughtIntoRangeOfTheLoadedTable) {
  testing::TempFolder folder;
  const std::string path = folder.write(
      "small.var", "Unitra-ASCII--V1.000\nsmall\n3\nLength\n2\nm\n1\n0\nft\n0.3048\n0\nEmpty\n0\nSpeed\n1\nm/s\n1\n0\n");
  MemorySettingsStore store;
  store.WriteText("Units", "UnitsFile", path);
  store.WriteNumber("Units", "CurrentValue", 7);
  store.WriteBytes("Units", "CurrentUnits", Int32Bytes({1, 6, 3, 0, -4, 0}));

  const Loaded l = Load(store);
  EXPECT_EQ(l.units.path, path);
  EXPECT_EQ(l.units.table.Name(), "small");
  EXPECT_EQ(l.units.current_quantity, 0);
  EXPECT_EQ(l.units.table.Quantity(0).SourceUnit(), 1);
  EXPECT_EQ(l.units.table.Quantity(0).TargetUnit(), 0);
  EXPECT_EQ(l.units.table.Quantity(1).SourceUnit(), -1);
  EXPECT_EQ(l.units.table.Quantity(1).TargetUnit(), -1);
  EXPECT_EQ(l.units.table.Quantity(2).SourceUnit(), 0);

  // Without "Length" in the file and without stored choices, nothing is chosen for it.
  const std::string other = folder.write("none.var", "Unitra-ASCII--V1.000\nnone\n1\nMass\n1\nkg\n1\n0\n");
  MemorySettingsStore plain;
  plain.WriteText("Units", "UnitsFile", other);
  const Loaded p = Load(plain);
  EXPECT_EQ(p.units.current_quantity, 0);
  EXPECT_EQ(p.units.table.Quantity(0).SourceUnit(), 0);

  // A file without quantities leaves no current quantity.
  const std::string empty = folder.write("empty.var", "Unitra-ASCII--V1.000\nempty\n0\n");
  plain.WriteText("Units", "UnitsFile", empty);
  EXPECT_EQ(Load(plain).units.current_quantity, -1);
}

TEST(UnitraSettings, AUnitsFileThatDoesNotLoadGivesTheBuiltInTableWithoutAPath) {
  testing::TempFolder folder;
  const std::string refused = folder.write("refused.var", "Unitra-ASCII--V1.000\nbad\n2000000000\n");
  // Scales of NaN and 0 (10 m showed as "nan" ft).
  const std::string nan_scale = folder.write("nan.var", "Unitra-ASCII--V1.000\nT\n1\nLength\n2\nm\n1\n0\nft\nnan\n0\n");
  const std::string zero_scale = folder.write("zero.var", "Unitra-ASCII--V1.000\nT\n1\nLength\n2\nm\n1\n0\nft\n0\n0\n");
  for (const std::string& path : {folder.file("missing.var"), refused, nan_scale, zero_scale}) {
    MemorySettingsStore store;
    store.WriteText("Units", "UnitsFile", path);
    store.WriteNumber("Units", "CurrentValue", 3);
    const Loaded l = Load(store);
    EXPECT_EQ(l.units.table.QuantityCount(), 26) << path;
    EXPECT_EQ(l.units.path, "") << path;
    EXPECT_EQ(l.units.current_quantity, 3) << path;
    // One line names the file, why it was refused and what took its place.
    EXPECT_NE(l.units.fallback_note.find(path), std::string::npos) << l.units.fallback_note;
    EXPECT_NE(l.units.fallback_note.find("the built-in units table is used"), std::string::npos);
    EXPECT_EQ(l.units.fallback_note.find('\n'), std::string::npos);
  }
  MemorySettingsStore none;
  EXPECT_EQ(Load(none).units.fallback_note, "");
  EXPECT_EQ(folder.read("refused.var"), "Unitra-ASCII--V1.000\nbad\n2000000000\n");
}

TEST(UnitraSettings, ACurrentQuantityOutsideTheTableBecomesTheFirst) {
  for (std::uint32_t stored : {26u, 0xFFFFFFFFu, 1000000u}) {
    MemorySettingsStore store;
    store.WriteNumber("Units", "CurrentValue", stored);
    EXPECT_EQ(Load(store).units.current_quantity, 0) << stored;
  }
}

}  // namespace
}  // namespace unitra
