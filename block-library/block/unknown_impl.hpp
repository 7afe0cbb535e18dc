// CUnknownImpl: the reference count and identity of every object the block library hands out.
// The count starts at 0 (the creator takes the first reference); the last Release destroys the
// whole object through the virtual destructor. Every live object also holds the library-wide
// count that DllCanUnloadNow answers from.
//
// AddInterfaces<Base, I...> adds reader interfaces to a class: their IUnknown operations all
// forward to the one CUnknownImpl, so an object has one count and one identity however it is
// reached. A class names what it answers in FindInterface, asking its base first.
#pragma once

#include <cstdint>

#include "block-library/block/export.hpp"
#include "platform/com/module_lock.hpp"
#include "platform/com/unknown.hpp"

namespace blockbase {

// The library-wide count of live objects.
com::ModuleLockCount& LiveObjects();

class CUnknownImpl : public IUnknown {
 public:
  CUnknownImpl();
  CUnknownImpl(const CUnknownImpl&) = delete;
  CUnknownImpl& operator=(const CUnknownImpl&) = delete;

  // E_POINTER for a null out pointer; otherwise the interface FindInterface names, with a
  // reference, or null and E_NOINTERFACE. Exported with the writer members: a linking program
  // releases what it created and may ask the objects for their reader interfaces.
  BLOCKBASE_EXPORT HRESULT QueryInterface(REFIID iid, void** out) override;
  BLOCKBASE_EXPORT std::uint32_t AddRef() override;
  BLOCKBASE_EXPORT std::uint32_t Release() override;
  virtual ~CUnknownImpl();

 protected:
  // The address to hand out for `iid`, or null. The base answers IUnknown with itself.
  virtual void* FindInterface(REFIID iid);

 private:
  std::int32_t count_ = 0;
};

template <class Base, class... Interfaces>
class AddInterfaces : public Base, public Interfaces... {
 public:
  using Base::Base;
  HRESULT QueryInterface(REFIID iid, void** out) override { return CUnknownImpl::QueryInterface(iid, out); }
  std::uint32_t AddRef() override { return CUnknownImpl::AddRef(); }
  std::uint32_t Release() override { return CUnknownImpl::Release(); }
};

// The address of interface I of an object, as a raw interface pointer.
template <class I, class T>
void* AsInterface(T* object) {
  return static_cast<void*>(static_cast<I*>(object));
}

}  // namespace blockbase
