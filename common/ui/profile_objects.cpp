#include "common/ui/profile_objects.hpp"

#include <algorithm>

#include "common/archive/archive_helpers.hpp"

namespace common {

std::optional<std::vector<std::uint8_t>> GetProfileBlob(const gui::Profile& profile,
                                                        const std::string& section,
                                                        const std::string& entry) {
  return profile.ReadBytes(section, entry);
}

bool GetProfileBinaryToBuffer(const gui::Profile& profile, const std::string& section,
                              const std::string& entry, std::span<std::uint8_t> buffer) {
  auto blob = profile.ReadBytes(section, entry);
  if (!blob || blob->size() > buffer.size()) return false;
  std::copy(blob->begin(), blob->end(), buffer.begin());
  return true;
}

std::unique_ptr<Persistent> LoadObjectFromProfile(const gui::Profile& profile, const std::string& section,
                                                  const std::string& entry, const ClassInfo& expected) {
  auto blob = profile.ReadBytes(section, entry);
  if (!blob) return nullptr;
  return LoadObjectFromBlob(*blob, expected);
}

bool SaveObjectToProfile(gui::Profile& profile, const std::string& section, const std::string& entry,
                         Persistent& object) {
  std::vector<std::uint8_t> blob = SaveObjectToBlob(object);
  if (blob.empty()) return false;
  profile.WriteBytes(section, entry, blob);
  return true;
}

void WriteProfileObject(gui::Profile& profile, const std::string& section, const std::string& entry,
                        Persistent& object) {
  profile.WriteBytes(section, entry, SaveObjectToBlob(object));
}

}  // namespace common
