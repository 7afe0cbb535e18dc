#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "settings/ini_file.hpp"
#include "settings/unitra_settings.hpp"
#include "testing/ini_struct_text.hpp"
#include "testing/temp_folder.hpp"

namespace unitra {
namespace ini_test {

constexpr ScreenSize kScreen{1280, 1024};
constexpr int kLength = 11;

using testing::IniStructText;

TEST(IniFile, ReadsSectionsAndKeysAsThePlatformFormHasThem) {
  const IniFile file = IniFile::Parse(
      "stray=1\r\n; a comment\r\n[Layout]\r\n  Precision = 9 \r\nprecision=3\r\nno equals sign\r\n"
      "[units]\nUnitsFile=/data/my units.var\n[LAYOUT]\nWindowX=12\n");
  EXPECT_EQ(file.Get("layout", "PRECISION"), "9");  // no case; the first of repeated keys
  EXPECT_EQ(file.Get("Units", "UnitsFile"), "/data/my units.var");
  EXPECT_EQ(file.Get("Layout", "WindowX"), "12");   // a section named twice is one
  EXPECT_EQ(file.Get("Layout", "stray"), std::nullopt);
  EXPECT_EQ(file.Get("Missing", "Precision"), std::nullopt);
}

// What is read writes out as text that reads back the same: a carriage return at a line's end
// that is not right before its line feed (a blank after it, the file's last line) is no part of
// the value.
TEST(IniFile, ReturnsAtALinesEndAreNoPartOfItsValue) {
  const char* texts[] = {"[Layout]\r\nScreenRes=0005\r \r\nWindowX=1\r\r\n", "[Layout]\nScreenRes=0005\r ",
                         "[Layout]\r \nScreenRes=0005\r\n\r\nWindowX=1\r"};
  for (const char* text : texts) {
    const IniFile file = IniFile::Parse(text);
    EXPECT_EQ(file.Get("Layout", "ScreenRes"), "0005") << text;
    EXPECT_EQ(IniFile::Parse(file.Text()).Text(), file.Text()) << text;
  }
}

TEST(IniFile, WritingKeepsWhatOthersStoredAndRefusesLineBreaks) {
  IniFile file = IniFile::Parse("[Other]\nKept=yes\n[Layout]\nPrecision=4\n");
  EXPECT_TRUE(file.Set("layout", "precision", "7"));
  EXPECT_TRUE(file.Set("Units", "UnitsFile", "a.var"));
  EXPECT_FALSE(file.Set("Units", "UnitsFile", "b.var\n[Layout]\nPrecision=1"));
  EXPECT_EQ(file.Text(), "[Other]\nKept=yes\n[Layout]\nPrecision=7\n[Units]\nUnitsFile=a.var\n");
}

TEST(IniFile, StructuresAreTakenOnlyWhenTheirChecksumMatches) {
  const std::vector<std::uint8_t> bytes{0x00, 0x7F, 0xFF, 0x10};
  EXPECT_EQ(EncodeIniStruct(bytes), "007FFF108E");
  struct Case {
    const char* text;
    bool taken;
  };
  for (const Case& c : {Case{"007FFF108E", true}, Case{"007fff108e", true}, Case{"007FFF108F", false},
                        Case{"007FFF108", false}, Case{"00", true}, Case{"", false}, Case{"0G00", false},
                        Case{"00 7F7F", false}}) {
    EXPECT_EQ(DecodeIniStruct(c.text).has_value(), c.taken) << c.text;
  }
  EXPECT_EQ(DecodeIniStruct("007FFF108E"), bytes);
  EXPECT_EQ(DecodeIniStruct("00"), std::vector<std::uint8_t>{});
}

TEST(IniSettingsStore, AHandWrittenFileGivesItsSettings) {
  testing::TempFolder dir;
  std::vector<std::int32_t> pairs(2 * 26, 0);
  pairs[2 * kLength] = 1;      // "m"
  pairs[2 * kLength + 1] = 6;  // "mi"
  const std::string units = IniStructText(pairs);
  const std::string path = dir.write(
      "unitra.ini", "[Units]\r\nCurrentValue=" + std::to_string(kLength) + "\r\nCurrentUnits=" + units +
                        "\r\n[Layout]\r\nPrecision=3\r\nAlwaysOnTop=1\r\nHodeLogo=1\r\nWindowX=-0\r\nWindowY=300\r\n"
                        "ScreenRes=" + IniStructText({1280, 1024}) + "\r\n");
  UnitraSettings settings;
  ActiveUnits active;
  LoadUnitraSettings(IniSettingsStore(path), kScreen, settings, active);
  EXPECT_EQ(settings.precision, 3);
  EXPECT_TRUE(settings.always_on_top);
  EXPECT_FALSE(settings.copy_to_clipboard);
  EXPECT_TRUE(settings.hide_logo);
  EXPECT_FALSE(settings.use_default_position);
  EXPECT_EQ(settings.window_y, 300);
  ASSERT_EQ(active.current_quantity, kLength);
  EXPECT_EQ(active.table.Quantity(kLength).SourceUnit(), 1);
  EXPECT_EQ(active.table.Quantity(kLength).TargetUnit(), 6);

  // Another screen: centred.
  LoadUnitraSettings(IniSettingsStore(path), ScreenSize{1920, 1080}, settings, active);
  EXPECT_TRUE(settings.use_default_position);
}

TEST(IniSettingsStore, DamagedValuesKeepTheirDefaults) {
  testing::TempFolder dir;
  const std::string bad_sum = IniStructText({1, 2}, 1);
  const std::string path = dir.write(
      "unitra.ini", "[Units]\nCurrentUnits=" + IniStructText({1, 2}) +  // one quantity's pair: wrong length
                        "\n[Layout]\nPrecision=twelve\nWindowX=99999999999\nWindowY=20\nScreenRes=" + bad_sum + "\n");
  UnitraSettings settings;
  ActiveUnits active;
  LoadUnitraSettings(IniSettingsStore(path), kScreen, settings, active);
  EXPECT_EQ(settings.precision, 6);
  EXPECT_EQ(settings.window_x, 0);
  EXPECT_EQ(settings.window_y, 20);
  EXPECT_TRUE(settings.use_default_position);  // the screen size did not read
  const TUnitQuantity& length = active.table.Quantity(kLength);
  EXPECT_EQ(length.Unit(length.SourceUnit()).name, "in");
  EXPECT_EQ(length.Unit(length.TargetUnit()).name, "mm");
}

TEST(IniSettingsStore, ASavedFileReadsBackAndKeepsForeignKeys) {
  testing::TempFolder dir;
  const std::string path = dir.write("unitra.ini", "[Mine]\nKey=kept\n");
  UnitraSettings settings;
  ActiveUnits active;
  LoadUnitraSettings(IniSettingsStore(path), kScreen, settings, active);
  settings = {12, false, true, false, 40, 50, false};
  active.current_quantity = 3;
  active.table.Quantity(3).SetSourceUnit(5);
  active.table.Quantity(3).SetTargetUnit(9);
  IniSettingsStore store(path);
  SaveUnitraSettings(store, kScreen, settings, active);
  ASSERT_TRUE(store.Save());
  const std::string text = dir.read("unitra.ini");
  EXPECT_NE(text.find("[Mine]\nKey=kept\n"), std::string::npos);
  EXPECT_NE(text.find("Precision=12\n"), std::string::npos);
  EXPECT_NE(text.find("ScreenRes=" + IniStructText({1280, 1024}) + "\n"), std::string::npos);
  EXPECT_NE(text.find("HodeLogo=0\n"), std::string::npos);

  UnitraSettings again;
  ActiveUnits reread;
  LoadUnitraSettings(IniSettingsStore(path), kScreen, again, reread);
  EXPECT_EQ(again.precision, 12);
  EXPECT_TRUE(again.copy_to_clipboard);
  EXPECT_FALSE(again.use_default_position);
  EXPECT_EQ(again.window_x, 40);
  EXPECT_EQ(reread.current_quantity, 3);
  EXPECT_EQ(reread.table.Quantity(3).SourceUnit(), 5);
  EXPECT_EQ(reread.table.Quantity(3).TargetUnit(), 9);
}

TEST(IniSettingsStore, AFileThatCannotBeWrittenIsReportedAndNoTemporaryStays) {
  testing::TempFolder dir;
  dir.write("plain", "a file, not a folder");
  IniSettingsStore blocked(dir.file("plain") + "/unitra.ini");
  blocked.WriteNumber("Layout", "Precision", 6);
  EXPECT_FALSE(blocked.Save());
  const std::string path = dir.write("unitra.ini", "[Layout]\nPrecision=4\n");
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  IniSettingsStore read_only(path);
  read_only.WriteNumber("Layout", "Precision", 8);
  const bool saved = read_only.Save();
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  if (::geteuid() != 0) {
    EXPECT_FALSE(saved);
  }
  if (!saved) {
    EXPECT_EQ(dir.read("unitra.ini"), "[Layout]\nPrecision=4\n");
  }
  // Only the two files the test made: no temporary left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

}  // namespace ini_test
}  // namespace unitra
