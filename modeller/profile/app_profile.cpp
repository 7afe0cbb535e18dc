#include "modeller/profile/app_profile.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <limits>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/byte_stream.hpp"
#include "modeller/profile/command_stat_table.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller {
namespace {

struct MiscDefault {
  std::size_t offset;
  std::int32_t value;
};
constexpr MiscDefault kMiscDefaults[] = {
    {misc::kRulers, 1},          {misc::kScrollbars, 1},       {misc::kAutoSave, 1},        {misc::kAutoSavePeriod, 600},
    {misc::kBackupFiles, 1},     {misc::kUndoDepth, 100},      {misc::kSplash, 1},          {misc::kTipOfTheDay, 1},
    {misc::kConfirmDelete, 1},   {misc::kConfirmDisable, 1},   {misc::kSnapToAnchors, 1},   {misc::kReserved84, 1},
    {misc::kReserved100, 1},     {misc::kAutoUpdateCheck, 1},
};
constexpr std::uint32_t kViewColours[15] = {0xFFFFFF, 0x000000, 0x000000, 0x0000FF, 0xFF0000, 0x00FFFF, 0x000000, 0x808080,
                                            0xFF00FF, 0x808080, 0xC0C0C0, 0xFF4040, 0xC0C0C0, 0x0000FF, 0x000000};
// The first three follow the desktop's button-face and text colours; these are their usual values.
constexpr std::uint32_t kMonitorColours[8] = {0xF0F0F0, 0x000000, 0x000000, 0x00FF00, 0x004080, 0xFF0000, 0xFFFF00, 0x0000FF};
constexpr std::uint32_t kCustomColours[16] = {0x606060, 0x606000, 0x80A0A0, 0xC0A070, 0xE9C227, 0xE46DBE, 0xA2DB09, 0x45AF55,
                                              0x486FC8, 0x2EC1E7, 0xC7F8F7, 0xF2AECE, 0x82915B, 0x6AFBC1, 0xFBF0DB, 0xE0F0F0};
constexpr std::int32_t kShortcutDefaults[CAppProfile::kShortcutKinds] = {cmd::kOptimizeForSpeed,
                                                                         cmd::kInsertPlateFinHeatSink,
                                                                         cmd::kInsertPlateFinHeatSink,
                                                                         cmd::kInsertAxialFan,
                                                                         cmd::kInsertPrism,
                                                                         cmd::kGridZone,
                                                                         cmd::kInsertBaffle,
                                                                         cmd::kInsertResistorPackage,
                                                                         cmd::kMeasure};

// The commands a drop-down tool button may hold; kind 1 is not checked.
bool ShortcutAllowed(std::int32_t kind, std::int32_t command) {
  auto any = [command](std::initializer_list<std::int32_t> ids) {
    return std::find(ids.begin(), ids.end(), command) != ids.end();
  };
  switch (kind) {
    case 0:
      return any({cmd::kOptimizeForSpeed, cmd::kOptimizeForSize});
    case 1: return true;
    case 2:
      return any({cmd::kInsertPlateFinHeatSink, cmd::kInsertPinFinHeatSink});
    case 3:
      return any({cmd::kInsertAxialFan, cmd::kInsertFlowSource, cmd::kInsertCrossflowFan, cmd::kInsertBlowerFan});
    case 4:
      return any({cmd::kInsertCap, cmd::kInsertPrism, cmd::kInsertPyramid, cmd::kInsertTetrahedron,
                  cmd::kInsertInclinedBlock});
    case 5:
      return command == cmd::kGridZone;
    case 6:
      return any({cmd::kInsertBaffle, cmd::kPrismsBaffle});
    case 7:
      return command >= cmd::kInsertResistorPackage && command <= cmd::kInsertQfpPackage;
    case 8:
      return any({cmd::kDistanceToolkit, cmd::kSetReferencePoint, cmd::kMeasure});
  }
  return false;
}

template <std::size_t N>
void ReadBlock(const IProfileStore& store, const std::string& section, const std::string& name,
               std::array<std::uint8_t, N>& block) {
  const auto bytes = store.ReadBytes(section, name);
  if (bytes && bytes->size() <= N) std::copy(bytes->begin(), bytes->end(), block.begin());
}

template <std::size_t N>
std::vector<std::uint8_t> BlockBytes(const std::array<std::uint8_t, N>& block) {
  return {block.begin(), block.end()};
}

template <std::size_t N>
void PutWords(std::array<std::uint8_t, N>& block, std::span<const std::uint32_t> words) {
  std::memcpy(block.data(), words.data(), std::min(N, words.size() * 4));
}

}  // namespace

