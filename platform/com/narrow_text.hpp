// Narrow texts from files and the wide texts of interfaces. A narrow text is decoded as UTF-8
// when it is valid UTF-8, else as Windows-1252, one character per byte (what files written by
// Windows programs hold). Wide texts become UTF-8 for file names and logs.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/bstr.hpp"

namespace com {

bool IsValidUtf8(std::string_view text);
std::u16string DecodeNarrowText(std::string_view text);
// A new BSTR of the decoded text; null only when memory runs out.
BSTR BstrFromNarrow(std::string_view text);
// UTF-8 of a UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);
std::string Utf8FromBstr(BSTR text);  // null gives the empty text

}  // namespace com
