// Texts and values handed out by the model objects.
#pragma once

#include <string_view>

#include "interfaces/crestle_interfaces.hpp"
#include "core/missing.hpp"

namespace crestle {

// A new copy of `text` into *out: E_POINTER for null out, E_NOTIMPL (out unchanged) for a
// null text, E_OUTOFMEMORY with *out null when the copy cannot be made.
HRESULT CopyText(BSTR text, BSTR* out);

// The object's own BSTR from a narrow file text: null for an empty text. Throws std::bad_alloc
// when memory runs out, so that a load fails rather than losing the text silently.
BSTR NarrowToBstr(std::string_view text);

// Getter of one number: E_POINTER for null out, E_NOTIMPL (out unchanged) when missing.
inline HRESULT GetNumber(double value, double* out) {
  if (!out) return E_POINTER;
  if (IsMissing(value)) return E_NOTIMPL;
  *out = value;
  return S_OK;
}

inline HRESULT GetPoint(double x, double y, IDFPOINT2* out) {
  if (!out) return E_POINTER;
  if (IsMissing(x) || IsMissing(y)) return E_NOTIMPL;
  *out = {x, y};
  return S_OK;
}

}  // namespace crestle