std::vector<std::uint8_t> EncodeStringList(const std::vector<std::string>& list) {
  common::MemorySink sink;
  common::Archive ar(sink);
  ar.writeI32(static_cast<std::int32_t>(list.size()));
  for (const std::string& s : list) ar.writeString(s);
  return sink.take();
}

std::vector<std::uint8_t> EncodeIntList(const std::vector<std::int32_t>& list) {
  common::MemorySink sink;
  common::Archive ar(sink);
  ar.writeI32(static_cast<std::int32_t>(list.size()));
  for (std::int32_t v : list) ar.writeI32(v);
  return sink.take();
}

namespace {

// A counted list; the count is checked against the bytes left before anything is read.
template <class T, class ReadOne>
bool DecodeList(std::span<const std::uint8_t> bytes, std::uint64_t smallest_item, ReadOne read_one,
                std::vector<T>& out) {
  common::MemorySource source(bytes);
  common::Archive ar(source);
  try {
    const std::int32_t n = ar.readI32();
    if (n < 0) return false;
    ar.checkCount(static_cast<std::uint64_t>(n), smallest_item);
    std::vector<T> list;
    for (std::int32_t k = 0; k < n; ++k) list.push_back(read_one(ar));
    out = std::move(list);
    return true;
  } catch (const common::ArchiveError&) {
    return false;
  }
}

}  // namespace

bool DecodeStringList(std::span<const std::uint8_t> bytes, std::vector<std::string>& out) {
  return DecodeList<std::string>(bytes, 1, [](common::Archive& ar) { return ar.readString(); }, out);
}

bool DecodeIntList(std::span<const std::uint8_t> bytes, std::vector<std::int32_t>& out) {
  return DecodeList<std::int32_t>(bytes, 4, [](common::Archive& ar) { return ar.readI32(); }, out);
}

void CAppProfile::SetDefaults() {
  misc_.fill(0);
  for (const MiscDefault& d : kMiscDefaults) SetMiscInt(d.offset, d.value);
  Put(misc_, misc::kReservedDouble, 2.0);
  Put(misc_, misc::kLastUpdateCheck, static_cast<std::int64_t>(std::time(nullptr)) - 1209600);
  SetMiscInt(misc::kLastOfferedVersion, static_cast<std::int32_t>(static_cast<std::uint32_t>(program_version_) >> 16));
  PutWords(view_colours_, kViewColours);
  PutWords(monitor_colours_, kMonitorColours);
  PutWords(custom_colours_, kCustomColours);
  SetEnclosureSize({0.4, 0.03, 0.4});
  shortcuts_.fill(0);
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(kShortcutKinds); ++k) SetLastMenuCommand(k, kShortcutDefaults[k]);
  for (auto* list : {&lastImportedIdfFiles, &paintingTextures, &texturesLibraries, &icPackageLibraries, &dcLibraries,
                     &networkExcluded, &networkIncluded, &networkHosts})
    list->clear();
  serverPort = 47010;
  serverKeyFile.clear();
  paintingColours.clear();
  texturesReadOnly.clear();
  objectsLibrary.clear();
  pcbComponentsLibrary.clear();
  lastStlImportFile.clear();
  lastDxfImportFile.clear();
  defaults_ = CDefaultDocSettings();
  commandStat.fill(0);
  otherCommandCounts.clear();
  nextTip = 0;
  showClipboardNotice = showTreeMenuNotice = 1;
}

