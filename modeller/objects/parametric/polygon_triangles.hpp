// Triangles of a plane polygon with holes: a constrained Delaunay triangulation of its contours
// that adds no point, so each triangle is three indices into the contour points as given. The
// blower's housing and the boards' copper areas share it; the geometry library behind it is
// seen by its one source file only (its headers take seconds to compile).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace modeller {

struct PolygonTriangles {
  std::vector<std::uint32_t> corners;  // three point indices a triangle, counter-clockwise
  const char* refusal = nullptr;       // why there are none (null: made)
  bool ok() const { return refusal == nullptr; }
};

// The most points a polygon may have (their indices stay within 32 bits with room to spare).
inline constexpr std::size_t kMaxPolygonPoints = 10'000'000;

// `xy`: x, y pairs, the outline's points first, then each hole's; `contour_sizes`: how many points
// each contour has (each at least 3, adding up to the points). Refused, with no triangles: sizes
// that do not add up, coordinates that are not finite, a point given twice, contours that cross
// or touch, a hole outside the outline or inside another hole, no area.
PolygonTriangles TriangulatePolygon(std::span<const double> xy, std::span<const std::int32_t> contour_sizes);

}  // namespace modeller
