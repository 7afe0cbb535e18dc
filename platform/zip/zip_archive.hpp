// Zip archives, as far as the programs keep them: the entry names, one entry extracted into a
// file, and an archive written anew without some entries and with some files added, which then
// replaces the old one (an archive that cannot be read or written is left as it was).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::zip {

// The entries' names in archive order; nothing when the file is not a readable archive.
std::optional<std::vector<std::string>> ListEntries(const std::string& archive);

// Writes the entry's bytes to `target` (replacing it); false when the entry is missing, its
// data is damaged (its check sum differs) or the target cannot be written.
bool ExtractEntry(const std::string& archive, const std::string& entry, const std::string& target);

struct NewEntry {
  std::string name;  // stored without folders
  std::string file;  // the file whose bytes it holds
};

// The archive (created when missing) with the entries named in `remove` left out and `add`
// appended, compressed at the default level. Entries kept are copied as stored. False, and the
// old archive unchanged, when anything fails.
bool UpdateArchive(const std::string& archive, const std::vector<std::string>& remove, const std::vector<NewEntry>& add);

}  // namespace platform::zip
