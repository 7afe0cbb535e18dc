#include "modeller/app/idf_loader_class.hpp"

#include "platform/com/class_registry.hpp"
#include "platform/com/create_instance.hpp"

namespace modeller {
namespace {

bool Resolve(const std::string& registryPath, CLSID& clsid) {
  com::ClassRegistry registry;
  std::string ignored;
  if (!registry.Load(registryPath, &ignored)) return false;
  std::string module;
  return Succeeded(com::ClsidFromProgId(registry, kIdfLoaderProgId, &clsid)) &&
         Succeeded(com::FindInprocServer(registry, clsid, &module));
}

}  // namespace

CIdfLoaderClass::CIdfLoaderClass(const std::string& modulePath, const std::string& registryPath)
    : registryPath_(registryPath) {
  if (Resolve(registryPath_, clsid_)) return;
  clsid_ = {};
  if (modulePath.empty()) return;
  if (Failed(com::RegisterComServer(modulePath, &registered_))) return;
  if (!Resolve(registryPath_, clsid_)) clsid_ = {};
}

bool CIdfLoaderClass::IsKnown() const { return !(clsid_ == CLSID{}); }

com::ComPtr<IIdfModelLoader> CIdfLoaderClass::CreateLoader(std::string* error) const {
  if (!IsKnown()) {
    if (error) *error = "the IDF import module is not installed";
    return {};
  }
  com::ClassRegistry registry;
  if (!registry.Load(registryPath_, error)) return {};
  IUnknown* unknown = nullptr;
  std::optional<com::LoadedModule> module;
  if (Failed(com::CreateInstanceByClsid(registry, clsid_, IID_IUnknown, reinterpret_cast<void**>(&unknown), &module,
                                        error)))
    return {};
  com::ComPtr<IUnknown> held(unknown);
  IIdfModelLoader* loader = nullptr;
  if (Failed(held->QueryInterface(IID_IIdfModelLoader, reinterpret_cast<void**>(&loader))) || !loader) {
    if (error) *error = "the IDF import module has no model loader";
    return {};
  }
  // The module stays loaded while the program runs: its objects outlive the loader.
  if (!created_ && module) created_ = std::move(module);
  return com::ComPtr<IIdfModelLoader>(loader);
}

}  // namespace modeller
