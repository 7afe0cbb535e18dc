// Strings inside archives. In memory every string is UTF-8. Stored strings are 8-bit text in
// the Windows-1252 character set (the five bytes that set leaves unassigned stand for the code
// points of the same value, so every byte round-trips), or, for text with no 8-bit form, the
// wide form: the marker FF FE FF, a length in UTF-16 units and the UTF-16 text.
// Length prefix: one byte below 255; else FF and 16 bits below 0xFFFE; else FF FF FF and 32 bits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

class Archive;

std::string ReadArchiveString(Archive& ar);
void WriteArchiveString(Archive& ar, std::string_view utf8);

// Conversions between UTF-8 and the 8-bit set. ToCp1252 answers nothing when some character has
// no 8-bit form.
std::string Cp1252ToUtf8(std::string_view bytes);
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

}  // namespace common
