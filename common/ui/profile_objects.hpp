#pragma once
// Settings objects kept in the profile as byte values: an object with its class record, read
// back only when it loads whole and is of the expected class.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/archive/class_registry.hpp"
#include "platform/gui/profile.hpp"

namespace common {

// The byte value, or nullopt when it is absent or of another kind.
std::optional<std::vector<std::uint8_t>> GetProfileBlob(const gui::Profile& profile,
                                                        const std::string& section,
                                                        const std::string& entry);
// Copies the byte value into `buffer` when it is no longer than the buffer (a shorter value
// overwrites only its own length); true only when something was copied.
bool GetProfileBinaryToBuffer(const gui::Profile& profile, const std::string& section,
                              const std::string& entry, std::span<std::uint8_t> buffer);

// Reads one object of `expected`'s class (or a derived one); null when absent or refused.
std::unique_ptr<Persistent> LoadObjectFromProfile(const gui::Profile& profile, const std::string& section,
                                                  const std::string& entry, const ClassInfo& expected);
template <class T>
std::unique_ptr<T> LoadObjectFromProfile(const gui::Profile& profile, const std::string& section,
                                         const std::string& entry) {
  return std::unique_ptr<T>(
      static_cast<T*>(LoadObjectFromProfile(profile, section, entry, T::kClass).release()));
}
// Writes the object with its class record; false (nothing written) when it cannot be archived.
bool SaveObjectToProfile(gui::Profile& profile, const std::string& section, const std::string& entry,
                         Persistent& object);

// The same under the names the programs' shells call them by. A failed archive writes an empty
// value (which reads back as absent).
inline bool ReadProfileBytes(const gui::Profile& profile, const std::string& section, const std::string& entry,
                             std::span<std::uint8_t> buffer) {
  return GetProfileBinaryToBuffer(profile, section, entry, buffer);
}
inline std::unique_ptr<Persistent> ReadProfileObject(const gui::Profile& profile, const std::string& section,
                                                     const std::string& entry, const ClassInfo& expected) {
  return LoadObjectFromProfile(profile, section, entry, expected);
}
void WriteProfileObject(gui::Profile& profile, const std::string& section, const std::string& entry,
                        Persistent& object);

// Whether a profile written by the program of version word `stored` is read by the running
// one (`running`): not older than `floor`, not newer than the running program.
inline bool ProfileVersionAccepted(std::uint32_t stored, std::uint32_t floor, std::uint32_t running) {
  return stored >= floor && stored <= running;
}

}  // namespace common
