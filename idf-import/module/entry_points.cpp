// The module's four exported entry points.
#include <new>

#include "core/module_state.hpp"
#include "module/class_factory.hpp"
#include "module/registration.hpp"
#include "platform/com/module_loader.hpp"

#define CRESTLE_EXPORT extern "C" __attribute__((visibility("default")))

CRESTLE_EXPORT HRESULT DllCanUnloadNow() { return crestle::ModuleLocks().CanUnloadNow(); }

CRESTLE_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (rclsid != CLSID_ModelLoader) return CLASS_E_CLASSNOTAVAILABLE;
  IClassFactory* factory = crestle::ModelLoaderClassObject();
  if (!factory) return E_OUTOFMEMORY;
  return factory->QueryInterface(riid, ppv);
}

namespace {

// An address inside this module whatever else is loaded: an exported entry point's address
// resolves to the first module loaded with that name (the block library exports the same four).
const char kSelfAnchor = 0;

HRESULT UpdateRegistry(bool add) {
  try {
    const std::string self = com::ModulePathOf(&kSelfAnchor);
    if (add && self.empty()) return E_UNEXPECTED;
    return com::UpdateClassRegistry(
        com::ClassRegistryPath(),
        [&](com::ClassRegistry& registry) {
          if (add) {
            crestle::WriteRegistration(registry, self);
          } else {
            crestle::RemoveRegistration(registry);
          }
        },
        nullptr);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace

CRESTLE_EXPORT HRESULT DllRegisterServer() { return UpdateRegistry(true); }

CRESTLE_EXPORT HRESULT DllUnregisterServer() { return UpdateRegistry(false); }
