// The IDF import module's loader class as the program finds it at start: its ProgID resolved in
// the per-user class registry, and when missing the module on the library path registered
// through its DllRegisterServer and resolved again. The class id (zero when not found) and the
// module are kept for the process's life.
#pragma once

#include <optional>
#include <string>

#include "idf-import/interfaces/crestle_interfaces.hpp"
#include "platform/com/module_loader.hpp"
#include "platform/com/unknown.hpp"

namespace modeller {

inline constexpr const char* kIdfLoaderProgId = "Kelvia.Crestle.ModelLoader";

class CIdfLoaderClass {
 public:
  // `modulePath` may be empty (the module was not found); `registryPath` is the class registry file.
  CIdfLoaderClass(const std::string& modulePath, const std::string& registryPath);
  bool IsKnown() const;
  const CLSID& Clsid() const { return clsid_; }
  // A new loader by the class id; none, with the reason, when it cannot be made.
  com::ComPtr<IIdfModelLoader> CreateLoader(std::string* error) const;

 private:
  std::string registryPath_;
  CLSID clsid_{};
  std::optional<com::LoadedModule> registered_;   // the module its registration loaded
  mutable std::optional<com::LoadedModule> created_;  // the module the first loader came from
};

}  // namespace modeller
