// The records of an imported board drawing, in the drawing's own unit: a copper segment with its
// width and end caps, and a filled area with holes. The drawing store keeps them per layer; the
// board's layer entities are built from them.
#pragma once

#include <cstdint>
#include <vector>

namespace modeller {

struct TDXFLine {
  static constexpr std::int32_t kType = 1;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the centre line, start to end
  double width = 0;
  double area = 0;       // centre-line length times width, end extensions left out
  std::int32_t cap = 0;  // 0 both ends extended by half the width, 1 the end only, 2 the start only, 3 neither
  // The outline's corners (x, y pairs): start left, start right, end right, end left.
  void GetCorners(double corners[8]) const;
};

struct TDXFPolygon {
  static constexpr std::int32_t kType = 2;
  std::vector<double> x, y;            // the contours' points one after another
  std::vector<std::int32_t> contours;  // points per contour: the outline, then the holes
  double area = 0.0;                   // the outline's less the holes'
};

}  // namespace modeller
