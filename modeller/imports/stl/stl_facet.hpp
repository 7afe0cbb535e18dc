// The STL import's plain records: a facet (its unit normal always made from its corners) and an
// axis-aligned bounding box, both in the STL file's own length unit.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace modeller {

struct StlPoint {
  double x = 0.0, y = 0.0, z = 0.0;
  double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
};

struct StlFacet {
  StlPoint normal;
  StlPoint a, b, c;
  const StlPoint& Corner(int index) const { return index == 0 ? a : index == 1 ? b : c; }
};

using StlFacetArray = std::vector<StlFacet>;

// Empty: every minimum at the largest finite double and every maximum at its negative, so that
// the first point sets all six.
struct BoundingBox {
  double min[3] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::max()};
  double max[3] = {-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                   -std::numeric_limits<double>::max()};

  void Extend(const StlPoint& p);
  bool IsEmpty() const { return min[0] > max[0]; }
  double Extent(int axis) const { return max[axis] - min[axis]; }
  static double Volume(const BoundingBox& box);
};

// The unit normal of (B - A) x (C - A); false (the normal untouched) for a triangle whose
// cross product is no longer than the double's epsilon, which the reader drops.
bool ComputeFacetNormal(StlFacet& facet);

// The signed volume the facets enclose: sum of A . (B x C) / 6, positive for counter-clockwise
// corners seen from outside.
double EnclosedVolume(const StlFacetArray& facets);

// A body wound inward (a negative enclosed volume: clockwise corners seen from outside, as some
// programs write them) turned outward: every facet's B and C swapped and its normal reversed.
// True when it was turned.
bool TurnOutward(StlFacetArray& facets);

// The corner coordinate of a file farthest from its origin (in the file's unit) and where it
// stands: the line of an ASCII file, the facet of a binary one (both counted from 1).
struct StlFarthestCorner {
  std::string file;  // the file's name, with its extension
  double coordinate = 0.0;
  std::int64_t place = 0;
  bool binary = false;
  void Take(double value, std::int64_t at) {
    if (!(std::abs(value) <= std::abs(coordinate))) coordinate = value, place = at;
  }
  // "cube.stl, line 4" or "cube.stl, facet 2".
  std::string Where() const { return file + (binary ? ", facet " : ", line ") + std::to_string(place); }
};

// Half the length of (B - A) x (C - A), with corner `which` (1 A, 2 B, 3 C) replaced by the point;
// any other number gives the facet's own area.
double TriangleAreaWithPoint(const StlFacet& facet, int which, double x, double y, double z);

// Whether the point lies in the facet's triangle: the three sub-areas add up to its area within
// a relative 1e-5, and at most one of them vanishes (a vertex does not count).
bool PointInFacet(const StlFacet& facet, double x, double y, double z);

}  // namespace modeller
