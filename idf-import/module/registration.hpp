// The module's entries in the per-user class registry: both ProgIDs and the class key.
#pragma once

#include <string>

#include "platform/com/class_registry.hpp"

namespace crestle {

inline constexpr const char* kProgId = "Kelvia.Crestle.ModelLoader.1";
inline constexpr const char* kVersionIndependentProgId = "Kelvia.Crestle.ModelLoader";

// Replaces the class key as a whole and writes the ProgID keys; `modulePath` is the module file.
void WriteRegistration(com::ClassRegistry& registry, const std::string& modulePath);
// Removes the class key with its subkeys and both ProgID keys; the CLSID root stays.
void RemoveRegistration(com::ClassRegistry& registry);

}  // namespace crestle
