#include "core/object_texts.hpp"

#include <new>

#include "platform/com/narrow_text.hpp"

namespace crestle {

HRESULT CopyText(BSTR text, BSTR* out) {
  if (!out) return E_POINTER;
  if (!text) return E_NOTIMPL;
  *out = SysAllocStringLen(text, SysStringLen(text));
  return *out ? S_OK : E_OUTOFMEMORY;
}

BSTR NarrowToBstr(std::string_view text) {
  if (text.empty()) return nullptr;
  BSTR result = com::BstrFromNarrow(text);
  if (!result) throw std::bad_alloc();
  return result;
}

}  // namespace crestle