std::int32_t CAppProfile::GetLastMenuCommand(std::int32_t kind) const {
  if (kind < 0 || kind >= static_cast<std::int32_t>(kShortcutKinds)) return -1;
  return Get<std::int32_t>(shortcuts_, 4 * ShortcutSlot(kind));
}

void CAppProfile::SetLastMenuCommand(std::int32_t kind, std::int32_t command) {
  if (kind < 0 || kind >= static_cast<std::int32_t>(kShortcutKinds)) return;
  Put(shortcuts_, 4 * ShortcutSlot(kind), command);
}

void CAppProfile::ValidateShortcuts() {
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(kShortcutKinds); ++k)
    if (!ShortcutAllowed(k, GetLastMenuCommand(k))) SetLastMenuCommand(k, kShortcutDefaults[k]);
}

void CAppProfile::Load(const IProfileStore& store, const std::string& section, const std::string& prefix) {
  const auto name = [&prefix](const char* suffix) { return prefix + suffix; };
  const auto list = [&](const char* suffix, std::vector<std::string>& out) {
    if (const auto bytes = store.ReadBytes(section, name(suffix))) DecodeStringList(*bytes, out);
  };
  const auto ints = [&](const char* suffix, std::vector<std::int32_t>& out) {
    if (const auto bytes = store.ReadBytes(section, name(suffix))) DecodeIntList(*bytes, out);
  };
  const auto text = [&](const char* suffix, std::string& out) { out = store.ReadText(section, name(suffix)).value_or(""); };
  ReadBlock(store, section, name("-Miscellaneous"), misc_);
  ReadBlock(store, section, name("-Colors-View"), view_colours_);
  ReadBlock(store, section, name("-Colors-Monitor"), monitor_colours_);
  ReadBlock(store, section, name("-Colors-Custom"), custom_colours_);
  ReadBlock(store, section, name("-LastEnclosureSize"), enclosure_);
  list("-LastImportedIdfFiles", lastImportedIdfFiles);
  text("-ObjectsLibrary", objectsLibrary);
  text("-PcbComponentsLibrary", pcbComponentsLibrary);
  text("-MaterialsLibrary", materialsLibrary);
  list("-LastPaintingTextures", paintingTextures);
  ints("-LastPaintingColors", paintingColours);
  list("-TexturesLibraries", texturesLibraries);
  ints("-TexturesLibrariesReadOnly", texturesReadOnly);
  list("-ICPackagesLibraries", icPackageLibraries);
  list("-DCLibraries", dcLibraries);
  if (const auto bytes = store.ReadBytes(section, name("-InitDefaults"))) {
    if (!defaults_.ReadRaw(*bytes)) {
      auto object = common::LoadObjectFromBlob(*bytes, CDefaultDocSettings::kClass);
      if (object) defaults_ = static_cast<const CDefaultDocSettings&>(*object);
    }
  }
  list("-Network-DomainExcluded", networkExcluded);
  list("-Network-ExternalIncluded", networkIncluded);
  // A line the user may edit: the hosts parted by ';' (or blanks).
  networkHosts.clear();
  std::string hosts;
  text("-Network-Hosts", hosts);
  for (char& c : hosts)
    if (c == ' ' || c == '\t' || c == ',') c = ';';
  for (std::size_t at = 0; at < hosts.size();) {
    const std::size_t end = std::min(hosts.find(';', at), hosts.size());
    if (end > at) networkHosts.push_back(hosts.substr(at, end - at));
    at = end + 1;
  }
  text("-ServerKeyFile", serverKeyFile);
  if (const auto port = store.ReadInt(section, name("-ServerPort")); port && *port >= 1 && *port <= 65535) serverPort = *port;
  text("-LastStlImportFile", lastStlImportFile);
  text("-LastDxfImportFile", lastDxfImportFile);
  text("-SupportAddress", supportAddress);
  ReadBlock(store, section, name("-ShortcutMenus"), shortcuts_);
  ReadBlock(store, section, name("-CommandStat"), commandStat);
  nextTip = store.ReadInt(section, name("-NextTip")).value_or(nextTip);
  showClipboardNotice = store.ReadInt(section, name("-ShowClipboardNotice")).value_or(showClipboardNotice);
  showTreeMenuNotice = store.ReadInt(section, name("-ShowTreeMenuNotice")).value_or(showTreeMenuNotice);
  ValidateShortcuts();
}

