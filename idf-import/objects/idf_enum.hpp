// One enumerator template for the six collections. An enumerator walks the owner's array in
// place (nothing is copied) and keeps the owner alive through its own reference.
#pragma once

#include <vector>

#include "core/com_object.hpp"

namespace crestle {

template <class EnumInterface>
class CIdfEnum final : public ComObject<EnumInterface> {
 public:
  using Element = typename EnumInterface::ElementType;

  HRESULT Init(Element* const* begin, Element* const* end, IUnknown* owner) {
    if (owner) owner->AddRef();
    if (owner_) owner_->Release();
    owner_ = owner;
    begin_ = begin;
    end_ = end;
    cursor_ = begin;
    return S_OK;
  }

  HRESULT Next(std::uint32_t numElems, Element** pElems, std::uint32_t* numFetched) override {
    if (!pElems) return E_POINTER;
    if (numElems != 1 && !numFetched) return E_POINTER;
    if (!begin_ || !end_ || !cursor_) return E_FAIL;
    const auto remaining = static_cast<std::size_t>(end_ - cursor_);
    const std::size_t n = std::min<std::size_t>(remaining, numElems);
    if (numFetched) *numFetched = static_cast<std::uint32_t>(n);
    for (std::size_t i = 0; i < n; ++i) {
      pElems[i] = cursor_[i];
      pElems[i]->AddRef();
    }
    cursor_ += n;
    return remaining < numElems ? S_FALSE : S_OK;
  }

  HRESULT Skip(std::uint32_t numElems) override {
    const auto remaining = static_cast<std::size_t>(end_ - cursor_);
    if (numElems >= remaining) {
      cursor_ = end_;
      return S_FALSE;
    }
    cursor_ += numElems;
    return S_OK;
  }

  HRESULT Reset() override {
    cursor_ = begin_;
    return S_OK;
  }

  HRESULT Clone(EnumInterface** piEnum) override {
    if (!piEnum) return E_POINTER;
    *piEnum = nullptr;
    auto* clone = NewObject<CIdfEnum>();
    if (!clone) return E_OUTOFMEMORY;
    clone->AddRef();
    clone->Init(begin_, end_, owner_);
    clone->cursor_ = cursor_;
    const HRESULT hr = clone->QueryInterface(EnumInterface::kIid, reinterpret_cast<void**>(piEnum));
    clone->Release();
    return hr;
  }

  HRESULT GetCount(std::uint32_t* elemsCount) override {
    if (!elemsCount) return E_POINTER;
    *elemsCount = static_cast<std::uint32_t>(end_ - begin_);
    return S_OK;
  }

 private:
  ~CIdfEnum() override {
    if (owner_) owner_->Release();
  }

  IUnknown* owner_ = nullptr;
  Element* const* begin_ = nullptr;
  Element* const* end_ = nullptr;
  Element* const* cursor_ = nullptr;
};

// What a collection getter does with its out pointer when the collection is empty.
enum class OnEmpty { ClearOut, KeepOut };

// A collection getter: a new enumerator over items[first..] owned by `owner`, one reference for
// the caller. E_POINTER for null out; E_NOTIMPL for an empty range; E_OUTOFMEMORY (out null)
// when the enumerator cannot be made.
template <class EnumInterface, class Element>
HRESULT MakeEnumerator(const std::vector<Element*>& items, std::size_t first, IUnknown* owner,
                       EnumInterface** out, OnEmpty onEmpty = OnEmpty::KeepOut) {
  if (!out) return E_POINTER;
  if (first >= items.size()) {
    if (onEmpty == OnEmpty::ClearOut) *out = nullptr;
    return E_NOTIMPL;
  }
  auto* e = NewObject<CIdfEnum<EnumInterface>>();
  if (!e) {
    *out = nullptr;
    return E_OUTOFMEMORY;
  }
  e->AddRef();
  e->Init(items.data() + first, items.data() + items.size(), owner);
  *out = e;
  return S_OK;
}

}  // namespace crestle
