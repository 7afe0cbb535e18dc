// Test helper: package input files as the modeller writes them.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>

namespace tessar::test_support {

// The package input text of blocks and plates, one value a line, as the modeller writes it.
struct SolidText {
  int shape;
  double x, y, z, sx, sy, sz, kx, ky, kz, power;
};

inline std::string package_text(std::initializer_list<SolidText> solids) {
  std::string text = std::to_string(solids.size()) + "\n";
  auto number = [](double v) {
    std::ostringstream s;
    s.precision(9);
    s << v << "\n";
    return s.str();
  };
  for (const SolidText& s : solids) {
    text += "SOLID\n" + std::to_string(s.shape) + "\n";
    for (double v : {s.x, s.y, s.z, s.sx, s.sy, s.sz, s.kx, s.ky, s.kz, s.power}) text += number(v);
  }
  return text;
}

}  // namespace tessar::test_support
