// Base of every object of the module: answers IUnknown and the listed interfaces (the first is
// the object's identity), counts references plainly (objects are apartment-threaded) and holds
// the module locked from construction to the end of destruction.
#pragma once

#include <cstdint>
#include <new>
#include <type_traits>

#include "core/module_state.hpp"
#include "interfaces/crestle_interfaces.hpp"

namespace crestle {

template <class First, class... Rest>
class ComObject : public First, public Rest... {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_IUnknown) {
      *ppv = static_cast<IUnknown*>(static_cast<First*>(this));
    } else if (!Find<First, Rest...>(riid, ppv)) {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  std::uint32_t AddRef() override { return ++references_; }
  std::uint32_t Release() override {
    const std::uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // Asks the object for interface I with a new reference: null when it does not answer it.
  template <class I>
  I* As() {
    void* p = nullptr;
    return Succeeded(QueryInterface(I::kIid, &p)) ? static_cast<I*>(p) : nullptr;
  }

 protected:
  ComObject() = default;
  virtual ~ComObject() = default;

 private:
  template <class I, class... More>
  bool Find(REFIID riid, void** ppv) {
    if constexpr (!std::is_same_v<I, IUnknown>) {
      if (riid == I::kIid) {
        *ppv = static_cast<I*>(this);
        return true;
      }
    }
    if constexpr (sizeof...(More) > 0) {
      return Find<More...>(riid, ppv);
    } else {
      return false;
    }
  }

  com::ScopedModuleLock lock_{ModuleLocks()};  // released last, after every member
  std::uint32_t references_ = 0;
};

// Makes an object with no reference; null when memory runs out.
template <class T, class... Args>
T* NewObject(Args&&... args) {
  return new (std::nothrow) T(std::forward<Args>(args)...);
}

}  // namespace crestle
