#include "block-library/block/jex_object.hpp"

#include <new>

#include "platform/com/narrow_text.hpp"

namespace blockbase {

HRESULT PutText(const std::string& utf8, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  try {
    *out = com::BstrFromNarrow(utf8);
  } catch (const std::bad_alloc&) {
    *out = nullptr;
  }
  return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

}  // namespace blockbase
