// The STL import's plain records: a facet (its unit normal always made from its corners) and an
// axis-aligned bounding box, both in the STL file's own length unit.
#pragma once

#include <limits>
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

// Half the length of (B - A) x (C - A), with corner `which` (1 A, 2 B, 3 C) replaced by the point;
// any other number gives the facet's own area.
double TriangleAreaWithPoint(const StlFacet& facet, int which, double x, double y, double z);

// Whether the point lies in the facet's triangle: the three sub-areas add up to its area within
// a relative 1e-5, and at most one of them vanishes (a vertex does not count).
bool PointInFacet(const StlFacet& facet, double x, double y, double z);

}  // namespace modeller
