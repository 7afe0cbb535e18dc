// Create-by-ProgID over the per-user class registry:
// ProgID -> CLSID -> module path (absolute, an existing regular file) -> dlopen ->
// DllGetClassObject -> IClassFactory::CreateInstance.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/com/class_registry.hpp"
#include "platform/com/module_loader.hpp"
#include "platform/com/unknown.hpp"

namespace com {

// CO_E_CLASSSTRING when the ProgID is not registered or its CLSID text is malformed.
HRESULT ClsidFromProgId(const ClassRegistry& registry, std::string_view progId, CLSID* clsid);

// The module registered for the class: REGDB_E_CLASSNOTREG when the class or its
// InprocServer32 entry is missing, CO_E_DLLNOTFOUND when the path is not absolute or names no
// existing regular file.
HRESULT FindInprocServer(const ClassRegistry& registry, const CLSID& clsid, std::string* path);

// Creates an object of the class the ProgID names and asks it for riid. On success *ppv holds
// one reference and *module the loaded module, which the caller keeps until every object of it
// is released. On failure *ppv is null and *error (may be null) says why; the module results
// are CO_E_DLLNOTFOUND (not loadable: the loader's text) and CO_E_ERRORINDLL (no
// DllGetClassObject), else whatever the module's class object answers.
HRESULT CreateInstanceByProgId(const ClassRegistry& registry, std::string_view progId,
                               REFIID riid, void** ppv, std::optional<LoadedModule>* module,
                               std::string* error = nullptr);
// The same for a class known by its id.
HRESULT CreateInstanceByClsid(const ClassRegistry& registry, const CLSID& clsid, REFIID riid, void** ppv,
                              std::optional<LoadedModule>* module, std::string* error = nullptr);

// Loads the module at `path` and runs its DllRegisterServer, which writes its classes into the
// per-user registry; on success *module holds the loaded module.
HRESULT RegisterComServer(const std::string& path, std::optional<LoadedModule>* module,
                          std::string* error = nullptr);

}  // namespace com
