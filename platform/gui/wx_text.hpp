#pragma once
// Our strings are UTF-8; the toolkit's are wxString.
#include <wx/string.h>

#include <string>

namespace gui {

inline wxString ToWx(const std::string& s) { return wxString::FromUTF8(s.data(), s.size()); }
inline std::string FromWx(const wxString& s) {
  wxScopedCharBuffer b = s.utf8_str();
  return std::string(b.data(), b.length());
}

}  // namespace gui
