#pragma once
// Text on the desktop's clipboard (tables, parameters, coordinates).
#include <optional>
#include <string>

namespace common {

bool CopyTextToClipboard(const std::string& text);
// The same text twice: plain, and as rich text (RTF) for the programs that take it.
bool CopyTextAndRichTextToClipboard(const std::string& text, const std::string& rtf);
// The format the rich text goes under.
inline constexpr char kRichTextFormat[] = "text/rtf";
bool ClipboardHasText();
// The clipboard's text, whole; nullopt when it holds none.
std::optional<std::string> PasteTextFromClipboard();

}  // namespace common
