// The user's preferences from one run of the modeller to the next: options, colours, libraries,
// recent paintings, the defaults of new projects, server lists, the drop-down tools' last
// commands and the command counters, kept in the profile's "Settings" entries ("Settings"
// followed by a suffix). Fixed runs of values are stored as raw blocks: a shorter stored block
// overwrites only its leading values, a longer one is ignored.
#pragma once

#include <array>
#include <map>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "modeller/profile/default_doc_settings.hpp"
#include "modeller/profile/profile_store.hpp"
#include "modeller/document/app/app_context.hpp"

namespace modeller {

// Byte offsets of the options block "-Miscellaneous" (int32 unless said).
namespace misc {
inline constexpr std::size_t kRulers = 0, kScrollbars = 4, kAutoSave = 8, kAutoSavePeriod = 12, kBackupFiles = 16,
                             kUndoDepth = 20, kOpenLastProject = 24, kSplash = 28, kTipOfTheDay = 32,
                             kReservedDouble = 40, kConfirmChanges = 48, kConfirmDelete = 52, kConfirmDisable = 56,
                             kSnapToAnchors = 60, kShowAnchors = 64, kSnapToGrid = 68, kShowSnapGrid = 72,
                             kShowReferencePoint = 76, kLargeModelRendering = 80, kReserved84 = 84,
                             kNoSolverCopy = 92, kLibraryUndoDepth = 96, kReserved100 = 100, kAutoUpdateCheck = 104,
                             kLastUpdateCheck = 112 /* int64 */, kLastOfferedVersion = 120, kReverseWheel = 128;
}  // namespace misc

class CAppProfile {
 public:
  static constexpr std::size_t kShortcutKinds = 9;

  // Every value at its default; `program_version` sets the last offered version's default.
  explicit CAppProfile(std::int32_t program_version = 0) : program_version_(program_version) { SetDefaults(); }

  void SetDefaults();  // the materials library path is kept
  // The section's entries named `prefix` + suffix; absent or damaged values leave what is there.
  void Load(const IProfileStore& store, const std::string& section, const std::string& prefix);
  void Save(IProfileStore& store, const std::string& section, const std::string& prefix) const;

  std::int32_t MiscInt(std::size_t offset) const { return Get<std::int32_t>(misc_, offset); }
  void SetMiscInt(std::size_t offset, std::int32_t v) { Put(misc_, offset, v); }
  std::int64_t LastUpdateCheck() const { return Get<std::int64_t>(misc_, misc::kLastUpdateCheck); }
  void SetLastUpdateCheck(std::int64_t seconds) { Put(misc_, misc::kLastUpdateCheck, seconds); }
  std::uint32_t ViewColour(std::size_t k) const { return Get<std::uint32_t>(view_colours_, 4 * k); }
  std::uint32_t MonitorColour(std::size_t k) const { return Get<std::uint32_t>(monitor_colours_, 4 * k); }
  std::uint32_t CustomColour(std::size_t k) const { return Get<std::uint32_t>(custom_colours_, 4 * k); }
  void SetViewColour(std::size_t k, std::uint32_t c) { Put(view_colours_, 4 * k, c); }
  void SetMonitorColour(std::size_t k, std::uint32_t c) { Put(monitor_colours_, 4 * k, c); }
  void SetCustomColour(std::size_t k, std::uint32_t c) { Put(custom_colours_, 4 * k, c); }
  std::array<double, 3> EnclosureSize() const {
    return {Get<double>(enclosure_, 0), Get<double>(enclosure_, 8), Get<double>(enclosure_, 16)};
  }
  void SetEnclosureSize(const std::array<double, 3>& s) {
    for (std::size_t k = 0; k < 3; ++k) Put(enclosure_, 8 * k, s[k]);
  }
  // The last command of a drop-down tool button; -1 for a kind outside 0 to 8.
  std::int32_t GetLastMenuCommand(std::int32_t kind) const;
  void SetLastMenuCommand(std::int32_t kind, std::int32_t command);