void CAppProfile::Save(IProfileStore& store, const std::string& section, const std::string& prefix) const {
  const auto name = [&prefix](const char* suffix) { return prefix + suffix; };
  store.WriteBytes(section, name("-Miscellaneous"), BlockBytes(misc_));
  store.WriteBytes(section, name("-Colors-View"), BlockBytes(view_colours_));
  store.WriteBytes(section, name("-Colors-Monitor"), BlockBytes(monitor_colours_));
  store.WriteBytes(section, name("-Colors-Custom"), BlockBytes(custom_colours_));
  store.WriteBytes(section, name("-LastEnclosureSize"), BlockBytes(enclosure_));
  store.WriteBytes(section, name("-LastImportedIdfFiles"), EncodeStringList(lastImportedIdfFiles));
  store.WriteText(section, name("-ObjectsLibrary"), objectsLibrary);
  store.WriteText(section, name("-PcbComponentsLibrary"), pcbComponentsLibrary);
  store.WriteText(section, name("-MaterialsLibrary"), materialsLibrary);
  store.WriteBytes(section, name("-LastPaintingTextures"), EncodeStringList(paintingTextures));
  store.WriteBytes(section, name("-LastPaintingColors"), EncodeIntList(paintingColours));
  store.WriteBytes(section, name("-TexturesLibraries"), EncodeStringList(texturesLibraries));
  store.WriteBytes(section, name("-TexturesLibrariesReadOnly"), EncodeIntList(texturesReadOnly));
  store.WriteBytes(section, name("-ICPackagesLibraries"), EncodeStringList(icPackageLibraries));
  store.WriteBytes(section, name("-DCLibraries"), EncodeStringList(dcLibraries));
  CDefaultDocSettings defaults = defaults_;
  store.WriteBytes(section, name("-InitDefaults"), common::SaveObjectToBlob(defaults));
  store.WriteBytes(section, name("-Network-DomainExcluded"), EncodeStringList(networkExcluded));
  store.WriteBytes(section, name("-Network-ExternalIncluded"), EncodeStringList(networkIncluded));
  std::string hosts;
  for (const std::string& host : networkHosts) hosts += (hosts.empty() ? "" : ";") + host;
  store.WriteText(section, name("-Network-Hosts"), hosts);
  store.WriteText(section, name("-ServerKeyFile"), serverKeyFile);
  store.WriteInt(section, name("-ServerPort"), serverPort);
  store.WriteText(section, name("-LastStlImportFile"), lastStlImportFile);
  store.WriteText(section, name("-LastDxfImportFile"), lastDxfImportFile);
  store.WriteText(section, name("-SupportAddress"), supportAddress);
  store.WriteBytes(section, name("-ShortcutMenus"), BlockBytes(shortcuts_));
  store.WriteBytes(section, name("-CommandStat"), BlockBytes(commandStat));
  store.WriteInt(section, name("-NextTip"), nextTip);
  store.WriteInt(section, name("-ShowClipboardNotice"), showClipboardNotice);
  store.WriteInt(section, name("-ShowTreeMenuNotice"), showTreeMenuNotice);
}

