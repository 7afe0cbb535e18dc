#include "modeller/imports/stl/stl_facet.hpp"

#include <utility>

#include <cmath>

namespace modeller {
namespace {

StlPoint Minus(const StlPoint& p, const StlPoint& q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
StlPoint Cross(const StlPoint& u, const StlPoint& v) {
  return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}
double Dot(const StlPoint& u, const StlPoint& v) { return u.x * v.x + u.y * v.y + u.z * v.z; }
double Length(const StlPoint& u) { return std::sqrt(Dot(u, u)); }

}  // namespace

void BoundingBox::Extend(const StlPoint& p) {
  for (int axis = 0; axis < 3; ++axis) {
    if (p[axis] < min[axis]) min[axis] = p[axis];
    if (p[axis] > max[axis]) max[axis] = p[axis];
  }
}

double BoundingBox::Volume(const BoundingBox& box) { return box.Extent(0) * box.Extent(1) * box.Extent(2); }

bool ComputeFacetNormal(StlFacet& facet) {
  const StlPoint n = Cross(Minus(facet.b, facet.a), Minus(facet.c, facet.a));
  const double length = Length(n);
  if (length <= 2.220446049250313e-16) return false;
  facet.normal = {n.x / length, n.y / length, n.z / length};
  return true;
}

double EnclosedVolume(const StlFacetArray& facets) {
  double sum = 0.0;
  for (const StlFacet& f : facets) sum += Dot(f.a, Cross(f.b, f.c));
  return sum / 6.0;
}

bool TurnOutward(StlFacetArray& facets) {
  if (!(EnclosedVolume(facets) < 0)) return false;
  for (StlFacet& f : facets) {
    std::swap(f.b, f.c);
    f.normal = {-f.normal.x, -f.normal.y, -f.normal.z};
  }
  return true;
}

double TriangleAreaWithPoint(const StlFacet& facet, int which, double x, double y, double z) {
  StlPoint a = facet.a, b = facet.b, c = facet.c;
  const StlPoint p{x, y, z};
  if (which == 1) a = p;
  if (which == 2) b = p;
  if (which == 3) c = p;
  return 0.5 * Length(Cross(Minus(b, a), Minus(c, a)));
}

bool PointInFacet(const StlFacet& facet, double x, double y, double z) {
  const double s = TriangleAreaWithPoint(facet, 0, x, y, z);
  const double t = s * 1e-5;
  const double parts[3] = {TriangleAreaWithPoint(facet, 1, x, y, z), TriangleAreaWithPoint(facet, 2, x, y, z),
                           TriangleAreaWithPoint(facet, 3, x, y, z)};
  if (!(std::fabs(parts[0] + parts[1] + parts[2] - s) < t)) return false;
  int vanishing = 0;
  for (double part : parts) vanishing += std::fabs(part) <= t ? 1 : 0;
  return vanishing <= 1;
}

}  // namespace modeller
