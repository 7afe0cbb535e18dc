// Reads a file as the platform's C run time does in text mode: a carriage return before a line
// feed is dropped and a Ctrl-Z byte (0x1A) ends the data.
#pragma once

#include <optional>
#include <string>

namespace crestle {

// Nothing when the file cannot be opened or read (a folder, no permission, missing).
// Throws std::bad_alloc when the file does not fit in memory.
std::optional<std::string> ReadTextModeFile(const std::string& path);

}  // namespace crestle
