#include "block-library/block/unknown_impl.hpp"

namespace blockbase {

com::ModuleLockCount& LiveObjects() {
  static com::ModuleLockCount count;
  return count;
}

CUnknownImpl::CUnknownImpl() { LiveObjects().Lock(); }

CUnknownImpl::~CUnknownImpl() { LiveObjects().Unlock(); }

HRESULT CUnknownImpl::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = FindInterface(iid);
  if (*out == nullptr) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

std::uint32_t CUnknownImpl::AddRef() { return static_cast<std::uint32_t>(++count_); }

std::uint32_t CUnknownImpl::Release() {
  const std::int32_t left = --count_;
  if (left == 0) delete this;
  return static_cast<std::uint32_t>(left);
}

void* CUnknownImpl::FindInterface(REFIID iid) {
  return iid == IID_IUnknown ? AsInterface<IUnknown>(static_cast<CUnknownImpl*>(this)) : nullptr;
}

}  // namespace blockbase
