// Test helper: an initialisation file's structure text made independently of the writer: the
// int32 values' bytes (lowest first) as upper-case hex, then their sum modulo 256 (plus
// `checksum_error`, to make a damaged one).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace unitra::testing {

inline std::string IniStructText(const std::vector<std::int32_t>& values, int checksum_error = 0) {
  std::string text;
  unsigned sum = 0;
  char digits[3];
  for (std::int32_t v : values) {
    for (int i = 0; i < 4; ++i) {
      const unsigned byte = (static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF;
      std::snprintf(digits, sizeof digits, "%02X", byte);
      text += digits;
      sum += byte;
    }
  }
  std::snprintf(digits, sizeof digits, "%02X", (sum + static_cast<unsigned>(checksum_error)) & 0xFF);
  return text + digits;
}

}  // namespace unitra::testing
