#include "platform/com/create_instance.hpp"

#include <sys/stat.h>

namespace com {

HRESULT ClsidFromProgId(const ClassRegistry& registry, std::string_view progId, CLSID* clsid) {
  if (!clsid) return E_POINTER;
  const auto text = registry.GetValue(std::string(progId) + "\\CLSID");
  if (!text) return CO_E_CLASSSTRING;
  const auto parsed = GuidFromString(*text);
  if (!parsed) return CO_E_CLASSSTRING;
  *clsid = *parsed;
  return S_OK;
}

HRESULT FindInprocServer(const ClassRegistry& registry, const CLSID& clsid, std::string* path) {
  if (!path) return E_POINTER;
  const auto module = registry.GetValue("CLSID\\" + GuidToString(clsid) + "\\InprocServer32");
  if (!module) return REGDB_E_CLASSNOTREG;
  // Only an absolute path: a bare name would make dlopen search the library path.
  struct stat info {};
  if (module->empty() || module->front() != '/' || ::stat(module->c_str(), &info) != 0 ||
      !S_ISREG(info.st_mode)) {
    return CO_E_DLLNOTFOUND;
  }
  *path = *module;
  return S_OK;
}

HRESULT CreateInstanceByProgId(const ClassRegistry& registry, std::string_view progId,
                               REFIID riid, void** ppv, std::optional<LoadedModule>* module,
                               std::string* error) {
  if (!ppv || !module) return E_POINTER;
  *ppv = nullptr;
  CLSID clsid{};
  const HRESULT hr = ClsidFromProgId(registry, progId, &clsid);
  if (Failed(hr)) {
    if (error) *error = "class \"" + std::string(progId) + "\" is not registered";
    return hr;
  }
  return CreateInstanceByClsid(registry, clsid, riid, ppv, module, error);
}

HRESULT CreateInstanceByClsid(const ClassRegistry& registry, const CLSID& clsid, REFIID riid, void** ppv,
                              std::optional<LoadedModule>* module, std::string* error) {
  if (!ppv || !module) return E_POINTER;
  *ppv = nullptr;
  const auto say = [&](std::string text) {
    if (error) *error = std::move(text);
  };
  std::string path;
  HRESULT hr = FindInprocServer(registry, clsid, &path);
  if (Failed(hr)) {
    say("no module file registered for " + GuidToString(clsid));
    return hr;
  }
  std::string loaderText;
  auto loaded = LoadedModule::Open(path, &loaderText);
  if (!loaded) {
    say(loaderText);
    return CO_E_DLLNOTFOUND;
  }
  const auto getClassObject = loaded->Function<DllGetClassObjectFn>("DllGetClassObject",
                                                                    &loaderText);
  if (!getClassObject) {
    say(loaderText);
    return CO_E_ERRORINDLL;
  }
  IClassFactory* factory = nullptr;
  hr = getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (Failed(hr) || !factory) {
    say("the module has no class object for " + GuidToString(clsid));
    return Failed(hr) ? hr : E_UNEXPECTED;
  }
  hr = factory->CreateInstance(nullptr, riid, ppv);
  factory->Release();
  if (Failed(hr)) {
    *ppv = nullptr;
    say("the class object refused to create the object");
    return hr;
  }
  *module = std::move(loaded);
  return hr;
}

HRESULT RegisterComServer(const std::string& path, std::optional<LoadedModule>* module, std::string* error) {
  if (!module) return E_POINTER;
  std::string loaderText;
  auto loaded = LoadedModule::Open(path, &loaderText);
  if (!loaded) {
    if (error) *error = loaderText;
    return CO_E_DLLNOTFOUND;
  }
  const auto registerServer = loaded->Function<DllRegisterServerFn>("DllRegisterServer", &loaderText);
  if (!registerServer) {
    if (error) *error = loaderText;
    return CO_E_ERRORINDLL;
  }
  const HRESULT hr = registerServer();
  if (Failed(hr)) {
    if (error) *error = "the module could not register its classes";
    return hr;
  }
  *module = std::move(loaded);
  return hr;
}

}  // namespace com
