#include "conversion/unit_names.hpp"

#include <cstdint>

#include "common/archive/archive_string.hpp"

namespace unitra {

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int follow = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      follow = 1, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      follow = 2, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      follow = 3, code = lead & 0x07;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(follow) >= text.size()) return false;
    for (int k = 1; k <= follow; ++k) {
      const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) return false;
      code = (code << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond the last are not UTF-8.
    if ((follow == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (follow == 3 && (code < 0x10000 || code > 0x10FFFF))) {
      return false;
    }
    i += static_cast<std::size_t>(follow) + 1;
  }
  return true;
}

std::string ShownName(std::string_view stored) {
  return IsValidUtf8(stored) ? std::string(stored) : common::Cp1252ToUtf8(stored);
}

std::string StoredName(std::string_view typed) {
  std::optional<std::string> bytes = common::Utf8ToCp1252(typed);
  return bytes ? *std::move(bytes) : std::string(typed);
}

}  // namespace unitra
