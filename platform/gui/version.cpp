#include "platform/gui/version.hpp"

#include <cstdio>

namespace gui {

std::uint32_t SuiteVersionWord() { return SUITE_VERSION_WORD; }

std::string SuiteVersionText() { return SUITE_VERSION_TEXT; }

std::string FormatVersionWord(std::uint32_t word) {
  char text[32];
  std::snprintf(text, sizeof text, "%2u.%2.2u.%4.4u", unsigned(word >> 24), unsigned((word >> 16) & 0xFF),
                unsigned(word & 0xFFFF));
  return text;
}

}  // namespace gui
