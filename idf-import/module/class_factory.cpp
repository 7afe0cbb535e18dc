#include "module/class_factory.hpp"

#include <atomic>
#include <mutex>
#include <new>

#include "core/module_state.hpp"
#include "loader/model_loader.hpp"

namespace crestle {

namespace {

class CModelLoaderFactory final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_IClassFactory) return E_NOINTERFACE;
    *ppv = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  // The cache's own reference does not lock the module; each client reference does.
  std::uint32_t AddRef() override {
    ModuleLocks().Lock();
    return references_.fetch_add(1) + 1;
  }
  std::uint32_t Release() override {
    const std::uint32_t left = references_.fetch_sub(1) - 1;
    ModuleLocks().Unlock();
    return left;
  }
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    return CModelLoader::Create(outer, riid, ppv);
  }
  HRESULT LockServer(BOOL lock) override {
    if (lock) {
      ModuleLocks().Lock();
    } else {
      ModuleLocks().Unlock();
    }
    return S_OK;
  }

 private:
  std::atomic<std::uint32_t> references_{1};  // the cache's
};

// Deletes the class object when the module is unloaded or the process ends.
struct ClassObjectCache {
  std::atomic<CModelLoaderFactory*> object{nullptr};
  std::mutex creation;
  ~ClassObjectCache() { delete object.load(); }
};

ClassObjectCache cache;

}  // namespace

IClassFactory* ModelLoaderClassObject() {
  if (auto* existing = cache.object.load(std::memory_order_acquire)) return existing;
  std::lock_guard<std::mutex> hold(cache.creation);
  if (auto* existing = cache.object.load(std::memory_order_acquire)) return existing;
  auto* made = new (std::nothrow) CModelLoaderFactory;
  cache.object.store(made, std::memory_order_release);
  return made;
}

}  // namespace crestle
