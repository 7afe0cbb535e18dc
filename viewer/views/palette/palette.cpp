#include "views/palette/palette.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace viewer {

namespace {

std::uint8_t Channel(double x) { return static_cast<std::uint8_t>(std::lround(std::clamp(x, 0.0, 1.0) * 255)); }

// Blue (0, 0, 1) to cyan, green, yellow and red in four equal legs.
std::array<PaletteColour, CPalette::kSize> Rainbow() {
  std::array<PaletteColour, CPalette::kSize> c{};
  for (int i = 0; i < CPalette::kSize; ++i) {
    const double t = 4.0 * i / (CPalette::kSize - 1);
    const int leg = std::min(static_cast<int>(t), 3);
    const double f = t - leg;
    double r = 0, g = 0, b = 0;
    switch (leg) {
      case 0: g = f, b = 1; break;
      case 1: g = 1, b = 1 - f; break;
      case 2: r = f, g = 1; break;
      default: r = 1, g = 1 - f; break;
    }
    c[static_cast<std::size_t>(i)] = {Channel(r), Channel(g), Channel(b)};
  }
  return c;
}

std::array<PaletteColour, CPalette::kSize> Grey() {
  std::array<PaletteColour, CPalette::kSize> c{};
  for (int i = 0; i < CPalette::kSize; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    c[static_cast<std::size_t>(i)] = {v, v, v};
  }
  return c;
}

}  // namespace

const CPalette& CPalette::BuiltIn(int index) {
  static const CPalette rainbow(Rainbow());
  static const CPalette grey(Grey());
  return index == 1 ? grey : rainbow;
}

std::uint8_t CPalette::Index(double value, double min, double max) {
  if (!(max > min)) return 128;
  const double x = (value - min) * (255.0 / (max - min));
  if (!(x == x)) return 0;
  return static_cast<std::uint8_t>(std::clamp(std::floor(x), 0.0, 255.0));
}

std::vector<std::string> RulerLabels(const std::vector<double>& values) {
  std::vector<std::string> labels(values.size());
  for (int digits = 5; digits <= 15; ++digits) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      char text[40];
      std::snprintf(text, sizeof text, "%.*g", digits, std::fabs(values[i]) < 1e-300 ? 0.0 : values[i]);
      labels[i] = text;
    }
    bool alike = false;
    for (std::size_t i = 1; i < labels.size() && !alike; ++i) alike = labels[i] == labels[i - 1];
    if (!alike) break;
  }
  return labels;
}

}  // namespace viewer