std::string CAppProfile::FormatCommandStatistics() const {
  const auto table = CommandStatTable();
  std::vector<std::pair<std::int32_t, std::size_t>> used;
  std::int64_t total = 0;
  for (std::size_t k = 0; k < table.size(); ++k) {
    if (table[k].id == 0) continue;  // the reserved slot
    const std::int32_t n = Get<std::int32_t>(commandStat, 4 * k);
    total += n;
    if (n != 0) used.push_back({n, k});
  }
  std::stable_sort(used.begin(), used.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  char line[160];
  std::snprintf(line, sizeof line, "Total number of commands: %lld\n\n", static_cast<long long>(total));
  std::string text = line;
  for (const auto& [n, row] : used) {
    std::snprintf(line, sizeof line, "%4.1f - ", 100.0 * n / static_cast<double>(total));
    text += line;
    text += table[row].description;
    text += '\n';
  }
  return text;
}

void CAppProfile::CountCommand(std::int32_t id) {
  const auto row = CommandStatRowOf(id);
  if (!row) {
    ++otherCommandCounts[id];
    return;
  }
  const std::int32_t n = Get<std::int32_t>(commandStat, 4 * *row);
  // A counter at its limit stays there rather than turning negative.
  if (n < std::numeric_limits<std::int32_t>::max()) {
    const std::int32_t more = n + 1;
    std::memcpy(commandStat.data() + 4 * *row, &more, sizeof more);
  }
}

std::int32_t CAppProfile::CommandCount(std::int32_t id) const {
  if (const auto row = CommandStatRowOf(id)) return Get<std::int32_t>(commandStat, 4 * *row);
  const auto it = otherCommandCounts.find(id);
  return it == otherCommandCounts.end() ? 0 : it->second;
}

void CAppProfile::FillPreferences(CAppPreferences& prefs) const {
  prefs.autoSave = MiscInt(misc::kAutoSave) != 0;
  prefs.autoSavePeriod = static_cast<std::uint32_t>(std::max(0, MiscInt(misc::kAutoSavePeriod)));
  prefs.createBackupFiles = MiscInt(misc::kBackupFiles) != 0;
  prefs.undoDepth = MiscInt(misc::kUndoDepth);
  prefs.libraryUndoDepth = MiscInt(misc::kLibraryUndoDepth);
  prefs.snapToObjects = MiscInt(misc::kSnapToAnchors) != 0;
  prefs.snapToSteps = MiscInt(misc::kSnapToGrid) != 0;
  prefs.largeModelRendering = MiscInt(misc::kLargeModelRendering) != 0;
  prefs.defaultModelSize = EnclosureSize();
  prefs.defaultAmbientTemperature = defaults_.ambientTemperature;
  prefs.defaultAmbientPressure = defaults_.referencePressure;
  prefs.flowChoice = defaults_.flow;
  prefs.radiationChoice = defaults_.radiationModel;
  prefs.temporalBehaviour = defaults_.temporalBehaviour;
  prefs.minimumTemperature = defaults_.minimumTemperature;
}

namespace {
constexpr const char* kVersionSection = "CurrentVersion";
constexpr std::int32_t kFirstReadableSettings = 0x053701F4;  // 5.55.0500
constexpr std::int32_t kReserved100From = 0x11050000;        // 17.05.0000

std::string InstallationPath(const std::string& folder) {
  std::string lower = folder;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* tail : {"/bin64/", "/bin/"}) {
    const std::string t = tail;
    if (lower.size() >= t.size() && lower.compare(lower.size() - t.size(), t.size(), t) == 0)
      return folder.substr(0, folder.size() - t.size());
  }
  return folder;
}
}  // namespace

void LoadAppProfile(const IProfileStore& store, std::int32_t program_version, CAppProfile& profile) {
  const std::int32_t stored = store.ReadInt(kVersionSection, "VersionNumber").value_or(0);
  if (stored < kFirstReadableSettings || stored > program_version) {
    profile.SetDefaults();
    return;
  }
  profile.Load(store, "Settings", "Settings");
  if (stored < kReserved100From) profile.SetMiscInt(misc::kReserved100, 1);
}

void SaveAppProfile(IProfileStore& store, std::int32_t program_version, const std::string& program_folder,
                    const CAppProfile& profile) {
  store.WriteInt(kVersionSection, "VersionNumber", program_version);
  store.WriteText(kVersionSection, "InstallationPath", InstallationPath(program_folder));
  profile.Save(store, "Settings", "Settings");
}

}  // namespace modeller