  CDefaultDocSettings& InitDefaults() { return defaults_; }
  const CDefaultDocSettings& InitDefaults() const { return defaults_; }

  // "Total number of commands: N" and a blank line, then the share of every counter used,
  // most used first, with its command's description.
  std::string FormatCommandStatistics() const;
  // One more use of the command. Ids outside the statistics table are counted for this run
  // only (the stored block holds the table's rows).
  void CountCommand(std::int32_t id);
  std::int32_t CommandCount(std::int32_t id) const;

  // What the document reads of them.
  void FillPreferences(CAppPreferences& prefs) const;

  std::vector<std::string> lastImportedIdfFiles, paintingTextures, texturesLibraries, icPackageLibraries, dcLibraries,
      networkExcluded, networkIncluded;
  std::vector<std::int32_t> paintingColours, texturesReadOnly;
  std::string objectsLibrary, pcbComponentsLibrary, materialsLibrary, lastStlImportFile, lastDxfImportFile;
  // Where the model check's snapping conflict asks the user to send the case (empty: the
  // request names no address).
  std::string supportAddress;
  // Solver servers: the computers searched ("Network hosts", stored as one line of "host[:port]"
  // parted by ';'), the port of a name without one, and the key file the servers' key is read
  // from (the key itself is never kept here).
  std::vector<std::string> networkHosts;
  std::int32_t serverPort = 47010;
  std::string serverKeyFile;
  // The tip of the day shown next; the two notices' switches (1: shown): the monitor's Copy
  // and the objects manager's menus.
  std::int32_t nextTip = 0, showClipboardNotice = 1, showTreeMenuNotice = 1;
  std::array<std::uint8_t, 828> commandStat{};  // counters in the statistics table's order
  std::map<std::int32_t, std::int32_t> otherCommandCounts;

 private:
  static std::size_t ShortcutSlot(std::int32_t kind) { return kind == 8 ? 11 : static_cast<std::size_t>(kind); }
  template <class T, std::size_t N>
  static T Get(const std::array<std::uint8_t, N>& block, std::size_t offset) {
    T v;
    std::memcpy(&v, block.data() + offset, sizeof v);
    return v;
  }
  template <class T, std::size_t N>
  static void Put(std::array<std::uint8_t, N>& block, std::size_t offset, T v) {
    std::memcpy(block.data() + offset, &v, sizeof v);
  }
  void ValidateShortcuts();

  std::int32_t program_version_;
  std::array<std::uint8_t, 136> misc_{};
  std::array<std::uint8_t, 60> view_colours_{};
  std::array<std::uint8_t, 32> monitor_colours_{};
  std::array<std::uint8_t, 64> custom_colours_{};
  std::array<std::uint8_t, 24> enclosure_{};
  std::array<std::uint8_t, 48> shortcuts_{};
  CDefaultDocSettings defaults_;
};

// The application's side: the version the profile was written by decides what is read.
// Versions before 5.55.0500, and newer than the program, keep every default.
void LoadAppProfile(const IProfileStore& store, std::int32_t program_version, CAppProfile& profile);
// "CurrentVersion": the program version and the installation folder (without a last "bin/" or
// "bin64/" folder), then the settings.
void SaveAppProfile(IProfileStore& store, std::int32_t program_version, const std::string& program_folder,
                    const CAppProfile& profile);

// The profile's lists: a count, then that many archive strings or int32 values.
std::vector<std::uint8_t> EncodeStringList(const std::vector<std::string>& list);
std::vector<std::uint8_t> EncodeIntList(const std::vector<std::int32_t>& list);
bool DecodeStringList(std::span<const std::uint8_t> bytes, std::vector<std::string>& out);
bool DecodeIntList(std::span<const std::uint8_t> bytes, std::vector<std::int32_t>& out);

}  // namespace modeller
