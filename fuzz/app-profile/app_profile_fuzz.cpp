// The modeller's profile values: the same bytes given as every entry of the "Settings" section
// (blocks, lists, the archived defaults of new projects) leave a profile that writes and reads
// back; a count larger than the bytes left allocates nothing.
#include "fuzz_harness.hpp"

#include <cstring>

#include "modeller/profile/app_profile.hpp"

namespace fuzz::app_profile {

int Read(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  modeller::MemoryProfileStore store;
  store.WriteInt("CurrentVersion", "VersionNumber", 0x15240001);
  for (const char* suffix :
       {"-Miscellaneous", "-Colors-View", "-Colors-Monitor", "-Colors-Custom", "-LastEnclosureSize",
        "-LastImportedIdfFiles", "-LastPaintingTextures", "-LastPaintingColors", "-TexturesLibraries",
        "-TexturesLibrariesReadOnly", "-ICPackagesLibraries", "-DCLibraries", "-InitDefaults",
        "-Network-DomainExcluded", "-Network-ExternalIncluded", "-ShortcutMenus", "-CommandStat"})
    store.WriteBytes("Settings", std::string("Settings") + suffix, bytes);
  modeller::CAppProfile profile(0x15240001);
  modeller::LoadAppProfile(store, 0x15240001, profile);
  if (profile.texturesLibraries.size() > size) __builtin_trap();
  modeller::MemoryProfileStore out;
  modeller::SaveAppProfile(out, 0x15240001, "/x/", profile);
  modeller::CAppProfile back(0x15240001);
  modeller::LoadAppProfile(out, 0x15240001, back);
  const auto a = profile.EnclosureSize(), b = back.EnclosureSize();  // bit for bit: NaN too
  if (back.texturesLibraries != profile.texturesLibraries || std::memcmp(a.data(), b.data(), sizeof a) != 0)
    __builtin_trap();
  return 0;
}

}  // namespace fuzz::app_profile
