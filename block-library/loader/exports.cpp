// The library's two plain exports, looked up by name by programs that load it at run time.
#include <new>

#include "block-library/block/export.hpp"
#include "block-library/loader/jex_loader.hpp"

extern "C" BLOCKBASE_EXPORT HRESULT DllGetInterface(const IID* iid, void** out) {
  if (iid == nullptr || out == nullptr) return E_POINTER;
  *out = nullptr;
  if (*iid != JexReader::IID_IJexLoader) return E_NOINTERFACE;
  auto* loader = new (std::nothrow) blockbase::CJexLoader;
  if (loader == nullptr) return E_OUTOFMEMORY;
  if (Failed(loader->QueryInterface(JexReader::IID_IJexLoader, out))) {
    delete loader;
    return E_UNEXPECTED;
  }
  return S_OK;
}

extern "C" BLOCKBASE_EXPORT HRESULT DllCanUnloadNow() { return blockbase::LiveObjects().CanUnloadNow(); }
