// The drawing's colour numbers (0..255) as 0x00BBGGRR colours.
#pragma once

#include <array>
#include <cstdint>

namespace modeller {

struct AciColour {
  double r = 0, g = 0, b = 0;  // fractions 0..1
};

// The 256 entries: 1-9 the named colours and greys, 10-249 24 hues of five levels each in full
// and half saturation, 250-255 greys.
const std::array<AciColour, 256>& AciColourTable();

// The entry as 0x00BBGGRR: each fraction times 255, truncated. Numbers outside 0..255 give black.
std::uint32_t AciColourRef(std::int32_t number);

}  // namespace modeller
