#include "module/registration.hpp"

#include "interfaces/crestle_interfaces.hpp"

namespace crestle {

namespace {

constexpr const char* kClassName = "IDF File Loader Class";

std::string ClassKey() { return "CLSID\\" + com::GuidToString(CLSID_ModelLoader); }

}  // namespace

void WriteRegistration(com::ClassRegistry& registry, const std::string& modulePath) {
  const std::string clsid = com::GuidToString(CLSID_ModelLoader);
  const std::string progId = kProgId;
  const std::string independent = kVersionIndependentProgId;
  registry.SetValue(progId, "", kClassName);
  registry.SetValue(progId + "\\CLSID", "", clsid);
  registry.SetValue(independent, "", kClassName);
  registry.SetValue(independent + "\\CLSID", "", clsid);
  registry.SetValue(independent + "\\CurVer", "", progId);

  const std::string key = ClassKey();
  registry.DeleteTree(key);
  registry.SetValue(key, "", kClassName);
  registry.SetValue(key + "\\ProgID", "", progId);
  registry.SetValue(key + "\\VersionIndependentProgID", "", independent);
  registry.SetValue(key + "\\InprocServer32", "", modulePath);
  registry.SetValue(key + "\\InprocServer32", "ThreadingModel", "Apartment");
  // No type library file exists on this platform: only its key is written.
  registry.SetValue(key + "\\TypeLib", "", com::GuidToString(LIBID_Crestle));
}

void RemoveRegistration(com::ClassRegistry& registry) {
  registry.DeleteTree(ClassKey());
  registry.DeleteTree(kProgId);
  registry.DeleteTree(kVersionIndependentProgId);
}

}  // namespace crestle
