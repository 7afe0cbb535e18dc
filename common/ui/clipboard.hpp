#pragma once
// Text on the desktop's clipboard (tables, parameters, coordinates).
#include <optional>
#include <string>

namespace common {

bool CopyTextToClipboard(const std::string& text);
bool ClipboardHasText();
// The clipboard's text, whole; nullopt when it holds none.
std::optional<std::string> PasteTextFromClipboard();

}  // namespace common
