// Small texts: blanks cut from the ends, pieces between separators, integer lists with single blanks, and the escaping of the characters that the
// report templates treat specially.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// The blanks an input line may carry around its value: spaces, tabs and line ends.
inline constexpr std::string_view kBlanks = " \t\r\n\f\v";
// `text` without the characters of `blanks` at its start and end.
std::string Trimmed(std::string_view text, std::string_view blanks = kBlanks);
// The pieces of `text` between `separator`s: "a,,b" gives "a", "" and "b"; a separator at the end
// adds no empty piece, and an empty text has none.
std::vector<std::string> SplitAt(std::string_view text, char separator);
// "1 -2 3": one blank between numbers, none at the ends; empty for no values.
std::string FormatIntList(std::span<const int> values);
// Integers one after another (white space between them) until `max_count` were read or the
// next one does not read: "3 4 x 5" gives {3, 4}. Numbers out of the int range stop the list.
std::vector<int> ParseIntList(std::string_view text, std::size_t max_count);
// The text with A-Z as a-z and every other byte as it was (keywords and file extensions are ASCII;
// the locale plays no part).
std::string LowerAscii(std::string_view text);
// Each of "&<>!@#$[]" becomes '&', its decimal code and ';' ("a&b" -> "a&38;b").
std::string EscapeSpecialChars(std::string_view text);

}  // namespace common
