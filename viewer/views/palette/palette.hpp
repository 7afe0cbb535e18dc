// The colour maps of the views: 256 colours over a value range (the first entry at the minimum,
// the last at the maximum), and the colour index of a value as the section sampler computes it.
#pragma once

#include <string>
#include <vector>

#include <array>
#include <cstdint>

namespace viewer {

struct PaletteColour {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const PaletteColour&) const = default;
};

class CPalette {
 public:
  static constexpr int kSize = 256;
  // A palette of the given colours (the viewer's palette table adds those of a file).
  explicit CPalette(const std::array<PaletteColour, kSize>& colours) : colours_(colours) {}
  // 0: blue through cyan, green and yellow to red; 1: black to white.
  static constexpr int kBuiltInCount = 2;
  // Out-of-range indices give palette 0.
  static const CPalette& BuiltIn(int index);

  const PaletteColour& operator[](int index) const { return colours_[static_cast<std::size_t>(index)]; }
  const std::array<PaletteColour, kSize>& colours() const { return colours_; }

  // floor(255 (value - min) / (max - min)) clamped to 0..255, as the rasterizer gives it. A
  // zero-width (or reversed) range gives the middle entry for every value, a NaN entry 0.
  static std::uint8_t Index(double value, double min, double max);
  const PaletteColour& ColourOf(double value, double min, double max) const { return (*this)[Index(value, min, max)]; }

 private:
  std::array<PaletteColour, kSize> colours_{};
};

// The ruler's labels of the tick values: five significant digits, more (up to 15) while two
// neighbouring ticks would read alike (a narrow range far from zero); a value within 1e-300 of
// zero reads "0".
std::vector<std::string> RulerLabels(const std::vector<double>& values);

}  // namespace viewer
