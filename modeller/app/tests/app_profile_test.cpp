// The application profile: the stored forms of its blocks, lists and the defaults of new
// projects, the versions whose settings are read, damaged values, and what a new project gets.
#include "modeller/profile/app_profile.hpp"
#include "modeller/profile/command_stat_table.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/profile/units_profile.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "common/archive/archive_helpers.hpp"
#include "common/units/unit_listeners.hpp"

namespace modeller {
namespace {

constexpr std::int32_t kProgram = 0x15240001;  // 21.36.0001

std::vector<std::uint8_t> Doubles(std::initializer_list<double> values) {
  std::vector<std::uint8_t> out;
  for (double v : values) {
    std::uint8_t b[8];
    std::memcpy(b, &v, 8);
    out.insert(out.end(), b, b + 8);
  }
  return out;
}

std::vector<std::uint8_t> Ints(std::initializer_list<std::int32_t> values) {
  std::vector<std::uint8_t> out;
  for (std::int32_t v : values) {
    std::uint8_t b[4];
    std::memcpy(b, &v, 4);
    out.insert(out.end(), b, b + 4);
  }
  return out;
}

std::vector<std::uint8_t> Cat(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

MemoryProfileStore StoreOfVersion(std::int32_t version) {
  MemoryProfileStore store;
  store.WriteInt("CurrentVersion", "VersionNumber", version);
  return store;
}

// The archived object byte for byte: the new-class tag, schema 0, the class name, then the
// fields in their stored order (which is not their declaration order).
TEST(DefaultDocSettings, TheArchivedFormByteForByte) {
  CDefaultDocSettings d;
  d.referenceTemperature = 300, d.referencePressure = 100000, d.ambientTemperature = 310, d.secondPressure = 90000;
  d.flow = 1, d.radiationModel = 2, d.temporalBehaviour = 1;
  d.conductivity = 1, d.reserved = 2, d.density = 3, d.heatCapacity = 4, d.emissivity = 0.5, d.absorptivity = 0.6;
  d.gaugePressure = 7, d.minimumTemperature = 200;
  const std::string name = "CDefaultDocSettings";
  std::vector<std::uint8_t> header = {0xFF, 0xFF, 0x00, 0x00, static_cast<std::uint8_t>(name.size()), 0x00};
  header.insert(header.end(), name.begin(), name.end());
  const auto expected = Cat({header, Doubles({100000, 90000, 300, 310}), Ints({1, 2, 1}),
                             Doubles({1, 2, 3, 4, 0.5, 0.6, 7}), Doubles({200})});
  EXPECT_EQ(common::SaveObjectToBlob(d), expected);

  auto back = common::LoadObjectFromBlob(expected, CDefaultDocSettings::kClass);
  ASSERT_TRUE(back);
  EXPECT_EQ(common::SaveObjectToBlob(*back), expected);  // all fifteen values, the hidden two too

  auto schema1 = expected;
  schema1[2] = 1;
  EXPECT_FALSE(common::LoadObjectFromBlob(schema1, CDefaultDocSettings::kClass));
}

TEST(AppProfile, BothStoredFormsOfTheNewProjectDefaults) {
  // The older raw form: fields in declaration order, padding after the modes; the minimum
  // temperature is not in it.
  const auto raw = Cat({Doubles({300, 100000, 310, 90000}), Ints({0, 0, 1, 0}), Doubles({5, 6, 7, 8, 0.1, 0.2, 3})});
  ASSERT_EQ(raw.size(), CDefaultDocSettings::kRawSize);
  CDefaultDocSettings archived;
  archived.ambientTemperature = 333.0;
  archived.minimumTemperature = 250.0;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    double ambient, minimum, conductivity;
    std::int32_t flow;
  };
  const Case cases[] = {
      {"raw", raw, 310, 213.15, 5, 0},
      {"archived", common::SaveObjectToBlob(archived), 333, 250, 167.473, 2},
      {"raw cut by one", {raw.begin(), raw.end() - 1}, 318.15, 213.15, 167.473, 2},  // neither form: defaults
  };
  for (const Case& c : cases) {
    auto store = StoreOfVersion(kProgram);
    store.WriteBytes("Settings", "Settings-InitDefaults", c.bytes);
    CAppProfile profile(kProgram);
    LoadAppProfile(store, kProgram, profile);
    EXPECT_EQ(profile.InitDefaults().ambientTemperature, c.ambient) << c.name;
    EXPECT_EQ(profile.InitDefaults().minimumTemperature, c.minimum) << c.name;
    EXPECT_EQ(profile.InitDefaults().conductivity, c.conductivity) << c.name;
    EXPECT_EQ(profile.InitDefaults().flow, c.flow) << c.name;
  }
}

// Settings are read from 5.55.0500 up to the program's own version; the reserved option is
// switched on for profiles before 17.05.
TEST(AppProfile, TheVersionDecidesWhatIsRead) {
  struct Case {
    std::int32_t version;
    bool read;
    std::int32_t reserved100;
  };
  const Case cases[] = {{0x053701F3, false, 1}, {0x053701F4, true, 1}, {0x11050000, true, 0},
                        {kProgram, true, 0},    {kProgram + 1, false, 1}, {0, false, 1}};
  for (const Case& c : cases) {
    auto store = StoreOfVersion(c.version);
    auto misc = std::vector<std::uint8_t>(136, 0);
    misc[20] = 7;  // undo depth
    store.WriteBytes("Settings", "Settings-Miscellaneous", misc);
    CAppProfile profile(kProgram);
    LoadAppProfile(store, kProgram, profile);
    EXPECT_EQ(profile.MiscInt(misc::kUndoDepth), c.read ? 7 : 100) << std::hex << c.version;
    EXPECT_EQ(profile.MiscInt(misc::kReserved100), c.reserved100) << std::hex << c.version;
  }
}

TEST(AppProfile, BlocksShorterThanTheirsOverwriteTheirStartLongerOnesAreIgnored) {
  auto store = StoreOfVersion(kProgram);
  store.WriteBytes("Settings", "Settings-Colors-View", std::vector<std::uint8_t>(40, 0x11));
  store.WriteBytes("Settings", "Settings-Colors-Monitor", std::vector<std::uint8_t>(33, 0x22));
  CAppProfile profile(kProgram);
  LoadAppProfile(store, kProgram, profile);
  for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(profile.ViewColour(k), 0x11111111u) << k;
  const CAppProfile defaults(kProgram);
  for (std::size_t k = 10; k < 15; ++k) EXPECT_EQ(profile.ViewColour(k), defaults.ViewColour(k)) << k;
  for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(profile.MonitorColour(k), defaults.MonitorColour(k)) << k;
}

TEST(AppProfile, DropDownCommandsOutsideTheirKindComeBackAsItsDefault) {
  auto store = StoreOfVersion(kProgram);
  CAppProfile stored(kProgram);
  stored.SetLastMenuCommand(2, 32951);  // not a PCB heat sink
  stored.SetLastMenuCommand(5, 33009);  // not a grid block
  stored.SetLastMenuCommand(8, 32799);  // allowed
  stored.SetLastMenuCommand(1, 12345);  // kind 1 is not checked
  stored.Save(store, "Settings", "Settings");
  CAppProfile profile(kProgram);
  LoadAppProfile(store, kProgram, profile);
  EXPECT_EQ(profile.GetLastMenuCommand(2), 32949);
  EXPECT_EQ(profile.GetLastMenuCommand(5), 33008);
  EXPECT_EQ(profile.GetLastMenuCommand(8), 32799);
  EXPECT_EQ(profile.GetLastMenuCommand(1), 12345);
  EXPECT_EQ(profile.GetLastMenuCommand(9), -1);
  EXPECT_EQ(profile.GetLastMenuCommand(-1), -1);
  // Kind 8 lives in the block's last number, after three reserved ones.
  const auto& block = std::get<std::vector<std::uint8_t>>(store.values.at({"Settings", "Settings-ShortcutMenus"}));
  ASSERT_EQ(block.size(), 48u);
  std::int32_t last = 0;
  std::memcpy(&last, block.data() + 44, 4);
  EXPECT_EQ(last, 32799);
}

TEST(AppProfile, EveryValueComesBackAndANewProjectTakesTheEnclosure) {
  CAppProfile profile(kProgram);
  profile.SetMiscInt(misc::kUndoDepth, 42);
  profile.SetEnclosureSize({1.0, 2.0, 3.0});
  profile.texturesLibraries = {"/t/a.txl", "/t/b c.txl"};
  profile.texturesReadOnly = {1, 0};
  profile.networkExcluded = {"far"};
  profile.materialsLibrary = "/m/mat.mtq";
  profile.lastStlImportFile = "/s/cube.stl";
  profile.supportAddress = "support@example.org";
  profile.InitDefaults().ambientTemperature = 290.0;
  profile.commandStat[4] = 9;
  MemoryProfileStore store;
  SaveAppProfile(store, kProgram, "/opt/suite/bin/", profile);
  EXPECT_EQ(store.ReadText("CurrentVersion", "InstallationPath"), "/opt/suite");
  EXPECT_EQ(store.ReadInt("CurrentVersion", "VersionNumber"), kProgram);

  CAppProfile back(kProgram);
  LoadAppProfile(store, kProgram, back);
  EXPECT_EQ(back.MiscInt(misc::kUndoDepth), 42);
  EXPECT_EQ(back.EnclosureSize(), (std::array<double, 3>{1.0, 2.0, 3.0}));
  EXPECT_EQ(back.texturesLibraries, profile.texturesLibraries);
  EXPECT_EQ(back.texturesReadOnly, profile.texturesReadOnly);
  EXPECT_EQ(back.networkExcluded, profile.networkExcluded);
  EXPECT_EQ(back.materialsLibrary, profile.materialsLibrary);
  EXPECT_EQ(back.lastStlImportFile, profile.lastStlImportFile);
  EXPECT_EQ(back.supportAddress, "support@example.org");
  EXPECT_TRUE(CAppProfile(kProgram).supportAddress.empty());
  EXPECT_EQ(back.InitDefaults().ambientTemperature, 290.0);
  EXPECT_EQ(back.commandStat, profile.commandStat);
  CAppPreferences prefs;
  back.FillPreferences(prefs);
  EXPECT_EQ(prefs.defaultModelSize, (std::array<double, 3>{1.0, 2.0, 3.0}));
  EXPECT_EQ(prefs.undoDepth, 42);
  EXPECT_EQ(prefs.defaultAmbientTemperature, 290.0);

  // The profile's own defaults for a new project.
  CAppPreferences fresh;
  CAppProfile(kProgram).FillPreferences(fresh);
  EXPECT_EQ(fresh.defaultModelSize, (std::array<double, 3>{0.4, 0.03, 0.4}));
  EXPECT_EQ(fresh.undoDepth, 100);
  EXPECT_EQ(fresh.libraryUndoDepth, 0);
  EXPECT_EQ(fresh.defaultAmbientTemperature, 318.15);
  EXPECT_EQ(fresh.radiationChoice, 1);

  // SetDefaults keeps the materials library.
  back.SetDefaults();
  EXPECT_EQ(back.materialsLibrary, "/m/mat.mtq");
  EXPECT_TRUE(back.texturesLibraries.empty());
}

TEST(AppProfile, DamagedListsAndInstallationPaths) {
  auto store = StoreOfVersion(kProgram);
  auto list = EncodeStringList({"/a", "/b"});
  store.WriteBytes("Settings", "Settings-TexturesLibraries", {list.begin(), list.end() - 1});  // cut
  store.WriteBytes("Settings", "Settings-DCLibraries", Ints({0x7FFFFFFF}));                   // a huge count
  CAppProfile profile(kProgram);
  profile.texturesLibraries = {"kept"};
  profile.Load(store, "Settings", "Settings");
  EXPECT_EQ(profile.texturesLibraries, std::vector<std::string>{"kept"});
  EXPECT_TRUE(profile.dcLibraries.empty());

  struct Case {
    const char *folder, *stored;
  };
  for (const Case& c : {Case{"/opt/s/bin/", "/opt/s"}, Case{"/opt/s/BIN64/", "/opt/s"}, Case{"/opt/s/tools/", "/opt/s/tools/"}}) {
    MemoryProfileStore out;
    SaveAppProfile(out, kProgram, c.folder, CAppProfile(kProgram));
    EXPECT_EQ(out.ReadText("CurrentVersion", "InstallationPath"), c.stored) << c.folder;
  }
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

// The stored blocks of a new profile byte for byte (the time of the last update check aside,
// which is two weeks before now).
TEST(AppProfile, TheDefaultBlocksAsStored) {
  MemoryProfileStore store;
  CAppProfile(kProgram).Save(store, "Settings", "Settings");
  const auto block = [&](const char* name) {
    return std::get<std::vector<std::uint8_t>>(store.values.at({"Settings", std::string("Settings") + name}));
  };
  auto misc = block("-Miscellaneous");
  ASSERT_EQ(misc.size(), 136u);
  std::int64_t checked = 0;
  std::memcpy(&checked, misc.data() + 112, 8);
  EXPECT_NEAR(static_cast<double>(checked), static_cast<double>(std::time(nullptr) - 1209600), 5.0);
  std::fill(misc.begin() + 112, misc.begin() + 120, 0);
  const auto expected_misc = Cat({Ints({1, 1, 1, 600, 1, 100, 0, 1, 1, 0}), Doubles({2.0}),
                                  Ints({0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0}), Ints({0, 0}),
                                  Ints({0x1524, 0, 0, 0})});
  EXPECT_EQ(misc, expected_misc);
  EXPECT_EQ(block("-LastEnclosureSize"), Doubles({0.4, 0.03, 0.4}));
  EXPECT_EQ(block("-Colors-View"), Ints({0xFFFFFF, 0, 0, 0x0000FF, 0xFF0000, 0x00FFFF, 0, 0x808080, 0xFF00FF, 0x808080,
                                         0xC0C0C0, 0xFF4040, 0xC0C0C0, 0x0000FF, 0}));
  EXPECT_EQ(block("-ShortcutMenus"), Ints({33004, 32949, 32949, 32828, 32845, 33008, 32835, 33022, 0, 0, 0, 32944}));
  EXPECT_EQ(block("-CommandStat").size(), 828u);
  EXPECT_EQ(block("-TexturesLibraries"), Ints({0}));  // an empty list: its count only
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

TEST(CommandStatistics, SharesWithDescriptionsMostUsedFirstAndUnlistedIdsLeftOut) {
  CAppProfile profile(kProgram);
  EXPECT_EQ(profile.FormatCommandStatistics(), "Total number of commands: 0\n\n");
  for (int i = 0; i < 3; ++i) profile.CountCommand(32876);  // Solve -> Start
  profile.CountCommand(57600);                                // File -> New
  profile.CountCommand(57671);                                // not a row of the table
  EXPECT_EQ(profile.CommandCount(32876), 3);
  EXPECT_EQ(profile.CommandCount(57671), 1);
  EXPECT_EQ(profile.FormatCommandStatistics(),
            "Total number of commands: 4\n\n"
            "75.0 - Main menu/Solve/Start (ID_SOLVER_START)\n"
            "25.0 - Main menu/File/New (ID_FILE_NEW)\n");
  // The counters are the stored block's, row by row: Start is row 95, New row 0.
  std::int32_t stored = 0;
  std::memcpy(&stored, profile.commandStat.data() + 4 * 95, 4);
  EXPECT_EQ(stored, 3);
  MemoryProfileStore store;
  SaveAppProfile(store, kProgram, "/opt/suite/bin/", profile);
  CAppProfile back(kProgram);
  LoadAppProfile(store, kProgram, back);
  EXPECT_EQ(back.CommandCount(32876), 3);
  EXPECT_EQ(back.CommandCount(57671), 0) << "ids outside the table are not stored";
  back.SetDefaults();
  EXPECT_EQ(back.CommandCount(32876), 0);
  EXPECT_EQ(CommandStatTable().size(), 207u);
  EXPECT_EQ(CommandStatTable()[121].id, 0) << "the reserved slot";
  EXPECT_FALSE(CommandStatRowOf(0).has_value());
}

// The units the user set up come back at the next start, also from the older entry alone; a
// damaged value gives the defaults.
TEST(UnitsProfile, TheUsersUnitsComeBackAndADamagedValueGivesTheDefaults) {
  constexpr int kLength = 9;
  common::CUnitsTable defaults;
  defaults.SetDefaults();
  const std::int32_t first = defaults.Category(kLength).current;
  MemoryProfileStore store;
  std::int32_t chosen = -1;
  {
    CAppObj app(ProgramPaths::Find("/nonexistent/boardwise"), &store);
    common::CUnitsCategory& length = app.Context().Units().Category(kLength);
    chosen = (length.current + 1) % static_cast<std::int32_t>(length.units.size());
    length.current = chosen;
    app.OnUnitsTableChanged();
  }
  ASSERT_NE(chosen, first);
  {
    CAppObj again(ProgramPaths::Find("/nonexistent/boardwise"), &store);
    EXPECT_EQ(again.Context().Units().Category(kLength).current, chosen);
  }
  const auto newer = std::pair<std::string, std::string>{"Units Table", "DataNew"};
  store.values[{"Units Table", "Data"}] = store.values[newer];
  store.values.erase(newer);
  common::CUnitsTable read;
  EXPECT_TRUE(LoadUnitsTable(store, read));
  EXPECT_EQ(read.Category(kLength).current, chosen);
  for (auto& [key, value] : store.values)
    if (key.first == "Units Table") value = std::vector<std::uint8_t>{0x01, 0x02, 0xFF};
  EXPECT_FALSE(LoadUnitsTable(store, read));
  EXPECT_EQ(read.Category(kLength).current, first);
}

// Units Setup as the application runs it for the menu and the dialogs' Units buttons: the
// listeners told before it shows; on OK after it too and the table kept in the profile; a
// cancelled (or unshown) dialog tells nothing more and keeps nothing.
TEST(UnitsProfile, UnitsSetupTellsTheListenersAndKeepsTheTableOnlyOnOk) {
  struct Listener : common::IUnitLabelListener {
    void OnUnitsChanging() override { calls.push_back("changing"); }
    void OnUnitsChanged() override { calls.push_back("changed"); }
    std::vector<std::string> calls;
  };
  constexpr int kLength = 9;
  MemoryProfileStore store;
  CAppObj app(ProgramPaths::Find("/nonexistent/boardwise"), &store);
  Listener listener;
  common::RegisterUnitListener(&listener);
  EXPECT_FALSE(app.ShowUnitsSetup());  // no dialog: as cancelled
  app.runUnitsSetup = [] { return false; };
  EXPECT_FALSE(app.ShowUnitsSetup());
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"changing", "changing"}));
  EXPECT_TRUE(store.values.empty());
  std::int32_t chosen = -1;
  app.runUnitsSetup = [&] {
    common::CUnitsCategory& length = app.Context().Units().Category(kLength);
    chosen = (length.current + 1) % static_cast<std::int32_t>(length.units.size());
    length.current = chosen;
    return true;
  };
  EXPECT_TRUE(app.ShowUnitsSetup());
  common::UnregisterUnitListener(&listener);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"changing", "changing", "changing", "changed"}));
  common::CUnitsTable read;
  ASSERT_TRUE(LoadUnitsTable(store, read));
  EXPECT_EQ(read.Category(kLength).current, chosen);
}

}  // namespace
}  // namespace modeller
