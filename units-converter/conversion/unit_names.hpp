// Names of quantities and units as the windows show them and as the table keeps them. Units
// files hold 8-bit names in the Windows-1252 set (the built-in "°C" starts with the byte 0xB0)
// or, written by newer programs, UTF-8; the table keeps the file's bytes so that a file saved
// again keeps them too.
#pragma once

#include <string>
#include <string_view>

namespace unitra {

// UTF-8 for the window: the name itself when it is valid UTF-8, else read as Windows-1252.
std::string ShownName(std::string_view stored);
// A name typed in the window (UTF-8) as the table keeps it: Windows-1252 when every character
// has a byte there, else the UTF-8 text.
std::string StoredName(std::string_view typed);

bool IsValidUtf8(std::string_view text);

}  // namespace unitra
