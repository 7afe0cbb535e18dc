// A minimal in-process module: one class, a lock count, and self-registration into the class
// registry that the environment names.
#include <new>

#include "platform/com/class_registry.hpp"
#include "platform/com/module_lock.hpp"
#include "platform/com/module_loader.hpp"
#include "test_widget.hpp"

namespace {

com::ModuleLockCount moduleLocks;

class Widget final : public ITestWidget {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_ITestWidget) {
      *ppv = static_cast<ITestWidget*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return ++references_; }
  std::uint32_t Release() override {
    const std::uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT GetAnswer(std::int32_t* answer) override {
    if (!answer) return E_POINTER;
    *answer = 42;
    return S_OK;
  }

 private:
  com::ScopedModuleLock lock_{moduleLocks};
  std::uint32_t references_ = 0;
};

class Factory final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
      *ppv = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // A static object: held by clients, it keeps the module loaded.
  std::uint32_t AddRef() override {
    moduleLocks.Lock();
    return 2;
  }
  std::uint32_t Release() override {
    moduleLocks.Unlock();
    return 1;
  }
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* widget = new (std::nothrow) Widget;
    if (!widget) return E_OUTOFMEMORY;
    widget->AddRef();
    const HRESULT hr = widget->QueryInterface(riid, ppv);
    widget->Release();
    return hr;
  }
  HRESULT LockServer(BOOL lock) override {
    if (lock) {
      moduleLocks.Lock();
    } else {
      moduleLocks.Unlock();
    }
    return S_OK;
  }
};

Factory factory;

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid,
                                                                           REFIID riid,
                                                                           void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (clsid != CLSID_TestWidget) return CLASS_E_CLASSNOTAVAILABLE;
  return factory.QueryInterface(riid, ppv);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  return moduleLocks.CanUnloadNow();
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
  const std::string self = com::ModulePathOf(reinterpret_cast<const void*>(&DllRegisterServer));
  if (self.empty()) return E_FAIL;
  const std::string clsid = com::GuidToString(CLSID_TestWidget);
  return com::UpdateClassRegistry(
      com::ClassRegistryPath(),
      [&](com::ClassRegistry& registry) {
        registry.SetValue(std::string(kTestWidgetProgId) + "\\CLSID", "", clsid);
        registry.SetValue("CLSID\\" + clsid + "\\InprocServer32", "", self);
      },
      nullptr);
}
