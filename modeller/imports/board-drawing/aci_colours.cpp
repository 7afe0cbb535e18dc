#include "modeller/imports/board-drawing/aci_colours.hpp"

#include <cmath>

namespace modeller {
namespace {

// A fully saturated hue of `degrees`.
AciColour Hue(double degrees) {
  const double sector = degrees / 60.0;
  const int i = static_cast<int>(sector);
  const double f = sector - i;
  switch (i % 6) {
    case 0: return {1, f, 0};
    case 1: return {1 - f, 1, 0};
    case 2: return {0, 1, f};
    case 3: return {0, 1 - f, 1};
    case 4: return {f, 0, 1};
    default: return {1, 0, 1 - f};
  }
}

std::array<AciColour, 256> BuildTable() {
  std::array<AciColour, 256> t{};
  const AciColour named[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},       {0, 1, 1},
                             {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0.5, 0.5, 0.5}, {0.75, 0.75, 0.75}};
  for (int n = 0; n < 10; ++n) t[n] = named[n];
  const double levels[] = {1.0, 0.65, 0.5, 0.3, 0.15};
  for (int n = 10; n < 250; ++n) {
    const AciColour hue = Hue(15.0 * ((n - 10) / 10));
    const int k = (n - 10) % 10;
    const double v = levels[k / 2];
    // Odd entries are the pastel of the hue: halfway to white, at the same level.
    auto channel = [&](double c) { return (k % 2) ? v * (c + (1 - c) * 0.5) : v * c; };
    t[n] = {channel(hue.r), channel(hue.g), channel(hue.b)};
  }
  const double greys[] = {0.33, 0.464, 0.598, 0.732, 0.866, 1.0};
  for (int n = 250; n < 256; ++n) t[n] = {greys[n - 250], greys[n - 250], greys[n - 250]};
  return t;
}

std::uint32_t Byte(double fraction) { return static_cast<std::uint32_t>(static_cast<int>(fraction * 255)) & 0xFFu; }

}  // namespace

const std::array<AciColour, 256>& AciColourTable() {
  static const std::array<AciColour, 256> table = BuildTable();
  return table;
}

std::uint32_t AciColourRef(std::int32_t number) {
  if (number < 0 || number > 255) return 0;
  const AciColour& c = AciColourTable()[static_cast<std::size_t>(number)];
  return Byte(c.r) | (Byte(c.g) << 8) | (Byte(c.b) << 16);
}

}  // namespace modeller
