// The base of the four block classes: an archived object (class tag, schema) that is also a
// reference-counted COM-style object.
#pragma once

#include <string>

#include "block-library/block/unknown_impl.hpp"
#include "common/archive/archive.hpp"
#include "platform/com/bstr.hpp"

namespace blockbase {

class CJexObject : public common::Persistent, public CUnknownImpl {};

// A new BSTR of a stored text (UTF-8 in memory) into *out: E_POINTER for a null out pointer,
// E_OUTOFMEMORY when it cannot be made.
HRESULT PutText(const std::string& utf8, BSTR* out);

}  // namespace blockbase
